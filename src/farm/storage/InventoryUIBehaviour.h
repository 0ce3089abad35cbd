#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerEventData.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine
class InventoryElelmentUIBehaviour;
class ScrollRectUIBehaviour;

// The inventory window: the map objects waiting in storage 3 to be placed
// again, newest first. Dragging a row out of the window onto the farm closes
// the window and starts placing that object for free. The HUD's inventory
// button opens it and carries a badge of the automatic buildings received
// since the window was last closed; the badge survives restarts.
//
// A removal into the inventory is confirmed by the server later; until its
// answer the window opens on a loading panel. A wait older than 30 seconds
// is taken as lost: opening the window then reloads the inventory from the
// server and that answer ends the wait.
class InventoryUIBehaviour : public engine::Component,
                             public BaseUIBehaviour::IPreInitialize,
                             public BaseUIBehaviour::IPrepareToInitialize,
                             public BaseUIBehaviour::IInitialize {
public:
    static constexpr const char* KEY = "inventory_ui_data";
    static constexpr float kRowHeight = 190.0f;
    static constexpr double kWaitSeconds = 30.0;

    // The window the farm's interface carries, none outside the farm.
    static InventoryUIBehaviour* Registered();
    // Rows the list keeps for a canvas this high.
    static int ListRows(float canvasHeight);

    // The HUD's inventory button: opens the registered window.
    static void Show();
    static void StartWaitRequest();
    static void EndWaitRequest();
    // Shows or hides the HUD's inventory button.
    static void UpdateInventoryButton();

private:
    struct State {
        bool isWaitRequest = false;
        double waitRequestStartTime = 0.0;
    };
    static State state;

public:
    static inline bool& isWaitRequest = state.isWaitRequest;
    static inline double& waitRequestStartTime = state.waitRequestStartTime;
    static void ResetStaticParams() { state = State{}; }
    // A wait runs and is younger than 30 seconds.
    static bool IsWaitFresh();

    // --- set in the window's body ---------------------------------------------------------
    engine::Ref<engine::Text> nameText;
    engine::Ref<ScrollRectUIBehaviour> mainScrollRect;
    engine::Ref<engine::RectTransform> dropArea;
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<BaseUIBehaviour> baseUI;
    std::vector<std::string> mainScrollRectNameIds;

    void BuildLook(BaseUIBehaviour& window);
    void PreInitialize(BaseUIBehaviour& window) override;
    void PrepareToInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    // --- the badge on the HUD's button ------------------------------------------------------
    // The HUD's badge text; none before the HUD has its inventory button.
    engine::Text* indicatorText() const;
    int m_IndicatorValue() const;
    void IndicatorSetValue(int value);
    void IndicatorIncValue(int add);
    void SaveData();
    void LoadData();
    void OnInventoryAdded(const std::string& name_id, int count);
    void OnInventoryTaken(const std::string& name_id, int count);

    // --- showing -----------------------------------------------------------------------------
    void OnStartShow();
    void HideLoadingPanel(bool refresh);
    bool isLoadingPanelShown() const;

    // --- dragging a row out ------------------------------------------------------------------
    // What one drag event of a row tells the window; lengths in canvas units.
    struct DragFacts {
        // The list has not yet decided how to treat this drag.
        bool deciding = true;
        bool inDrop = false;
        bool startInDrop = false;
        bool startOnIcon = false;
        bool onIcon = false;
        float dx = 0.0f;
        float iconWidth = 0.0f;
        float distance = 0.0f;
        float threshold = 80.0f;
        BaseUIBehaviour::Effect::Side side = BaseUIBehaviour::Effect::Side::Right;
        bool scrolledByDrag = false;
    };
    struct DragDecision {
        // The list may now treat the drag (scroll with it).
        bool decided = false;
        bool take = false;
        bool operator==(const DragDecision&) const = default;
    };
    static DragDecision Decide(const DragFacts& facts);
    DragFacts FactsOf(const engine::PointerEventData& data, const InventoryElelmentUIBehaviour& row) const;
    void DragAction(const engine::PointerEventData& data, InventoryElelmentUIBehaviour& row);

protected:
    void OnDestroy() override;

private:
    void ApplyListSize();

    bool m_Wired = false;
    bool m_Sized = false;
    int m_Rows = 0;
    std::vector<engine::Subscription> m_Subscriptions;
};
inline InventoryUIBehaviour::State InventoryUIBehaviour::state;
