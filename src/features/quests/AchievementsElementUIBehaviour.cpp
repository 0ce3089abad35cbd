/*
 * Binds a list row to one achievement and collects its current tier on a tap. The list gives the
 * row a number, the row turns that into a name id through the window's id list, and UpdateElement
 * redraws everything from the registry record under that id. Collect changes the registry first,
 * starts the reward flights from the widgets as they are still drawn, and only then redraws the
 * row, the list and the tab badges.
 */
#include "src/features/quests/AchievementsElementUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/features/quests/AchievementsManager.h"
#include "src/features/quests/AchievementsUIBehaviour.h"
#include "src/features/quests/QuestsHelpers.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/ui/FillUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using quests_helpers::FliesWithCount;

void SetIcon(engine::Image* image, const std::string& icon) {
    if (image != nullptr) {
        image->SetSprite(MainManagerSprites::LoadSpriteIcon(icon));
        image->SetPreserveAspect(true);
    }
}

}  // namespace

void AchievementsElementUIBehaviour::Initialize(ScrollRectUIBehaviour* list) {
    ScrollRectElementUIBehaviour::Initialize(list);
    if (engine::Button* collect = button.Get()) {
        // The handler looks the row up through the Ref at the time of the tap, and does nothing if
        // the row is gone.
        const engine::Ref<AchievementsElementUIBehaviour> self(this);
        m_Subscriptions.push_back(collect->onClick().Subscribe([self] {
            if (AchievementsElementUIBehaviour* row = self.Get()) {
                row->Collect();
            }
        }));
    }
    if (CountUIBehaviour* bar = progressBar.Get()) {
        if (FillUIBehaviour* fill = bar->fill.Get()) {
            fill->Initialize();
        }
    }
    // Emptied first so that a repeated call does not hold a widget twice. A widget's position here
    // decides what it shows: the first gets the experience, the next ones the tier's rewards in
    // order.
    m_Elements.clear();
    for (ItemCountElementUIBehaviour* widget : gameObject().GetComponentsInChildren<ItemCountElementUIBehaviour>(true)) {
        m_Elements.emplace_back(widget);
    }
    BuiltInLook::SetText(buttonText.Get(), LocalizationManager::GetText("ACHIEVEMENTS_WINDOW_NODE_ACHIEVEMENT_BUTTON_TEXT"));
}

void AchievementsElementUIBehaviour::OnVirtualNumberSet(int virtualNumber) {
    ScrollRectElementUIBehaviour::OnVirtualNumberSet(virtualNumber);
    const AchievementsUIBehaviour* window = AchievementsUIBehaviour::Current();
    // Without a window, or with a number outside the id list, the row keeps its former name id and
    // contents. The sign is tested before the cast, which would turn -1 into a huge index.
    if (window == nullptr || m_RealNumber < 0 ||
        static_cast<std::size_t>(m_RealNumber) >= window->mainScrollRectNameIds.size()) {
        return;
    }
    name_id = window->mainScrollRectNameIds[static_cast<std::size_t>(m_RealNumber)];
    UpdateElement();
}

void AchievementsElementUIBehaviour::UpdateElement() {
    const AchievementEntity* e = AchievementsManager::Find(name_id);
    if (e == nullptr) {
        return;
    }
    const AchievementEntity::Bonus* current = e->bonus();
    // An achievement without tiers is drawn as an empty one: 0 experience, no rewards and a bar
    // maximum of 0.
    const AchievementEntity::Bonus tier = current != nullptr ? *current : AchievementEntity::Bonus{};
    const bool ready = e->IsCollectable();
    m_Rewards.clear();
    // Experience takes the first place even at 0. A tier with one reward fills two widgets, and a
    // third is set to no item, which clears what an earlier tier left there.
    m_Rewards.emplace_back("xp", tier.xp);
    m_Rewards.insert(m_Rewards.end(), tier.rewards.begin(), tier.rewards.end());
    for (std::size_t i = 0; i < m_Elements.size(); ++i) {
        if (ItemCountElementUIBehaviour* widget = m_Elements[i].Get()) {
            widget->SetItem(i < m_Rewards.size() ? std::optional<MainManager::Item>(m_Rewards[i]) : std::nullopt);
        }
    }
    // At level 0 the label keeps its old text, which does not matter because it is hidden just
    // below.
    if (e->lvl > 0) {
        BuiltInLook::SetText(levelText.Get(), LocalizationManager::GetText("ACHIEVEMENTS_WINDOW_NODE_ACHIEVEMENT_LEVEL_TEXT",
                                                                           std::to_string(e->lvl)));
    }
    BuiltInLook::SetShown(levelText.Get(), e->lvl > 0);
    BuiltInLook::SetShown(trophieItemImage.Get(), e->lvl > 0);
    const std::string icon = e->info.icon.value_or(std::string());
    SetIcon(itemImage.Get(), icon);
    SetIcon(trophieItemImage.Get(), icon);
    if (engine::Image* back = trophieBackground.Get()) {
        back->SetSprite(MainManagerSprites::LoadSpriteIcon("trophie_background_" + std::to_string(e->lvl)));
    }
    BuiltInLook::SetText(headerText.Get(), e->info.title);
    BuiltInLook::SetText(descriptionText.Get(),
                         LocalizationManager::GetAchievementDescription(icon, e->info.category).value_or(std::string()));
    if (CountUIBehaviour* bar = progressBar.Get()) {
        // Both numbers are running totals, not progress since the last tier: after a tier at 100
        // is collected, a total of 120 shows as 120 of the next tier's 200.
        bar->SetMax(tier.count);
        bar->SetValue(e->progress);
    }
    // Button and bar take turns. Once the last tier is collected nothing is ready any more, so the
    // bar stays, measured against that last tier.
    BuiltInLook::SetShown(button.Get(), ready);
    BuiltInLook::SetShown(progressBar.Get(), !ready);
    if (engine::Animation* attention = buttonAnimation.Get()) {
        if (ready) {
            attention->Play(BUTTON_ANIMATION);
        } else {
            // Scale and highlight are put back as well, so that neither the size at which the
            // animation stopped nor a lit highlight is still there when the button is next shown.
            attention->Stop();
            if (engine::Button* collect = button.Get()) {
                engine::Transform::Of(collect->gameObject())->SetLocalScale({1.0f, 1.0f, 1.0f});
                if (auto* highlight = collect->gameObject().GetComponent<TargetUIBehaviour>();
                    highlight != nullptr && highlight->state() != TargetUIBehaviour::State::Normal) {
                    highlight->SetState(TargetUIBehaviour::State::Normal);
                }
            }
        }
    }
}

void AchievementsElementUIBehaviour::Collect() {
    // The registry moves on to the next tier here, but the widgets keep the items of the collected
    // one until UpdateElement runs. The flights below therefore carry what was just paid.
    AchievementsManager::CompleteAchievement(name_id);
    const UIManager* ui = UIManager::Singleton();
    if (HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr) {
        for (const auto& element : m_Elements) {
            const ItemCountElementUIBehaviour* widget = element.Get();
            if (widget == nullptr || !widget->item() || !widget->gameObject().activeInHierarchy()) {
                continue;
            }
            const MainManager::Item& item = *widget->item();
            if (const std::optional<HudUIBehaviour::Icon> flying = widget->icon()) {
                // An item for which FliesWithCount is false still flies, with 0 as its count.
                hud->InstateMovingWithSize(*flying, FliesWithCount(item.name_id) ? item.amount() : 0, true, false,
                                           false, 100.f, false, {});
            }
        }
    }
    // Has to follow the flights, since it puts the next tier's items into the widgets.
    UpdateElement();
    AchievementsUIBehaviour* window = AchievementsUIBehaviour::Current();
    if (window != nullptr) {
        if (ScrollRectUIBehaviour* list = window->achievementsScrollRect.Get()) {
            // The id list itself is not rebuilt, so a row whose last tier was just collected keeps
            // its place until the tab is filled again.
            list->RefreshVisible();
        }
        window->CheckAchievementsIndicators();
    }
}
