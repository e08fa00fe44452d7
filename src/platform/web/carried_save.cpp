/*
 * Checks a save in stages, each relying on the one before: size, then parsing, then the cursor's
 * cell, then the contents of every grid cell. The first failure decides the answer.
 */
#include "platform/web/carried_save.hpp"

#include <optional>
#include <string>

#include "flow/save_record.hpp"
#include "puzzle/grid.hpp"
#include "screen/file_channel.hpp"

namespace xword::platform {

namespace {

// What the game writes into a cell: nothing, or one letter A to Z.
bool writtenByTheGame(const std::string& contents)
{
    return contents.empty() || (contents.size() == 1 && contents[0] >= 'A' && contents[0] <= 'Z');
}

}  // namespace

CarriedSave checkCarriedSave(std::string_view bytes)
{
    if (bytes.size() > screen::FileChannel::kMaxInputBytes)
        return CarriedSave::TooLarge;
    const std::optional<flow::SaveRecord> record = flow::readSaveRecord(bytes);
    // The empty record is ruled out first, as the later tests dereference it. Cells count from 1.
    if (!record || record->cell < 1 || record->cell > puzzle::kCellCount)
        return CarriedSave::NotASave;
    for (int k = 1; k <= puzzle::kCellCount; ++k) {
        if (!writtenByTheGame(record->grid.contents(k)))
            return CarriedSave::NotASave;
    }
    return CarriedSave::Save;
}

}  // namespace xword::platform
