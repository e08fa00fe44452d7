#pragma once

// The publisher's lines of the title, advertising and closing screens. Each one
// fills its place on the screen exactly, blanks included.

#include <string_view>

namespace xword::promo {

// Title screen.
inline constexpr std::string_view kPublisherCreditLine{  // 33 wide, row 13, in the box under the game's name
    "Copyright (C) 1995 by Verrand Osk"};
inline constexpr std::string_view kReproductionNotice{  // 70 wide, row 17
    "This Freeware Puzzle May Not Be Reproduced In A Newspaper Or Magazine "};
inline constexpr std::string_view kTitleFaxLine{  // 31 wide, row 25, under the rent offer
    "      Fax (416) 555-0147       "};
inline constexpr std::string_view kTitleEmailLine{  // 31 wide, row 26
    "     E-Mail Node 1:234/567     "};

// Advertising panel beside the grid.
inline constexpr std::string_view kPanelFaxLine{  // 29 wide, row 17
    "     Fax (416) 555-0147      "};
inline constexpr std::string_view kPanelEmailLine{  // 29 wide, row 18
    "    E-Mail Node 1:234/567    "};

// Graphics closing screen, under "To Advertise Here".
inline constexpr std::string_view kClosingFaxLine{  // 41 wide, row 2
    " Contact Verrand Osk, Fax (416) 555-0147 "};
inline constexpr std::string_view kClosingEmailLine{  // 41 wide, row 3
    "          E-Mail Node 1:234/567          "};

// Text closing screen, the publisher's address under "Verrand Osk".
inline constexpr std::string_view kPublisherStreet{  // 34 wide, row 8
    "       47 Tamarack Crescent       "};
inline constexpr std::string_view kPublisherPostalCode{  // 34 wide, row 9
    "  Port Quillan, Ontario  Z9Z 9Z9  "};
inline constexpr std::string_view kPublisherCountry{  // 34 wide, row 10
    "              Canada              "};
inline constexpr std::string_view kPublisherEmail{  // 34 wide, row 11
    "      E-Mail Node 1:234/567       "};

}  // namespace xword::promo
