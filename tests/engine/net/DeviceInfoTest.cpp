#include "engine/net/DeviceInfo.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>

#include "engine/data/StoredSettings.h"

namespace {

using engine::DeviceInfo;

std::filesystem::path MakeTempDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("deviceinfo-test-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Sets locale variables for one test and puts the old values back after it.
class LocaleEnvironment {
public:
    LocaleEnvironment() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
    }
    ~LocaleEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class DeviceInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        DeviceInfo::ResetStaticParams();
        engine::StoredSettings::ResetStaticParams();
        dir_ = MakeTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        engine::StoredSettings::Open(dir_ / "settings.json");
    }
    void TearDown() override {
        DeviceInfo::ResetStaticParams();
        engine::StoredSettings::ResetStaticParams();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    std::filesystem::path dir_;
};

TEST_F(DeviceInfoTest, UniqueIdIsMadeOnceAndKeptInStoredSettings) {
    const std::string id = DeviceInfo::UniqueId();
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;
    EXPECT_EQ(DeviceInfo::UniqueId(), id);

    // A new process start reads the saved file and gets the same id.
    DeviceInfo::ResetStaticParams();
    engine::StoredSettings::ResetStaticParams();
    engine::StoredSettings::Open(dir_ / "settings.json");
    EXPECT_EQ(engine::StoredSettings::GetString(DeviceInfo::kUniqueIdKey), id);
    EXPECT_EQ(DeviceInfo::UniqueId(), id);

    // Another device's store gives another id.
    DeviceInfo::ResetStaticParams();
    engine::StoredSettings::Open(dir_ / "other.json");
    EXPECT_NE(DeviceInfo::UniqueId(), id);
}

TEST_F(DeviceInfoTest, StoredIdIsTakenAsIs) {
    engine::StoredSettings::SetString(DeviceInfo::kUniqueIdKey, "kept-id");
    EXPECT_EQ(DeviceInfo::UniqueId(), "kept-id");
}

TEST_F(DeviceInfoTest, OverridesReplaceEveryValueUntilReset) {
    engine::DeviceInfoOverrides overrides;
    overrides.uniqueId = "test-device";
    overrides.model = "Phone 1";
    overrides.operatingSystem = "Android OS 13";
    overrides.systemLanguage = "RUSSIAN";
    overrides.memoryMB = 3072;
    overrides.deviceName = "";
    overrides.macAddresses = std::vector<std::string>{"0242AC110002"};
    DeviceInfo::SetOverrides(overrides);
    EXPECT_EQ(DeviceInfo::UniqueId(), "test-device");
    EXPECT_EQ(DeviceInfo::Model(), "Phone 1");
    EXPECT_EQ(DeviceInfo::OperatingSystem(), "Android OS 13");
    EXPECT_EQ(DeviceInfo::SystemLanguage(), "RUSSIAN");
    EXPECT_EQ(DeviceInfo::MemoryMB(), 3072);
    EXPECT_EQ(DeviceInfo::DeviceName(), "");
    EXPECT_EQ(DeviceInfo::MacAddresses(), std::vector<std::string>{"0242AC110002"});
    EXPECT_FALSE(engine::StoredSettings::HasKey(DeviceInfo::kUniqueIdKey));

    DeviceInfo::ResetStaticParams();
    EXPECT_NE(DeviceInfo::Model(), "Phone 1");
    EXPECT_NE(DeviceInfo::UniqueId(), "test-device");
}

TEST_F(DeviceInfoTest, RealValuesComeFromThisMachine) {
    EXPECT_EQ(DeviceInfo::OperatingSystem().rfind("Linux ", 0), 0u) << DeviceInfo::OperatingSystem();
    EXPECT_FALSE(DeviceInfo::Model().empty());
    EXPECT_GT(DeviceInfo::MemoryMB(), 0);
    EXPECT_FALSE(DeviceInfo::DeviceName().empty());
}

TEST(DeviceInfoLanguage, LocaleNamesMapToUpperCaseLanguageNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "ENGLISH"},
        {"ru_RU.UTF-8", "RUSSIAN"},
        {"de_DE@euro", "GERMAN"},
        {"pt-BR", "PORTUGUESE"},
        {"zh_TW.UTF-8", "CHINESETRADITIONAL"},
        {"zh_HK", "CHINESETRADITIONAL"},
        {"zh-Hant-SG", "CHINESETRADITIONAL"},
        {"zh_CN.GB18030", "CHINESESIMPLIFIED"},
        {"zh", "CHINESESIMPLIFIED"},
        {"nb_NO", "NORWEGIAN"},
        {"sr_RS@latin", "SERBOCROATIAN"},
        {"he_IL", "HEBREW"},
        {"JA_jp", "JAPANESE"},
        {"C", "ENGLISH"},
        {"POSIX", "ENGLISH"},
        {"xx_YY", "ENGLISH"},
        {"", "ENGLISH"},
    };
    for (const auto& [locale, language] : cases) {
        EXPECT_EQ(DeviceInfo::LanguageFromLocale(locale), language) << locale;
    }
}

TEST(DeviceInfoLanguage, LcAllWinsOverLcMessagesOverLang) {
    DeviceInfo::ResetStaticParams();
    LocaleEnvironment environment;
    EXPECT_EQ(DeviceInfo::SystemLanguage(), "ENGLISH");
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    EXPECT_EQ(DeviceInfo::SystemLanguage(), "FRENCH");
    ::setenv("LC_MESSAGES", "it_IT.UTF-8", 1);
    EXPECT_EQ(DeviceInfo::SystemLanguage(), "ITALIAN");
    ::setenv("LC_ALL", "uk_UA.UTF-8", 1);
    EXPECT_EQ(DeviceInfo::SystemLanguage(), "UKRAINIAN");
    ::setenv("LC_ALL", "", 1);  // empty counts as unset
    EXPECT_EQ(DeviceInfo::SystemLanguage(), "ITALIAN");
}

TEST(DeviceInfoMemory, MemTotalIsReadInMegabytes) {
    EXPECT_EQ(DeviceInfo::MemoryMBFromMemInfo("MemTotal:       16316412 kB\nMemFree:  1000 kB\n"), 15933);
    EXPECT_EQ(DeviceInfo::MemoryMBFromMemInfo("MemFree:  1000 kB\nMemTotal: 2048 kB\n"), 2);
    EXPECT_EQ(DeviceInfo::MemoryMBFromMemInfo("MemFree:  1000 kB\n"), 0);
    EXPECT_EQ(DeviceInfo::MemoryMBFromMemInfo("MemTotal: lots\n"), 0);
    EXPECT_EQ(DeviceInfo::MemoryMBFromMemInfo(""), 0);
}

TEST(DeviceInfoMac, AddressesSkipLoopbackEmptyAndZeroInNameOrder) {
    const auto dir = MakeTempDir("mac");
    const std::pair<const char*, const char*> interfaces[] = {
        {"lo", "00:00:00:00:00:00"}, {"eth0", "02:42:ac:11:00:02"}, {"wlan0", "00:00:00:00:00:00"},
        {"br0", ""},                 {"enp1s0", "aa:bb:cc:dd:ee:ff"}, {"tun0", "not-a-mac"},
    };
    for (const auto& [name, address] : interfaces) {
        std::filesystem::create_directories(dir / name);
        std::ofstream(dir / name / "address") << address << "\n";
    }
    std::filesystem::create_directories(dir / "sit0");  // no address file at all
    EXPECT_EQ(DeviceInfo::ReadMacAddresses(dir), (std::vector<std::string>{"AABBCCDDEEFF", "0242AC110002"}));
    EXPECT_TRUE(DeviceInfo::ReadMacAddresses(dir / "missing").empty());
    std::filesystem::remove_all(dir);
}

}  // namespace
