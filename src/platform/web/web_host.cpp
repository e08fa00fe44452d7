#include "platform/web/web_host.hpp"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>

#include "platform/shared/pixels.hpp"
#include "platform/web/shown_json.hpp"
#include "platform/web/web_keys.hpp"
#include "screen/last_screen.hpp"
#include "screen/picture_area.hpp"
#include "screen/units.hpp"

namespace xword::platform {

namespace {

// Puts rectangles (x, y, width, height each) of RGBA pixels of the given
// size into the page's canvas, straight from the game's memory; all of them
// when there are none. The picture shows the first `shownHeightPx` rows.
EM_JS(void, xwordDrawFrame,
      (const std::uint32_t* rgba, int widthPx, int heightPx, int shownHeightPx, const int* rects, int rectCount), {
    xwordPage.drawFrame(new Uint8ClampedArray(HEAPU8.buffer, rgba, widthPx * heightPx * 4), widthPx, heightPx,
                        HEAP32.subarray(rects >> 2, (rects >> 2) + 4 * rectCount), shownHeightPx);
});

// The page's GPU, told the 16 colours as RGBA pixels: true when it can draw
// the picture (web_gpu.js).
EM_JS(int, xwordGpuStart, (const std::uint32_t* palette), {
    return xwordPage.startGpu(HEAPU32.subarray(palette >> 2, (palette >> 2) + 16)) ? 1 : 0;
});

// Draws the picture of a frame of colour indices on the GPU, into its
// canvas of canvasWidthPx x canvasHeightPx with the picture's area (x, y,
// width, height) in it: the frame's rectangles `uploads` (x, y, width,
// height each) taken anew, then the picture's rectangles `draws`; the whole
// frame and picture when there are none. False once the GPU is lost.
EM_JS(int, xwordGpuDraw,
      (const std::uint8_t* indices, int frameWidthPx, int frameHeightPx, int canvasWidthPx, int canvasHeightPx,
       const int* area, const int* uploads, int uploadCount, const int* draws, int drawCount), {
    return xwordPage.drawOnGpu(HEAPU8.subarray(indices, indices + frameWidthPx * frameHeightPx), frameWidthPx,
                               frameHeightPx, canvasWidthPx, canvasHeightPx, HEAP32.subarray(area >> 2, (area >> 2) + 4),
                               HEAP32.subarray(uploads >> 2, (uploads >> 2) + 4 * uploadCount),
                               HEAP32.subarray(draws >> 2, (draws >> 2) + 4 * drawCount)) ? 1 : 0;
});

// The GPU's picture read back into RGBA pixels, its bottom row first; false
// where it cannot be.
EM_JS(int, xwordGpuRead, (std::uint32_t* rgba, int widthPx, int heightPx), {
    return xwordPage.readGpu(HEAPU8.subarray(rgba, rgba + widthPx * heightPx * 4)) ? 1 : 0;
});

// Shows the GPU's picture over the canvas's.
EM_JS(void, xwordGpuShow, (), { xwordPage.showGpu(); });

// The picture's size in device pixels, as the page's layout gives it.
EM_JS(void, xwordPictureSize, (int* size), {
    const picture = xwordPage.pictureSize();
    HEAP32[size >> 2] = picture.width;
    HEAP32[(size >> 2) + 1] = picture.height;
});

// True once after the picture's size changed.
EM_JS(int, xwordTakePictureResized, (), { return xwordPage.takePictureResized() ? 1 : 0; });

// Tells the page what the frame on the canvas shows and the narration's
// words for it (shown_json.hpp).
EM_JS(void, xwordShow, (const char* json, const char* words), {
    xwordPage.show(JSON.parse(UTF8ToString(json)), JSON.parse(UTF8ToString(words)));
});

EM_JS(int, xwordEventWaiting, (), { return xwordPage.eventWaiting() ? 1 : 0; });
EM_JS(void, xwordTakeNamedKey, (const char* name), { xwordPage.takeNamedKey(UTF8ToString(name)); });
EM_JS(void, xwordTakeKeypadCode, (const char* code), { xwordPage.takeKeypadCode(UTF8ToString(code)); });


// Moves the oldest queued event into the buffers. A keyboard event (1): its
// key, its code and its modifiers (bit 0 Shift, 1 Ctrl, 2 Alt, 3 Meta, 4
// AltGr; 5 for the character event of a Ctrl+Alt key). A press (2): where
// it fell from the picture's top left corner, in the picture's device
// pixels, and the picture's size. 0 when none waits.
EM_JS(int, xwordNextEvent,
      (char* key, int keySize, char* code, int codeSize, int* modifiers, double* point, int* boxSize), {
    const event = xwordPage.takeEvent();
    if (!event)
        return 0;
    if (event.pointer) {
        HEAPF64[point >> 3] = event.x;
        HEAPF64[(point >> 3) + 1] = event.y;
        HEAP32[boxSize >> 2] = event.width;
        HEAP32[(boxSize >> 2) + 1] = event.height;
        return 2;
    }
    stringToUTF8(event.key, key, keySize);
    stringToUTF8(event.code, code, codeSize);
    HEAP32[modifiers >> 2] = event.modifiers;
    return 1;
});

// Waits, giving the browser its turn, until the time runs out or, when
// asked, a keyboard event is queued. A time of -1 is no time limit.
EM_ASYNC_JS(void, xwordWait, (double timeMs, int wakeOnInput), {
    await xwordPage.wait(timeMs, wakeOnInput !== 0);
});

EM_JS(void, xwordPublish, (int keysTaken, int waiting, int ended), {
    xwordPage.publish(keysTaken, waiting !== 0, ended !== 0);
});

// Tells the page's tests which host input the game was handed.
EM_JS(void, xwordNoteHostInput, (const char* code, int character, int shift), {
    xwordPage.noteHostInput(UTF8ToString(code), character, shift !== 0);
});

int gKeysTaken = 0;

// The screens that wait for any key: on them a press on the picture is that
// key (Enter, which every one of them takes as any key and play ignores).
bool waitsForAnyKey(screen::Scene scene)
{
    using enum screen::Scene;
    return scene == Title || scene == Solution || scene == SaveFailed || scene == Closing || scene == Credits;
}

// The names of the host inputs, as the page's tests read them.
const char* hostInputName(screen::HostInputCode code)
{
    using enum screen::HostInputCode;
    static constexpr std::array<const char*, 48> kNames = {
        "Character", "Escape", "Enter", "Backspace", "Tab", "Up", "Down", "Left", "Right", "Home", "End",
        "PageUp", "PageDown", "Insert", "Delete", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10",
        "F11", "F12", "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7",
        "Keypad8", "Keypad9", "KeypadPeriod", "KeypadDivide", "KeypadMultiply", "KeypadMinus", "KeypadPlus",
        "KeypadEnter", "NumLock", "CapsLock", "PointerPress", "LockStates", ""};
    static_assert(static_cast<int>(PointerPress) == 45);
    return kNames[static_cast<std::size_t>(code)];
}

// The canvas's colours: red, green, blue and alpha bytes in memory order
// (platform/pixels.hpp).
OutputColours canvasColours()
{
    OutputColours colours;
    colours.palette = rgbaPalette();
    colours.black = 0xFF000000u;
    colours.channels = {{{0, 0}, {8, 0}, {16, 0}}};
    colours.opaque = 0xFF000000u;
    return colours;
}

const OutputColours kCanvasColours = canvasColours();

}  // namespace

WebHost::WebHost()
{
    for (const std::string_view name : namedKeyNames())
        xwordTakeNamedKey(std::string(name).c_str());
    for (const std::string_view code : keypadCodes())
        xwordTakeKeypadCode(std::string(code).c_str());
}

void WebHost::present(const screen::Frame& frame)
{
    const KeptFrame::Kept kept = frame_.keep(frame);
    if (kept == KeptFrame::Kept::Nothing)
        return;
    drawFrame(frame, kept == KeptFrame::Kept::Whole || xwordTakePictureResized() != 0);
    if (frame.shown) {
        shownScene_ = frame.shown->scene();
        tellShown(*frame.shown);
    }
}

// The page's text follows the picture: it is told when what the frame shows
// differs from what it was told last.
void WebHost::tellShown(const screen::ShownGame& shown)
{
    std::string json = shownJson(shown);
    if (json == toldShown_)
        return;
    toldShown_ = std::move(json);
    xwordShow(toldShown_.c_str(), toldJson(narration_.tell(shown)).c_str());
}

// At a whole multiple of the screen the canvas holds the frame itself, at
// the screen's size in both modes: the text mode's rows fill its top, and
// the page stretches them over the picture (a canvas resized costs its
// first drawing many times an ordinary one). Else the canvas is the picture
// in device pixels.
void WebHost::drawFrame(const screen::Frame& frame, bool whole)
{
    std::array<int, 2> picture{};
    xwordPictureSize(picture.data());
    const bool holdsFrame = picture[0] >= screen::kScreenWidthPx && picture[0] % screen::kScreenWidthPx == 0 &&
                            picture[1] % screen::kScreenHeightPx == 0;
    const CanvasShape shape =
        holdsFrame ? CanvasShape{frame.widthPx, std::max(frame.heightPx, screen::kScreenHeightPx), frame.heightPx, true}
                   : CanvasShape{picture[0], picture[1], picture[1], false};
    if (shape.widthPx <= 0 || shape.heightPx <= 0)
        return;
    if (shape != canvas_) {
        whole = true;
        canvas_ = shape;
        rgba_.resize(static_cast<std::size_t>(shape.widthPx) * static_cast<std::size_t>(shape.heightPx));
    }
    if (!shape.holdsFrame && drawOnGpu(frame, whole))
        return;
    // The canvas's own picture is shown again, all of it new.
    if (gpuShown_) {
        gpuShown_ = false;
        whole = true;
    }
    rects_.clear();
    if (shape.holdsFrame)
        copyFrame(frame, whole);
    else
        scaleFrame(frame, whole);
    if (!whole && rects_.empty())
        return;
    xwordDrawFrame(rgba_.data(), shape.widthPx, shape.heightPx, shape.shownHeightPx, rects_.data(),
                   static_cast<int>(rects_.size() / 4));
    if (drawer_ == Drawer::Unknown && whole && !shape.holdsFrame && drawsOnGpu(frame, shape))
        drawer_ = gpuDrawsAlike() ? Drawer::Gpu : Drawer::Scaler;
}

// Between whole multiples the picture is the scaler's enlarged frame; the
// GPU draws it only scaled up along both axes, where each picture pixel
// mixes at most two frame columns and two frame rows.
bool WebHost::drawsOnGpu(const screen::Frame& frame, const CanvasShape& shape)
{
    const screen::PictureArea area = screen::pictureArea(shape.widthPx, shape.heightPx);
    const bool wholeMultiple = area.widthPx % screen::kScreenWidthPx == 0 && area.heightPx % screen::kScreenHeightPx == 0;
    return !wholeMultiple && area.widthPx > frame.widthPx && area.heightPx > frame.heightPx;
}

bool WebHost::drawOnGpu(const screen::Frame& frame, bool whole)
{
    if (drawer_ != Drawer::Gpu || !drawsOnGpu(frame, canvas_))
        return false;
    // The GPU's picture is shown from its first drawing, which is whole.
    whole = whole || !gpuShown_;
    gpuUploads_.clear();
    gpuDraws_.clear();
    if (!whole) {
        for (const screen::FrameRect& changed : frame.changed) {
            const screen::FrameRect drawn =
                scaler_.outputRectOf(changed, frame.widthPx, frame.heightPx, canvas_.widthPx, canvas_.heightPx);
            if (drawn.widthPx <= 0 || drawn.heightPx <= 0)
                continue;
            gpuUploads_.insert(gpuUploads_.end(), {changed.xPx, changed.yPx, changed.widthPx, changed.heightPx});
            gpuDraws_.insert(gpuDraws_.end(), {drawn.xPx, drawn.yPx, drawn.widthPx, drawn.heightPx});
        }
        if (gpuDraws_.empty())
            return true;
    }
    if (!gpuDraw()) {
        // The GPU was lost: the scaler draws from now on.
        drawer_ = Drawer::Scaler;
        return false;
    }
    if (!gpuShown_) {
        xwordGpuShow();
        gpuShown_ = true;
    }
    return true;
}

// The scaler's picture is in the canvas: the GPU draws the same frame
// whole, unseen, and its picture must be the canvas's to the last bit.
bool WebHost::gpuDrawsAlike()
{
    gpuUploads_.clear();
    gpuDraws_.clear();
    if (xwordGpuStart(rgbaPalette().data()) == 0 || !gpuDraw())
        return false;
    const auto width = static_cast<std::size_t>(canvas_.widthPx);
    const auto height = static_cast<std::size_t>(canvas_.heightPx);
    std::vector<std::uint32_t> drawn(width * height);
    if (xwordGpuRead(drawn.data(), canvas_.widthPx, canvas_.heightPx) == 0)
        return false;
    for (std::size_t y = 0; y < height; ++y) {
        if (!std::equal(rgba_.begin() + static_cast<std::ptrdiff_t>(y * width),
                        rgba_.begin() + static_cast<std::ptrdiff_t>((y + 1) * width),
                        drawn.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * width)))
            return false;
    }
    return true;
}

// The kept frame's rectangles in gpuUploads_ and the picture's in
// gpuDraws_ on the GPU, all of them where there are none; false once the
// GPU is lost.
bool WebHost::gpuDraw()
{
    const screen::Frame& kept = frame_.whole();
    const screen::PictureArea area = screen::pictureArea(canvas_.widthPx, canvas_.heightPx);
    const std::array<int, 4> areaBox{area.xPx, area.yPx, area.widthPx, area.heightPx};
    return xwordGpuDraw(kept.pixels.data(), kept.widthPx, kept.heightPx, canvas_.widthPx, canvas_.heightPx,
                        areaBox.data(), gpuUploads_.data(), static_cast<int>(gpuUploads_.size() / 4),
                        gpuDraws_.data(), static_cast<int>(gpuDraws_.size() / 4)) != 0;
}

void WebHost::copyFrame(const screen::Frame& frame, bool whole)
{
    if (!whole) {
        for (const screen::FrameRect& changed : frame.changed) {
            convertToRgba(frame, changed, rgba_);
            rects_.insert(rects_.end(), {changed.xPx, changed.yPx, changed.widthPx, changed.heightPx});
        }
        return;
    }
    convertToRgba(frame_.whole(), rgba_);
    // The rows the picture does not show, black.
    std::fill(rgba_.begin() + static_cast<std::ptrdiff_t>(frame.widthPx) * frame.heightPx, rgba_.end(),
              kCanvasColours.black);
}

void WebHost::scaleFrame(const screen::Frame& frame, bool whole)
{
    const OutputPicture canvas{.pixels = reinterpret_cast<std::uint8_t*>(rgba_.data()),
                               .pitchBytes = canvas_.widthPx * 4,
                               .widthPx = canvas_.widthPx,
                               .heightPx = canvas_.heightPx,
                               .bytesPerPixel = 4};
    if (whole) {
        scaler_.drawWhole(frame_.whole(), kCanvasColours, canvas);
        return;
    }
    for (const screen::FrameRect& drawn : scaler_.drawChanged(frame, kCanvasColours, canvas))
        rects_.insert(rects_.end(), {drawn.xPx, drawn.yPx, drawn.widthPx, drawn.heightPx});
}

std::optional<screen::HostInput> WebHost::takeInput()
{
    std::array<char, 64> key{};
    std::array<char, 64> code{};
    int modifiers = 0;
    std::array<double, 2> point{};
    std::array<int, 2> boxSize{};
    for (;;) {
        const int kind = xwordNextEvent(key.data(), static_cast<int>(key.size()), code.data(),
                                        static_cast<int>(code.size()), &modifiers, point.data(), boxSize.data());
        if (kind == 0)
            break;
        if (kind == 2) {
            // The picture shows the frame in its 4:3 area, as a window does.
            const std::optional<screen::Pixel> pixel = screen::framePixelAt(
                point[0], point[1], boxSize[0], boxSize[1], frame_.widthPx(), frame_.heightPx());
            if (!pixel)
                continue;
            if (shownScene_ && waitsForAnyKey(*shownScene_)) {
                xwordNoteHostInput("Enter", 0, 0);
                xwordPublish(++gKeysTaken, 0, ended_ ? 1 : 0);
                return screen::HostInput{.code = screen::HostInputCode::Enter};
            }
            xwordNoteHostInput("PointerPress", 0, 0);
            xwordPublish(++gKeysTaken, 0, ended_ ? 1 : 0);
            return screen::HostInput{.code = screen::HostInputCode::PointerPress, .xPx = pixel->x, .yPx = pixel->y};
        }
        const WebKeyEvent event{.key = key.data(),
                                .code = code.data(),
                                .shift = (modifiers & 1) != 0,
                                .ctrl = (modifiers & 2) != 0,
                                .alt = (modifiers & 4) != 0,
                                .meta = (modifiers & 8) != 0,
                                .altGraph = (modifiers & 16) != 0,
                                .typed = (modifiers & 32) != 0};
        if (std::optional<screen::HostInput> hostInput = webKey(event)) {
            xwordNoteHostInput(hostInputName(hostInput->code), hostInput->character, hostInput->shift ? 1 : 0);
            xwordPublish(++gKeysTaken, 0, ended_ ? 1 : 0);
            return hostInput;
        }
    }
    return std::nullopt;
}

bool WebHost::inputWaiting()
{
    return xwordEventWaiting() != 0;
}

screen::TimePoint WebHost::now()
{
    return screen::Clock::now();
}

void WebHost::wait(screen::TimePoint deadline, screen::Wake wake)
{
    const bool onInput = wake == screen::Wake::OnInput;
    double timeMs = -1;
    if (deadline != screen::TimePoint::max()) {
        const auto remaining = deadline - now();
        timeMs = std::chrono::duration<double, std::milli>(remaining).count();
        if (timeMs <= 0)
            return;
    }
    if (onInput)
        xwordPublish(gKeysTaken, 1, ended_ ? 1 : 0);
    // A new size of the picture wakes the wait: the picture is drawn again
    // at that size, and the wait goes on.
    for (;;) {
        xwordWait(timeMs, onInput ? 1 : 0);
        if (xwordTakePictureResized() == 0 || !frame_.hasFrame())
            break;
        drawFrame(frame_.whole(), true);
        if (onInput && inputWaiting())
            break;
        if (deadline != screen::TimePoint::max()) {
            timeMs = std::chrono::duration<double, std::milli>(deadline - now()).count();
            if (timeMs <= 0)
                break;
        }
    }
    if (onInput)
        xwordPublish(gKeysTaken, 0, ended_ ? 1 : 0);
}

void WebHost::keepLastScreenUntilKey()
{
    ended_ = true;
    xwordPublish(gKeysTaken, 1, 1);
    screen::keepLastScreenUntilKey(*this);
    ended_ = false;
    xwordPublish(gKeysTaken, 0, 0);
}

}  // namespace xword::platform
