#pragma once
// Screens made of texts at character cells: a table of segments, each a
// text at a row and column (from 1) in a colour, printed in order by one
// helper.

#include <span>
#include <string_view>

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

}  // namespace xword::screen
