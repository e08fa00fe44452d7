#pragma once
// The emulated PC keyboard: key strings, scan codes and the keyboard status byte.
//
// Key strings are what the game compares: "" when no key waits, one character
// for an ordinary key, or character 0 followed by the scan code for an
// extended key. The keyboard status byte is the game's own: bit 0x20 is Num
// Lock and bit 0x40 Caps Lock, seeded from the host at start and toggled by
// the Num Lock and Caps Lock keys as a PC's BIOS would. The host's own lock
// state is never changed.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "screen/host.hpp"
#include "screen/key_strings.hpp"
#include "screen/picture_area.hpp"

namespace xword::screen {

inline constexpr std::uint8_t kNumLockBit = 0x20;
inline constexpr std::uint8_t kCapsLockBit = 0x40;

// Upper-cases "a" to "z" and leaves every other character as it is.
std::string upperCase(std::string_view text);

// What the main loop reads: a key string, or a pointer press on a frame
// pixel (with `key` empty).
struct Input {
    std::string key;
    std::optional<Pixel> press;
};

class Keyboard {
public:
    explicit Keyboard(Host& host);

    // Called before every key read and wait (but not before a read while
    // keys are typed ahead); presents the frame if it changed.
    void setBeforeInput(std::function<void()> hook) { beforeInput_ = std::move(hook); }
    // Called when a quit request ends the program at a blocking key wait.
    void setQuitHandler(std::function<void()> handler) { quitHandler_ = std::move(handler); }

    // The next key string: "" when none waits. A quit request (window closed,
    // SIGINT, SIGTERM) reads as Esc, even with keys typed ahead. A read that finds no key costs no time,
    // unless it comes straight after another read that found none, with
    // nothing drawn and no time spent between: a loop that does nothing but
    // read keys waits for the next key press (or quit request) there.
    // Pointer presses are not keys: a read passes over them.
    std::string readKey();

    // As readKey, but a pointer press is read too, in its order among the
    // keys: the main loop's read.
    Input readInput();

    // Waits for a key and returns one character: the key's character, or
    // character 0 for any extended key. A quit request ends the program,
    // even with keys typed ahead. Pointer presses are passed over.
    std::string waitKey();

    // The game drew or spent time since the last key read: the next read
    // that finds no key returns at once.
    void noteActivity() { idle_ = false; }

    std::uint8_t statusByte() const { return statusByte_; }
    void setStatusByte(std::uint8_t value) { statusByte_ = value; }

    // The key string of a host key press under the current lock states, or
    // nothing for keys the game never sees (lock keys, Ctrl or Alt held)
    // and for pointer presses.
    // Lock keys toggle their bits; the keyboard's lock states, when the host
    // learns them, set them.
    std::optional<std::string> translate(const HostInput& key);

private:
    // What a read does with a pointer press it finds among the keys.
    enum class Presses {
        PassOver,  // goes on to the next key
        Take,      // returns it
    };

    // Applies a lock key or the keyboard's lock states to the status byte;
    // false for any other key.
    bool takeLockKey(const HostInput& key);
    // The next key string (or pointer press, when taken), if one waits.
    std::optional<Input> nextInput(Presses presses);
    // Esc for a quit request, else the next input, without waiting.
    std::optional<Input> pollInput(Presses presses);
    Input readInput(Presses presses);
    void beforeRead();
    void beforeWait();

    Host& host_;
    std::uint8_t statusByte_ = 0;
    // The last key read found no key, and the game has neither drawn nor
    // spent time since.
    bool idle_ = false;
    std::function<void()> beforeInput_;
    std::function<void()> quitHandler_;
};

}  // namespace xword::screen
