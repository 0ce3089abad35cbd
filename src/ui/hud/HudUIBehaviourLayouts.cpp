// The five corner groups close up when a member is hidden. Each layout sets
// one coordinate of its elements' anchored positions (canvas units) and
// keeps the other; visibility is decided before they run.
#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "src/adventure/competition/AdventureCompetitionEventIconUI.h"
#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/adventure/competition/AdventureEventIconUIBehaviour.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/bank/BankOfferIconUIBehaviour.h"
#include "src/bank/HUDOfferPackIconUIBehaviour.h"
#include "src/coop/event/CoopEventTaskIconUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/features/social/AvatarChangeIconUIBehaviour.h"
#include "src/features/social/ChoosenUserAvatarData.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudHelpers.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/CountUIBehaviour.h"

namespace {

// Closes up the HUD's corner groups so that a hidden member leaves no gap. Each layout goes
// through its members in screen order and gives every shown one the next free place; where members
// differ in size, a cursor marks the edge of the space already used. SetX and SetY write one
// coordinate, so a layout along one axis leaves the other as it was. Because places depend on what
// is shown, some layouts refresh that visibility themselves before they measure.
void SetY(const engine::Component* part, float y) {
    if (engine::RectTransform* rect = HudHelpers::RectOf(part)) {
        const engine::Vector2 at = rect->anchoredPosition();
        rect->SetAnchoredPosition(engine::Vector2{at.x, y});
    }
}

void SetX(const engine::Component* part, float x) {
    if (engine::RectTransform* rect = HudHelpers::RectOf(part)) {
        const engine::Vector2 at = rect->anchoredPosition();
        rect->SetAnchoredPosition(engine::Vector2{x, at.y});
    }
}

// The fallback of 1080 lies above every height limit used in the top right layout, so without a
// canvas the avatar gets its ordinary place and size.
float CanvasHeight() {
    const UIManager* ui = UIManager::Singleton();
    const engine::RectTransform* canvas = ui != nullptr ? ui->canvasRectTransform.Get() : nullptr;
    return canvas != nullptr ? canvas->rect().height : 1080.0f;
}

}  // namespace

void HudUIBehaviour::UpdateLeftSideTopCornerIconsPositions() {
    // The cursor is the lower edge of what is placed so far. With all four counters shown they sit
    // at -60, -140, -220 and -300 and leave the cursor at -340; with one hidden, those after it
    // move up by 80.
    float cursor = -20.0f;
    for (const engine::Component* counter : {static_cast<const engine::Component*>(coinsCountUI.Get()),
                                             static_cast<const engine::Component*>(rubiesCountUI.Get()),
                                             static_cast<const engine::Component*>(tokenCountUI.Get()),
                                             static_cast<const engine::Component*>(pineconeCountUI.Get())}) {
        if (HudHelpers::Shown(counter)) {
            SetY(counter, cursor - 40.0f);
            cursor -= 80.0f;
        }
    }
    if (HudHelpers::Shown(offerPackIcon.Get())) {
        // The offer pack takes 140 units and is centred in them. From a cursor of -340 it sits at
        // -410, and the bank offer after it at -550; without the pack the bank offer takes -410.
        SetY(offerPackIcon.Get(), cursor - 70.0f);
        cursor -= 140.0f;
    }
    if (HudHelpers::Shown(bankOfferIconUI.Get())) {
        // The last of the column, so the cursor need not move on.
        SetY(bankOfferIconUI.Get(), cursor - 70.0f);
    }
}

void HudUIBehaviour::UpdateTopSideRightCornerIconsPositions() {
    const int level = ProfileManager::level();
    const bool unlocked = level >= ChoosenUserAvatarData::unlockLevel;
    const CoopEventTaskIconUIBehaviour* task = coopEventTaskIconUI.Get();
    // More than two subtasks on the coop task count as crowded, but only from the level that
    // unlocks the avatar.
    const bool crowded = unlocked && task != nullptr && task->GetSubtaskCount() > 2;
    const float height = CanvasHeight();
    if (AvatarChangeIconUIBehaviour* avatar = userAvatarButton.Get()) {
        const MainManager::UserInfo* user = MainManager::myUserInfo.get();
        // The avatar follows the hide list of the xp button. Besides the level it needs its
        // tutorial either finished or running now.
        const bool shown = Allows(xpButtonHideTypeList, m_ButtonsHideType) && unlocked &&
                           ((user != nullptr && user->avatar_tutorial) ||
                            TutorialManager::IsRunning(TutorialManager::TutorialType::AvatarTutorial));
        // Touches the object only on a real change, so a repeated layout does not switch it
        // needlessly.
        if (avatar->gameObject().activeSelf() != shown) {
            avatar->gameObject().SetActive(shown);
        }
    }
    // The x the xp counter will get. It stays at -40 when no avatar is shown and moves left to
    // make room when one is.
    float x = -40.0f;
    if (HudHelpers::Shown(userAvatarButton.Get())) {
        engine::Transform& avatar = *engine::Transform::Of(userAvatarButton->gameObject());
        if (crowded && height < 845.0f) {
            // On the lowest canvases the avatar keeps its full size and steps left to -315, which
            // pushes the xp counter to -420.
            SetX(userAvatarButton.Get(), -315.0f);
            avatar.SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
            x = -420.0f;
        } else if (crowded && height < 895.0f) {
            SetX(userAvatarButton.Get(), -95.0f);
            // Shrinks the avatar with the canvas: a height of 845 gives 85 / 136, about 0.63, and
            // 894 gives about 0.99, so it joins the full size of the next branch almost without a
            // step.
            const float scale = (height - 760.0f) / 136.0f;
            avatar.SetLocalScale(engine::Vector3{scale, scale, scale});
            x = -200.0f;
        } else {
            SetX(userAvatarButton.Get(), -95.0f);
            // The scale is set back explicitly, since an earlier call at another height may have
            // left the avatar shrunk.
            avatar.SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
            x = -200.0f;
        }
    }
    // The settings and news buttons are placed relative to the xp counter, so while it is hidden
    // all three keep their last places.
    if (!HudHelpers::Shown(xpCountUI.Get())) {
        return;
    }
    // Reaches a little further than the shrinking range, up to 910. With the avatar shown x goes
    // from -200 to -240, which puts settings at -268 and news at -364.
    if (crowded && height >= 845.0f && height < 910.0f) {
        x -= 40.0f;
    }
    SetX(xpCountUI.Get(), x);
    SetX(settingsButton.Get(), x - 28.0f);
    if (newsButton) {
        SetX(newsButton.Get(), x - 124.0f);
    }
}

void HudUIBehaviour::UpdateLeftSideBottomCornerIconsPositions() {
    // Comes first because the test below reads the visibility this call settles.
    UpdateStorybookButton();
    if (HudHelpers::Shown(storybookButton.Get())) {
        SetY(storybookButton.Get(), 310.0f);
    }
}

void HudUIBehaviour::UpdateBottomSideLeftCornerIconsPositions() {
    // Visibility must be settled before the loop, or an icon would be given or denied a place by
    // its old state.
    UpdateBottomSideLeftCornerIconsVisibility();
    // The first shown icon sits at 310 and each further one 170 to the right: 310, 480, 650. The
    // order of the list is the order on screen.
    float x = 310.0f;
    for (const engine::Component* icon :
         {static_cast<const engine::Component*>(seasonEventType3Button.Get()),
          static_cast<const engine::Component*>(seasonEventType1Button.Get()),
          static_cast<const engine::Component*>(seasonEventType2Button.Get()),
          static_cast<const engine::Component*>(balloonSellerEventButton.Get()),
          static_cast<const engine::Component*>(postmanEventButton.Get())}) {
        if (HudHelpers::Shown(icon)) {
            SetX(icon, x);
            x += 170.0f;
        }
    }
}

void HudUIBehaviour::UpdateBottomSideRightCornerIconsPositions() {
    const int adventureLevel = Adventures::AdventureMainManager::AdventureAvailableLevel();
    // The right edge left free for the event icons. It moves from -222 to -434 when the adventure
    // button is shown, or when the player's level already entitles them to it though it is hidden.
    float cursor = -222.0f;
    if (adventureButton &&
        (HudHelpers::Shown(adventureButton.Get()) || ProfileManager::level() >= adventureLevel)) {
        cursor = -434.0f;
    }
    // Each icon takes the room its template gives it (its margin), centred
    // in that room. An icon about to show (its event running) keeps its place
    // while it is still hidden, so the row does not jump when it appears.
    const auto place = [&cursor](const engine::Component* icon, int margin) {
        // Integer halving keeps the centre and the step in agreement: a margin of 135 gives a half
        // of 67 and a step of 134.
        const int half = margin / 2;
        SetX(icon, cursor - static_cast<float>(half));
        cursor -= static_cast<float>(half + half);
    };
    if (const Adventures::AdventureCompetitionEventIconUI* icon = adventureCompetitionEventIcon.Get()) {
        const auto event = Adventures::AdventureCompetitionEventManager::GetCurrentEvent();
        if (HudHelpers::Shown(icon) || (event != nullptr && event->IsActive())) {
            place(icon, icon->margin);
        }
    }
    if (const AdventureEventIconUIBehaviour* icon = adventureEventIcon.Get()) {
        const auto event = Adventures::AdventureMainManager::GetActiveEvent();
        // An event still waiting for its data reserves no place, unless its icon is already shown.
        if (HudHelpers::Shown(icon) || (event != nullptr && event->StillActive() && !event->IsWaitData())) {
            place(icon, icon->margin);
        }
    }
    // Inventory closes the row. From -434 one event icon with margin 170 sits at -519 and moves
    // the cursor to -604, so inventory lands at -669; with no event icon it lands at -499.
    SetX(inventoryButton.Get(), cursor - 65.0f);
}
