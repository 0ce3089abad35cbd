/*
 * Hosts a body built from a template inside a window and keeps it in step with that window's show
 * and hide. Set stores the record to show and starts a load, and the start of a show requests one
 * too; the load builds the copy under the container, hands it the window's close and then replays
 * the show events it missed. From then on the window's events, subscribed in Initialize, are
 * forwarded to the body. The in-progress flag lets one load run at a time, while the other flags
 * and the stored name tell whether a body exists, whether its content was set up and which
 * template it came from.
 */
#include "src/ui/BaseWindowUIBehaviour.h"

#include <exception>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/core/MainManager.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIWindowTable.h"

// Clears a window's in-progress mark however its load ends: also when the
// load is dropped before it finishes (its window gone, the engine reset).
namespace BaseWindowPrefabLoad {

struct InProgressMark {
    engine::Ref<BaseWindowUIBehaviour> window;
    ~InProgressMark() {
        // Null once the mark was reset or the window is gone; the flag is then left alone.
        if (BaseWindowUIBehaviour* w = window.Get()) {
            w->isPrefabInitInProgress = false;
        }
    }
};

}  // namespace BaseWindowPrefabLoad

// Remembers the window early, so that Set need not look the component up; the event hooks wait for
// Initialize.
void BaseWindowUIBehaviour::PreInitialize(BaseUIBehaviour& ui) { baseUI = &ui; }

void BaseWindowUIBehaviour::Initialize(BaseUIBehaviour& ui) {
    baseUI = &ui;
    // The handlers hold this reference instead of a bare pointer, so an event that fires after the
    // component is gone does nothing.
    const engine::Ref<BaseWindowUIBehaviour> self(this);
    // A new token drops the one it replaces: each hook is bound once however
    // often the window initialises.
    m_ShowAction = ui.ShowAction.Subscribe([self]() {
        if (BaseWindowUIBehaviour* w = self.Get()) {
            w->OnStartShow();
        }
    });
    m_ShowCallback = ui.ShowCallback.Subscribe([self]() {
        if (BaseWindowUIBehaviour* w = self.Get()) {
            w->OnEndShow();
        }
    });
    m_HideAction = ui.HideAction.Subscribe([self]() {
        if (BaseWindowUIBehaviour* w = self.Get()) {
            w->OnStartHide();
        }
    });
    m_HideCallback = ui.HideCallback.Subscribe([self]() {
        if (BaseWindowUIBehaviour* w = self.Get()) {
            w->OnEndHide();
        }
    });
    if (engine::Button* back = ui.backButton.Get()) {
        m_BackButtonClicks.push_back(back->onClick().Subscribe([self]() {
            if (BaseWindowUIBehaviour* w = self.Get()) {
                w->Close();
            }
        }));
    }
}

// The record is stored first because the steps below may already bring a body up to date with it.
// When a body of the current name is in place, the load ends early and the record reaches that
// body at the next OnStartShow.
void BaseWindowUIBehaviour::Set(std::shared_ptr<const ShowData> data) {
    baseWindowData = std::move(data);
    if (!baseUI) {
        baseUI = GetComponent<BaseUIBehaviour>();
    }
    if (BaseUIBehaviour* window = baseUI.Get(); window != nullptr && !window->isInited()) {
        window->Initialize();
    }
    InitPrefabs();
}

void BaseWindowUIBehaviour::InitPrefabs() {
    // Awaited by nobody: the load runs on its own and ends by itself.
    (void)InitPrefabsAsync();
}

engine::Task<bool> BaseWindowUIBehaviour::InitPrefabsAsync() {
    const engine::Ref<BaseWindowUIBehaviour> self(this);
    // Requests queue here and look again each frame. The flag is tested anew after every wait
    // because another waiting request may have taken it first. The window can be destroyed during
    // a wait, so self is checked before any member is touched.
    while (isPrefabInitInProgress) {
        co_await engine::EndOfFrame();
        if (!self) {
            co_return false;
        }
    }
    // With a body from "A" and prefabName now "B", the old body goes and its flags are cleared, so
    // the check below falls through to a load of "B".
    if (initedPrefabName != prefabName) {
        DropBody();
    }
    if (isPrefabInited) {
        co_return true;
    }
    // Nothing suspends between the end of the wait loop and this line, so two waiting requests
    // cannot both get past it.
    isPrefabInitInProgress = true;
    BaseWindowPrefabLoad::InProgressMark mark{self};
    if (!basePrefabWindow) {
        // Copies, because both fields may change while the load is suspended; the name is compared
        // again afterwards.
        const std::string requested = prefabName;
        const std::string bundle = bundleName;
        auto load = MainManager::LoadPrefabAsync(requested, {}, bundle);
        const std::shared_ptr<const engine::ObjectTemplate> prefab = co_await load;
        if (!self) {
            co_return false;
        }
        // A template for a name asked for before a rename is not used: the
        // request waiting behind this one loads the new name.
        if (prefab && prefabName == requested) {
            CreateBody(*prefab, requested);
        }
    }
    isPrefabInitInProgress = false;
    // Cleared here: a load the hooks below start keeps its own mark.
    mark.window.Reset();
    // False when the load gave nothing, the name changed meanwhile or the body failed to start;
    // with no body in place, the next request loads again.
    isPrefabInited = static_cast<bool>(basePrefabWindow);
    try {
        EndInitializePrefabWindow();
    } catch (const std::exception& e) {
        engine::Log::Error("window \"", gameObject().name(), "\": its body \"", initedPrefabName,
                           "\" failed to take its content: ", e.what());
    } catch (...) {
        engine::Log::Error("window \"", gameObject().name(), "\": its body \"", initedPrefabName,
                           "\" failed to take its content");
    }
    co_return isPrefabInited;
}

bool BaseWindowUIBehaviour::CreateBody(const engine::ObjectTemplate& prefab, const std::string& name) {
    engine::RectTransform* container = Container();
    const engine::ObjectTemplateBuilder::Result built =
        engine::ObjectTemplateBuilder::Build(prefab, container != nullptr ? &container->gameObject() : &gameObject());
    if (built.malformed || built.root == nullptr) {
        engine::Log::Error("window \"", gameObject().name(), "\": the body template \"", name, "\" is not one");
        return false;
    }
    // Kept apart from the body, which may sit deeper in the copy: DropBody needs the root to
    // remove all of it.
    m_PrefabRoot = built.root;
    BaseWindowPrefabUIBehaviour* body = built.root->GetComponentInChildren<BaseWindowPrefabUIBehaviour>(true);
    if (body == nullptr) {
        // A frame without a body: the copy goes, and the next show tries again.
        engine::Object::Destroy(built.root);
        m_PrefabRoot.Reset();
        return false;
    }
    // Must be set before OnCreatePrefab, which reaches the body through this field.
    basePrefabWindow = body;
    try {
        OnCreatePrefab();
    } catch (const std::exception& e) {
        engine::Log::Error("window \"", gameObject().name(), "\": the body \"", name, "\" failed to start: ", e.what());
        DropBody();
        return false;
    } catch (...) {
        engine::Log::Error("window \"", gameObject().name(), "\": the body \"", name, "\" failed to start");
        DropBody();
        return false;
    }
    // Recorded only once the body has started, so the name stands for a body that took its
    // hand-over.
    initedPrefabName = name;
    return true;
}

// Returns the component to its state before any load. The body's own object is destroyed only when
// the copy's root is no longer there.
void BaseWindowUIBehaviour::DropBody() {
    if (engine::GameObject* root = m_PrefabRoot.Get()) {
        engine::Object::Destroy(root);
    } else if (BaseWindowPrefabUIBehaviour* body = basePrefabWindow.Get()) {
        engine::Object::Destroy(&body->gameObject());
    }
    m_PrefabRoot.Reset();
    basePrefabWindow.Reset();
    isPrefabInited = false;
    isPrefabContentInited = false;
    initedPrefabName.clear();
}

// Looks the child up only while the field is unset. May return null, in which case CreateBody
// builds under the window's own object.
engine::RectTransform* BaseWindowUIBehaviour::Container() {
    if (!mainWindowPanelContainer) {
        if (engine::GameObject* body = gameObject().FindChild(UIWindowTable::kWindowBody)) {
            mainWindowPanelContainer = engine::RectTransform::Of(*body);
        }
    }
    return mainWindowPanelContainer.Get();
}

void BaseWindowUIBehaviour::OnCreatePrefab() {
    if (BaseWindowPrefabUIBehaviour* body = basePrefabWindow.Get()) {
        body->Initialize(GetPrefabInitData());
    }
}

BaseWindowPrefabUIBehaviour::InitData BaseWindowUIBehaviour::GetPrefabInitData() {
    const engine::Ref<BaseWindowUIBehaviour> self(this);
    BaseWindowPrefabUIBehaviour::InitData data;
    data.windowPanel = Container();
    // The body's close goes through the same Close as the back button, so the same transition
    // check applies to both.
    data.HideWindowAction = [self]() {
        if (BaseWindowUIBehaviour* w = self.Get()) {
            w->Close();
        }
    };
    return data;
}

// Sets up a body's content once; DropBody clears the flag for the next body. The body is held by
// reference and tested again after each hook, since a hook may destroy it.
void BaseWindowUIBehaviour::EndInitializePrefabWindow() {
    const engine::Ref<BaseWindowPrefabUIBehaviour> body(basePrefabWindow.Get());
    if (!baseUI || !body || !body->isInited || isPrefabContentInited) {
        return;
    }
    BaseUIReInitialize();
    if (body) {
        body->AfterInitialize();
    }
    BaseUIBehaviour* window = baseUI.Get();
    // A body arriving during the show transition gets its data and OnStartShow, and OnEndShow
    // follows from ShowCallback. One arriving when the window is fully shown gets OnEndShow here
    // as well, and one arriving during the hide also gets OnStartHide. For an inactive window
    // nothing is replayed.
    if (window != nullptr && body && window->gameObject().activeSelf()) {
        // A body that arrives while the window is up hears what it missed;
        // what is still to come reaches it through the hooks.
        if (baseWindowData) {
            body->SetData(*baseWindowData);
        }
        if (body) {
            body->OnStartShow();
        }
        if (body && !window->isShowing()) {
            body->OnEndShow();
        }
        if (body && window->isHiding()) {
            body->OnStartHide();
        }
    }
    // Set after the replay, because OnEndShow forwards nothing until then.
    isPrefabContentInited = true;
}

void BaseWindowUIBehaviour::BaseUIReInitialize() {
    BaseUIBehaviour* window = baseUI.Get();
    if (window == nullptr) {
        return;
    }
    if (!window->isInited()) {
        window->Initialize();
        return;
    }
    // An initialised window does not know the new body's lists and graphics yet. The lists come
    // first, then the visuals are collected, which also fits the back button to a close the body
    // may bring.
    for (ScrollRectUIBehaviour* list : window->gameObject().GetComponentsInChildren<ScrollRectUIBehaviour>(true)) {
        if (list->isInited()) {
            list->ReInitialize();
        } else {
            list->Initialize();
        }
    }
    window->UpdateVisuals();
}

// Serves a body already in place; one still loading is brought up to date by
// EndInitializePrefabWindow. SetData may destroy the body, hence the reference checked before the
// second call.
void BaseWindowUIBehaviour::OnStartShow() {
    InitPrefabs();
    if (BaseWindowPrefabUIBehaviour* body = basePrefabWindow.Get()) {
        const engine::Ref<BaseWindowPrefabUIBehaviour> alive(body);
        if (baseWindowData) {
            body->SetData(*baseWindowData);
        }
        if (alive) {
            body->OnStartShow();
        }
    }
}

void BaseWindowUIBehaviour::OnEndShow() {
    BaseWindowPrefabUIBehaviour* body = basePrefabWindow.Get();
    // Without the content check, a body whose set-up is unfinished could hear the end of a show
    // before its start.
    if (body != nullptr && body->isInited && isPrefabContentInited) {
        body->OnEndShow();
    }
}

void BaseWindowUIBehaviour::Close() {
    BaseUIBehaviour* window = baseUI.Get();
    // A close during a running show or hide is ignored, so a second click cannot restart the hide.
    if (window != nullptr && !window->isInTransition()) {
        window->Hide();
    }
}

void BaseWindowUIBehaviour::OnStartHide() {
    if (BaseWindowPrefabUIBehaviour* body = basePrefabWindow.Get()) {
        body->OnStartHide();
    }
}

void BaseWindowUIBehaviour::OnEndHide() {
    if (BaseWindowPrefabUIBehaviour* body = basePrefabWindow.Get()) {
        body->OnEndHide();
    }
}

BaseWindowPrefabUIBehaviour* BaseWindowUIBehaviour::GetBaseWindowPrefab() { return basePrefabWindow.Get(); }
