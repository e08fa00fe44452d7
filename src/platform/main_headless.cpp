// xword11-headless: the game off-screen, typing the keys of a script.
//
//   xword11-headless [--dir DIR] [--out DIR] [--status-byte N] [--keys "SCRIPT"] [--script FILE]
//
// Runs in DIR (the save file is read and written there), starts from the
// keyboard status byte N (decimal or 0x hex; 0, both locks off, by default), and
// types the keys of SCRIPT and of FILE, in the order given. With --out, the
// screen before each key is written as OUT/0001.png, OUT/0002.png, ..., the
// last screen as OUT/final.png, the exit code as OUT/exit-code and the
// keyboard status byte the program leaves as OUT/status-byte (0x hex).
// A script clicks with CLICK:x,y, on the screen pixel (x, y) of 640x480.
//
// Exit code: the game's; 2 for bad arguments; 3 when a snapshot could not be
// written.

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

#include "flow/run.hpp"
#include "platform/headless_host.hpp"
#include "platform/key_script.hpp"
#include "platform/png_writer.hpp"

namespace {

constexpr const char* kUsage =
    "usage: xword11-headless [--dir DIR] [--out DIR] [--status-byte N] [--keys \"SCRIPT\"] [--script FILE]\n"
    "  SCRIPT: key names (UP, ESC, a, ...) and CLICK:x,y for a click on the 640x480 screen pixel (x, y)\n";
constexpr int kBadArguments = 2;
constexpr int kSnapshotFailed = 3;

int badArguments(const std::string& reason)
{
    std::fprintf(stderr, "xword11-headless: %s\n%s", reason.c_str(), kUsage);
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

std::optional<std::string> readFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv)
{
    std::optional<std::filesystem::path> workDirectory;
    std::optional<std::filesystem::path> outputDirectory;
    xword::flow::RunOptions options;
    std::string script;

    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view option = arguments[i];
        if (option != "--dir" && option != "--out" && option != "--status-byte" && option != "--keys" &&
            option != "--script")
            return badArguments("unknown option '" + std::string(option) + "'");
        if (i + 1 >= arguments.size())
            return badArguments(std::string(option) + " needs a value");
        const std::string value(arguments[++i]);
        if (option == "--dir") {
            workDirectory = value;
        } else if (option == "--out") {
            outputDirectory = std::filesystem::absolute(value);
        } else if (option == "--status-byte") {
            const std::optional<std::uint8_t> statusByte = parseStatusByte(value);
            if (!statusByte)
                return badArguments("--status-byte takes a number from 0 to 255, not '" + value + "'");
            options.initialStatusByte = *statusByte;
        } else if (option == "--keys") {
            script += value + "\n";
        } else {
            const std::optional<std::string> text = readFile(value);
            if (!text)
                return badArguments("cannot read the script " + value + ": " + std::strerror(errno));
            script += *text + "\n";
        }
    }

    const xword::platform::KeyScript keys = xword::platform::parseKeyScript(script);
    if (!keys.ok())
        return badArguments(keys.error);

    if (outputDirectory) {
        std::error_code error;
        std::filesystem::create_directories(*outputDirectory, error);
        if (error)
            return badArguments("cannot create " + outputDirectory->string() + ": " + error.message());
    }
    if (workDirectory && chdir(workDirectory->c_str()) != 0)
        return badArguments("cannot enter " + workDirectory->string() + ": " + std::strerror(errno));

    xword::platform::HeadlessHost host(keys.keys);
    // The first snapshot that could not be written, if any.
    std::string writeError;
    // Writes the screen the player sees now; before the first frame there is
    // nothing to show and no file.
    const auto snapshot = [&](const std::string& name) {
        if (!outputDirectory || host.lastFrame().pixels.empty())
            return;
        std::string error;
        if (!xword::platform::writePng(host.lastFrame().view(), *outputDirectory / name, &error) &&
            writeError.empty())
            writeError = error;
    };
    host.onKeyTaken = [&](std::size_t index) {
        char name[32];
        std::snprintf(name, sizeof name, "%04zu.png", index + 1);
        snapshot(name);
    };
    const xword::flow::RunEnd end = xword::flow::runGame(host, options);
    snapshot("final.png");

    if (outputDirectory) {
        char statusByte[8];
        std::snprintf(statusByte, sizeof statusByte, "0x%02X\n", end.statusByte);
        const std::pair<const char*, std::string> results[] = {
            {"exit-code", std::to_string(end.exitCode) + "\n"},
            {"status-byte", statusByte},
        };
        for (const auto& [name, text] : results) {
            std::ofstream file(*outputDirectory / name);
            file << text;
            if (!file.flush()) {
                std::fprintf(stderr, "xword11-headless: cannot write %s\n", (*outputDirectory / name).c_str());
                return kSnapshotFailed;
            }
        }
    }
    if (!writeError.empty()) {
        std::fprintf(stderr, "xword11-headless: %s\n", writeError.c_str());
        return kSnapshotFailed;
    }
    return end.exitCode;
}
