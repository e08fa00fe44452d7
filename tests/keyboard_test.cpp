// Key strings, scan codes and the keyboard status byte.

#include <gtest/gtest.h>

#include "screen/program_end.hpp"
#include "screen/keyboard.hpp"
#include "platform/headless/headless_host.hpp"
#include "support/host_keys.hpp"

namespace xword::screen {
namespace {

using testing::character;
using testing::key;

// Makes the expected string for a key that has no character of its own. The cast narrows the
// table's plain int to a byte, which has room for the largest code used here, 134 for F12.
std::string ext(int scanCode)
{
    return extendedKey(static_cast<std::uint8_t>(scanCode));
}

struct TranslateCase {
    HostInput key;
    std::uint8_t status;
    // Holds no value when the key gives no key string, which is not the same as an empty string.
    std::optional<std::string> expected;
};

TEST(Keyboard, TranslatesHostKeysIntoKeyStrings)
{
    HostInput shiftedKeypad8 = key(HostInputCode::Keypad8);
    shiftedKeypad8.shift = true;
    HostInput ctrlA = character('a');
    ctrlA.ctrl = true;
    HostInput altX = character('x');
    altX.alt = true;
    // On the keypad Num Lock and Shift cancel out: 8 gives its digit with just one of them, and
    // scan code 72 with both or neither. Caps Lock swaps a letter's case in both directions and
    // leaves 5 alone.
    const TranslateCase cases[] = {
        {key(HostInputCode::Up), 0, ext(72)},
        {key(HostInputCode::Down), 0, ext(80)},
        {key(HostInputCode::Left), 0, ext(75)},
        {key(HostInputCode::Right), 0, ext(77)},
        {key(HostInputCode::Home), 0, ext(71)},
        {key(HostInputCode::End), 0, ext(79)},
        {key(HostInputCode::PageUp), 0, ext(73)},
        {key(HostInputCode::PageDown), 0, ext(81)},
        {key(HostInputCode::Insert), 0, ext(82)},
        {key(HostInputCode::Delete), 0, ext(83)},
        {key(HostInputCode::F1), 0, ext(59)},
        {key(HostInputCode::F2), 0, ext(60)},
        {key(HostInputCode::F3), 0, ext(61)},
        {key(HostInputCode::F4), 0, ext(62)},
        {key(HostInputCode::F5), 0, ext(63)},
        {key(HostInputCode::F6), 0, ext(64)},
        {key(HostInputCode::F7), 0, ext(65)},
        {key(HostInputCode::F8), 0, ext(66)},
        {key(HostInputCode::F9), 0, ext(67)},
        {key(HostInputCode::F10), 0, ext(68)},
        {key(HostInputCode::F11), 0, ext(133)},
        {key(HostInputCode::F12), 0, ext(134)},
        {key(HostInputCode::Escape), 0, "\x1B"},
        {key(HostInputCode::Enter), 0, "\r"},
        {key(HostInputCode::Backspace), 0, "\b"},
        {key(HostInputCode::Tab), 0, "\t"},
        {key(HostInputCode::KeypadEnter), 0, "\r"},
        // The keypad with Num Lock off gives the cursor keys ...
        {key(HostInputCode::Keypad0), 0, ext(82)},
        {key(HostInputCode::Keypad1), 0, ext(79)},
        {key(HostInputCode::Keypad2), 0, ext(80)},
        {key(HostInputCode::Keypad3), 0, ext(81)},
        {key(HostInputCode::Keypad4), 0, ext(75)},
        {key(HostInputCode::Keypad5), 0, ext(76)},
        {key(HostInputCode::Keypad6), 0, ext(77)},
        {key(HostInputCode::Keypad7), 0, ext(71)},
        {key(HostInputCode::Keypad8), 0, ext(72)},
        {key(HostInputCode::Keypad9), 0, ext(73)},
        {key(HostInputCode::KeypadPeriod), 0, ext(83)},
        // ... and with Num Lock on its characters, Shift inverting either.
        {key(HostInputCode::Keypad0), kNumLockBit, "0"},
        {key(HostInputCode::Keypad1), kNumLockBit, "1"},
        {key(HostInputCode::Keypad4), kNumLockBit, "4"},
        {key(HostInputCode::Keypad8), kNumLockBit, "8"},
        {key(HostInputCode::Keypad9), kNumLockBit, "9"},
        {key(HostInputCode::KeypadPeriod), kNumLockBit, "."},
        {shiftedKeypad8, kNumLockBit, ext(72)},
        {shiftedKeypad8, 0, "8"},
        {key(HostInputCode::KeypadDivide), 0, "/"},
        {key(HostInputCode::KeypadMultiply), 0, "*"},
        {key(HostInputCode::KeypadMinus), 0, "-"},
        {key(HostInputCode::KeypadPlus), 0, "+"},
        {key(HostInputCode::PointerPress), 0, std::nullopt},
        {character('a'), 0, "a"},
        {character('A'), 0, "A"},
        {character('a'), kCapsLockBit, "A"},
        {character('A'), kCapsLockBit, "a"},
        {character('5'), kCapsLockBit, "5"},
        {character('\x84'), 0, "\x84"},
        {ctrlA, 0, std::nullopt},
        {altX, 0, std::nullopt},
    };
    // The host gets no keys, since translate is handed each one directly.
    platform::HeadlessHost host;
    Keyboard keyboard(host);
    for (const TranslateCase& c : cases) {
        // One keyboard serves all rows, so the byte is set anew for each; otherwise the locks of
        // one row would carry over into the next.
        keyboard.setStatusByte(c.status);
        EXPECT_EQ(keyboard.translate(c.key), c.expected) << static_cast<int>(c.key.code) << " " << c.key.character;
    }
}

TEST(Keyboard, LockKeysToggleTheirBitsAndGiveNoKey)
{
    platform::HeadlessHost host;
    Keyboard keyboard(host);
    // The starting byte has bits set besides the two locks, and the toggles must leave those as
    // they are.
    keyboard.setStatusByte(0x83);
    EXPECT_EQ(keyboard.translate(key(HostInputCode::NumLock)), std::nullopt);
    EXPECT_EQ(keyboard.statusByte(), 0x83 | kNumLockBit);
    keyboard.translate(key(HostInputCode::CapsLock));
    // The second Num Lock clears the bit that the first one set, so Caps Lock alone is added to
    // 0x83 at the end.
    keyboard.translate(key(HostInputCode::NumLock));
    EXPECT_EQ(keyboard.statusByte(), 0x83 | kCapsLockBit);
}

// A window learns the keyboard's locks only once it has the focus: they come
// in the queue before the first key, which then types under them.
TEST(Keyboard, TheKeyboardsLockStatesSetTheirBitsAndAreNoKey)
{
    HostInput locks = key(HostInputCode::LockStates);
    locks.numLock = true;
    locks.capsLock = false;
    platform::HeadlessHost host({locks, key(HostInputCode::Keypad8), character('q')});
    Keyboard keyboard(host);
    // The locks start the other way round from what the queued input reports, so both bits have to
    // change.
    keyboard.setStatusByte(0x83 | kCapsLockBit);
    // One read passes over the lock states and goes on to Keypad8, which gives its digit because
    // Num Lock is on by then. The q read later stays lower case because Caps Lock is off.
    EXPECT_EQ(keyboard.readKey(), "8");
    EXPECT_EQ(keyboard.statusByte(), 0x83 | kNumLockBit);
    EXPECT_EQ(keyboard.readKey(), "q");

    locks.numLock = false;
    locks.capsLock = true;
    EXPECT_EQ(keyboard.translate(locks), std::nullopt);
    EXPECT_EQ(keyboard.statusByte(), 0x83 | kCapsLockBit);
}

TEST(Keyboard, ReadKeyGivesTwoCharactersWaitKeyOne)
{
    platform::HeadlessHost host({key(HostInputCode::Up), key(HostInputCode::NumLock), key(HostInputCode::Up),
                                 character('q')});
    // Without this the used-up script would read as a quit request, and the last readKey would
    // give Esc instead of an empty string.
    host.setScriptEnd(platform::ScriptEnd::MoreToCome);
    int waits = 0;
    host.onWait = [&waits](TimePoint, Wake) { ++waits; };
    Keyboard keyboard(host);
    EXPECT_EQ(keyboard.readKey(), ext(72));
    // The wait passes over Num Lock, takes the second Up and returns just its first character. The
    // next wait gives q, so the scan code 72 is dropped, not kept for later. The string is built
    // by count because the literal "\0" would make an empty one.
    EXPECT_EQ(keyboard.waitKey(), std::string(1, '\0'));
    EXPECT_EQ(keyboard.waitKey(), "q");
    EXPECT_EQ(keyboard.readKey(), "");
    EXPECT_EQ(waits, 0);  // a read that finds no key costs no time
}

// A blocking wait for a key ends the program with exit code 0.
void expectTheWaitEndsTheProgram(Keyboard& keyboard)
{
    try {
        keyboard.waitKey();
        // Reached only if waitKey returns. FAIL leaves the function at once, which gtest allows
        // only where the return type is void.
        FAIL() << "the wait did not end the program";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.exitCode, 0);
    }
}

TEST(Keyboard, AQuitRequestReadsAsEscAndEndsABlockingWait)
{
    // A host without a script reads as a quit request from the start, so requestQuit is not called
    // here.
    platform::HeadlessHost host;
    Keyboard keyboard(host);
    bool handled = false;
    keyboard.setQuitHandler([&handled] { handled = true; });
    // readKey reports the request as Esc and returns, so the caller can still act on it; waitKey,
    // meeting the same request, throws ProgramEnd.
    EXPECT_EQ(keyboard.readKey(), "\x1B");
    expectTheWaitEndsTheProgram(keyboard);
    EXPECT_TRUE(handled);
}

TEST(Keyboard, AQuitRequestGoesBeforeKeysTypedAhead)
{
    platform::HeadlessHost host(std::vector<HostInput>(5000, key(HostInputCode::Up)));
    Keyboard keyboard(host);
    int handled = 0;
    keyboard.setQuitHandler([&handled] { ++handled; });
    host.requestQuit();
    EXPECT_EQ(keyboard.readKey(), "\x1B");
    expectTheWaitEndsTheProgram(keyboard);
    // Two reads met the same request, yet the handler ran once.
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(host.keysTaken(), 0u);
}

TEST(Keyboard, UpperCaseChangesOnlyLowerCaseLetters)
{
    // The length is given because the zero byte would otherwise end the string early. The { and `
    // stand just outside a to z, and the k after the zero byte shows that the conversion goes on
    // past it.
    EXPECT_EQ(upperCase(std::string("az{`@\0k\xE1", 8)), std::string("AZ{`@\0K\xE1", 8));
}

}  // namespace
}  // namespace xword::screen
