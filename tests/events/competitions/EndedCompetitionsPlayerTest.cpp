// The world's player whose competitions are over ("heather" of scripts/run)
// opens his farm: for him the balloon seller's and the postman's events ended
// a day ago while they run on for everybody else, so each event's results
// come up on their own (the event window's results view, then the finish
// window with his band) and the stand-in pays the band once.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/data/StoredSettings.h"
#include "engine/net/Crypto.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/core/TimeManager.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/BalloonSellerTaskEventUIBehaviour.h"
#include "src/events/competitions/BalloonSellerTaskEventWindowMainPrefabUIBehaviour.h"
#include "src/events/competitions/CompetitionData.h"
#include "src/events/competitions/CompetitionEventFinishUIBehaviour.h"
#include "src/events/competitions/CompetitionLeaderboardRewardData.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/events/competitions/PostmanCompetitionUIBehaviour.h"
#include "src/events/competitions/PostmanCompetitionWindowMainPrefabUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/farm/objects/FarmPopUpReadiness.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

constexpr const char* kEndedUid = "100015";

// Gives null as soon as a link from the shell to its button is missing, so a wait can ask for it
// on every poll, even before the window's body exists.
template <typename Shell>
engine::Button* FinishButtonOf() {
    Shell* shell = Shell::Current();
    auto* body = shell != nullptr ? shell->mainPrefabWindow.Get() : nullptr;
    return body != nullptr ? body->completeEventButton.Get() : nullptr;
}

class EndedCompetitionsPlayer : public testsupport::OpenFarmFixture {
protected:
    EndedCompetitionsPlayer() : OpenFarmFixture("ended_competitions_player") {}

    // A fatal failure in here makes GoogleTest skip the test body, so the body can count on an
    // open farm.
    void SetUp() override {
        OpenTheFarmAs(kEndedUid);
        ASSERT_FALSE(HasFatalFailure());
    }

    long long Held(const char* name) const { return server.PlayerHoldings(kEndedUid).Count(name); }
};

TEST_F(EndedCompetitionsPlayer, EachEventsResultsThenItsFinishWindowPayTheBandOnce) {
    // If another player were stored, all the checks below would read the wrong events.
    ASSERT_EQ(engine::StoredSettings::GetString(WWWManager::KEY_UID), kEndedUid);
    const struct {
        const char* name;
        const EventCharacterBehaviour::Traits& traits;
        // The route that takes the reward claim; the requests to it are counted at the end.
        const char* claim;
        // The results view's finish button.
        engine::Button* (*finishButton)();
    } events[] = {
        {"balloon seller", BalloonSellerBehaviour::traits(), "MariusCompetition/competition_reward",
         [] { return FinishButtonOf<BalloonSellerTaskEventUIBehaviour>(); }},
        {"postman", PostmanBehaviour::traits(), "Competitionevents/competition_reward",
         [] { return FinishButtonOf<PostmanCompetitionUIBehaviour>(); }},
    };
    // Checks the starting state before anything is pressed, so a wrong world fails here by name
    // and not as a timeout in the long wait below.
    for (const auto& event : events) {
        SCOPED_TRACE(event.name);
        const std::shared_ptr<CompetitionData> record = event.traits.record();
        ASSERT_NE(record, nullptr);
        EXPECT_LT(record->endTime, TimeManager::currentTime()) << "over for him";
        EXPECT_TRUE(record->IsParticipated());
    }
    // Both counts must be read before the first finish window closes, because closing it sends a
    // claim.
    const long long rubies = Held("ruby");
    const int localRubies = ProfileManager::ItemCount("ruby");

    // Each event's results view comes up by itself; its finish button
    // brings the finish window with the band, whose close claims it.
    UIManager* ui = UIManager::Singleton();
    std::set<std::string> finished;
    for (int round = 0; round < 2; ++round) {
        CompetitionEventFinishUIBehaviour* finish = nullptr;
        std::string shownBy;
        ASSERT_TRUE(StepUntil(
            [&] {
                // Both events are looked at on every poll, since either may come first. The
                // predicate also acts: it presses the button whenever the view is at rest, and
                // shownBy keeps the last event pressed.
                for (const auto& event : events) {
                    BaseUIBehaviour* window = (ui->*event.traits.window).Get();
                    engine::Button* done = event.finishButton();
                    if (window != nullptr && window->isActive() && !window->isInTransition() && done != nullptr &&
                        done->isActiveAndEnabled()) {
                        shownBy = event.name;
                        done->Press();
                    }
                }
                // The window counts only once it is active and out of its transition, so the
                // checks after the wait read one that is fully shown.
                finish = CompetitionEventFinishUIBehaviour::Current();
                return finish != nullptr && finish->isActive && finish->baseUI && !finish->baseUI->isInTransition();
            },
            6000))
            << "round " << round << ": the farm waits for "
            << FarmPopUpReadiness::FirstQuietFarmReason().value_or("nothing");
        ASSERT_TRUE(finish->competitionData);
        // The event is told by the identity of the record the window holds; a record other than
        // the seller's is taken as the postman's, and the comparison with shownBy then has to
        // agree.
        const std::string event = finish->competitionData == BalloonSellerBehaviour::traits().record() ? "balloon seller"
                                                                                                       : "postman";
        SCOPED_TRACE(event);
        EXPECT_EQ(shownBy, event) << "its own event window showed the results first";
        // insert gives false for a name already in the set, so the same event coming up in both
        // rounds fails here.
        EXPECT_TRUE(finished.insert(event).second) << "each event's results once";
        ASSERT_TRUE(finish->rewardData) << "a band, not the fail message";
        EXPECT_EQ(finish->rewardData->minPlace, 2);
        EXPECT_NE(finish->descriptionText->text().find('2'), std::string::npos) << finish->descriptionText->text();
        finish->CloseButtonClick();
        // Waits for the approval before the next round, so the ruby counts after the loop include
        // both payments.
        ASSERT_TRUE(StepUntilDelivered([&] { return finish->competitionData->isCompetitionRewardCollectedAndApproved; }));
    }
    EXPECT_EQ(finished.size(), 2u);
    for (const auto& event : events) {
        SCOPED_TRACE(event.name);
        EXPECT_EQ(server.RequestsTo(event.claim).size(), 1u);
    }
    // The second band of each pays 12 rubies, on the stand-in and in the holdings.
    EXPECT_EQ(Held("ruby"), rubies + 24);
    // Each side is compared with its own earlier count, so the two need not start equal. From 100
    // rubies, two payments of 12 give 124; one claim paid twice would give 136.
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), localRubies + 24);
    // Gives a late window 60 more frames to appear. Current() still has to return the closed
    // window here, as its flag is read without a null check.
    harness->Step(60);
    EXPECT_EQ(CompetitionEventFinishUIBehaviour::Current()->isActive, false) << "nothing shows again";
}

}  // namespace
