#pragma once

#include <memory>

#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/ui/BaseWindowUIBehaviour.h"

class CoopInfoNeighborPrefabUIBehavior;

// The window with the co-op of the neighbour whose farm the player visits
// (UIManager::coopInfoNeighborUI), opened by that farm's co-op house. Its
// body is the template "CoopInfoNeighborPrefabUI", loaded the first time the
// window is asked for and kept.
class CoopInfoNeighborUIBehavior : public BaseWindowUIBehaviour {
public:
    static constexpr const char* kTemplate = "CoopInfoNeighborPrefabUI";

    CoopInfoNeighborUIBehavior() { prefabName = kTemplate; }

    // The registry's window, or null.
    static CoopInfoNeighborUIBehavior* Current();
    // Shows the co-op, whose members are loaded already; nothing unless the
    // player visits another farm.
    static void Set(const std::shared_ptr<CoopHouseBehaviour::CoopData>& coop);

    void Initialize(BaseUIBehaviour& window) override;
    void EndInitializePrefabWindow() override;
    void OnStartShow() override;
    void OnEndShow() override {}
    void CloseWindow() { Close(); }
    void Hide() { Close(); }

    CoopInfoNeighborPrefabUIBehavior* mainPrefabWindow() const;
    bool isPrefabsInited() const { return mainPrefabWindow() != nullptr; }

    std::shared_ptr<CoopHouseBehaviour::CoopData> windowData;

private:
    void FillBody();
};
