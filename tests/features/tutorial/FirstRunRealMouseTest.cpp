// A new player's whole first run played in a 1280 by 720 window with the X
// server's real mouse and keyboard, by a player who touches only where the
// tutorial's pointer is drawn: a click at the hand's fingertip or just
// beyond the arrow's tip, read from the pointer's own place and picture.
// Where the hand stands on something to carry (the sickle, the seed, the
// recipe, the food) the player presses there and drags: the sickle in one
// sweep over all four start fields, the seed in one quick stroke out of the
// shop over them, the recipe onto the mill's queue, the food onto the
// chicken. Texts and slides go on with a click on their own button, the farm
// is named by typing. At the end the HUD shows what the stand-in holds.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/net/HttpClient.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Camera.h"
#include "engine/scene/PolygonCollider2D.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/DragDropElementUIBehaviour.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/ProductionUIBehaviour.h"
#include "src/farm/storage/ShopElementUIBehaviour.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialShowUIBehaviour.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/settings/FarmNameUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/ui/SlideUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/RealMouseFarmFixture.h"
#include "tests/support/Readability.h"
#include "tests/support/StandInClient.h"

namespace first_run_real_mouse {

using engine::Vector2;
using engine::Vector3;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr std::uint64_t kFirstField = 2105;
constexpr std::uint64_t kLastField = 2108;

Vector2 MiddleOf(const engine::GameObject& object) {
    const auto corners = engine::RectTransform::Of(const_cast<engine::GameObject&>(object))->GetWorldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

bool Answers(const engine::GameObject& object, Vector2 at) {
    for (const engine::GameObject* hit = engine::EventSystem::RaycastTop(at); hit != nullptr; hit = hit->parent()) {
        if (hit == &object) return true;
    }
    return false;
}

float CanvasScale() {
    const UIManager* ui = UIManager::Singleton();
    return ui != nullptr && ui->canvas ? ui->canvas->scaleFactor() : 1.f;
}

// Where a person sees a start field: the middle of its ground.
Vector2 SeenField(std::uint64_t id) {
    const engine::GameObject* root = MapObjectsManager::GetPlacedMapObjectRoot(id);
    Vector3 middle{};
    if (root != nullptr) {
        for (const engine::PolygonCollider2D* c : root->GetComponentsInChildren<engine::PolygonCollider2D>(true)) {
            middle = c->bounds().center;
            break;
        }
    }
    const Vector3 p = CameraManager::Singleton()->camera()->WorldToScreenPoint(middle);
    return {p.x, p.y};
}

class FirstRunRealMouse : public testsupport::RealMouseFarmFixture {
protected:
    FirstRunRealMouse() : RealMouseFarmFixture("first-run-real-mouse", kWidth, kHeight) {}

    void SetUp() override {
        server.SetNewPlayers(true);
        RealMouseFarmFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        realMouse.renderer->SetKeepFrames(true);
    }

    std::string Uid() const {
        const std::vector<std::string> ids = server.NewPlayers();
        return ids.empty() ? std::string() : ids.back();
    }

    // One frame, once the client's transfers are answered: the client's
    // clock moves a fixed step a frame while the stand-in answers in wall
    // time, so frames run while a loaded machine holds an answer back would
    // make the client give up on it.
    void Frame() {
        if (!stuck && !testsupport::StandInClient::AwaitTransfers()) {
            stuck = true;
            ADD_FAILURE() << "a request the stand-in never answered; " << Describe();
        }
        harness->Step();
    }
    bool Settle(const std::function<bool()>& done, int frames = 400) {
        for (int i = 0; i < frames && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Frame();
        }
        return done();
    }

    // The real mouse. A free pointer is seen by nothing; a pressed one is a
    // finger, there once the interface has seen it there.
    bool Press(Vector2 at) {
        at = {std::round(at.x), std::round(at.y)};
        realMouse.MoveTo(at);
        Frame();
        Frame();
        realMouse.mouse.Press();
        return Settle([&] { return engine::EventSystem::pointerPosition() == at && !engine::Input::touches().empty(); });
    }
    bool DragThrough(Vector2 at) {
        at = {std::round(at.x), std::round(at.y)};
        realMouse.MoveTo(at);
        return Settle([&] { return engine::EventSystem::pointerPosition() == at; });
    }
    bool Release() {
        realMouse.mouse.Release();
        return Settle([] { return engine::Input::touches().empty(); });
    }
    bool Click(Vector2 at) {
        return Press(at) && Release();
    }
    // Pressed at `from`, on through `points` (each `steps` moves from the one
    // before), let go at the last.
    bool Drag(Vector2 from, const std::vector<Vector2>& points, int steps) {
        if (!Press(from)) return false;
        Vector2 at = from;
        for (const Vector2 to : points) {
            for (int i = 1; i <= steps; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(steps);
                if (!DragThrough({at.x + (to.x - at.x) * t, at.y + (to.y - at.y) * t})) return false;
            }
            at = to;
        }
        return Release();
    }

    TutorialArrowUIBehaviour* Pointer() const {
        HudUIBehaviour* hud = HudUIBehaviour::Current();
        TutorialArrowUIBehaviour* arrow = hud != nullptr ? hud->tutorialArrowUI.Get() : nullptr;
        return arrow != nullptr && arrow->isActive() && !arrow->isFadingIn() ? arrow : nullptr;
    }

    // Where the pointer shows the player to touch, in screen pixels, read
    // from the pointer as drawn: the hand's picture has its fingertip at its
    // pivot, which rests on the pointer's own place (the tap's bounce moves
    // the picture only); the arrow's picture points down its own axis, and
    // the player touches what lies just beyond its tip.
    static std::optional<Vector2> PointedAt(const TutorialArrowUIBehaviour& pointer) {
        const Vector3 place = engine::Transform::Of(const_cast<engine::GameObject&>(pointer.gameObject()))->position();
        const engine::Image* hand = pointer.handImage.Get();
        if (hand != nullptr && hand->gameObject().activeSelf()) return Vector2{place.x, place.y};
        const engine::Image* arrow = pointer.arrowImage.Get();
        if (arrow == nullptr || !arrow->gameObject().activeSelf()) return std::nullopt;
        const auto corners = engine::RectTransform::Of(const_cast<engine::GameObject&>(arrow->gameObject()))->GetWorldCorners();
        const Vector3 middle = (corners[0] + corners[2]) * 0.5f;
        const Vector3 tipEdge = (corners[0] + corners[3]) * 0.5f;
        const Vector3 along = tipEdge - middle;
        const float half = std::hypot(along.x, along.y);
        if (half <= 0.f) return std::nullopt;
        const Vector3 forward = along * (1.f / half);
        const Vector3 tip = place + forward * half;
        const Vector3 touched = tip + forward * ((TutorialArrowUIBehaviour::OFFSET + 10.f) * CanvasScale());
        return Vector2{touched.x, touched.y};
    }

    std::string Describe() const {
        std::ostringstream out;
        out << "steps:";
        for (long long s : server.PlayerTutorialSteps(Uid())) out << ' ' << s;
        if (TutorialArrowUIBehaviour* pointer = Pointer(); pointer != nullptr && pointer->target) {
            out << "; pointing at " << pointer->target->name();
            if (const std::optional<Vector2> at = PointedAt(*pointer)) {
                out << " (" << at->x << "," << at->y << ")";
                if (const engine::GameObject* hit = engine::EventSystem::RaycastTop(*at)) out << " over " << hit->name();
            }
            if (const engine::RectTransform* rect = pointer->target->GetComponentInChildren<engine::RectTransform>(true)) {
                const auto c = rect->GetWorldCorners();
                out << " [" << c[0].x << "," << c[0].y << " .. " << c[2].x << "," << c[2].y << " pivot " << rect->pivot().x
                    << "," << rect->pivot().y << " " << rect->gameObject().name() << "]";
            }
        }
        const HudUIBehaviour* hud = HudUIBehaviour::Current();
        if (hud != nullptr && hud->selectedNameId()) out << "; holding " << *hud->selectedNameId();
        out << "; windows:";
        for (BaseUIBehaviour* w : engine::SceneManager::FindObjectsOfType<BaseUIBehaviour>()) {
            if (w->isActive()) out << ' ' << w->gameObject().name();
        }
        return out.str();
    }

    // The next window frame, kept beside the test's data and beside
    // FARM_SCREENSHOT's path when that is set.
    void Keep(const std::string& name) {
        Frame();
        const std::vector<std::uint8_t> frame = realMouse.renderer->CaptureFrame();
        testsupport::Readability::ExpectReadable(*realMouse.renderer, name);
        engine::Screenshot::WritePng(folder.Path() / name, kWidth, kHeight, frame);
        if (const char* keep = std::getenv("FARM_SCREENSHOT")) {
            engine::Screenshot::WritePng(std::filesystem::path(keep).parent_path() / name, kWidth, kHeight, frame);
        }
    }

    // A window's own button to go on, clicked where it is drawn, when the
    // screen offers it.
    bool GoOn(BaseUIBehaviour* window) {
        if (!testsupport::AtRest(window) || !window->backButton) return false;
        engine::GameObject& back = window->backButton->gameObject();
        if (!Answers(back, MiddleOf(back))) return false;
        return Click(MiddleOf(back));
    }

    // One thing the player does, if the screen asks for one.
    bool Act() {
        HudUIBehaviour* hud = HudUIBehaviour::Current();
        UIManager* ui = UIManager::Singleton();
        CameraManager* camera = CameraManager::Singleton();
        if (hud == nullptr || ui == nullptr || camera == nullptr) return false;
        // A person waits while the view glides, and only then aims.
        const Vector3 view{camera->position().x, camera->position().y, camera->orthographicSize()};
        const bool gliding = lastView && (view.x != lastView->x || view.y != lastView->y || view.z != lastView->z);
        lastView = view;
        if (gliding) return false;
        if (TutorialUIBehaviour* text = hud->tutorialUI.Get(); text != nullptr && GoOn(text->baseUI.Get())) return true;
        std::vector<BaseUIBehaviour*> goOn{ui->slideUI ? ui->slideUI->baseUI.Get() : nullptr,
                                           ui->slideUI2 ? ui->slideUI2->baseUI.Get() : nullptr};
        if (TutorialShowUIBehaviour* hint = TutorialShowUIBehaviour::Current()) goOn.push_back(hint->baseUI.Get());
        for (BaseUIBehaviour* window : goOn) {
            if (GoOn(window)) return true;
        }
        if (testsupport::AtRest(ui->farmNameUIBehaviour.Get())) {
            FarmNameUIBehaviour* name = ui->farmNameUIBehaviour->gameObject().GetComponent<FarmNameUIBehaviour>();
            if (name != nullptr && name->inputField && name->button &&
                Answers(name->button->gameObject(), MiddleOf(name->button->gameObject()))) {
                if (name->inputField->text() != kFarmName) {
                    Click(MiddleOf(name->inputField->gameObject()));
                    for (const char* key : {"m", "e", "a", "d", "o", "w"}) {
                        realMouse.mouse.TapKey(key);
                        Frame();
                    }
                    Settle([&] { return name->inputField->text() == kFarmName; }, 60);
                    typed = name->inputField->text();
                }
                return Click(MiddleOf(name->button->gameObject()));
            }
        }
        // Before the run has the controls, what pops up at the start (the
        // daily bonus) is closed as a player closes it.
        if (!TutorialManager::m_IsTutorial()) {
            for (BaseUIBehaviour* window : engine::SceneManager::FindObjectsOfType<BaseUIBehaviour>()) {
                if (GoOn(window)) return true;
            }
        }
        TutorialArrowUIBehaviour* pointer = Pointer();
        if (pointer == nullptr || !pointer->target) return false;
        const std::optional<Vector2> at = PointedAt(*pointer);
        if (!at) return false;
        engine::GameObject& target = *pointer->target;
        auto* carried = target.GetComponent<DragDropElementUIBehaviour>();
        RadialUIBehaviour* radial = RadialUIBehaviour::Current();
        if (carried != nullptr && radial != nullptr && radial->click() != nullptr &&
            radial->GetElementByNumber(0) == carried) {
            if (!carried->isIdle()) return false;
            if (StartField(radial->click())) {
                // The sickle, in one sweep over the four fields, the one
                // the menu opened for first.
                std::vector<Vector2> path;
                const std::uint64_t first = *StartField(radial->click());
                path.push_back(SeenField(first));
                for (std::uint64_t id = kLastField; id >= kFirstField; --id) {
                    if (id != first) path.push_back(SeenField(id));
                }
                ++sickleSweeps;
                Drag(*at, path, 8);
                return true;
            }
            // The food onto the animal the menu opened for.
            Trace("drag the food");
            Drag(*at, {radial->dropArea ? MiddleOf(radial->dropArea->gameObject()) : *at}, 12);
            return true;
        }
        if (ProductionUIBehaviour* production = ProductionUIBehaviour::Registered();
            carried != nullptr && production != nullptr && production->GetElementByNumber(0) == carried) {
            if (!carried->isIdle()) {
                Trace("the recipe is not at rest");
                return false;
            }
            Trace("drag the recipe");
            Drag(*at, {MiddleOf(production->dropArea->gameObject())}, 12);
            return true;
        }
        if (target.GetComponent<ShopElementUIBehaviour>() != nullptr) {
            // The seed, in one quick stroke out of the shop over the four
            // fields, a move for each, through each field's middle.
            std::vector<Vector2> path{{at->x + 60.f, at->y}};
            for (std::uint64_t id = kFirstField; id <= kLastField; ++id) path.push_back(SeenField(id));
            ++seedStrokes;
            Drag(*at, path, 1);
            return true;
        }
        Trace("click " + std::to_string(at->x) + "," + std::to_string(at->y));
        Click(*at);
        return true;
    }

    void Trace(const std::string& what) {
        if (what == lastTraced) return;
        lastTraced = what;
        if (std::getenv("FIRST_RUN_TRACE")) std::cerr << "ACT " << what << "\n";
    }
    std::string lastTraced;
    std::optional<Vector3> lastView;

    // Plays until `done` holds or the run ends; each round does what the
    // screen asks or lets a quarter second go by. Bounded.
    bool PlayUntil(const std::function<bool()>& done, int rounds = 4000) {
        for (int round = 0; round < rounds; ++round) {
            if (done()) return true;
            if (!TutorialManager::IsRunning(TutorialManager::TutorialType::MainTutorial) &&
                !TutorialManager::isMainTutorialInQue()) {
                Trace("the run is over: " + Describe());
                return done();
            }
            if (const std::string now = Describe(); now != lastSeen) {
                lastSeen = now;
                if (std::getenv("FIRST_RUN_TRACE")) std::cerr << "TRACE " << round << " " << now << "\n";
            }
            if (!Act()) {
                harness->AdvanceRealtime(0.25);
                Frame();
            } else {
                for (int i = 0; i < 3; ++i) Frame();
            }
        }
        return done();
    }

    static std::optional<std::uint64_t> StartField(const engine::GameObject* object) {
        for (std::uint64_t id = kFirstField; id <= kLastField; ++id) {
            const engine::GameObject* field = MapObjectsManager::GetPlacedMapObject(id);
            const engine::GameObject* root = MapObjectsManager::GetPlacedMapObjectRoot(id);
            for (const engine::GameObject* at = object; at != nullptr && field != nullptr; at = at->parent()) {
                if (at == field || at == root) return id;
            }
        }
        return std::nullopt;
    }

    static std::vector<std::uint64_t> Fields(bool (FieldBehaviour::*state)() const) {
        std::vector<std::uint64_t> ids;
        for (std::uint64_t id = kFirstField; id <= kLastField; ++id) {
            const FieldBehaviour* field = MapObjectsManager::GetMapObject<FieldBehaviour>(id);
            if (field != nullptr && (field->*state)()) ids.push_back(id);
        }
        return ids;
    }

    static constexpr const char* kFarmName = "meadow";
    bool stuck = false;
    int sickleSweeps = 0;
    int seedStrokes = 0;
    std::string typed;
    std::string lastSeen;
};

TEST_F(FirstRunRealMouse, ANewPlayerPlaysTheWholeRunWhereThePointerPointsAndTheHudShowsTheStandInsFigures) {
    const std::string uid = Uid();
    ASSERT_FALSE(uid.empty());
    ASSERT_TRUE(TutorialManager::isMainTutorialInQue());

    // The harvest: one sweep of the sickle cuts all four start fields.
    ASSERT_TRUE(PlayUntil([this] { return sickleSweeps == 1 && RadialUIBehaviour::Current() != nullptr &&
                                          RadialUIBehaviour::Current()->click() == nullptr; }))
        << Describe();
    EXPECT_EQ(Fields(&FieldBehaviour::canHarvest), std::vector<std::uint64_t>{}) << "every field was under the sweep";
    Keep("first-run-harvest.png");

    // The planting: one quick stroke of the seed out of the shop plants all four.
    ASSERT_TRUE(PlayUntil([this] { return seedStrokes == 1 && engine::Input::touches().empty(); })) << Describe();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(Fields(&FieldBehaviour::canPlant), std::vector<std::uint64_t>{}) << "every field was under the stroke";

    ASSERT_TRUE(PlayUntil([this, &uid] { return server.PlayerTutorialCompleted(uid); })) << Describe();
    ASSERT_TRUE(PlayUntil([] { return !TutorialManager::isMainTutorialInQue(); })) << Describe();
    EXPECT_EQ(sickleSweeps, 1) << "the harvest asked for nothing after the sweep";
    EXPECT_EQ(seedStrokes, 1) << "the planting asked for nothing after the stroke";
    EXPECT_EQ(typed, kFarmName) << "the farm's name is typed on the keyboard";
    EXPECT_TRUE(MainManager::myUserInfo && MainManager::myUserInfo->main_tutorial);

    // Every answer in (the profile reload after the report among them), and
    // the counters settled.
    ASSERT_TRUE(Settle([] { return engine::HttpClient::ActiveCount() == 0; }, 3000));
    for (int i = 0; i < 20; ++i) {
        harness->AdvanceRealtime(0.25);
        Frame();
    }
    ASSERT_TRUE(Settle([] { return engine::HttpClient::ActiveCount() == 0; }, 3000));
    const testserver::TestServer::Holdings held = server.PlayerHoldings(uid);
    EXPECT_EQ(ProfileManager::coins(), held.coins) << "the wallet is the stand-in's";
    EXPECT_EQ(ProfileManager::xp(), held.exp);
    EXPECT_EQ(ProfileManager::level(), held.level);
    const HudUIBehaviour* hud = HudUIBehaviour::Current();
    ASSERT_TRUE(hud != nullptr && hud->coinsCountUI && hud->xpCountUI);
    EXPECT_EQ(hud->coinsCountUI->target(), held.coins) << "the HUD's coins are the stand-in's";
    EXPECT_EQ(hud->ShownLevel(), held.level) << "the HUD's level is the stand-in's";
    EXPECT_EQ(hud->xpCountUI->target(), held.exp) << "the HUD's experience is the stand-in's";

    // A window the run left open closes as any does now, with the back key.
    UIManager* ui = UIManager::Singleton();
    const std::optional<std::string> left = ui->currentShowingBaseUIName();
    ASSERT_TRUE(left.has_value()) << "the run ends on the quests";
    realMouse.mouse.TapKey("Escape");
    EXPECT_TRUE(Settle([ui, &left] { return ui->currentShowingBaseUIName() != left; }, 3000))
        << "the back key closes " << *left << ", open when the run ended";
}

}  // namespace first_run_real_mouse
