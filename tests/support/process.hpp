#pragma once
// Running the game's executables from a test, as a shell would.

#include <filesystem>
#include <string>
#include <vector>

namespace xword::testing {

struct ProcessResult {
    int exitCode = -1;  // -1 when the process did not exit normally
    std::string standardError;
};

// Runs `program` with `arguments` and the environment of the tests, in
// `workingDirectory` (or the tests' own when empty), with standard input from
// /dev/null and standard output thrown away, and waits for it to end.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingDirectory = {});

// The directory the tests were started from; each test itself runs in a
// fresh empty directory of its own.
const std::filesystem::path& launchDirectory();

// A fresh empty directory, removed with everything in it at the end of its scope.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace xword::testing
