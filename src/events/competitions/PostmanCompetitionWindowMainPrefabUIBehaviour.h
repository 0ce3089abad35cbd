#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "src/events/competitions/EventWindowMainBodyUIBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"

namespace engine {
class Animation;
class RectTransform;
}  // namespace engine

// The postman competition's own screen, made from the template
// "ArchieCompetitionWindowMainPrefab" of the bundle "event_archie" by the
// window's shell. It shows the postman's competition record.
class PostmanCompetitionWindowMainPrefabUIBehaviour : public EventWindowMainBodyUIBehaviour {
public:
    using Data = PostmanBehaviour::PostmanCompetitionData;

    // Takes the postman's record for this show.
    void OnStartShow();
    void Hide();
    void UpdateUIElements(bool fromStartShow);
    // The help area opens over the screen: its milestone and chest routines stop.
    void ResetMilestonePanelShowCoroutine();
    void ResetChestShuffleCoroutine();
    // The help area closed: the milestone button's attention comes back.
    void UpdateMilestoneButtonAnimation();

    const std::shared_ptr<Data>& data() const { return m_Data; }

    std::shared_ptr<Data> m_Data;
    // The window's area, handed over by the shell.
    engine::Ref<engine::RectTransform> windowContainer;
    // The show button's attention animation, played by the postman's tutorial.
    engine::Ref<engine::Animation> showButtonAnimation;
};
