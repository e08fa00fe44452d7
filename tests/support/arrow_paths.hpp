#pragma once
// The shortest run of cursor moves from one cell to another, found over the
// puzzle's own moves (Up, Down, Left, Right tried in that order).

#include <map>
#include <vector>

#include "puzzle/moves.hpp"

namespace xword::testing {

inline std::vector<puzzle::Heading> headingsBetween(int from, int to)
{
    constexpr puzzle::Heading kHeadings[] = {puzzle::Heading::Up, puzzle::Heading::Down, puzzle::Heading::Left,
                                             puzzle::Heading::Right};
    std::map<int, std::pair<int, puzzle::Heading>> cameFrom{{from, {0, puzzle::Heading::Up}}};
    std::vector<int> frontier{from};
    for (std::size_t next = 0; next < frontier.size() && !cameFrom.contains(to); ++next) {
        for (const puzzle::Heading heading : kHeadings) {
            const int target = puzzle::moveTarget(frontier[next], heading);
            if (cameFrom.try_emplace(target, frontier[next], heading).second)
                frontier.push_back(target);
        }
    }
    std::vector<puzzle::Heading> path;
    for (int cell = to; cell != from; cell = cameFrom.at(cell).first)
        path.insert(path.begin(), cameFrom.at(cell).second);
    return path;
}

}  // namespace xword::testing
