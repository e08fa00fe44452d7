#pragma once
// The folder the window game keeps its save in: entered at start, made
// first when it does not exist yet, cleared of the temporary files of saves
// that were killed part-way.
//
// A folder that cannot be used does not stop the game: it plays, and every
// save in it fails, through a file system that refuses each step with the
// reason the folder could not be used.

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "platform/window/command_line.hpp"
#include "screen/file_channel.hpp"

namespace xword::platform {

// Refuses every step with one error number, as a folder that cannot be
// reached refuses them.
class RefusingFileSystem final : public screen::FileSystem {
public:
    explicit RefusingFileSystem(int error)
        : error_(error)
    {
    }
    int open(const char*, int, mode_t) override { return refuse(); }
    ssize_t read(int, void*, std::size_t) override { return refuse(); }
    ssize_t write(int, const void*, std::size_t) override { return refuse(); }
    int fstat(int, struct stat*) override { return refuse(); }
    int stat(const char*, struct stat*) override { return refuse(); }
    int fchmod(int, mode_t) override { return refuse(); }
    int fsync(int) override { return refuse(); }
    int close(int) override { return refuse(); }
    int rename(const char*, const char*) override { return refuse(); }
    int unlink(const char*) override { return refuse(); }

private:
    int refuse() const
    {
        errno = error_;
        return -1;
    }

    int error_;
};

// Where the game stands after entering its save folder.
struct SaveFolder {
    // The error number of the step that failed (making the folder or
    // entering it), 0 when the game runs in the folder.
    int error = 0;
    // One line for standard error when the folder cannot be used.
    std::string problem;
};

// Makes the folder when it does not exist yet, makes it the current
// directory and removes the stale temporary files in it.
SaveFolder enterSaveFolder(const SaveLocation& location);

// The process that wrote a temporary save file, for a name of the form
// "xword11.sav.tmp-PID-N" (digits only); nothing for any other name.
std::optional<pid_t> temporarySaveWriter(std::string_view name);

// Removes the temporary save files in `directory` whose writer no longer
// runs on this machine, or is this process (which is saving nothing yet);
// leaves every other file alone.
void removeStaleTemporarySaves(const std::filesystem::path& directory);

}  // namespace xword::platform
