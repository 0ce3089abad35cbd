#pragma once

// Small helpers that several of the quests' and rewards' windows need alike.
// They are kept here once, rather than as a copy in each source, so the
// copies cannot drift apart, and so that sources compiled together do not
// carry two definitions of one name.
#include <string>

namespace quests_helpers {

// The wallet's currencies and experience show their amount as they fly to
// the HUD; other things fly alone.
inline bool FliesWithCount(const std::string& name) {
    return name == "coins" || name == "ruby" || name == "pet_token" || name == "xp";
}

}  // namespace quests_helpers
