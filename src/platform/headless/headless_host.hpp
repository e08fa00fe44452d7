#pragma once
// The off-screen host: scripted keys in, frames out, time on a virtual clock.
//
// The host keeps the last frame presented and hands over the keys of its
// script in order. When the game asks for a key after the last one, or
// waits for one that can never come, the host asks it to quit, as a closed
// window would, until the script gets more keys. Time passes only when the game waits: a wait for a deadline
// moves the clock to the deadline at once; a wait for input returns at once
// while keys are left.
//
// The hooks let a driver (the headless runner, a test) see each frame, each
// key as it is taken and each wait, and change the script as they happen.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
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

// What a key read finds once the script is used up.
enum class ScriptEnd {
    Quit,         // a quit request, as a closed window would make
    MoreToCome,   // no key yet: the driver pushes more as the game runs
};

class HeadlessHost : public screen::Host {
public:
    explicit HeadlessHost(std::vector<screen::HostInput> keys = {});

    void present(const screen::Frame& frame) override;
    std::optional<screen::HostInput> takeInput() override;
    // A script's keys are typed as the game asks for them, so that each
    // key's picture is shown before it, unless they are typed ahead.
    bool inputWaiting() override { return typedAhead_ && keysLeft() > 0; }
    bool quitRequested() override { return quit_ || scriptOver_; }
    screen::TimePoint now() override { return now_; }
    void wait(screen::TimePoint deadline, screen::Wake wake) override;

    void setScriptEnd(ScriptEnd end) { end_ = end; }
    // The keys left in the script wait as keys typed ahead of the game do.
    void setTypedAhead(bool typedAhead) { typedAhead_ = typedAhead; }
    // Appends a key to the script; a script that was over goes on.
    void push(screen::HostInput key)
    {
        keys_.push_back(key);
        scriptOver_ = false;
    }
    // A quit request, as a closed window or a signal makes.
    void requestQuit() { quit_ = true; }
    // Moves the virtual clock on, as time spent by the host itself would.
    void letTimePass(std::chrono::microseconds duration) { now_ += duration; }

    // Called with each frame presented.
    std::function<void(const screen::Frame& frame)> onPresent;
    // Called as the key with this index (from 0) is taken, before the game
    // gets it; lastFrame() is then the screen the player saw at that moment.
    std::function<void(std::size_t index)> onKeyTaken;
    // Called as each wait begins, before the clock moves.
    std::function<void(screen::TimePoint deadline, screen::Wake wake)> onWait;

    const StoredFrame& lastFrame() const { return lastFrame_; }
    int presentCount() const { return presentCount_; }
    std::size_t keysTaken() const { return nextKey_; }
    std::size_t keysLeft() const { return keys_.size() - nextKey_; }

private:
    std::vector<screen::HostInput> keys_;
    std::size_t nextKey_ = 0;
    ScriptEnd end_ = ScriptEnd::Quit;
    bool scriptOver_ = false;  // the game asked for more keys than the script has
    bool quit_ = false;        // requested by the driver
    bool typedAhead_ = false;
    screen::TimePoint now_{};
    StoredFrame lastFrame_;
    int presentCount_ = 0;
};

}  // namespace xword::platform
