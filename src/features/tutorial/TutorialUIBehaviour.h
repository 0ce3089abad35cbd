#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/features/tutorial/TutorialImageInDesc.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIImageElementConfig.h"

namespace engine {
class Button;
class ContentSizeFitter;
class GameObject;
class HorizontalLayoutGroup;
class Image;
class LayoutElement;
class Outline;
class RectTransform;
class SkeletonGraphic;
class Text;
}  // namespace engine

// The tutorial's speech window on the HUD: a character (its animated figure,
// or its still picture while the figure is not ready or missing) at one side
// of the screen beside a speech panel with a localised text, optionally with
// a strip of pictures under the text; three season-event step panels and a
// special panel whose look an event's configuration brings replace the
// speech panel for their tutorials. The tutorial engine fills it with Set or
// SetData and shows it; the player closes it with its back button, which
// ignores taps that come too soon after the show (the close guard).
class TutorialUIBehaviour : public engine::Component,
                            public BaseUIBehaviour::IPreInitialize,
                            public BaseUIBehaviour::IInitialize {
public:
    using Action = std::function<void()>;

    // Everything one show needs.
    struct WindowData {
        int uiType = 0;
        std::string description;
        std::string descriptionLocaleKey;
        Action OnOk;
        Action OnDefault;
        Action OnDefault2;
        Action HideCallback;
        bool curtain = false;
        std::string characterSpriteName;
        std::string character;
        int descFontSize = 44;
        bool isTopPosition = false;
        bool isMiddlePosition = false;
        float descriptionPositionYOffset = 0.0f;
        bool showOutline = false;
        std::string nextButtonString;
        bool uiManager = false;
        std::shared_ptr<const SeasonEventManager::EventType1Data> eventTypeData;
    };

    // Where and how a character stands in a window.
    class CharacterPosition {
    public:
        CharacterPosition(std::string id, const engine::JSONNode& node);
        // Reads every field again: keys the node lacks take their defaults,
        // never the values of an earlier read.
        void UpdateParams(const engine::JSONNode& node);

        std::string sname;
        int pos_x = 0;
        int pos_y = 0;
        int size_x = 0;
        int size_y = 0;
        int speech_y = 0;
        float sg_pos_x = 0.0f;
        float sg_pos_y = 0.0f;
        float sg_scale_x = 1.0f;
        float sg_scale_y = 1.0f;
        std::string sg_animation = "idle";
        std::string sg_data_name;
        std::string character_type = "character";

        // Loads the window placements from "TextAssets/character_positions".
        static void InitParams();
        // Adds a record for the id, or reads the existing one again.
        static void AddNewData(const std::string& id, const engine::JSONNode& node);
    };

    // The strip of pictures shown under a tutorial text (kind 4).
    using TutorialImageInDesc = ::TutorialImageInDesc;

    // The parts of one of the four replacing panels.
    struct EventPanel {
        engine::Ref<engine::RectTransform> panel;
        engine::Ref<engine::RectTransform> descriptionSubpanel;
        engine::Ref<engine::RectTransform> speechMask;
        engine::Ref<engine::Image> arrowImage;
        engine::Ref<engine::Text> descriptionText;
        engine::Ref<engine::Text> buttonText;
        engine::Ref<engine::Button> button;
        engine::Ref<engine::RectTransform> buttonRect;
        engine::Ref<engine::Image> speechImage;
        std::vector<engine::Ref<engine::Image>> imageList;
    };

    // --- parts of the window ---------------------------------------------------------
    engine::Ref<engine::Image> background;
    engine::Ref<engine::SkeletonGraphic> skeletonGraphic;
    engine::Ref<engine::RectTransform> descriptionPanel;
    engine::Ref<engine::Image> descriptionPanelImage;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::ContentSizeFitter> descriptionImageSizeFitter;
    engine::Ref<engine::Outline> descriptionMiddleOutline;
    engine::Ref<engine::HorizontalLayoutGroup> descriptionHorizontalLayout;
    engine::Ref<engine::LayoutElement> imagePanelLayout;
    std::vector<engine::Ref<engine::Image>> descImageList;
    engine::Ref<engine::Image> descriptionSpeechImage;
    EventPanel seasonEventPanel1;
    EventPanel seasonEventPanel2;
    EventPanel seasonEventPanel3;
    engine::Ref<engine::Text> materialDropText1;
    engine::Ref<engine::Text> materialDropText2;
    engine::Ref<engine::Image> step1Image1;
    engine::Ref<engine::Image> step1Image2;
    EventPanel specialPanel;
    // The whole window's rectangle, moved and sized by the first-run tutorial.
    engine::Ref<engine::RectTransform> windowRectTransform;

    // --- layout values of the speech panel ---------------------------------------------
    int descriptionDefaultPositionX = 1090;
    float descriptionDefaultPositionY = 0.0f;
    float descriptionDefaultSizeY = 0.0f;
    float descriptionSizeYPirate = 600.0f;
    float descriptionTopSizeY = 0.0f;
    float descriptionTopPositionY = 0.0f;
    float descriptionIslandAdventuresSizeY = 0.0f;
    float descriptionIslandAdventuresPosY = 0.0f;
    float descriptionMiddleSizeY = 0.0f;
    engine::Color descriptionMiddleColor{1.0f, 1.0f, 1.0f, 1.0f};
    float descriptionPostmanSizeY = 280.0f;
    float descriptionPostmanPosY = 205.0f;
    float descriptionSanctuaryAnimalUnlockSizeY = 200.0f;
    float descriptionSanctuaryAnimalUnlockPosY = 120.0f;

    // --- state -----------------------------------------------------------------------
    engine::Ref<BaseUIBehaviour> baseUI;
    std::string lastSkeletonNameId;
    bool lastSkeletonOnRightSide = false;
    // Set by the layout: the still picture shows first and the figure takes
    // its place once the window is in.
    bool needStartCoroutine = false;
    // Set by the layout: the panel width is checked again once the show began.
    bool needCheckSize = false;
    engine::Ref<engine::Image> currentSpeechImage;
    std::string characterName;
    int lastMinSize = 0;
    Action OnOk;
    Action OnDefault;
    Action HideCallback;
    // The layout's first asynchronous part has not finished.
    bool isLayoutPending() const { return m_LayoutPending; }

    // --- the close guard ---------------------------------------------------------------
    bool hasDelayBetweenShowAndHide = true;
    float waitBetweenShowAndHideTime = 0.5f;
    bool isShowAnimationStarted = false;
    double startShowAnimationTime = 0.0;
    double endShowAnimationTime = 0.0;

    // --- class-level state --------------------------------------------------------------
    static std::map<std::string, std::shared_ptr<CharacterPosition>>& characterPositionDict() {
        return state.characterPositionDict;
    }
    static bool hasDelayBetweenEndShowAndStartHide() { return state.hasDelayBetweenEndShowAndStartHide; }
    static float waitBetweenEndShowAndStartHideTime() { return state.waitBetweenEndShowAndStartHideTime; }
    // Reads "tutorial_window_config" of the game settings document; a missing
    // key keeps the value it had.
    static void InitStaticParams(const engine::JSONNode& config);
    static void ResetStaticParams();

    // --- operations ---------------------------------------------------------------------
    void Set(int uiType, const std::string& description, const std::string& descriptionLocaleKey, Action OnOk_,
             Action OnDefault_, Action HideCallback_, bool curtain, const std::string& characterSpriteName,
             const std::string& character, int descFontSize, bool isTopPosition, bool isMiddlePosition,
             float descriptionPositionYOffset, bool showOutline);
    void SetData(const WindowData& data);
    // Lays out one show: the panel before it returns, the character once its
    // pictures have loaded (at once when they are at hand).
    void SetBase(const WindowData& data, bool hasRecord);
    void Show();
    // Gives the figure the empty skeleton, then hides the window.
    void Hide();
    // The back button: hides unless the tap comes too soon after the show.
    void HideByClickBackButton();
    // Whether a back-button tap now would be refused as too soon after the
    // show (or during a transition).
    bool IsCloseGuarded() const;
    // A size of 0 or more: remembers the text's smallest best-fit size and
    // sets this one; below 0: the remembered size comes back.
    void SetMinSize(int size);
    void SetDescriptionTextDefaultSize(const std::string& character, bool isTopPosition, bool isMiddlePosition);
    static bool IsDescriptionForCharacterAtRightSide(std::string_view key);
    void SetNewPositionAndSize(engine::Vector2 position, engine::Vector2 size);
    void ResetPositionAndSize();
    void SetTutorialPanelByData(const SeasonEventManager::EventType1Data* eventTypeData, const EventPanel& panel,
                                engine::RectTransform* nextButtonRect);
    engine::Routine AfterShow();
    engine::Routine CheckSizeAfterShow();

    // The speech panel's width for the screen: 1100 beside a strip of
    // pictures, else the safe area less 820.
    static float SpeechPanelWidth(bool imageStripShown, float safeAreaWidth);
    // An event panel's width: the safe area less 620, 50 more below 1845.
    static float EventPanelWidth(float safeAreaWidth);
    // The strip of pictures shows under the text.
    bool isImageStripShown() const;

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    // The HUD's tutorial window: its parts made on the window object.
    static TutorialUIBehaviour* Create(BaseUIBehaviour& window);

protected:
    void OnDestroy() override;

private:
    struct State {
        std::map<std::string, std::shared_ptr<CharacterPosition>> characterPositionDict;
        bool hasDelayBetweenEndShowAndStartHide = true;
        float waitBetweenEndShowAndStartHideTime = 0.5f;
    };
    static State state;

    void LayOutSpeechPanel(const WindowData& data, bool rightSide, bool withStrip);
    void LayOutSeasonPanel1();
    void ShowPanelOnly(const EventPanel* shown);
    void SwitchOutlineLater(float seconds);
    static engine::Task<bool> LayOutCharacter(engine::Ref<TutorialUIBehaviour> self, WindowData data,
                                              bool rightSide, std::uint64_t generation);
    static engine::Task<bool> HideBody(engine::Ref<TutorialUIBehaviour> self);
    void FinishLayout(const WindowData& data, bool curtain);
    float SafeAreaWidth() const;

    std::uint64_t m_LayoutGeneration = 0;
    bool m_LayoutPending = false;
    bool m_Initialized = false;
    bool m_ForcedCurtain = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
inline TutorialUIBehaviour::State TutorialUIBehaviour::state;
