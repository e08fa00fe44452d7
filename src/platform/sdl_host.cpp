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
#include "screen/palette.hpp"
#include "screen/picture_area.hpp"

namespace xword::platform {

namespace {

using screen::HostKey;
using screen::HostKeyCode;
using Clock = std::chrono::steady_clock;

constexpr const char* kWindowTitle = "QUORBELLA Crossword - Puzzle #11";
constexpr int kScreenWidthPx = 640;
constexpr int kScreenHeightPx = 480;
// Half the picture each way: the grid's lines and letters still show.
constexpr int kMinimumWidthPx = 320;
constexpr int kMinimumHeightPx = 240;

// How long a wait with no deadline sleeps when the desktop's event queue
// cannot be waited on, before it tries again.
constexpr std::chrono::milliseconds kWaitAfterError{100};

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
    : frame_(static_cast<std::size_t>(kScreenWidthPx) * kScreenHeightPx)
{
}

SdlHost::~SdlHost()
{
    if (window_)
        SDL_DestroyWindow(window_);
    if (videoStarted_)
        SDL_Quit();
}

std::optional<std::string> SdlHost::open(WindowStart start)
{
    // SDL turns SIGINT and SIGTERM into a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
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
    // The window's own surface in memory, sent to the desktop as it is: no
    // graphics driver, no threads of its own. Wayland has no such surface;
    // there SDL keeps the surface in a texture of its own.
    if (std::string_view(SDL_GetCurrentVideoDriver()) != "wayland")
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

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
    SDL_SetWindowMinimumSize(window_, kMinimumWidthPx, kMinimumHeightPx);

    if (!SDL_GetWindowSurface(window_))
        return sdlError();
    SDL_StartTextInput();
    return std::nullopt;
}

std::optional<OutputPicture> SdlHost::outputPicture()
{
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || surface->w <= 0 || surface->h <= 0)
        return std::nullopt;
    const SDL_PixelFormat* format = surface->format;
    if (format->format != coloursFormat_) {
        for (std::size_t index = 0; index < colours_.palette.size(); ++index) {
            const std::uint32_t rgb = screen::kPalette[index];
            colours_.palette[index] = SDL_MapRGB(format, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                                                 static_cast<Uint8>(rgb));
        }
        colours_.black = SDL_MapRGB(format, 0, 0, 0);
        // The colours a picture scaled down mixes, in the surface's channels.
        colours_.hasChannels = !SDL_ISPIXELFORMAT_INDEXED(format->format) && format->BytesPerPixel >= 2;
        colours_.channels = {{{format->Rshift, format->Rloss}, {format->Gshift, format->Gloss},
                              {format->Bshift, format->Bloss}}};
        colours_.opaque = format->Amask;
        coloursFormat_ = format->format;
    }
    return OutputPicture{.pixels = static_cast<std::uint8_t*>(surface->pixels),
                         .pitchBytes = surface->pitch,
                         .widthPx = surface->w,
                         .heightPx = surface->h,
                         .bytesPerPixel = format->BytesPerPixel};
}

// Keeps the frame and draws what changed. Until the window is shown, and
// whenever the surface is new (the window's size changed), all of it is
// drawn.
void SdlHost::present(const screen::Frame& frame)
{
    if (frame.widthPx <= 0 || frame.heightPx <= 0 || frame.widthPx > kScreenWidthPx ||
        frame.heightPx > kScreenHeightPx ||
        frame.pixels.size() < static_cast<std::size_t>(frame.widthPx * frame.heightPx))
        return;
    if (frame.widthPx != frameWidthPx_ || frame.heightPx != frameHeightPx_) {
        frameWidthPx_ = frame.widthPx;
        frameHeightPx_ = frame.heightPx;
        std::copy_n(frame.pixels.begin(), frame.widthPx * frame.heightPx, frame_.begin());
        surfaceStale_ = true;
    } else {
        for (const screen::FrameRect& changed : frame.changed) {
            for (int y = changed.yPx; y < changed.yPx + changed.heightPx; ++y) {
                const auto offset = static_cast<std::ptrdiff_t>(y * frame.widthPx + changed.xPx);
                std::copy_n(frame.pixels.begin() + offset, changed.widthPx, frame_.begin() + offset);
            }
        }
    }
    if (!shown_) {
        show();
        return;
    }
    const std::optional<OutputPicture> picture = outputPicture();
    if (!picture)
        return;
    if (!showsFrame(*picture)) {
        redraw();
        return;
    }
    updateRectangles_.clear();
    for (const screen::FrameRect& drawn : scaler_.drawChanged(frame, colours_, *picture))
        updateRectangles_.push_back({drawn.xPx, drawn.yPx, drawn.widthPx, drawn.heightPx});
    if (!updateRectangles_.empty() &&
        SDL_UpdateWindowSurfaceRects(window_, updateRectangles_.data(), static_cast<int>(updateRectangles_.size())) != 0)
        redraw();
}

// SDL makes the surface anew when the window's size changes, maybe at the
// same address and of the same size: the events that tell of it count too.
bool SdlHost::showsFrame(const OutputPicture& picture) const
{
    return !surfaceStale_ && picture.pixels == drawnPixels_ && picture.widthPx == drawnWidthPx_ &&
           picture.heightPx == drawnHeightPx_;
}

void SdlHost::drawWhole(OutputPicture picture)
{
    const screen::FrameRect whole{0, 0, frameWidthPx_, frameHeightPx_};
    const screen::Frame frame{frameWidthPx_, frameHeightPx_, frame_, {&whole, 1}};
    scaler_.drawWhole(frame, colours_, picture);
    surfaceStale_ = false;
    drawnPixels_ = picture.pixels;
    drawnWidthPx_ = picture.widthPx;
    drawnHeightPx_ = picture.heightPx;
}

// The surface keeps the picture while the window is covered; it is drawn
// into again only when it no longer holds the frame.
void SdlHost::redraw()
{
    redrawPending_ = false;
    if (!shown_ || frameHeightPx_ == 0)
        return;
    const std::optional<OutputPicture> picture = outputPicture();
    if (!picture)
        return;
    if (!showsFrame(*picture))
        drawWhole(*picture);
    SDL_UpdateWindowSurface(window_);
}

// Shown full screen, or placed by a window manager, the window may have
// another size by then, and a surface of that size to draw into again.
void SdlHost::show()
{
    if (const std::optional<OutputPicture> picture = outputPicture())
        drawWhole(*picture);
    SDL_ShowWindow(window_);
    shown_ = true;
    redraw();
}

// A window maximised before full screen is maximised again after it.
void SdlHost::toggleFullScreen()
{
    const Uint32 flags = SDL_GetWindowFlags(window_);
    const bool fullScreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
    if (!fullScreen)
        maximisedBeforeFullScreen_ = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    if (SDL_SetWindowFullscreen(window_, fullScreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        return;
    if (fullScreen && maximisedBeforeFullScreen_)
        SDL_MaximizeWindow(window_);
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

bool SdlHost::inputWaiting()
{
    handleQueuedEvents();
    return !keys_.empty();
}

// SDL learns the keyboard's lock states as the window gains the keyboard
// focus, before any key reaches it; the game learns them once, then keeps
// its own.
void SdlHost::keyboardFocusGained()
{
    if (locksSent_)
        return;
    locksSent_ = true;
    const SDL_Keymod modifiers = SDL_GetModState();
    keys_.push_back(HostKey{.code = HostKeyCode::LockStates,
                            .numLock = (modifiers & KMOD_NUM) != 0,
                            .capsLock = (modifiers & KMOD_CAPS) != 0});
}

bool SdlHost::quitRequested()
{
    handleQueuedEvents();
    return quit_;
}

// A press is no key here either, nor are the lock states: they are dropped
// as they come.
void SdlHost::keepLastScreenUntilKey()
{
    if (!shown_ && frameHeightPx_ > 0)
        show();
    for (;;) {
        wait(screen::TimePoint::max(), screen::Wake::OnInput);
        while (!keys_.empty() && (keys_.front().code == HostKeyCode::PointerPress ||
                                  keys_.front().code == HostKeyCode::LockStates))
            keys_.pop_front();
        if (quit_ || !keys_.empty())
            return;
    }
}

// Handles window events until the deadline, a quit request or, when asked
// to, a key press. Waiting happens in the desktop's event queue, so an idle
// game sleeps; only the last fraction of a millisecond is slept off directly.
// A wait with no deadline sleeps until an event comes: SIGINT and SIGTERM
// wake it too, as SDL turns them into a quit event.
void SdlHost::wait(screen::TimePoint deadline, screen::Wake wake)
{
    for (;;) {
        handleQueuedEvents();
        if (quit_ || (wake == screen::Wake::OnInput && !keys_.empty()))
            return;
        SDL_Event event;
        if (deadline == screen::TimePoint::max()) {
            if (SDL_WaitEvent(&event) != 0)
                handle(event);
            else
                std::this_thread::sleep_for(kWaitAfterError);
            continue;
        }
        const Clock::time_point now = Clock::now();
        if (now >= deadline)
            return;
        const auto remaining = deadline - now;
        const auto slice = std::min<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(remaining).count(),
                                               INT_MAX);
        if (slice == 0) {
            std::this_thread::sleep_for(remaining);
            continue;
        }
        if (SDL_WaitEventTimeout(&event, static_cast<int>(slice)) != 0)
            handle(event);
    }
}

// Queues a press at a point of the window, given as fractions of its width
// and height, when it falls on the picture. The picture is drawn in the
// surface's pixels, which a high-DPI window may have more of than window
// coordinates.
void SdlHost::pointerPressAt(double xFraction, double yFraction)
{
    const std::optional<OutputPicture> picture = outputPicture();
    if (!picture)
        return;
    const int outputWidthPx = picture->widthPx;
    const int outputHeightPx = picture->heightPx;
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
    if (redrawPending_)
        redraw();
}

void SdlHost::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        quit_ = true;
        return;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            surfaceStale_ = true;
            redrawPending_ = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
            // Once for all the events that came together.
            redrawPending_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            keyboardFocusGained();
            break;
        default:
            break;
        }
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
        keyDown(event, keys);
        return;
    }
    // A letter key's text comes before the key goes up, if at all.
    if (event.type == SDL_KEYUP && event.key.keysym.scancode == letterScancode_) {
        typeMissingLetter(keys);
        return;
    }
    if (event.type != SDL_TEXTINPUT)
        return;
    if (textConsumed_) {
        textConsumed_ = false;
        return;
    }
    const std::vector<std::uint8_t> characters = cp437FromUtf8(event.text.text);
    // Text of which the code page has nothing leaves the key's letter to be
    // typed as the key goes up.
    if (!characters.empty())
        letterWithoutText_ = 0;
    for (const std::uint8_t character : characters)
        keys.push_back(HostKey{.code = HostKeyCode::Character, .character = character, .shift = shift_});
}

void SdlKeyTranslator::keyDown(const SDL_Event& event, std::deque<HostKey>& keys)
{
    typeMissingLetter(keys);
    const SDL_Keysym& keysym = event.key.keysym;
    shift_ = (keysym.mod & KMOD_SHIFT) != 0;
    textConsumed_ = true;
    if ((keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0)
        return;
    const std::optional<HostKeyCode> code = namedKey(keysym.scancode);
    if (!code) {
        // A printable key: what it types comes as text. With AltGr held the
        // key means another character than its letter.
        textConsumed_ = false;
        if (keysym.sym >= SDLK_a && keysym.sym <= SDLK_z && (keysym.mod & KMOD_MODE) == 0) {
            const int letter = shift_ ? keysym.sym - SDLK_a + 'A' : keysym.sym;
            letterWithoutText_ = static_cast<std::uint8_t>(letter);
            letterScancode_ = keysym.scancode;
        }
        return;
    }
    // A lock key held down does not toggle its lock again and again.
    if (isLockKey(*code) && event.key.repeat != 0)
        return;
    keys.push_back(HostKey{.code = *code, .shift = shift_});
}

void SdlKeyTranslator::typeMissingLetter(std::deque<HostKey>& keys)
{
    if (letterWithoutText_ == 0)
        return;
    keys.push_back(HostKey{.code = HostKeyCode::Character, .character = letterWithoutText_, .shift = shift_});
    letterWithoutText_ = 0;
    letterScancode_ = 0;
    // Text that comes late for it is not a second key.
    textConsumed_ = true;
}

SdlHostResult createSdlHost(WindowStart start)
{
    auto host = std::make_unique<SdlHost>();
    if (std::optional<std::string> error = host->open(start))
        return {nullptr, "cannot open the game's window: " + *error};
    return {std::move(host), {}};
}

}  // namespace xword::platform
