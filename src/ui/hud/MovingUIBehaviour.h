#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/text/TextSettings.h"
#include "src/services/Tween.h"

namespace engine {
class GameObject;
class Image;
class Outline;
class RectTransform;
class Text;
}  // namespace engine

// An item's icon flying from where it was gained to where the HUD counts it:
// a counter, an event button, the inventory button or the storage building.
// The flight only shows a gain the spawner has already credited; on arrival
// the icon runs the spawner's callbacks, tells the HUD to move the item's
// counter, and goes.
//
// A flight has up to two legs: with a spread it first hops along an arc to a
// point near its start (in place when it shows a count), pauses, then the
// image flies to the target sideways first; a flight to the storage building
// or the HUD's default target flies straight, timed by distance.
class MovingUIBehaviour : public engine::Component {
public:
    static void ResetStaticParams();
    // A shown count's box on the screen, as wide as its letters.
    struct CountBox {
        float left = 0.0f;
        float bottom = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
    };
    static constexpr engine::Color defaultTextColor() { return engine::Color{1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr engine::Color defaultOutlineColor() {
        return engine::Color{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f};
    }
    static constexpr engine::Vector2 defaultOutlineEffectDistance() { return engine::Vector2{2.0f, -2.0f}; }

    // One flight, filled by the spawner.
    struct Data {
        std::string name_id;
        engine::Ref<engine::RectTransform> startRectTransform;
        engine::Ref<engine::RectTransform> endRectTransform;
        std::function<void()> callback;
        // The spawner's own callback while the HUD's wrapper sits in `callback`.
        std::function<void()> callbackSequential;
        bool isAbove = true;
        bool hasSpread = false;
        bool withSize = false;
        bool mute = false;
        // Above 0.0001 it replaces the template's leg time for this icon.
        float flyTime = 0.0f;
        // The second leg lasts at least this long.
        float minFlyTime = 0.0f;
        bool withMediumSize = false;
        bool withMediumScale = false;
        engine::Vector2 mediumScale{1.0f, 1.0f};
        float mediumIconWidth = 0.0f;
        bool withFlyText = false;
        bool withCountText = false;
        int resourceCount = 0;
        // Whether the arrival moves the item's HUD counter; the flight never
        // adds anything to the holdings.
        bool needAddToInventory = true;
        // The level the HUD showed when the gain was made.
        int createAtLevel = 0;
        // "+count".
        std::string flyText;
        engine::Vector2 mediumPosition{0.0f, 0.0f};
        engine::Vector2 startScale{1.0f, 1.0f};
        engine::Vector2 scaleSize{1.0f, 1.0f};
        // Carried along; the flight spreads by the icon's own radius.
        float radius = 300.0f;
        engine::Color countTextColor = defaultTextColor();
        engine::Color countTextOutlineColor = defaultOutlineColor();
        engine::Vector2 countTextOutlineEffectDistance = defaultOutlineEffectDistance();
        bool isSpreadEqual = false;
        Tween::Easing spreadEasying;
        bool questTextPosition = false;
    };

    // --- the template's parts and tuning -------------------------------------------
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::Text> countQuestText;
    engine::Ref<engine::Outline> countTextOutline;
    engine::Ref<engine::Outline> countQuestTextOutline;
    float radius = 0.0f;
    float offset = 0.0f;
    float time = 0.0f;
    float delay = 0.0f;
    Tween::Easing easying;
    Tween::Easing easyingLinear;
    // What other features wait for a flight to take; the flight does not read it.
    float timeMove = 0.0f;
    Tween::Easing easyingMove;
    Tween::Easing easyingSize;
    // Canvas units of a 1920-unit-wide screen per second.
    float speed = 2.0f;
    bool isSpeed = false;

    // --- the flight's state ----------------------------------------------------------
    bool isStartAddToHUD = false;
    bool isAddedToHUD = false;
    bool isDone = false;
    std::function<void()> mainCallback;
    std::string resourceNameId;
    int resourceCount = 0;
    Data m_Data;

    // Starts the flight and returns at once.
    virtual void Set(Data data);
    // The arrival: callbacks, the counter, then the icon goes. Once only.
    void EndAction();
    // Lands at once (callbacks and counter included); nothing after arrival.
    void Cancel();
    const std::string& GetResourceId() const { return resourceNameId; }
    int GetResourceCount() const { return resourceCount; }

    // Every icon flying in the farm HUD's layers lands now: the travel to an
    // adventure leaves no gain unshown.
    static void CancelAll();
    // The flight time of the HUD's template, for features that wait for a
    // flight to end.
    static float TemplateTimeMove();

    // An icon in our flat look under `parent`, with the template's tuning;
    // `local` gives the variant with a bare arrival.
    static MovingUIBehaviour* Create(engine::GameObject& parent, bool local = false);
    // Takes the tuning of `from` (the HUD's template).
    void CopyTuning(const MovingUIBehaviour& from);

    // The image scale of a treasure-collection piece whose image was resized
    // to `size`.
    static float TreasureScale(engine::Vector2 size);

    // Where the flight is now: waiting for its sprite, first leg, pause,
    // second leg, landed.
    enum class Phase { Loading, FirstLeg, Pause, SecondLeg, Landed };
    Phase phase() const { return m_Phase; }
    // The second leg's duration once it started.
    float secondLegTime() const { return m_SecondLegTime; }
    engine::Vector3 spreadPoint() const { return m_Spread; }

protected:
    // The flight of `data`, landing through `arrival`; `keep` keeps the
    // description in m_Data for the HUD's arrival.
    void Begin(Data data, std::function<void()> arrival, bool keep);
    const Data& flight() const { return m_Flight; }
    void DestroyIcon();


private:
    // The counts other icons show, measured once a frame: the many icons of
    // one collection that show their counts in the same frame stand clear of
    // the same boxes instead of each walking and measuring all the others.
    // Every icon made is kept (gone ones read as null and are dropped once a
    // frame), so the list of the HUD's icons grows by the ones made since
    // instead of walking the HUD's layers again for each.
    struct State {
        std::int64_t frame = -1;  // the frame the icons below were listed in
        std::vector<engine::Ref<MovingUIBehaviour>> live;  // in the order made
        std::size_t liveWhenListed = 0;
        std::vector<engine::Ref<MovingUIBehaviour>> icons;
        std::unordered_map<const engine::Text*, CountBox> boxes;
        // A count's letters as last measured, by its text's instance id
        // (which no later object takes), kept while its text and its layout
        // settings stay: the counts already up are asked about again in every
        // frame a new one shows, and their letters rarely change meanwhile.
        struct Measured {
            std::string text;
            engine::TextSettings settings;
            float letters = 0.0f;
        };
        std::unordered_map<std::uint64_t, Measured> measured;
    };
    static State state;
    // A count's letters, measured again only when its text or its layout
    // settings changed (see State::measured).
    static float Letters(const engine::Text& text);

    // A count that would appear over another one still shown stands on top of it instead.
    void StandClearOfShownCounts(engine::Text& mine);
    void Awake() override;
    engine::Routine Fly();
    engine::Routine SecondLeg();
    // Whether the second leg flies straight at the item's storage building or
    // the HUD's default target.
    bool IsStraight() const;
    void ShowCountText(const std::string& shown);

    Data m_Flight;
    bool m_HasData = false;
    std::optional<engine::Vector3> m_StartCopy;
    engine::Vector3 m_Start{};
    engine::Vector3 m_Spread{};
    bool m_Straight = false;
    float m_SecondLegTime = 0.0f;
    Phase m_Phase = Phase::Loading;
};
