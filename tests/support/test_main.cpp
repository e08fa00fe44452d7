// The tests' entry point: every test runs in a fresh empty directory of its
// own, removed afterwards, so that no file in the directory the tests were
// started from (a save left by a game played there, say) can change what a
// test sees, and no test leaves a file behind.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

#include "support/process.hpp"

namespace xword::testing {

namespace {

std::filesystem::path& launchDirectoryPath()
{
    static std::filesystem::path path;
    return path;
}

class FreshDirectoryPerTest : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "xword11-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "no temporary directory for the test";
            return;
        }
        directory_ = pattern;
        std::filesystem::current_path(directory_);
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        std::error_code error;
        std::filesystem::current_path(launchDirectoryPath(), error);
        if (!directory_.empty())
            std::filesystem::remove_all(directory_, error);
        directory_.clear();
    }

private:
    std::filesystem::path directory_;
};

}  // namespace

const std::filesystem::path& launchDirectory()
{
    return launchDirectoryPath();
}

}  // namespace xword::testing

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    xword::testing::launchDirectoryPath() = std::filesystem::current_path();
    ::testing::UnitTest::GetInstance()->listeners().Append(new xword::testing::FreshDirectoryPerTest);
    return RUN_ALL_TESTS();
}
