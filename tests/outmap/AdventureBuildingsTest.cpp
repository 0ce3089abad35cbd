// The adventure buildings of the outer map as the farm opened against the
// stand-in shows them: the flagpole flies the player's chosen flag from the
// world's flag table (and hides pole and cloth for none, "null_sprite" or an
// id the table lacks), the flag chosen anew flies at once and is kept in the
// player's record, a visited farm shows its owner's flag, a flag without a
// picture and no flag show the main bundle's blank logo; a tap on the
// flagpole asks for the world's adventure level, then for a completed
// adventure; the trophy stand's display follows the places the profile
// reports; the competition building and the stand answer a tap by the
// competition's level, its tutorial and its running event, and the
// building's notice shield is its own template.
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
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/adventure/story/AdventureCollections.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/UnlockInfoUIBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/outmap/adventure/OutmapAdventureCollections.h"
#include "src/outmap/adventure/OutmapAdventureCompetition.h"
#include "src/outmap/adventure/OutmapAdventureCompetitionTrophyPrefab.h"
#include "src/outmap/adventure/OutmapAdventureCompetitionTrophyStand.h"
#include "src/outmap/adventure/OutmapAdventureCompetitionTrophyStandPrefab.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/MissingContent.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/OutmapTap.h"
#include "tests/support/RisingTexts.h"

namespace {

using AdvCompetition = Adventures::AdventureCompetitionEventManager;
using Adventures::AdventureMainManager;

// Each test opens a whole farm of its own in SetUp, and the helpers fetch the map objects through
// the singleton when they are called. Much of what the tests change is static, such as the flag
// table, the adventure list and the competition's event.
class AdventureBuildings : public testsupport::OpenFarmFixture {
protected:
    AdventureBuildings() : OpenFarmFixture("adventure-buildings") {}
    void SetUp() override {
        // A fatal assertion inside a called function ends only that function, so the failure has
        // to be asked for here before going on with a farm that did not open.
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        // The flag table and the stand's display come from their bundles.
        ASSERT_TRUE(StepUntil([this] {
            // The table, the pole's picture and the stand's display arrive from separate loads in
            // no fixed order, so every pointer is checked before it is followed. A real sprite on
            // the pole is needed too, not just its renderer.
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
        // The defaults mean hidden, so a pole or cloth that does not exist reads the same as one
        // that is switched off.
        bool pole = false;
        bool cloth = false;
        std::shared_ptr<const engine::Texture> logo;
    };
    static FlagShown Shown() {
        OutmapAdventureCollections& pole = *Flagpole();
        FlagShown out;
        // activeInHierarchy also turns false when a parent object is switched off, so it tells
        // what the player can see and not just the object's own switch.
        out.pole = pole.flagpoleSprite && pole.flagpoleSprite->gameObject().activeInHierarchy();
        out.cloth = pole.flagMesh && pole.flagMesh->gameObject().activeInHierarchy();
        if (pole.flagMesh && pole.flagMesh->sharedMaterial()) {
            // The logo is read from the cloth's material and compared by pointer: equal means the
            // very same loaded texture, not one that looks alike.
            out.logo = pole.flagMesh->sharedMaterial()->GetTexture("_TextureLogo");
        }
        return out;
    }
    // Gives null for an id the table lacks as well as for a flag without a sprite.
    static std::shared_ptr<const engine::Texture> LogoOf(const std::string& id) {
        const Adventures::FlagParams* flag = AdventureMainManager::FindFlag(id);
        return flag != nullptr && flag->sprite ? flag->sprite->texture : nullptr;
    }
    // The blank logo the world's main bundle ships, not the client's own checks.
    static std::shared_ptr<const engine::Texture> NullLogo() {
        const auto blank = MainManagerAssetLoaders::LoadAsset<engine::Sprite>("Images/null_sprite", ".png");
        return blank ? blank->texture : nullptr;
    }
    static UnlockInfoUIBehaviour& InfoWindow() { return *UIManager::Singleton()->unlockInfoUI; }
    // The tap's rising text, or null when none rose.
    const FlyingTextBehaviour* TapAndReadRisingText(BaseMapObjectBehaviour& building) {
        // A tap counts as having raised a text only when the number of texts grew. A text from an
        // earlier tap that vanished during the three frames would hide a new one, which is why
        // callers let 200 frames pass between taps.
        const std::size_t risen = testsupport::RisingTexts().size();
        testsupport::TapOutmapObject(building);
        harness->Step(3);
        return testsupport::RisingTexts().size() > risen ? testsupport::NewestRisingText() : nullptr;
    }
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
    // The logo's size and offset come from the flag's record; the sunflower has size 1 and no
    // offset.
    EXPECT_EQ(cloth.GetFloat("_LogoSize"), 1.0f);
    EXPECT_EQ(cloth.GetFloat("_LogoOffsetX"), 0.0f);
    // The cloth's quad, split three times nine ways.
    ASSERT_TRUE(pole.flagMesh->mesh());
    // The quad starts as 2 triangles and each of the three splits makes 9 out of one: 2, 18, 162,
    // 1458. The index list holds three entries per triangle, hence the division.
    EXPECT_EQ(pole.flagMesh->mesh()->triangles().size() / 3, 2u * 9u * 9u * 9u);
    EXPECT_TRUE(pole.flagMesh->mesh()->HasUV());
    // Pole and cloth are drawn with the building.
    BaseMapObjectBehaviour& base = *pole.baseMapObjectBehaviour;
    // Layer and order must equal those of the building's own sprite, or the cloth could be drawn
    // behind it or over things standing in front.
    EXPECT_EQ(pole.flagMesh->sortingLayerName(), base.spriteRenderer->sortingLayerName());
    EXPECT_EQ(pole.flagMesh->sortingOrder(), base.spriteRenderer->sortingOrder());
    // No picture was asked for and found missing while the flag was built.
    EXPECT_EQ(MissingContent::Labels(MissingContent::Kind::Picture), std::vector<std::string>{});
}

TEST_F(AdventureBuildings, AChosenFlagFliesAtOnceAndNoneOrAnUnknownOneHidesThePole) {
    struct Row {
        const char* flag;
        bool shown;
    };
    // After the hidden rows a real flag follows again, so the test also sees the pole come back:
    // "" is followed by flag_star, and no_such_flag by flag_sunflower.
    const Row rows[] = {{"flag_anchor", true}, {"", false}, {"flag_star", true}, {"null_sprite", false},
                        {"no_such_flag", false}, {"flag_sunflower", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.flag);
        // Counted before saving, so the wait below ends with the request of this row and not with
        // one sent for an earlier flag.
        const std::size_t saves = server.CountOfRequestsTo("flag:save_settings");
        AdventureMainManager::adventureCollections->SaveFlag(row.flag);
        // At once, without a frame.
        const FlagShown shown = Shown();
        EXPECT_EQ(shown.pole, row.shown);
        EXPECT_EQ(shown.cloth, row.shown);
        // A hidden cloth does not keep the last logo; its material goes back to the blank one.
        EXPECT_EQ(shown.logo, row.shown ? LogoOf(row.flag) : NullLogo());
        // The choice is kept in the player's record on the server.
        ASSERT_TRUE(StepUntilAnswered([&] { return server.CountOfRequestsTo("flag:save_settings") > saves; }));
        const std::string record =
            server.RequestsTo("flag:save_settings").back().Param("settings").value_or("");
        // The record is JSON text, and the closing quote is part of the search. Without it the row
        // with the empty flag would match any flag at all. The unknown id is stored as chosen,
        // even though nothing flies for it.
        EXPECT_NE(record.find(std::string("\"adventure_collections_selected_flag\":\"") + row.flag + "\""),
                  std::string::npos)
            << record;
    }
}

TEST_F(AdventureBuildings, AVisitedFarmShowsItsOwnersFlagAndNoAnswerShowsNone) {
    // The world's neighbour flies the anchor; home again, the own sunflower.
    MainManager& main = *MainManager::Singleton();
    // A visit has ended only when neither the loading nor the visit's own sequence is running;
    // either one alone may turn false earlier.
    const auto settled = [&main] { return !main.isLoading && !main.isVisitRunning(); };
    main.StartVisitingPlayer("100004", true);
    ASSERT_TRUE(StepUntil(settled)) << "the visit ends";
    harness->Step(40);
    // Checked again after each journey, because Shown() follows this pointer without a check.
    ASSERT_NE(Flagpole(), nullptr);
    EXPECT_EQ(Shown().logo, LogoOf("flag_anchor"));
    EXPECT_TRUE(Shown().pole);
    main.CancellVisitingPlayer();
    ASSERT_TRUE(StepUntil(settled)) << "the way home ends";
    harness->Step(40);
    ASSERT_NE(Flagpole(), nullptr);
    EXPECT_EQ(Shown().logo, LogoOf("flag_sunflower"));

    // "settings" is a JSON text inside the JSON answer, hence the escaped quotes. The flag must be
    // found by reading that inner text as well.
    OutmapAdventureCollections::UpdateFlagFromServer(engine::JSONNode::Parse(
        R"({"FriendProfile": {"uid": "100003", "level": 5,
            "settings": "{\"adventure_collections_selected_flag\":\"flag_star\"}"}})"));
    EXPECT_EQ(Shown().logo, LogoOf("flag_star"));
    EXPECT_TRUE(Shown().pole);
    // An owner who chose none, and an answer that is no object.
    OutmapAdventureCollections::UpdateFlagFromServer(
        engine::JSONNode::Parse(R"({"FriendProfile": {"uid": "100003", "settings": "{}"}})"));
    // Settings without the flag's key count as no flag chosen, so the pole goes away instead of
    // keeping the star.
    EXPECT_FALSE(Shown().pole);
    OutmapAdventureCollections::UpdateFlagIcon();
    EXPECT_EQ(Shown().logo, LogoOf("flag_sunflower")) << "back home, the own flag";
    // A default node has no "FriendProfile" to read, and is treated like an owner without a flag.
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
    // A stand shows its trophy when its place or a better one was won: a win on place 2 lights 2
    // and 3, a win on place 1 all three. The number beside it counts that place alone, so with one
    // first place the other two trophies stand without a number. A zero is written as an empty
    // text.
    const Row rows[] = {
        {"", {true, true, true}, {"1", "2", ""}},
        {R"({"place1": 0, "place2": 2, "place3": 0})", {false, true, true}, {"", "2", ""}},
        {R"({"place1": 1, "place2": 0, "place3": 0})", {true, true, true}, {"1", "", ""}},
        {R"({"place1": 0, "place2": 0, "place3": 0})", {false, false, false}, {"", "", ""}},
        {R"({"place3": 12})", {false, false, true}, {"", "", "12"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.place);
        // The first row tests what the farm opened with, so it sends no profile and has to stay
        // first; the later rows overwrite those places.
        if (*row.place != '\0') {
            engine::JSONNode answer = engine::JSONNode::Parse(R"({"profile": {"adventure_competition": {}}})");
            answer["profile"]["adventure_competition"]["place"] = engine::JSONNode::Parse(row.place);
            AdvCompetition::UpdateDataFromProfile(answer);
        }
        // The pointers are gathered for each row, after the update, in the order of the expected
        // lists.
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
            // Children that are switched off are not seen by the player and do not count as
            // digits.
            for (const engine::GameObject* digit : places[i]->countObject->children()) {
                if (digit->activeSelf()) {
                    ++digits;
                    EXPECT_TRUE(MainManagerSprites::IsRealSprite(
                        digit->GetComponent<engine::SpriteRenderer>()->sprite()));
                }
            }
            // "12" needs two pictures and the empty text none.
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
    // The level is asked first, then the tutorial. Before the tutorial a running event decides
    // between the blocking text and no reaction at all; once the tutorial is done the window is
    // asked for with or without an event.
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
        // Set for every row, as the value of the row before would otherwise remain.
        MainManager::myUserInfo->adventure_competition_tutorial = row.tutorialDone;
        if (row.eventRuns) {
            // The same event is put in both places, as the running one and the current one, so
            // that the two cannot disagree.
            auto event = std::make_shared<AdvCompetition::EventData>();
            event->eid = "7";
            event->isActive = true;
            AdvCompetition::activeEvent = event;
            AdvCompetition::currentEvent = event;
        } else {
            // Cleared explicitly because both are static and the row before may have set them.
            AdvCompetition::activeEvent.reset();
            AdvCompetition::currentEvent.reset();
        }
        // NotInClient remembers which points were reached. Emptying it here makes the later
        // question concern this row's tap only.
        NotInClient::ResetStaticParams();
        const std::size_t risen = testsupport::RisingTexts().size();
        testsupport::TapOutmapObject(base);
        harness->Step(3);
        const FlyingTextBehaviour* text =
            testsupport::RisingTexts().size() > risen ? testsupport::NewestRisingText() : nullptr;
        // The competition's window is not opened as such; reaching this named point is the sign
        // that the tap asked for it.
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
                // A lookup that comes back as its own key would make the comparison above pass
                // without any real text, so this rules it out.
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
    // Fatal when no text rose, because the next line reads the newest one.
    ASSERT_GT(testsupport::RisingTexts().size(), risen);
    EXPECT_EQ(testsupport::TextOf(*testsupport::NewestRisingText()),
              LocalizationManager::GetText("MAP_OBJECT_FLYUP_BLOCK_BY_LEVEL", 3));
    EXPECT_FALSE(NotInClient::WasReached("AdventureCompetitionEventUIBehaviour::Set"));
    ProfileManager::SetLevel(3);
    testsupport::TapOutmapObject(base);
    harness->Step(3);
    // The mark was cleared before the first tap and still missing after it, so it can only come
    // from this tap at level 3.
    EXPECT_TRUE(NotInClient::WasReached("AdventureCompetitionEventUIBehaviour::Set"));
    // Settings without the competition's section leave the taps doing nothing.
    AdvCompetition::InitConfigFromSettings(engine::JSONNode::Object(), engine::JSONNode::Object());
    // Both taps below rely on the competition's settings being gone, so the test stops here if
    // they are still held.
    ASSERT_EQ(AdvCompetition::info, nullptr);
    NotInClient::ResetStaticParams();
    // Lets the first tap's text run out before counting; if it vanished later, the two counts
    // would differ for that reason alone.
    harness->Step(200);
    const std::size_t before = testsupport::RisingTexts().size();
    testsupport::TapOutmapObject(base);
    testsupport::TapOutmapObject(*Map().adventureCompetition->baseMapObjectBehaviour);
    harness->Step(3);
    EXPECT_EQ(testsupport::RisingTexts().size(), before);
    EXPECT_FALSE(NotInClient::WasReached("AdventureCompetitionEventUIBehaviour::Set"));
}

TEST_F(AdventureBuildings, AFlagWithoutAPictureAndNoFlagShowTheMainBundlesBlankLogo) {
    const auto blank = MainManagerAssetLoaders::LoadAsset<engine::Sprite>("Images/null_sprite", ".png");
    ASSERT_TRUE(blank) << "the world's main bundle ships the blank";
    // The world's blank and the client's built-in null sprite must be two objects, or the logo
    // checks below could not tell which of them is shown.
    EXPECT_NE(blank, MainManagerSprites::nullSprite());
    // The flag table is shared, so it is copied and the copy put in its place; the flags already
    // in it stay available.
    auto table = std::make_shared<std::map<std::string, Adventures::FlagParams>>(*AdventureMainManager::flagParams);
    table->emplace("flag_bare", Adventures::FlagParams("flag_bare", nullptr, {0.1f, 0.0f}, 0.5f));
    AdventureMainManager::flagParams = table;
    AdventureMainManager::adventureCollections->SaveFlag("flag_bare");
    FlagShown shown = Shown();
    EXPECT_TRUE(shown.pole);
    EXPECT_TRUE(shown.cloth);
    EXPECT_EQ(shown.logo, blank->texture);
    // Size and offset belong to the flag and not to its picture, so the cloth takes the 0.5 even
    // though only the blank logo is shown.
    EXPECT_EQ(Flagpole()->flagMesh->sharedMaterial()->GetFloat("_LogoSize"), 0.5f);
    AdventureMainManager::adventureCollections->SaveFlag("");
    shown = Shown();
    EXPECT_FALSE(shown.cloth);
    EXPECT_EQ(shown.logo, blank->texture);
    EXPECT_EQ(MissingContent::Labels(MissingContent::Kind::Picture), std::vector<std::string>{});
}

TEST_F(AdventureBuildings, TheFlagpoleLoadsItsContentOnce) {
    // The pole's own start and the map's start-up pass both asked already;
    // a further ask loads nothing and leaves the flag shown as it is.
    OutmapAdventureCollections::UpdateFlagFromServer(engine::JSONNode::Parse(
        R"({"FriendProfile": {"uid": "100003", "settings": "{\"adventure_collections_selected_flag\":\"flag_star\"}"}})"));
    // The star serves as a marker: it differs from the player's own sunflower, so a second load,
    // which shows the own flag, would be noticed.
    ASSERT_EQ(Shown().logo, LogoOf("flag_star"));
    Flagpole()->InitializeContent();
    // Gives a load that was started by mistake the frames it needs to finish and show itself.
    harness->Step(60);
    EXPECT_EQ(Shown().logo, LogoOf("flag_star")) << "a second load would show the own flag again";
}

TEST_F(AdventureBuildings, TheFlagTableLoadsOnceUntilAColdStartClearsIt) {
    // Every farm build asks for the collections' configuration again.
    const auto loaded = AdventureMainManager::flagParams;
    ASSERT_TRUE(loaded);
    Adventures::AdventureCollections::LoadConfig();
    harness->Step(60);
    // Comparing the shared pointers and not the contents is what shows a second reading, as a
    // table read again would hold the same three flags.
    EXPECT_EQ(AdventureMainManager::flagParams, loaded) << "the table and its pictures were read again";
    // The cold start's reset leaves no table: the next ask reads it afresh.
    AdventureMainManager::flagParams = nullptr;
    Adventures::AdventureCollections::LoadConfig();
    harness->Step(60);
    ASSERT_TRUE(AdventureMainManager::flagParams);
    // "loaded" still keeps the old table alive, so a new one cannot happen to get the same
    // address.
    EXPECT_NE(AdventureMainManager::flagParams, loaded);
    EXPECT_EQ(AdventureMainManager::flagParams->size(), 3u);
}

TEST_F(AdventureBuildings, TheFlagpoleTapAsksForTheAdventureLevelThenForACompletedAdventure) {
    // Adventures open at the world's own player's level.
    EXPECT_EQ(AdventureMainManager::AdventureAvailableLevel(), 3);
    ASSERT_TRUE(OutmapAdventureCollections::UnlockRequirement());
    EXPECT_EQ(OutmapAdventureCollections::UnlockRequirement()->lvl, 3);
    // Both texts are looked up once and outlive the rows, which hold only pointers to them.
    const std::string levelText = LocalizationManager::GetText("MAP_OBJECT_FLYUP_BLOCK_BY_LEVEL", 3);
    const std::string flagsText = LocalizationManager::GetText("UNLOCK_INFO_ADVENTURE_FLAGS_REQUIRE_TEXT");
    EXPECT_NE(flagsText, "UNLOCK_INFO_ADVENTURE_FLAGS_REQUIRE_TEXT") << "the world has the text";
    struct Row {
        const char* name;
        int level;
        bool adventureDone;
        const std::string* text;  // null: no text rises
    };
    // The third row shows the order of the two conditions: a completed adventure does not help
    // below the level, and the level's text is the one that rises.
    const Row rows[] = {
        {"below the adventure level", 2, false, &levelText},
        {"at the level, no adventure completed", 3, false, &flagsText},
        {"below the level after an adventure", 2, true, &levelText},
        {"after an adventure", 3, true, nullptr},
    };
    BaseMapObjectBehaviour& base = *Flagpole()->baseMapObjectBehaviour;
    MainManager::myUserInfo->adventure_collections_flags_tutorial = true;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ProfileManager::SetLevel(row.level);
        // The list is static, so an adventure completed in an earlier row must go before the next
        // one is tested.
        AdventureMainManager::adventureInfos.clear();
        if (row.adventureDone) {
            auto done = std::make_shared<AdventureMainManager::AdventureInfo>();
            done->id = "adventure_1";
            done->completed = true;
            // The loaded list's first island sets the adventures' level.
            done->level = 3;
            AdventureMainManager::adventureInfos.push_back(done);
        }
        const FlyingTextBehaviour* text = TapAndReadRisingText(base);
        if (row.text != nullptr) {
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(testsupport::TextOf(*text), *row.text);
        } else {
            EXPECT_EQ(text, nullptr);
        }
        // Without an info record for this building the refusal is shown as a rising text; the test
        // after this one adds such a record and gets the window.
        EXPECT_FALSE(InfoWindow().gameObject().activeSelf()) << "the world has no info record for the flagpole";
        harness->Step(200);
    }
}

TEST_F(AdventureBuildings, TheFlagpolesAdventureHintInItsInfoWindowPointsToTheHudsAdventureButton) {
    UnlockInfoUIBehaviour::Data entry;
    entry.sname = "outmap_adventure_collections";
    // With this record in the static dictionary, the tap opens the info window instead of raising
    // a text.
    UnlockInfoUIBehaviour::dataDictionary[entry.sname] = entry;
    ProfileManager::SetLevel(3);
    AdventureMainManager::adventureInfos.clear();
    UnlockInfoUIBehaviour& window = InfoWindow();
    EXPECT_EQ(TapAndReadRisingText(*Flagpole()->baseMapObjectBehaviour), nullptr);
    ASSERT_TRUE(StepUntil([&] { return window.gameObject().activeSelf(); }, 300));
    EXPECT_EQ(window.levelText->text(), LocalizationManager::GetText("UNLOCK_INFO_ADVENTURE_FLAGS_REQUIRE_TEXT"));
    // The entry does not set showOkButton itself, yet the button is there, since at this level it
    // has something to start: pointing the way to the adventures.
    EXPECT_TRUE(window.okButton->gameObject().activeSelf());
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->adventureButton) << "the world's player sees the adventure button";
    // The button is pressed only after the window has finished opening.
    ASSERT_TRUE(StepUntil([&] { return !window.baseUI->isInTransition(); }, 300));
    ASSERT_TRUE(window.okButton->Press());
    TutorialArrowUIBehaviour* arrow = hud->tutorialArrowUI.Get();
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(StepUntil([&] {
        // The target is compared by address, so the arrow must point to this very button of the
        // HUD and not just be visible.
        return arrow->isActive() && arrow->target.Get() == &hud->adventureButton->gameObject();
    }, 300));
}

TEST_F(AdventureBuildings, TheCompetitionsLevelTextInTheInfoWindowLeavesTheRecordsOkButton) {
    struct Row {
        const char* name;
        BaseMapObjectBehaviour* building;
    };
    const Row rows[] = {{"competition building", Map().adventureCompetition->baseMapObjectBehaviour.Get()},
                        {"trophy stand", Map().adventureCompetitionTrophyStand->baseMapObjectBehaviour.Get()}};
    UnlockInfoUIBehaviour& window = InfoWindow();
    // One level below the 3 the competition asks for, for both buildings.
    ProfileManager::SetLevel(2);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.building, nullptr);
        const std::string nameId = row.building->name_id();
        UnlockInfoUIBehaviour::Data entry;
        entry.sname = nameId;
        // The record asks for the button, so a hidden one below can only come from the level
        // check.
        entry.showOkButton = true;
        UnlockInfoUIBehaviour::dataDictionary[nameId] = entry;
        EXPECT_EQ(TapAndReadRisingText(*row.building), nullptr);
        ASSERT_TRUE(StepUntil([&] { return window.gameObject().activeSelf(); }, 300));
        EXPECT_EQ(window.levelText->text(), LocalizationManager::GetText("MAP_OBJECT_FLYUP_BLOCK_BY_LEVEL", 3));
        EXPECT_FALSE(window.okButton->gameObject().activeSelf()) << "nothing to start below the level";
        EXPECT_FALSE(window.OnOkAction);
        // The button is hidden for this showing alone. Changing the record in the dictionary would
        // take it away from every later use as well.
        EXPECT_TRUE(UnlockInfoUIBehaviour::FindData(nameId)->showOkButton) << "the shared record is left as it was";
        // The window must be fully gone before it is opened again, or the next wait for it to be
        // active would end at once on the old showing.
        window.Hide();
        ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }, 300));
        // The record's next use keeps its button.
        ASSERT_TRUE(UnlockInfoUIBehaviour::SetAndShowWindow(nameId, "", [] {}, true));
        EXPECT_TRUE(window.okButton->gameObject().activeSelf());
        ASSERT_TRUE(StepUntil([&] { return window.gameObject().activeSelf(); }, 300));
        window.Hide();
        ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }, 300));
    }
}

TEST_F(AdventureBuildings, TheCompetitionShieldIsTheBuildingsOwnTemplateMadeOnce) {
    OutmapAdventureCompetition& building = *Map().adventureCompetition;
    ASSERT_TRUE(building.shieldPrefab.IsObject()) << "the world's template gives the shield";
    EXPECT_EQ(building.shieldPosition, (engine::Vector3{0.0f, 3.1f, 0.0f}));
    engine::GameObject& under = building.baseMapObjectBehaviour->gameObject();
    // Counts the children by name and switch, so both a second shield and one left over after
    // hiding would show up.
    const auto shields = [&under] {
        int n = 0;
        for (engine::GameObject* child : under.children()) {
            n += child->name() == "Shield" && child->activeSelf() ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(shields(), 0) << "nothing shows the shield by itself";
    // Called twice on purpose: the second call must find the shield already there and not add
    // another.
    building.SetShield(true);
    building.SetShield(true);
    harness->Step();
    EXPECT_EQ(shields(), 1);
    ASSERT_TRUE(building.shieldObject);
    EXPECT_EQ(engine::Transform::Of(*building.shieldObject)->localPosition(), building.shieldPosition);
    const auto* picture = building.shieldObject->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(MainManagerSprites::IsRealSprite(picture->sprite()));
    EXPECT_EQ(picture->sortingLayerName(), "Sky");
    building.UpdateShieldPosition({0.5f, 4.0f, 0.0f});
    // A shield already on show moves at once, without being made anew and without a frame passing.
    EXPECT_EQ(engine::Transform::Of(*building.shieldObject)->localPosition(), (engine::Vector3{0.5f, 4.0f, 0.0f}));
    building.SetShield(false);
    // One frame passes before counting, so that a removal carried out at the end of the frame is
    // seen.
    harness->Step();
    EXPECT_EQ(shields(), 0);
    EXPECT_FALSE(building.shieldObject);
    EXPECT_EQ(MissingContent::Labels(MissingContent::Kind::Picture), std::vector<std::string>{});
}

}  // namespace
