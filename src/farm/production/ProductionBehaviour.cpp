/*
 * Takes a production building from construction site to working building and keeps its visible
 * pieces in step with that state. Records arrive through data, SetData or OnBought and completions
 * through the CompleteBy methods; they act through isCompleted, which stores the flag and then
 * runs the Check methods. Those choose between creating and removing the basement, ground,
 * finished model and animation from the flag, the kind of building and whether it stands on grass.
 * A type has to be bound with info first, because isCompleted leaves the pieces alone without one.
 * The product queue belongs to BaseProductionBehaviour on the same object, which receives its
 * share of each record.
 */
#include "src/farm/production/ProductionBehaviour.h"
#include "src/farm/storage/UpgradableBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/scene/Animator.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectKindRecord.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/SkeletonCullingBehaviour.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/farm/production/ProductionBehaviourInfo.h"
#include "src/farm/production/ProductionBuildProgressUIBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/outmap/storybook/OutmapStorybookBehaviour.h"
#include "src/services/AudioManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

// The server's "_1" building of a type is the player's first one.
bool FirstOfType(const std::string& id, const std::string& sname) {
    // With the type "mill", the ids "mill" and "mill_1" count as first and "mill_2" does not. The
    // empty check keeps a record with neither name nor id from passing as a first building.
    return !sname.empty() && (sname == id || sname + "_1" == id);
}

engine::SpriteRenderer* FirstSprite(engine::GameObject* object) {
    return object != nullptr ? object->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
}

}  // namespace

// --- the map record ------------------------------------------------------------------

ProductionBehaviour::Data::Data(const engine::JSONNode& item, const engine::JSONNode& unlockSlot, std::uint64_t map_id,
                                std::string serverId)
    : tile(item, map_id),
      server_id(std::move(serverId)),
      sname(item["sname"].Value()),
      completed(item["build_complete"].AsInt() == 1),
      build_complete_ts(item["build_complete_ts"].AsDouble()),
      id(item["id"].Value()),
      base_data(item, unlockSlot, server_id) {
    // Converting a double outside the int range is undefined behaviour, so the value is clamped
    // before the cast: 3000000000 becomes 2147483647. NaN and infinity would pass badly through
    // the clamp and cast, so they become 0.
    const double ts = item["build_complete_ts"].AsDouble();
    buildCompletedTime = std::isfinite(ts) ? static_cast<int>(std::clamp(ts, -2147483648.0, 2147483647.0)) : 0;
    // The parameter serverId was moved from in the initializer list, so the member is passed here.
    SetServerId(server_id, sname);
}

// Works out isFirst and nothing else. The id itself is not stored, so a caller that changes it
// must assign server_id too, as OnBought does.
void ProductionBehaviour::Data::SetServerId(const std::string& serverId, const std::string& typeSname) {
    isFirst = FirstOfType(serverId, typeSname);
}

bool ProductionBehaviour::IsHillProduction(std::string_view name_id) {
    return std::find(hillProductionList.begin(), hillProductionList.end(), name_id) != hillProductionList.end();
}

// --- wiring ---------------------------------------------------------------------------

ProductionBehaviour::ProductionBehaviour() = default;

ProductionBehaviour::~ProductionBehaviour() = default;

BaseProductionBehaviour* ProductionBehaviour::baseProductionBehaviour() const {
    return gameObject().GetComponent<BaseProductionBehaviour>();
}

MapObjectBehaviour* ProductionBehaviour::mapObjectBehaviour() const {
    // The behaviour may sit on the map object itself or somewhere below it, so its own object is
    // tried first and then the parents. The result can be null, and callers check for that.
    auto* mapObject = gameObject().GetComponent<MapObjectBehaviour>();
    return mapObject != nullptr ? mapObject : gameObject().GetComponentInParent<MapObjectBehaviour>();
}

BaseMapObjectBehaviour* ProductionBehaviour::baseMapObjectBehaviour() const {
    MapObjectBehaviour* mapObject = mapObjectBehaviour();
    return mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
}

const std::string& ProductionBehaviour::NameId() const {
    // The function returns a reference, so the empty name has to outlive the call when there is no
    // map object to ask.
    static const std::string none;
    const BaseMapObjectBehaviour* base = baseMapObjectBehaviour();
    return base != nullptr ? base->name_id() : none;
}

bool ProductionBehaviour::IsWorkshop() const { return NameId() == WORKSHOP_NAME_ID; }
bool ProductionBehaviour::IsHill() const { return IsHillProduction(NameId()); }
bool ProductionBehaviour::IsStorybook() const {
    return OutmapStorybookBehaviour::Info::IsStorybookProduction(NameId());
}

bool ProductionBehaviour::IsOnGrass() const {
    const BaseMapObjectBehaviour* base = baseMapObjectBehaviour();
    return base != nullptr && base->parentGrass;
}

int ProductionBehaviour::FootprintWidth() const {
    const MapObjectBehaviour* mapObject = mapObjectBehaviour();
    // Without a map object the width is 0, which callers treat like a building that is not 3 wide.
    return mapObject != nullptr ? mapObject->size().x : 0;
}

void ProductionBehaviour::Awake() {
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour()) {
        base->hideSpriteBySpineAnimation = false;
        if (base->animator) {
            base->animator->SetEnabled(HasLockedStage());
        }
    }
    // If the map object cannot be found yet, this does nothing, and info or ApplyRecord hooks it
    // later.
    HookMapObject();
}

void ProductionBehaviour::HookMapObject() {
    MapObjectBehaviour* mapObject = mapObjectBehaviour();
    // Several callers reach this, and m_Hooked keeps a second one from subscribing twice. The flag
    // is set after the null check, so a call made too early can be repeated.
    if (m_Hooked || mapObject == nullptr) {
        return;
    }
    m_Hooked = true;
    // The callbacks hold a Ref and test it before use. A captured raw pointer could dangle if an
    // event fired after this behaviour was gone.
    const engine::Ref<ProductionBehaviour> self(this);
    m_GrassSubscription = mapObject->OnChangeGrass.Subscribe([self] {
        if (ProductionBehaviour* production = self.Get()) {
            production->OnChangeGrass();
        }
    });
    m_RemoveSubscription = mapObject->OnRemove.Subscribe([self] {
        if (ProductionBehaviour* production = self.Get()) {
            production->OnRemove();
        }
    });
    BaseMapObjectBehaviour* base = mapObject->baseMapObjectBehaviour.Get();
    if (base != nullptr && IsStorybook()) {
        // InitSpineOrBakedAnimationRoutine reads this flag to choose between the "_0" and "_1"
        // skeletons, and OnChangeStage does nothing without it.
        base->isStageSeparateAnimation = true;
        m_StageSubscription = base->OnStageChange.Subscribe([self] {
            if (ProductionBehaviour* production = self.Get()) {
                production->OnChangeStage();
            }
        });
    }
}

void ProductionBehaviour::OnDestroy() {
    // A map id of 0 means that the building has not been given one yet, so there is no bubble to
    // look up.
    if (UIManager* ui = UIManager::Singleton(); ui != nullptr && m_Data.tile.map_id != 0) {
        if (HudUIBehaviour* hud = ui->hudUI.Get()) {
            hud->RemoveProductionBuildProgressUI(m_Data.tile.map_id);
        }
    }
}

// --- binding -----------------------------------------------------------------------------

void ProductionBehaviour::info(const Info& record) {
    // The name goes to the map object before HookMapObject runs, because the storybook test in
    // there reads the name back from it. With the order reversed a storybook building would miss
    // its stage subscription.
    BaseMapObjectBehaviour* base = baseMapObjectBehaviour();
    if (base != nullptr) {
        base->name_id(record.name_id);
    }
    HookMapObject();
    if (BaseProductionBehaviour* queue = baseProductionBehaviour()) {
        queue->hasLockedStage = HasLockedStage();
        queue->info(record.slots);
        queue->upgradeInfo(record.upgradeInfo);
    }
    if (base != nullptr && base->animator) {
        base->animator->SetEnabled(HasLockedStage());
    }
    // Binding a type puts the building back to unbuilt but redraws nothing. The pieces follow when
    // a record or a purchase next reaches isCompleted.
    m_Info = std::make_unique<Info>(record);
    m_IsCompleted = false;
}

void ProductionBehaviour::SetServerId(const std::string& id, const std::string& sname) {
    CheckIsFirst(FirstOfType(id, sname));
}

void ProductionBehaviour::CheckIsFirst(bool first) {
    // Sets the build time alone; callers that also want isFirst changed assign it themselves.
    // Before a type is bound there are no times to choose from, and buildTime keeps its value.
    if (m_Info) {
        buildTime = first ? m_Info->build_time_first : m_Info->build_time;
    }
}

// --- the record -----------------------------------------------------------------------

ProductionBehaviour::Data ProductionBehaviour::data() const {
    // The stored record can be older than the building, so the parts that change in play are
    // overwritten from their current owners: the map object for the tile, the queue for its
    // products. The completion time comes back in whole seconds, so a record that arrived with
    // 1200.75 leaves with 1200.
    Data record = m_Data;
    record.completed = m_IsCompleted;
    record.buildCompletedTime = m_BuildCompletedTime;
    record.build_complete_ts = m_BuildCompletedTime;
    record.isFirst = isFirst;
    if (const MapObjectBehaviour* mapObject = mapObjectBehaviour()) {
        record.tile = mapObject->data();
    }
    if (const BaseProductionBehaviour* queue = baseProductionBehaviour()) {
        record.base_data = queue->data();
    }
    return record;
}

void ProductionBehaviour::data(const Data& record) {
    // Here std::nullopt stands where SetData passes its isInit flag. This path also leaves the
    // bought upgrades as they are.
    MapObjectKindRecord::Apply(*this, m_Data, record, std::nullopt);
    // The building's own state is settled before the queue gets its part. For a finished building,
    // CreateCompleted has then already handed the queue its layers by the time the products
    // arrive.
    ApplyRecord(record);
    if (BaseProductionBehaviour* queue = baseProductionBehaviour()) {
        queue->data(record.base_data);
        queue->OnUpdateAnimations();
    }
}

void ProductionBehaviour::SetData(const Data& record, bool isInit) {
    MapObjectKindRecord::Apply(*this, m_Data, record, isInit);
    ApplyRecord(record);
    if (BaseProductionBehaviour* queue = baseProductionBehaviour()) {
        queue->SetData(record.base_data, isInit);
        // The kind's bought upgrades as the reloaded profile has them (a
        // refused upgrade is no longer shown as bought).
        if (const auto& upgrades = queue->upgradeInfo()) {
            upgrades->ResetData();
        }
        queue->OnUpdateAnimations();
    }
}

bool ProductionBehaviour::CompletedFromRecord(const Data& record) const {
    const std::string& name_id = NameId();
    // Storybook buildings and hills ignore the record's own flag. A storybook building is finished
    // when its story is completed or it is listed as unlocked, and the story is not consulted
    // while visiting another farm. A hill is finished once nothing in its unlock list is still
    // needed, or when it has no unlock entry.
    if (IsStorybook()) {
        const MainManager* main = MainManager::Singleton();
        const bool visiting = main != nullptr && main->visiting != MainManager::Visiting::None;
        return (!visiting && OutmapStorybookBehaviour::Info::IsBuildingStoryCompleted(name_id)) ||
               OutmapStorybookBehaviour::Info::IsUnlockedBuilding(name_id);
    }
    if (IsHill()) {
        const auto unlock = MainManager::OutmapUnlockInfo(name_id);
        return !unlock || MapObjectsManager::NeedUnlock(unlock->unlocks).empty();
    }
    return record.completed;
}

void ProductionBehaviour::ApplyRecord(const Data& record) {
    HookMapObject();
    if (m_Info) {
        isFirst = record.isFirst;
        CheckIsFirst(isFirst);
    }
    m_BuildCompletedTime = record.buildCompletedTime;
    // From here on m_IsCompleted holds the state worked out for this kind of building, which may
    // differ from record.completed. The test below relies on that.
    isCompleted(CompletedFromRecord(record));
    // Workshops and buildings with a locked stage have no timed construction site, so they stop
    // here as finished buildings do.
    if (m_IsCompleted || !m_Info || IsWorkshop() || HasLockedStage()) {
        return;
    }
    // Under construction (again, after a refused completion): out of the
    // working list, and on the own farm its progress bubble.
    if (MapObjectsManager* manager = MapObjectsManager::Singleton()) {
        std::erase_if(manager->sortedBaseProductionBehaviours, [this](const auto& ref) { return ref.Get() == this; });
    }
    const MainManager* main = MainManager::Singleton();
    // Without a MainManager the farm counts as the player's own.
    const bool home = main == nullptr || main->visiting == MainManager::Visiting::None;
    UIManager* ui = UIManager::Singleton();
    if (HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr; hud != nullptr && home) {
        hud->AddNewProductionBuildProgressUIBehaviour(m_Data.tile.map_id);
    }
}

// --- completion -----------------------------------------------------------------------

void ProductionBehaviour::isCompleted(bool value) {
    // The flag is stored before the checks, since each of them reads it.
    m_IsCompleted = value;
    // A building of no known type (an offer building the map took for one)
    // keeps the look its own kind gives it.
    if (!m_Info) {
        return;
    }
    // The basement is settled before the animation because RemoveSpineAndBakedAnimation looks at
    // basementObject. When an animated building returns to construction, the new site is already
    // there, so removing the figure does not switch the finished picture back on beneath it.
    CheckBasement();
    CheckCompleted();
    CheckSpineAndBakedAnimation();
    CheckGround();
    if (IsStorybook()) {
        if (MapObjectBehaviour* mapObject = mapObjectBehaviour()) {
            // A storybook building cannot be moved until it is finished.
            mapObject->isUnmovable = !value;
        }
    }
}

// The shared end of a completion, whatever caused it. It leaves m_BuildCompletedTime alone, so a
// caller that finishes the building ahead of time has to set that first, as CompleteByRuby and
// CompleteByStorybook do.
void ProductionBehaviour::CompleteByTimer() {
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour()) {
        base->CompleteEffectPlay();
    }
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->Play("production_completed");
    }
    isCompleted(true);
    if (MapObjectsManager* manager = MapObjectsManager::Singleton()) {
        manager->AddSortedProduction(*this);
    }
    if (UIManager* ui = UIManager::Singleton()) {
        if (HudUIBehaviour* hud = ui->hudUI.Get()) {
            hud->RemoveProductionBuildProgressUI(m_Data.tile.map_id);
        }
    }
}

void ProductionBehaviour::CompleteByRuby() {
    // The building is finished on screen without looking at an answer to this request. If the
    // server refuses, a later record passed to SetData puts the building back under construction.
    WWWManager::Singleton().Complete_ProductionByRuby(m_Data.tile.map_id);
    // The old value is the time the construction would have ended. It is replaced with the current
    // whole second, so 1500.9 is stored as 1500.
    m_BuildCompletedTime = static_cast<int>(std::floor(TimeManager::currentTime()));
    CompleteByTimer();
}

// The same as the ruby path without a request sent from here.
void ProductionBehaviour::CompleteByStorybook() {
    m_BuildCompletedTime = static_cast<int>(std::floor(TimeManager::currentTime()));
    CompleteByTimer();
}

void ProductionBehaviour::CompleteByTerritory() {
    // Other kinds ignore a new territory. A hill changes its look without the effect, the sound or
    // a new completion time.
    if (IsHill()) {
        isCompleted(true);
    }
}

void ProductionBehaviour::OnBought(const engine::JSONNode& product, const engine::JSONNode& unlockSlot) {
    const double ts = product["build_complete_ts"].AsDouble();
    // The same conversion as in the Data constructor: clamped to the int range, and 0 for NaN or
    // infinity.
    m_BuildCompletedTime = std::isfinite(ts) ? static_cast<int>(std::clamp(ts, -2147483648.0, 2147483647.0)) : 0;
    const std::string id = product["id"].Value();
    const std::string sname = product["sname"].Value();
    // A building from the shop got its map id from the registry when it was
    // set down, never from a map record: its record takes it now, or its
    // bubble, its completion and its requests would name no building.
    if (const BaseMapObjectBehaviour* base = baseMapObjectBehaviour(); base != nullptr && m_Data.tile.map_id == 0) {
        m_Data.tile.map_id = base->map_id;
    }
    // The id is assigned separately because Data::SetServerId works out isFirst without storing
    // it.
    m_Data.server_id = id;
    m_Data.SetServerId(id, sname);
    isFirst = m_Data.isFirst;
    // This call picks the build time for the new id, since a first building of its type has its
    // own.
    SetServerId(id, sname);
    // A building back from the inventory keeps the slots bought for it.
    if (BaseProductionBehaviour* queue = baseProductionBehaviour()) {
        const engine::JSONNode unlocked = unlockSlot[id];
        // The level is the number of entries listed under this building's id, so three unlocked
        // slots give level 3 and an id that is not listed gives 0.
        queue->upgradableBehaviour().lvl(unlocked.Exists() ? static_cast<int>(unlocked.Count()) : 0);
    }
    if (m_IsCompleted || HasLockedStage() || IsWorkshop()) {
        return;
    }
    // The site goes up where the building was set down.
    isCompleted(false);
    if (UIManager* ui = UIManager::Singleton()) {
        if (HudUIBehaviour* hud = ui->hudUI.Get()) {
            hud->AddNewProductionBuildProgressUIBehaviour(m_Data.tile.map_id);
        }
    }
    ProductionBuildProgressUIBehaviour::SetSelected(this);
}

// --- the pieces ------------------------------------------------------------------------

void ProductionBehaviour::CheckBasement() {
    // The basement has two uses. For a workshop or a building with a locked stage it marks grass
    // land, finished or not; for the others it is the construction site, and grass plays no part.
    const bool onGrass = IsOnGrass();
    if (IsWorkshop() || HasLockedStage()) {
        onGrass ? CreateBasement() : RemoveBasement();
    } else {
        !m_IsCompleted ? CreateBasement() : RemoveBasement();
    }
}

void ProductionBehaviour::CheckCompleted() {
    // The two special kinds differ on grass: a finished workshop loses its model there, while a
    // finished building with a locked stage that is no workshop keeps it.
    if (IsWorkshop() || HasLockedStage()) {
        (m_IsCompleted && !(IsWorkshop() && IsOnGrass())) ? CreateCompleted() : RemoveCompleted();
    } else {
        m_IsCompleted ? CreateCompleted() : RemoveCompleted();
    }
}

void ProductionBehaviour::CheckSpineAndBakedAnimation() {
    const bool onGrass = IsOnGrass();
    // Nothing animates on grass. Off grass, a workshop or a building with a locked stage animates
    // even while unbuilt, because its unbuilt state has a look of its own; the others have to be
    // finished.
    const bool remove = (IsWorkshop() || HasLockedStage()) ? onGrass : (onGrass || !m_IsCompleted);
    remove ? RemoveSpineAndBakedAnimation() : InitSpineOrBakedAnimation();
}

void ProductionBehaviour::CheckGround() {
    // Off grass a workshop keeps its ground before and after completion. An ordinary building has
    // ground during construction and loses it when finished.
    const bool onGrass = IsOnGrass();
    if (IsWorkshop()) {
        // On locked land the workshop keeps its foundation only while it is unbuilt.
        (!onGrass || (!m_IsCompleted && !HasLockedStage())) ? CreateGround() : RemoveGround();
    } else if (HasLockedStage()) {
        RemoveGround();
    } else {
        !m_IsCompleted ? CreateGround() : RemoveGround();
    }
}

namespace {

// A piece from its template, or a bare picture holder when the bundles bring none.
engine::GameObject* MakePiece(const std::string& prefab, const char* fallbackName, engine::GameObject& parent) {
    // The fallback covers both a template that cannot be loaded and one that builds no root, so
    // callers can use the result without a null check. A piece built from a template may still
    // have no sprite, which is why FirstSprite results are tested.
    if (const auto made = MainManagerAssetLoaders::LoadPrefab(prefab)) {
        if (engine::GameObject* root = engine::ObjectTemplateBuilder::Build(*made, &parent).root) {
            return root;
        }
    }
    engine::GameObject* piece = parent.CreateChild(fallbackName);
    piece->AddComponent<engine::SpriteRenderer>();
    return piece;
}

void MatchSortingOrder(engine::SpriteRenderer* piece, const BaseMapObjectBehaviour* base) {
    if (piece == nullptr || base == nullptr || !base->spriteRenderer) {
        return;
    }
    // Copying the layer and order of the building's own sprite makes the piece sort against other
    // map objects as the building does.
    piece->SetSortingLayerName(base->spriteRenderer->sortingLayerName());
    piece->SetSortingOrder(base->spriteRenderer->sortingOrder());
}

}  // namespace

void ProductionBehaviour::CreateBasement() {
    // An existing basement keeps the picture it was created with; to get another, it has to be
    // removed first.
    if (basementObject) {
        return;
    }
    BaseMapObjectBehaviour* base = baseMapObjectBehaviour();
    engine::GameObject* piece = MakePiece(basementPrefab, "Basement", gameObject());
    basementObject = piece;
    basementSpriteRenderer = FirstSprite(piece);
    if (const MapObjectBehaviour* mapObject = mapObjectBehaviour()) {
        const engine::Vector2 centre = mapObject->localCenter();
        engine::Transform::Of(*piece)->SetLocalPosition(engine::Vector3{centre.x, centre.y, 0.f});
    }
    MatchSortingOrder(basementSpriteRenderer.Get(), base);
    MainManagerSprites::SpritePtr picture;
    // In this branch the picture stays empty unless a workshop or a building with a locked stage
    // stands on grass.
    if (IsWorkshop() || HasLockedStage() || m_IsCompleted) {
        if ((IsWorkshop() || HasLockedStage()) && IsOnGrass()) {
            picture = MainManagerSprites::LoadSpriteBase(NameId(), "ProductionOnGrass", false);
        }
    } else {
        // The construction site: the 3-wide one has its own, the others one of seven.
        m_LastBasementNumber = FootprintWidth() == 3 ? 0 : (m_Info ? m_Info->base_id() : 1);
        picture = MainManagerSprites::LoadSpriteMap("base_" + std::to_string(m_LastBasementNumber));
    }
    if (engine::SpriteRenderer* renderer = basementSpriteRenderer.Get()) {
        renderer->SetSprite(std::move(picture));
    }
    if (base != nullptr && base->spriteRenderer) {
        // The basement stands in for the building, so its own picture is switched off until
        // RemoveBasement switches it on again.
        base->spriteRenderer->SetEnabled(false);
    }
}

void ProductionBehaviour::RemoveBasement() {
    // Leaving early also skips the last step. Without a basement to remove, the building's picture
    // must stay as it is, since it may be off for another reason, such as an animation.
    if (!basementObject) {
        return;
    }
    engine::GameObject* piece = basementObject.Get();
    // Deactivated first, so the piece disappears at once even if Destroy takes effect later. The
    // references are then cleared, which lets CreateBasement build a new one.
    piece->SetActive(false);
    engine::Object::Destroy(piece);
    basementObject.Reset();
    basementSpriteRenderer.Reset();
    // The building's own picture comes back with the site gone.
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour(); base != nullptr && base->spriteRenderer) {
        base->spriteRenderer->SetEnabled(true);
    }
}

void ProductionBehaviour::CreateGround() {
    if (groundObject) {
        return;
    }
    engine::GameObject* piece = MakePiece(groundPrefab, "Ground", gameObject());
    groundObject = piece;
    groundSpriteRenderer = FirstSprite(piece);
    if (const MapObjectBehaviour* mapObject = mapObjectBehaviour()) {
        const engine::Vector2 centre = mapObject->localCenter();
        // The small z offset keeps the ground from sharing the basement's depth, which is 0.
        engine::Transform::Of(*piece)->SetLocalPosition(engine::Vector3{centre.x, centre.y, 0.01f});
    }
    MatchSortingOrder(groundSpriteRenderer.Get(), baseMapObjectBehaviour());
    MainManagerSprites::SpritePtr picture;
    if (IsWorkshop()) {
        picture = MainManagerSprites::LoadSpriteGround("foundation_production_workshop");
    } else if (!HasLockedStage()) {
        // A width other than 3, including 0 when there is no map object, takes the 4-wide
        // foundation. A building with a locked stage that is no workshop gets no picture.
        picture = MainManagerSprites::LoadSpriteGround(FootprintWidth() == 3 ? "foundation_base_3" : "foundation_base_4");
    }
    if (engine::SpriteRenderer* renderer = groundSpriteRenderer.Get()) {
        renderer->SetSprite(std::move(picture));
        if (MapObjectBehaviour* mapObject = mapObjectBehaviour()) {
            // The map object keeps this renderer to hide it during a move, so RemoveGround has to
            // withdraw it.
            mapObject->hideOnMove(renderer);
        }
    }
}

void ProductionBehaviour::RemoveGround() {
    if (!groundObject) {
        return;
    }
    engine::GameObject* piece = groundObject.Get();
    piece->SetActive(false);
    engine::Object::Destroy(piece);
    groundObject.Reset();
    groundSpriteRenderer.Reset();
    if (MapObjectBehaviour* mapObject = mapObjectBehaviour()) {
        // Withdraws the renderer registered in CreateGround, which has just been destroyed with
        // its piece.
        mapObject->hideOnMove(nullptr);
    }
}

void ProductionBehaviour::CreateCompleted() {
    if (!m_IsCompleted || completedObject) {
        return;
    }
    // Unlike the basement and the ground, the model goes beside this object, under the same
    // parent, when there is one. It therefore has to be removed explicitly and does not go away
    // with this object's children.
    engine::GameObject* parent = gameObject().parent();
    engine::GameObject* model = MakePiece(completedPrefab, "Completed", parent != nullptr ? *parent : gameObject());
    completedObject = model;
    particlesLayer = model->FindChild("ParticlesLayer");
    productsLayer = model->FindChild("ProductsLayer");
    // A template without these layers, or the bare fallback piece, gets empty ones, so the queue
    // receives both whichever way the model was made.
    if (!particlesLayer) {
        particlesLayer = model->CreateChild("ParticlesLayer");
    }
    if (!productsLayer) {
        productsLayer = model->CreateChild("ProductsLayer");
    }
    if (BaseProductionBehaviour* queue = baseProductionBehaviour()) {
        queue->particlesLayer = particlesLayer.Get();
        queue->productsLayer = productsLayer.Get();
    }
    if (engine::SpriteRenderer* sprite = FirstSprite(model)) {
        MatchSortingOrder(sprite, baseMapObjectBehaviour());
    }
}

void ProductionBehaviour::RemoveCompleted() {
    // The queue's layers are cleared before the test for a model, so the queue lets go of them
    // even when no model was ever created.
    particlesLayer.Reset();
    productsLayer.Reset();
    if (BaseProductionBehaviour* queue = baseProductionBehaviour()) {
        queue->particlesLayer.Reset();
        queue->productsLayer.Reset();
        // Its products go with the model: a queue waiting for the front one
        // must see that now, not at that product's old time.
        queue->LookAtClock();
    }
    if (!completedObject) {
        return;
    }
    engine::GameObject* model = completedObject.Get();
    model->SetActive(false);
    engine::Object::Destroy(model);
    completedObject.Reset();
}

void ProductionBehaviour::InitSpineOrBakedAnimation() {
    // On an inactive object nothing starts and nothing is remembered; the animation waits for a
    // later check that finds the object active.
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    // A routine still waiting for its assets is stopped first, or two of them could work on the
    // same figure.
    if (m_AnimationRoutine.IsValid()) {
        StopRoutine(m_AnimationRoutine);
    }
    m_AnimationRoutine = StartRoutine(InitSpineOrBakedAnimationRoutine());
}

engine::Routine ProductionBehaviour::InitSpineOrBakedAnimationRoutine() {
    BaseMapObjectBehaviour* base = baseMapObjectBehaviour();
    if (base == nullptr) {
        co_return;
    }
    // The visual can be destroyed while the routine waits, so it is held through a Ref and fetched
    // again after the co_await. The old pointer must not be used past that point.
    const engine::Ref<BaseMapObjectBehaviour> visual(base);
    co_await base->InitSpineBakedAnimation();
    base = visual.Get();
    if (base == nullptr) {
        co_return;
    }
    // A baked animation takes precedence, and no skeleton is built beside it.
    if (base->bakedSpineAnimation) {
        bakedSpineAnimationObject = base->bakedSpineAnimation.Get();
        bakedSpineAnimator = base->bakedSpineAnimationAnimator.Get();
        co_return;
    }
    std::string skeletonName = base->name_id();
    if (base->isStageSeparateAnimation) {
        // A storybook building named "tower" loads "tower_0" while unbuilt and "tower_1" when
        // finished.
        skeletonName += m_IsCompleted ? "_1" : "_0";
    }
    // Without skeleton data the routine ends before hideSpriteBySpineAnimation is set, so the
    // building goes on showing its picture.
    if (!MainManagerAssetLoaders::LoadSkeletonDataAsset(skeletonName, base->name_type(), false)) {
        co_return;
    }
    // A figure from an earlier run is kept and initialized again below, so repeated checks do not
    // stack up figures.
    if (!skeletonObject) {
        const auto made = MainManagerAssetLoaders::LoadPrefab(skeletonPrefab);
        engine::GameObject* figure = made ? engine::ObjectTemplateBuilder::Build(*made, &gameObject()).root : nullptr;
        if (figure == nullptr) {
            co_return;
        }
        skeletonObject = figure;
        skeletonAnimation = figure->GetComponentInChildren<engine::SkeletonAnimation>(true);
        skeletonAnimator = figure->GetComponentInChildren<engine::Animator>(true);
        skeletonCullingBehaviour = figure->GetComponentInChildren<SkeletonCullingBehaviour>(true);
        // The map object gets the same references as this behaviour. RemoveSpineAndBakedAnimation
        // clears both sets together, or the map object would go on pointing at a destroyed figure.
        base->skeletonAnimation = skeletonAnimation.Get();
        base->animator = skeletonAnimator.Get();
        base->animatorFromSkeletonAsset = skeletonAnimator.Get();
    }
    if (base->animator) {
        base->animator->SetEnabled(true);
    }
    base->hideSpriteBySpineAnimation = true;
    base->InitializeSkeletonAnimation();
    if (gameObject().activeInHierarchy()) {
        StartRoutine(DelayResetCollider());
    }
    // The skeleton may arrive well after the record was applied, so the stage and the queue's
    // animations are set again now that there is a figure to show them.
    if (HasLockedStage()) {
        base->stage(m_IsCompleted ? 1 : 0);
        base->UpdateAnimations();
        if (BaseProductionBehaviour* queue = baseProductionBehaviour()) {
            queue->OnUpdateAnimations();
        }
    }
}

engine::Routine ProductionBehaviour::DelayResetCollider() {
    co_await engine::WaitFrames(2);
    // Looked up after the wait, since the map object may have changed or gone in the two frames
    // between.
    MapObjectBehaviour* mapObject = mapObjectBehaviour();
    if (mapObject == nullptr) {
        co_return;
    }
    const engine::Ref<ProductionBehaviour> self(this);
    mapObject->ResetCollider(false, [self] {
        if (ProductionBehaviour* production = self.Get()) {
            production->OnResetCollider();
        }
    });
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour()) {
        base->ResetSharedMaterials();
    }
}

void ProductionBehaviour::OnResetCollider() {
    MapObjectsManager::FixSkeletonCullingMapObject(baseMapObjectBehaviour());
}

void ProductionBehaviour::RemoveSpineAndBakedAnimation() {
    // A routine still loading has to be stopped before the pieces are removed, or it could finish
    // afterwards and attach a new figure to a building that should have none.
    if (m_AnimationRoutine.IsValid()) {
        StopRoutine(m_AnimationRoutine);
        m_AnimationRoutine = {};
    }
    BaseMapObjectBehaviour* base = baseMapObjectBehaviour();
    if (bakedSpineAnimationObject) {
        bakedSpineAnimator.Reset();
        if (base != nullptr) {
            // The map object holds its own references to the baked animation, so they are cleared
            // before the object behind them is destroyed.
            base->bakedSpineAnimation.Reset();
            base->bakedSpineAnimationAnimator.Reset();
        }
        engine::GameObject* baked = bakedSpineAnimationObject.Get();
        baked->SetActive(false);
        engine::Object::Destroy(baked);
        bakedSpineAnimationObject.Reset();
    }
    if (skeletonObject) {
        if (engine::SkeletonAnimation* figure = skeletonAnimation.Get()) {
            figure->SetSkeletonDataAsset(nullptr);
        }
        skeletonAnimation.Reset();
        skeletonAnimator.Reset();
        skeletonCullingBehaviour.Reset();
        if (base != nullptr) {
            base->skeletonAnimation.Reset();
            base->animator.Reset();
            base->animatorFromSkeletonAsset.Reset();
            base->ResetLastSkeletonDataAssetNameId();
        }
        engine::GameObject* figure = skeletonObject.Get();
        figure->SetActive(false);
        engine::Object::Destroy(figure);
        skeletonObject.Reset();
        // With the figure gone the building shows its own picture, unless a site covers it.
        if (base != nullptr && base->spriteRenderer && !basementObject) {
            base->spriteRenderer->SetEnabled(true);
        }
    }
}

// --- events ------------------------------------------------------------------------------

void ProductionBehaviour::OnChangeStage() {
    BaseMapObjectBehaviour* base = baseMapObjectBehaviour();
    if (base != nullptr && base->isStageSeparateAnimation) {
        // The routine is started on the map object's behaviour and not on this one, so its running
        // is tied to the object whose animation it changes.
        base->StartRoutine(base->UpdateSeparateStageAnimation(true, nullptr));
    }
}

void ProductionBehaviour::OnChangeGrass() {
    if (IsWorkshop()) {
        // For a workshop the ground, basement, model and animation all depend on grass, so each is
        // checked again. The basement comes before the animation for the same reason as in
        // isCompleted.
        CheckGround();
        CheckBasement();
        CheckCompleted();
        CheckSpineAndBakedAnimation();
    }
    if (HasLockedStage()) {
        // For a building with a locked stage that is no workshop, neither the model nor the ground
        // depends on grass, so two checks are enough.
        CheckBasement();
        CheckSpineAndBakedAnimation();
    }
}

void ProductionBehaviour::OnRemove() {
    // Each of these calls tolerates a piece that was never created, so the building can be removed
    // in whatever state it is in. With the basement gone before the figure, the building's own
    // picture is switched on again at the end.
    RemoveGround();
    RemoveBasement();
    RemoveCompleted();
    RemoveSpineAndBakedAnimation();
}
