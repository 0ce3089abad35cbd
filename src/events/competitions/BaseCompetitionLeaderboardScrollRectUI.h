#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "engine/core/Wait.h"
#include "engine/core/AnimationCurve.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/events/competitions/CompetitionLeaderboardRewardElementUIBehaviour.h"
#include "src/events/competitions/CompetitionLeaderboardUserData.h"
#include "src/events/competitions/CompetitionLeaderboardUserElementUIBehaviour.h"
#include "src/services/Tween.h"
#include "src/services/TweenLine.h"
#include "src/ui/UIManager.h"

// The scroll view of a competition's leaderboard over a model type T: one
// header per prize band followed by the band's places, then the remaining
// places. The rows are a fixed pool under the content, laid out once; every
// showing re-binds them in place order and, when the player's place changed
// since the list last showed it, scrolls from the old place to the new one
// while the player's own row stays pinned inside the view.
//
// The scroll animation runs on the window registry's object (it outlives a
// window's hide); it reaches the list through a Ref and the list stops it
// when it goes.
template <typename T>
class BaseCompetitionLeaderboardScrollRectUI : public engine::Component {
public:
    using UserRow = CompetitionLeaderboardUserElementUIBehaviour;
    using RewardRow = CompetitionLeaderboardRewardElementUIBehaviour;
    using Row = CompetitionLeaderboardBaseElementUIBehaviour;

    // Template names of the parts the list finds when a window body set none.
    static constexpr const char* kContentName = "Content";
    // Top and bottom margin, and the gap between rows.
    static constexpr float kMargin = 10.0f;

    const std::shared_ptr<T>& data() const { return m_Data; }

    // Collects the pools and hooks the view's scroll; once, when the window
    // body is made.
    virtual void Initialize() {
        engine::GameObject& root = gameObject();
        if (!scrollRect) {
            scrollRect = root.GetComponent<engine::ScrollRect>();
        }
        if (!scrollRect) {
            scrollRect = root.GetComponentInChildren<engine::ScrollRect>(true);
        }
        engine::ScrollRect* view = scrollRect.Get();
        if (!scrollRectRT) {
            scrollRectRT = engine::RectTransform::Find(view != nullptr ? view->gameObject() : root);
        }
        if (!leaderboardContentRectTransform) {
            leaderboardContentRectTransform = view != nullptr && view->content() != nullptr
                                                  ? view->content()
                                                  : FindContent(root);
        }
        if (!leaderboardContentEasying) {
            leaderboardContentEasying = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
        }
        if (view != nullptr) {
            view->SetContent(leaderboardContentRectTransform.Get());
            view->SetHorizontal(false);
            view->SetVertical(true);
        }
        if (const engine::RectTransform* rect = scrollRectRT.Get()) {
            const engine::Rect area = rect->rect();
            scrollRectSize = {area.width, area.height};
        }
        if (m_IsInitialized) {
            return;
        }
        m_IsInitialized = true;
        if (engine::RectTransform* content = leaderboardContentRectTransform.Get()) {
            for (UserRow* row : content->gameObject().template GetComponentsInChildren<UserRow>(true)) {
                leaderboardUserElements.emplace_back(row);
            }
            for (RewardRow* row : content->gameObject().template GetComponentsInChildren<RewardRow>(true)) {
                leaderboardRewardElements.emplace_back(row);
            }
        }
        const engine::Ref<BaseCompetitionLeaderboardScrollRectUI> self(this);
        for (const engine::Ref<UserRow>& row : leaderboardUserElements) {
            row->Initialize();
            row->onVisitStarted = [self] {
                if (BaseCompetitionLeaderboardScrollRectUI* list = self.Get(); list != nullptr && list->onVisitAction) {
                    list->onVisitAction();
                }
            };
        }
        for (const engine::Ref<RewardRow>& row : leaderboardRewardElements) {
            row->Initialize();
        }
        if (view != nullptr) {
            m_ScrollSubscription = view->onValueChanged().Subscribe([self](engine::Vector2 pos) {
                if (BaseCompetitionLeaderboardScrollRectUI* list = self.Get()) {
                    list->OnScrollRectScroll(pos);
                }
            });
        }
    }

    virtual void SetData(std::shared_ptr<T> newData) {
        m_Data = std::move(newData);
        if (m_Data && !isMainDataInited) {
            InitElementsPositions();
        }
    }

    // Each time the list's tab or panel shows.
    virtual void OnShowScrollRect() {
        StopAnimation();
        UpdateElements();
        StartAnimateToPosition();
    }

    // The one layout of the list's life.
    virtual void InitElementsPositions() {
        elementList.clear();
        elementsDefaultPositionsDict.clear();
        userElementsInElementListPositionsDict.clear();
        const float height = -SetLeaderboardElements(true, -kMargin, kMargin);
        scrollRectContentHeight = height;
        if (engine::RectTransform* content = leaderboardContentRectTransform.Get()) {
            content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
        }
        isMainDataInited = true;
    }

    // Re-binds the rows and rebuilds the display order; rows keep their places.
    virtual void UpdateElements() {
        elementList.clear();
        SetLeaderboardElements(false, 0.0f, 0.0f);
    }

    virtual void UpdateLeaderboardElementData() { SetLeaderboardElements(false, 0.0f, 0.0f); }

    // Binds the rows; returns the next free vertical position.
    virtual float SetLeaderboardElements(bool /*calcPosY*/, float startPosY, float /*margin*/) { return startPosY; }

    virtual void SetElementIndex(Row* elementUI, int index) {
        if (elementUI == nullptr || index < 0) {
            return;
        }
        const engine::Ref<Row> row(elementUI);
        const auto at = static_cast<std::size_t>(index);
        if (at < elementList.size() && elementList[at] == row) {
            return;
        }
        if (const auto it = std::find(elementList.begin(), elementList.end(), row); it != elementList.end()) {
            elementList.erase(it);
        }
        elementList.insert(elementList.begin() + static_cast<std::ptrdiff_t>(std::min(at, elementList.size())), row);
    }

    // Lays the rows out from the top and keeps the player's row inside the view.
    virtual void UpdateLeaderboardElementPositions() {
        currentOffsetOther = GetCurrentOffsetOther();
        float y = -kMargin;
        for (std::size_t i = 0; i < elementList.size(); ++i) {
            Row* row = elementList[i].Get();
            if (row == nullptr) {
                continue;
            }
            const int index = static_cast<int>(i);
            if (index == changePositionTop) {
                y = row->SetNewPositionY(y + currentOffsetOther, kMargin);
            } else {
                y = row->SetNewPositionY(y, kMargin);
                if (index == changePositionBottom) {
                    y -= currentOffsetOther;
                }
            }
        }
        const engine::RectTransform* content = leaderboardContentRectTransform.Get();
        m_LaidOutContentY = content != nullptr ? content->anchoredPosition().y : 0.0f;
        UserRow* my = myElementUI.Get();
        if (my == nullptr || content == nullptr) {
            return;
        }
        const float c = m_LaidOutContentY;
        float r = my->PositionY();
        const float h = my->Height();
        const float view = scrollRectSize.y;
        if (c + r > 0.0f) {
            r = -c;
        } else if (c + r - h < -view) {
            r = h - view - c;
        }
        my->SetNewPositionY(r, kMargin);
    }

    // No extra offset for the moved range in this list.
    virtual float GetCurrentOffsetOther() {
        currentOffsetMy = 0.0f;
        return 0.0f;
    }

    virtual void SetScrollRectStartPosition() {
        SetScrollRectPositionY(GetScrollRectPosY(changePositionStart, 0.0f));
        UpdateLeaderboardElementPositions();
    }

    virtual void SetScrollRectPositionY(float posY) {
        if (engine::ScrollRect* view = scrollRect.Get()) {
            view->StopMovement();
        }
        if (engine::RectTransform* content = leaderboardContentRectTransform.Get()) {
            const engine::Vector2 at = content->anchoredPosition();
            content->SetAnchoredPosition({at.x, posY});
        }
    }

    virtual void OnScrollRectScroll(engine::Vector2 /*pos*/) { UpdateLeaderboardElementPositions(); }

    virtual void StartAnimateToPosition() {
        if (!myUserData) {
            ForgetChange();
            UpdateLeaderboardElementPositions();
            return;
        }
        const int current = myUserData->positionCurrent;
        const auto finish = userElementsInElementListPositionsDict.find(current);
        if (finish == userElementsInElementListPositionsDict.end() || !myElementUI) {
            // The player's place has no row: the list shows without the scroll.
            ForgetChange();
            UpdateLeaderboardElementPositions();
            return;
        }
        if (lastAnimatedPosition == current) {
            changePositionTop = -1;
            changePositionBottom = -1;
            changePositionStart = finish->second;
            changePositionFinish = finish->second;
            SetScrollRectStartPosition();
            return;
        }
        const auto start = userElementsInElementListPositionsDict.find(myUserData->positionPrev);
        changePositionStart = start != userElementsInElementListPositionsDict.end() ? start->second : finish->second;
        changePositionFinish = finish->second;
        changePositionTop = std::min(changePositionStart, changePositionFinish);
        changePositionBottom = std::max(changePositionStart, changePositionFinish);
        SetScrollRectStartPosition();
        UIManager* registry = UIManager::Singleton();
        engine::Component* runner = registry != nullptr ? static_cast<engine::Component*>(registry) : this;
        m_IsAnimating = true;
        const engine::RoutineHandle handle = runner->StartRoutine(AnimateToPositionCoroutine());
        m_AnimationRunner = engine::Ref<engine::Component>(runner);
        m_AnimationHandle = handle;
        if (m_IsAnimating) {
            animationToPositionCoroutine = handle;
        }
    }

    // Where the content stands with the row of that display index centred,
    // clamped to the content's ends.
    virtual float GetScrollRectPosY(int position, float defaultPosY) {
        const auto at = elementsDefaultPositionsDict.find(position);
        if (at == elementsDefaultPositionsDict.end()) {
            return defaultPosY;
        }
        const float y = at->second;
        const UserRow* my = myElementUI.Get();
        const float h = my != nullptr ? my->Height() : 0.0f;
        const float c = scrollRectContentHeight;
        const float view = scrollRectSize.y;
        if (y + c - h / 2.0f - view / 2.0f <= 0.0f) {
            // A content shorter than the view stays at its start.
            return std::max(0.0f, c - view);
        }
        if (y + view / 2.0f - h / 2.0f >= 0.0f) {
            return 0.0f;
        }
        return h / 2.0f - y - view / 2.0f;
    }

    virtual engine::Routine AnimateToPositionCoroutine() {
        return AnimateToPosition(engine::Ref<BaseCompetitionLeaderboardScrollRectUI>(this));
    }

    // One binding of the rows at the scroll's end: a second would only set
    // the same rows again.
    virtual void EndAnimatePosition() { UpdateElements(); }

    // Whether the scroll to the player's place still runs.
    bool IsAnimating() const { return m_IsAnimating; }

    // A visit from one of the rows is about to hide the windows.
    std::function<void()> onVisitAction;

    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> scrollRectRT;
    engine::Ref<UserRow> myElementUI;
    engine::Ref<engine::RectTransform> leaderboardContentRectTransform;
    Tween::Easing leaderboardContentEasying;
    std::vector<engine::Ref<UserRow>> leaderboardUserElements;
    std::vector<engine::Ref<RewardRow>> leaderboardRewardElements;
    engine::Vector2 scrollRectSize{};
    float scrollRectContentHeight = 0.0f;
    std::vector<engine::Ref<Row>> elementList;
    std::map<int, float> elementsDefaultPositionsDict;
    std::map<int, int> userElementsInElementListPositionsDict;
    float animationScrollSpeed = 2000.0f;
    int changePositionTop = -1;
    int changePositionBottom = -1;
    int changePositionStart = -1;
    int changePositionFinish = -1;
    float currentOffsetOther = 0.0f;
    float currentOffsetMy = 0.0f;
    engine::RoutineHandle animationToPositionCoroutine;
    int lastAnimatedPosition = 0;
    bool isMainDataInited = false;
    std::shared_ptr<CompetitionLeaderboardUserData> myUserData;

protected:
    // The scroll's routine and its last frame stop; they run on the window
    // registry's object and would outlive the list.
    void StopAnimation() {
        if (animationToPositionCoroutine.IsValid()) {
            StopRunning();
            animationToPositionCoroutine = {};
            EndAnimatePosition();
        }
        StopRunning();
    }

    void OnDestroy() override {
        StopRunning();
        animationToPositionCoroutine = {};
    }

    // The view's own moves raise its scroll event; the content moved from
    // outside (the scroll animation) is laid out here, once a frame.
    void LateUpdate() override {
        const engine::RectTransform* content = leaderboardContentRectTransform.Get();
        if (content != nullptr && isMainDataInited && content->anchoredPosition().y != m_LaidOutContentY) {
            UpdateLeaderboardElementPositions();
        }
    }

    std::shared_ptr<T> m_Data;

private:
    static engine::RectTransform* FindContent(engine::GameObject& root) {
        for (engine::GameObject* child : root.children()) {
            if (child->name() == kContentName) {
                return engine::RectTransform::Find(*child);
            }
            if (engine::RectTransform* found = FindContent(*child)) {
                return found;
            }
        }
        return nullptr;
    }

    void ForgetChange() {
        changePositionTop = -1;
        changePositionBottom = -1;
        changePositionStart = -1;
        changePositionFinish = -1;
    }

    void StopRunning() {
        if (engine::Component* runner = m_AnimationRunner.Get()) {
            runner->StopRoutine(m_AnimationHandle);
        }
        m_AnimationRunner.Reset();
        m_AnimationHandle = {};
        m_IsAnimating = false;
    }

    static engine::Routine AnimateToPosition(engine::Ref<BaseCompetitionLeaderboardScrollRectUI> self) {
        BaseCompetitionLeaderboardScrollRectUI* list = self.Get();
        if (list == nullptr) {
            co_return;
        }
        const int current = list->myUserData ? list->myUserData->positionCurrent : list->lastAnimatedPosition;
        engine::RectTransform* content = list->leaderboardContentRectTransform.Get();
        if (list->myElementUI && content != nullptr) {
            const float from = content->anchoredPosition().y;
            const float to = list->GetScrollRectPosY(list->changePositionFinish, from);
            list->lastAnimatedPosition = current;
            const float speed = list->animationScrollSpeed;
            const float time = speed > 0.0f ? std::fabs(to - from) / speed : 0.0f;
            const engine::Vector3 start = content->localPosition();
            const engine::Vector3 end{start.x, start.y + (to - from), 0.0f};
            co_await Tween::Move(time, engine::Ref<engine::Transform>(content),
                                 std::make_shared<Tween::Line>(engine::Vector3{start.x, start.y, 0.0f}, end),
                                 list->leaderboardContentEasying, {}, 0.0f, true);
        } else {
            list->lastAnimatedPosition = current;
        }
        list = self.Get();
        if (list == nullptr) {
            co_return;
        }
        list->animationToPositionCoroutine = {};
        list->m_IsAnimating = false;
        co_await engine::NextFrame();
        list = self.Get();
        if (list == nullptr) {
            co_return;
        }
        list->m_AnimationRunner.Reset();
        list->m_AnimationHandle = {};
        list->EndAnimatePosition();
    }

    engine::Subscription m_ScrollSubscription;
    engine::Ref<engine::Component> m_AnimationRunner;
    engine::RoutineHandle m_AnimationHandle;
    bool m_IsAnimating = false;
    bool m_IsInitialized = false;
    float m_LaidOutContentY = 0.0f;
};
