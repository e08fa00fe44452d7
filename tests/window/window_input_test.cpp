// The window's events as the game's inputs, without a display: presses on
// the picture at the frame pixel under them and none on the black bars, the
// lock states once, the quit request, the window's own Alt+Enter, and what
// resizes and exposes ask of the window.

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/window/window_input.hpp"
#include "support/host_keys.hpp"
#include "support/sdl_events.hpp"

namespace xword::platform {
namespace {

using screen::HostInput;
using testing::blankEvent;

// SDL has one event type for all that happens to a window; which of them it was stands in
// window.event.
SDL_Event windowEvent(Uint8 what)
{
    SDL_Event event = blankEvent(SDL_WINDOWEVENT);
    event.window.event = what;
    return event;
}

// The position is in window coordinates, which on a high-DPI window are fewer than the surface's
// pixels. A mouse of SDL_TOUCH_MOUSEID marks a click that SDL made up from a touch.
SDL_Event click(int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 mouse = 0)
{
    SDL_Event event = blankEvent(SDL_MOUSEBUTTONDOWN);
    event.button.button = button;
    event.button.which = mouse;
    event.button.state = SDL_PRESSED;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// SDL gives a finger's position as fractions of the window: 0.5 across a window 1000 wide is x =
// 500.
SDL_Event tap(float xFraction, float yFraction)
{
    SDL_Event event = blankEvent(SDL_FINGERDOWN);
    event.tfinger.x = xFraction;
    event.tfinger.y = yFraction;
    return event;
}

SDL_Event keyDown(SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE, Uint8 repeat = 0)
{
    return testing::keyEvent(SDL_KEYDOWN, scancode, modifiers, repeat);
}

// The inputs queued, written out.
std::string takeAll(WindowInput& input)
{
    // Empties the queue, so a second call would return only what was queued since.
    std::vector<HostInput> inputs;
    while (const std::optional<HostInput> taken = input.take())
        inputs.push_back(*taken);
    return testing::describe(inputs);
}

// A window of 1000x600 whose surface has as many pixels: the 4:3 picture is
// 800x600 from x = 100, each frame pixel 1.25 surface pixels wide and high.
constexpr PressGeometry kBarredWindow{1000, 600, 1000, 600, 640, 480};
// A high-DPI window: 800x600 in window coordinates, 1600x1200 pixels.
constexpr PressGeometry kHighDpiWindow{800, 600, 1600, 1200, 640, 480};

TEST(WindowInput, PressesReachTheGameAtTheFramePixelUnderThem)
{
    struct Case {
        const char* what;
        // The window's size in its own coordinates, then the surface's in pixels, then the
        // frame's, each as width and height.
        PressGeometry geometry;
        std::vector<SDL_Event> events;
        const char* inputs;
    };
    const Case cases[] = {
        {"the picture's corners", kBarredWindow, {click(100, 0), click(899, 599)},
         "PointerPress(0,0) PointerPress(639,479)"},
        {"the black bars", kBarredWindow, {click(99, 300), click(900, 300), click(0, 0)}, ""},
        {"a tap in the middle", kBarredWindow, {tap(0.5f, 0.5f)}, "PointerPress(320,240)"},
        {"a tap on a bar", kBarredWindow, {tap(0.05f, 0.5f)}, ""},
        {"a click in a high-DPI window", kHighDpiWindow, {click(400, 300), click(0, 0)},
         "PointerPress(320,240) PointerPress(0,0)"},
        {"a click in a window half the screen's size", {320, 240, 320, 240, 640, 480}, {click(0, 0), click(319, 239)},
         "PointerPress(1,1) PointerPress(639,479)"},
        {"the right and middle buttons", kBarredWindow,
         {click(500, 300, SDL_BUTTON_RIGHT), click(500, 300, SDL_BUTTON_MIDDLE)}, ""},
        {"a tap's copy as a click", kBarredWindow, {tap(0.5f, 0.5f), click(500, 300, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
         "PointerPress(320,240)"},
        {"in order with the keys", kBarredWindow, {keyDown(SDL_SCANCODE_UP), click(100, 0), keyDown(SDL_SCANCODE_ESCAPE)},
         "Up PointerPress(0,0) Escape"},
        {"before the window knows its size", {0, 0, 0, 0, 640, 480}, {click(0, 0), tap(0.5f, 0.5f)}, ""},
    };
    for (const Case& example : cases) {
        // The geometry is handed over as a function, not a value. This one refers to the row,
        // which outlives the input.
        WindowInput input([&example] { return example.geometry; });
        // A press is for the game alone, so whether it is queued or dropped, the window itself has
        // nothing to do.
        for (const SDL_Event& event : example.events)
            EXPECT_EQ(input.handle(event), WindowRequest::None) << example.what;
        EXPECT_EQ(takeAll(input), example.inputs) << example.what;
    }
}

TEST(WindowInput, TheLockStatesComeOnceAsTheWindowFirstGainsTheFocus)
{
    // SDL keeps the modifier state for the whole process, so it is put back at the end for the
    // tests that follow.
    const SDL_Keymod before = SDL_GetModState();
    for (const SDL_Keymod modifiers : {KMOD_NUM, KMOD_CAPS, KMOD_NONE}) {
        // Set before the focus comes, since the expected states can come from nowhere else: the
        // key event below carries KMOD_NONE.
        SDL_SetModState(modifiers);
        WindowInput input([] { return kBarredWindow; });
        input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
        input.handle(keyDown(SDL_SCANCODE_DOWN));
        input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
        // Focus gained a second time must add nothing, so the expected string ends with the key.
        input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
        // Num Lock comes first in Locks, then Caps Lock.
        const char* expected = modifiers == KMOD_NUM    ? "Locks(on,off) Down"
                               : modifiers == KMOD_CAPS ? "Locks(off,on) Down"
                                                        : "Locks(off,off) Down";
        EXPECT_EQ(takeAll(input), expected);
    }
    SDL_SetModState(before);
}

TEST(WindowInput, ResizesAndExposesAskTheWindowToDrawAgain)
{
    struct Case {
        Uint8 event;
        WindowRequest request;
    };
    // Gaining the focus isn't among these, because it queues the lock states and the check that
    // nothing is waiting would fail.
    const Case cases[] = {
        {SDL_WINDOWEVENT_RESIZED, WindowRequest::NewSurface},
        {SDL_WINDOWEVENT_SIZE_CHANGED, WindowRequest::NewSurface},
        {SDL_WINDOWEVENT_EXPOSED, WindowRequest::Redraw},
        {SDL_WINDOWEVENT_RESTORED, WindowRequest::Redraw},
        {SDL_WINDOWEVENT_MOVED, WindowRequest::None},
        {SDL_WINDOWEVENT_FOCUS_LOST, WindowRequest::None},
        {SDL_WINDOWEVENT_MAXIMIZED, WindowRequest::None},
    };
    // A new input for each row, so waiting() speaks of this one event.
    for (const Case& example : cases) {
        WindowInput input([] { return kBarredWindow; });
        EXPECT_EQ(input.handle(windowEvent(example.event)), example.request) << int{example.event};
        EXPECT_FALSE(input.waiting()) << int{example.event};
    }
}

TEST(WindowInput, AltEnterBelongsToTheWindow)
{
    // Each row checks both ways out of handle(): what is asked of the window and what reaches the
    // game. Alt+Enter must show up only in the first, plain Enter only in the second.
    struct Case {
        const char* what;
        SDL_Event event;
        WindowRequest request;
        const char* inputs;
    };
    // The held Alt+Enter has a repeat of 1 and gives neither, or the window would flip in and out
    // of full screen while the keys are down. Ctrl+Enter isn't the window's, yet gives the game no
    // key either.
    const Case cases[] = {
        {"Alt+Enter", keyDown(SDL_SCANCODE_RETURN, KMOD_LALT), WindowRequest::ToggleFullScreen, ""},
        {"right Alt+Enter", keyDown(SDL_SCANCODE_RETURN, KMOD_RALT), WindowRequest::ToggleFullScreen, ""},
        {"Alt+keypad Enter", keyDown(SDL_SCANCODE_KP_ENTER, KMOD_LALT), WindowRequest::ToggleFullScreen, ""},
        {"Alt+Enter held down", keyDown(SDL_SCANCODE_RETURN, KMOD_LALT, 1), WindowRequest::None, ""},
        {"Enter", keyDown(SDL_SCANCODE_RETURN), WindowRequest::None, "Enter"},
        {"Ctrl+Enter", keyDown(SDL_SCANCODE_RETURN, KMOD_LCTRL), WindowRequest::None, ""},
    };
    for (const Case& example : cases) {
        WindowInput input([] { return kBarredWindow; });
        EXPECT_EQ(input.handle(example.event), example.request) << example.what;
        EXPECT_EQ(takeAll(input), example.inputs) << example.what;
    }
}

// Quitting is kept as a state to be asked for, apart from the queue and from the requests handle()
// returns, so a loop that looks only at those two would miss it.
TEST(WindowInput, TheQuitRequestIsNoInput)
{
    WindowInput input([] { return kBarredWindow; });
    EXPECT_FALSE(input.quitRequested());
    EXPECT_EQ(input.handle(blankEvent(SDL_QUIT)), WindowRequest::None);
    EXPECT_TRUE(input.quitRequested());
    EXPECT_FALSE(input.waiting());
}

}  // namespace
}  // namespace xword::platform
