/*
 * Shows one panel that sells a speed-up for rubies, either for a fishing spot or for a treasure
 * island. Each of the two target setters opens the panel, stores its target, type, cost and end
 * time, and places it on the screen; given null, it closes the panel instead. Update then counts
 * down to the stored end and closes the panel at zero. Buy uses the stored type to choose which
 * target to speed up, so type and target must be set together.
 */
#include "src/farm/objects/SpeedUpUIBehaviour.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/features/trade/IslandContainerBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/ui/UIManager.h"

namespace {

engine::Text* AddText(engine::GameObject& parent, const char* name, engine::Vector2 at, int size) {
    engine::GameObject* object = parent.CreateChild(name);
    engine::RectTransform& rect = *engine::RectTransform::Of(*object);
    rect.SetSizeDelta({280.0f, 36.0f});
    rect.SetAnchoredPosition(at);
    auto* text = object->AddComponent<engine::Text>();
    text->SetFontSize(size);
    text->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    // The text lies over the button, so it must not catch the taps meant for it.
    text->SetRaycastTarget(false);
    return text;
}

void OpenBankOnRubies() {
    UIManager* ui = UIManager::Singleton();
    if (BankUIBehaviour* bank = ui != nullptr ? ui->bankUI.Get() : nullptr) {
        bank->Show("ruby");
    }
}

}  // namespace

void SpeedUpUIBehaviour::Awake() {
    BuildLook();
}

// The panel's own look when no template gave it one: a dark plate with the
// name and the time left above the ruby button and its price.
void SpeedUpUIBehaviour::BuildLook() {
    engine::RectTransform& rect = *engine::RectTransform::Of(gameObject());
    // A size of zero both ways counts as no size from a template. The pivot at the bottom centre
    // makes the panel stand on the point it is placed at.
    if (rect.sizeDelta().x == 0.0f && rect.sizeDelta().y == 0.0f) {
        rect.SetSizeDelta({300.0f, 150.0f});
        rect.SetPivot({0.5f, 0.0f});
    }
    if (gameObject().GetComponent<engine::Image>() == nullptr) {
        gameObject().AddComponent<engine::Image>()->SetColor(engine::Color{0.1f, 0.08f, 0.05f, 0.85f});
    }
    if (!nameText) {
        nameText = AddText(gameObject(), "Name", {0.0f, 50.0f}, 30);
    }
    if (!timerText) {
        timerText = AddText(gameObject(), "Timer", {0.0f, 12.0f}, 28);
    }
    if (!rubyApproveBehaviour) {
        engine::GameObject* buttonObject = gameObject().CreateChild("RubyButton");
        engine::RectTransform& buttonRect = *engine::RectTransform::Of(*buttonObject);
        buttonRect.SetSizeDelta({160.0f, 50.0f});
        buttonRect.SetAnchoredPosition({0.0f, -40.0f});
        buttonObject->AddComponent<engine::Image>()->SetColor(engine::Color{0.2f, 0.6f, 0.25f, 1.0f});
        auto* approve = buttonObject->AddComponent<RubyApproveBehaviour>();
        approve->button = buttonObject->AddComponent<engine::Button>();
        rubyApproveBehaviour = approve;
        // The price is created only along with the button made here. A template that brings its
        // own button but no price text shows none, and ShowName skips it.
        if (!costText) {
            costText = AddText(*buttonObject, "Cost", {0.0f, 0.0f}, 30);
        }
    }
}

void SpeedUpUIBehaviour::Initialize() {
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        // The callback holds a Ref, not a bare this, so a confirmation that arrives after the
        // panel is gone does nothing.
        const engine::Ref<SpeedUpUIBehaviour> self(this);
        approve->Initialize([self] {
            if (SpeedUpUIBehaviour* panel = self.Get()) {
                panel->Buy();
            }
        });
    }
}

bool SpeedUpUIBehaviour::isOpen() const { return gameObject().activeSelf(); }

void SpeedUpUIBehaviour::Open(bool open) {
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        // Reset on opening as well as on closing, so each target starts with the button in its
        // initial state.
        approve->ResetState();
    }
    gameObject().SetActive(open);
}

// Writes the price too, so speedupCost must be set before this call or the previous target's price
// is shown.
void SpeedUpUIBehaviour::ShowName(const std::string& key) {
    if (engine::Text* text = nameText.Get()) {
        text->SetText(LocalizationManager::GetText(key));
    }
    if (engine::Text* text = costText.Get()) {
        text->SetText(std::to_string(speedupCost));
    }
}

void SpeedUpUIBehaviour::PlaceOver(engine::Vector3 world) {
    const engine::Camera* camera = engine::Camera::main();
    // Without a main camera the world point is used as it stands. The raise is added after the
    // projection, so it is in screen units and does not change with zoom.
    const engine::Vector3 screen = camera != nullptr ? camera->WorldToScreenPoint(world) : world;
    engine::Transform::Of(gameObject())->SetPosition(engine::Vector3{screen.x, screen.y + kRaise, 0.0f});
}

void SpeedUpUIBehaviour::fishingSpotBehaviour(FishingSpotBehaviour* spot) {
    // Opening comes first and handles null as well: the panel is hidden and the target dropped,
    // while type, cost and time keep their old values.
    Open(spot != nullptr);
    m_FishingSpotBehaviour = spot;
    if (spot == nullptr) {
        return;
    }
    speedupType = SpeedupType::Fishing;
    speedupCost = spot->info.speedupCost;
    // Cut to whole seconds, so 1700.9 becomes 1700.
    estTime = static_cast<int>(std::trunc(spot->m_ts));
    ShowName(spot->info.name_id);
    PlaceOver(engine::Transform::Of(spot->gameObject())->position());
}

void SpeedUpUIBehaviour::IslandData(TreasureIslandBehaviour::Data* data) {
    Open(data != nullptr);
    m_IslandData = data;
    if (data == nullptr) {
        return;
    }
    speedupType = SpeedupType::Treasure;
    speedupCost = TreasureIslandBehaviour::treasureSpeedupCost();
    estTime = data->treasureData.estTime;
    ShowName(data->treasureData.localeTitle);
    MainManager* main = MainManager::Singleton();
    IslandContainerBehaviour* container = main != nullptr ? main->islandContainer.Get() : nullptr;
    engine::GameObject* treasure = container != nullptr ? container->treasure.Get() : nullptr;
    if (treasure == nullptr) {
        // The panel is already open and filled in here; without a treasure object it just stays
        // where it was last placed.
        return;
    }
    engine::Vector3 point = engine::Transform::Of(*treasure)->position();
    if (const auto* sprite = treasure->GetComponent<engine::SpriteRenderer>()) {
        // Over the picture's top edge rather than its pivot.
        const engine::Bounds bounds = sprite->bounds();
        // Half the height above the centre: a centre at y 4 with a height of 2 gives 5.
        point = bounds.center + engine::Vector3{0.0f, bounds.size.y * 0.5f, 0.0f};
    }
    PlaceOver(point);
}

// Goes through the setter of the current type, so that the matching target is cleared as well as
// the panel hidden.
void SpeedUpUIBehaviour::Close() {
    if (speedupType == SpeedupType::Treasure) {
        IslandData(nullptr);
    } else {
        fishingSpotBehaviour(nullptr);
    }
}

double SpeedUpUIBehaviour::LeftTime() const {
    if (const TimeManager* clock = TimeManager::Singleton()) {
        return clock->GetLeftTime(estTime);
    }
    // Held at zero once the end has passed, because Update closes the panel on exactly 0.0: an end
    // of 100 at time 130 gives 0.0, not -30.
    return std::max(0.0, static_cast<double>(estTime) - TimeManager::time());
}

void SpeedUpUIBehaviour::Update() {
    const double left = LeftTime();
    // Written only when the shown second changes: a text rewrite lays it out again.
    if (engine::Text* text = timerText.Get()) {
        std::string shown = MainManagerFormatters::SecondsToTimeLapseHMS(left);
        if (text->text() != shown) {
            text->SetText(std::move(shown));
        }
    }
    if (left == 0.0) {
        Close();
    }
}

// Both kinds of target share this path, and it closes the panel whatever the outcome.
void SpeedUpUIBehaviour::Buy() {
    FishingSpotBehaviour* spot = m_FishingSpotBehaviour.Get();
    const bool fishing = speedupType == SpeedupType::Fishing;
    // A spot that went away with the panel still up is not paid for.
    if ((fishing && spot == nullptr) || (!fishing && m_IslandData == nullptr)) {
        Close();
        return;
    }
    // The second tap was the player's consent: no further question.
    if (!ProfileManager::TryTakeItem("ruby", speedupCost, false)) {
        OpenBankOnRubies();
    } else if (fishing) {
        spot->SpeedUp();
    } else {
        m_IslandData->treasureData.Speedup();
    }
    Close();
}
