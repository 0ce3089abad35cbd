#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/Subscription.h"
#include "src/services/Tween.h"

namespace engine {
class Button;
class GameObject;
class Image;
class JSONNode;
class RectTransform;
}  // namespace engine

class BalloonSellerEventTask;
class BalloonSellerTaskEventWindowMainPrefabUIBehaviour;
class ItemCountElementUIBehaviour;
class ItemProgressElementUIBehaviour;
class TargetUIBehaviour;

// One row of the balloon seller's task list: the points a task pays and the
// goods it asks for with their progress, or the done face once it is
// claimed. A tap selects the row's task in the window. On a pack refresh the
// rows fold away one after another and come back the same way.
//
// The row's parts come from its template and are found by name when the
// window sets the row up.
class BalloonSellerTaskEventElementUIBehaviour : public engine::Component {
public:
    static constexpr const char* kNormalPanelName = "NormalPanel";
    static constexpr const char* kCompletedPanelName = "CompletedPanel";
    static constexpr const char* kUpdatingPanelName = "UpdatingPanel";
    static constexpr const char* kSelectButtonName = "SelectButton";
    static constexpr const char* kRewardName = "Reward";
    static constexpr const char* kGoodsName = "Goods";  // + 0, 1, 2
    static constexpr const char* kMarkImageName = "MarkImage";
    static constexpr const char* kDoneImageName = "DoneImage";
    static constexpr const char* kDoneTextName = "DoneText";
    static constexpr int kGoods = 3;
    // The template block that sets a row's refresh timings over the defaults.
    static constexpr const char* kValuesBlock = "balloonSellerTaskRow";
    static void ReadTemplateValues(engine::GameObject& object, const engine::JSONNode& block,
                                   engine::ObjectTemplateBuilder::Problems& problems);

    // Binds the row to its window and its place, and its tap to the selection.
    void Initialize(BalloonSellerTaskEventWindowMainPrefabUIBehaviour* mainWindowUI, int taskIndex);
    void ClickToSelectTask();
    void UpdateValues();
    void CheckSelected();
    void AnimationHide();
    void AnimationShow();
    void SetHide();
    void SetShow();
    void AnimationReset();

    // The task the row shows: the window's task at the row's place, read
    // afresh each time (none beyond the pack's list, or without a window).
    BalloonSellerEventTask* task() const;
    int taskIndex() const { return m_TaskIndex; }

    // An item widget on an object of the template: its "Icon" and "Count"
    // children bound (made once; null for no object).
    static ItemCountElementUIBehaviour* BindItemCount(engine::GameObject* object);
    // A goods widget: "Icon", "Count" and the tick "Mark".
    static ItemProgressElementUIBehaviour* BindItemProgress(engine::GameObject* object);

    engine::Ref<engine::GameObject> normalPanel;
    engine::Ref<engine::GameObject> completedPanel;
    engine::Ref<engine::GameObject> updatingPanel;
    engine::Ref<engine::Button> taskSelectButton;
    engine::Ref<TargetUIBehaviour> targetUI;
    engine::Ref<ItemCountElementUIBehaviour> rewardElement;
    std::vector<engine::Ref<ItemProgressElementUIBehaviour>> m_RecipeElements;
    engine::Ref<engine::Image> markImage;
    engine::Ref<engine::RectTransform> rectTransform;
    float animatedTaskRefreshDurationStepDelay = 0.1f;
    float animatedTaskRefreshDurationStepHide = 0.3f;
    float animatedTaskRefreshDurationStepShow = 0.3f;
    Tween::Easing animatedTaskRefreshAlphaEasying;

private:
    void BindParts();
    // The row's scale and fades from `from` to `to` after the row's stagger.
    void Animate(float duration, float from, float to);
    void SetFaded(float scale, float alpha);
    std::vector<engine::Ref<engine::Image>> FadedImages() const;

    engine::Ref<BalloonSellerTaskEventWindowMainPrefabUIBehaviour> mainWindowUI;
    int m_TaskIndex = 0;
    bool m_Bound = false;
    engine::Subscription m_Click;
};
