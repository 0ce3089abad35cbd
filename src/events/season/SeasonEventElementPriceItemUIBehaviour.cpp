/*
 * Fills one price line from an item and the player's holdings, and handles taps and hints on it.
 * SetItem compares held with needed and derives from that the count text, the tick, m_NeedItem and
 * m_CanShow, which OnClick and outside readers use later. OnHintShowHandler and OnClick share
 * m_IsHint, so that a click arriving after a hint does not open the help as well. Nothing here
 * follows the holdings by itself, so SetItem has to run again after they change.
 */
#include "src/events/season/SeasonEventElementPriceItemUIBehaviour.h"

#include <array>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/HintUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

// A price with this name is compared with the player's level instead of a stock count, and is
// drawn with the "xp" icon.
constexpr std::string_view kLevel = "lvl";

// Goods whose line never sends the player looking: the bank sells them.
bool NeverHelped(const std::string& name) { return name == "coins" || name == "ruby" || name == "envelop"; }

// Prices that are actions, not goods: their count means nothing to the player.
bool HidesCount(const std::string& name) {
    static constexpr std::array<std::string_view, 4> kActions = {
        "action_request_chop_tree", "action_change_stone_animal", "action_collect_from_animal", "harvest"};
    for (std::string_view action : kActions) {
        if (name == action) {
            return true;
        }
    }
    return false;
}

void Show(engine::Component* component, bool shown) {
    if (component != nullptr) {
        component->gameObject().SetActive(shown);
    }
}

}  // namespace

// The length test uses the plain text, without colour tags but with the separators that splitting
// adds. With a delimiter length of 8, "12/345" has 6 characters and stays on one line, while
// "1234/5678" has 9 and breaks after the slash.
std::string SeasonEventElementPriceItemUIBehaviour::CountText(long long have, long long need, bool split,
                                                              int delimiterLength, ColorFill fill) {
    const std::string held = split ? MainManager::SplitBy3(have) : std::to_string(have);
    const std::string needed = split ? MainManager::SplitBy3(need) : std::to_string(need);
    const std::string plain = held + "/" + needed;
    const std::string gap = static_cast<int>(plain.size()) > delimiterLength ? "\n" : "";
    const bool enough = need - have < 1;
    // Missing colours just the held number, and only while it falls short; with enough held the
    // text goes out uncoloured through the last return.
    if (fill == ColorFill::Missing && !enough) {
        return "<color=red>" + held + "</color>/" + gap + needed;
    }
    if (fill == ColorFill::Full) {
        return std::string("<color=") + (enough ? "lime" : "red") + ">" + held + "/" + gap + needed + "</color>";
    }
    return held + "/" + gap + needed;
}

void SeasonEventElementPriceItemUIBehaviour::isActive(bool value) {
    Show(countText.Get(), value);
    if (tick) {
        tick->SetActive(value);
    }
    Show(itemText.Get(), value);
    Show(itemButton.Get(), value);
}

void SeasonEventElementPriceItemUIBehaviour::SetItem(const std::optional<MainManager::Item>& item, bool isFull) {
    // Both results are cleared first, so a hidden line, or one without a button, keeps nothing
    // from the item it showed before.
    m_NeedItem.reset();
    m_CanShow = false;
    if (!item) {
        m_Item.reset();
        gameObject().SetActive(false);
        return;
    }
    const std::string& name = item->name_id;
    const bool isLevel = name == kLevel;
    // hasDec is held back from goods but not from the level. With 10 in stock, hasDec 3 and 8
    // needed, the line counts 7 as held and m_NeedItem asks for 1.
    const long long have = isLevel ? ProfileManager::level() : ProfileManager::ItemCount(name) - hasDec;
    const long long need = item->amount();
    if (engine::Image* image = itemImage.Get()) {
        image->SetSprite(MainManagerSprites::LoadSpriteIcon(isLevel ? std::string("xp") : name, true));
    }
    const bool enough = need - have < 1;
    if (engine::Text* text = countText.Get()) {
        text->SetText(CountText(have, need, split, textDelimiterLength, colorFill));
    }
    if (!enough) {
        m_NeedItem = MainManager::Item(name, static_cast<int>(need - have));
    }
    if (engine::Button* button = itemButton.Get()) {
        // Help is for goods that fall short, or also for covered ones when showIgnoreFull is set.
        // A material must have an entry in materials_objects as well.
        bool canShow = show && !isLevel && (!enough || showIgnoreFull) && !NeverHelped(name);
        if (canShow && MainManager::GetNameType(name) == "material") {
            canShow = MainManager::materials_objects.count(name) > 0;
        }
        m_CanShow = canShow;
        if (engine::Image* background = itemBackground.Get()) {
            background->SetEnabled(m_CanShow);
        }
        // The button does not depend on m_CanShow, so a line without help can still be pressed;
        // OnClick tests m_CanShow itself.
        button->SetInteractable(!isFull || isShowHintIgnoreFull);
    }
    if (tick) {
        tick->SetActive(enough && !isFull);
    }
    if (engine::Text* text = itemText.Get()) {
        text->SetText(LocalizationManager::GetTextByNameId(name));
    }
    Show(countText.Get(), !HidesCount(name) && (!isFull || isShowCountIgnoreFull));
    gameObject().SetActive(true);
    m_Item = item;
}

void SeasonEventElementPriceItemUIBehaviour::OnHintShowHandler(engine::RectTransform* target) {
    m_IsHint = true;
    // A special text of one space, or neither an item nor a special text, means no hint. The flag
    // is then lowered again so that the next click counts as a plain tap.
    const bool blank = specialItemHintText && *specialItemHintText == " ";
    if (blank || (!m_Item && !specialItemHintText)) {
        m_IsHint = false;
        return;
    }
    UIManager* ui = UIManager::Singleton();
    HintUIBehaviour* hint = ui != nullptr ? ui->hintUI.Get() : nullptr;
    if (hint == nullptr) {
        return;
    }
    if (specialItemHintText) {
        hint->Activate(*specialItemHintText, engine::RectTransform::Of(gameObject()));
    } else {
        hint->Activate(m_Item->name_id, target);
    }
}

void SeasonEventElementPriceItemUIBehaviour::OnClick() {
    // Swallows one click after a hint and lowers the flag, so the click after that works as usual.
    if (m_IsHint) {
        m_IsHint = false;
        return;
    }
    if (!m_CanShow || !m_Item) {
        return;
    }
    if (UIManager* ui = UIManager::Singleton()) {
        ui->Hide(0);
    }
    TutorialManager::ShowHelp(m_Item->name_id);
}

void SeasonEventElementPriceItemUIBehaviour::Start() {
    // The callbacks hold references and look the line up at each call, so a call that finds it
    // gone does nothing.
    const engine::Ref<SeasonEventElementPriceItemUIBehaviour> self(this);
    if (engine::Button* button = itemButton.Get()) {
        m_Subscriptions.push_back(button->onClick().Subscribe([self] {
            if (SeasonEventElementPriceItemUIBehaviour* line = self.Get()) {
                line->OnClick();
            }
        }));
    }
    if (TargetUIBehaviour* target = itemTargetUIBehaviour.Get()) {
        const engine::Ref<TargetUIBehaviour> held(target);
        target->OnHintShow = [self, held] {
            SeasonEventElementPriceItemUIBehaviour* line = self.Get();
            TargetUIBehaviour* t = held.Get();
            if (line != nullptr && t != nullptr) {
                line->OnHintShowHandler(engine::RectTransform::Of(t->gameObject()));
            }
        };
    }
}
