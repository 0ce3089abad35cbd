#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/adventure/ui/AdventureUIBaseWindow.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

// The body of a window whose content comes from a template asset: it sits on
// the copy of the template (its root or below) that the host window
// (BaseWindowUIBehaviour) creates under its container. The host hands it the
// container and its own close in Initialize, the record to show before each
// show, and forwards its show and hide. Concrete bodies derive from it and
// override the hooks; every hook may be called more than once per show (a
// body that arrives late is brought up to date by a replay), so bodies make
// their hooks repeatable.
//
// A body built from data cannot have its editor fields set: when they are
// empty at Initialize, the child objects named kCloseButtonName and
// kMainPanelName stand in for them.
class BaseWindowPrefabUIBehaviour : public engine::Component {
public:
    static constexpr const char* kCloseButtonName = "CloseButton";
    static constexpr const char* kMainPanelName = "MainPanel";

    // What a window shows; every concrete window derives its own record and
    // its body's SetData casts it back.
    struct ShowData : Adventures::AdventureUIBaseWindow::WindowData {};

    // The host's hand-over.
    struct InitData {
        std::function<void()> HideWindowAction;
        engine::Ref<engine::RectTransform> windowPanel;
    };

    BaseWindowPrefabUIBehaviour() = default;

    // Takes the hand-over, wires the close button to Close (its other click
    // handlers are dropped) and marks the body initialised. Derived bodies
    // wire their own controls, then call this.
    virtual void Initialize(const InitData& data);
    virtual void AfterInitialize() {}
    virtual void SetData(const ShowData& /*data*/) {}
    virtual void OnStartShow() {}
    virtual void OnEndShow() {}
    virtual void OnStartHide() {}
    virtual void OnEndHide() {}
    // Runs the host's close, when there is one.
    virtual void Close();

    engine::Button* GetCloseButton() const { return closeWindowButton.Get(); }

    // A part of a body built from data, found by its name at any depth under
    // `root`: a direct child first, then each child's subtree in order.
    static engine::GameObject* FindPart(engine::GameObject& root, std::string_view name);
    // That part's component of type T, or none.
    template <typename T>
    static T* PartOf(engine::GameObject& root, std::string_view name) {
        engine::GameObject* part = FindPart(root, name);
        return part != nullptr ? part->GetComponent<T>() : nullptr;
    }
    // Fills a field still unset with that part's component; a set field
    // (a look built in code, or an earlier call) stays as it is.
    template <typename T>
    static void Bind(engine::Ref<T>& field, engine::GameObject& root, std::string_view name) {
        if (!field) {
            field = PartOf<T>(root, name);
        }
    }

    engine::Ref<engine::RectTransform> mainPanel;
    engine::Ref<engine::RectTransform> windowPanel;
    engine::Ref<engine::Button> closeWindowButton;
    std::function<void()> HideWindowAction;
    bool isInited = false;

private:
    engine::Subscription m_CloseClick;
};
