#include "src/ui/BaseWindowPrefabUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

void BaseWindowPrefabUIBehaviour::Initialize(const InitData& data) {
    HideWindowAction = data.HideWindowAction;
    windowPanel = data.windowPanel;
    // Found at any depth, as the window frame finds the body's own close
    // when it puts its back button away.
    if (!closeWindowButton) {
        if (engine::GameObject* child = FindPart(gameObject(), kCloseButtonName)) {
            closeWindowButton = child->GetComponent<engine::Button>();
        }
    }
    if (!mainPanel) {
        if (engine::GameObject* child = FindPart(gameObject(), kMainPanelName)) {
            mainPanel = engine::RectTransform::Of(*child);
        }
    }
    if (engine::Button* button = closeWindowButton.Get()) {
        button->onClick().Clear();
        const engine::Ref<BaseWindowPrefabUIBehaviour> self(this);
        m_CloseClick = button->onClick().Subscribe([self]() {
            if (BaseWindowPrefabUIBehaviour* body = self.Get()) {
                body->Close();
            }
        });
    }
    isInited = true;
}

engine::GameObject* BaseWindowPrefabUIBehaviour::FindPart(engine::GameObject& root, std::string_view name) {
    if (engine::GameObject* direct = root.FindChild(name)) {
        return direct;
    }
    for (engine::GameObject* child : root.children()) {
        if (engine::GameObject* found = FindPart(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

void BaseWindowPrefabUIBehaviour::Close() {
    if (HideWindowAction) {
        // A copy: the action may drop this body's handler while it runs.
        const std::function<void()> action = HideWindowAction;
        action();
    }
}
