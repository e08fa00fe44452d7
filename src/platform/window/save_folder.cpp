/*
 * Finds, makes and tidies the save's folder, then carries out the game's file steps inside it.
 * prepareSaveFolder runs first, and the path it yields is all that SaveFolderFileSystem keeps
 * between calls. Each file step goes through openFolder and inFolder, which hold a descriptor of
 * the folder just for that step. Failures travel as -1 with errno in the file steps, and as an
 * error number with a message in SaveFolder.
 */
#include "platform/window/save_folder.hpp"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "flow/save_record.hpp"

namespace xword::platform {

using flow::kSaveFileName;

namespace {

// The folder cannot be used: the game plays, and its saves fail.
SaveFolder unusable(std::filesystem::path path, const std::filesystem::path& named, int error)
{
    // The path is this function's own copy, so moving it leaves `named` readable even when the
    // caller passes the same folder for both.
    return {std::move(path), error,
            "cannot keep the saved game in " + named.string() + ": " + std::strerror(error) +
                " (the game plays, but its saves will fail)"};
}

// Runs a step on a file of the folder, keeping the step's errno past the
// folder's close.
template <typename Step>
int inFolder(int folder, Step step)
{
    // The step is skipped and errno still holds openFolder's reason, which the caller of the file
    // step then sees.
    if (folder < 0)
        return -1;
    const int result = step(folder);
    const int error = errno;
    ::close(folder);
    errno = error;
    return result;
}

// True for a run of one or more decimal digits.
bool allDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A run of decimal digits as a positive number that fits a pid_t.
std::optional<pid_t> positiveNumber(std::string_view digits)
{
    // from_chars would accept a leading minus sign, so anything but digits is turned away first.
    if (!allDigits(digits))
        return std::nullopt;
    pid_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Refuses a number too big for pid_t, and 0, which kill would take as this process's own group
    // rather than as one process.
    if (error != std::errc{} || end != digits.data() + digits.size() || value <= 0)
        return std::nullopt;
    return value;
}


// True while the process runs on this machine, under whichever user.
bool processRuns(pid_t pid)
{
    // Signal 0 delivers nothing and only checks the target. EPERM means that the process exists
    // but belongs to another user.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace

std::optional<pid_t> temporarySaveWriter(std::string_view name)
{
    static const std::string prefix = std::string(kSaveFileName) + std::string(screen::kTemporaryNameMark);
    if (!name.starts_with(prefix))
        return std::nullopt;
    name.remove_prefix(prefix.size());
    // For "xword11.sav.tmp-412-3" the rest is "412-3": the part after the first dash must be all
    // digits, and 412 is the writer. "412-3-1" is refused, since "3-1" holds a dash.
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos || !allDigits(name.substr(dash + 1)))
        return std::nullopt;
    return positiveNumber(name.substr(0, dash));
}

void removeStaleTemporarySaves(const std::filesystem::path& directory)
{
    std::error_code error;
    std::filesystem::directory_iterator entries(directory, error);
    if (error)
        return;
    for (const std::filesystem::directory_entry& entry : entries) {
        const std::optional<pid_t> writer = temporarySaveWriter(entry.path().filename().string());
        // is_regular_file follows a link to its target, so links are tested for separately and
        // left alone.
        if (!writer || !entry.is_regular_file(error) || entry.is_symlink(error))
            continue;
        // At start this process is in the middle of no save.
        if (*writer == ::getpid() || !processRuns(*writer))
            std::filesystem::remove(entry.path(), error);
    }
}

int SaveFolderFileSystem::openFolder(bool make) const
{
    if (folder_.empty()) {
        errno = ENOENT;
        return -1;
    }
    constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    int folder = ::open(folder_.c_str(), kFolderFlags);
    // Only a missing folder is worth making. Any other failure, such as a refused permission, goes
    // back with errno as open set it.
    if (folder >= 0 || errno != ENOENT || !make)
        return folder;
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        errno = error.value();
        return -1;
    }
    return ::open(folder_.c_str(), kFolderFlags);
}

int SaveFolderFileSystem::open(const char* path, int flags, mode_t mode)
{
    // Only a step that may create a file makes the folder; a read in a missing one fails with
    // ENOENT. The file's descriptor stays usable after the folder's is closed.
    return inFolder(openFolder((flags & O_CREAT) != 0),
                    [&](int folder) { return ::openat(folder, path, flags, mode); });
}

int SaveFolderFileSystem::stat(const char* path, struct stat* status)
{
    return inFolder(openFolder(false), [&](int folder) { return ::fstatat(folder, path, status, 0); });
}

int SaveFolderFileSystem::rename(const char* from, const char* to)
{
    // Both names are taken from one descriptor, so the rename stays within one folder even if
    // another appears at the path meanwhile.
    return inFolder(openFolder(false), [&](int folder) { return ::renameat(folder, from, folder, to); });
}

int SaveFolderFileSystem::unlink(const char* path)
{
    return inFolder(openFolder(false), [&](int folder) { return ::unlinkat(folder, path, 0); });
}

SaveFolder findSaveFolder(const SaveLocation& location)
{
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(location.directory, error);
    if (error)
        return unusable({}, location.directory == "." ? "the current directory" : location.directory, error.value());
    SaveFolder folder;
    folder.path = std::move(path);
    return folder;
}

SaveFolder prepareSaveFolder(const SaveLocation& location)
{
    SaveFolder folder = findSaveFolder(location);
    if (folder.error != 0)
        return folder;
    std::error_code error;
    // A folder that already exists is no error here, though the call then returns false, so the
    // error code is what counts.
    std::filesystem::create_directories(folder.path, error);
    if (error)
        return unusable(folder.path, folder.path, error.value());
    removeStaleTemporarySaves(folder.path);
    return folder;
}

bool holdsSaveFile(const std::filesystem::path& directory)
{
    std::error_code error;
    // With an error code passed, a missing or unreachable file gives false instead of an
    // exception.
    return std::filesystem::is_regular_file(directory / kSaveFileName, error);
}

}  // namespace xword::platform
