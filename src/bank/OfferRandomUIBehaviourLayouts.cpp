// The random offer window's layouts: records read from the game settings'
// "offer_random_ui_config" and applied to the window's parts.
#include <charconv>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/OfferRandomUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/MissingContent.h"
#include "src/ui/UITextElementConfig.h"

namespace offer_random_layouts {

// [x, y]: an array of at least two numbers; anything else is not a vector.
bool ReadVector(const engine::JSONNode& node, engine::Vector2& out) {
    // The count is tested before the entries are indexed, and out is left untouched on a refusal.
    // [10, 20, 30] gives (10, 20) with the third number ignored, while [10] and ["10", 20] are
    // refused.
    if (!node.IsArray() || node.Count() < 2 || !node[0].IsNumber() || !node[1].IsNumber()) {
        return false;
    }
    out = {node[0].AsFloat(), node[1].AsFloat()};
    return true;
}

engine::Vector2 VectorOr(const engine::JSONNode& node, engine::Vector2 fallback) {
    engine::Vector2 value = fallback;
    return ReadVector(node, value) ? value : fallback;
}

engine::Color ColourOr(const engine::JSONNode& node, engine::Color fallback) {
    // A scratch copy: when the parse fails the fallback itself is returned, whatever the parser
    // may have left in here.
    engine::Color colour = fallback;
    if (node.IsString() && JSONUtilities::TryParseHtmlColor(node.Value(), colour)) {
        return colour;
    }
    return fallback;
}

// A picture a layout names is a plain name in the window backgrounds'
// folder: anything that could walk out of it is refused.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > 128) {
        return false;
    }
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-' || c == '.';
        if (!plain) {
            return false;
        }
    }
    // Single dots pass the loop, so "a.b" is a plain name; ".." is refused here, and slashes have
    // already failed the character test.
    return name.find("..") == std::string_view::npos;
}

// An item count key ("1", "2", ...): the whole text an integer.
bool ReadCount(const std::string& key, int& out) {
    const char* first = key.data();
    const char* last = key.data() + key.size();
    // from_chars skips no blanks and stops at the first character that is not a digit: "4a" leaves
    // end short of last, " 4" and "+4" fail at once, and a number too large for an int comes back
    // as an error.
    const auto [end, error] = std::from_chars(first, last, out);
    return error == std::errc() && end == last && !key.empty();
}

std::map<int, std::vector<OfferRandomUIBehaviour::UIElementConfig>> ReadSlots(const engine::JSONNode& node) {
    std::map<int, std::vector<OfferRandomUIBehaviour::UIElementConfig>> slots;
    if (!node.IsObject()) {
        return slots;
    }
    for (const auto& [key, list] : node.Children()) {
        int count = 0;
        if (!ReadCount(key, count) || !list.IsArray()) {
            continue;
        }
        // Keys are merged by number, so "2" and "02" fill the same list. An empty array still
        // creates its entry, with no placements in it.
        std::vector<OfferRandomUIBehaviour::UIElementConfig>& placements = slots[count];
        for (const auto& [unused, entry] : list.Children()) {
            placements.emplace_back(entry);
        }
    }
    return slots;
}

}  // namespace offer_random_layouts

// Starts from a fresh record, so a second read keeps nothing of the node before it. The assignment
// covers this base part alone; a derived record has to overwrite its own fields itself.
void OfferRandomUIBehaviour::UIElementConfig::UpdateParams(const engine::JSONNode& node) {
    *this = UIElementConfig{};
    if (!node.Exists()) {
        return;
    }
    size = offer_random_layouts::VectorOr(node["size"], {});
    pos = offer_random_layouts::VectorOr(node["pos"], {});
    imageName = JSONUtilities::GetStringFromJson(node, "sprite", "");
    isHiddenImage = JSONUtilities::GetIntFromJson(node, "hide_image", 0) == 1;
    engine::Vector2 low{};
    engine::Vector2 high{};
    // The anchors count as a pair: with one of them missing or malformed, haveAnchors stays false.
    // Reading into locals keeps half a pair out of the record.
    if (offer_random_layouts::ReadVector(node["anchor_min"], low) &&
        offer_random_layouts::ReadVector(node["anchor_max"], high)) {
        haveAnchors = true;
        anchorMin = low;
        anchorMax = high;
    }
}

void OfferRandomUIBehaviour::UITextElementConfig::UpdateParams(const engine::JSONNode& node) {
    // Resets and reads the placement; the four text fields are then assigned without a condition,
    // so they too lose their earlier values.
    UIElementConfig::UpdateParams(node);
    textColor = offer_random_layouts::ColourOr(node["color_text"], {1.0f, 1.0f, 1.0f, 1.0f});
    strokeColor = offer_random_layouts::ColourOr(node["color_stroke"], {1.0f, 1.0f, 1.0f, 1.0f});
    fontSize = JSONUtilities::GetIntFromJson(node, "font_size", 0);
    // Zero and negative sizes fold into 0, the mark for keeping the text's own size: -5 becomes 0,
    // 12 stays 12.
    fontSize = fontSize < 1 ? 0 : fontSize;
    strokeSize = JSONUtilities::GetIntFromJson(node, "stroke_size", 0);
    strokeSize = strokeSize < 1 ? 0 : strokeSize;
}

void OfferRandomUIBehaviour::UIElementConfig::Apply(engine::RectTransform* rect, engine::Image* image) const {
    if (rect == nullptr) {
        return;
    }
    // The position set below is measured from the anchors, so they are put in place first.
    if (haveAnchors) {
        rect->SetAnchorMin(anchorMin);
        rect->SetAnchorMax(anchorMax);
    }
    // Always: a record without "pos" moves the part to its anchor.
    rect->SetAnchoredPosition(pos);
    // Compares the squared length, so a size shorter than 0.00001 counts as (0, 0). The test takes
    // both sides together: (0, 300) gives 90000 and is applied, width 0 included.
    if (size.x * size.x + size.y * size.y >= 1e-10f) {
        rect->SetSizeDelta(size);
    }
    if (image == nullptr) {
        return;
    }
    // Set in both directions, so a layout applied after one that hid the picture shows it again. A
    // hidden image still goes on to receive its sprite.
    image->SetEnabled(!isHiddenImage);
    if (imageName.empty()) {
        return;
    }
    // Checked before the name becomes part of a path. By now the part is already placed, so a
    // refused name costs just the picture.
    if (!offer_random_layouts::IsPlainName(imageName)) {
        engine::Log::Warning("random offer: the layout's picture \"", imageName, "\" is not a plain name; not loaded");
        return;
    }
    // When the sprite is not found the part keeps the picture it had, and the missing one is
    // reported.
    if (auto sprite = MainManager::LoadSpriteWindowBackground(imageName, true)) {
        image->SetSprite(std::move(sprite));
    } else {
        MissingContent::ReportPicture("Images/WindowBackgrounds/" + imageName);
    }
}

void OfferRandomUIBehaviour::UITextElementConfig::Apply(engine::Text* text, engine::Image* image) const {
    if (text == nullptr) {
        return;
    }
    // The placement goes to the text's own rectangle; the image is shown, hidden or given a new
    // sprite, but not moved.
    UIElementConfig::Apply(engine::RectTransform::Of(text->gameObject()), image);
    ConfigData::UITextElementConfig::ApplyStyle(*text, fontSize, textColor, strokeSize, strokeColor);
}

OfferRandomUIBehaviour::WindowConfig::WindowConfig(const engine::JSONNode& node) {
    if (!node.Exists()) {
        return;
    }
    isInited = true;
    backgroundImage.emplace(node["background_image"]);
    titleText.emplace(node["title_text"]);
    descriptionText.emplace(node["description_text"]);
    buyButton.emplace(node["buy_button"]);
    buyButtonText.emplace(node["buy_button_text"]);
    closeButton.emplace(node["close_button"]);
    titlePanel.emplace(node["title_panel"]);
    // The flag sits in the title panel's node but belongs to the whole window, so it is read here
    // and not by UIElementConfig. A value other than 1 leaves it off.
    isBackgroundOverTitle = JSONUtilities::GetIntFromJson(node["title_panel"], "under", 0) == 1;
    const engine::JSONNode discount = node["discount"];
    if (discount.Exists()) {
        discountMask.emplace(discount["mask"]);
        discountPanel.emplace(discount["panel"]);
        discountImage.emplace(discount["image"]);
        discountText.emplace(discount["text"]);
    }
    // Without "items" both slot maps stay empty, which leaves the layout with no placements for an
    // offer of any size.
    const engine::JSONNode items = node["items"];
    elementsPack = offer_random_layouts::ReadSlots(items["pack"]);
    elementsOffer = offer_random_layouts::ReadSlots(items["offer"]);
    elementCountText.emplace(items["count_text"]);
    elementBackgroundImage.emplace(items["background_image"]);
    const engine::JSONNode big = node["offer_big"];
    if (big.Exists()) {
        isOfferBigConfigInited = true;
        backgroundImageForOfferBig.emplace(big["background_image"]);
        plusImageForOfferBig.emplace(big["plus_image"]);
        discountMaskForOfferBig.emplace(big["discount_mask_offer_big"]);
        // The big offer's count texts are read from "items", beside the ordinary one, yet they are
        // created just when "offer_big" exists.
        elementCountTextForOfferBig.emplace(items["count_text_offer_big"]);
        elementCountTextForOfferBigFirstElement.emplace(items["count_text_offer_big_first"]);
    }
}
