// The richer HUD task panel's texts: a goal's share in per mille, the
// percentage of several goals and a single goal's progress, wrapped when long.
#include <gtest/gtest.h>

#include <string>

#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventTask.h"
#include "src/coop/event/CoopEventTaskComplexIconUIBehaviour.h"

namespace {

using Panel = CoopEventTaskComplexIconUIBehaviour;

CoopEventBehaviour::EventSubTask Goal(int progress, int count) {
    CoopEventBehaviour::EventSubTask goal("material_wheat");
    goal.progress = progress;
    goal.count = count;
    return goal;
}

TEST(CoopEventTaskComplexIcon, TheTextsOfTheProgress) {
    struct Case {
        int progress;
        int count;
        int perMille;
        const char* single;
    };
    const Case cases[] = {
        {5, 10, 500, "5/10"},
        {12345, 67890, 181, "12345/\n67890"},
        {0, 0, 1000, "0/0"},
        {15, 10, 1500, "10/10"},  // capped in the text, not in the share
        {1, 3, 333, "1/3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Panel::PerMille(Goal(c.progress, c.count)), c.perMille) << c.progress << "/" << c.count;
        EXPECT_EQ(Panel::SingleProgressText(Goal(c.progress, c.count)), c.single) << c.progress << "/" << c.count;
    }
    struct Percent {
        int average;
        const char* text;
    };
    const Percent percents[] = {{333, "33.3%"}, {1000, "100%"}, {1500, "100%"}, {-5, "0%"}, {5, "0.5%"}};
    for (const Percent& p : percents) {
        EXPECT_EQ(Panel::PercentText(p.average), p.text) << p.average;
    }
}

}  // namespace
