// The HUD's flying item icons: every spawner fills one description and hands
// it to a new icon on the layer above the windows or below them.
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/hud/CountedFlight.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/MovingUIBehaviour.h"

namespace {

using engine::Vector2;

}  // namespace

// Launches flying item icons over or under the windows. Each spawner fills a
// MovingUIBehaviour::Data, and the paths meet in InstateMovingBaseWithCallback, which makes the
// icon through NewMoving and hands it the data. Spawners that go through the Data overload of
// InstateMovingBase have their target looked up from name_id and their callbacks wrapped; the
// others settle the end themselves. A spawner given a position instead of a rect moves the shared
// temp rect there and uses it as the start. The lower layer and the two tuning templates are made
// on first use and then kept.
engine::GameObject& HudUIBehaviour::ParentBelow() {
    if (engine::GameObject* below = parentBelow.Get()) {
        return *below;
    }
    engine::GameObject* layer = gameObject().CreateChild("ParentBelow");
    engine::RectTransform& rect = *engine::RectTransform::Of(*layer);
    // Anchors at 0 and 1 with a zero size delta stretch the layer over its parent, so it follows
    // the HUD's size.
    rect.SetAnchorMin(Vector2{0.0f, 0.0f});
    rect.SetAnchorMax(Vector2{1.0f, 1.0f});
    rect.SetSizeDelta(Vector2{0.0f, 0.0f});
    parentBelow = layer;
    return *layer;
}

// A template already present in movingUIPrefab is used as it is; one is built only when the
// reference is empty, so later calls return the same object.
MovingUIBehaviour& HudUIBehaviour::MovingTemplate() {
    if (!movingUIPrefab) {
        MovingUIBehaviour* made = MovingUIBehaviour::Create(gameObject(), false);
        made->gameObject().SetName("MovingUIPrefab");
        // The template only lends its tuning to new icons in NewMoving, so it stays inactive and
        // does not show as an icon of its own.
        made->gameObject().SetActive(false);
        movingUIPrefab = made;
    }
    return *movingUIPrefab;
}

// The counterpart of MovingTemplate for icons created with the local flag. The two are kept apart
// so that an icon copies its tuning from a template made with the same flag.
MovingUIBehaviour& HudUIBehaviour::MovingLocalTemplate() {
    if (!movingUILocalPrefab) {
        MovingUIBehaviour* made = MovingUIBehaviour::Create(gameObject(), true);
        made->gameObject().SetName("MovingUILocalPrefab");
        made->gameObject().SetActive(false);
        movingUILocalPrefab = made;
    }
    return *movingUILocalPrefab;
}

// Picks the layer by isAbove, and by local both the kind of icon and the template it copies from.
// The icon has its tuning before the caller passes it any data.
MovingUIBehaviour* HudUIBehaviour::NewMoving(bool isAbove, bool local) {
    engine::GameObject& layer = isAbove ? ParentAbove().gameObject() : ParentBelow();
    MovingUIBehaviour* icon = MovingUIBehaviour::Create(layer, local);
    icon->CopyTuning(local ? MovingLocalTemplate() : MovingTemplate());
    return icon;
}

// Reads the stored layer references instead of calling ParentAbove and ParentBelow, so asking for
// the icons creates no layer. A layer that does not exist yet adds nothing to the result.
std::vector<engine::Ref<MovingUIBehaviour>> HudUIBehaviour::MovingIcons() const {
    std::vector<engine::Ref<MovingUIBehaviour>> icons;
    for (const engine::Ref<engine::GameObject>* layer : {&parentAbove, &parentBelow}) {
        if (engine::GameObject* object = layer->Get()) {
            for (MovingUIBehaviour* icon : object->GetComponentsInChildren<MovingUIBehaviour>(true)) {
                icons.emplace_back(icon);
            }
        }
    }
    return icons;
}

// The last step of every spawner here. The data must already carry its end rect, since nothing is
// looked up at this point; isAbove is read before the data is moved into the icon.
MovingUIBehaviour* HudUIBehaviour::InstateMovingBaseWithCallback(MovingUIBehaviour::Data data) {
    MovingUIBehaviour* icon = NewMoving(data.isAbove, false);
    icon->Set(std::move(data));
    return icon;
}

// Overwrites any endRectTransform the caller has set with the target of name_id. A caller that
// brings its own end must use InstateMovingBaseWithCallback or the overload that takes a target.
MovingUIBehaviour* HudUIBehaviour::InstateMovingBase(MovingUIBehaviour::Data data,
                                                     std::function<void()> customCallbackOnDone) {
    engine::RectTransform* target = GetTarget(data.name_id);
    data.callbackSequential = std::move(data.callback);
    // The capture copies callbackSequential, so the field stays filled for the icon while the
    // wrapper holds its own copy. The custom callback runs before the sequential one.
    data.callback = [custom = std::move(customCallbackOnDone), sequential = data.callbackSequential] {
        // Calling an empty std::function throws, and several spawners pass {} for the custom
        // callback, so both are tested before the call.
        if (custom) {
            custom();
        }
        if (sequential) {
            sequential();
        }
    };
    data.endRectTransform = target;
    return InstateMovingBaseWithCallback(std::move(data));
}

MovingUIBehaviour* HudUIBehaviour::InstateMoving(const std::string& name_id, Vector2 position, bool isAbove,
                                                 bool hasSpread) {
    return InstateMoving(name_id, 0, position, isAbove, hasSpread);
}

// Sets no start or end itself: the start comes from the position in
// InstateMovingBaseWithoutRectTransform, the end from name_id in InstateMovingBase.
MovingUIBehaviour* HudUIBehaviour::InstateMoving(const std::string& name_id, int count, Vector2 position,
                                                 bool isAbove, bool hasSpread) {
    MovingUIBehaviour::Data data = CountedFlight::Of(name_id, count);
    data.isAbove = isAbove;
    data.hasSpread = hasSpread;
    return InstateMovingBaseWithoutRectTransform(std::move(data), position);
}

// Goes past InstateMovingBase, so the callback reaches the icon unwrapped and callbackSequential
// is not set from it. For the same reason both ends have to be filled in here.
MovingUIBehaviour* HudUIBehaviour::InstateMovingWithCallback(const std::string& name_id, int count,
                                                             Vector2 position, std::function<void()> callback,
                                                             bool isAbove, bool hasSpread) {
    MovingUIBehaviour::Data data = CountedFlight::Of(name_id, count);
    data.isAbove = isAbove;
    data.hasSpread = hasSpread;
    data.callback = std::move(callback);
    // The temp rect is shared by all spawners that take a position, so its place holds only until
    // the next such call. Without it the start stays as CountedFlight left it.
    if (engine::RectTransform* start = temp.Get()) {
        start->SetPosition(engine::Vector3{position.x, position.y, 0.0f});
        data.startRectTransform = start;
    }
    data.endRectTransform = GetTarget(name_id);
    return InstateMovingBaseWithCallback(std::move(data));
}

MovingUIBehaviour* HudUIBehaviour::InstateMovingWithMediumSize(const std::string& name_id, int count,
                                                               Vector2 position, bool isAbove, bool hasSpread) {
    MovingUIBehaviour::Data data = CountedFlight::Of(name_id, count);
    data.isAbove = isAbove;
    data.hasSpread = hasSpread;
    data.withMediumSize = true;
    data.mediumIconWidth = 120.0f;
    data.radius = 100.0f;
    return InstateMovingBaseWithoutRectTransform(std::move(data), position);
}

MovingUIBehaviour* HudUIBehaviour::InstateMovingWithSize(const std::string& name_id,
                                                         engine::RectTransform* rectTransform, bool isAbove,
                                                         bool hasSpread) {
    return InstateMovingWithSize(name_id, 0, rectTransform, isAbove, hasSpread);
}

// The start is the caller's own rect, so the shared temp rect is not moved and the position of an
// earlier flight is left alone.
MovingUIBehaviour* HudUIBehaviour::InstateMovingWithSize(const std::string& name_id, int count,
                                                         engine::RectTransform* rectTransform, bool isAbove,
                                                         bool hasSpread) {
    MovingUIBehaviour::Data data = CountedFlight::Of(name_id, count);
    data.startRectTransform = rectTransform;
    data.isAbove = isAbove;
    data.hasSpread = hasSpread;
    data.withSize = true;
    return InstateMovingBase(std::move(data), {});
}

MovingUIBehaviour* HudUIBehaviour::InstateMovingWithSize(const Icon& icon, bool isAbove, bool hasSpread,
                                                         bool withSpreadSize, float spreadSize) {
    return InstateMovingWithSize(icon, 0, isAbove, hasSpread, withSpreadSize, spreadSize, false, {});
}

MovingUIBehaviour* HudUIBehaviour::InstateMovingWithSize(const Icon& icon, int count, bool isAbove, bool hasSpread,
                                                         bool withSpreadSize, float spreadSize, bool isFromQuest,
                                                         std::function<void()> customCallbackOnDone) {
    MovingUIBehaviour::Data data = CountedFlight::Of(icon.name_id, count);
    data.startRectTransform = icon.rectTransform;
    data.isAbove = isAbove;
    data.hasSpread = hasSpread;
    data.withSize = true;
    // The spread size travels in the medium-size fields: withSpreadSize true and spreadSize 80
    // give withMediumSize true and mediumIconWidth 80. The width is stored even when the flag is
    // false.
    data.withMediumSize = withSpreadSize;
    data.mediumIconWidth = spreadSize;
    data.questTextPosition = isFromQuest;
    return InstateMovingBase(std::move(data), std::move(customCallbackOnDone));
}

// Takes both ends from the caller and begins with a default Data instead of CountedFlight, so no
// target is looked up and each field not set below keeps its default.
MovingUIBehaviour* HudUIBehaviour::InstateMovingBase(const std::string& name_id,
                                                     engine::RectTransform* rectTransform,
                                                     engine::RectTransform* target, bool isAbove, bool hasSpread,
                                                     bool withSize, std::function<void()> callback,
                                                     Vector2 scaleSize, bool mute, float flyTime) {
    MovingUIBehaviour::Data data;
    data.name_id = name_id;
    data.startRectTransform = rectTransform;
    data.endRectTransform = target;
    data.isAbove = isAbove;
    data.hasSpread = hasSpread;
    data.withSize = withSize;
    data.callback = std::move(callback);
    data.scaleSize = scaleSize;
    data.mute = mute;
    data.flyTime = flyTime;
    return InstateMovingBaseWithCallback(std::move(data));
}

// Turns a bare position into a start rect for the spawners that have no object to fly from, then
// leaves the target and the callbacks to InstateMovingBase.
MovingUIBehaviour* HudUIBehaviour::InstateMovingBaseWithoutRectTransform(MovingUIBehaviour::Data data,
                                                                         Vector2 position) {
    if (engine::RectTransform* start = temp.Get()) {
        start->SetPosition(engine::Vector3{position.x, position.y, 0.0f});
        data.startRectTransform = start;
    }
    return InstateMovingBase(std::move(data), {});
}
