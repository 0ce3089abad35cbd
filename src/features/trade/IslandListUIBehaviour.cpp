/*
 * Manages the chart window and pairs its rows with the shared island list by index. PreInitialize
 * or Initialize builds the rows, and Initialize then wires the back button, the show event and
 * each row's tap. The rows get their islands only when the window is shown, so a lookup by id
 * finds nothing before the first binding.
 */
#include "src/features/trade/IslandListUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "src/features/trade/IslandListElementUIBehaviour.h"
#include "src/features/trade/IslandWindowLook.h"
#include "src/features/trade/TreasureIslandBehaviour.h"
#include "src/ui/UIManager.h"

IslandListUIBehaviour* IslandListUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->islandListUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<IslandListUIBehaviour>() : nullptr;
}

void IslandListUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (m_Elements.empty()) {
        IslandWindowLook::BuildList(*this, window);
    }
}

void IslandListUIBehaviour::Initialize(BaseUIBehaviour& window) {
    // Guards the subscriptions below: a second pass would bind the rows twice at each show.
    if (m_Bound) {
        return;
    }
    m_Bound = true;
    baseUI = &window;
    // Builds the rows only if PreInitialize has not already done so.
    if (m_Elements.empty()) {
        IslandWindowLook::BuildList(*this, window);
    }
    const engine::Ref<IslandListUIBehaviour> self(this);
    if (engine::Button* back = window.backButton.Get()) {
        m_Subscriptions.push_back(back->onClick().Subscribe([self] {
            if (IslandListUIBehaviour* owner = self.Get()) {
                owner->Hide();
            }
        }));
    }
    // Binding at each show picks up islands that were added, unlocked or given a new state while
    // the chart was closed.
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (IslandListUIBehaviour* owner = self.Get()) {
            owner->BindRows();
        }
    }));
    for (const engine::Ref<IslandListElementUIBehaviour>& row : m_Elements) {
        if (IslandListElementUIBehaviour* element = row.Get()) {
            element->Initialize(*this);
        }
    }
}

void IslandListUIBehaviour::BindRows() {
    const auto& islands = TreasureIslandBehaviour::islandList();
    for (std::size_t k = 0; k < m_Elements.size(); ++k) {
        if (IslandListElementUIBehaviour* row = m_Elements[k].Get()) {
            // With six rows and four islands, rows 4 and 5 get null and are deactivated. Islands
            // beyond the last row are not shown.
            row->data(k < islands.size() ? islands[k].get() : nullptr);
        }
    }
}

IslandListElementUIBehaviour* IslandListUIBehaviour::GetElementById(std::string_view id) const {
    for (const engine::Ref<IslandListElementUIBehaviour>& row : m_Elements) {
        IslandListElementUIBehaviour* element = row.Get();
        // Rows without an island are skipped, as their record is null and has no id to compare.
        if (element != nullptr && element->data() != nullptr && element->data()->serverIslandSname == id) {
            return element;
        }
    }
    return nullptr;
}

void IslandListUIBehaviour::Hide() {
    // Hides only a window that is active and not already hiding, so repeated calls do nothing
    // more.
    if (BaseUIBehaviour* window = baseUI.Get(); window != nullptr && window->isActive() && !window->isHiding()) {
        window->Hide();
    }
}
