#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/net/Crypto.h"
#include "engine/net/Url.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/local/LocalServer.h"
#include "src/net/api/TimezoneConfig.h"
#include "src/net/api/WWWManager.h"
#include "src/services/SplitText.h"
#include "src/ui/UIManager.h"

// Small pieces that several request families of the facade share; only the
// facade's own sources include this.
namespace WWWManagerHelpers {

inline std::string ServerFileUrl(std::string_view file) {
    std::string url = WWWRequestManager::URL_DOMAIN;
    url += MainManager::VERSION_CODE_URL;
    url += '/';
    url += file;
    return url;
}

// A value as it goes into a request's query; three request families
// encode theirs with it.
inline std::string Enc(const std::string& text) { return engine::Url::Encode(text); }

inline std::string TimeStamp() { return engine::Crypto::DoubleToText(TimeManager::currentTime()); }

inline std::vector<std::string> SplitUnderscore(const std::string& id) { return services::SplitText(id, '_'); }

inline std::string JoinWith(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            out += separator;
        }
        out += parts[i];
    }
    return out;
}

// Local calendar date of the device.
inline std::tm LocalDate() {
    const double local = engine::Clock::UnixNow() + engine::Clock::LocalOffsetSeconds();
    const auto seconds = static_cast<std::time_t>(std::floor(local));
    std::tm date{};
    gmtime_r(&seconds, &date);
    return date;
}

inline bool IsLevelUpWindowCurrent() {
    const UIManager* ui = UIManager::Singleton();
    return ui != nullptr && ui->IsCurrentWindowLevelUp();
}

inline void HoldMovings(const std::vector<std::uint64_t>& movings) {
    for (const std::uint64_t moving : movings) {
        MovingObjectBehaviour::SetEndMove(moving, false);
    }
}

// The farm has the type-1 season event building and its event runs with the
// reward not yet collected: the requests that count for it say so.
inline bool SeasonEventType1Runs() {
    const MapObjectsManager* objects = MapObjectsManager::Singleton();
    return objects != nullptr && objects->seasonEventType1 &&
           OutmapSeasonEventType1Behaviour::IsEventActiveAndNotCollected();
}

inline WWWManager::PostmanDay CurrentPostmanDay() {
    if (!PostmanBehaviour::IsActiveCompetition()) {
        return {};
    }
    WWWManager::PostmanDay values;
    if (const auto& data = PostmanBehaviour::m_CompetitionData) {
        values.eid = data->eid;
        if (const auto item = data->GetCurrentItem()) {
            values.day = item->dayIndex;
        }
    }
    values.zone = TimezoneConfig::ZonePositiveOrZero();
    return values;
}

inline WWWManager::Callback ActionThenCommon(WWWManager::Callback action) {
    return [action](const engine::JSONNode& answer) {
        if (action) {
            action(answer);
        }
        WWWManager::CallbackBase(answer);
    };
}

inline std::string SlotNumber(int index) { return std::to_string(index + 1); }

inline void ChangeLocalInventory(const std::string& id, int count) {
    LocalServer::init();
    LocalServer::inventory->change(id, count);
}

inline WWWManager::Values WithRuby(WWWManager::Values values, bool bought) {
    if (bought) {
        values.insert(values.end(), {"by_ruby", "1"});
    }
    return values;
}

inline WWWManager::Action NullTo(WWWManager::Callback callback) {
    return [callback] {
        if (callback) {
            callback(engine::JSONNode(nullptr));
        }
    };
}

// The local copy gives up what a delivery took when its answer was lost:
// bought deliveries never take more than the copy holds.
inline void TakeDelivered(const MainManager::Item& item, bool bought) {
    if (!bought) {
        ChangeLocalInventory(item.name_id, -item.amount());
        return;
    }
    if (const auto held = LocalPlayerInventory::ItemCount(item.name_id)) {
        ChangeLocalInventory(item.name_id, -std::min(item.amount(), *held));
    }
}

}  // namespace WWWManagerHelpers
