#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class SkeletonGraphic;
class Text;
}  // namespace engine

// The window that explains a feature the player cannot use yet: its picture,
// a character (a still picture, or a skeletal figure that takes over a moment
// after the window opens), a localised title and description, the line that
// says what is required, and an optional OK button that starts something.
//
// What each feature shows is data of the bundles ("TextAssets/unlock_info_params",
// one record per feature name id) and so is where each character stands
// ("TextAssets/character_positions"); both are read at the farm's start-up and
// kept across scene reloads. The component sits beside the window component
// of every window that carries it: the registry's `unlockInfoUI`, and any
// other registered window a feature's record names.
class UnlockInfoUIBehaviour : public engine::Component,
                              public BaseUIBehaviour::IPreInitialize,
                              public BaseUIBehaviour::IInitialize {
public:
    using Action = std::function<void()>;

    static constexpr const char* kParamsAsset = "TextAssets/unlock_info_params";
    static constexpr const char* kPositionsAsset = "TextAssets/character_positions";
    static constexpr const char* kDefaultWindowName = "default_unlock_info";
    // Seconds the still picture covers the skeletal figure while it is set up.
    static constexpr float kAfterShowDelay = 0.4f;

    // One feature's window content, from an entry of "unlock_info_data".
    struct Data {
        std::string sname;
        std::string localeTitle;
        std::string localeDescription;
        std::string backgroundImage;
        // The still picture's name and the key of the character's placement.
        std::string character;
        std::string okButtonText;
        bool showLevelPanel = false;
        bool showOkButton = false;
        // "isSmall" 1; any other value is the normal layout.
        bool isSmall = false;
        std::string windowName = kDefaultWindowName;

        Data() = default;
        // Missing keys keep their defaults.
        explicit Data(const engine::JSONNode& json);
        // Why the entry cannot be a record (no name id, a text that is not a
        // text, a flag that is neither a flag nor a number); none when it can.
        static std::optional<std::string> Problem(const engine::JSONNode& json);
    };

    // Where one character stands in the window, keyed by character name.
    struct CharacterPosition {
        std::string sname;
        // The still picture.
        int pos_x = 0;
        int pos_y = 0;
        int size_x = 0;
        int size_y = 0;
        // Read, not applied by the window.
        float scale_x = 1.0f;
        float scale_y = 1.0f;
        // The skeletal figure.
        float sg_pos_x = 0.0f;
        float sg_pos_y = 0.0f;
        float sg_scale_x = 1.0f;
        float sg_scale_y = 1.0f;
        std::string sg_animation = "idle";
        std::string sg_skin;
        std::string sg_data_name;
        std::string character_type = "character";

        CharacterPosition() = default;
        CharacterPosition(std::string name, const engine::JSONNode& json);
        // Positions and sizes the JSON leaves out stay as they are; the
        // other fields take their defaults.
        void Update(const engine::JSONNode& json);

        // Reads "character_position_in_unlock_info_window" of the placements asset.
        static void InitParams();
        static void AddNewData(const std::string& name, const engine::JSONNode& json);
    };

private:
    struct State {
        std::map<std::string, Data> dataDictionary;
        std::map<std::string, CharacterPosition> characterPositionDict;
    };
    static State state;

public:
    // Callers may change a record in place (its showOkButton); it stays changed.
    static inline std::map<std::string, Data>& dataDictionary = state.dataDictionary;
    static inline std::map<std::string, CharacterPosition>& characterPositionDict = state.characterPositionDict;

    // Reads the feature records; a later record of a name id replaces an
    // earlier one. A missing or unreadable asset leaves the records as they
    // were; an entry that cannot be a record is logged and left out.
    static void InitData();
    static void ResetStaticParams();
    // The record of a feature, or null.
    static Data* FindData(const std::string& sname);

    // Fills the window the record names (the registry's `unlockInfoUI` when
    // that window is not registered or does not carry this component) and
    // queues it. False, logged, when there is no window to fill.
    static bool SetAndShowWindow(const Data& data, const std::string& requireText, Action callback,
                                 bool useDescription);
    // The same for the feature's record; false, logged, for a feature
    // without a record.
    static bool SetAndShowWindow(const std::string& sname, const std::string& requireText, Action callback,
                                 bool useDescription);
    // A building the player's level does not open yet: its record's window
    // with the text and without the OK button (the shared record keeps its
    // own), or the text flying over the building when the feature has no
    // record or there is no window to show it.
    static void ShowLocked(const std::string& sname, const std::string& text, engine::GameObject& building);

    // --- layout as authored -----------------------------------------------------
    float backgroundHeightNormal = 750.0f;
    float backgroundHeightWithButton = 800.0f;
    float backgroundHeightWithoutButton = 723.0f;
    float characterMaskHeightDefault = 550.0f;
    float descriptionPosYDefault = -595.0f;

    // --- scene references (the built-in look when not set) -----------------------
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> okButtonText;
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Image> characterImage;
    engine::Ref<engine::SkeletonGraphic> skeletonGraphic;
    engine::Ref<engine::RectTransform> background;
    engine::Ref<engine::RectTransform> levelPanel;
    engine::Ref<engine::RectTransform> descriptionPanel;
    engine::Ref<engine::RectTransform> characterPanel;
    engine::Ref<engine::Button> okButton;

    // --- run-time -------------------------------------------------------------
    engine::Ref<BaseUIBehaviour> baseUI;
    std::optional<Data> m_Data;
    Action OnOkAction;
    // The character whose figure was last set up: showing it again does not move it.
    std::string lastSkeletonNameId;
    // A skeletal figure waits behind the still picture for this show.
    bool needStartCoroutine = false;

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;
    // Fills the window; the caller shows it.
    void Set(const Data& data, const std::string& requireText, Action callback, bool useDescription);
    // Empties the figure, keeps the still picture only with a sprite, hides the window.
    void Hide();

private:
    // The window the record names, else the registry's `unlockInfoUI`; null, logged, when neither is there.
    static UnlockInfoUIBehaviour* WindowFor(const Data& data);
    void BuildLook(BaseUIBehaviour& window);
    void SetCharacter(const std::string& character);
    void OnShowStart();
    // After the delay the skeletal figure takes over from the still picture.
    engine::Routine AfterShow();
    void OnHideEnd();

    bool m_Bound = false;
    std::vector<engine::Subscription> m_Subscriptions;
    engine::RoutineHandle m_AfterShow;
};
