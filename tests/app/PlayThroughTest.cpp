// A person's first session on the farm, played through the real mouse of an
// X server without a screen (Xvfb) against the stand-in's default world: the
// X test extension moves and presses the pointer, the window's event pump
// turns it into the device's finger, and the client does the rest exactly
// as it does for a player. The stand-in keeps the farm by its own rules on a
// clock the test holds; at the end, and again after the client starts anew
// on the same data folder, the stand-in's player and the client agree.
//
// The window's frame is drawn only where the test looks at it: the software
// renderer takes a large part of a second for a frame of the whole farm, and
// what the mouse does does not depend on it. With FARM_SCREENSHOT set, the
// pictures of the moments looked at are written beside its path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <nlohmann/json.hpp>

#include "app/lib/ClientApp.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Subscription.h"
#include "engine/core/Time.h"
#include "engine/data/JSONNode.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/DragDropElementUIBehaviour.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/PlantBehaviour.h"
#include "src/farm/production/ProductBehaviour.h"
#include "src/farm/production/ProductionBehaviour.h"
#include "src/farm/production/ProductionUIBehaviour.h"
#include "src/farm/storage/ShopElementUIBehaviour.h"
#include "src/farm/storage/ShopUIBehaviour.h"
#include "src/farm/storage/StorageElementUIBehaviour.h"
#include "src/farm/storage/StorageEntity.h"
#include "src/farm/storage/StorageUIBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/MissingContent.h"
#include "src/settings/TermsUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/features/social/AvatarChangeIconUIBehaviour.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/app/AppTestShared.h"
#include "tests/farm/objects/FarmTouches.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/HudFlights.h"
#include "tests/support/RealMouseWindow.h"
#include "tests/support/Readability.h"
#include "tests/support/StandInClient.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

using engine::Vector2;
using Json = nlohmann::json;

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;
using AppTestShared::kUid;
// The stand-in's clock while the farm is open: it moves only when the test says.
constexpr long long kStart = 1800000000;
// The world's two empty fields side by side, its bakery and its silo.
constexpr const char* kFirstField = "m1201";
constexpr const char* kSecondField = "m1202";
constexpr const char* kBakery = "m1008";
constexpr std::uint64_t kSiloMapId = 201;
constexpr const char* kSeed = "agro_wheat";
constexpr const char* kBread = "recipe_bread";

// A screen point the mouse can stand on: whole pixels.
Vector2 Pixel(Vector2 p) { return {std::round(p.x), std::round(p.y)}; }

Vector2 CentreOf(const engine::GameObject& object) {
    const auto corners = engine::RectTransform::Of(const_cast<engine::GameObject&>(object))->GetWorldCorners();
    return Pixel({(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
}

Vector2 PositionOf(const engine::GameObject& object) {
    const engine::Vector3 p = engine::Transform::Of(const_cast<engine::GameObject&>(object))->position();
    return Pixel({p.x, p.y});
}

class PlayThrough : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string why = testsupport::RealMouseWindow::Unavailable(); !why.empty()) {
            GTEST_SKIP() << why;
        }
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level >= engine::LogLevel::Warning && warnings.size() < 200) {
                warnings.emplace_back(line);
            }
        });
        server.SetTime(kStart);
        ASSERT_TRUE(server.Start());
        ASSERT_EQ(realMouse.StartServer(kWindowWidth, kWindowHeight), "");
    }

    void TearDown() override {
        if (HasFailure()) {
            std::ostringstream log;
            for (const std::string& line : warnings) {
                log << "  " << line << "\n";
            }
            std::cerr << "the client's warnings:\n" << log.str();
        }
        StopClient();
        server.Stop();
        engine::Paths::SetDataFolder({});
        engine::Log::ResetStaticParams();
    }

    // The client starting on the data folder, as its executable does, with
    // its window on the X server; until its farm is open (a first run's
    // terms window is left for the mouse).
    void StartClient() {
        harness = std::make_unique<testsupport::FrameHarness>();
        engine::Paths::SetDataFolder(folder.Path());
        engine::StoredSettings::Open(folder.Path() / "settings.json");
        ClientReset::ResetAll();
        // The stand-in's clock runs with the client's real time, from where
        // it stands: a minute for the player is a minute for the server.
        const long long from = server.Now();
        serverClock = engine::Application::BeforeUpdate().Subscribe([this, from] {
            server.SetTime(from + static_cast<long long>(std::floor(engine::Time::realtimeSinceStartup())));
        });
        ASSERT_EQ(realMouse.OpenWindow(kWindowWidth, kWindowHeight), "");
        realMouse.renderer->SetDrawsEveryFrame(false);
        // The farm scene as the client builds it, cold-started until the farm
        // is open; a first run's terms window is left for the mouse.
        MainManager::SetBuiltInServerList({server.BaseUrl() + "/"});
        engine::SceneManager::RegisterScene(ClientApp::kFarmSceneName,
                                            [](engine::Scene& scene) { ClientApp::BuildFarmScene(scene); });
        ASSERT_EQ(engine::SceneManager::LoadScene(ClientApp::kFarmSceneName), engine::SceneResult::Ok);
        ASSERT_TRUE(StepUntil(
            [] {
                const MainManager* main = MainManager::Singleton();
                return main != nullptr && main->isInited;
            },
            100000))
            << "the farm never opened";
        testsupport::StandInClient::Connect(server);
        ui = UIManager::Singleton();
        ASSERT_NE(ui, nullptr);
        hud = ui->hudUI.Get();
        camera = CameraManager::Singleton();
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(camera, nullptr);
    }

    // The client's process ends: its settings saved, its window closed,
    // every class as a new process finds it.
    void StopClient() {
        if (!harness) {
            return;
        }
        engine::StoredSettings::Save();
        realMouse.Close();
        serverClock = {};
        harness.reset();
        ClientReset::ResetAll();
        engine::StoredSettings::ResetStaticParams();
        ui = nullptr;
        hud = nullptr;
        camera = nullptr;
    }

    // Frames until the condition holds; bounded. While a transfer is under
    // way a frame waits for it up to a frame's time, so the frame clock
    // never runs ahead of the wall clock the stand-in answers on: on a slow
    // build a fast frame clock would time requests out that were on their
    // way and send them again.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 1200) {
        const int frameMs = static_cast<int>(harness->frameSeconds() * 1000.0);
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) {
                return true;
            }
            engine::HttpClient::Wait(frameMs);
            harness->Step();
        }
        return done();
    }
    bool Answered() {
        return StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }, 3000);
    }

    // --- the mouse ---------------------------------------------------------------------
    static const engine::Touch* Finger() {
        for (const engine::Touch& touch : engine::Input::touches()) {
            if (touch.fingerId == 0) {
                return &touch;
            }
        }
        return nullptr;
    }
    std::string SdlPointer() const {
        int x = 0;
        int y = 0;
        SDL_GetMouseState(&x, &y);
        int wx = 0;
        int wy = 0;
        SDL_GetWindowPosition(realMouse.window->window(), &wx, &wy);
        return "SDL has " + std::to_string(x) + "," + std::to_string(y) + " in the window at " + std::to_string(wx) +
               "," + std::to_string(wy) + (SDL_GetMouseFocus() != nullptr ? " focused" : " unfocused");
    }
    static std::string Seen() {
        const engine::Touch* finger = Finger();
        return finger == nullptr ? std::string("no finger")
                                 : "the finger at " + std::to_string(finger->position.x) + "," +
                                       std::to_string(finger->position.y) + " phase " +
                                       std::to_string(static_cast<int>(finger->phase));
    }
    static bool FingerAt(Vector2 p) {
        const engine::Touch* finger = Finger();
        return finger != nullptr && finger->phase != engine::TouchPhase::Ended && finger->position == p;
    }
    void Press(Vector2 p) {
        realMouse.MoveTo(p);
        ASSERT_TRUE(StepUntil([&] { return realMouse.PointerAt(p); }, 200))
            << "the pointer to " << p.x << "," << p.y << ": " << SdlPointer();
        realMouse.mouse.Press();
        ASSERT_TRUE(StepUntil([&] { return FingerAt(p); }, 200))
            << "the press at " << p.x << "," << p.y << ": " << Seen();
    }
    void MoveHeld(Vector2 p) {
        realMouse.MoveTo(p);
        ASSERT_TRUE(StepUntil([&] { return FingerAt(p); }, 200))
            << "the move to " << p.x << "," << p.y << ": " << Seen();
    }
    void Release() {
        realMouse.mouse.Release();
        ASSERT_TRUE(StepUntil([] { return Finger() == nullptr; }, 200)) << "the release";
    }
    void Tap(Vector2 p) {
        Press(p);
        Release();
    }
    // Pressed at `from`, carried to `to` in `steps` moves, held there.
    void DragHeld(Vector2 from, Vector2 to, int steps) {
        Press(from);
        for (int s = 1; s <= steps && !HasFatalFailure(); ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            MoveHeld(Pixel(from + (to - from) * t));
        }
    }
    void MoveHeldTo(Vector2 to, int steps) {
        const Vector2 from = Finger() != nullptr ? Finger()->position : to;
        for (int s = 1; s <= steps && !HasFatalFailure(); ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            MoveHeld(Pixel(from + (to - from) * t));
        }
    }

    // --- what the player looks at ----------------------------------------------------------
    // The window's frame as it stands now, drawn and kept in the test's
    // folder (and beside FARM_SCREENSHOT's path when that is set).
    void Look(const std::string& name) {
        const std::vector<std::uint8_t> frame = realMouse.renderer->CaptureFrame();
        testsupport::Readability::ExpectReadable(*realMouse.renderer, name);
        ASSERT_TRUE(engine::Screenshot::WritePng(folder.Path() / name, kWindowWidth, kWindowHeight, frame));
        if (const char* keep = std::getenv("FARM_SCREENSHOT")) {
            engine::Screenshot::WritePng(std::filesystem::path(keep).parent_path() / name, kWindowWidth,
                                         kWindowHeight, frame);
        }
    }

    // The camera at rest: no glide and no drag.
    bool CameraAtRest() {
        engine::Vector3 last = camera->position();
        int still = 0;
        return StepUntil(
            [&] {
                const engine::Vector3 now = camera->position();
                still = now.x == last.x && now.y == last.y ? still + 1 : 0;
                last = now;
                return still >= 3;
            },
            600);
    }
    // Where the mouse finds the map object first, on the screen.
    Vector2 ScreenOf(MapObjectBehaviour& object) { return Pixel(farmtouches::ScreenOf(*camera, object)); }
    // The player pulls the farm with the mouse until the object stands in
    // the middle part of the window.
    void BringIntoView(MapObjectBehaviour& object) {
        const Vector2 middle{kWindowWidth * 0.55f, kWindowHeight * 0.5f};
        for (int pull = 0; pull < 6; ++pull) {
            ASSERT_TRUE(CameraAtRest());
            const Vector2 at = ScreenOf(object);
            if (std::fabs(at.x - middle.x) < kWindowWidth * 0.2f &&
                std::fabs(at.y - middle.y) < kWindowHeight * 0.2f) {
                return;
            }
            // Pulled from a point of the ground near the middle, at most a
            // third of the window a pull.
            Vector2 by = middle - at;
            const float most = kWindowHeight / 3.f;
            const float length = std::sqrt(by.x * by.x + by.y * by.y);
            if (length > most) {
                by = by * (most / length);
            }
            const Vector2 from = Pixel(middle - by * 0.5f);
            DragHeld(from, Pixel(from + by), 12);
            // Held still a moment, so the farm does not glide on.
            harness->Step(12);
            Release();
        }
        ADD_FAILURE() << "the object never came into view";
    }

    static MapObjectBehaviour* Object(const std::string& serverKey) { return farmtouches::Object(serverKey); }
    static FieldBehaviour* Field(const std::string& serverKey) {
        MapObjectBehaviour* object = Object(serverKey);
        return object != nullptr ? object->gameObject().GetComponentInChildren<FieldBehaviour>(true) : nullptr;
    }
    static BaseProductionBehaviour* Queue(const std::string& serverKey) {
        MapObjectBehaviour* object = Object(serverKey);
        return object != nullptr ? object->gameObject().GetComponentInChildren<BaseProductionBehaviour>(true)
                                 : nullptr;
    }

    // What the mouse finds first at the object's middle is the object or a part of it.
    static bool OnTop(const engine::GameObject& object) {
        for (const engine::GameObject* hit = engine::EventSystem::RaycastTop(CentreOf(object)); hit != nullptr;
             hit = hit->parent()) {
            if (hit == &object) {
                return true;
            }
        }
        return false;
    }
    // A window at rest, shown.
    static bool Shown(const BaseUIBehaviour* window) {
        return window != nullptr && window->isActive() && !window->isInTransition();
    }
    // The window's close the player sees, pressed by the mouse, until it has gone.
    void CloseWithTheMouse(BaseUIBehaviour& window) {
        engine::Button* close = window.ShownCloseButton();
        ASSERT_TRUE(close) << window.gameObject().name() << " has no close";
        ASSERT_TRUE(close->gameObject().activeInHierarchy()) << window.gameObject().name();
        Tap(CentreOf(close->gameObject()));
        ASSERT_TRUE(StepUntil([&] { return !window.isActive(); })) << window.gameObject().name() << " stayed open";
    }

    // What the farm shows by itself while the player waited (a decoration
    // whose time is over says goodbye) is closed as the player closes it.
    void CloseWhatPopsUp() {
        for (int shown = 0; shown < 6; ++shown) {
            BaseUIBehaviour* window = nullptr;
            StepUntil(
                [&] {
                    const std::optional<std::string> name = ui->currentShowingBaseUIName();
                    window = name ? ui->GetBaseUI(*name) : nullptr;
                    return Shown(window);
                },
                40);
            if (!Shown(window)) {
                return;
            }
            popUps.push_back(window->gameObject().name());
            ASSERT_NO_FATAL_FAILURE(CloseWithTheMouse(*window));
        }
        ADD_FAILURE() << "windows keep coming up";
    }

    // The minutes pass for the player, and with them for the stand-in.
    void Wait(long long seconds) {
        harness->AdvanceRealtime(static_cast<double>(seconds));
        harness->Step(2);
    }

    long long Held(const std::string& name) const { return server.PlayerHoldings(kUid).Count(name); }
    std::size_t Sent(const std::string& route) const { return server.RequestsTo(route).size(); }

    static long long Seconds(const Json& value) {
        return value.is_string() ? std::stoll(value.get<std::string>()) : value.is_number() ? value.get<long long>() : 0;
    }

    // The stand-in's player against the client's: the counters, every item
    // either side holds, the two fields, the bakery's queue and every placed
    // object's kind and place.
    void ExpectTheStandInAgrees(const std::string& when) {
        SCOPED_TRACE(when);
        ASSERT_TRUE(Answered());
        const testserver::TestServer::Holdings held = server.PlayerHoldings(kUid);
        EXPECT_EQ(ProfileManager::coins(), held.coins);
        EXPECT_EQ(ProfileManager::rubies(), held.ruby);
        EXPECT_EQ(ProfileManager::xp(), held.exp);
        EXPECT_EQ(ProfileManager::level(), held.level);
        std::set<std::string> names;
        for (const auto& [name, count] : held.items) {
            names.insert(name);
        }
        for (const auto& storage : StoragesManager::storages) {
            if (storage != nullptr) {
                for (const auto& [name, count] : storage->items()) {
                    names.insert(WWWManager::GetNameId_Server(name));
                }
            }
        }
        for (const std::string& name : names) {
            EXPECT_EQ(ProfileManager::ItemCount(WWWManager::GetNameId_Client(name)), held.Count(name)) << name;
        }
        for (const char* key : {kFirstField, kSecondField}) {
            const Json kept = Json::parse(server.PlayerMapItem(kUid, key));
            FieldBehaviour* field = Field(key);
            ASSERT_NE(field, nullptr) << key;
            const std::string seed = kept.value("seed_sname", "");
            EXPECT_EQ(field->canPlant(), seed.empty()) << key;
            if (!seed.empty() && field->plant) {
                EXPECT_EQ(field->plant->info.name_id, seed) << key;
            }
        }
        // The bakery's queue: each slot's recipe, the time it is done and
        // whether it is.
        const auto slotOf = [](const std::string& slot, const std::string& recipe, long long ts) {
            return slot + " " + recipe + " @" + std::to_string(ts);
        };
        std::set<std::string> keptQueue;
        const Json keptBakery = Json::parse(server.PlayerMapItem(kUid, kBakery));
        const Json keptSlots = keptBakery.value("queue", Json::object());
        for (const auto& [slot, product] : keptSlots.items()) {
            keptQueue.insert(slotOf(slot, WWWManager::GetNameId_Client(product.value("sname", "")),
                                    Seconds(product.contains("ts") ? product["ts"] : Json())));
        }
        std::set<std::string> shownQueue;
        const BaseProductionBehaviour* bakery = Queue(kBakery);
        ASSERT_NE(bakery, nullptr);
        for (const auto& product : bakery->productBehaviours) {
            ASSERT_TRUE(product);
            shownQueue.insert(slotOf("q" + std::to_string(product->slot), product->info().name_id,
                                     static_cast<long long>(product->ts)));
        }
        EXPECT_EQ(shownQueue, keptQueue) << "the bakery's queue";
        // Every object the stand-in keeps on the farm stands on the client's
        // map, of its kind, on its tiles and turned as it; and the client
        // shows no object of the player's the stand-in does not keep.
        const testserver::TestServer::Farm farm = server.PlayerFarm(kUid);
        for (const std::string& key : farm.placed) {
            SCOPED_TRACE(key);
            const engine::JSONNode item = engine::JSONNode::Parse(server.PlayerMapItem(kUid, key));
            const MapObjectBehaviour::Data kept(item, WWWManager::Singleton().GetClientMapId(key));
            if (kept.name_id.rfind("outmap_", 0) == 0) {
                // The outer map's things stand beyond the farm, without a tile.
                continue;
            }
            const MapObjectBehaviour* object = Object(key);
            ASSERT_NE(object, nullptr) << "not on the client's map";
            const BaseMapObjectBehaviour* base = object->baseMapObjectBehaviour.Get();
            ASSERT_NE(base, nullptr);
            EXPECT_EQ(base->name_id(), kept.name_id);
            EXPECT_EQ(object->bottomIndexes().x, kept.x);
            EXPECT_EQ(object->bottomIndexes().y, kept.y);
            EXPECT_EQ(object->isRotated(), kept.r);
        }
        for (MapObjectBehaviour* object : MapObjectsManager::Singleton()->GetMapObjects("")) {
            const BaseMapObjectBehaviour* base = object->baseMapObjectBehaviour.Get();
            const std::optional<std::string> key =
                base != nullptr ? WWWManager::Singleton().GetServerId(base->map_id) : std::nullopt;
            // The outer map's fixed buildings are the client's own, beyond the farm.
            if (key.has_value() && base->name_id().rfind("outmap_", 0) != 0) {
                EXPECT_TRUE(farm.Has(*key)) << *key << " (" << base->name_id() << ") only on the client";
            }
        }
    }

    // --- the session, step by step -------------------------------------------------------------
    // A first run ends on the terms window; its OK lets the player in.
    void AcceptTheTerms() {
        ASSERT_EQ(MainManager::farmInitOutcome, MainManager::FarmInitOutcome::FirstRun);
        BaseUIBehaviour* terms = ui->termsUI.Get();
        ASSERT_NE(terms, nullptr);
        TermsUIBehaviour* accept = terms->gameObject().GetComponent<TermsUIBehaviour>();
        ASSERT_NE(accept, nullptr);
        ASSERT_TRUE(accept->button);
        ASSERT_TRUE(StepUntil([&] { return Shown(terms) && OnTop(accept->button->gameObject()); }))
            << "no terms window to accept";
        EXPECT_FALSE(MainManager::isInitialized()) << "the start-up waits for the terms";
        ASSERT_NO_FATAL_FAILURE(Tap(CentreOf(accept->button->gameObject())));
        ASSERT_TRUE(StepUntil([&] { return !terms->isActive() && MainManager::isInitialized(); }))
            << "the terms' OK did not let the player in";
        ASSERT_TRUE(StepUntil([&] { return Sent("flag:save_settings") > 0; })) << "the acceptance was not sent";
        ASSERT_TRUE(Answered());
    }

    // A tap on an empty field opens the shop on its seeds; the wheat card
    // pulled out of it closes the shop and plants every field the finger
    // then passes over.
    void PlantWheat(FieldBehaviour& first, FieldBehaviour& second) {
        ASSERT_TRUE(first.canPlant());
        ASSERT_TRUE(second.canPlant());
        ASSERT_NO_FATAL_FAILURE(BringIntoView(*first.mapObjectBehaviour));
        const int coins = ProfileManager::coins();
        ASSERT_NO_FATAL_FAILURE(Tap(ScreenOf(*first.mapObjectBehaviour)));
        BaseUIBehaviour* shop = ui->shopUI.Get();
        ASSERT_TRUE(StepUntil([&] { return Shown(shop); })) << "the field's tap opened no shop";
        ShopElementUIBehaviour* card = nullptr;
        ASSERT_TRUE(StepUntil([&] {
            for (ShopElementUIBehaviour* c : shop->gameObject().GetComponentsInChildren<ShopElementUIBehaviour>()) {
                if (c->full_name_id() == kSeed && c->gameObject().activeInHierarchy()) {
                    card = c;
                }
            }
            return card != nullptr;
        })) << "no wheat card in the shop";
        ASSERT_TRUE(CameraAtRest());
        const Vector2 firstAt = ScreenOf(*first.mapObjectBehaviour);
        const Vector2 secondAt = ScreenOf(*second.mapObjectBehaviour);
        // Out of the shop to the right (it slides in from the left).
        const Vector2 from = CentreOf(card->startDragArea->gameObject());
        ASSERT_NO_FATAL_FAILURE(DragHeld(from, from + Vector2{160.f, 0.f}, 8));
        ASSERT_TRUE(StepUntil([&] { return !shop->isActive(); }, 200)) << "the pulled card left the shop open";
        ASSERT_NO_FATAL_FAILURE(MoveHeldTo(firstAt, 10));
        ASSERT_NO_FATAL_FAILURE(MoveHeldTo(secondAt, 6));
        EXPECT_FALSE(first.canPlant()) << "the first field was not planted";
        EXPECT_FALSE(second.canPlant()) << "the second field was not planted";
        ASSERT_NO_FATAL_FAILURE(Release());
        ASSERT_FALSE(first.canPlant());
        ASSERT_FALSE(second.canPlant());
        EXPECT_EQ(first.plant->info.name_id, kSeed);
        EXPECT_EQ(second.plant->info.name_id, kSeed);
        EXPECT_LT(ProfileManager::coins(), coins) << "the seeds were paid";
        ASSERT_TRUE(StepUntil([&] { return Sent("Shop/buy_seeds") > 0; }));
        ASSERT_TRUE(Answered());
        harness->Step(4);
        Look("play-2-planted.png");
    }

    // The minutes the wheat takes pass; a tap on the grown field offers its
    // harvest, whose sickle swept over both fields cuts them; the sheaves
    // fly to the silo.
    void Harvest(FieldBehaviour& first, FieldBehaviour& second) {
        const double growth = std::max(first.plant->ts, second.plant->ts) - TimeManager::currentTime();
        ASSERT_GT(growth, 0.0);
        Wait(static_cast<long long>(std::ceil(growth)) + 2);
        ASSERT_TRUE(StepUntil([&] { return first.canHarvest() && second.canHarvest(); }, 300)) << "not grown";
        const int siloWheat = StoragesManager::ItemCount(kSeed);
        ASSERT_NO_FATAL_FAILURE(BringIntoView(*first.mapObjectBehaviour));
        ASSERT_NO_FATAL_FAILURE(Tap(ScreenOf(*first.mapObjectBehaviour)));
        RadialUIBehaviour* menu = RadialUIBehaviour::Current();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(StepUntil([&] {
            DragDropElementUIBehaviour* sickle = menu->GetElementByNumber(0);
            return sickle != nullptr && sickle->gameObject().activeInHierarchy() && sickle->isIdle();
        })) << "the grown field opened no harvest menu";
        const Vector2 sickleAt = PositionOf(menu->GetElementByNumber(0)->gameObject());
        ASSERT_NO_FATAL_FAILURE(DragHeld(sickleAt, ScreenOf(*first.mapObjectBehaviour), 10));
        ASSERT_NO_FATAL_FAILURE(MoveHeldTo(ScreenOf(*second.mapObjectBehaviour), 6));
        EXPECT_TRUE(first.canPlant()) << "the first field was not harvested";
        EXPECT_TRUE(second.canPlant()) << "the second field was not harvested";
        ASSERT_NO_FATAL_FAILURE(Release());
        const auto flying = [] {
            for (const MovingObjectBehaviour* icon : engine::SceneManager::FindObjectsOfType<MovingObjectBehaviour>()) {
                if (icon->endMove()) {
                    return true;
                }
            }
            return false;
        };
        ASSERT_TRUE(StepUntil(flying, 600)) << "no harvest flew";
        harness->Step(6);
        Look("play-3-harvest.png");
        ASSERT_TRUE(StepUntil([&] { return Sent("Agrobatch/work") > 0; }));
        ASSERT_TRUE(Answered());
        ASSERT_TRUE(StepUntil([&] {
            return engine::SceneManager::FindObjectsOfType<MovingObjectBehaviour>().empty() &&
                   testsupport::FlyingIcons(*hud).empty();
        })) << "the icons never landed";
        EXPECT_EQ(StoragesManager::ItemCount(kSeed), siloWheat + 2) << "a sheaf a field in the silo";
        EXPECT_EQ(Held(kSeed), StoragesManager::ItemCount(kSeed)) << "the stand-in harvested the same";
    }

    // A tap on the silo opens its window, whose wheat row counts the harvest.
    void LookIntoTheSilo() {
        MapObjectBehaviour* silo = MapObjectsManager::Singleton()->GetMapObjectBehaviour(kSiloMapId);
        ASSERT_NE(silo, nullptr);
        ASSERT_NO_FATAL_FAILURE(BringIntoView(*silo));
        ASSERT_NO_FATAL_FAILURE(Tap(ScreenOf(*silo)));
        StorageUIBehaviour* storage = StorageUIBehaviour::Current();
        ASSERT_NE(storage, nullptr);
        ASSERT_TRUE(StepUntil([&] { return Shown(storage->baseUI.Get()); })) << "the silo's tap opened no window";
        ASSERT_EQ(storage->selectedTab(), StorageUIBehaviour::SelectedTab::Silo);
        const auto row = [&]() -> ItemCountElementUIBehaviour* {
            for (StorageElementUIBehaviour* r :
                 storage->gameObject().GetComponentsInChildren<StorageElementUIBehaviour>()) {
                ItemCountElementUIBehaviour* shown = r->itemCountUI.Get();
                if (shown != nullptr && shown->item() && shown->item()->name_id == kSeed) {
                    return shown;
                }
            }
            return nullptr;
        };
        ASSERT_TRUE(StepUntil([&] { return row() != nullptr; })) << "no wheat row in the silo";
        const int held = StoragesManager::ItemCount(kSeed);
        EXPECT_EQ(row()->item()->amount(), held);
        ASSERT_TRUE(row()->countText);
        EXPECT_NE(row()->countText->text().find(std::to_string(held)), std::string::npos)
            << row()->countText->text();
        harness->Step(4);
        Look("play-4-silo.png");
        ASSERT_NO_FATAL_FAILURE(CloseWithTheMouse(*storage->baseUI));
    }

    // The bakery's ready bread is collected by a tap; the next tap opens its
    // window, whose ingredient train dragged onto the building queues bread;
    // once baked, a tap collects it.
    void BakeBread() {
        BaseProductionBehaviour* bakery = Queue(kBakery);
        MapObjectBehaviour* building = Object(kBakery);
        ASSERT_NE(bakery, nullptr);
        ASSERT_NE(building, nullptr);
        ASSERT_NO_FATAL_FAILURE(BringIntoView(*building));
        ASSERT_TRUE(bakery->canCollect()) << "the world's bakery starts with bread ready";
        ASSERT_NO_FATAL_FAILURE(Tap(ScreenOf(*building)));
        ASSERT_TRUE(StepUntil([&] { return Sent("Crafting/collect") == 1; })) << "the ready bread was not collected";
        ASSERT_TRUE(Answered());
        ProductionUIBehaviour* production = ProductionUIBehaviour::Registered();
        ASSERT_NE(production, nullptr);
        ASSERT_TRUE(CameraAtRest());
        ASSERT_NO_FATAL_FAILURE(Tap(ScreenOf(*building)));
        ASSERT_TRUE(StepUntil([&] {
            return Shown(production->baseUI.Get()) && production->product().has_value() &&
                   production->baseProductionBehaviour() == bakery;
        })) << "the bakery's tap opened no production window";
        ASSERT_EQ(production->product()->name_id, kBread) << "the bakery opens on another recipe";
        const std::size_t queued = bakery->productBehaviours.size();
        DragDropElementUIBehaviour* train = production->GetElementByNumber(0);
        ASSERT_NE(train, nullptr);
        ASSERT_NO_FATAL_FAILURE(
            DragHeld(PositionOf(train->gameObject()), CentreOf(production->dropArea->gameObject()), 16));
        ASSERT_NO_FATAL_FAILURE(Release());
        ASSERT_TRUE(StepUntil([&] { return Sent("Crafting/add_to_queue") == 1; })) << "the train started nothing";
        ASSERT_TRUE(StepUntil([&] { return !production->isPlacing(); }));
        ASSERT_EQ(bakery->productBehaviours.size(), queued + 1);
        ASSERT_NO_FATAL_FAILURE(CloseWithTheMouse(*production->baseUI));
        // It bakes after the cookie already in the oven.
        const auto ready = [&] {
            for (const auto& product : bakery->productBehaviours) {
                if (product && product->info().name_id == kBread && product->isProduced()) {
                    return true;
                }
            }
            return false;
        };
        for (int halfHour = 0; halfHour < 4 && !ready(); ++halfHour) {
            Wait(1800);
            ASSERT_NO_FATAL_FAILURE(CloseWhatPopsUp());
        }
        ASSERT_TRUE(ready()) << "the bread never came out";
        ASSERT_NO_FATAL_FAILURE(BringIntoView(*building));
        ASSERT_NO_FATAL_FAILURE(Tap(ScreenOf(*building)));
        ASSERT_TRUE(StepUntil([&] { return Sent("Crafting/collect") == 2; })) << "the bread was not collected";
        ASSERT_TRUE(Answered());
        EXPECT_FALSE(ready());
    }

    // Every window a HUD button opens, opened by it and closed by its back
    // button; the first one looked at.
    void OpenEveryHudWindow() {
        struct HudWindow {
            const char* button;
            engine::Ref<engine::Button> HudUIBehaviour::*field;
            engine::Ref<BaseUIBehaviour> UIManager::*window;
        };
        const std::vector<HudWindow> hudWindows = {
            {"shop", &HudUIBehaviour::shopButton, &UIManager::shopUI},
            {"inventory", &HudUIBehaviour::inventoryButton, &UIManager::inventoryUIBehaviour},
            {"experience", &HudUIBehaviour::xpButton, &UIManager::levelInfoUI},
            {"quests", &HudUIBehaviour::questsButton, &UIManager::questsUI},
            {"settings", &HudUIBehaviour::settingsButton, &UIManager::settingsUI},
            {"social", &HudUIBehaviour::socialButton, &UIManager::socialUI},
            {"news", &HudUIBehaviour::newsButton, &UIManager::newsWindowUI},
        };
        // Each button the HUD shows is one of those, or the adventure button,
        // whose first tap starts its tutorial instead of a window.
        std::set<const engine::GameObject*> known;
        for (const HudWindow& row : hudWindows) {
            if (const engine::Button* button = (hud->*row.field).Get()) {
                known.insert(&button->gameObject());
            }
        }
        if (const engine::Button* adventure = hud->adventureButton.Get()) {
            known.insert(&adventure->gameObject());
        }
        // So are the balloon seller's and the postman's: their events are new
        // to this player, and a first tap starts the event's tutorial.
        for (const BaseEventIconUIBehaviour* event :
             {hud->balloonSellerEventButton.Get(), hud->postmanEventButton.Get()}) {
            if (event != nullptr) {
                known.insert(&event->gameObject());
            }
        }
        // The avatar button opens the avatar choice (tried below).
        const AvatarChangeIconUIBehaviour* avatar = hud->userAvatarButton.Get();
        if (avatar != nullptr && avatar->button) {
            known.insert(&avatar->button->gameObject());
        }
        // The chat button shows for a player in a co-op and opens the chat (tried below).
        engine::Button* chatButton = hud->coopChatButton.Get();
        if (chatButton != nullptr) {
            known.insert(&chatButton->gameObject());
        }
        // The season quest icon shows while the world's season quest chain
        // runs, and opens the season's quest window (tried below).
        const BaseEventIconUIBehaviour* seasonQuests = hud->seasonEventType3Button.Get();
        ASSERT_NE(seasonQuests, nullptr);
        known.insert(&seasonQuests->gameObject());
        // So are the two season stands' icons, each opening its stand's
        // exchange window (tried below): the world's players have met their
        // lessons.
        const std::vector<std::pair<const BaseEventIconUIBehaviour*, BaseUIBehaviour*>> seasonStands = {
            {hud->seasonEventType1Button.Get(), ui->seasonEventType1UI.Get()},
            {hud->seasonEventType2Button.Get(), ui->seasonEventType2UI.Get()}};
        for (const auto& [icon, unused] : seasonStands) {
            ASSERT_NE(icon, nullptr);
            known.insert(&icon->gameObject());
        }
        // The timed island's icon counts down; its tap opens the island's
        // announcement, which comes with the farm-side adventure windows.
        if (engine::Button* timed = hud->adventureEventButton.Get()) {
            known.insert(&timed->gameObject());
        }
        for (const auto& [name, object] : hud->Elements()) {
            if (object->activeInHierarchy() && object->GetComponent<engine::Button>() != nullptr) {
                EXPECT_TRUE(known.count(object) != 0) << "a HUD button the session does not try: " << name;
            }
        }
        std::vector<std::string> opened;
        for (const HudWindow& row : hudWindows) {
            SCOPED_TRACE(row.button);
            engine::Button* button = (hud->*row.field).Get();
            BaseUIBehaviour* window = (ui->*row.window).Get();
            if (button == nullptr || window == nullptr || !button->gameObject().activeInHierarchy()) {
                continue;
            }
            ASSERT_NO_FATAL_FAILURE(Tap(CentreOf(button->gameObject())));
            ASSERT_TRUE(StepUntil([&] { return Shown(window); }, 300)) << "the button opened no window";
            harness->Step(4);
            if (opened.empty()) {
                Look("play-5-hud-windows.png");
            }
            opened.push_back(row.button);
            ASSERT_NO_FATAL_FAILURE(CloseWithTheMouse(*window));
            harness->Step(2);
        }
        EXPECT_EQ(opened,
                  (std::vector<std::string>{"shop", "inventory", "experience", "quests", "settings", "social"}))
            << "the buttons the default farm's HUD shows";
        if (avatar != nullptr && avatar->button && avatar->button->gameObject().activeInHierarchy()) {
            BaseUIBehaviour* choice = ui->chooseAvatarUI.Get();
            ASSERT_NE(choice, nullptr);
            ASSERT_NO_FATAL_FAILURE(Tap(CentreOf(avatar->button->gameObject())));
            ASSERT_TRUE(StepUntil([&] { return Shown(choice); }, 300)) << "the avatar button opened no window";
            harness->Step(4);
            ASSERT_NO_FATAL_FAILURE(CloseWithTheMouse(*choice));
            harness->Step(2);
        }
        if (chatButton != nullptr && chatButton->gameObject().activeInHierarchy()) {
            CoopChatUIBehaviour* chat = ui->coopChatUIBehaviour.Get();
            ASSERT_NE(chat, nullptr);
            ASSERT_NO_FATAL_FAILURE(Tap(CentreOf(chatButton->gameObject())));
            // It opens once the co-op's history has come.
            ASSERT_TRUE(StepUntil([&] { return chat->baseUI && Shown(chat->baseUI.Get()); }, 600))
                << "the chat button opened no chat";
            harness->Step(4);
            ASSERT_NO_FATAL_FAILURE(CloseWithTheMouse(*chat->baseUI));
            harness->Step(2);
        }
        {
            SCOPED_TRACE("the season quest icon");
            ASSERT_TRUE(seasonQuests->gameObject().activeInHierarchy()) << "the default farm's season quests";
            BaseUIBehaviour* questWindow = ui->seasonEventQuestUI.Get();
            ASSERT_NE(questWindow, nullptr);
            ASSERT_NO_FATAL_FAILURE(Tap(CentreOf(seasonQuests->gameObject())));
            ASSERT_TRUE(StepUntil([&] { return Shown(questWindow); }, 300)) << "the icon opened no window";
            harness->Step(4);
            ASSERT_NO_FATAL_FAILURE(CloseWithTheMouse(*questWindow));
            harness->Step(2);
        }
        for (const auto& [icon, window] : seasonStands) {
            SCOPED_TRACE(icon->gameObject().name());
            ASSERT_TRUE(icon->gameObject().activeInHierarchy()) << "the default farm's season stands";
            ASSERT_NE(window, nullptr);
            ASSERT_NO_FATAL_FAILURE(Tap(CentreOf(icon->gameObject())));
            ASSERT_TRUE(StepUntil([&] { return Shown(window); }, 300)) << "the icon opened no exchange window";
            harness->Step(4);
            ASSERT_NO_FATAL_FAILURE(CloseWithTheMouse(*window));
            harness->Step(2);
        }
    }

    // Each action reached the stand-in once: one request per action, none
    // sent twice.
    void ExpectEachRequestOnce() {
        ASSERT_TRUE(Answered());
        harness->Step(10);
        // The terms' acceptance, and the fortune wheel's side quest marked as
        // shown when it first went to the top of the quest list.
        const auto saves = server.RequestsTo("flag:save_settings");
        EXPECT_EQ(saves.size(), 2u);
        if (!saves.empty()) {
            const Json last = Json::parse(saves.back().Param("settings").value_or("{}"), nullptr, false);
            EXPECT_GT(last.is_object() ? last.value("fortune_wheel_last_quest_show_ts", 0.0) : 0.0, 0.0)
                << "the quest's first showing";
        }
        EXPECT_EQ(Sent("Shop/buy_seeds"), 1u) << "one purchase for both fields";
        EXPECT_EQ(Sent("Agrobatch/work"), 1u) << "one harvest for both fields";
        EXPECT_EQ(Sent("Crafting/add_to_queue"), 1u);
        EXPECT_EQ(Sent("Crafting/collect"), 2u);
        std::map<std::string, int> ids;
        const auto count = [&ids](const testserver::RecordedRequest& r) {
            if (const auto id = r.Param("request_id"); id && !id->empty()) {
                ++ids[*id + " " + r.command + r.flag];
            }
        };
        for (const testserver::RecordedRequest& request : server.Requests()) {
            count(request);
            for (const testserver::RecordedRequest& member : request.batchMembers) {
                count(member);
            }
        }
        for (const auto& [id, times] : ids) {
            EXPECT_EQ(times, 1) << "sent again: " << id;
        }
    }

    // Every picture and text the session asked for was there.
    static void ExpectNothingMissing(const std::string& when) {
        SCOPED_TRACE(when);
        const auto list = [](const std::vector<std::string>& names) {
            std::string text;
            for (const std::string& name : names) {
                text += "\n  " + name;
            }
            return text;
        };
        EXPECT_TRUE(MissingContent::Pictures().empty()) << "pictures missing:" << list(MissingContent::Pictures());
        EXPECT_TRUE(MissingContent::Texts().empty()) << "texts missing:" << list(MissingContent::Texts());
    }

    testsupport::TempFolder folder{"play-through"};
    testserver::TestServer server{testsupport::SourceDir() / "tools/testserver/worlds/default"};
    testsupport::RealMouseWindow realMouse;
    std::unique_ptr<testsupport::FrameHarness> harness;
    UIManager* ui = nullptr;
    HudUIBehaviour* hud = nullptr;
    CameraManager* camera = nullptr;
    std::vector<std::string> warnings;
    engine::Subscription serverClock;
    // The windows that came up by themselves.
    std::vector<std::string> popUps;
};

TEST_F(PlayThrough, AFirstSessionPlantsHarvestsBakesAndLooksAroundAndTheStandInAgreesAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(StartClient());
    ASSERT_NO_FATAL_FAILURE(AcceptTheTerms());
    FieldBehaviour* first = Field(kFirstField);
    FieldBehaviour* second = Field(kSecondField);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NO_FATAL_FAILURE(PlantWheat(*first, *second));
    ASSERT_NO_FATAL_FAILURE(Harvest(*first, *second));
    ASSERT_NO_FATAL_FAILURE(LookIntoTheSilo());
    ASSERT_NO_FATAL_FAILURE(BakeBread());
    ASSERT_NO_FATAL_FAILURE(OpenEveryHudWindow());
    ExpectEachRequestOnce();
    ExpectTheStandInAgrees("at the end of the session");
    ExpectNothingMissing("the first session");

    // The client started again on the same data folder goes straight to the farm.
    StopClient();
    ASSERT_NO_FATAL_FAILURE(StartClient());
    EXPECT_EQ(MainManager::farmInitOutcome, MainManager::FarmInitOutcome::TermsAccepted) << "the terms again";
    ASSERT_TRUE(StepUntil([] { return MainManager::isInitialized(); }, 600)) << "the farm did not finish its start";
    EXPECT_FALSE(TermsUIBehaviour::isActive());
    ExpectTheStandInAgrees("after the restart");
    ExpectNothingMissing("the second start");
}

}  // namespace
