#pragma once
// Screens made of texts at character cells: a table of segments, each a
// text at a row and column (from 1) in a colour, printed in order by one
// helper.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screen/display.hpp"

namespace xword::screen {

// Row of a segment that goes on where the one before it ended.
inline constexpr int kSamePlace = 0;

struct TextSegment {
    int row = kSamePlace;
    int column = 1;
    // kDefaultColour keeps the colour in force.
    int colour = kDefaultColour;
    std::string_view text;
    LineEnd end = LineEnd::No;
};

// Prints each segment: first its colour, if it names one, then its place,
// if it has one, then its text.
inline void printSegments(Display& display, std::span<const TextSegment> segments)
{
    for (const TextSegment& segment : segments) {
        if (segment.colour != kDefaultColour)
            display.setColour(segment.colour);
        if (segment.row != kSamePlace)
            display.setTextPosition(segment.row, segment.column);
        display.print(segment.text, segment.end);
    }
}

// How the rows of a table of segments are told as text.
enum class Rows : std::uint8_t {
    Apart,   // a line for each row
    Joined,  // one line, the rows one after another
};

// The texts of the segments as lines, for a host that tells the screen in
// words: the segments of one row together, blanks at either end dropped, a
// run of blanks as one, rows with no text left out. Code page 437 bytes are
// kept as they are.
inline std::vector<std::string> segmentLines(std::span<const TextSegment> segments, Rows rows = Rows::Apart)
{
    std::vector<std::string> lines;
    std::string line;
    int row = kSamePlace;
    // Segments printed at a place of their own stand apart; one that goes on
    // where the last ended goes on in the same word unless a blank is between.
    bool blank = false;
    const auto endLine = [&] {
        if (!line.empty())
            lines.push_back(std::move(line));
        line.clear();
    };
    for (const TextSegment& segment : segments) {
        if (segment.row != kSamePlace && segment.row != row) {
            if (rows == Rows::Apart)
                endLine();
            row = segment.row;
        }
        if (segment.row != kSamePlace)
            blank = true;
        for (const char c : segment.text) {
            if (c == ' ') {
                blank = true;
                continue;
            }
            if (blank && !line.empty())
                line += ' ';
            blank = false;
            line += c;
        }
    }
    endLine();
    return lines;
}

// Appends the lines of a table, or of a part of one, to `lines`.
inline void appendLines(std::vector<std::string>& lines, std::span<const TextSegment> segments,
                        Rows rows = Rows::Apart)
{
    std::vector<std::string> more = segmentLines(segments, rows);
    lines.insert(lines.end(), more.begin(), more.end());
}

// The lines of several tables, one table after another.
inline std::vector<std::string> tableLines(std::initializer_list<std::span<const TextSegment>> tables)
{
    std::vector<std::string> lines;
    for (const std::span<const TextSegment> segments : tables)
        appendLines(lines, segments);
    return lines;
}

}  // namespace xword::screen
