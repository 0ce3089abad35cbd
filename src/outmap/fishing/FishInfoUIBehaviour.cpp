/*
 * Shows a fish with the fillet it gave, and credits the fillet to the profile when the window
 * closes. Initialize makes sure the look exists and ties onShow and onClose to the window's
 * actions. The fish's name, the fillet text and the drop have to be set before the window shows.
 * The drop doubles as the mark of an unpaid catch: CreditHeldCatch clears it as it pays, and only
 * after a payment does onClose start the flight on the HUD.
 */
#include "src/outmap/fishing/FishInfoUIBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/Item.h"
#include "src/core/MainManager.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

constexpr engine::Vector2 kFishInfoPanelSize{900.0f, 760.0f};
constexpr const char* kFishInfoDefaultFillet = "material_fish_fillet";

}  // namespace

FishInfoUIBehaviour* FishInfoUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->fishInfoUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<FishInfoUIBehaviour>() : nullptr;
}

// Initialize makes the same test, so whichever runs first builds the look and the other finds it
// there. If either the name or the picture is missing, the whole look is built.
void FishInfoUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!fishText || !fishPicture) {
        BuildLook(window);
    }
}

// The built-in look: the fish large on a round of water, its name under it,
// and the fillet it gave with its amount.
void FishInfoUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    // A window without a body child carries the panel itself.
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    engine::GameObject& panel = BuiltInLook::Panel(parent, "FishInfoPanel", {0.0f, 0.0f}, kFishInfoPanelSize);
    BuiltInLook::CornerClose(window, panel, kFishInfoPanelSize, 40.0f);
    // Half the panel height of 760 less 60 puts the title at y 320, so it keeps its distance from
    // the edge if the height changes.
    titleText = BuiltInLook::AddText(panel, "Title", {0.0f, kFishInfoPanelSize.y * 0.5f - 60.0f}, {760.0f, 80.0f}, 56,
                                     BuiltInLook::kTitleInk);
    // Shares its centre with the fish picture and is larger, 360 by 320 against 300 by 300, so
    // water shows around the fish.
    BuiltInLook::Image(panel, "Water", {0.0f, 90.0f}, {360.0f, 320.0f}, {0.62f, 0.82f, 0.92f, 1.0f});
    fishPicture = BuiltInLook::Image(panel, "FishPicture", {0.0f, 90.0f}, {300.0f, 300.0f}, {1, 1, 1, 1});
    fishPicture->SetPreserveAspect(true);
    fishText = BuiltInLook::AddText(panel, "FishName", {0.0f, -120.0f}, {760.0f, 70.0f}, 48, BuiltInLook::kInk);
    engine::Image* fillet = BuiltInLook::Image(panel, "FilletPicture", {-70.0f, -240.0f}, {120.0f, 120.0f},
                                               {1, 1, 1, 1});
    fillet->SetPreserveAspect(true);
    filletPicture = fillet;
    // Kept because onClose uses the fillet picture as the start of the flight.
    filletPictureRectTransform = &fillet->rectTransform();
    filletAmount = BuiltInLook::AddText(panel, "FilletAmount", {70.0f, -240.0f}, {160.0f, 90.0f}, 52,
                                        BuiltInLook::kInk);
}

void FishInfoUIBehaviour::Initialize(BaseUIBehaviour& window) {
    // A second pass would subscribe again, and each show and close would then be handled twice.
    if (m_Bound) {
        return;
    }
    m_Bound = true;
    baseUI = &window;
    if (!fishText || !fishPicture) {
        BuildLook(window);
    }
    if (engine::Text* title = titleText.Get()) {
        BuiltInLook::SetText(title, LocalizationManager::GetText("FISH_INFO_WINDOW_TITLE"));
    }
    const engine::Ref<FishInfoUIBehaviour> self(this);
    if (engine::Button* back = window.backButton.Get()) {
        const engine::Ref<BaseUIBehaviour> frame(&window);
        m_Subscriptions.push_back(back->onClick().Subscribe([frame] {
            // A tap on the back button while the window is already hiding is ignored.
            if (BaseUIBehaviour* shown = frame.Get(); shown != nullptr && !shown->isHiding()) {
                shown->Hide();
            }
        }));
    }
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (FishInfoUIBehaviour* info = self.Get()) {
            info->onShow();
        }
    }));
    m_Subscriptions.push_back(window.HideAction.Subscribe([self] {
        if (FishInfoUIBehaviour* info = self.Get()) {
            info->onClose();
        }
    }));
}

void FishInfoUIBehaviour::onShow() {
    if (engine::Text* amount = filletAmount.Get()) {
        // The shown amount is text set separately from the drop: "3" appears as "x3", while the
        // amount paid comes from the drop's "count".
        BuiltInLook::SetText(amount, "x" + filletCount);
    }
    ItemCountElementUIBehaviour::LoadIcon(fishPicture.Get(), fishNameId, "");
    if (engine::Text* name = fishText.Get()) {
        BuiltInLook::SetText(name, LocalizationManager::GetTextByNameId(fishNameId));
    }
    // The default picture is used when there is no drop or its first entry names no material.
    std::string fillet = kFishInfoDefaultFillet;
    if (jsonNodeDrop.Exists() && jsonNodeDrop[0]["material"].Exists()) {
        fillet = jsonNodeDrop[0]["material"].Value();
    }
    ItemCountElementUIBehaviour::LoadIcon(filletPicture.Get(), fillet, "");
}

// Pays the first entry of the held drop and returns what was paid, or nothing when no drop is held
// or the entry has no material or a count of 0 or less. An entry with a count of 3 adds 3 of its
// material; a second call finds the drop cleared and pays nothing.
std::optional<MainManager::Item> FishInfoUIBehaviour::CreditHeldCatch() {
    if (!jsonNodeDrop.Exists()) {
        return std::nullopt;
    }
    // Taken out as its own node, because the member it comes from is replaced next.
    const engine::JSONNode drop = jsonNodeDrop[0];
    // Forgotten before the wallet hears of it: whatever runs next, this
    // catch is paid once.
    jsonNodeDrop = engine::JSONNode();
    const std::string material = drop["material"].Value();
    const int count = drop["count"].AsInt();
    // The drop is already cleared here, so an entry that cannot be paid is not tried again on the
    // next close.
    if (material.empty() || count <= 0) {
        return std::nullopt;
    }
    MainManager::Item paid(material, count);
    ProfileManager::AddItems({paid});
    return paid;
}

void FishInfoUIBehaviour::onClose() {
    // The credit comes before the HUD is looked for, so without a HUD only the flight is lost and
    // not the fillet.
    const std::optional<MainManager::Item> paid = CreditHeldCatch();
    if (!paid) {
        return;
    }
    const std::string material = paid->name_id;
    const int count = paid->amount();
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    if (hud == nullptr) {
        return;
    }
    // The HUD runs the flight, so it still starts once this window is gone.
    const engine::Ref<engine::RectTransform> from = filletPictureRectTransform;
    // The HUD may go away during the delay, so the callback looks it up again through this
    // reference when it fires.
    const engine::Ref<HudUIBehaviour> host(hud);
    hud->StartRoutine(MainManager::DelayedInvoke(
        [host, from, material, count] {
            if (HudUIBehaviour* shown = host.Get()) {
                shown->InstateMovingWithSize(material, count, from.Get(), true, false);
            }
        },
        kFilletFlightDelay));
}
