#pragma once
// Tables of keys by name, for the hosts that turn names into key presses
// (key scripts, a web page's keyboard events).

#include <array>
#include <optional>
#include <string_view>

#include "screen/host.hpp"

namespace xword::platform {

struct NamedKey {
    std::string_view name;
    screen::HostInputCode code;
};

// The key a table gives a name, if it has it.
template <std::size_t N>
constexpr std::optional<screen::HostInputCode> keyNamed(const std::array<NamedKey, N>& table, std::string_view name)
{
    for (const NamedKey& named : table) {
        if (named.name == name)
            return named.code;
    }
    return std::nullopt;
}

}  // namespace xword::platform
