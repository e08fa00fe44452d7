#include "platform/window/save_folder.hpp"

#include <charconv>
#include <csignal>
#include <cstring>
#include <system_error>
#include <unistd.h>

namespace xword::platform {

namespace {

// The game's save file, whose temporary files are cleared (the game's own
// floor, which names it, stands above this library).
constexpr std::string_view kSaveFileName = "xword11.sav";

// The folder cannot be used: the game plays, and its saves fail.
SaveFolder unusable(const std::filesystem::path& directory, int error)
{
    return {error, "cannot keep the saved game in " + directory.string() + ": " + std::strerror(error) +
                       " (the game plays, but its saves will fail)"};
}

// True for a run of one or more decimal digits.
bool allDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A run of decimal digits as a positive number that fits a pid_t.
std::optional<pid_t> positiveNumber(std::string_view digits)
{
    if (!allDigits(digits))
        return std::nullopt;
    pid_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size() || value <= 0)
        return std::nullopt;
    return value;
}


// True while the process runs on this machine, under whichever user.
bool processRuns(pid_t pid)
{
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace

std::optional<pid_t> temporarySaveWriter(std::string_view name)
{
    static const std::string prefix = std::string(kSaveFileName) + std::string(screen::kTemporaryNameMark);
    if (!name.starts_with(prefix))
        return std::nullopt;
    name.remove_prefix(prefix.size());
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
        if (!writer || !entry.is_regular_file(error) || entry.is_symlink(error))
            continue;
        // At start this process is in the middle of no save.
        if (*writer == ::getpid() || !processRuns(*writer))
            std::filesystem::remove(entry.path(), error);
    }
}

SaveFolder enterSaveFolder(const SaveLocation& location)
{
    std::error_code error;
    std::filesystem::create_directories(location.directory, error);
    if (error)
        return unusable(location.directory, error.value());
    if (::chdir(location.directory.c_str()) != 0)
        return unusable(location.directory, errno);
    removeStaleTemporarySaves(".");
    return {};
}

}  // namespace xword::platform
