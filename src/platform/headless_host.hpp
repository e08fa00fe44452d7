#pragma once
// The off-screen host: scripted keys in, frames out.
//
// Each time the game takes a key, the picture it showed just before is
// written as OUT/0001.png, OUT/0002.png, ... (numbered by the key taken, and
// only when an output directory is set); the end of the program writes
// OUT/final.png. When the game asks for a key after the last one (or waits
// for one), the host asks it to quit, as a closed window would. Time does
// not pass: waits and pauses return at once and pauses are only added up.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "screen/host.hpp"

namespace xword::platform {

// A copy of a presented frame.
struct StoredFrame {
    int widthPx = 0;
    int heightPx = 0;
    std::vector<std::uint8_t> pixels;

    screen::Frame view() const { return {widthPx, heightPx, pixels}; }
    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * widthPx + x)]; }
};

class HeadlessHost : public screen::Host {
public:
    explicit HeadlessHost(std::vector<screen::HostKey> keys,
                          std::optional<std::filesystem::path> outputDirectory = std::nullopt);

    void present(const screen::Frame& frame) override;
    std::optional<screen::HostKey> takeKey() override;
    void waitForInput(std::chrono::microseconds timeout) override;
    void pause(std::chrono::microseconds duration) override;
    screen::HostLocks initialLocks() override { return locks_; }
    bool quitRequested() override { return scriptExhausted_; }
    void programEnded(int exitCode) override;

    void setInitialLocks(screen::HostLocks locks) { locks_ = locks; }
    void onPresent(std::function<void(const screen::Frame&)> callback) { onPresent_ = std::move(callback); }
    void onPause(std::function<void(std::chrono::microseconds)> callback) { onPause_ = std::move(callback); }

    const StoredFrame& lastFrame() const { return lastFrame_; }
    int presentCount() const { return presentCount_; }
    std::size_t keysTaken() const { return nextKey_; }
    std::chrono::microseconds pausedTime() const { return pausedTime_; }
    std::optional<int> exitCode() const { return exitCode_; }

    // The first snapshot that could not be written, if any.
    const std::string& writeError() const { return writeError_; }

private:
    void snapshot(const std::string& name);

    std::vector<screen::HostKey> keys_;
    std::size_t nextKey_ = 0;
    bool scriptExhausted_ = false;  // the game asked for a key after the last one
    std::optional<std::filesystem::path> outputDirectory_;
    screen::HostLocks locks_;
    StoredFrame lastFrame_;
    int presentCount_ = 0;
    std::chrono::microseconds pausedTime_{0};
    std::optional<int> exitCode_;
    std::string writeError_;
    std::function<void(const screen::Frame&)> onPresent_;
    std::function<void(std::chrono::microseconds)> onPause_;
};

}  // namespace xword::platform
