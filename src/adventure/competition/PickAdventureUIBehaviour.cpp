#include "src/adventure/competition/PickAdventureUIBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/adventure/travel/AdventureLocalizationManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventurePickUI.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"
#include "src/ui/WindowPart.h"

namespace {

struct State {
    bool onLoadParamsFired = false;
    bool (*checkTravel)(std::string_view) = &MainManager::CheckTravelAdventure;
    bool (*travel)(std::string_view) = &MainManager::TryTravelAdventure;
};
State g_State;

constexpr engine::Vector2 kPanel{1100.0f, 860.0f};
constexpr engine::Vector2 kRow{960.0f, 118.0f};
constexpr float kRowStep = 128.0f;
constexpr float kFirstRowY = 230.0f;
constexpr std::size_t kRowCount = 5;

constexpr engine::Color kCampaignFace{0.36f, 0.62f, 0.86f, 1.0f};
constexpr engine::Color kTimedFace{0.62f, 0.40f, 0.86f, 1.0f};
constexpr engine::Color kDoneFace{0.44f, 0.70f, 0.40f, 1.0f};
constexpr engine::Color kGreyFace{0.62f, 0.62f, 0.62f, 1.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// An adventure text, else the game's, else the id itself: a row never stays blank.
std::string TextOr(const std::string& id, const std::string& fallback) {
    std::string text = Adventures::AdventureLocalizationManager::GetLocalization(id, true);
    return text.empty() ? fallback : text;
}

}  // namespace

PickAdventureUIBehaviour* PickAdventureUIBehaviour::Current() {
    return WindowPart<PickAdventureUIBehaviour>(&UIManager::pickAdventureUI);
}

bool& PickAdventureUIBehaviour::OnLoadParamsFired() { return g_State.onLoadParamsFired; }

void PickAdventureUIBehaviour::Bind(bool (*checkTravel)(std::string_view), bool (*travel)(std::string_view)) {
    g_State.checkTravel = checkTravel != nullptr ? checkTravel : &MainManager::CheckTravelAdventure;
    g_State.travel = travel != nullptr ? travel : &MainManager::TryTravelAdventure;
}

bool PickAdventureUIBehaviour::isActive() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->pickAdventureUI.Get() : nullptr;
    return window != nullptr && window->isActive();
}

void PickAdventureUIBehaviour::Show() {
    UIManager* ui = UIManager::Singleton();
    if (ui == nullptr || !ui->pickAdventureUI || ui->pickAdventureUI->isActive()) {
        return;
    }
    ui->Show(ui->pickAdventureUI->gameObject().name());
    // The indicator's island has now been seen.
    Adventures::AdventureMainManager::TrySaveLastViewewAdventure();
}

Adventures::AdventurePickUI* PickAdventureUIBehaviour::adventurePickUI() {
    PickAdventureUIBehaviour* window = Current();
    return window != nullptr ? &window->pickUI : nullptr;
}

std::vector<PickAdventureUIBehaviour::RowData> PickAdventureUIBehaviour::BuildRows() {
    using Adventures::AdventureMainManager;
    std::vector<RowData> rows;
    const int level = ProfileManager::level();
    for (const auto& info : AdventureMainManager::adventureInfos) {
        RowData row;
        row.id = info->id;
        row.title = TextOr(info->id, info->id);
        row.subtitle = info->groupName.empty() ? std::string() : TextOr(info->groupName, std::string());
        row.level = info->level;
        row.isUnderConstruction = info->isUnderConstruction;
        row.completed = info->completed;
        row.available = !info->isUnderConstruction && !info->completed && level >= info->level;
        rows.push_back(std::move(row));
    }
    if (const auto timed = AdventureMainManager::GetActiveEvent()) {
        RowData row;
        row.id = timed->id;
        row.title = TextOr(timed->id, timed->id);
        row.isLimited = true;
        row.level = timed->level;
        row.completed = timed->completed;
        const double left = static_cast<double>(timed->ts_end) - TimeManager::time();
        row.subtitle = timed->ts_start >= 1 ? MainManager::SecondsAuto2MaxNoLeadingZeroes(std::max(0.0, left))
                                            : std::string();
        row.available = !timed->completed && level >= timed->level && !timed->IsWaitData();
        rows.push_back(std::move(row));
    }
    return rows;
}

bool PickAdventureUIBehaviour::OnRowTap(const RowData& row) {
    if (!row.available || !g_State.checkTravel(row.id)) {
        return false;
    }
    if (PickAdventureUIBehaviour* window = Current()) {
        if (BaseUIBehaviour* base = window->baseUI.Get(); base != nullptr && base->isActive()) {
            base->Hide();
        }
    }
    return g_State.travel(row.id);
}

void PickAdventureUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    pickUI.owner = this;
    if (!rowsRoot) {
        BuildBody();
    }
}

void PickAdventureUIBehaviour::BuildBody() {
    BaseUIBehaviour* window = baseUI.Get();
    if (window == nullptr) {
        return;
    }
    engine::GameObject& panel = BuiltInLook::Panel(window->gameObject(), "Panel", {0.0f, 0.0f}, kPanel);
    headerText = BuiltInLook::AddText(panel, "HeaderText", {0.0f, 360.0f}, {900.0f, 90.0f}, 56, BuiltInLook::kTitleInk);
    BuiltInLook::CornerClose(*window, panel, kPanel, 40.0f);
    engine::GameObject* holder = panel.CreateChild("Rows");
    BuiltInLook::Place(*holder, {0.0f, 0.0f}, {kPanel.x, kPanel.y});
    rowsRoot = holder;
    for (std::size_t i = 0; i < kRowCount; ++i) {
        auto row = std::make_unique<Row>();
        const float y = kFirstRowY - kRowStep * static_cast<float>(i);
        const BuiltInLook::StateButton made =
            BuiltInLook::TintedButton(*holder, "Row_" + std::to_string(i), {0.0f, y}, kRow, kCampaignFace);
        row->root = &made.button->gameObject();
        row->button = made.button;
        row->background = made.face;
        engine::GameObject& face = made.face != nullptr ? made.face->gameObject() : made.button->gameObject();
        row->titleText = BuiltInLook::AddText(face, "Title", {-150.0f, 18.0f}, {620.0f, 60.0f}, 44, kWhite);
        row->subtitleText = BuiltInLook::AddText(face, "Subtitle", {-150.0f, -32.0f}, {620.0f, 40.0f}, 28, kWhite);
        row->stateText = BuiltInLook::AddText(face, "State", {320.0f, 0.0f}, {280.0f, 70.0f}, 34, kWhite);
        Row* raw = row.get();
        const engine::Ref<PickAdventureUIBehaviour> self(this);
        m_Subscriptions.push_back(made.button->onClick().Subscribe([self, raw] {
            if (PickAdventureUIBehaviour* pick = self.Get()) {
                // The row's record is read at the tap: the list may have changed since it was laid out.
                for (const auto& owned : pick->rows) {
                    if (owned.get() == raw) {
                        OnRowTap(raw->data);
                    }
                }
            }
        }));
        row->root->SetActive(false);
        rows.push_back(std::move(row));
    }
    window->UpdateVisuals();
}

void PickAdventureUIBehaviour::Initialize(BaseUIBehaviour& window) {
    PreInitialize(window);
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    const engine::Ref<PickAdventureUIBehaviour> self(this);
    if (engine::Button* back = window.backButton.Get()) {
        m_Subscriptions.push_back(back->onClick().Subscribe([self] {
            if (PickAdventureUIBehaviour* pick = self.Get()) {
                if (BaseUIBehaviour* base = pick->baseUI.Get(); base != nullptr && base->isActive()) {
                    base->Hide();
                }
            }
        }));
    }
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (PickAdventureUIBehaviour* pick = self.Get()) {
            pick->Refresh();
        }
    }));
}

void PickAdventureUIBehaviour::Refresh() {
    BuiltInLook::SetText(headerText.Get(), LocalizationManager::GetText("ADVENTURE_PICK_TITLE"));
    const std::vector<RowData> data = BuildRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Row& row = *rows[i];
        const bool shown = i < data.size();
        if (engine::GameObject* root = row.root.Get()) {
            root->SetActive(shown);
        }
        if (shown) {
            row.data = data[i];
            FillRow(row);
        }
    }
    if (data.size() > rows.size()) {
        engine::Log::Warning("The adventure pick window shows ", rows.size(), " of ", data.size(), " islands");
    }
}

void PickAdventureUIBehaviour::FillRow(Row& row) {
    const RowData& data = row.data;
    BuiltInLook::SetText(row.titleText.Get(), data.title);
    BuiltInLook::SetText(row.subtitleText.Get(), data.subtitle);
    std::string state;
    engine::Color face = data.isLimited ? kTimedFace : kCampaignFace;
    if (data.isUnderConstruction) {
        state = LocalizationManager::GetText("ADVENTURE_NOT_READY");
        face = kGreyFace;
    } else if (data.completed) {
        state = LocalizationManager::GetText("ADVENTURE_COMPLETED");
        face = kDoneFace;
    } else if (!data.available) {
        state = LocalizationManager::GetText("ADVENTURE_FROM_LEVEL", data.level);
        face = kGreyFace;
    } else {
        state = LocalizationManager::GetText("ADVENTURE_SAIL");
    }
    BuiltInLook::SetText(row.stateText.Get(), state);
    if (engine::Image* background = row.background.Get()) {
        background->SetColor(face);
    }
    if (engine::Button* button = row.button.Get()) {
        button->SetInteractable(data.available);
    }
}

void PickAdventureUIBehaviour::ResetStaticParams() {
    g_State = State{};
}

