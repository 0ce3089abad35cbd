#pragma once

#include <memory>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/ui/BaseWindowPrefabUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class CoopEventResultWindowElementUI;

// The weekly results window's body, made from the template
// "CoopEventResultWindowPrefabUI": a chapter per week and a total chapter,
// paged with the previous and next buttons, the chapter body fading from one
// chapter to the next. It shows the event object's results record and waits
// for it while it loads.
class CoopEventResultWindowPrefabUI : public BaseWindowPrefabUIBehaviour {
public:
    void Initialize(const InitData& data) override;
    void OnStartHide() override;

    // Binds the event object's results record and shows it, or the loading
    // indicator until it arrives.
    void Set();
    void CheckLoadingData();
    // -1 the total chapter, else a week's position; out of range is the total.
    void SetSelectedChapter(int newIndex);
    void PrevChapterButtonClick();
    void NextChapterButtonClick();

    engine::Ref<engine::Text> windowTitleText;
    engine::Ref<engine::Button> prevChapterButton, nextChapterButton;
    engine::Ref<CoopEventResultWindowElementUI> currentElementUI;
    engine::Ref<CoopEventResultWindowElementUI> animatedElementUI;
    engine::Ref<engine::GameObject> loadingGO;
    std::shared_ptr<CoopEventBehaviour::CoopEventResultTotal> resultsData;
    bool isShowAction = false;
    int currentIndex = -1;
    engine::AnimationCurve elementAlphaEasyingOn = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve elementAlphaEasyingOff = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    float elementChangeAnimationDuration = 0.3f;

    // Whether the body waits for the record's load (for the window's close).
    bool IsWaitingForData() const { return m_LoadSubscription.IsConnected(); }

private:
    bool IsLoaded() const { return resultsData && resultsData->isInited; }
    int WeekCount() const { return resultsData ? static_cast<int>(resultsData->weekList.size()) : 0; }

    engine::Subscription m_LoadSubscription;
    engine::Subscription m_PrevClick, m_NextClick;
};
