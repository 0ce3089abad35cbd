#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
}  // namespace engine

// One demonstration of the animated hint: a clip that shows a farm action
// once. The end of the clip is the moment the player has seen it, so it
// tells its parent (when it has one) and lets the hint window bring in its
// continue button. The clip keeps to real time: a tutorial that holds the
// game's clock must not hold the player in the window.
class TutorialShowElementUIBehaviour : public engine::Component {
public:
    class ITutorialShowElementUI {
    public:
        virtual ~ITutorialShowElementUI() = default;
        virtual void OnAnimationEnd() = 0;
    };

    // Told first when the clip ends, when it is one; may be none.
    engine::Ref<engine::Component> parentWindow;
    // The clip player beside this component.
    engine::Ref<engine::Animation> animation;

    // Starts the demonstration from its first pose.
    void Play();
    // The end of the demonstration's clip.
    void OnAnimationEnd();
    bool isPlaying() const { return m_Playing; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Finish();

    bool m_Playing = false;
    double m_StartedAt = 0.0;
};
