#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/events/season/SeasonEventQuestManager.h"
#include "src/features/quests/QuestEntity.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "src/net/ProfileManager.h"
#include "src/services/MissingContent.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/TestEnv.h"

namespace season_quest_test {

constexpr const char* kEventId = "season_winter";

// The default world's type-3 season settings, as the season configuration
// holds them once it has read the world's game settings.
inline engine::JSONNode WorldType3() {
    std::ifstream file(testsupport::SourceDir() / "tools/testserver/worlds/default/endpoints/game_settings.php");
    std::stringstream text;
    text << file.rdbuf();
    return engine::JSONNode::Parse(text.str())["season_event"]["config_by_type"]["type_3"];
}

inline void ConfigureFromTheWorld() { SeasonEventManager::eventType3Data.emplace(WorldType3()); }

// A running third season event whose tutorial the player has seen, so the
// HUD button opens the quest window.
inline void RunTheEvent() {
    ConfigureFromTheWorld();
    SeasonEventManager::eventId = kEventId;
    MainManager::myUserInfo->season_event_type_3_start_eid = kEventId;
    SeasonEventManager::lastCheckedLevel = ProfileManager::level();
    // What the season manager does once its events are read.
    SeasonEventQuestManager::InitQuests();
}

// A tap at the control's centre, which must be the control that takes it.
inline void Tap(const engine::Component& control) {
    ASSERT_TRUE(control.gameObject().activeInHierarchy()) << control.gameObject().name();
    ASSERT_EQ(engine::EventSystem::Click(testsupport::CentreOf(control)), &control.gameObject())
        << control.gameObject().name();
}

// The picture and text keys of the season quests the client asked for and
// did not find.
inline std::vector<std::string> MissingSeasonQuestContent() {
    std::vector<std::string> missing;
    for (const auto* names : {&MissingContent::Texts(), &MissingContent::Pictures()}) {
        for (const std::string& name : *names) {
            if (name.find("season") != std::string::npos || name.find("quest") != std::string::npos ||
                name.find("QUEST") != std::string::npos || name.find("snowman") != std::string::npos) {
                missing.push_back(name);
            }
        }
    }
    return missing;
}

inline int CurrentId() {
    const auto quest = SeasonEventQuestManager::GetCurrentQuest();
    return quest != nullptr ? quest->info().id : 0;
}

}  // namespace season_quest_test
