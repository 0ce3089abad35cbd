/*
 * Fills the general dialog and drives its picture, its character and the storage upgrade flow. Set
 * and SetLand narrow down to SetBase, which writes the content and leaves needStartCoroutine to
 * say whether a character is ready. OnShowStart reads that flag and starts the timed swap from
 * still picture to figure, so filling has to come before showing. Hide empties the figure, and
 * OnHideEnd runs the hide callback and drops the sprite. SetStorageEntity fills the dialog and
 * shows it too, with an ok action that leads on through the upgrade window and the upgrade
 * complete window.
 */
#include "src/ui/MessageDialogUIBehaviour.h"

#include <utility>

#include "engine/assets/SkeletonData.h"
#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Wait.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/storage/StorageBehaviour.h"
#include "src/farm/storage/StorageEntity.h"
#include "src/farm/storage/StorageUpgradeCompleteUIBehaviour.h"
#include "src/farm/storage/StorageUpgradeUIBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/farm/storage/UpgradableBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/TextUtil.h"
#include "src/ui/MessageDialogLook.h"
#include "src/ui/UIManager.h"

namespace {

// The barn's fixed map id; every other storage counts as the silo.
constexpr std::uint64_t kBarnMapId = 202;
// Seconds between ok in the complete window and the building's Upgrade call.
constexpr float kStorageUpgradeApplyDelay = 0.3f;

// Waits, then hides the picture and shows the figure. Both are held as Refs and looked up only
// after the wait, since either object may be gone by then; each is handled without needing the
// other.
engine::Routine ShowCharacterLater(engine::Ref<engine::Image> picture, engine::Ref<engine::SkeletonGraphic> character,
                                   float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (engine::Image* still = picture.Get()) {
        still->gameObject().SetActive(false);
    }
    if (engine::SkeletonGraphic* figure = character.Get()) {
        figure->gameObject().SetActive(true);
    }
}

// The storage upgrade complete window's ok: the building takes its next level
// a moment later, on its own component, so it happens even if the windows go.
void ApplyUpgradeLater(engine::Ref<StorageBehaviour> building) {
    if (StorageBehaviour* b = building.Get()) {
        b->StartRoutine(MainManager::DelayedInvoke(
            [building]() {
                // Looked up a second time because the building may have gone during the delay.
                if (StorageBehaviour* target = building.Get()) {
                    target->Upgrade();
                }
            },
            kStorageUpgradeApplyDelay));
    }
}

// Finds the Feature component on the window's own object. A missing window and a missing component
// both give null and report the name in `unbuilt`, so callers must test the result before using
// it.
template <typename Feature>
Feature* FeatureOf(const engine::Ref<BaseUIBehaviour>& window, const char* unbuilt) {
    BaseUIBehaviour* w = window.Get();
    Feature* feature = w != nullptr ? w->gameObject().GetComponent<Feature>() : nullptr;
    if (feature == nullptr) {
        NotInClient::Reached(unbuilt);
    }
    return feature;
}

// Asks the registry to show the window under its object's name; without a registry or a window
// nothing happens.
void ShowByName(const engine::Ref<BaseUIBehaviour>& window) {
    UIManager* ui = UIManager::Singleton();
    if (ui != nullptr && window) {
        ui->Show(window->gameObject().name());
    }
}

}  // namespace

// The table is built on the first call and shared by later ones. Its keys are plain character
// names such as "mary", without the "character_" prefix that SetBase adds when it loads the asset.
const std::vector<MessageDialogUIBehaviour::CharacterPlacement>& MessageDialogUIBehaviour::CharacterPlacements() {
    static const std::vector<CharacterPlacement> kPlacements = {
        {"island_opal", {350, -114}, {-1.65f, 1.65f, 1}},
        {"island_pine", {360, -97}, {-1.725f, 1.725f, 1}},
        {"island_granite", {358, -96}, {-1.625f, 1.625f, 1}},
        {"island_amber", {358, -116}, {-1.635f, 1.635f, 1}},
        {"island_quartz", {368, -97}, {-1.675f, 1.675f, 1}},
        {"island_sequoia", {343, -106}, {-1.76f, 1.76f, 1}},
        {"mary", {347, -100}, {-1.26f, 1.26f, 1}},
        {"john", {347, -102}, {-0.68f, 0.68f, 1}},
    };
    return kPlacements;
}

void MessageDialogUIBehaviour::Initialize(BaseUIBehaviour& window) {
    // Only a returned set of parts replaces the references; otherwise those already set are kept
    // and bound below.
    if (const auto parts = AdoptLook(window, MessageDialogLook::Form::General)) {
        skeletonGraphic = parts->skeletonGraphic;
        defaultButton = parts->defaultButton;
        defaultButton2 = parts->defaultButton2;
        backButton2 = parts->backButton2;
    }
    // The two labels are looked up only when Bind reports success.
    if (Bind(window, backButton2.Get(), defaultButton.Get(), defaultButton2.Get())) {
        m_DefaultButtonText = MessageDialogLook::LabelOf(defaultButton.Get());
        m_DefaultButton2Text = MessageDialogLook::LabelOf(defaultButton2.Get());
    }
}

// Every call rewrites the texts, button visibility, picture, actions and position, so nothing from
// the previous fill shows through. An empty button text hides that button. Actions are stored here
// and the character swap is only prepared; it begins in OnShowStart.
void MessageDialogUIBehaviour::SetBase(const std::string& header, const std::string& description,
                                       const std::string& okText, const std::string& defaultText,
                                       const std::string& defaultText2, Action OnOk_, Action OnDefault_,
                                       Action /*OnDefault2*/, Action HideCallback_, bool /*curtain*/, Sprite sprite,
                                       const std::string& character, bool backButton2_, int descFontSize,
                                       bool isTopPosition, GrassBehaviour* grassBehaviour_) {
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->CheckIsInitialized();
    }
    FillTexts(header, description, descFontSize, isTopPosition, descriptionImageSizeFitter.Get());
    SetLabel(m_OkButtonText.Get(), okText);
    SetLabel(m_DefaultButtonText.Get(), defaultText);
    SetLabel(m_DefaultButton2Text.Get(), defaultText2);
    SetShown(okButton.Get(), !okText.empty());
    SetShown(defaultButton.Get(), !defaultText.empty());
    SetShown(defaultButton2.Get(), !defaultText2.empty());

    if (engine::Image* picture = background.Get()) {
        // The name "john" loads "character_john"; an empty name skips the load and leads to the
        // still picture branch.
        const auto skeleton = character.empty()
                                  ? nullptr
                                  : MainManager::LoadSkeletonDataAsset("character_" + character, "character", false);
        engine::SkeletonGraphic* graphic = skeletonGraphic.Get();
        if (skeleton && graphic != nullptr) {
            // The figure is rebuilt only for a new name, so filling with "mary" twice in a row,
            // without a Hide between, builds her once. The asset and starting animation are set
            // before Initialize, which builds the graphic from them.
            if (character != lastSkeletonNameId) {
                graphic->Clear();
                graphic->SetSkeletonDataAsset(skeleton);
                graphic->SetStartingAnimation("idle");
                graphic->SetStartingLoop(true);
                graphic->Initialize(true);
                // Position and scale are written only on a match, so a name outside the table
                // leaves the graphic where it was.
                for (const CharacterPlacement& placement : CharacterPlacements()) {
                    if (character == placement.character) {
                        engine::RectTransform* rect = engine::RectTransform::Of(graphic->gameObject());
                        rect->SetAnchoredPosition(placement.position);
                        rect->SetLocalScale(placement.scale);
                    }
                }
                lastSkeletonNameId = character;
            }
            picture->SetSprite(sprite);
            SetShown(picture, true);
            // The figure stays hidden at this point because its delay counts from the show, not
            // from the fill.
            SetShown(graphic, false);
            needStartCoroutine = true;
        } else {
            // Reached with no character name, a failed load or no graphic. The picture then shows
            // only if there is a sprite, and clearing the flag keeps OnShowStart from swapping in
            // a figure left from an earlier fill.
            SetShown(graphic, false);
            picture->SetSprite(sprite);
            SetShown(picture, sprite != nullptr);
            needStartCoroutine = false;
        }
    }
    if (engine::GameObject* panel = buttonsPanel.Get()) {
        panel->SetActive(!okText.empty() || !defaultText.empty());
        MessageDialogLook::LayOutButtons(*panel);
    }
    SetShown(backButton2.Get(), backButton2_);
    OnOk = std::move(OnOk_);
    OnDefault = std::move(OnDefault_);
    HideCallback = std::move(HideCallback_);
    grassBehaviour = grassBehaviour_;
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->SetPosition({window->position().x, static_cast<float>(engine::Screen::height() / 2)});
    }
}

// Fixes what this form does not offer: the second default text is empty and the back button flag
// is false, which hides both buttons, and no grass zone is attached.
void MessageDialogUIBehaviour::Set(const std::string& header, const std::string& description,
                                   const std::string& okText, const std::string& defaultText, Action OnOk_,
                                   Action OnDefault_, Action HideCallback_, bool curtain, Sprite sprite,
                                   const std::string& character, int descFontSize, bool isTopPosition) {
    SetBase(header, description, okText, defaultText, {}, std::move(OnOk_), std::move(OnDefault_), {},
            std::move(HideCallback_), curtain, std::move(sprite), character, false, descFontSize, isTopPosition,
            nullptr);
}

void MessageDialogUIBehaviour::SetLand(const std::string& header, const std::string& description,
                                       GrassBehaviour* grassBehaviour_) {
    // All three button texts are empty, so SetBase hides those buttons and their panel and leaves
    // the back button as the one it shows.
    SetBase(header, description, {}, {}, {}, {}, {}, {}, {}, true, {}, {}, true, kDefaultFontSize, false,
            grassBehaviour_);
}

// Builds the notice and the chain behind its ok button: ok opens the upgrade window, that window's
// callback takes the items and makes the upgrade, and ok in the complete window raises the
// building's level after a delay. Each stage looks up the registry and the storage again, because
// any amount of time can pass between them. A null storage changes nothing.
void MessageDialogUIBehaviour::SetStorageEntity(const std::shared_ptr<StorageEntity>& storage) {
    if (!storage) {
        return;
    }
    const engine::Ref<StorageBehaviour> building = storage->storageBehaviour();
    const std::string name =
        building ? LocalizationManager::GetTextByNameId(building->name_id) : std::string();
    const std::string header = LocalizationManager::GetText("INVENTORY_NOTIFICATION_WINDOW_TITLE", name);
    const std::string description = LocalizationManager::GetText("INVENTORY_NOTIFICATION_WINDOW_DESC", name);
    const std::string upgrade = LocalizationManager::GetText("INVENTORY_NOTIFICATION_WINDOW_UPGRADE_BUTTON");

    // A weak pointer, so an action waiting in a dialog does not keep the storage alive; if it is
    // gone when the action runs, the action returns early.
    const std::weak_ptr<StorageEntity> weakStorage = storage;
    const auto onOk = [weakStorage, building]() {
        UIManager* ui = UIManager::Singleton();
        const std::shared_ptr<StorageEntity> entity = weakStorage.lock();
        if (ui == nullptr || !entity) {
            return;
        }
        StorageBehaviour* b = building.Get();
        // A missing building also gives false here, so the silo picture is used.
        const bool isBarn = b != nullptr && b->map_id == kBarnMapId;
        const UpgradableBehaviour* upgradable = b != nullptr ? b->upgradableBehaviour.Get() : nullptr;
        // A copy of the list, empty when the building, its upgradable part or the list itself is
        // missing. The upgrade window and the later TakeItems call use this same copy, so what is
        // taken matches what was shown.
        const std::vector<MainManager::Item> items =
            upgradable != nullptr ? upgradable->upgradeItems().value_or(std::vector<MainManager::Item>{})
                                 : std::vector<MainManager::Item>{};
        const int nextCapacity = b != nullptr ? b->nextCapacity : 0;
        const auto onUpgrade = [weakStorage, building, items, isBarn](bool bought) {
            UIManager* registry = UIManager::Singleton();
            const std::shared_ptr<StorageEntity> upgraded = weakStorage.lock();
            if (registry == nullptr || !upgraded) {
                return;
            }
            // The complete window follows at once: the curtain stays up between them.
            MainManager::block_curtain_hide = true;
            // Both capacities are read before MakeUpgrade is called, so the complete window
            // compares values from before the upgrade: a capacity of 50 with a next one of 75
            // gives 50 and 75. Without a building both are 50.
            const int oldCapacity = upgraded->capacity;
            StorageBehaviour* target = building.Get();
            const int newCapacity = target != nullptr ? target->nextCapacity : oldCapacity;
            ProfileManager::TakeItems(items);
            if (target != nullptr) {
                target->MakeUpgrade(bought);
            }
            if (auto* complete = FeatureOf<StorageUpgradeCompleteUIBehaviour>(
                    registry->storageUpgradeCompleteUIBehaviour, "StorageUpgradeCompleteUIBehaviour::Set")) {
                // The callback only schedules the level change, which waits for this window's ok.
                complete->Set(isBarn ? "storage_barn" : "storage_silo",
                              oldCapacity, newCapacity, [building]() { ApplyUpgradeLater(building); });
            }
            ShowByName(registry->storageUpgradeCompleteUIBehaviour);
        };
        if (auto* upgradeWindow = FeatureOf<StorageUpgradeUIBehaviour>(ui->storageUpgradeUIBehaviour,
                                                                       "StorageUpgradeUIBehaviour::Set")) {
            upgradeWindow->Set(isBarn ? "storage_barn" : "storage_silo",
                               LocalizationManager::GetText("INVENTORY_UPGRADE_WINDOW_DESC"), items, nextCapacity,
                               onUpgrade, {});
        }
        ShowByName(ui->storageUpgradeUIBehaviour);
        if (CameraManager* camera = CameraManager::Singleton(); camera != nullptr && b != nullptr) {
            // To the building, no zoom change, no minimum duration, plain speed, no easing, no after-move.
            camera->StartMove(engine::Transform::Of(b->gameObject())->position(), {}, 0.0f, 0.0f, 1.0f,
                                     false, -1.0f, 1.0f);
        }
    };
    // The empty default text leaves the upgrade button as the only one of the three on show.
    Set(header, description, upgrade, {}, onOk, {}, {}, true, {}, {}, kDefaultFontSize, false);
    UIManager* ui = UIManager::Singleton();
    // Without a registry the dialog stays filled but is not shown, and the warning is the only
    // sign of it.
    if (ui == nullptr) {
        engine::Log::Warning("storage full but no window registry to say so");
        return;
    }
    // The hide request goes out before the show request, so the notice is asked for after what was
    // open has been told to close.
    ui->Hide(0);
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->SetPosition({window->position().x, static_cast<float>(engine::Screen::height() / 2)});
    }
    ui->Show(gameObject().name());
}

// Puts the still picture back in front each time, so showing again without a new fill repeats the
// swap from the start.
void MessageDialogUIBehaviour::OnShowStart() {
    if (needStartCoroutine) {
        SetShown(background.Get(), true);
        SetShown(skeletonGraphic.Get(), false);
        // A timer from an earlier show would swap too soon: started 0.3 seconds before this show,
        // it would fire 0.1 seconds in instead of after the full 0.4.
        if (m_CharacterRoutine.IsValid()) {
            StopRoutine(m_CharacterRoutine);
        }
        m_CharacterRoutine = StartRoutine(ShowCharacterLater(background, skeletonGraphic, kCharacterDelay));
    }
    ActivateSelection();
}

void MessageDialogUIBehaviour::OnHideEnd() {
    RunHideCallback();
    // The sprite is dropped only once the window has finished hiding, so the picture does not go
    // blank while it is still closing.
    if (engine::Image* picture = background.Get(); picture != nullptr && picture->sprite()) {
        picture->SetSprite(nullptr);
    }
}

// Replaces the character with the empty skeleton, releases the dialog's state and closes the
// window. A graphic without an asset is left alone.
void MessageDialogUIBehaviour::Hide() {
    if (engine::SkeletonGraphic* graphic = skeletonGraphic.Get(); graphic != nullptr && graphic->skeletonDataAsset()) {
        // The next dialog with a character loads its asset again.
        graphic->Clear();
        graphic->SetSkeletonDataAsset(
            MainManager::LoadSkeletonDataAsset("character_empty", "character", false));
        graphic->Initialize(true);
        // Forgetting the name makes SetBase rebuild the figure next time. If it stayed, the same
        // character would match it, skip the rebuild and appear as the empty skeleton.
        lastSkeletonNameId.clear();
    }
    ReleaseOnHide();
    // A window already on its way out is not told to hide again, so calling Hide twice does not
    // repeat the request.
    if (BaseUIBehaviour* window = baseUI.Get(); window != nullptr && !window->isHiding()) {
        window->Hide();
    }
}
