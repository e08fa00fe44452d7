// Fuzzes the save-file reader: any bytes as "xword11.sav", continued and
// renewed, then saved again; a run that breaks the file format aborts.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "support/save_reader_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string failure = xword::testing::checkSaveReader({reinterpret_cast<const char*>(data), size});
    if (!failure.empty()) {
        std::fprintf(stderr, "save reader: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
