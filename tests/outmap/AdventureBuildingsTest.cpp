// The adventure buildings of the outer map as the farm opened against the
// stand-in shows them: the flagpole flies the player's chosen flag from the
// world's flag table (and hides pole and cloth for none, "null_sprite" or an
// id the table lacks), the flag chosen anew flies at once and is kept in the
// player's record, a visited farm shows its owner's flag; the trophy stand's
// display follows the places the profile reports; the competition building
// and the stand answer a tap by the competition's level, its tutorial and
// its running event.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/adventure/story/AdventureCollections.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/outmap/adventure/OutmapAdventureCollections.h"
#include "src/outmap/adventure/OutmapAdventureCompetition.h"
#include "src/outmap/adventure/OutmapAdventureCompetitionTrophyPrefab.h"
#include "src/outmap/adventure/OutmapAdventureCompetitionTrophyStand.h"
#include "src/outmap/adventure/OutmapAdventureCompetitionTrophyStandPrefab.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/MissingContent.h"
#include "src/ui/UIManager.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/OutmapTap.h"
#include "tests/support/RisingTexts.h"

namespace {

using AdvCompetition = Adventures::AdventureCompetitionEventManager;
using Adventures::AdventureMainManager;

class AdventureBuildings : public testsupport::OpenFarmFixture {
protected:
    AdventureBuildings() : OpenFarmFixture("adventure-buildings") {}
    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        // The flag table and the stand's display come from their bundles.
        ASSERT_TRUE(StepUntil([this] {
            OutmapAdventureCollections* pole = Flagpole();
            OutmapAdventureCompetitionTrophyStand* stand = Map().adventureCompetitionTrophyStand.Get();
            return AdventureMainManager::flagParams && pole != nullptr && pole->flagpoleSprite &&
                   MainManagerSprites::IsRealSprite(pole->flagpoleSprite->sprite()) && stand != nullptr &&
                   stand->mapObjectFromPrefab;
        })) << "flags " << static_cast<bool>(AdventureMainManager::flagParams) << " pole "
            << (Flagpole() != nullptr && Flagpole()->flagpoleSprite) << " display "
            << (Map().adventureCompetitionTrophyStand && Map().adventureCompetitionTrophyStand->mapObjectFromPrefab);
        harness->Step(2);
    }
    static MapObjectsManager& Map() { return *MapObjectsManager::Singleton(); }
    static OutmapAdventureCollections* Flagpole() { return Map().adventureCollections.Get(); }

    // Pole and cloth shown, and the cloth's logo picture.
    struct FlagShown {
        bool pole = false;
        bool cloth = false;
        std::shared_ptr<const engine::Texture> logo;
    };
    static FlagShown Shown() {
        OutmapAdventureCollections& pole = *Flagpole();
        FlagShown out;
        out.pole = pole.flagpoleSprite && pole.flagpoleSprite->gameObject().activeInHierarchy();
        out.cloth = pole.flagMesh && pole.flagMesh->gameObject().activeInHierarchy();
        if (pole.flagMesh && pole.flagMesh->sharedMaterial()) {
            out.logo = pole.flagMesh->sharedMaterial()->GetTexture("_TextureLogo");
        }
        return out;
    }
    static std::shared_ptr<const engine::Texture> LogoOf(const std::string& id) {
        const Adventures::FlagParams* flag = AdventureMainManager::FindFlag(id);
        return flag != nullptr && flag->sprite ? flag->sprite->texture : nullptr;
    }
    static std::shared_ptr<const engine::Texture> NullLogo() { return MainManagerSprites::nullSprite()->texture; }
};

TEST_F(AdventureBuildings, TheFlagpoleFliesThePlayersFlagOnAFinelySplitCloth) {
    OutmapAdventureCollections& pole = *Flagpole();
    // The world's flag table: three flags, each with its own logo.
    ASSERT_EQ(AdventureMainManager::flagParams->size(), 3u);
    for (const char* id : {"flag_sunflower", "flag_anchor", "flag_star"}) {
        const Adventures::FlagParams* flag = AdventureMainManager::FindFlag(id);
        ASSERT_NE(flag, nullptr) << id;
        EXPECT_TRUE(flag->sprite) << id;
        EXPECT_EQ(flag->size, 1.0f) << id;
    }
    ASSERT_TRUE(AdventureMainManager::adventureCollections) << "the collections exist once their flags loaded";
    // The world's player flies the sunflower.
    const FlagShown shown = Shown();
    EXPECT_TRUE(shown.pole);
    EXPECT_TRUE(shown.cloth);
    EXPECT_EQ(shown.logo, LogoOf("flag_sunflower"));
    const engine::Material& cloth = *pole.flagMesh->sharedMaterial();
    EXPECT_EQ(cloth.GetFloat("_LogoSize"), 1.0f);
    EXPECT_EQ(cloth.GetFloat("_LogoOffsetX"), 0.0f);
    // The cloth's quad, split three times nine ways.
    ASSERT_TRUE(pole.flagMesh->mesh());
    EXPECT_EQ(pole.flagMesh->mesh()->triangles().size() / 3, 2u * 9u * 9u * 9u);
    EXPECT_TRUE(pole.flagMesh->mesh()->HasUV());
    // Pole and cloth are drawn with the building.
    BaseMapObjectBehaviour& base = *pole.baseMapObjectBehaviour;
    EXPECT_EQ(pole.flagMesh->sortingLayerName(), base.spriteRenderer->sortingLayerName());
    EXPECT_EQ(pole.flagMesh->sortingOrder(), base.spriteRenderer->sortingOrder());
    EXPECT_EQ(MissingContent::Labels(MissingContent::Kind::Picture), std::vector<std::string>{});
}

TEST_F(AdventureBuildings, AChosenFlagFliesAtOnceAndNoneOrAnUnknownOneHidesThePole) {
    struct Row {
        const char* flag;
        bool shown;
    };
    const Row rows[] = {{"flag_anchor", true}, {"", false}, {"flag_star", true}, {"null_sprite", false},
                        {"no_such_flag", false}, {"flag_sunflower", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.flag);
        const std::size_t saves = server.CountOfRequestsTo("flag:save_settings");
        AdventureMainManager::adventureCollections->SaveFlag(row.flag);
        // At once, without a frame.
        const FlagShown shown = Shown();
        EXPECT_EQ(shown.pole, row.shown);
        EXPECT_EQ(shown.cloth, row.shown);
        EXPECT_EQ(shown.logo, row.shown ? LogoOf(row.flag) : NullLogo());
        // The choice is kept in the player's record on the server.
        ASSERT_TRUE(StepUntilAnswered([&] { return server.CountOfRequestsTo("flag:save_settings") > saves; }));
        const std::string record =
            server.RequestsTo("flag:save_settings").back().Param("settings").value_or("");
        EXPECT_NE(record.find(std::string("\"adventure_collections_selected_flag\":\"") + row.flag + "\""),
                  std::string::npos)
            << record;
    }
}

TEST_F(AdventureBuildings, AVisitedFarmShowsItsOwnersFlagAndNoAnswerShowsNone) {
    OutmapAdventureCollections::UpdateFlagFromServer(engine::JSONNode::Parse(
        R"({"FriendProfile": {"uid": "100003", "level": 5,
            "settings": "{\"adventure_collections_selected_flag\":\"flag_star\"}"}})"));
    EXPECT_EQ(Shown().logo, LogoOf("flag_star"));
    EXPECT_TRUE(Shown().pole);
    // An owner who chose none, and an answer that is no object.
    OutmapAdventureCollections::UpdateFlagFromServer(
        engine::JSONNode::Parse(R"({"FriendProfile": {"uid": "100003", "settings": "{}"}})"));
    EXPECT_FALSE(Shown().pole);
    OutmapAdventureCollections::UpdateFlagIcon();
    EXPECT_EQ(Shown().logo, LogoOf("flag_sunflower")) << "back home, the own flag";
    OutmapAdventureCollections::UpdateFlagFromServer(engine::JSONNode());
    EXPECT_FALSE(Shown().cloth);
    EXPECT_EQ(Shown().logo, NullLogo());
}

TEST_F(AdventureBuildings, TheStandShowsATrophyForEveryPlaceWonOrBettered) {
    OutmapAdventureCompetitionTrophyStandPrefab& display =
        *Map().adventureCompetitionTrophyStand->mapObjectFromPrefab;
    struct Row {
        const char* place;  // the profile's "place", empty: the world's own start
        std::vector<bool> trophies;
        std::vector<std::string> counts;
    };
    const Row rows[] = {
        {"", {true, true, true}, {"1", "2", ""}},
        {R"({"place1": 0, "place2": 2, "place3": 0})", {false, true, true}, {"", "2", ""}},
        {R"({"place1": 1, "place2": 0, "place3": 0})", {true, true, true}, {"1", "", ""}},
        {R"({"place1": 0, "place2": 0, "place3": 0})", {false, false, false}, {"", "", ""}},
        {R"({"place3": 12})", {false, false, true}, {"", "", "12"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.place);
        if (*row.place != '\0') {
            engine::JSONNode answer = engine::JSONNode::Parse(R"({"profile": {"adventure_competition": {}}})");
            answer["profile"]["adventure_competition"]["place"] = engine::JSONNode::Parse(row.place);
            AdvCompetition::UpdateDataFromProfile(answer);
        }
        const OutmapAdventureCompetitionTrophyPrefab* places[] = {display.place1.Get(), display.place2.Get(),
                                                                   display.place3.Get()};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i + 1);
            ASSERT_NE(places[i], nullptr);
            ASSERT_TRUE(places[i]->trophy);
            EXPECT_EQ(places[i]->trophy->activeSelf(), row.trophies[static_cast<std::size_t>(i)]);
            EXPECT_EQ(places[i]->text(), row.counts[static_cast<std::size_t>(i)]);
            // The count is drawn: one digit picture for each of its digits.
            int digits = 0;
            for (const engine::GameObject* digit : places[i]->countObject->children()) {
                if (digit->activeSelf()) {
                    ++digits;
                    EXPECT_TRUE(MainManagerSprites::IsRealSprite(
                        digit->GetComponent<engine::SpriteRenderer>()->sprite()));
                }
            }
            EXPECT_EQ(digits, static_cast<int>(places[i]->text().size()));
        }
    }
    EXPECT_EQ(MissingContent::Labels(MissingContent::Kind::Picture), std::vector<std::string>{});
}

TEST_F(AdventureBuildings, TheCompetitionBuildingAnswersByLevelTutorialAndEvent) {
    enum class Answer { LevelText, BlockText, Nothing, Window };
    struct Row {
        const char* name;
        int level;
        bool tutorialDone;
        bool eventRuns;
        Answer answer;
    };
    const Row rows[] = {
        {"below the competition's level", 2, false, false, Answer::LevelText},
        {"before the tutorial, no event", 3, false, false, Answer::BlockText},
        {"before the tutorial, an event runs", 3, false, true, Answer::Nothing},
        {"after the tutorial", 3, true, false, Answer::Window},
        {"after the tutorial, an event runs", 4, true, true, Answer::Window},
    };
    ASSERT_TRUE(AdvCompetition::info);
    EXPECT_EQ(AdvCompetition::info->minLevel, 3) << "the world's competition level";
    OutmapAdventureCompetition* building = Map().adventureCompetition.Get();
    ASSERT_NE(building, nullptr);
    BaseMapObjectBehaviour& base = *building->baseMapObjectBehaviour;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ProfileManager::SetLevel(row.level);
        MainManager::myUserInfo->adventure_competition_tutorial = row.tutorialDone;
        if (row.eventRuns) {
            auto event = std::make_shared<AdvCompetition::EventData>();
            event->eid = "7";
            event->isActive = true;
            AdvCompetition::activeEvent = event;
            AdvCompetition::currentEvent = event;
        } else {
            AdvCompetition::activeEvent.reset();
            AdvCompetition::currentEvent.reset();
        }
        NotInClient::ResetStaticParams();
        const std::size_t risen = testsupport::RisingTexts().size();
        testsupport::TapOutmapObject(base);
        harness->Step(3);
        const FlyingTextBehaviour* text =
            testsupport::RisingTexts().size() > risen ? testsupport::NewestRisingText() : nullptr;
        const bool windowAsked = NotInClient::WasReached("AdventureCompetitionEventUIBehaviour::Set");
        switch (row.answer) {
            case Answer::LevelText:
                ASSERT_NE(text, nullptr);
                EXPECT_EQ(testsupport::TextOf(*text),
                          LocalizationManager::GetText("MAP_OBJECT_FLYUP_BLOCK_BY_LEVEL", 3));
                EXPECT_FALSE(windowAsked);
                break;
            case Answer::BlockText:
                ASSERT_NE(text, nullptr);
                EXPECT_EQ(testsupport::TextOf(*text), LocalizationManager::GetText("ADVENTURE_COMPETITION_BLOCK_TEXT"));
                EXPECT_NE(testsupport::TextOf(*text), "ADVENTURE_COMPETITION_BLOCK_TEXT") << "the world has the text";
                EXPECT_FALSE(windowAsked);
                break;
            case Answer::Nothing:
                EXPECT_EQ(text, nullptr);
                EXPECT_FALSE(windowAsked);
                break;
            case Answer::Window:
                EXPECT_EQ(text, nullptr);
                EXPECT_TRUE(windowAsked);
                break;
        }
        // The next row taps a building clear of texts.
        harness->Step(200);
    }
}

TEST_F(AdventureBuildings, TheStandOpensTheLeaderboardFromTheCompetitionsLevel) {
    OutmapAdventureCompetitionTrophyStand& stand = *Map().adventureCompetitionTrophyStand;
    BaseMapObjectBehaviour& base = *stand.baseMapObjectBehaviour;
    ProfileManager::SetLevel(2);
    NotInClient::ResetStaticParams();
    const std::size_t risen = testsupport::RisingTexts().size();
    testsupport::TapOutmapObject(base);
    harness->Step(3);
    ASSERT_GT(testsupport::RisingTexts().size(), risen);
    EXPECT_EQ(testsupport::TextOf(*testsupport::NewestRisingText()),
              LocalizationManager::GetText("MAP_OBJECT_FLYUP_BLOCK_BY_LEVEL", 3));
    EXPECT_FALSE(NotInClient::WasReached("AdventureCompetitionEventUIBehaviour::Set"));
    ProfileManager::SetLevel(3);
    testsupport::TapOutmapObject(base);
    harness->Step(3);
    EXPECT_TRUE(NotInClient::WasReached("AdventureCompetitionEventUIBehaviour::Set"));
    // Without the competition's configuration the taps do nothing.
    AdvCompetition::info.reset();
    NotInClient::ResetStaticParams();
    harness->Step(200);
    const std::size_t before = testsupport::RisingTexts().size();
    testsupport::TapOutmapObject(base);
    testsupport::TapOutmapObject(*Map().adventureCompetition->baseMapObjectBehaviour);
    harness->Step(3);
    EXPECT_EQ(testsupport::RisingTexts().size(), before);
    EXPECT_FALSE(NotInClient::WasReached("AdventureCompetitionEventUIBehaviour::Set"));
}

}  // namespace
