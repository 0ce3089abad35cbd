#pragma once

#include <algorithm>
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
#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/events/competitions/CompetitionLeaderboardRewardElementUIBehaviour.h"
#include "src/events/competitions/CompetitionLeaderboardUserData.h"
#include "src/events/competitions/CompetitionLeaderboardUserElementUIBehaviour.h"
#include "src/services/Tween.h"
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
    virtual void Initialize() {}
    virtual void SetData(std::shared_ptr<T> newData) { m_Data = std::move(newData); }
    // Each time the list's tab or panel shows.
    virtual void OnShowScrollRect() {}
    virtual void InitElementsPositions() {}
    virtual void UpdateElements() {}
    virtual void UpdateLeaderboardElementData() {}
    virtual float SetLeaderboardElements(bool /*calcPosY*/, float startPosY, float /*margin*/) { return startPosY; }
    virtual void SetElementIndex(Row* /*elementUI*/, int /*index*/) {}
    virtual void UpdateLeaderboardElementPositions() {}
    virtual float GetCurrentOffsetOther() { return 0.0f; }
    virtual void SetScrollRectStartPosition() {}
    virtual void SetScrollRectPositionY(float /*posY*/) {}
    virtual void OnScrollRectScroll(engine::Vector2 /*pos*/) {}
    virtual void StartAnimateToPosition() {}
    virtual float GetScrollRectPosY(int /*position*/, float /*defaultPosY*/) { return 0.0f; }
    virtual void EndAnimatePosition() {}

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
    std::shared_ptr<T> m_Data;
};
