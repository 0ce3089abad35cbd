#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "engine/core/AnimationCurve.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIElementConfig.h"
#include "src/ui/UIImageElementConfig.h"
#include "src/ui/UITextElementConfig.h"

namespace engine {
class Animation;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

// The window part of a full-screen slide: a picture with an optional second,
// animated picture (steam), a caption and an optional character name. The
// first-run tutorial plays its slide show on the registry's two slide windows
// in turn, the next opening as the previous one starts to close.
//
// An animated slide (SetData) zooms its picture from its start to its end
// scale, fades its captions in after a delay, waits, and closes itself; the
// back button closes it earlier. Either way it closes once. A plain slide
// (Set) shows a text and a picture and stays until its back button.
class SlideUIBehaviour : public engine::Component,
                         public BaseUIBehaviour::IPreInitialize,
                         public BaseUIBehaviour::IInitialize {
public:
    static constexpr const char* kSlideDataAsset = "TextAssets/tutorial_slide_data";
    // The bundle the second pictures' clips come from.
    static constexpr const char* kAnimationBundle = "ui";

    // One slide of the slide asset.
    class SlideData {
    public:
        explicit SlideData(const engine::JSONNode& json);

        // Every slide of the slide asset, in show order; empty when the asset
        // is missing, does not parse or has no "slides" array. Also takes the
        // camera time after the slides.
        static std::vector<SlideData> GetDatas();

        ConfigData::UIImageElementConfig backgroundImage;
        std::optional<ConfigData::UIImageElementConfig> secondImage;
        std::optional<std::string> secondImageAnimationName;
        bool hasbackgroundMainRect = false;
        engine::RectInt backgroundMainRect{};
        std::optional<std::string> descriptionLocaleText;
        ConfigData::UIElementConfig descriptionPanel;
        ConfigData::UITextElementConfig descriptionTextConfig;
        std::optional<std::string> characterNameText;
        std::optional<ConfigData::UITextElementConfig> characterNameTextConfig;
        std::optional<ConfigData::UIElementConfig> characterNamePanel;
        engine::Vector2 startScale{1.0f, 1.0f};
        engine::Vector2 endScale{1.0f, 1.0f};
        float imageAnimTime = 5.0f;
        float textAnimTime = 0.5f;
        float textDelayTime = 1.0f;
        float afterAnimDelayTime = 2.0f;
    };

    SlideUIBehaviour() = default;

    // --- scene settings ----------------------------------------------------
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> descriptionPanelImage;
    engine::Ref<engine::RectTransform> descriptionPanel;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Image> steamImage;
    engine::Ref<engine::Animation> steamAnimation;
    engine::Ref<engine::Image> characterNamePanelImage;
    engine::Ref<engine::Text> characterNameText;
    engine::AnimationCurve easingAnimationScale = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve easingAnimationTextAppear = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    // Makes the slide's parts below `body` and fills the settings above:
    // what the farm interface's slide windows are authored with.
    void BuildParts(engine::GameObject& body);

    // --- operations ----------------------------------------------------------
    void PreInitialize(BaseUIBehaviour& ui) override;
    void Initialize(BaseUIBehaviour& ui) override;
    // A plain slide: a text and a picture, no animation.
    void Set(const std::string& description, std::shared_ptr<const engine::Sprite> sprite);
    // An animated slide, started when the window next shows.
    void SetData(const SlideData& data);
    void StartAnimate();
    engine::Routine SlideAnimation();
    void EndScaleAnimation();
    engine::Routine CheckSizeAfterShow();
    void StopAllInnerCoroutines();
    // Closes the slide; once until the next SetData.
    void Hide();

    // --- run-time state --------------------------------------------------------
    engine::Ref<BaseUIBehaviour> baseUI;
    std::optional<SlideData> slideData;
    bool needAnimation = false;
    bool needResizeAfterShowCoroutine = false;
    bool isOnScaleAnimation = false;
    float backgroundPosMargin = 0.0f;
    bool isHideTriggered = false;
    engine::RoutineHandle mainAnimationCoroutine;
    engine::RoutineHandle scaleAnimationCoroutine;
    engine::RoutineHandle descriptionTextAnimationCoroutine;
    engine::RoutineHandle descriptionPanelAnimationCoroutine;
    engine::RoutineHandle characterNameTextAnimationCoroutine;
    engine::RoutineHandle characterNamePanelAnimationCoroutine;

    // The tutorial's camera move after the last slide lasts at least this long.
    static float delayTimeAfterSlides() { return state.delayTimeAfterSlides; }
    static void ResetStaticParams();

private:
    struct State {
        float delayTimeAfterSlides = 1.0f;
    };
    static State state;

    void FitBackgroundMainRect(const SlideData& data);
    void ApplyCharacterName(const SlideData& data);
    engine::RectTransform* CharacterNamePanelRect() const;

    engine::Subscription m_BackClick;
    engine::Subscription m_ShowAction;
    engine::Subscription m_HideCallback;
};
