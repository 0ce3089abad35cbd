#pragma once

#include <memory>
#include <functional>
#include <optional>
#include <string>

#include "engine/data/JSONNode.h"
#include "src/core/Item.h"
#include "src/core/MainManager.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"

namespace engine {
class RawImage;
class Text;
}  // namespace engine

// The newspaper (trade islands and market); answers neutrally until that subsystem is built.
class NewspaperUIBehaviour {
public:
    static void InitParams(const engine::JSONNode& windowConfig);
    static std::optional<UnlockUIBehaviour::Info> UnlockRequirement();
    static void ResetStaticParams();

    // One offer of the newspaper, or the player whose farm is being visited:
    // whose stand the friend's stand window shows.
    struct Data {
        Data() = default;
        // A player named and pictured by the caller (the visited player).
        Data(const std::string& uid, const std::string& username, const engine::RawImage* image);

        MainManager::Item item{"", 0};
        MainManager::Item cost{"coins", 0};
        // The seller's slot, counted from 0.
        int order_id = -1;
        // The slot's advertisement as offered; a slot re-advertised since is another offer.
        int promo = 0;
        std::shared_ptr<MainManager::UserData> userData;

        // The record's uid; none without a record.
        std::optional<std::string> GetUID() const;
        void SetUserInfo(engine::Text* nameText, engine::RawImage* avatar, std::function<void()> callback = {},
                         std::optional<std::string> nameKey = std::nullopt) const;
        void UnsetUserInfo(engine::Text* nameText, engine::RawImage* avatar) const;

        bool isSoldOut() const { return m_IsSoldOut; }
        void isSoldOut(bool value) { m_IsSoldOut = value; }

        // The entry of the player being visited; none while no visit runs.
        static std::shared_ptr<Data> visitingData();

    private:
        bool m_IsSoldOut = false;
    };
};
