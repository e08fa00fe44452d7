#include "platform/shared/picture_scaler.hpp"

#include <algorithm>
#include <cstring>

#ifdef __wasm_simd128__
#include <wasm_simd128.h>
#endif

#include "screen/palette.hpp"
#include "screen/units.hpp"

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
// weights. Output position i covers [i * F, (i + 1) * F) and frame position
// s covers [s * O, (s + 1) * O), in units of 1/O of a frame position (F and
// O the frame's and the output's lengths): a frame position weighs as much
// of it as lies in the output position, and the weights add up to F. Scaled
// up, an output position covers one frame position or the edge between two;
// at a whole multiple, one frame position whole.
void makeTaps(int frameLength, int outputLength, ScaleTaps& taps)
{
    taps.start.assign(1, 0);
    taps.taps.clear();
    taps.widest = 0;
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
        taps.widest = std::max(taps.widest, taps.start.back() - taps.start[taps.start.size() - 2]);
    }
    taps.first.resize(static_cast<std::size_t>(frameLength) + 1);
    taps.end.resize(static_cast<std::size_t>(frameLength) + 1);
    for (long long s = 0; s <= frame; ++s) {
        taps.first[static_cast<std::size_t>(s)] = static_cast<int>(s * output / frame);
        taps.end[static_cast<std::size_t>(s)] = static_cast<int>((s * output + frame - 1) / frame);
    }
}

// The 16 colours' 8-bit channels.
struct ChannelTable {
    std::array<std::uint32_t, 16> red{};
    std::array<std::uint32_t, 16> green{};
    std::array<std::uint32_t, 16> blue{};
};

constexpr ChannelTable channelTable()
{
    ChannelTable table;
    for (std::size_t index = 0; index < 16; ++index) {
        table.red[index] = (screen::kPalette[index] >> 16) & 0xFF;
        table.green[index] = (screen::kPalette[index] >> 8) & 0xFF;
        table.blue[index] = screen::kPalette[index] & 0xFF;
    }
    return table;
}

// How the output's format holds a colour of 8-bit channels.
struct MixedFormat {
    explicit MixedFormat(const OutputColours& colours)
        : opaque(colours.opaque)
        , redShift(colours.channels[0].shift)
        , redLoss(colours.channels[0].loss)
        , greenShift(colours.channels[1].shift)
        , greenLoss(colours.channels[1].loss)
        , blueShift(colours.channels[2].shift)
        , blueLoss(colours.channels[2].loss)
    {
    }
    std::uint32_t pixel(std::uint32_t red, std::uint32_t green, std::uint32_t blue) const
    {
        return opaque | ((red >> redLoss) << redShift) | ((green >> greenLoss) << greenShift) |
               ((blue >> blueLoss) << blueShift);
    }
    std::uint32_t opaque;
    int redShift, redLoss, greenShift, greenLoss, blueShift, blueLoss;
};

// In a frame row mixed across (MixedRows), an output column that is no
// single colour. A column of one colour has the channels of that colour
// weighted by the frame's width, `PlainSums`.
constexpr std::uint8_t kMixedColumn = 0xFF;
using PlainSums = std::array<std::array<std::uint32_t, 3>, 16>;

// The channels of output column x in mixed row r, mixed across.
inline const std::uint32_t* columnSums(const MixedRows& mixed, const PlainSums& plainSums, std::size_t r, int x)
{
    const std::uint8_t colour = mixed.plain[r][x];
    return colour == kMixedColumn ? mixed.rows[r] + 3 * static_cast<std::size_t>(x) : plainSums[colour].data();
}

// The 16 colours as pixels of the output's format, and their channels
// weighted by the frame's width (a column of one colour, mixed across).
struct PlainColours {
    std::array<std::uint32_t, 16> pixels{};
    PlainSums sums{};
};

PlainColours plainColoursOf(const MixedFormat& format, std::uint32_t frameWidth)
{
    static constexpr ChannelTable kChannels = channelTable();
    PlainColours plain;
    for (std::size_t index = 0; index < plain.pixels.size(); ++index) {
        plain.pixels[index] = format.pixel(kChannels.red[index], kChannels.green[index], kChannels.blue[index]);
        plain.sums[index] = {frameWidth * kChannels.red[index], frameWidth * kChannels.green[index],
                             frameWidth * kChannels.blue[index]};
    }
    return plain;
}

// What every row mixed down needs besides the rows: the output's format,
// the plain colours in it and the mean's divisor.
struct MixDown {
    const MixedFormat& format;
    const PlainColours& plain;
    const MeanDivisor& mean;
};

// The output's format, its plain colours and the mean's divisor, made once
// for each part drawn.
struct PartColours {
    PartColours(const OutputColours& colours, int frameWidthPx, const MeanDivisor& mean)
        : format(colours)
        , plain(plainColoursOf(format, static_cast<std::uint32_t>(frameWidthPx)))
        , down{format, plain, mean}
    {
    }
    PartColours(const PartColours&) = delete;
    PartColours& operator=(const PartColours&) = delete;

    MixedFormat format;
    PlainColours plain;
    MixDown down;
};

// The end of the run of columns from `x` on whose plain colours in `plain`
// (and in `nextPlain`, when given) are all `colour`.
inline int runEnd(const std::uint8_t* plain, const std::uint8_t* nextPlain, int x, int width, std::uint8_t colour)
{
    ++x;
    if (nextPlain == nullptr) {
        while (x < width && plain[x] == colour)
            ++x;
    } else {
        while (x < width && plain[x] == colour && nextPlain[x] == colour)
            ++x;
    }
    return x;
}

// Output pixels x0..x1-1 of a row in one of the plain colours.
template <int kBytesPerPixel>
inline void fillPlain(std::uint8_t* out, int x0, int x1, std::uint32_t value)
{
    if constexpr (kBytesPerPixel == 4) {
        std::fill(reinterpret_cast<std::uint32_t*>(out) + x0, reinterpret_cast<std::uint32_t*>(out) + x1, value);
    } else {
        for (int x = x0; x < x1; ++x)
            storePixel(out + x * kBytesPerPixel, value, kBytesPerPixel);
    }
}

// An output row from one frame row. Columns of one colour come in runs,
// each filled at once.
template <int kBytesPerPixel>
void mixDownOne(const MixedRows& mixed, int width, const MixDown& down, std::uint8_t* out)
{
    const std::uint8_t* plain = mixed.plain[0];
    const std::uint32_t* row = mixed.rows[0];
    const std::uint32_t weight = mixed.weights[0];
    for (int x = 0; x < width;) {
        if (plain[x] != kMixedColumn) {
            const int end = runEnd(plain, nullptr, x, width, plain[x]);
            fillPlain<kBytesPerPixel>(out, x, end, down.plain.pixels[plain[x]]);
            x = end;
            continue;
        }
        const std::uint32_t* at = row + 3 * static_cast<std::size_t>(x);
        storePixel(out + x * kBytesPerPixel,
                   down.format.pixel(down.mean.of(weight * at[0]), down.mean.of(weight * at[1]),
                                     down.mean.of(weight * at[2])),
                   kBytesPerPixel);
        ++x;
    }
}

// Output column x of a row from two frame rows, mixed from both.
inline std::uint32_t mixedOfTwo(const MixedRows& mixed, const MixDown& down, int x)
{
    const std::uint32_t* first = columnSums(mixed, down.plain.sums, 0, x);
    const std::uint32_t* second = columnSums(mixed, down.plain.sums, 1, x);
    const std::uint32_t firstWeight = mixed.weights[0];
    const std::uint32_t secondWeight = mixed.weights[1];
    return down.format.pixel(down.mean.of(firstWeight * first[0] + secondWeight * second[0]),
                             down.mean.of(firstWeight * first[1] + secondWeight * second[1]),
                             down.mean.of(firstWeight * first[2] + secondWeight * second[2]));
}

// Whether output column x shows the same plain colour in both rows.
inline bool plainInBoth(const std::uint8_t* plain, const std::uint8_t* nextPlain, int x)
{
    return plain[x] != kMixedColumn && plain[x] == nextPlain[x];
}

// An output row from two frame rows.
template <int kBytesPerPixel>
void mixDownTwo(const MixedRows& mixed, int width, const MixDown& down, std::uint8_t* out)
{
    const std::uint8_t* plain = mixed.plain[0];
    const std::uint8_t* nextPlain = mixed.plain[1];
    for (int x = 0; x < width;) {
        if (plainInBoth(plain, nextPlain, x)) {
            const int end = runEnd(plain, nextPlain, x, width, plain[x]);
            fillPlain<kBytesPerPixel>(out, x, end, down.plain.pixels[plain[x]]);
            x = end;
            continue;
        }
        storePixel(out + x * kBytesPerPixel, mixedOfTwo(mixed, down, x), kBytesPerPixel);
        ++x;
    }
}

// An output row from any number of frame rows.
template <int kBytesPerPixel>
void mixDownMany(const MixedRows& mixed, int width, const MixDown& down, std::uint8_t* out)
{
    for (int x = 0; x < width; ++x, out += kBytesPerPixel) {
        std::array<std::uint32_t, 3> sum{};
        for (std::size_t r = 0; r < mixed.count; ++r) {
            const std::uint32_t* at = columnSums(mixed, down.plain.sums, r, x);
            for (std::size_t channel = 0; channel < 3; ++channel)
                sum[channel] += mixed.weights[r] * at[channel];
        }
        storePixel(out, down.format.pixel(down.mean.of(sum[0]), down.mean.of(sum[1]), down.mean.of(sum[2])),
                   kBytesPerPixel);
    }
}

// One output row of `width` pixels from the rows it mixes: each channel the
// rounded mean of theirs. A pixel whose rows show one colour in its column
// is that colour, as its mean would be. One and two rows, the most common,
// have loops of their own.
template <int kBytesPerPixel>
void mixDown(const MixedRows& mixed, int width, const MixDown& down, std::uint8_t* out)
{
    if (mixed.count == 1)
        mixDownOne<kBytesPerPixel>(mixed, width, down, out);
    else if (mixed.count == 2)
        mixDownTwo<kBytesPerPixel>(mixed, width, down, out);
    else
        mixDownMany<kBytesPerPixel>(mixed, width, down, out);
}

// The same, in an output of `bytesPerPixel` bytes a pixel.
void mixDownAs(int bytesPerPixel, const MixedRows& mixed, int width, const MixDown& down, std::uint8_t* out)
{
    switch (bytesPerPixel) {
    case 4: mixDown<4>(mixed, width, down, out); break;
    case 3: mixDown<3>(mixed, width, down, out); break;
    case 2: mixDown<2>(mixed, width, down, out); break;
    default: mixDown<1>(mixed, width, down, out); break;
    }
}

// Whether any of the 8 bytes of `value` is kMixedColumn.
inline bool holdsMixed(std::uint64_t value)
{
    const std::uint64_t inverted = ~value;
    return ((inverted - 0x0101010101010101ULL) & value & 0x8080808080808080ULL) != 0;
}

// The output row between two frame rows, already the first of them drawn
// alone: its columns where the two rows are not the same plain colour are
// mixed from both. Runs of eight columns that are alike are passed over.
template <int kBytesPerPixel>
void mixDownWhereTheyDiffer(const MixedRows& mixed, int width, const MixDown& down, std::uint8_t* out)
{
    const std::uint8_t* plain = mixed.plain[0];
    const std::uint8_t* nextPlain = mixed.plain[1];
    for (int x = 0; x < width;) {
        if (x + 8 <= width) {
            std::uint64_t first = 0;
            std::uint64_t second = 0;
            std::memcpy(&first, plain + x, 8);
            std::memcpy(&second, nextPlain + x, 8);
            if (first == second && !holdsMixed(first)) {
                x += 8;
                continue;
            }
        }
        for (const int end = std::min(width, x + 8); x < end; ++x)
            if (!plainInBoth(plain, nextPlain, x))
                storePixel(out + x * kBytesPerPixel, mixedOfTwo(mixed, down, x), kBytesPerPixel);
    }
}

void mixDownWhereTheyDiffer(int bytesPerPixel, const MixedRows& mixed, int width, const MixDown& down,
                            std::uint8_t* out)
{
    switch (bytesPerPixel) {
    case 4: mixDownWhereTheyDiffer<4>(mixed, width, down, out); break;
    case 3: mixDownWhereTheyDiffer<3>(mixed, width, down, out); break;
    case 2: mixDownWhereTheyDiffer<2>(mixed, width, down, out); break;
    default: mixDownWhereTheyDiffer<1>(mixed, width, down, out); break;
    }
}

// Scaled up: the output row of `rows` as a copy of its first frame row
// drawn alone (kept in `alone`, drawn there first when `toDraw`), mixed
// from both rows where two of them differ.
void mixDownFromFirstAlone(const MixedRows& rows, std::uint32_t frameHeightPx, std::uint8_t* alone, bool toDraw,
                           int width, const MixDown& down, int bytesPerPixel, std::uint8_t* out)
{
    if (toDraw)
        mixDownAs(bytesPerPixel, MixedRows{rows.rows, rows.plain, &frameHeightPx, 1}, width, down, alone);
    std::memcpy(out, alone, static_cast<std::size_t>(width) * static_cast<std::size_t>(bytesPerPixel));
    if (rows.count == 2)
        mixDownWhereTheyDiffer(bytesPerPixel, rows, width, down, out);
}

// Frame positions begin..end-1 along one axis: those a part's output
// positions cover.
struct FrameSpan {
    int begin = 0;
    int end = 0;
};

// The frame positions that output positions out0..out1-1 cover.
FrameSpan spanCovered(const ScaleTaps& taps, int out0, int out1)
{
    return {taps.taps[static_cast<std::size_t>(taps.start[static_cast<std::size_t>(out0)])].source,
            taps.taps[static_cast<std::size_t>(taps.start[static_cast<std::size_t>(out1)]) - 1].source + 1};
}

// The row taps of output row y, and how many.
const ScaleTap* rowTapsOf(const ScaleTaps& taps, int y, std::size_t& count)
{
    const int begin = taps.start[static_cast<std::size_t>(y)];
    count = static_cast<std::size_t>(taps.start[static_cast<std::size_t>(y) + 1] - begin);
    return taps.taps.data() + begin;
}

// Whether the `count` bytes at `first` and at `second` are the same, eight
// at a time.
bool sameBytes(const std::uint8_t* first, const std::uint8_t* second, std::size_t count)
{
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        std::memcpy(&a, first + i, 8);
        std::memcpy(&b, second + i, 8);
        if (a != b)
            return false;
    }
    for (; i < count; ++i)
        if (first[i] != second[i])
            return false;
    return true;
}

// Which of a part's frame rows are alike over its columns, each row told
// by the first row of the run of rows alike that it belongs to (the rows a
// part covers are compared once each with the row above, not again for
// every output row that mixes them).
class AlikeRows {
public:
    AlikeRows(const screen::Frame& frame, FrameSpan columns, FrameSpan rows, std::vector<int>& runs)
        : firstRow_(rows.begin)
        , runs_(runs)
    {
        runs_.resize(static_cast<std::size_t>(rows.end - rows.begin));
        const std::uint8_t* pixels = frame.pixels.data() + columns.begin;
        const auto count = static_cast<std::size_t>(columns.end - columns.begin);
        for (int row = rows.begin; row < rows.end; ++row) {
            const std::uint8_t* at = pixels + static_cast<std::ptrdiff_t>(row) * frame.widthPx;
            const bool likeAbove = row > rows.begin && sameBytes(at, at - frame.widthPx, count);
            runs_[index(row)] = likeAbove ? runs_[index(row - 1)] : row;
        }
    }

    bool same(int first, int second) const { return runs_[index(first)] == runs_[index(second)]; }

    // The frame row that all of `count` taps' rows are, or -1 where they
    // differ.
    int plainRowOf(const ScaleTap* taps, std::size_t count) const
    {
        for (std::size_t r = 1; r < count; ++r)
            if (!same(taps[0].source, taps[r].source))
                return -1;
        return taps[0].source;
    }

private:
    std::size_t index(int row) const { return static_cast<std::size_t>(row - firstRow_); }

    int firstRow_;
    std::vector<int>& runs_;
};

// Walks output rows outY0..outY1-1 of a part, `rowOf` giving each one's
// pixels: an output row whose frame rows are all one frame row, alike with
// the one of the output row above, is a copy of that row; every other row
// is handed to `draw` with the output row above (null for none), the first
// frame row that row mixes (-1 for none), its own row taps and their
// count, and the frame row all of them are (-1 where they differ).
template <typename RowOf, typename Draw>
void walkMixedRows(const ScaleTaps& rowTaps, const AlikeRows& alike, int outY0, int outY1, std::size_t rowBytes,
                   RowOf rowOf, Draw draw)
{
    int previousRow = -1;
    int previousFirst = -1;
    const std::uint8_t* previous = nullptr;
    for (int y = outY0; y < outY1; ++y) {
        std::uint8_t* out = rowOf(y);
        std::size_t count = 0;
        const ScaleTap* taps = rowTapsOf(rowTaps, y, count);
        const int plainRow = alike.plainRowOf(taps, count);
        if (plainRow >= 0 && previousRow >= 0 && alike.same(plainRow, previousRow)) {
            std::memcpy(out, previous, rowBytes);
        } else {
            draw(out, previous, previousFirst, taps, count, plainRow);
            previousRow = plainRow;
        }
        previous = out;
        previousFirst = taps[0].source;
    }
}

#ifdef __wasm_simd128__
// Scaled up along both axes into four-byte pixels, with 128-bit vectors:
// an output row is drawn 16 columns at a time. Those 16 columns take their
// frame columns from a window of at most 17 bytes of each frame row,
// gathered by a table of lanes made for the part; the columns where every
// frame pixel they cover has one colour take their pixel bytes from the
// plain colours' bytes, gathered the same way; only the others are mixed
// one by one, from the frame bytes.
class ScaledUpRows {
public:
    // The part's output columns x0..x0+width-1 of the area, from these
    // column pairs; `frameEnd` ends the frame's bytes.
    ScaledUpRows(const std::vector<ColumnPair>& pairs, int x0, int width, const PlainColours& plain,
                 const MixDown& down, const std::uint8_t* frameEnd, std::vector<std::uint8_t>& lanes,
                 std::vector<int>& bases)
        : pairs_(pairs.data() + x0)
        , width_(width)
        , plain_(plain)
        , down_(down)
        , frameEnd_(frameEnd)
    {
        // For each column, its first frame column less its group's first
        // (the lane), and 0xFF where it takes a second one; for each group
        // of 16, its first frame column.
        const auto groups = static_cast<std::size_t>(width / kLanes);
        lanes.resize(2 * groups * kLanes);
        bases.resize(groups);
        for (std::size_t g = 0; g < groups; ++g) {
            const int base = pairs_[g * kLanes].source;
            bases[g] = base;
            for (std::size_t i = 0; i < kLanes; ++i) {
                const ColumnPair& pair = pairs_[g * kLanes + i];
                lanes[2 * g * kLanes + i] = static_cast<std::uint8_t>(pair.source - base);
                lanes[(2 * g + 1) * kLanes + i] = pair.step != 0 ? 0xFF : 0;
            }
        }
        lanes_ = lanes.data();
        bases_ = bases.data();
        std::array<std::array<std::uint8_t, kLanes>, 4> bytes{};
        for (std::size_t index = 0; index < kLanes; ++index)
            for (std::size_t b = 0; b < 4; ++b)
                bytes[b][index] = static_cast<std::uint8_t>(plain.pixels[index] >> (8 * b));
        for (std::size_t b = 0; b < 4; ++b)
            colourBytes_[b] = wasm_v128_load(bytes[b].data());
    }

    // The groups of 16 columns.
    int groups() const { return width_ / static_cast<int>(kLanes); }

    // For each group, 1 where the frame bytes it takes from frame row `row`
    // and from `next` may differ, else 0.
    void changes(const std::uint8_t* row, const std::uint8_t* next, std::uint8_t* changed) const
    {
        for (int g = 0; g < groups(); ++g) {
            const int base = bases_[g];
            if (next + base + kLanes + 1 > frameEnd_) {
                changed[g] = 1;
                continue;
            }
            const v128_t same = wasm_v128_and(wasm_i8x16_eq(wasm_v128_load(row + base), wasm_v128_load(next + base)),
                                              wasm_i8x16_eq(wasm_v128_load(row + base + 1),
                                                            wasm_v128_load(next + base + 1)));
            changed[g] = wasm_i8x16_all_true(same) ? 0 : 1;
        }
    }

    // For each frame row of `rows` but the last, the groups where it may
    // differ from the next (changes()), kept in `kept`, a row after another.
    const std::uint8_t* changesBetweenRows(const screen::Frame& frame, FrameSpan rows,
                                           std::vector<std::uint8_t>& kept) const
    {
        const auto groupCount = static_cast<std::size_t>(groups());
        kept.resize(static_cast<std::size_t>(rows.end - rows.begin) * groupCount);
        const auto rowOf = [&](int row) {
            return frame.pixels.data() + static_cast<std::ptrdiff_t>(row) * frame.widthPx;
        };
        for (int row = rows.begin; row + 1 < rows.end; ++row)
            changes(rowOf(row), rowOf(row + 1), kept.data() + static_cast<std::size_t>(row - rows.begin) * groupCount);
        return kept.data();
    }

    // The output row from frame rows `first` and `second` by their weights
    // (the second's 0 for a row of one frame row), over an output row that
    // shows rows whose bytes differ from these only in the groups that
    // `changed` and `alsoChanged` (when given) mark; all of it where
    // `changed` is null.
    void draw(const std::uint8_t* first, std::uint32_t firstWeight, const std::uint8_t* second,
              std::uint32_t secondWeight, std::uint8_t* out, const std::uint8_t* changed,
              const std::uint8_t* alsoChanged) const
    {
        const Rows rows{first, firstWeight, second, secondWeight};
        PairPixels pairs;
        int x = 0;
        for (int g = 0; g < groups(); ++g, x += static_cast<int>(kLanes)) {
            if (changed != nullptr && changed[g] == 0 && (alsoChanged == nullptr || alsoChanged[g] == 0))
                continue;
            const int base = bases_[g];
            if (first + base + kLanes + 1 > frameEnd_ || second + base + kLanes + 1 > frameEnd_)
                drawColumns(rows, x, x + static_cast<int>(kLanes), out);
            else
                drawGroup(rows, g, x, out, pairs);
        }
        drawColumns(rows, x, width_, out);
    }

private:
    static constexpr std::size_t kLanes = 16;

    struct Rows {
        const std::uint8_t* first;
        std::uint32_t firstWeight;
        const std::uint8_t* second;
        std::uint32_t secondWeight;
    };

    // Between two frame rows, each of one colour over a column (a row's
    // colours meeting the other's along an edge): the pixel of each pair of
    // colours, mixed when a column of the output row first needs it, those
    // known marked in `known`.
    struct PairPixels {
        std::array<std::uint32_t, 256> pixels;
        std::array<std::uint64_t, 4> known{};
    };

    // Group g of 16 columns, from output column x on, from the frame bytes
    // its columns take of both rows.
    void drawGroup(const Rows& rows, int g, int x, std::uint8_t* out, PairPixels& pairs) const
    {
        const int base = bases_[g];
        const v128_t low = wasm_i8x16_splat(0x0F);
        const v128_t lanes = wasm_v128_load(lanes_ + 2 * static_cast<std::size_t>(g) * kLanes);
        const v128_t steps = wasm_v128_load(lanes_ + (2 * static_cast<std::size_t>(g) + 1) * kLanes);
        const auto gather = [&](const std::uint8_t* row, v128_t& left, v128_t& right) {
            left = wasm_i8x16_swizzle(wasm_v128_and(wasm_v128_load(row + base), low), lanes);
            const v128_t next = wasm_i8x16_swizzle(wasm_v128_and(wasm_v128_load(row + base + 1), low), lanes);
            right = wasm_v128_bitselect(next, left, steps);
        };
        v128_t a = {}, b = {}, c = {}, d = {};
        gather(rows.first, a, b);
        if (rows.second == rows.first) {
            c = a;
            d = b;
        } else {
            gather(rows.second, c, d);
        }
        const v128_t eachPlain = wasm_v128_and(wasm_i8x16_eq(a, b), wasm_i8x16_eq(c, d));
        const v128_t plain = wasm_v128_and(eachPlain, wasm_i8x16_eq(a, c));
        std::uint8_t* const group = out + 4 * static_cast<std::ptrdiff_t>(x);
        const auto plainLanes = static_cast<std::uint32_t>(wasm_i8x16_bitmask(plain));
        if (plainLanes == 0xFFFF) {
            storePixels(a, group);
            return;
        }
        const auto eachPlainLanes = static_cast<std::uint32_t>(wasm_i8x16_bitmask(eachPlain));
        // One colour across in each row, as where a line meets the rows
        // beside it: all 16 columns are one pixel.
        const auto firstColour = wasm_u8x16_extract_lane(a, 0);
        const auto secondColour = wasm_u8x16_extract_lane(c, 0);
        const auto across = [](v128_t colours, std::uint8_t colour) {
            return wasm_i8x16_all_true(wasm_i8x16_eq(colours, wasm_i8x16_splat(static_cast<std::int8_t>(colour))));
        };
        if (eachPlainLanes == 0xFFFF && across(a, firstColour) && across(c, secondColour)) {
            const v128_t pixel = wasm_i32x4_splat(static_cast<std::int32_t>(pairOf(rows, firstColour, secondColour, pairs)));
            for (std::size_t i = 0; i < 4; ++i)
                wasm_v128_store(group + 16 * i, pixel);
            return;
        }
        storePixels(a, group);
        drawMixedLanes(rows, x, ~plainLanes & 0xFFFF, eachPlainLanes, a, c, out, pairs);
    }

    // The lanes `mixedLanes` of the group from output column x on, whose
    // colours are `first` in the first row and `second` in the second: each
    // mixed from its frame pixels, or, where each row is one colour over
    // it (`eachPlainLanes`), that pair of colours' pixel.
    void drawMixedLanes(const Rows& rows, int x, std::uint32_t mixedLanes, std::uint32_t eachPlainLanes, v128_t first,
                        v128_t second, std::uint8_t* out, PairPixels& pairs) const
    {
        alignas(16) std::array<std::uint8_t, kLanes> firstColours{};
        alignas(16) std::array<std::uint8_t, kLanes> secondColours{};
        wasm_v128_store(firstColours.data(), first);
        wasm_v128_store(secondColours.data(), second);
        for (; mixedLanes != 0; mixedLanes &= mixedLanes - 1) {
            const int lane = __builtin_ctz(mixedLanes);
            if ((eachPlainLanes >> lane & 1) == 0) {
                storeMixed(rows, x + lane, out);
                continue;
            }
            storePixel(out + 4 * static_cast<std::ptrdiff_t>(x + lane),
                       pairOf(rows, firstColours[static_cast<std::size_t>(lane)],
                              secondColours[static_cast<std::size_t>(lane)], pairs),
                       4);
        }
    }

    // The 16 pixels of the plain colours of indices `colours`.
    void storePixels(v128_t colours, std::uint8_t* out) const
    {
        const v128_t b0 = wasm_i8x16_swizzle(colourBytes_[0], colours);
        const v128_t b1 = wasm_i8x16_swizzle(colourBytes_[1], colours);
        const v128_t b2 = wasm_i8x16_swizzle(colourBytes_[2], colours);
        const v128_t b3 = wasm_i8x16_swizzle(colourBytes_[3], colours);
        const v128_t low01 = wasm_i8x16_shuffle(b0, b1, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
        const v128_t high01 = wasm_i8x16_shuffle(b0, b1, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
        const v128_t low23 = wasm_i8x16_shuffle(b2, b3, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
        const v128_t high23 = wasm_i8x16_shuffle(b2, b3, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
        wasm_v128_store(out, wasm_i16x8_shuffle(low01, low23, 0, 8, 1, 9, 2, 10, 3, 11));
        wasm_v128_store(out + 16, wasm_i16x8_shuffle(low01, low23, 4, 12, 5, 13, 6, 14, 7, 15));
        wasm_v128_store(out + 32, wasm_i16x8_shuffle(high01, high23, 0, 8, 1, 9, 2, 10, 3, 11));
        wasm_v128_store(out + 48, wasm_i16x8_shuffle(high01, high23, 4, 12, 5, 13, 6, 14, 7, 15));
    }

    // Columns x0..x1-1 one by one.
    void drawColumns(const Rows& rows, int x0, int x1, std::uint8_t* out) const
    {
        for (int x = x0; x < x1; ++x) {
            const ColumnPair& pair = pairs_[x];
            const std::uint8_t colour = rows.first[pair.source] & 0x0F;
            if ((rows.first[pair.source + pair.step] & 0x0F) == colour && (rows.second[pair.source] & 0x0F) == colour &&
                (rows.second[pair.source + pair.step] & 0x0F) == colour)
                storePixel(out + 4 * static_cast<std::ptrdiff_t>(x), plain_.pixels[colour], 4);
            else
                storeMixed(rows, x, out);
        }
    }

    // The pixel of a column of colour `first` in the first row and `second`
    // in the second, mixed once a row.
    std::uint32_t pairOf(const Rows& rows, std::uint8_t first, std::uint8_t second, PairPixels& pairs) const
    {
        const std::size_t pair = 16 * std::size_t{first} + second;
        if ((pairs.known[pair / 64] >> (pair % 64) & 1) == 0) {
            pairs.pixels[pair] = first == second ? plain_.pixels[first] : pairPixel(rows, first, second);
            pairs.known[pair / 64] |= std::uint64_t{1} << (pair % 64);
        }
        return pairs.pixels[pair];
    }

    // A column of colour `first` in the first row and `second` in the second.
    std::uint32_t pairPixel(const Rows& rows, std::size_t first, std::size_t second) const
    {
        const auto sum = [&](std::size_t channel) {
            return down_.mean.of(rows.firstWeight * plain_.sums[first][channel] +
                                 rows.secondWeight * plain_.sums[second][channel]);
        };
        return down_.format.pixel(sum(0), sum(1), sum(2));
    }

    // Column x mixed from the frame pixels it covers.
    void storeMixed(const Rows& rows, int x, std::uint8_t* out) const
    {
        static constexpr ChannelTable kChannels = channelTable();
        const ColumnPair& pair = pairs_[x];
        const auto across = [&](const std::array<std::uint32_t, 16>& channel, const std::uint8_t* row) {
            return pair.weight * channel[row[pair.source] & 0x0F] +
                   pair.nextWeight * channel[row[pair.source + pair.step] & 0x0F];
        };
        const auto sum = [&](const std::array<std::uint32_t, 16>& channel) {
            return down_.mean.of(rows.firstWeight * across(channel, rows.first) +
                                 rows.secondWeight * across(channel, rows.second));
        };
        storePixel(out + 4 * static_cast<std::ptrdiff_t>(x),
                   down_.format.pixel(sum(kChannels.red), sum(kChannels.green), sum(kChannels.blue)), 4);
    }

    const ColumnPair* pairs_;
    int width_;
    const PlainColours& plain_;
    const MixDown& down_;
    const std::uint8_t* frameEnd_;
    const std::uint8_t* lanes_ = nullptr;
    const int* bases_ = nullptr;
    std::array<v128_t, 4> colourBytes_{};
};
#endif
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
    makeTaps(frameWidthPx, area_.widthPx, columnTaps_);
    makeTaps(frameHeightPx, area_.heightPx, rowTaps_);
    columnPairs_.clear();
    if (columnTaps_.widest <= 2) {
        for (std::size_t x = 0; x + 1 < columnTaps_.start.size(); ++x) {
            const ScaleTap first = columnTaps_.taps[static_cast<std::size_t>(columnTaps_.start[x])];
            const bool two = columnTaps_.start[x + 1] - columnTaps_.start[x] == 2;
            const ScaleTap second = two ? columnTaps_.taps[static_cast<std::size_t>(columnTaps_.start[x]) + 1] : first;
            columnPairs_.push_back({first.source, two ? 1 : 0, static_cast<std::uint32_t>(first.weight),
                                    two ? static_cast<std::uint32_t>(second.weight) : 0});
        }
        columnsWithin_.assign(static_cast<std::size_t>(frameWidthPx) + 1, 0);
        std::size_t x = 0;
        for (int end = 0; end <= frameWidthPx; ++end) {
            while (x < columnPairs_.size() && columnPairs_[x].source + columnPairs_[x].step < end)
                ++x;
            columnsWithin_[static_cast<std::size_t>(end)] = static_cast<int>(x);
        }
    }
    wholeMultiple_ = area_.widthPx >= screen::kScreenWidthPx && area_.widthPx % screen::kScreenWidthPx == 0 &&
                     area_.heightPx % screen::kScreenHeightPx == 0;
    mean_ = MeanDivisor(static_cast<std::uint32_t>(frameWidthPx) * static_cast<std::uint32_t>(frameHeightPx));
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

std::uint8_t* PictureScaler::areaRow(const OutputPicture& output, int y, int outX0) const
{
    return output.pixels + static_cast<std::ptrdiff_t>(area_.yPx + y) * output.pitchBytes +
           static_cast<std::ptrdiff_t>(area_.xPx + outX0) * output.bytesPerPixel;
}

// Output rows that show the same frame row as the row above them are copies
// of it: at a whole multiple of the frame, all but one row of each square.
screen::FrameRect PictureScaler::outputRectOf(const screen::FrameRect& part, int frameWidthPx, int frameHeightPx,
                                              int outputWidthPx, int outputHeightPx)
{
    if (frameWidthPx <= 0 || frameHeightPx <= 0 || outputWidthPx <= 0 || outputHeightPx <= 0)
        return {};
    layOut(frameWidthPx, frameHeightPx, outputWidthPx, outputHeightPx);
    const int x0 = std::clamp(part.xPx, 0, frameWidthPx);
    const int y0 = std::clamp(part.yPx, 0, frameHeightPx);
    const int x1 = std::clamp(part.xPx + part.widthPx, x0, frameWidthPx);
    const int y1 = std::clamp(part.yPx + part.heightPx, y0, frameHeightPx);
    const AreaPart drawn = areaPart(true, x0, y0, x1, y1);
    if (drawn.x0 >= drawn.x1 || drawn.y0 >= drawn.y1)
        return {};
    return {area_.xPx + drawn.x0, area_.yPx + drawn.y0, drawn.x1 - drawn.x0, drawn.y1 - drawn.y0};
}

// Mixed, an output pixel shows every frame pixel it covers; else the one
// under its centre.
PictureScaler::AreaPart PictureScaler::areaPart(bool hasChannels, int x0, int y0, int x1, int y1) const
{
    if (hasChannels && !wholeMultiple_)
        return {columnTaps_.first[static_cast<std::size_t>(x0)], rowTaps_.first[static_cast<std::size_t>(y0)],
                columnTaps_.end[static_cast<std::size_t>(x1)], rowTaps_.end[static_cast<std::size_t>(y1)]};
    return {firstColumn_[static_cast<std::size_t>(x0)], firstRow_[static_cast<std::size_t>(y0)],
            firstColumn_[static_cast<std::size_t>(x1)], firstRow_[static_cast<std::size_t>(y1)]};
}

screen::FrameRect PictureScaler::drawPart(const screen::Frame& frame, const OutputColours& colours,
                                          const OutputPicture& output, int x0, int y0, int x1, int y1)
{
    const auto [outX0, outY0, outX1, outY1] = areaPart(colours.hasChannels, x0, y0, x1, y1);
    if (outX0 >= outX1 || outY0 >= outY1)
        return {};
    if (colours.hasChannels && !wholeMultiple_) {
        drawMixed(frame, colours, output, outX0, outY0, outX1, outY1);
        return {area_.xPx + outX0, area_.yPx + outY0, outX1 - outX0, outY1 - outY0};
    }
    const int count = outX1 - outX0;
    const int bytesPerPixel = output.bytesPerPixel;
    const std::size_t rowBytes = static_cast<std::size_t>(count) * static_cast<std::size_t>(bytesPerPixel);
    const int* columns = sourceColumn_.data() + outX0;
    std::uint8_t* previous = nullptr;
    for (int y = outY0; y < outY1; ++y) {
        std::uint8_t* out = areaRow(output, y, outX0);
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

// The mean of weighted channels whose weights add up to `total`, rounded
// to the nearest (halves up), by a multiplication and a shift: with
// 2^shift >= 512 * total^2 and factor = floor(2^shift / total) + 1, the
// product of any sum below 256 * total differs from sum * 2^shift / total
// by less than 2^shift / total, so the shift keeps its whole part exactly.
MeanDivisor::MeanDivisor(std::uint32_t total)
    : half_(total / 2)
{
    int bits = 0;
    while ((std::uint64_t{1} << bits) < total)
        ++bits;
    shift_ = 9 + 2 * bits;
    factor_ = (std::uint64_t{1} << shift_) / std::max<std::uint32_t>(total, 1) + 1;
}

// Each output pixel the mean of the frame pixels under it, weighted by the
// product of its column's and its row's taps. Each frame row the part
// needs is mixed across once, into the columns of the part, and kept while
// output rows cover it; the output rows then mix those rows down.
void PictureScaler::drawMixed(const screen::Frame& frame, const OutputColours& colours, const OutputPicture& output,
                              int outX0, int outY0, int outX1, int outY1)
{
#ifdef __wasm_simd128__
    if (area_.widthPx > frame.widthPx && area_.heightPx > frame.heightPx && output.bytesPerPixel == 4) {
        drawScaledUp(frame, colours, output, outX0, outY0, outX1, outY1);
        return;
    }
#endif
    const int width = outX1 - outX0;
    makeMixedRowSlots(width);
    const PartColours part(colours, frame.widthPx, mean_);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(output.bytesPerPixel);
    const AlikeRows alike(frame, spanCovered(columnTaps_, outX0, outX1), spanCovered(rowTaps_, outY0, outY1),
                          alikeRuns_);

    // An output row whose frame rows are all the same is that frame row, as
    // if it covered it alone; one like the output row above it is a copy of
    // it.
    // Scaled up, each frame row is mixed across and down once, into a row
    // of its own; an output row of that frame row alone is a copy of it, and
    // one between two frame rows a copy of the first but for the columns
    // where they differ.
    const bool scaledUp = rowTaps_.widest <= 2;
    const auto draw = [&](std::uint8_t* out, const std::uint8_t*, int, const ScaleTap* taps, std::size_t count,
                          int plainRow) {
        const MixedRows rows = frameRowsOf(frame, outX0, outX1, taps, plainRow >= 0 ? 1 : count, plainRow);
        if (!scaledUp) {
            mixDownAs(output.bytesPerPixel, rows, width, part.down, out);
            return;
        }
        bool toDraw = false;
        std::uint8_t* alone = drawnRowSlot(rows.plain[0], width, output.bytesPerPixel, toDraw);
        mixDownFromFirstAlone(rows, static_cast<std::uint32_t>(frame.heightPx), alone, toDraw, width, part.down,
                              output.bytesPerPixel, out);
    };
    walkMixedRows(rowTaps_, alike, outY0, outY1, rowBytes, [&](int y) { return areaRow(output, y, outX0); }, draw);
}

#ifdef __wasm_simd128__
// Scaled up along both axes into four-byte pixels: each output row is a
// copy of the one above where they show the same frame rows, else written
// once from its one or two frame rows.
void PictureScaler::drawScaledUp(const screen::Frame& frame, const OutputColours& colours,
                                 const OutputPicture& output, int outX0, int outY0, int outX1, int outY1)
{
    const int width = outX1 - outX0;
    const PartColours part(colours, frame.widthPx, mean_);
    const FrameSpan frameRows = spanCovered(rowTaps_, outY0, outY1);
    const AlikeRows alike(frame, spanCovered(columnTaps_, outX0, outX1), frameRows, alikeRuns_);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    const ScaledUpRows rows(columnPairs_, outX0, width, part.plain, part.down,
                            frame.pixels.data() + frame.pixels.size(), simdLanes_, simdBases_);
    const auto rowOf = [&](int source) {
        return frame.pixels.data() + static_cast<std::ptrdiff_t>(source) * frame.widthPx;
    };
    // Where each frame row's bytes differ from the next one's, by group.
    const std::uint8_t* changes = rows.changesBetweenRows(frame, frameRows, simdChanges_);
    const auto changesAfter = [&](int row) {
        return changes + static_cast<std::size_t>(row - frameRows.begin) * static_cast<std::size_t>(rows.groups());
    };
    // An output row is the one above it where they show the same frame
    // rows; else a copy of it with the groups where their frame rows differ
    // drawn again.
    const auto draw = [&](std::uint8_t* out, const std::uint8_t* previous, int previousFirst, const ScaleTap* taps,
                          std::size_t count, int plainRow) {
        const int tapLast = taps[count - 1].source;
        const std::uint8_t* changed = nullptr;
        const std::uint8_t* alsoChanged = nullptr;
        // (A group whose bytes are the same in all the frame rows of both
        // output rows shows that row mixed across in both.)
        if (previous != nullptr && tapLast > previousFirst && tapLast - previousFirst <= 2) {
            std::memcpy(out, previous, rowBytes);
            changed = changesAfter(previousFirst);
            alsoChanged = tapLast - previousFirst == 2 ? changesAfter(previousFirst + 1) : nullptr;
        }
        if (plainRow >= 0)
            rows.draw(rowOf(plainRow), static_cast<std::uint32_t>(frame.heightPx), rowOf(plainRow), 0, out, changed,
                      alsoChanged);
        else
            rows.draw(rowOf(taps[0].source), static_cast<std::uint32_t>(taps[0].weight), rowOf(taps[1].source),
                      static_cast<std::uint32_t>(taps[1].weight), out, changed, alsoChanged);
    };
    walkMixedRows(rowTaps_, alike, outY0, outY1, rowBytes, [&](int y) { return areaRow(output, y, outX0); }, draw);
}
#endif

void PictureScaler::makeMixedRowSlots(int width)
{
    const auto slots = static_cast<std::size_t>(std::max(rowTaps_.widest, 1));
    mixedRows_.resize(slots * static_cast<std::size_t>(width) * 3);
    plainColumns_.resize(slots * static_cast<std::size_t>(width));
    mixedRowOf_.assign(slots, -1);
    drawnRowOf_.assign(slots, -1);
    drawnRows_.resize(slots * static_cast<std::size_t>(width) * 4);
    tapRows_.resize(slots);
    tapPlain_.resize(slots);
    tapWeights_.resize(slots);
}

std::size_t PictureScaler::mixedRow(const screen::Frame& frame, int source, int outX0, int outX1)
{
    const auto width = static_cast<std::size_t>(outX1 - outX0);
    const std::size_t slot = static_cast<std::size_t>(source) % mixedRowOf_.size();
    if (mixedRowOf_[slot] != source) {
        mixedRowOf_[slot] = source;
        mixAcross(frame.pixels.data() + static_cast<std::ptrdiff_t>(source) * frame.widthPx, outX0, outX1,
                  mixedRows_.data() + slot * width * 3, plainColumns_.data() + slot * width);
    }
    return slot;
}

std::uint8_t* PictureScaler::drawnRowSlot(const std::uint8_t* plain, int width, int bytesPerPixel, bool& toDraw)
{
    const auto slot = static_cast<std::size_t>(plain - plainColumns_.data()) / static_cast<std::size_t>(width);
    toDraw = drawnRowOf_[slot] != mixedRowOf_[slot];
    drawnRowOf_[slot] = mixedRowOf_[slot];
    return drawnRows_.data() + slot * static_cast<std::size_t>(width) * static_cast<std::size_t>(bytesPerPixel);
}

MixedRows PictureScaler::frameRowsOf(const screen::Frame& frame, int outX0, int outX1, const ScaleTap* taps,
                                     std::size_t count, int plainRow)
{
    const auto width = static_cast<std::size_t>(outX1 - outX0);
    for (std::size_t r = 0; r < count; ++r) {
        const std::size_t slot = mixedRow(frame, taps[r].source, outX0, outX1);
        tapRows_[r] = mixedRows_.data() + slot * width * 3;
        tapPlain_[r] = plainColumns_.data() + slot * width;
        tapWeights_[r] =
            plainRow >= 0 ? static_cast<std::uint32_t>(frame.heightPx) : static_cast<std::uint32_t>(taps[r].weight);
    }
    return MixedRows{tapRows_.data(), tapPlain_.data(), tapWeights_.data(), count};
}

// The frame row's pixels mixed across into output columns x0..x1-1 of the
// area: for each, its colour index where all its frame pixels have the same
// one, else kMixedColumn and its three channels weighted by its column's
// taps.
void PictureScaler::mixAcross(const std::uint8_t* pixels, int x0, int x1, std::uint32_t* mixed,
                              std::uint8_t* plain) const
{
    if (columnTaps_.widest <= 2) {
        mixAcrossScaledUp(pixels, x0, x1, mixed, plain);
        return;
    }
    static constexpr ChannelTable kChannels = channelTable();
    for (int x = x0; x < x1; ++x, mixed += 3, ++plain) {
        std::uint32_t red = 0, green = 0, blue = 0;
        const int begin = columnTaps_.start[static_cast<std::size_t>(x)];
        const int end = columnTaps_.start[static_cast<std::size_t>(x) + 1];
        auto colour = static_cast<std::uint8_t>(pixels[columnTaps_.taps[static_cast<std::size_t>(begin)].source] & 0x0F);
        for (int c = begin; c < end; ++c) {
            const ScaleTap tap = columnTaps_.taps[static_cast<std::size_t>(c)];
            const auto index = static_cast<std::uint8_t>(pixels[tap.source] & 0x0F);
            if (index != colour)
                colour = kMixedColumn;
            const auto weight = static_cast<std::uint32_t>(tap.weight);
            red += weight * kChannels.red[index];
            green += weight * kChannels.green[index];
            blue += weight * kChannels.blue[index];
        }
        *plain = colour;
        mixed[0] = red;
        mixed[1] = green;
        mixed[2] = blue;
    }
}

// Scaled up: each output column takes one frame column, or two beside each
// other. Frame columns of one colour come in runs: the output columns that
// take only columns of a run are that colour, set at once.
void PictureScaler::mixAcrossScaledUp(const std::uint8_t* pixels, int x0, int x1, std::uint32_t* mixed,
                                      std::uint8_t* plain) const
{
    static constexpr ChannelTable kChannels = channelTable();
    for (int x = x0; x < x1;) {
        const ColumnPair pair = columnPairs_[static_cast<std::size_t>(x)];
        const auto a = static_cast<std::uint8_t>(pixels[pair.source] & 0x0F);
        const auto b = static_cast<std::uint8_t>(pixels[pair.source + pair.step] & 0x0F);
        if (a == b) {
            int after = pair.source + pair.step + 1;
            while (after < frameWidthPx_ && (pixels[after] & 0x0F) == a)
                ++after;
            const int end = std::min(x1, columnsWithin_[static_cast<std::size_t>(after)]);
            std::memset(plain + (x - x0), a, static_cast<std::size_t>(end - x));
            x = end;
            continue;
        }
        std::uint32_t* at = mixed + 3 * static_cast<std::size_t>(x - x0);
        plain[x - x0] = kMixedColumn;
        at[0] = pair.weight * kChannels.red[a] + pair.nextWeight * kChannels.red[b];
        at[1] = pair.weight * kChannels.green[a] + pair.nextWeight * kChannels.green[b];
        at[2] = pair.weight * kChannels.blue[a] + pair.nextWeight * kChannels.blue[b];
        ++x;
    }
}

}  // namespace xword::platform
