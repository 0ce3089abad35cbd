#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/features/trade/NewspaperUIBehaviour.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class RawImage;
class Text;
}  // namespace engine
class ItemCountElementUIBehaviour;

// One offer of the newspaper, a pooled row of its list: the goods and their
// amount, the price, the seller's name and avatar, and the sold-out label.
// A tap anywhere on the card, the goods included, opens the seller's stand
// (the goods' own tap, which points to where an item is obtained, stays off).
class NewspaperElementUIBehaviour : public ScrollRectElementUIBehaviour {
public:
    void Initialize(ScrollRectUIBehaviour* list) override;
    void OnVirtualNumberSet(int virtualNumber) override;

    // Binds the row to an offer (none: the row stays as it is).
    void Bind(const std::shared_ptr<NewspaperUIBehaviour::Data>& offer);
    void OnClick();

    const std::shared_ptr<NewspaperUIBehaviour::Data>& data() const { return m_Data; }

    // --- set in the row's body --------------------------------------------------
    engine::Ref<ItemCountElementUIBehaviour> itemCountUI, priceCountUI;
    engine::Ref<engine::Text> playerText, soldOutText;
    engine::Ref<engine::RawImage> avatarImage;
    // The card's own face, under everything else on it.
    engine::Ref<engine::Button> cardButton;
    // The sold-out label's own object, its text under it.
    engine::Ref<engine::GameObject> soldOutLabel;

    bool isOnClick = false;

private:
    std::shared_ptr<NewspaperUIBehaviour::Data> m_Data;
    engine::Subscription m_Click, m_CardClick;
};
