/*
 * Turns the arguments into a Launch and picks the folder for the save, working only on the values
 * passed in. parseCommandLine walks the arguments once from left to right, and each option sets a
 * field of one Launch. The first bad argument ends the walk, and badUsage supplies the result
 * instead. The folder given to --save-dir comes back to chooseSaveLocation through a
 * SaveSituation, whose rules are tried in order until one applies.
 */
#include "platform/window/command_line.hpp"

namespace xword::platform {

namespace {

Launch badUsage(std::string error)
{
    // Starts from a fresh Launch, so options read before the error are dropped: "--fullscreen
    // --bogus" comes back with fullScreen false.
    Launch launch;
    launch.action = LaunchAction::BadUsage;
    launch.error = std::move(error);
    return launch;
}

}  // namespace

std::string usageText()
{
    return "usage: xword11 [--fullscreen] [--save-dir DIR] [--speak | --no-speak]\n"
           "       xword11 --help | --version\n"
           "\n"
           "  --fullscreen     start in full screen (Alt+Enter toggles it)\n"
           "  --save-dir DIR   keep the saved game, xword11.sav, in DIR instead of the data\n"
           "                   folder, $XDG_DATA_HOME/xword11 (~/.local/share/xword11), or\n"
           "                   of the current directory when a save is already there\n"
           "  --speak          say what each screen shows and what each key changed, through\n"
           "                   the desktop's speech service (speech-dispatcher); on by\n"
           "                   itself when the desktop's screen reader is on\n"
           "  --no-speak       stay silent, even with the desktop's screen reader on\n"
           "  --help           show this text and where the saved game goes\n"
           "  --version        show the version\n";
}

Launch parseCommandLine(const std::vector<std::string_view>& arguments)
{
    Launch launch;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--help") {
            // The walk goes on after this, so a later unknown option still gives BadUsage, and of
            // --help and --version the last one wins.
            launch.action = LaunchAction::Help;
        } else if (argument == "--version") {
            launch.action = LaunchAction::Version;
        } else if (argument == "--fullscreen") {
            launch.fullScreen = true;
        } else if (argument == "--speak") {
            launch.speaking = Speaking::On;
        } else if (argument == "--no-speak") {
            launch.speaking = Speaking::Off;
        } else if (argument == "--save-dir") {
            // A value that looks like an option is a forgotten folder; a
            // folder whose name starts with "-" can be given as ./-name.
            if (i + 1 >= arguments.size() || arguments[i + 1].empty() || arguments[i + 1].starts_with('-'))
                return badUsage("--save-dir needs a folder");
            // Steps past the folder so that the loop does not read it as an option: in "--save-dir
            // saves --speak", i goes from 0 to 1 here and the loop moves on to 2.
            launch.saveDirectory = std::filesystem::path(arguments[++i]);
        } else {
            return badUsage("unknown option '" + std::string(argument) + "'");
        }
    }
    return launch;
}

SaveLocation chooseSaveLocation(const SaveSituation& situation)
{
    if (situation.saveDirectoryOption)
        return {*situation.saveDirectoryOption};
    if (situation.saveInCurrentDirectory)
        return {"."};
    // A relative $XDG_DATA_HOME counts as unset.
    const std::filesystem::path dataHome = situation.xdgDataHome;
    // An empty path is not absolute either, so an unset variable falls through to the home folder:
    // "" with home "/home/player" gives /home/player/.local/share/xword11.
    if (dataHome.is_absolute())
        return {dataHome / "xword11"};
    const std::filesystem::path home = situation.home;
    if (home.is_absolute())
        return {home / ".local" / "share" / "xword11"};
    return {"."};
}

}  // namespace xword::platform
