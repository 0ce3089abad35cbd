// The fog's clearing on the 7 x 7 patch of ground, seen cell by cell on its
// sub-tile lattice: the first push's grouping of the untouched fog by the
// seeded roll, a four-cell picture split by a clear, the ripple's pacing on
// the frame clock, the pictures' routines, sectors cleared by the first of
// their dependencies or taken by a scenario, and the clears still waiting
// when their fog manager goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Subscription.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/adventure/map/AdventureInputManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventurePlayer.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/story/AdventureScenarioManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "tests/adventure/map/AdventureMapObjectsTestScene.h"

// The folder's tests are compiled as one unit: these names stay apart.
namespace fogclearingtest {

using Adventures::AdventureMainManager;
using Adventures::AdventureObject;
using Adventures::AdventureSectorManager;
using CellMech = AdventureSectorManager::CellMech;
using CellVisual = AdventureSectorManager::CellVisual;
using SectorStatic = AdventureSectorManager::SectorStatic;
using adventuretest::Json;
using engine::Vector3;

// The ground's sub-tiles along their own axes: a column step is the
// up-right neighbour, a row step the down-right one. The 7 x 7 tiles cover
// columns and rows -7 to 6; tile (x, y) holds columns 2x - 1, 2x and rows
// -2y - 1, -2y, its left corner at the top left.
Vector3 Lattice(int column, int row) {
    return {0.5f + 0.5f * static_cast<float>(column + row), 0.25f * static_cast<float>(column - row), 0.f};
}

std::string At(int column, int row) {
    const Vector3 p = Lattice(column, row);
    return "[" + std::to_string(p.x) + "," + std::to_string(p.y) + "]";
}

std::string Entry(const std::string& id, const std::string& templateId, int column, int row) {
    return R"({"id": ")" + id + R"(", "template": ")" + templateId + R"(", "position": )" + At(column, row) + "}";
}

constexpr int kLow = -7;
constexpr int kHigh = 6;

// A bush that is cut (its last state), rocks that stop the fog, and a tuft
// of grass the fog passes over that tells when its sector opens.
const char* const kTemplates = R"([
    {"id": "bush", "type": 0, "state": "grown",
     "states": {"grown": {"sprite": "s_bush", "next": "cut"}, "cut": {"sprite": "s_bush_cut"}}},
    {"id": "rock", "type": 6, "states": {"idle": {"sprite": "s_rock"}}},
    {"id": "gem", "type": 6, "states": {"idle": {"sprite": "s_gem"}}},
    {"id": "tuft", "type": 6, "tap_ignore": true, "states": {"idle": {"sprite": "s_tuft"}},
     "on_unlock": {"fire_events": [["found", "tuft"]]}}])";

std::vector<AdventureSectorManager::SpritePtr> OneSprite(const std::string& name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    return {sprite};
}

class FogClearing : public adventuretest::AdventureMapScene {
protected:
    void SetUp() override {
        AdventureMapScene::SetUp();
        fog = harness.scene().CreateObject("AdventureSectorManager")->AddComponent<AdventureSectorManager>();
        // One sprite a shape: every picture made takes exactly one draw.
        fog->fogSprites1x1 = OneSprite("one");
        fog->fogSprites2x1 = OneSprite("two");
        fog->fogSprites2x2 = OneSprite("four");
        fog->clearSpeed = 5.f;
    }

    // The map's objects (entries led by commas) and its hidden-object areas
    // (gems wait in them), then the fog grid and its sectors.
    void Island(const std::string& objects, const std::string& sectors = "[]", const std::string& areas = "[]") {
        std::string list = objects.empty() ? "" : objects.substr(1);
        const engine::JSONNode map = Json(R"({"templates": )" + std::string(kTemplates) + R"(, "objects": [)" + list +
                                          R"(], "area_hidden_objects": )" + areas + "}");
        Adventures::AdventureMapObjectsManager::hiddenMapObjectTemplateIDList = {"gem"};
        Adventures::AdventureMapObjectsManager::InitMapAreas(map);
        Build(map);
        engine::Task<> grid = fog->GenerateSectors(Json(sectors));
        ASSERT_TRUE(grid.IsDone());
    }

    CellMech* Cell(int column, int row) const { return fog->FindCell(Lattice(column, row)); }

    // The lattice, one character a cell, as `mark` reads each cell.
    template <typename F>
    std::vector<std::string> Picture(F&& mark) const {
        std::vector<std::string> rows;
        for (int row = kLow; row <= kHigh; ++row) {
            std::string line;
            for (int column = kLow; column <= kHigh; ++column) {
                CellMech* cell = Cell(column, row);
                line += cell == nullptr ? ' ' : mark(*cell);
            }
            rows.push_back(line);
        }
        return rows;
    }

    // c cleared, e fog on the edge, . fog.
    std::vector<std::string> FogPicture() const {
        return Picture([](const CellMech& cell) { return !cell.isFog ? 'c' : (cell.isEdge ? 'e' : '.'); });
    }

    // The pictures over the fog: F (its first cell) and f for a picture of
    // four, T and t for two, o for one, a blank where none is.
    std::vector<std::string> Pictures() const {
        return Picture([](const CellMech& cell) {
            if (!cell.cellOver) return '-';
            const CellVisual& picture = *cell.cellOver;
            const bool first = picture.cellsInside.front() == &cell;
            switch (picture.cellsInside.size()) {
                case 4: return first ? 'F' : 'f';
                case 2: return first ? 'T' : 't';
                default: return 'o';
            }
        });
    }

    static float Alpha(const CellVisual& picture) { return picture.spriteRenderer->color().a; }

    AdventureSectorManager* fog = nullptr;
};

// --- the first push and its split ---------------------------------------------------------------------

TEST_F(FogClearing, TheFirstPushGroupsTheUntouchedFogByTheSeededRoll) {
    Island("");
    // Two edge cells and two fence cells keep pictures of their own.
    for (const auto& [column, row] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}}) Cell(column, row)->isEdge = true;
    for (const auto& [column, row] : std::vector<std::pair<int, int>>{{-3, 2}, {-3, 3}}) Cell(column, row)->isFence = true;
    fog->percentFor2x1 = 50.f;
    engine::Random::InitState(74);
    fog->PushChangesToRender({}, {});
    ASSERT_TRUE(fog->initialized);
    // Walked tile by tile, each tile's left corner first: a roll above 50
    // makes the tile one picture, else its left corner pairs with the cell
    // below it; what a pair left over pairs down into the next tile or
    // stays alone.
    const std::vector<std::string> expected = {
        "FfToFfToFfFfFf", "fftofftoffffff", "FfFfToFfFfToTo", "fffftofffftoto", "FfToToFfFfFfFf",
        "fftotoffffffff", "FfToToToooFfTo", "fftototoooffto", "ToToooToFfFfTo", "totoootoffffto",
        "FfToooFfFfToFf", "fftooofffftoff", "ToToFfFfToFfTo", "totofffftoffto",
    };
    EXPECT_EQ(Pictures(), expected);
    // Each picture wears its shape's sprite and every cell it covers points back at it.
    for (int row = kLow; row <= kHigh; ++row) {
        for (int column = kLow; column <= kHigh; ++column) {
            const CellVisual& picture = *Cell(column, row)->cellOver;
            const std::size_t n = picture.cellsInside.size();
            EXPECT_EQ(picture.spriteRenderer->spriteName(), n == 4 ? "four" : (n == 2 ? "two" : "one"));
            for (const CellMech* covered : picture.cellsInside) EXPECT_EQ(covered->cellOver.get(), &picture);
        }
    }
}

TEST_F(FogClearing, AFourCellPictureSplitsIntoOnePicturePerFogCellWhenOneOfItsCellsClears) {
    // A rock on the left corner of tile (1, 0): its clear uncovers that cell alone.
    Island(", " + Entry("rock_1", "rock", 1, -1));
    fog->percentFor2x1 = -1.f;  // every tile one picture
    fog->PushChangesToRender({}, {});
    const std::shared_ptr<CellVisual> tile = Cell(1, -1)->cellOver;
    ASSERT_EQ(tile->cellsInside.size(), 4u);
    harness.Step(8);

    fog->ClearHandler(Lattice(1, -1));
    // The cleared cell's tile and the three tiles beside it that lost a cell
    // to the edge are drawn cell by cell; the rest of the fog keeps its tiles.
    const std::vector<std::string> expected = {
        "FfFfFfFfFfFfFf", "ffffffffffffff", "FfFfFfFfFfFfFf", "ffffffffffffff", "FfFfFfFfooFfFf",
        "ffffffffooffff", "FfFfFfoo-oFfFf", "ffffffooooffff", "FfFfFfFfFfFfFf", "ffffffffffffff",
        "FfFfFfFfFfFfFf", "ffffffffffffff", "FfFfFfFfFfFfFf", "ffffffffffffff",
    };
    EXPECT_EQ(Pictures(), expected);
    EXPECT_FALSE(Cell(1, -1)->isFog);
    // The split tile's other three cells: the two beside the cleared cell on
    // the edge at three quarters, the one across whole.
    for (const auto& [column, row, edge] : std::vector<std::tuple<int, int, bool>>{{2, -1, true}, {1, 0, true}, {2, 0, false}}) {
        CellMech* cell = Cell(column, row);
        ASSERT_TRUE(cell->cellOver);
        EXPECT_NE(cell->cellOver, tile);
        EXPECT_EQ(cell->isEdge, edge) << column << ", " << row;
        EXPECT_EQ(cell->cellOver->lastAlpha, edge ? 0.75f : 1.f) << column << ", " << row;
    }
    EXPECT_TRUE(tile->cellsInside.front()->cellOver == nullptr);
    harness.Step(10);
    EXPECT_FALSE(tile->fogObject) << "the split picture faded out and went";
    EXPECT_EQ(Alpha(*Cell(2, 0)->cellOver), 1.f) << "the new one faded in";
}

// --- pacing --------------------------------------------------------------------------------------------------

TEST_F(FogClearing, TheRipplePacesPicturesAndObjectsByTheirDistance) {
    // Tufts of grass the fog passes over, near and far from the clear.
    Island(", " + Entry("tuft_near", "tuft", -6, -5) + ", " + Entry("tuft_far", "tuft", 5, 6));
    fog->PushChangesToRender({}, {});
    harness.Step(10);
    AdventureMainManager::isInitialized = true;
    fog->clearDelay = 0.1f;
    const Vector3 origin = Lattice(-7, -7);

    // Each fog picture's first moment below full alpha, and each tuft's first above nothing.
    std::map<const CellMech*, double> started;
    std::map<std::string, double> shown;
    std::map<const CellMech*, std::shared_ptr<CellVisual>> before;
    for (const auto& [key, cell] : fog->cellsMechDict) before[cell.get()] = cell->cellOver;
    fog->ClearHandler(origin);
    EXPECT_EQ(fog->lastClearPos, origin);
    double t = 0.0;
    for (int frame = 0; frame < 200; ++frame) {
        for (const auto& [cell, picture] : before) {
            if (!started.count(cell) && (!picture->fogObject || Alpha(*picture) < 1.f)) started[cell] = t;
        }
        for (const char* id : {"tuft_near", "tuft_far"}) {
            const auto* renderer = Object(id)->mainSpriteRenderer();
            if (!shown.count(id) && renderer->color().a > 0.f) shown[id] = t;
        }
        harness.Step();
        t += harness.frameSeconds();
    }
    // Open ground: the whole patch cleared, every picture on its way out
    // after the delay of its first cell, 0.1 s + (d - 1) / 5 from the clear,
    // within the frame the delay ends in.
    const double frame = harness.frameSeconds();
    for (const auto& [cell, picture] : before) {
        EXPECT_FALSE(cell->isFog);
        const Vector3 anchor = picture->cellsInside.front()->position;
        const float delay = fog->GetDistanceTimeModif(origin, anchor);
        ASSERT_TRUE(started.count(cell));
        EXPECT_GE(started[cell] + frame, delay) << anchor.x << ", " << anchor.y;
        EXPECT_LE(started[cell], std::max(0.f, delay) + 2.0 * frame) << anchor.x << ", " << anchor.y;
    }
    for (const char* id : {"tuft_near", "tuft_far"}) {
        const float delay = fog->GetDistanceTimeModif(origin, Object(id)->GetPosition());
        ASSERT_TRUE(shown.count(id)) << id;
        EXPECT_GE(shown[id] + frame, delay) << id;
        EXPECT_LE(shown[id], delay + 2.0 * frame) << id;
        EXPECT_EQ(Object(id)->lastAlpha, 1.f);
    }
    EXPECT_LT(shown["tuft_near"], shown["tuft_far"]) << "the near tuft shows first";
}

TEST_F(FogClearing, TheDelayGrowsAFifthOfASecondAUnitFromTheClearDelayAtOneUnit) {
    Island("");
    fog->PushChangesToRender({}, {});
    AdventureMainManager::isInitialized = true;
    fog->clearDelay = 0.4f;
    struct Row {
        Vector3 origin;
        Vector3 target;
        float delay;
    };
    const Row rows[] = {
        {{0, 0, 0}, {1, 0, 0}, 0.4f},         // one unit: the clear delay
        {{0, 0, 0}, {0, 6, 0}, 1.4f},         // six: one more second
        {{1, 1, 0}, {1.3f, 1.4f, 0}, 0.3f},   // half a unit: below it
        {{2, 2, 0}, {2, 2, 0}, 0.2f},         // none: a fifth below it
        {{0, 0, 0}, {0, 0, -11}, 2.4f},       // height counts too
    };
    for (const Row& row : rows) {
        EXPECT_NEAR(fog->GetDistanceTimeModif(row.origin, row.target), row.delay, 1e-5f)
            << row.target.x << ", " << row.target.y << ", " << row.target.z;
    }
    // A wait below nothing is no wait: a negative delay fades at once.
    fog->clearDelay = -1.f;
    CellVisual& picture = *Cell(0, 0)->cellOver;
    picture.SetAlpha(0.5f);
    harness.Step(1);
    EXPECT_LT(Alpha(picture), 1.f);
}

// --- the pictures' routines -------------------------------------------------------------------------------

TEST_F(FogClearing, APictureGlidesToItsPlaceAndANewRequestTakesOverFromWhereTheOldOneLeftIt) {
    Island("");
    fog->PushChangesToRender({}, {});
    harness.Step(10);
    CellVisual& picture = *Cell(0, 0)->cellOver;
    engine::Transform* transform = engine::Transform::Of(*picture.fogObject.Get());
    const Vector3 home = transform->position();

    // A glide of two units: a tenth of what is left times the frame a frame,
    // snapped on once within a tenth of a unit.
    picture.SetPosition(home + Vector3{2.f, 0.f, 0.f}, 0.f);
    EXPECT_EQ(fog->moveCoroutines.count(&picture), 1u);
    harness.Step(1);
    const float first = transform->position().x - home.x;
    EXPECT_GT(first, 0.f);
    EXPECT_NEAR(first, 2.f * 0.1f / 32.f, 1e-4f);
    // Replaced half way: the new glide starts where the old one stood.
    harness.Step(20);
    const float between = transform->position().x;
    picture.SetPosition(home, 0.f);
    harness.Step(1);
    EXPECT_LT(transform->position().x, between);
    EXPECT_GT(transform->position().x, home.x + 0.1f);
    EXPECT_EQ(fog->moveCoroutines.size(), 1u) << "one glide a picture";
    harness.StepSeconds(120.0);
    EXPECT_EQ(transform->position(), home) << "set exactly at its end";
    EXPECT_EQ(fog->moveCoroutines.count(&picture), 0u);

    // Before the fog is drawn a move is made at once.
    fog->initialized = false;
    picture.SetPosition(home + Vector3{0.f, 1.f, 0.f}, 5.f);
    EXPECT_EQ(transform->position(), home + Vector3(0.f, 1.f, 0.f));
    fog->initialized = true;

    // A fade turned back part way goes on from the alpha it reached.
    picture.SetAlpha(0.f, 0.f);
    harness.Step(2);
    const float faded = Alpha(picture);
    EXPECT_LT(faded, 1.f);
    picture.SetAlpha(1.f, 0.f);
    EXPECT_EQ(Alpha(picture), faded);
    harness.Step(1);
    EXPECT_GT(Alpha(picture), faded);

    // Only shrinking is animated: a larger scale is set once its wait is over.
    transform->SetLocalScale({0.5f, 0.5f, 1.f});
    picture.SetScale({1.f, 1.f, 1.f}, 0.1f);
    EXPECT_EQ(transform->localScale(), Vector3(0.5f, 0.5f, 1.f));
    harness.StepSeconds(0.15);
    EXPECT_EQ(transform->localScale(), Vector3(1.f, 1.f, 1.f));
    EXPECT_EQ(fog->scaleCoroutines.count(&picture), 0u);
}

// --- sectors -----------------------------------------------------------------------------------------------

// Four sector cells in the middle of the patch inside a ring of rocks, two
// bushes it waits for (either one clears it) far outside the ring, and a
// tuft on the sector's first cell that tells when the sector opens.
std::string RingObjects() {
    std::string objects;
    int n = 0;
    for (int column = -1; column <= 4; ++column) {
        for (int row = -3; row <= 2; ++row) {
            if (column == -1 || column == 4 || row == -3 || row == 2) {
                objects += ", " + Entry("rock_" + std::to_string(++n), "rock", column, row);
            }
        }
    }
    return objects + ", " + Entry("bush_a", "bush", -5, -5) + ", " + Entry("bush_b", "bush", 4, 5) + ", " +
           Entry("tuft_1", "tuft", 1, -1);
}

std::string RingSector() {
    return R"([{"id": "sector_ring", "positions": [)" + At(1, -1) + "," + At(2, -1) + "," + At(1, 0) + "," + At(2, 0) +
           R"(], "depends": ["bush_a", "bush_b"]}])";
}

// What clears the sector: one of the bush's events as its change raises
// them, or a scenario that holds the sector's clear.
enum class Trigger { ClearSectorEvent, LastState, Removed, TakenByScenario };

struct SectorCase {
    const char* name;
    Trigger trigger;
    std::vector<std::string> expected;  // the fog once the sector and the bush have cleared
};

void PrintTo(const SectorCase& c, std::ostream* os) { *os << c.name; }

// The sector's own clear: its cells and the free fog inside the ring, the
// rocks the ring shows inwards, the edges beyond them.
const std::vector<std::string> kRingCleared = {
    "..............", "..............", "..............", ".......eeee...", "......ecccce..",
    ".....ecccccce.", ".....ecccccce.", ".....ecccccce.", ".....ecccccce.", "......ecccce..",
    ".......eeee...", "..............", "..............", "..............",
};

class FogSectorClear : public FogClearing, public ::testing::WithParamInterface<SectorCase> {};

TEST_P(FogSectorClear, TheFirstDependencyClearsTheSectorAndTheFreeFogAroundIt) {
    const SectorCase& c = GetParam();
    Island(RingObjects(), RingSector());
    if (c.trigger == Trigger::TakenByScenario) {
        Adventures::AdventureScenarioManager::InitData(
            Json(R"({"scenario": [[{"type": "clear_sector", "id": "sector_ring"}]]})"));
        Adventures::AdventureScenarioManager::SetActiveAfterLoad(false);
    }
    // Drawn as the load's first clear draws it, the island up, the last clear at the first bush.
    fog->PushChangesToRender({}, {});
    AdventureMainManager::isInitialized = true;
    fog->clearDelay = 0.1f;
    fog->lastClearPos = Object("bush_a")->GetPosition();
    SectorStatic& sector = *fog->sectorsDict.at("sector_ring");
    std::vector<std::string> raised;
    engine::Subscription own = sector.onSectorClear.Subscribe([&](const std::string& id) { raised.push_back("sector " + id); });
    engine::Subscription clear = fog->onSectorClear.Subscribe([&](SectorStatic& s) { raised.push_back("clear " + s.id); });
    engine::Subscription start = fog->onSectorClearStart.Subscribe([&](SectorStatic& s) { raised.push_back("start " + s.id); });
    engine::Subscription end = fog->onSectorClearEnd.Subscribe([&](SectorStatic& s) { raised.push_back("end " + s.id); });
    std::vector<float> unlockDelays;
    AdventureObject* tuft = Object("tuft_1");
    engine::Subscription unlock = tuft->OnFireEvent.Subscribe(
        [&](const Adventures::AdventureObjectEvent& e, float delay) {
            EXPECT_EQ(e.target, "tuft");
            unlockDelays.push_back(delay);
        });

    // The bush's change raises its event (its change flow's last step).
    AdventureObject* bush = Object("bush_a");
    switch (c.trigger) {
        case Trigger::ClearSectorEvent:
        case Trigger::TakenByScenario:
            bush->isSectorClearEventTriggered = true;
            bush->OnUpdateDependSectorAndBlocker.Emit(*bush);
            break;
        case Trigger::LastState:
            bush->SetState("cut");
            bush->OnLastState.Emit(*bush);
            break;
        case Trigger::Removed:
            bush->OnClear.Emit(*bush);
            break;
    }
    const Vector3 after = fog->lastClearPos;
    // The pace of the farthest sector cell, and half a second.
    float pace = 0.f;
    for (const CellMech* cell : sector.cellsInside) pace = std::max(pace, fog->GetDistanceTimeModif(cell->position) + 0.5f);

    if (c.trigger == Trigger::TakenByScenario) {
        // The fog stays for the scenario's step; the input waits out the
        // pace and half a second more; the tuft's events go at once.
        EXPECT_TRUE(raised.empty());
        EXPECT_TRUE(sector.usedByScenario);
        EXPECT_TRUE(fog->IsSectorExists("sector_ring"));
        EXPECT_EQ(sector.happenedClears, 2);
        EXPECT_EQ(unlockDelays, std::vector<float>{0.f});
        for (const CellMech* cell : sector.cellsInside) EXPECT_TRUE(cell->isFog && cell->isStatic);
        EXPECT_EQ(Adventures::AdventureInputManager::LockInput(), 1);
        harness.StepSeconds(pace + 0.5 - 0.1);
        EXPECT_EQ(Adventures::AdventureInputManager::LockInput(), 1);
        harness.StepSeconds(0.2);
        EXPECT_EQ(Adventures::AdventureInputManager::LockInput(), 0);
        // The scenario's step: the clear a frame on, the sector forgotten
        // once its ripple has run.
        fog->StartRoutine(fog->ClearSectorById("sector_ring", 0.f, false));
        harness.Step(1);
        EXPECT_TRUE(sector.cleared);
        harness.StepSeconds(pace + 0.1);
        EXPECT_EQ(fog->sectorsDict.count("sector_ring"), 0u);
    } else {
        EXPECT_FALSE(sector.usedByScenario);
        EXPECT_EQ(sector.happenedClears, 1);
        EXPECT_EQ(unlockDelays, std::vector<float>{pace}) << "the tuft's events wait for the sector's ripple";
        EXPECT_EQ(Adventures::AdventureInputManager::LockInput(), 0);
        // A sector's clear keeps the ripple's origin.
        EXPECT_EQ(fog->lastClearPos, after);
    }
    // A scenario's clear announces its start before the clear's own round.
    std::vector<std::string> expectedRaised{"sector sector_ring", "clear sector_ring", "start sector_ring",
                                            "end sector_ring"};
    if (c.trigger == Trigger::TakenByScenario) expectedRaised.insert(expectedRaised.begin(), "start sector_ring");
    EXPECT_EQ(raised, expectedRaised);
    EXPECT_TRUE(sector.cleared);
    EXPECT_FALSE(fog->IsSectorExists("sector_ring"));
    EXPECT_EQ(FogPicture(), c.expected);

    // The other bush clears nothing more, nor fires the tuft's events again.
    const std::size_t shown = raised.size();
    AdventureObject* other = Object("bush_b");
    other->isSectorClearEventTriggered = true;
    other->OnUpdateDependSectorAndBlocker.Emit(*other);
    EXPECT_EQ(raised.size(), shown);
    EXPECT_EQ(unlockDelays.size(), 1u);
    // Counted: the dependency's clear, the scenario's taking and its step.
    EXPECT_EQ(sector.happenedClears, c.trigger == Trigger::TakenByScenario ? 3 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FogSectorClear,
    ::testing::Values(
        SectorCase{"ByItsClearSectorEvent", Trigger::ClearSectorEvent, kRingCleared},
        // The bush in its last state still stands: its own clear uncovers its cell alone.
        SectorCase{"ByItsLastState", Trigger::LastState,
                   {"..............", "..e...........", ".ece..........", "..e....eeee...", "......ecccce..",
                    ".....ecccccce.", ".....ecccccce.", ".....ecccccce.", ".....ecccccce.", "......ecccce..",
                    ".......eeee...", "..............", "..............", ".............."}},
        // Gone, its cell empty: its own clear floods the open fog up to the ring.
        SectorCase{"ByItsRemoval", Trigger::Removed,
                   {"cccccccccccccc", "cccccccccccccc", "cccccccccccccc", "cccccccceeeeee", "ccccccccccce..",
                    "cccccccccccce.", "cccccecccccce.", "cccceecccccce.", "ccce.ecccccce.", "ccce..ecccce..",
                    "ccce...eeee...", "ccce..........", "ccce..........", "ccce.........."}},
        SectorCase{"TakenByAScenarioUntilItsStep", Trigger::TakenByScenario, kRingCleared}),
    [](const ::testing::TestParamInfo<SectorCase>& info) { return std::string(info.param.name); });

// --- what waits ends with its manager ---------------------------------------------------------------------

TEST_F(FogClearing, ClearsWaitingOverFramesEndWithTheirManager) {
    // The ring's sector opens a hidden-object area of six gems, placed four a
    // frame; a second sector waits for a scenario's step.
    std::string gems;
    for (int i = 1; i <= 6; ++i) gems += ", " + Entry("gem_" + std::to_string(i), "gem", 1 + i % 2, -1);
    const std::string sectors = RingSector().substr(0, RingSector().size() - 1) +
                                R"(, {"id": "sector_far", "positions": [)" + At(6, 6) + "]}]";
    Island(RingObjects() + gems, sectors,
           R"([{"id": "area_open", "positions": [)" + At(-7, -7) + R"(]}, {"id": "area_ring", "positions": [)" +
               At(1, -1) + "," + At(2, -1) + R"(], "safe_positions": [)" + At(1, -1) + "," + At(2, -1) + "]}]");
    ASSERT_EQ(Object("gem_1"), nullptr) << "the gems wait for their area";
    fog->PushChangesToRender({}, {});
    harness.Step(10);
    AdventureMainManager::isInitialized = true;
    fog->clearDelay = 0.5f;
    // A height step beside a cell: once cleared it nudges its neighbour's
    // picture when its ripple arrives.
    Cell(-6, -6)->drop.push_back(Cell(-7, -6)->position);
    const std::size_t idle = engine::RoutineScheduler::RunningCount();

    std::vector<std::string> cleared;
    engine::Subscription watch = fog->onSectorClear.Subscribe([&](SectorStatic& s) { cleared.push_back(s.id); });
    AdventureObject* bush = Object("bush_a");
    bush->isSectorClearEventTriggered = true;
    bush->OnUpdateDependSectorAndBlocker.Emit(*bush);  // waits for the area's gems
    const std::weak_ptr<CellVisual> picture = Cell(-6, -6)->cellOver;
    fog->ClearHandler(Cell(-6, -6));  // its picture fades out, its drop waits
    // A scenario's step, run by a routine of another object.
    bool stepEnded = false;
    const auto step = [this, &stepEnded]() -> engine::Routine {
        engine::Routine clear = fog->ClearSectorById("sector_far", 0.f, false);
        co_await std::move(clear);
        stepEnded = true;
    };
    manager->StartRoutine(step());
    // And the load replay, waiting for its next frame after ten clears.
    auto* player = harness.scene().CreateObject("Player")->AddComponent<Adventures::AdventurePlayer>();
    player->InitializePosition(Lattice(5, -6).x, Lattice(5, -6).y, 0);
    std::string removed;
    for (int i = 1; i <= 20; ++i) removed += (i == 1 ? "" : ",") + std::to_string(i);
    engine::Task<> replay = fog->PrepareFog(Json("[]"), Json(R"({"rock": [)" + removed + "]}"), 2);
    ASSERT_FALSE(replay.IsDone());
    ASSERT_FALSE(picture.expired());
    ASSERT_GT(engine::RoutineScheduler::RunningCount(), idle);
    EXPECT_TRUE(cleared.empty()) << "the sector still waits for its area";
    EXPECT_FALSE(stepEnded);

    // Home before any of it ends.
    engine::Object::Destroy(&fog->gameObject());
    fog = nullptr;
    harness.Step();
    harness.StepSeconds(5.0);
    EXPECT_TRUE(cleared.empty()) << "a sector whose fog is gone never clears";
    EXPECT_TRUE(replay.IsDone()) << "the load goes on without its fog";
    EXPECT_TRUE(stepEnded) << "the scenario goes on without its fog";
    EXPECT_TRUE(picture.expired()) << "nothing holds a picture of a gone fog";
    EXPECT_NE(Object("gem_6"), nullptr) << "the area's own placing ran on";
    EXPECT_LE(engine::RoutineScheduler::RunningCount(), idle);
}

}  // namespace fogclearingtest
