#include "platform/shared/picture_scaler.hpp"

#include <algorithm>
#include <cstring>

#include "screen/palette.hpp"

namespace xword::platform {

namespace {

void storePixel(std::uint8_t* out, std::uint32_t value, int bytesPerPixel)
{
    switch (bytesPerPixel) {
    case 4: {
        std::memcpy(out, &value, 4);
        return;
    }
    case 2: {
        const auto low = static_cast<std::uint16_t>(value);
        std::memcpy(out, &low, 2);
        return;
    }
    case 3:
        // Three-byte pixels lie in memory lowest byte first.
        out[0] = static_cast<std::uint8_t>(value);
        out[1] = static_cast<std::uint8_t>(value >> 8);
        out[2] = static_cast<std::uint8_t>(value >> 16);
        return;
    default:
        out[0] = static_cast<std::uint8_t>(value);
        return;
    }
}

// One output row's pixels from x0 to x1-1 in one colour.
void fillRow(std::uint8_t* row, int x0, int x1, std::uint32_t value, int bytesPerPixel)
{
    if (bytesPerPixel == 4) {
        std::fill_n(reinterpret_cast<std::uint32_t*>(row) + x0, x1 - x0, value);
        return;
    }
    for (int x = x0; x < x1; ++x)
        storePixel(row + x * bytesPerPixel, value, bytesPerPixel);
}

// The frame row's pixels of the given columns, each in its colour.
template <int kBytesPerPixel>
void scaleRow(std::uint8_t* out, const std::uint8_t* source, const int* columns, int count,
              const std::array<std::uint32_t, 16>& palette)
{
    for (int i = 0; i < count; ++i)
        storePixel(out + i * kBytesPerPixel, palette[source[columns[i]] & 0x0F], kBytesPerPixel);
}

// For each of `outputLength` output positions, the frame position under its
// centre; and for each frame position (and one past), the first output
// position at or after it.
void makeTables(int frameLength, int outputLength, std::vector<int>& source, std::vector<int>& first)
{
    source.resize(static_cast<std::size_t>(std::max(outputLength, 0)));
    for (int i = 0; i < outputLength; ++i) {
        const long long position = (2LL * i + 1) * frameLength / (2LL * outputLength);
        source[static_cast<std::size_t>(i)] = static_cast<int>(std::min<long long>(position, frameLength - 1));
    }
    first.assign(static_cast<std::size_t>(frameLength) + 1, outputLength);
    for (int i = outputLength - 1; i >= 0; --i)
        first[static_cast<std::size_t>(source[static_cast<std::size_t>(i)])] = i;
    // Frame positions no output position shows start where the next does.
    for (int position = frameLength - 1; position >= 0; --position)
        first[static_cast<std::size_t>(position)] =
            std::min(first[static_cast<std::size_t>(position)], first[static_cast<std::size_t>(position) + 1]);
}

// The taps of each output position: the frame positions it covers and their
// weights. Scaled up, an output position takes the frame position under its
// centre whole. Scaled down, output position i covers [i * F, (i + 1) * F)
// and frame position s covers [s * O, (s + 1) * O), in units of 1/O of a
// frame position (F and O the frame's and the output's lengths): a frame
// position weighs as much of it as lies in the output position, and the
// weights add up to F.
void makeTaps(int frameLength, int outputLength, const std::vector<int>& source, const std::vector<int>& first,
              ScaleTaps& taps)
{
    taps.start.assign(1, 0);
    taps.taps.clear();
    if (outputLength >= frameLength) {
        for (int i = 0; i < outputLength; ++i) {
            taps.taps.push_back({source[static_cast<std::size_t>(i)], frameLength});
            taps.start.push_back(static_cast<int>(taps.taps.size()));
        }
        taps.first = first;
        taps.end = first;
        return;
    }
    const long long frame = frameLength;
    const long long output = outputLength;
    for (long long i = 0; i < output; ++i) {
        const long long begin = i * frame;
        const long long end = (i + 1) * frame;
        for (long long s = begin / output; s * output < end; ++s) {
            const long long weight = std::min((s + 1) * output, end) - std::max(s * output, begin);
            taps.taps.push_back({static_cast<int>(s), static_cast<int>(weight)});
        }
        taps.start.push_back(static_cast<int>(taps.taps.size()));
    }
    taps.first.resize(static_cast<std::size_t>(frameLength) + 1);
    taps.end.resize(static_cast<std::size_t>(frameLength) + 1);
    for (long long s = 0; s <= frame; ++s) {
        taps.first[static_cast<std::size_t>(s)] = static_cast<int>(s * output / frame);
        taps.end[static_cast<std::size_t>(s)] = static_cast<int>((s * output + frame - 1) / frame);
    }
}

// A colour of 8-bit channels as a pixel value of the output's format.
std::uint32_t mixedPixel(const OutputColours& colours, const std::array<std::uint32_t, 3>& rgb)
{
    std::uint32_t value = colours.opaque;
    for (std::size_t channel = 0; channel < 3; ++channel)
        value |= (rgb[channel] >> colours.channels[channel].loss) << colours.channels[channel].shift;
    return value;
}

}  // namespace

void PictureScaler::layOut(int frameWidthPx, int frameHeightPx, int outputWidthPx, int outputHeightPx)
{
    if (frameWidthPx == frameWidthPx_ && frameHeightPx == frameHeightPx_ && outputWidthPx == outputWidthPx_ &&
        outputHeightPx == outputHeightPx_)
        return;
    frameWidthPx_ = frameWidthPx;
    frameHeightPx_ = frameHeightPx;
    outputWidthPx_ = outputWidthPx;
    outputHeightPx_ = outputHeightPx;
    area_ = screen::pictureArea(outputWidthPx, outputHeightPx);
    makeTables(frameWidthPx, area_.widthPx, sourceColumn_, firstColumn_);
    makeTables(frameHeightPx, area_.heightPx, sourceRow_, firstRow_);
    makeTaps(frameWidthPx, area_.widthPx, sourceColumn_, firstColumn_, columnTaps_);
    makeTaps(frameHeightPx, area_.heightPx, sourceRow_, firstRow_, rowTaps_);
}

void PictureScaler::drawWhole(const screen::Frame& frame, const OutputColours& colours, const OutputPicture& output)
{
    if (frame.widthPx <= 0 || frame.heightPx <= 0 || output.widthPx <= 0 || output.heightPx <= 0)
        return;
    layOut(frame.widthPx, frame.heightPx, output.widthPx, output.heightPx);
    const int areaRight = area_.xPx + area_.widthPx;
    const int areaBottom = area_.yPx + area_.heightPx;
    for (int y = 0; y < output.heightPx; ++y) {
        std::uint8_t* row = output.pixels + static_cast<std::ptrdiff_t>(y) * output.pitchBytes;
        if (y < area_.yPx || y >= areaBottom) {
            fillRow(row, 0, output.widthPx, colours.black, output.bytesPerPixel);
            continue;
        }
        fillRow(row, 0, area_.xPx, colours.black, output.bytesPerPixel);
        fillRow(row, areaRight, output.widthPx, colours.black, output.bytesPerPixel);
    }
    drawPart(frame, colours, output, 0, 0, frame.widthPx, frame.heightPx);
}

std::span<const screen::FrameRect> PictureScaler::drawChanged(const screen::Frame& frame, const OutputColours& colours,
                                                              const OutputPicture& output)
{
    drawn_.clear();
    if (frame.widthPx <= 0 || frame.heightPx <= 0 || output.widthPx <= 0 || output.heightPx <= 0)
        return {};
    layOut(frame.widthPx, frame.heightPx, output.widthPx, output.heightPx);
    for (const screen::FrameRect& changed : frame.changed) {
        const screen::FrameRect drawn = drawPart(frame, colours, output, changed.xPx, changed.yPx,
                                                 changed.xPx + changed.widthPx, changed.yPx + changed.heightPx);
        if (drawn.widthPx > 0 && drawn.heightPx > 0)
            drawn_.push_back(drawn);
    }
    return drawn_;
}

// Output rows that show the same frame row as the row above them are copies
// of it: at a whole multiple of the frame, all but one row of each square.
screen::FrameRect PictureScaler::drawPart(const screen::Frame& frame, const OutputColours& colours,
                                          const OutputPicture& output, int x0, int y0, int x1, int y1)
{
    if (colours.hasChannels && (area_.widthPx < frame.widthPx || area_.heightPx < frame.heightPx)) {
        const int outX0 = columnTaps_.first[static_cast<std::size_t>(x0)];
        const int outX1 = columnTaps_.end[static_cast<std::size_t>(x1)];
        const int outY0 = rowTaps_.first[static_cast<std::size_t>(y0)];
        const int outY1 = rowTaps_.end[static_cast<std::size_t>(y1)];
        if (outX0 >= outX1 || outY0 >= outY1)
            return {};
        drawMixed(frame, colours, output, outX0, outY0, outX1, outY1);
        return {area_.xPx + outX0, area_.yPx + outY0, outX1 - outX0, outY1 - outY0};
    }
    const int outX0 = firstColumn_[static_cast<std::size_t>(x0)];
    const int outX1 = firstColumn_[static_cast<std::size_t>(x1)];
    const int outY0 = firstRow_[static_cast<std::size_t>(y0)];
    const int outY1 = firstRow_[static_cast<std::size_t>(y1)];
    if (outX0 >= outX1 || outY0 >= outY1)
        return {};
    const int count = outX1 - outX0;
    const int bytesPerPixel = output.bytesPerPixel;
    const std::size_t rowBytes = static_cast<std::size_t>(count) * static_cast<std::size_t>(bytesPerPixel);
    const int* columns = sourceColumn_.data() + outX0;
    std::uint8_t* previous = nullptr;
    for (int y = outY0; y < outY1; ++y) {
        std::uint8_t* out = output.pixels + static_cast<std::ptrdiff_t>(area_.yPx + y) * output.pitchBytes +
                            static_cast<std::ptrdiff_t>(area_.xPx + outX0) * bytesPerPixel;
        const int sourceRow = sourceRow_[static_cast<std::size_t>(y)];
        if (previous && sourceRow == sourceRow_[static_cast<std::size_t>(y) - 1]) {
            std::memcpy(out, previous, rowBytes);
        } else {
            const std::uint8_t* source = frame.pixels.data() + static_cast<std::ptrdiff_t>(sourceRow) * frame.widthPx;
            switch (bytesPerPixel) {
            case 4: scaleRow<4>(out, source, columns, count, colours.palette); break;
            case 3: scaleRow<3>(out, source, columns, count, colours.palette); break;
            case 2: scaleRow<2>(out, source, columns, count, colours.palette); break;
            default: scaleRow<1>(out, source, columns, count, colours.palette); break;
            }
        }
        previous = out;
    }
    return {area_.xPx + outX0, area_.yPx + outY0, count, outY1 - outY0};
}

// Each output pixel the mean of the frame pixels under it, weighted by the
// product of its column's and its row's taps.
void PictureScaler::drawMixed(const screen::Frame& frame, const OutputColours& colours, const OutputPicture& output,
                              int outX0, int outY0, int outX1, int outY1) const
{
    const std::uint32_t total = static_cast<std::uint32_t>(frame.widthPx) * static_cast<std::uint32_t>(frame.heightPx);
    for (int y = outY0; y < outY1; ++y) {
        std::uint8_t* row = output.pixels + static_cast<std::ptrdiff_t>(area_.yPx + y) * output.pitchBytes +
                            static_cast<std::ptrdiff_t>(area_.xPx) * output.bytesPerPixel;
        const int rowBegin = rowTaps_.start[static_cast<std::size_t>(y)];
        const int rowEnd = rowTaps_.start[static_cast<std::size_t>(y) + 1];
        for (int x = outX0; x < outX1; ++x) {
            std::array<std::uint32_t, 3> sum{};
            const int columnBegin = columnTaps_.start[static_cast<std::size_t>(x)];
            const int columnEnd = columnTaps_.start[static_cast<std::size_t>(x) + 1];
            for (int r = rowBegin; r < rowEnd; ++r) {
                const ScaleTap vertical = rowTaps_.taps[static_cast<std::size_t>(r)];
                const std::uint8_t* source = frame.pixels.data() + static_cast<std::ptrdiff_t>(vertical.source) * frame.widthPx;
                for (int c = columnBegin; c < columnEnd; ++c) {
                    const ScaleTap horizontal = columnTaps_.taps[static_cast<std::size_t>(c)];
                    const std::uint32_t weight = static_cast<std::uint32_t>(vertical.weight * horizontal.weight);
                    const std::uint32_t rgb = screen::kPalette[source[horizontal.source] & 0x0F];
                    sum[0] += weight * ((rgb >> 16) & 0xFF);
                    sum[1] += weight * ((rgb >> 8) & 0xFF);
                    sum[2] += weight * (rgb & 0xFF);
                }
            }
            for (std::uint32_t& channel : sum)
                channel = (channel + total / 2) / total;
            storePixel(row + x * output.bytesPerPixel, mixedPixel(colours, sum), output.bytesPerPixel);
        }
    }
}

}  // namespace xword::platform
