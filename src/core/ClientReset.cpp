#include "src/core/ClientReset.h"

#include "engine/net/HttpClient.h"
#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/adventure/map/AdventureBombManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopUnlockedAddRequestUIBehaviour.h"
#include "src/core/ExpeditionSceneSwitcher.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/features/quests/PerkManager.h"
#include "src/features/social/ChoosenUserAvatarData.h"
#include "src/features/social/ParcelOpenUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/NoInternetUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/SocketConnectionManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/TimezoneConfig.h"
#include "src/net/api/WWWManager.h"
#include "src/net/local/LocalServer.h"
#include "src/outmap/CaptainsClubManager.h"
#include "src/outmap/FishingSpotBehaviour.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/services/AudioManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"
#include "src/ui/UIManager.h"

void ClientReset::ResetAll() {
    // Requests first: a transfer still running must not answer into the
    // fresh state.
    WWWRequestManager::ForgetAllRequests();
    engine::HttpClient::ResetStaticParams();
    NotInClient::ResetStaticParams();

    // The request layer (with the resend queue, the connectivity and the
    // maintenance checks and their windows' tunables) and the facade.
    WWWRequestManager::ResetStaticParams();
    NoInternetUIBehaviour::ResetStaticParams();
    WWWManager::ResetStaticParams();
    TimezoneConfig::ResetStaticParams();
    LocalServer::ResetStaticParams();
    SocketConnectionManager::ResetStaticParams();
    ProfileManager::ResetStaticParams();
    TimeManager::ResetStaticParams();

    // The farm root: its own state, the catalogue (with the item registry,
    // the limits and the grass), the bundles, sprites and the player records.
    MainManager::ResetStaticParams();

    ExpeditionSceneSwitcher::ResetStaticParams();
    UIManager::ResetStaticParams();
    AudioManager::ResetStaticParams();
    TextUtil::ResetStaticParams();
    LocalizationManager::ResetStaticParams();
    StoragesManager::ResetStaticParams();
    TutorialManager::ResetStaticParams();
    PerkManager::ResetStaticParams();
    // A fresh process has no avatar table either (a restart keeps it).
    ChoosenUserAvatarData::ResetStaticParams();
    ParcelOpenUIBehaviour::ResetStaticParams();
    CoopChatUIBehaviour::ResetStaticParams();
    CoopHouseBehaviour::ResetStaticParams();
    CoopEventBehaviour::ResetStaticParams();
    CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem::ResetStaticParams();
    FishingSpotBehaviour::Info::ResetStaticParams();
    CaptainsClubManager::ResetStaticParams();
    SanctuaryManager::ResetStaticParams();
    OutmapSeasonEventType1Behaviour::ResetStaticParams();
    OutmapSeasonEventType2Behaviour::ResetStaticParams();
    Adventures::AdventureMainManager::ResetStaticParams();
    Adventures::AdventureBombManager::ResetStaticParams();
    Adventures::AdventureCompetitionEventManager::ResetStaticParams();
}
