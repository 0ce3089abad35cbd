/*
 * Works out how much adventure energy to show and draws it on a slider and a label. SyncData is
 * the centre: it takes the profile's energy, subtracts what GetEnergyInIcons finds on its way,
 * redraws, and hands over to TryAnimate, which stops or starts the timed notice. Awake and Start
 * both run this path, so the bar is filled as soon as it wakes. The notice routine lives in
 * m_Notice, and triggeredAnim blocks a further one after a full run.
 */
#include "src/ui/hud/MainSceneEnergyBar.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Wait.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/bank/DelayedPaymentManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/services/TextUtil.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudLayoutTemplate.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/MovingUIBehaviour.h"

namespace {

constexpr const char* kEnergy = "energy";

template <typename Items>
int HeldEnergy(const Items& items) {
    const auto it = items.find(kEnergy);
    return it != items.end() ? it->second : 0;
}

// An empty optional counts as no energy held.
template <typename Items>
int HeldEnergy(const std::optional<Items>& items) {
    return items ? HeldEnergy(*items) : 0;
}

}  // namespace

MainSceneEnergyBar* MainSceneEnergyBar::Singleton() {
    if (MainSceneEnergyBar* bar = state.m_Singleton.Get()) {
        return bar;
    }
    // Searches the scene while the cached reference yields nothing, so a bar created later is
    // still found.
    state.m_Singleton = engine::SceneManager::FindObjectOfType<MainSceneEnergyBar>(true);
    return state.m_Singleton.Get();
}

void MainSceneEnergyBar::Awake() {
    TryAnimate();
    SyncData();
}

void MainSceneEnergyBar::Start() {
    TryAnimate();
    SyncData();
}

void MainSceneEnergyBar::SyncData() {
    ++syncCount;
    // With 30 held and 12 in flight the bar shows 18. The clamp keeps it at zero if more is in
    // flight than the profile reports.
    amount = static_cast<float>(std::max(0, ProfileManager::AdventureEnergy() - GetEnergyInIcons()));
    maxAmount = static_cast<float>(ProfileManager::MaxAdventureEnergy());
    if (engine::Slider* slider = energySlider.Get()) {
        // A zero maximum would divide by zero, so the slider is drawn full instead.
        if (maxAmount == 0.0f) {
            slider->SetValue(1.0f);
        } else {
            slider->SetValue(amount / maxAmount);
        }
    }
    // With a zero maximum TryAnimate is not called, so a notice already running is left alone.
    if (maxAmount != 0.0f) {
        TryAnimate();
    }
    TextUtil::SetText(energyText.Get(), std::to_string(static_cast<int>(amount)));
}

int MainSceneEnergyBar::GetEnergyInIcons() {
    // The island's map icons still waiting to start count as on their way too.
    int inFlight = HeldEnergy(Adventures::AdventureUIManager::blockedItems) +
                   HeldEnergy(DelayedPaymentManager::blockedItems) +
                   HeldEnergy(Adventures::AdventureMapObjectsManager::blockedItems);
    // The HUD's icons count until they begin adding to the counter.
    UIManager* ui = UIManager::Singleton();
    if (const HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr) {
        for (const engine::Ref<MovingUIBehaviour>& icon : hud->MovingIcons()) {
            const MovingUIBehaviour* flying = icon.Get();
            // MovingUIBehaviour::EndAction raises isStartAddToHUD before its callback and counter
            // update, so a sync made from there already shows the landing energy.
            if (flying != nullptr && !flying->isStartAddToHUD && flying->GetResourceId() == kEnergy) {
                inFlight += flying->GetResourceCount();
            }
        }
    }
    MapObjectsManager* map = MapObjectsManager::Singleton();
    if (engine::GameObject* temp = map != nullptr ? map->temp_objects.Get() : nullptr) {
        // Drops on the map are counted even while inactive.
        for (const MovingObjectBehaviour* drop : temp->GetComponentsInChildren<MovingObjectBehaviour>(true)) {
            if (drop->GetResourceId() == kEnergy) {
                inFlight += drop->GetResourceCount();
            }
        }
    }
    return inFlight;
}

void MainSceneEnergyBar::TryAnimate() {
    // A running notice is stopped before the conditions are checked again, so the wait starts over
    // with each call. Sampling the clip at time 0 puts the button back in its first pose; stopping
    // alone could leave it halfway through the movement.
    if (m_Notice.IsValid()) {
        StopRoutine(m_Notice);
        m_Notice = {};
        if (engine::Animation* player = animController.Get()) {
            player->Sample(ADVENTURE_BUTTON_NOTICE_ANIMATION, 0.0f);
            player->Stop();
        }
    }
    // Energy at or above the maximum passes: 50 of 50 starts the notice, 49 of 50 does not.
    if (!(maxAmount > 0.0f) || !(amount > 0.0f) || amount < maxAmount || triggeredAnim ||
        !gameObject().activeInHierarchy()) {
        return;
    }
    // One adventure that is neither completed nor under construction is enough.
    for (const auto& adventure : Adventures::AdventureMainManager::adventureInfos) {
        if (!adventure->completed && !adventure->isUnderConstruction) {
            m_Notice = StartRoutine(AnimButton(Adventures::AdventureMainManager::ADVENTURE_BTN_ANIM_INTERVAL,
                                               Adventures::AdventureMainManager::ADVENTURE_BTN_ANIM_REPEAT_COUNT));
            return;
        }
    }
}

engine::Routine MainSceneEnergyBar::AnimButton(float pause, int times) {
    for (int i = 0; i < times; ++i) {
        // The pause comes before the clip, so with a pause of 5 and 3 repeats it starts at about
        // 5, 10 and 15 seconds.
        co_await engine::WaitForSeconds(pause);
        if (engine::Animation* player = animController.Get()) {
            player->Play(ADVENTURE_BUTTON_NOTICE_ANIMATION);
        }
    }
    // Set after the last repeat, so a notice stopped midway may start again later.
    if (gameObject().activeInHierarchy()) {
        triggeredAnim = true;
    }
    // Clears the handle so that isNoticeRunning turns false and the next TryAnimate has nothing to
    // stop.
    m_Notice = {};
}

MainSceneEnergyBar* MainSceneEnergyBar::Create(engine::GameObject& parent) {
    engine::GameObject* root = HudLayoutTemplate::Build(HudLayoutTemplate::Kind::EnergyBar, parent);
    if (root == nullptr) {
        return nullptr;
    }
    engine::Animation* notice = root->GetComponent<engine::Animation>();
    if (notice != nullptr) {
        notice->AddClip(ADVENTURE_BUTTON_NOTICE_ANIMATION, 0.6f);
    }
    // The references first: waking already shows the energy.
    MainSceneEnergyBar* bar = root->AddComponent<MainSceneEnergyBar>();
    bar->energyPanel = HudLayoutTemplate::Find(*root, "EnergyPanel");
    bar->energySlider = HudLayoutTemplate::Find<engine::Slider>(*root, "EnergyPanel");
    bar->energyBar = HudLayoutTemplate::Find<engine::Image>(*root, "EnergyPanel/Fill");
    bar->energyText = HudLayoutTemplate::Find<engine::Text>(*root, "EnergyPanel/Amount");
    bar->animController = notice;
    if (engine::Slider* slider = bar->energySlider.Get()) {
        slider->SetFillRect(HudLayoutTemplate::Find<engine::RectTransform>(*root, "EnergyPanel/Fill"));
    }
    root->SetActive(true);
    return bar;
}
