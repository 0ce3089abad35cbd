#pragma once

// The competitions' leaderboard list built alone from its template of the
// balloon seller's bundle on a window's screen, with pools cut to a test's
// size, and models of the balloon seller's event as the stand-in answers it:
// for the cases a window's own list, made for the world's bands, cannot show.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/data/JSONNode.h"
#include "engine/ui/RectTransform.h"
#include "src/core/MainManager.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/BalloonSellerCompetitionData.h"
#include "src/events/competitions/CompetitionLeaderboardScrollRectUIBehaviour.h"
#include "src/events/competitions/EventWindowParts.h"
#include "src/net/api/WWWManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "tests/support/OpenFarmFixture.h"

namespace leaderboard_list_test {

using List = CompetitionLeaderboardScrollRectUIBehaviour;
using Record = BalloonSellerBehaviour::BalloonSellerCompetitionData;

inline void Trim(engine::GameObject& root, const std::string& prefix, int keep) {
    if (keep < 0) {
        return;
    }
    for (int k = keep + 1;; ++k) {
        engine::GameObject* object = EventWindowParts::FindObject(root, prefix + std::to_string(k));
        if (object == nullptr) {
            return;
        }
        object->SetActive(false);
        object->SetName("gone");
        engine::Object::Destroy(object);
    }
}

// The list under `panel` at `position`, its pools cut down to `headers`
// and `rows` when given, initialised once as a window does when built.
inline List* BuildList(testsupport::OpenFarmFixture& fixture, engine::GameObject& panel, engine::Vector2 position,
                       int headers = -1, int rows = -1) {
    auto load = MainManager::LoadPrefabAsync("CompetitionLeaderboardList", {}, "event_marius");
    EXPECT_TRUE(fixture.StepUntil([&] { return load.IsDone(); }));
    if (!load.IsDone() || !load.Result() || !*load.Result()) {
        ADD_FAILURE() << "no list template in the balloon seller's bundle";
        return nullptr;
    }
    const auto built = engine::ObjectTemplateBuilder::Build(**load.Result(), &panel);
    EXPECT_TRUE(built.unknown.empty()) << built.unknown.front();
    if (built.root == nullptr) {
        return nullptr;
    }
    engine::GameObject& root = *built.root;
    engine::RectTransform::Of(root)->SetAnchoredPosition(position);
    Trim(root, "BandHeader", headers);
    Trim(root, "PlaceRow", rows);
    int frames = 0;
    EXPECT_TRUE(fixture.StepUntil([&] { return ++frames > 1; }));
    List* list = root.GetComponent<List>();
    if (list != nullptr) {
        list->Initialize();
    }
    return list;
}

// The balloon seller's event node as the stand-in answers it now.
inline engine::JSONNode EventNode(testsupport::OpenFarmFixture& fixture) {
    engine::JSONNode node;
    bool answered = false;
    WWWManager::Singleton().LoadBalloonSeller(
        [&](const engine::JSONNode& answer) {
            node = answer.Clone();
            answered = true;
        },
        0);
    EXPECT_TRUE(fixture.StepUntil([&] { return answered; }));
    return node;
}

// A model of the stand-in's event; the group's members joined by `others`
// (id, points), the bands replaced by `bands` when given.
inline std::shared_ptr<Record> Model(testsupport::OpenFarmFixture& fixture,
                                     const std::vector<std::pair<std::string, int>>& others = {},
                                     const std::vector<std::string>& bands = {}) {
    engine::JSONNode node = EventNode(fixture);
    if (!bands.empty()) {
        engine::JSONNode positions = engine::JSONNode::Object();
        engine::JSONNode prizes = engine::JSONNode::Object();
        for (std::size_t i = 0; i < bands.size(); ++i) {
            positions[std::to_string(i + 1)] = bands[i];
            prizes[std::to_string(i + 1)] = engine::JSONNode::Parse(R"([{"name":"coins","count":100}])");
        }
        node["config"]["competition_positions"] = positions;
        node["config"]["competition_prizes"] = prizes;
    }
    auto model = std::make_shared<Record>(node, CompetitionData::CompetitionType::MariusTaskEvent);
    if (!others.empty()) {
        engine::JSONNode answer = engine::JSONNode::Object();
        answer["group"] = node["group"].Clone();
        long long ts = 1000;
        for (const auto& [uid, points] : others) {
            answer["group"]["members"][uid] = points;
            answer["group"]["points_ts"][uid] = ++ts;
        }
        model->UpdateLeaderboardData(answer);
    }
    return model;
}

}  // namespace leaderboard_list_test
