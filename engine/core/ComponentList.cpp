#include "engine/core/ComponentList.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

void ComponentList::Add(Component* component, std::size_t& slot) {
    if (slot != kNoSlot && At(slot) == component) {
        return;
    }
    const std::uint64_t serial = component->serial_;
    if (serial < latestSerial_ && !outOfOrder_) {
        outOfOrder_ = true;
        orderedEnd_ = entries_.size();
    }
    latestSerial_ = std::max(latestSerial_, serial);
    slot = entries_.size();
    entries_.push_back({component, &slot, serial});
}

void ComponentList::Remove(const Component* component, std::size_t& slot) {
    // The component checks its own entry: after a reset of the list a stale
    // slot may name another component's.
    if (slot < entries_.size() && entries_[slot].component == component) {
        entries_[slot].component = nullptr;
        entries_[slot].slot = nullptr;
        ++holes_;
    }
    slot = kNoSlot;
}

void ComponentList::Compact() {
    if (holes_ == 0 && !outOfOrder_) {
        return;
    }
    if (outOfOrder_) {
        // Only the entries added since the order broke need sorting; the rest
        // is merged with them in one pass, not sorted again.
        const auto bySerial = [](const Entry& a, const Entry& b) { return a.serial < b.serial; };
        const auto ordered = entries_.begin() + static_cast<std::ptrdiff_t>(orderedEnd_);
        std::sort(ordered, entries_.end(), bySerial);
        std::inplace_merge(entries_.begin(), ordered, entries_.end(), bySerial);
        outOfOrder_ = false;
    }
    if (holes_ > 0) {
        std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
        holes_ = 0;
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        *entries_[i].slot = i;
    }
}

void ComponentList::Clear() {
    for (Entry& e : entries_) {
        if (e.slot != nullptr) {
            *e.slot = kNoSlot;
        }
    }
    entries_.clear();
    holes_ = 0;
    latestSerial_ = 0;
    outOfOrder_ = false;
    orderedEnd_ = 0;
}

}  // namespace engine
