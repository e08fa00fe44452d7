#include "platform/web_host.hpp"

#include <emscripten.h>

#include <array>
#include <chrono>
#include <string>

#include "platform/pixels.hpp"
#include "platform/shown_json.hpp"
#include "platform/web_keys.hpp"
#include "screen/last_screen.hpp"
#include "screen/picture_area.hpp"

namespace xword::platform {

namespace {

// Draws rectangles (x, y, width, height each) of RGBA pixels of the given
// size into the page's canvas, straight from the game's memory; all of them
// when there are none.
EM_JS(void, xwordDrawFrame, (const std::uint32_t* rgba, int widthPx, int heightPx, const int* rects, int rectCount), {
    xwordPage.drawFrame(new Uint8ClampedArray(HEAPU8.buffer, rgba, widthPx * heightPx * 4), widthPx, heightPx,
                        HEAP32.subarray(rects >> 2, (rects >> 2) + 4 * rectCount));
});

// Tells the page what the frame on the canvas shows (platform/shown_json.hpp).
EM_JS(void, xwordShow, (const char* json), { xwordPage.show(JSON.parse(UTF8ToString(json))); });

EM_JS(int, xwordEventWaiting, (), { return xwordPage.eventWaiting() ? 1 : 0; });
EM_JS(void, xwordTakeNamedKey, (const char* name), { xwordPage.takeNamedKey(UTF8ToString(name)); });
EM_JS(void, xwordTakeKeypadCode, (const char* code), { xwordPage.takeKeypadCode(UTF8ToString(code)); });


// Moves the oldest queued event into the buffers. A keyboard event (1): its
// key, its code and its modifiers (bit 0 Shift, 1 Ctrl, 2 Alt, 3 Meta, 4
// AltGr). A press (2): where it fell from the canvas box's top left corner,
// in CSS pixels, and the box's size. 0 when none waits.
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
    if (!isShowable(frame))
        return;
    drawFrame(frame);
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
    xwordShow(toldShown_.c_str());
}

void WebHost::drawFrame(const screen::Frame& frame)
{
    // A frame of a new size is drawn whole; otherwise only what changed.
    rects_.clear();
    if (frame.widthPx != frameWidthPx_ || frame.heightPx != frameHeightPx_) {
        convertToRgba(frame, rgba_);
    } else {
        for (const screen::FrameRect& changed : frame.changed) {
            convertToRgba(frame, changed, rgba_);
            rects_.insert(rects_.end(), {changed.xPx, changed.yPx, changed.widthPx, changed.heightPx});
        }
        if (rects_.empty())
            return;
    }
    frameWidthPx_ = frame.widthPx;
    frameHeightPx_ = frame.heightPx;
    xwordDrawFrame(rgba_.data(), frame.widthPx, frame.heightPx, rects_.data(), static_cast<int>(rects_.size() / 4));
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
            // The canvas box shows the frame in its 4:3 area, as a window does.
            const std::optional<screen::Pixel> pixel =
                screen::framePixelAt(point[0], point[1], boxSize[0], boxSize[1], frameWidthPx_, frameHeightPx_);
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
                                .altGraph = (modifiers & 16) != 0};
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
    xwordWait(timeMs, onInput ? 1 : 0);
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
