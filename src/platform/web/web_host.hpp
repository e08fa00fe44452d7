#pragma once
// The web page host: the game's screen in a canvas, its keys from the
// page's keyboard events and its pointer presses from the page's presses,
// its waits handed back to the browser.
//
// Built with emscripten only. The page's script (web_host.js) queues the
// keyboard events it takes and puts the pictures the host draws into the
// canvas; while the game waits, the browser runs (the waits are
// asynchronous), so the page never blocks.
//
// The picture: the page's layout (web/layout.js) gives the picture's size
// in device pixels, always 4:3. At a whole multiple of the screen's
// 640x480 the canvas holds the frame itself, which the page enlarges pixel
// for pixel (image-rendering: pixelated); at any other size it holds the
// picture in device pixels, drawn by the picture scaler
// (platform/shared/picture_scaler.hpp) as the window's is, or by the page's
// GPU (web_gpu.js) from the frame's colour indices with the same
// arithmetic, once its first picture came out the same as the scaler's.
// Each frame only the
// rectangles it changed are scaled and put; all of it when the picture's
// size changed, which also wakes a wait to draw it again. For the page's tests the host publishes, in window.xword,
// how many keys the game has taken and whether it is waiting for input.
// With each frame it tells the page's text what the frame shows, from the
// game's own account of it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/shared/kept_frame.hpp"
#include "platform/shared/narration.hpp"
#include "platform/shared/picture_scaler.hpp"
#include "screen/host.hpp"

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
    // The canvas's size in pixels, how many of its rows the picture shows,
    // and whether it holds the frame itself (at a whole multiple of the
    // screen) or the picture scaled by the game; 0 until drawn.
    struct CanvasShape {
        int widthPx = 0;
        int heightPx = 0;
        int shownHeightPx = 0;
        bool holdsFrame = false;
        bool operator==(const CanvasShape&) const = default;
    };

    // Draws what changed of a frame into the canvas; all of the frame kept
    // when asked, or when the canvas's size changed or the frame's.
    void drawFrame(const screen::Frame& frame, bool whole);
    // The frame's pixels into the canvas's own, all of the kept frame's when
    // `whole`, else the changed rectangles, noted in rects_.
    void copyFrame(const screen::Frame& frame, bool whole);
    // The same scaled into the picture.
    void scaleFrame(const screen::Frame& frame, bool whole);
    // Between whole multiples, the picture drawn by the page's GPU from the
    // frame's colour indices, once its first picture proved the same as the
    // scaler's; false where the scaler draws it.
    bool drawOnGpu(const screen::Frame& frame, bool whole);
    // Whether the GPU would draw this frame's picture in a canvas of this
    // shape.
    static bool drawsOnGpu(const screen::Frame& frame, const CanvasShape& shape);
    // Whether the page's GPU draws pictures as the scaler does: it draws the
    // picture the scaler just drew, which is read back and compared.
    bool gpuDrawsAlike();
    // Draws gpuUploads_ and gpuDraws_ on the GPU; false once it is lost.
    bool gpuDraw();
    // Tells the page's text what the frame shows.
    void tellShown(const screen::ShownGame& shown);

    // The frame on display.
    KeptFrame frame_;
    PictureScaler scaler_;
    // The canvas's pixels as it takes them, one RGBA pixel in each value,
    // and their shape.
    std::vector<std::uint32_t> rgba_;
    CanvasShape canvas_;
    // The rectangles of a frame to draw, four values each.
    std::vector<int> rects_;
    // Who draws the picture between whole multiples: not known until the
    // first such picture, then the page's GPU or, where it has none or it
    // draws otherwise or it was lost, the scaler for good.
    enum class Drawer : std::uint8_t { Unknown, Gpu, Scaler };
    Drawer drawer_ = Drawer::Unknown;
    // The page shows the GPU's picture: the canvas's own is out of date.
    bool gpuShown_ = false;
    // The frame's rectangles the GPU takes and the picture's it draws, four
    // values each (none for all of them).
    std::vector<int> gpuUploads_;
    std::vector<int> gpuDraws_;
    // True on the last screen, kept until a key: the page's tests see the
    // program ended while the host waits there.
    bool ended_ = false;
    // The screen on the canvas, as the game last told it; a press on the
    // picture of a screen that waits for any key is that key.
    std::optional<screen::Scene> shownScene_;
    // What the page was told the picture shows, as JSON.
    std::string toldShown_;
    // The game in words, told each frame that shows something new.
    Narration narration_;
};

}  // namespace xword::platform
