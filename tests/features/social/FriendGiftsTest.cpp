// Friends' gifts on the farm the client builds, against the stand-in's default
// world: the neighbour's and the virtual neighbour's balloons on free tiles
// beside the farm, taken once by a tap; and the player's own sends, limited
// per friend and per period on the test clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "engine/assets/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/map/TileEntity.h"
#include "src/features/social/FriendGiftBehaviour.h"
#include "src/features/social/FriendGiftInfo.h"
#include "src/features/social/FriendGiftReceiveData.h"
#include "src/features/social/FriendGiftSendData.h"
#include "src/net/api/WWWManager.h"
#include "tests/farm/objects/FarmTouches.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/StandInClient.h"

namespace {

using engine::JSONNode;
using engine::Vector2Int;

constexpr const char* kUid = "100001";
constexpr const char* kFriend = "100002";
constexpr int kFinger = 7;

// A profile answer listing these gifts: {from, sname, count}.
JSONNode ProfileWith(const std::vector<std::vector<std::string>>& gifts) {
    std::string list;
    for (const auto& gift : gifts) {
        list += std::string(list.empty() ? "" : ",") + R"({"from":")" + gift[0] + R"(","sname":")" + gift[1] +
                R"(","count":)" + gift[2] + "}";
    }
    return JSONNode::Parse(R"({"profile":{"gifts":{"list":[)" + list + "]}}}");
}

std::vector<Vector2Int> Tiles() {
    std::vector<Vector2Int> tiles;
    for (const auto& [uid, gift] : FriendGiftReceiveData::balloonUidList()) {
        tiles.push_back(gift->tileIndexOnMap);
    }
    return tiles;
}

// --- tiles, without a farm -------------------------------------------------------------

class FriendGiftTiles : public ::testing::Test {
protected:
    void SetUp() override {
        FriendGiftInfo::ResetParams();
        FriendGiftReceiveData::ResetParams();
        engine::Random::ResetStaticParams();
    }
    void TearDown() override { FriendGiftReceiveData::ResetParams(); }
};

// The same seed draws the same tiles; with few free tiles the first is
// taken; without any the fallback tile is shared.
TEST_F(FriendGiftTiles, TilesGoInColumnOrderFromTheSeededDrawNeverOnTheLastCandidate) {
    struct Case {
        const char* name;
        const char* rect;  // the main field
        int gifts;
        std::vector<Vector2Int> expected;  // empty: drawn, checked against the seed below
    };
    const std::vector<Case> cases = {
        {"one free tile", "[5, 7, 1, 1]", 1, {{5, 7}}},
        {"two free tiles: the first, then the next", "[5, 7, 1, 2]", 2, {{5, 7}, {5, 8}}},
        // The fallback outlives a cold start's reset: a farm opened before
        // leaves the world's own, so the case names it.
        {"no tile left: the fallback is shared", R"([5, 7, 1, 1], "position_default": [-20, 20])", 3,
         {{5, 7}, {-20, 20}, {-20, 20}}},
        {"the default field", nullptr, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FriendGiftInfo::ResetParams();
        // A gift listed again keeps its tile: each case starts without gifts.
        FriendGiftReceiveData::ResetParams();
        if (c.rect != nullptr) {
            FriendGiftInfo::InitConfig(JSONNode::Parse(std::string(R"({"friend_gifts":{"position_rect":)") + c.rect + "}}"));
        }
        std::vector<std::vector<std::string>> list;
        for (int i = 0; i < c.gifts; ++i) {
            list.push_back({"f" + std::to_string(i), "material_wheat", "1"});
        }
        FriendGiftReceiveData::UpdateFromProfile(ProfileWith(list));
        engine::Random::InitState(7);
        FriendGiftReceiveData::GeneratePositions();
        if (!c.expected.empty()) {
            EXPECT_EQ(Tiles(), c.expected);
            continue;
        }
        // The default field's 192 candidates, x outer and y inner.
        std::vector<Vector2Int> candidates;
        for (int x = -28; x <= -17; ++x) {
            for (int y = 16; y <= 31; ++y) {
                candidates.push_back({x, y});
            }
        }
        ASSERT_EQ(candidates.size(), 192u);
        engine::Random::InitState(7);
        std::vector<Vector2Int> expected;
        for (int i = 0; i < c.gifts; ++i) {
            const int index = engine::Random::Range(0, static_cast<int>(candidates.size()) - 1);
            ASSERT_LT(index, static_cast<int>(candidates.size()) - 1) << "never the last candidate";
            expected.push_back(candidates[static_cast<std::size_t>(index)]);
            candidates.erase(candidates.begin() + index);
        }
        EXPECT_EQ(Tiles(), expected);
    }
}

TEST_F(FriendGiftTiles, ATileStandsAtItsWorldPositionAndFurtherBackSortsFirst) {
    FriendGiftReceiveData a;
    a.SetTilePosition(-20, 20);
    EXPECT_EQ(a.positionOnMap, (engine::Vector3{-40.f, 0.f, 0.f}));
    FriendGiftReceiveData b;
    b.SetTilePosition(-28, 16);
    EXPECT_EQ(b.positionOnMap, (engine::Vector3{-44.f, -6.f, -12.f}));
    EXPECT_EQ(FriendGiftReceiveData::CompareSortingOrder(a, b), -1);
    EXPECT_EQ(FriendGiftReceiveData::CompareSortingOrder(b, a), 1);
    EXPECT_EQ(FriendGiftReceiveData::CompareSortingOrder(a, a), 0);
}

// Gifts without a sender or an item are no gifts; a sender's later entry
// replaces the earlier, in the place of the first.
TEST_F(FriendGiftTiles, TheProfileListKeepsWholeGiftsOnePerSenderInFirstOrder) {
    FriendGiftReceiveData::UpdateFromProfile(JSONNode::Parse(
        R"({"profile":{"gifts":{"list":[{"from":"a","sname":"material_wheat","count":1},{"sname":"material_egg","count":1},)"
        R"({"from":"b","count":1},{"from":"c","sname":"material_egg","count":2},{"from":"a","sname":"material_egg","count":4}]}}})"));
    std::vector<std::string> order;
    for (const auto& [uid, gift] : FriendGiftReceiveData::balloonUidList()) {
        order.push_back(uid);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(FriendGiftReceiveData::balloonUidList().front().second->giftItem->amount(), 4);
    FriendGiftReceiveData::UpdateFromProfile(JSONNode::Parse(R"({"other":1})"));
    EXPECT_EQ(FriendGiftReceiveData::balloonUidList().size(), 2u) << "an answer without a profile changes nothing";
}

TEST(FriendGiftBalloon, SortingOrdersLeaveRoomForEveryRendererAndTheCanvas) {
    testsupport::FrameHarness harness;
    engine::GameObject* root = harness.scene().CreateObject("balloon");
    auto* balloon = root->AddComponent<FriendGiftBehaviour>();
    balloon->sortedGraphics.clear();
    std::vector<engine::SpriteRenderer*> renderers;
    for (int i = 0; i < 3; ++i) {
        renderers.push_back(root->CreateChild("r" + std::to_string(i))->AddComponent<engine::SpriteRenderer>());
        balloon->sortedGraphics.emplace_back(renderers.back());
    }
    auto* canvas = root->CreateChild("canvas")->AddComponent<engine::Canvas>();
    balloon->sortedCanvas = canvas;
    balloon->SetSortingOrder(2);
    EXPECT_EQ(renderers[0]->sortingOrder(), 8);
    EXPECT_EQ(renderers[1]->sortingOrder(), 9);
    EXPECT_EQ(renderers[2]->sortingOrder(), 10);
    EXPECT_EQ(canvas->sortingOrder(), 11);
}

// --- on the farm, against the stand-in ---------------------------------------------

class FriendGiftsOnFarm : public testsupport::OpenFarmFixture {
public:
    FriendGiftsOnFarm() : OpenFarmFixture("friend-gifts") {}

    void SetUp() override {
        OpenTheFarm();
        if (HasFatalFailure()) {
            return;
        }
        testsupport::StandInClient::Connect(server);
        camera = CameraManager::Singleton();
        ASSERT_NE(camera, nullptr);
    }

    void TapBalloon(FriendGiftBehaviour& balloon) {
        MapObjectBehaviour* object = balloon.gameObject().GetComponent<MapObjectBehaviour>();
        ASSERT_NE(object, nullptr);
        farmtouches::LookAt(*camera, *harness, *object);
        const engine::Vector2 finger = farmtouches::ScreenOf(*camera, *object);
        engine::Input::FeedTouchDown(kFinger, finger);
        harness->Step();
        engine::Input::FeedTouchUp(kFinger, finger);
        harness->Step(3);
    }

    CameraManager* camera = nullptr;
};

TEST_F(FriendGiftsOnFarm, EachGiftOfTheProfileFloatsOnAFreeTileOfTheField) {
    ASSERT_EQ(FriendGiftReceiveData::mapObjectByUidDict().size(), 3u);
    for (const char* uid : {kFriend, "Vov", "100004"}) {
        SCOPED_TRACE(uid);
        FriendGiftBehaviour* balloon = FriendGiftReceiveData::GetFriendGiftGO(uid);
        ASSERT_NE(balloon, nullptr);
        const auto& gift = balloon->data();
        ASSERT_NE(gift, nullptr);
        // The world's field: the grass of the locked zone beside the farm,
        // land under every balloon, not the water past the shore.
        EXPECT_GE(gift->tileIndexOnMap.x, 8);
        EXPECT_LE(gift->tileIndexOnMap.x, 15);
        EXPECT_GE(gift->tileIndexOnMap.y, 8);
        EXPECT_LE(gift->tileIndexOnMap.y, 15);
        EXPECT_FALSE(gift->tileIndexOnMap.x == 15 && gift->tileIndexOnMap.y == 15) << "never the last free tile";
        EXPECT_FALSE(TerrainManager::GetTile(gift->tileIndexOnMap).isBorder) << "over land";
        EXPECT_EQ(engine::Transform::Of(balloon->gameObject().parent() ? *balloon->gameObject().parent()
                                                                       : balloon->gameObject())
                      ->position(),
                  gift->positionOnMap);
    }
    const std::vector<Vector2Int> tiles = Tiles();
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_NE(tiles[0], tiles[1]);
    EXPECT_NE(tiles[0], tiles[2]);
    EXPECT_NE(tiles[1], tiles[2]);
}

// Every balloon rocks on the world's clip, from a phase and in a direction of
// its own, so the three do not sway in step.
TEST_F(FriendGiftsOnFarm, TheBalloonsSwayEachFromAPhaseOfItsOwn) {
    harness->Step(2);
    std::set<std::pair<std::string, int>> phases;
    for (const char* uid : {kFriend, "Vov", "100004"}) {
        SCOPED_TRACE(uid);
        FriendGiftBehaviour* balloon = FriendGiftReceiveData::GetFriendGiftGO(uid);
        ASSERT_NE(balloon, nullptr);
        engine::Animator* animator = balloon->m_Animator.Get();
        ASSERT_NE(animator, nullptr) << "the template's animator";
        const auto clips = animator->GetCurrentAnimatorClipInfo(animator->GetLayerIndex("Base Layer"));
        ASSERT_FALSE(clips.empty());
        ASSERT_TRUE(clips.front().clip && clips.front().clip->hasCurves()) << "the world's sway";
        const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
        EXPECT_EQ(state.name == FriendGiftBehaviour::kSwayReverse,
                  animator->GetBool(FriendGiftBehaviour::animatorReverseB_ID));
        EXPECT_EQ(animator->speed(), 1.f) << "back to its own speed once at its phase";
        const float phase = state.normalizedTime - std::floor(state.normalizedTime);
        phases.insert({state.name, static_cast<int>(phase * 100.f)});
        // In sight, it moves: the tilt changes over the frames, within the sway.
        farmtouches::LookAt(*camera, *harness, *balloon->gameObject().GetComponent<MapObjectBehaviour>());
        const engine::Transform& root = *engine::Transform::Of(*balloon->gameObject().parent());
        const float before = root.localEulerAngles().z;
        harness->Step(20);
        const float after = root.localEulerAngles().z;
        EXPECT_NE(before, after);
        for (const float tilt : {before, after}) {
            const float signed_tilt = tilt > 180.f ? tilt - 360.f : tilt;
            EXPECT_LE(std::abs(signed_tilt), 4.01f);
        }
    }
    EXPECT_GT(phases.size(), 1u) << "not all in step";
}

// The tap takes the gift once: one request naming it, the item counted on
// the server, the balloon gone; a profile older than the take (still
// listing the gift) brings no balloon back.
TEST_F(FriendGiftsOnFarm, ATapTakesTheGiftOnceAndAStaleProfileBringsNoBalloonBack) {
    FriendGiftBehaviour* balloon = FriendGiftReceiveData::GetFriendGiftGO(kFriend);
    ASSERT_NE(balloon, nullptr);
    const long long before = server.PlayerHoldings(kUid).Count("material_wheat");
    testserver::Behaviour hold;
    hold.hold = true;
    server.Script("Gifts/take", hold);
    TapBalloon(*balloon);
    ASSERT_TRUE(server.WaitForHeld("Gifts/take", 1, 5000));
    EXPECT_EQ(FriendGiftReceiveData::GetFriendGiftGO(kFriend), nullptr);
    ASSERT_NE(FriendGiftReceiveData::GetFriendGiftGO("Vov"), nullptr) << "the other balloon stays";

    // An answer sent before the take, arriving while it is out, still lists the gift.
    const JSONNode stale = ProfileWith({{kFriend, "material_wheat", "3"}, {"Vov", "material_egg", "2"}});
    FriendGiftReceiveData::UpdateFromProfile(stale);
    FriendGiftReceiveData::PlaceGiftObjectsOnMap();
    harness->Step(2);
    EXPECT_EQ(FriendGiftReceiveData::GetFriendGiftGO(kFriend), nullptr) << "a stale profile brings no balloon back";
    EXPECT_NE(FriendGiftReceiveData::GetFriendGiftGO("Vov"), nullptr);

    server.Release("Gifts/take");
    ASSERT_TRUE(StepUntil([&] { return server.PlayerHoldings(kUid).Count("material_wheat") == before + 3; }));
    const auto takes = server.RequestsTo("Gifts/take");
    ASSERT_EQ(takes.size(), 1u);
    std::vector<std::string> names;
    for (const auto& [name, value] : takes.front().params) {
        if (name == "uid" || name == "url_path" || name == "friend_id" || name == "sname" || name == "count") {
            names.push_back(name);
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"uid", "url_path", "friend_id", "sname", "count"}));
    EXPECT_EQ(takes.front().Param("friend_id"), kFriend);
    EXPECT_EQ(takes.front().Param("count"), "3");
    // The server's next profile no longer lists it.
    ASSERT_TRUE(StepUntil([] {
        const auto& list = FriendGiftReceiveData::balloonUidList();
        return std::none_of(list.begin(), list.end(), [](const auto& row) { return row.first == kFriend; });
    }));
    FriendGiftReceiveData::PlaceGiftObjectsOnMap();
    harness->Step(2);
    EXPECT_EQ(FriendGiftReceiveData::GetFriendGiftGO(kFriend), nullptr);
    EXPECT_EQ(server.RequestsTo("Gifts/take").size(), 1u);
}

// A take the server turns down leaves the gift, which the next profile still
// lists, to be taken again; the second take gets it.
TEST_F(FriendGiftsOnFarm, ARefusedTakeLeavesTheGiftToTakeAgain) {
    FriendGiftBehaviour* balloon = FriendGiftReceiveData::GetFriendGiftGO(kFriend);
    ASSERT_NE(balloon, nullptr);
    const long long before = server.PlayerHoldings(kUid).Count("material_wheat");
    server.Script("Gifts/take", testserver::Behaviour{.refused = true, .times = 1});
    TapBalloon(*balloon);
    ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Gifts/take").size() == 1u; }));
    testsupport::SettleTransfers(*harness);
    EXPECT_EQ(FriendGiftReceiveData::GetFriendGiftGO(kFriend), nullptr);
    // The next answer with a profile: a gift sent.
    ASSERT_TRUE(FriendGiftSendData::SendGift("200001"));
    ASSERT_TRUE(StepUntil([] { return FriendGiftSendData::IsGiftSentResponse("200001"); }));
    FriendGiftReceiveData::PlaceGiftObjectsOnMap();
    harness->Step(2);
    FriendGiftBehaviour* again = FriendGiftReceiveData::GetFriendGiftGO(kFriend);
    ASSERT_NE(again, nullptr) << "the gift the server still lists floats again";
    EXPECT_EQ(server.PlayerHoldings(kUid).Count("material_wheat"), before);
    ASSERT_FALSE(again->data()->isCollected);
    again->data()->CollectGift();
    ASSERT_TRUE(StepUntil([&] { return server.PlayerHoldings(kUid).Count("material_wheat") == before + 3; }));
}

// A send the server turns down lowered the count only here: the next
// profile's count stands, though it is higher, in the same period.
TEST_F(FriendGiftsOnFarm, ARefusedSendLetsTheNextProfilesCountStand) {
    server.Script("Gifts/send", testserver::Behaviour{.refused = true, .times = 1});
    ASSERT_TRUE(FriendGiftSendData::SendGift(kFriend));
    ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Gifts/send").size() == 1u; }));
    testsupport::SettleTransfers(*harness);
    EXPECT_EQ(FriendGiftSendData::GiftLeftToSend(), 4) << "lowered here";
    ASSERT_TRUE(FriendGiftSendData::SendGift("200001"));
    ASSERT_TRUE(StepUntil([] { return FriendGiftSendData::IsGiftSentResponse("200001"); }));
    EXPECT_EQ(FriendGiftSendData::giftLeftCount(), 4) << "the server counted one gift, not two";
    EXPECT_FALSE(FriendGiftSendData::IsGiftSentResponse(kFriend));
}

// One gift per friend per period, at most the limit; the period's end on
// the clock lets the same friend be gifted again with a full count.
TEST_F(FriendGiftsOnFarm, SendingKeepsToOneGiftPerFriendAndTheLimitUntilThePeriodEnds) {
    ASSERT_EQ(FriendGiftSendData::GiftLeftToSend(), 5);
    EXPECT_TRUE(FriendGiftSendData::SendGift(kFriend));
    EXPECT_FALSE(FriendGiftSendData::SendGift(kFriend)) << "one gift per friend in a period";
    for (int i = 1; i < 5; ++i) {
        EXPECT_TRUE(FriendGiftSendData::SendGift("20000" + std::to_string(i)));
    }
    EXPECT_EQ(FriendGiftSendData::GiftLeftToSend(), 0);
    EXPECT_FALSE(FriendGiftSendData::SendGift("200009")) << "no gift left";
    EXPECT_EQ(FriendGiftSendData::GiftLeftToSend(), 0);
    ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Gifts/send").size() == 5u; }));
    // The five answers may come back in any order: none hands a gift back.
    ASSERT_TRUE(StepUntil([] {
        bool all = FriendGiftSendData::IsGiftSentResponse(kFriend);
        for (int i = 1; i < 5; ++i) {
            all = all && FriendGiftSendData::IsGiftSentResponse("20000" + std::to_string(i));
        }
        EXPECT_EQ(FriendGiftSendData::GiftLeftToSend(), 0) << "an answer handed a sent gift back";
        return all;
    }));
    EXPECT_TRUE(FriendGiftSendData::IsGiftSent(kFriend));
    EXPECT_EQ(FriendGiftSendData::giftLeftCount(), 0) << "the server's count agrees";

    testsupport::SettleTransfers(*harness);
    harness->AdvanceRealtime(86401);
    harness->Step();
    EXPECT_EQ(FriendGiftSendData::GiftLeftToSend(), 5);
    EXPECT_FALSE(FriendGiftSendData::IsGiftSent(kFriend));
    EXPECT_TRUE(FriendGiftSendData::SendGift(kFriend));
    ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Gifts/send").size() == 6u; }));
    ASSERT_TRUE(StepUntil([] { return FriendGiftSendData::IsGiftSentResponse(kFriend) &&
                                      FriendGiftSendData::giftLeftCount() == 4; }));
}

}  // namespace
