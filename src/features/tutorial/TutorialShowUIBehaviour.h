#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Graphic;
class Image;
class Text;
}  // namespace engine
class ShopElementUIBehaviour;
class TutorialShowElementUIBehaviour;

// The animated hint window: a short demonstration of one farm action
// (planting, harvesting, moving a map object, animal statues) after which
// the continue button fades in. The continue button is the window's back
// button; on the planting tab it also opens the shop. The window is opened
// by choosing its tab (`selectedTab`), which queues it in the registry.
class TutorialShowUIBehaviour : public engine::Component,
                                public BaseUIBehaviour::IPreInitialize,
                                public BaseUIBehaviour::IInitialize,
                                public BaseUIBehaviour::IInitializeByFrame {
public:
    enum class SelectedTab { Plant = 0, Harvest = 1, Moving = 2, AnimalStatue = 3 };

    // How the continue button comes in.
    struct Effect {
        // Fade the button's parts in; without it they are opaque at once.
        bool alpha = false;
        float duration = 0.5f;
        // Progress 0..1 to opacity.
        engine::AnimationCurve easying = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    };

    // The picture of one map object on the moving tab.
    struct UIElementConfig {
        UIElementConfig() = default;
        // A node that is not an object gives every default.
        explicit UIElementConfig(const engine::JSONNode& node);
        // Sizes, places and dresses the picture; zero size or position
        // leaves that as it is, an icon that is not found leaves the picture.
        void Apply(engine::Image* picture) const;

        engine::Vector2 size{};
        engine::Vector2 pos{};
        // Read and kept; the window does not use it.
        int questId = 0;
        std::optional<std::string> imageName;
        bool isUnderBorder = false;
    };

    // The game settings' "tutorial_animated_hint".
    struct WindowConfig {
        WindowConfig() = default;
        // A missing section leaves the record unread.
        explicit WindowConfig(const engine::JSONNode& section);

        bool isInited = false;
        UIElementConfig defaultMapObject;
        // Task name id to its picture.
        std::map<std::string, UIElementConfig> mapObjectByQuest;
    };

    // The registry's animated hint; none before the interface is built.
    static TutorialShowUIBehaviour* Current();
    // Reads "tutorial_animated_hint" of the game settings; without it the
    // previous configuration stays.
    static void InitConfig(const engine::JSONNode& config);
    static void ResetStaticParams();
    static const std::optional<WindowConfig>& windowConfig() { return state.windowConfig; }

    SelectedTab selectedTab() const { return m_SelectedTab; }
    // Shows the tab's title and content and queues the window.
    void selectedTab(SelectedTab tab);
    // The planting tab was opened since the window was made.
    bool wasPlantigShown() const { return m_WasPlantigShown; }

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;
    engine::Routine InitializeByFrame(BaseUIBehaviour& window) override;

    // Brings the continue button in, once per show.
    void StartShowButton();
    // Fades the continue button's parts in with the effect.
    engine::Routine Transition(Effect effect);
    bool isTransitionRunning() const { return m_TransitionRunning; }

    // The task whose map object the moving tab shows; set before choosing it.
    std::string questId;

    engine::Ref<BaseUIBehaviour> baseUI;
    engine::Ref<engine::Text> titleText, shopTitleText, buttonText;
    engine::Ref<engine::GameObject> plantContent, harvestContent, movingContent, animalStatuePanel;
    engine::Ref<engine::Image> mapObjectOverBorder, mapObjectUnderBorder;
    // The crop the planting demonstration takes to the field and grows there.
    engine::Ref<engine::Image> plantSeed, plantCrop;
    engine::Ref<engine::Button> continueButton;
    Effect showEffect;
    std::vector<engine::Ref<ShopElementUIBehaviour>> m_ShopElements;
    // The drawn parts of the continue button, collected when it comes in.
    std::vector<engine::Ref<engine::Graphic>> m_ButtonRenderers;

private:
    struct State {
        std::optional<WindowConfig> windowConfig;
    };
    static inline State state;

    void BuildLook(BaseUIBehaviour& window);
    // The wiring both initialisations share; true when it filled the
    // miniature shop list (whose title follows).
    bool Wire(BaseUIBehaviour& window);
    void SetShopTitle();
    engine::GameObject* Content(SelectedTab tab) const;
    // Exactly the tab's content shows.
    void ShowContentOf(SelectedTab tab);
    TutorialShowElementUIBehaviour* Demonstration(SelectedTab tab) const;
    void OnContinue();

    SelectedTab m_SelectedTab = SelectedTab::Plant;
    bool m_WasPlantigShown = false;
    bool m_Wired = false;
    bool m_TransitionRunning = false;
    engine::RoutineHandle m_Transition;
    std::vector<engine::Subscription> m_Subscriptions;
};
