// The fog grid the island's start-up builds from the stand-in's default
// world: a cell on every fogable sub-tile, the world's two sectors waiting
// for their objects, the plateau's height steps and the fences beside the
// west meadow.
#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/map/AdventureTileManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "tests/adventure/travel/AdventureOnTheFarm.h"

namespace {

using Adventures::AdventureMainManager;
using Adventures::AdventureSectorManager;
using Adventures::AdventureTileManager;
using Key = AdventureTileManager::SubtileKey;

class AdventureFogGridStartup : public adventuretest::AdventureOnTheFarm {
protected:
    AdventureFogGridStartup() : AdventureOnTheFarm("adventure-fog-grid") {}

    AdventureSectorManager* OnTheIsland(const std::string& id) {
        TravelFromTheFarm(id);
        EXPECT_TRUE(StepUntilAnswered([] { return AdventureMainManager::isInitialized; }));
        return AdventureSectorManager::Singleton();
    }
};

TEST_F(AdventureFogGridStartup, TheIslandsGroundAndSectorsHaveTheirCellsAndTheSectorsWaitForTheirObjects) {
    AdventureSectorManager* fog = OnTheIsland("campaign_1");
    ASSERT_NE(fog, nullptr);
    const engine::JSONNode map = AdventureMainManager::Singleton()->currentAdventureConfig["map"];

    // One cell per fogable sub-tile and per sub-tile a sector lists.
    std::set<std::tuple<int, int, int>> expected;
    const auto add = [&expected](engine::Vector3 p) {
        const Key k = Key::Of(p);
        expected.emplace(k.x, k.y, k.z);
    };
    for (const engine::Vector3 p : AdventureTileManager::GetAllFogableSubtiles()) {
        add(p);
    }
    for (const auto& [key, sector] : map["sector"].Children()) {
        for (const auto& [k, pair] : sector["positions"].Children()) {
            const engine::Vector3 p = fog->GetSubtile({pair[0].AsFloat(), pair[1].AsFloat(), 0});
            add(p);
        }
    }
    EXPECT_EQ(fog->cellsMechDict.size(), expected.size());
    EXPECT_GT(fog->cellsMechDict.size(), 1000u);

    // Every one of the world's sectors (the plateau, the west meadow, the
    // grove, the palms and the cove) is laid; those that wait for objects
    // have every cell static and fogged, no clear counted, and their objects
    // all stand, each listened to. (The cove waits for no object: the
    // opening scenario clears it.)
    ASSERT_EQ(map["sector"].Count(), 5u);
    ASSERT_EQ(fog->sectorsDict.size(), map["sector"].Count());
    const Adventures::AdventureMapObjectsManager* registry = Adventures::AdventureMapObjectsManager::Singleton();
    ASSERT_NE(registry, nullptr);
    int waiting = 0;
    for (const auto& [key, entry] : map["sector"].Children()) {
        if (entry["depends"].Count() == 0) continue;
        ++waiting;
        const std::string id = entry["id"].Value();
        SCOPED_TRACE(id);
        ASSERT_TRUE(fog->IsSectorExists(id));
        const auto& sector = *fog->sectorsDict.at(id);
        EXPECT_EQ(sector.cellsInside.size(), entry["positions"].Count());
        EXPECT_TRUE(std::all_of(sector.cellsInside.begin(), sector.cellsInside.end(),
                                [](const auto* cell) { return cell->isStatic && cell->isFog; }));
        EXPECT_EQ(sector.happenedClears, 0);
        ASSERT_EQ(sector.depends.size(), entry["depends"].Count());
        ASSERT_FALSE(sector.depends.empty());
        for (const std::string& depend : sector.depends) {
            const Adventures::AdventureObject* object = registry->GetObjectByID(depend);
            ASSERT_NE(object, nullptr) << depend;
            EXPECT_EQ(object->OnUpdateDependSectorAndBlocker.HandlerCount(), 1u) << depend;
            ASSERT_EQ(fog->linkedSectorsClear.count(depend), 1u) << depend;
            EXPECT_EQ(fog->linkedSectorsClear.at(depend).front().get(), &sector) << depend;
        }
    }
    EXPECT_EQ(waiting, 4);
    // The plateau's objects wait under its sector.
    const Adventures::AdventureObject* bush = registry->GetObjectByID("bush_small_1");
    ASSERT_NE(bush, nullptr);
    const AdventureSectorManager::CellMech* under = fog->GetCell(bush->GetPosition());
    ASSERT_NE(under, nullptr);
    EXPECT_TRUE(under->isStatic);
}

TEST_F(AdventureFogGridStartup, HeightStepsCutTheNeighbourLinksAndFencesMarkTheirCells) {
    AdventureSectorManager* fog = OnTheIsland("campaign_1");
    ASSERT_NE(fog, nullptr);
    // The plateau's rim: cells whose ground drops off have no link down the
    // step, though a cell stands below it.
    std::size_t cut = 0;
    for (AdventureSectorManager::CellMech* cell : fog->cellsInOrder) {
        if (cell->drop.empty()) {
            continue;
        }
        const auto& neighbours = cell->GetNeighbours();
        for (const engine::Vector3 below : cell->drop) {
            for (int i = 0; i < 4; ++i) {
                const auto& offset = AdventureSectorManager::kNeighbourOffsets[static_cast<std::size_t>(i)];
                if (Key::Of({cell->position.x + offset[0], cell->position.y + offset[1], cell->position.z}) ==
                        Key::Of(below) &&
                    fog->FindCell(below) != nullptr) {
                    EXPECT_EQ(neighbours[static_cast<std::size_t>(i)], nullptr);
                    ++cut;
                }
            }
        }
    }
    EXPECT_GT(cut, 20u) << "the plateau's rim drops on all its sides";

    const Adventures::AdventureMapObjectsManager* registry = Adventures::AdventureMapObjectsManager::Singleton();
    for (const char* id : {"fence_old_left_1", "fence_old_right_1", "fence_old_1"}) {
        SCOPED_TRACE(id);
        const Adventures::AdventureObject* fence = registry->GetObjectByID(id);
        ASSERT_NE(fence, nullptr);
        AdventureSectorManager::CellMech* cell = fog->GetCell(fence->GetPosition());
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->isFence);
        EXPECT_FALSE(fog->IsClearFromFence(fence->GetPosition()));
        EXPECT_NE(std::find(fog->cellsFence.begin(), fog->cellsFence.end(), cell), fog->cellsFence.end());
        ASSERT_NE(fog->FenceCellsOf(*fence), nullptr);
        // A fence cell in the meadow has its far neighbours.
        const auto& far = cell->GetNeighboursFar();
        EXPECT_TRUE(std::any_of(far.begin(), far.end(), [](const auto* c) { return c != nullptr; }));
    }
}

}  // namespace

namespace {

// The world's two side fences stand on a campaign island (the old rule: the
// fence links its cell and the two beside it along its line) and on a timed
// one (the new rule: the cells under its line's points).
struct FenceIsland {
    const char* island;
    bool newRule;
};

void PrintTo(const FenceIsland& c, std::ostream* out) { *out << c.island; }

class AdventureFogFenceStartup : public AdventureFogGridStartup,
                                 public ::testing::WithParamInterface<FenceIsland> {};

TEST_P(AdventureFogFenceStartup, TheSideFencesLinkTheirLinesCells) {
    AdventureSectorManager* fog = OnTheIsland(GetParam().island);
    ASSERT_NE(fog, nullptr);
    const Adventures::AdventureMapObjectsManager* registry = Adventures::AdventureMapObjectsManager::Singleton();
    struct Side {
        const char* id;
        // The neighbours the old rule takes along the line.
        int first;
        int last;
    };
    for (const Side& side : {Side{"fence_old_left_1", AdventureSectorManager::UpLeft, AdventureSectorManager::DownRight},
                             Side{"fence_old_right_1", AdventureSectorManager::DownLeft,
                                  AdventureSectorManager::UpRight}}) {
        SCOPED_TRACE(side.id);
        const Adventures::AdventureObject* fence = registry->GetObjectByID(side.id);
        ASSERT_NE(fence, nullptr);
        // The line from the picture's record: four points, ends first and last.
        ASSERT_EQ(fence->fencePoints.size(), 4u);
        EXPECT_TRUE(fence->hasFenceLine);
        AdventureSectorManager::CellMech* own = fog->GetCell(fence->GetPosition());
        ASSERT_NE(own, nullptr);
        std::set<const AdventureSectorManager::CellMech*> expected{own};
        if (GetParam().newRule) {
            for (const engine::Vector3 p : fence->fencePoints) {
                if (const auto* cell = fog->GetCell(p)) {
                    expected.insert(cell);
                }
            }
        } else {
            expected.insert(own->GetNeighbours()[static_cast<std::size_t>(side.first)]);
            expected.insert(own->GetNeighbours()[static_cast<std::size_t>(side.last)]);
        }
        const auto* linked = fog->FenceCellsOf(*fence);
        ASSERT_NE(linked, nullptr);
        const std::set<const AdventureSectorManager::CellMech*> got(linked->begin(), linked->end());
        EXPECT_EQ(got, expected);
        EXPECT_EQ(expected.count(nullptr), 0u);
        EXPECT_GE(got.size(), 3u);
        for (const auto* cell : got) {
            EXPECT_TRUE(cell->isFence);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Islands, AdventureFogFenceStartup,
                         ::testing::Values(FenceIsland{"campaign_1", false}, FenceIsland{"limited_1", true}),
                         [](const ::testing::TestParamInfo<FenceIsland>& info) {
                             return std::string(info.param.island);
                         });

}  // namespace
