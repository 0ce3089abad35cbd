// The competition types' profile keys, which also pick the server controller.
#include <gtest/gtest.h>

#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/CompetitionData.h"
#include "src/events/competitions/PostmanBehaviour.h"

namespace {

using Type = CompetitionData::CompetitionType;

// Checks two routes to the same profile key for four types, the static lookup and the field the
// constructor fills, then the keys two characters' own records get.
TEST(CompetitionType, EachTypeHasItsProfileKey) {
    struct Case {
        Type type;
        const char* key;
    };
    const Case cases[] = {
        {Type::Marius, "marius"}, {Type::MariusTaskEvent, "marius_compete"}, {Type::Archi, "archi"}, {Type::Adventure, ""}};
    for (const Case& c : cases) {
        EXPECT_STREQ(CompetitionData::ParamFor(c.type), c.key);
        EXPECT_EQ(CompetitionData(c.type).paramInProfile, c.key);
    }
    // Pins the number, so a change to the enum that shifts Adventure fails here.
    EXPECT_EQ(static_cast<int>(Type::Adventure), 3);
    // The task event's key, not plain "marius".
    EXPECT_EQ(BalloonSellerBehaviour::BalloonSellerCompetitionData().paramInProfile, "marius_compete");
    EXPECT_EQ(PostmanBehaviour::PostmanCompetitionData().paramInProfile, "archi");
}

}  // namespace
