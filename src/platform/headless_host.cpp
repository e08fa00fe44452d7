#include "platform/headless_host.hpp"

#include <cstdio>

#include "platform/png_writer.hpp"

namespace xword::platform {

HeadlessHost::HeadlessHost(std::vector<screen::HostKey> keys, std::optional<std::filesystem::path> outputDirectory)
    : keys_(std::move(keys)), outputDirectory_(std::move(outputDirectory))
{
}

void HeadlessHost::present(const screen::Frame& frame)
{
    lastFrame_.widthPx = frame.widthPx;
    lastFrame_.heightPx = frame.heightPx;
    lastFrame_.pixels.assign(frame.pixels.begin(), frame.pixels.end());
    ++presentCount_;
    if (onPresent_)
        onPresent_(frame);
}

std::optional<screen::HostKey> HeadlessHost::takeKey()
{
    if (nextKey_ >= keys_.size()) {
        scriptExhausted_ = true;
        return std::nullopt;
    }
    char name[32];
    std::snprintf(name, sizeof name, "%04zu.png", nextKey_ + 1);
    snapshot(name);
    return keys_[nextKey_++];
}

void HeadlessHost::waitForInput(std::chrono::microseconds)
{
    // No key will ever arrive after the last one of the script.
    if (nextKey_ >= keys_.size())
        scriptExhausted_ = true;
}

void HeadlessHost::pause(std::chrono::microseconds duration)
{
    pausedTime_ += duration;
    if (onPause_)
        onPause_(duration);
}

void HeadlessHost::programEnded(int exitCode)
{
    exitCode_ = exitCode;
    snapshot("final.png");
}

// Writes the last presented frame into the output directory; nothing was
// presented yet means there is nothing to show and no file.
void HeadlessHost::snapshot(const std::string& name)
{
    if (!outputDirectory_ || lastFrame_.pixels.empty())
        return;
    std::string error;
    if (!writePng(lastFrame_.view(), *outputDirectory_ / name, &error) && writeError_.empty())
        writeError_ = error;
}

}  // namespace xword::platform
