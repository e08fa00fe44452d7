/*
 * Replays a script of keys without real waiting: a wait returns at once, moves the virtual clock,
 * or, when it has no deadline, marks the script over, which quitRequested then reports.
 */
#include "platform/headless/headless_host.hpp"

namespace xword::platform {

HeadlessHost::HeadlessHost(std::vector<screen::HostInput> keys)
    : keys_(std::move(keys))
{
}

void HeadlessHost::present(const screen::Frame& frame)
{
    lastFrame_.widthPx = frame.widthPx;
    lastFrame_.heightPx = frame.heightPx;
    lastFrame_.pixels.assign(frame.pixels.begin(), frame.pixels.end());
    ++presentCount_;
    if (onPresent)
        onPresent(frame);
}

std::optional<screen::HostInput> HeadlessHost::takeInput()
{
    if (nextKey_ >= keys_.size()) {
        if (end_ == ScriptEnd::Quit)
            scriptOver_ = true;
        return std::nullopt;
    }
    if (onKeyTaken)
        onKeyTaken(nextKey_);
    return keys_[nextKey_++];
}

void HeadlessHost::wait(screen::TimePoint deadline, screen::Wake wake)
{
    // The hook runs before the checks below, so a key pushed or a quit requested in it already
    // counts for this wait.
    if (onWait)
        onWait(deadline, wake);
    if (quitRequested())
        return;
    if (wake == screen::Wake::OnInput && keysLeft() > 0)
        return;
    if (deadline == screen::TimePoint::max()) {
        // Nothing will ever end this wait: the script is over.
        scriptOver_ = true;
        return;
    }
    // A deadline already past leaves the clock where it is, so a wait can't turn time back.
    if (deadline > now_)
        now_ = deadline;
}

}  // namespace xword::platform
