// A field's growth, records and harvest lists at their edges, on the world's
// fields in the running client; and the server's refusals of fields'
// commands, each re-synchronising the client with nothing lost.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/data/JSONNode.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/storage/StoreManager.h"
#include "src/net/ProfileManager.h"
#include "src/features/quests/PerkManager.h"
#include "src/net/WWWRequestManager.h"
#include "tests/farm/production/FieldsFixture.h"

namespace fields {
namespace {

// Each CropTaking call rewrites the catalogue row under this one key. The expected harvest strings
// such as "agro_edgex1" spell the name out, so a change here has to be made there too.
constexpr const char* kCrop = "agro_edge";

// Turns a harvest list into text, so that one comparison checks names, amounts and order together:
// one agro_edge followed by one agro_rice reads {"agro_edgex1", "agro_ricex1"}.
std::vector<std::string> Names(const std::vector<MainManager::Item>& items) {
    std::vector<std::string> names;
    for (const MainManager::Item& item : items) {
        names.push_back(item.name_id + "x" + std::to_string(item.amount()));
    }
    return names;
}

class FieldEdges : public Fields {
public:
    FieldEdges() : Fields("field-edges") {}

    void SetUp() override {
        Fields::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the field would be looked up in a world that may not have come up.
        if (HasFatalFailure()) {
            return;
        }
        field = Field("m1201");
        ASSERT_NE(field, nullptr);
    }

    // A crop of its own for the table: its growth time is the row's.
    void CropTaking(int seconds) {
        // The assignment replaces the whole row, so nothing is left of the previous case's crop.
        // Call it before Plant or SetData names kCrop, since those need the row to be there.
        PlantBehaviour::Info info;
        info.name_id = kCrop;
        info.time = seconds;
        info.xp = 2;
        StoreManager::plants_info[kCrop] = info;
    }

    // Looked up once and kept for the whole test. The refusal test re-synchronises the client, so
    // it fetches its fields by key again instead.
    FieldBehaviour* field = nullptr;
};

TEST_F(FieldEdges, GrowthFollowsTheReadyTimeTheFactorTheLevelAndTheVisit) {
    struct Case {
        const char* name;
        // Seconds written to the catalogue row, before the perk takes its share off.
        int growth;
        // Percent the player's growth perk takes off the crops' time.
        float perk = 0.f;
        // Planted by a tap (ready time 0), else a record ready this far ahead.
        std::optional<double> recordAhead = std::nullopt;
        // Subtracted from the player's level to give the record's planting level: at level 5, a 1
        // here records level 4. Only cases with a record use it.
        int levelsBelow = 0;
        MainManager::Visiting visiting = MainManager::Visiting::None;
        // Frames after planting, and what they show.
        int frames = 0;
        int stage = 1;
        // Expected from canHarvest; canSpeedUp must give the opposite.
        bool grown = false;
    };
    // In the first case 60 percent off 100 s leaves 40 s. That is already under half of the row's
    // 100 s, so the second picture shows at once; without the perk the full 100 s remain and the
    // first picture stays.
    const Case cases[] = {
        {"a factor of 0.4 shows the half picture on the first frame", 100, 60.f, {}, 0, {}, 1, 2, false},
        {"the same crop without the factor stays just planted", 100, 0.f, {}, 0, {}, 1, 1, false},
        {"a growth time of 0 is half grown on the first frame", 0, 0.f, {}, 0, {}, 1, 2, false},
        {"a growth time of 0 is grown on the second frame", 0, 0.f, {}, 0, {}, 2, 3, true},
        {"a record of a crop planted below the level is grown at once", 100, 0.f, 500.0, 1, {}, 0, 3, true},
        {"a record at the player's level grows on", 100, 0.f, 500.0, 0, {}, 3, 1, false},
        {"on a visited farm every recorded crop is grown", 100, 0.f, 500.0, 0, MainManager::Visiting::Coop, 2, 3, true},
    };
    // A growth perk of the player's takes its percent off the crops' time.
    const auto perk = PerkAbilityType::SpeedGrowPlant;
    // Read once for the perk's period, which runs from 10 s earlier to an hour later and so covers
    // the planting in each case.
    const int now = static_cast<int>(TimeManager::currentTime());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CropTaking(c.growth);
        // Set in every case, zero included, or the first case's 60 percent would carry over into
        // the next ones.
        PerkManager::SetActivePerk(perk, c.perk, now - 10, now + 3600);
        MainManager::Singleton()->visiting = c.visiting;
        if (c.recordAhead) {
            // Starts from the field's own record, so that only the crop, the ready time and the
            // planting level differ from what it already holds.
            FieldBehaviour::Data record = field->data();
            record.plant_name_id = kCrop;
            record.ts = TimeManager::currentTime() + *c.recordAhead;
            record.plvl = ProfileManager::level() - c.levelsBelow;
            field->SetData(record, false);
        } else {
            field->Plant(kCrop, 0, "", "", 0, false);
        }
        // Fatal, because the checks below go through field->plant, which needs a crop to be there.
        ASSERT_FALSE(field->canPlant());
        harness->Step(c.frames);
        EXPECT_EQ(field->plant->stage(), c.stage);
        EXPECT_EQ(field->canHarvest(), c.grown);
        EXPECT_EQ(field->canSpeedUp(), !c.grown);
        MainManager::Singleton()->visiting = MainManager::Visiting::None;
        field->RemovePlant();
        harness->Step();
    }
    // The perk is set through a static call and does not go away with the crop, so its percentage
    // is put back to zero.
    PerkManager::SetActivePerk(perk, 0.f, now - 10, now + 3600);
}

// With the clock at 1000, a ready time of 995 or 1050 becomes 1000, while 900 stays. The limit for
// "old" lies somewhere between 5 and 100 s; these cases do not pin it down.
TEST_F(FieldEdges, BecomingGrownKeepsOnlyAnOldReadyTime) {
    struct Case {
        const char* name;
        double ahead;
        bool becomesNow;
    };
    for (const Case& c : {Case{"5 s ago becomes now", -5, true}, Case{"100 s ago stays", -100, false},
                          Case{"ahead (a speed-up) becomes now", 50, true}}) {
        SCOPED_TRACE(c.name);
        CropTaking(100);
        // No frame is stepped between this reading and MakeFullyGrown, so the exact comparison
        // below can hold.
        const double now = TimeManager::currentTime();
        field->Plant(kCrop, now + c.ahead, "", "", ProfileManager::level(), true);
        field->plant->MakeFullyGrown();
        EXPECT_DOUBLE_EQ(field->plant->ts, c.becomesNow ? now : now + c.ahead);
        EXPECT_EQ(field->data().ts, field->plant->ts) << "the saved record reads the plant";
        field->RemovePlant();
    }
}

TEST_F(FieldEdges, AHarvestIsTheCropAndTheExtraItemWhenOneWasRolled) {
    struct Case {
        const char* name;
        std::string rm;
        std::vector<std::string> drops;
    };
    for (const Case& c : {Case{"no extra item", "", {"agro_edgex1"}},
                          Case{"an extra item", "agro_rice", {"agro_edgex1", "agro_ricex1"}}}) {
        SCOPED_TRACE(c.name);
        CropTaking(100);
        // A ready time of 1.0 is long past, so the crop counts as grown, yet it is not the 0 that
        // stands for a fresh planting by tap.
        field->Plant(kCrop, 1.0, c.rm, "", ProfileManager::level(), true);
        harness->Step(2);
        ASSERT_TRUE(field->canHarvest());
        EXPECT_EQ(Names(*field->drops()), c.drops);
        EXPECT_EQ(field->plant->GetCrop().name_id, kCrop);
        field->RemovePlant();
        EXPECT_FALSE(field->drops().has_value()) << "an empty field has no harvest";
    }
}

TEST_F(FieldEdges, AnExtraItemArrivingAfterTheHarvestListWasBuiltJoinsIt) {
    CropTaking(0);
    field->Plant(kCrop, 0, "", "", 0, false);
    harness->Step(2);
    ASSERT_TRUE(field->canHarvest());
    // Reading the drops here matters: it makes the list exist before the answer arrives, which is
    // the case under test.
    ASSERT_EQ(Names(*field->drops()), std::vector<std::string>{"agro_edgex1"});
    // The seed purchase's answer comes after the crop was grown.
    WWWManager::Singleton().CallbackBuy_Plants(
        engine::JSONNode::Parse(R"({"status": true, "plot": {"m1201": {"rdrop": "agro_rice", "tdrop": "t7"}}})"));
    // The answer is keyed by the field's name. Its "rdrop" has to reach both the list already
    // built and the record's rm, and its "tdrop" the record's tdrop.
    EXPECT_EQ(Names(*field->drops()), (std::vector<std::string>{"agro_edgex1", "agro_ricex1"}));
    EXPECT_EQ(field->data().tdrop, "t7");
    EXPECT_EQ(field->data().rm, "agro_rice");
}

TEST_F(FieldEdges, AMapRefreshRecreatesTheCropWithoutThePlantingEffect) {
    CropTaking(100);
    field->Plant(kCrop, 0, "", "", 0, false);
    EXPECT_NE(engine::SceneManager::Find("plant_effect"), nullptr) << "a planting by hand shows its effect";
    // The first effect must be gone before the record is applied, or the last search could find it
    // and blame the refresh.
    harness->StepSeconds(2.5);
    EXPECT_EQ(engine::SceneManager::Find("plant_effect"), nullptr) << "gone after its two seconds";
    const FieldBehaviour::Data record = field->data();
    field->SetData(record, false);
    EXPECT_EQ(field->plant->info.name_id, kCrop);
    EXPECT_EQ(engine::SceneManager::Find("plant_effect"), nullptr);
    // Hovering a crop that is not grown changes nothing.
    field->plant->MouseEnter();
    EXPECT_TRUE(field->plant->spriteRenderer()->enabled());
}

TEST_F(FieldEdges, AHarvestThroughAHelpBubbleGoesAtOnceAndAloneWhileAStrokesWaits) {
    // Collected without help, this field only waits to be sent, as one under an unfinished stroke
    // does.
    Field("i_plot_2")->Collect(std::nullopt);
    const std::size_t before = server.RequestsTo("Agrobatch/work").size();
    WWWManager::HelpData help;
    help.key = "help_1";
    help.friendUid = "100002";
    Field("i_plot_1")->Collect(help);
    ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Agrobatch/work").size() > before; }));
    // Extra frames give a second command time to show up, so the count of exactly one means
    // something.
    harness->Step(5);
    const auto sent = server.RequestsTo("Agrobatch/work");
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(sent.back().Param("use_friend_help"), "1");
    EXPECT_EQ(sent.back().Param("friend_id"), "100002");
    EXPECT_EQ(sent.back().Param("object_id"), "help_1");
    // The stroke's field went with it: both were gathered before the help came.
    EXPECT_EQ(sent.back().Param("ids"), "i_plot_2,i_plot_1");
}

// What the server refuses of the fields' commands: the client's state goes
// back to the server's by the re-synchronisation, and the server gave and
// took nothing.
TEST_F(Fields, TheServersRefusalsResynchroniseTheClientWithNothingLost) {
    struct Case {
        const char* name;
        const char* command;
        // What the server holds too little of, set before the action.
        const char* lacking;
        // The lambdas capture nothing, so the fixture is handed in for its members.
        std::function<void(Fields&)> act;
        const char* field;
        // The field's crop after the re-synchronisation (none: empty).
        std::optional<std::string> cropAfter;
    };
    // The cases run one after another in the same world, so each acts on a field of its own that
    // the earlier ones left alone.
    const Case cases[] = {
        {"seeds not paid", "Shop/buy_seeds", "coins",
         [](Fields& t) { t.Swipe({Field("m1201")}, HudUIBehaviour::Slice::Plant, std::string("agro_wheat")); },
         "m1201", std::nullopt},
        {"a harvest not due", "Agrobatch/work", nullptr,
         [](Fields& t) {
             // Harvested as a stroke does; the stroke's end sends it.
             Field("m1204")->plant->MakeFullyGrown();
             Field("m1204")->Collect(std::nullopt);
             t.camera->slice(HudUIBehaviour::Slice::None);
         },
         "m1204", std::string("agro_wheat")},
        {"a speed-up not paid", "Map/speedup", "ruby", [](Fields&) { Field("m1205")->SpeedUp(std::nullopt); }, "m1205",
         std::string("agro_corn")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.lacking != nullptr) {
            // Only the server's count is lowered. The client still believes it can pay, and so
            // sends the command that gets refused.
            server.SetPlayerItem(kUid, c.lacking, 0);
        }
        // Taken after the lowering, so that any difference found later comes from the refused
        // command alone.
        const testserver::TestServer::Holdings held = server.PlayerHoldings(kUid);
        const int synchronisations = WWWRequestManager::synchronizeRequests;
        const std::size_t sent = server.RequestsTo(c.command).size();
        c.act(*this);
        ASSERT_TRUE(StepUntil([&] { return WWWRequestManager::synchronizeRequests > synchronisations; }));
        EXPECT_EQ(server.RequestsTo(c.command).size(), sent + 1);
        // The counter shows only that a re-synchronisation was asked for. This second wait lasts
        // until the sync display has closed and the field is back in its expected state: empty
        // when cropAfter is none, planted otherwise.
        ASSERT_TRUE(StepUntil([&] {
            const FieldBehaviour* after = Field(c.field);
            return !UIManager::Singleton()->IsSyncActive() && after != nullptr && after->canPlant() != c.cropAfter.has_value();
        }));
        const testserver::TestServer::Holdings now = server.PlayerHoldings(kUid);
        EXPECT_EQ(now.coins, held.coins);
        EXPECT_EQ(now.ruby, held.ruby);
        EXPECT_EQ(now.items, held.items);
        // Fetched anew, as the re-synchronisation may have replaced the field's object.
        FieldBehaviour* after = Field(c.field);
        if (c.cropAfter) {
            EXPECT_EQ(after->plant->info.name_id, *c.cropAfter);
            EXPECT_FALSE(after->canHarvest()) << "still growing";
        }
        EXPECT_EQ(ProfileManager::coins(), now.coins) << "the client holds what the server does";
        EXPECT_EQ(ProfileManager::rubies(), now.ruby);
    }
}

}  // namespace
}  // namespace fields
