/*
 * Copies the constant clue tables into owned strings and hands them out by reference, so a held
 * reference shows later clears and refills.
 */
#include "puzzle/clue_texts.hpp"

#include "puzzle/content.hpp"

namespace xword::puzzle {

void ClueTexts::clear()
{
    across_.fill("");
    down_.fill("");
}

void ClueTexts::fillClueTexts()
{
    for (std::size_t word = 1; word <= kWordCount; ++word) {
        across_[word] = std::string(kAcrossClueTexts[word]);
        down_[word] = std::string(kDownClueTexts[word]);
    }
}

const std::string& ClueTexts::text(Direction direction, int word) const
{
    // Entry 0 is never filled, so a bad index reads "".
    const auto index = static_cast<std::size_t>(isWord(word) ? word : 0);
    return direction == Direction::Across ? across_[index] : down_[index];
}

}  // namespace xword::puzzle
