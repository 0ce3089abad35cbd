// The locked-feature info window in the running client: the cold start
// against the stand-in's default world reads its records and placements from
// the downloaded start bundle and registers its windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/lib/ClientApp.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "src/core/ClientReset.h"
#include "src/farm/map/UnlockInfoUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIQueEntity.h"
#include "tests/support/ClientRunFixture.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

// Runs the whole client against an in-process server with the default world, then inspects the
// static tables and the interface that the run leaves behind. After that it asks for one locked
// feature's window and checks that the window is shown or queued and already holds the feature's
// picture, character, title and animation. The checks after the run rely on the client's objects
// outliving Run, so the app stays in scope to the end of the test.
class UnlockInfoClient : public testsupport::ClientRunFixture<> {
protected:
    UnlockInfoClient() : ClientRunFixture("unlock-info-client", 0) {}
};

TEST_F(UnlockInfoClient, TheColdStartReadsTheWorldsRecordsAndTheWindowFillsFromItsBundle) {
    testserver::TestServer server(testsupport::SourceDir() / "tools/testserver/worlds/default");
    ASSERT_TRUE(server.Start());
    ClientOptions options;
    options.serverUrls = {server.BaseUrl() + "/"};
    options.dataFolder = folder_.Path() / "data";
    options.maxFrames = 5000000;
    // Declared after the server, so it is destroyed first and the server outlives the client.
    ClientApp app(options);
    std::ostringstream out;
    ASSERT_EQ(app.Run(out), 0) << out.str();
    ASSERT_TRUE(app.report().farmInitialized) << out.str();

    EXPECT_EQ(UnlockInfoUIBehaviour::dataDictionary.size(), 4u);
    EXPECT_EQ(UnlockInfoUIBehaviour::characterPositionDict.count("mary"), 1u);
    // The start-up's readers are the client's own now.
    const auto& listed = app.report().notInClient;
    // A reader passes when the search runs to the end of the report's list, that is, when its name
    // is absent from it.
    for (const char* reader : {"UnlockInfoUIBehaviour::InitData", "UnlockInfoUIBehaviour::CharacterPosition::InitParams"}) {
        EXPECT_EQ(std::find(listed.begin(), listed.end(), reader), listed.end()) << reader;
    }

    UIManager* ui = UIManager::Singleton();
    ASSERT_NE(ui, nullptr);
    UnlockInfoUIBehaviour* window = ui->unlockInfoUI.Get();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(UnlockInfoUIBehaviour::SetAndShowWindow("outmap_fishing", "Reach level 8", {}, true));
    // Shown, or waiting behind what the start-up opened.
    const UIQueEntity* queue = ui->GetUIQue(0);
    // A window on screen is recognised by its pointer and a waiting one by its name; the showing
    // entry is tested first because it may be empty.
    const bool queued = (queue->showingBaseUI && queue->showingBaseUI.Get() == window->baseUI.Get()) ||
                        std::any_of(queue->openQue.begin(), queue->openQue.end(),
                                    [](const UIManager::Elem& e) { return e.name_id == "default_unlock_info"; });
    EXPECT_TRUE(queued);
    // No frame is stepped after SetAndShowWindow, so these checks require the call itself to fill
    // the window, even when it is still waiting in the queue.
    ASSERT_TRUE(window->backgroundImage->sprite());
    EXPECT_EQ(window->backgroundImage->sprite()->name, "unlock_info_fishing");
    ASSERT_TRUE(window->characterImage->sprite());
    EXPECT_EQ(window->characterImage->sprite()->name, "mary");
    EXPECT_EQ(window->titleText->text(), "Fishing pier");
    ASSERT_TRUE(window->skeletonGraphic->skeletonDataAsset());
    EXPECT_EQ(window->skeletonGraphic->currentAnimation(), "wave");
}

}  // namespace
