/*
 * Decodes a PNG with libpng's simplified API, which reads the header first and the pixels in a
 * second call, into packed RGB bytes that at() joins into one number.
 */
#include "support/png_reader.hpp"

#include <png.h>

#include <cstring>

namespace xword::testing {

std::uint32_t RgbImage::at(int x, int y) const
{
    // Three bytes a pixel: at width 640, (2, 1) starts at byte (640 + 2) * 3 = 1926.
    const auto offset = (static_cast<std::size_t>(y) * static_cast<std::size_t>(widthPx) + static_cast<std::size_t>(x)) * 3;
    return (std::uint32_t{rgb[offset]} << 16) | (std::uint32_t{rgb[offset + 1]} << 8) | rgb[offset + 2];
}

std::optional<RgbImage> readPng(const std::filesystem::path& path)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return std::nullopt;
    // Must be set before PNG_IMAGE_SIZE, which works out the buffer size from the format.
    image.format = PNG_FORMAT_RGB;
    RgbImage decoded;
    decoded.widthPx = static_cast<int>(image.width);
    decoded.heightPx = static_cast<int>(image.height);
    decoded.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, decoded.rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return decoded;
}

}  // namespace xword::testing
