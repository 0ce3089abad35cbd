#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class GrassBehaviour;
class ItemProgressElementUIBehaviour;
class RubyApproveBehaviour;

// The unlock window of the farm: what a land zone or a feature requires,
// what of it is missing and the ruby price of the missing part; its button
// takes the items (buying the missing part for rubies first) and calls back.
//
// This header is read by the application core's own header, so it names
// the requirement record (UnlockUIBehaviourInfo.h) only through pointers.
class UnlockUIBehaviour : public engine::Component,
                          public BaseUIBehaviour::IPreInitialize,
                          public BaseUIBehaviour::IInitialize {
public:
    class Info;

    using UnlockAction = std::function<void(bool bought)>;
    using BackAction = std::function<void()>;

    // Fills the window; the caller shows it (UIManager::Show).
    void Set(const Info& requirement, UnlockAction onUnlock, BackAction onBack, const std::string& header,
             const std::string& description, const std::string& button);
    // The same with a requirement of these items alone (no level, no instant
    // prices); defined beside the requirement record, UnlockUIBehaviourInfo.h.
    template <typename Items>
    void Set(const Items& items, UnlockAction onUnlock, BackAction onBack, const std::string& header,
             const std::string& description, const std::string& button);

    bool isActive() const;
    void isActive(bool value) { m_Active = value; }
    engine::Button* unlockButton() const;

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    // The unlock button's action (its second tap when rubies are due).
    void Unlock();

    // --- scene references (the built-in look fills what the scene leaves unset)
    engine::Ref<RubyApproveBehaviour> rubyApproveBehaviour;
    engine::Ref<engine::Image> buttonIcon;
    engine::Ref<engine::RectTransform> panel;
    engine::Ref<engine::RectTransform> centerPanel;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> descriptionText2;
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Text> buttonText2;
    engine::Ref<BaseUIBehaviour> baseUI;
    float centerPanelDescriptionEmptyPoistionY = 50.f;
    // Rows of the built-in look.
    static constexpr int kElementCount = 4;

    // The land zone shown; its outline is on while the window shows.
    engine::Ref<GrassBehaviour> grassBehaviour;
    UnlockAction OnUnlock;
    BackAction OnBack;

    // --- run-time ---------------------------------------------------------------
    std::vector<engine::Ref<ItemProgressElementUIBehaviour>> m_Elements;
    // The requirement shown; its items are what the unlock takes.
    std::shared_ptr<const Info> m_Requirement;
    // With instant prices, the whole required items bought for rubies (as a
    // requirement's items); none otherwise.
    std::shared_ptr<Info> m_BuyItems;
    int m_RubyCount = 0;
    bool m_Active = false;
    // The button's attention animation, played while a free unlock is on offer.
    engine::Ref<engine::Animation> unlockButtonAnimation;
    static constexpr const char* kUnlockButtonClip = "unlock_button";

private:
    void OnShow();
    void OnHide();
    void OnBackButton();
    void BuildLook(BaseUIBehaviour& window);

    bool m_Bound = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
