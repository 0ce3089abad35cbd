// Blocker areas: sub-tiles closed to taps until every object they wait for
// has reported.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "src/adventure/map/AdventureBlockerManager.h"
#include "src/adventure/map/AdventureCameraManager.h"
#include "src/adventure/ui/AdventureUIArrow.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "tests/adventure/map/AdventureMapObjectsTestScene.h"

namespace {

using Adventures::AdventureBlockerManager;
using Adventures::AdventureObject;
using adventuretest::Json;

// Logs to clear (two states) and a stump already in its last state.
const char* const kLogsMap = R"({
    "templates": [
        {"id": "log", "type": 1, "state": "pile",
         "states": {"pile": {"sprite": "s_log", "next": "gone", "energy": 2}, "gone": {"sprite": "s_gone"}}},
        {"id": "stump", "type": 6, "state": "idle", "states": {"idle": {"sprite": "s_stump"}}}],
    "objects": [
        {"id": "log_1", "template": "log", "position": [0.5, 0]},
        {"id": "log_2", "template": "log", "position": [1.5, 0.5]},
        {"id": "log_3", "template": "log", "position": [-1.5, 0.5]},
        {"id": "stump_1", "template": "stump", "position": [-0.5, 0]}]})";

class AdventureBlockers : public adventuretest::AdventureMapScene {
protected:
    void SetUp() override {
        AdventureMapScene::SetUp();
        blockers = harness.scene().CreateObject("AdventureBlockerManager")->AddComponent<AdventureBlockerManager>();
        Rebuild();
    }

    void Generate(const std::string& blockerJson) {
        engine::Task<> built = blockers->GenerateBlockers(Json(blockerJson));
        EXPECT_TRUE(built.IsDone()) << "never waits";
    }

    std::vector<std::string> Open() const {
        std::vector<std::string> ids;
        for (const auto& b : blockers->blockersList) {
            ids.push_back(b->id);
        }
        return ids;
    }

    // Builds the map anew and keeps its objects at hand: a cleared object
    // leaves the registry but may still raise its events.
    void Rebuild() {
        Build(Json(kLogsMap));
        objects.clear();
        for (const char* id : {"log_1", "log_2", "log_3", "stump_1"}) {
            objects[id] = Object(id);
        }
    }

    void Report(const std::string& id, const char* event) {
        AdventureObject* o = objects[id];
        ASSERT_NE(o, nullptr) << id;
        const std::string e = event;
        if (e == "sector") {
            o->OnUpdateDependSectorAndBlocker.Emit(*o);
        } else if (e == "last") {
            o->OnLastState.Emit(*o);
        } else {
            o->OnClear.Emit(*o);
        }
    }

    AdventureBlockerManager* blockers = nullptr;
    std::map<std::string, AdventureObject*> objects;
};

// The blocked sub-tile [2.5, 1] lies in a cell of its own, away from the logs.
constexpr const char* kOneBlocker = R"([{"id": "b1", "positions": [[2.5, 1], [2, 1.25]], "depends": ["log_1", "log_2"]}])";

TEST_F(AdventureBlockers, ABlockerOpensOnlyWhenEachWaitedObjectHasReportedOnce) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> reports;
        bool open;
    };
    const Case cases[] = {
        {"nothing reported", {}, false},
        {"one object", {{"log_1", "last"}}, false},
        // A "clear_sector" state and then the last state of one object are
        // one object dealt with, not two.
        {"one object raising two events", {{"log_1", "sector"}, {"log_1", "last"}}, false},
        {"one object raising all three", {{"log_2", "sector"}, {"log_2", "clear"}, {"log_2", "last"}}, false},
        {"both objects", {{"log_1", "sector"}, {"log_2", "clear"}}, true},
        {"an object it does not wait for", {{"log_3", "last"}, {"log_1", "last"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        Generate(kOneBlocker);
        ASSERT_EQ(Open(), std::vector<std::string>{"b1"});
        EXPECT_EQ(blockers->blockersList[0]->waitingForClears, 2);
        for (const auto& [id, event] : c.reports) {
            Report(id, event);
        }
        EXPECT_EQ(Open().empty(), c.open);
        EXPECT_EQ(blockers->IsClearToClick({2.5f, 1.f, 0.f}, false), c.open);
        // Once open it stays open.
        Report("log_1", "last");
        Report("log_2", "last");
        EXPECT_TRUE(Open().empty());
    }
}

TEST_F(AdventureBlockers, OnlyRegisteredObjectsNotYetDoneAreWaitedFor) {
    Object("log_3")->SetState("gone");
    ASSERT_TRUE(Object("log_3")->IsLastState());
    // log_2's "clear_sector" state reported on an earlier trip (replayed at
    // load, before the blockers exist).
    Object("log_2")->isSectorClearEventTriggered = true;
    struct Case {
        const char* name;
        const char* json;
        std::vector<std::string> open;
        int waiting;        // of the first blocker left
        std::size_t listed;  // its registered dependencies
    };
    const Case cases[] = {
        {"missing node", "null", {}, 0, 0},
        {"empty text", R"("")", {}, 0, 0},
        {"unknown and null ids are ignored", R"([{"id": "b", "positions": [[2.5, 1]],
            "depends": ["nowhere", null, "log_1"]}])", {"b"}, 1, 1},
        {"an id listed twice is one object", R"([{"id": "b", "positions": [[2.5, 1]],
            "depends": ["log_1", "log_1"]}])", {"b"}, 1, 2},
        {"objects already done are listed but not waited for", R"([{"id": "b", "positions": [[2.5, 1]],
            "depends": ["stump_1", "log_3", "log_1"]}])", {"b"}, 1, 3},
        {"an object that reported on an earlier trip is not waited for", R"([{"id": "b", "positions": [[2.5, 1]],
            "depends": ["log_2", "log_1"]}])", {"b"}, 1, 2},
        {"nothing to wait for: dropped at once", R"([{"id": "gone", "positions": [[2.5, 1]],
            "depends": ["stump_1", "log_3", "nowhere"]}, {"id": "kept", "depends": ["log_1"]}])", {"kept"}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Generate(c.json);
        EXPECT_EQ(Open(), c.open);
        if (!blockers->blockersList.empty()) {
            EXPECT_EQ(blockers->blockersList[0]->waitingForClears, c.waiting);
            EXPECT_EQ(blockers->blockersList[0]->blockerObjectList.size(), c.listed);
        }
        EXPECT_TRUE(blockers->IsClearToClick({0.5f, 0.f, 0.f}, false)) << "outside every blocker";
    }
    // The one waited object reporting opens it.
    Report("log_1", "clear");
    EXPECT_TRUE(Open().empty());
}

TEST_F(AdventureBlockers, PointsAreSnappedToTheirSubtileAndComparedOnItsLevel) {
    Generate(kOneBlocker);
    struct Case {
        engine::Vector3 point;
        bool clear;
    };
    const Case cases[] = {
        {{2.5f, 1.f, 0.f}, false},     // a listed sub-tile centre
        {{2.3f, 1.05f, 0.f}, false},   // elsewhere in that quarter of the cell
        {{2.f, 1.25f, 0.f}, false},    // the other listed quarter
        {{2.f, 0.75f, 0.f}, true},     // the cell's bottom quarter is not listed
        {{1.5f, 1.f, 0.f}, true},      // its left quarter neither
        {{2.5f, 1.f, 1.f}, true},      // on another level than the listed z = 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(blockers->IsClearToClick(c.point, false), c.clear) << c.point.x << "," << c.point.y << "," << c.point.z;
    }
    const AdventureBlockerManager::BlockerInfo& b = *blockers->blockersList[0];
    EXPECT_TRUE(b.ContainsPoint({2.3f, 1.05f, 0.f}, false));
    EXPECT_FALSE(b.ContainsPoint({2.3f, 1.05f, 0.f}, true)) << "forced: compared as given";
}

TEST_F(AdventureBlockers, TwoBlockersOverOneSubtileKeepItClosedUntilBothOpen) {
    Generate(R"([{"id": "first", "positions": [[2.5, 1]], "depends": ["log_2"]},
                 {"id": "second", "positions": [[2.5, 1], [2, 1.25]], "depends": ["log_1"]}])");
    EXPECT_EQ(blockers->FindBlocker({2.5f, 1.f, 0.f})->id, "first") << "map order decides";
    Report("log_1", "last");
    EXPECT_FALSE(blockers->IsClearToClick({2.5f, 1.f, 0.f}, false));
    EXPECT_TRUE(blockers->IsClearToClick({2.f, 1.25f, 0.f}, false)) << "only the second held it";
    Report("log_2", "last");
    EXPECT_TRUE(blockers->IsClearToClick({2.5f, 1.f, 0.f}, false));
}

TEST_F(AdventureBlockers, ARecordOutlivedByItsObjectsAndTheSceneIsSafe) {
    Generate(kOneBlocker);
    // A waited object destroyed without a report leaves the blocker closed.
    engine::Object::Destroy(&Object("log_1")->gameObject());
    objects.erase("log_1");
    harness.Step();
    EXPECT_FALSE(blockers->IsClearToClick({2.5f, 1.f, 0.f}, true)) << "nothing to point at, still blocked";
    Report("log_2", "last");
    EXPECT_EQ(Open(), std::vector<std::string>{"b1"});
    // The manager going with the scene takes its records; a late report reaches nothing.
    engine::Object::Destroy(&blockers->gameObject());
    harness.Step();
    Report("log_2", "clear");
}

TEST_F(AdventureBlockers, ABlockedTapPointsTheArrowAtTheFirstWaitingObjectAndFliesTheCameraThere) {
    // The scene's camera and interface, as the adventure scene sets them up.
    engine::GameObject* cameraObject = harness.scene().CreateObject("AdventureCamera");
    cameraObject->AddComponent<engine::Camera>();
    auto* camera = cameraObject->AddComponent<Adventures::AdventureCameraManager>();
    Adventures::AdventureCameraManager::Initialize(0.f, 0.f);
    Adventures::AdventureUIManager* uiManager = AddIslandUI(*harness.scene().CreateObject("AdventureUI"));
    Adventures::UIComponents::AdventureUIArrow* arrow = uiManager->arrowUI.Get();
    ASSERT_NE(arrow, nullptr);
    harness.Step();

    struct Case {
        const char* name;
        bool showArrow;
        const char* doneFirst;  // done before the tap; null for none
        bool byReport;          // it only reported (a "clear_sector" state), not in its last state
        const char* target;     // what the arrow points at; null for none
    };
    const Case cases[] = {
        {"without the arrow nothing moves", false, nullptr, false, nullptr},
        {"the first waiting object in map order", true, nullptr, false, "log_3"},
        {"one in its last state is passed over", true, "log_3", false, "log_1"},
        {"one that already reported is passed over", true, "log_3", true, "log_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        arrow->Hide();
        camera->StopMove();
        camera->SetPosition({-3.f, -3.f, 0.f});
        Generate(R"([{"id": "b", "positions": [[2.5, 1]], "depends": ["stump_1", "log_3", "log_1", "log_2"]}])");
        if (c.doneFirst != nullptr && c.byReport) {
            Report(c.doneFirst, "sector");
        } else if (c.doneFirst != nullptr) {
            objects[c.doneFirst]->SetState("gone");
        }
        EXPECT_FALSE(blockers->IsClearToClick({2.5f, 1.f, 0.f}, c.showArrow));
        if (c.target == nullptr) {
            EXPECT_FALSE(arrow->IsShown() || arrow->Target() != nullptr);
            EXPECT_FALSE(camera->IsMoving());
            continue;
        }
        EXPECT_EQ(arrow->Target(), &objects[c.target]->gameObject());
        EXPECT_TRUE(camera->IsMoving());
        for (int i = 0; i < 600 && camera->IsMoving(); ++i) {
            harness.Step();
        }
        const engine::Vector3 centre = objects[c.target]->GetSpriteCenter();
        EXPECT_NEAR(camera->Position().x, centre.x, 0.01f);
        EXPECT_NEAR(camera->Position().y, centre.y, 0.01f);
    }
}

}  // namespace
