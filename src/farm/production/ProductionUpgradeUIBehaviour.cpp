/*
 * Runs the window that offers a building's upgrades. Initialize finds or builds the row of upgrade
 * cards and connects the back button; Set then gives each card its record and its callbacks. A
 * card takes the price itself and calls back: a purchase goes to OnClickUpgrade, which records it
 * in the shared upgrade data, and a failed one goes to OnTryToUpgrade, which sends the player to
 * the help. Both end in Close, which hides the window.
 */
#include "src/farm/production/ProductionUpgradeUIBehaviour.h"

#include <cstddef>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/farm/production/ProductionUpgradeElementUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/services/LocalizationManager.h"

namespace {

constexpr std::size_t kElements = 3;
constexpr float kElementSpacing = 220.f;

}  // namespace

void ProductionUpgradeUIBehaviour::PreInitialize(BaseUIBehaviour& window) { baseUI = &window; }

void ProductionUpgradeUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // Initialising again updates the window reference but must not subscribe to the back button a
    // second time or build a second row.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    // A panel assigned beforehand is used as it is; the body is built only when there is none.
    if (!elementPanel) {
        BuildBody(window);
    }
    m_Elements.clear();
    if (engine::GameObject* panel = elementPanel.Get()) {
        for (engine::GameObject* child : panel->children()) {
            // Children without the card component are skipped, so decorations in the panel do not
            // shift the match between cards and upgrade types in Set.
            if (auto* element = child->GetComponent<ProductionUpgradeElementUIBehaviour>()) {
                m_Elements.emplace_back(element);
            }
        }
    }
    const engine::Ref<ProductionUpgradeUIBehaviour> self(this);
    if (engine::Button* back = window.backButton.Get()) {
        m_Subscriptions.push_back(back->onClick().Subscribe([self] {
            ProductionUpgradeUIBehaviour* upgrade = self.Get();
            if (upgrade == nullptr) {
                return;
            }
            // The action is taken out before it runs, so it cannot run twice even if it leads back
            // to this handler.
            if (auto action = std::exchange(upgrade->OnBack, nullptr)) {
                action();
            }
            upgrade->Close();
        }));
    }
}

// What the window's author gives it when the scene brings no body: a header
// and three upgrade elements in a row.
void ProductionUpgradeUIBehaviour::BuildBody(BaseUIBehaviour& window) {
    engine::GameObject& root = window.gameObject();
    if (!headerText) {
        engine::GameObject* header = root.CreateChild("Header");
        engine::RectTransform& rect = *engine::RectTransform::Of(*header);
        rect.SetSizeDelta(engine::Vector2{600, 50});
        rect.SetAnchoredPosition(engine::Vector2{0, 180});
        headerText = header->AddComponent<engine::Text>();
        headerText->SetFontSize(28);
        headerText->SetAlignment(engine::TextAnchor::MiddleCenter);
    }
    engine::GameObject* row = root.CreateChild("Upgrades");
    engine::RectTransform::Of(*row)->SetSizeDelta(engine::Vector2{680, 280});
    elementPanel = row;
    for (std::size_t i = 0; i < kElements; ++i) {
        // Subtracting 1 centres the row of three: indexes 0, 1 and 2 land at x = -220, 0 and 220.
        ProductionUpgradeElementUIBehaviour::Create(*row, (static_cast<float>(i) - 1.f) * kElementSpacing);
    }
}

void ProductionUpgradeUIBehaviour::Set(const std::string& productionNameId,
                                       std::shared_ptr<BaseProductionBehaviour::UpgradeInfo> data) {
    // The loop below walks m_Elements, which is empty until Initialize has run, so the window is
    // asked to check that first.
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->CheckIsInitialized();
    }
    currentData = std::move(data);
    if (engine::Text* header = headerText.Get()) {
        header->SetText(LocalizationManager::GetTextByNameId(productionNameId, false));
    }
    const auto& types = BaseProductionBehaviour::upgradeTypeList;
    const engine::Ref<ProductionUpgradeUIBehaviour> self(this);
    for (std::size_t a = 0; a < m_Elements.size(); ++a) {
        ProductionUpgradeElementUIBehaviour* element = m_Elements[a].Get();
        if (element == nullptr) {
            continue;
        }
        // Cards and types are paired by index. A card beyond the type list, or any card when there
        // is no data, gets null and hides itself.
        const BaseProductionBehaviour::UpgradeInfoItem* upgrade =
            currentData && a < types.size() ? currentData->Find(types[a]) : nullptr;
        element->productionSname = currentData ? currentData->sname : std::string();
        element->OnBuy = [self](BaseProductionBehaviour::UpgradeInfoType type) {
            if (ProductionUpgradeUIBehaviour* window = self.Get()) {
                window->OnClickUpgrade(type);
            }
        };
        element->OnFailedBuy = [self](const std::string& price) {
            if (ProductionUpgradeUIBehaviour* window = self.Get()) {
                window->OnTryToUpgrade(price);
            }
        };
        // Comes last because upgradeData reads productionSname while choosing the icon.
        element->upgradeData(upgrade);
    }
    m_ProductionNameId = productionNameId;
    isActive = true;
}

void ProductionUpgradeUIBehaviour::OnClickUpgrade(BaseProductionBehaviour::UpgradeInfoType type) {
    // The card has already taken the price at this point, so this step just records the upgrade.
    if (currentData) {
        currentData->Upgrade(type);
    }
    Close();
}

void ProductionUpgradeUIBehaviour::OnTryToUpgrade(const std::string& /*price*/) {
    // Raised before Close, so the flag is already in place when the window hides.
    MainManager::block_curtain_hide = true;
    Close();
    TutorialManager::ShowHelp("outmap_dirigible");
}

void ProductionUpgradeUIBehaviour::Close() {
    // Closing drops a waiting back action without running it, so after a purchase it cannot fire
    // the next time the window opens.
    OnBack = nullptr;
    isActive = false;
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->Hide();
    }
}
