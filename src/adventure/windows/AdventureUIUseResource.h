#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/adventure/objects/AdventureObjectItem.h"

namespace engine {
class Image;
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Adventures {
class AdventureObject;
}

namespace Adventures::UIComponents {

// The use-resource window (adventure windows): what an object asks for, one
// row per need with what the backpack holds, and the button that hands the
// needs over. The button stays off while a need is missing; a missing row
// points the camera at where the item is found. While the window is open a
// change of the backpack asks the object again (its tap refreshes the
// window in place), unless a paid change holds the backpack's display lock:
// then the window closes, and it will not open until the lock is given back.
class AdventureUIUseResource : public engine::Component {
public:
    struct NeedRow {
        std::string sname;
        int need = 0;
        int have = 0;
        bool missing() const { return have < need; }
    };
    using UpgradeCallback = std::function<void(bool bought)>;
    static constexpr const char* kObjectName = "UseResourceWindow";

    // The window under the parent (the island's windows' root), closed: a
    // dimmed screen, the panel with the header, the need rows, the use
    // button and a close cross.
    static AdventureUIUseResource* Create(engine::GameObject& parent);

    // Opens (or refreshes) the window; false when the backpack's display
    // lock refuses it.
    bool Set(const std::vector<AdventureObjectItem>& needs, UpgradeCallback upgrade, std::function<void()> back,
             const std::string& header, const std::string& buttonText, AdventureObject* origin);
    // The button: with no need missing, closes the window and calls the
    // upgrade callback with false. Answers whether it did.
    bool PressButton();
    // A row's tap: a missing item closes the window and guides the camera to it.
    void PressRow(std::size_t index);
    void Close();

    bool isShown() const { return shown_; }
    bool IsButtonEnabled() const;
    const std::vector<NeedRow>& rows() const { return rows_; }
    // A row as it reads: the item's name from the island's texts (its id
    // where they have none), what the backpack holds and what is needed.
    std::string RowText(std::size_t index) const;
    const std::string& header() const { return header_; }
    const std::string& buttonText() const { return buttonText_; }
    AdventureObject* origin() const { return origin_.Get(); }

protected:
    void OnDestroy() override { Close(); }

private:
    void OnInventoryChanged();
    // Puts the rows and the button's state on the panel.
    void Refresh();

    engine::Ref<engine::GameObject> panel_;
    engine::Ref<engine::Text> headerText_;
    engine::Ref<engine::Button> useButton_;
    engine::Ref<engine::Text> useButtonText_;
    std::vector<engine::Ref<engine::Button>> rowButtons_;
    std::vector<engine::Ref<engine::Text>> rowTexts_;
    std::vector<engine::Ref<engine::Image>> rowIcons_;
    std::vector<engine::Subscription> clicks_;

    bool shown_ = false;
    std::vector<NeedRow> rows_;
    std::string header_;
    std::string buttonText_;
    UpgradeCallback upgrade_;
    std::function<void()> back_;
    engine::Ref<AdventureObject> origin_;
    engine::Subscription inventoryHook_;
};

}  // namespace Adventures::UIComponents
