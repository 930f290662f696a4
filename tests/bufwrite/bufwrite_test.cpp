#include "bufwrite/bufwrite.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace bufwrite::testing {
namespace {

class BufWrite : public ::testing::Test {
  protected:
    BufWrite() {
        bufwrite_set_message_handler(
            [](const char* text, const char* title, void* context) {
                static_cast<BufWrite*>(context)->messages.emplace_back(text, title);
            },
            this);
    }
    ~BufWrite() override { bufwrite_set_message_handler(nullptr, nullptr); }

    std::string path(const std::string& name) const { return folder.path(name); }
    static std::string contents(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    melodra::testing::TempFolder folder;
    std::vector<std::pair<std::string, std::string>> messages;
};

TEST_F(BufWrite, AppendsBuffersWithZeroBytes) {
    std::string file = path("out.wav");
    const char first[] = {'R', 0, 'F', 0};
    EXPECT_EQ(writebuffile(first, file.c_str(), 4, "a+b"), 4);
    EXPECT_EQ(writebuffile("xyz", file.c_str(), 2, "a+b"), 2);
    EXPECT_EQ(contents(file), std::string("R\0F\0xy", 6));
    EXPECT_EQ(writebuffile("abc", file.c_str(), 3, "wb"), 3);
    EXPECT_EQ(contents(file), "abc");
    EXPECT_TRUE(messages.empty());
}

TEST_F(BufWrite, LengthZeroStillCreatesTheFile) {
    std::string file = path("empty.wav");
    EXPECT_EQ(writebuffile("abc", file.c_str(), 0, "a+b"), 0);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
}

TEST_F(BufWrite, WritesTextsWithoutTheirTerminator) {
    std::string file = path("text.txt");
    EXPECT_EQ(writestrfile("sa ri\r\n", file.c_str(), "w"), 7);
    EXPECT_EQ(writestrfile("", file.c_str(), "a"), 0);
    EXPECT_EQ(contents(file), "sa ri\r\n");
}

TEST_F(BufWrite, FileThatCannotBeOpenedIsReported) {
    std::string file = path("no/such/folder/out.wav");
    EXPECT_EQ(writebuffile("abc", file.c_str(), 3, "a+b"), -1);
    EXPECT_EQ(writestrfile("abc", file.c_str(), "w"), -1);
    using Message = std::pair<std::string, std::string>;
    Message expected("Unable to open output file " + file, "");
    EXPECT_EQ(messages, (std::vector<Message>{expected, expected}));
}

TEST_F(BufWrite, CountsOnlyWhatTheFileTook) {
    std::vector<char> block(65536, 'x');
    EXPECT_EQ(writebuffile(block.data(), "/dev/full", static_cast<int32_t>(block.size()), "a+b"),
              0);
    EXPECT_EQ(writestrfile("abc", "/dev/full", "w"), 0);
    EXPECT_TRUE(messages.empty());
}

TEST(BufWriteMessages, GoToStandardErrorWithoutAHandler) {
    bufwrite_set_message_handler(nullptr, nullptr);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(writestrfile("a", "/nonexistent-folder/x", "w"), -1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Unable to open output file /nonexistent-folder/x\n");
}

TEST(FillBuff, CopiesInIncreasingOrder) {
    std::vector<int16_t> samples = {1, -2, 3, 4, 5};
    std::vector<int16_t> copy(5, 0);
    EXPECT_EQ(fillbuff(copy.data(), samples.data(), 3), 3);
    EXPECT_EQ(copy, (std::vector<int16_t>{1, -2, 3, 0, 0}));
    EXPECT_EQ(fillbuff(copy.data(), samples.data(), 0), 0);
    EXPECT_EQ(fillbuff(copy.data(), samples.data(), -4), 0);
    EXPECT_EQ(copy, (std::vector<int16_t>{1, -2, 3, 0, 0}));
    EXPECT_EQ(fillbuff(samples.data() + 1, samples.data(), 4), 4);
    EXPECT_EQ(samples, (std::vector<int16_t>{1, 1, 1, 1, 1})) << "overlapping copies run forward";
}

TEST(FillBuff, AMissingBufferCopiesNothing) {
    std::vector<int16_t> samples = {1, 2, 3};
    EXPECT_EQ(fillbuff(nullptr, samples.data(), 3), 0);
    EXPECT_EQ(fillbuff(samples.data(), nullptr, 3), 0);
    EXPECT_EQ(fillbuff(nullptr, nullptr, 3), 0);
    EXPECT_EQ(samples, (std::vector<int16_t>{1, 2, 3}));
}

} // namespace
} // namespace bufwrite::testing
