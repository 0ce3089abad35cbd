/*
 * Builds a two-tab information window, fills it with localized texts and switches between its
 * tabs. PreInitialize creates the widgets if the window has none; Initialize then writes the texts
 * and subscribes to the events, once. From there the tab buttons and the window's show and hide
 * events all lead to selectedTab, which keeps m_SelectedTab and m_SelectedTabContent in step so
 * that the next switch knows which body to turn off. Texts meet rows purely by position: entry i
 * of a table goes to the i-th row found in the tab body.
 */
#include "src/outmap/fishing/FishingUIBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "src/outmap/fishing/FishingElementUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"

namespace {

using engine::Vector2;

// The texts of the rows, in the order the tab bodies hold them; an empty key
// is a text the row does not have.
struct FishingInfoRowTexts {
    const char* name;
    const char* nameSecond;
    const char* chance;
    const char* fish;
};

// The array bound comes from the class constant that also drives the row loop in BuildLook.
// Raising kSpotRows without adding an entry here still compiles, but leaves null keys, which
// FishingInfoSetText skips, so the new row would stay blank.
constexpr FishingInfoRowTexts kFishingInfoSpotRows[FishingUIBehaviour::kSpotRows] = {
    {"FISHING_INFO_WINDOW_SPOT_SUBWINDOW_SPOT_1", "", "FISHING_INFO_WINDOW_SPOT_SUBWINDOW_CHANCE_1",
     "FISHING_INFO_WINDOW_SPOT_SUBWINDOW_FISH_1"},
    {"FISHING_INFO_WINDOW_SPOT_SUBWINDOW_SPOT_2", "", "FISHING_INFO_WINDOW_SPOT_SUBWINDOW_CHANCE_2",
     "FISHING_INFO_WINDOW_SPOT_SUBWINDOW_FISH_2"},
    {"FISHING_INFO_WINDOW_SPOT_SUBWINDOW_SPOT_3", "", "FISHING_INFO_WINDOW_SPOT_SUBWINDOW_CHANCE_3",
     "FISHING_INFO_WINDOW_SPOT_SUBWINDOW_FISH_3"},
};

// Each lure row covers two lures that share one chance and one fish text, so two rows describe
// four lures.
constexpr FishingInfoRowTexts kFishingInfoLureRows[FishingUIBehaviour::kLureRows] = {
    {"FISHING_INFO_WINDOW_LURE_SUBWINDOW_LURE_1", "FISHING_INFO_WINDOW_LURE_SUBWINDOW_LURE_2",
     "FISHING_INFO_WINDOW_LURE_SUBWINDOW_CHANCE_1", "FISHING_INFO_WINDOW_LURE_SUBWINDOW_FISH_1"},
    {"FISHING_INFO_WINDOW_LURE_SUBWINDOW_LURE_3", "FISHING_INFO_WINDOW_LURE_SUBWINDOW_LURE_4",
     "FISHING_INFO_WINDOW_LURE_SUBWINDOW_CHANCE_2", "FISHING_INFO_WINDOW_LURE_SUBWINDOW_FISH_2"},
};

// The parts are placed from the centre of their parent, so these sizes depend on each other. With
// a panel 860 high the tabs sit at 430 - 160 = 270 and reach down to 222, while the body, centred
// at -70 and 580 high, reaches up to 220. That leaves 2 units between them.
constexpr Vector2 kFishingPanelSize{1400.0f, 860.0f};
constexpr Vector2 kFishingBodySize{1300.0f, 580.0f};
constexpr Vector2 kFishingTabSize{380.0f, 96.0f};
constexpr engine::Color kFishingTab{0.93f, 0.84f, 0.66f, 1.0f};
constexpr engine::Color kFishingTabSelected{0.42f, 0.70f, 0.86f, 1.0f};
// The spots' water and the lures' reeds behind the rows.
constexpr engine::Color kFishingWater{0.62f, 0.82f, 0.92f, 1.0f};
constexpr engine::Color kFishingReeds{0.80f, 0.88f, 0.66f, 1.0f};

// A null widget and an empty key are both accepted and leave things as they are. The spot rows
// rely on this twice: they have no second name widget and their second name key is empty.
void FishingInfoSetText(engine::Text* text, const char* key) {
    if (text != nullptr && key != nullptr && *key != '\0') {
        BuiltInLook::SetText(text, LocalizationManager::GetText(key));
    }
}

engine::Button* FishingInfoTabButton(engine::GameObject& panel, const std::string& name, Vector2 position) {
    engine::GameObject* object = panel.CreateChild(name);
    BuiltInLook::Place(*object, position, kFishingTabSize);
    engine::Image* face = BuiltInLook::Image(*object, "Face", {0.0f, 0.0f}, kFishingTabSize, {1, 1, 1, 1});
    // The first colour is the tab at rest, the second the tab while selected. selectedTab switches
    // between them through SetState.
    TargetUIBehaviour* target = BuiltInLook::ColourStates(*object, *face, kFishingTab, kFishingTabSelected);
    auto* button = object->AddComponent<engine::Button>();
    // The colour target is made the button's target graphic because selectedTab finds it again by
    // casting targetGraphic() back to TargetUIBehaviour. With another graphic here the cast would
    // give null and the tab would no longer change colour.
    button->SetTargetGraphic(target);
    target->selectable = button;
    BuiltInLook::AddText(*object, "Caption", {0.0f, 0.0f}, {kFishingTabSize.x - 24.0f, kFishingTabSize.y - 16.0f},
                         40, BuiltInLook::kInk);
    return button;
}

// One row: the name (over its second line where it has one), the chance and the fish.
FishingElementUIBehaviour& FishingInfoRow(engine::GameObject& body, int index, float y, float height,
                                          bool twoNames) {
    engine::GameObject* object = body.CreateChild("Row" + std::to_string(index));
    BuiltInLook::Place(*object, {0.0f, y}, {1200.0f, height});
    object->AddComponent<engine::Image>()->SetColor(BuiltInLook::kPaper);
    auto* row = object->AddComponent<FishingElementUIBehaviour>();
    // Two names share the height with a small gap. For a lure row of 190 each gets 190 * 0.5 - 8 =
    // 87, centred at +47.5 and -47.5, so they span 4 to 91 on either side of the middle. A spot
    // row of 130 gives its single name 110.
    const float nameHeight = twoNames ? height * 0.5f - 8.0f : height - 20.0f;
    row->nameText = BuiltInLook::AddText(*object, "Name", {-390.0f, twoNames ? height * 0.25f : 0.0f},
                                         {380.0f, nameHeight}, 38, BuiltInLook::kTitleInk);
    if (twoNames) {
        row->nameSecondText = BuiltInLook::AddText(*object, "NameSecond", {-390.0f, -height * 0.25f},
                                                   {380.0f, nameHeight}, 32, BuiltInLook::kInk);
    }
    // The three columns fit the 1200 wide row without touching: the name spans -580 to -200, the
    // chance -170 to 170 and the fish 200 to 580.
    row->chanceText = BuiltInLook::AddText(*object, "Chance", {0.0f, 0.0f}, {340.0f, height - 20.0f}, 34,
                                           BuiltInLook::kInk);
    row->fishText = BuiltInLook::AddText(*object, "Fish", {390.0f, 0.0f}, {380.0f, height - 20.0f}, 34,
                                         BuiltInLook::kInk);
    return *row;
}

}  // namespace

// Gives null at whichever step fails: no UIManager, no window registered, or a window without this
// component. Callers have to check the result.
FishingUIBehaviour* FishingUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->fishingUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<FishingUIBehaviour>() : nullptr;
}

void FishingUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // Two widgets stand for the whole look: if either is unset, everything is built. A window that
    // brings its own widgets must therefore set both, or it gets a second set on top.
    if (!spotTabContent || !titleText) {
        BuildLook(window);
    }
}

// The built-in look: a parchment panel with the title, the two tab buttons
// and, below them, the spots' water and the lures' sand, each with its rows.
void FishingUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    // The look goes under the window's body child where there is one, otherwise directly under the
    // window.
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    engine::GameObject& panel = BuiltInLook::Panel(parent, "FishingPanel", {0.0f, 0.0f}, kFishingPanelSize);
    BuiltInLook::CornerClose(window, panel, kFishingPanelSize, 40.0f);
    titleText = BuiltInLook::AddText(panel, "Title", {0.0f, kFishingPanelSize.y * 0.5f - 60.0f}, {1000.0f, 80.0f}, 56,
                                     BuiltInLook::kTitleInk);
    const float tabsY = kFishingPanelSize.y * 0.5f - 160.0f;
    spotButton = FishingInfoTabButton(panel, "SpotButton", {-200.0f, tabsY});
    lureButton = FishingInfoTabButton(panel, "LureButton", {200.0f, tabsY});

    const Vector2 bodyAt{0.0f, -70.0f};
    backgroundSpotContent = &BuiltInLook::Image(panel, "BackgroundSpot", bodyAt, kFishingBodySize, kFishingWater)
                                 ->gameObject();
    backgroundLureContent = &BuiltInLook::Image(panel, "BackgroundLure", bodyAt, kFishingBodySize, kFishingReeds)
                                 ->gameObject();
    // The spots' background stays on and the lures' goes off, which matches the tab that the first
    // show selects.
    backgroundLureContent->SetActive(false);

    engine::GameObject* spots = panel.CreateChild("SpotTabContent");
    BuiltInLook::Place(*spots, bodyAt, kFishingBodySize);
    spotSelectedTab = BuiltInLook::AddText(*spots, "SelectedTab", {0.0f, 240.0f}, {800.0f, 70.0f}, 44,
                                           BuiltInLook::kTitleInk);
    for (int i = 0; i < kSpotRows; ++i) {
        // Rows step down by 150 and are 130 high, leaving gaps of 20. The centres are 120, -30 and
        // -180, so the last row ends at -245, inside the body's lower edge at -290.
        FishingInfoRow(*spots, i, 120.0f - 150.0f * static_cast<float>(i), 130.0f, false);
    }
    // Both tab bodies start hidden, in agreement with m_SelectedTab being None and
    // m_SelectedTabContent being empty. selectedTab only turns off the body it remembers, so a
    // body left on here would stay visible beneath the other tab.
    spots->SetActive(false);
    spotTabContent = spots;

    engine::GameObject* lures = panel.CreateChild("LureTabContent");
    BuiltInLook::Place(*lures, bodyAt, kFishingBodySize);
    lureSelectedTab = BuiltInLook::AddText(*lures, "SelectedTab", {0.0f, 240.0f}, {800.0f, 70.0f}, 44,
                                           BuiltInLook::kTitleInk);
    for (int i = 0; i < kLureRows; ++i) {
        // Taller rows because of the two names: centres at 95 and -115 with a height of 190, again
        // 20 apart.
        FishingInfoRow(*lures, i, 95.0f - 210.0f * static_cast<float>(i), 190.0f, true);
    }
    lures->SetActive(false);
    lureTabContent = lures;
}

std::vector<FishingElementUIBehaviour*> FishingUIBehaviour::RowsOf(engine::GameObject* content) {
    std::vector<FishingElementUIBehaviour*> rows;
    if (content == nullptr) {
        return rows;
    }
    // Only direct children that carry the row component count, so the "SelectedTab" caption in the
    // same body is passed over and does not shift the pairing of rows and texts.
    for (engine::GameObject* child : content->children()) {
        if (auto* row = child->GetComponent<FishingElementUIBehaviour>()) {
            rows.push_back(row);
        }
    }
    return rows;
}

void FishingUIBehaviour::Initialize(BaseUIBehaviour& window) {
    // A second call must not get past this point: it would subscribe every handler again.
    if (m_Bound) {
        return;
    }
    m_Bound = true;
    baseUI = &window;
    if (!spotTabContent || !titleText) {
        BuildLook(window);
    }
    const engine::Ref<FishingUIBehaviour> self(this);
    // Makes the handler for one tab. It holds a Ref and looks the component up when the event
    // comes, so an event that arrives after the component is gone does nothing.
    const auto select = [self](SelectedTab tab) {
        return [self, tab] {
            if (FishingUIBehaviour* fishing = self.Get()) {
                fishing->selectedTab(tab);
            }
        };
    };
    if (engine::Button* button = spotButton.Get()) {
        m_Subscriptions.push_back(button->onClick().Subscribe(select(SelectedTab::Spot)));
    }
    if (engine::Button* button = lureButton.Get()) {
        m_Subscriptions.push_back(button->onClick().Subscribe(select(SelectedTab::Lure)));
    }
    if (engine::Button* back = window.backButton.Get()) {
        // The back button needs the window rather than this component, hence its own Ref. A press
        // while the window is already hiding is ignored, so Hide is not started twice.
        const engine::Ref<BaseUIBehaviour> frame(&window);
        m_Subscriptions.push_back(back->onClick().Subscribe([frame] {
            if (BaseUIBehaviour* shown = frame.Get(); shown != nullptr && !shown->isHiding()) {
                shown->Hide();
            }
        }));
    }
    // Showing selects the spots tab, and hiding returns to None. Without that reset, a window
    // closed on the spots tab would still hold Spot, and the next show would stop at selectedTab's
    // check for an unchanged value.
    m_Subscriptions.push_back(window.ShowAction.Subscribe(select(SelectedTab::Spot)));
    m_Subscriptions.push_back(window.HideCallback.Subscribe(select(SelectedTab::None)));

    FishingInfoSetText(titleText.Get(), "FISHING_INFO_WINDOW_TITLE");
    for (engine::Button* button : {spotButton.Get(), lureButton.Get()}) {
        if (button == nullptr) {
            continue;
        }
        // The caption is not kept in a field, so it is looked up beneath the button.
        FishingInfoSetText(button->gameObject().GetComponentInChildren<engine::Text>(true),
                           button == spotButton.Get() ? "FISHING_INFO_WINDOW_TAB_SPOT" : "FISHING_INFO_WINDOW_TAB_LURE");
    }
    FishingInfoSetText(spotSelectedTab.Get(), "FISHING_INFO_WINDOW_TAB_SPOT");
    FishingInfoSetText(lureSelectedTab.Get(), "FISHING_INFO_WINDOW_TAB_LURE");

    const auto fill = [](const std::vector<FishingElementUIBehaviour*>& rows, const FishingInfoRowTexts* texts,
                         int count) {
        // Stops at the shorter of the two, so surplus rows keep their text and surplus entries are
        // dropped, and the table is never read past its end.
        for (std::size_t i = 0; i < rows.size() && static_cast<int>(i) < count; ++i) {
            FishingInfoSetText(rows[i]->nameText.Get(), texts[i].name);
            FishingInfoSetText(rows[i]->nameSecondText.Get(), texts[i].nameSecond);
            FishingInfoSetText(rows[i]->chanceText.Get(), texts[i].chance);
            FishingInfoSetText(rows[i]->fishText.Get(), texts[i].fish);
        }
    };
    fill(RowsOf(spotTabContent.Get()), kFishingInfoSpotRows, kSpotRows);
    fill(RowsOf(lureTabContent.Get()), kFishingInfoLureRows, kLureRows);
}

void FishingUIBehaviour::selectedTab(SelectedTab value) {
    if (value == m_SelectedTab) {
        return;
    }
    // The old body has to be turned off before the switch below overwrites m_SelectedTabContent,
    // the only record of what is showing. From Spot to Lure this hides spotTabContent, and the end
    // of the method then shows lureTabContent.
    if (engine::GameObject* shown = m_SelectedTabContent.Get()) {
        shown->SetActive(false);
    }
    // Looked up on each change instead of once, so a button or target graphic replaced meanwhile
    // is followed. A missing button or a graphic of another type gives null, and setState skips
    // it.
    m_spotTabTarget = spotButton ? dynamic_cast<TargetUIBehaviour*>(spotButton->targetGraphic()) : nullptr;
    m_lureTabTarget = lureButton ? dynamic_cast<TargetUIBehaviour*>(lureButton->targetGraphic()) : nullptr;
    const auto setShown = [](const engine::Ref<engine::GameObject>& object, bool shown) {
        if (engine::GameObject* o = object.Get()) {
            o->SetActive(shown);
        }
    };
    const auto setState = [](const engine::Ref<TargetUIBehaviour>& target, TargetUIBehaviour::State state) {
        if (TargetUIBehaviour* t = target.Get()) {
            t->SetState(state);
        }
    };
    switch (value) {
        case SelectedTab::Lure:
            m_SelectedTabContent = lureTabContent;
            m_SelectedTabButton = lureButton;
            setShown(backgroundSpotContent, false);
            setShown(backgroundLureContent, true);
            setState(m_spotTabTarget, TargetUIBehaviour::State::Normal);
            setState(m_lureTabTarget, TargetUIBehaviour::State::Selected);
            break;
        case SelectedTab::Spot:
            m_SelectedTabContent = spotTabContent;
            m_SelectedTabButton = spotButton;
            setState(m_spotTabTarget, TargetUIBehaviour::State::Selected);
            setShown(backgroundSpotContent, true);
            setShown(backgroundLureContent, false);
            setState(m_lureTabTarget, TargetUIBehaviour::State::Normal);
            break;
        // Returns early because there is no body to show. Backgrounds and button colours keep
        // their last look; the next selection of a tab sets all four of them again.
        case SelectedTab::None:
            m_SelectedTabContent = nullptr;
            m_SelectedTabButton = nullptr;
            m_SelectedTab = SelectedTab::None;
            return;
    }
    setShown(m_SelectedTabContent, true);
    m_SelectedTab = value;
}
