// Times how soon a program shows its first picture on an X server.
//
// Usage: xword_first_picture [--x X --y Y] [--ground RRGGBB] [--timeout SECONDS] [--kill]
//                            -- PROGRAM [ARGS...]
//
// Watches the root window for new top-level windows, takes the monotonic
// time, then forks and starts PROGRAM (its standard streams are this
// program's). The first window it maps is the one watched: from its map on,
// a pixel of it is read back every half millisecond until it differs from
// the ground, the colour an unpainted window shows (the root window's, read
// before the start: black on a bare X server). --ground paints the root
// window in that colour first, for a program whose picture is black itself.
// The pixel is X, Y of the window; by default the point (128, 141) of a
// 640x480 picture scaled to the window, a point of the red X of the game's
// title page. Until the picture comes, five points of the window are
// sampled as well, to tell whether it was ever seen blank: all five and the
// pixel in the ground colour.
//
// Prints one name=value a line: pid, window (its X id), size, map_ms and
// picture_ms (milliseconds from the start), blank_seen (yes or no). The
// program is left running unless --kill is given, which ends it (SIGTERM,
// then SIGKILL after 5 s). Exits 1, with the program killed, when no window
// or no picture comes within the timeout (20 s by default) or the program
// ends first.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::microseconds kPollInterval{500};

struct Options {
    std::optional<int> x;
    std::optional<int> y;
    std::optional<std::uint32_t> ground;
    double timeoutS = 20;
    bool kill = false;
    char** command = nullptr;
};

[[noreturn]] void usage(const char* why)
{
    std::fprintf(stderr,
                 "xword_first_picture: %s\n"
                 "usage: xword_first_picture [--x X --y Y] [--ground RRGGBB] [--timeout SECONDS] [--kill]"
                 " -- PROGRAM [ARGS...]\n",
                 why);
    std::exit(2);
}

std::optional<long> number(const char* text, int base)
{
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, base);
    if (errno != 0 || end == text || *end != '\0')
        return std::nullopt;
    return value;
}

Options parse(int argc, char** argv)
{
    Options options;
    int k = 1;
    for (; k < argc; ++k) {
        const std::string_view arg = argv[k];
        if (arg == "--") {
            ++k;
            break;
        }
        if (arg == "--kill") {
            options.kill = true;
            continue;
        }
        if (k + 1 >= argc)
            usage("an option without its value, or no -- before the program");
        const char* value = argv[++k];
        if (arg == "--x" || arg == "--y") {
            const auto coordinate = number(value, 10);
            if (!coordinate || *coordinate < 0 || *coordinate > 100000)
                usage("--x and --y take a pixel of the window");
            (arg == "--x" ? options.x : options.y) = static_cast<int>(*coordinate);
        } else if (arg == "--ground") {
            const auto colour = number(value, 16);
            if (std::strlen(value) != 6 || !colour)
                usage("--ground takes a colour as RRGGBB");
            options.ground = static_cast<std::uint32_t>(*colour);
        } else if (arg == "--timeout") {
            const auto seconds = number(value, 10);
            if (!seconds || *seconds <= 0)
                usage("--timeout takes whole seconds");
            options.timeoutS = static_cast<double>(*seconds);
        } else {
            usage("unknown option");
        }
    }
    if (options.x.has_value() != options.y.has_value())
        usage("--x and --y go together");
    if (k >= argc)
        usage("no program to start");
    options.command = argv + k;
    return options;
}

// Failed requests (a window read before it can be) come back as a null
// image; the error itself is of no interest.
int ignoreError(Display*, XErrorEvent*)
{
    return 0;
}

// One channel of a pixel as 8 bits.
std::uint32_t channel(unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;
    const unsigned long value = (pixel & mask) >> std::countr_zero(mask);
    const unsigned long most = mask >> std::countr_zero(mask);
    return static_cast<std::uint32_t>(value * 255 / most);
}

// The colour of a pixel of a window as RRGGBB; none when it cannot be read.
std::optional<std::uint32_t> colourAt(Display* display, Window window, int x, int y)
{
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    std::uint32_t colour = static_cast<std::uint32_t>(pixel & 0xFFFFFF);
    if (image->red_mask != 0 && image->green_mask != 0 && image->blue_mask != 0)
        colour = channel(pixel, image->red_mask) << 16 | channel(pixel, image->green_mask) << 8 |
                 channel(pixel, image->blue_mask);
    XDestroyImage(image);
    return colour;
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Starts the program; returns its pid once it runs (after its exec), or -1
// with the reason printed.
pid_t start(char** command)
{
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        std::perror("xword_first_picture: pipe");
        return -1;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("xword_first_picture: fork");
        return -1;
    }
    if (pid == 0) {
        close(report[0]);
        execvp(command[0], command);
        const int error = errno;
        [[maybe_unused]] const ssize_t written = write(report[1], &error, sizeof error);
        _exit(127);
    }
    close(report[1]);
    int error = 0;
    ssize_t got = 0;
    do
        got = read(report[0], &error, sizeof error);
    while (got < 0 && errno == EINTR);
    close(report[0]);
    if (got > 0) {
        std::fprintf(stderr, "xword_first_picture: %s: %s\n", command[0], std::strerror(error));
        waitpid(pid, nullptr, 0);
        return -1;
    }
    return pid;
}

bool hasEnded(pid_t pid)
{
    return waitpid(pid, nullptr, WNOHANG) == pid;
}

void end(pid_t pid, bool gently)
{
    if (gently) {
        kill(pid, SIGTERM);
        const Clock::time_point asked = Clock::now();
        while (Clock::now() - asked < std::chrono::seconds(5)) {
            if (hasEnded(pid))
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

int fail(pid_t pid, const char* why)
{
    std::fprintf(stderr, "xword_first_picture: %s\n", why);
    end(pid, false);
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const Options options = parse(argc, argv);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "xword_first_picture: the X display '%s' could not be opened\n",
                     std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
        return 1;
    }
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
    XSetErrorHandler(ignoreError);
    const Window root = DefaultRootWindow(display);
    const int screen = DefaultScreen(display);

    if (options.ground) {
        XColor colour{};
        colour.red = static_cast<unsigned short>((*options.ground >> 16 & 0xFF) * 0x101);
        colour.green = static_cast<unsigned short>((*options.ground >> 8 & 0xFF) * 0x101);
        colour.blue = static_cast<unsigned short>((*options.ground & 0xFF) * 0x101);
        if (!XAllocColor(display, DefaultColormap(display, screen), &colour)) {
            std::fprintf(stderr, "xword_first_picture: the ground colour could not be allocated\n");
            return 1;
        }
        XSetWindowBackground(display, root, colour.pixel);
        XClearWindow(display, root);
    }
    XSelectInput(display, root, SubstructureNotifyMask);
    const auto groundColour =
        colourAt(display, root, DisplayWidth(display, screen) / 2, DisplayHeight(display, screen) / 2);
    if (!groundColour) {
        std::fprintf(stderr, "xword_first_picture: the root window could not be read\n");
        return 1;
    }
    const std::uint32_t ground = *groundColour;

    const Clock::time_point started = Clock::now();
    const pid_t pid = start(options.command);
    if (pid < 0)
        return 1;
    std::printf("pid=%d\n", static_cast<int>(pid));
    std::fflush(stdout);
    const Clock::time_point deadline =
        started + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.timeoutS));

    // The first top-level window that the program maps.
    Window window = 0;
    double mapMs = 0;
    while (window == 0) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect) {
                mapMs = millisecondsSince(started);
                window = event.xmap.window;
                break;
            }
        }
        if (window != 0)
            break;
        if (hasEnded(pid)) {
            std::fprintf(stderr, "xword_first_picture: the program ended before it showed a window\n");
            return 1;
        }
        if (Clock::now() >= deadline)
            return fail(pid, "no window was mapped in time");
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, 10);
    }
    XSelectInput(display, root, NoEventMask);

    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes))
        return fail(pid, "the window went away at once");
    const int width = attributes.width;
    const int height = attributes.height;
    const int x = options.x.value_or(257 * width / 1280);
    const int y = options.y.value_or(283 * height / 960);
    if (x >= width || y >= height)
        return fail(pid, "the pixel to watch lies outside the window");
    const int samples[5][2] = {{width / 2, height / 2},
                               {width / 4, height / 4},
                               {3 * width / 4, height / 4},
                               {width / 4, 3 * height / 4},
                               {3 * width / 4, 3 * height / 4}};

    bool blankSeen = false;
    double pictureMs = 0;
    for (;;) {
        // Events still queued from before are of no use.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
        }
        const auto colour = colourAt(display, window, x, y);
        if (colour && *colour != ground) {
            pictureMs = millisecondsSince(started);
            break;
        }
        if (colour && !blankSeen) {
            bool blank = true;
            for (const auto& sample : samples) {
                const auto seen = colourAt(display, window, sample[0], sample[1]);
                blank = blank && seen && *seen == ground;
            }
            blankSeen = blank;
        }
        if (hasEnded(pid)) {
            std::fprintf(stderr, "xword_first_picture: the program ended before its first picture\n");
            return 1;
        }
        if (Clock::now() >= deadline)
            return fail(pid, "the window showed no picture in time");
        std::this_thread::sleep_for(kPollInterval);
    }

    std::printf("window=%lu\nsize=%dx%d\nmap_ms=%.1f\npicture_ms=%.1f\nblank_seen=%s\n", window, width, height, mapMs,
                pictureMs, blankSeen ? "yes" : "no");
    std::fflush(stdout);
    XCloseDisplay(display);
    if (options.kill)
        end(pid, true);
    return 0;
}
