#pragma once
// The web page host: the game's screen in a canvas, its keys from the
// page's keyboard events and its pointer presses from the page's presses,
// its waits handed back to the browser.
//
// Built with emscripten only. The page's script (web/pre.js) queues the
// keyboard events it takes and draws the frames into the canvas; while the
// game waits, the browser runs (the waits are asynchronous), so the page
// never blocks. For the page's tests the host publishes, in window.xword,
// how many keys the game has taken and whether it is waiting for input.
// With each frame it tells the page's text what the frame shows, from the
// game's own account of it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "screen/host.hpp"
#include "screen/units.hpp"

namespace xword::platform {

class WebHost final : public screen::Host {
public:
    // Tells the page which keys the game takes from the browser.
    WebHost();

    void present(const screen::Frame& frame) override;
    std::optional<screen::HostInput> takeInput() override;
    bool inputWaiting() override;
    bool quitRequested() override { return false; }
    screen::TimePoint now() override;
    void wait(screen::TimePoint deadline, screen::Wake wake) override;

    // Keeps the last screen on the page until a key, which it takes; the
    // page then starts the game again.
    void keepLastScreenUntilKey();

private:
    // Draws what changed of a frame into the canvas.
    void drawFrame(const screen::Frame& frame);
    // Tells the page's text what the frame shows.
    void tellShown(const screen::ShownGame& shown);

    // The frame as the canvas takes it: one RGBA pixel in each value.
    std::vector<std::uint32_t> rgba_ = std::vector<std::uint32_t>(screen::kScreenWidthPx * screen::kScreenHeightPx);
    // The rectangles of a frame to draw, four values each.
    std::vector<int> rects_;
    // The size of the frame on the canvas, which presses are mapped onto.
    int frameWidthPx_ = 0;
    int frameHeightPx_ = 0;
    // True on the last screen, kept until a key: the page's tests see the
    // program ended while the host waits there.
    bool ended_ = false;
    // The screen on the canvas, as the game last told it; a press on the
    // picture of a screen that waits for any key is that key.
    std::optional<screen::Scene> shownScene_;
    // What the page was told the picture shows, as JSON.
    std::string toldShown_;
};

}  // namespace xword::platform
