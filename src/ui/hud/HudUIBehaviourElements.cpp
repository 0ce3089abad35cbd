// The HUD's fields bound to its layout's objects by name. The layout is
// the HUD template's (HudLayoutTemplate): the farm interface builds it as
// the HUD's children, a HUD made on its own builds it here. A field the
// scene already filled is left as it is.
#include <array>
#include <string>
#include <utility>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "src/bank/BankOfferIconUIBehaviour.h"
#include "src/bank/HUDOfferPackIconUIBehaviour.h"
#include "src/coop/event/CoopEventTaskIconUIBehaviour.h"
#include "src/farm/storage/CapacityUIBehaviour.h"
#include "src/features/social/AvatarChangeIconUIBehaviour.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudLayoutTemplate.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

engine::GameObject* Find(engine::GameObject& root, std::string_view path) {
    return HudLayoutTemplate::Find(root, path);
}

template <typename T>
T* Part(engine::GameObject& root, std::string_view path) {
    return HudLayoutTemplate::Find<T>(root, path);
}

// A counter's square (where icons land), its number and its buy button.
CountUIBehaviour* BindCounter(engine::GameObject& hud, std::string_view name,
                              engine::Ref<engine::Button>* buyButton) {
    engine::GameObject* panel = Find(hud, name);
    CountUIBehaviour* counter = panel != nullptr ? panel->GetComponent<CountUIBehaviour>() : nullptr;
    if (counter == nullptr) {
        return nullptr;
    }
    counter->targetRectTransform = Part<engine::RectTransform>(*panel, "Icon");
    counter->text = Part<engine::Text>(*panel, "Text");
    if (buyButton != nullptr) {
        *buyButton = Part<engine::Button>(*panel, "Buy");
    }
    return counter;
}

// An experience bar: the level's star (where icons land) with its number,
// the bar filling towards the level's end.
CountUIBehaviour* BindXpBar(engine::GameObject& hud, std::string_view name,
                            engine::Ref<engine::Text>& level) {
    engine::GameObject* panel = Find(hud, name);
    CountUIBehaviour* counter = panel != nullptr ? panel->GetComponent<CountUIBehaviour>() : nullptr;
    if (counter == nullptr) {
        return nullptr;
    }
    if (engine::Slider* bar = Part<engine::Slider>(*panel, "Bar")) {
        bar->SetFillRect(Part<engine::RectTransform>(*panel, "Bar/Fill"));
        bar->SetMinValue(0.0f);
        bar->SetMaxValue(1.0f);
        counter->slider = bar;
    }
    counter->isProgressByTime = true;
    counter->targetRectTransform = Part<engine::RectTransform>(*panel, "Level");
    level = Part<engine::Text>(*panel, "Level/LevelText");
    return counter;
}

// An event icon's parts are on its own object: the rectangle, the tap
// target and the picture. Its layout shows it, so it starts at full alpha.
// The HUD sets up the icons it owns when it starts; `setUp` stands in for an
// owner that is not in the client yet.
BaseEventIconUIBehaviour* BindEventIcon(engine::GameObject& hud, std::string_view path, bool setUp = false) {
    BaseEventIconUIBehaviour* icon = Part<BaseEventIconUIBehaviour>(hud, path);
    if (icon == nullptr) {
        return nullptr;
    }
    engine::GameObject& root = icon->gameObject();
    icon->rectTransform = engine::RectTransform::Of(root);
    icon->button = root.GetComponent<engine::Button>();
    icon->iconImage = root.GetComponent<engine::Image>();
    if (setUp) {
        icon->Initialize();
    }
    icon->alpha(1.0f);
    return icon;
}

// The clip of a completed task on a quest button's pulse.
engine::Animation* TaskClips(engine::Animation* clips) {
    if (clips != nullptr) {
        clips->AddClip(HudUIBehaviour::COMPLETE_TASK_ANIM, 1.0f);
    }
    return clips;
}

// The index of `child` among its parent's children.
std::size_t SiblingIndex(const engine::GameObject& child) {
    const engine::GameObject* parent = child.parent();
    for (std::size_t i = 0; parent != nullptr && i < parent->childCount(); ++i) {
        if (parent->GetChild(i) == &child) {
            return i;
        }
    }
    return 0;
}

}  // namespace

void HudUIBehaviour::BuildElements() {
    engine::GameObject& hud = gameObject();
    if (hud.FindChild("Coins") == nullptr) {
        HudLayoutTemplate::BuildElements(hud);
    }
    const auto button = [&hud](std::string_view path) { return Part<engine::Button>(hud, path); };
    const auto text = [&hud](std::string_view path) { return Part<engine::Text>(hud, path); };
    const auto rect = [&hud](std::string_view path) { return Part<engine::RectTransform>(hud, path); };
    // The layers of flying icons, rising texts and bubbles: below every
    // element, and above it.
    if (!parentBelow) {
        parentBelow = Find(hud, "ParentBelow");
    }
    if (!capacityUI) {
        // The storage's bar, drawn over the lower layer and under the counters.
        capacityUI = &CapacityUIBehaviour::Create(hud);
        if (engine::GameObject* below = parentBelow.Get(); below != nullptr && below->parent() == &hud) {
            capacityUI->gameObject().SetSiblingIndex(SiblingIndex(*below) + 1);
        }
    }
    if (!coinsCountUI) {
        coinsCountUI = BindCounter(hud, "Coins", &coinsBuyButton);
        rubiesCountUI = BindCounter(hud, "Rubies", &rubiesBuyButton);
        tokenCountUI = BindCounter(hud, "Tokens", nullptr);
        pineconeCountUI = BindCounter(hud, "Pinecones", nullptr);
    }
    if (!offerPackIcon) {
        offerPackIcon = static_cast<HUDOfferPackIconUIBehaviour*>(BindEventIcon(hud, "OfferPack"));
        bankOfferIconUI = Part<BankOfferIconUIBehaviour>(hud, "BankOffer");
    }
    if (!xpCountUI) {
        xpCountUI = BindXpBar(hud, "Xp", levelText);
        xpOffsetedCountUI = BindXpBar(hud, "XpOffseted", levelOffsetedText);
        xpButton = button("Xp");
    }
    if (!settingsButton) {
        settingsButton = button("Settings");
        newsButton = button("News");
        userAvatarButton = dynamic_cast<AvatarChangeIconUIBehaviour*>(BindEventIcon(hud, "Avatar"));
    }
    if (!coopEventTaskIconUI) {
        coopEventTaskIconUI = Part<CoopEventTaskIconUIBehaviour>(hud, "CoopEventTask");
        if (CoopEventTaskIconUIBehaviour* task = coopEventTaskIconUI.Get()) {
            // Three slots, each a touch target with the goal's picture, mark and progress.
            const auto slot = [](int n, std::string_view part) {
                return "CoopEventTask/Slot" + std::to_string(n) + (part.empty() ? "" : "/") + std::string(part);
            };
            for (int n = 1; n <= CoopEventTaskIconUIBehaviour::kSlots; ++n) {
                task->targetUIList.emplace_back(Find(hud, slot(n, "")));
                task->taskImageList.emplace_back(Part<engine::Image>(hud, slot(n, "Task")));
                task->markImageList.emplace_back(Part<engine::Image>(hud, slot(n, "Mark")));
                task->progressTextList.emplace_back(Part<engine::Text>(hud, slot(n, "Progress")));
            }
        }
    }
    if (!questsButton) {
        questsButton = button("Quests");
        questPanelCompletedText = text("Quests/Completed");
        completeTaskAnimation = Part<engine::Animation>(hud, "Quests");
        if (engine::Animation* clips = completeTaskAnimation.Get()) {
            clips->AddClip(COMPLETE_TASK_ANIM, 1.0f);
            clips->AddClip(SLEEP_USER_ANIM, 1.5f);
        }
        completeQuestAnimation = Part<engine::Animation>(hud, "Quests/Completed");
        if (engine::Animation* clips = completeQuestAnimation.Get()) {
            clips->AddClip("quest_completed", 2.0f);
        }
        questsIndicatorText = text("Quests/Indicator/Text");
    }
    const auto eventIcon = [&hud](std::string_view path) { return BindEventIcon(hud, path); };
    if (!storybookButton) {
        storybookButton = BindEventIcon(hud, "Storybook", true);
        storybookQuestsIndicatorText = text("Storybook/Indicator/Text");
        if (BaseEventIconUIBehaviour* icon = storybookButton.Get()) {
            icon->indicatorText = storybookQuestsIndicatorText;
            // The running story's time left, written by the storybook building.
            icon->timePanel = Part<engine::RectTransform>(hud, "Storybook/Time");
            icon->timeText = text("Storybook/Time/Text");
        }
        completeStorybookTaskAnimation = TaskClips(Part<engine::Animation>(hud, "Storybook/TaskPulse"));
        completeStorybookQuestAnimation = Part<engine::Animation>(hud, "Storybook/QuestPulse");
        if (engine::Animation* clips = completeStorybookQuestAnimation.Get()) {
            clips->AddClip("quest_completed", 2.0f);
        }
    }
    if (!seasonEventType1Button) {
        seasonEventType3Button = eventIcon("SeasonEvent3");
        if (BaseEventIconUIBehaviour* icon = seasonEventType3Button.Get()) {
            icon->indicatorText = text("SeasonEvent3/Indicator/Text");
        }
        completeSeasonEventTaskAnimation = TaskClips(Part<engine::Animation>(hud, "SeasonEvent3/TaskPulse"));
        seasonEventType1Button = eventIcon("SeasonEvent1");
        seasonEventType2Button = eventIcon("SeasonEvent2");
        balloonSellerEventButton = eventIcon("BalloonSeller");
        postmanEventButton = eventIcon("Postman");
        // The characters and the season stands write their event's time left and
        // ready rewards on their icons.
        for (const auto& [icon, path] : {std::pair{balloonSellerEventButton.Get(), std::string("BalloonSeller")},
                                         std::pair{postmanEventButton.Get(), std::string("Postman")},
                                         std::pair{seasonEventType1Button.Get(), std::string("SeasonEvent1")},
                                         std::pair{seasonEventType2Button.Get(), std::string("SeasonEvent2")}}) {
            if (icon != nullptr) {
                icon->timePanel = Part<engine::RectTransform>(hud, path + "/Time");
                icon->timeText = text(path + "/Time/Text");
                icon->indicatorText = text(path + "/Indicator/Text");
                // The attention clip a new event plays on the icon until its tutorial is told.
                if (engine::Animation* clips = Part<engine::Animation>(hud, path)) {
                    constexpr const char* kAttention = "event_icon_attention";
                    clips->AddClip(kAttention, 1.0f);
                    icon->animation = clips;
                    icon->animationClipName = kAttention;
                    icon->animationClipLength = 1.0f;
                }
            }
        }
        // Held back by the quests' animation, the event icons fade out and back in.
        for (BaseEventIconUIBehaviour* icon : {seasonEventType1Button.Get(), seasonEventType2Button.Get(),
                                               seasonEventType3Button.Get(), balloonSellerEventButton.Get(),
                                               postmanEventButton.Get()}) {
            if (icon != nullptr) {
                icon->showEffect.alpha = true;
                icon->showEffect.duration = 0.25f;
                icon->hideEffect.alpha = true;
                icon->hideEffect.duration = 0.25f;
                icon->hideEffect.easying = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
            }
        }
        offerWithTimerButton = eventIcon("OfferWithTimer");
        // The timed bank offer writes its time left under its icon.
        if (BaseEventIconUIBehaviour* icon = offerWithTimerButton.Get()) {
            icon->timePanel = Part<engine::RectTransform>(hud, "OfferWithTimer/Time");
            icon->timeText = text("OfferWithTimer/Time/Text");
        }
    }
    if (!shopButton) {
        shopButton = button("Shop");
        shopIndicatorText = text("Shop/Indicator/Text");
        socialButton = button("Social");
        socialIndicatorText = text("Social/Indicator/Text");
        inventoryButton = button("Inventory");
        inventoryIndicatorText = text("Inventory/Indicator/Text");
        coopChatButton = button("CoopChat");
        chatIndicatorText = text("CoopChat/Indicator/Text");
        coopEventRefuseButton = button("CoopEventRefuse");
    }
    if (!adventureButtonOrigin) {
        adventureButtonOrigin = Find(hud, "AdventureOrigin");
        adventureCompetitionButtonOrigin = Find(hud, "AdventureCompetitionOrigin");
    }
    if (!homeButton) {
        homeButton = button("Home");
        homeButtonText = text("Home/Text");
        homeButtonAtIsland = button("HomeAtIsland");
        homeButtonAtIslandText = text("HomeAtIsland/Text");
        homeButtonAtSanctuary = button("HomeAtSanctuary");
        homeButtonAtSanctuaryText = text("HomeAtSanctuary/Text");
        islandTreasureCollectionButton = button("IslandTreasure");
        islandTreasureCollectionButtonImage = Part<engine::Image>(hud, "IslandTreasure/Icon");
        sanctuaryOrdersButton = BindEventIcon(hud, "SanctuaryOrders", true);
        sanctuaryCollectionsButton = BindEventIcon(hud, "SanctuaryCollections", true);
        // The island's configuration places its icon inside the button, so
        // the picture is a child of its own rather than the button's face.
        for (BaseEventIconUIBehaviour* icon : {sanctuaryOrdersButton.Get(), sanctuaryCollectionsButton.Get()}) {
            if (icon != nullptr) {
                if (engine::Image* picture = Part<engine::Image>(icon->gameObject(), "Icon")) {
                    icon->iconImage = picture;
                }
            }
        }
        // The ready orders' and the collectable animals' counts.
        if (sanctuaryOrdersButton) {
            sanctuaryOrdersButton->indicatorText = text("SanctuaryOrders/Indicator/Text");
        }
        if (sanctuaryCollectionsButton) {
            sanctuaryCollectionsButton->indicatorText = text("SanctuaryCollections/Indicator/Text");
        }
        playerUI = Find(hud, "PlayerCard");
        visitEnergyPanel = Find(hud, "VisitEnergy");
        visitEnergyText = text("VisitEnergy/Text");
        visitEnergyTimerPanel = Find(hud, "VisitEnergy/Timer");
        visitEnergyTimerText = text("VisitEnergy/Timer/Text");
    }
    if (!debugButton) {
        debugButton = button("Debug");
    }
    // Where icons land that have no counter: the middle of the screen, the
    // adventure bar, the bombs; and the two scratch rectangles.
    if (!defaultMoving) {
        defaultMoving = rect("DefaultMoving");
        energyFlyTargetRT = rect("EnergyTarget");
        bombFlyTargetRT = rect("BombTarget");
        temp2 = rect("Temp2");
        temp = rect("Temp");
    }
    if (!parentAbove) {
        parentAbove = Find(hud, "ParentAbove");
        // What rises or flies from a window (a confirmation's ask, a reward
        // on its way to its counter) is drawn over the windows, and under
        // the dialogs that come over them.
        if (engine::GameObject* above = parentAbove.Get(); above != nullptr && above->GetComponent<engine::Canvas>() == nullptr) {
            engine::Canvas* layer = above->AddComponent<engine::Canvas>();
            layer->SetOverrideSorting(true);
            layer->SetSortingOrder(UIManager::kHudAboveSortingOrder);
        }
    }
}

engine::GameObject* HudUIBehaviour::ObjectOf(const engine::Component* part) {
    return part != nullptr ? &const_cast<engine::Component*>(part)->gameObject() : nullptr;
}

std::vector<std::pair<std::string, engine::GameObject*>> HudUIBehaviour::Elements() const {
    const std::array<std::pair<const char*, const engine::Component*>, 36> parts{{
        {"xpCountUI", xpCountUI.Get()},
        {"xpOffsetedCountUI", xpOffsetedCountUI.Get()},
        {"coinsCountUI", coinsCountUI.Get()},
        {"rubiesCountUI", rubiesCountUI.Get()},
        {"tokenCountUI", tokenCountUI.Get()},
        {"pineconeCountUI", pineconeCountUI.Get()},
        {"offerPackIcon", offerPackIcon.Get()},
        {"bankOfferIconUI", bankOfferIconUI.Get()},
        {"settingsButton", settingsButton.Get()},
        {"newsButton", newsButton.Get()},
        {"userAvatarButton", userAvatarButton.Get()},
        {"questsButton", questsButton.Get()},
        {"storybookButton", storybookButton.Get()},
        {"seasonEventType3Button", seasonEventType3Button.Get()},
        {"seasonEventType1Button", seasonEventType1Button.Get()},
        {"seasonEventType2Button", seasonEventType2Button.Get()},
        {"balloonSellerEventButton", balloonSellerEventButton.Get()},
        {"postmanEventButton", postmanEventButton.Get()},
        {"socialButton", socialButton.Get()},
        {"shopButton", shopButton.Get()},
        {"coopEventRefuseButton", coopEventRefuseButton.Get()},
        {"adventureButton", adventureButton.Get()},
        {"adventureEventButton", adventureEventButton.Get()},
        {"adventureCompetitionEventButton", adventureCompetitionEventButton.Get()},
        {"homeButton", homeButton.Get()},
        {"playerUI", playerUI ? engine::RectTransform::Of(*playerUI) : nullptr},
        {"visitEnergyPanel", visitEnergyPanel ? engine::RectTransform::Of(*visitEnergyPanel) : nullptr},
        {"islandTreasureCollectionButton", islandTreasureCollectionButton.Get()},
        {"homeButtonAtIsland", homeButtonAtIsland.Get()},
        {"homeButtonAtSanctuary", homeButtonAtSanctuary.Get()},
        {"sanctuaryOrdersButton", sanctuaryOrdersButton.Get()},
        {"sanctuaryCollectionsButton", sanctuaryCollectionsButton.Get()},
        {"inventoryButton", inventoryButton.Get()},
        {"coopChatButton", coopChatButton.Get()},
        {"offerWithTimerButton", offerWithTimerButton.Get()},
        {"debugButton", debugButton.Get()},
    }};
    std::vector<std::pair<std::string, engine::GameObject*>> elements;
    for (const auto& [name, part] : parts) {
        if (part != nullptr) {
            elements.emplace_back(name, ObjectOf(part));
        }
    }
    return elements;
}
