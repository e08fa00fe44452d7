// The window game's command line, and where its saved game goes.

#include <gtest/gtest.h>

#include "platform/window/command_line.hpp"

namespace xword::platform {
namespace {

// Checks two pure decisions of the window game: what a list of arguments asks for, and which
// folder the saved game uses. Each test walks a table of inputs and expected results, then passes
// every row to parseCommandLine or chooseSaveLocation. The rows are independent, and a failed
// expectation prints the row's inputs, except in the speaking test, which prints only the number
// of arguments. The parser's optional save directory is the same choice that the location rows
// supply by hand, so no test here depends on the real environment or disk.
TEST(CommandLine, OptionsAndTheirFaults)
{
    struct Case {
        std::vector<std::string_view> arguments;
        LaunchAction action;
        bool fullScreen;
        const char* saveDirectory;  // nullptr: none
    };
    // Options add up in any order: "--save-dir there --help" asks for help and still keeps
    // "there". The word after --save-dir is refused when it is missing, empty or starts with a
    // dash, so a forgotten folder can't swallow the next option; "./-saves" is how to name a
    // folder with a leading dash.
    const Case cases[] = {
        {{}, LaunchAction::Play, false, nullptr},
        {{"--fullscreen"}, LaunchAction::Play, true, nullptr},
        {{"--save-dir", "/tmp/saves"}, LaunchAction::Play, false, "/tmp/saves"},
        {{"--fullscreen", "--save-dir", "saves"}, LaunchAction::Play, true, "saves"},
        {{"--help"}, LaunchAction::Help, false, nullptr},
        {{"--version"}, LaunchAction::Version, false, nullptr},
        {{"--save-dir", "there", "--help"}, LaunchAction::Help, false, "there"},
        {{"--save-dir"}, LaunchAction::BadUsage, false, nullptr},
        {{"--save-dir", ""}, LaunchAction::BadUsage, false, nullptr},
        {{"--save-dir", "--help"}, LaunchAction::BadUsage, false, nullptr},
        {{"--save-dir", "--fullscreen"}, LaunchAction::BadUsage, false, nullptr},
        {{"--save-dir", "-"}, LaunchAction::BadUsage, false, nullptr},
        {{"--save-dir", "./-saves"}, LaunchAction::Play, false, "./-saves"},
        {{"--full"}, LaunchAction::BadUsage, false, nullptr},
        {{"play"}, LaunchAction::BadUsage, false, nullptr},
        {{"-h"}, LaunchAction::BadUsage, false, nullptr},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string_view argument : c.arguments)
            shown += std::string(argument) + " ";
        const Launch launch = parseCommandLine(c.arguments);
        EXPECT_EQ(launch.action, c.action) << shown;
        // For bad usage only the presence of a message counts; the row's other columns are fillers
        // and are not compared.
        if (c.action == LaunchAction::BadUsage) {
            EXPECT_FALSE(launch.error.empty()) << shown;
            continue;
        }
        EXPECT_EQ(launch.fullScreen, c.fullScreen) << shown;
        EXPECT_EQ(launch.saveDirectory.has_value(), c.saveDirectory != nullptr) << shown;
        if (c.saveDirectory) {
            EXPECT_EQ(launch.saveDirectory->string(), c.saveDirectory) << shown;
        }
    }
    EXPECT_EQ(parseCommandLine({"--bogus"}).error, "unknown option '--bogus'");
}

TEST(CommandLine, SpeakingFollowsTheDesktopUnlessTheLastOptionSaysOtherwise)
{
    struct Case {
        std::vector<std::string_view> arguments;
        Speaking speaking;
    };
    const Case cases[] = {
        {{}, Speaking::AsTheDesktop},
        {{"--speak"}, Speaking::On},
        {{"--no-speak"}, Speaking::Off},
        {{"--speak", "--fullscreen", "--no-speak"}, Speaking::Off},
        {{"--no-speak", "--speak"}, Speaking::On},
    };
    for (const Case& c : cases) {
        const Launch launch = parseCommandLine(c.arguments);
        EXPECT_EQ(launch.action, LaunchAction::Play);
        EXPECT_EQ(launch.speaking, c.speaking) << c.arguments.size();
    }
    // An option must match in full: a longer word that begins with --speak is still unknown.
    EXPECT_EQ(parseCommandLine({"--speaking"}).action, LaunchAction::BadUsage);
}

TEST(SaveLocation, TheDataFolderAnOldSaveHereOrTheOption)
{
    struct Case {
        const char* option;  // nullptr: no --save-dir
        bool saveHere;
        const char* xdgDataHome;
        const char* home;
        const char* directory;
    };
    // The rows fix the order of precedence: the option, a save in the current directory, an
    // absolute data home, an absolute home, then ".". With "data" and "/home/ann", the relative
    // "data" is passed over and the home gives "/home/ann/.local/share/xword11".
    const Case cases[] = {
        // Started from a terminal or a desktop menu alike: the data folder.
        {nullptr, false, "", "/home/ann", "/home/ann/.local/share/xword11"},
        {nullptr, false, "/data", "/home/ann", "/data/xword11"},
        // A save already here stays here.
        {nullptr, true, "/data", "/home/ann", "."},
        // A relative $XDG_DATA_HOME counts as unset; no home at all stays put.
        {nullptr, false, "data", "/home/ann", "/home/ann/.local/share/xword11"},
        {nullptr, false, "", "", "."},
        {nullptr, false, "", "home", "."},
        // --save-dir always wins.
        {"/srv/saves", true, "/data", "/home/ann", "/srv/saves"},
        {"saves", false, "", "/home/ann", "saves"},
    };
    for (const Case& c : cases) {
        SaveSituation situation{
            .saveDirectoryOption = std::nullopt,
            .saveInCurrentDirectory = c.saveHere,
            .xdgDataHome = c.xdgDataHome,
            .home = c.home,
        };
        // Assigned only when present, since a path or string can't be built from a null pointer.
        if (c.option)
            situation.saveDirectoryOption = c.option;
        const SaveLocation location = chooseSaveLocation(situation);
        // The "-" stands for an absent option, because streaming a null char pointer is undefined.
        EXPECT_EQ(location.directory.string(), c.directory)
            << (c.option ? c.option : "-") << " " << c.saveHere << " " << c.xdgDataHome << " " << c.home;
    }
}

}  // namespace
}  // namespace xword::platform
