#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/BaseWindowPrefabUIBehaviour.h"

namespace engine {
class GameObject;
class ObjectTemplate;
class RectTransform;
}  // namespace engine

// A window that carries only its frame (the window component beside it, with
// transitions, curtain and back button) and an empty container; its content,
// the body, is a template asset from a bundle, created under the container
// the first time the window needs it and kept for every later show of the
// same template. A change of template name drops the old body for the new.
//
// Use: a concrete window sets `bundleName` (in its Initialize override,
// before calling this one) and `prefabName`, calls Set with its record, then
// asks the registry to show it. The body hears the window's show and hide; a
// body that arrives while the window is already up is brought up to date
// with the events it missed.
//
// Loads of one window are serialised: while one runs, a second request waits
// a frame at a time and then looks again, so there is at most one body and
// one load per window. A load runs on its own (not on the window's object),
// so a body still arrives after the window was hidden; every path out of a
// load, an error included, clears the in-progress mark, so no later request
// waits for ever.
class BaseWindowUIBehaviour : public engine::Component,
                              public BaseUIBehaviour::IInitialize,
                              public BaseUIBehaviour::IPreInitialize {
public:
    using ShowData = BaseWindowPrefabUIBehaviour::ShowData;

    BaseWindowUIBehaviour() = default;

    // Stores the window component.
    void PreInitialize(BaseUIBehaviour& baseUI) final;
    // Stores the window component and binds its show and hide events to the
    // hooks below, each at most once; the back button closes the window.
    void Initialize(BaseUIBehaviour& baseUI) override;
    // Starts a load of the body for `prefabName` and returns at once.
    virtual void InitPrefabs();
    // Completes when a body for the present `prefabName` exists or the
    // attempt has ended.
    virtual engine::Task<bool> InitPrefabsAsync();
    // Lets the window component take in the body's controls.
    virtual void BaseUIReInitialize();
    virtual void OnCreatePrefab();
    virtual BaseWindowPrefabUIBehaviour::InitData GetPrefabInitData();
    // The first content initialisation of a new body, with the replay of
    // the show and hide events it missed.
    virtual void EndInitializePrefabWindow();
    virtual void OnStartShow();
    virtual void OnEndShow();
    // Hides the window, unless its transition runs.
    virtual void Close();
    virtual void OnStartHide();
    virtual void OnEndHide();
    virtual BaseWindowPrefabUIBehaviour* GetBaseWindowPrefab();
    // Keeps the record for the body, makes sure the window component is
    // initialised and starts the body's load, so it is on its way before
    // the window is shown.
    virtual void Set(std::shared_ptr<const ShowData> data);

    // Container under which the body is created; the window's "Body" child
    // when not set.
    engine::Ref<engine::RectTransform> mainWindowPanelContainer;
    engine::Ref<BaseWindowPrefabUIBehaviour> basePrefabWindow;
    std::string bundleName;
    std::string prefabName;
    std::string initedPrefabName;
    engine::Ref<BaseUIBehaviour> baseUI;
    bool isPrefabInited = false;
    bool isPrefabInitInProgress = false;
    bool isPrefabContentInited = false;
    std::shared_ptr<const ShowData> baseWindowData;

private:
    // The created copy of the template: the body component may sit below its root.
    engine::Ref<engine::GameObject> m_PrefabRoot;
    engine::Subscription m_ShowAction;
    engine::Subscription m_ShowCallback;
    engine::Subscription m_HideAction;
    engine::Subscription m_HideCallback;
    std::vector<engine::Subscription> m_BackButtonClicks;

    void DropBody();
    // Makes the body from the template; false when the template could not
    // be used (nothing is kept then).
    bool CreateBody(const engine::ObjectTemplate& prefab, const std::string& name);
    engine::RectTransform* Container();
};
