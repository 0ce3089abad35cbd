#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class FillUIBehaviour;

// The full-screen window over the farm while the player sails to an island
// and while the farm is built again on the way back: the travel picture, a
// loading bar the travel routines drive, and a line of text under it.
//
// Its look is the client's own rather than a template from the farm's
// bundles: those are unloaded while the player is away and come back only
// part-way through the rebuild this window covers. The picture is asked for
// at each Set and may be missing; the window then shows its plain backdrop.
class TravelAdventureUIBehaviour : public engine::Component, public BaseUIBehaviour::IInitialize {
public:
    // The window's background picture (a window background, missing allowed).
    static constexpr const char* kBackgroundPicture = "uiTravelAdventureBkg";

    // The component on the registry's travel window, initialised; null
    // without the registry or the window, which is logged once: the trip
    // goes on without it.
    static TravelAdventureUIBehaviour* Current();
    // The registry's travel window is in its show transition; false without one.
    static bool isShowing();
    // The registry's travel window is on; a missing window reads as on, so
    // it never holds the trip back.
    static bool isActive();

    // Bar at 0 and the background picture, when there is one.
    void Set();
    // The background picture alone, when there is one: on the way back from
    // an island it is in the farm's bundles, which reopen during the rebuild.
    void ShowBackground();
    void Initialize(BaseUIBehaviour& window) override;
    void Hide();

    // The steps of the travel routines, on this window.
    // Measures the bar and shows it empty.
    void InitBar();
    void SetBarActive(bool active);
    void SetBarValue(float value);
    void SetBarMaxValue(float value);
    void SetText(const std::string& text);
    // Queued like every window, through its show transition.
    void Show();
    // Switched on or off at once, without a transition.
    void SetActive(bool active);

    engine::Ref<engine::Image> background;
    engine::Ref<FillUIBehaviour> loadingProgressSlider;
    engine::Ref<engine::Text> loadingProgressText;
    engine::Ref<BaseUIBehaviour> baseUI;

    static void ResetStaticParams();

private:
    void BuildBody(BaseUIBehaviour& window);

    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
