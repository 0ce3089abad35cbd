#pragma once

#include <optional>
#include <string>

#include "engine/core/CancellationSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"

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

// The full-screen "no internet" / "server not responding" window. The
// component sits on the window's own object, which holds the full-screen
// background picture and, below it, the window body (the scene's window
// base with its transitions): try-again takes the body away while the
// background stays up and the window keeps re-checking the connection; the
// window itself goes away only once a check finds the game host again.
//
// Every reference may be missing; what is missing is skipped.
class NoInternetUIBehaviour : public engine::Component {
public:
    enum class Form { NoInternet, ServerNotResponding };

    // The background's size and anchored position for a canvas of height h:
    // the picture is drawn for a 1240-high canvas and shrinks only below 945.
    struct BackgroundRect {
        engine::Vector2 size;
        engine::Vector2 anchoredPosition;
    };
    static BackgroundRect BackgroundRectFor(float canvasHeight);
    // Applies that rule to `rect` for the current scene's canvas (the farm
    // registry's, the adventure window manager's elsewhere); nothing without one.
    static void PlaceBackground(engine::RectTransform* rect);
    // "appPreloaderBkg" and the suffix the start screen stored for its own
    // background, so the window looks like the screen the game started on.
    static std::string BackgroundName();

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        float checkConnectionInternetInterval = 10.0f;
        float minFpsToShowWindow = 5.0f;
    };
    static State state;

public:
    // Set from the game settings by the connectivity probe.
    static inline float& checkConnectionInternetInterval = state.checkConnectionInternetInterval;
    static inline float& minFpsToShowWindow = state.minFpsToShowWindow;

    ~NoInternetUIBehaviour() override;

    // --- references set up in the scene ---------------------------------
    engine::Ref<engine::Text> titleText, descText;
    engine::Ref<engine::Text> tryAgainButtonText;
    engine::Ref<engine::Text> titleNotRespondingText, descNotRespondingText;
    engine::Ref<engine::Button> tryAgainButton;
    engine::Ref<engine::Image> shadowBackground;
    engine::Ref<engine::RectTransform> backgroundTransform;
    engine::Ref<BaseUIBehaviour> baseUI;
    engine::Ref<Adventures::AdventureUIBaseWindow> baseUIAdventure;

    bool isInited = false;
    bool isLocalizationInited = false;

    // Whether the window's object is active. Switching it tells the sound
    // (a window over the game pauses its ambience and mutes its loops);
    // switching it off also lets the background picture go.
    bool isActive() const;
    void SetActive(bool value);

    // Binds try-again and initialises the scene's window base.
    void Initialize();
    // The five texts from the text table: plainly while the table is not
    // loaded (so the next show sets them again), through the text fitter once
    // it is.
    void InitializeTexts();
    // Shows the window in the form the last completed check calls for, unless
    // CheckShow refuses; either way the window's re-check restarts.
    void Show();
    void Hide();
    // True when the window already shows, outside the farm scene, before the
    // farm's frame-rate meter has measured a frame, or when the measured rate
    // is at least minFpsToShowWindow: a window over a game that barely runs
    // would only slow it further.
    bool CheckShow() const;
    // Restarts the window's own re-check (at most one runs per window): after
    // each interval the control check and a probe; the window hides once the
    // last completed probe found the game host (or its maintenance) and shows
    // otherwise. It runs on while the window shows, and its first pass always.
    void CheckInternet();
    // The try-again button: the body goes away at once and the re-check
    // decides, one interval later, whether it comes back.
    void CheckInternetConnection();
    // Sizes the background for the current scene's canvas.
    void UpdateBackgroundSize();

    // The form the visible texts show.
    Form form() const;
    // The window's re-check routine is running.
    bool isRechecking() const;

    static void ResetStaticParams();

private:
    // The re-check routine itself. It runs outside the window's own routines
    // because the probe restarts it while the window is hidden (its object
    // inactive); it reaches the window through the reference and ends once
    // the window is gone or the token is cancelled.
    static engine::Routine CheckInternetAsync(engine::Ref<NoInternetUIBehaviour> window,
                                              engine::CancellationToken token);
    void StopRecheck();
    void ApplyForm(Form value);

    std::optional<engine::CancellationSource> cancellationTokenSource;
    engine::RoutineHandle recheck_;
    engine::Subscription tryAgainClick;
    Form form_ = Form::NoInternet;
};
