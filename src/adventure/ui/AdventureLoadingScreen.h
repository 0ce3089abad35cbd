#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/Task.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine

namespace Adventures {

// The adventure scene's loading screen (adventure UI and HUD): a full-screen
// picture with a bar that fills slowly towards the start-up's last
// checkpoint, never backwards, and fills up at the end.
class AdventureLoadingScreen : public engine::Component {
public:
    // Where the bar stands when the screen appears.
    static constexpr float START_FILL = 0.02f;
    // Frames of the closing fill.
    static constexpr int CLOSE_STEPS = 25;

    // The adventure scene's loading screen, or null outside it.
    static AdventureLoadingScreen* Singleton() { return state.singleton.Get(); }

    // Collects the screen's parts once.
    void Initialize();
    // Shows the screen at once (the travel's own show, before a scene switch).
    void Show();
    // Shows the screen at 2 %, waits a frame and starts the slow fill.
    engine::Task<> StartLoadingScreen();
    // Raises the bar's target to the fraction when it is higher (never lowers it).
    void SetCheckpoint(float fraction);
    // Fills the bar to full in 25 steps, one a frame, waits 100 ms and hides the screen.
    engine::Task<> CloseLoadingProgress();
    // Hides the screen at once (a travel that could not switch the scene).
    void Hide();
    // The island sailed to, as its icon shows it in the list; none hides
    // the picture.
    void SetIslandPicture(std::shared_ptr<const engine::Sprite> sprite);

    bool isActive() const;
    // Still in its showing transition.
    bool isShowing() const { return m_IsShowing; }
    float Progress() const { return m_Progress; }
    float Checkpoint() const { return m_Checkpoint; }

    // The bar's fill (its fill amount is the progress); may be missing.
    engine::Ref<engine::Image> bar;
    // The object shown and hidden; the component's own when unset.
    engine::Ref<engine::GameObject> root;
    // The island's picture above the bar; may be missing.
    engine::Ref<engine::Image> islandPicture;

    static void ResetStaticParams() { state = State{}; }

protected:
    void Update() override;

private:
    void ApplyProgress(float value);
    engine::GameObject& Root();

    bool m_IsShowing = false;
    bool m_SlowFill = false;
    float m_Progress = 0.f;
    float m_Checkpoint = 0.f;

    struct State {
        engine::SceneSingleton<AdventureLoadingScreen> singleton;
    };
    static State state;
};
inline AdventureLoadingScreen::State AdventureLoadingScreen::state;

}  // namespace Adventures
