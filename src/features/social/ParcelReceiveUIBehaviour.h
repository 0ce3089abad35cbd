#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "src/core/UserData.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class RawImage;
class RectTransform;
class Text;
}  // namespace engine

// The received-envelopes window: at start-up, when envelopes a friend sent
// wait on the server, it tells how many and from whom; its button accepts
// them into the holdings.
class ParcelReceiveUIBehaviour : public engine::Component,
                                 public BaseUIBehaviour::IPreInitialize,
                                 public BaseUIBehaviour::IInitialize {
public:
    // The component on the registry's window, or null.
    static ParcelReceiveUIBehaviour* Current();
    // Called once by the start-up with the player data.
    static void Show(const engine::JSONNode& data);

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;
    // The sender's name and avatar are known: the window shows now, or when
    // the running tutorials end.
    void OnShowHandler();
    void ShowUI();
    // The accept button: the envelopes are credited once and the window closes.
    void Accept();

    int count() const { return m_Count; }
    MainManager::UserData::Ptr userData() const { return m_UserData.lock(); }

    // --- the window's body ---------------------------------------------------
    engine::Ref<engine::RectTransform> envelopRectTransform;
    engine::Ref<engine::Text> titleText, descriptionText, nameText, envelopesText;
    engine::Ref<engine::RawImage> m_Ava;
    // The accept button in the panel; the frame's back button accepts as well.
    engine::Ref<engine::Button> acceptButton;
    engine::Ref<engine::Text> acceptButtonText;
    engine::Ref<BaseUIBehaviour> baseUI;

private:
    void BuildLook(BaseUIBehaviour& window);
    void ShowFor(const engine::JSONNode& data);
    // The start's own windows (the terms on a first run) come first. The
    // wait runs on the window registry: this window's object sleeps while hidden.
    static engine::Routine ShowAfterStart(engine::Ref<ParcelReceiveUIBehaviour> window);

    // The records' cache owns the sender's record.
    std::weak_ptr<MainManager::UserData> m_UserData;
    int m_Count = 0;
    bool m_Accepted = false;
    bool m_Wired = false;
    engine::Subscription m_AfterTutorials;
    std::vector<engine::Subscription> m_Subscriptions;
};
