// Every fixture of a reader, and every real file of the tree it reads, is refused or read without a
// crash, and holds the reader to what the fuzz targets hold it to (tests/fuzz/checks). What the fuzzers
// find lands in these folders, so each finding stays mended. Here rather than beside each reader: the
// NRBF checks read the game's own classes.

#include "tests/fuzz/checks/ReaderChecks.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path Fixtures = KORVANE_TEST_FIXTURES;
const fs::path SourceRoot = Fixtures.parent_path().parent_path();

struct Reader {
    std::string name;
    // Folders of inputs and single files, relative to the source tree.
    std::vector<fs::path> inputs;
    std::function<ReaderChecks::Broken(const std::string&)> check;
};

void PrintTo(const Reader& reader, std::ostream* out) {
    *out << reader.name;
}

std::vector<fs::path> FilesOf(const std::vector<fs::path>& inputs) {
    std::vector<fs::path> files;
    for (const fs::path& input : inputs) {
        const fs::path path = SourceRoot / input;
        if (fs::is_regular_file(path)) {
            files.push_back(path);
            continue;
        }
        for (const auto& entry : fs::directory_iterator(path)) {
            // The folders also hold the scripts that wrote their files.
            if (entry.is_regular_file() && entry.path().extension() != ".py") {
                files.push_back(entry.path());
            }
        }
    }
    return files;
}

std::string Contents(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class ReaderFixturesTests : public testing::TestWithParam<Reader> {};

TEST_P(ReaderFixturesTests, EveryInputIsReadOrRefusedSoundly) {
    const auto files = FilesOf(GetParam().inputs);
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        const auto broken = GetParam().check(Contents(file));
        EXPECT_FALSE(broken) << file.filename() << ": " << broken.value_or("");
    }
}

ReaderChecks::Broken Nrbf(const std::string& bytes) {
    return ReaderChecks::Nrbf(std::as_bytes(std::span(bytes)));
}

INSTANTIATE_TEST_SUITE_P(
    Readers, ReaderFixturesTests,
    testing::Values(Reader{"Nrbf", {"tests/fixtures/nrbf", "resources/ConfigTemplate.bytes"}, Nrbf},
                    Reader{"Csv", {"tests/fixtures/csv", "design"}, ReaderChecks::Csv},
                    Reader{"Workbook", {"tests/fixtures/workbook"}, ReaderChecks::Workbook},
                    Reader{"Json",
                           {"tests/fixtures/remote_config", "tests/fixtures/installations",
                            "tests/fixtures/validation", "tests/fixtures/spreadsheet",
                            "tests/fixtures/http_refusal"},
                           ReaderChecks::Json}),
    [](const testing::TestParamInfo<Reader>& info) { return info.param.name; });

} // namespace
