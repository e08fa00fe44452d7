#pragma once
// The folder the window game keeps its save in, found by its path at every
// step of a save or a read: made first when it does not exist (at start, and
// again at a save when it has gone since), cleared at start of the temporary
// files of saves that were killed part-way.
//
// The game never enters the folder: a folder deleted and made again during
// play is the one saved into, and one moved away (with or without a new one
// made at its path) is never written into again.
//
// A folder that cannot be used does not stop the game: it plays, and every
// save in it fails with the reason the folder could not be used.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "platform/window/command_line.hpp"
#include "screen/file_channel.hpp"

namespace xword::platform {

// The game's files in one folder, named by its absolute path: each step that
// names a file opens the folder by that path anew (making it first, for a
// file to be created, when it is missing) and names the file relative to
// the folder opened.
class SaveFolderFileSystem final : public screen::FileSystem {
public:
    // An empty path is a folder that could not be found at all: every
    // step naming a file fails.
    explicit SaveFolderFileSystem(std::filesystem::path folder)
        : folder_(std::move(folder))
    {
    }
    int open(const char* path, int flags, mode_t mode) override;
    int stat(const char* path, struct stat* status) override;
    int rename(const char* from, const char* to) override;
    int unlink(const char* path) override;

private:
    // The folder opened by its path, made first when asked and missing; -1
    // with errno when it cannot be opened.
    int openFolder(bool make) const;

    std::filesystem::path folder_;
};

// Where the save goes, as this start finds it.
struct SaveFolder {
    // The folder's absolute path; empty when it could not be told (a
    // relative folder, with the current directory deleted).
    std::filesystem::path path;
    // The error number of the step that failed (finding, making the
    // folder), 0 when the folder can be used.
    int error = 0;
    // One line for standard error when the folder cannot be used.
    std::string problem;
};

// The folder's absolute path, a relative one taken from the current
// directory; nothing is made.
SaveFolder findSaveFolder(const SaveLocation& location);

// Finds the folder, makes it when it does not exist yet and removes the
// stale temporary files in it.
SaveFolder prepareSaveFolder(const SaveLocation& location);

// True when `directory` holds a save: a regular file named xword11.sav, or
// a symbolic link to one (a folder or a device of that name is none).
bool holdsSaveFile(const std::filesystem::path& directory);

// The process that wrote a temporary save file, for a name of the form
// "xword11.sav.tmp-PID-N" (digits only); nothing for any other name.
std::optional<pid_t> temporarySaveWriter(std::string_view name);

// Removes the temporary save files in `directory` whose writer no longer
// runs on this machine, or is this process (which is saving nothing yet);
// leaves every other file alone.
void removeStaleTemporarySaves(const std::filesystem::path& directory);

}  // namespace xword::platform
