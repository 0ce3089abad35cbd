#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "src/events/competitions/CompetitionData.h"
#include "src/events/competitions/EventWindowMainBodyUIBehaviour.h"

namespace engine {
class Animation;
class RectTransform;
}  // namespace engine

// The balloon seller's older competition screen, made from the template
// "MariusCompetitionWindowMainPrefab" of the bundle "event_marius" by the
// window's shell. It shows the seller's competition record.
class BalloonSellerCompetitionWindowMainPrefabUIBehaviour : public EventWindowMainBodyUIBehaviour {
public:
    // Takes the seller's record for this show.
    void OnStartShow();
    // Completes once the screen's closing steps have run.
    engine::Task<void> Hide();
    void UpdateUIElements();

    const std::shared_ptr<CompetitionData>& data() const { return m_Data; }

    std::shared_ptr<CompetitionData> m_Data;
    // The window's area, handed over by the shell.
    engine::Ref<engine::RectTransform> windowPanel;
    engine::Ref<engine::Animation> showButtonAnimation;
};
