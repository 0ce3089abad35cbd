#pragma once

// What several of the competitions' tests name alike: a day on the clock, an
// ended contest, a model whose points the test sets, and small readers of the
// windows. Kept here once, so the tests compiled together do not carry two
// definitions of one name.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/TimeManager.h"
#include "src/events/competitions/CompetitionData.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/events/competitions/PostmanCompetitionData.h"

namespace competitions_test {

inline constexpr double kDay = 86400.0;

// The postman's contest, ended an hour ago, with the world's event id.
inline std::shared_ptr<CompetitionData> EndedContest(const std::string& eid = "archi_1") {
    auto contest = std::make_shared<PostmanBehaviour::PostmanCompetitionData>();
    contest->eid = eid;
    contest->paramInProfile = CompetitionData::PARAM_ARCHI;
    contest->startTime = TimeManager::currentTime() - 86400;
    contest->endTime = TimeManager::currentTime() - 3600;
    return contest;
}

// A model whose points the test sets, for the milestones' readings.
class PointsModel : public CompetitionData {
public:
    int points = 0;
    int GetPointsCountFromProfile() const override { return points; }
};

inline engine::RectTransform* RectOf(const engine::Component* component) {
    return engine::RectTransform::Of(component->gameObject());
}

inline std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text() : std::string(); }

// Shown on the screen: the object and all above it active.
inline bool Shows(const engine::GameObject* object) { return object != nullptr && object->activeInHierarchy(); }

inline bool Shows(const engine::Component* part) { return part != nullptr && part->gameObject().activeInHierarchy(); }

template <typename T>
bool Shows(const engine::Ref<T>& part) {
    return part && Shows(&part->gameObject());
}

inline bool Shows(const engine::Ref<engine::GameObject>& object) { return Shows(object.Get()); }

}  // namespace competitions_test
