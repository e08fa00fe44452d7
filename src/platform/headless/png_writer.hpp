#pragma once
// Snapshots of the screen as PNG files.

#include <filesystem>
#include <string>

#include "screen/host.hpp"

namespace xword::platform {

// Writes `frame` as an 8-bit RGB PNG at `path`, replacing any file there.
// The picture goes to `path` + ".tmp" first and is renamed into place, so a
// reader never sees half a file. On failure returns false and, when `error`
// is given, stores one line saying what went wrong.
[[nodiscard]] bool writePng(const screen::Frame& frame, const std::filesystem::path& path,
                            std::string* error = nullptr);

}  // namespace xword::platform
