#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "src/coop/team/CoopHouseBehaviour.h"

namespace engine {
class Button;
class Image;
class InputField;
class Text;
}  // namespace engine
class InputRangeUIBehaviour;

// The co-op window's create and edit tab: one form in two modes. A player
// without a co-op creates one for a price in coins (tab Create); the owner
// edits his co-op (tab EditCoop, from the my co-op tab's edit button). The
// form holds a title, a description, a minimum level, a language, an
// admission type and a logo; create sends "Coop/create", edit "Coop/update",
// after which the members learn of the change from the update_coop_info line.
class CoopUnlockedEditCoopPanelUIBehaviour : public engine::Component {
public:
    using CoopPtr = std::shared_ptr<CoopHouseBehaviour::CoopData>;

    void Initialize();
    // Opens the panel for creating (null) or editing the given co-op.
    void Set(const CoopPtr& coopData);
    // The button takes taps exactly when a title and a description are typed.
    void UpdateButton(const std::string& value = {});
    // The button: creates or saves the co-op the form describes.
    void Submit();
    void CreateHandler(const engine::JSONNode& answer);
    void SaveHandler(const engine::JSONNode& answer);

    bool isEdit() const { return m_IsEdit; }
    // A create is on its way to the server: further taps send nothing.
    bool isWaitingCreate() const;

    engine::Ref<engine::Image> priceImage;
    engine::Ref<engine::Text> titleText, descText, titleTextLabel, descTextLabel, languageText, typeText, lvlText,
        buttonText, priceText;
    engine::Ref<engine::InputField> coopTitleInputField, coopDescriptionInputField;
    engine::Ref<InputRangeUIBehaviour> minLevelInputRange, languageInputRange, typeInputRange, logoInputRange;
    engine::Ref<engine::Button> button, backButton;

private:
    // The id of the co-op a create's answer founded; 0 for none.
    static int FoundedCoopId(const engine::JSONNode& answer);
    // The create is over without founding a co-op here: the button takes
    // taps again and the my co-op tab's placeholder goes.
    void CreateEnded();
    // The same for a create the request layer gave up without an answer.
    void ReleaseGivenUpCreate();

    bool m_IsEdit = false;
    bool m_IsWaitingCreate = false;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
