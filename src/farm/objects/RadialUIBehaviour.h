#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CancellationSource.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "src/bank/AdManager.h"
#include "src/bank/RewardedVideoListener.h"
#include "src/core/Item.h"

namespace engine {
struct Bounds;
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class BaseMapObjectBehaviour;
class DragDropElementUIBehaviour;
class IMapObjectSpeedupByAd;
class MapObjectBehaviour;
class RadialLayoutsUIBehaviour;
class RadialStoneAnimalElementUIBehaviour;
class RubyApproveBehaviour;
class TargetUIBehaviour;

// The action menu over a tapped map object: an arc of items to drag onto
// the object (tools, lures, keys, harvest), an info panel below it and, for
// a withered tree, a help button. The HUD owns the one menu; every map tap
// the router does not consume reaches `click`, which opens, rebuilds or
// closes it from the tapped object's kind and state.
class RadialUIBehaviour : public engine::Component, public RewardedVideoListener::IOwner {
public:
    // --- the menu's scene -----------------------------------------------------
    engine::Ref<RadialLayoutsUIBehaviour> radialLayoutsUIBehaviour;
    // Behind the arc; shown when some element has an item.
    engine::Ref<engine::Image> topBackground;
    // Catches the touches behind the elements and the help button.
    engine::Ref<engine::Image> raycastBackground;
    engine::Ref<engine::Button> helpButton;
    engine::Ref<RadialStoneAnimalElementUIBehaviour> stoneAnimalElementUI;
    // Over the object: where an element is dropped.
    engine::Ref<engine::RectTransform> dropArea;
    // Shown with the axe.
    engine::Ref<engine::RectTransform> dropArrow;
    // The info panel; its layout, timers and speed-ups are the panel's own.
    engine::Ref<engine::RectTransform> speedupPanel;
    engine::Ref<engine::Text> speedupTitleText;
    engine::Ref<engine::Text> speedupDescText;
    engine::Ref<engine::Button> speedupButton;
    engine::Ref<engine::Button> speedupAdButton;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Text> timer2Text;
    engine::Ref<engine::GameObject> productionPanel;
    engine::Ref<engine::GameObject> multiProductionPanel;
    engine::Ref<engine::GameObject> videoLoadingPanelGO;
    engine::Ref<engine::Text> videoLoadingText;
    engine::Ref<engine::GameObject> videoBlockingPanelGO;

    float scale = 1.25f;
    int charCountForTwoString = 14;
    int charCountForTwoStringDesc = 18;

    // Builds the menu's objects under the HUD and returns the menu.
    static RadialUIBehaviour* Create(engine::GameObject& hud);
    // Element slots the built menu has.
    static constexpr int kElementSlots = 5;
    // The HUD's menu, or null outside the farm's interface.
    static RadialUIBehaviour* Current();
    // Closes the HUD's menu.
    static void ClearClick();
    // Raised when the object a menu is open for changed (opened, closed,
    // rebuilt for another) and when a menu goes. Outside the reset state:
    // what listens is the map's objects.
    static inline engine::Event<> OnPressChanged;
    // An element of the HUD's menu is being dragged: the camera leaves the map alone.
    static bool isDraging();

    // --- opening and closing ----------------------------------------------------
    // Opens the menu for the tapped object, rebuilds it for another one, or
    // closes it for null. A tap on the object it is open for changes nothing.
    void click(engine::GameObject* value);
    engine::GameObject* click() const { return m_Press.Get(); }
    // Wires the elements and buttons; the HUD calls it once when it starts.
    void Initialize();
    bool IsDragingElements() const;
    DragDropElementUIBehaviour* GetElementByNumber(int number) const;
    DragDropElementUIBehaviour* GetElementByNameId(std::string_view name_id) const;
    // Places the menu and its panel over the object; unforced, nothing
    // happens while neither the object nor its screen point changed.
    void UpdatePosition(bool isForce);
    // The previous and the new target refresh their own look.
    void UpdateTreeShield(engine::GameObject* mapObject);
    void UpdateFieldSelection(engine::GameObject* mapObject, const std::optional<std::string>& name_id);
    void InitTexts();
    // The panels' and buttons' pictures, once the content has them.
    void DressLook();

    // --- drops ------------------------------------------------------------------------
    void DragHandler(DragDropElementUIBehaviour& element);
    void StoneAnimalHandler(DragDropElementUIBehaviour& element);
    void HelpHandler();
    void OnHelpHintShowHandler(engine::RectTransform* rect);

    // --- state ------------------------------------------------------------------------
    engine::Ref<engine::GameObject> m_Press;
    engine::Ref<engine::GameObject> m_RealPress;
    engine::Ref<engine::GameObject> m_ClickPress;
    std::optional<std::string> pressNameId;
    std::vector<engine::Ref<DragDropElementUIBehaviour>> m_Elements;
    engine::Ref<engine::GameObject> lastBaseMapObjectBehaviour;
    engine::Vector3 lastBaseMapObjectBehaviourUIPosition{};
    int lastCost = -1;
    bool isStopUpdate = false;
    bool isShowOnlyTitle = false;
    bool isTextInited = false;
    bool m_IsHelpTreeHint = false;
    engine::Ref<DragDropElementUIBehaviour> helpButtonDragDropElement;
    std::optional<MainManager::Item> actionTreeHelpItem;
    IMapObjectSpeedupByAd* mapObjectSpeedupByAdSelected = nullptr;
    IMapObjectSpeedupByAd* mapObjectSpeedupByAdCurrent = nullptr;

    // What one opening shows below the object; the one-frame-later layout
    // pass keeps its own copy.
    struct Panel {
        std::string titleString;
        std::string desc;
        bool isSpeedup = false;
        bool isSpeedupAdActive = false;
        bool isTimerWithoutSpeedup = false;
        bool isTimer2Remove = false;
        bool isProduction = false;
        bool isMultiProduction = false;
        int multiProductionCount = 0;
    };
    Panel panel;
    // The items the last opening put on the arc, in slot order; more items
    // than slots are kept here but not shown.
    std::vector<MainManager::Item> items;
    bool isPanelShown = false;
    bool isHelpButtonShown = false;

    // --- the element table --------------------------------------------------------
    // What a row decides for the tapped object.
    struct Opening {
        // The tapped object as found: the map object's root and its base
        // component (none for a bare object), the tapped object itself.
        engine::GameObject* tapped = nullptr;
        engine::GameObject* root = nullptr;
        BaseMapObjectBehaviour* base = nullptr;
        std::string tag;
        bool visiting = false;
        // Filled by the row.
        bool open = false;
        engine::GameObject* target = nullptr;
        std::optional<std::string> pressNameId;
        std::optional<std::string> title;
        std::vector<MainManager::Item> items;
        Panel panel;
        bool showPanel = false;
        bool showHelp = false;
        bool invert = true;
        IMapObjectSpeedupByAd* video = nullptr;
        // Moves the camera so the panel fits before the menu shows.
        bool fitPanelOnScreen = false;
    };
    // A kind's row: fills the opening, or leaves it closed.
    using RowFill = void (*)(RadialUIBehaviour& menu, Opening& opening);
    struct Row {
        std::string_view tag;
        RowFill fill;
    };
    // One row per tag; the kinds of the production side bring theirs with them.
    static std::span<const Row> Rows();
    static RowFill FindRow(std::string_view tag);

    // Rows of the kinds on the map now.
    static void HurdleRow(RadialUIBehaviour& menu, Opening& opening);
    static void DecorationRow(RadialUIBehaviour& menu, Opening& opening);
    static void OutmapRow(RadialUIBehaviour& menu, Opening& opening);
    // Animals and rare animals (RadialUIBehaviourAnimal.cpp): food, the
    // production panel, the speed-up row.
    static void AnimalRow(RadialUIBehaviour& menu, Opening& opening);
    static void RareAnimalRow(RadialUIBehaviour& menu, Opening& opening);

    // --- automatic buildings (RadialUIBehaviourAutoBuilding.cpp) -----------------
    // The panel of a building still producing: what it makes, when, and when it goes.
    static void AutoBuildingRow(RadialUIBehaviour& menu, Opening& opening);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // The element objects of a built menu's slot, help button and stone animal.
    static void AddElementSlot(RadialUIBehaviour& menu, engine::RectTransform& slot);
    static void AddHelpElement(RadialUIBehaviour& menu, engine::RectTransform& slot);
    static void AddStoneAnimalElement(RadialUIBehaviour& menu, engine::RectTransform& slot);
    // The map object a tapped object belongs to.
    static void FindMapObject(Opening& opening);
    void Finish(const Opening& opening);
    // Every element back at its home point, at rest.
    void ResetElements();
    void BindElements(const Opening& opening);
    // The camera glides so the panel under the treasure fits on the screen.
    void FitPanelOnScreen(engine::GameObject& target);
    // The world box the menu is placed by: the object's collider's, else its picture's.
    static bool BoundsOf(engine::GameObject& object, engine::Bounds& bounds);
    // Bounds' top and the panel's anchor of an object, in world units.
    static bool AnchorPoints(engine::GameObject& object, engine::Vector3& top, engine::Vector3& anchor);
    void ShowObject(engine::GameObject* object, bool show);
    // Asks the friends to chop the menu's tree.
    void HelpRequest();
    // The dialog offering the treasure key the player lacks.
    void ShowBuyTreasureKey();

    std::vector<engine::Subscription> subscriptions_;

    // ===== radial speed-ups and rewarded video =====
public:
    // The timers the panel shows for the menu's object, seconds left.
    struct SpeedupTimers {
        double main = 0;
        double remove = 0;
        double production = 0;
        double multiProduction = 0;
    };
    // What a ruby speed-up did.
    enum class SpeedupResult {
        // Nothing to speed up: the menu stays as it is.
        None,
        // Sped up: the selection is cleared and the menu closes.
        Close,
        // Sped up, and the menu goes on to the next object itself.
        Stay,
    };
    // A kind's row in the speed-up table, by the tag of the menu's object.
    struct SpeedupRow {
        SpeedupTimers (*timers)(const RadialUIBehaviour& menu, engine::GameObject& press) = nullptr;
        SpeedupResult (*speedup)(RadialUIBehaviour& menu, engine::GameObject& press) = nullptr;
    };
    // The row of a tag; none (logged once per tag) for a tag no kind filled.
    static const SpeedupRow* GetSpeedupRow(std::string_view tag);
    // A kind fills (or replaces) its row.
    static void SetSpeedupRow(std::string tag, SpeedupRow row);
    // Automatic buildings: the production and the end of life run down;
    // nothing is sped up (RadialUIBehaviourAutoBuilding.cpp).
    static SpeedupTimers AutoBuildingTimers(const RadialUIBehaviour& menu, engine::GameObject& press);
    static SpeedupResult AutoBuildingSpeedup(RadialUIBehaviour& menu, engine::GameObject& press);
    // The animals' speed-up row (RadialUIBehaviourAnimal.cpp).
    static SpeedupTimers AnimalTimers(const RadialUIBehaviour& menu, engine::GameObject& press);
    static SpeedupResult AnimalSpeedup(RadialUIBehaviour& menu, engine::GameObject& press);

    // The panel's widgets beyond the menu's own; CompleteSpeedupPanel makes
    // what the scene did not bring.
    engine::Ref<engine::Image> speedupBackground;
    engine::Ref<engine::Text> speedupButtonCostText;
    // Beside the price: what the price is paid in.
    engine::Ref<engine::Image> speedupButtonRubyImage;
    engine::Ref<RubyApproveBehaviour> rubyApproveBehaviour;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Text> speedupAdText;
    engine::Ref<engine::Image> productionImage;
    engine::Ref<engine::Text> productionCountText, productionTimeText;
    engine::Ref<engine::Text> multiProductionText, multiProductionTimeText;
    std::vector<engine::Ref<engine::GameObject>> multiProductionElements;
    void CompleteSpeedupPanel();

    // Lays the info panel out for an opening (first pass at once, second one
    // frame later); the first pass counts the title as one line.
    void OnUpdatePosition(const std::string& title, const std::string& desc, bool isFirst, bool isSpeedup,
                          bool isSpeedupAd, bool isTimerWithoutSpeedup, bool isTimer2Remove, bool isProduction,
                          int multiProductionCount);
    // Each frame while the menu shows, and once after every opening: the
    // video's news, the placement, the timers, the price, closing at the end
    // of the timer.
    void UpdateSpeedupPanel();

    // The second tap on the ruby button: pays the price, then speeds up.
    void SpeedupButtonApproved();
    // Speeds the menu's object up (the rubies were taken); what it did.
    SpeedupResult SpeedupButtonClick();
    // True when the candidate should replace the selection as the next field
    // after a speed-up of `current`.
    static bool ChooseNewMapObjectByPosition(const MapObjectBehaviour& current, const MapObjectBehaviour& selected,
                                             const MapObjectBehaviour& candidate, double selectedLeftTime,
                                             double candidateLeftTime);
    // Direction rank of a grid offset, the last tie-break of the next field.
    static int GetSectorIndex(int x, int y);
    // After a crop's speed-up: the nearest growing field of the same crop,
    // none when there is no other.
    static MapObjectBehaviour* FindNextField(const MapObjectBehaviour& spedUp, std::string_view plantNameId);
    // Glides the camera to the field and opens the menu on it on arrival;
    // false (nothing moved) without one.
    bool MoveToNextField(const MapObjectBehaviour& spedUp, std::string_view plantNameId);

    // A tap on the video button.
    void TryShowVideo();
    // Grants the video's speed-up to its target.
    void SpeedupByAd();
    // The video's side: the tap, the wait and the ad service's news.
    void OnVideoRequested() override;
    void GrantVideoReward(bool watched) override;
    void OnVideoClosed() override;
    std::string VideoPlacement() const override { return AdPlacement(); }
    // The ad's placement: after the current target's name id.
    std::string AdPlacement() const;
    // The video's target, none once the map object carrying it is gone.
    IMapObjectSpeedupByAd* currentSpeedupByAdTarget() const;

private:
    // The reward's pause belongs to no object: closing the menu hides it,
    // and the speed-up must still be granted; it stops once the menu is gone.
    static engine::Routine SpeedupAfterReward(engine::Ref<RadialUIBehaviour> self, double seconds);
    void ShrinkToTitle();
    engine::Subscription m_AdClick;
    // The component carrying the video's target, when it is one: a reward
    // arriving after it is gone reaches nobody.
    engine::Ref<engine::Component> m_SpeedupByAdOwner;
    bool m_SpeedupByAdHasOwner = false;

    struct State {
        // One pending video wait for all menus.
        std::shared_ptr<engine::CancellationSource> cancellationTokenSource;
        std::map<std::string, SpeedupRow, std::less<>> speedupRows;
        std::set<std::string, std::less<>> loggedTags;
        State();
    };
    static State state;

public:
    static inline std::shared_ptr<engine::CancellationSource>& cancellationTokenSource = state.cancellationTokenSource;
    RewardedVideoListener video{*this, *this, state.cancellationTokenSource, videoLoadingPanelGO};
    static void ResetStaticParams();

    // ===== fruit trees (RadialUIBehaviourTree.cpp) =====
    static void TreeRow(RadialUIBehaviour& menu, Opening& opening);
    static SpeedupTimers TreeTimers(const RadialUIBehaviour& menu, engine::GameObject& press);
    static SpeedupResult TreeSpeedup(RadialUIBehaviour& menu, engine::GameObject& press);
    // ===== fields (RadialUIBehaviourField.cpp) =====
public:
    static void FieldRow(RadialUIBehaviour& menu, Opening& opening);
    static SpeedupTimers FieldTimers(const RadialUIBehaviour& menu, engine::GameObject& press);
    static SpeedupResult FieldSpeedup(RadialUIBehaviour& menu, engine::GameObject& press);
};
