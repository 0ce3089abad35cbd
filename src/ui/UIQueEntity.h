#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "src/ui/UIManager.h"

class BaseUIBehaviour;

// One of the registry's three first-in-first-out window queues. A queue has
// at most one window on screen: the next waiting request is shown only after
// the shown window has finished hiding and the frames between two windows
// have passed. Only the registry calls these steps.
//
// States: idle (no showingBaseUI), reserved (window chosen, frame wait
// running), showing (window shown or in its transitions), paused (held by the
// "event" queue; it may still show a window until its back button closed it).
//
// Whatever happens to the waiting list or the shown window, a queue never
// stays reserved or showing for a window that is gone: the frame wait
// re-reads its head when it ends, and a shown window that is switched off or
// destroyed without its hide frees the queue as its hide would.
class UIQueEntity {
public:
    UIQueEntity(UIManager& registry, int typeId);
    UIQueEntity(const UIQueEntity&) = delete;
    UIQueEntity& operator=(const UIQueEntity&) = delete;

    int typeId() const { return m_TypeId; }

    // Waiting requests, oldest first; the same name may wait several times.
    std::deque<UIManager::Elem> openQue;
    // The window shown now, or reserved to be shown after the frame wait.
    engine::Ref<BaseUIBehaviour> showingBaseUI;
    bool m_IsPaused = false;
    // Asked to show its next window with none waiting.
    engine::Event<> OnQueEmpty;
    // A window was shown.
    engine::Event<> OnQueShow;

    // Appends the request; shows it when the queue is idle, and the second
    // slide window even while another is shown.
    void Add(const UIManager::Elem& elem);
    // Nothing while paused; the head request when one waits; else OnQueEmpty.
    void Show();
    // Shows the head request at once.
    void ShowStep2();
    // Held by `byQue` (the "event" queue): presses the shown window's back
    // button and resumes when `byQue` runs dry.
    void PauseQue(UIQueEntity& byQue);
    void Clear();
    // Every waiting request of that name; the shown window stays.
    void RemoveWindow(const std::string& name);

    // Forgets everything: the queue as the start-up makes it.
    void Reset();

    bool isIdle() const;
    // The frame wait before the next window is running.
    bool isReserved() const { return m_Reserved; }

private:
    friend class UIManager;

    // Shows that request's window now; false (request dropped, logged) when
    // the window is gone.
    bool ShowNow(const UIManager::Elem& elem, bool fromHead);
    void WatchShownWindow(BaseUIBehaviour& window);
    void OnWindowGone(BaseUIBehaviour* window);
    void StartNextWindow();
    engine::Routine NextWindowRoutine(std::uint64_t generation);
    void Free();

    UIManager& m_Registry;
    int m_TypeId;
    bool m_Reserved = false;
    // Bumped whenever a wait becomes stale (the queue was freed or shown).
    std::uint64_t m_Generation = 0;
    // The window the hide handlers wait for; never dereferenced after its end.
    const BaseUIBehaviour* m_Watched = nullptr;
    engine::Subscription m_HideHandler;
    engine::Subscription m_GoneHandler;
    engine::Subscription m_ResumeHandler;
};
