/*
 * Checks how scenes are loaded, switched and unloaded, and how a cached lookup follows those
 * changes. The fixture registers two builders whose root objects report their lifecycle calls to a
 * log, and records each change of active scene as "old>new". Between frames a load takes effect
 * within the call, while one requested during Update waits for the end of the frame; an
 * asynchronous unload is completed by a later step. The harness begins with a scene named "Test",
 * which is why the first recorded change starts from it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneSingleton.h"
#include "tests/engine/core/Watcher.h"
#include "tests/support/FrameHarness.h"

using engine::GameObject;
using engine::Scene;
using engine::SceneManager;
using engine::SceneResult;
using testing::ElementsAre;

namespace {

class Scenes : public testing::Test {
protected:
    Scenes() {
        SceneManager::RegisterScene("Farm", [this](Scene& scene) {
            scene.CreateObject("farm root")->AddComponent<Watcher>(&log, "farm");
        });
        SceneManager::RegisterScene("Adventure", [this](Scene& scene) {
            scene.CreateObject("adventure root")->AddComponent<Watcher>(&log, "adventure");
        });
        // The old scene may be null and is then written as "-". The handler writes to changes, so
        // the subscription is a member declared after that vector and is destroyed before it.
        changed = SceneManager::activeSceneChanged().Subscribe([this](Scene* old, Scene* now) {
            changes.push_back((old ? old->name() : "-") + ">" + now->name());
        });
    }

    testsupport::FrameHarness frames;
    std::vector<std::string> log;
    std::vector<std::string> changes;
    engine::Subscription changed;
};

class Switcher : public engine::Component {
public:
    std::string target;

protected:
    void Update() override {
        if (!target.empty()) {
            SceneManager::LoadScene(target);
            // Clearing the name makes this a single request; otherwise each later Update would ask
            // for the load again.
            target.clear();
        }
    }
};

TEST_F(Scenes, LoadSceneReplacesTheSceneAndKeepsDontDestroyOnLoadObjects) {
    ASSERT_EQ(SceneManager::LoadScene("Farm"), SceneResult::Ok);
    GameObject* kept = GameObject::Create("switcher");
    kept->CreateChild("child of the switcher");
    kept->AddComponent<Watcher>(&log, "kept");
    SceneManager::DontDestroyOnLoad(kept);
    engine::Ref<GameObject> farmRoot(SceneManager::Find("farm root"));
    ASSERT_TRUE(farmRoot);
    // Drops the lines of the setup, so the next check sees only what the second load causes.
    Take(log);

    ASSERT_EQ(SceneManager::LoadScene("Adventure"), SceneResult::Ok);
    // The old scene is torn down before the new one is built, and the kept object logs nothing
    // because the switch does not touch it.
    EXPECT_THAT(Take(log),
                ElementsAre("farm.OnDisable", "farm.OnDestroy", "adventure.Awake", "adventure.OnEnable"));
    EXPECT_THAT(changes, ElementsAre("Test>Farm", "Farm>Adventure"));
    EXPECT_FALSE(farmRoot);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Adventure");
    EXPECT_EQ(SceneManager::sceneCount(), 1u);
    EXPECT_EQ(SceneManager::Find("switcher"), kept);
    EXPECT_NE(kept->FindChild("child of the switcher"), nullptr);

    frames.Step();
    // No frame has run since either object was made, so both get Start now. Each phase finishes
    // for both objects before the next begins, with the kept one first.
    EXPECT_THAT(Take(log), ElementsAre("kept.Start", "adventure.Start", "kept.Update", "adventure.Update",
                                       "kept.LateUpdate", "adventure.LateUpdate"));
}

TEST_F(Scenes, UnknownSceneNameIsAFailureValue) {
    EXPECT_EQ(SceneManager::LoadScene("Nowhere"), SceneResult::UnknownScene);
    // The failed load leaves the active scene as it was.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Test");
    EXPECT_EQ(SceneManager::SetActiveScene(nullptr), SceneResult::InvalidScene);
    EXPECT_EQ(SceneManager::UnloadSceneAsync(nullptr), SceneResult::InvalidScene);
    EXPECT_EQ(SceneManager::UnloadSceneAsync(&SceneManager::GetActiveScene()), SceneResult::InvalidScene)
        << "the last scene cannot go";
    EXPECT_EQ(SceneManager::CreateScene("Test"), nullptr);
}

TEST_F(Scenes, LoadRequestedDuringAFrameHappensAtItsEnd) {
    auto* switcher = frames.scene().CreateObject("switcher")->AddComponent<Switcher>();
    switcher->target = "Farm";
    frames.Step();
    // Start is missing here because the scene is built after this frame's updates; it comes with
    // the first update in the next step.
    EXPECT_THAT(Take(log), ElementsAre("farm.Awake", "farm.OnEnable"))
        << "built at the flush, not mid-Update";
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Farm");
    frames.Step();
    EXPECT_THAT(Take(log), ElementsAre("farm.Start", "farm.Update", "farm.LateUpdate"));
}

TEST_F(Scenes, UnloadCompletesOnALaterFrameWithItsCallback) {
    Scene* quit = SceneManager::CreateScene("quit");
    ASSERT_NE(quit, nullptr);
    Scene* old = &SceneManager::GetActiveScene();
    old->CreateObject("old root")->AddComponent<Watcher>(&log, "old");
    Take(log);
    ASSERT_EQ(SceneManager::SetActiveScene(quit), SceneResult::Ok);
    EXPECT_THAT(changes, ElementsAre("Test>quit"));

    int done = 0;
    ASSERT_EQ(SceneManager::UnloadSceneAsync(old, [&] { ++done; }), SceneResult::Ok);
    // The scene is already marked by the first request although it still exists, so a second one
    // is refused and gets no callback.
    EXPECT_EQ(SceneManager::UnloadSceneAsync(old), SceneResult::InvalidScene) << "already unloading";
    EXPECT_EQ(done, 0);
    frames.Step();
    EXPECT_EQ(done, 1);
    // A scene waiting to be unloaded still runs its full frame, Start included, before it is
    // disabled and destroyed.
    EXPECT_THAT(Take(log),
                ElementsAre("old.Start", "old.Update", "old.LateUpdate", "old.OnDisable", "old.OnDestroy"));
    EXPECT_EQ(SceneManager::sceneCount(), 1u);
    EXPECT_EQ(SceneManager::GetSceneByName("Test"), nullptr);
    frames.Step();
    // The callback fires once and is not repeated on later frames.
    EXPECT_EQ(done, 1);
}

TEST_F(Scenes, UnloadingTheActiveSceneActivatesAnother) {
    Scene* other = SceneManager::CreateScene("other");
    int done = 0;
    ASSERT_EQ(SceneManager::UnloadSceneAsync(&SceneManager::GetActiveScene(), [&] { ++done; }),
              SceneResult::Ok);
    // Unloading the active scene is allowed here because a second scene exists to take over.
    frames.Step();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(&SceneManager::GetActiveScene(), other);
    EXPECT_THAT(changes, ElementsAre("Test>other"));
}

TEST_F(Scenes, ASceneSingletonKeepsItsFindUntilItGoesOrTheActiveSceneChanges) {
    ASSERT_EQ(SceneManager::LoadScene("Farm"), SceneResult::Ok);
    frames.Step();
    engine::SceneSingleton<Switcher> singleton;
    EXPECT_EQ(singleton.Get(), nullptr) << "none made yet";
    auto* first = GameObject::Create("first")->AddComponent<Switcher>();
    EXPECT_EQ(singleton.Get(), first) << "a miss is not kept";
    auto* second = GameObject::Create("second")->AddComponent<Switcher>();
    EXPECT_EQ(singleton.Get(), first) << "kept, not searched again";
    engine::Object::Destroy(&first->gameObject());
    EXPECT_EQ(singleton.Get(), second) << "the kept one gone, the next is found";

    // Another active scene: what was kept is forgotten and looked for again.
    Scene* other = SceneManager::CreateScene("other");
    ASSERT_NE(other, nullptr);
    auto* elsewhere = other->CreateObject("elsewhere")->AddComponent<Switcher>();
    // With first and second both destroyed, the Switcher in the other scene is the only one left
    // to find.
    engine::Object::Destroy(&second->gameObject());
    frames.Step();
    ASSERT_EQ(SceneManager::SetActiveScene(other), SceneResult::Ok);
    EXPECT_EQ(singleton.Get(), elsewhere);

    // Replaced whole, as class-level state is on a reset, it keeps nothing
    // and still hears the next scene change.
    singleton = engine::SceneSingleton<Switcher>{};
    auto* fresh = GameObject::Create("fresh")->AddComponent<Switcher>();
    // Leaves fresh as the only Switcher, so the lookup has just one possible answer.
    engine::Object::Destroy(&elsewhere->gameObject());
    frames.Step();
    EXPECT_EQ(singleton.Get(), fresh);
}

}  // namespace
