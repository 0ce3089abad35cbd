#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace engine {
class Image;
class Text;
}

namespace Adventures {
class AdventureObjectProduction;
}

namespace Adventures::UIComponents {

// The repair indicator over a production building still to be repaired:
// one line per need of its current stage with a mark while the backpack
// holds it (checked again on every change of the backpack), standing over
// the building's shield position while the camera moves. Pressed, it is a
// tap on the building. It goes with the building, or once the building
// stands in its last state. Each need shows its item's picture and name;
// the indicator stays hidden while the fog still covers its building.
class AdventureUIProductionRebuild : public engine::Component {
public:
    struct Line {
        std::string sname;
        int need = 0;
        bool held = false;
    };
    static constexpr const char* kMarkHeld = "+";
    static constexpr const char* kMarkMissing = "-";

    // Binds the indicator to the building and stores it there (rebuildUI).
    void Set(AdventureObjectProduction& building);
    // The building hears a tap.
    void Press();
    AdventureObjectProduction* Building() const { return building_.Get(); }
    const std::vector<Line>& lines() const { return lines_; }
    // Each line as it reads: the mark, the amount and the item's name.
    std::string LineText(std::size_t index) const;
    // The building is seen and so is its indicator.
    bool IsShown() const { return shown_; }
    // Puts the current stage's needs and their marks on the lines.
    void Refresh();

protected:
    void LateUpdate() override;

private:
    void Place();
    // The plate, its button and its lines as shown_ says.
    void ApplyShown();
    engine::Ref<AdventureObjectProduction> building_;
    std::string stateShown_;
    std::vector<Line> lines_;
    std::vector<engine::Ref<engine::Text>> texts_;
    std::vector<engine::Ref<engine::Image>> icons_;
    bool shown_ = true;
    engine::Subscription pressed_;
    engine::Subscription inventoryHook_;
};

}  // namespace Adventures::UIComponents
