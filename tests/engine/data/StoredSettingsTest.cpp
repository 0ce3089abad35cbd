#include "engine/data/StoredSettings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/JSONNode.h"
#include "engine/data/Paths.h"
#include "tests/engine/data/FileMode.h"

namespace fs = std::filesystem;
using engine::StoredSettings;

namespace {

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

class StoredSettingsTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("stored-settings-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "prefs.json";
        engine::Paths::SetDataFolder(dir_ / "data");
        StoredSettings::ResetStaticParams();
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level >= engine::LogLevel::Warning) warnings_.emplace_back(line);
        });
    }
    void TearDown() override {
        StoredSettings::ResetStaticParams();
        engine::Paths::ResetStaticParams();
        engine::Log::ResetStaticParams();
        fs::remove_all(dir_);
    }

    fs::path dir_;
    fs::path file_;
    std::vector<std::string> warnings_;
};

TEST_F(StoredSettingsTest, ValuesSurviveSaveAndOpenOfTheSameFile) {
    EXPECT_FALSE(StoredSettings::Open(file_));  // nothing there yet
    StoredSettings::SetString("key_uid", "u123");
    StoredSettings::SetInt("mute_music", 1);
    StoredSettings::SetFloat("volume", 0.3f);
    StoredSettings::SetString("server_list", R"(["https://a.invalid/"])");
    ASSERT_TRUE(StoredSettings::Save());

    StoredSettings::ResetStaticParams();
    EXPECT_FALSE(StoredSettings::HasKey("key_uid")) << "reset forgets, and the default file is elsewhere";

    StoredSettings::ResetStaticParams();
    ASSERT_TRUE(StoredSettings::Open(file_));
    EXPECT_EQ(StoredSettings::File(), file_);
    EXPECT_EQ(StoredSettings::GetString("key_uid"), "u123");
    EXPECT_EQ(StoredSettings::GetInt("mute_music"), 1);
    EXPECT_FLOAT_EQ(StoredSettings::GetFloat("volume"), 0.3f);
    EXPECT_EQ(StoredSettings::GetString("server_list"), R"(["https://a.invalid/"])");
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(StoredSettingsTest, ValuesReadUnderAnotherKindConvert) {
    StoredSettings::Open(file_);
    StoredSettings::SetInt("int", 42);
    StoredSettings::SetFloat("float", 0.1f);
    StoredSettings::SetString("numeric", " 12 ");
    StoredSettings::SetString("word", "abc");

    EXPECT_EQ(StoredSettings::GetString("int"), "42");
    EXPECT_EQ(StoredSettings::GetString("float"), "0.1");
    EXPECT_FLOAT_EQ(StoredSettings::GetFloat("int"), 42.f);
    EXPECT_EQ(StoredSettings::GetInt("float"), 0);
    EXPECT_EQ(StoredSettings::GetInt("numeric"), 12);
    EXPECT_EQ(StoredSettings::GetInt("word", -1), -1);
    EXPECT_FLOAT_EQ(StoredSettings::GetFloat("word", 2.5f), 2.5f);
    EXPECT_EQ(StoredSettings::GetInt("missing", 7), 7);
    EXPECT_EQ(StoredSettings::GetString("missing", "fb"), "fb");

    StoredSettings::DeleteKey("int");
    EXPECT_FALSE(StoredSettings::HasKey("int"));
    EXPECT_TRUE(StoredSettings::HasKey("word"));
    StoredSettings::DeleteAll();
    EXPECT_FALSE(StoredSettings::HasKey("word"));
}

TEST_F(StoredSettingsTest, CrashBetweenWriteAndRenameKeepsTheOldValues) {
    StoredSettings::Open(file_);
    StoredSettings::SetString("key_uid", "old");
    ASSERT_TRUE(StoredSettings::Save());
    const std::string before = ReadFile(file_);

    // What a crash leaves: a complete or half-written temporary beside the intact old file.
    fs::path tmp = file_;
    tmp += ".tmp";
    for (const std::string& stray : {std::string(R"({"key_uid":"new"})"), std::string(R"({"key_uid":"ne)")}) {
        WriteFile(tmp, stray);
        StoredSettings::ResetStaticParams();
        EXPECT_TRUE(StoredSettings::Open(file_));
        EXPECT_EQ(StoredSettings::GetString("key_uid"), "old");
        EXPECT_EQ(ReadFile(file_), before);
        EXPECT_FALSE(fs::exists(tmp)) << "the stale temporary is cleared";
    }
    StoredSettings::SetString("key_uid", "newer");
    ASSERT_TRUE(StoredSettings::Save());
    StoredSettings::ResetStaticParams();
    StoredSettings::Open(file_);
    EXPECT_EQ(StoredSettings::GetString("key_uid"), "newer");
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(StoredSettingsTest, CorruptFileIsMovedAsideAndTheStoreStartsEmpty) {
    fs::path aside = file_;
    aside += ".corrupt";
    for (const std::string& corrupt : {std::string("{not json"), std::string(""), std::string("[1,2]"),
                                       std::string("\"text\""), std::string("{\"a\":1")}) {
        SCOPED_TRACE(corrupt);
        warnings_.clear();
        WriteFile(file_, corrupt);
        StoredSettings::ResetStaticParams();
        EXPECT_FALSE(StoredSettings::Open(file_));
        EXPECT_FALSE(StoredSettings::HasKey("a"));
        EXPECT_FALSE(fs::exists(file_));
        EXPECT_EQ(ReadFile(aside), corrupt);
        EXPECT_EQ(warnings_.size(), 1u);

        StoredSettings::SetInt("a", 5);
        ASSERT_TRUE(StoredSettings::Save());
        StoredSettings::ResetStaticParams();
        EXPECT_TRUE(StoredSettings::Open(file_));
        EXPECT_EQ(StoredSettings::GetInt("a"), 5);
    }
}

TEST_F(StoredSettingsTest, FileAndTemporaryAreReadableByTheOwnerOnly) {
    const mode_t oldMask = ::umask(0);
    StoredSettings::Open(file_);
    // A leftover temporary with loose permissions must not pass them on.
    fs::path tmp = file_;
    tmp += ".tmp";
    WriteFile(tmp, "{}");
    ::chmod(tmp.c_str(), 0666);
    StoredSettings::SetString("key_uhash", "h");
    const bool saved = StoredSettings::Save();
    ::umask(oldMask);
    ASSERT_TRUE(saved);
    EXPECT_EQ(FileMode(file_), 0600u);

    // And again over an existing file whose mode was widened.
    ::chmod(file_.c_str(), 0644);
    WriteFile(tmp, "{}");
    ::chmod(tmp.c_str(), 0666);
    ASSERT_TRUE(StoredSettings::Save());
    EXPECT_EQ(FileMode(file_), 0600u);
    EXPECT_FALSE(fs::exists(tmp));
}

TEST_F(StoredSettingsTest, WithoutOpenTheStoreLivesInTheDataFolder) {
    EXPECT_EQ(StoredSettings::File(), dir_ / "data" / "settings.json");
    StoredSettings::SetInt("KEY_GDPR_TIME", 1700000000);
    ASSERT_TRUE(StoredSettings::Save());
    EXPECT_EQ(engine::JSONNode::Parse(ReadFile(dir_ / "data" / "settings.json"))["KEY_GDPR_TIME"].AsInt(), 1700000000);

    StoredSettings::ResetStaticParams();
    EXPECT_EQ(StoredSettings::GetInt("KEY_GDPR_TIME"), 1700000000);
}

TEST_F(StoredSettingsTest, SaveIntoAMissingFolderCreatesIt) {
    const fs::path nested = dir_ / "a" / "b" / "prefs.json";
    StoredSettings::Open(nested);
    StoredSettings::SetString("lang", "en");
    ASSERT_TRUE(StoredSettings::Save());
    StoredSettings::ResetStaticParams();
    ASSERT_TRUE(StoredSettings::Open(nested));
    EXPECT_EQ(StoredSettings::GetString("lang"), "en");
}

}  // namespace
