// The farm tests find the default world wherever they are started: by CTest
// (which names the checkout) or by hand from any folder, the build folder
// included, without the checkout named in the environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "src/farm/map/MapObjectsManager.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/TestEnv.h"

namespace {

// Started by hand in another folder: no checkout in the environment, the
// working folder outside the checkout. Put back when the test ends.
class StartedElsewhere {
protected:
    StartedElsewhere() : folder_(std::filesystem::current_path()) {
        if (const char* dir = std::getenv("FARM_SOURCE_DIR")) {
            named_ = dir;
        }
        unsetenv("FARM_SOURCE_DIR");
        std::filesystem::current_path(std::filesystem::temp_directory_path());
    }
    ~StartedElsewhere() {
        std::filesystem::current_path(folder_);
        if (named_) {
            setenv("FARM_SOURCE_DIR", named_->c_str(), 1);
        }
    }

private:
    std::filesystem::path folder_;
    std::optional<std::string> named_;
};

class OpenFarmFromAnyFolder : private StartedElsewhere, public testsupport::OpenFarmFixture {
public:
    OpenFarmFromAnyFolder() : OpenFarmFixture("open-farm-from-any-folder") {}
    void SetUp() override { OpenTheFarm(); }
};

TEST_F(OpenFarmFromAnyFolder, TheStandInAnswersFromTheCheckoutsWorld) {
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(std::filesystem::is_directory(server.WorldDir()));
    EXPECT_TRUE(std::filesystem::exists(testsupport::SourceDir() / "tools/testserver/worlds/default/rules.json"));
    EXPECT_FALSE(server.RequestsTo("/uid.php").empty());
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->GetMapObjects("decoration_flowerbed").empty()) << "the world's farm is placed";
}

}  // namespace
