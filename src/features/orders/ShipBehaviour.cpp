#include "src/features/orders/ShipBehaviour.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/AnimationClip.h"
#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AnimatorController.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/features/orders/OrdersHelpers.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/services/AudioManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"

namespace {

using orders_helpers::Loading;
using orders_helpers::Visiting;

int StateId() {
    static const int id = engine::Animator::StringToHash("stateI");
    return id;
}

int MoveId() {
    static const int id = engine::Animator::StringToHash("moveB");
    return id;
}

int StageId() {
    static const int id = engine::Animator::StringToHash("stageI");
    return id;
}

void PlaySound(const std::string& name) {
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->Play(name);
    }
}

}  // namespace

ShipBehaviour* ShipBehaviour::Current() {
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    return manager != nullptr ? manager->shipBehaviour.Get() : nullptr;
}

ShipBehaviour::ShipState ShipBehaviour::m_State() {
    const ShipBehaviour* ship = Current();
    return ship != nullptr ? ship->GetState() : ShipState::Leaved;
}

bool ShipBehaviour::m_HasArrived() {
    const ShipBehaviour* ship = Current();
    return ship != nullptr && ship->hasArrived();
}

bool ShipBehaviour::isOnTransition() { return m_State() == ShipState::Transit; }

void ShipBehaviour::InitializeContent() {}

std::shared_ptr<engine::AnimatorController> ShipBehaviour::CreateMoverController(
    std::shared_ptr<const engine::AnimationClip> sailClip) {
    using C = engine::AnimatorController;
    auto controller = std::make_shared<C>();
    controller->AddParameter({"stateI", C::ParameterType::Int, STATE_AWAY, false})
        .AddParameter({"moveB", C::ParameterType::Bool, 0, false});
    if (sailClip && sailClip->name == SAIL_CLIP) {
        controller->AddClip(std::move(sailClip));
    } else {
        controller->AddClip(SAIL_CLIP, SAIL_CLIP_SECONDS, false);
    }
    C::Layer& base = controller->AddLayer("Base Layer");
    base.states.push_back({"Still", "", 1.0f, {}});
    // The sailing clip is what the second layer plays while the ship sails:
    // forwards in, backwards out, so one clip draws both ways and the
    // routines read its length for the time a sailing takes.
    C::Layer& sailing = controller->AddLayer("Second Layer");
    sailing.states = {{"Rest", "", 1.0f, {}}, {"Arrive", SAIL_CLIP, 1.0f, {}}, {"Leave", SAIL_CLIP, -1.0f, {}}};
    using Mode = C::ConditionMode;
    const auto when = [](Mode mode, int value) { return std::vector<C::Condition>{{mode, "stateI", value}}; };
    sailing.transitions = {
        {"Rest", "Arrive", when(Mode::Equals, STATE_ARRIVING), false, 1.0f},
        {"Rest", "Leave", when(Mode::Equals, STATE_LEAVING), false, 1.0f},
        {"Arrive", "Leave", when(Mode::Equals, STATE_LEAVING), false, 1.0f},
        {"Leave", "Arrive", when(Mode::Equals, STATE_ARRIVING), false, 1.0f},
        {"Arrive", "Rest", {{Mode::NotEqual, "stateI", STATE_ARRIVING}, {Mode::NotEqual, "stateI", STATE_LEAVING}},
         false, 1.0f},
        {"Leave", "Rest", {{Mode::NotEqual, "stateI", STATE_ARRIVING}, {Mode::NotEqual, "stateI", STATE_LEAVING}},
         false, 1.0f},
    };
    return controller;
}

std::shared_ptr<engine::AnimatorController> ShipBehaviour::CreatePictureController(
    std::shared_ptr<const engine::AnimationClip> emptyClip, std::shared_ptr<const engine::AnimationClip> fullClip) {
    using C = engine::AnimatorController;
    auto controller = std::make_shared<C>();
    controller->AddParameter({"stateI", C::ParameterType::Int, STATE_AWAY, false})
        .AddParameter({"moveB", C::ParameterType::Bool, 0, false})
        .AddParameter({"stageI", C::ParameterType::Int, 0, false});
    const auto add = [&](std::shared_ptr<const engine::AnimationClip> clip, const char* name) {
        if (clip && clip->name == name) {
            controller->AddClip(std::move(clip));
            return std::string(name);
        }
        return std::string();
    };
    const std::string empty = add(std::move(emptyClip), EMPTY_CLIP);
    const std::string full = add(std::move(fullClip), FULL_CLIP);
    C::Layer& base = controller->AddLayer("Base Layer");
    base.states = {{"Empty", empty, 1.0f, {}}, {"Full", full, 1.0f, {}}};
    using Mode = C::ConditionMode;
    base.transitions = {
        {"Empty", "Full", {{Mode::Equals, "stageI", 1}}, false, 1.0f},
        {"Full", "Empty", {{Mode::NotEqual, "stageI", 1}}, false, 1.0f},
    };
    return controller;
}

void ShipBehaviour::LoadMoverClip() {
    if (m_MoverClipLoading || !shipAnimator) {
        return;
    }
    m_MoverClipLoading = true;
    const engine::Ref<ShipBehaviour> self(this);
    StartRoutine([](engine::Ref<ShipBehaviour> ship) -> engine::Routine {
        auto load = MainManagerAssetLoaders::LoadAnimationAsync(CLIPS_NAME_ID, SAIL_CLIP, {}, "");
        const auto clip = co_await load;
        if (ship.Get() == nullptr) {
            co_return;
        }
        if (!clip) {
            engine::Log::Warning("ship: no clip ", CLIPS_NAME_ID, "/", SAIL_CLIP, "; the ship sails without it");
            ship->m_MoverClipLoading = false;
            co_return;
        }
        // A new controller starts its layers over: not under a sailing. An
        // arrival still waiting for this clip has set no state yet.
        while (ship.Get() != nullptr && ship->shipTransition.IsValid() && !ship->m_ArrivalAwaitsClip) {
            co_await engine::NextFrame();
        }
        ShipBehaviour* owner = ship.Get();
        if (owner == nullptr) {
            co_return;
        }
        owner->m_MoverClipLoading = false;
        if (engine::Animator* mover = owner->shipAnimator.Get()) {
            mover->SetRuntimeAnimatorController(CreateMoverController(clip));
            owner->SetAnimators(owner->m_LastStateI, owner->m_LastMoveB);
        }
    }(self));
}

void ShipBehaviour::ResetMapObjectState() {
    if (ShipBehaviour* ship = Current()) {
        ship->PutInPlace();
    }
}

// --- where the ship is ------------------------------------------------------------------------

void ShipBehaviour::ShipAnimate(bool arrive, bool isWaitBonus) {
    if (Loading() || (!ShipOrdersBehaviour::isDataInited() && !ShipOrdersBehaviour::isFromUnlocked())) {
        hasArrived(arrive);
        PutInPlace();
        return;
    }
    if (arrive == m_HasArrived_) {
        return;
    }
    if (m_StateValue == ShipState::Transit || (m_StateValue == ShipState::Arrived && arrive) ||
        (m_StateValue == ShipState::Leaved && !arrive) || shipTransition.IsValid()) {
        return;
    }
    m_StateValue = ShipState::Transit;
    shipTransition = StartRoutine(arrive ? TransitionArrive() : TransitionLeave(isWaitBonus));
}

void ShipBehaviour::OnGetBonus(const std::vector<MainManager::Item>& dropList, int xp) {
    bonusList = dropList;
    isBonusGot = true;
    bonusXp = xp;
    lastUpdateProfileTime = ProfileManager::lastTs;
}

void ShipBehaviour::PutInPlace() {
    if (shipTransition.IsValid()) {
        StopRoutine(shipTransition);
    }
    shipTransition = {};
    m_ArrivalAwaitsClip = false;
    isBonusGot = false;
    SetAnimators(m_HasArrived_ ? STATE_DOCKED : STATE_AWAY, false);
    engine::Transform::Of(gameObject())->SetLocalPosition(m_HasArrived_ ? defaultPosition : awayPosition);
    SettleHull();
    m_StateValue = m_HasArrived_ ? ShipState::Arrived : ShipState::Leaved;
    isActive(m_HasArrived_);
    isFull(ShipOrdersBehaviour::IsShipFull());
    ShipOrdersBehaviour::UpdateShield();
}

void ShipBehaviour::hasArrived(bool value) {
    m_HasArrived_ = value;
    if (Loading()) {
        PutInPlace();
    }
}

void ShipBehaviour::isFull(bool value) {
    m_IsFull = value;
    if (engine::Animator* animator = m_PictureAnimator.Get()) {
        animator->SetInteger(StageId(), value ? 1 : 0);
    }
}

void ShipBehaviour::isActive(bool value) {
    m_isActive = value;
    if (value) {
        if (!m_Picture && !m_PictureLoading) {
            LoadPicture();
        }
        return;
    }
    m_PictureAnimator = nullptr;
    if (engine::GameObject* picture = m_Picture.Get()) {
        engine::Object::Destroy(picture);
    }
    m_Picture = nullptr;
}

void ShipBehaviour::LoadPicture() {
    m_PictureLoading = true;
    const engine::Ref<ShipBehaviour> self(this);
    // Loaded in the background: the routine of the arriving ship waits for
    // it, a bounded time.
    StartRoutine([](engine::Ref<ShipBehaviour> ship, std::string name) -> engine::Routine {
        auto load = MainManagerAssetLoaders::LoadBakedSpineAnimationPrefabAsync(name, "outmap", {}, "");
        const auto found = co_await load;
        // The looks "stageI" chooses, for a picture that brings no controller.
        auto loadEmpty = MainManagerAssetLoaders::LoadAnimationAsync(name, EMPTY_CLIP, {}, "");
        const auto emptyClip = co_await loadEmpty;
        auto loadFull = MainManagerAssetLoaders::LoadAnimationAsync(name, FULL_CLIP, {}, "");
        const auto fullClip = co_await loadFull;
        ShipBehaviour* owner = ship.Get();
        if (owner == nullptr) {
            co_return;
        }
        owner->m_PictureLoading = false;
        // Taken away while it loaded, or loaded twice.
        if (!found || !owner->m_isActive || owner->m_Picture) {
            if (!found) {
                engine::Log::Warning("ship: no picture ", name, "; the ship sails without it");
            }
            co_return;
        }
        const engine::ObjectTemplateBuilder::Result built =
            engine::ObjectTemplateBuilder::Build(*found, &owner->HullObject());
        if (built.root == nullptr) {
            co_return;
        }
        owner->m_Picture = built.root;
        // The baked picture's first sprite is the ship's look of the same
        // name; a further part (goods on deck) is the look named after the
        // ship and the part ("<name>_cargo").
        bool first = true;
        for (engine::SpriteRenderer* sprite : built.root->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            if (!sprite->sprite()) {
                std::string look = name;
                if (!first) {
                    std::string part = sprite->gameObject().name();
                    std::transform(part.begin(), part.end(), part.begin(),
                                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                    look += "_" + part;
                }
                sprite->SetSprite(MainManagerSprites::LoadSpriteOutmap(look));
            }
            first = false;
        }
        // A picture drawn in sprites sorts with the ship's own sprite, each
        // part over the one before (same order, made later), on every
        // arrival: the mesh check below is for a picture drawn as a mesh.
        if (const engine::SpriteRenderer* own = owner->shipSprite.Get()) {
            for (engine::SpriteRenderer* sprite : built.root->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
                sprite->SetSortingOrder(own->sortingOrder());
                sprite->SetSortingLayerName(own->sortingLayerName());
            }
        }
        owner->m_PictureAnimator = built.root->GetComponentInChildren<engine::Animator>(true);
        if (engine::Animator* animator = owner->m_PictureAnimator.Get();
            animator != nullptr && !animator->runtimeAnimatorController()) {
            animator->SetRuntimeAnimatorController(CreatePictureController(emptyClip, fullClip));
        }
        if (engine::Animator* animator = owner->m_PictureAnimator.Get()) {
            // A picture that comes after the ship was placed or set sailing
            // takes up where the mover is.
            animator->SetInteger(StageId(), owner->m_IsFull ? 1 : 0);
            animator->SetInteger(StateId(), owner->m_LastStateI);
            animator->SetBool(MoveId(), owner->m_LastMoveB);
        }
    }(self, nameId));
}

void ShipBehaviour::SetAnimators(int stateI, bool moveB) {
    m_LastStateI = stateI;
    m_LastMoveB = moveB;
    for (engine::Animator* animator : {shipAnimator.Get(), m_PictureAnimator.Get()}) {
        if (animator != nullptr) {
            animator->SetInteger(StateId(), stateI);
            animator->SetBool(MoveId(), moveB);
        }
    }
    // The mover takes its new state at once: a starting sailing reads the
    // clip that state plays for its length, and its first pose is on before
    // the frame is drawn.
    if (engine::Animator* mover = shipAnimator.Get(); mover != nullptr && mover->isActiveAndEnabled()) {
        mover->Evaluate(0.f);
    }
}

bool ShipBehaviour::SailClipMoves() const {
    const engine::Animator* animator = shipAnimator.Get();
    if (animator == nullptr || !animator->runtimeAnimatorController()) {
        return false;
    }
    const auto clip = animator->runtimeAnimatorController()->ResolveClip(SAIL_CLIP);
    return clip && clip->hasCurves();
}

engine::GameObject& ShipBehaviour::HullObject() {
    engine::GameObject* child = hull.Get();
    return child != nullptr ? *child : gameObject();
}

void ShipBehaviour::SettleHull() {
    if (engine::GameObject* child = hull.Get()) {
        engine::Transform::Of(*child)->SetLocalPosition({});
    }
}

float ShipBehaviour::SailSeconds() const {
    const engine::Animator* animator = shipAnimator.Get();
    if (animator == nullptr) {
        return DEFAULT_SAIL_SECONDS;
    }
    const int layer = animator->GetLayerIndex("Second Layer");
    if (layer < 0) {
        return DEFAULT_SAIL_SECONDS;
    }
    for (const engine::AnimatorClipInfo& info : animator->GetCurrentAnimatorClipInfo(layer)) {
        if (info.clip && info.clip->name == SAIL_CLIP) {
            return info.clip->length;
        }
    }
    return DEFAULT_SAIL_SECONDS;
}

// --- the sailings ------------------------------------------------------------------------------

engine::Routine ShipBehaviour::TransitionArrive() {
    isActive(true);
    isFull(false);
    co_await engine::NextFrame();
    // The picture comes from the bundles; a ship whose picture never comes
    // sails in without it rather than stand off the pier for ever.
    // The mover's clip loads beside it, in the same bound.
    const double waitEnd = engine::Time::time() + PICTURE_WAIT_SECONDS;
    m_ArrivalAwaitsClip = true;
    while ((!m_PictureAnimator || m_MoverClipLoading) && engine::Time::time() < waitEnd) {
        co_await engine::NextFrame();
    }
    m_ArrivalAwaitsClip = false;
    SetAnimators(STATE_AWAY, false);
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    PlaySound("ship_arrive");
    // A clip that sails the hull in from the away place has the ship on its
    // moorings for it; one that moves nothing leaves it away until it ends.
    if (SailClipMoves()) {
        engine::Transform::Of(gameObject())->SetLocalPosition(defaultPosition);
    }
    SetAnimators(STATE_ARRIVING, true);
    co_await engine::WaitForSeconds(SailSeconds());
    SetAnimators(STATE_DOCKED, false);
    shipTransition = {};
    m_StateValue = ShipState::Arrived;
    m_HasArrived_ = true;
    engine::Transform::Of(gameObject())->SetLocalPosition(defaultPosition);
    SettleHull();
    ShipOrdersBehaviour::UpdateShield();
}

engine::Routine ShipBehaviour::TransitionLeave(bool isWaitBonus) {
    m_HasArrived_ = false;
    ShipOrdersBehaviour::ForceUpdateData();
    engine::Transform::Of(gameObject())->SetLocalPosition(defaultPosition);
    m_LastDropCount = 0;
    if (!Visiting()) {
        if (isWaitBonus) {
            isBonusGot = false;
            while (!isBonusGot) {
                co_await engine::NextFrame();
            }
        }
        if (bonusList) {
            // An answer applied since the hand-over credited the bonus
            // already; the flying drops credit it again.
            if (lastUpdateProfileTime < ProfileManager::lastTs) {
                for (const MainManager::Item& item : *bonusList) {
                    if (MainManager::IsTopPanelItem(item.name_id)) {
                        ProfileManager::TakeItem(item);
                    }
                }
                ProfileManager::AddItem("xp", -bonusXp);
            }
            const engine::Transform* transform = engine::Transform::Of(gameObject());
            MovingObjectBehaviour::DataList flight(transform->position(), bonusXp, *bonusList);
            flight.endPositionOffset = animatedDropEndOffset;
            flight.isQueue = true;
            flight.queueOrderDelay = DROP_INTERVAL;
            flight.isDropCircle = true;
            const auto drops = MapObjectsManager::AddMovingIcons(std::move(flight));
            m_LastDropCount = static_cast<int>(drops.size());
            if (AudioManager* audio = AudioManager::Singleton()) {
                for (int i = 0; i < m_LastDropCount; ++i) {
                    audio->PlayDrop("shiporder_drop", static_cast<float>(i) * DROP_INTERVAL);
                }
            }
            co_await engine::WaitForSeconds(static_cast<double>(m_LastDropCount) * DROP_INTERVAL);
        }
    }
    bonusList.reset();
    PlaySound("ship_leave");
    SetAnimators(STATE_LEAVING, true);
    co_await engine::WaitForSeconds(SailSeconds());
    SetAnimators(STATE_AWAY, false);
    shipTransition = {};
    m_StateValue = ShipState::Leaved;
    engine::Transform::Of(gameObject())->SetLocalPosition(awayPosition);
    SettleHull();
    isActive(false);
}

// --- every frame ---------------------------------------------------------------------------------

void ShipBehaviour::Update() {
    if (!isWaitCheckLayer) {
        return;
    }
    // A picture drawn as a mesh: the first mesh under the ship takes the
    // ship sprite's place in the drawing order, once.
    // A mesh can only have come under the ship by a change of its subtree:
    // until one happens a look that found none still holds.
    const std::uint64_t mark = gameObject().subtreeChanges();
    if (mark == m_LayerCheckFoundNone) {
        return;
    }
    const engine::SpriteRenderer* own = shipSprite.Get();
    engine::MeshRenderer* mesh = gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
    if (mesh == nullptr || own == nullptr) {
        m_LayerCheckFoundNone = mark;
        return;
    }
    mesh->SetSortingOrder(own->sortingOrder());
    mesh->SetSortingLayerName(own->sortingLayerName());
    isWaitCheckLayer = false;
}

void ShipBehaviour::OnDestroy() { isActive(false); }
