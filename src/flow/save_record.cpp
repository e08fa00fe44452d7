/*
 * Converts a player grid and its cursor cell to and from a save's bytes, where a letter's position
 * in the first line alone tells its cell.
 */
#include "flow/save_record.hpp"

#include "screen/number.hpp"
#include "screen/text_input.hpp"

namespace xword::flow {

namespace {

constexpr char kEmptyMarker = '\xFF';
constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

std::optional<SaveRecord> readSaveRecord(std::string_view bytes)
{
    screen::TextInput input{std::string(bytes)};
    const std::optional<std::string> record = input.readLine();
    if (!record)
        return std::nullopt;
    SaveRecord saved;
    // No line 2, or one that is no number, leaves the cell at 0.
    input.readNumber(saved.cell);
    // A record of 3 markers starts out true here, while a full one needs a character other than
    // the marker to become true below.
    saved.hasContent = record->size() < static_cast<std::size_t>(puzzle::kCellCount);
    for (int k = 1; k <= puzzle::kCellCount; ++k) {
        const auto index = static_cast<std::size_t>(k - 1);
        if (index >= record->size())
            break;
        const char character = (*record)[index];
        if (character == kEmptyMarker)
            continue;
        saved.hasContent = true;
        saved.grid.setContents(k, std::string(1, character));
    }
    return saved;
}

std::string writeSaveRecord(const puzzle::PlayerGrid& grid, int cell)
{
    std::string bytes;
    for (int k = 1; k <= puzzle::kCellCount; ++k) {
        const std::string& contents = grid.contents(k);
        // An empty cell still takes one byte; without it each later letter would load one cell too
        // early.
        bytes += contents.empty() ? std::string(1, kEmptyMarker) : contents;
    }
    bytes += kLineEnd;
    bytes += screen::formatNumber(cell).value_or("");
    bytes += kLineEnd;
    return bytes;
}

}  // namespace xword::flow
