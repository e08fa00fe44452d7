#include "platform/sdl_host.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/cp437.hpp"
#include "platform/pixels.hpp"
#include "screen/picture_area.hpp"

namespace xword::platform {

namespace {

using screen::HostKey;
using screen::HostKeyCode;
using Clock = std::chrono::steady_clock;

constexpr const char* kWindowTitle = "QUORBELLA Crossword - Puzzle #11";
constexpr int kScreenWidthPx = 640;
constexpr int kScreenHeightPx = 480;

// The longest single wait in the desktop's event queue. A signal wakes the
// wait at once on X11; where a video driver sleeps through it, the quit
// request is still noticed within this time.
constexpr std::chrono::milliseconds kLongestWait{1000};

// How long the start waits for the new window to gain the keyboard focus.
constexpr std::chrono::milliseconds kFocusWait{300};

struct NamedScancode {
    SDL_Scancode scancode;
    HostKeyCode code;
};

// The keys that have a name of their own, by position on the keyboard.
constexpr std::array kNamedScancodes = {
    NamedScancode{SDL_SCANCODE_ESCAPE, HostKeyCode::Escape},
    NamedScancode{SDL_SCANCODE_RETURN, HostKeyCode::Enter},
    NamedScancode{SDL_SCANCODE_BACKSPACE, HostKeyCode::Backspace},
    NamedScancode{SDL_SCANCODE_TAB, HostKeyCode::Tab},
    NamedScancode{SDL_SCANCODE_UP, HostKeyCode::Up},
    NamedScancode{SDL_SCANCODE_DOWN, HostKeyCode::Down},
    NamedScancode{SDL_SCANCODE_LEFT, HostKeyCode::Left},
    NamedScancode{SDL_SCANCODE_RIGHT, HostKeyCode::Right},
    NamedScancode{SDL_SCANCODE_HOME, HostKeyCode::Home},
    NamedScancode{SDL_SCANCODE_END, HostKeyCode::End},
    NamedScancode{SDL_SCANCODE_PAGEUP, HostKeyCode::PageUp},
    NamedScancode{SDL_SCANCODE_PAGEDOWN, HostKeyCode::PageDown},
    NamedScancode{SDL_SCANCODE_INSERT, HostKeyCode::Insert},
    NamedScancode{SDL_SCANCODE_DELETE, HostKeyCode::Delete},
    NamedScancode{SDL_SCANCODE_F1, HostKeyCode::F1},
    NamedScancode{SDL_SCANCODE_F2, HostKeyCode::F2},
    NamedScancode{SDL_SCANCODE_F3, HostKeyCode::F3},
    NamedScancode{SDL_SCANCODE_F4, HostKeyCode::F4},
    NamedScancode{SDL_SCANCODE_F5, HostKeyCode::F5},
    NamedScancode{SDL_SCANCODE_F6, HostKeyCode::F6},
    NamedScancode{SDL_SCANCODE_F7, HostKeyCode::F7},
    NamedScancode{SDL_SCANCODE_F8, HostKeyCode::F8},
    NamedScancode{SDL_SCANCODE_F9, HostKeyCode::F9},
    NamedScancode{SDL_SCANCODE_F10, HostKeyCode::F10},
    NamedScancode{SDL_SCANCODE_F11, HostKeyCode::F11},
    NamedScancode{SDL_SCANCODE_F12, HostKeyCode::F12},
    NamedScancode{SDL_SCANCODE_KP_0, HostKeyCode::Keypad0},
    NamedScancode{SDL_SCANCODE_KP_1, HostKeyCode::Keypad1},
    NamedScancode{SDL_SCANCODE_KP_2, HostKeyCode::Keypad2},
    NamedScancode{SDL_SCANCODE_KP_3, HostKeyCode::Keypad3},
    NamedScancode{SDL_SCANCODE_KP_4, HostKeyCode::Keypad4},
    NamedScancode{SDL_SCANCODE_KP_5, HostKeyCode::Keypad5},
    NamedScancode{SDL_SCANCODE_KP_6, HostKeyCode::Keypad6},
    NamedScancode{SDL_SCANCODE_KP_7, HostKeyCode::Keypad7},
    NamedScancode{SDL_SCANCODE_KP_8, HostKeyCode::Keypad8},
    NamedScancode{SDL_SCANCODE_KP_9, HostKeyCode::Keypad9},
    NamedScancode{SDL_SCANCODE_KP_PERIOD, HostKeyCode::KeypadPeriod},
    NamedScancode{SDL_SCANCODE_KP_DIVIDE, HostKeyCode::KeypadDivide},
    NamedScancode{SDL_SCANCODE_KP_MULTIPLY, HostKeyCode::KeypadMultiply},
    NamedScancode{SDL_SCANCODE_KP_MINUS, HostKeyCode::KeypadMinus},
    NamedScancode{SDL_SCANCODE_KP_PLUS, HostKeyCode::KeypadPlus},
    NamedScancode{SDL_SCANCODE_KP_ENTER, HostKeyCode::KeypadEnter},
    NamedScancode{SDL_SCANCODE_NUMLOCKCLEAR, HostKeyCode::NumLock},
    NamedScancode{SDL_SCANCODE_CAPSLOCK, HostKeyCode::CapsLock},
};

std::optional<HostKeyCode> namedKey(SDL_Scancode scancode)
{
    for (const NamedScancode& named : kNamedScancodes) {
        if (named.scancode == scancode)
            return named.code;
    }
    return std::nullopt;
}

bool isLockKey(HostKeyCode code)
{
    return code == HostKeyCode::NumLock || code == HostKeyCode::CapsLock;
}

// SDL's error text on one line.
std::string sdlError()
{
    std::string text = SDL_GetError();
    std::replace(text.begin(), text.end(), '\n', ' ');
    if (text.empty())
        text = "unknown error";
    return text;
}

// Leaves SDL only the video drivers that show a window to the player,
// unless SDL_VIDEODRIVER names one: the off-screen drivers would otherwise
// run the game unseen where there is no display. Wayland is tried only under
// a Wayland desktop, where WAYLAND_DISPLAY is always set; elsewhere the
// attempt only prints complaints.
void chooseVideoDrivers()
{
    if (const char* chosen = SDL_getenv("SDL_VIDEODRIVER"); chosen && *chosen)
        return;
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string_view name = SDL_GetVideoDriver(i);
        if (name == "offscreen" || name == "dummy" || name == "evdev")
            continue;
        if (name == "wayland" && !SDL_getenv("WAYLAND_DISPLAY"))
            continue;
        if (!drivers.empty())
            drivers += ',';
        drivers += name;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.empty() ? "none" : drivers.c_str());
}

}  // namespace

SdlHost::SdlHost()
    : argb_(kScreenWidthPx * kScreenHeightPx)
{
}

SdlHost::~SdlHost()
{
    if (texture_)
        SDL_DestroyTexture(texture_);
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (window_)
        SDL_DestroyWindow(window_);
    if (videoStarted_)
        SDL_Quit();
}

std::optional<std::string> SdlHost::open(WindowStart start)
{
    // SDL turns SIGINT and SIGTERM into a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    chooseVideoDrivers();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        const char* display = SDL_getenv("DISPLAY");
        const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
        if (display && *display)
            return std::string("the display '") + display + "' could not be opened";
        if (wayland && *wayland)
            return std::string("the Wayland display '") + wayland + "' could not be opened";
        return "no display found (DISPLAY is not set)";
    }
    videoStarted_ = true;

    SDL_Rect usable{0, 0, kScreenWidthPx, kScreenHeightPx};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0)
            usable = {0, 0, mode.w, mode.h};
    }
    // The largest whole multiple of 640x480 that fits the desktop, where the
    // desktop tells its size. The window is made at that size, centred, so
    // that without a window manager it does not grow off the screen.
    int scale = std::max(1, std::min(usable.w / kScreenWidthPx, usable.h / kScreenHeightPx));
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (start == WindowStart::FullScreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidthPx * scale,
                               kScreenHeightPx * scale, flags);
    if (!window_)
        return sdlError();

    // With a window manager the frame around the window takes room too.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0) {
        const int framed = std::max(1, std::min((usable.w - left - right) / kScreenWidthPx,
                                                (usable.h - top - bottom) / kScreenHeightPx));
        if (framed < scale && start == WindowStart::Window) {
            scale = framed;
            SDL_SetWindowSize(window_, kScreenWidthPx * scale, kScreenHeightPx * scale);
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    SDL_SetWindowMinimumSize(window_, kScreenWidthPx / 4, kScreenHeightPx / 4);

    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_)
        return sdlError();
    if (!createTexture())
        return sdlError();

    SDL_ShowWindow(window_);
    SDL_StartTextInput();
    redraw();
    return std::nullopt;
}

bool SdlHost::createTexture()
{
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidthPx, kScreenHeightPx);
    if (!texture_)
        return false;
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    if (frameHeightPx_ > 0) {
        const SDL_Rect area{0, 0, frameWidthPx_, frameHeightPx_};
        SDL_UpdateTexture(texture_, &area, argb_.data(), frameWidthPx_ * 4);
    }
    return true;
}

void SdlHost::present(const screen::Frame& frame)
{
    if (frame.widthPx <= 0 || frame.heightPx <= 0 || frame.widthPx > kScreenWidthPx ||
        frame.heightPx > kScreenHeightPx ||
        frame.pixels.size() < static_cast<std::size_t>(frame.widthPx * frame.heightPx))
        return;
    frameWidthPx_ = frame.widthPx;
    frameHeightPx_ = frame.heightPx;
    convertToArgb(frame, argb_);
    if (texture_) {
        const SDL_Rect area{0, 0, frameWidthPx_, frameHeightPx_};
        SDL_UpdateTexture(texture_, &area, argb_.data(), frameWidthPx_ * 4);
    }
    redraw();
}

// Shows the frame in the largest 4:3 area of the window, on black. A
// 400-line text frame is stretched over the same area as a 480-line one.
void SdlHost::redraw()
{
    int outputWidthPx = 0;
    int outputHeightPx = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outputWidthPx, &outputHeightPx) != 0)
        return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (texture_ && frameHeightPx_ > 0) {
        const SDL_Rect source{0, 0, frameWidthPx_, frameHeightPx_};
        const screen::PictureArea area = screen::pictureArea(outputWidthPx, outputHeightPx);
        const SDL_Rect target{area.xPx, area.yPx, area.widthPx, area.heightPx};
        SDL_RenderCopy(renderer_, texture_, &source, &target);
    }
    SDL_RenderPresent(renderer_);
}

void SdlHost::toggleFullScreen()
{
    const bool fullScreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window_, fullScreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        return;
    SDL_ShowCursor(fullScreen ? SDL_ENABLE : SDL_DISABLE);
    redraw();
}

std::optional<HostKey> SdlHost::takeKey()
{
    handleQueuedEvents();
    if (keys_.empty())
        return std::nullopt;
    const HostKey key = keys_.front();
    keys_.pop_front();
    return key;
}

screen::TimePoint SdlHost::now()
{
    return screen::Clock::now();
}

// SDL learns the keyboard's lock states when the window gains the keyboard
// focus, so this waits a moment for the focus of a window just opened.
KeyboardLocks SdlHost::keyboardLocks()
{
    const Clock::time_point deadline = Clock::now() + kFocusWait;
    handleQueuedEvents();
    while ((SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) == 0 && !quit_ && Clock::now() < deadline) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, 10) != 0)
            handle(event);
        handleQueuedEvents();
    }
    const SDL_Keymod modifiers = SDL_GetModState();
    return {.numLock = (modifiers & KMOD_NUM) != 0, .capsLock = (modifiers & KMOD_CAPS) != 0};
}

bool SdlHost::quitRequested()
{
    handleQueuedEvents();
    return quit_;
}

// A press is no key here either: presses are dropped as they come.
void SdlHost::keepLastScreenUntilKey()
{
    for (;;) {
        wait(screen::TimePoint::max(), screen::Wake::OnInput);
        while (!keys_.empty() && keys_.front().code == HostKeyCode::PointerPress)
            keys_.pop_front();
        if (quit_ || !keys_.empty())
            return;
    }
}

// Handles window events until the deadline, a quit request or, when asked
// to, a key press. Waiting happens in the desktop's event queue, so an idle
// game sleeps; only the last fraction of a millisecond is slept off directly.
void SdlHost::wait(screen::TimePoint deadline, screen::Wake wake)
{
    for (;;) {
        handleQueuedEvents();
        if (quit_ || (wake == screen::Wake::OnInput && !keys_.empty()))
            return;
        const Clock::time_point now = Clock::now();
        if (now >= deadline)
            return;
        const auto remaining = deadline - now;
        const auto slice = std::min(std::chrono::duration_cast<std::chrono::milliseconds>(remaining), kLongestWait);
        if (slice.count() == 0) {
            std::this_thread::sleep_for(remaining);
            continue;
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(slice.count())) != 0)
            handle(event);
    }
}

// Queues a press at a point of the window, given as fractions of its width
// and height, when it falls on the picture. The picture is drawn in the
// renderer's output pixels, which a high-DPI window has more of than window
// coordinates.
void SdlHost::pointerPressAt(double xFraction, double yFraction)
{
    int outputWidthPx = 0;
    int outputHeightPx = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outputWidthPx, &outputHeightPx) != 0)
        return;
    const std::optional<screen::Pixel> pixel =
        screen::framePixelAt(xFraction * outputWidthPx, yFraction * outputHeightPx, outputWidthPx, outputHeightPx,
                             frameWidthPx_, frameHeightPx_);
    if (pixel)
        keys_.push_back(HostKey{.code = HostKeyCode::PointerPress, .xPx = pixel->x, .yPx = pixel->y});
}

void SdlHost::handleQueuedEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        handle(event);
}

void SdlHost::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        quit_ = true;
        return;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            redraw();
            break;
        default:
            break;
        }
        return;
    case SDL_RENDER_DEVICE_RESET:
        // The textures went with the old device.
        SDL_DestroyTexture(texture_);
        createTexture();
        redraw();
        return;
    case SDL_RENDER_TARGETS_RESET:
        redraw();
        return;
    case SDL_MOUSEBUTTONDOWN:
        // A tap comes as a finger event too; its copy as a click is dropped.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
            int windowWidth = 0;
            int windowHeight = 0;
            SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
            if (windowWidth > 0 && windowHeight > 0)
                pointerPressAt((event.button.x + 0.5) / windowWidth, (event.button.y + 0.5) / windowHeight);
        }
        return;
    case SDL_FINGERDOWN:
        pointerPressAt(event.tfinger.x, event.tfinger.y);
        return;
    case SDL_KEYDOWN:
        if ((event.key.keysym.scancode == SDL_SCANCODE_RETURN || event.key.keysym.scancode == SDL_SCANCODE_KP_ENTER) &&
            (event.key.keysym.mod & KMOD_ALT) != 0 && event.key.repeat == 0)
            toggleFullScreen();
        break;
    default:
        break;
    }
    translator_.translate(event, keys_);
}

void SdlKeyTranslator::translate(const SDL_Event& event, std::deque<HostKey>& keys)
{
    if (event.type == SDL_KEYDOWN) {
        const SDL_Keysym& keysym = event.key.keysym;
        shift_ = (keysym.mod & KMOD_SHIFT) != 0;
        textConsumed_ = true;
        if ((keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0)
            return;
        const std::optional<HostKeyCode> code = namedKey(keysym.scancode);
        if (!code) {
            // A printable key: what it types comes as text.
            textConsumed_ = false;
            return;
        }
        // A lock key held down does not toggle its lock again and again.
        if (isLockKey(*code) && event.key.repeat != 0)
            return;
        keys.push_back(HostKey{.code = *code, .shift = shift_});
        return;
    }
    if (event.type == SDL_TEXTINPUT) {
        if (textConsumed_) {
            textConsumed_ = false;
            return;
        }
        for (const std::uint8_t character : cp437FromUtf8(event.text.text))
            keys.push_back(HostKey{.code = HostKeyCode::Character, .character = character, .shift = shift_});
    }
}

SdlHostResult createSdlHost(WindowStart start)
{
    auto host = std::make_unique<SdlHost>();
    if (std::optional<std::string> error = host->open(start))
        return {nullptr, "cannot open the game's window: " + *error};
    return {std::move(host), {}};
}

}  // namespace xword::platform
