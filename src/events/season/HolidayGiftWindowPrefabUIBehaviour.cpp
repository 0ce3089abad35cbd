/*
 * Binds the body's template parts, fills them from the window's record and carries out the taking
 * of the gift. Initialize finds the parts by name and connects the button; SetData keeps its own
 * copy of the gift and draws it. A click then starts AnimateGetGift, which sends the request,
 * credits the items, lets them fly to the HUD and closes the window after a wait. The gift's
 * isGiftCollected and the routine's handle together decide what a further click does.
 */
#include "src/events/season/HolidayGiftWindowPrefabUIBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/ExpeditionSceneSwitcher.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/events/season/HolidayGiftUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

void HolidayGiftWindowPrefabUIBehaviour::Initialize(const InitData& data) {
    engine::GameObject& root = gameObject();
    // References already set are kept; only empty ones are looked up by name.
    if (!contentPanel) {
        if (engine::GameObject* panel = FindPart(root, kContentPanelName)) {
            contentPanel = engine::RectTransform::Of(*panel);
        }
    }
    if (!buyButton) {
        buyButton = PartOf<engine::Button>(root, kTakeButtonName);
    }
    if (simpleTextList.empty()) {
        // Tries the numbers 0 to kMaxParts - 1 and skips gaps, so a template with only parts 0 and
        // 2 fills places 0 and 1 of the list. Texts of the look go by place, not by the part's
        // number.
        for (int i = 0; i < kMaxParts; ++i) {
            if (engine::Text* text = PartOf<engine::Text>(root, kTextPrefix + std::to_string(i))) {
                simpleTextList.emplace_back(text);
            }
        }
    }
    if (bonusElements.empty()) {
        for (int i = 0; i < kMaxParts; ++i) {
            if (engine::GameObject* object = FindPart(root, kBonusPrefix + std::to_string(i))) {
                bonusElements.emplace_back(ItemCountElementUIBehaviour::OfTemplateCell(*object));
            }
        }
    }
    if (engine::Button* button = buyButton.Get()) {
        // The handler holds a Ref instead of the bare pointer, so a click arriving after the body
        // is gone does nothing.
        const engine::Ref<HolidayGiftWindowPrefabUIBehaviour> self(this);
        m_TakeClick = button->onClick().Subscribe([self] {
            if (HolidayGiftWindowPrefabUIBehaviour* body = self.Get()) {
                body->TakeGiftClick();
            }
        });
    }
    BaseWindowPrefabUIBehaviour::Initialize(data);
}

void HolidayGiftWindowPrefabUIBehaviour::SetData(const ShowData& showData) {
    const auto* record = dynamic_cast<const HolidayGiftUIBehaviour::WindowData*>(&showData);
    // A record of another kind leaves the body as it was.
    if (record == nullptr) {
        return;
    }
    // Without an initialised look the gift is still shown: texts empty, scale 1 and an animation
    // time of 1 second.
    const HolidayGiftManager::WindowConfig* look = record->windowConfig.isInited ? &record->windowConfig : nullptr;
    giftData = record->data;
    for (std::size_t i = 0; i < simpleTextList.size(); ++i) {
        engine::Text* text = simpleTextList[i].Get();
        if (text == nullptr) {
            continue;
        }
        std::string value;
        if (look != nullptr) {
            if (i < look->textConfigs.size()) {
                look->textConfigs[i].Apply(text);
            }
            // A locale key wins over the plain string at the same index. With neither, the text is
            // emptied, so nothing of an earlier gift stays visible.
            const std::string key = i < look->textLocales.size() ? look->textLocales[i] : std::string();
            if (!key.empty()) {
                value = LocalizationManager::GetText(key, true, false);
            } else if (i < look->textStrings.size()) {
                value = look->textStrings[i];
            }
        }
        TextUtil::SetText(text, value);
    }
    for (std::size_t i = 0; i < bonusElements.size(); ++i) {
        if (ItemCountElementUIBehaviour* cell = bonusElements[i].Get()) {
            // Cells past the last item get none: with two items and three cells, the third is set
            // to nullopt. Items past the last cell aren't drawn but are still credited on taking.
            cell->SetItem(i < giftData->bonusItems.size() ? std::optional<MainManager::Item>(giftData->bonusItems[i])
                                                          : std::nullopt);
        }
    }
    animationTime = look != nullptr ? look->animationTime : 1.0f;
    if (mainPanel && windowPanel) {
        const engine::Rect panel = windowPanel->rect();
        mainPanel->SetSizeDelta(engine::Vector2{panel.width, panel.height});
    }
    if (engine::RectTransform* content = contentPanel.Get()) {
        // The look's scale applies only up to its screen height: with screenHeight 800 and
        // windowScale 0.8, a canvas of 800 gives 0.8 and one of 801 gives 1.
        const float scale =
            look == nullptr || BuiltInLook::CanvasHeight() > look->screenHeight ? 1.0f : look->windowScale;
        content->SetLocalScale(engine::Vector3{scale, scale, scale});
    }
}

bool HolidayGiftWindowPrefabUIBehaviour::isTaking() const {
    // The handle stays valid-looking after a routine that ended early, so the scheduler is asked
    // as well.
    return m_TakeRoutine.IsValid() && engine::RoutineScheduler::IsRunning(m_TakeRoutine);
}

void HolidayGiftWindowPrefabUIBehaviour::TakeGiftClick() {
    // With nothing left to take, the button closes the window. While the taking still runs the
    // click is ignored, because the routine closes the window itself.
    if (!giftData || giftData->isGiftCollected) {
        if (!isTaking()) {
            Close();
        }
        return;
    }
    if (!isTaking()) {
        UIManager* ui = UIManager::Singleton();
        // The routine gets Refs because the body or the HUD may be gone before it ends.
        m_TakeRoutine = ExpeditionSceneSwitcher::StartKeptRoutine(AnimateGetGift(
            engine::Ref<HolidayGiftWindowPrefabUIBehaviour>(this),
            engine::Ref<HudUIBehaviour>(ui != nullptr ? ui->hudUI.Get() : nullptr)));
        return;
    }
    if (TimeManager::currentTime() - startAnimateTime > animationTime) {
        Close();
    }
}

engine::Routine HolidayGiftWindowPrefabUIBehaviour::AnimateGetGift(engine::Ref<HolidayGiftWindowPrefabUIBehaviour> body,
                                                                   engine::Ref<HudUIBehaviour> hud) {
    HolidayGiftWindowPrefabUIBehaviour* self = body.Get();
    if (self == nullptr || !self->giftData) {
        co_return;
    }
    self->startAnimateTime = TimeManager::currentTime();
    const HolidayGiftManager::GiftData gift = *self->giftData;
    const float wait = self->animationTime;
    WWWManager::Singleton().HolidayGiftCollect(gift.id);
    // Credited ahead of the answer, as the player sees it fly; a refusal
    // ends in the re-synchronisation, which puts the server's holdings back.
    ProfileManager::AddItems(gift.bonusItems, 0);
    // Set in the same step as the request, with no wait in between, so a second click can't send
    // it again.
    self->giftData->isGiftCollected = true;
    // The body holds only a copy; the manager's list has to learn of it too, or a later check
    // would offer the gift again.
    HolidayGiftManager::MarkCollected(gift.id);
    for (std::size_t i = 0; i < gift.bonusItems.size() && i < self->bonusElements.size(); ++i) {
        ItemCountElementUIBehaviour* cell = self->bonusElements[i].Get();
        engine::Image* picture = cell != nullptr ? cell->itemImage.Get() : nullptr;
        HudUIBehaviour* target = hud.Get();
        // A missing picture or HUD, or another scene, only drops the flight; the items were
        // credited above.
        if (picture != nullptr && target != nullptr && MainManager::IsOnMainScene()) {
            target->InstateMovingWithSize(gift.bonusItems[i].name_id, gift.bonusItems[i].amount(),
                                          &picture->rectTransform(), true, false);
        }
    }
    if (wait > 0.0f) {
        co_await engine::WaitForSeconds(wait);
    }
    // The body is looked up again, as it may have been destroyed during the wait.
    if (HolidayGiftWindowPrefabUIBehaviour* after = body.Get()) {
        // Cleared before Close: this routine is still in its last step, and isTaking would
        // otherwise report a running one.
        after->m_TakeRoutine = engine::RoutineHandle{};
        after->Close();
    }
}
