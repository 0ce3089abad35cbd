// The farm's editing mode through the tools, against the stand-in server:
// what a move, a turn, a sale, a store and a purchase send, what they credit,
// how the object lifts, follows and lands on the test clock, and what a
// refused answer leads to.
#include <optional>

#include "tests/support/HudFlights.h"

#include <string>
#include <vector>

#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/core/LimitsManager.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/farm/objects/ToolsUIBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/PlantBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/net/ProfileManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/farm/map/MapToolsFixture.h"

namespace {

using engine::Vector2Int;
using engine::Vector3;
using maptools::MapToolsFixture;

// The helpers are public because the refusal cases further down are free lambdas that drive the
// test through a MapTools reference.
class MapTools : public MapToolsFixture {
public:
    HudUIBehaviour& hud() { return *ui->hudUI; }
    ToolsUIBehaviour& tools() { return *hud().toolsUIBehaviour; }

    // Picks the object up as a long press on its tap area does.
    void PickUp(MapObjectBehaviour& object) {
        // The path follows the template: BaseMapObjectBehaviour sits on the root object, and the
        // tap area is found two levels below it. No frame is stepped here, so the lift is still
        // running on return, and the pick-up may have been refused; a test that depends on it
        // checks movingMapObjectBehaviour.
        engine::GameObject& root = object.baseMapObjectBehaviour->gameObject();
        manager->SelectMoving(root.FindChild("TapAreaFrame")->FindChild("TapArea"), nullptr);
    }
    // The finger over the tile: the footprint centred under it.
    void DragTo(MapObjectBehaviour& object, Vector2Int corner) {
        // Past the lift; the tile where the finger rests first, then the new one.
        harness->Step(8);
        // Without an argument moveBottomIndexes reads the corner the held object is at; with one
        // it reports a new corner. This is separate from bottomIndexes, the settled corner, which
        // changes on apply and stays as it was on cancel.
        object.moveBottomIndexes(object.moveBottomIndexes());
        object.moveBottomIndexes(corner);
    }
    void Answer(const std::string& command, const std::string& body) { server.SetAnswer(command, body); }
    // Steps frames until the resynchronisation is active. Tests that expect none read IsSyncActive
    // directly after the answer has come in.
    bool ErrorFixStarted() { return StepUntil([&] { return ui->IsSyncActive(); }); }
    // Polled from StepUntil before the dialog has come up, so the checks run from the outside in
    // and stop at the first missing part: the window, then its button, then whether the button is
    // really shown.
    bool DialogUp() {
        BaseUIBehaviour* dialog = ui->GetBaseUI("default_message_dialog");
        return dialog != nullptr && dialog->isActive() && ui->messageDialogUI->okButton &&
               ui->messageDialogUI->okButton->gameObject().activeInHierarchy();
    }
};

// --- moves -------------------------------------------------------------------------

struct MoveCase {
    const char* name;
    bool startRotated;
    // Presses the rotate button once, so the final turn is startRotated flipped: TurnedBack starts
    // rotated and must send corner "0".
    bool turn;
    // Serves both as the corner dragged to and as the corner expected after apply.
    Vector2Int to;
    // What the stand-in receives.
    const char* x;
    const char* y;
    // No value means the parameter must be absent from the request, which is different from "0":
    // an object that was not turned sends no corner at all.
    std::optional<std::string> corner;
    // Decides which of the two events is expected. A turn that also moves the object raises
    // OnRotated once and OnMoved not at all.
    bool rotatedEvent;
};

class MapToolsMove : public MapTools, public ::testing::WithParamInterface<MoveCase> {};

// Runs one complete edit: pick up, perhaps turn, drag, apply. The local effects are checked right
// after the press, without a frame in between, and the request once the client has gone quiet.
TEST_P(MapToolsMove, SendsTheServerCornerAndTheTurnAndRemarksTheTiles) {
    const MoveCase& c = GetParam();
    MapObjectBehaviour* bench = Place("decoration_bench", 10001, "k1", Vector2Int{3, 4}, c.startRotated);
    ASSERT_NE(bench, nullptr);
    // The expected server corners subtract a footprint of 2, so they hold for this size alone.
    ASSERT_EQ(bench->size(), (Vector2Int{2, 2}));
    Answer("Map/update/k1", R"({"status":true})");
    int moved = 0;
    int turned = 0;
    // The counters are declared before the subscriptions that capture them by reference, so they
    // are destroyed after them.
    auto onMoved = root->OnMoved.Subscribe([&](std::uint64_t id, int, int) { moved += id == 10001 ? 1 : 0; });
    auto onRotated = root->OnRotated.Subscribe([&](std::uint64_t id, int, int, bool) { turned += id == 10001 ? 1 : 0; });

    PickUp(*bench);
    ASSERT_EQ(manager->movingMapObjectBehaviour(), bench);
    EXPECT_EQ(tools().mapObjectBehaviour(), bench);
    if (c.turn) {
        // Pressed directly after the pick-up, while the lift is still running: a turn has to be
        // accepted during it.
        tools().rotateButton->Press();
    }
    DragTo(*bench, c.to);
    // Checked before the press, so that a spot wrongly taken as blocked fails here and not later
    // as a missing request.
    ASSERT_TRUE(tools().applyButton->interactable());
    tools().applyButton->Press();

    EXPECT_EQ(manager->movingMapObjectBehaviour(), nullptr);
    EXPECT_FALSE(tools().gameObject().activeSelf());
    const auto sent = Received("Map/update/k1");
    ASSERT_EQ(sent.size(), 1u);
    // Moved ends at (-5, 2): x = 16 - 2 - 2 = 12 and y = -5 + 16 = 11. ConfirmedInPlace stays at
    // (3, 4): x = 16 - 4 - 2 = 10 and y = 3 + 16 = 19, and the request is sent although nothing
    // changed.
    EXPECT_EQ(sent[0].Param("x"), c.x);
    EXPECT_EQ(sent[0].Param("y"), c.y);
    EXPECT_EQ(sent[0].Param("corner"), c.corner);
    EXPECT_EQ(moved, c.rotatedEvent ? 0 : 1);
    EXPECT_EQ(turned, c.rotatedEvent ? 1 : 0);
    EXPECT_EQ(bench->bottomIndexes(), c.to);
    EXPECT_TRUE(HasTile(c.to, 10001));
    // The opposite corner of the 2 x 2 footprint; together with the line above it shows that more
    // than one tile was marked.
    EXPECT_TRUE(HasTile(Vector2Int{c.to.x + 1, c.to.y + 1}, 10001));
    // An object confirmed in place still holds its first tile, so the check for freed tiles
    // applies to the other cases.
    if (c.to != Vector2Int{3, 4}) {
        EXPECT_FALSE(HasTile(Vector2Int{3, 4}, 10001)) << "the old tiles are freed";
    }
    EXPECT_FALSE(ui->IsSyncActive());
}

// Server corner of a 2 x 2 at client (x, y): x = 16 - y - 2, y = x + 16.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapToolsMove,
    ::testing::Values(MoveCase{"Moved", false, false, {-5, 2}, "12", "11", std::nullopt, false},
                      MoveCase{"ConfirmedInPlace", false, false, {3, 4}, "10", "19", std::nullopt, false},
                      MoveCase{"TurnedAndMoved", false, true, {0, 0}, "14", "16", "1", true},
                      MoveCase{"TurnedBack", true, true, {0, 0}, "14", "16", "0", true}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(MapTools, ATurnedLongObjectLeavesItsOldShapeAndTakesTheTurnedOne) {
    MapObjectBehaviour* bench = MapObjectBehaviour::Instantiate("decoration_bench");
    ASSERT_NE(bench, nullptr);
    // The size is changed before SetData marks the tiles, so the object is registered as 3 x 1.
    // Place has no room for this step, which is why the object and its key are set up by hand
    // here.
    bench->size(Vector2Int{3, 1});
    bench->SetData(MapObjectBehaviour::Data{10001, "decoration_bench", 0, 0, false}, false);
    WWWManager::Singleton().map_id_server_id[10001] = "k1";
    Answer("Map/update/k1", R"({"status":true})");
    PickUp(*bench);
    tools().rotateButton->Press();
    // The turn swaps width and height at once, before the object is dragged or applied.
    EXPECT_EQ(bench->size(), (Vector2Int{1, 3}));
    DragTo(*bench, Vector2Int{-6, -6});
    // The panel renews the state of its apply button in Update, so a frame passes between the drag
    // and the press.
    harness->Step();
    ASSERT_TRUE(tools().applyButton->Press());
    for (const Vector2Int old : {Vector2Int{0, 0}, Vector2Int{1, 0}, Vector2Int{2, 0}}) {
        EXPECT_FALSE(HasTile(old, 10001)) << old.x;
    }
    for (const Vector2Int now : {Vector2Int{-6, -6}, Vector2Int{-6, -5}, Vector2Int{-6, -4}}) {
        EXPECT_TRUE(HasTile(now, 10001)) << now.y;
    }
    // The second tile of a 3 x 1 shape at the new corner. It would be marked if the turn had been
    // dropped when the tiles were taken.
    EXPECT_FALSE(HasTile(Vector2Int{-5, -6}, 10001));
    const auto sent = Received("Map/update/k1");
    ASSERT_EQ(sent.size(), 1u);
    // The server counts the name id's own footprint (2 x 2): x = 16 + 6 - 2, y = -6 + 16.
    EXPECT_EQ(sent[0].Param("x"), "20");
    EXPECT_EQ(sent[0].Param("y"), "10");
    EXPECT_EQ(sent[0].Param("corner"), "1");
}

TEST_F(MapTools, TheLiftFollowsTheCurvesAndTheDropSwapsThem) {
    // The x curve doubles the progress; the y one is left linear.
    manager->startMovingEasingX = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 2.f);
    MapObjectBehaviour* bench = Place("decoration_bench", 10001, "k1", Vector2Int{3, 4});
    PickUp(*bench);
    // The pick-up already applies the first quarter of the lift: x follows the doubled curve, 2 x
    // 0.25 = 0.5, and y the linear one, 0.25.
    EXPECT_FLOAT_EQ(bench->transform().localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(bench->transform().localScale().y, 0.25f);
    // Three more frames complete the lift and the fourth is spare, so the cancel starts a drop
    // from a finished lift.
    harness->Step(4);
    tools().cancelButton->Press();
    // The drop also applies its first quarter at once, but x now follows the linear curve and y
    // the doubled one, so the two values change places.
    EXPECT_FLOAT_EQ(bench->transform().localScale().x, 0.25f);
    EXPECT_FLOAT_EQ(bench->transform().localScale().y, 0.5f);
    harness->Step(4);
    EXPECT_FLOAT_EQ(bench->transform().localScale().x, 1.f);
}

// A cancel has to undo two things, the turn and the drag, and give back the original tiles without
// a word to the server.
TEST_F(MapTools, CancelAfterATurnPutsTheObjectBackAsItWasAndSendsNothing) {
    MapObjectBehaviour* bench = Place("decoration_bench", 10001, "k1", Vector2Int{3, 4});
    PickUp(*bench);
    tools().rotateButton->Press();
    DragTo(*bench, Vector2Int{-6, -6});
    tools().cancelButton->Press();
    EXPECT_FALSE(bench->isRotated());
    EXPECT_EQ(bench->bottomIndexes(), (Vector2Int{3, 4}));
    EXPECT_TRUE(HasTile(Vector2Int{4, 5}, 10001));
    EXPECT_FALSE(HasTile(Vector2Int{-6, -6}, 10001));
    // Ten frames give a request sent by mistake time to appear before the record is read.
    harness->Step(10);
    EXPECT_TRUE(Received("Map/update/k1").empty());
    EXPECT_EQ(manager->movingMapObjectBehaviour(), nullptr);
}

TEST_F(MapTools, FrameTurnsRedOverAnotherObjectAndApplyIsOfferedOnlyOnAFreeSpot) {
    MapObjectBehaviour* bench = Place("decoration_bench", 10001, "k1", Vector2Int{3, 4});
    MapObjectBehaviour* other = Place("decoration_bench", 10002, "k2", Vector2Int{-4, -4});
    PickUp(*bench);
    // At (-5, -5) the bench covers -5 to -4 on both axes and the other one covers -4 to -3, so
    // they share the single tile (-4, -4). One common tile is enough to block the spot.
    DragTo(*bench, Vector2Int{-5, -5});
    EXPECT_FALSE(bench->canBeMoved());
    EXPECT_EQ(bench->selection->color(), MapObjectBehaviour::SELECTION_COLOR_UNMOVABLE);
    // Update is called by hand to renew the button without letting the test clock advance.
    tools().Update();
    EXPECT_FALSE(tools().applyButton->interactable());
    // The neighbour leaves: the same spot turns free without a move.
    other->Remove();
    // The held corner has not changed, so the result has to be worked out again on request after
    // the neighbour's tiles are freed.
    bench->ForceUpdateCanBeMoved();
    EXPECT_TRUE(bench->canBeMoved());
    EXPECT_EQ(bench->selection->color(), MapObjectBehaviour::SELECTION_COLOR_MOVABLE);
    tools().Update();
    EXPECT_TRUE(tools().applyButton->interactable());
    // Its own tiles never block it.
    bench->moveBottomIndexes(Vector2Int{3, 5});
    // Between (3, 4) and (3, 5) the old and the new footprint share the tiles (3, 5) and (4, 5).
    EXPECT_TRUE(bench->canBeMoved());
}

TEST_F(MapTools, AnObjectWithoutItsOwnFrameGetsThePerimeterInTheFramesColour) {
    // The fence template is written without a selection frame, so the object has no sprite of its
    // own to colour and the manager's shared border has to stand in.
    MapObjectBehaviour* fence = Place("fence_wood", 10001, "k1", Vector2Int{0, 0});
    MapObjectBehaviour* bench = Place("decoration_bench", 10002, "k2", Vector2Int{6, 6});
    PickUp(*fence);
    ASSERT_TRUE(manager->movingMapObjectBorder);
    EXPECT_TRUE(manager->movingMapObjectBorder->activeSelf());
    EXPECT_EQ(manager->movingMapObjectWithBorder.Get(), fence);
    DragTo(*fence, Vector2Int{6, 6});
    EXPECT_EQ(manager->movingMapObjectBorderSprite->color(), MapObjectBehaviour::SELECTION_COLOR_UNMOVABLE);
    // A second drag of an object already held: the wait for the lift does no harm and the border
    // must turn back from the blocked colour.
    DragTo(*fence, Vector2Int{-6, 6});
    EXPECT_EQ(manager->movingMapObjectBorderSprite->color(), MapObjectBehaviour::SELECTION_COLOR_MOVABLE);
    tools().cancelButton->Press();
    EXPECT_FALSE(manager->movingMapObjectBorder->activeSelf());
    // An object with its own frame never takes the shared one.
    PickUp(*bench);
    // Cancelling the fence let go of the shared border, and picking up the bench right after must
    // not claim it again.
    EXPECT_EQ(manager->movingMapObjectWithBorder.Get(), nullptr);
}

TEST_F(MapTools, LiftAndDropScaleTheObjectOnTheFrameClockAndTheLiftHoldsPointerUpdates) {
    MapObjectBehaviour* bench = Place("decoration_bench", 10001, "k1", Vector2Int{3, 4});
    // Reads the scale afresh at each call, so one name serves before and after the frames are
    // stepped.
    const auto scale = [&] { return bench->transform().localScale(); };
    PickUp(*bench);
    // No curves: a quarter of the lift per frame (0.0625 s of 0.25 s), the first at once.
    EXPECT_TRUE(bench->isStartMoving);
    EXPECT_FLOAT_EQ(scale().x, 0.25f);
    EXPECT_EQ(bench->baseMapObjectBehaviour->spriteRenderer->sortingLayerName(), "Sky");
    bench->moveBottomIndexes(Vector2Int{-3, -3});
    EXPECT_EQ(bench->moveBottomIndexes(), (Vector2Int{3, 4})) << "only remembered during the lift";
    harness->Step();
    EXPECT_FLOAT_EQ(scale().y, 0.5f);
    // The lift stands at 0.5 here; two more frames of a quarter bring it to 1 and end it.
    harness->Step(2);
    EXPECT_FALSE(bench->isStartMoving);
    // Set when the lift has finished and cleared when the drop begins, while isStartMoving is true
    // during both animations.
    EXPECT_TRUE(bench->isOnMovingAfterAnimation);
    EXPECT_FLOAT_EQ(scale().x, 1.f);
    // The tile last seen during the lift does not move it; the next one does.
    bench->moveBottomIndexes(Vector2Int{-3, -3});
    EXPECT_EQ(bench->moveBottomIndexes(), (Vector2Int{3, 4}));
    bench->moveBottomIndexes(Vector2Int{-2, -3});
    EXPECT_EQ(bench->moveBottomIndexes(), (Vector2Int{-2, -3}));
    EXPECT_EQ(bench->parentPosition(), TerrainManager::GetTile(Vector2Int{-2, -3}).position);

    tools().cancelButton->Press();
    EXPECT_TRUE(bench->isStartMoving) << "the drop";
    EXPECT_FALSE(bench->isOnMovingAfterAnimation);
    // The drop starts at a quarter like the lift, so four frames see it through. After that the
    // sprite is back in its ordinary sorting layer.
    harness->Step(4);
    EXPECT_FALSE(bench->isStartMoving);
    EXPECT_FLOAT_EQ(scale().x, 1.f);
    EXPECT_EQ(bench->baseMapObjectBehaviour->spriteRenderer->sortingLayerName(), "Default");
}

// --- sales and the inventory -----------------------------------------------------

TEST_F(MapTools, ADecorationSaleAsksCreditsThePriceAtOnceAndSendsTheSale) {
    // A cost of 7 tells the rounding apart: a fifth is 1.4, which gives 2 when rounded up, but 1
    // when rounded down or to the nearest.
    StoreManager::decorations_info["decoration_bench"] = {.name_id = "decoration_bench", .xp = 5, .cost = std::vector<MainManager::Item>{{"coins", 7}}};
    MapObjectBehaviour* bench = Place("decoration_bench", 10001, "k1", Vector2Int{3, 4});
    // The raw pointer says nothing once the object is destroyed; the Ref turns false then, so it
    // is what the test asks after the sale.
    const engine::Ref<MapObjectBehaviour> kept(bench);
    Answer("Map/remove/k1", R"({"status":true})");
    const int coins = ProfileManager::coins();
    PickUp(*bench);
    ASSERT_TRUE(tools().sellButton->gameObject().activeSelf());
    tools().sellButton->Press();
    // Back on its own tiles, the question open.
    EXPECT_EQ(manager->movingMapObjectBehaviour(), nullptr);
    EXPECT_TRUE(HasTile(Vector2Int{3, 4}, 10001));
    ASSERT_TRUE(StepUntil([&] { return DialogUp(); }));
    EXPECT_EQ(ui->messageDialogUI->descriptionText->text(), "Sell Bench for 2 coins?");
    // Until the question is answered nothing may have happened: no coins credited and no request
    // sent.
    EXPECT_EQ(ProfileManager::coins(), coins);
    EXPECT_TRUE(server.RequestsTo("Map/remove/k1").empty());

    ASSERT_TRUE(ui->messageDialogUI->okButton->Press());
    // A fifth of 7 coins, rounded up, credited before anything flies.
    EXPECT_EQ(ProfileManager::coins(), coins + 2);
    EXPECT_FALSE(kept) << "the object leaves the map";
    EXPECT_FALSE(HasTile(Vector2Int{3, 4}, 10001));
    const auto sent = Received("Map/remove/k1");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Param("sell_item"), "1");
    // Selling the object drops its server key as well, unlike the crop sale further down, which
    // keeps it.
    EXPECT_FALSE(WWWManager::Singleton().GetServerId(10001));
    EXPECT_FALSE(ui->IsSyncActive());
}

TEST_F(MapTools, TheSaleQuestionSkipsAnObjectGoneMeanwhile) {
    MapObjectBehaviour* bench = Place("decoration_bench", 10001, "k1", Vector2Int{3, 4});
    PickUp(*bench);
    // Uncatalogued, the bench shows no sell button; the tool itself still asks.
    manager->ToolsSell();
    ASSERT_TRUE(StepUntil([&] { return DialogUp(); }));
    // The object goes away while its question is open, and a frame passes so that its removal is
    // complete. The yes button can still be pressed, but the sale must notice that its object is
    // gone and send nothing.
    bench->Remove();
    harness->Step();
    ASSERT_TRUE(ui->messageDialogUI->okButton->Press());
    harness->Step(10);
    EXPECT_TRUE(Received("Map/remove/k1").empty());
}

TEST_F(MapTools, ATreeIsSoldWithoutAQuestionAndAFieldSellsOnlyItsCropAfterAsking) {
    Answer("Map/remove/k1", R"({"status":true})");
    Answer("Map/remove/k2", R"({"status":true})");
    MapObjectBehaviour* tree = Place("tree_apple", 10001, "k1", Vector2Int{3, 4});
    const engine::Ref<MapObjectBehaviour> keptTree(tree);
    PickUp(*tree);
    EXPECT_FALSE(tools().sellButton->gameObject().activeSelf()) << "a tree offers no sale";
    // With no sell button to press, the tool is called directly. The tree is gone by the time the
    // call returns, without a frame or a question in between.
    manager->ToolsSell();
    EXPECT_FALSE(keptTree);
    EXPECT_EQ(Received("Map/remove/k1").size(), 1u);
    EXPECT_FALSE(DialogUp());

    MapObjectBehaviour* field = Place("field", 10002, "k2", Vector2Int{-4, -4});
    // The kind's component sits on the same object as MapObjectBehaviour, as the template lists
    // them together.
    auto* fieldKind = field->gameObject().GetComponent<FieldBehaviour>();
    ASSERT_NE(fieldKind, nullptr);
    // The crop is built by hand and linked to the field, which is what makes the field offer a
    // sale. The name id is set before the link so that the sale finds a complete plant.
    auto* crop = field->gameObject().CreateChild("crop")->AddComponent<PlantBehaviour>();
    crop->info.name_id = "agro_wheat";
    fieldKind->plant = crop;
    PickUp(*field);
    EXPECT_FALSE(tools().toInventoryButton->gameObject().activeSelf()) << "a field is not stored";
    ASSERT_TRUE(tools().sellButton->gameObject().activeSelf()) << "a growing crop is for sale";
    tools().sellButton->Press();
    ASSERT_TRUE(StepUntil([&] { return DialogUp(); }));
    ASSERT_TRUE(ui->messageDialogUI->okButton->Press());
    EXPECT_TRUE(fieldKind->canPlant()) << "the crop is gone";
    EXPECT_EQ(manager->GetMapObjectBehaviour(10002), field) << "the field stays";
    const auto sent = Received("Map/remove/k2");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Param("sell_item"), "1");
    // The request is the same Map/remove as for a whole object, so the key has to survive it: the
    // field is still on the map and later commands need it.
    EXPECT_EQ(WWWManager::Singleton().GetServerId(10002), "k2") << "a crop sale keeps the field's key";
}

TEST_F(MapTools, ToInventoryStoresOneItemAtOnceAndSendsTheRemovalWithoutSale) {
    MapObjectBehaviour* bench = Place("decoration_bench", 10001, "k1", Vector2Int{3, 4});
    const engine::Ref<MapObjectBehaviour> kept(bench);
    Answer("Map/remove/k1", R"({"status":true})");
    const int before = ProfileManager::ItemCount("decoration_bench");
    PickUp(*bench);
    // Dragged away before storing, so that the checks below cover both the tiles it was registered
    // on and the spot it was held over.
    DragTo(*bench, Vector2Int{-6, -6});
    ASSERT_TRUE(tools().toInventoryButton->gameObject().activeSelf()) << "a bench lives for ever";
    tools().toInventoryButton->Press();
    // The item is counted at the press, while its icon is still in flight; the flight is display
    // and carries no count.
    EXPECT_EQ(ProfileManager::ItemCount("decoration_bench"), before + 1);
    EXPECT_FALSE(kept);
    EXPECT_FALSE(HasTile(Vector2Int{3, 4}, 10001));
    EXPECT_FALSE(HasTile(Vector2Int{-6, -6}, 10001));
    const std::vector<MovingUIBehaviour*> flying = testsupport::FlyingIcons(hud());
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(flying[0]->m_Data.name_id, "decoration_bench");
    EXPECT_EQ(flying[0]->m_Data.endRectTransform.Get(), engine::RectTransform::Of(hud().inventoryButton->gameObject()))
        << "a decoration lands on the inventory button";
    const auto sent = Received("Map/remove/k1");
    ASSERT_EQ(sent.size(), 1u);
    // Storing and selling share the command Map/remove, and this parameter alone tells them apart
    // here: "0" stores, "1" sells.
    EXPECT_EQ(sent[0].Param("sell_item"), "0");
    // The answer leaves the stored item alone while the local copy knows nothing of it.
    EXPECT_EQ(ProfileManager::ItemCount("decoration_bench"), before + 1);
}

// --- purchases ---------------------------------------------------------------------

TEST_F(MapTools, ABoughtDecorationFliesItsXpAndTakesNoMoveBeforeItsPurchaseAnswer) {
    StoreManager::decorations_info["decoration_bench"] = {.name_id = "decoration_bench", .xp = 5, .cost = std::vector<MainManager::Item>{{"coins", 10}}};
    ProfileManager::SetCoins(50);
    const int xp = ProfileManager::xp();
    Answer("Shop/buy_product", R"({"status":true,"Product":{"id":"k77"}})");

    // Choosing a name id in the HUD is what creates the new object and opens the tools on it.
    hud().selectedNameId("decoration_bench");
    MapObjectBehaviour* made = manager->newMapObjectBehaviour();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(tools().mapObjectBehaviour(), made);
    EXPECT_FALSE(tools().sellButton->gameObject().activeSelf());
    EXPECT_FALSE(made->isStartMoving) << "a new object goes without a lift";
    manager->hitPoint(TerrainManager::GetTile(Vector2Int{2, 2}).position);
    // The manager works out the corner from the world point, so the test reads it back and does
    // not assume it. A new object has no lift, so the move takes effect at once.
    const Vector2Int corner = made->moveBottomIndexes();
    tools().applyButton->Press();

    // Read after the apply, when the object has its map id; as the first one bought here it gets
    // MAP_ID_OTHER itself.
    const std::uint64_t id = made->baseMapObjectBehaviour->map_id;
    EXPECT_EQ(id, MapObjectsManager::MAP_ID_OTHER);
    EXPECT_EQ(made->bottomIndexes(), corner);
    EXPECT_TRUE(HasTile(corner, id));
    EXPECT_EQ(ProfileManager::coins(), 40) << "the price is taken";
    EXPECT_EQ(ProfileManager::xp(), xp + 5) << "the xp is credited at once";
    EXPECT_FALSE(hud().selectedNameId());
    EXPECT_EQ(manager->newMapObjectBehaviour(), nullptr);

    // Before the answer there is no key: the object is not picked up.
    PickUp(*made);
    // No frame has been stepped since the apply, so the answer cannot have been handled yet.
    EXPECT_EQ(manager->movingMapObjectBehaviour(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return WWWManager::Singleton().GetServerId(id).has_value(); }));
    EXPECT_EQ(WWWManager::Singleton().GetServerId(id), "k77");
    const auto bought = server.RequestsTo("Shop/buy_product");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].Param("sname"), WWWManager::GetNameId_Server("decoration_bench"));
    // A purchase states the turn even when there is none, whereas a move without a turn leaves the
    // parameter out.
    EXPECT_EQ(bought[0].Param("corner"), "0");
    EXPECT_FALSE(bought[0].Param("from_sklad"));

    // The command contains the key from the purchase answer, so this move also shows that k77 was
    // taken over for the new object.
    Answer("Map/update/k77", R"({"status":true})");
    PickUp(*made);
    ASSERT_EQ(manager->movingMapObjectBehaviour(), made);
    DragTo(*made, Vector2Int{-8, -8});
    tools().applyButton->Press();
    EXPECT_EQ(Received("Map/update/k77").size(), 1u);
}

TEST_F(MapTools, PlacingOutOfTheInventoryTakesTheItemAndGivesNoXp) {
    StoreManager::decorations_info["decoration_bench"] = {.name_id = "decoration_bench", .xp = 5, .cost = std::vector<MainManager::Item>{{"coins", 10}}};
    ProfileManager::AddItem("decoration_bench", 1);
    ProfileManager::SetCoins(50);
    const int xp = ProfileManager::xp();
    Answer("Shop/buy_product", R"({"status":true,"Product":{"id":"k9"}})");
    // Set before the selection, so the whole placement runs as one out of the inventory: the item
    // is taken, 1 to 0, and the 50 coins and the xp stay as they were.
    manager->isInventory = true;
    hud().selectedNameId("decoration_bench");
    ASSERT_NE(manager->newMapObjectBehaviour(), nullptr);
    tools().applyButton->Press();
    EXPECT_EQ(ProfileManager::ItemCount("decoration_bench"), 0);
    EXPECT_EQ(ProfileManager::coins(), 50);
    EXPECT_EQ(ProfileManager::xp(), xp);
    const auto sent = Received("Shop/buy_product");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Param("from_sklad"), "1");
}

TEST_F(MapTools, DeselectingOrCancellingDropsTheNewObject) {
    hud().selectedNameId("decoration_bench");
    // Held by Ref because the next selection destroys the object, and the test has to see that
    // happen.
    engine::Ref<MapObjectBehaviour> first(manager->newMapObjectBehaviour());
    ASSERT_TRUE(first);
    hud().selectedNameId("tree_apple");
    EXPECT_FALSE(first) << "replaced";
    engine::Ref<MapObjectBehaviour> second(manager->newMapObjectBehaviour());
    ASSERT_TRUE(second);
    tools().cancelButton->Press();
    EXPECT_FALSE(second);
    // Cancelling a new object also clears the choice in the HUD; otherwise the mode would still be
    // on with nothing to place.
    EXPECT_FALSE(hud().selectedNameId());
    EXPECT_FALSE(tools().gameObject().activeSelf());
    // A crop follows the cursor: no object.
    hud().selectedNameId("agro_wheat");
    EXPECT_EQ(manager->newMapObjectBehaviour(), nullptr);
    harness->Step(5);
    EXPECT_TRUE(server.RequestsTo("Shop/buy_product").empty());
}

TEST_F(MapTools, APlacedFieldLeadsToTheNextFieldBesideItUntilTheLimit) {
    // The first pass leaves room for more fields, the second has none left. Its field stays on the
    // map between the passes, since nothing resets the farm inside the loop.
    for (const int limit : {5, 0}) {
        SCOPED_TRACE(limit);
        LimitsManager::Info limits;
        limits.fields_start = limit;
        LimitsManager::SetLimitsInfo(limits);
        Answer("Shop/buy_plots", R"({"status":true,"Product":{"id":"f1"}})");
        hud().selectedNameId("field");
        MapObjectBehaviour* first = manager->newMapObjectBehaviour();
        ASSERT_NE(first, nullptr);
        // Gives (-1, 0) for the limit 5 and (-6, 0) for the limit 0, so the second field does not
        // start on the corner of the first.
        const Vector2Int corner{limit - 6, 0};
        first->moveBottomIndexes(corner);
        harness->Step();
        ASSERT_TRUE(tools().applyButton->Press());
        MapObjectBehaviour* next = manager->newMapObjectBehaviour();
        if (limit == 0) {
            EXPECT_EQ(next, nullptr) << "at the limit the mode ends";
            EXPECT_FALSE(hud().selectedNameId());
            continue;
        }
        ASSERT_NE(next, nullptr);
        EXPECT_NE(next, first);
        EXPECT_EQ(hud().selectedNameId(), "field");
        EXPECT_EQ(tools().mapObjectBehaviour(), next);
        // The expected corner comes from the same search with the same arguments. The two checks
        // below keep this from being empty: the spot must differ from the old one and must be
        // free.
        EXPECT_EQ(next->moveBottomIndexes(), TerrainManager::FindEmptyNearOrMax(corner, first->size()));
        EXPECT_NE(next->moveBottomIndexes(), corner);
        EXPECT_TRUE(next->canBeMoved());
        // Ends the placing mode that the next field has opened, so the second pass starts without
        // a selection.
        tools().cancelButton->Press();
    }
}

// --- refused answers -----------------------------------------------------------------

struct RefusalCase {
    const char* name;
    // Used twice: the refusal is set as the answer to this command, and the request count is taken
    // from it.
    const char* command;
    std::function<void(MapTools&, MapObjectBehaviour&)> act;
};

class MapToolsRefused : public MapTools, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(MapToolsRefused, EndsInTheResynchronisationNotInASuccess) {
    const RefusalCase& c = GetParam();
    MapObjectBehaviour* bench = Place("decoration_bench", 10001, "k1", Vector2Int{3, 4});
    // The request itself goes through and the answer is readable; it is the false status that has
    // to lead to the resynchronisation.
    Answer(c.command, R"({"status":false})");
    c.act(*this, *bench);
    ASSERT_TRUE(ErrorFixStarted()) << c.command;
    // Exactly one request: a refused command is not sent again before the farm is reloaded.
    EXPECT_EQ(server.RequestsTo(c.command).size(), 1u);
    // The farm is reloaded as the server holds it.
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("flag:data").empty(); }));
}

// An ASSERT inside one of these lambdas leaves the lambda and not the test, which then goes on to
// its own checks with the failure already recorded.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapToolsRefused,
    ::testing::Values(RefusalCase{"Move", "Map/update/k1",
                                  [](MapTools& t, MapObjectBehaviour& bench) {
                                      t.PickUp(bench);
                                      t.DragTo(bench, Vector2Int{-6, -6});
                                      t.tools().applyButton->Press();
                                  }},
                      RefusalCase{"Sale", "Map/remove/k1",
                                  [](MapTools& t, MapObjectBehaviour& bench) {
                                      t.PickUp(bench);
                                      // The bench is not in the catalogue here, so the panel shows
                                      // no sell button and the tool is called directly.
                                      t.manager->ToolsSell();
                                      ASSERT_TRUE(t.StepUntil([&] { return t.DialogUp(); }));
                                      ASSERT_TRUE(t.ui->messageDialogUI->okButton->Press());
                                  }},
                      RefusalCase{"ToInventory", "Map/remove/k1",
                                  [](MapTools& t, MapObjectBehaviour& bench) {
                                      t.PickUp(bench);
                                      t.tools().toInventoryButton->Press();
                                  }},
                      RefusalCase{"Purchase", "Shop/buy_product",
                                  [](MapTools& t, MapObjectBehaviour&) {
                                      t.hud().selectedNameId("decoration_bench");
                                      // The new object goes well clear of the bench that the test
                                      // has placed at (3, 4), and it can be moved at once because
                                      // it has no lift.
                                      t.manager->newMapObjectBehaviour()->moveBottomIndexes(Vector2Int{-8, -8});
                                      t.tools().applyButton->Press();
                                  }}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

}  // namespace
