/*
 * Builds the quest window's panel, title, back button and card list in code and ties them to the
 * window's show and hide actions. Opening fits the list to QuestsManager::mainScrollRectQuests,
 * chooses a target card and runs the list to it; hiding saves the current card in m_PrevNumber for
 * the next opening. Cards and quests share one index, which number() uses to find the title.
 * UpdateProcedure(true) has to come before UpdateProcedure(false), which reads what the first call
 * stored.
 */
#include "src/features/quests/QuestsUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/features/quests/QuestWindowLook.h"
#include "src/features/quests/QuestsElementUIBehaviour.h"
#include "src/features/quests/QuestsManager.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/WindowPart.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

constexpr float kDefaultMoveTimeAfterReward = 0.3f;
constexpr float kDefaultMoveTime = 0.15f;

}  // namespace

QuestsUIBehaviour* QuestsUIBehaviour::Current() { return WindowPart<QuestsUIBehaviour>(&UIManager::questsUI); }

// headerText marks that the look exists. Initialize makes the same check, so the look gets built
// even if this was not called first.
void QuestsUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!headerText) {
        BuildLook(window);
    }
}

void QuestsUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    const float viewWidth = kCardPitch * kCardsInView;
    engine::GameObject& frame = QuestWindowLook::Panel(parent, "Panel", {0.0f, 0.0f}, {viewWidth + 120.0f, 860.0f});
    headerText = QuestWindowLook::AddText(frame, "Title", {0.0f, 360.0f}, {viewWidth - 200.0f, 80.0f}, 54,
                                          QuestWindowLook::kTitleInk);
    engine::Button* close = QuestWindowLook::Button(frame, "BackButton", {viewWidth * 0.5f, 360.0f}, {90.0f, 90.0f},
                                                    QuestWindowLook::kRuby);
    backButton = close;
    QuestWindowLook::SetIcon(QuestWindowLook::Image(close->gameObject(), "Icon", {0.0f, 0.0f}, {70.0f, 70.0f},
                                                    QuestWindowLook::kWhite),
                             "ui_close");

    // The cards, three in view; the middle one is the selected quest.
    engine::GameObject* listObject = frame.CreateChild("Cards");
    const engine::Vector2 viewSize{viewWidth, QuestWindowLook::kCardSize.y + 60.0f};
    QuestWindowLook::Place(*listObject, {0.0f, -10.0f}, viewSize);
    // Transparent, to take the drags between the cards; the cards scrolled
    // out of the view are cut at its edges.
    listObject->AddComponent<engine::Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    listObject->AddComponent<engine::RectMask2D>();
    engine::GameObject* content = listObject->CreateChild("Content");
    QuestWindowLook::Place(*content, {0.0f, -30.0f}, {viewWidth, QuestWindowLook::kCardSize.y});
    auto* list = listObject->AddComponent<ScrollRectUIBehaviour>();
    list->fill = ScrollRectUIBehaviour::Fill::Horizontal;
    list->elementsCount = {kCardsInView, 1};
    list->contentRectTransform = engine::RectTransform::Of(*content);
    list->scrollRectTransform = engine::RectTransform::Of(*listObject);
    // Half of the view's width, 440 * 1.5 = 660, so the selected card stands in the middle and not
    // at the edge.
    list->start = kCardPitch * (static_cast<float>(kCardsInView) * 0.5f);
    list->correctBySize = true;
    list->sensitivity = {1.0f, 0.0f};
    list->snap = ScrollRectUIBehaviour::Snap::Distance;
    list->snapTime = 0.2f;
    list->moveTime = kDefaultMoveTime;
    list->inertia = 0.1f;
    list->elasticityTime = 0.2f;
    list->elementPrefab = [](engine::GameObject& holder) -> engine::GameObject* {
        return &QuestWindowLook::Card(holder).gameObject();
    };
    mainScrollRect = list;
    window.UpdateVisuals();
}

// The wiring runs once: a second call only refreshes baseUI, since subscribing again would run
// each show and hide handler twice.
void QuestsUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    if (!headerText) {
        BuildLook(window);
    }
    // The handlers hold a Ref and test it, so an action raised after this component is gone does
    // nothing.
    const engine::Ref<QuestsUIBehaviour> self(this);
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (QuestsUIBehaviour* w = self.Get()) {
            w->OnShowStart();
        }
    }));
    m_Subscriptions.push_back(window.HideAction.Subscribe([self] {
        if (QuestsUIBehaviour* w = self.Get()) {
            w->OnHideStart();
        }
    }));
    if (engine::Button* close = backButton.Get()) {
        const engine::Ref<BaseUIBehaviour> closes(&window);
        m_Subscriptions.push_back(close->onClick().Subscribe([closes] {
            if (BaseUIBehaviour* w = closes.Get()) {
                w->Hide();
            }
        }));
    }
    BuiltInLook::SetText(headerText.Get(), "");
    if (ScrollRectUIBehaviour* list = mainScrollRect.Get(); list != nullptr && !list->isInited()) {
        list->Initialize();
    }
}

void QuestsUIBehaviour::OnShowStart() {
    // Cleared before number() runs below, which would otherwise leave the title unwritten.
    m_IsHiding = false;
    ScrollRectUIBehaviour* list = mainScrollRect.Get();
    const auto& shown = QuestsManager::mainScrollRectQuests;
    const int count = static_cast<int>(shown.size());
    if (list != nullptr) {
        if (!list->isInited()) {
            list->Initialize();
        }
        if (list->realElementsCount() != count) {
            list->realElementsCount(count);
        }
        // Refreshed even when the count is unchanged, because the same number of cards may now
        // stand for other quests.
        list->RefreshAll();
    }
    // The first quest of the wanted character becomes the target by way of m_PrevNumber. The
    // search text is cleared even without a match, and m_PrevNumber then stays as it was.
    if (!searchQuestCharacter.empty()) {
        for (int i = 0; i < count; ++i) {
            if (shown[static_cast<std::size_t>(i)]->info().npc == searchQuestCharacter) {
                m_PrevNumber = i;
                break;
            }
        }
        searchQuestCharacter.clear();
    }
    const MainManager::Settings* settings = MainManager::settings.get();
    const float moveTime =
        QuestsManager::isAfterQuestRewarded
            ? (settings != nullptr ? settings->quest_complete_speed : kDefaultMoveTimeAfterReward)
            : (settings != nullptr ? settings->quest_complete_speed_default : kDefaultMoveTime);
    const int elements = list != nullptr ? list->realElementsCount() : 0;
    // Falls back to the first card when the remembered one no longer exists: left on card 4 with 3
    // quests now shown, the target is 0. A second hide without a show leaves -1 here, which also
    // gives 0.
    const int target = m_PrevNumber < count && m_PrevNumber < elements && m_PrevNumber >= 0 ? m_PrevNumber : 0;
    number(target);
    // Set after number(), which resets it to -1. With target 3 the title is written at once, cards
    // 0 to 2 passing the middle leave it alone, and card 3 lifts the hold.
    doNotUpdateNameUntilIndex = target;
    if (list != nullptr) {
        list->moveTime = moveTime;
        // From two cards before the first, the list runs to the card.
        list->InstantSetItemPosition(-2);
        list->MoveToElement(target);
    }
    if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
        hud->QuestCompleteAnimationStop();
    }
    // Cleared after moveTime was chosen from it, so the after-reward speed applies to one opening.
    QuestsManager::isAfterQuestRewarded = false;
}

// m_PrevNumber has to take the current card before m_Number becomes -1. Dropping
// doNotUpdateNameUntilIndex stops an unfinished run from blocking the title at the next opening.
void QuestsUIBehaviour::OnHideStart() {
    doNotUpdateNameUntilIndex = -1;
    m_IsHiding = true;
    m_PrevNumber = m_Number;
    m_Number = -1;
}

// Records the card in any case, but leaves the title alone while the window hides or another card
// is awaited.
void QuestsUIBehaviour::number(int value) {
    m_Number = value;
    if ((doNotUpdateNameUntilIndex >= 0 && doNotUpdateNameUntilIndex != value) || m_IsHiding) {
        return;
    }
    doNotUpdateNameUntilIndex = -1;
    const auto& shown = QuestsManager::mainScrollRectQuests;
    // An index outside the shown quests, such as -1 or the size itself, gives an empty title.
    const bool inside = value >= 0 && static_cast<std::size_t>(value) < shown.size();
    BuiltInLook::SetText(headerText.Get(),
                         inside ? shown[static_cast<std::size_t>(value)]->info().title.value_or(std::string()) : "");
}

void QuestsUIBehaviour::UpdateProcedure(bool remember) {
    if (m_IsHiding) {
        return;
    }
    ScrollRectUIBehaviour* list = mainScrollRect.Get();
    if (remember) {
        updateLastNumber = m_Number;
        updateTargetNumber = m_PrevNumber;
        updateOffset = list != nullptr ? list->contentOffsetX() : 0.0f;
        return;
    }
    number(updateLastNumber);
    doNotUpdateNameUntilIndex = m_PrevNumber;
    if (list != nullptr) {
        list->InstantSetItemPosition(m_Number);
        list->MoveToElement(m_PrevNumber);
        // Written after the jump to the card, which would otherwise replace the saved offset.
        list->contentOffsetX(updateOffset);
    }
}

void QuestsUIBehaviour::SetElementCount(int count) {
    ScrollRectUIBehaviour* list = mainScrollRect.Get();
    if (list == nullptr) {
        return;
    }
    if (!list->isInited()) {
        list->Initialize();
    }
    // The count changes without the list running back to its start.
    const bool keep = list->dontScrollToStartOnReset;
    list->dontScrollToStartOnReset = true;
    list->realElementsCount(count);
    // The earlier value goes back, so a list already set to keep its place stays that way.
    list->dontScrollToStartOnReset = keep;
}
