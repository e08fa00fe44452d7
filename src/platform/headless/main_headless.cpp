// xword11-headless: the game off-screen, typing the keys of a script.
//
//   xword11-headless [--dir DIR] [--out DIR] [--status-byte N] [--failing-saves] [--words]
//                    [--keys "SCRIPT"] [--script FILE]
//
// Runs in DIR (the save file is read and written there), starts from the
// keyboard status byte N (decimal or 0x hex; 0, both locks off, by default), and
// types the keys of SCRIPT and of FILE, in the order given. With --out, the
// screen before each key is written as OUT/0001.png, OUT/0002.png, ..., the
// last screen as OUT/final.png, the exit code as OUT/exit-code and the
// keyboard status byte the program leaves as OUT/status-byte (0x hex).
// With --words as well, OUT/words.txt has a line for each of those screens:
// the last sentences the game's narration said up to it (platform/
// narration.hpp), what a page's live region holds then.
// A script clicks with CLICK:x,y, on the screen pixel (x, y) of 640x480.
// With --failing-saves every write of the save fails, as on a full disk,
// and whatever save DIR holds stays.
//
// Exit code: the game's; 1 when a relative output folder cannot be placed
// (the current directory was deleted); 2 for bad arguments; 3 when a
// snapshot could not be written.

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "flow/run.hpp"
#include "platform/headless/headless_host.hpp"
#include "platform/headless/key_script.hpp"
#include "platform/headless/png_writer.hpp"
#include "platform/shared/narration.hpp"
#include "platform/shared/printable_text.hpp"
#include "screen/file_channel.hpp"

namespace {

constexpr const char* kUsage =
    "usage: xword11-headless [--dir DIR] [--out DIR] [--status-byte N] [--failing-saves] [--words]\n"
    "                        [--keys \"SCRIPT\"] [--script FILE]\n"
    "  SCRIPT: key names (UP, ESC, a, ...) and CLICK:x,y for a click on the 640x480 screen pixel (x, y)\n";
constexpr int kNoOutputFolder = 1;
constexpr int kBadArguments = 2;
constexpr int kSnapshotFailed = 3;

int badArguments(const std::string& reason)
{
    std::fprintf(stderr, "xword11-headless: %s\n%s", xword::platform::printable(reason).c_str(), kUsage);
    return kBadArguments;
}

std::optional<std::uint8_t> parseStatusByte(std::string_view text)
{
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty() || value > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

// A script is a regular file of at most this size.
constexpr std::size_t kLargestScriptBytes = 1 << 20;

// Reads a script file; on failure says why in `error`.
std::optional<std::string> readScript(const std::string& path, std::string& error)
{
    using Failure = xword::screen::RegularFile::Failure;
    xword::screen::RegularFile file =
        xword::screen::readRegularFile(xword::screen::FileSystem::standard(), path.c_str(), kLargestScriptBytes);
    switch (file.failure) {
    case Failure::None:
        return std::move(file.contents);
    case Failure::System:
        error = std::strerror(file.systemError);
        break;
    case Failure::NotRegular:
        error = "not a regular file";
        break;
    case Failure::TooLarge:
        error = "larger than 1 MiB";
        break;
    }
    return std::nullopt;
}

// Every write fails, as on a full disk.
class FailingWrites final : public xword::screen::FileSystem {
public:
    ssize_t write(int, const void*, std::size_t) override
    {
        errno = ENOSPC;
        return -1;
    }
};

// What the command line asks for.
struct Arguments {
    std::optional<std::filesystem::path> workDirectory;
    std::optional<std::filesystem::path> outputDirectory;
    xword::flow::RunOptions options;
    std::string script;
    bool failingSaves = false;
    bool words = false;
};

// Takes one option with its value into `arguments`; "" when it is fine,
// else why not.
std::string takeOption(std::string_view option, const std::string& value, Arguments& arguments)
{
    if (option == "--dir") {
        arguments.workDirectory = value;
    } else if (option == "--out") {
        if (value.empty())
            return "--out needs a folder";
        arguments.outputDirectory = value;
    } else if (option == "--status-byte") {
        const std::optional<std::uint8_t> statusByte = parseStatusByte(value);
        if (!statusByte)
            return "--status-byte takes a number from 0 to 255, not '" + value + "'";
        arguments.options.initialStatusByte = *statusByte;
    } else if (option == "--keys") {
        arguments.script += value + "\n";
    } else {
        std::string error;
        const std::optional<std::string> text = readScript(value, error);
        if (!text)
            return "cannot read the script " + value + ": " + error;
        arguments.script += *text + "\n";
    }
    return "";
}

// Reads the command line into `arguments`; "" when it is fine, else why not.
std::string parseArguments(const std::vector<std::string_view>& words, Arguments& arguments)
{
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view option = words[i];
        if (option == "--failing-saves") {
            arguments.failingSaves = true;
            continue;
        }
        if (option == "--words") {
            arguments.words = true;
            continue;
        }
        if (option != "--dir" && option != "--out" && option != "--status-byte" && option != "--keys" &&
            option != "--script")
            return "unknown option '" + std::string(option) + "'";
        if (i + 1 >= words.size())
            return std::string(option) + " needs a value";
        const std::string error = takeOption(option, std::string(words[++i]), arguments);
        if (!error.empty())
            return error;
    }
    return "";
}

// Makes a relative output folder absolute, before the work folder is
// entered; "" when it is fine, else why not.
std::string placeOutputFolder(Arguments& arguments)
{
    if (!arguments.outputDirectory)
        return "";
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(*arguments.outputDirectory, error);
    if (error)
        return "cannot place the output folder " + arguments.outputDirectory->string() +
               ": the current directory cannot be found (" + error.message() + ")";
    arguments.outputDirectory = std::move(absolute);
    return "";
}

// Makes the output folder and enters the work folder; "" when both are
// fine, else why not.
std::string prepareFolders(const Arguments& arguments)
{
    if (arguments.outputDirectory) {
        std::error_code error;
        std::filesystem::create_directories(*arguments.outputDirectory, error);
        if (error)
            return "cannot create " + arguments.outputDirectory->string() + ": " + error.message();
    }
    if (arguments.workDirectory && chdir(arguments.workDirectory->c_str()) != 0)
        return "cannot enter " + arguments.workDirectory->string() + ": " + std::strerror(errno);
    return "";
}

// Writes a text file of the output folder; false when it cannot.
bool writeText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream file(path);
    file << text;
    return static_cast<bool>(file.flush());
}

// Writes the exit code and the status byte the program leaves into the
// output folder; false, said on standard error, when one cannot be written.
bool writeResults(const std::filesystem::path& outputDirectory, const xword::flow::RunEnd& end)
{
    char statusByte[8];
    std::snprintf(statusByte, sizeof statusByte, "0x%02X\n", end.statusByte);
    const std::pair<const char*, std::string> results[] = {
        {"exit-code", std::to_string(end.exitCode) + "\n"},
        {"status-byte", statusByte},
    };
    for (const auto& [name, text] : results) {
        if (!writeText(outputDirectory / name, text)) {
            std::fprintf(stderr, "xword11-headless: cannot write %s\n", (outputDirectory / name).c_str());
            return false;
        }
    }
    return true;
}

// Runs the game on the keys, writing the screen before each key and the
// last one when there is an output folder; the first snapshot that could
// not be written goes to `writeError`.
xword::flow::RunEnd runWithSnapshots(const Arguments& arguments, const xword::platform::KeyScript& keys,
                                     std::string& writeError)
{
    xword::platform::HeadlessHost host(keys.keys);
    // What the game said last, and what it had said at each screen.
    xword::platform::Narration narration;
    std::string said;
    std::string words;
    host.onPresent = [&](const xword::screen::Frame& frame) {
        if (!arguments.words || !frame.shown)
            return;
        std::string now = narration.tell(*frame.shown).said;
        if (!now.empty())
            said = std::move(now);
    };
    // Writes the screen the player sees now; before the first frame there is
    // nothing to show and no file.
    const auto snapshot = [&](const std::string& name) {
        if (!arguments.outputDirectory || host.lastFrame().pixels.empty())
            return;
        std::string error;
        if (!xword::platform::writePng(host.lastFrame().view(), *arguments.outputDirectory / name, &error) &&
            writeError.empty())
            writeError = error;
    };
    host.onKeyTaken = [&](std::size_t index) {
        char name[32];
        std::snprintf(name, sizeof name, "%04zu.png", index + 1);
        snapshot(name);
        words += said + "\n";
    };
    FailingWrites failingWrites;
    xword::flow::RunOptions options = arguments.options;
    if (arguments.failingSaves)
        options.fileSystem = &failingWrites;
    const xword::flow::RunEnd end = xword::flow::runGame(host, options);
    snapshot("final.png");
    words += said + "\n";
    if (arguments.words && arguments.outputDirectory && !writeText(*arguments.outputDirectory / "words.txt", words) &&
        writeError.empty())
        writeError = "cannot write " + (*arguments.outputDirectory / "words.txt").string();
    return end;
}

}  // namespace

int main(int argc, char** argv)
{
    // A file-size limit makes a save's write fail, as a full disk does,
    // instead of killing the game halfway through it.
    std::signal(SIGXFSZ, SIG_IGN);

    Arguments arguments;
    if (const std::string error = parseArguments({argv + 1, argv + argc}, arguments); !error.empty())
        return badArguments(error);
    const xword::platform::KeyScript keys = xword::platform::parseKeyScript(arguments.script);
    if (!keys.ok())
        return badArguments(keys.error);
    if (const std::string error = placeOutputFolder(arguments); !error.empty()) {
        std::fprintf(stderr, "xword11-headless: %s\n", xword::platform::printable(error).c_str());
        return kNoOutputFolder;
    }
    if (const std::string error = prepareFolders(arguments); !error.empty())
        return badArguments(error);

    std::string writeError;
    const xword::flow::RunEnd end = runWithSnapshots(arguments, keys, writeError);
    if (arguments.outputDirectory && !writeResults(*arguments.outputDirectory, end))
        return kSnapshotFailed;
    if (!writeError.empty()) {
        std::fprintf(stderr, "xword11-headless: %s\n", writeError.c_str());
        return kSnapshotFailed;
    }
    return end.exitCode;
}
