// A new player's first run, from the cold start to the quest list, played by
// a driver that does only what the tutorial shows: it taps where the pointer
// points (a map object, a button, a list element), drags the radial menu's
// tool onto the object it opened for and the recipe onto the queue when the
// hand points at them, taps on to the next text, closes the slides and
// types a farm name. What the stand-in received is then checked.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/PolygonCollider2D.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/assets/Resources.h"
#include "engine/data/Paths.h"
#include "engine/net/HttpClient.h"
#include "engine/data/StoredSettings.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/DragDropElementUIBehaviour.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/farm/storage/ShopElementUIBehaviour.h"
#include "engine/core/Screen.h"
#include "src/farm/production/ProductionUIBehaviour.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutoriaHintUIBehaviour.h"
#include "src/features/quests/LevelUpUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialShowUIBehaviour.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "src/settings/FarmNameUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/PreloaderUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/CountUIBehaviour.h"
#include "engine/ui/Text.h"
#include "src/ui/SlideUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/farm/objects/FarmTouches.h"
#include "src/features/orders/OrderBoardBehaviour.h"
#include "src/features/orders/TruckBehaviour.h"
#include "tests/support/OffscreenView.h"
#include "tests/support/Readability.h"
#include "tests/support/NewPlayerFarmFixture.h"
#include "tests/support/RealMouseWindow.h"

namespace {

using engine::Vector2;

constexpr int kFinger = 7;

bool AtRest(const BaseUIBehaviour* w) { return w != nullptr && w->isActive() && !w->isInTransition(); }

bool Takes(const engine::GameObject& object, Vector2 at) {
    for (const engine::GameObject* hit = engine::EventSystem::RaycastTop(at); hit != nullptr; hit = hit->parent()) {
        if (hit == &object) return true;
    }
    return false;
}

Vector2 Centre(const engine::GameObject& object) {
    const auto corners = engine::RectTransform::Of(const_cast<engine::GameObject&>(object))->GetWorldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

// The player's profile as the client holds it, read once a frame before the
// routines run: the frame in which the run starts reads what the frame
// before it read, and the last frame in silent mode reads what the
// completion report is computed from (the report ends silent mode).
class ProfileWatch : public engine::Component {
public:
    struct Sample {
        int cap = 0;
        int level = 0;
        int xp = 0;
        int coins = 0;
    };
    std::optional<Sample> atStart;
    std::optional<Sample> atCompletion;

    void Update() override {
        const Sample now{ProfileManager::cap, ProfileManager::level(), ProfileManager::xp(), ProfileManager::coins()};
        // Begun before the watch: the opening changes nothing of the profile.
        if (!atStart && TutorialManager::IsRunning(TutorialManager::TutorialType::MainTutorial)) {
            atStart = last ? *last : now;
        }
        if (atStart && TutorialManager::IsWaitEndSilentMainTutorial()) atCompletion = now;
        last = now;
    }

private:
    std::optional<Sample> last;
};

class FirstRunTutorial : public testsupport::NewPlayerFarmFixture {
protected:
    FirstRunTutorial() : NewPlayerFarmFixture("first_run_tutorial") {}

    std::vector<long long> Steps() const { return server.PlayerTutorialSteps(NewPlayerUid()); }

    // What the screen shows, for a failure's message: the steps the
    // stand-in has, what the pointer points at and the open windows.
    std::string Describe() const {
        std::ostringstream out;
        out << "steps:";
        for (long long s : Steps()) out << ' ' << s;
        const HudUIBehaviour* hud = HudUIBehaviour::Current();
        const TutorialArrowUIBehaviour* arrow = hud != nullptr ? hud->tutorialArrowUI.Get() : nullptr;
        if (arrow != nullptr && arrow->isActive() && arrow->target) {
            out << "; pointing at " << arrow->target->name();
        }
        if (const RadialUIBehaviour* radial = RadialUIBehaviour::Current(); radial != nullptr && radial->click()) {
            out << "; radial menu open";
        }
        if (hud != nullptr && hud->selectedNameId()) out << "; holding " << *hud->selectedNameId();
        out << "; windows:";
        for (BaseUIBehaviour* w : engine::SceneManager::FindObjectsOfType<BaseUIBehaviour>()) {
            if (w->isActive()) out << ' ' << w->gameObject().name();
        }
        return out.str();
    }
    // While planting: the field whose planting makes the player let the seed go.
    std::optional<std::uint64_t> letGoAfter;
    // The player sweeps the sickle over all four start fields at once, as
    // a person does, instead of dropping it on the one it was taken for.
    bool sweepTheSickle = false;
    // What the shop cards the hand stood on sell, in turn.
    std::vector<std::string> handOnCards;
    int sickleSweeps = 0;
    // The seed is carried out of the shop in one quick stroke over the four
    // start fields, a frame for each, as a person in a hurry does.
    bool quickSeedStroke = false;
    int seedStrokes = 0;
    // The last description traced (FIRST_RUN_TRACE set), to trace changes only.
    std::string lastSeen;

    // The player's frames. Each runs only once the client's transfers are
    // answered: a frame moves the client's clock a fixed step while the
    // stand-in answers in wall time, and the client gives up on an answer
    // after so much frame time (a report it then drops is never sent
    // again), so frames stepped while a loaded machine holds the stand-in
    // back would lose what the test then reads from the stand-in.
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            if (!transferStuck && !testsupport::StandInClient::AwaitTransfers()) {
                transferStuck = true;
                ADD_FAILURE() << "a request the stand-in never answered; " << Describe();
            }
            harness->Step();
        }
    }
    bool transferStuck = false;

    void Tap(Vector2 at) {
        engine::Input::FeedTouchDown(kFinger, at);
        Frames();
        engine::Input::FeedTouchUp(kFinger, at);
        Frames(2);
    }

    void DragTo(Vector2 from, Vector2 to) {
        engine::Input::FeedTouchDown(kFinger, from);
        Frames();
        for (int i = 1; i <= 16; ++i) {
            const float t = static_cast<float>(i) / 16.f;
            engine::Input::FeedTouchMove(kFinger, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            Frames();
        }
        engine::Input::FeedTouchUp(kFinger, to);
        Frames(2);
    }

    Vector2 ScreenOfMapObject(engine::GameObject& object) {
        MapObjectBehaviour* mob = object.GetComponentInChildren<MapObjectBehaviour>(true);
        if (mob == nullptr) {
            for (engine::GameObject* at = &object; at != nullptr && mob == nullptr; at = at->parent()) {
                mob = at->GetComponent<MapObjectBehaviour>();
            }
        }
        CameraManager* camera = CameraManager::Singleton();
        if (mob != nullptr && mob->baseMapObjectBehaviour) return farmtouches::ScreenOf(*camera, *mob);
        const engine::Vector3 p = camera->camera()->WorldToScreenPoint(engine::Transform::Of(object)->position());
        return {p.x, p.y};
    }

    // Where a person sees a start field: the middle of its ground, whether
    // or not the field answers now.
    static Vector2 SeenField(std::uint64_t id) {
        const engine::GameObject* root = MapObjectsManager::GetPlacedMapObjectRoot(id);
        engine::Vector3 middle{};
        if (root != nullptr) {
            for (const engine::PolygonCollider2D* c : root->GetComponentsInChildren<engine::PolygonCollider2D>(true)) {
                middle = c->bounds().center;
                break;
            }
        }
        const engine::Vector3 p = CameraManager::Singleton()->camera()->WorldToScreenPoint(middle);
        return Vector2{p.x, p.y};
    }

    // The sickle's one stroke: out of the menu onto the field it opened for,
    // then on over every other start field, a few steps between each, and up.
    void SweepOverTheStartFields(Vector2 from, engine::GameObject& openedFor) {
        ++sickleSweeps;
        std::vector<Vector2> path;
        for (std::uint64_t id = 2105; id <= 2108; ++id) {
            if (MapObjectsManager::GetPlacedMapObject(id) == &openedFor) path.push_back(SeenField(id));
        }
        for (std::uint64_t id = 2108; id >= 2105; --id) {
            if (MapObjectsManager::GetPlacedMapObject(id) != &openedFor) path.push_back(SeenField(id));
        }
        engine::Input::FeedTouchDown(kFinger, from);
        Frames();
        Vector2 finger = from;
        for (const Vector2 to : path) {
            for (int i = 1; i <= 8; ++i) {
                const float t = static_cast<float>(i) / 8.f;
                engine::Input::FeedTouchMove(kFinger, {finger.x + (to.x - finger.x) * t, finger.y + (to.y - finger.y) * t});
                Frames();
            }
            finger = to;
        }
        engine::Input::FeedTouchUp(kFinger, finger);
        Frames(2);
    }

    // One thing the player does, if the screen asks for one; false when it
    // asks for nothing now (the driver then lets time go by).
    bool Act() {
        HudUIBehaviour* hud = HudUIBehaviour::Current();
        UIManager* ui = UIManager::Singleton();
        CameraManager* camera = CameraManager::Singleton();
        if (hud == nullptr || ui == nullptr || camera == nullptr || camera->isMoving()) return false;
        TutorialArrowUIBehaviour* arrow = hud->tutorialArrowUI.Get();

        // Texts and slides go on with a tap on their back button.
        if (TutorialUIBehaviour* text = hud->tutorialUI.Get(); text != nullptr && AtRest(text->baseUI.Get()) &&
                                                              text->baseUI->backButton) {
            engine::GameObject& back = text->baseUI->backButton->gameObject();
            if (Takes(back, Centre(back))) {
                Tap(Centre(back));
                return true;
            }
        }
        std::vector<BaseUIBehaviour*> goOn{ui->slideUI ? ui->slideUI->baseUI.Get() : nullptr,
                                           ui->slideUI2 ? ui->slideUI2->baseUI.Get() : nullptr};
        if (TutorialShowUIBehaviour* hint = TutorialShowUIBehaviour::Current()) goOn.push_back(hint->baseUI.Get());
        for (BaseUIBehaviour* window : goOn) {
            if (AtRest(window) && window->backButton) {
                engine::GameObject& back = window->backButton->gameObject();
                if (Takes(back, Centre(back))) {
                    Tap(Centre(back));
                    return true;
                }
            }
        }
        if (AtRest(ui->farmNameUIBehaviour.Get())) {
            FarmNameUIBehaviour* name = ui->farmNameUIBehaviour->gameObject().GetComponent<FarmNameUIBehaviour>();
            if (name != nullptr && name->inputField && name->button && Takes(name->button->gameObject(), Centre(name->button->gameObject()))) {
                name->inputField->SetText("Clover Hill");
                Tap(Centre(name->button->gameObject()));
                return true;
            }
        }

        // Before the tutorial has the controls, what pops up at the start
        // (the daily bonus) is closed as a player closes it.
        if (!TutorialManager::m_IsTutorial()) {
            for (BaseUIBehaviour* window : engine::SceneManager::FindObjectsOfType<BaseUIBehaviour>()) {
                if (AtRest(window) && window->backButton && Takes(window->backButton->gameObject(), Centre(window->backButton->gameObject()))) {
                    Tap(Centre(window->backButton->gameObject()));
                    return true;
                }
            }
        }
        if (arrow == nullptr || !arrow->isActive() || !arrow->target || arrow->isFadingIn()) return false;
        engine::GameObject& target = *arrow->target;
        bool onMap = target.GetComponentInChildren<MapObjectBehaviour>(true) != nullptr;
        for (engine::GameObject* at = &target; at != nullptr && !onMap; at = at->parent()) {
            onMap = at->GetComponent<MapObjectBehaviour>() != nullptr || at->GetComponent<BaseMapObjectBehaviour>() != nullptr;
        }
        if (onMap) {
            const Vector2 at = ScreenOfMapObject(target);
            Tap(at);
            return true;
        }
        RadialUIBehaviour* radial = RadialUIBehaviour::Current();
        if (radial != nullptr && radial->click() != nullptr && target.GetComponent<DragDropElementUIBehaviour>() != nullptr &&
            radial->GetElementByNumber(0) == target.GetComponent<DragDropElementUIBehaviour>()) {
            DragDropElementUIBehaviour* tool = target.GetComponent<DragDropElementUIBehaviour>();
            if (!tool->isIdle()) return false;
            const engine::Vector3 from = engine::Transform::Of(target)->position();
            if (engine::GameObject* field = StartFieldOf(radial->click()); sweepTheSickle && field != nullptr) {
                SweepOverTheStartFields({from.x, from.y}, *field);
                return true;
            }
            // Onto the object the menu is open for: the drop area over it.
            DragTo({from.x, from.y}, radial->dropArea ? Centre(radial->dropArea->gameObject()) : ScreenOfMapObject(*radial->click()));
            return true;
        }
        if (ProductionUIBehaviour* production = ProductionUIBehaviour::Registered();
            production != nullptr && production->GetElementByNumber(0) == target.GetComponent<DragDropElementUIBehaviour>() &&
            target.GetComponent<DragDropElementUIBehaviour>() != nullptr) {
            if (!target.GetComponent<DragDropElementUIBehaviour>()->isIdle()) return false;
            const engine::Vector3 from = engine::Transform::Of(target)->position();
            DragTo({from.x, from.y}, Centre(production->dropArea->gameObject()));
            return true;
        }
        // The hand on a shop card: the seed is carried out of the shop and,
        // still held, over each field the pointer marks next.
        if (target.GetComponent<ShopElementUIBehaviour>() != nullptr) {
            handOnCards.push_back(target.GetComponent<ShopElementUIBehaviour>()->full_name_id());
            // The fingertip (the pointer's place) is on the card, not beside it.
            const engine::Vector3 tip = engine::Transform::Of(arrow->gameObject())->position();
            const auto corners = engine::RectTransform::Of(target)->GetWorldCorners();
            if (tip.x < corners[0].x || tip.x > corners[2].x || tip.y < corners[0].y || tip.y > corners[2].y) {
                handOnCards.back() += " (the fingertip beside it)";
            }
            Vector2 finger = Centre(target);
            engine::Input::FeedTouchDown(kFinger, finger);
            Frames();
            if (quickSeedStroke) {
                // Sideways out of the card, then over the four start
                // fields, one frame for each, and up on the last, through
                // each field's middle where a person aims.
                for (float dx : {40.f, 120.f}) {
                    engine::Input::FeedTouchMove(kFinger, {finger.x + dx, finger.y});
                    Frames();
                }
                for (std::uint64_t id = 2105; id <= 2108; ++id) {
                    finger = SeenField(id);
                    engine::Input::FeedTouchMove(kFinger, finger);
                    Frames();
                }
                engine::Input::FeedTouchUp(kFinger, finger);
                Frames(2);
                ++seedStrokes;
                return true;
            }
            // The seed is let go as soon as `letGoAfter` is planted, wherever
            // the finger is on its way: the seed plants every empty field it
            // crosses, so others may be planted before it.
            const auto letGoNow = [&] {
                const FieldBehaviour* field = letGoAfter ? MapObjectsManager::GetMapObject<FieldBehaviour>(*letGoAfter) : nullptr;
                return field != nullptr && !field->canPlant();
            };
            const auto moveTo = [&](Vector2 to) {
                const Vector2 start = finger;
                for (int i = 1; i <= 10; ++i) {
                    const float t = static_cast<float>(i) / 10.f;
                    finger = {start.x + (to.x - start.x) * t, start.y + (to.y - start.y) * t};
                    engine::Input::FeedTouchMove(kFinger, finger);
                    Frames();
                    if (letGoNow()) return;
                }
            };
            moveTo({static_cast<float>(engine::Screen::width()) * 0.6f, static_cast<float>(engine::Screen::height()) * 0.5f});
            for (int frame = 0; frame < 600; ++frame) {
                if (!letGoNow()) Frames();
                engine::GameObject* next = arrow->isActive() ? arrow->target.Get() : nullptr;
                if (next == nullptr && !arrow->isActive() && frame > 60) break;
                if (letGoNow()) {
                    // The player lets the seed go away from the fields.
                    letGoAfter.reset();
                    moveTo({static_cast<float>(engine::Screen::width()) * 0.95f,
                            static_cast<float>(engine::Screen::height()) * 0.5f});
                    break;
                }
                if (next != nullptr && next->GetComponentInChildren<MapObjectBehaviour>(true) != nullptr) {
                    const Vector2 at = ScreenOfMapObject(*next);
                    if (at.x != finger.x || at.y != finger.y) moveTo(at);
                }
            }
            engine::Input::FeedTouchUp(kFinger, finger);
            Frames(2);
            return true;
        }
        Tap(Centre(target));
        return true;
    }

    // A new player's farm opened and played to its first report, then the
    // stand-in's farm changed as a test row says, with the reports already
    // on their way arrived: what a restart then finds.
    std::string OpenAndChangeTheFarm(long long level, const std::vector<std::pair<const char*, long long>>& holdings,
                                     const std::function<void(testserver::TestServer&, const std::string&)>& farm) {
        OpenTheNewPlayersFarm();
        if (HasFatalFailure()) return {};
        const std::string uid = NewPlayerUid();
        EXPECT_TRUE(PlayUntil([this] { return Reported(2); }));
        if (level > 0) server.SetPlayerLevel(uid, level);
        for (const auto& [name, count] : holdings) server.SetPlayerItem(uid, name, count);
        if (farm) farm(server, uid);
        EXPECT_TRUE(StepUntil([] { return engine::HttpClient::ActiveCount() == 0; }));
        return uid;
    }

    // Plays until `done` holds or the tutorial ends; each round either does
    // what the screen asks or lets a quarter second go by. Bounded.
    bool PlayUntil(const std::function<bool()>& done, int rounds = 4000) {
        for (int round = 0; round < rounds; ++round) {
            if (done()) return true;
            if (!TutorialManager::IsRunning(TutorialManager::TutorialType::MainTutorial) &&
                !TutorialManager::isMainTutorialInQue()) {
                return done();
            }
            if (const std::string now = Describe(); now != lastSeen) {
                lastSeen = now;
                if (std::getenv("FIRST_RUN_TRACE")) std::cerr << "TRACE " << round << " " << now << "\n";
            }
            if (!Act()) {
                // The frame that carries the quarter second runs only once
                // what is on its way has come in (Frames).
                harness->AdvanceRealtime(0.25);
                Frames();
            } else {
                Frames(3);
            }
        }
        return done();
    }

    // The client closes and starts again on the same data folder: the same
    // player, whatever the stand-in kept of it.
    void Restart() {
        harness.reset();
        ClientReset::ResetAll();
        engine::StoredSettings::ResetStaticParams();
        harness = std::make_unique<testsupport::FrameHarness>();
        engine::Paths::SetDataFolder(folder.Path());
        engine::StoredSettings::Open(folder.Path() / "settings.json");
        ClientReset::ResetAll();
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server));
        testsupport::StandInClient::Connect(server);
    }

    // The first step the run reports after the start's own (1), from the
    // `from`-th report on.
    std::optional<long long> FirstStepFrom(std::size_t from) const {
        const std::vector<long long> steps = Steps();
        for (std::size_t i = from; i < steps.size(); ++i) {
            if (steps[i] != 1) return steps[i];
        }
        return std::nullopt;
    }

    // The pointer stands on the map object of that id (the client's own
    // view: the stand-in hears of a step a little later).
    static bool PointsAt(std::uint64_t mapId) {
        const HudUIBehaviour* hud = HudUIBehaviour::Current();
        const engine::GameObject* object = MapObjectsManager::GetPlacedMapObject(mapId);
        const TutorialArrowUIBehaviour* arrow = hud != nullptr ? hud->tutorialArrowUI.Get() : nullptr;
        if (object == nullptr || arrow == nullptr || !arrow->isActive()) return false;
        for (const engine::GameObject* at = arrow->target.Get(); at != nullptr; at = at->parent()) {
            if (at == object) return true;
        }
        return false;
    }

    // The start field (its placed object) that holds `object`, if any.
    static engine::GameObject* StartFieldOf(const engine::GameObject* object) {
        for (std::uint64_t id = 2105; id <= 2108; ++id) {
            engine::GameObject* field = MapObjectsManager::GetPlacedMapObject(id);
            engine::GameObject* root = MapObjectsManager::GetPlacedMapObjectRoot(id);
            for (const engine::GameObject* at = object; at != nullptr && field != nullptr; at = at->parent()) {
                if (at == field || at == root) return field;
            }
        }
        return nullptr;
    }

    static bool RadialOpenNow() {
        const RadialUIBehaviour* radial = RadialUIBehaviour::Current();
        return radial != nullptr && radial->click() != nullptr;
    }

    bool Reported(long long step) const {
        const std::vector<long long> steps = Steps();
        return std::find(steps.begin(), steps.end(), step) != steps.end();
    }

    ProfileWatch& WatchTheProfile() {
        engine::GameObject* object = harness->scene().CreateObject("ProfileWatch");
        engine::SceneManager::DontDestroyOnLoad(object);
        return *object->AddComponent<ProfileWatch>();
    }

    // The requests the stand-in received (batches opened), by command or
    // flag, in the order the client made them: its request ids grow.
    std::vector<std::pair<std::string, testserver::RecordedRequest>> InTheClientsOrder() const {
        std::vector<std::pair<double, std::pair<std::string, testserver::RecordedRequest>>> named;
        const auto idOf = [](const testserver::RecordedRequest& r) {
            const std::optional<std::string> id = r.Param("request_id");
            return id ? std::strtod(id->c_str(), nullptr) : 0.0;
        };
        const auto add = [&named](const testserver::RecordedRequest& r, double id) {
            std::string name = !r.command.empty() ? r.command : r.flag;
            if (!name.empty()) named.push_back({id, {std::move(name), r}});
        };
        for (const testserver::RecordedRequest& r : server.Requests()) {
            if (r.batchMembers.empty()) add(r, idOf(r));
            for (const auto& member : r.batchMembers) add(member, member.Param("request_id") ? idOf(member) : idOf(r));
        }
        std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::pair<std::string, testserver::RecordedRequest>> out;
        for (auto& entry : named) out.push_back(std::move(entry.second));
        return out;
    }

    // The commands of the player's farm the stand-in received, by name.
    std::vector<std::string> FarmCommands() const {
        static const std::vector<std::string> notFarm{"Tutorial/step"};
        std::vector<std::string> names;
        for (const testserver::RecordedRequest& r : server.Requests()) {
            std::vector<const testserver::RecordedRequest*> parts{&r};
            for (const auto& member : r.batchMembers) parts.push_back(&member);
            for (const testserver::RecordedRequest* part : parts) {
                if (!part->command.empty() &&
                    std::find(notFarm.begin(), notFarm.end(), part->command) == notFarm.end()) {
                    names.push_back(part->command);
                }
            }
        }
        return names;
    }
};

// From the cold start through the slides, the harvest, the shop and the
// planting, the feed mill, the chicken, the feed hint and the level-up, the
// order board and the truck to the first land's unlock window: every step is
// reached only by doing what the pointer shows, the steps arrive once each,
// and in silent mode no farm action reaches the stand-in.
TEST_F(FirstRunTutorial, ANewPlayerIsLedThroughTheWholeFirstRunAndTheNextStartHasNone) {
    OpenTheNewPlayersFarm();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(TutorialManager::isMainTutorialInQue());
    ProfileWatch& watch = WatchTheProfile();
    const std::string uid = NewPlayerUid();
    ASSERT_TRUE(PlayUntil([this] { return Reported(8); })) << Describe();
    EXPECT_TRUE(TutorialManager::IsWaitEndSilentMainTutorial()) << "silent mode begins on untouched start fields";
    server.ClearRequests();

    // Until the run points at the chicken (after step 26): the fields were
    // planted though the stand-in heard of none of it.
    ASSERT_TRUE(PlayUntil([] { return PointsAt(2002); })) << Describe();
    for (std::uint64_t id = 2105; id <= 2108; ++id) {
        const FieldBehaviour* field = MapObjectsManager::GetMapObject<FieldBehaviour>(id);
        ASSERT_NE(field, nullptr);
        EXPECT_FALSE(field->canPlant()) << id << " was planted";
    }
    EXPECT_TRUE(TutorialManager::IsControlsLocked());

    // On through the order board: the truck leaves with the first order.
    ASSERT_TRUE(PlayUntil([] {
        const UIManager* ui = UIManager::Singleton();
        return ui != nullptr && ui->unlockUI && ui->unlockUI->isActive() && !ui->unlockUI->isShowing();
    })) << Describe();
    const TruckBehaviour* truck = TruckBehaviour::Current();
    ASSERT_NE(truck, nullptr);
    EXPECT_TRUE(!truck->hasArrived() || truck->hasGold()) << "the truck went with the order";
    // One frame's reports may arrive in any order: all of them first.
    ASSERT_TRUE(StepUntil([this] { return Reported(43) && engine::HttpClient::ActiveCount() == 0; })) << Describe();
    std::vector<long long> steps = Steps();
    std::sort(steps.begin(), steps.end());
    // 1 is the cold start's; the world configures two slides (3 and 4, no 7).
    std::vector<long long> expected{1, 2, 3, 4};
    for (long long step = 8; step <= 43; ++step) expected.push_back(step);
    EXPECT_EQ(steps, expected) << "each step once (the stand-in may receive one frame's steps in any order)";
    EXPECT_EQ(FarmCommands(), std::vector<std::string>{}) << "silent mode sends none of the farm's actions";
    EXPECT_TRUE(TutorialManager::IsWaitEndSilentMainTutorial());
    server.ClearRequests();
    const testserver::TestServer::Holdings before = server.PlayerHoldings(uid);

    // The land, the farm's name, the truck's bonus, the report, the quests.
    // The wallet as the report left it: the quest list collects rewards later.
    ASSERT_TRUE(PlayUntil([this, &uid] { return server.PlayerTutorialCompleted(uid); })) << Describe();
    const testserver::TestServer::Holdings reported = server.PlayerHoldings(uid);
    ASSERT_TRUE(PlayUntil([] { return !TutorialManager::isMainTutorialInQue(); })) << Describe();
    ASSERT_TRUE(StepUntil([this, &uid] {
        return engine::HttpClient::ActiveCount() == 0 &&
               server.PlayerSettings(uid).find("\"main_tutorial\":true") != std::string::npos;
    })) << "the record is saved as done: " << server.PlayerSettings(uid);
    steps = Steps();
    std::sort(steps.begin(), steps.end());
    for (long long step = 44; step <= 52; ++step) expected.push_back(step);
    EXPECT_EQ(steps, expected) << "each step once";

    // Silent mode holds the farm's actions back until the report.
    std::vector<std::pair<std::string, testserver::RecordedRequest>> sent = InTheClientsOrder();
    std::erase_if(sent, [](const auto& r) { return r.first == "Tutorial/step"; });
    std::string seen;
    for (const auto& r : sent) seen += r.first + " ";
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front().first, "Tutorial/complete") << "nothing of the farm's before the report: " << seen;

    // The claim, from the profile as the run found it and as it left it.
    ASSERT_TRUE(watch.atStart && watch.atCompletion);
    const ProfileWatch::Sample& start = *watch.atStart;
    const ProfileWatch::Sample& end = *watch.atCompletion;
    const int xp = start.level < 2 ? start.cap + end.xp - start.xp : end.xp - start.xp;
    int coins = end.coins - start.coins;
    if (MainManager::settings && MainManager::settings->is_new_coins_counter) coins += 100;
    int levelOneCoins = 0;
    if (start.level <= 1) {
        if (const auto reward = ProfileManager::rewards.find(1); reward != ProfileManager::rewards.end()) {
            for (const MainManager::Item& item : reward->second) {
                if (item.name_id == "coins") levelOneCoins += item.amount();
            }
        }
    }
    coins -= levelOneCoins;
    EXPECT_EQ(start.level, 1);
    EXPECT_EQ(sent.front().second.Param("xp"), std::to_string(xp));
    EXPECT_EQ(sent.front().second.Param("coins"), std::to_string(coins));
    EXPECT_GE(xp, start.cap) << "the run takes the player through the first level";

    // After the report, in the client's order: the land, the quests, the
    // record, the profile; and the record once more at the end.
    const std::vector<std::string> order{"Tutorial/complete", "Tasks/have_charge_batch", "Tasks/get_data",
                                         "save_settings", "get_user_box"};
    ASSERT_GE(sent.size(), order.size()) << seen;
    std::vector<std::string> first;
    for (std::size_t i = 0; i < order.size(); ++i) first.push_back(sent[i].first);
    EXPECT_EQ(first, order) << seen;
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const auto& r) { return r.first == "Tutorial/complete"; }), 1);

    // The stand-in credited the report once, within the run's yield, and
    // paid the first level's reward itself as the level rose.
    EXPECT_TRUE(server.PlayerTutorialCompleted(uid));
    EXPECT_EQ(reported.coins - before.coins, coins + levelOneCoins);
    EXPECT_EQ(reported.level, 2);

    EXPECT_TRUE(MainManager::myUserInfo && MainManager::myUserInfo->main_tutorial);
    EXPECT_EQ(MainManager::myUserInfo ? MainManager::myUserInfo->farm_name : std::string(), "Clover Hill");
    EXPECT_FALSE(MainManager::Singleton()->IsBundleLoaded("tutorial_main")) << "the tutorial's bundle is let go";
    EXPECT_FALSE(TutorialManager::IsWaitEndSilentMainTutorial());

    // The run's own deeds count for the quests on both sides: a quest the run
    // completed is paid by the stand-in too.
    ASSERT_TRUE(StepUntil([] { return engine::HttpClient::ActiveCount() == 0; }));
    const int coinsHeld = server.PlayerHoldings(uid).coins;

    // The same player starts again: the land is open and there is no first run.
    ASSERT_NO_FATAL_FAILURE(Restart());
    harness->Step(10);
    EXPECT_EQ(ProfileManager::coins(), coinsHeld) << "the wallets agree";
    EXPECT_FALSE(TutorialManager::isMainTutorialInQue());
    EXPECT_FALSE(TutorialManager::IsRunning(TutorialManager::TutorialType::MainTutorial));
    EXPECT_EQ(MapObjectsManager::GetMapObject<GrassBehaviour>(305), nullptr) << "the first land stays open";
}

// A person harvests the four start fields with one stroke of the sickle from
// the first field's menu: all four are cut by it, each step whose field is
// already cut moves on (the pointer never rests on a cut field, whose tap
// would open the seed shop under the lock), and the run goes on by taps where
// the pointer points to the completion report and its end.
// Played in the player's window size (1280 by 720; the cut fields are kept
// as first-run-harvest-offscreen.png; the real mouse's run keeps
// first-run-harvest.png).
TEST_F(FirstRunTutorial, OneSweepOfTheSickleCutsAllFourStartFieldsAndTheRunGoesOnToItsEnd) {
    testsupport::OffscreenView::PrepareEngine();
    OpenTheNewPlayersFarm();
    ASSERT_FALSE(HasFatalFailure());
    testsupport::OffscreenView view(*harness, folder.Path());
    const std::string uid = NewPlayerUid();
    sweepTheSickle = true;
    ASSERT_TRUE(PlayUntil([this] { return sickleSweeps == 1 && !RadialOpenNow(); })) << Describe();
    for (std::uint64_t id = 2105; id <= 2108; ++id) {
        const FieldBehaviour* field = MapObjectsManager::GetMapObject<FieldBehaviour>(id);
        ASSERT_NE(field, nullptr);
        EXPECT_FALSE(field->canHarvest()) << id << " was under the stroke";
    }
    view.Keep(view.Capture(), "first-run-harvest-offscreen.png");
    ASSERT_TRUE(PlayUntil([this] { return Reported(15); })) << Describe();
    EXPECT_EQ(sickleSweeps, 1) << "the harvest asked for nothing after the stroke";
    ASSERT_TRUE(PlayUntil([this] { return Reported(17); })) << Describe();
    EXPECT_EQ(handOnCards, std::vector<std::string>{"agro_wheat"}) << "the hand stands on the seed it asks for";

    ASSERT_TRUE(PlayUntil([this, &uid] { return server.PlayerTutorialCompleted(uid); })) << Describe();
    ASSERT_TRUE(PlayUntil([] { return !TutorialManager::isMainTutorialInQue(); })) << Describe();
    EXPECT_EQ(sickleSweeps, 1);
    EXPECT_TRUE(MainManager::myUserInfo && MainManager::myUserInfo->main_tutorial);
}

// The seed pulled out of the shop in one quick stroke over the four start
// fields, a frame for each, plants all four, as it does outside the first
// run, and the run goes on to the feed mill.
TEST_F(FirstRunTutorial, OneQuickStrokeOfTheSeedOverTheStartFieldsPlantsAllFour) {
    OpenTheNewPlayersFarm();
    ASSERT_FALSE(HasFatalFailure());
    sweepTheSickle = true;
    quickSeedStroke = true;
    ASSERT_TRUE(PlayUntil([this] { return seedStrokes == 1; })) << Describe();
    for (std::uint64_t id = 2105; id <= 2108; ++id) {
        const FieldBehaviour* field = MapObjectsManager::GetMapObject<FieldBehaviour>(id);
        ASSERT_NE(field, nullptr);
        EXPECT_FALSE(field->canPlant()) << id << " was under the stroke";
    }
    ASSERT_TRUE(PlayUntil([this] { return Reported(21); })) << Describe();
    EXPECT_EQ(seedStrokes, 1) << "the planting asked for nothing after the stroke";
}

// The opening's slides as the slide asset configures them: configured ones
// report 3, 4, ... as each closes and no 7; none configured, the two
// built-in slides run and report 7 after the second. The client's own
// resources (read before the bundles) carry the asset of each row.
struct SlidesRow {
    const char* name;
    int configured;
    std::vector<long long> steps;  // the cold start's and the opening's, to the greeting
};

class FirstRunSlides : public FirstRunTutorial, public ::testing::WithParamInterface<SlidesRow> {};

TEST_P(FirstRunSlides, TheOpeningReportsEachSlideAsItCloses) {
    const SlidesRow& row = GetParam();
    const std::filesystem::path root = folder.Path() / "resources";
    std::filesystem::create_directories(root / "TextAssets");
    std::ostringstream asset;
    asset << R"({"camera_move_time_after_slides": 0.5, "slides": [)";
    for (int i = 0; i < row.configured; ++i) {
        asset << (i > 0 ? "," : "") << R"({"background_image": {"sprite": "slide_)" << (i % 2 + 1)
              << R"(", "image_type": "Slides"}, "description_locale_text": "SLIDE_WINDOW_TEXT_)" << (i % 2 + 1) << R"("})";
    }
    asset << "]}";
    std::ofstream(root / "TextAssets/tutorial_slide_data.txt") << asset.str();
    engine::Resources::SetRoot(root);
    struct ResourcesBack {
        ~ResourcesBack() { engine::Resources::ResetStaticParams(); }
    } back;
    OpenTheNewPlayersFarm();
    ASSERT_FALSE(HasFatalFailure());
    const UIManager* ui = UIManager::Singleton();
    ASSERT_TRUE(ui != nullptr && ui->slideUI && ui->slideUI2);

    ASSERT_TRUE(PlayUntil([this] { return Reported(8); })) << Describe();
    ASSERT_TRUE(StepUntil([] { return engine::HttpClient::ActiveCount() == 0; }));
    std::vector<long long> steps = Steps();
    std::sort(steps.begin(), steps.end());
    steps.erase(std::upper_bound(steps.begin(), steps.end(), 8), steps.end());
    EXPECT_EQ(steps, row.steps);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FirstRunSlides,
    ::testing::Values(SlidesRow{"FourConfiguredSlides", 4, {1, 2, 3, 4, 5, 6, 8}},
                      SlidesRow{"NoneConfiguredRunsTheBuiltInTwo", 0, {1, 2, 7, 8}}),
    [](const ::testing::TestParamInfo<SlidesRow>& info) { return std::string(info.param.name); });

// The seed let go while fields are left to plant: the run asks for the shop
// again, and planting begins again from the first field, whose step comes
// again.
TEST_F(FirstRunTutorial, ASeedLetGoDuringPlantingSendsThePlayerBackToTheShop) {
    OpenTheNewPlayersFarm();
    ASSERT_FALSE(HasFatalFailure());
    letGoAfter = 2105;
    ASSERT_TRUE(PlayUntil([this] { return !letGoAfter.has_value(); })) << Describe();
    std::vector<bool> plantedFirst;
    for (std::uint64_t id = 2105; id <= 2108; ++id) {
        const FieldBehaviour* field = MapObjectsManager::GetMapObject<FieldBehaviour>(id);
        ASSERT_NE(field, nullptr);
        plantedFirst.push_back(!field->canPlant());
    }
    ASSERT_TRUE(plantedFirst[0]);
    ASSERT_FALSE(plantedFirst[3]) << "fields were left to plant";
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    ASSERT_NE(hud, nullptr);
    const std::string openShop = LocalizationManager::GetText("TUTORIAL_OPEN_SHOP");
    ASSERT_TRUE(StepUntil([&] {
        return hud->tutorialUI && AtRest(hud->tutorialUI->baseUI.Get()) && hud->tutorialUI->descriptionText &&
               hud->tutorialUI->descriptionText->text() == openShop;
    })) << Describe();
    ASSERT_TRUE(PlayUntil([this] { return Reported(21); })) << Describe();
    ASSERT_TRUE(StepUntil([] { return engine::HttpClient::ActiveCount() == 0; }));
    const std::vector<long long> steps = Steps();
    for (long long step = 17; step <= 20; ++step) {
        EXPECT_EQ(std::count(steps.begin(), steps.end(), step), plantedFirst[step - 17] ? 2 : 1) << step;
    }
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 16), 1) << "the planting hint is shown once";
}

// A restart before the end runs the tutorial again; where it goes on is
// decided by the farm the stand-in keeps, not by the steps reported.
struct BeginRow {
    enum class Shows { Nothing, PointerOnTheShop, FarmNameWindow };
    const char* name;
    long long level;               // 0: as the new player starts
    std::vector<std::pair<const char*, long long>> holdings;
    long long firstStep;           // 0: none is reported
    // What else of the farm differs from the new player's.
    std::function<void(testserver::TestServer&, const std::string&)> farm = {};
    // The first text said, and what the screen shows with it.
    const char* says = nullptr;
    Shows shows = Shows::Nothing;
    bool ends = false;             // the tutorial is then stored as done
};

void PrintTo(const BeginRow& row, std::ostream* out) { *out << row.name; }

class FirstRunWhereToBegin : public FirstRunTutorial, public ::testing::WithParamInterface<BeginRow> {};

TEST_P(FirstRunWhereToBegin, TheFarmsStateDecidesThePhaseAfterARestart) {
    const BeginRow& row = GetParam();
    // The reports already on their way arrive before the client closes.
    const std::string uid = OpenAndChangeTheFarm(row.level, row.holdings, row.farm);
    ASSERT_FALSE(HasFailure());
    const std::size_t before = Steps().size();
    ASSERT_NO_FATAL_FAILURE(Restart());
    // A run that ends at once may be over before the farm is open.
    ASSERT_TRUE(TutorialManager::isMainTutorialInQue() || row.ends);
    if (row.says != nullptr) {
        const std::string text = LocalizationManager::GetText(row.says);
        const auto shown = [&] {
            const HudUIBehaviour* hud = HudUIBehaviour::Current();
            if (hud == nullptr || !hud->tutorialUI || !AtRest(hud->tutorialUI->baseUI.Get()) ||
                !hud->tutorialUI->descriptionText || hud->tutorialUI->descriptionText->text() != text) {
                return false;
            }
            switch (row.shows) {
                case BeginRow::Shows::PointerOnTheShop: {
                    const TutorialArrowUIBehaviour* arrow = hud->tutorialArrowUI.Get();
                    if (arrow == nullptr || !arrow->isActive() || !hud->shopButton) return false;
                    for (const engine::GameObject* at = arrow->target.Get(); at != nullptr; at = at->parent()) {
                        if (at == &hud->shopButton->gameObject()) return true;
                    }
                    return false;
                }
                case BeginRow::Shows::FarmNameWindow: {
                    const UIManager* ui = UIManager::Singleton();
                    return ui != nullptr && AtRest(ui->farmNameUIBehaviour.Get());
                }
                case BeginRow::Shows::Nothing:
                    return true;
            }
            return false;
        };
        ASSERT_TRUE(PlayUntil(shown)) << Describe();
        EXPECT_FALSE(FirstStepFrom(before).has_value() && row.firstStep == 0) << Describe();
    }
    if (row.firstStep != 0) {
        ASSERT_TRUE(PlayUntil([&] { return FirstStepFrom(before).has_value(); })) << Describe();
        EXPECT_EQ(FirstStepFrom(before), row.firstStep);
    }
    if (row.ends) {
        ASSERT_TRUE(PlayUntil([] {
            return !TutorialManager::IsRunning(TutorialManager::TutorialType::MainTutorial) &&
                   !TutorialManager::isMainTutorialInQue();
        })) << Describe();
        EXPECT_TRUE(MainManager::myUserInfo && MainManager::myUserInfo->main_tutorial);
        EXPECT_TRUE(StepUntil([this, &uid] {
            return engine::HttpClient::ActiveCount() == 0 &&
                   server.PlayerSettings(uid).find("\"main_tutorial\":true") != std::string::npos;
        })) << "the record is saved as done: " << server.PlayerSettings(uid);
        if (row.firstStep == 0) {
            EXPECT_FALSE(FirstStepFrom(before).has_value()) << "ended at once: " << Describe();
        }
    }
    EXPECT_FALSE(TutorialManager::IsWaitEndSilentMainTutorial() && row.firstStep != 2)
        << "only the opening on untouched fields makes the run silent";
}

// The start fields: 2105 left empty, the others sown again by the player
// (none holds the crop the farm was made with).
void SowAgainButTheFirst(testserver::TestServer& server, const std::string& uid) {
    server.SetPlayerMapItem(uid, "i_plot_5", R"({"sname": "agro_plot", "x": 2, "y": 10})");
    server.SetPlayerMapItem(uid, "i_plot_6", R"({"sname": "agro_plot", "x": 4, "y": 10, "seed_sname": "agro_wheat", "ts": 1470000600, "rdrop": "", "tdrop": "", "plvl": 1})");
    server.SetPlayerMapItem(uid, "i_plot_7", R"({"sname": "agro_plot", "x": 2, "y": 12, "seed_sname": "agro_wheat", "ts": 1470000600, "rdrop": "", "tdrop": "", "plvl": 1})");
    server.SetPlayerMapItem(uid, "i_plot_8", R"({"sname": "agro_plot", "x": 4, "y": 12, "seed_sname": "agro_wheat", "ts": 1470000600, "rdrop": "", "tdrop": "", "plvl": 1})");
}

void NameTheFarm(testserver::TestServer& server, const std::string& uid) {
    nlohmann::json record = nlohmann::json::parse(server.PlayerSettings(uid), nullptr, false);
    if (!record.is_object()) record = nlohmann::json::object();
    record["farm_name"] = "Clover Hill";
    record["isInited"] = true;
    server.SetPlayerSettings(uid, record.dump());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FirstRunWhereToBegin,
    ::testing::Values(BeginRow{"NoInitialCropAndAFieldToPlantGoesToTheShop", 0, {}, 16, SowAgainButTheFirst,
                               "TUTORIAL_OPEN_SHOP", BeginRow::Shows::PointerOnTheShop},
                      BeginRow{"UntouchedFarmOpensAgain", 0, {}, 2},
                      BeginRow{"ChickenFoodInStockGoesToTheChicken", 0, {{"recipe_chicken_feed", 1}}, 26},
                      BeginRow{"EnoughWheatGoesToTheFeedMill", 0, {{"agro_wheat", 4}}, 21},
                      BeginRow{"LevelTwoWithAFarmNameShowsOnlyTheQuests", 2, {{"exp", 5}}, 0, NameTheFarm,
                               "TUTORIAL_QUEST", BeginRow::Shows::Nothing, true},
                      BeginRow{"LevelThreeWithAFarmNameShowsOnlyTheQuests", 3, {{"exp", 5}}, 0, NameTheFarm,
                               "TUTORIAL_QUEST", BeginRow::Shows::Nothing, true},
                      BeginRow{"LevelThreeWithoutExperienceHasNoOrderToSendAndEnds", 3, {{"exp", 0}}, 0, {},
                               nullptr, BeginRow::Shows::Nothing, true},
                      BeginRow{"LevelTwoWithTheLandOpenAsksForTheFarmName", 2, {{"exp", 5}}, 47,
                               [](testserver::TestServer& server, const std::string& uid) {
                                   server.OpenPlayerTerritory(uid, 5);
                               },
                               "TUTORIAL_FARM_NAME", BeginRow::Shows::FarmNameWindow},
                      BeginRow{"LevelTwoWithExperienceUnlocksTheLand", 2, {{"exp", 5}}, 42},
                      BeginRow{"LevelTwoWithoutExperienceSendsTheOrder", 2, {{"exp", 0}}, 38},
                      BeginRow{"LevelTwoWithTheTrucksGoldEnds", 2, {{"exp", 1}}, 0,
                               [](testserver::TestServer& server, const std::string& uid) {
                                   server.SetPlayerOrderDelivered(uid, 1);
                               },
                               nullptr, BeginRow::Shows::Nothing, true},
                      BeginRow{"AFarmWithoutTheChickenEnds", 0, {}, 0,
                               [](testserver::TestServer& server, const std::string& uid) {
                                   server.RemovePlayerMapItem(uid, "i_animal_chicken");
                               },
                               nullptr, BeginRow::Shows::Nothing, true}),
    [](const ::testing::TestParamInfo<BeginRow>& info) { return std::string(info.param.name); });

// Silent mode sends none of the farm's actions, so a restart in it finds the
// start fields untouched on the stand-in and begins with the opening again.
TEST_F(FirstRunTutorial, ARestartInSilentModeBeginsWithTheOpeningOnUntouchedFields) {
    OpenTheNewPlayersFarm();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(PlayUntil([this] { return Reported(13); })) << Describe();
    ASSERT_TRUE(TutorialManager::IsWaitEndSilentMainTutorial());
    // The reports already on their way arrive before the client closes.
    ASSERT_TRUE(StepUntil([] { return engine::HttpClient::ActiveCount() == 0; }));
    const std::size_t before = Steps().size();
    ASSERT_NO_FATAL_FAILURE(Restart());
    for (std::uint64_t id = 2105; id <= 2108; ++id) {
        const FieldBehaviour* field = MapObjectsManager::GetMapObject<FieldBehaviour>(id);
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(field->canHarvest()) << id << " still holds the crop the farm was made with";
    }
    ASSERT_TRUE(StepUntil([&] { return FirstStepFrom(before).has_value(); })) << Describe();
    EXPECT_EQ(FirstStepFrom(before), 2);
}

// The order board's step as the player sees it (kept as first-run.png):
// the text asks for the first order and the pointer stands on the board.
TEST_F(FirstRunTutorial, TheOrderBoardStepPointsAtTheBoardBesideItsText) {
    testsupport::OffscreenView::PrepareEngine();
    OpenTheNewPlayersFarm();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(PlayUntil([this] { return Reported(2); }));
    server.SetPlayerLevel(NewPlayerUid(), 2);
    ASSERT_TRUE(StepUntil([] { return engine::HttpClient::ActiveCount() == 0; }));
    ASSERT_NO_FATAL_FAILURE(Restart());
    testsupport::OffscreenView view(*harness, folder.Path());
    ASSERT_TRUE(PlayUntil([this] { return Reported(38); })) << Describe();
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    MapObjectsManager* map = MapObjectsManager::Singleton();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(map, nullptr);
    const auto pointingAtTheBoard = [&] {
        const TutorialArrowUIBehaviour* arrow = hud->tutorialArrowUI.Get();
        const engine::GameObject* board = map->orderBoardBehaviour ? &map->orderBoardBehaviour->gameObject() : nullptr;
        return arrow != nullptr && arrow->isActive() && !arrow->isFadingIn() && board != nullptr &&
               arrow->target.Get() == board && AtRest(hud->tutorialUI->baseUI.Get());
    };
    ASSERT_TRUE(StepUntil(pointingAtTheBoard)) << Describe();
    ASSERT_TRUE(hud->tutorialUI->descriptionText);
    EXPECT_EQ(hud->tutorialUI->descriptionText->text(), LocalizationManager::GetText("TUTORIAL_OPEN_ORDERS"));
    EXPECT_FALSE(LocalizationManager::GetText("TUTORIAL_OPEN_ORDERS").empty());
    EXPECT_TRUE(TutorialManager::isWaitOpenOrderBoardAtMainTutorial);
    harness->Step(30);
    view.Keep(view.Capture(), "first-run.png");
}

// The frame time from the completion's start (silent mode ends) to the quest
// text, summed frame by frame; and a hook at the completion's start.
class CompletionWatch : public engine::Component {
public:
    std::function<void()> atStart;
    std::optional<double> pause;

    void Update() override {
        const bool silent = TutorialManager::IsWaitEndSilentMainTutorial();
        if (wasSilent && !silent && !summed) {
            summed = 0.0;
            if (atStart) atStart();
        }
        wasSilent = silent;
        if (!summed || pause) return;
        *summed += engine::Time::deltaTime();
        const HudUIBehaviour* hud = HudUIBehaviour::Current();
        if (hud != nullptr && hud->tutorialUI && hud->tutorialUI->descriptionText &&
            hud->tutorialUI->descriptionText->text() == LocalizationManager::GetText("TUTORIAL_QUEST")) {
            pause = *summed;
        }
    }

private:
    bool wasSilent = false;
    std::optional<double> summed;
};

// The completion's requests are answered inside its pause with a server
// clock half a minute ahead: the pause before the quest text still lasts
// its 2.7 s of play, neither cut short by the jump nor stretched.
TEST_F(FirstRunTutorial, TheCompletionsPauseLastsItsPlayedTimeWhateverItsAnswersDoToTheClock) {
    OpenTheNewPlayersFarm();
    ASSERT_FALSE(HasFatalFailure());
    engine::GameObject* object = harness->scene().CreateObject("CompletionWatch");
    engine::SceneManager::DontDestroyOnLoad(object);
    CompletionWatch& watch = *object->AddComponent<CompletionWatch>();
    watch.atStart = [this] { server.AdvanceTime(30); };
    sweepTheSickle = true;
    ASSERT_TRUE(PlayUntil([&] { return watch.pause.has_value(); })) << Describe();
    const double frame = harness->frameSeconds();
    EXPECT_GE(*watch.pause, 2.7 - 2 * frame);
    EXPECT_LE(*watch.pause, 2.7 + 60 * frame) << "the answers come in within the pause";
}

// A return from the background leaves the preloader without its fade (the
// farm is there at once); the opening of a fresh start gives it back.
MainManager* BuildAFarmWhosePreloaderLostItsFade(engine::Scene& scene) {
    MainManager* main = ClientApp::BuildFarmScene(scene);
    for (PreloaderUIBehaviour* preloader : engine::SceneManager::FindObjectsOfType<PreloaderUIBehaviour>(true)) {
        preloader->hideEffect.duration = 0.f;
    }
    return main;
}

TEST_F(FirstRunTutorial, TheOpeningGivesThePreloaderItsFadeBack) {
    server.SetNewPlayers(true);
    PrepareClient();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(testsupport::OpenFarm(*harness, server, testsupport::FirstRunTerms::Accept,
                                      &BuildAFarmWhosePreloaderLostItsFade));
    testsupport::StandInClient::Connect(server);
    ASSERT_TRUE(PlayUntil([this] { return Reported(2); })) << Describe();
    const PreloaderUIBehaviour* preloader = MainManager::Singleton()->startUI.Get();
    ASSERT_NE(preloader, nullptr);
    EXPECT_FLOAT_EQ(preloader->hideEffect.duration, 0.8f);
}

// After a first run played as a person plays it, the wallet the HUD shows is
// the one the stand-in credited, without waiting for the next start.
TEST_F(FirstRunTutorial, AfterTheFirstRunTheHudShowsTheCoinsTheStandInHolds) {
    OpenTheNewPlayersFarm();
    ASSERT_FALSE(HasFatalFailure());
    const std::string uid = NewPlayerUid();
    sweepTheSickle = true;
    ASSERT_TRUE(PlayUntil([this, &uid] { return server.PlayerTutorialCompleted(uid); })) << Describe();
    ASSERT_TRUE(PlayUntil([] { return !TutorialManager::isMainTutorialInQue(); })) << Describe();
    // Every answer in, the profile reload after the report among them.
    ASSERT_TRUE(StepUntil([] { return engine::HttpClient::ActiveCount() == 0; }));
    harness->Step(5);
    ASSERT_TRUE(StepUntil([] { return engine::HttpClient::ActiveCount() == 0; }));
    const int held = server.PlayerHoldings(uid).coins;
    EXPECT_EQ(ProfileManager::coins(), held) << "the client's wallet is the stand-in's";
    const HudUIBehaviour* hud = HudUIBehaviour::Current();
    ASSERT_TRUE(hud != nullptr && hud->coinsCountUI);
    EXPECT_EQ(hud->coinsCountUI->target(), held) << "the HUD's coins are the stand-in's";
}


// The report's credit is the server's to decide, and the server's wallet may
// have moved meanwhile (a gift, a purchase elsewhere): after the run the
// wallet and the HUD show the figures of the server's answers, not a sum the
// client made.
TEST_F(FirstRunTutorial, AfterTheFirstRunTheHudShowsTheStandInsFiguresNotTheClientsSum) {
    OpenTheNewPlayersFarm();
    ASSERT_FALSE(HasFatalFailure());
    const std::string uid = NewPlayerUid();
    sweepTheSickle = true;
    ASSERT_TRUE(PlayUntil([this] { return Reported(43); })) << Describe();
    ASSERT_TRUE(TutorialManager::IsWaitEndSilentMainTutorial());
    server.SetPlayerItem(uid, "coins", server.PlayerHoldings(uid).coins + 37);
    ASSERT_TRUE(PlayUntil([this, &uid] { return server.PlayerTutorialCompleted(uid); })) << Describe();
    ASSERT_TRUE(PlayUntil([] { return !TutorialManager::isMainTutorialInQue(); })) << Describe();
    ASSERT_TRUE(StepUntil([] { return engine::HttpClient::ActiveCount() == 0; }));
    harness->Step(5);
    ASSERT_TRUE(StepUntil([] { return engine::HttpClient::ActiveCount() == 0; }));
    const testserver::TestServer::Holdings held = server.PlayerHoldings(uid);
    EXPECT_EQ(ProfileManager::coins(), held.coins) << "the wallet is the stand-in's";
    const HudUIBehaviour* hud = HudUIBehaviour::Current();
    ASSERT_TRUE(hud != nullptr && hud->coinsCountUI && hud->xpCountUI);
    EXPECT_EQ(hud->coinsCountUI->target(), held.coins) << "the HUD's coins are the stand-in's";
    EXPECT_EQ(hud->ShownLevel(), held.level);
    EXPECT_EQ(hud->xpCountUI->target(), held.exp);
}

// The opening's slides as the new player meets them: each shows its text,
// readable, in its box.
TEST_F(FirstRunTutorial, TheOpeningSlidesShowTheirTexts) {
    testsupport::OffscreenView::PrepareEngine();
    OpenTheNewPlayersFarm();
    ASSERT_FALSE(HasFatalFailure());
    testsupport::OffscreenView view(*harness, folder.Path());
    UIManager* ui = UIManager::Singleton();
    ASSERT_NE(ui, nullptr);
    int index = 0;
    for (SlideUIBehaviour* slide : {ui->slideUI.Get(), ui->slideUI2.Get()}) {
        SCOPED_TRACE(index);
        ASSERT_NE(slide, nullptr);
        BaseUIBehaviour* window = slide->baseUI.Get();
        ASSERT_TRUE(StepUntil([window] { return AtRest(window); })) << Describe();
        // The words fade in a second after the picture.
        ASSERT_TRUE(StepUntil([slide] {
            const engine::Text* text = slide->descriptionText.Get();
            return text != nullptr && text->canvasRendererColor().a >= 0.99f && text->color().a >= 0.99f;
        })) << "the slide's words fade in";
        view.Keep(view.Capture(), "slide-" + std::to_string(++index) + ".png");
        const std::vector<testsupport::Readability::Reading> readings =
            testsupport::Readability::Read(view.frames(), window->gameObject());
        const bool said = std::any_of(readings.begin(), readings.end(), [](const auto& r) {
            return r.pixels > 200 && r.text.size() > 20 && r.contrast >= testsupport::Readability::kLeastContrast;
        });
        EXPECT_TRUE(said) << "the slide's words show" << testsupport::Readability::Describe(readings);
        EXPECT_TRUE(testsupport::Readability::Unreadable(view.frames(), window->gameObject()).empty())
            << testsupport::Readability::Describe(testsupport::Readability::Unreadable(view.frames(), window->gameObject()));
        // The words stay long enough to be read before the slide goes on its own.
        harness->StepSeconds(2.5);
        EXPECT_TRUE(AtRest(window)) << "the slide stays while its words are read";
        // On to the next slide as the player goes on.
        ASSERT_TRUE(window->ShownCloseButton());
        Tap(Centre(window->ShownCloseButton()->gameObject()));
        ASSERT_TRUE(StepUntil([window] { return !window->isActive() || window->isHiding(); })) << Describe();
    }
}

// A start object taken off the map while the run waits on it: the run does
// not wait for ever under the lock. It hides the pointer and ends. In silent
// mode nothing of it reached the server, so it is not recorded as done and the
// next start plays it again from the opening.
TEST_F(FirstRunTutorial, AStartFieldGoneInSilentModeEndsTheRunWhichTheNextStartPlaysAgain) {
    OpenTheNewPlayersFarm();
    ASSERT_FALSE(HasFatalFailure());
    FieldBehaviour* field = MapObjectsManager::GetMapObject<FieldBehaviour>(2108);
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(PlayUntil([] { return PointsAt(2108); })) << Describe();
    ASSERT_TRUE(TutorialManager::IsWaitEndSilentMainTutorial());
    engine::Object::Destroy(&field->gameObject());
    ASSERT_TRUE(StepUntil([] { return !TutorialManager::isMainTutorialInQue(); })) << Describe();
    harness->Step(2);
    // The lessons queued behind the run (the new player's airship) may follow.
    EXPECT_NE(TutorialManager::TutorialCoroutine().name(), "MainTutorial");
    if (!TutorialManager::m_IsTutorial()) {
        EXPECT_FALSE(TutorialManager::IsControlsLocked());
        EXPECT_FALSE(HudUIBehaviour::Current()->tutorialArrowUI->isActive());
    }
    ASSERT_TRUE(MainManager::myUserInfo);
    EXPECT_FALSE(MainManager::myUserInfo->main_tutorial);
    EXPECT_TRUE(MainManager::Singleton()->IsBundleLoaded("tutorial_main"));
    ASSERT_TRUE(StepUntil([] { return engine::HttpClient::ActiveCount() == 0; }));
    EXPECT_EQ(server.PlayerSettings(NewPlayerUid()).find("\"main_tutorial\":true"), std::string::npos);

    const std::size_t before = Steps().size();
    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_TRUE(TutorialManager::isMainTutorialInQue());
    ASSERT_TRUE(StepUntil([&] { return FirstStepFrom(before).has_value(); })) << Describe();
    EXPECT_EQ(FirstStepFrom(before), 2) << "from the opening";
}

// Outside silent mode (a run resumed at the feed mill) the lost object ends
// the run as done: the record is saved and the next start has no first run.
TEST_F(FirstRunTutorial, AStartObjectGoneOutsideSilentModeEndsTheRunAsDone) {
    OpenTheNewPlayersFarm();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(PlayUntil([this] { return Reported(2); }));
    server.SetPlayerItem(NewPlayerUid(), "agro_wheat", 4);
    ASSERT_TRUE(StepUntil([] { return engine::HttpClient::ActiveCount() == 0; }));
    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_TRUE(PlayUntil([this] { return Reported(21); })) << Describe();
    ASSERT_FALSE(TutorialManager::IsWaitEndSilentMainTutorial());
    ASSERT_TRUE(MainManager::Singleton()->IsBundleLoaded("tutorial_main"));
    BaseAnimalBehaviour* chicken = MapObjectsManager::GetMapObject<BaseAnimalBehaviour>(2002);
    ASSERT_NE(chicken, nullptr);
    engine::Object::Destroy(&chicken->gameObject());
    ASSERT_TRUE(StepUntil([] { return !TutorialManager::isMainTutorialInQue(); })) << Describe();
    harness->Step(2);
    EXPECT_NE(TutorialManager::TutorialCoroutine().name(), "MainTutorial");
    ASSERT_TRUE(MainManager::myUserInfo);
    EXPECT_TRUE(MainManager::myUserInfo->main_tutorial);
    EXPECT_FALSE(MainManager::Singleton()->IsBundleLoaded("tutorial_main")) << "the tutorial's bundle is let go";
    ASSERT_TRUE(StepUntil([this] {
        return engine::HttpClient::ActiveCount() == 0 &&
               server.PlayerSettings(NewPlayerUid()).find("\"main_tutorial\":true") != std::string::npos;
    })) << "the record is saved as done: " << server.PlayerSettings(NewPlayerUid());

    ASSERT_NO_FATAL_FAILURE(Restart());
    harness->Step(10);
    EXPECT_FALSE(TutorialManager::isMainTutorialInQue());
    EXPECT_FALSE(TutorialManager::IsRunning(TutorialManager::TutorialType::MainTutorial));
}

}  // namespace

// Every window a step of the first run waits on closes as any window closes
// (the close it shows, its curtain, the back key), also under the lock: the
// window goes, the pointer stands again on what opens it, and going on from
// there completes the step; where closing is what the step asks for, the
// step moves on. Some rows close with the X server's real mouse or keyboard
// in a window of the player's size.
struct WindowCloseRow {
    enum class Close { RealMouseOnTheClose, RealEscape, TapOnTheClose, TapOnTheCurtain };
    const char* name;
    long long level;  // 0: as the new player starts
    std::vector<std::pair<const char*, long long>> holdings;
    std::function<void(testserver::TestServer&, const std::string&)> farm;
    std::function<BaseUIBehaviour*()> window;
    // What opens the window: the pointer stands on it again after the close.
    // None where closing the window is what the step asks for.
    std::function<engine::GameObject*()> opener;
    Close close;
    long long waitsAfter;  // the step reported before the window's step waits (0: none)
    long long doneStep;    // reported once the step is done (0: the run ends as done)
};

void PrintTo(const WindowCloseRow& row, std::ostream* out) { *out << row.name; }

engine::GameObject* ObjectOfPlaced(std::uint64_t id) { return MapObjectsManager::GetPlacedMapObject(id); }

template <engine::Ref<BaseUIBehaviour> UIManager::*member>
BaseUIBehaviour* Registered() {
    UIManager* ui = UIManager::Singleton();
    return ui != nullptr ? (ui->*member).Get() : nullptr;
}

class FirstRunWindowClose : public FirstRunTutorial, public ::testing::WithParamInterface<WindowCloseRow> {
protected:
    testsupport::RealMouseWindow realMouse;

    static bool PointerOnOrIn(const engine::GameObject* object) {
        const HudUIBehaviour* hud = HudUIBehaviour::Current();
        const TutorialArrowUIBehaviour* arrow = hud != nullptr ? hud->tutorialArrowUI.Get() : nullptr;
        if (object == nullptr || arrow == nullptr || !arrow->isActive() || arrow->isFadingIn() || !arrow->target) {
            return false;
        }
        for (const engine::GameObject* at = arrow->target.Get(); at != nullptr; at = at->parent()) {
            if (at == object) return true;
        }
        for (const engine::GameObject* at = object; at != nullptr; at = at->parent()) {
            if (at == arrow->target.Get()) return true;
        }
        return false;
    }

    // Frames while the X server's events come in on their own time. Bounded.
    bool RealUntil(const std::function<bool()>& done, int frames = 400) {
        for (int i = 0; i < frames && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            harness->Step();
        }
        return done();
    }

    bool RealClick(Vector2 at) {
        at = {std::round(at.x), std::round(at.y)};
        realMouse.MoveTo(at);
        harness->Step(2);
        realMouse.mouse.Press();
        if (!RealUntil([&] { return engine::EventSystem::pointerPosition() == at && !engine::Input::touches().empty(); })) {
            return false;
        }
        realMouse.mouse.Release();
        return RealUntil([] { return engine::Input::touches().empty(); });
    }

    bool RealEscape() {
        const Vector2 middle{static_cast<float>(engine::Screen::width()) * 0.5f, 8.f};
        realMouse.MoveTo(middle);
        if (!RealUntil([&] { return realMouse.PointerAt(middle); })) return false;
        realMouse.mouse.TapKey("Escape");
        return true;
    }

    // A point where the window's curtain is what a tap meets.
    static std::optional<Vector2> OnTheCurtain(const BaseUIBehaviour& window) {
        if (!window.backCurtain) return std::nullopt;
        const float w = static_cast<float>(engine::Screen::width());
        const float h = static_cast<float>(engine::Screen::height());
        for (const Vector2 at : {Vector2{w * 0.04f, h * 0.5f}, Vector2{w * 0.96f, h * 0.5f}, Vector2{w * 0.5f, h * 0.04f},
                                 Vector2{w * 0.04f, h * 0.04f}, Vector2{w * 0.96f, h * 0.96f}}) {
            if (Takes(window.backCurtain->gameObject(), at)) return at;
        }
        return std::nullopt;
    }
};

TEST_P(FirstRunWindowClose, ThePlayerClosesTheWindowAndIsPointedBackAtItsOpener) {
    const WindowCloseRow& row = GetParam();
    const bool real = row.close == WindowCloseRow::Close::RealMouseOnTheClose || row.close == WindowCloseRow::Close::RealEscape;
    if (real) {
        if (const std::string why = testsupport::RealMouseWindow::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    }
    const std::string uid = OpenAndChangeTheFarm(row.level, row.holdings, row.farm);
    ASSERT_FALSE(HasFailure());
    ASSERT_NO_FATAL_FAILURE(Restart());

    BaseUIBehaviour* window = nullptr;
    // The step waits on its window: it is up and the pointer shows what in it to do.
    const auto waiting = [&] {
        window = row.window();
        // The tutorial's own text is read and tapped on; nothing points in it.
        const HudUIBehaviour* hud = HudUIBehaviour::Current();
        const bool text = hud != nullptr && hud->tutorialUI && window == hud->tutorialUI->baseUI.Get();
        return (row.waitsAfter == 0 || Reported(row.waitsAfter)) && AtRest(window) &&
               (text || PointerOnOrIn(&window->gameObject()));
    };
    ASSERT_TRUE(PlayUntil(waiting)) << Describe();
    ASSERT_FALSE(Reported(row.doneStep));
    harness->Step(10);
    ASSERT_TRUE(waiting()) << Describe();
    ASSERT_TRUE(TutorialManager::IsControlsLocked());

    switch (row.close) {
        case WindowCloseRow::Close::RealMouseOnTheClose:
        case WindowCloseRow::Close::RealEscape: {
            const std::string failed = realMouse.Open(engine::Screen::width(), engine::Screen::height());
            ASSERT_TRUE(failed.empty()) << failed;
            if (row.close == WindowCloseRow::Close::RealEscape) {
                ASSERT_TRUE(RealEscape());
            } else {
                ASSERT_NE(window->ShownCloseButton(), nullptr);
                ASSERT_TRUE(RealClick(Centre(window->ShownCloseButton()->gameObject())));
            }
            EXPECT_TRUE(RealUntil([&] { return !window->isActive(); })) << "the window closes; " << Describe();
            realMouse.Close();
            break;
        }
        case WindowCloseRow::Close::TapOnTheClose: {
            ASSERT_NE(window->ShownCloseButton(), nullptr);
            const Vector2 at = Centre(window->ShownCloseButton()->gameObject());
            ASSERT_TRUE(Takes(window->ShownCloseButton()->gameObject(), at)) << "the close takes the tap";
            Tap(at);
            break;
        }
        case WindowCloseRow::Close::TapOnTheCurtain: {
            const std::optional<Vector2> at = OnTheCurtain(*window);
            ASSERT_TRUE(at.has_value()) << "the curtain takes a tap beside the window";
            Tap(*at);
            break;
        }
    }
    ASSERT_TRUE(StepUntil([&] { return !window->isActive(); })) << "the window closes; " << Describe();
    if (!row.opener) {
        EXPECT_TRUE(StepUntil([&] { return Reported(row.doneStep); })) << "the close moves on; " << Describe();
        return;
    }
    ASSERT_TRUE(StepUntil([&] { return PointerOnOrIn(row.opener()); })) << "the pointer shows the opener again; " << Describe();
    EXPECT_FALSE(Reported(row.doneStep)) << "the step is not done by the close";

    if (row.doneStep != 0) {
        EXPECT_TRUE(PlayUntil([&] { return Reported(row.doneStep); })) << Describe();
    } else {
        EXPECT_TRUE(PlayUntil([] { return !TutorialManager::isMainTutorialInQue(); })) << Describe();
        EXPECT_TRUE(MainManager::myUserInfo && MainManager::myUserInfo->main_tutorial);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FirstRunWindowClose,
    ::testing::Values(
        WindowCloseRow{"TheShopByTheRealMouseOnItsClose", 0, {}, SowAgainButTheFirst, Registered<&UIManager::shopUI>,
                       [] { return HudUIBehaviour::Current() ? &HudUIBehaviour::Current()->shopButton->gameObject() : nullptr; },
                       WindowCloseRow::Close::RealMouseOnTheClose, 0, 17},
        WindowCloseRow{"TheFeedMillsWindowByTheRealEscape", 0, {{"agro_wheat", 4}}, {}, Registered<&UIManager::productionUI>,
                       [] { return ObjectOfPlaced(2001); }, WindowCloseRow::Close::RealEscape, 0, 23},
        // From the opening: the mill's window keeps the camera gliding after a
        // restart at the mill, and the player waits for it to stop.
        WindowCloseRow{"TheFeedMillsWindowAtTheSpeedUpByItsClose", 0, {}, {}, Registered<&UIManager::productionUI>,
                       [] { return ObjectOfPlaced(2001); }, WindowCloseRow::Close::TapOnTheClose, 24, 25},
        WindowCloseRow{"TheOrderBoardByItsCurtain", 2, {{"exp", 0}}, {}, Registered<&UIManager::orderBoardUI>,
                       [] {
                           MapObjectsManager* map = MapObjectsManager::Singleton();
                           return map && map->orderBoardBehaviour ? &map->orderBoardBehaviour->gameObject() : nullptr;
                       },
                       WindowCloseRow::Close::TapOnTheCurtain, 0, 40},
        WindowCloseRow{"TheLandsUnlockWindowByItsClose", 2, {{"exp", 5}}, {}, Registered<&UIManager::unlockUI>,
                       [] { return ObjectOfPlaced(305); }, WindowCloseRow::Close::TapOnTheClose, 0, 44},
        WindowCloseRow{"TheQuestListByTheRealEscape", 2, {{"exp", 5}}, NameTheFarm, Registered<&UIManager::questsUI>,
                       [] { return HudUIBehaviour::Current() ? &HudUIBehaviour::Current()->questsButton->gameObject() : nullptr; },
                       WindowCloseRow::Close::RealEscape, 0, 0},
        // Windows whose close is the step.
        WindowCloseRow{"TheGreetingByTheRealEscape", 0, {}, {},
                       [] {
                           HudUIBehaviour* hud = HudUIBehaviour::Current();
                           return hud && hud->tutorialUI ? hud->tutorialUI->baseUI.Get() : nullptr;
                       },
                       {}, WindowCloseRow::Close::RealEscape, 8, 9},
        WindowCloseRow{"TheFeedHintByItsCurtain", 0, {}, {},
                       [] { return TutoriaHintUIBehaviour::Current() ? TutoriaHintUIBehaviour::Current()->baseUI.Get() : nullptr; },
                       {}, WindowCloseRow::Close::TapOnTheCurtain, 34, 35},
        WindowCloseRow{"TheLevelUpByTheRealEscape", 0, {}, {},
                       [] {
                           UIManager* ui = UIManager::Singleton();
                           return ui && ui->levelUpUI ? ui->levelUpUI->baseUI.Get() : nullptr;
                       },
                       {}, WindowCloseRow::Close::RealEscape, 36, 37},
        WindowCloseRow{"TheLandUnlockedMessageByTheRealEscape", 2, {{"exp", 5}}, {},
                       [] {
                           UIManager* ui = UIManager::Singleton();
                           return ui && ui->landUnlockedUI ? ui->landUnlockedUI->baseUI.Get() : nullptr;
                       },
                       {}, WindowCloseRow::Close::RealEscape, 45, 46}),
    [](const ::testing::TestParamInfo<WindowCloseRow>& info) { return std::string(info.param.name); });
