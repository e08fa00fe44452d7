#pragma once
// A save file the player brings to the page from elsewhere (a window's
// xword11.sav, or one the page gave as a download), checked before the page
// offers it as the game's saved game: read by the game's own save reader, at
// most as large as the game reads, and shaped as the game writes a save.

#include <string_view>

namespace xword::platform {

enum class CarriedSave {
    Save,      // the game reads it as its saved game
    TooLarge,  // larger than the game reads
    NotASave,  // no grid record, a character the game never writes into a
               // cell, or a cursor's cell outside the grid
};

CarriedSave checkCarriedSave(std::string_view bytes);

}  // namespace xword::platform
