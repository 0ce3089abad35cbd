/*
 * Grows a crop through three pictures by comparing its ready time with the server clock, sleeping
 * between stages instead of counting frames. Initialize sets the record, the ready time and the
 * first picture; Update then moves the crop on and queues the next wake-up, while MakeGrown jumps
 * straight to the last stage, where the harvest list is built. m_State decides what the update,
 * the timer and the hover do, and m_HasRecord stops the clock for a name the catalogue lacks.
 * Water is placed beside the plant, shine and wind under it, which decides how each is cleaned up.
 */
#include "src/farm/production/PlantBehaviour.h"

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/DueTimeQueue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/scene/Animation.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ParticleSystemRenderer.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/storage/StoreManager.h"
#include "src/net/ProfileManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"

namespace {

// The cut at 0 matters to the callers: they test for ripeness with leftTime == 0, which a negative
// remainder would miss.
double LeftUntil(double ts) {
    const double left = ts - TimeManager::currentTime();
    return left > 0 ? left : 0;
}

bool GameIsLoading() {
    const MainManager* main = MainManager::Singleton();
    return main != nullptr && main->isLoading;
}

// A ready time this close behind now is a crop that just became ready; one
// further back keeps the moment it really did.
constexpr double kRecentReadySeconds = 60.0;

}  // namespace

PlantBehaviour::Info::Info(const engine::JSONNode& row)
    : name_id(MainManager::Item::ToClientNameId(row["sname"].Value())),
      lvl(JSONUtilities::GetIntFromJson(row, "level", 0)),
      cost(MainManager::Item::ParserToArray(row["cost"])),
      time(JSONUtilities::GetIntFromJson(row, "time_period", 0)),
      xp(JSONUtilities::GetIntFromJson(row, "exp_reward", 0)),
      market(row["product_cost"]),
      instant(MainManager::Item::ParserToArray(row["material_sell"])) {}

engine::SpriteRenderer* PlantBehaviour::spriteRenderer() const {
    return gameObject().GetComponent<engine::SpriteRenderer>();
}

// The new object hangs under the given parent. Null comes back for an empty name, no parent or a
// template that does not load, so each caller checks before using it.
engine::GameObject* PlantBehaviour::Make(const std::string& prefab, engine::GameObject* parent) {
    if (prefab.empty() || parent == nullptr) {
        return nullptr;
    }
    const auto made = MainManagerAssetLoaders::LoadPrefab(prefab);
    return made ? engine::ObjectTemplateBuilder::Build(*made, parent).root : nullptr;
}

void PlantBehaviour::Initialize(const std::string& name_id, double readyTs, const std::string& rdrop,
                                const std::string& td, int plantLvl, int sortingOrder) {
    gameObject().SetName(name_id);
    const auto found = StoreManager::plants_info.find(name_id);
    m_HasRecord = found != StoreManager::plants_info.end();
    if (m_HasRecord) {
        info = found->second;
    } else {
        info = Info{};
        info.name_id = name_id;
    }
    // A ready time of 0 stands for a crop planted just now. A record time of 120 with a multiplier
    // of 0.5 makes it ready 60 seconds from now.
    if (readyTs == 0) {
        // The factor is applied in single precision, as the catalogue's time is.
        const float growth = static_cast<float>(info.time) * MapObjectsManager::GetTimeMultiplier(name_id);
        ts = TimeManager::currentTime() + static_cast<double>(growth);
    } else {
        ts = readyTs;
    }
    rm = rdrop;
    tdrop = td;
    // A level of 0 means none was given, so the present one is taken. speedUpByLvlUp compares
    // against it later: planted at 7, it turns true once the player reaches 8.
    plvl = plantLvl == 0 ? ProfileManager::level() : plantLvl;
    m_State = State::Planted;
    SetGrown(false);
    m_DropsBuilt = false;
    m_Drops.clear();
    ShowStage(1);
    leftTime = LeftUntil(ts);
    // While the game loads, a crop may have passed several stages already, so it goes directly to
    // the right one. Outside loading this is left to Update, which moves one stage per look.
    if (GameIsLoading()) {
        if (leftTime == 0) {
            MakeFullyGrown();
        } else if (leftTime <= info.time * 0.5) {
            EnterHalfGrown();
        }
    }
    // A new crop grows on the clock again: it looks at it from this frame on.
    engine::DueTimeQueue::WakeNow(this);
    if (engine::SpriteRenderer* sprite = spriteRenderer()) {
        sprite->SetSortingOrder(sortingOrder);
    }
    // The overlay gets the plant's own parent, and the m_Water check keeps a repeated Initialize
    // from laying a second one.
    if (name_id == "agro_rice" && !m_Water) {
        if (engine::GameObject* water = Make(waterPrefab, gameObject().parent())) {
            m_Water = water;
            if (auto* waterSprite = water->GetComponentInChildren<engine::SpriteRenderer>(true)) {
                waterSprite->SetSortingOrder(sortingOrder);
            }
        }
    }
}

// The picture's name is built from the record, so info must be filled in before this is called:
// "agro_rice" at stage 2 asks for "agro_rice_2".
void PlantBehaviour::ShowStage(int stage) {
    m_Stage = stage;
    if (engine::SpriteRenderer* sprite = spriteRenderer()) {
        sprite->SetSprite(MainManagerSprites::LoadSpriteMap(info.name_id + "_" + std::to_string(stage)));
    }
}

void PlantBehaviour::EnterHalfGrown() {
    ShowStage(2);
    m_State = State::HalfGrown;
}

void PlantBehaviour::Update() {
    if (m_State == State::FullyGrown || !m_HasRecord) {
        // Nothing changes by itself any more: the next planting wakes it.
        SetUpdateWanted(false);
        return;
    }
    leftTime = LeftUntil(ts);
    // One look makes at most one step. A planted crop whose time has already run out becomes half
    // grown here and fully grown at a later look.
    if (m_State == State::HalfGrown && leftTime == 0) {
        MakeFullyGrown();
    } else if (m_State == State::Planted && leftTime <= info.time * 0.5) {
        EnterHalfGrown();
    }
    WaitForNextStage();
}

void PlantBehaviour::WaitForNextStage() {
    if (m_State == State::FullyGrown || !m_HasRecord) {
        SetUpdateWanted(false);
        return;
    }
    // With a record time of 120 and a ready time of 1000, a planted crop is woken for 940 and a
    // half-grown one for 1000, each earlier by kEarly. A look that comes too soon changes nothing
    // and queues itself again.
    const double stageAt = m_State == State::Planted ? ts - info.time * 0.5 : ts;
    engine::DueTimeQueue::WakeAt(this, stageAt - engine::DueTimeQueue::kEarly);
}

// Reads the clock afresh because leftTime is refreshed only when the plant wakes. A crop without a
// record keeps the value Initialize worked out.
double PlantBehaviour::CurrentLeftTime() const {
    if (m_State == State::FullyGrown || !m_HasRecord) {
        return leftTime;
    }
    return LeftUntil(ts);
}

void PlantBehaviour::MakeFullyGrown() {
    ShowStage(3);
    m_State = State::FullyGrown;
    SetGrown(true);
    leftTime = 0;
    const double now = TimeManager::currentTime();
    // At a present time of 1000, a ready time of 950 or 1300 becomes 1000, while 940 or 900 stays
    // as it is.
    if (ts > now - kRecentReadySeconds) {
        ts = now;
    }
    engine::SpriteRenderer* sprite = spriteRenderer();
    const int order = sprite != nullptr ? sprite->sortingOrder() : 0;
    if (!m_Shine) {
        if (engine::GameObject* shine = Make(shinePrefab, &gameObject())) {
            m_Shine = shine;
            if (auto* renderer = shine->GetComponentInChildren<engine::ParticleSystemRenderer>(true)) {
                renderer->SetSortingOrder(order);
            }
            if (auto* particles = shine->GetComponentInChildren<engine::ParticleSystem>(true)) {
                particles->Play(true);
            }
        }
    }
    if (!m_Wind) {
        if (engine::GameObject* wind = Make(windPrefab, &gameObject())) {
            m_Wind = wind;
            m_WindAnimation = wind->GetComponentInChildren<engine::Animation>(true);
            m_WindSprite = wind->GetComponentInChildren<engine::SpriteRenderer>(true);
            if (engine::SpriteRenderer* windSprite = m_WindSprite.Get()) {
                // The wind object shows the same picture as the plant, so this has to come after
                // ShowStage(3) has set the grown one. It stays hidden until MouseEnter swaps it
                // in.
                if (sprite != nullptr) {
                    windSprite->SetSprite(sprite->sprite());
                }
                windSprite->SetSortingOrder(order);
            }
            wind->SetActive(false);
        }
    }
    // Building the list now means that an extra item arriving later goes through the branch in
    // SetDrops that amends a built list.
    GetDrops();
}

// The reference points at the member itself, so later changes by SetDrops or Initialize show
// through it. Do not hold iterators or element references across those calls.
const std::vector<MainManager::Item>& PlantBehaviour::GetDrops() {
    if (!m_DropsBuilt) {
        m_DropsBuilt = true;
        m_DropCrop = MainManager::Item(info.name_id, 1);
        m_Drops = {m_DropCrop};
        if (!rm.empty()) {
            m_Drops.emplace_back(rm, 1);
        }
    }
    return m_Drops;
}

MainManager::Item PlantBehaviour::GetCrop() {
    GetDrops();
    return m_DropCrop;
}

void PlantBehaviour::SetDrops(const std::string& rdrop, const std::string& td) {
    // This must be worked out before rm is overwritten, or the new name would always equal the old
    // one. The same roll sent twice therefore adds nothing.
    const bool newExtra = !rdrop.empty() && rdrop != rm;
    rm = rdrop;
    tdrop = td;
    // A list built before the server's roll arrived (a crop grown at once)
    // takes the extra item too: the server counts it in the harvest.
    if (m_DropsBuilt && newExtra) {
        // Cuts the list back to the crop, which GetDrops puts first, so a different roll replaces
        // the earlier extra: crop and A become crop and B.
        m_Drops.resize(1);
        m_Drops.emplace_back(rm, 1);
    }
}

void PlantBehaviour::CheckStartPlantAnimation(bool startAnimate) {
    if (!startAnimate) {
        return;
    }
    engine::GameObject* effect = Make(plantEffectPrefab, gameObject().parent());
    if (effect == nullptr) {
        return;
    }
    if (!effect->children().empty()) {
        if (auto* sprite = effect->children().front()->GetComponentInChildren<engine::SpriteRenderer>(true)) {
            sprite->SetSprite(MainManagerSprites::LoadSpriteIcon(info.name_id, true));
        }
    }
    // The effect is not kept in a member, so this timed destroy is what ends it; RemovePlant does
    // not touch it.
    engine::Object::Destroy(effect, PLANT_EFFECT_DURATION);
}

void PlantBehaviour::MouseEnter() {
    if (m_State != State::FullyGrown || !m_Wind) {
        return;
    }
    engine::Animation* animation = m_WindAnimation.Get();
    if (animation == nullptr) {
        return;
    }
    animation->Play();
    const float length = animation->GetClipLength(animation->clip());
    // Leaving here, before the plant's own sprite is switched off, matters: without a clip length
    // there is no moment at which OnAnimationEnded could switch it on again.
    if (length <= 0.f || !m_WindSprite) {
        return;
    }
    m_Wind->SetActive(true);
    if (engine::SpriteRenderer* sprite = spriteRenderer()) {
        sprite->SetEnabled(false);
    }
    // The plant may be harvested before the delay is over, so the callback holds a reference it
    // can test instead of a bare pointer.
    const engine::Ref<PlantBehaviour> self(this);
    StartRoutine(MainManager::DelayedInvoke(
        [self] {
            if (PlantBehaviour* plant = self.Get()) {
                plant->OnAnimationEnded();
            }
        },
        length));
}

void PlantBehaviour::OnAnimationEnded() {
    if (engine::SpriteRenderer* sprite = spriteRenderer()) {
        sprite->SetEnabled(true);
    }
    if (engine::GameObject* wind = m_Wind.Get()) {
        wind->SetActive(false);
    }
}

void PlantBehaviour::OnUpdateSortingLayer(const std::string& layerName) {
    if (engine::SpriteRenderer* sprite = spriteRenderer()) {
        sprite->SetSortingLayerName(layerName);
    }
    if (engine::SpriteRenderer* windSprite = m_WindSprite.Get()) {
        windSprite->SetSortingLayerName(layerName);
    }
}

void PlantBehaviour::RemovePlant() {
    for (engine::Ref<engine::GameObject>* part : {&m_Water, &m_Shine, &m_Wind}) {
        if (engine::GameObject* object = part->Get()) {
            engine::Object::Destroy(object);
        }
        // Clearing the reference keeps OnDestroy, which runs for this plant afterwards, from
        // destroying the water a second time.
        part->Reset();
    }
    // The field takes away the object it made from its template, this one
    // with it; a plant standing alone goes by itself.
    engine::Object::Destroy(&gameObject());
}

// Covers a plant destroyed by some way other than RemovePlant. Shine and wind are its children and
// go with it.
void PlantBehaviour::OnDestroy() {
    // The water lies beside the plant, not under it.
    if (engine::GameObject* water = m_Water.Get()) {
        engine::Object::Destroy(water);
    }
}
