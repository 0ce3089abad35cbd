#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "src/ui/BaseUIBehaviour.h"

// The start screen: game logo, a background picture the server can change
// for the next start, the loading bar and a line of text under it. Headless:
// it keeps what a drawn window would show, so the executable and tests read it.
//
// The end of loading does not cut the start screen away: it fades out over
// its hide transition, the farm coming up through it, and only when the
// fade has ended does the window leave the screen and let go of its
// background picture. A transition of no length (the resume from a pause
// asks for one) hides it at once.
class PreloaderUIBehaviour : public engine::Component {
public:
    PreloaderUIBehaviour();

    // Stored-settings key of the background picture's suffix.
    static constexpr const char* KEY_BACKGROUND = "preloader_background_image";
    static constexpr const char* BACKGROUND_PREFIX = "appPreloaderBkg";

    // The bar (a fill between 0 and maxValue, shown clamped to 0..1).
    float value = 0.f;
    float maxValue = 1.f;
    bool progressVisible = false;
    float Fraction() const;

    std::string loadingProgressText;
    std::string uidText;
    bool uidTextVisible = false;
    bool logoShown = false;
    // On the screen: from a show until the hide transition has ended.
    bool shown = false;
    // How opaque the window is drawn: 1 at rest, falling to 0 as it hides.
    float alpha = 1.f;
    // The fade that ends the loading.
    BaseUIBehaviour::Effect hideEffect = DefaultHideEffect();
    // When the hide transition has ended (the window is off the screen).
    engine::Event<> HideCallback;
    // Name of the background picture chosen by the last Set.
    std::string backgroundName;
    engine::Vector2 backgroundSize;
    engine::Vector2 backgroundPosition;
    engine::Vector2 logoPosition;

    // Logo, background picture and sizing; every show of the window.
    void Set(float canvasHeight = 1240.f);
    void UpdateBackgroundSize(float canvasHeight);
    // Stores the picture's suffix for the next start and saves the store.
    static void UpdateBackgroundImage(const std::string& name);
    // Puts the window up at once, at rest (a running hide is given up), and
    // lays out logo and picture as every show does.
    void Show(float canvasHeight = 1240.f);
    // Clears and hides the logo at once and starts the hide transition; a
    // window that is not shown has none.
    void Hide();
    bool isHiding() const { return m_Hiding; }

    static BaseUIBehaviour::Effect DefaultHideEffect();

protected:
    void OnDisable() override;

private:
    engine::Routine HideTransition(std::uint64_t generation);
    void EndHide();

    bool m_Hiding = false;
    std::uint64_t m_HideGeneration = 0;
    engine::Subscription m_ClearBackground;
};
