/*
 * Shows a building before and after its story as two animated figures, inside a window shared with
 * another part. The static Set is the way in: it finds the component, builds and wires it on first
 * use, and looks the building up in the profile table. If it answers true, the callback waits in
 * OnOkAction for the OK click; if it answers false, the callback has already run. ShowPart swaps
 * this panel with the window's other part, and the hide event swaps them back.
 */
#include "src/outmap/storybook/StorybookUnlockinfo.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/outmap/storybook/StorybookLook.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/WindowPart.h"

namespace {

constexpr engine::Vector2 kSbUnlockPanel{1100.0f, 800.0f};
// The unlock window's own part, which this one stands in for while shown.
constexpr std::string_view kSbUnlockInfoPart = "Background";

// One step of the fade: delay in seconds, shade for red, green and blue alike, and alpha.
struct SbUnlockFade {
    float delay;
    float shade;
    float alpha;
};
// The delays all count from the call to Hide, not from the step before, because Hide starts the
// five routines together. At 0.1 seconds the colour is 0.85 grey with alpha 0.25; at 0.15 the
// figures are fully transparent.
constexpr std::array<SbUnlockFade, 5> kSbUnlockFade{{
    {0.025f, 0.95f, 0.65f},
    {0.05f, 0.9f, 0.4f},
    {0.1f, 0.85f, 0.25f},
    {0.125f, 0.8f, 0.125f},
    {0.15f, 0.75f, 0.0f},
}};

StorybookUnlockinfo::SkeletonProfile SbUnlockProfile(const char* id, float bx, float by, float bs, float ax, float ay,
                                                      float as) {
    return {id, {bx, by, 0.0f}, {ax, ay, 0.0f}, {bs, bs, 1.0f}, {as, as, 1.0f}};
}

void SbUnlockColour(const engine::Ref<engine::SkeletonGraphic>& figure, engine::Color colour) {
    if (engine::SkeletonGraphic* graphic = figure.Get()) {
        graphic->SetColor(colour);
    }
}

// Puts one skeleton on a figure and answers whether its asset was found. The figure is emptied
// first, so a failed load leaves no earlier building on it.
bool SbUnlockFigure(engine::SkeletonGraphic* figure, const std::string& asset, const char* animation,
                    engine::Vector3 position, engine::Vector3 scale) {
    if (figure == nullptr) {
        return false;
    }
    auto data = MainManagerAssetLoaders::LoadSkeletonDataAsset(asset, "production", true);
    figure->Clear();
    figure->SetSkeletonDataAsset(data);
    // The animation and its loop are set before Initialize, which starts the skeleton in them.
    figure->SetStartingAnimation(animation);
    figure->SetStartingLoop(true);
    if (data != nullptr) {
        figure->Initialize(true);
    }
    engine::Transform* transform = engine::Transform::Of(figure->gameObject());
    transform->SetLocalPosition(position);
    transform->SetLocalScale(scale);
    // Back to opaque white: the fade in Hide ends at alpha 0, and a figure used again would
    // otherwise stay invisible.
    figure->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    return data != nullptr;
}

}  // namespace

std::map<std::string, StorybookUnlockinfo::SkeletonProfile> StorybookUnlockinfo::DefaultProfiles() {
    std::map<std::string, SkeletonProfile> table;
    for (const SkeletonProfile& profile : {
             SbUnlockProfile("production_beauticraft_saloon", -198, -78, 0.6f, 188, -83, 0.6f),
             SbUnlockProfile("production_beehive", -197, -84, 0.55f, 211, -95, 0.55f),
             SbUnlockProfile("production_diving_helmet", -198, -65, 0.6f, 188, -55, 0.6f),
             SbUnlockProfile("production_greenhouse_laboratory", -182, -40, 0.35f, 221, -40, 0.35f),
             SbUnlockProfile("production_mushroom_stump", -198, -70, 0.65f, 188, -73, 0.65f),
             SbUnlockProfile("production_perfume_showroom", -198, -90, 0.6f, 188, -91, 0.6f),
             SbUnlockProfile("production_sequins_workshop", -198, -55, 0.6f, 188, -60, 0.6f),
             SbUnlockProfile("production_stand_with_paints", -198, -53, 0.6f, 188, -58, 0.6f),
             SbUnlockProfile("production_winery", -198, -44, 0.4f, 188, -38, 0.4f),
         }) {
        // Keyed by the building's id, which SetInstance searches for. emplace keeps the first
        // entry if an id is listed twice.
        table.emplace(profile.id, profile);
    }
    return table;
}

StorybookUnlockinfo* StorybookUnlockinfo::Current() {
    return WindowPart<StorybookUnlockinfo>(&UIManager::storybookUnlockinfo);
}

bool StorybookUnlockinfo::Set(const std::string& obj_id, const std::function<void()>& callback) {
    StorybookUnlockinfo* window = Current();
    if (window == nullptr) {
        if (callback) {
            callback();
        }
        return false;
    }
    return window->SetInstance(obj_id, callback);
}

bool StorybookUnlockinfo::SetInstance(const std::string& obj_id, const std::function<void()>& callback) {
    if (BaseUIBehaviour* window = gameObject().GetComponent<BaseUIBehaviour>()) {
        window->CheckIsInitialized();
        // Must precede the lookup below, since the first call also fills skeletonProfiles. Later
        // calls just renew baseUI.
        Initialize(*window);
    }
    OnOkAction = callback;
    const auto profile = skeletonProfiles.find(obj_id);
    // A building missing from the table and one whose skeletons fail to load take the same way out
    // below.
    if (profile != skeletonProfiles.end() && SetSkeletionData(profile->second)) {
        ShowPart(true);
        return true;
    }
    // Without its picture the tap still leads where it points.
    OnOkAction = nullptr;
    // The caller's own function is called here, not the stored copy, which has just been cleared
    // so that a later OK click cannot run it a second time.
    if (callback) {
        callback();
    }
    return false;
}

void StorybookUnlockinfo::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject& frame = StorybookLook::RibbonPanel(window, "BuildingUnlock", kSbUnlockPanel, titleText, 50);
    panel = &frame;
    const float top = kSbUnlockPanel.y * 0.5f;
    engine::Image* arrow = BuiltInLook::Image(frame, "Arrow", {0.0f, 40.0f}, {140.0f, 100.0f}, StorybookLook::kWhite);
    BuiltInLook::SetIcon(arrow, "storybook_unlock_arrow");
    for (auto [field, name] : {std::pair{&before, "Before"}, std::pair{&after, "After"}}) {
        // Both figures start at the centre; their real places come from the building's profile in
        // SetSkeletionData.
        engine::GameObject* figure = frame.CreateChild(name);
        BuiltInLook::Place(*figure, {0.0f, 0.0f}, {360.0f, 420.0f});
        *field = figure->AddComponent<engine::SkeletonGraphic>();
        (*field)->SetRaycastTarget(false);
    }
    descriptionText = BuiltInLook::AddText(frame, "Description", {0.0f, -220.0f}, {960.0f, 110.0f}, 36, BuiltInLook::kInk);
    okButton = BuiltInLook::LabelledButton(frame, "OkButton", {0.0f, -top + 60.0f}, {320.0f, 96.0f}, BuiltInLook::kGreen,
                                           &okButtonText, 40);
    // Hidden until ShowPart, because the window may be opened for its other part.
    frame.SetActive(false);
    window.UpdateVisuals();
}

void StorybookUnlockinfo::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!panel) {
        BuildLook(window);
    }
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    // These two texts are the same for every building, so they are set once; the title changes
    // with the profile.
    BuiltInLook::SetText(descriptionText.Get(), LocalizationManager::GetText("STORYBOOK_UNLOCK_INFO_DESC"));
    BuiltInLook::SetText(okButtonText.Get(), LocalizationManager::GetText("NOTIFICATION_WINDOW_BUTTON_SHOW"));
    const engine::Ref<StorybookUnlockinfo> self(this);
    if (engine::Button* ok = okButton.Get()) {
        m_Subscriptions.push_back(ok->onClick().Subscribe([self] {
            StorybookUnlockinfo* w = self.Get();
            if (w == nullptr) {
                return;
            }
            // The action is taken out and the member cleared before the call, so it runs once at
            // most. A moved-from std::function has no specified content, hence the explicit
            // nullptr.
            const std::function<void()> action = std::move(w->OnOkAction);
            w->OnOkAction = nullptr;
            if (action) {
                action();
            }
            w->Hide();
        }));
    }
    if (engine::Button* back = window.backButton.Get()) {
        // The back button belongs to the shared window, so this handler acts only while this
        // part's panel is the one shown.
        m_Subscriptions.push_back(back->onClick().Subscribe([self] {
            if (StorybookUnlockinfo* w = self.Get(); w != nullptr && w->panel && w->panel->activeSelf()) {
                w->Hide();
            }
        }));
    }
    m_Subscriptions.push_back(window.HideCallback.Subscribe([self] {
        if (StorybookUnlockinfo* w = self.Get()) {
            w->ShowPart(false);
        }
    }));
    skeletonProfiles = DefaultProfiles();
}

void StorybookUnlockinfo::ShowPart(bool shown) {
    if (engine::GameObject* own = panel.Get()) {
        own->SetActive(shown);
        if (engine::GameObject* parent = own->parent()) {
            // The other part is looked up beside the panel, under the same parent; exactly one of
            // the two is active afterwards.
            if (engine::GameObject* other = parent->FindChild(kSbUnlockInfoPart)) {
                other->SetActive(!shown);
            }
        }
    }
}

bool StorybookUnlockinfo::SetSkeletionData(const SkeletonProfile& profile) {
    BuiltInLook::SetText(titleText.Get(), LocalizationManager::GetText(profile.id));
    // The id is the base of both asset names: "production_beehive" loads "production_beehive_0"
    // with "idle" and "production_beehive_1" with "idle_1". Both are prepared before the results
    // are combined, and one missing skeleton is enough to refuse the picture.
    const bool first = SbUnlockFigure(before.Get(), profile.id + "_0", "idle", profile.posBefore, profile.scaleBefore);
    const bool second = SbUnlockFigure(after.Get(), profile.id + "_1", "idle_1", profile.posAfter, profile.scaleAfter);
    return first && second;
}

// Closes the window if it is open, then dims both figures from alpha 0.9 down to 0 through the
// timed steps. Each step asks the Ref again, as the component may be gone by then.
void StorybookUnlockinfo::Hide() {
    if (BaseUIBehaviour* window = baseUI.Get(); window != nullptr && window->isActive()) {
        window->Hide();
    }
    SbUnlockColour(before, {1.0f, 1.0f, 1.0f, 0.9f});
    SbUnlockColour(after, {1.0f, 1.0f, 1.0f, 0.9f});
    const engine::Ref<StorybookUnlockinfo> self(this);
    for (const SbUnlockFade& step : kSbUnlockFade) {
        StartRoutine(MainManager::DelayedInvoke(
            [self, step] {
                if (StorybookUnlockinfo* w = self.Get()) {
                    const engine::Color colour{step.shade, step.shade, step.shade, step.alpha};
                    SbUnlockColour(w->before, colour);
                    SbUnlockColour(w->after, colour);
                }
            },
            step.delay));
    }
}
