#pragma once

#include <optional>

#include "engine/core/CancellationSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine
namespace Adventures {
class AdventureUIBaseWindow;
}
class BaseUIBehaviour;

// The full-screen maintenance window, built like the no-internet window: the
// component on the window's own object with the background picture, the
// window body (the scene's window base) below it. Its words are the
// localised fixed texts until a status file gives its own; while it shows it
// re-reads the status file and hides once the maintenance is over. Hiding
// keeps the picture and leaves the sound alone.
//
// Every reference may be missing; what is missing is skipped.
class MaintenanceUIBehaviour : public engine::Component {
private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        float checkConnectionInterval = 10.0f;
    };
    static State state;

public:
    // Interval of the window's re-check; set from the game settings and from
    // the status file.
    static inline float& checkConnectionInterval = state.checkConnectionInterval;

    ~MaintenanceUIBehaviour() override;

    // --- references set up in the scene ---------------------------------
    engine::Ref<BaseUIBehaviour> baseUI;
    engine::Ref<Adventures::AdventureUIBaseWindow> baseUIAdventure;
    engine::Ref<engine::Text> headerText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> tryAgainButtonText;
    engine::Ref<engine::Button> tryAgainButton;
    engine::Ref<engine::RectTransform> backgroundTransform;
    engine::Ref<engine::Image> background;

    bool inited = false;
    bool initedText = false;

    // Whether the window's object is active; switching it does nothing else.
    bool isActive() const;
    void SetActive(bool value);

    // Binds try-again, initialises the scene's window base, sets the fixed texts.
    void Initialize();
    // Sets the fixed (localised) texts once.
    void InitializeText();
    // Shows the window and restarts its re-check: every interval the status
    // file is read again; maintenance shows the window again (restarting the
    // re-check), anything else hides it.
    void Show();
    void Hide();
    // The try-again button: the body goes away and a status check starts; a
    // file that still announces maintenance brings the window back.
    void CheckMaintenance();
    // The no-internet window's picture, then the background size.
    void SetImage();
    // The no-internet window's size rule for the current scene's canvas.
    void UpdateBackgroundSize();

    // The window's re-check: every interval it waits for a status check;
    // maintenance shows the window again, anything else hides it. Ends once
    // the window is hidden or gone, or the token is cancelled.
    engine::Routine CheckConnectionAsync(engine::CancellationToken token);
    // The window's re-check routine is running.
    bool isRechecking() const;

    static void ResetStaticParams();

private:
    std::optional<engine::CancellationSource> cancellationTokenSource;
    engine::RoutineHandle recheck_;
    engine::Subscription tryAgainClick;
};
