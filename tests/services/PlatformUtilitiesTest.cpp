/*
 * Checks how the asset and settings addresses are built from static values that other classes own,
 * and which keys are declared as stored. The fixture tests write host, pack address or pack
 * version straight into those statics and read the result back, so each expectation depends on the
 * assignments above it. The stored-key test only reads constants and needs no fixture.
 */
#include "src/services/PlatformUtilities.h"

#include "src/services/Bundle.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "src/core/MainManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/core/ClientReset.h"

namespace {

class PlatformUtilitiesTest : public ::testing::Test {
protected:
    // The values under test are static and outlive a test, so they are cleared before it as well
    // as after it.
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() { ClientReset::ResetAll(); }
};

TEST_F(PlatformUtilitiesTest, AddressesComeFromTheGameHostAndTheSettings) {
    WWWRequestManager::URL_DOMAIN = "https://127.0.0.1:8443/";
    // Before the settings give an asset base: the host's test path, pack version possibly empty.
    EXPECT_EQ(PlatformUtilities::GetServerAssetPath(), "https://127.0.0.1:8443/file_assets/test/platforms/Android/");
    MainManagerAssets::Bundle::bundlePackVersion = "v42";
    EXPECT_EQ(PlatformUtilities::GetServerAssetPath(), "https://127.0.0.1:8443/file_assets/test/platforms/Android/v42");
    // With an asset base the host plays no part.
    MainManagerAssets::Bundle::bundlePackUrl = "https://assets.invalid/pack";
    WWWRequestManager::URL_DOMAIN = "https://other.invalid/";
    // Version v42 is still set here, yet neither it nor the platform folder is appended: a given
    // asset base stands for the whole path.
    EXPECT_EQ(PlatformUtilities::GetServerAssetPath(), "https://assets.invalid/pack");
    // A base given with its trailing "/" does not double the separator.
    MainManagerAssets::Bundle::bundlePackUrl = "https://assets.invalid/pack/";
    EXPECT_EQ(PlatformUtilities::GetServerAssetPath(), "https://assets.invalid/pack");
    EXPECT_EQ(PlatformUtilities::GetServerSettings(), "https://other.invalid/201/game_settings.php");
}

TEST_F(PlatformUtilitiesTest, DefaultsStayOffTheOutsideWorld) {
    EXPECT_EQ(PlatformUtilities::GetServerSettings(), "http://game-host.invalid/201/game_settings.php");
    EXPECT_EQ(PlatformUtilities::GetPlatform(), "Android");
    EXPECT_FALSE(PlatformUtilities::IsPCControl());
}

TEST_F(PlatformUtilitiesTest, ResetForgetsTheSettingsValues) {
    MainManagerAssets::Bundle::bundlePackUrl = "x";
    MainManagerAssets::Bundle::bundlePackVersion = "y";
    // Called directly instead of through ClientReset, to show that this reset alone clears the two
    // values held by Bundle.
    PlatformUtilities::ResetStaticParams();
    EXPECT_TRUE(MainManagerAssets::Bundle::bundlePackUrl.empty());
    EXPECT_TRUE(MainManagerAssets::Bundle::bundlePackVersion.empty());
}

TEST(PlatformUtilitiesKeys, StoredKeysAreUniqueAndIncludeTheLanguageKey) {
    std::set<std::string_view> keys;
    for (const auto& entry : PlatformUtilities::STORED_KEYS) {
        // insert reports false for a key already in the set, so a duplicate fails here and is
        // named.
        EXPECT_TRUE(keys.insert(entry.key).second) << entry.key;
    }
    EXPECT_TRUE(keys.count("lang"));
    EXPECT_TRUE(keys.count(MainManager::KEY_SERVER_LIST));
    EXPECT_TRUE(keys.count(MainManager::USER_COUNTRY_CODE));
}

}  // namespace
