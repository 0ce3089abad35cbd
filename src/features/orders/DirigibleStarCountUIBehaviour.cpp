/*
 * Shows how many of each upgrade flag the player holds, one cell per kind. Setup runs once: it
 * makes sure the body exists, gathers the cells under the window and hooks the window's
 * ShowAction. Each show then rereads the counts. Cells and kinds are paired by position alone, so
 * the child order has to follow upgradeTypeList.
 */
#include "src/features/orders/DirigibleStarCountUIBehaviour.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/features/orders/DirigibleWindowLook.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"

void DirigibleStarCountUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!titleText) {
        DirigibleWindowLook::BuildStarCount(*this, window);
    }
}

void DirigibleStarCountUIBehaviour::Initialize(BaseUIBehaviour& window) {
    if (m_Bound) {
        return;
    }
    m_Bound = true;
    // The cells must exist before the search below. If PreInitialize already ran, its titleText
    // test keeps the body from being built twice.
    PreInitialize(window);
    m_Elements.clear();
    for (ItemCountElementUIBehaviour* cell : window.gameObject().GetComponentsInChildren<ItemCountElementUIBehaviour>(true)) {
        m_Elements.emplace_back(cell);
    }
    const engine::Ref<DirigibleStarCountUIBehaviour> self(this);
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (DirigibleStarCountUIBehaviour* owner = self.Get()) {
            owner->OnShow();
        }
    }));
    BuiltInLook::SetText(titleText.Get(), LocalizationManager::GetText("DIRIGIBLE_FLAGS_COUNT_WINDOW_TITLE"));
    BuiltInLook::SetText(descText.Get(), LocalizationManager::GetText("DIRIGIBLE_FLAGS_COUNT_WINDOW_DESCRIPTION"));
}

void DirigibleStarCountUIBehaviour::OnShow() {
    const auto& types = BaseProductionBehaviour::upgradeTypeList;
    for (std::size_t i = 0; i < m_Elements.size(); ++i) {
        ItemCountElementUIBehaviour* widget = m_Elements[i].Get();
        if (widget == nullptr) {
            continue;
        }
        // Stays empty for a cell past the end of the list or a kind without a flag name; the cell
        // then receives nullopt rather than keeping its last item.
        std::optional<MainManager::Item> shown;
        if (i < types.size()) {
            const auto found = BaseProductionBehaviour::upgradeTypeStaticValuesDict.find(types[i]);
            if (found != BaseProductionBehaviour::upgradeTypeStaticValuesDict.end() && !found->second.flagSname.empty()) {
                const std::string& flag = found->second.flagSname;
                shown = MainManager::Item(flag, ProfileManager::ItemCount(flag));
            }
        }
        widget->SetItem(shown);
    }
}
