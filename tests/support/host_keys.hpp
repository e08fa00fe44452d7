#pragma once
// Key presses written out, for readable comparisons in tests.

#include <string>
#include <vector>

#include "screen/host.hpp"

namespace xword::testing {

// "Up", "F11", "'a'", "'A'+shift", "char 130", ...
std::string describe(const screen::HostKey& key);

// The keys in order, separated by spaces.
template <typename Keys>
std::string describe(const Keys& keys)
{
    std::string text;
    for (const screen::HostKey& key : keys) {
        if (!text.empty())
            text += ' ';
        text += describe(key);
    }
    return text;
}

}  // namespace xword::testing
