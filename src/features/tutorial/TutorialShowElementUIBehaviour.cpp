#include "src/features/tutorial/TutorialShowElementUIBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Animation.h"
#include "src/features/tutorial/TutorialShowUIBehaviour.h"

void TutorialShowElementUIBehaviour::Play() {
    engine::Animation* clip = animation.Get();
    if (clip == nullptr || !clip->Play()) {
        // Nothing to show: the demonstration is over at once, so the
        // player is never left without a way on.
        Finish();
        return;
    }
    m_StartedAt = engine::Time::unscaledTime();
    m_Playing = true;
}

void TutorialShowElementUIBehaviour::Update() {
    if (!m_Playing) {
        return;
    }
    engine::Animation* clip = animation.Get();
    if (clip == nullptr) {
        Finish();
        return;
    }
    const float length = clip->ClipLength(clip->currentClip());
    const float elapsed = static_cast<float>(engine::Time::unscaledTime() - m_StartedAt);
    if (clip->isPlaying() && clip->time() < elapsed) {
        // A slowed or held game clock: the pose follows real time.
        clip->SetTime(std::min(elapsed, length));
        clip->Sample();
    }
    if (!clip->isPlaying() || elapsed >= length) {
        if (clip->isPlaying()) {
            clip->SetTime(length);
            clip->Sample();
            clip->Stop();
        }
        Finish();
    }
}

void TutorialShowElementUIBehaviour::Finish() {
    m_Playing = false;
    OnAnimationEnd();
}

void TutorialShowElementUIBehaviour::OnDisable() {
    // A demonstration switched off mid-way (another tab, the window gone)
    // ends nothing: the next show plays it again from the start.
    m_Playing = false;
}

void TutorialShowElementUIBehaviour::OnAnimationEnd() {
    if (auto* parent = dynamic_cast<ITutorialShowElementUI*>(parentWindow.Get())) {
        parent->OnAnimationEnd();
    }
    if (TutorialShowUIBehaviour* window = TutorialShowUIBehaviour::Current()) {
        window->StartShowButton();
    }
}
