#pragma once

#include <vector>

namespace Adventures {

// An order board: 1 or 0 per order, done or not.
class IAdventureObjectOrders {
public:
    virtual ~IAdventureObjectOrders() = default;
    virtual void SetProgress(const std::vector<int>& progress) = 0;
    virtual std::vector<int> GetProgress() const = 0;
};

}  // namespace Adventures
