#include <algorithm>
#include <cstddef>
#include <numeric>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"
#include "src/services/JSONUtilities.h"

namespace {

using SpinRewards = OutmapFortuneWheelBehaviour::WheelSpinRewardsData;

// A slot per degree at most: the count is configuration, and the table is
// allocated by it.
constexpr int kMaxSlots = 360;

// A uniform position in [0, count); callers make sure count is above 0.
std::size_t Draw(std::size_t count, std::mt19937& generator) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(generator);
}

// From the list's length down to 2, each entry swapped with one drawn at or before it.
void Shuffle(std::vector<int>& list, std::mt19937& generator) {
    for (std::size_t k = list.size(); k >= 2; --k) {
        std::swap(list[Draw(k, generator)], list[k - 1]);
    }
}

void Erase(std::vector<int>& list, int value) {
    const auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) {
        list.erase(it);
    }
}

bool Contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

// The slots around the wheel: slot n - 1 and slot 0 touch.
struct Ring {
    int n;
    int Left(int c) const { return c == 0 ? n - 1 : c - 1; }
    int Right(int c) const { return c == n - 1 ? 0 : c + 1; }

    // How many of c's neighbours are still candidates (each counted once
    // on a wheel too small for two of them).
    std::size_t RewardNeigborIndicesBlock(int c, const std::vector<int>& candidates) const {
        const int left = Left(c);
        const int right = Right(c);
        std::size_t count = 0;
        if (left != c && Contains(candidates, left)) {
            ++count;
        }
        if (right != c && right != left && Contains(candidates, right)) {
            ++count;
        }
        return count;
    }
};

// One layout attempt's slot table and free slots.
struct Attempt {
    Ring ring;
    std::vector<int> table;
    std::vector<int> free;

    void AddRewardToIndices(int entry, int slot, std::vector<int>& candidates) {
        table[static_cast<std::size_t>(slot)] = entry;
        Erase(free, slot);
        Erase(candidates, slot);
    }
    // The neighbours leave the candidates, not the free slots.
    void AddRewardToIndicesAndBlockNeigborIndices(int entry, int slot, std::vector<int>& candidates) {
        AddRewardToIndices(entry, slot, candidates);
        Erase(candidates, ring.Left(slot));
        Erase(candidates, ring.Right(slot));
    }

    // Each entry on a candidate whose neighbours then leave the candidates,
    // so no two entries of the list touch. A candidate is drawn only among
    // those that leave room for the entries still to come: the same draw as
    // redrawing until one does, but it ends when none does.
    bool TrySortRubyInWheel(const std::vector<int>& list, std::vector<int>& candidates) {
        std::vector<int> passing;
        for (std::size_t e = 0; e < list.size(); ++e) {
            const std::size_t remaining = list.size() - e;
            if (candidates.size() < remaining) {
                return false;
            }
            passing.clear();
            for (const int c : candidates) {
                if (remaining < 2 || candidates.size() - ring.RewardNeigborIndicesBlock(c, candidates) >= remaining) {
                    passing.push_back(c);
                }
            }
            if (passing.empty()) {
                return false;
            }
            const int slot = passing[Draw(passing.size(), generator())];
            AddRewardToIndicesAndBlockNeigborIndices(list[e], slot, candidates);
        }
        return true;
    }

    // Each entry on any candidate.
    bool TrySortOtherInWheel(const std::vector<int>& list, std::vector<int>& candidates) {
        for (std::size_t e = 0; e < list.size(); ++e) {
            if (candidates.size() < list.size() - e) {
                return false;
            }
            AddRewardToIndices(list[e], candidates[Draw(candidates.size(), generator())], candidates);
        }
        return true;
    }

    std::mt19937* rng = nullptr;
    std::mt19937& generator() { return *rng; }
};

}  // namespace

SpinRewards::WheelSpinRewardsData(const engine::JSONNode* node, int order) : orderInList(order) {
    if (node != nullptr) {
        SetRewards(*node);
    }
}

void SpinRewards::UpdateDataFromProfile(const engine::JSONNode& node) {
    if (node.Exists() && !node.IsNull() && !isRewardsInited) {
        SetRewards(node);
    }
}

void SpinRewards::SetRewards(const engine::JSONNode& node) {
    baseRewardList.clear();
    // A prize is always one of this spin's own stacks: one kept from stacks
    // read before would name a stack the wheel no longer holds.
    rewardItem = nullptr;
    if (node.HasKey("items")) {
        for (const auto& [unused, element] : node["items"].Children()) {
            baseRewardList.push_back(std::make_shared<MainManager::Item>(element, "sname", "count"));
        }
    }
    if (node.HasKey("win_item")) {
        const int w = JSONUtilities::GetIntFromJson(node, "win_item", -1);
        if (w >= 1 && static_cast<std::size_t>(w) <= baseRewardList.size()) {
            rewardItem = baseRewardList[static_cast<std::size_t>(w - 1)];
        }
    }
    if (!isRewardsShuffled && !baseRewardList.empty() && rewardItem != nullptr) {
        ShuffleRewards();
    }
    isRewardsInited = true;
}

void SpinRewards::ShuffleRewards() {
    std::vector<Kind> kinds;
    kinds.reserve(baseRewardList.size());
    int keep = -1;
    for (std::size_t s = 0; s < baseRewardList.size(); ++s) {
        const Stack& stack = baseRewardList[s];
        kinds.push_back(stack != nullptr ? KindOf(stack->name_id) : Kind::Other);
        if (stack != nullptr && stack == rewardItem) {
            keep = static_cast<int>(s);
        }
    }
    const OutmapFortuneWheelBehaviour::Info& info = OutmapFortuneWheelBehaviour::info();
    const Layout layout = LayOut(kinds, info.rewardCountInWheel, info.rubyIgnoredIndices, rng(), keep);
    rewardList.clear();
    rewardList.reserve(layout.slots.size());
    for (const int position : layout.slots) {
        const bool held = position >= 0 && static_cast<std::size_t>(position) < baseRewardList.size();
        rewardList.push_back(held ? baseRewardList[static_cast<std::size_t>(position)] : nullptr);
    }
    isRewardsShuffled = true;
}

std::mt19937& SpinRewards::rng() {
    static std::mt19937 generator;
    return generator;
}

SpinRewards::Kind SpinRewards::KindOf(const std::string& nameId) {
    if (nameId == "ruby") {
        return Kind::Ruby;
    }
    if (nameId == "coins") {
        return Kind::Coins;
    }
    return Kind::Other;
}

SpinRewards::Layout SpinRewards::LayOut(const std::vector<Kind>& kinds, int slotCount, const std::vector<int>& ignored,
                                        std::mt19937& generator, int keep) {
    Layout layout;
    if (slotCount <= 0) {
        layout.spread = false;
        if (!kinds.empty()) {
            engine::Log::Warning("fortune wheel: no slots for ", kinds.size(), " stacks; none laid out");
        }
        return layout;
    }
    if (slotCount > kMaxSlots) {
        engine::Log::Warning("fortune wheel: ", slotCount, " slots configured; ", kMaxSlots, " laid out");
        slotCount = kMaxSlots;
    }
    const auto n = static_cast<std::size_t>(slotCount);
    std::vector<int> positions(kinds.size());
    std::iota(positions.begin(), positions.end(), 0);
    if (positions.size() > n) {
        engine::Log::Warning("fortune wheel: ", positions.size(), " stacks for ", n, " slots; ", positions.size() - n,
                             " dropped");
        positions.resize(n);
        // The prize stays on the wheel, or the spin could not land on it.
        if (keep >= 0 && static_cast<std::size_t>(keep) >= n && static_cast<std::size_t>(keep) < kinds.size()) {
            positions.back() = keep;
        }
    }

    std::vector<int> rubies;
    std::vector<int> coins;
    std::vector<int> others;
    for (const int position : positions) {
        switch (kinds[static_cast<std::size_t>(position)]) {
            case Kind::Ruby: rubies.push_back(position); break;
            case Kind::Coins: coins.push_back(position); break;
            case Kind::Other: others.push_back(position); break;
        }
    }
    Shuffle(rubies, generator);
    Shuffle(coins, generator);
    Shuffle(others, generator);

    std::vector<int> slots(n);
    std::iota(slots.begin(), slots.end(), 0);
    std::vector<int> allowed;
    for (const int slot : slots) {
        if (!Contains(ignored, slot)) {
            allowed.push_back(slot);
        }
    }

    Attempt attempt{Ring{slotCount}, {}, {}, &generator};
    const auto begin = [&] {
        attempt.table.assign(n, -1);
        attempt.free = slots;
    };
    for (int tried = 1; tried <= kMaxLayoutAttempts; ++tried) {
        layout.attempts = tried;
        begin();
        bool placed = false;
        if (rubies.empty()) {
            std::vector<int> candidates = attempt.free;
            placed = attempt.TrySortOtherInWheel(coins, candidates) && attempt.TrySortOtherInWheel(others, attempt.free);
        } else {
            std::vector<int> candidates = allowed;
            placed = attempt.TrySortRubyInWheel(rubies, candidates);
            if (placed) {
                std::vector<int> spare = attempt.free;
                placed = attempt.TrySortRubyInWheel(coins, spare) && attempt.TrySortOtherInWheel(others, attempt.free);
            }
        }
        if (placed) {
            layout.slots = std::move(attempt.table);
            return layout;
        }
    }

    // No spread layout exists or none was found: every stack still gets a
    // slot, rubies off the ignored slots while there is room for them there.
    engine::Log::Warning("fortune wheel: no spread layout of ", rubies.size(), " ruby and ", coins.size(),
                         " coin stacks on ", n, " slots after ", kMaxLayoutAttempts, " attempts; laid out plainly");
    layout.spread = false;
    begin();
    std::vector<int> rubySlots = allowed.size() >= rubies.size() ? allowed : attempt.free;
    attempt.TrySortOtherInWheel(rubies, rubySlots);
    attempt.TrySortOtherInWheel(coins, attempt.free);
    attempt.TrySortOtherInWheel(others, attempt.free);
    layout.slots = std::move(attempt.table);
    return layout;
}
