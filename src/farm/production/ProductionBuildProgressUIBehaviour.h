#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Image.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class FillUIBehaviour;
class ProductionBehaviour;
class RubyApproveBehaviour;

// The bubble over a production building under construction, in the HUD:
// the time left and a bar; for the building the player selected, finishing
// at once for rubies (a price by started hours); once the time is up, the
// completion. The HUD makes one per building from its stored list and
// moves them every frame.
class ProductionBuildProgressUIBehaviour : public engine::Component {
public:
    // Which building a bubble belongs to.
    struct Data {
        std::uint64_t map_id = 0;
        Data() = default;
        explicit Data(std::uint64_t mapId) : map_id(mapId) {}
        // From the server's id of the building (0 when it is not known).
        static Data FromServerId(const std::string& serverId);
        friend bool operator==(const Data&, const Data&) = default;
    };

    // --- the body -----------------------------------------------------------------------
    engine::Ref<engine::GameObject> progressUI;
    engine::Ref<engine::GameObject> speedupUI;
    engine::Ref<engine::GameObject> readyUI;
    engine::Ref<engine::Text> progressText;
    engine::Ref<FillUIBehaviour> progressFill;
    engine::Ref<engine::Button> speedupButton;
    engine::Ref<engine::Text> speedupButtonSpeedupText;
    engine::Ref<engine::Text> speedupButtonCostText;
    engine::Ref<engine::Image> speedupButtonRubyImage;
    engine::Ref<engine::Text> titleText;
    engine::Ref<RubyApproveBehaviour> rubyApproveBehaviour;
    engine::Ref<engine::Button> unlockButton;

    // The ruby price last written; -1 before the first.
    int lastCost = -1;

    // Binds the bubble to its building and shows it once.
    void data(const Data& value);
    const Data& data() const { return m_Data; }
    ProductionBehaviour* productionBehaviour() const { return m_ProductionBehaviour.Get(); }

    // Follows the building on screen and shows time, bar and price.
    void UpdateProgress();
    // The bubble with the larger depth first (it is drawn underneath).
    static int Compare(const ProductionBuildProgressUIBehaviour* hb1, const ProductionBuildProgressUIBehaviour* hb2);
    // Out of the HUD's list; the HUD makes its bubbles again.
    void Remove();

    // The rubies that finish a construction `left` seconds from its end: the
    // hour cost for every started hour (3601 whole seconds start a second).
    static int CostFor(double left, int hourCost);

    // The second tap on the speed-up button: pay, then complete.
    void OnSpeedupApproved();
    // The completion button of a finished construction.
    void OnUnlockClick();

    // A bubble body made of plain interface parts under `parent`, wired.
    static ProductionBuildProgressUIBehaviour* Create(engine::GameObject& parent);

    // The building under construction the player selected; none most of the time.
    static inline engine::Ref<ProductionBehaviour>& selectedProductionBehaviour() { return state.selected; }
    static void SetSelected(ProductionBehaviour* production);
    static void ClearSelected();
    static void ResetStaticParams() { state = State{}; }

protected:
    void Update() override;

private:
    struct State {
        engine::Ref<ProductionBehaviour> selected;
    };
    static State state;

    void Wire();

    Data m_Data;
    engine::Ref<ProductionBehaviour> m_ProductionBehaviour;
    // The speed-up part's visibility last set; none before the first.
    int m_SpeedupShown = -1;
    engine::Subscription m_UnlockClick;
};
inline ProductionBuildProgressUIBehaviour::State ProductionBuildProgressUIBehaviour::state;
