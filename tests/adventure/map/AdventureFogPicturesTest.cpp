// The fog's pictures over a patch of ground: which cells share a picture, the
// sprites neighbours wear, the fades on the frame clock, the shrink beside
// what must stay seen, and the nudges off fences and height steps.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/map/AdventureTileManager.h"
#include "tests/adventure/map/AdventureMapObjectsTestScene.h"

namespace {

using adventuretest::Json;
using Adventures::AdventureSectorManager;
using CellMech = AdventureSectorManager::CellMech;
using CellVisual = AdventureSectorManager::CellVisual;
using engine::Vector3;

// Makes sprites that carry nothing but a name, which is enough here because the tests tell
// pictures apart by sprite name. The names in a list must differ, or two neighbours with different
// sprites would look alike to the comparison.
std::vector<AdventureSectorManager::SpritePtr> FogSprites(const std::vector<std::string>& names) {
    std::vector<AdventureSectorManager::SpritePtr> sprites;
    for (const std::string& name : names) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = name;
        sprites.push_back(sprite);
    }
    return sprites;
}

// Rocks (which stop the fog) on the up-left neighbour of (0.5, 0) and two
// rows above it; a fence piece at (2.5, -1); nothing anywhere else.
const char* const kFogRocks = R"({
    "templates": [{"id": "rock", "type": 6, "state": "idle", "states": {"idle": {"sprite": "s_rock"}}},
                  {"id": "fence", "type": 6, "state": "idle", "states": {"idle": {"sprite": "s_fence"}}}],
    "objects": [{"id": "rock_1", "template": "rock", "position": [0, 0.25]},
                {"id": "rock_2", "template": "rock", "position": [0.5, 0.5]},
                {"id": "fence_1", "template": "fence", "position": [2.5, -1]}]})";

// Each test gets a fresh map of two rocks and a fence with a fog grid over it that has not been
// drawn yet. Whether a test calls PushChangesToRender first matters: on an undrawn grid a created
// picture takes its alpha and scale at once, after a first render it starts at alpha 0 and fades
// in.
class AdventureFogPictures : public adventuretest::AdventureMapScene {
protected:
    void SetUp() override {
        AdventureMapScene::SetUp();
        // Set up ahead of Build, since the fence template of the map wears this sprite.
        AddFencePicture("s_fence");
        Build(Json(kFogRocks));
        fog = harness.scene().CreateObject("AdventureSectorManager")->AddComponent<AdventureSectorManager>();
        // With five names, four side neighbours in four different sprites still leave one free, so
        // the no-repeat test can hold for a one-cell picture.
        fog->fogSprites1x1 = FogSprites({"one_a", "one_b", "one_c", "one_d", "one_e"});
        fog->fogSprites2x1 = FogSprites({"two_a"});
        fog->fogSprites2x2 = FogSprites({"four_a"});
        fog->scaleFull = {1.f, 1.f, 1.f};
        // Differs from the full scale so that the shrink cases can tell the two apart by reading
        // the transform.
        fog->scaleEdge = {0.8f, 0.8f, 1.f};
        // The empty list means no sectors, just the cells of the ground. The tests look cells up
        // straight after this without stepping a frame, so the task has to be finished here.
        engine::Task<> grid = fog->GenerateSectors(Json("[]"));
        ASSERT_TRUE(grid.IsDone()) << "the grid is built within its frame";
    }

    // A missing cell is reported with EXPECT because ASSERT cannot be used in a function that
    // returns a value. The null is still handed back and callers dereference it, so ask for
    // positions that lie on the grid.
    CellMech* Cell(float x, float y) const {
        CellMech* cell = fog->FindCell({x, y, 0.f});
        EXPECT_NE(cell, nullptr) << x << ", " << y;
        return cell;
    }

    // The alpha shown at this moment. The picture's lastAlpha is the value last asked for, and the
    // two differ while a fade runs.
    static float Alpha(const CellVisual& picture) { return picture.spriteRenderer->color().a; }
    // Goes through the picture's object, so it must not be called once a fade to nothing has
    // removed that object.
    static Vector3 Scale(const CellVisual& picture) {
        return engine::Transform::Of(*picture.fogObject.Get())->localScale();
    }

    // A copied list of plain pointers; the cells stay owned by the dictionary, so the pointers
    // hold as long as the fog does.
    std::vector<CellMech*> AllCells() const {
        std::vector<CellMech*> cells;
        for (const auto& [key, cell] : fog->cellsMechDict) {
            cells.push_back(cell.get());
        }
        return cells;
    }

    // Owned by its game object in the scene, not by the fixture. The last test destroys that
    // object, after which this pointer must not be used.
    AdventureSectorManager* fog = nullptr;
};

// Forces the roll through its threshold instead of seeding the random numbers: a roll picks a four
// when it is above percentFor2x1, so 100 rules fours out and -1 always allows them. The anchor's
// picture is checked in detail, then the cover of the whole grid.
TEST_F(AdventureFogPictures, TheFirstRenderCoversTheFogWithPairsOrTilesByTheRoll) {
    struct Case {
        const char* name;
        float percentFor2x1;
        std::vector<Vector3> cellsOfFirst;  // the picture anchored at (-0.5, 0)
        const char* sprite;
    };
    const Case cases[] = {
        // No roll of 0 to 100 is above 100: two cells, the anchor and its down-right.
        {"never four", 100.f, {{-0.5f, 0.f, 0.f}, {0.f, -0.25f, 0.f}}, "two_a"},
        // Every roll is above -1: the tile's four quarters, left corner first.
        {"always four",
         -1.f,
         {{-0.5f, 0.f, 0.f}, {0.f, -0.25f, 0.f}, {0.f, 0.25f, 0.f}, {0.5f, 0.f, 0.f}},
         "four_a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to a grid that was never drawn.
        fog->initialized = false;
        // The second case must not start with the pairs the first case drew, or its four-cell
        // picture at the anchor would find cells already taken.
        for (CellMech* cell : AllCells()) {
            if (cell->cellOver) {
                cell->cellOver->Destroy();
            }
        }
        fog->percentFor2x1 = c.percentFor2x1;
        // Nothing is cleared and no edge is named. The call still draws the whole fog, because the
        // grid is marked as not initialized.
        fog->PushChangesToRender({}, {});
        EXPECT_TRUE(fog->initialized);

        CellMech* anchor = Cell(-0.5f, 0.f);
        ASSERT_TRUE(anchor->cellOver);
        const CellVisual& picture = *anchor->cellOver;
        ASSERT_EQ(picture.cellsInside.size(), c.cellsOfFirst.size());
        // The order counts as well as the set: the first cell gives the picture its name and its
        // place. The link is checked both ways, from picture to cell and from cell back to
        // picture.
        for (std::size_t i = 0; i < c.cellsOfFirst.size(); ++i) {
            EXPECT_EQ(picture.cellsInside[i]->position, c.cellsOfFirst[i]) << i;
            EXPECT_EQ(picture.cellsInside[i]->cellOver.get(), &picture) << i;
        }
        ASSERT_TRUE(picture.fogObject);
        // The name is the first cell's x and y, so the cell at (-0.5, 0) gives "-0.5:0".
        EXPECT_EQ(picture.fogObject->name(), "-0.5:0");
        EXPECT_EQ(picture.GetPosition(), Vector3(-0.5f, 0.f, 0.f));
        EXPECT_EQ(picture.spriteRenderer->spriteName(), c.sprite);

        // Every fogged cell is covered, each picture over 1, 2 or 4 cells
        // that all point back at it.
        std::set<const CellVisual*> pictures;
        for (CellMech* cell : AllCells()) {
            ASSERT_TRUE(cell->cellOver) << cell->position.x << ", " << cell->position.y;
            pictures.insert(cell->cellOver.get());
        }
        // The set has folded the cells of a shared picture into one entry, so a picture over four
        // cells is looked at once.
        for (const CellVisual* each : pictures) {
            const std::size_t n = each->cellsInside.size();
            EXPECT_TRUE(n == 1 || n == 2 || n == 4) << n;
            // The ban on fours is the one size rule checked over the whole grid. With the
            // threshold at -1, ones and twos are still accepted.
            if (c.percentFor2x1 >= 100.f) {
                EXPECT_NE(n, 4u);
            }
        }
    }
}

TEST_F(AdventureFogPictures, OneCellPicturesWearASpriteNoNeighbourWears) {
    // Edge cells never share a picture: every cell gets its own.
    for (CellMech* cell : AllCells()) {
        cell->isEdge = true;
    }
    fog->PushChangesToRender({}, {});
    int checked = 0;
    for (CellMech* cell : AllCells()) {
        ASSERT_TRUE(cell->cellOver);
        ASSERT_EQ(cell->cellOver->cellsInside.size(), 1u);
        for (CellMech* neighbour : cell->GetNeighbours()) {
            // A cell at the rim of the grid has null in place of the neighbours it lacks.
            if (neighbour != nullptr) {
                EXPECT_NE(cell->cellOver->fogSprite->name, neighbour->cellOver->fogSprite->name)
                    << cell->position.x << ", " << cell->position.y;
                ++checked;
            }
        }
    }
    // Guards against a pass without proof: had no cell any neighbour, the loop above would compare
    // nothing.
    EXPECT_GT(checked, 0);

    // With one sprite for all, every picture still wears it.
    CellMech* cell = Cell(0.5f, 0.f);
    fog->fogSprites1x1 = FogSprites({"only"});
    // The old picture goes first so that the cell is free for the new one created over it.
    cell->cellOver->Destroy();
    const auto again = CellVisual::Create(*fog, {cell});
    EXPECT_EQ(again->spriteRenderer->spriteName(), "only");
}

// Sprites come in lists for one, two and four cells, so three cells match none of them. The
// picture is still returned, but without a sprite and with a single logged error.
TEST_F(AdventureFogPictures, APictureOfThreeCellsIsRefusedItsSprite) {
    std::vector<std::string> errors;
    // The sink holds a reference to the local list, so it has to be taken off before the list goes
    // out of scope. The text arrives as a view and is copied into a string to be read later.
    engine::Log::SetSink([&errors](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) {
            errors.emplace_back(text);
        }
    });
    const auto picture = CellVisual::Create(*fog, {Cell(-0.5f, 0.f), Cell(0.f, -0.25f), Cell(0.f, 0.25f)});
    engine::Log::SetSink({});
    EXPECT_FALSE(picture->fogSprite);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Something went wrong on CellVisual creation!"), std::string::npos);
}

TEST_F(AdventureFogPictures, FadesRunAtTheClearSpeedOnTheFrameClock) {
    // 1/32 s frames and 5 alpha a second: 0.15625 a frame after the delay's frame.
    fog->clearSpeed = 5.f;
    // The first render has to come before the picture under test is created, otherwise it would
    // take its alpha at once and there would be no fade to time.
    fog->PushChangesToRender({}, {});
    CellMech* cell = Cell(0.5f, 0.f);
    cell->cellOver->Destroy();
    // Held by the test itself, so the picture can still be asked things after its scene object is
    // gone.
    const std::shared_ptr<CellVisual> picture = CellVisual::Create(*fog, {cell});
    EXPECT_EQ(Alpha(*picture), 0.f) << "a new picture starts unseen";
    // Six frames add at most 6 x 0.15625 = 0.9375, still short of 1. A seventh would make 1.09375,
    // and the fade must stop at exactly 1.
    harness.Step(6);
    EXPECT_LT(Alpha(*picture), 1.f);
    harness.Step(1);
    EXPECT_EQ(Alpha(*picture), 1.f) << "0 to 1 in 0.2 s";

    // Down to the edge's 0.75 in about 0.05 s; the last step may pass it.
    picture->SetAlpha(0.75f);
    // The target is recorded when asked for, before a frame has moved the shown alpha.
    EXPECT_EQ(picture->lastAlpha, 0.75f);
    // One frame leaves 1 - 0.15625 = 0.84375. The second leaves 0.6875, which is under the target
    // yet above the 0.6 allowed below.
    harness.Step(1);
    EXPECT_GT(Alpha(*picture), 0.75f);
    harness.Step(1);
    EXPECT_LE(Alpha(*picture), 0.75f);
    EXPECT_GT(Alpha(*picture), 0.6f);

    // A fade to nothing turned back before its end keeps the picture.
    picture->SetAlpha(0.f);
    // Two frames take 0.3125 off an alpha above 0.6, so the picture is still partly there when the
    // fade is turned round. The twelve frames after it could add 1.875, more than the way back to
    // 1 needs.
    harness.Step(2);
    picture->SetAlpha(1.f);
    harness.Step(12);
    ASSERT_TRUE(picture->fogObject);
    EXPECT_EQ(Alpha(*picture), 1.f);
    // Running fades are kept by the picture's address, so an entry must go when its fade ends.
    EXPECT_EQ(fog->fadeCoroutines.count(picture.get()), 0u) << "an ended fade is forgotten";

    // Faded to nothing, the picture's object goes; later requests do nothing.
    picture->SetAlpha(0.f);
    // Ten frames are worth 1.5625 alpha, more than the whole way from 1 to 0.
    harness.Step(10);
    EXPECT_FALSE(picture->fogObject);
    picture->SetAlpha(1.f);
    picture->SetScale({0.5f, 0.5f, 1.f}, 0.f);
    // Still 0, the last request made while the object existed: the later request for 1 is dropped
    // and not even recorded.
    EXPECT_EQ(picture->lastAlpha, 0.f);
    EXPECT_EQ(picture->GetPosition(), cell->position) << "without its object, its first cell's place";
}

TEST_F(AdventureFogPictures, AShrinkStepsDownToTheEdgeScaleAndAnUndelayedOneIsAtOnce) {
    fog->clearSpeed = 5.f;
    fog->PushChangesToRender({}, {});
    CellMech* cell = Cell(0.5f, 0.f);
    cell->cellOver->Destroy();
    const std::shared_ptr<CellVisual> picture = CellVisual::Create(*fog, {cell});
    // The delay of 0.01 s is shorter than one frame of 1/32 s, so it is over by the first step,
    // yet it is enough to keep the scale unchanged until then.
    picture->SetScale({0.8f, 0.6f, 1.f}, 0.01f);
    EXPECT_EQ(Scale(*picture), Vector3(1.f, 1.f, 1.f)) << "after its delay";
    harness.Step(2);
    const Vector3 between = Scale(*picture);
    // The axes have different distances to go, 0.2 for x and 0.4 for y. After two frames y must
    // have moved, and x may have arrived but not gone below its target.
    EXPECT_LT(between.y, 1.f);
    EXPECT_GE(between.x, 0.8f);
    harness.Step(6);
    // Compared exactly: unlike a downward fade, which may end a little past its target, a shrink
    // lands on the scale asked for.
    EXPECT_EQ(Scale(*picture), Vector3(0.8f, 0.6f, 1.f));
    EXPECT_EQ(fog->scaleCoroutines.count(picture.get()), 0u);

    picture->SetScale({0.5f, 0.5f, 1.f}, 0.f);
    EXPECT_EQ(Scale(*picture), Vector3(0.5f, 0.5f, 1.f)) << "no delay: at once, though the grid runs";
}

// Two rules are told apart. A picture on the edge shrinks for an object on cleared ground directly
// up-left or up-right of it. A picture inside the fog shrinks for an object two rows up, when that
// cell is an edge. An empty cell, or an object still deep in fog, causes no shrink.
TEST_F(AdventureFogPictures, APictureShrinksWhereSomethingSeenStandsJustBehindIt) {
    // Around (0.5, 0): up-left (0, 0.25) holds a rock, up-right (1, 0.25) is
    // empty; two rows up (0.5, 0.5) holds a rock. (1.5, 0)'s up-left (1, 0.25)
    // is empty and its up-right (2, 0.25) stays fogged.
    struct Case {
        const char* name;
        Vector3 target;
        bool targetEdge;
        std::vector<Vector3> cleared;
        std::vector<Vector3> edges;
        bool shrunk;
        // Follows from the edge flag alone, 0.75 on the edge and 1 inside, whether or not the
        // picture shrinks.
        float alpha;
    };
    const Case cases[] = {
        {"edge, a rock on cleared ground up-left", {0.5f, 0.f, 0.f}, true, {{0.f, 0.25f, 0.f}}, {}, true, 0.75f},
        {"edge, cleared ground up-right holds nothing", {0.5f, 0.f, 0.f}, true, {{1.f, 0.25f, 0.f}}, {}, false, 0.75f},
        {"edge, the rock up-left still fogged", {0.5f, 0.f, 0.f}, true, {}, {}, false, 0.75f},
        {"edge, empty cleared up-left, fogged up-right", {1.5f, 0.f, 0.f}, true, {{1.f, 0.25f, 0.f}}, {}, false,
         0.75f},
        {"inside, a rock on the edge two rows up", {0.5f, 0.f, 0.f}, false, {}, {{0.5f, 0.5f, 0.f}}, true, 1.f},
        {"inside, the rock two rows up deep in fog", {0.5f, 0.f, 0.f}, false, {}, {}, false, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases set the cell flags by hand, so each one starts by putting the whole grid back to
        // plain fog without pictures.
        for (CellMech* cell : AllCells()) {
            cell->isFog = true;
            cell->isEdge = false;
            if (cell->cellOver) {
                cell->cellOver->Destroy();
            }
        }
        for (const Vector3& p : c.cleared) {
            Cell(p.x, p.y)->isFog = false;
        }
        for (const Vector3& p : c.edges) {
            Cell(p.x, p.y)->isEdge = true;
        }
        // The target's flag is written after the listed edges, so the case's own value is the one
        // that counts.
        CellMech* target = Cell(c.target.x, c.target.y);
        target->isEdge = c.targetEdge;
        // The neighbours' flags must be in place by now, as the scale is chosen during creation.
        // This grid has never been rendered, so scale and alpha can be read without stepping a
        // frame.
        const auto picture = CellVisual::Create(*fog, {target});
        EXPECT_EQ(Scale(*picture), c.shrunk ? fog->scaleEdge : fog->scaleFull);
        EXPECT_EQ(Alpha(*picture), c.alpha);
    }
}

// Covers three kinds of move: a picture pushed by fences beside it, a fence cell with nothing to
// push, and a picture pushed off a height step. Flags on the picture and on the cells keep a move
// from being applied twice.
TEST_F(AdventureFogPictures, PicturesAreNudgedOffFencesAndHeightStepsOnce) {
    CellMech* cell = Cell(0.5f, 0.f);
    const auto& n = cell->GetNeighbours();
    // Fences up-left and up-right: (+0.1, -0.1) + (-0.1, -0.1).
    n[AdventureSectorManager::UpLeft]->isFence = true;
    n[AdventureSectorManager::UpRight]->isFence = true;
    const auto picture = CellVisual::Create(*fog, {cell});
    // The same nudge is asked for from both sides, by the two fence cells and by the picture
    // itself. The x parts cancel and the y parts add up to -0.2; a repeat would carry the picture
    // further down.
    n[AdventureSectorManager::UpLeft]->TryOffsetNeighbours();
    n[AdventureSectorManager::UpRight]->TryOffsetNeighbours();
    picture->OffsetFence();
    const Vector3 moved = picture->GetPosition();
    EXPECT_NEAR(moved.x, 0.5f, 1e-5f);
    EXPECT_NEAR(moved.y, -0.2f, 1e-5f);
    EXPECT_TRUE(picture->offseted);
    EXPECT_TRUE(n[AdventureSectorManager::UpLeft]->offseted);

    // A fence cell with no pictured neighbour tries again on a later call.
    CellMech* lonely = Cell(-2.5f, 0.f);
    lonely->isFence = true;
    for (CellMech* around : lonely->GetNeighbours()) {
        if (around != nullptr && around->cellOver) {
            around->cellOver->Destroy();
        }
    }
    lonely->TryOffsetNeighbours();
    EXPECT_FALSE(lonely->offseted);

    struct Drop {
        Vector3 target;
        float dx, dy;
    };
    // The nudge points away from the target. (2, 0.25) lies right of and above (1.5, 0), so both
    // parts are -0.1; (1, -0.25) lies left and below, so both are +0.1. A target straight above
    // moves y alone, and the cell's own position moves nothing.
    const Drop drops[] = {
        {{2.f, 0.25f, 0.f}, -0.1f, -0.1f},
        {{1.f, -0.25f, 0.f}, 0.1f, 0.1f},
        {{1.5f, 0.5f, 0.f}, 0.f, -0.1f},
        {{1.5f, 0.f, 0.f}, 0.f, 0.f},
    };
    for (const Drop& d : drops) {
        CellMech* dropping = Cell(1.5f, 0.f);
        if (dropping->cellOver) {
            dropping->cellOver->Destroy();
        }
        // This flag belongs to the cell and outlives the picture, so without the reset the next
        // drop would leave the new picture where it is.
        dropping->offsetedEdge = false;
        const auto over = CellVisual::Create(*fog, {dropping});
        dropping->TryOffsetDrop(d.target);
        // The repeated call must change nothing, which the offsets below would show as 0.2 in
        // place of 0.1.
        dropping->TryOffsetDrop(d.target);
        EXPECT_NEAR(over->GetPosition().x, 1.5f + d.dx, 1e-5f) << d.target.x << ", " << d.target.y;
        EXPECT_NEAR(over->GetPosition().y, 0.f + d.dy, 1e-5f) << d.target.x << ", " << d.target.y;
        EXPECT_EQ(dropping->offsetedEdge, d.dx != 0.f || d.dy != 0.f);
    }
}

TEST_F(AdventureFogPictures, AClearTakesItsPicturesAwayAndRedrawsTheFogBesideItCellByCell) {
    fog->percentFor2x1 = -1.f;  // every tile under one picture
    fog->PushChangesToRender({}, {});
    CellMech* cleared = Cell(-0.5f, 0.f);
    // These copies keep the old pictures alive after their cells let go of them, so their fate can
    // be checked at the end.
    const std::shared_ptr<CellVisual> tile = cleared->cellOver;
    ASSERT_EQ(tile->cellsInside.size(), 4u);
    const std::shared_ptr<CellVisual> leftTile = Cell(-1.f, 0.25f)->cellOver;
    ASSERT_EQ(leftTile->cellsInside.size(), 4u);
    const std::shared_ptr<CellVisual> farTile = Cell(3.5f, 0.f)->cellOver;
    harness.Step(8);

    std::vector<CellMech*> edges;
    for (CellMech* n : cleared->GetNeighbours()) {
        // Taken without a null check because this cell lies inside the grid and has all its
        // neighbours.
        edges.push_back(n);
    }
    edges.push_back(cleared);  // a cleared cell is never an edge too
    // The cleared cell is in both lists on purpose, and being cleared has to win over being an
    // edge.
    fog->PushChangesToRender({cleared}, edges);
    EXPECT_FALSE(cleared->isFog);
    EXPECT_FALSE(cleared->isEdge);
    EXPECT_FALSE(cleared->cellOver);
    for (CellMech* n : cleared->GetNeighbours()) {
        ASSERT_TRUE(n->cellOver) << n->position.x << ", " << n->position.y;
        EXPECT_TRUE(n->isEdge);
        EXPECT_EQ(n->cellOver->cellsInside.size(), 1u) << "split off its shared picture";
        EXPECT_EQ(n->cellOver->lastAlpha, 0.75f);
    }
    // The rest of two of the split tiles: pictures of their own, whole.
    for (CellMech* rest : {Cell(0.5f, 0.f), Cell(-1.5f, 0.5f), Cell(-1.f, 0.75f), Cell(-0.5f, 0.5f)}) {
        // (0.5, 0) is left over from the cleared cell's tile, the other three from the tile
        // up-left of it. The roll still allows fours, yet each is redrawn alone and at full alpha,
        // as it is not an edge.
        ASSERT_TRUE(rest->cellOver);
        EXPECT_FALSE(rest->isEdge);
        EXPECT_EQ(rest->cellOver->cellsInside.size(), 1u);
        EXPECT_EQ(rest->cellOver->lastAlpha, 1.f);
    }
    // Compares the pointers, so a new picture of the same shape in the same place would fail.
    EXPECT_EQ(Cell(3.5f, 0.f)->cellOver, farTile) << "untouched fog keeps its tile";

    harness.Step(10);
    EXPECT_FALSE(tile->fogObject) << "the cleared tile's picture faded out and went";
    EXPECT_FALSE(leftTile->fogObject);
    for (CellMech* n : cleared->GetNeighbours()) {
        EXPECT_LE(Alpha(*n->cellOver), 0.75f);
        EXPECT_GT(Alpha(*n->cellOver), 0.6f);
    }
}

// A fence still in fog is shown at part strength, together with the fog over it, once ground
// beside or across it is revealed. The strength is 0.5, or the competition's alpha2 on a new-fence
// island. Out in the open the fence is shown whole and has no picture.
TEST_F(AdventureFogPictures, FencesShowAndLiftTheirFogAsTheGroundBesideThemClears) {
    // The fence stands on (2.5, -1): its up-left neighbour (2, -0.75), its far
    // up-right (3.5, -0.5).
    struct Case {
        const char* name;
        std::vector<Vector3> cleared;
        std::vector<Vector3> fences;  // more fence cells
        float alpha2;                 // the competition's, on a new-fence island; 0 without
        float fenceAlpha;
        float pictureAlpha;  // negative: no picture
        bool changed;
    };
    const Case cases[] = {
        {"fogged, a revealed fence cell beside it", {{2.f, -0.75f, 0.f}}, {{2.f, -0.75f, 0.f}}, 0.f, 0.5f, 0.5f, true},
        {"fogged, ground revealed across it", {{3.5f, -0.5f, 0.f}}, {}, 0.f, 0.5f, 0.5f, true},
        {"the same on a new-fence island", {{3.5f, -0.5f, 0.f}}, {}, 0.3f, 0.3f, 0.3f, true},
        {"nothing revealed near it", {{-2.5f, 0.f, 0.f}}, {}, 0.f, 0.f, 1.f, false},
        // Shown whole: the fence's own fade is no change to look again for.
        {"revealed itself", {{2.5f, -1.f, 0.f}}, {}, 0.f, 1.f, -1.f, false},
    };
    Adventures::AdventureObject* fence = Object("fence_1");
    ASSERT_NE(fence, nullptr);
    CellMech* cell = Cell(2.5f, -1.f);
    ASSERT_TRUE(cell->isFence);
    // The list holds the cell of the map's fence. The cells a case marks as fences by hand serve
    // as neighbours.
    ASSERT_EQ(fog->cellsFence, std::vector<CellMech*>{cell});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fog->initialized = false;
        for (CellMech* each : AllCells()) {
            if (each->cellOver) {
                each->cellOver->Destroy();
            }
            each->isFog = true;
            // Drops the fence marks an earlier case added, leaving the one under the real fence.
            each->isFence = each == cell;
            each->offseted = false;
        }
        // Puts the fence back to unseen at once; the case with nothing revealed nearby expects it
        // to stay at 0.
        fence->FadeIn(0.f, 0.f);
        // The info is static and would carry over into the next case, and past this test without
        // the reset at its end.
        Adventures::AdventureCompetitionEventManager::info.reset();
        if (c.alpha2 > 0.f) {
            Adventures::AdventureCompetitionEventManager::info =
                std::make_shared<Adventures::AdventureCompetitionEventManager::Info>();
            Adventures::AdventureCompetitionEventManager::info->alpha2 = c.alpha2;
        }
        fog->PushChangesToRender({}, {});
        for (const Vector3& p : c.fences) {
            Cell(p.x, p.y)->isFence = true;
        }
        // The ground is opened by hand and not through another render, so the result checked below
        // is that of the direct CheckFences call.
        for (const Vector3& p : c.cleared) {
            CellMech* each = Cell(p.x, p.y);
            each->isFog = false;
            if (each->cellOver) {
                each->cellOver->Destroy();
            }
        }
        const bool changed = fog->CheckFences(c.alpha2 > 0.f);
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(fence->lastAlpha, c.fenceAlpha);
        if (c.pictureAlpha >= 0.f) {
            ASSERT_TRUE(cell->cellOver);
            EXPECT_EQ(cell->cellOver->lastAlpha, c.pictureAlpha);
        }
        EXPECT_FALSE(fog->CheckFences(c.alpha2 > 0.f)) << "a second pass finds nothing to change";
    }
    Adventures::AdventureCompetitionEventManager::info.reset();
}

TEST_F(AdventureFogPictures, FadesAndShrinksEndWithTheFogAndItsScene) {
    fog->PushChangesToRender({}, {});
    CellMech* cell = Cell(0.5f, 0.f);
    // A weak pointer, so the test does not itself keep the picture alive and can see whether
    // anything else does.
    const std::weak_ptr<CellVisual> picture = cell->cellOver;
    // Both delays are 0.5 s, or 16 frames, so the two routines are still waiting when the fog is
    // destroyed one frame later.
    cell->cellOver->SetAlpha(0.f, 0.5f);
    cell->cellOver->SetScale({0.5f, 0.5f, 1.f}, 0.5f);
    const std::size_t running = engine::RoutineScheduler::RunningCount();
    EXPECT_GT(running, 0u);
    harness.Step();
    engine::GameObject::Destroy(&fog->gameObject());
    // Forty frames are 1.25 s, well past both delays, so a routine that outlived the fog would
    // have had time to wake.
    harness.Step(40);
    // Fewer than before, not none, as the count covers the whole scheduler and not the fog alone.
    EXPECT_LT(engine::RoutineScheduler::RunningCount(), running) << "the fog's routines stopped with it";
    EXPECT_TRUE(picture.expired()) << "nothing holds a picture once its fog is gone";
}

}  // namespace
