/*
 * Writes byte vectors to files in a temporary directory named after the process id and reads them
 * back through ReadFileBytes. The result is an optional, so an empty file and an unreadable path
 * must come out differently. SetUp makes the directory and TearDown removes it with its files.
 */
#include "engine/core/FileBytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class FileBytesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("file-bytes-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const fs::path file = dir / name;
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // The stream is closed on return, so the bytes are on file before the caller reads the
        // path.
        return file;
    }
    fs::path dir;
};

TEST_F(FileBytesTest, AFileComesBackWholeWhateverItsBytesAndSize) {
    std::vector<std::uint8_t> large(200'000);
    // The cast keeps the low byte: i = 37 gives 259, stored as 3.
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>(i * 7);
    const std::vector<std::vector<std::uint8_t>> cases = {{}, {0, 0, 0xff, '\n', 0x1a}, large};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto read = engine::ReadFileBytes(Write("case" + std::to_string(i), cases[i]));
        ASSERT_TRUE(read.has_value()) << i;
        EXPECT_EQ(*read, cases[i]) << i;
    }
}

TEST_F(FileBytesTest, WhatCannotBeReadIsNothingNotAnEmptyFile) {
    EXPECT_FALSE(engine::ReadFileBytes(dir / "missing").has_value());
    EXPECT_FALSE(engine::ReadFileBytes(dir).has_value());
}

}  // namespace
