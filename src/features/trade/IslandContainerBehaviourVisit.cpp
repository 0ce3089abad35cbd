// The travel between the farm and an island: no scene is loaded, a curtain
// covers the screen while the camera jumps and the HUD changes its mode.
#include "src/features/trade/IslandContainerBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/features/trade/IslandKeyListUIBehaviour.h"
#include "src/features/trade/IslandObjectBehaviour.h"
#include "src/features/trade/IslandTraderBehaviour.h"
#include "src/features/trade/IslandTreasureCollectionUIBehaviour.h"
#include "src/features/trade/TradeHelpers.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/services/AudioManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using trade_helpers::kIslandsBundle;

// The id the travel window goes by in UIManager. Show in QueueTravelDialog and RemoveWindow in
// VisitingIslandCoroutine both use it, and they must agree or a dialog still waiting could not be
// withdrawn.
constexpr const char* kTravelDialog = "default_visiting_island";

// The travel dialog: a header only, under the curtain.
void QueueTravelDialog(const std::string& header) {
    // Without a UI manager or the window itself the travel goes on with no dialog: the callers get
    // no result and don't need one.
    UIManager* ui = UIManager::Singleton();
    MessageDialogUIBehaviour* dialog = ui != nullptr ? ui->visitingIslandUI.Get() : nullptr;
    if (dialog == nullptr) {
        return;
    }
    dialog->SetBase(header, "", "", "", "", {}, {}, {}, {}, false, {}, "", false, 44, false, nullptr);
    ui->Show(kTravelDialog);
}

// Without a camera the answer is no. ReturnToFarm then refuses to start, and
// VisitingIslandCoroutine finishes on its farm branch.
bool AtIsland() {
    const CameraManager* camera = CameraManager::Singleton();
    return camera != nullptr && camera->cameraLocation == CameraManager::CameraLocation::Island;
}

// Shows the renderer with the sprite, or hides it when there is none.
void ShowSprite(engine::SpriteRenderer* renderer, const MainManagerSprites::SpritePtr& sprite) {
    if (renderer == nullptr) {
        return;
    }
    if (MainManagerSprites::IsRealSprite(sprite)) {
        renderer->SetSprite(sprite);
        renderer->gameObject().SetActive(true);
    } else {
        renderer->gameObject().SetActive(false);
    }
}

// The picture sits on a child named "Sprite", not on the object itself. The result is null when
// the object, that child or its renderer is missing.
engine::SpriteRenderer* PictureOf(IslandObjectBehaviour* object) {
    if (object == nullptr) {
        return nullptr;
    }
    engine::GameObject* sprite = object->gameObject().FindChild("Sprite");
    return sprite != nullptr ? sprite->GetComponent<engine::SpriteRenderer>() : nullptr;
}

// An object shown only when its picture loaded.
void ShowWithPicture(IslandObjectBehaviour* object, const MainManagerSprites::SpritePtr& sprite) {
    if (object == nullptr) {
        return;
    }
    // Unlike ShowSprite, this switches the whole map object, not just its renderer. When the load
    // fails the old sprite stays set, but the object is hidden, so the last island's picture is
    // not seen. An object without a renderer is still shown if the sprite is real.
    const bool real = MainManagerSprites::IsRealSprite(sprite);
    if (engine::SpriteRenderer* picture = PictureOf(object); picture != nullptr && real) {
        picture->SetSprite(sprite);
    }
    object->baseMapObjectBehaviour->gameObject().SetActive(real);
}

}  // namespace

// Starts the outward trip: the island is looked up, recorded as the current one, announced by the
// dialog, and then VisitRoutine runs on the container. An empty or unknown name, or no container,
// ends the call before any state changes.
void IslandContainerBehaviour::VisitIsland(const std::string& sname) {
    IslandContainerBehaviour* container = Singleton();
    const auto* islands = TreasureIslandBehaviour::islandDict();
    const auto found = sname.empty() ? islands->end() : islands->find(sname);
    if (found == islands->end() || container == nullptr) {
        return;
    }
    // One travel at a time: a second tap while the curtain is up would move
    // the camera behind the HUD's back.
    if (state.travelling) {
        return;
    }
    // Set before the routine starts, so that a second call is refused during the loading as well
    // as under the curtain. VisitingIslandCoroutine clears it.
    state.travelling = true;
    // This is a reference to state.currentIslandData, so the assignment changes the shared state.
    // The value is kept after the return to the farm, where ShowPirate reads it.
    currentIslandData = found->second;
    QueueTravelDialog(LocalizationManager::GetText("TRAVEL_TO_ISLAND", currentIslandData->islandLocalizedTitle()));
    container->StartRoutine(container->VisitRoutine(currentIslandData));
}

void IslandContainerBehaviour::ReturnToFarm(bool isShowPirate) {
    IslandContainerBehaviour* container = Singleton();
    // Works only while the camera is at an island, so a call made on the farm changes nothing and
    // shows no dialog.
    if (container == nullptr || state.travelling || !AtIsland()) {
        return;
    }
    state.travelling = true;
    QueueTravelDialog(LocalizationManager::GetText("TRAVEL_TO_BASE"));
    // The way back needs no dressing, so the shared curtain sequence is started directly. The
    // camera is looked up when the callback runs, under the curtain, not when the routine is
    // created.
    container->StartRoutine(container->VisitingIslandCoroutine(
        [] {
            if (CameraManager* camera = CameraManager::Singleton()) {
                camera->ReturnFromIsland();
            }
        },
        isShowPirate));
}

engine::Routine IslandContainerBehaviour::VisitRoutine(TreasureIslandBehaviour::Data* island) {
    // The pictures come from their own bundle; without it the others are looked in.
    auto preload = MainManagerAssetLoaders::PreloadPartitionBundleAsync(kIslandsBundle, nullptr);
    (void)co_await preload;
    // Dressing is awaited while the camera is still on the farm, and the curtain sequence starts
    // last. Slow loading therefore delays the departure instead of lengthening the time behind the
    // curtain.
    co_await DressForIsland(island);
    // Shown once dressed: no frame shows the last island's pictures.
    ShowContent(true);
    if (IslandTraderBehaviour* walker = trader.Get()) {
        const std::string character = "character_" + island->serverIslandSname;
        // The island data counts x the other way round from the map, so x is negated: a traderPosX
        // of 6 is placed at -6. DressForIsland does the same for the island's objects.
        walker->Set(character, {-island->traderPosX, island->traderPosY});
        // The character's picture comes from the islands' bundle.
        auto look = MainManagerSprites::LoadSpriteBaseAsync(character, "Characters", kIslandsBundle, false);
        const MainManagerSprites::SpritePtr sprite = co_await look;
        // The trader is read again through its reference, because it may have been destroyed while
        // the sprite was loading. The pointer taken before the wait must not be used here.
        engine::GameObject* shown = trader ? trader->picture.Get() : nullptr;
        if (auto* renderer = shown != nullptr ? shown->GetComponent<engine::SpriteRenderer>() : nullptr) {
            renderer->SetSprite(sprite);
        }
    }
    // The collection button shows the decoration the island's collection earns.
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    if (engine::Image* icon = hud != nullptr ? hud->islandTreasureCollectionButtonImage.Get() : nullptr) {
        auto reward = MainManagerSprites::LoadSpriteIconAsync(island->collectionData.rewardDecorationSname,
                                                              engine::Ref<engine::Image>(icon), "", true);
        (void)co_await reward;
    }
    // The sequence is awaited as the last step, so the camera jumps to an island that is already
    // dressed. The pirate flag is false because it matters only on arrival at the farm.
    co_await VisitingIslandCoroutine(
        [] {
            if (CameraManager* camera = CameraManager::Singleton()) {
                camera->SetIslandPosition();
            }
        },
        false);
}

engine::Routine IslandContainerBehaviour::DressForIsland(TreasureIslandBehaviour::Data* island) {
    // The island's number picks its variant of a picture: for index 2 the stone is
    // "outmap_island_stone_2". The water, the sign board and the ship have one picture for all
    // islands, so their names carry no number.
    const std::string index = std::to_string(island->index);
    const auto load = [](std::string name, std::string type) {
        return MainManagerSprites::LoadSpriteBaseAsync(std::move(name), std::move(type), kIslandsBundle,
                                                       true);
    };
    auto water = load("outmap_island_water", "Outmaps");
    // If the water fails to load, the renderer keeps the sprite it has. The island picture below
    // behaves the same way, whereas the sign, stone, stand, treasure and ship are hidden when
    // theirs is missing.
    if (auto sprite = co_await water; MainManagerSprites::IsRealSprite(sprite) && islandWater) {
        islandWater->SetSprite(sprite);
    }
    // The HUD's collection button follows this island's collection.
    IslandTreasureCollectionUIBehaviour::isCollectionCollected(*island);
    if (engine::Text* title = islandSignTitleText.Get()) {
        title->SetText(island->islandLocalizedTitle());
    }
    auto picture = load("outmap_" + island->sname, "Outmaps");
    if (auto sprite = co_await picture; MainManagerSprites::IsRealSprite(sprite) && islandSpriteRenderer) {
        islandSpriteRenderer->SetSprite(sprite);
    }
    if (IslandObjectBehaviour* object = sign.Get()) {
        // The sign is made of three pictures: shadow and ground are separate renderers that are
        // shown or hidden on their own, while the board decides whether the sign object itself is
        // shown.
        object->bottomIndexes(-island->signPosX, island->signPosY);
        auto shadow = load("outmap_island_sign_" + index, "Shadows");
        ShowSprite(signShadow.Get(), co_await shadow);
        auto ground = load("outmap_island_sign_" + index, "Grounds");
        ShowSprite(signGround.Get(), co_await ground);
        auto board = load("outmap_island_sign", "Outmaps");
        ShowWithPicture(object, co_await board);
    }
    if (IslandObjectBehaviour* object = stone.Get()) {
        auto sprite = load("outmap_island_stone_" + index, "Outmaps");
        ShowWithPicture(object, co_await sprite);
        object->bottomIndexes(-island->stonePosX, island->stonePosY);
    }
    if (IslandObjectBehaviour* object = marketStand.Get()) {
        auto sprite = load("outmap_island_market_stand_" + index, "Outmaps");
        ShowWithPicture(object, co_await sprite);
        // The size is set before the position, which is worked out from that same width.
        object->size({island->marketSizeX, island->marketSizeY});
        // Mirrors a stand that is several cells wide. With marketPosX 3 and marketSizeX 2 it
        // covers cells 3 and 4, which mirror to -4 and -3, and the lower one is 1 - 3 - 2 = -4.
        // For a width of 1 this is plain -marketPosX, as used for the other objects.
        object->bottomIndexes(1 - island->marketPosX - island->marketSizeX, island->marketPosY);
        // The collider is reset last, after the picture, size and position have changed for this
        // island. The treasure and the ship follow the same order.
        BaseMapObjectBehaviour::ResetCollider(&object->baseMapObjectBehaviour->gameObject(), nullptr, {});
    }
    if (IslandObjectBehaviour* object = treasureObject.Get()) {
        auto sprite = load("outmap_island_treasure_" + index, "Outmaps");
        ShowWithPicture(object, co_await sprite);
        object->bottomIndexes(-island->treasurePosX, island->treasurePosY);
        BaseMapObjectBehaviour::ResetCollider(&object->baseMapObjectBehaviour->gameObject(), nullptr, {});
    }
    if (IslandObjectBehaviour* object = shipObject.Get()) {
        auto sprite = load("outmap_island_ship", "Outmaps");
        ShowWithPicture(object, co_await sprite);
        object->bottomIndexes(-island->shipPosX, island->shipPosY);
        BaseMapObjectBehaviour::ResetCollider(&object->baseMapObjectBehaviour->gameObject(), nullptr, {});
    }
}

// Runs in a fixed order: curtain up, camera moved by the callback, HUD switched, short pause,
// curtain down, dialog closed, and then the work for the place reached. Without a curtain the
// waits on it are skipped and the rest still runs.
engine::Routine IslandContainerBehaviour::VisitingIslandCoroutine(std::function<void()> callback, bool isShowPirate) {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* curtain = ui != nullptr ? ui->curtainVisit.Get() : nullptr;
    if (curtain != nullptr) {
        curtain->Show();
    }
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->StopPlay();
    }
    co_await engine::EndOfFrame();
    // Polls until the curtain has finished appearing. Calling the callback earlier would let the
    // player see the camera jump.
    while (curtain != nullptr && curtain->isShowing()) {
        co_await engine::NextFrame();
    }
    if (callback) {
        callback();
    }
    // Read after the callback, since that is what moves the camera. The HUD and the closing steps
    // both use this one value, so they follow where the camera really is and not which trip was
    // asked for.
    const bool atIsland = AtIsland();
    if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
        hud->UpdateHUDIsland(atIsland);
    }
    co_await engine::WaitForSeconds(0.5);
    if (curtain != nullptr) {
        curtain->Hide();
    }
    co_await engine::EndOfFrame();
    while (curtain != nullptr && curtain->isHiding()) {
        co_await engine::NextFrame();
    }
    if (ui != nullptr) {
        MessageDialogUIBehaviour* message = ui->visitingIslandUI.Get();
        BaseUIBehaviour* dialog = message != nullptr ? message->baseUI.Get() : nullptr;
        if (dialog != nullptr && dialog->isActive()) {
            dialog->Hide();
        } else {
            // A dialog that never came up does not appear late.
            ui->RemoveWindow(kTravelDialog);
        }
    }
    // Until this line VisitIsland and ReturnToFarm turn calls away. An early exit added above it
    // would have to clear the flag too, or no further travel could start.
    state.travelling = false;
    if (!atIsland) {
        if (isShowPirate) {
            ShowPirate();
        }
        // The ship's picture is flat; any animation it was given goes with the island.
        if (IslandObjectBehaviour* boat = shipObject.Get(); boat != nullptr && boat->baseMapObjectBehaviour) {
            boat->baseMapObjectBehaviour->RemoveAnimationContent();
        }
        if (trader) {
            trader->SetComponentsActive(false);
        }
        // The content is put away only now, with the camera back on the farm. Hiding it before the
        // jump could show an emptied island. The container itself stays active, because this
        // routine runs on it.
        ShowContent(false);
        co_return;
    }
    // The greeting starts only while the island's counter is below 1, so a count of 1 or more
    // skips it. The counter is read here, not changed.
    if (TreasureIslandBehaviour::Data* island = currentIslandData; island != nullptr && island->greetingsShowTime < 1) {
        TutorialManager::StartTutorial(TutorialManager::IslandTraderTutorial(*island),
                                       TutorialManager::TutorialType::NoType);
    }
}

void IslandContainerBehaviour::ShowPirate() {
    CameraManager* camera = CameraManager::Singleton();
    auto* pirate = MapObjectsManager::GetMapObject<BaseMapObjectBehaviour>(MapObjectsManager::MAP_ID_PIRATE_DRAKE);
    if (camera == nullptr || pirate == nullptr) {
        return;
    }
    // Held as a reference because the callback runs later, and the pirate may be gone by then. The
    // arrow is shown only if it still exists.
    engine::Ref<engine::GameObject> target = &pirate->gameObject();
    camera->StartMove(
        pirate->gameObject(),
        [target] {
            MapObjectsManager* map = MapObjectsManager::Singleton();
            const auto pottery = map != nullptr ? map->GetMapObjectsByName<BaseMapObjectBehaviour>("production_pottery")
                                                : std::vector<BaseMapObjectBehaviour*>{};
            const TreasureIslandBehaviour::Data* island = currentIslandData;
            // The key list opens when an island has been visited and the first pottery found has a
            // stage above 0. Otherwise an endless arrow points at the pirate.
            if (island != nullptr && !pottery.empty() && pottery.front()->stage() > 0) {
                // Island numbers start at 1 and the list's positions at 0, so the island with
                // index 3 opens the list at 2.
                IslandKeyListUIBehaviour::Show(island->index - 1);
                return;
            }
            HudUIBehaviour* hud = HudUIBehaviour::Current();
            TutorialArrowUIBehaviour* arrow = hud != nullptr ? hud->tutorialArrowUI.Get() : nullptr;
            if (arrow != nullptr && target) {
                arrow->ShowMap(target.Get(), TutorialArrowUIBehaviour::Side::Top, false,
                               TutorialArrowUIBehaviour::kEndless, TutorialArrowUIBehaviour::Pointer::Arrow, 0.f);
            }
        },
        0.f, 0.f, 1.f, false);
}
