#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "src/bank/BankManager.h"

namespace engine {
class Button;
class Image;
class GameObject;
class Text;
}  // namespace engine

class ItemCountElementUIBehaviour;

// One target offer or target pack of the bank: title, discount, its items
// on the panel made for their number, the price, and for a limited pack how
// many are left or when more come.
class BankTargetElementUIBehaviour : public engine::Component, public IBankElement {
public:
    // What a target tile asks of the window it stands in.
    class IBankWindowUI {
    public:
        virtual ~IBankWindowUI() = default;
        virtual std::optional<BankManager::Target> GetBankTarget(int number) = 0;
        virtual void AnimateCountIcon(ItemCountElementUIBehaviour& itemElementUI) = 0;
        virtual void ForceUpdate() = 0;
    };

    void Initialize(int number, IBankWindowUI* windowUI);
    void UpdateValues();
    // The limit line and the button's state on the clock.
    void UpdateTimer();
    void Update() override;

    std::string GetOfferId() override { return m_Target ? m_Target->storeId : std::string(); }
    void OnPurchaseSuccess() override;
    bool IsVisible() override;

    int activePanel() const { return m_ActivePanel; }
    double leftTimeSeconds() const { return leftTime; }
    const std::optional<BankManager::Target>& target() const { return m_Target; }
    const std::vector<std::vector<engine::Ref<ItemCountElementUIBehaviour>>>& elementsOffers() const {
        return m_ElementsOffers;
    }
    const std::vector<std::vector<engine::Ref<ItemCountElementUIBehaviour>>>& elementsPacks() const {
        return m_ElementsPacks;
    }

    engine::Ref<engine::Button> button;
    std::vector<engine::Ref<engine::GameObject>> panelsOffers, panelsPacks;
    engine::Ref<engine::Text> titleText, discountText, extraText, limitText;
    engine::Ref<engine::Text> m_ButtonText;
    // The price button's own colour, kept so a sold-out pack can grey it
    // and take it back when more packs come.
    std::optional<engine::Color> m_ButtonColour;
    engine::Ref<engine::Image> m_ButtonFace;
    // What the limit line and the button show now.
    struct Drawn {
        bool limitedPack = false;
        int left = 0;
        double seconds = 0.0;
        bool running = false;
        bool buyable = false;
        bool operator==(const Drawn&) const = default;
    };
    std::optional<Drawn> m_Drawn;

private:
    const std::vector<std::vector<engine::Ref<ItemCountElementUIBehaviour>>>& ActiveElements() const;

    int m_Number = 0;
    IBankWindowUI* bankWindowUI = nullptr;
    std::vector<std::vector<engine::Ref<ItemCountElementUIBehaviour>>> m_ElementsOffers, m_ElementsPacks;
    std::optional<BankManager::Target> m_Target;
    int m_ActivePanel = -1;
    // More items than any panel holds: the tile sells nothing.
    bool m_NoPanel = false;
    double leftTime = 0.0;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
