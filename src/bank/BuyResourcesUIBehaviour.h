#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "src/core/Item.h"

// The window that sells missing items for rubies (bank, offers and ads). Its
// prices and buttons come with the bank subsystem; today it records what it
// was filled with and keeps the two actions so a caller can run them.
class BuyResourcesUIBehaviour : public engine::Component {
public:
    struct Filling {
        std::string header;
        std::string description;
        MainManager::Item item;
        std::function<void()> OnBuy;
        std::function<void()> OnBack;
        bool isMerged = false;
        std::string buyButtonTextFormat;
        bool useMovings = false;
    };

    void Set(std::string header, std::string description, const MainManager::Item& item, std::function<void()> OnBuy,
             std::function<void()> OnBack, bool isMerged, std::string buyButtonTextFormat, bool useMovings) {
        fillings.push_back({std::move(header), std::move(description), item, std::move(OnBuy), std::move(OnBack),
                            isMerged, std::move(buyButtonTextFormat), useMovings});
    }

    std::vector<Filling> fillings;
};
