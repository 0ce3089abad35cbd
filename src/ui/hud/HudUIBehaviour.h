#pragma once

#include "engine/data/JSONNode.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/RectTransform.h"
#include "src/farm/production/ProductionBuildProgressUIBehaviour.h"
#include "src/ui/hud/MovingUIBehaviour.h"
#include "src/ui/hud/SocketHelpMessage.h"

class BaseMapObjectBehaviour;
class CursorUIBehaviour;
class FlyingTextBehaviour;
class MoveArrowAnimationUIBehaviour;
class RadialUIBehaviour;
class SpeedUpUIBehaviour;
class ToolsUIBehaviour;
class HelpUIBehaviour;
class TutorialArrowUIBehaviour;
namespace engine {
class GameObject;
class RectTransform;
}

// The farm HUD (counters, event icons, flying icons). The counters, icons and
// bubbles come with the HUD subsystem; today this component keeps the entry
// points the wallet calls and records each call, so callers and tests see
// exactly what the HUD was asked to show.
class HudUIBehaviour : public engine::Component {
public:
    // Reached before the subsystem is built; neutral answers until then.
    static void NoteSocialButtonPosition();
    static void Initialize(const engine::JSONNode& data, bool fromNeighbour);
    // The help bubbles over the map objects and the bubbles of buildings in progress.
    static void RemoveHelpUIBehaviours();
    static void CreateHelpUIBehaviours();
    static void CreateBuildProgressUIBehaviours();
    static void SetShowBottomIcons(bool show);
    static void IniByStaticParams();
    static void ResetStaticParams();

    // Which HUD buttons a window hides while it is up. Ignore leaves the HUD
    // as it is.
    enum class ButtonsHideType { Ignore = 0, None = 1, DefaultWindow = 2, Right = 3, Production = 4, QuestsList = 5,
                                 Quest = 6, Tutorial = 7, Shop = 8 };
    // Records the type (Ignore counts as None) and lays the HUD's elements
    // out for it; the elements come with the HUD, so today the type is kept.
    void UpdateButtonsVisibility(ButtonsHideType type);

    // A rising text over `pivot`; the texts come with the HUD, until then
    // none is made (null) and the request is noted.
    FlyingTextBehaviour* InstateFlying(const std::string& text, engine::GameObject* pivot, engine::Vector2 offset,
                                       engine::Color textColor, engine::Color outlineColor,
                                       engine::Vector2 outlineDistance, int fontSize, float time, float startDelay,
                                       const std::string& sprite);
    struct FlyingRequest {
        std::string text;
        engine::Vector2 offset;
        engine::Vector2 outlineDistance;
        int fontSize = 0;
        float time = 0.0f;
        engine::Ref<engine::GameObject> pivot;
    };
    std::vector<FlyingRequest> flyingRequests;

    // Where a flying icon starts: the item and the rectangle it leaves from.
    struct Icon {
        Icon(std::string name_id, engine::RectTransform* rectTransform);
        std::string name_id;
        engine::Ref<engine::RectTransform> rectTransform;
    };
    // A full-size icon flies from `icon` to the item's place in the HUD, with
    // "+count" when count is above 0. It shows the gain only, it credits
    // nothing. The flights come with the HUD; until then each is recorded.
    void InstateMovingWithSize(const Icon& icon, int count, bool isAbove, bool hasSpread, bool withSpreadSize,
                               float spreadSize, bool isFromQuest, std::function<void()> customCallbackOnDone);
    struct MovingWithSize {
        std::string name_id;
        int count = 0;
        bool isAbove = false;
        bool hasSpread = false;
        bool withSpreadSize = false;
        float spreadSize = 0.0f;
        bool isFromQuest = false;
        bool hasCallback = false;
        // The start rectangle's centre on the screen, when it was known.
        engine::Vector2 from{};
    };
    std::vector<MovingWithSize> movingWithSize;
    ButtonsHideType buttonsHideType() const { return m_ButtonsHideType; }
    // Every type handed over so far, in order.
    std::vector<ButtonsHideType> buttonsHideTypes;

    struct ValuesChange {
        std::string name_id;
        bool inc = false;
        int deltaCount = 0;
        int levelParam = 0;
    };

    // Shows level, experience, coins, rubies and the other counters from the
    // profile; with newLevel (and the new coin counter) only level and experience.
    void UpdateValues(bool newLevel) { updateValuesCalls.push_back(newLevel); }
    // Moves one counter after a flying icon landed (or a reward was credited).
    void OnValuesChangedFromFlyingIcons(const std::string& name_id, bool inc, int deltaCount, int levelParam) {
        valuesChanges.push_back({name_id, inc, deltaCount, levelParam});
    }
    void UpdateExtraTopPanelVisibility() { ++extraTopPanelUpdates; }
    // A friend's help from the socket: help bubbles on the listed trees and
    // objects (recorded); every other text is ignored.
    void OnGetSocketStringMessages(const std::string& text) {
        if (auto help = SocketHelpMessage::Parse(text)) {
            socketHelps.push_back(std::move(*help));
        }
    }
    void AddNewHelpFromSockets(const std::vector<std::string>& texts) {
        for (const std::string& text : texts) {
            OnGetSocketStringMessages(text);
        }
    }

    std::vector<bool> updateValuesCalls;
    std::vector<ValuesChange> valuesChanges;
    int extraTopPanelUpdates = 0;
    std::vector<SocketHelpMessage> socketHelps;

    // --- the map's pointer input and editing mode -------------------------------
    // The swipe over many objects that the HUD, the radial menu and the shop
    // start; every release ends it.
    enum class Slice { None, Collect, Plant, SpeedUp, Fertilize };

    // The arrow shown over an object the finger holds, before it lifts.
    engine::Ref<MoveArrowAnimationUIBehaviour> MoveobjectArrowAnimation;
    // The tools panel over the object being placed or moved.
    engine::Ref<ToolsUIBehaviour> toolsUIBehaviour;

    // --- the map's taps (MapTapRouter routes them) -------------------------
    // The item carried over the map: a building to place (it becomes a new
    // object following the finger) or an item to apply, shown by the cursor.
    // Writing undoes the old selection first; none only undoes it.
    std::optional<std::string> m_SelectedNameId;
    std::optional<std::string> m_SelectedNameType;
    const std::optional<std::string>& selectedNameId() const { return m_SelectedNameId; }
    void selectedNameId(std::optional<std::string> name_id);
    const std::optional<std::string>& selectedNameType() const { return m_SelectedNameType; }
    // A type that is placed as an object; crops, goods, recipes and actions
    // follow the cursor instead.
    static bool SelectedBuilding(const std::optional<std::string>& name_type);

    // The item cursor and the speed-up panel over a fishing spot.
    engine::Ref<CursorUIBehaviour> cursorUIBehaviour;
    engine::Ref<SpeedUpUIBehaviour> speedUpUI;
    // Map ids of the objects that carry a friend's help bubble; a tap on one
    // is the bubble's.
    std::vector<std::uint64_t> m_HelpMapIds;

    // The frame's input step, after the camera has read the pointer: a tap
    // this frame (every frame of a swipe) goes to the router with the object
    // under the finger, none over the interface.
    void PostUpdate();
    // A tap with nothing selected.
    void clickDefault(engine::GameObject* clicked);
    // A tap, or a frame of a swipe, with the selection.
    void clickSelected(engine::GameObject* clicked);
    static BaseMapObjectBehaviour* GetBaseMapObjectFromClickObject(engine::GameObject* t);
    // The last tap routed (none for a tap over the interface) and how many were.
    engine::Ref<engine::GameObject> lastRoutedTap;
    int routedTapCount = 0;

    // An item's icon flies from the screen point to its HUD counter; the
    // flights come with the HUD, until then each is recorded.
    void InstateMoving(const std::string& name_id, engine::Vector2 screenPosition, bool isAbove, bool hasSpread);
    struct Moving {
        std::string name_id;
        engine::Vector2 screenPosition;
        bool isAbove = false;
        bool hasSpread = false;
    };
    std::vector<Moving> movings;
    void Awake() override;
    // Wires the tool panel, the radial menu and the speed-up panel (closed
    // whenever a window shows or the camera moves).
    void Start() override;

    // --- the radial action menu ---------------------------------------------------
    // The one menu over tapped map objects; built with the HUD, wired when it
    // starts, closed whenever a window shows or the camera moves.
    engine::Ref<RadialUIBehaviour> radialUIBehaviour;

    // --- icons flown between two interface rectangles ------------------------
    // An item's icon flies from `rectTransform` to `target`, above or below
    // the windows, and calls back on arrival. The flights come with the HUD;
    // until then each is recorded with its callback.
    void InstateMovingBase(const std::string& name_id, engine::RectTransform* rectTransform,
                           engine::RectTransform* target, bool isAbove, bool hasSpread, bool withSize,
                           std::function<void()> callback, engine::Vector2 scaleSize, bool mute, float flyTime);
    struct MovingBase {
        std::string name_id;
        engine::Ref<engine::RectTransform> from;
        engine::Ref<engine::RectTransform> to;
        bool isAbove = false;
        bool hasSpread = false;
        bool withSize = false;
        std::function<void()> callback;
        engine::Vector2 scaleSize{1.0f, 1.0f};
        bool mute = false;
        float flyTime = 0.0f;
    };
    std::vector<MovingBase> movingBases;

    // An icon flown between the two rectangles of `data`, calling its
    // callback on arrival (HudUIBehaviourFlights.cpp). Until the HUD draws
    // its flights each is recorded and lands after its flight time on the
    // frame clock, so what waits for the arrival still goes on.
    void InstateMovingBaseWithCallback(MovingUIBehaviour::Data data);
    std::vector<MovingUIBehaviour::Data> movingBasesWithCallback;


    // --- flying drop icons handed over by the map ------------------------------
    // A map drop icon with no place on the map to land goes on from the screen
    // point to its HUD counter. The HUD's own flight comes with the HUD; until
    // then each hand-over is recorded and lands at once: its callback is
    // called and the counter moves, so no gain is left unshown.
    void InstateMovingBaseWithoutRectTransform(MovingUIBehaviour::Data data, engine::Vector2 screenPosition);
    struct MovingHandOver {
        MovingUIBehaviour::Data data;
        engine::Vector2 screenPosition;
    };
    std::vector<MovingHandOver> movingHandOvers;

    // The tutorial arrow that points at map objects and HUD buttons.
    engine::Ref<TutorialArrowUIBehaviour> tutorialArrowUI;

    // --- the friends' help bubbles ---------------------------------------------------
    // The friend-help bubble over the object of that map id; none until the
    // bubbles are built.
    HelpUIBehaviour* GetHelpUIBehaviour(std::uint64_t map_id);

    // --- the bubbles of buildings under construction (HudUIBehaviourBuildProgress.cpp) ---
    // What the bubbles are made from: one record per building, kept while
    // the scene is rebuilt.
    static std::vector<ProductionBuildProgressUIBehaviour::Data>& productionBuildProgresDataList() {
        return state.productionBuildProgresDataList;
    }
    // Once per map id and only for a registered building: a bubble, its
    // record stored, the bubbles re-sorted.
    void AddNewProductionBuildProgressUIBehaviour(std::uint64_t map_id);
    // All bubbles made again from the stored records whose building exists.
    void InstantiateProductionBuildProgressUIBehaviours();
    void ResortProductionBuildProgressUIBehaviours();
    // The bubble (and its record) leaves; nothing when there is none.
    void RemoveProductionBuildProgressUI(std::uint64_t map_id);
    void RemoveProductionBuildProgressUI(ProductionBuildProgressUIBehaviour* bubble);
    // Every bubble follows its building and shows its time.
    void UpdatePositionsProductionBuildProgressUI();
    ProductionBuildProgressUIBehaviour* GetProductionBuildProgressUI(std::uint64_t map_id) const;
    const std::vector<engine::Ref<ProductionBuildProgressUIBehaviour>>& productionBuildProgressUIBehaviours() const {
        return m_ProductionBuildProgressUIBehaviours;
    }

private:
    struct State {
        std::vector<ProductionBuildProgressUIBehaviour::Data> productionBuildProgresDataList;
    };
    static State state;
    engine::GameObject& ProductionBuildProgressParent();
    std::vector<engine::Ref<ProductionBuildProgressUIBehaviour>> m_ProductionBuildProgressUIBehaviours;
    engine::Ref<engine::GameObject> m_ProductionBuildProgressParent;

    void StartSpeedUpPanel();
    // Calls the callback once `seconds` of frame time have passed; a HUD
    // gone first takes its landings with it.
    void LandAfter(std::function<void()> callback, float seconds);
    std::vector<engine::Subscription> m_SpeedUpClosers;
    std::vector<engine::Subscription> radialSubscriptions_;
    ButtonsHideType m_ButtonsHideType = ButtonsHideType::None;
};
inline HudUIBehaviour::State HudUIBehaviour::state;
