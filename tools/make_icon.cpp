// Draws the desktop icon at build time: the red X of the game's logo, drawn
// by the game's own pen from the logo's pen string on the emulated screen.
//
// Usage: make_icon OUTPUT_DIR SIZE...
// Writes OUTPUT_DIR/scalable/apps/NAME.svg, the outline the pen traces as
// one path, and OUTPUT_DIR/<N>x<N>/apps/NAME.png for each size: the drawn
// picture, cropped to the X plus a margin and averaged down, with the red
// where the X is and transparency around it.
//
// Usage: make_icon --page OUTPUT_DIR
// Writes the web page's icons into OUTPUT_DIR: icon-192.png and icon-512.png
// as above, and icon-maskable-512.png, the X opaque on black and small
// enough that a launcher's mask never cuts it (see kMaskableShare).

#include <png.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/logo.hpp"
#include "screen/display.hpp"
#include "screen/palette.hpp"

namespace {

using xword::screen::Pixel;

constexpr std::string_view kIconName = "org.quorbella.xword11";
// Quarter pixels per unit of a pen move: 18 pixels per unit, so that the X
// (24 units square) nearly fills the 480 lines of the screen.
constexpr int kPenScale = 72;
constexpr int kPixelsPerUnit = kPenScale / xword::screen::kUnitScale;
// Room around the X, on each side: one unit of the pen.
constexpr int kMargin = kPixelsPerUnit;
// A launcher may cut a maskable icon down to the circle of 40 % of its side
// around its centre (the safe zone). The X reaches the corners of its square,
// so the square's diagonal must fit that circle's diameter: a side of at
// most 0.8 / sqrt(2) = 0.566 of the icon's; 0.55 leaves a pixel or two.
constexpr double kMaskableShare = 0.55;

[[noreturn]] void fail(const std::string& message)
{
    std::cerr << "make_icon: " << message << '\n';
    std::exit(1);
}

// The commands of a pen string, one by one: each starts at a letter that
// follows a number ("ta0r3" is "ta0" and "r3"), spaces dropped.
std::vector<std::string> penCommands(std::string_view pen)
{
    std::vector<std::string> commands;
    std::string current;
    for (char c : pen) {
        if (c == ' ')
            continue;
        const bool letter = std::isalpha(static_cast<unsigned char>(c)) != 0;
        if (letter && !current.empty() && !std::isalpha(static_cast<unsigned char>(current.back()))) {
            commands.push_back(current);
            current.clear();
        }
        current += c;
    }
    if (!current.empty())
        commands.push_back(current);
    return commands;
}

bool isVisibleMove(const std::string& command)
{
    return !command.empty() && std::string_view("udlrefghm").find(command.front()) != std::string_view::npos;
}

struct Icon {
    std::vector<Pixel> outline;  // the corners the pen traced, closed at the start
    int left = 0, top = 0, side = 0;  // the square of the screen the icon shows
    int extent = 0;  // the side of the X's own square, centred in the icon's
    std::vector<bool> covered;  // side * side, true where the X is
};

Icon drawIcon()
{
    xword::screen::ErrorTrap trap;
    trap.arm([](int number) { fail("the pen failed: " + std::string(xword::screen::errorText(number))); });
    xword::screen::Display display{trap};
    display.selectGraphicsMode();

    // The pen placed in the background colour, as the title places it.
    const Pixel start{kMargin + 40, 480 - kMargin - 8};
    display.plotPoint({static_cast<double>(start.x), static_cast<double>(start.y)}, xword::screen::kBlack);
    display.drawPen("s" + std::to_string(kPenScale));

    Icon icon;
    bool tracing = true;
    icon.outline.push_back(display.lastPoint());
    for (const std::string& command : penCommands(xword::puzzle::kLogoX)) {
        display.drawPen(command);
        if (!tracing)
            continue;
        if (isVisibleMove(command))
            icon.outline.push_back(display.lastPoint());
        else if (command.front() == 'b' && icon.outline.size() > 1)
            tracing = false;  // the outline is done; the pen moves in to fill it
    }
    if (icon.outline.size() < 4 || icon.outline.front().x != icon.outline.back().x ||
        icon.outline.front().y != icon.outline.back().y)
        fail("the X's outline does not close");
    icon.outline.pop_back();

    int minX = 640, minY = 480, maxX = -1, maxY = -1;
    for (const Pixel& p : icon.outline) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // Every red pixel is within the outline's box, and the X was filled.
    int red = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (display.pixel(x, y) == xword::screen::kRed) {
                if (x < minX || x > maxX || y < minY || y > maxY)
                    fail("red outside the X's outline");
                ++red;
            }
    const int extent = std::max(maxX - minX, maxY - minY) + 1;
    if (red < extent * extent / 4)
        fail("the X was not filled");

    icon.extent = extent;
    icon.side = extent + 2 * kMargin;
    icon.left = minX - kMargin - (extent - (maxX - minX + 1)) / 2;
    icon.top = minY - kMargin - (extent - (maxY - minY + 1)) / 2;
    icon.covered.resize(static_cast<std::size_t>(icon.side) * icon.side);
    for (int y = 0; y < icon.side; ++y)
        for (int x = 0; x < icon.side; ++x) {
            const int sx = icon.left + x, sy = icon.top + y;
            icon.covered[static_cast<std::size_t>(y) * icon.side + x] =
                sx >= 0 && sx < 640 && sy >= 0 && sy < 480 && display.pixel(sx, sy) == xword::screen::kRed;
        }
    return icon;
}

std::uint32_t red() { return xword::screen::kPalette[xword::screen::kRed]; }

std::string hexColour(std::uint32_t rgb)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb));
    return text;
}

void writeSvg(const Icon& icon, const std::filesystem::path& path)
{
    // Pixel (x, y) is the square from (x, y) to (x + 1, y + 1): the pen's
    // one-pixel line is a stroke one unit wide along the pixels' middles.
    std::string d;
    for (std::size_t i = 0; i < icon.outline.size(); ++i) {
        const Pixel& p = icon.outline[i];
        d += (i == 0 ? "M" : " L") + std::to_string(p.x - icon.left) + ".5," + std::to_string(p.y - icon.top) + ".5";
    }
    d += " Z";
    const std::string colour = hexColour(red());
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 " << icon.side << ' '
        << icon.side << "\">\n"
        << "  <path d=\"" << d << "\" fill=\"" << colour << "\" stroke=\"" << colour
        << "\" stroke-width=\"1\" stroke-linejoin=\"miter\"/>\n"
        << "</svg>\n";
    if (!out.flush())
        fail("cannot write " + path.string());
}

// The icon averaged down (or spread up) to size x size: each output pixel's
// share of its area that the X covers, from 0 to 1, row by row.
std::vector<double> coverage(const Icon& icon, int size)
{
    const double step = static_cast<double>(icon.side) / size;
    // The source pixels an output column or row overlaps, with the overlaps.
    struct Span {
        int first;
        std::vector<double> weights;
    };
    std::vector<Span> spans(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
        const double from = i * step, to = (i + 1) * step;
        Span& span = spans[static_cast<std::size_t>(i)];
        span.first = static_cast<int>(std::floor(from));
        for (int s = span.first; s < icon.side && s < to; ++s)
            span.weights.push_back(std::min<double>(s + 1, to) - std::max<double>(s, from));
    }
    std::vector<double> shares(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Span& sy = spans[static_cast<std::size_t>(y)];
            const Span& sx = spans[static_cast<std::size_t>(x)];
            double cover = 0;
            for (std::size_t j = 0; j < sy.weights.size(); ++j)
                for (std::size_t i = 0; i < sx.weights.size(); ++i)
                    if (icon.covered[static_cast<std::size_t>(sy.first + static_cast<int>(j)) * icon.side +
                                     static_cast<std::size_t>(sx.first + static_cast<int>(i))])
                        cover += sy.weights[j] * sx.weights[i];
            shares[static_cast<std::size_t>(y) * size + x] = std::min(1.0, cover / (step * step));
        }
    return shares;
}

// The icon with room added around it, so that its X's square is `share` of
// the new side, centred.
Icon padded(const Icon& icon, double share)
{
    Icon result;
    result.extent = icon.extent;
    result.side = std::max(icon.side, static_cast<int>(std::ceil(icon.extent / share)));
    const int offset = (result.side - icon.side) / 2;
    result.covered.resize(static_cast<std::size_t>(result.side) * result.side);
    for (int y = 0; y < icon.side; ++y)
        for (int x = 0; x < icon.side; ++x)
            result.covered[static_cast<std::size_t>(y + offset) * result.side + static_cast<std::size_t>(x + offset)] =
                icon.covered[static_cast<std::size_t>(y) * icon.side + x];
    return result;
}

enum class Background { Transparent, Black };

// Writes the icon at size x size: the red where the X is, over transparency
// (its alpha the X's share of each pixel) or blended onto opaque black.
void writePng(const Icon& icon, int size, Background background, const std::filesystem::path& path)
{
    const std::uint32_t rgb = red();
    const std::vector<double> shares = coverage(icon, size);
    std::vector<std::uint8_t> rgba(shares.size() * 4);
    for (std::size_t i = 0; i < shares.size(); ++i) {
        const double colourShare = background == Background::Black ? shares[i] : 1.0;
        std::uint8_t* out = &rgba[i * 4];
        out[0] = static_cast<std::uint8_t>(std::lround(((rgb >> 16) & 0xFF) * colourShare));
        out[1] = static_cast<std::uint8_t>(std::lround(((rgb >> 8) & 0xFF) * colourShare));
        out[2] = static_cast<std::uint8_t>(std::lround((rgb & 0xFF) * colourShare));
        out[3] = background == Background::Black ? 255 : static_cast<std::uint8_t>(std::lround(shares[i] * 255));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), size * 4, nullptr))
        fail("cannot write " + path.string() + ": " + image.message);
    png_image_free(&image);
}

// The web page's icons: 192 and 512 pixels as the desktop's, and a maskable
// one on black with the safe zone's room around the X.
void writePageIcons(const Icon& icon, const std::filesystem::path& dir)
{
    std::filesystem::create_directories(dir);
    writePng(icon, 192, Background::Transparent, dir / "icon-192.png");
    writePng(icon, 512, Background::Transparent, dir / "icon-512.png");
    writePng(padded(icon, kMaskableShare), 512, Background::Black, dir / "icon-maskable-512.png");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string_view(argv[1]) == "--page") {
        writePageIcons(drawIcon(), argv[2]);
        return 0;
    }
    if (argc < 3)
        fail("usage: make_icon OUTPUT_DIR SIZE... | make_icon --page OUTPUT_DIR");
    const std::filesystem::path root = argv[1];
    const Icon icon = drawIcon();

    const std::string name(kIconName);
    std::filesystem::create_directories(root / "scalable" / "apps");
    writeSvg(icon, root / "scalable" / "apps" / (name + ".svg"));
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 1 || size > icon.side)
            fail(std::string("bad size ") + argv[i]);
        const std::filesystem::path dir = root / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::filesystem::create_directories(dir);
        writePng(icon, size, Background::Transparent, dir / (name + ".png"));
    }
    return 0;
}
