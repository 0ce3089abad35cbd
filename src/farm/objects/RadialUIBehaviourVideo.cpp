// The radial menu's speed-up by rewarded video: the target chosen at the
// tap, and the speed-up the video grants. The tap, the wait and the ad
// service's news are the shared video listener's.
#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Wait.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/production/IMapObjectSpeedupByAd.h"
#include "src/farm/production/MapObjectSpeedupByAdInfo.h"

namespace {

void ShowVideoPanel(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* part = object.Get(); part != nullptr && part->activeSelf() != shown) {
        part->SetActive(shown);
    }
}

}  // namespace

IMapObjectSpeedupByAd* RadialUIBehaviour::currentSpeedupByAdTarget() const {
    if (mapObjectSpeedupByAdCurrent == nullptr || (m_SpeedupByAdHasOwner && !m_SpeedupByAdOwner)) {
        return nullptr;
    }
    return mapObjectSpeedupByAdCurrent;
}

void RadialUIBehaviour::TryShowVideo() { video.Tap(); }

void RadialUIBehaviour::OnVideoRequested() {
    // The target chosen on opening is read only while the menu is open on
    // its object: an object gone since then takes no video.
    mapObjectSpeedupByAdCurrent = m_Press ? mapObjectSpeedupByAdSelected : nullptr;
    auto* owner = dynamic_cast<engine::Component*>(mapObjectSpeedupByAdCurrent);
    m_SpeedupByAdOwner = owner;
    m_SpeedupByAdHasOwner = owner != nullptr;
}

void RadialUIBehaviour::SpeedupByAd() {
    if (IMapObjectSpeedupByAd* target = currentSpeedupByAdTarget()) {
        target->SpeedupByVideo();
    }
    mapObjectSpeedupByAdCurrent = nullptr;
    m_SpeedupByAdOwner.Reset();
    m_SpeedupByAdHasOwner = false;
}

std::string RadialUIBehaviour::AdPlacement() const {
    if (IMapObjectSpeedupByAd* target = currentSpeedupByAdTarget()) {
        return "speedup_" + target->GetMapObjectNameId();
    }
    return "speedup";
}

void RadialUIBehaviour::OnVideoClosed() {
    if (m_Press) {
        click(nullptr);
    }
}

void RadialUIBehaviour::GrantVideoReward(bool watched) {
    if (!watched) {
        SpeedupByAd();
        return;
    }
    ShowVideoPanel(videoBlockingPanelGO, true);
    engine::RoutineScheduler::Start(SpeedupAfterReward(engine::Ref<RadialUIBehaviour>(this),
                                                       MapObjectSpeedupByAdInfo::videoAndSpeedupInterval));
}

engine::Routine RadialUIBehaviour::SpeedupAfterReward(engine::Ref<RadialUIBehaviour> self, double seconds) {
    engine::Wait pause = engine::WaitForSecondsRealtime(seconds);
    co_await std::move(pause);
    if (RadialUIBehaviour* menu = self.Get()) {
        menu->SpeedupByAd();
        ShowVideoPanel(menu->videoBlockingPanelGO, false);
    }
}
