#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "src/ui/BaseWindowPrefabUIBehaviour.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class ItemCountElementUIBehaviour;

// The body of the timed bank offer pop-up, loaded from the bundles by the
// name its look gives: the title, the description of the bonus and of an
// offer building's products, the countdown, the price on the buy button, the
// bonus items and the offer building's products, and a close.
//
// A body made from a bare template builds its own look: a panel on the
// template's picture (Images/WindowBackgrounds/<template name>) when the art
// has one, its texts, a row of bonus items and one of products.
class OfferPrefabBehaviour : public BaseWindowPrefabUIBehaviour {
public:
    // Items a self-built body shows of the bonus and of the products.
    static constexpr int kBonusElements = 4;
    static constexpr int kProductElements = 3;
    static constexpr int kSimpleTexts = 2;

    // Builds the parts still unset, then takes the host's hand-over.
    void Initialize(const InitData& data) override;

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Text> descText;
    engine::Ref<engine::Text> productDescText;
    engine::Ref<engine::Text> timerText;
    std::vector<engine::Ref<engine::Text>> simpleTextList;
    std::vector<engine::Ref<ItemCountElementUIBehaviour>> bonusElements;
    std::vector<engine::Ref<ItemCountElementUIBehaviour>> productElements;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> buyButton;

private:
    void BuildParts();
};
