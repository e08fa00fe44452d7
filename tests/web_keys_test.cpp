// The web page's keyboard events as the game's key presses: by the text a
// key types, by a key's name, the keypad by its place, and the keys that
// stay with the browser.

#include <gtest/gtest.h>

#include <optional>

#include "platform/web_keys.hpp"

namespace xword::platform {
namespace {

using screen::HostKey;
using screen::HostKeyCode;

struct Case {
    WebKeyEvent event;
    std::optional<HostKeyCode> code;  // nothing: the game gets no key
    std::uint8_t character = 0;
};

TEST(WebKeys, EachClassOfKeyGivesTheGameItsKeyOrNothing)
{
    const Case cases[] = {
        {{"a", "KeyA"}, HostKeyCode::Character, 'a'},
        {{"A", "KeyA", true}, HostKeyCode::Character, 'A'},
        {{"q", "KeyA"}, HostKeyCode::Character, 'q'},           // the layout decides: by the text
        {{" ", "Space"}, HostKeyCode::Character, ' '},
        {{"\\", "Backslash"}, HostKeyCode::Character, '\\'},
        {{"\xC3\xA9", "KeyE"}, HostKeyCode::Character, 0x82},   // é in code page 437
        {{"\xE2\x82\xAC", "KeyE"}, std::nullopt},               // € has no place there
        {{"Escape", "Escape"}, HostKeyCode::Escape},
        {{"Enter", "Enter"}, HostKeyCode::Enter},
        {{"ArrowUp", "ArrowUp"}, HostKeyCode::Up},
        {{"ArrowLeft", "ArrowLeft"}, HostKeyCode::Left},
        {{"PageDown", "PageDown"}, HostKeyCode::PageDown},
        {{"Delete", "Delete"}, HostKeyCode::Delete},
        {{"F1", "F1"}, HostKeyCode::F1},
        {{"F10", "F10"}, HostKeyCode::F10},
        // The keypad by its place, whatever the browser's own Num Lock made of it.
        {{"6", "Numpad6"}, HostKeyCode::Keypad6},
        {{"ArrowRight", "Numpad6"}, HostKeyCode::Keypad6},
        {{"Delete", "NumpadDecimal"}, HostKeyCode::KeypadPeriod},
        {{"Enter", "NumpadEnter"}, HostKeyCode::KeypadEnter},
        {{"NumLock", "NumLock"}, HostKeyCode::NumLock},
        {{"CapsLock", "CapsLock"}, HostKeyCode::CapsLock},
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
        {{"\\", "Minus", false, true, true, false, true}, HostKeyCode::Character, '\\'},  // German AltGr+ß
        {{"\\", "Digit8", false, true, true, false, true}, HostKeyCode::Character, '\\'}, // French AltGr+8
        {{"\\", "IntlBackslash", false, false, false, false, true}, HostKeyCode::Character, '\\'},
        {{"\xE2\x82\xAC", "KeyE", false, true, true, false, true}, std::nullopt},  // € has no place
        // Ctrl+Alt that types nothing, and AltGr with Meta, stay with the browser.
        {{"Dead", "BracketRight", false, true, true, false, true}, std::nullopt},
        {{"ArrowLeft", "ArrowLeft", false, true, true, false, true}, std::nullopt},
        {{"t", "KeyT", false, true, true}, std::nullopt},
        {{"\\", "Minus", false, false, false, true, true}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<HostKey> key = webKey(c.event);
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
