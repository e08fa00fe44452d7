#pragma once
// A minimal in-process Host for tests: keys from a list, frames kept in memory.

#include <deque>
#include <functional>
#include <vector>

#include "screen/host.hpp"

namespace xword::testing {

class ScriptHost : public screen::Host {
public:
    ScriptHost() = default;
    explicit ScriptHost(std::vector<screen::HostKey> keys)
        : keys_(keys.begin(), keys.end())
    {
    }

    void push(screen::HostKey key) { keys_.push_back(key); }

    void present(const screen::Frame& frame) override
    {
        ++presents;
        lastFrame.assign(frame.pixels.begin(), frame.pixels.end());
    }
    std::optional<screen::HostKey> takeKey() override
    {
        if (keys_.empty())
            return std::nullopt;
        const screen::HostKey key = keys_.front();
        if (onKey)
            onKey(keysTaken);
        ++keysTaken;
        keys_.pop_front();
        return key;
    }
    bool quitRequested() override { return keys_.empty() && quitWhenEmpty; }
    screen::TimePoint now() override { return now_; }
    void wait(screen::TimePoint deadline, screen::Wake wake) override
    {
        if (wake == screen::Wake::OnInput) {
            ++waits;
            return;
        }
        const auto duration = std::chrono::duration_cast<std::chrono::microseconds>(deadline - now_);
        if (onPause)
            onPause(duration);
        paused += duration;
        now_ = deadline;
    }

    // Called as the scripted key with this index (from 0) is handed over, and
    // as each pause begins; both can look at the screen the game has drawn.
    std::function<void(std::size_t index)> onKey;
    std::function<void(std::chrono::microseconds duration)> onPause;

    bool quitWhenEmpty = true;
    int presents = 0;
    int waits = 0;
    std::size_t keysTaken = 0;
    std::chrono::microseconds paused{0};
    std::vector<std::uint8_t> lastFrame;

private:
    std::deque<screen::HostKey> keys_;
    screen::TimePoint now_{};
};

inline screen::HostKey character(char c)
{
    return {screen::HostKeyCode::Character, static_cast<std::uint8_t>(c), c >= 'A' && c <= 'Z', false, false};
}

inline screen::HostKey key(screen::HostKeyCode code)
{
    return {code, 0, false, false, false};
}

}  // namespace xword::testing
