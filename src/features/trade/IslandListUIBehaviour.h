#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/ui/BaseUIBehaviour.h"

class IslandListElementUIBehaviour;

// The chart of the six trade islands, opened at the island harbour: an open
// island sails there, a chained one explains its level or, once the level is
// reached, opens the unlock window; a paid unlock brings the chart back and
// the chains fall.
class IslandListUIBehaviour : public engine::Component,
                              public BaseUIBehaviour::IPreInitialize,
                              public BaseUIBehaviour::IInitialize {
public:
    // The component on the registry's island list window, or null.
    static IslandListUIBehaviour* Current();

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    // The row of the island with that server id, or null.
    IslandListElementUIBehaviour* GetElementById(std::string_view id) const;
    // Every row bound again to its island.
    void BindRows();
    void Hide();

    std::vector<engine::Ref<IslandListElementUIBehaviour>> m_Elements;
    engine::Ref<BaseUIBehaviour> baseUI;

private:
    bool m_Bound = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
