// The first run's completion report: a refused report answers its caller as
// an accepted one does, so what waits for it goes on, and it is not resent.
#include "tests/net/api/FacadeFixture.h"

namespace {

class CompleteTutorial : public FacadeFixture {};

TEST_F(CompleteTutorial, ARefusedReportAnswersItsCallerOnceAndIsNotSentAgain) {
    int answered = 0;
    const auto report = [&answered] {
        WWWManager::Singleton().Complete_Tutorial([&answered](const engine::JSONNode&) { ++answered; }, 10, 20);
    };
    report();
    ASSERT_TRUE(Pump([&] { return answered == 1 && NothingInFlight(); }));
    // The stand-in credits the first run once: the second report is refused.
    report();
    ASSERT_TRUE(Pump([&] { return answered == 2 && NothingInFlight(); }));
    EXPECT_EQ(ReceivedFor("Tutorial/complete").size(), 2u);
}

}  // namespace
