#include "src/ui/UIQueEntity.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/ui/Image.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/features/quests/LevelUpUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/SlideUIBehaviour.h"

namespace {

// After the level-up window the next window waits a little longer, so that
// its rewards have flown before anything else comes up.
constexpr float kAfterLevelUpDelay = 0.6f;

int FramesBetweenWindows() {
    return MainManager::settings ? MainManager::settings->wait_frame_count_between_two_windows : 2;
}

bool ClearQueuesAfterLevelUp() {
    return MainManager::settings ? MainManager::settings->is_clear_window_queue_after_level_up : true;
}

}  // namespace

UIQueEntity::UIQueEntity(UIManager& registry, int typeId) : m_Registry(registry), m_TypeId(typeId) {}

bool UIQueEntity::isIdle() const {
    return !m_Reserved && !showingBaseUI;
}

void UIQueEntity::Add(const UIManager::Elem& elem) {
    openQue.push_back(elem);
    if (isIdle()) {
        Show();
        return;
    }
    const SlideUIBehaviour* slide2 = m_Registry.slideUI2.Get();
    if (slide2 != nullptr && slide2->gameObject().name() == elem.name_id && !m_IsPaused) {
        // The second slide comes up over the first at once: that request, not
        // whichever waits at the head.
        openQue.pop_back();
        ShowNow(elem, false);
    }
}

void UIQueEntity::Show() {
    if (m_IsPaused) {
        return;
    }
    if (!openQue.empty()) {
        ShowStep2();
    } else {
        OnQueEmpty.Emit();
    }
}

void UIQueEntity::ShowStep2() {
    while (!openQue.empty()) {
        const UIManager::Elem head = openQue.front();
        if (ShowNow(head, true)) {
            return;
        }
    }
    Free();
    OnQueEmpty.Emit();
}

bool UIQueEntity::ShowNow(const UIManager::Elem& elem, bool fromHead) {
    if (fromHead) {
        openQue.pop_front();
    }
    BaseUIBehaviour* window = m_Registry.GetBaseUI(elem.name_id);
    if (window == nullptr) {
        engine::Log::Warning("window \"", elem.name_id, "\" is gone; its request is dropped");
        return false;
    }
    ++m_Generation;
    m_Reserved = false;
    showingBaseUI = window;
    WatchShownWindow(*window);
    window->Show();
    OnQueShow.Emit();
    return true;
}

void UIQueEntity::WatchShownWindow(BaseUIBehaviour& window) {
    // The handlers compare the window itself: a destroyed one reads as null
    // through a reference, yet its end must still free the queue.
    BaseUIBehaviour* shown = &window;
    m_Watched = shown;
    m_HideHandler = window.HideCallback.Subscribe([this, shown]() { OnWindowGone(shown); });
    m_GoneHandler = window.ClosedWithoutHide.Subscribe([this, shown]() {
        engine::Log::Info("window \"", shown->gameObject().name(),
                          "\" left the screen without its hide; its queue moves on");
        OnWindowGone(shown);
    });
}

void UIQueEntity::OnWindowGone(BaseUIBehaviour* window) {
    // Only the window this queue names frees it: a window it showed before
    // (the first slide under the second) closing later changes nothing.
    if (window == nullptr || window != m_Watched) {
        return;
    }
    Free();
    if (window->gameObject().name() == m_Registry.LevelUpWindowName()) {
        if (ClearQueuesAfterLevelUp()) {
            // Closing the level-up window empties every queue; nothing follows.
            return;
        }
        const engine::Ref<UIManager> registry(&m_Registry);
        const int typeId = m_TypeId;
        m_Registry.StartRoutine(MainManager::DelayedInvoke(
            [registry, typeId]() {
                if (UIManager* ui = registry.Get()) {
                    if (UIQueEntity* queue = ui->GetUIQue(typeId); queue != nullptr && queue->isIdle()) {
                        queue->Show();
                    }
                }
            },
            kAfterLevelUpDelay));
        return;
    }
    StartNextWindow();
}

void UIQueEntity::StartNextWindow() {
    m_Registry.StartRoutine(NextWindowRoutine(m_Generation));
}

engine::Routine UIQueEntity::NextWindowRoutine(std::uint64_t generation) {
    if (generation != m_Generation || !isIdle() || m_IsPaused) {
        co_return;
    }
    BaseUIBehaviour* window = nullptr;
    while (!openQue.empty() && window == nullptr) {
        window = m_Registry.GetBaseUI(openQue.front().name_id);
        if (window == nullptr) {
            engine::Log::Warning("window \"", openQue.front().name_id, "\" is gone; its request is dropped");
            openQue.pop_front();
        }
    }
    if (window == nullptr) {
        OnQueEmpty.Emit();
        co_return;
    }
    // Reserved at once, so that no other request starts this queue meanwhile.
    showingBaseUI = window;
    m_Reserved = true;
    const std::uint64_t reservation = ++m_Generation;
    if (engine::Image* curtain = window->curtainImage.Get()) {
        curtain->SetEnabled(true);
        if (window->showEffect.movement == BaseUIBehaviour::Effect::Side::Center &&
            !MainManager::block_curtain_hide) {
            curtain->SetCanvasAlpha(0.0f);
        }
    }
    if (window->hudButtonsHideType != HudUIBehaviour::ButtonsHideType::Ignore) {
        if (HudUIBehaviour* hud = m_Registry.hudUI.Get()) {
            hud->UpdateButtonsVisibility(window->hudButtonsHideType);
        }
    }
    const engine::Ref<BaseUIBehaviour> reserved(window);
    for (int left = FramesBetweenWindows(); left > 0; --left) {
        co_await engine::EndOfFrame();
        if (reservation != m_Generation) {
            // Shown or freed meanwhile: this wait no longer speaks for the queue.
            co_return;
        }
    }
    m_Reserved = false;
    BaseUIBehaviour* head = openQue.empty() ? nullptr : m_Registry.GetBaseUI(openQue.front().name_id);
    if (BaseUIBehaviour* chosen = reserved.Get();
        chosen != nullptr && chosen != head && !chosen->isActive()) {
        // Its request was removed during the wait: the curtain lit for it goes.
        if (engine::Image* curtain = chosen->curtainImage.Get()) {
            curtain->SetEnabled(false);
            curtain->SetCanvasAlpha(1.0f);
        }
    }
    if (m_IsPaused || openQue.empty()) {
        // Held by the "event" queue, or emptied during the wait: idle, the
        // waiting requests (if any) stay for later.
        Free();
        if (!m_IsPaused) {
            OnQueEmpty.Emit();
        }
        co_return;
    }
    showingBaseUI.Reset();
    ShowStep2();
}

void UIQueEntity::PauseQue(UIQueEntity& byQue) {
    if (m_IsPaused || isIdle()) {
        return;
    }
    m_IsPaused = true;
    if (!m_Reserved) {
        if (BaseUIBehaviour* shown = showingBaseUI.Get()) {
            // Closed the way the player would; it is not put back.
            shown->PressBackButton();
        }
    }
    m_ResumeHandler = byQue.OnQueEmpty.Subscribe([this]() {
        m_ResumeHandler.Unsubscribe();
        m_IsPaused = false;
        // A window without a back button may still be up: it keeps its
        // queue until it hides.
        if (isIdle()) {
            Show();
        }
    });
}

void UIQueEntity::Clear() {
    openQue.clear();
}

void UIQueEntity::RemoveWindow(const std::string& name) {
    std::erase_if(openQue, [&name](const UIManager::Elem& elem) { return elem.name_id == name; });
}

void UIQueEntity::Free() {
    showingBaseUI.Reset();
    m_Watched = nullptr;
    m_Reserved = false;
    ++m_Generation;
    m_HideHandler.Unsubscribe();
    m_GoneHandler.Unsubscribe();
}

void UIQueEntity::Reset() {
    Free();
    openQue.clear();
    m_IsPaused = false;
    m_ResumeHandler.Unsubscribe();
    OnQueEmpty.Clear();
    OnQueShow.Clear();
}
