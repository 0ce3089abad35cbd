/*
 * Drives the loading bar in two ways: Update eases it towards the current checkpoint, and
 * CloseLoadingProgress fills the rest in even steps and hides the screen. The m_SlowFill flag
 * decides whether Update may move the bar, and both ways write through ApplyProgress.
 */
#include "src/adventure/ui/AdventureLoadingScreen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/ui/Image.h"

namespace Adventures {

namespace {
// The slow fill covers this share of the distance to the checkpoint each
// second, so the bar keeps moving while a long step runs and never reaches
// the checkpoint before the step does.
constexpr float kSlowFillRate = 1.5f;
}  // namespace

void AdventureLoadingScreen::Initialize() {
    if (!root) {
        root = &gameObject();
    }
}

engine::GameObject& AdventureLoadingScreen::Root() { return root ? *root : gameObject(); }

bool AdventureLoadingScreen::isActive() const {
    const engine::GameObject& shown = root ? *root : gameObject();
    return shown.activeInHierarchy();
}

void AdventureLoadingScreen::Show() {
    Initialize();
    m_SlowFill = false;
    // Set directly, because SetCheckpoint only raises the value and would keep the last trip's 1.
    m_Checkpoint = START_FILL;
    ApplyProgress(START_FILL);
    Root().SetActive(true);
    // Shown in one frame: there is no transition to wait for.
    m_IsShowing = false;
}

engine::Task<> AdventureLoadingScreen::StartLoadingScreen() {
    const engine::Ref<AdventureLoadingScreen> self(this);
    Show();
    co_await engine::NextFrame();
    // The component may be destroyed during the awaited frame, so members are touched only through
    // the checked reference.
    if (self) {
        self->m_SlowFill = true;
    }
}

void AdventureLoadingScreen::SetCheckpoint(float fraction) {
    fraction = std::clamp(fraction, 0.f, 1.f);
    if (fraction > m_Checkpoint) {
        m_Checkpoint = fraction;
    }
}

engine::Task<> AdventureLoadingScreen::CloseLoadingProgress() {
    const engine::Ref<AdventureLoadingScreen> self(this);
    // Stops Update from moving the bar while the steps below set it.
    m_SlowFill = false;
    m_Checkpoint = 1.f;
    const float from = m_Progress;
    for (int step = 1; step <= CLOSE_STEPS; ++step) {
        if (!self) {
            co_return;
        }
        // Measured from the fixed starting value, so the steps are equal: from 0.5, the first
        // gives 0.52 and the 25th exactly 1.
        self->ApplyProgress(from + (1.f - from) * static_cast<float>(step) / CLOSE_STEPS);
        co_await engine::NextFrame();
    }
    co_await engine::WaitForSeconds(0.1);
    if (self) {
        self->Hide();
    }
}

void AdventureLoadingScreen::Hide() {
    m_SlowFill = false;
    m_IsShowing = false;
    Root().SetActive(false);
}

void AdventureLoadingScreen::SetIslandPicture(std::shared_ptr<const engine::Sprite> sprite) {
    engine::Image* picture = islandPicture.Get();
    if (picture == nullptr) {
        return;
    }
    // The null test has to precede the move, which empties the pointer.
    picture->gameObject().SetActive(sprite != nullptr);
    picture->SetSprite(std::move(sprite));
}

void AdventureLoadingScreen::Update() {
    if (!m_SlowFill || m_Progress >= m_Checkpoint) {
        return;
    }
    // A frame of 0.1 s covers 0.15 of the gap: from 0.02 towards 0.5 the bar reaches 0.092. The
    // cap at 1 keeps a very long frame from overshooting.
    const float share = std::min(1.f, static_cast<float>(engine::Time::deltaTime()) * kSlowFillRate);
    ApplyProgress(m_Progress + (m_Checkpoint - m_Progress) * share);
}

void AdventureLoadingScreen::ApplyProgress(float value) {
    m_Progress = std::clamp(value, 0.f, 1.f);
    if (bar) {
        bar->SetFillAmount(m_Progress);
    }
}

}  // namespace Adventures
