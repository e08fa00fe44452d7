#pragma once
// Saved-game files for tests: building them, reading them back, and running
// the game in the directory that holds them.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "puzzle/grid.hpp"
#include "puzzle/moves.hpp"
#include "support/arrow_paths.hpp"

namespace xword::testing {

inline constexpr const char* kSaveFile = "xword11.sav";
inline constexpr char kEmptyMarker = '\xFF';

// The grid record of the given letters (cell index to character).
inline std::string gridRecord(const std::map<int, char>& letters)
{
    std::string record(puzzle::kCellCount, kEmptyMarker);
    for (const auto& [cell, letter] : letters)
        record[static_cast<std::size_t>(cell - 1)] = letter;
    return record;
}

// The whole file the game writes for these letters and this cursor cell.
inline std::string saveFileBytes(const std::map<int, char>& letters, int cell)
{
    return gridRecord(letters) + "\r\n " + std::to_string(cell) + " \r\n";
}

inline std::string readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.flush())
        throw std::runtime_error("cannot write " + path.string());
}

// The names in a directory, sorted.
inline std::vector<std::string> entriesOf(const std::filesystem::path& directory)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Makes `directory` the current one for its lifetime; the game reads and
// writes its save file there.
class InDirectory {
public:
    explicit InDirectory(const std::filesystem::path& directory)
        : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(directory);
    }
    ~InDirectory()
    {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;

private:
    std::filesystem::path previous_;
};

// The arrow keys (key-script names) of a shortest way from one cell to another.
inline std::vector<std::string> arrowsFromTo(int from, int to)
{
    std::vector<std::string> names;
    for (const puzzle::Heading heading : headingsBetween(from, to)) {
        switch (heading) {
        case puzzle::Heading::Up: names.push_back("UP"); break;
        case puzzle::Heading::Down: names.push_back("DOWN"); break;
        case puzzle::Heading::Left: names.push_back("LEFT"); break;
        case puzzle::Heading::Right: names.push_back("RIGHT"); break;
        }
    }
    return names;
}

inline std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : " ") + name;
    return text;
}

}  // namespace xword::testing
