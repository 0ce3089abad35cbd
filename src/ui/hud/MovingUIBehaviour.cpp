/*
 * Flies a resource icon from a start rectangle to its target on the HUD and then credits the
 * counter. Set passes its data to Begin, which stores the arrival action and starts Fly; Fly loads
 * the picture, may hop to a nearby point and pause, then awaits SecondLeg, which travels to the
 * target and runs the arrival, EndAction. Cancel runs the same arrival early, so the routines look
 * at isDone after a wait before touching the icon again. A static state shared by the icons lists
 * the live ones and caches text widths and count boxes, so that counts shown together can be
 * stacked.
 */
#include "src/ui/hud/HudHelpers.h"
#include "src/ui/hud/MovingUIBehaviour.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/features/trade/TreasureIslandBehaviour.h"
#include "src/services/AudioManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/TweenLine.h"
#include "src/services/TweenQuadraticBezier.h"
#include "src/ui/hud/HudLayoutTemplate.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/MovingUILocalBehaviour.h"

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kReferenceWidth = 1920.0f;
constexpr float kSameSpot = 0.1f;
constexpr float kIconSide = 90.0f;

// A point drawn evenly from the unit disc.
Vector2 InsideUnitCircle() {
    const float angle = engine::Random::value() * 2.0f * std::numbers::pi_v<float>;
    // The square root keeps the points even over the area: a draw of 0.25 gives radius 0.5, and a
    // quarter of the disc lies within that radius. Without it the points would crowd the centre.
    const float r = std::sqrt(engine::Random::value());
    return Vector2{r * std::cos(angle), r * std::sin(angle)};
}

Vector3 Flat(Vector3 v) { return Vector3{v.x, v.y, 0.0f}; }

float Distance2D(Vector3 a, Vector3 b) { return std::hypot(b.x - a.x, b.y - a.y); }

// A missing rectangle gives a 90 by 90 icon, so a flight without a start or end still has a
// visible size.
Vector2 SizeOf(const engine::Ref<engine::RectTransform>& rect) {
    const engine::RectTransform* r = rect.Get();
    if (r == nullptr) {
        return Vector2{kIconSide, kIconSide};
    }
    const engine::Rect area = r->rect();
    return Vector2{area.width, area.height};
}

}  // namespace

namespace {

using CountBox = MovingUIBehaviour::CountBox;

// Emptied when it grows past this, as the icons that were measured go.
constexpr std::size_t kMeasuredKept = 2048;

// `letters` is the text's preferred width: measuring lays the text out, and
// a count lifted clear of others keeps its letters.
CountBox ShownBox(const engine::Text& text, float letters) {
    const engine::RectTransform& rect = *engine::RectTransform::Of(text.gameObject());
    const auto corners = rect.GetWorldCorners();
    const float width = corners[2].x - corners[0].x;
    const float pixelsPerUnit = rect.rect().width > 0.0f ? width / rect.rect().width : 1.0f;
    // The box covers the letters rather than the whole label, centred on the label's rectangle.
    // For a label 200 units wide drawn 100 pixels wide, 60 units of letters become 30 pixels;
    // around a middle of 400 the box runs from 385 to 415.
    const float half = std::min(width, letters * pixelsPerUnit) * 0.5f;
    const float middle = (corners[0].x + corners[2].x) * 0.5f;
    return CountBox{middle - half, corners[0].y, middle + half, corners[2].y};
}

// The icon flies in one of the HUD's layers.
bool InLayers(const engine::GameObject& icon, const HudUIBehaviour& hud) {
    const engine::GameObject* above = hud.parentAbove.Get();
    const engine::GameObject* below = hud.parentBelow.Get();
    // The walk begins at the icon itself and climbs to the root, so an icon nested at any depth in
    // a layer is found.
    for (const engine::GameObject* at = &icon; at != nullptr; at = at->parent()) {
        if ((above != nullptr && at == above) || (below != nullptr && at == below)) {
            return true;
        }
    }
    return false;
}

bool Overlap(const CountBox& a, const CountBox& b) {
    // The comparisons are strict, so boxes that merely touch do not overlap.
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

}  // namespace

MovingUIBehaviour::State MovingUIBehaviour::state;

// This also empties the list of live icons, and Awake is what adds to it, so icons that are
// already awake no longer take part in the stacking.
void MovingUIBehaviour::ResetStaticParams() { state = State{}; }

float MovingUIBehaviour::Letters(const engine::Text& text) {
    auto& measured = state.measured;
    engine::TextSettings settings = text.GetGenerationSettings({});
    auto found = measured.find(text.InstanceId());
    // A cached width holds while both the text and its layout settings are unchanged; a new count
    // on the same label is measured again in the same entry.
    if (found != measured.end() && found->second.settings == settings && found->second.text == text.text()) {
        return found->second.letters;
    }
    if (found == measured.end()) {
        // Clearing here is harmless to found, which is the end iterator and is assigned again just
        // below. Labels still in use are measured once more when next asked for.
        if (measured.size() >= kMeasuredKept) {
            measured.clear();
        }
        found = measured.try_emplace(text.InstanceId()).first;
    }
    found->second = State::Measured{text.text(), std::move(settings), text.preferredWidth()};
    return found->second.letters;
}

// The drops of one collection land close together and show their counts
// while their icons fly off: a count that would appear over another one
// still shown stands on top of it instead, so each is read.
void MovingUIBehaviour::StandClearOfShownCounts(engine::Text& mine) {
    HudUIBehaviour* hud = HudHelpers::Hud();
    if (hud == nullptr) {
        return;
    }
    // The icons are listed and each count measured (a measure lays out the
    // text) once a frame; the icons made since join the list. A count's box
    // moves only with its own lift, which keeps it up to date.
    const std::int64_t frame = engine::Time::frameCount();
    if (state.frame != frame) {
        state.frame = frame;
        // Erasing shifts the positions in the list, so the cursor liveWhenListed has to go back to
        // zero with it. The boxes are keyed by plain label pointers, which is why they are dropped
        // with the frame as well.
        std::erase_if(state.live, [](const engine::Ref<MovingUIBehaviour>& icon) { return icon.Get() == nullptr; });
        state.liveWhenListed = 0;
        state.icons.clear();
        state.boxes.clear();
    }
    // The cursor survives between calls of one frame, so an icon is tested against the layers once
    // per frame and later calls look just at the newcomers.
    for (; state.liveWhenListed < state.live.size(); ++state.liveWhenListed) {
        const engine::Ref<MovingUIBehaviour>& icon = state.live[state.liveWhenListed];
        if (icon.Get() != nullptr && InLayers(icon.Get()->gameObject(), *hud)) {
            state.icons.push_back(icon);
        }
    }
    std::vector<CountBox> shown;
    for (const engine::Ref<MovingUIBehaviour>& icon : state.icons) {
        const MovingUIBehaviour* other = icon.Get();
        // Icons that have landed are ignored, as their counts are about to go.
        if (other == nullptr || other == this || other->isDone) {
            continue;
        }
        for (const engine::Text* theirs : {other->countText.Get(), other->countQuestText.Get()}) {
            if (theirs != nullptr && theirs->gameObject().activeInHierarchy()) {
                // An existing entry is used as it is, including one stored by a lift earlier in
                // this frame.
                auto [at, added] = state.boxes.try_emplace(theirs);
                if (added) {
                    at->second = ShownBox(*theirs, Letters(*theirs));
                }
                shown.push_back(at->second);
            }
        }
    }
    // With nothing to avoid, the label is not measured here; a later count of this frame adds its
    // box through the try_emplace above.
    if (shown.empty()) {
        return;
    }
    engine::RectTransform& rect = *engine::RectTransform::Of(mine.gameObject());
    const float letters = Letters(mine);
    // Bounded: a pile of counts ends after a few lifts.
    for (int lift = 0; lift < 8; ++lift) {
        const CountBox own = ShownBox(mine, letters);
        // Later counts of this frame stand clear of this one where it ends.
        state.boxes[&mine] = own;
        float raise = 0.0f;
        for (const CountBox& box : shown) {
            if (Overlap(own, box)) {
                // The count rises to one pixel above the highest box it overlaps, and the loop
                // then tests the new place. A count at 100 to 130 over a box with its top at 120
                // rises 21, to 121 to 151; if that meets another box at 140 to 170, the next lift
                // is 50 and it ends at 171.
                raise = std::max(raise, box.top - own.bottom + 1.0f);
            }
        }
        const float height = own.top - own.bottom;
        if (raise <= 0.0f || height <= 0.0f) {
            return;
        }
        // The raise is in world units of the corners, while the anchored position is in the
        // label's own units. A label 40 units high that is drawn 20 high gives a factor of 2, so a
        // raise of 21 moves it by 42.
        const float unitsPerPixel = rect.rect().height / height;
        rect.SetAnchoredPosition(rect.anchoredPosition() + Vector2{0.0f, raise * unitsPerPixel});
    }
    // Reached after the eighth lift. The box stored in the loop was taken before that last move,
    // so it is stored again for the counts that follow.
    state.boxes[&mine] = ShownBox(mine, letters);
}

// Held as a reference and not as an owner, so a destroyed icon reads as null and is removed at the
// next frame's listing.
void MovingUIBehaviour::Awake() { state.live.emplace_back(this); }

MovingUIBehaviour* MovingUIBehaviour::Create(engine::GameObject& parent, bool local) {
    using Kind = HudLayoutTemplate::Kind;
    engine::GameObject* root =
        HudLayoutTemplate::Build(local ? Kind::MovingLocalIcon : Kind::MovingIcon, parent);
    // The component is expected on the template's root and is not added here; without it the
    // result is null, as it is when the build fails.
    MovingUIBehaviour* icon = root != nullptr ? root->GetComponent<MovingUIBehaviour>() : nullptr;
    if (icon == nullptr) {
        return nullptr;
    }
    icon->image = HudLayoutTemplate::Find<engine::Image>(*root, "Image");
    icon->text = HudLayoutTemplate::Find<engine::Text>(*root, "Image/FlyText");
    icon->countText = HudLayoutTemplate::Find<engine::Text>(*root, "CountText");
    icon->countTextOutline = HudLayoutTemplate::Find<engine::Outline>(*root, "CountText");
    icon->countQuestText = HudLayoutTemplate::Find<engine::Text>(*root, "CountQuestText");
    icon->countQuestTextOutline = HudLayoutTemplate::Find<engine::Outline>(*root, "CountQuestText");

    // The template's tuning, our own.
    icon->radius = 120.0f;
    icon->offset = 90.0f;
    icon->time = 0.45f;
    icon->delay = 0.2f;
    icon->easying = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    icon->easyingLinear = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    icon->timeMove = 0.6f;
    icon->easyingMove = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    icon->easyingSize = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // A full-width crossing of the reference screen takes one second.
    icon->speed = kReferenceWidth;
    icon->isSpeed = true;
    return icon;
}

// Copies the timing and curves but not the labels, the picture or the flight data. The values are
// held per icon because Begin and SecondLeg overwrite time, and SecondLeg may replace easyingMove.
void MovingUIBehaviour::CopyTuning(const MovingUIBehaviour& from) {
    radius = from.radius;
    offset = from.offset;
    time = from.time;
    delay = from.delay;
    easying = from.easying;
    easyingLinear = from.easyingLinear;
    timeMove = from.timeMove;
    easyingMove = from.easyingMove;
    easyingSize = from.easyingSize;
    speed = from.speed;
    isSpeed = from.isSpeed;
}

float MovingUIBehaviour::TemplateTimeMove() {
    if (HudUIBehaviour* hud = HudHelpers::Hud()) {
        return hud->MovingTemplate().timeMove;
    }
    // The flight time the template is authored with.
    return 0.6f;
}

void MovingUIBehaviour::CancelAll() {
    if (HudUIBehaviour* hud = HudHelpers::Hud()) {
        for (const engine::Ref<MovingUIBehaviour>& icon : hud->MovingIcons()) {
            if (MovingUIBehaviour* flying = icon.Get()) {
                flying->Cancel();
            }
        }
    }
}

float MovingUIBehaviour::TreasureScale(Vector2 size) {
    const float w = size.x;
    const float h = size.y;
    const float byWidth = w > 1.0f ? 100.0f / w : 1.0f;
    // Scales the longer side to 115 units, up or down. A size of 200 by 100 gives 1.15 * 0.5 =
    // 0.575 and is drawn 115 by 57.5; a size of 50 by 200 gives the same factor from its height.
    // The checks on width and height avoid dividing by zero.
    const float factor = w >= h ? byWidth : (h > 0.0f ? 100.0f / h : byWidth);
    return 1.15f * factor;
}

void MovingUIBehaviour::Set(Data data) { Begin(std::move(data), [this] { EndAction(); }, true); }

void MovingUIBehaviour::Begin(Data data, std::function<void()> arrival, bool keep) {
    // The copy for EndAction has to be taken before data is moved into m_Flight. Without keep,
    // m_HasData is not set here, and the result of the flight is left to the arrival passed in.
    if (keep) {
        m_Data = data;
        m_HasData = true;
    }
    m_Flight = std::move(data);
    // Installed before the sprite loads: a cancel during the load still
    // runs the callbacks and the counter, once.
    mainCallback = std::move(arrival);
    // Counted as in flight from the start: the energy bar must not show
    // energy an icon is still loading its picture for.
    resourceNameId = m_Flight.name_id;
    resourceCount = m_Flight.resourceCount;
    // A fly time of practically zero means that none was given, and the tuned time stays.
    if (m_Flight.flyTime > 0.0001f) {
        time = m_Flight.flyTime;
    }
    if (engine::Image* drawn = image.Get()) {
        // With withSize the icon starts at the size of its origin and SecondLeg changes it to that
        // of the target; otherwise it has the target's size from the beginning.
        const Vector2 size = SizeOf(m_Flight.withSize ? m_Flight.startRectTransform : m_Flight.endRectTransform);
        drawn->rectTransform().SetSizeDelta(Vector2{size.x * m_Flight.scaleSize.x, size.y * m_Flight.scaleSize.y});
    }
    // The HUD's screen-point spawners share one positioning rectangle; a
    // flight waiting for its picture keeps its own copy of the start.
    const HudUIBehaviour* hud = HudHelpers::Hud();
    if (const engine::RectTransform* start = m_Flight.startRectTransform.Get();
        start != nullptr && hud != nullptr && start == hud->temp.Get()) {
        m_StartCopy = start->position();
    }
    StartRoutine(Fly());
}

bool MovingUIBehaviour::IsStraight() const {
    const engine::RectTransform* end = m_Flight.endRectTransform.Get();
    const HudUIBehaviour* hud = HudHelpers::Hud();
    // A flight counts as straight when it ends at the HUD's default target, or when the storage
    // object for this resource appears on screen within 0.1 of the end point. Without a storage
    // object, a main camera or an end it is curved.
    if (end != nullptr && hud != nullptr && end == hud->defaultMoving.Get()) {
        return true;
    }
    const engine::GameObject* storage = StoragesManager::TryGetTarget(m_Flight.name_id);
    const engine::Camera* camera = engine::Camera::main();
    if (storage == nullptr || camera == nullptr || end == nullptr) {
        return false;
    }
    const Vector3 onScreen =
        camera->WorldToScreenPoint(engine::Transform::Of(const_cast<engine::GameObject&>(*storage))->position());
    return Distance2D(onScreen, end->position()) < kSameSpot;
}

void MovingUIBehaviour::ShowCountText(const std::string& shown) {
    for (engine::Text* label : {countText.Get(), countQuestText.Get()}) {
        if (label != nullptr) {
            label->SetText(shown);
        }
    }
}

engine::Routine MovingUIBehaviour::Fly() {
    m_Phase = Phase::Loading;
    const std::string& name = m_Flight.name_id;
    engine::Image* drawn = image.Get();
    if (drawn != nullptr && name.starts_with(TreasureIslandBehaviour::Collection::templateSname)) {
        auto sprite = MainManagerSprites::LoadSpriteIslandTreasureCollection(name);
        drawn->SetSprite(sprite);
        if (sprite) {
            engine::RectTransform& rect = drawn->rectTransform();
            const Vector2 was = rect.sizeDelta();
            const Vector2 size{was.x * sprite->rect.width * 0.01f, was.y * sprite->rect.height * 0.01f};
            rect.SetSizeDelta(size);
            const Vector2 pivotPixels{sprite->pivot.x * sprite->rect.width, sprite->pivot.y * sprite->rect.height};
            rect.SetPivot(Vector2{size.x != 0.0f ? pivotPixels.x / size.x : 0.5f,
                                  size.y != 0.0f ? pivotPixels.y / size.y : 0.5f});
            const float scale = TreasureScale(size);
            rect.SetLocalScale(Vector3{scale, scale, 0.0f});
        }
    } else if (drawn != nullptr) {
        const engine::Ref<engine::Image> target(drawn);
        // The placeholder hides the template's picture during the load and lets the check below
        // tell whether a real sprite arrived.
        drawn->SetSprite(MainManagerSprites::nullSprite());
        co_await MainManagerSprites::LoadSpriteIconAsync(name, target, std::string(), false);
        if (isDone) {
            co_return;  // cancelled while the picture loaded: it has landed already
        }
        const engine::Image* now = target.Get();
        // A name without an icon of its own is tried once more with the island_ prefix in the
        // treasure_islands set.
        if (now != nullptr && (!now->sprite() || now->sprite() == MainManagerSprites::nullSprite())) {
            co_await MainManagerSprites::LoadSpriteIconAsync("island_" + name, target, "treasure_islands", false);
            if (isDone) {
                co_return;
            }
        }
    }

    for (const auto& [label, outline] : {std::pair{countText.Get(), countTextOutline.Get()},
                                          std::pair{countQuestText.Get(), countQuestTextOutline.Get()}}) {
        if (label != nullptr) {
            label->SetColor(m_Flight.countTextColor);
        }
        if (outline != nullptr) {
            outline->SetEffectColor(m_Flight.countTextOutlineColor);
            outline->SetEffectDistance(m_Flight.countTextOutlineEffectDistance);
        }
    }
    const engine::RectTransform* start = m_Flight.startRectTransform.Get();
    // The copy taken in Begin wins over the live rectangle, which another spawn may have moved
    // during the load. With neither, the flight starts at the origin.
    m_Start = Flat(m_StartCopy ? *m_StartCopy : start != nullptr ? start->position() : Vector3{});
    // Without a hop the second leg starts at the start point, so m_Spread needs a value in both
    // cases.
    m_Spread = m_Start;
    if (m_Flight.hasSpread) {
        const Vector2 hop = InsideUnitCircle();
        m_Spread = Vector3{m_Start.x + hop.x * radius, m_Start.y + hop.y * radius, 0.0f};
    }
    if (m_Flight.withCountText) {
        ShowCountText(m_Flight.flyText);
        // The quest label takes the place of the ordinary one, so that the two do not show the
        // same number together.
        if (m_Flight.questTextPosition && countQuestText) {
            countQuestText->gameObject().SetActive(true);
            if (countText) {
                countText->gameObject().SetActive(false);
            }
        }
    }
    // Decided once before the icon moves, so a camera movement during the hop does not change the
    // kind of path.
    m_Straight = IsStraight();
    engine::RectTransform& root = *engine::RectTransform::Of(gameObject());
    root.SetPosition(m_Start);

    if (m_Flight.hasSpread) {
        m_Phase = Phase::FirstLeg;
        const engine::Ref<engine::Transform> imageTransform(drawn != nullptr ? &drawn->rectTransform() : nullptr);
        if (m_Flight.withFlyText) {
            ShowCountText(m_Flight.flyText);
            if (text) {
                text->SetText(m_Flight.flyText);
                text->gameObject().SetActive(true);
            }
            if (engine::Text* shown = (m_Flight.questTextPosition ? countQuestText : countText).Get()) {
                shown->gameObject().SetActive(true);
            }
            // Flights with a text go to a fixed offset from the start, which replaces the random
            // hop chosen earlier.
            m_Spread = Vector3{m_Start.x + m_Flight.mediumPosition.x, m_Start.y + m_Flight.mediumPosition.y, 0.0f};
            if (drawn != nullptr) {
                drawn->rectTransform().SetLocalScale(Vector3{m_Flight.startScale.x, m_Flight.startScale.y, 1.0f});
                StartRoutine(Tween::Scale(time, imageTransform, Vector3{1.0f, 1.0f, 1.0f}, easyingSize));
            }
        }
        if (m_Flight.withCountText) {
            m_Spread = Vector3{m_Start.x + m_Flight.mediumPosition.x, m_Start.y + m_Flight.mediumPosition.y, 0.0f};
        }
        // The control point lies halfway across and above the higher end. From (100, 200) to (160,
        // 240) with an offset of 90 it is (130, 330), and the icon passes the middle of the curve
        // at a height of 275.
        const Vector3 control{m_Start.x + (m_Spread.x - m_Start.x) * 0.5f, std::max(m_Start.y, m_Spread.y) + offset,
                              0.0f};
        if (m_Flight.withMediumSize && drawn != nullptr) {
            StartRoutine(Tween::Size(time, engine::Ref<engine::RectTransform>(&drawn->rectTransform()),
                                     Vector2{m_Flight.mediumIconWidth, m_Flight.mediumIconWidth}, easyingSize));
        }
        if (m_Flight.withMediumScale && drawn != nullptr) {
            drawn->rectTransform().SetLocalScale(Vector3{m_Flight.startScale.x, m_Flight.startScale.y, 1.0f});
            StartRoutine(Tween::Scale(time, imageTransform,
                                      Vector3{m_Flight.mediumScale.x, m_Flight.mediumScale.y, 1.0f}, easyingSize));
        }
        // The hop moves the root, so the count labels travel along with the picture.
        co_await Tween::Move(time, engine::Ref<engine::Transform>(&root),
                             std::make_shared<Tween::QuadraticBezier>(m_Start, control, m_Spread), easying);
        if (isDone) {
            co_return;
        }
        m_Phase = Phase::Pause;
        co_await engine::WaitForSeconds(std::max(0.0f, delay));
        if (isDone) {
            co_return;
        }
    }
    co_await SecondLeg();
}

engine::Routine MovingUIBehaviour::SecondLeg() {
    m_Phase = Phase::SecondLeg;
    if (m_Flight.spreadEasying) {
        easyingMove = m_Flight.spreadEasying;
    }
    const engine::RectTransform* endRect = m_Flight.endRectTransform.Get();
    // The target is read after the hop and the pause, so a HUD element that moved meanwhile is
    // still hit. Without a target the icon lands where it stands.
    const Vector3 end = endRect != nullptr ? endRect->position() : m_Spread;
    // The control point is level with the start and directly above or below the target, so the
    // icon sets off sideways and then bends towards it. From (200, 300) to (800, 900) the middle
    // of the curve is (650, 450).
    std::shared_ptr<const Tween::IPath> path =
        std::make_shared<Tween::QuadraticBezier>(m_Spread, Vector3{end.x, m_Spread.y, 0.0f}, end);
    Tween::Easing easing = easyingMove;
    // A hop without a count text keeps the curve even when the target is straight.
    if ((m_Flight.withCountText || !m_Flight.hasSpread) && m_Straight) {
        if (isSpeed && speed > 0.0f) {
            const engine::Canvas* canvas = engine::Canvas::Of(gameObject());
            const float width = canvas != nullptr ? canvas->screenSize().x : kReferenceWidth;
            // Speed is meant for a screen 1920 wide and is scaled to the real width. At a speed of
            // 1920, a distance of 960 takes 0.5 seconds on a 1920 wide screen and 1 second on a
            // 960 wide one. The lower bound of 1 avoids dividing by zero.
            time = Distance2D(m_Start, end) / speed * kReferenceWidth / std::max(1.0f, width);
        }
        easing = easyingLinear;
        path = std::make_shared<Tween::Line>(m_Spread, end);
    }
    // The minimum applies to curved and straight flights alike, and has to be settled before the
    // size, scale and move tweens below take their duration from it.
    time = std::max(time, m_Flight.minFlyTime);
    m_SecondLegTime = time;
    engine::Image* drawn = image.Get();
    std::optional<Vector2> endSize;
    if (m_Flight.withSize && drawn != nullptr) {
        const Vector2 size = m_Flight.name_id == "pet_token"
                                 ? Vector2{100.0f, 100.0f}
                                 : [&] {
                                       const Vector2 target = SizeOf(m_Flight.endRectTransform);
                                       return Vector2{target.x * m_Flight.scaleSize.x, target.y * m_Flight.scaleSize.y};
                                   }();
        StartRoutine(Tween::Size(time, engine::Ref<engine::RectTransform>(&drawn->rectTransform()), size, easyingSize));
        endSize = size;
    }
    if (m_Flight.name_id != "xp" && m_Flight.name_id != "coins" && !m_Flight.mute) {
        if (AudioManager* audio = AudioManager::Singleton()) {
            // Icons of one burst click one after another.
            audio->Play("add_to_inventory", 0.1f);
        }
    }
    if (m_Flight.withFlyText || m_Flight.withCountText) {
        if (m_Flight.withFlyText && text) {
            text->gameObject().SetActive(false);
        }
        if (engine::Text* shown = (m_Flight.questTextPosition ? countQuestText : countText).Get()) {
            // The label is made active before it is placed, since the other icons take account of
            // active labels alone.
            shown->gameObject().SetActive(true);
            StandClearOfShownCounts(*shown);
        }
    }
    if (m_Flight.withMediumScale && drawn != nullptr) {
        StartRoutine(Tween::Scale(time, engine::Ref<engine::Transform>(&drawn->rectTransform()),
                                  Vector3{1.0f, 1.0f, 1.0f}, easyingSize));
    }
    if (drawn == nullptr) {
        // Without a picture the same time is waited out, so the arrival is not lost and does not
        // come early.
        co_await engine::WaitForSeconds(time);
    } else {
        // This leg moves the picture and not the root, so the count stays readable at the hop
        // point while the picture flies off.
        co_await Tween::Move(time, engine::Ref<engine::Transform>(&drawn->rectTransform()), path, easing);
    }
    if (isDone) {
        co_return;
    }
    // The size and scale changes started a frame after the move: the icon
    // lands at its final look all the same.
    if (engine::Image* landed = image.Get()) {
        if (endSize) {
            landed->rectTransform().SetSizeDelta(*endSize);
        }
        if (m_Flight.withMediumScale) {
            landed->rectTransform().SetLocalScale(Vector3{1.0f, 1.0f, 1.0f});
        }
    }
    m_Phase = Phase::Landed;
    if (mainCallback) {
        // A copy is run because the arrival may destroy this icon, and the stored function with
        // it.
        const std::function<void()> arrival = mainCallback;
        arrival();
    }
}

void MovingUIBehaviour::EndAction() {
    if (isDone) {
        return;
    }
    // Set before the callback runs, so a Cancel or a second EndAction made from inside it returns
    // at once and nothing is credited twice.
    isDone = true;
    m_Phase = Phase::Landed;
    if (m_HasData) {
        // From here the energy bar stops treating this icon as in flight; it has to come before
        // the callback and the counter, since both may lead to a redraw.
        isStartAddToHUD = true;
        // Copies: the callback may do anything, this icon included.
        const std::function<void()> callback = m_Data.callback;
        const std::string name_id = m_Data.name_id;
        const bool add = m_Data.needAddToInventory;
        const int level = m_Data.createAtLevel;
        const int count = resourceCount;
        if (callback) {
            callback();
        }
        // The counter follows the callback, and is skipped if isAddedToHUD has been set by then.
        if (!isAddedToHUD && add) {
            if (HudUIBehaviour* hud = HudHelpers::Hud()) {
                hud->OnValuesChangedFromFlyingIcons(name_id, true, count, level);
            }
        }
        isAddedToHUD = true;
    }
    DestroyIcon();
}

void MovingUIBehaviour::Cancel() {
    if (isDone) {
        return;
    }
    // Cancelling a flight begun by Set still pays out: the callback and the counter run now
    // instead of at landing. isDone is not set on this branch, so the arrival has to do it, as
    // EndAction does. An icon that was never begun is simply removed.
    if (mainCallback) {
        const std::function<void()> arrival = mainCallback;
        arrival();
    } else {
        isDone = true;
        DestroyIcon();
    }
}

void MovingUIBehaviour::DestroyIcon() {
    // The callback may already have destroyed the icon, in which case there is nothing left to do.
    if (!IsDestroyed()) {
        engine::Object::Destroy(&gameObject());
    }
}
