#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/Physics2D.h"
#include "src/farm/map/MapPointerInput.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/PlantBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/StandInClient.h"

namespace fields {

constexpr const char* kUid = "100001";
constexpr int kFinger = 4;

// The farm scene as the client builds it, opened against the stand-in's
// default world: its fields hold a row of three empty ones (m1201..m1203),
// wheat just planted (m1204), corn half grown (m1205) and rice grown
// (m1206); the server keeps them by its own rules on a clock the test holds.
class Fields : public testsupport::OpenFarmFixture {
public:
    explicit Fields(const char* folder = "fields") : OpenFarmFixture(folder) {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        // The start's last step (which the harness's farm does not reach)
        // marks the farm initialised; a failure before that asks for a
        // restart instead of re-synchronising.
        MainManager::m_Initialized = true;
        // The server's clock stands still unless the test moves it, as the
        // client's frame clock does.
        server.SetTime(server.Now());
        camera = CameraManager::Singleton();
        hud = UIManager::Singleton()->hudUI.Get();
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(hud, nullptr);
    }

    // Both clocks move on together (the stand-in follows the client's).
    void Advance(double seconds) {
        harness->AdvanceRealtime(seconds);
        harness->Step(2);
    }

    static std::uint64_t MapIdOf(const std::string& serverKey) {
        return WWWManager::Singleton().GetClientMapId(serverKey);
    }
    static FieldBehaviour* Field(const std::string& serverKey) {
        return MapObjectsManager::GetMapObject<FieldBehaviour>(MapIdOf(serverKey));
    }
    long long Held(const std::string& name) const { return server.PlayerHoldings(kUid).Count(name); }

    // Where a touch finds the field first, on the screen: the point nearest
    // the middle of its tap area that goes to it (a decoration or an animal
    // in front may take the middle itself), so that no aim falls on the
    // line a field shares with its neighbour.
    engine::Vector2 ScreenOf(FieldBehaviour& field) const {
        BaseMapObjectBehaviour* base = field.mapObjectBehaviour->baseMapObjectBehaviour.Get();
        engine::GameObject& root = base->gameObject();
        const auto owns = [&root](engine::GameObject* hit) {
            for (engine::GameObject* at = hit; at != nullptr; at = at->parent()) {
                if (at == &root) {
                    return true;
                }
            }
            return false;
        };
        engine::Vector3 chosen = engine::Transform::Of(root)->position();
        bool found = false;
        float best = 0.f;
        for (engine::Collider2D* collider : root.GetComponentsInChildren<engine::Collider2D>(true)) {
            const engine::Bounds area = collider->bounds();
            for (int i = 1; i < 8; ++i) {
                for (int j = 1; j < 8; ++j) {
                    const float u = static_cast<float>(i) / 8.f - 0.5f;
                    const float v = static_cast<float>(j) / 8.f - 0.5f;
                    const float off = u * u + v * v;
                    if (found && off >= best) {
                        continue;
                    }
                    const engine::Vector3 p{area.center.x + area.size.x * u, area.center.y + area.size.y * v, 0.f};
                    const auto hits = engine::Physics2D::OverlapPointAll({p.x, p.y});
                    if (!hits.empty() && owns(MapPointerInput::ClickObjectOf(hits.front()->gameObject()))) {
                        chosen = p;
                        best = off;
                        found = true;
                    }
                }
            }
        }
        EXPECT_TRUE(found) << "no point of the field is touched first";
        const engine::Vector3 at = camera->camera()->WorldToScreenPoint(chosen);
        return {at.x, at.y};
    }
    // Looks at the fields from close by.
    void LookAt(const std::vector<FieldBehaviour*>& looked) {
        engine::Vector3 centre{};
        for (FieldBehaviour* field : looked) {
            centre = centre + field->mapObjectBehaviour->parentPosition();
        }
        centre = centre * (1.f / static_cast<float>(looked.size()));
        camera->StopMove();
        camera->ResetVelocity();
        camera->orthographicSize(camera->minOrthographicSize());
        camera->position({centre.x, centre.y, camera->position().z});
        harness->Step();
    }
    // One finger stroke over the fields in order with the swipe mode set:
    // down on the first, a frame over each, up on the last.
    // `beforeLift` looks at the client while the finger is still down.
    void Swipe(const std::vector<FieldBehaviour*>& over, HudUIBehaviour::Slice mode,
               const std::optional<std::string>& selection, const std::function<void()>& beforeLift = {}) {
        LookAt(over);
        if (selection) {
            hud->selectedNameId(*selection);
        }
        camera->slice(mode);
        engine::Input::FeedTouchDown(kFinger, ScreenOf(*over.front()));
        harness->Step();
        for (FieldBehaviour* field : over) {
            // A late answer may start a camera glide: the stroke holds the view.
            camera->StopMove();
            camera->ResetVelocity();
            engine::Input::FeedTouchMove(kFinger, ScreenOf(*field));
            harness->Step();
        }
        if (beforeLift) {
            beforeLift();
        }
        engine::Input::FeedTouchUp(kFinger, ScreenOf(*over.back()));
        harness->Step(2);
    }

    CameraManager* camera = nullptr;
    HudUIBehaviour* hud = nullptr;
};

}  // namespace fields
