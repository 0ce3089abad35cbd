#pragma once

// Timed offer packs and looks the pack window's tests open the window with:
// their sub-packs are store products the stand-in's catalogue prices and its
// store sells, their body the world's.
#include <memory>
#include <string>

#include "engine/data/JSONNode.h"
#include "src/bank/OfferWithTimerManager.h"

namespace offer_pack_test {

using Pack = std::shared_ptr<OfferWithTimerManager::PackData>;

inline constexpr const char* kBody = "OfferPackWithTimerPrefab";

// A pack of `subPacks` (up to three) of store products the stand-in sells,
// due a minute ago, never started, with a bonus of rubies and coins.
inline Pack MakePack(int subPacks, double now, double time = 3600) {
    std::string info = R"({"template_id": "test_pack", "time": )" + std::to_string(static_cast<long long>(time)) +
                       R"(, "bonus": {"items": [{"name": "ruby", "count": 25}, {"name": "coins", "count": 700}]})";
    const char* offers[] = {
        R"("offer_1": {"offer_id": "promo_ruby_1", "items": [{"name": "coins", "count": 300}, {"name": "ruby", "count": 10}], "discount": 30})",
        R"("offer_2": {"offer_id": "promo_ruby_2", "items": [{"name": "coins", "count": 900}], "discount": 50})",
        R"("offer_3": {"offer_id": "promo_ruby_3", "items": [{"name": "ruby", "count": 120}], "discount": 60})",
    };
    for (int i = 0; i < subPacks && i < 3; ++i) {
        info += std::string(", ") + offers[i];
    }
    info += "}";
    const std::string text = R"({"info": )" + info + R"(, "date": {"ts": )" +
                             std::to_string(static_cast<long long>(now) - 60) + R"(, "ts_end": )" +
                             std::to_string(static_cast<long long>(now) + 86400) + "}}";
    auto pack = std::make_shared<OfferWithTimerManager::PackData>(engine::JSONNode::Parse(text), engine::JSONNode());
    pack->showInterval = 600;
    OfferWithTimerManager::AddPack(pack);
    return pack;
}

inline OfferWithTimerManager::WindowConfig MakeLook(const std::string& extra = R"("window_scale": 1)") {
    const std::string text = R"({"icon": "offer_pack_gift", "locale": {"title": "OFFER_WITH_TIMER_WINDOW_PACK_TITLE",
        "desc_for_bonus": "OFFER_WITH_TIMER_WINDOW_BONUS_DESC", "bonus_title": "OFFER_WITH_TIMER_WINDOW_BONUS_TITLE",
        "price": "OFFER_WITH_TIMER_WINDOW_PRICE"}, "min_screen_size": 0, )" +
                             extra + "}";
    return OfferWithTimerManager::WindowConfig(engine::JSONNode::Parse(text), kBody);
}

}  // namespace offer_pack_test
