#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/ColorUtility.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapContext.h"
#include "src/farm/objects/OutmapTapReactions.h"
#include "src/features/trade/IslandContainerBehaviour.h"
#include "src/features/trade/TreasureIslandBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/OutmapTap.h"

namespace testsupport {

// The farm opened against the stand-in with the islands' answer in, and the
// player's ways into the island windows: taps on the outer map's objects and
// on the windows' own controls, through the interface's hit tests.
class IslandWindowsFixture : public OpenFarmFixture {
protected:
    static constexpr const char* kUid = "100001";

    explicit IslandWindowsFixture(const char* folderName) : OpenFarmFixture(folderName) {}

    // Opens the farm; a fixture gives the stand-in's player what it needs first.
    void OpenWithIslands() {
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(StepUntil([] { return TreasureIslandBehaviour::isTreasureInited(); }));
        ASSERT_EQ(TreasureIslandBehaviour::islandList().size(), 6u);
    }

    static TreasureIslandBehaviour::Data& Island(int position) {
        return *TreasureIslandBehaviour::islandList()[static_cast<std::size_t>(position)];
    }
    static UIManager& Ui() { return *UIManager::Singleton(); }
    static bool AtRest(const engine::Ref<BaseUIBehaviour>& window) {
        return window && window->isActive() && !window->isInTransition();
    }
    static bool Gone(const engine::Ref<BaseUIBehaviour>& window) { return window && !window->isActive(); }

    // The player's tap on a control, where the screen shows it: true when
    // the tap reached that control's object.
    static bool Tap(const engine::Component& control) {
        const auto corners = engine::RectTransform::Of(control.gameObject())->GetWorldCorners();
        const engine::Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
        return engine::EventSystem::Click(centre) == &control.gameObject();
    }

    // The player's tap on an outer-map object of that name.
    bool TapMapObject(const std::string& name_id) {
        BaseMapObjectBehaviour* base = nullptr;
        for (const std::uint64_t map_id : MapObjectsManager::GetMapIdsByNamePrefix(name_id)) {
            BaseMapObjectBehaviour* candidate = MapObjectsManager::GetMapObject<BaseMapObjectBehaviour>(map_id);
            if (candidate != nullptr && candidate->name_id() == name_id) {
                base = candidate;
            }
        }
        if (base == nullptr) {
            return false;
        }
        testsupport::TapOutmapObject(*base);
        return true;
    }

    // The outer map's tap reaction for an object of that name, as the map's
    // tap router hands it on; for the island's own objects, which the visit
    // places, the tap names the object alone.
    bool TapName(const std::string& name_id) {
        if (TapMapObject(name_id)) {
            return true;
        }
        MapTapContext context;
        context.hud = Ui().hudUI;
        context.name_id = name_id;
        context.map_id = MapObjectsManager::GetMapId(name_id);
        context.tag = std::string("Outmap");
        OutmapTapReactions::Click(context);
        return true;
    }

    // The player sails to the island and is there, the curtain gone.
    void Visit(int position) {
        const std::string id = Island(position).serverIslandSname;
        IslandContainerBehaviour::VisitIsland(id);
        ASSERT_TRUE(StepUntil(
            [&] {
                const CameraManager* camera = CameraManager::Singleton();
                return IslandContainerBehaviour::currentIslandData == &Island(position) && camera != nullptr &&
                       camera->cameraLocation == CameraManager::CameraLocation::Island &&
                       !Ui().curtainVisit->isActive() && UIManager::Singleton()->emptyAndNotShowing();
            },
            6000))
            << "the visit to " << id;
    }

    // What the screen paints a look's first graphic in is that state's colour
    // (not merely the state the look holds).
    static bool Painted(const TargetUIBehaviour& look, TargetUIBehaviour::State state) {
        const TargetUIBehaviour::Target& target = look.targets.at(0);
        const engine::Graphic* graphic = target.graphic.Get();
        return graphic != nullptr &&
               engine::ColorUtility::Approximately(graphic->canvasRendererColor(), target.GetEffect(state).color);
    }

    std::string Sent(const std::string& route, const std::string& param, std::size_t which = 0) const {
        const auto requests = server.RequestsTo(route);
        return requests.size() > which ? requests[which].Param(param).value_or("(absent)") : "(none)";
    }
};

}  // namespace testsupport
