/*
 * Decides when to ask for a rating, builds and wires the window, and handles the chosen star.
 * CheckToShow and startShow open the window through UIManager, and its ShowAction runs
 * OnStartShow, which clears the earlier choice. A star tap goes through StarClick straight into
 * SaveRatingClick, which opens the thank-you window or the store page, marks the version as rated,
 * sends the user and the rating, and hides the window. The shared value is `rating`: 0 for no
 * choice, otherwise 1 to 5.
 */
#include "src/settings/RateTheGameUIBehaviour.h"

#include <string>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sdk/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/UserInfo.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/settings/RateTheGameElementUIBehaviour.h"
#include "src/settings/SettingsWindowLook.h"
#include "src/settings/SettingsWindowShared.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"

RateTheGameUIBehaviour::State RateTheGameUIBehaviour::state;

namespace {

using Look = SettingsWindowLook;

constexpr engine::Vector2 kRatePanelSize{1160.0f, 820.0f};
constexpr int kStars = 5;
constexpr float kStarSize = 130.0f;
// Measured from centre to centre: 160 less the star size of 130 leaves a gap of 30.
constexpr float kStarStep = 160.0f;

void ShowWindow(const engine::Ref<BaseUIBehaviour>& window) {
    UIManager* ui = UIManager::Singleton();
    if (ui != nullptr && window) {
        ui->Show(window->gameObject().name());
    }
}

std::shared_ptr<const engine::Sprite> StarPicture(const char* name) {
    return MainManagerAssetLoaders::LoadAsset<engine::Sprite>(std::string("Images/Windows/") + name, ".png");
}

// A star: its picture as the state graphic's one target, empty at rest and
// lit while the finger is on it.
RateTheGameElementUIBehaviour& AddStar(engine::GameObject& parent, int index, engine::Vector2 position) {
    engine::GameObject* object = parent.CreateChild("Star" + std::to_string(index + 1));
    Look::Place(*object, position, {kStarSize, kStarSize});
    engine::Image* picture = Look::Picture(*object, "Picture", {0.0f, 0.0f}, {kStarSize, kStarSize});
    const auto empty = StarPicture("rate_star_empty");
    const auto lit = StarPicture("rate_star_full");
    picture->SetSprite(empty);
    auto* target = object->AddComponent<TargetUIBehaviour>();
    TargetUIBehaviour::Target look;
    look.graphic = picture;
    // Sprites are swapped only when both pictures loaded; otherwise a press shows by the change of
    // scale alone.
    look.hasSprite = empty && lit;
    look.hasScaleX = true;
    look.hasScaleY = true;
    look.normalEffect.sprite = empty;
    look.disabledEffect.sprite = empty;
    // The three active states share one look. At 1.12 a star grows from 130 to 145.6, under 8 more
    // on each side, so it stays clear of its neighbours.
    for (TargetUIBehaviour::Effect* effect : {&look.selectedEffect, &look.highlightedEffect, &look.pressedEffect}) {
        effect->sprite = lit;
        effect->scaleX = 1.12f;
        effect->scaleY = 1.12f;
    }
    // The list takes a copy, so `look` has to be complete by this point.
    target->targets.push_back(look);
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(target);
    target->selectable = button;
    auto* star = object->AddComponent<RateTheGameElementUIBehaviour>();
    star->button = button;
    star->targetUI = target;
    target->SetState(TargetUIBehaviour::State::Normal);
    return *star;
}

}  // namespace

void RateTheGameUIBehaviour::CheckToShow(TriggerType type) {
    const auto& info = MainManager::myUserInfo;
    const auto& settings = MainManager::settings;
    // With VERSION_CODE 50, a last rated version of 49 lets the question through and 50 stops it,
    // so each version can be rated once. Without a user record or settings nothing is asked.
    if (!info || !settings || info->last_version_rated > MainManager::VERSION_CODE - 1) {
        return;
    }
    // The first chest passes with either chest flag, while a later chest needs
    // show_rate_after_chest itself. A type not listed here gives false.
    const bool allowed = (type == TriggerType::AfterChest && settings->show_rate_after_chest) ||
                         (type == TriggerType::AfterUpdate && settings->show_rate_after_update) ||
                         (type == TriggerType::AfterFirstChest &&
                          (settings->show_rate_after_first_chest || settings->show_rate_after_chest));
    if (allowed) {
        startShow();
    }
}

// Checks neither the rated version nor the settings; those tests belong to CheckToShow.
void RateTheGameUIBehaviour::startShow() {
    if (UIManager* ui = UIManager::Singleton()) {
        ShowWindow(ui->rateTheGameUI);
    }
}

void RateTheGameUIBehaviour::ResetStaticParams() { state = State{}; }

void RateTheGameUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // The rate button marks the look as built, so PreInitialize and Initialize do not build it
    // twice.
    if (!saveRateButton) {
        BuildLook(window);
    }
}

void RateTheGameUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject& panel = Look::Panel(Look::Body(window), "Panel", {0.0f, 0.0f}, kRatePanelSize);
    mainImage = Look::Picture(panel, "MainImage", {0.0f, 175.0f}, {kRatePanelSize.x - 140.0f, 380.0f});
    descriptionText = Look::AddText(panel, "Description", {0.0f, -65.0f}, {kRatePanelSize.x - 160.0f, 90.0f},
                                    40, Look::kInk);
    starButtons.clear();
    for (int i = 0; i < kStars; ++i) {
        // Centres the row on 0: for i from 0 to 4 the places are -320, -160, 0, 160 and 320.
        const float x = (static_cast<float>(i) - (kStars - 1) * 0.5f) * kStarStep;
        starButtons.emplace_back(&AddStar(panel, i, {x, -185.0f}));
    }
    const float buttonsY = -kRatePanelSize.y * 0.5f + 85.0f;
    dontSaveRateButton = Look::PictureButton(panel, "LaterButton", {-200.0f, buttonsY}, {340.0f, 104.0f}, Look::kLater,
                                             m_DontSaveRateButtonText);
    saveRateButton = Look::PictureButton(panel, "RateButton", {200.0f, buttonsY}, {340.0f, 104.0f}, Look::kGreen,
                                         m_SaveRateButtonText);
    m_CloseButton = Look::CloseCross(panel, kRatePanelSize);
    Look::MakeBackButton(window, *m_CloseButton);
    window.UpdateVisuals();
}

void RateTheGameUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!saveRateButton) {
        BuildLook(window);
    }
    ApplyTexts();
    const engine::Ref<RateTheGameUIBehaviour> self(this);
    // Runs ahead of the m_Wired check because it can be repeated: Set only replaces the place and
    // callback of a star whose button is already connected.
    for (std::size_t i = 0; i < starButtons.size(); ++i) {
        if (RateTheGameElementUIBehaviour* star = starButtons[i].Get()) {
            star->Set(static_cast<int>(i), [self](int index) {
                if (RateTheGameUIBehaviour* w = self.Get()) {
                    w->StarClick(index);
                }
            });
        }
    }
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    // Shared by the cross and the later button. Neither marks the version as rated, so CheckToShow
    // may ask again.
    const auto hide = [self] {
        if (RateTheGameUIBehaviour* w = self.Get(); w != nullptr && w->baseUI) {
            w->baseUI->Hide();
        }
    };
    for (engine::Button* control : {m_CloseButton.Get(), dontSaveRateButton.Get()}) {
        if (control != nullptr) {
            m_Subscriptions.push_back(control->onClick().Subscribe(hide));
        }
    }
    if (engine::Button* save = saveRateButton.Get()) {
        m_Subscriptions.push_back(save->onClick().Subscribe([self] {
            if (RateTheGameUIBehaviour* w = self.Get()) {
                w->SaveRatingClick();
            }
        }));
    }
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (RateTheGameUIBehaviour* w = self.Get()) {
            w->OnStartShow();
        }
    }));
    m_Subscriptions.push_back(window.HideCallback.Subscribe([self] {
        if (RateTheGameUIBehaviour* w = self.Get()) {
            if (engine::Image* image = w->mainImage.Get()) {
                // Lets go of the large picture while the window is hidden; OnStartShow loads it
                // again.
                image->SetSprite(nullptr);
            }
        }
    }));
}

void RateTheGameUIBehaviour::ApplyTexts() {
    Look::SetText(descriptionText.Get(), LocalizationManager::GetText("RATE_THE_GAME_WINDOW_DESCRIPTION"));
    Look::SetText(m_SaveRateButtonText.Get(), LocalizationManager::GetText("RATE_THE_GAME_WINDOW_RATE_BUTTON"));
    Look::SetText(m_DontSaveRateButtonText.Get(), LocalizationManager::GetText("RATE_THE_GAME_WINDOW_LATER_BUTTON"));
}

void RateTheGameUIBehaviour::OnStartShow() {
    // Cleared at each show, so that a choice from an earlier showing cannot be sent again.
    rating = 0;
    for (const engine::Ref<RateTheGameElementUIBehaviour>& star : starButtons) {
        if (star && star->targetUI) {
            star->targetUI->SetState(TargetUIBehaviour::State::Normal);
        }
    }
    if (engine::Button* save = saveRateButton.Get()) {
        save->SetInteractable(false);
    }
    isShown = true;
    if (engine::Image* image = mainImage.Get()) {
        image->SetSprite(MainManager::LoadSpriteWindowBackground(SettingsWindowShared::kRateUsPicture));
    }
    ApplyTexts();
}

void RateTheGameUIBehaviour::StarClick(int index) {
    // Turns the 0-based place into a count of stars: the third star has index 2 and gives 3.
    rating = index + 1;
    SaveRatingClick();
}

void RateTheGameUIBehaviour::SaveRatingClick() {
    BaseUIBehaviour* window = baseUI.Get();
    // Nothing chosen, or a second tap while the window already goes.
    if (rating < 1 || window == nullptr || !window->isActive() || window->isHiding()) {
        return;
    }
    UIManager* ui = UIManager::Singleton();
    // One to four stars lead to the thank-you window, with the curtain kept between the two; five
    // stars open the store page instead.
    if (rating < kStars) {
        MainManager::block_curtain_hide = true;
        if (ui != nullptr) {
            ShowWindow(ui->thankForRateUI);
        }
    } else {
        // Stands in when no settings are loaded, so storeURL() has an object to be called on;
        // being static, it is made once.
        static const MainManager::Settings defaults;
        engine::UrlOpener::Open((MainManager::settings ? *MainManager::settings : defaults).storeURL());
    }
    if (const auto& info = MainManager::myUserInfo) {
        // Makes CheckToShow stay quiet for this version, whatever the number of stars. It is set
        // before SendUser so that the record sent already carries it.
        info->last_version_rated = MainManager::VERSION_CODE;
    }
    WWWManager::Singleton().SendUser();
    // The check at the top leaves only 1 to 5 here; the rating goes out in a call of its own,
    // apart from the user record.
    WWWManager::Singleton().Save_RateUsRating(rating);
    window->Hide();
}
