// The co-op house on the outer map: the co-op's logo on its gable, the shield
// that tells the player something waits for him, and what a tap opens; and
// the class-level side the house holds: the player's co-op settings
// ("Coop/get") and his membership as every answer's profile tells it.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/Material.h"
#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Wait.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopInfoNeighborUIBehavior.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/net/ClientWebSocket.h"
#include "src/net/SocketConnectionManager.h"
#include "src/net/api/WWWManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/MessageDialogByDataUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

// The logo is painted on a board that leans with the gable.
constexpr float kLogoSkew = -0.15f;
// The tap's refresh opens the window after its answer or after this wait,
// whichever comes first (the request layer's own bound); the house takes
// further taps again once it has passed.
constexpr float kRefreshWait = 0.5f;
constexpr const char* kCoopWindow = "default_coop_unlocked";
constexpr const char* kShieldPicture = "outmap_coop_house_shield";
// After a leave request, answers still showing the co-op are taken as late
// answers from before it for this long, not as a new join.
constexpr double kLeaveGraceSeconds = 30.0;

const MainManager* Core() { return MainManager::Singleton(); }

bool IsVisiting() {
    const MainManager* core = Core();
    return core != nullptr && core->visiting != MainManager::Visiting::None;
}

// The visited player's co-op record; null on the own farm or for a farm
// without an owner's uid.
CoopHouseBehaviour::UserPtr VisitedUser() {
    const MainManager* core = Core();
    return core != nullptr ? CoopHouseBehaviour::User::GetUser(core->visiting_uid) : nullptr;
}

engine::SpriteRenderer* HouseSprite(const CoopHouseBehaviour& house) {
    const BaseMapObjectBehaviour* base = house.baseMapObjectBehaviour.Get();
    return base != nullptr ? base->spriteRenderer.Get() : nullptr;
}

// A part made from one of the house's templates under the house, at its
// place, drawn over the house's own picture.
engine::GameObject* BuildPart(CoopHouseBehaviour& house, const engine::JSONNode& part, engine::Vector3 place,
                              float scale) {
    if (!part.IsObject()) {
        return nullptr;
    }
    engine::GameObject* root = engine::ObjectTemplateBuilder::BuildParsed(part, &house.gameObject()).root;
    if (root == nullptr) {
        return nullptr;
    }
    engine::Transform* transform = engine::Transform::Of(*root);
    transform->SetLocalPosition(place);
    transform->SetLocalScale({scale, scale, 1.0f});
    if (const engine::SpriteRenderer* picture = HouseSprite(house)) {
        for (engine::SpriteRenderer* sprite : root->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            sprite->SetSortingLayerName(picture->sortingLayerName());
            sprite->SetSortingOrder(picture->sortingOrder() + 1);
        }
    }
    return root;
}

// The chat follows the membership into the co-op's room on the open socket;
// a socket still to be made enters the room once it opens. The chat keeps
// its own co-op id, so it must be told the new one before the room is kept.
void FollowChatRoom(int coopId) {
    const auto& socket = SocketConnectionManager::Singleton().currentWS;
    CoopChatUIBehaviour::SetCurrentCoop(std::max(coopId, 0), socket && socket->IsOpen());
}

}  // namespace

// --- class level ----------------------------------------------------------------------

bool CoopHouseBehaviour::isInfoInited() { return state.isInfoInited; }

CoopHouseBehaviour* CoopHouseBehaviour::House() {
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    return manager != nullptr ? manager->coopHouseBehaviour.Get() : nullptr;
}

bool CoopHouseBehaviour::m_IsUnlocked() {
    const CoopHouseBehaviour* house = House();
    return house != nullptr ? house->isUnlocked() : MapObjectsManager::IsUnlocked(MapObjectsManager::MAP_ID_COOP_HOUSE);
}

void CoopHouseBehaviour::LoadStaticData() {
    WWWManager::Singleton().LoadCoop([](const engine::JSONNode& answer) { OnLoadStaticData(answer); });
}

void CoopHouseBehaviour::OnLoadStaticData(const engine::JSONNode& answer) {
    if (!state.info) {
        state.info = std::make_shared<Info>();
    }
    state.isInfoInited = true;
    if (!answer.Exists() || !answer["config"].Exists()) {
        return;
    }
    state.info->AddInfo(answer);
    OnUpdateInfo();
}

void CoopHouseBehaviour::OnUpdateInfo() {
    if (!data) {
        return;
    }
    if (CoopHouseBehaviour* house = House()) {
        house->UpdateHouseState();
    }
    // An open co-op window counts its badges anew.
    if (CoopUnlockedUIBehaviour* window = CoopUnlockedUIBehaviour::Current()) {
        window->UpdateRequestIndicator();
        window->UpdateInboxIndicator();
    }
}

void CoopHouseBehaviour::UpdateProfileData(const engine::JSONNode& answer) {
    if (!answer.Exists()) {
        return;
    }
    const engine::JSONNode profile = answer["profile"];
    const engine::JSONNode section = profile["coop"];
    if (section.Exists() && state.info) {
        if (!data) {
            data = std::make_shared<Data>();
        }
        data->UpdateData(section);
    }
    // The co-op quest reads its own keys of the profile.
    if (state.info && profile.Exists()) {
        if (!state.info->questData) {
            state.info->questData = std::make_shared<CoopQuest>();
        }
        state.info->questData->UpdateProfileData(profile);
    }
}

// --- the membership ---------------------------------------------------------------------

void CoopHouseBehaviour::Data::UpdateData(const engine::JSONNode& section) {
    const int joinTs = section["join_ts"].IsNumber() || section["join_ts"].IsString() ? section["join_ts"].AsInt() : 0;
    const std::string role = section.HasKey("role") ? section["role"].Value() : std::string();
    const UserRole::Ptr roleEntry = role.empty() ? nullptr : UserRole::GetBySname(role);
    const bool waiting = role == "waiting" || (roleEntry && roleEntry->role == UserRoles::Waiting);
    const int id = section["id"].Exists() ? section["id"].AsInt() : 0;
    // A section showing a membership that began before the player's last
    // leave or kicked notice is a late answer from before it. A section
    // without a co-op (the server writes no join time for it) describes no
    // old membership: it is taken, or his invitations would stay unseen
    // until he joined again.
    // Join times are whole seconds: a join in the second of the leave is the
    // newer one.
    const bool showsMembership = !role.empty() && !waiting && id >= 1;
    if (showsMembership && std::floor(lastLeaveTime) > joinTs) {
        return;
    }
    const int oldCoopId = coopId;
    coopId = 0;
    roleRaw = role;
    if (!role.empty()) {
        if (waiting) {
            requestCoopId = id;
        } else {
            coopId = id;
            if (coopId >= 1) {
                requestCoopId = 0;
            }
        }
    }
    if (const UserPtr user = CurrentCoopUser()) {
        user->roleRaw = roleRaw;
        user->ParseMailbox(section["mailbox"]);
        user->coopId = coopId;
        user->requestedCoopId(requestCoopId);
        if (coopId < 1) {
            CoopData::RemoveUserFromCoop(oldCoopId, user->uid);
            CoopEventBehaviour::OnLeaveCoop();
        } else {
            CoopData::AddUserToCoop(coopId, user->uid, roleRaw);
            user->joinCoopTime = joinTs;
        }
        if (CoopHouseBehaviour::data) {
            if (CoopHouseBehaviour* house = House()) {
                house->UpdateHouseState();
            }
            CheckShowKickFromCoop();
        }
    }
    if (const CoopDataPtr coop = CurrentCoop()) {
        coop->CheckToLoadDataAndCallback(
            [] {
                if (CoopHouseBehaviour* house = House()) {
                    house->UpdateCoopIcon();
                }
            },
            false, false);
        // The event follows the membership: loaded once for a co-op, again
        // for another one.
        if (MainManager::m_Initialized) {
            if (CoopEventBehaviour* pier = CoopEventBehaviour::Pier()) {
                pier->LoadEventData(false);
            }
        }
    }
    FollowChatRoom(coopId);
}

void CoopHouseBehaviour::Data::JoinToCoop() {
    lastShowKickCoopId = 0;
    lastLeaveCoopId = 0;
    lastLeaveSendRequestTime = 0;
    lastJoinCoopId = CoopHouseBehaviour::data ? std::max(0, CoopHouseBehaviour::data->coopId) : 0;
}

void CoopHouseBehaviour::Data::PrepareLeaveFromCoop() { lastLeaveSendRequestTime = TimeManager::currentTime(); }

void CoopHouseBehaviour::Data::LeaveFromCoop(int leftCoopId) {
    lastShowKickCoopId = 0;
    lastLeaveCoopId = leftCoopId;
    lastJoinCoopId = 0;
    lastLeaveTime = TimeManager::currentTime();
}

void CoopHouseBehaviour::Data::CheckShowKickFromCoop() {
    const std::shared_ptr<Data>& membership = CoopHouseBehaviour::data;
    if (!membership) {
        return;
    }
    const double now = TimeManager::currentTime();
    const bool leaveSent = lastLeaveSendRequestTime > 1;
    const bool leaveRecent = leaveSent && now < lastLeaveSendRequestTime + kLeaveGraceSeconds;
    if (membership->coopId < 1) {
        if (lastJoinCoopId >= 1 && (lastLeaveSendRequestTime < 1 || !leaveRecent)) {
            KickFromCoop(lastJoinCoopId);
        }
        return;
    }
    // A profile answered just after the leave request still shows the co-op.
    if (leaveRecent) {
        return;
    }
    if (lastJoinCoopId < 1 || lastJoinCoopId != membership->coopId || lastShowKickCoopId > 0) {
        JoinToCoop();
    }
}

void CoopHouseBehaviour::Data::KickFromCoop(int kickedCoopId) {
    if (lastLeaveCoopId > 0 || lastLeaveSendRequestTime > 1 || lastShowKickCoopId > 0 ||
        kickedCoopId == lastShowKickCoopId) {
        return;
    }
    UIManager* ui = UIManager::Singleton();
    MessageDialogByDataUIBehaviour* dialog = ui != nullptr ? ui->messageDialogByDataUI.Get() : nullptr;
    if (dialog == nullptr) {
        return;
    }
    if (CoopUnlockedUIBehaviour* coopWindow = ui->coopUnlockedUIBehaviour.Get()) {
        if (auto* window = coopWindow->gameObject().GetComponent<BaseUIBehaviour>(); window != nullptr && window->isActive()) {
            window->Hide();
        }
    }
    if (CoopChatUIBehaviour* chat = ui->coopChatUIBehaviour.Get()) {
        if (auto* window = chat->gameObject().GetComponent<BaseUIBehaviour>(); window != nullptr && window->isActive()) {
            window->Hide();
        }
    }
    MessageDialogByDataUIBehaviour::Data notice;
    notice.description = LocalizationManager::GetText("NOTIFICATION_WINDOW_PLAYER_KICKED_TEXT");
    notice.okText = LocalizationManager::GetText("NOTIFICATION_WINDOW_BUTTON_OK");
    notice.curtain = true;
    dialog->SetData(std::move(notice));
    lastShowKickCoopId = kickedCoopId;
    lastLeaveTime = TimeManager::currentTime();
}

void CoopHouseBehaviour::Data::EndMembershipIfCoopRemoved(int removedCoopId, std::function<void()> onEnded) {
    const std::shared_ptr<Data>& membership = CoopHouseBehaviour::data;
    if (!membership || removedCoopId < 1 || membership->coopId != removedCoopId) {
        return;
    }
    const CoopDataPtr coop = CoopData::GetCoopData(removedCoopId);
    if (!coop) {
        return;
    }
    // A typed line is no proof: only the server's own record of the co-op,
    // loaded afresh, can say that it is gone.
    const std::weak_ptr<CoopData> weak = coop;
    coop->CheckToLoadDataAndCallback(
        [weak, removedCoopId, onEnded = std::move(onEnded)] {
            const CoopDataPtr reloaded = weak.lock();
            const std::shared_ptr<Data>& now = CoopHouseBehaviour::data;
            if (!reloaded || !now || now->coopId != removedCoopId) {
                return;
            }
            const bool empty = reloaded->isRemoved || !reloaded->memberList || reloaded->memberList->empty();
            if (!empty) {
                return;
            }
            CoopData::RemoveUsersFromCoop(removedCoopId);
            // The reloaded record lists him no more: his own record leaves too.
            if (const UserPtr me = now->CurrentCoopUser(); me && me->coopId == removedCoopId) {
                me->roleRaw.clear();
                me->SetCoopId(0);
            }
            now->SyncFromCoopUser();
            if (CoopHouseBehaviour* house = House()) {
                house->UpdateHouseState();
            }
            if (onEnded) {
                onEnded();
            }
        },
        true, true);
}

// --- the house -------------------------------------------------------------------------

void CoopHouseBehaviour::Awake() { m_Transform = engine::Transform::Of(gameObject()); }

void CoopHouseBehaviour::OnDestroy() {
    // A house that goes with its scene no longer answers the registry.
    if (MapObjectsManager* manager = MapObjectsManager::Singleton(); manager != nullptr &&
                                                                      manager->coopHouseBehaviour.Get() == this) {
        manager->coopHouseBehaviour = nullptr;
    }
}

void CoopHouseBehaviour::InitializeContent() {
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        m_SkeletonUpdate = base->OnUpdateSkeletonAnimator.Subscribe([this] { UpdateAnimationOnUpdateSkeletonAnimator(); });
        base->InitializeContent();
    }
}

void CoopHouseBehaviour::isUnlocked(bool value) {
    const bool unlockedNow = value && !m_IsUnlockedValue;
    m_IsUnlockedValue = value;
    if (data) {
        UpdateHouseState();
    }
    if (unlockedNow) {
        // A running event greets the player as soon as his house opens.
        CoopEventBehaviour::Data::TryStartTutorial(false);
    }
}

void CoopHouseBehaviour::UpdateAnimationOnUpdateSkeletonAnimator() {
    BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get();
    engine::SkeletonAnimation* skeleton = base != nullptr ? base->skeletonAnimation.Get() : nullptr;
    if (skeleton != nullptr && skeleton->skeletonDataAsset()) {
        skeleton->Initialize(true);
    }
}

void CoopHouseBehaviour::UpdateHouseState() {
    const bool visiting = IsVisiting();
    bool hasCoop = false;
    if (visiting) {
        const UserPtr owner = VisitedUser();
        if (!owner) {
            UpdateAnimationOnUpdateSkeletonAnimator();
            RemoveCoopIcon();
            UpdateShieldState();
            return;
        }
        const CoopDataPtr coop = owner->coop();
        hasCoop = coop != nullptr;
        // A neighbour's co-op the player never looked at: its name and logo
        // are asked for, and the sign shows once they are here.
        if (coop && !coop->isLogoAndTitleInited) {
            const engine::Ref<CoopHouseBehaviour> self(this);
            coop->CheckToLoadBaseDataAndCallback([self] {
                if (CoopHouseBehaviour* house = self.Get()) {
                    house->UpdateCoopIcon();
                }
            });
        }
    } else {
        hasCoop = data && data->HasCoop();
    }
    UpdateAnimationOnUpdateSkeletonAnimator();
    if (!hasCoop) {
        RemoveCoopIcon();
        UpdateShieldState();
        return;
    }
    // A co-op loaded whole before this house stood (the load of the start
    // profile answers while the farm is still being placed) shows at once.
    const CoopDataPtr current = visiting ? nullptr : data->CurrentCoop();
    if (visiting || (state.info && state.info->m_CoopDataRecieved) || (current && current->isMembersInited)) {
        UpdateCoopIcon();
    } else if (const CoopDataPtr& coop = current) {
        const engine::Ref<CoopHouseBehaviour> self(this);
        coop->onCoopDataRecieved.push_back([self] {
            if (CoopHouseBehaviour* house = self.Get()) {
                house->UpdateCoopIcon();
            }
        });
    }
}

void CoopHouseBehaviour::UpdateCoopIcon() {
    if (IsVisiting()) {
        const UserPtr owner = VisitedUser();
        const CoopDataPtr coop = owner ? owner->coop() : nullptr;
        if (coop) {
            if (const auto sprite = coop->logo.sprite()) {
                CreateCoopIcon();
                if (engine::SpriteRenderer* sign = coopIcon.Get()) {
                    sign->SetSprite(sprite);
                }
            }
        }
    } else if (data && data->HasCoop()) {
        CreateCoopIcon();
        const CoopDataPtr coop = data->CurrentCoop();
        engine::SpriteRenderer* sign = coopIcon.Get();
        if (sign != nullptr && coop) {
            if (const auto sprite = coop->logo.sprite()) {
                sign->SetSprite(sprite);
            }
        }
    }
    UpdateShieldState();
}

void CoopHouseBehaviour::CreateCoopIcon() {
    if (coopIconObject) {
        return;
    }
    engine::GameObject* sign = BuildPart(*this, coopIconPrefab, coopIconPosition, coopIconScale);
    if (sign == nullptr) {
        engine::Log::Warning("co-op house: no logo sign template");
        return;
    }
    coopIconObject = sign;
    coopIcon = sign->GetComponentInChildren<engine::SpriteRenderer>(true);
    if (engine::SpriteRenderer* renderer = coopIcon.Get()) {
        static const int kHorizontalSkew = engine::Material::PropertyToID("_HorizontalSkew");
        renderer->material()->SetFloat(kHorizontalSkew, kLogoSkew);
    }
}

void CoopHouseBehaviour::RemoveCoopIcon() {
    if (engine::GameObject* sign = coopIconObject.Get()) {
        engine::Object::Destroy(sign);
    }
    coopIconObject = nullptr;
    coopIcon = nullptr;
}

void CoopHouseBehaviour::CreateShield() {
    if (messageShield) {
        return;
    }
    engine::GameObject* shield = BuildPart(*this, shieldPrefab, shieldPosition, 1.0f);
    if (shield == nullptr) {
        engine::Log::Warning("co-op house: no shield template");
        return;
    }
    if (auto* picture = shield->GetComponentInChildren<engine::SpriteRenderer>(true); picture != nullptr &&
                                                                                    !picture->sprite()) {
        picture->SetSprite(MainManagerSprites::LoadSpriteOutmap(kShieldPicture));
    }
    messageShield = shield;
}

void CoopHouseBehaviour::RemoveShield() {
    if (engine::GameObject* shield = messageShield.Get()) {
        engine::Object::Destroy(shield);
    }
    messageShield = nullptr;
}

int CoopHouseBehaviour::ShieldCount() {
    const UserPtr user = data ? data->CurrentCoopUser() : nullptr;
    if (!user) {
        return 0;
    }
    int count = 0;
    const CoopDataPtr coop = user->coopId >= 1 ? user->coop() : nullptr;
    if (!coop) {
        // Invitations from co-ops that still exist.
        for (const CoopDataPtr& invitation : user->inboxList) {
            if (invitation && !invitation->isRemoved) {
                ++count;
            }
        }
        return count;
    }
    // An event announcement the player has not looked at yet: the current
    // event's and, when the server named a different one, the next event's.
    const auto& userInfo = MainManager::myUserInfo;
    const std::string seenEid = userInfo != nullptr ? userInfo->coop_event_announce_last_eid : std::string();
    const auto unseenAnnouncement = [&seenEid](const CoopEventBehaviour::DataPtr& event) {
        return event != nullptr && event->id != seenEid &&
               event->state() == CoopEventBehaviour::EventState::Announcing;
    };
    const CoopEventBehaviour::DataPtr& current = CoopEventBehaviour::data;
    const CoopEventBehaviour::DataPtr& next = CoopEventBehaviour::nextData;
    if (unseenAnnouncement(current)) {
        ++count;
    }
    if (next != current && unseenAnnouncement(next)) {
        ++count;
    }
    if (current != nullptr && CoopEventBehaviour::hasReward()) {
        ++count;
    }
    const UserRole::Ptr role = user->role();
    if (role && role->canInvite() && state.info && coop->memberCount() < state.info->maxMemberCount) {
        count += static_cast<int>(coop->joinList.size());
    }
    if (const auto found = coop->requestDictionary.find(user->uid); found != coop->requestDictionary.end()) {
        if (found->second && found->second->donatedCount > found->second->collectedCount) {
            ++count;
        }
    }
    return count;
}

void CoopHouseBehaviour::UpdateShieldState() {
    if (!IsVisiting() && ShieldCount() > 0) {
        CreateShield();
    } else {
        RemoveShield();
    }
}

// --- the tap ----------------------------------------------------------------------------

namespace {

void ShowCoopWindow() {
    if (UIManager* ui = UIManager::Singleton()) {
        ui->Show(kCoopWindow);
    }
}

}  // namespace

void CoopHouseBehaviour::HandleClick() {
    if (IsVisiting()) {
        const UserPtr owner = VisitedUser();
        const CoopDataPtr coop = owner ? owner->coop() : nullptr;
        if (!coop) {
            return;
        }
        const std::weak_ptr<CoopData> weak = coop;
        coop->CheckToLoadDataAndCallback(
            [weak] {
                if (const CoopDataPtr loaded = weak.lock()) {
                    CoopInfoNeighborUIBehavior::Set(loaded);
                }
            },
            false, false);
        return;
    }
    const UserRole::Ptr role = data ? data->CurrentRole() : nullptr;
    if (!role || data->coopId <= 0 || !role->canInvite()) {
        ShowCoopWindow();
        return;
    }
    // Those who take in new members see the co-op as it is now; one refresh
    // at a time.
    if (m_IsRefreshingCoop) {
        return;
    }
    m_IsRefreshingCoop = true;
    const engine::Ref<CoopHouseBehaviour> self(this);
    WWWManager::Singleton().preloadCoopData(std::to_string(data->coopId), [self] {
        if (CoopHouseBehaviour* house = self.Get()) {
            house->m_IsRefreshingCoop = false;
        }
        ShowCoopWindow();
    });
    StartRoutine(EndRefreshWait());
}

engine::Routine CoopHouseBehaviour::EndRefreshWait() {
    // The refresh's callback is dropped when the level-up window comes
    // meanwhile; the house must not stay deaf to taps for it.
    co_await engine::WaitForSeconds(kRefreshWait);
    co_await engine::WaitFrames(2);
    m_IsRefreshingCoop = false;
}

std::optional<UnlockUIBehaviour::Info> CoopHouseBehaviour::UnlockRequirement() {
    return state.info ? state.info->unlock : std::nullopt;
}
