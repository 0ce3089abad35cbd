/*
 * Shows a tooltip with a title and a description for the UI element under the pointer and keeps it
 * placed by that element. The activating calls check the pointer, remember the target, fill the
 * texts and rebuild the layout; after that Update starts a placement run each frame while the
 * panel is active. A run gathers the measures of target, tooltip and canvas into a Placement, and
 * Place turns them into a position. Init has to supply the canvas and its rectangle first, since a
 * run without them ends before placing the panel.
 */
#include "src/ui/HintUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Wait.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/adventure/map/AdventureInputManager.h"
#include "src/adventure/travel/AdventureLocalizationManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/farm/map/CameraManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"
#include "src/ui/UIManager.h"

namespace {

// Every "fruit" in the id becomes "tree": a fruit's hint is its tree's.
std::string FruitToTree(std::string id) {
    const std::string from = "fruit";
    const std::string to = "tree";
    // The search resumes after the inserted word; "fruit_apple" becomes "tree_apple".
    for (std::size_t at = id.find(from); at != std::string::npos; at = id.find(from, at + to.size())) {
        id.replace(at, from.size(), to);
    }
    return id;
}

bool IsType(const std::string& id, std::string_view type) {
    return MainManager::IsNameType(id, {type});
}

}  // namespace

// --- set-up ---------------------------------------------------------------------------

void HintUIBehaviour::Init() {
    // The farm's tooltip is the registry's and is placed on the registry's
    // canvas; a scene without a registry uses the first tooltip it has.
    UIManager* ui = UIManager::Singleton();
    HintUIBehaviour* hint = ui != nullptr && ui->hintUI ? ui->hintUI.Get()
                                                        : engine::SceneManager::FindObjectOfType<HintUIBehaviour>(true);
    if (hint == nullptr) {
        return;
    }
    engine::Canvas* canvas = ui != nullptr && ui->hintUI ? ui->canvas.Get() : nullptr;
    engine::RectTransform* canvasRect = ui != nullptr && ui->hintUI ? ui->canvasRectTransform.Get() : nullptr;
    // Canvas and rectangle are replaced together, so both describe the same canvas.
    if (canvas == nullptr) {
        canvas = engine::Canvas::Of(hint->gameObject());
        canvasRect = canvas != nullptr ? &canvas->rectTransform() : nullptr;
    }
    hint->Init(canvas, canvasRect);
}

HintUIBehaviour* HintUIBehaviour::Current() {
    if (!MainManager::IsOnMainScene()) {
        if (Adventures::AdventureUIManager* adventure = Adventures::AdventureUIManager::Singleton()) {
            // With an adventure manager present its tooltip is the answer, null included; the
            // scene search serves scenes whose manager is absent, or a farm registry without a
            // tooltip.
            return adventure->hintUI.Get();
        }
    } else if (UIManager* ui = UIManager::Singleton(); ui != nullptr && ui->hintUI) {
        return ui->hintUI.Get();
    }
    return engine::SceneManager::FindObjectOfType<HintUIBehaviour>(true);
}

void HintUIBehaviour::Init(engine::Canvas* canvas, engine::RectTransform* canvasRect) {
    uiCanvas = engine::Ref<engine::Canvas>(canvas);
    canvasRectTransform = engine::Ref<engine::RectTransform>(canvasRect);
}

engine::Transform& HintUIBehaviour::cachedTransform() {
    if (!m_Transform) {
        m_Transform = engine::Ref<engine::Transform>(engine::Transform::Of(gameObject()));
    }
    return *m_Transform;
}

float HintUIBehaviour::Gap() {
    return MainManager::settings ? MainManager::settings->hint.ref_px_offset_y : Settings{}.ref_px_offset_y;
}

// --- pointer ------------------------------------------------------------------------------

engine::Vector2 HintUIBehaviour::PointerPosition() {
    engine::Vector3 p{};
    Adventures::AdventureInputManager* adventureInput =
        MainManager::IsOnMainScene() ? nullptr : Adventures::AdventureInputManager::Singleton();
    p = adventureInput != nullptr ? adventureInput->GetPointerPosition()
                                  : CameraManager::GetPointerPosition();
    return engine::Vector2{p.x, p.y};
}

bool HintUIBehaviour::IsCursorOverTarget(engine::RectTransform* target) const {
    if (target == nullptr) {
        return false;
    }
    for (const engine::RaycastResult& hit : engine::EventSystem::RaycastAll(PointerPosition())) {
        engine::Graphic* g = hit.graphic.Get();
        if (g == nullptr) {
            continue;
        }
        engine::GameObject& object = g->gameObject();
        // A hit counts on the target itself or on the object directly above it in the hierarchy,
        // not on the target's children. The whole hit list is examined, so the match need not come
        // first.
        if (&g->rectTransform() == target || target->gameObject().parent() == &object) {
            return true;
        }
    }
    return false;
}

// --- showing ------------------------------------------------------------------------------

void HintUIBehaviour::Activate(const std::string& name_id, engine::RectTransform* target, bool isEmptyLocale,
                               bool dontShowDescription) {
    ActivateByNameId(name_id, target, isEmptyLocale, dontShowDescription, false, std::nullopt);
}

void HintUIBehaviour::ActivateNameIdCheckPosition(const std::string& name_id, engine::RectTransform* target,
                                                  bool isEmptyLocale, bool dontShowDescription,
                                                  PositionConstraintsType kind) {
    // Passing true keeps the adventure texts out and leaves placement to the next Update.
    ActivateByNameId(name_id, target, isEmptyLocale, dontShowDescription, true, kind);
}

void HintUIBehaviour::ActivateByNameId(const std::string& name_id, engine::RectTransform* target,
                                       bool isEmptyLocale, bool dontShowDescription, bool checkPosition,
                                       std::optional<PositionConstraintsType> constraints) {
    if (!IsCursorOverTarget(target)) {
        Deactivate();
        return;
    }
    m_TargetRectTransform = engine::Ref<engine::RectTransform>(target);

    std::string title;
    std::string description;
    // rfind from 0 tests the start only: "m_wood" matches, "farm_wood" does not. Such ids take
    // adventure texts even on the main scene.
    const bool adventureTexts = !MainManager::IsOnMainScene() || name_id.rfind("m_", 0) == 0;
    if (!checkPosition && adventureTexts) {
        title = Adventures::AdventureLocalizationManager::GetLocalization(name_id);
        if (title.empty()) {
            title = LocalizationManager::GetTextByNameId(name_id, isEmptyLocale);
        }
        if (!dontShowDescription) {
            description = Adventures::AdventureLocalizationManager::GetHint(name_id);
        }
    } else {
        title = checkPosition ? LocalizationManager::GetText(name_id, isEmptyLocale, true)
                              : LocalizationManager::GetTextByNameId(name_id, isEmptyLocale);
        if (!dontShowDescription) {
            // Only these kinds of id get a description here; for others it stays empty and
            // SetTexts hides its line.
            if (IsType(name_id, "fruit")) {
                description = LocalizationManager::GetHint(FruitToTree(name_id));
            } else if (IsType(name_id, "material") || IsType(name_id, "recipe") || IsType(name_id, "agro") ||
                       (!checkPosition && IsType(name_id, "autobuilding"))) {
                description = LocalizationManager::GetHint(name_id);
            }
        }
    }

    cachedTransform().SetPosition(defaultPosition);
    // Reset before the optional kind is applied, so a plain Activate does not keep the kind of the
    // tooltip shown before.
    constraintsType = PositionConstraintsType::None;
    SetTexts({title, description});
    if (constraints) {
        constraintsType = *constraints;
    }
    // The object has to be active before UpdatePosition, which starts no routine on an inactive
    // one, and the layout rebuilt, because placement reads the panel's new size.
    gameObject().SetActive(!title.empty() || !description.empty());
    RebuildLayout();
    if (!checkPosition) {
        UpdatePosition();
    }
}

void HintUIBehaviour::ActivateCustomText(const std::string& title, const std::string& description,
                                         engine::RectTransform* target, bool isCheckScreenWidth,
                                         PositionConstraintsType defaultConstraintsType) {
    if (!IsCursorOverTarget(target)) {
        Deactivate();
        return;
    }
    m_TargetRectTransform = engine::Ref<engine::RectTransform>(target);
    cachedTransform().SetPosition(defaultPosition);
    constraintsType = isCheckScreenWidth ? PositionConstraintsType::Width : defaultConstraintsType;
    SetTexts({title, description});
    gameObject().SetActive(!title.empty() || !description.empty());
    RebuildLayout();
}

void HintUIBehaviour::Deactivate() {
    gameObject().SetActive(false);
    constraintsType = PositionConstraintsType::None;
    // Re-arms the delay, so the next showing again spends its first waits off screen.
    frameDelayCounter = frameDelayMax;
}

void HintUIBehaviour::RebuildLayout() {
    if (rectTransform) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rectTransform);
    }
}

void HintUIBehaviour::SetTexts(const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < textUIs.size(); ++i) {
        engine::Text* text = textUIs[i].Get();
        if (text == nullptr) {
            continue;
        }
        // Text slots beyond the given list get an empty string and are hidden, so nothing remains
        // from an earlier, longer list.
        std::string value = i < texts.size() ? texts[i] : std::string();
        text->gameObject().SetActive(!value.empty());
        if (i == 0 && !value.empty()) {
            value = ToUpper(value);
        }
        TextUtil::SetText(text, value);
    }
}

// Works on UTF-8 bytes: ASCII letters shift directly, two-byte characters are decoded, shifted and
// encoded again, and the remaining bytes pass through one by one.
std::string HintUIBehaviour::ToUpper(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c));
            ++i;
            continue;
        }
        // Two-byte letters: Latin-1 and Cyrillic have their capitals at a
        // fixed distance; everything longer is copied as it is.
        if ((c & 0xE0) == 0xC0 && i + 1 < text.size()) {
            // Five bits of the lead byte and six of the next: D1 8F gives 0x44F, which becomes
            // 0x42F, written back as D0 AF, so the lead byte can change too.
            unsigned cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            // 0xF7 lies among the Latin-1 letters but is the division sign, so it is left alone.
            if ((cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) || (cp >= 0x430 && cp <= 0x44F)) {
                cp -= 0x20;
            } else if (cp >= 0x450 && cp <= 0x45F) {
                cp -= 0x50;
            }
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
            i += 2;
            continue;
        }
        out.push_back(static_cast<char>(c));
        ++i;
    }
    return out;
}

// --- placement ------------------------------------------------------------------------

void HintUIBehaviour::Update() {
    UpdatePosition();
}

void HintUIBehaviour::UpdatePosition() {
    if (gameObject().activeInHierarchy()) {
        // A new run each frame lets the panel follow a moving target.
        StartRoutine(UpdatePositionRoutine());
    }
}

engine::Routine HintUIBehaviour::UpdatePositionRoutine() {
    // The counter is shared by every run, so after a hide the panel stays
    // out of sight for the first few waits, while its layout settles.
    while (frameDelayCounter >= 1) {
        --frameDelayCounter;
        cachedTransform().SetPosition({10000000.0f, 10000000.0f, 0.0f});
        co_await engine::EndOfFrame();
    }
    // Read after the waits, since the target may have vanished or moved in the meantime.
    engine::RectTransform* target = m_TargetRectTransform.Get();
    if (target == nullptr || !rectTransform || !uiCanvas || !canvasRectTransform) {
        co_return;
    }
    Placement p;
    const engine::Rect own = rectTransform->rect();
    p.tooltipSize = {own.width, own.height};
    p.targetHeight = target->rect().height;
    p.targetSize = target->sizeDelta();
    const engine::Vector3 at = target->position();
    p.targetPosition = {at.x, at.y};
    const engine::Rect canvasRect = canvasRectTransform->rect();
    p.canvasSize = {canvasRect.width, canvasRect.height};
    p.scaleFactor = uiCanvas->scaleFactor();
    p.gap = Gap();
    p.screenSize = uiCanvas->screenSize();
    const engine::Vector2 place = Place(p, constraintsType);
    cachedTransform().SetPosition({place.x, place.y, 0.0f});
}

// Positions are treated as centres in screen units: tooltip and canvas sizes are multiplied by the
// scale factor, and the default place is centred above the target.
engine::Vector2 HintUIBehaviour::Place(const Placement& p, PositionConstraintsType kind) {
    const float w = p.tooltipSize.x;
    const float h = p.tooltipSize.y;
    const float tw = p.targetSize.x;
    const float ty = p.targetSize.y;
    const float ax = p.targetPosition.x;
    const float ay = p.targetPosition.y;
    const float cw = p.canvasSize.x;
    const float ch = p.canvasSize.y;
    const float s = p.scaleFactor;
    const float g = p.gap;
    // Distance from centre to centre: target height 40, tooltip height 60 and gap 10 give 60,
    // which a scale of 2 turns into 120 above.
    const float lift = g + (p.targetHeight + h) / 2.0f;
    float x = ax;
    float y = ay + s * lift;
    const float leftOf = ax - tw / 2.0f - s * w / 2.0f;
    const float rightOf = ax + tw / 2.0f + s * w / 2.0f;
    switch (kind) {
        case PositionConstraintsType::None:
            break;
        case PositionConstraintsType::Width:
            // The place above fails when the panel would cross the canvas's top or bottom: with
            // scale 1, canvas height 1080 and h 100 that is y over 1030 or under 50. It then goes
            // left of the target.
            if (y > s * (ch - h / 2.0f) || y < s * h / 2.0f) {
                x = leftOf;
                y = ay;
            }
            // Also checked when the panel stayed above; near the left edge it moves to the
            // target's right side, level with it.
            if (x < s * w / 2.0f) {
                x = rightOf;
                y = ay;
            } else if (x > s * (cw - w / 2.0f)) {
                x = s * (cw - w / 2.0f);
                y = ay;
            }
            break;
        case PositionConstraintsType::RightLeft:
            y = ay;
            // Left is preferred and right taken if left would cross the edge: at scale 1, a target
            // at x 100 with width 100 and w 200 give leftOf -50, below 100, so x becomes 250.
            x = leftOf;
            if (x < s * w / 2.0f) {
                x = rightOf;
            } else if (x > s * (cw - w / 2.0f)) {
                x = s * (cw - w / 2.0f);
            }
            break;
        case PositionConstraintsType::TopHeight:
            if (y > s * (ch - h / 2.0f)) {
                // This kind pushes the panel back inside by the gap instead of moving it beside
                // the target: with scale 1, canvas height 1080, h 100 and gap 10, a y of 1050
                // becomes 1020.
                y = s * (ch - h / 2.0f - g);
            } else if (y < s * h / 2.0f) {
                y = s * (g + h / 2.0f) + ty / 2.0f;
            }
            if (x < s * w / 2.0f) {
                x = s * (g + w / 2.0f);
            } else if (x > s * (cw - w / 2.0f)) {
                x = s * (cw - w / 2.0f - g);
            }
            break;
    }
    // The screen clamp uses the unscaled size, horizontal tests first.
    if (x - w / 2.0f < 0.0f) {
        x = w / 2.0f;
    }
    // The later test wins when the panel is wider than the screen: width 400 on 300 gives x 200,
    // then 100, so the right edge fits and the left is cut off. Height works likewise, favouring
    // the top.
    if (x + w / 2.0f > p.screenSize.x) {
        x = p.screenSize.x - w / 2.0f;
    }
    if (y - h / 2.0f < 0.0f) {
        y = h / 2.0f;
    }
    if (y + h / 2.0f > p.screenSize.y) {
        y = p.screenSize.y - h / 2.0f;
    }
    return {x, y};
}
