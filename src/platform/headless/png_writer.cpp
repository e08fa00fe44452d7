#include "platform/headless/png_writer.hpp"

#include <png.h>

#include <cstdint>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/shared/pixels.hpp"

namespace xword::platform {

namespace {

bool fail(std::string* error, std::string text)
{
    if (error)
        *error = std::move(text);
    return false;
}

// The frame's pixels as 8-bit red, green and blue bytes, row by row.
std::vector<std::uint8_t> rgbBytesOf(const screen::Frame& frame, std::size_t pixelCount)
{
    std::vector<std::uint32_t> argb(pixelCount);
    convertToArgb(frame, argb);
    std::vector<std::uint8_t> rgb(pixelCount * 3);
    for (std::size_t i = 0; i < pixelCount; ++i) {
        rgb[i * 3 + 0] = static_cast<std::uint8_t>(argb[i] >> 16);
        rgb[i * 3 + 1] = static_cast<std::uint8_t>(argb[i] >> 8);
        rgb[i * 3 + 2] = static_cast<std::uint8_t>(argb[i]);
    }
    return rgb;
}

// Moves the written temporary file over `path`; on failure removes it.
bool putInPlace(const std::filesystem::path& temporary, const std::filesystem::path& path, std::string* error)
{
    std::error_code renameError;
    std::filesystem::rename(temporary, path, renameError);
    if (!renameError)
        return true;
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return fail(error, "cannot write " + path.string() + ": " + renameError.message());
}

}  // namespace

bool writePng(const screen::Frame& frame, const std::filesystem::path& path, std::string* error)
{
    if (frame.widthPx <= 0 || frame.heightPx <= 0)
        return fail(error, "cannot write " + path.string() + ": the frame is empty");
    const auto pixelCount = static_cast<std::size_t>(frame.widthPx) * static_cast<std::size_t>(frame.heightPx);
    if (frame.pixels.size() < pixelCount)
        return fail(error, "cannot write " + path.string() + ": the frame is missing pixels");

    const std::vector<std::uint8_t> rgb = rgbBytesOf(frame, pixelCount);

    // libpng's simplified interface reports errors through `image.message`
    // instead of jumping out of this function.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(frame.widthPx);
    image.height = static_cast<png_uint_32>(frame.heightPx);
    image.format = PNG_FORMAT_RGB;
    // Snapshots are taken at every key of a scripted run: speed matters
    // more than the last few per cent of file size.
    image.flags = PNG_IMAGE_FLAG_FAST;

    std::filesystem::path temporary = path;
    temporary += ".tmp";
    const std::string temporaryName = temporary.string();
    if (!png_image_write_to_file(&image, temporaryName.c_str(), 0, rgb.data(), frame.widthPx * 3, nullptr)) {
        std::string reason = image.message;
        png_image_free(&image);
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return fail(error, "cannot write " + path.string() + ": " + reason);
    }
    return putInPlace(temporary, path, error);
}

}  // namespace xword::platform
