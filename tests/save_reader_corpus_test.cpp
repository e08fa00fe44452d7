// The save-file reader's fuzzing corpus, replayed: every file in it is read,
// continued or renewed, and saved again as the file format says.

#include <gtest/gtest.h>

#include <filesystem>

#include "support/save_files.hpp"
#include "support/save_reader_check.hpp"

namespace xword {
namespace {

TEST(SaveReaderCorpus, EveryFileReadsAndSavesAsTheFormatSays)
{
    const std::filesystem::path corpus = std::filesystem::path(XWORD_FUZZ_CORPUS_DIR) / "save_reader";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(testing::checkSaveReader(testing::readBytes(entry.path())), "");
        ++files;
    }
    EXPECT_GT(files, 0) << "no corpus in " << corpus;
}

TEST(SaveReaderCorpus, TheReplayRunsTheRealReader)
{
    const std::string workedExample = testing::saveFileBytes({{1, 'A'}, {125, 'Z'}}, 37);
    testing::MemoryFileSystem files;
    files.files[testing::kSaveFile] = workedExample;
    const testing::SaveReaderOutcome outcome = testing::restoreAndSave(files, 'C');
    EXPECT_EQ(outcome.failure, "");
    EXPECT_EQ(outcome.cells[1], "A");
    EXPECT_EQ(outcome.cells[125], "Z");
    EXPECT_EQ(outcome.currentCell, 37);
    EXPECT_EQ(outcome.written, workedExample);
}

}  // namespace
}  // namespace xword
