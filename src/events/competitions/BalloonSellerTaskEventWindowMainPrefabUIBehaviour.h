#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/EventWindowMainBodyUIBehaviour.h"

namespace engine {
class RectTransform;
}

// The balloon seller task event's own screen, made from the template
// "MariusTaskEventWindowMainPrefab" of the bundle "event_marius" by the
// window's shell. It shows the seller's task event record.
class BalloonSellerTaskEventWindowMainPrefabUIBehaviour : public EventWindowMainBodyUIBehaviour {
public:
    using Data = BalloonSellerBehaviour::BalloonSellerCompetitionData;

    // Takes the seller's record for this show.
    void OnStartShow();
    void Hide();
    void UpdateUIElements(bool fromStartShow);
    // Stops the screen's running routines (the help area opens over it).
    void ResetUICoroutines();
    // Puts the screen's attention animations back (the help area closed).
    void ResetUIElementAnimations();
    // The server answered the task pack's refresh, or the refresh failed.
    void TaskListUpdated();

    const std::shared_ptr<Data>& data() const { return m_Data; }

    std::shared_ptr<Data> m_Data;
    // The window's area, handed over by the shell.
    engine::Ref<engine::RectTransform> windowContainer;
    bool isWaitTaskRefreshResponse = false;
};
