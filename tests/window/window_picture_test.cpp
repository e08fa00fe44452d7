// The window's picture on surfaces in memory, as SDL makes a window's: the
// palette in each surface's own pixel format, the frame kept between
// presents (changed rectangles and all), what a surface must be to be drawn
// into by the changed rectangles alone, and the surface's rectangles a
// frame changed.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/window/window_picture.hpp"
#include "screen/palette.hpp"

namespace xword::platform {
namespace {

using screen::FrameRect;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface makeSurface(int widthPx, int heightPx, Uint32 format = SDL_PIXELFORMAT_RGB888)
{
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, widthPx, heightPx, 32, format));
    if (surface)
        std::memset(surface->pixels, 0x5A, static_cast<std::size_t>(surface->pitch) * surface->h);
    return surface;
}

// The pixel value at (x, y), in the surface's own bytes per pixel.
std::uint32_t pixelAt(const SDL_Surface& surface, int x, int y)
{
    const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
    std::uint32_t value = 0;
    std::memcpy(&value, row + x * surface.format->BytesPerPixel, surface.format->BytesPerPixel);
    return value;
}

// A frame of one colour.
std::vector<std::uint8_t> plainFrame(int widthPx, int heightPx, std::uint8_t colour)
{
    return std::vector<std::uint8_t>(static_cast<std::size_t>(widthPx * heightPx), colour);
}

void fill(std::vector<std::uint8_t>& pixels, int widthPx, FrameRect rectangle, std::uint8_t colour)
{
    for (int y = rectangle.yPx; y < rectangle.yPx + rectangle.heightPx; ++y)
        for (int x = rectangle.xPx; x < rectangle.xPx + rectangle.widthPx; ++x)
            pixels[static_cast<std::size_t>(y * widthPx + x)] = colour;
}

TEST(WindowPicture, ThePaletteComesInTheSurfacesOwnFormat)
{
    struct Case {
        const char* what;
        Uint32 format;
        std::uint32_t red;     // colour 4, AA0000
        std::uint32_t yellow;  // colour 14, FFFF55
        std::uint32_t black;   // around the picture
    };
    const Case cases[] = {
        {"XRGB8888", SDL_PIXELFORMAT_RGB888, 0x00AA0000u, 0x00FFFF55u, 0x00000000u},
        {"ARGB8888", SDL_PIXELFORMAT_ARGB8888, 0xFFAA0000u, 0xFFFFFF55u, 0xFF000000u},
        {"XBGR8888", SDL_PIXELFORMAT_BGR888, 0x000000AAu, 0x0055FFFFu, 0x00000000u},
        {"RGB565", SDL_PIXELFORMAT_RGB565, 0xA800u, 0xFFEAu, 0x0000u},
    };
    for (const Case& example : cases) {
        std::vector<std::uint8_t> pixels = plainFrame(640, 480, 4);
        fill(pixels, 640, {320, 0, 320, 480}, 14);
        const FrameRect whole{0, 0, 640, 480};
        WindowPicture picture;
        ASSERT_TRUE(picture.keep({640, 480, pixels, {&whole, 1}}));
        // 4:3 from x = 80 in an 800x480 surface.
        const Surface surface = makeSurface(800, 480, example.format);
        ASSERT_TRUE(surface) << SDL_GetError();
        picture.drawWhole(*surface);
        EXPECT_EQ(pixelAt(*surface, 79, 10), example.black) << example.what;
        EXPECT_EQ(pixelAt(*surface, 80, 10), example.red) << example.what;
        EXPECT_EQ(pixelAt(*surface, 399, 470), example.red) << example.what;
        EXPECT_EQ(pixelAt(*surface, 400, 10), example.yellow) << example.what;
        EXPECT_EQ(pixelAt(*surface, 719, 470), example.yellow) << example.what;
        EXPECT_EQ(pixelAt(*surface, 720, 470), example.black) << example.what;

        // Half the size, each pixel mixed from the four it covers.
        const Surface small = makeSurface(320, 240, example.format);
        picture.drawWhole(*small);
        EXPECT_EQ(pixelAt(*small, 0, 0), example.red) << example.what << ", mixed";
        EXPECT_EQ(pixelAt(*small, 159, 239), example.red) << example.what << ", mixed";
        EXPECT_EQ(pixelAt(*small, 160, 0), example.yellow) << example.what << ", mixed";
    }
}

// Only the rectangles a frame names as changed are taken from it: the rest
// of the picture is the frame before's, as the emulated PC promises.
TEST(WindowPicture, KeepsOnlyTheRectanglesAFrameChanged)
{
    WindowPicture picture;
    const std::vector<std::uint8_t> first = plainFrame(640, 480, screen::kBlue);
    const FrameRect whole{0, 0, 640, 480};
    ASSERT_TRUE(picture.keep({640, 480, first, {&whole, 1}}));
    // Red all over, but only a rectangle of it said to have changed.
    const std::vector<std::uint8_t> second = plainFrame(640, 480, screen::kRed);
    const FrameRect changed{100, 200, 30, 40};
    ASSERT_TRUE(picture.keep({640, 480, second, {&changed, 1}}));

    const Surface surface = makeSurface(640, 480);
    picture.drawWhole(*surface);
    EXPECT_EQ(pixelAt(*surface, 100, 200), 0x00AA0000u);
    EXPECT_EQ(pixelAt(*surface, 129, 239), 0x00AA0000u);
    EXPECT_EQ(pixelAt(*surface, 99, 200), 0x000000AAu);
    EXPECT_EQ(pixelAt(*surface, 130, 239), 0x000000AAu);
    EXPECT_EQ(pixelAt(*surface, 129, 240), 0x000000AAu);
    EXPECT_EQ(pixelAt(*surface, 0, 0), 0x000000AAu);

    // A frame of another size is taken whole, whatever it says changed.
    const std::vector<std::uint8_t> text = plainFrame(640, 400, screen::kWhite);
    ASSERT_TRUE(picture.keep({640, 400, text, {}}));
    EXPECT_EQ(picture.frameHeightPx(), 400);
    picture.drawWhole(*surface);
    // 640x400 stretched over the 640x480 area.
    EXPECT_EQ(pixelAt(*surface, 0, 0), 0x00FFFFFFu);
    EXPECT_EQ(pixelAt(*surface, 639, 479), 0x00FFFFFFu);
}

TEST(WindowPicture, AFrameThatCannotBeShownIsDropped)
{
    WindowPicture picture;
    EXPECT_FALSE(picture.hasFrame());
    const std::vector<std::uint8_t> wide = plainFrame(641, 480, screen::kRed);
    const std::vector<std::uint8_t> tall = plainFrame(640, 481, screen::kRed);
    const std::vector<std::uint8_t> shortOfPixels = plainFrame(640, 479, screen::kRed);
    EXPECT_FALSE(picture.keep({641, 480, wide, {}}));
    EXPECT_FALSE(picture.keep({640, 481, tall, {}}));
    EXPECT_FALSE(picture.keep({640, 480, shortOfPixels, {}}));
    EXPECT_FALSE(picture.keep({0, 480, wide, {}}));
    EXPECT_FALSE(picture.hasFrame());

    const std::vector<std::uint8_t> green = plainFrame(640, 480, screen::kGreen);
    ASSERT_TRUE(picture.keep({640, 480, green, {}}));
    EXPECT_FALSE(picture.keep({641, 480, wide, {}}));
    const Surface surface = makeSurface(640, 480);
    picture.drawWhole(*surface);
    EXPECT_EQ(pixelAt(*surface, 320, 240), 0x0000AA00u);
}

// A surface holds the frame only when all of it was drawn there, into that
// surface, at that size, since the surface was last said to have changed.
TEST(WindowPicture, OnlyASurfaceThatHoldsTheFrameTakesTheChangesAlone)
{
    WindowPicture picture;
    const std::vector<std::uint8_t> board = plainFrame(640, 480, screen::kLightGrey);
    ASSERT_TRUE(picture.keep({640, 480, board, {}}));
    const Surface surface = makeSurface(640, 480);
    const Surface other = makeSurface(640, 480);
    EXPECT_FALSE(picture.holds(*surface));
    picture.drawWhole(*surface);
    EXPECT_TRUE(picture.holds(*surface));
    EXPECT_FALSE(picture.holds(*other));

    picture.surfaceChanged();
    EXPECT_FALSE(picture.holds(*surface));
    picture.drawWhole(*surface);
    EXPECT_TRUE(picture.holds(*surface));

    // The same pixels, seen at another size.
    SDL_Surface resized = *surface;
    resized.w = 320;
    EXPECT_FALSE(picture.holds(resized));

    const std::vector<std::uint8_t> text = plainFrame(640, 400, screen::kBlack);
    ASSERT_TRUE(picture.keep({640, 400, text, {}}));
    EXPECT_FALSE(picture.holds(*surface));
}

TEST(WindowPicture, AChangedRectangleIsDrawnAndSentAtTheWindowsScale)
{
    WindowPicture picture;
    const std::vector<std::uint8_t> before = plainFrame(640, 480, screen::kLightGrey);
    ASSERT_TRUE(picture.keep({640, 480, before, {}}));
    const Surface surface = makeSurface(1280, 960);
    picture.drawWhole(*surface);

    std::vector<std::uint8_t> after = before;
    const FrameRect cursor{10, 20, 30, 4};
    fill(after, 640, cursor, screen::kRed);
    const screen::Frame frame{640, 480, after, {&cursor, 1}};
    ASSERT_TRUE(picture.keep(frame));
    const std::span<const SDL_Rect> sent = picture.drawChanged(frame, *surface);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].x, 20);
    EXPECT_EQ(sent[0].y, 40);
    EXPECT_EQ(sent[0].w, 60);
    EXPECT_EQ(sent[0].h, 8);
    EXPECT_EQ(pixelAt(*surface, 20, 40), 0x00AA0000u);
    EXPECT_EQ(pixelAt(*surface, 79, 47), 0x00AA0000u);
    EXPECT_EQ(pixelAt(*surface, 80, 47), 0x00AAAAAAu);
    EXPECT_EQ(pixelAt(*surface, 79, 48), 0x00AAAAAAu);
    EXPECT_TRUE(picture.holds(*surface));
}

}  // namespace
}  // namespace xword::platform
