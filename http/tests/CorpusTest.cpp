// Replays the fuzzers' regression corpus: every input they found interesting once.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "Targets.hpp"

namespace {

// Every file in the named corpus folder is read in full and its bytes are passed to target. An
// input passes if target returns. The order of the files is whatever directory_iterator yields. A
// missing folder makes the iterator throw, and an empty one fails the count check.
void replay(const char* name, void (*target)(std::span<const uint8_t>))
{
    std::filesystem::path folder = std::filesystem::path(HARROWICK_CORPUS_DIR) / name;
    size_t inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().string());
        std::ifstream file(entry.path(), std::ios::binary);
        // The extra parentheses around the first argument stop it from being read as a function
        // declaration.
        std::vector<uint8_t> input((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        target(input);
        ++inputs;
    }
    EXPECT_GT(inputs, 0u) << "no corpus in " << folder;
}

// Each test names a folder under the corpus directory and the target that replays its inputs.
TEST(FuzzCorpus, FormDataInputsParse) { replay("form-data", &HarrowickFuzz::form_data); }

TEST(FuzzCorpus, RequestTargetInputsParse) { replay("request-target", &HarrowickFuzz::request_target); }

} // namespace
