#pragma once
// The window game's command line, and where its saved game goes.
//
//   xword11 [--fullscreen] [--save-dir DIR] [--speak | --no-speak]
//   xword11 --help | --version
//
// Both are pure: the executable gathers what they need (the arguments, the
// environment, what the terminal and the file system say) and acts on what
// they decide.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xword::platform {

enum class LaunchAction { Play, Help, Version, BadUsage };

// Whether the window speaks; the last of --speak and --no-speak wins.
enum class Speaking {
    AsTheDesktop,  // when the desktop's screen reader is on
    On,
    Off,
};

struct Launch {
    LaunchAction action = LaunchAction::Play;
    bool fullScreen = false;
    Speaking speaking = Speaking::AsTheDesktop;
    std::optional<std::filesystem::path> saveDirectory;
    std::string error;  // for BadUsage: one line saying what is wrong
};

// Reads the arguments after the program's name.
Launch parseCommandLine(const std::vector<std::string_view>& arguments);

// The usage text, ending with a line break.
std::string usageText();

// What the choice of the save's folder depends on.
struct SaveSituation {
    std::optional<std::filesystem::path> saveDirectoryOption;  // --save-dir
    bool saveInCurrentDirectory = false;  // xword11.sav exists there
    std::string xdgDataHome;              // $XDG_DATA_HOME, "" when unset
    std::string home;                     // $HOME, "" when unset
};

struct SaveLocation {
    // The folder the game runs in, reading and writing xword11.sav there;
    // "." for the current directory.
    std::filesystem::path directory;
};

// --save-dir always wins. A save already in the current directory is kept
// there, wherever the game is started from; otherwise, from a terminal or a
// desktop menu alike, the save goes to the player's data folder,
// $XDG_DATA_HOME/xword11 (by default ~/.local/share/xword11). Without a
// home at all it stays where it is.
SaveLocation chooseSaveLocation(const SaveSituation& situation);

}  // namespace xword::platform
