// The create and edit tab against the stand-in: the button by the typed
// fields, the selectors' ranges and starting values by mode, the bank for a
// short wallet, a founded co-op and an edit as the stand-in received them,
// the coins as the server holds them after a create that made no co-op,
// and the stand-in's own refusals.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopInfo.h"
#include "src/coop/team/CoopUnlockedEditCoopPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/InputRangeUIBehaviour.h"
#include "tests/support/BankWatch.h"
#include "tests/coop/team/CoopTeamTestHelpers.h"
#include "tests/coop/team/CoopWindowFixture.h"

namespace {

using coop_team_test::Enabled;
using namespace coopwindow;
using EditPanel = CoopUnlockedEditCoopPanelUIBehaviour;

EditPanel* Edit() { return Window() != nullptr ? Window()->m_EditCoopPanel.Get() : nullptr; }

// Typing replaces the field's text and tells its listeners, as a keyboard does.
void TypeInto(engine::InputField* field, const std::string& text) {
    ASSERT_NE(field, nullptr);
    field->SetText(text);
}

// A form field as sent: the last pair of the name (the query's come first,
// and the query has a "lang" of its own).
std::string Form(const testserver::RecordedRequest& request, const std::string& name) {
    std::string value = "<none>";
    for (const auto& [key, sent] : request.params) {
        if (key == name) {
            value = sent;
        }
    }
    return value;
}

class CoopCreateTab : public CoopWindow {
protected:
    CoopCreateTab() : CoopWindow("coop-create-tab") {}

    void TearDown() override {
        server.ClearScripts();
        CoopWindow::TearDown();
    }

    // The player out of the world's co-op, the window open at its search,
    // then the Create tab tapped.
    void OpenCreate() {
        LeaveOnBothSides(7);
        ASSERT_FALSE(HasFatalFailure());
        OpenTheWindow();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(Window()->selectedTab(), Tab::Search);
        ASSERT_TRUE(Tap(*Window()->createButton));
        harness->Step(2);
        ASSERT_EQ(Window()->selectedTab(), Tab::Create);
        ASSERT_TRUE(Shows(Edit()));
    }

    // A form the button takes: a name and a description typed, the
    // admission type, language and level chosen.
    void FillIn(const std::string& name) {
        TypeInto(Edit()->coopTitleInputField.Get(), name);
        TypeInto(Edit()->coopDescriptionInputField.Get(), "Carrots and company");
        Edit()->typeInputRange->SetInputValue(1);
        Edit()->languageInputRange->SetInputValue(2);
        Edit()->minLevelInputRange->SetInputValue(7);
        harness->Step(1);
    }

    static std::string Logo(const EditPanel& panel) {
        return "clan_" + std::to_string(panel.logoInputRange->inputValue() + 1);
    }
};

TEST_F(CoopCreateTab, TheButtonAndTheSelectorsByMode) {
    OpenCreate();
    ASSERT_FALSE(HasFatalFailure());
    EditPanel& panel = *Edit();
    const auto& info = CoopHouseBehaviour::info();
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(panel.isEdit());
    EXPECT_FALSE(Shows(panel.backButton.Get())) << "nothing to go back to from a new co-op";
    EXPECT_TRUE(Shows(panel.priceText.Get()));
    EXPECT_TRUE(Shows(panel.priceImage.Get()));
    EXPECT_EQ(panel.priceText->text(), std::to_string(info->createCost));
    EXPECT_EQ(panel.buttonText->text(), LocalizationManager::GetText("COOP_WINDOW_CREATE_COOP_CREATE_BUTTON_TEXT"));

    // The button takes taps exactly when both texts are typed.
    const struct {
        const char* title;
        const char* description;
        bool enabled;
    } fields[] = {
        {"", "", false}, {"Carrot Club", "", false}, {"", "We grow", false}, {"Carrot Club", "We grow", true},
    };
    for (const auto& c : fields) {
        SCOPED_TRACE(std::string(c.title) + " / " + c.description);
        TypeInto(panel.coopTitleInputField.Get(), c.title);
        TypeInto(panel.coopDescriptionInputField.Get(), c.description);
        EXPECT_EQ(Enabled(panel.button.Get()), c.enabled);
    }

    // The world's configuration gives the range; a new co-op starts at its least level.
    EXPECT_EQ(panel.minLevelInputRange->min(), info->lvl);
    EXPECT_EQ(panel.minLevelInputRange->max(), info->lvl_limit);
    EXPECT_EQ(panel.minLevelInputRange->inputValue(), info->lvl);
    EXPECT_EQ(panel.languageInputRange->max(), static_cast<int>(CoopHouseBehaviour::Language::languageList.size()) - 1);
    EXPECT_EQ(panel.typeInputRange->max(), 2);
    EXPECT_EQ(panel.logoInputRange->min(), 0);
    EXPECT_EQ(panel.logoInputRange->max(), 29);
    // The built-in configuration: 11 to 100, a new co-op at 11.
    const CoopHouseBehaviour::Info world = *info;
    *info = CoopHouseBehaviour::Info{};
    panel.Set(nullptr);
    EXPECT_EQ(panel.minLevelInputRange->min(), 11);
    EXPECT_EQ(panel.minLevelInputRange->max(), 100);
    EXPECT_EQ(panel.minLevelInputRange->inputValue(), 11);
    *info = world;

    // Each visit from another tab draws the logo anew and clears the form.
    std::set<int> logos;
    for (int visit = 0; visit < 16; ++visit) {
        ASSERT_TRUE(Tap(*Window()->searchButton));
        ASSERT_TRUE(Tap(*Window()->createButton));
        harness->Step(1);
        const int logo = panel.logoInputRange->inputValue();
        EXPECT_GE(logo, 0);
        EXPECT_LE(logo, 29);
        logos.insert(logo);
        EXPECT_EQ(panel.coopTitleInputField->text(), "");
        EXPECT_FALSE(Enabled(panel.button.Get()));
    }
    EXPECT_GT(logos.size(), 1u) << "sixteen visits drew one logo";
}

TEST_F(CoopCreateTab, TooFewCoinsOpenTheBankAndSendNothing) {
    OpenCreate();
    ASSERT_FALSE(HasFatalFailure());
    const auto& info = CoopHouseBehaviour::info();
    const int price = info->createCost;
    info->createCost = 10000;
    ProfileManager::SetCoins(9999);
    FillIn("Short Purse");
    testsupport::BankOpenings bankWatch;
    const std::size_t bankOpenings = bankWatch.count();
    ASSERT_TRUE(Tap(*Edit()->button));
    harness->Step(2);
    EXPECT_EQ(bankWatch.count(), bankOpenings + 1) << "the bank opens";
    EXPECT_TRUE(MainManager::block_curtain_hide) << "the curtain stays for the bank";
    EXPECT_TRUE(StepUntil([] { return !Window()->baseUI->isActive(); }, 300)) << "the co-op window makes way";
    EXPECT_EQ(ProfileManager::coins(), 9999);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Sent("Coop/create").empty());
    MainManager::block_curtain_hide = false;
    info->createCost = price;
}

TEST_F(CoopCreateTab, AFoundedCoopAsTheStandInReceivedIt) {
    OpenCreate();
    ASSERT_FALSE(HasFatalFailure());
    EditPanel& panel = *Edit();
    const int price = CoopHouseBehaviour::info()->createCost;
    const int coins = ProfileManager::coins();
    ASSERT_GE(coins, price) << "the world's player can pay for one co-op";
    FillIn("Carrot Club");
    const std::string logo = Logo(panel);
    // The answer held back: the coins are gone before it, and a second tap sends nothing.
    server.Script("Coop/create", {.times = 1, .hold = true});
    ASSERT_TRUE(Tap(*panel.button));
    ASSERT_TRUE(Tap(*panel.button));
    ASSERT_TRUE(StepUntil([this] { return server.WaitForHeld("Coop/create", 1, 0); }, 600));
    harness->Step(3);
    EXPECT_EQ(ProfileManager::coins(), coins - price) << "the price leaves before the answer";
    EXPECT_TRUE(panel.isWaitingCreate());
    server.Release("Coop/create");
    ASSERT_TRUE(StepUntil([] { return CoopHouseBehaviour::data->HasCoop(); }, 600));
    ASSERT_TRUE(Settle());

    const auto sent = Sent("Coop/create");
    ASSERT_EQ(sent.size(), 1u) << "one tap's worth";
    const struct {
        const char* field;
        std::string value;
    } form[] = {
        {"name", "Carrot Club"},
        {"description", "Carrots and company"},
        {"type", CoopHouseBehaviour::InviteType::typeList[1]->sname},
        {"lang", CoopHouseBehaviour::Language::languageList[2]->sname},
        {"logo_id", logo},
        {"level", "7"},
    };
    for (const auto& f : form) {
        EXPECT_EQ(Form(sent[0], f.field), f.value) << f.field;
    }
    EXPECT_EQ(CoopHouseBehaviour::data->roleRaw, "owner");
    const auto coop = CoopHouseBehaviour::data->CurrentCoop();
    ASSERT_NE(coop, nullptr);
    EXPECT_EQ(coop->title, "Carrot Club");
    EXPECT_EQ(coop->logo.localeTitle, logo);
    EXPECT_EQ(ProfileManager::coins(), coins - price) << "paid once, as the server holds it";
    EXPECT_FALSE(panel.isWaitingCreate());
    EXPECT_TRUE(StepUntil([] { return Window()->selectedTab() == Tab::MyCoop; }, 300));
    // The server holds the player as the new co-op's owner.
    const Json record = As(Me(), "url_path=Coop/get_info&coop_id=" + std::to_string(coop->coopId));
    ASSERT_TRUE(record.contains("coop")) << record.dump();
    EXPECT_EQ(record["coop"]["name"], "Carrot Club");
    EXPECT_EQ(record["coop"]["members"][0]["uid"], Me());
    EXPECT_EQ(record["coop"]["members"][0]["role"], "owner");
}

// The server's wallet changed behind the client's back (a purchase on
// another device): a create that founded nothing leaves the coins as the
// server holds them, not as the client last knew them.
TEST_F(CoopCreateTab, ACreateThatMadeNoCoopLeavesTheCoinsAsTheServerHoldsThem) {
    OpenCreate();
    ASSERT_FALSE(HasFatalFailure());
    const int price = CoopHouseBehaviour::info()->createCost;
    const struct {
        const char* name;
        testserver::Behaviour answer;
    } cases[] = {
        {"refused", {.refused = true, .times = 1, .hold = true}},
        {"no co-op id in the answer",
         {.body = std::string(R"({"status": true, "coop": {"id": 0}})"), .times = 1, .hold = true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int coins = ProfileManager::coins();
        const long long held = server.PlayerHoldings(Me()).coins + 250;
        server.SetPlayerItem(Me(), "coins", held);
        server.Script("Coop/create", c.answer);
        const std::size_t before = Sent("Coop/create").size();
        const int syncs = WWWRequestManager::synchronizeRequests;
        FillIn("Turnip Town");
        ASSERT_TRUE(Tap(*Edit()->button));
        ASSERT_TRUE(StepUntil([this] { return server.WaitForHeld("Coop/create", 1, 0); }, 600));
        EXPECT_EQ(ProfileManager::coins(), coins - price) << "taken before the answer";
        EXPECT_TRUE(Edit()->isWaitingCreate());
        server.Release("Coop/create");
        ASSERT_TRUE(StepUntil([held] { return ProfileManager::coins() == held; }, 3000))
            << "the wallet as the server holds it: " << ProfileManager::coins() << " for " << held;
        ASSERT_TRUE(Settle());
        EXPECT_EQ(WWWRequestManager::synchronizeRequests, syncs + 1) << "read again from the server";
        EXPECT_EQ(Sent("Coop/create").size(), before + 1);
        EXPECT_FALSE(CoopHouseBehaviour::data->HasCoop());
        EXPECT_FALSE(Edit()->isWaitingCreate()) << "the button takes the next tap";
        EXPECT_FALSE(Shows(MyCoop()->waitListImage.Get())) << "no placeholder left standing";
        server.ClearScripts();
        // The re-synchronisation closes the windows: the player opens the tab again.
        CloseTheWindow();
        ASSERT_TRUE(StepUntil([] { return !Shows(UIManager::Singleton()->errorUI.Get()); }, 3000));
        OpenTheWindow();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Tap(*Window()->createButton));
        harness->Step(2);
        ASSERT_EQ(Window()->selectedTab(), Tab::Create);
    }
}

// The answer lost after the stand-in founded the co-op: the resent copy is
// answered as already carried out. The client reads its state again rather
// than handling an answer it never got: the player owns the new co-op, paid
// for once, and the button is free.
TEST_F(CoopCreateTab, ACreateFoundAlreadyMadeIsReadAgainFromTheServer) {
    OpenCreate();
    ASSERT_FALSE(HasFatalFailure());
    const int price = CoopHouseBehaviour::info()->createCost;
    const long long held = server.PlayerHoldings(Me()).coins + 400;
    server.SetPlayerItem(Me(), "coins", held);
    server.SetRememberRequestIds(true);
    server.Script("Coop/create", {.dropAfterExecuting = true, .times = 1});
    const int syncs = WWWRequestManager::synchronizeRequests;
    FillIn("Lost Answer Acres");
    ASSERT_TRUE(Tap(*Edit()->button));
    ASSERT_TRUE(StepUntil([] { return CoopHouseBehaviour::data->HasCoop(); }, 6000));
    ASSERT_TRUE(StepUntil([held, price] { return ProfileManager::coins() == held - price; }, 3000))
        << ProfileManager::coins() << " for " << held - price;
    ASSERT_TRUE(Settle());
    EXPECT_EQ(WWWRequestManager::synchronizeRequests, syncs + 1);
    EXPECT_EQ(Sent("Coop/create").size(), 2u) << "the first and its resent copy";
    EXPECT_EQ(server.PlayerHoldings(Me()).coins, held - price) << "founded once";
    EXPECT_EQ(CoopHouseBehaviour::data->roleRaw, "owner");
    EXPECT_EQ(CoopHouseBehaviour::data->CurrentCoop()->title, "Lost Answer Acres");
    EXPECT_FALSE(Edit()->isWaitingCreate());
    server.SetRememberRequestIds(false);
}

// A create whose every sending is lost is given up at the send limit and
// never answered: once the request layer has let it go, the button takes a
// tap again and the placeholder of the my co-op tab does not stay.
TEST_F(CoopCreateTab, ACreateGivenUpAtItsSendLimitFreesTheButton) {
    OpenCreate();
    ASSERT_FALSE(HasFatalFailure());
    server.Script("Coop/create", {.drop = true});
    FillIn("Nowhere Farm");
    ASSERT_TRUE(Tap(*Edit()->button));
    harness->Step(2);
    EXPECT_TRUE(Edit()->isWaitingCreate());
    ASSERT_TRUE(StepUntil([] { return !WWWManager::Coop_IsCreateOnItsWay(); }, 20000)) << "given up";
    const std::size_t tries = Sent("Coop/create").size();
    EXPECT_GT(tries, 1u) << "sent again before it was given up";
    server.ClearScripts();
    ASSERT_TRUE(StepUntil([] { return !Shows(UIManager::Singleton()->errorUI.Get()); }, 3000));
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(Edit()->isWaitingCreate());
    CloseTheWindow();
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Tap(*Window()->createButton));
    harness->Step(2);
    EXPECT_FALSE(Shows(MyCoop()->waitListImage.Get()));
    FillIn("Somewhere Farm");
    ASSERT_TRUE(Tap(*Edit()->button));
    ASSERT_TRUE(StepUntil([] { return CoopHouseBehaviour::data->HasCoop(); }, 600));
    EXPECT_EQ(Sent("Coop/create").size(), tries + 1);
    EXPECT_EQ(CoopHouseBehaviour::data->CurrentCoop()->title, "Somewhere Farm");
}

TEST_F(CoopCreateTab, TheOwnersEditAsTheStandInReceivedItAndTheLineToTheMembers) {
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    const auto coop = CoopHouseBehaviour::data->CurrentCoop();
    ASSERT_NE(coop, nullptr);
    ReadFromTheStandIn(coop);
    ASSERT_FALSE(HasFatalFailure());
    Window()->UpdateMyCoopTab();
    harness->Step(2);
    ASSERT_TRUE(Shows(MyCoop()->editButton.Get()));
    ASSERT_TRUE(Tap(*MyCoop()->editButton));
    harness->Step(2);
    ASSERT_EQ(Window()->selectedTab(), Tab::EditCoop);
    EditPanel& panel = *Edit();
    // The form starts from the co-op.
    EXPECT_TRUE(panel.isEdit());
    EXPECT_EQ(panel.coopTitleInputField->text(), coop->title);
    EXPECT_EQ(panel.coopDescriptionInputField->text(), coop->description);
    EXPECT_EQ(Logo(panel), coop->logo.localeTitle) << "the co-op's own logo";
    EXPECT_TRUE(Shows(panel.backButton.Get()));
    EXPECT_FALSE(Shows(panel.priceText.Get()));
    EXPECT_FALSE(Shows(panel.priceImage.Get()));
    EXPECT_EQ(panel.buttonText->text(), LocalizationManager::GetText("COOP_WINDOW_CREATE_COOP_SAVE_BUTTON"));
    EXPECT_TRUE(Enabled(panel.button.Get()));

    TypeInto(panel.coopTitleInputField.Get(), "Green Valley Growers");
    panel.logoInputRange->SetInputValue(10);
    const int coins = ProfileManager::coins();
    // The answer held back: a second tap meanwhile sends nothing.
    server.Script("Coop/update", {.times = 1, .hold = true});
    ASSERT_TRUE(Tap(*panel.button));
    ASSERT_TRUE(Tap(*panel.button));
    ASSERT_TRUE(StepUntil([this] { return server.WaitForHeld("Coop/update", 1, 0); }, 600));
    harness->Step(3);
    server.Release("Coop/update");
    ASSERT_TRUE(StepUntil([] { return Window()->selectedTab() == Tab::MyCoop; }, 600));
    ASSERT_TRUE(Settle());
    const auto sent = Sent("Coop/update");
    ASSERT_EQ(sent.size(), 1u);
    const std::string id = std::to_string(coop->coopId);
    EXPECT_NE(sent[0].query.find("coop_id=" + id), std::string::npos) << "in the query: " << sent[0].query;
    EXPECT_NE(sent[0].body.find("coop_id=" + id), std::string::npos) << "in the form: " << sent[0].body;
    EXPECT_EQ(sent[0].Param("name").value_or(""), "Green Valley Growers");
    EXPECT_EQ(sent[0].Param("logo_id").value_or(""), "clan_11");
    EXPECT_EQ(coop->title, "Green Valley Growers") << "the co-op as the answer tells it";
    EXPECT_EQ(ProfileManager::coins(), coins) << "an edit costs nothing";
    int announced = 0;
    for (const std::string& line : PostedLines()) {
        announced += line.find("update_coop_info") != std::string::npos && line.find(id) != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(announced, 1) << "the members learn of the edit, once";

    // The back button leaves the form unsent.
    ASSERT_TRUE(Tap(*MyCoop()->editButton));
    harness->Step(2);
    ASSERT_TRUE(Tap(*panel.backButton));
    harness->Step(2);
    EXPECT_EQ(Window()->selectedTab(), Tab::MyCoop);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Sent("Coop/update").size(), 1u);
}

TEST_F(CoopCreateTab, TheStandInsRefusals) {
    // Only the owner edits; a deputy is refused.
    EXPECT_FALSE(As("100011", "url_path=Coop/update&coop_id=7&name=Taken").value("status", true));
    EXPECT_TRUE(As(Me(), "url_path=Coop/update&coop_id=7&name=Green%20Valley").value("status", false));
    struct Case {
        const char* name;
        const char* query;
        bool done;
    };
    const Case cases[] = {
        {"a member of a co-op", "url_path=Coop/create&name=Second", false},
        {"leaving first", "url_path=Coop/leave&id=7", true},
        {"an empty name", "url_path=Coop/create&name=", false},
        {"a name, the price in the wallet", "url_path=Coop/create&name=Beet%20Barn&type=locked&logo_id=clan_3", true},
        {"a founder is a member", "url_path=Coop/create&name=Third", false},
    };
    long long founded = 0;
    for (const Case& c : cases) {
        const Json answer = As(Me(), c.query);
        EXPECT_EQ(answer.value("status", false), c.done) << c.name << ": " << answer.dump();
        if (answer.contains("coop")) {
            founded = answer["coop"].value("id", 0LL);
            EXPECT_EQ(answer["coop"]["type"], "locked");
            EXPECT_EQ(answer["profile"]["coop"]["id"], founded) << "the profile tells the membership";
            EXPECT_EQ(answer["profile"]["coop"]["role"], "owner");
        }
    }
    ASSERT_GT(founded, 0);
    // The founder leaves (the co-op goes with its last owner) and has no longer the price.
    EXPECT_TRUE(As(Me(), "url_path=Coop/leave&id=" + std::to_string(founded)).value("status", false));
    const Json poor = As(Me(), "url_path=Coop/create&name=Again");
    EXPECT_FALSE(poor.value("status", true)) << "a short wallet";
    EXPECT_EQ(poor.value("error", ""), "not enough");
    // Each rule can be switched to refused.
    for (const char* route : {"Coop/list", "Coop/search", "Coop/create", "Coop/update"}) {
        server.Script(route, {.refused = true});
        EXPECT_FALSE(As(Me(), std::string("url_path=") + route + "&query=a&name=a&coop_id=7").value("status", true)) << route;
    }
}

}  // namespace
