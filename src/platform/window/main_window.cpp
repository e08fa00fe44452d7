// xword11: the game in a desktop window.
//
//   xword11 [--fullscreen] [--save-dir DIR] [--speak | --no-speak]
//   xword11 --help | --version
//
// Exit code: the game's (0); 1 when there is no display, or when --help
// cannot tell where the save goes; 2 for a bad command line. A folder for
// the saved game that cannot be used is said on standard error, and the
// game plays with saves that fail; so is speech that was asked for and
// cannot be had, and the game plays silent. What the player typed (options,
// folder names) is echoed with its control bytes escaped.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "flow/run.hpp"
#include "flow/save_record.hpp"
#include "platform/shared/printable_text.hpp"
#include "platform/window/command_line.hpp"
#include "platform/window/save_folder.hpp"
#include "platform/window/screen_reader.hpp"
#include "platform/window/speech.hpp"
#include "platform/window/window_host.hpp"

#ifndef XWORD_VERSION
#define XWORD_VERSION "unknown"
#endif

namespace {

using xword::platform::LaunchAction;
using xword::platform::printable;

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Where the saved game goes, from what this start looks like.
xword::platform::SaveLocation saveLocation(const xword::platform::Launch& launch)
{
    return xword::platform::chooseSaveLocation({
        .saveDirectoryOption = launch.saveDirectory,
        .saveInCurrentDirectory = xword::platform::holdsSaveFile("."),
        .xdgDataHome = environment("XDG_DATA_HOME"),
        .home = environment("HOME"),
    });
}

// Answers the actions that start no game (bad usage, --version, --help)
// with the exit code; nothing for a game to play.
std::optional<int> answerWithoutGame(const xword::platform::Launch& launch,
                                     const xword::platform::SaveLocation& location)
{
    if (launch.action == LaunchAction::BadUsage) {
        std::fprintf(stderr, "xword11: %s\n%s", printable(launch.error).c_str(), xword::platform::usageText().c_str());
        return 2;
    }
    if (launch.action == LaunchAction::Version) {
        std::printf("xword11 %s\n", XWORD_VERSION);
        return 0;
    }
    if (launch.action == LaunchAction::Help) {
        const xword::platform::SaveFolder folder = xword::platform::findSaveFolder(location);
        if (folder.error != 0) {
            std::fprintf(stderr, "xword11: cannot tell where the saved game goes: the current directory cannot be "
                                 "found (%s)\n", std::strerror(folder.error));
            return 1;
        }
        std::printf("%s\nThe saved game goes to %s\n", xword::platform::usageText().c_str(),
                    (folder.path / xword::flow::kSaveFileName).c_str());
        return 0;
    }
    return std::nullopt;
}

// Opens the game's window; nothing, with the reason said on standard error,
// when there is no display to open it on.
std::unique_ptr<xword::platform::WindowHost> openWindow(const xword::platform::Launch& launch)
{
    using xword::platform::WindowStart;
    xword::platform::WindowHostResult opened =
        xword::platform::createWindowHost(launch.fullScreen ? WindowStart::FullScreen : WindowStart::Window);
    if (!opened.host)
        std::fprintf(stderr, "xword11: %s\n", opened.error.c_str());
    return std::move(opened.host);
}

// Keeps SDL from starting a message bus of its own. Without a session bus
// named in the environment or at its usual place, SDL's desktop services
// would have the bus library launch one, whose daemon outlives the game and
// writes under the home folder; named as disabled, no bus is launched and
// SDL does without those services.
void keepFromLaunchingABus()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address)
        return;
    const std::string runtime = environment("XDG_RUNTIME_DIR");
    std::error_code error;
    if (!runtime.empty() && std::filesystem::is_socket(std::filesystem::path(runtime) / "bus", error))
        return;
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

// The voice of the window, when --speak asks for it or the desktop's screen
// reader is on and --no-speak does not forbid it; nothing else, with the
// reason said once, when there is none to be had.
std::unique_ptr<xword::platform::Speech> openSpeech(const xword::platform::Launch& launch)
{
    using xword::platform::Speaking;
    if (launch.speaking == Speaking::Off)
        return nullptr;
    if (launch.speaking == Speaking::AsTheDesktop &&
        !xword::platform::desktopScreenReaderOn(environment("DBUS_SESSION_BUS_ADDRESS")))
        return nullptr;
    std::string problem;
    using xword::platform::StartService;
    const StartService start = environment("SPEECHD_ADDRESS").empty() ? StartService::IfNone : StartService::No;
    std::unique_ptr<xword::platform::Speech> speech = xword::platform::Speech::open(start, problem);
    if (!speech)
        std::fprintf(stderr, "xword11: cannot speak: %s; the game plays silent\n", problem.c_str());
    return speech;
}

// Plays the game in the window, saving in the save folder found by its path
// at each save (saves fail while it cannot be used); the last screen stays
// until a key. Returns the exit code.
int playInWindow(xword::platform::WindowHost& host, const xword::platform::SaveFolder& folder)
{
    xword::platform::SaveFolderFileSystem files(folder.path);
    // The game's keyboard status byte starts from the keyboard's own locks,
    // which the window passes on as it gains the keyboard focus.
    xword::flow::RunOptions options;
    options.fileSystem = &files;
    const int exitCode = xword::flow::runGame(host, options).exitCode;
    host.keepLastScreenUntilKey();
    return exitCode;
}

}  // namespace

int main(int argc, char** argv)
{
    // A file-size limit makes a save's write fail, as a full disk does,
    // instead of killing the game halfway through it.
    std::signal(SIGXFSZ, SIG_IGN);

    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const xword::platform::Launch launch = xword::platform::parseCommandLine(arguments);
    // Where the save goes only looks: nothing is made before the game plays.
    const xword::platform::SaveLocation location = saveLocation(launch);
    if (const std::optional<int> answered = answerWithoutGame(launch, location))
        return *answered;
    const xword::platform::SaveFolder folder = xword::platform::prepareSaveFolder(location);
    if (folder.error != 0)
        std::fprintf(stderr, "xword11: %s\n", printable(folder.problem).c_str());
    keepFromLaunchingABus();
    const std::unique_ptr<xword::platform::WindowHost> host = openWindow(launch);
    if (!host)
        return 1;
    const std::unique_ptr<xword::platform::Speech> speech = openSpeech(launch);
    host->speakWith(speech.get());
    const int exitCode = playInWindow(*host, folder);
    // The window stays up until the process ends, and the desktop takes it
    // down with the process: taken down first, it could be gone before a
    // wake-up SDL sent it over a second connection reaches the X server, and
    // the error that comes back on closing that connection would end the
    // program with 1.
    std::fflush(nullptr);
    std::_Exit(exitCode);
}
