// The web page's keyboard events as the game's key presses: by the text a
// key types, by a key's name, the keypad by its place, and the keys that
// stay with the browser.

#include <gtest/gtest.h>

#include <optional>

#include "platform/web/web_keys.hpp"

namespace xword::platform {
namespace {

using screen::HostInput;
using screen::HostInputCode;

struct Case {
    WebKeyEvent event;
    std::optional<HostInputCode> code;  // nothing: the game gets no key
    std::uint8_t character = 0;
};

TEST(WebKeys, EachClassOfKeyGivesTheGameItsKeyOrNothing)
{
    const Case cases[] = {
        {{"a", "KeyA"}, HostInputCode::Character, 'a'},
        {{"A", "KeyA", true}, HostInputCode::Character, 'A'},
        {{"q", "KeyA"}, HostInputCode::Character, 'q'},           // the layout decides: by the text
        {{" ", "Space"}, HostInputCode::Character, ' '},
        {{"\\", "Backslash"}, HostInputCode::Character, '\\'},
        {{"\xC3\xA9", "KeyE"}, HostInputCode::Character, 0x82},   // é in code page 437
        {{"\xE2\x82\xAC", "KeyE"}, std::nullopt},               // € has no place there
        {{"Escape", "Escape"}, HostInputCode::Escape},
        {{"Enter", "Enter"}, HostInputCode::Enter},
        {{"ArrowUp", "ArrowUp"}, HostInputCode::Up},
        {{"ArrowLeft", "ArrowLeft"}, HostInputCode::Left},
        {{"PageDown", "PageDown"}, HostInputCode::PageDown},
        {{"Delete", "Delete"}, HostInputCode::Delete},
        {{"F1", "F1"}, HostInputCode::F1},
        {{"F10", "F10"}, HostInputCode::F10},
        // The keypad by its place, whatever the browser's own Num Lock made of it.
        {{"6", "Numpad6"}, HostInputCode::Keypad6},
        {{"ArrowRight", "Numpad6"}, HostInputCode::Keypad6},
        {{"Delete", "NumpadDecimal"}, HostInputCode::KeypadPeriod},
        {{"Enter", "NumpadEnter"}, HostInputCode::KeypadEnter},
        {{"NumLock", "NumLock"}, HostInputCode::NumLock},
        {{"CapsLock", "CapsLock"}, HostInputCode::CapsLock},
        // What stays with the browser, and what is no key of the game's.
        {{"F5", "F5"}, std::nullopt},
        {{"F11", "F11"}, std::nullopt},
        {{"F12", "F12"}, std::nullopt},
        {{"a", "KeyA", false, true}, std::nullopt},
        {{"Enter", "Enter", false, false, true}, std::nullopt},
        {{"c", "KeyC", false, false, false, true}, std::nullopt},
        {{"6", "Numpad6", false, true}, std::nullopt},
        {{"Shift", "ShiftLeft", true}, std::nullopt},
        {{"Dead", "Quote"}, std::nullopt},
        {{"Unidentified", ""}, std::nullopt},
        // AltGr, which Windows reports as Ctrl+Alt: the character it types.
        {{"\\", "Minus", false, true, true, false, true}, HostInputCode::Character, '\\'},  // German AltGr+ß
        {{"\\", "Digit8", false, true, true, false, true}, HostInputCode::Character, '\\'}, // French AltGr+8
        {{"\\", "IntlBackslash", false, false, false, false, true}, HostInputCode::Character, '\\'},
        {{"\xE2\x82\xAC", "KeyE", false, true, true, false, true}, std::nullopt},  // € has no place
        // AltGr as Ctrl+Alt without the AltGraph state: the character its
        // character event typed, unless that is the key's own (a shortcut).
        {{"\\", "Minus", false, true, true, false, false, true}, HostInputCode::Character, '\\'},  // German AltGr+ß
        {{"@", "KeyQ", false, true, true, false, false, true}, HostInputCode::Character, '@'},     // German AltGr+Q
        {{"{", "Digit7", false, true, true, false, false, true}, HostInputCode::Character, '{'},   // German AltGr+7
        {{"\\", "Minus", false, true, true}, std::nullopt},
        {{"t", "KeyT", false, true, true, false, false, true}, std::nullopt},
        {{"T", "KeyT", true, true, true, false, false, true}, std::nullopt},
        {{"8", "Digit8", false, true, true, false, false, true}, std::nullopt},
        {{"\\", "Minus", false, true, true, true, false, true}, std::nullopt},
        // Ctrl+Alt that types nothing, and AltGr with Meta, stay with the browser.
        {{"Dead", "BracketRight", false, true, true, false, true}, std::nullopt},
        {{"ArrowLeft", "ArrowLeft", false, true, true, false, true}, std::nullopt},
        {{"t", "KeyT", false, true, true}, std::nullopt},
        {{"\\", "Minus", false, false, false, true, true}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<HostInput> key = webKey(c.event);
        ASSERT_EQ(key.has_value(), c.code.has_value()) << c.event.key << " / " << c.event.code;
        if (!key)
            continue;
        EXPECT_EQ(key->code, *c.code) << c.event.key << " / " << c.event.code;
        EXPECT_EQ(key->character, c.character) << c.event.key;
        EXPECT_EQ(key->shift, c.event.shift) << c.event.key;
    }
}

TEST(WebKeys, BrowserKeysKeepTheirDefault)
{
    EXPECT_TRUE(staysWithTheBrowser({"F5", "F5"}));
    EXPECT_TRUE(staysWithTheBrowser({"r", "KeyR", false, true}));
    EXPECT_TRUE(staysWithTheBrowser({"Tab", "Tab", false, false, true}));
    EXPECT_FALSE(staysWithTheBrowser({"Tab", "Tab"}));
    EXPECT_FALSE(staysWithTheBrowser({"ArrowDown", "ArrowDown"}));
    EXPECT_FALSE(staysWithTheBrowser({"@", "KeyQ", false, true, true, false, true}));
    EXPECT_TRUE(staysWithTheBrowser({"@", "KeyQ", false, true, true}));
}

}  // namespace
}  // namespace xword::platform
