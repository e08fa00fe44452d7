#pragma once

// The puzzle itself: the clue texts of the 29 across and 29 down words and the
// solution grid as the solution panel prints it.

#include <array>
#include <string_view>

namespace xword::puzzle {

// Indexed by across word index 1 to 29; entry 0 is unused.
inline constexpr std::array<std::string_view, 30> kAcrossClueTexts{
    "",
    "Scent",                              //  1 ODOR
    "Tub",                                //  2 BATH
    "Show to be correct",                 //  3 PROVE
    "Throbbed with pain",                 //  4 ACHED
    "Chopped very finely",                //  5 MINCED
    "Mt. range",                          //  6 SIERRA
    "Logger's tool",                      //  7 AXE
    "Eminent",                            //  8 NOTED
    "Say no to (informal)",               //  9 NIX
    "Polite form of address",             // 10 SIR
    "Not feeling well or healthy",        // 11 ILL
    "Low islets",                         // 12 KEYS
    "Fish eggs served as caviar",         // 13 ROE
    "Clearance",                          // 14 SALE
    "Victory",                            // 15 TRIUMPH
    "Full of blood and guts",             // 16 GORY
    "Large African antelope",             // 17 GNU
    "Heroic",                             // 18 EPIC
    "Frozen water on a river",            // 19 ICE
    "Lyric verse",                        // 20 ODE
    "Was in charge",                      // 21 LED
    "Poodle or beagle for one",           // 22 BREED
    "Clear of pests or vermin",           // 23 RID
    "Grubs and maggots for example",      // 24 LARVAE
    "Walk very softly",                   // 25 TIPTOE
    "Fasteners",                          // 26 NAILS
    "Unguent",                            // 27 CREAM
    "A weal",                             // 28 WELT
    "Mend",                               // 29 HEAL
};

// Indexed by down word index 1 to 29; entry 0 is unused.
inline constexpr std::array<std::string_view, 30> kDownClueTexts{
    "",
    "Mean",                               //  1 ORNERY
    "Mr. Halliday",                       //  2 DOC
    "Cooker",                             //  3 OVEN
    "Do over",                            //  4 REDO
    "Army installation",                  //  5 BASE
    "Sharp",                              //  6 ACID
    "Certain article",                    //  7 THE
    "Belly wall rupture",                 //  8 HERNIA
    "Impish sprite",                      //  9 PIXIE
    "Boring device",                      // 10 DRILL
    "Cover",                              // 11 MASK
    "Wheel's shaft",                      // 12 AXLE
    "Beat badly",                         // 13 TROUNCE
    "Pig's home",                         // 14 STY
    "Fix the outcome of",                 // 15 RIG
    "Ostrich's flightless kin",           // 16 EMU
    "Not he",                             // 17 SHE
    "Fish organ",                         // 18 GILL
    "Vast body of salt water",            // 19 OCEAN
    "Remap",                              // 20 REDRAW
    "Grand door",                         // 21 PORTAL
    "Phrase",                             // 22 IDIOM
    "Give ground",                        // 23 CEDE
    "A dance",                            // 24 BALL
    "Lie down",                           // 25 REST
    "Engrave a plate",                    // 26 ETCH
    "Dreadful",                           // 27 DIRE
    "Try to beat",                        // 28 VIE
    "Green seed that grows in pods",      // 29 PEA
};

// Indexed 1 to 13 for grid rows 0 to 12; entry 0 is unused. Code page 437: column c
// sits at position 2c + 1, 0xDB is the full block of a black square.
inline constexpr std::array<std::string_view, 14> kSolutionRows{
    "",
    " \xDB\xDB\xDB O D O R \xDB B A T H \xDB\xDB\xDB ",
    " \xDB P R O V E \xDB A C H E D \xDB ",
    " M I N C E D \xDB S I E R R A ",
    " A X E \xDB N O T E D \xDB N I X ",
    " S I R \xDB \xDB \xDB R \xDB \xDB \xDB I L L ",
    " K E Y S \xDB R O E \xDB S A L E ",
    " \xDB \xDB \xDB T R I U M P H \xDB \xDB \xDB ",
    " G O R Y \xDB G N U \xDB E P I C ",
    " I C E \xDB \xDB \xDB C \xDB \xDB \xDB O D E ",
    " L E D \xDB B R E E D \xDB R I D ",
    " L A R V A E \xDB T I P T O E ",
    " \xDB N A I L S \xDB C R E A M \xDB ",
    " \xDB\xDB\xDB W E L T \xDB H E A L \xDB\xDB\xDB ",
};

}  // namespace xword::puzzle
