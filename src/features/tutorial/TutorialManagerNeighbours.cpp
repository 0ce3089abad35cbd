// The social side of the farm and the walking visitors, taught once each:
// the virtual neighbour's gift balloon, the neighbours window's send-gift
// button (a guidance that locks the controls only while the gift lesson is
// still to come), the way to the virtual neighbour's farm, and the first
// visitor's deal. Nothing here waits on the player with a time-out, and
// nothing waits under the lock on a target that has gone: a balloon taken,
// a visitor gone, a window destroyed or a gift the server turned down each
// end the lesson with the controls given back.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Wait.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/features/orders/VisitorBehaviour.h"
#include "src/features/orders/VisitorUIBehaviour.h"
#include "src/features/social/FriendGiftBehaviour.h"
#include "src/features/social/FriendGiftInfo.h"
#include "src/features/social/FriendGiftReceiveData.h"
#include "src/features/social/FriendGiftSendData.h"
#include "src/features/social/SocialNeighborElementUIBehaviour.h"
#include "src/features/social/SocialUIBehaviour.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialSteps.h"
#include "src/features/tutorial/TutorialMark.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using tutorial_steps::HudArrow;
using tutorial_steps::TutorialWindowBase;

// The balloon's map object: the placed root the template was built as.
BaseMapObjectBehaviour* BalloonMapObject(FriendGiftBehaviour& balloon) {
    engine::GameObject* root = balloon.gameObject().parent();
    BaseMapObjectBehaviour* base = root != nullptr ? root->GetComponent<BaseMapObjectBehaviour>() : nullptr;
    return base != nullptr ? base : balloon.gameObject().GetComponent<BaseMapObjectBehaviour>();
}

using Type = TutorialManager::TutorialType;
using Side = TutorialManager::Side;

constexpr const char* kVirtualNeighbour = WWWManager::VIRTUAL_NEIGHBOR_UID;
// The guidance's pointer repeats until it is hidden.
constexpr int kEndless = 2147483647;
// The visit button's pointer stands above the row, clear of the next one.
constexpr engine::Vector3 kVisitPointerOffset{0.f, 100.f, 0.f};

engine::Ref<BaseUIBehaviour> SocialWindowBase() {
    UIManager* ui = UIManager::Singleton();
    return engine::Ref<BaseUIBehaviour>(ui != nullptr ? ui->socialUI.Get() : nullptr);
}

engine::GameObject* SocialButton() {
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    engine::Button* button = hud != nullptr ? hud->socialButton.Get() : nullptr;
    return button != nullptr ? &button->gameObject() : nullptr;
}

engine::RectTransform* RectOfObject(engine::GameObject* object) {
    return object != nullptr ? engine::RectTransform::Of(*object) : nullptr;
}

bool Visiting() {
    const MainManager* main = MainManager::Singleton();
    return main != nullptr && main->visitingSomebody();
}

// The first neighbour shown on the neighbours tab, or null. The row is
// found by where it stands: at the top of the list the pool's row after the
// leading step is already the second neighbour.
SocialNeighborElementUIBehaviour* FirstNeighbourRow() {
    SocialUIBehaviour* social = SocialUIBehaviour::Current();
    ScrollRectUIBehaviour* list = social != nullptr ? social->neighboursScrollRect.Get() : nullptr;
    if (list == nullptr) {
        return nullptr;
    }
    SocialNeighborElementUIBehaviour* first = nullptr;
    for (int i = 0; i < list->poolSize(); ++i) {
        auto* row = dynamic_cast<SocialNeighborElementUIBehaviour*>(list->GetElement(i));
        if (row != nullptr && row->gameObject().activeInHierarchy() && row->userData() &&
            (first == nullptr || row->positionNumber() < first->positionNumber())) {
            first = row;
        }
    }
    return first;
}


void HideHudArrow() {
    if (TutorialArrowUIBehaviour* arrow = HudArrow()) {
        arrow->Hide();
    }
}

// --- the virtual neighbour's gift -------------------------------------------------------------

// A guidance ends the tutorial it may have marked as running. A queued
// tutorial that runs or waits at the gate meanwhile is not this one's to
// end: it gives the controls back itself at its close.
void EndGuidance() {
    if (!TutorialManager::TutorialCoroutine()) {
        TutorialManager::OnEndTutorial();
    }
}

// `end` closes the lesson: the tutorial's own end when it ran from the queue,
// the guidance's end when the neighbours window's lesson goes on into it.
engine::Routine NeighborGift(void (*end)()) {
    TutorialManager::SetCurrentTutorialType(Type::FriendGiftTutorial);
    co_await engine::EndOfFrame();
    // A second copy queued before the first one closed (a gift confirmed
    // during a visit, then the balloons placed again at home) has nothing
    // left to say.
    if (MainManager::myUserInfo && MainManager::myUserInfo->friend_send_gift_tutorial) {
        end();
        co_return;
    }
    const engine::Ref<FriendGiftBehaviour> gift(FriendGiftReceiveData::GetFriendGiftGO(kVirtualNeighbour));
    if (!gift) {
        TutorialManager::HideTutorialUI();
        end();
        co_return;
    }
    co_await TutorialManager::WaitCamera(engine::Ref<BaseMapObjectBehaviour>(BalloonMapObject(*gift)));
    if (!gift) {
        TutorialManager::HideTutorialUI();
        end();
        co_return;
    }
    TutorialManager::ShowTutorialUI("TUTORIAL_FRIEND_GIFT_WINDOW_TEXT", "olivia");
    co_await TutorialManager::WaitBaseUIShow(TutorialWindowBase());
    co_await tutorial_steps::WaitPointerFromNow(false);
    TutorialManager::HideTutorialUI();
    tutorial_mark::Store(&MainManager::UserInfo::friend_send_gift_tutorial);
    end();
}

// --- the neighbours window ----------------------------------------------------------------------

// The window the lock took from the player answers again.
void GiveBack(const engine::Ref<BaseUIBehaviour>& window) {
    if (BaseUIBehaviour* base = window.Get()) {
        TutorialManager::SetEnabledGraphic(base->gameObject());
        base->ignoreTutorial = true;
        base->SetInteractable(true);
    }
}

bool CanPress(const engine::Button* button) {
    return button != nullptr && button->gameObject().activeInHierarchy() && button->interactable();
}

engine::Routine NeighborsWindow(int questId) {
    TutorialManager::SetCurrentTutorialType(Type::FriendGiftTutorial);
    const bool hard = !FriendGiftSendData::IsTutorialCompleted() && questId == FriendGiftInfo::friendSendGiftQuestId();
    // The lock comes once the window queue is empty: a window still to show
    // could not be closed under it, and the wait for the queue would not end.
    for (;;) {
        const UIManager* ui = UIManager::Singleton();
        const bool empty = ui == nullptr || ui->emptyAndNotShowing();
        co_await engine::NextFrame();
        if (empty) {
            break;
        }
    }
    if (hard) {
        TutorialManager::OnStartTutorial();
    }
    const engine::Ref<BaseUIBehaviour> socialUI = SocialWindowBase();
    SocialUIBehaviour* social = SocialUIBehaviour::Current();
    engine::GameObject* button = SocialButton();
    if (!socialUI || social == nullptr || button == nullptr) {
        EndGuidance();
        co_return;
    }
    social->openByTutorial = true;
    TutorialManager::ShowArrowUI(RectOfObject(button), Side::Left);
    if (!hard) {
        TutorialManager::RemoveArrowGraphic(*button);
    }
    co_await tutorial_steps::WaitPointerFromNow(false);
    co_await engine::NextFrame();

    if (!hard) {
        TutorialManager::HideTutorialUI();
        if (socialUI && socialUI->isActive()) {
            co_await TutorialManager::WaitBaseUIShow(socialUI);
            co_await engine::EndOfFrame();
        }
        EndGuidance();
        co_return;
    }

    // Only the pointed button answers under the lock, so the wait ends with
    // its tap; a window destroyed meanwhile ends it too.
    co_await TutorialManager::WaitBaseUIShow(socialUI);
    co_await engine::EndOfFrame();
    TutorialManager::HideTutorialUI();
    if (!socialUI) {
        EndGuidance();
        co_return;
    }
    SocialNeighborElementUIBehaviour* row = FirstNeighbourRow();
    if (row == nullptr || !CanPress(row->sendGiftButton.Get())) {
        // Nothing to send: the open window is the player's once the lock is gone.
        EndGuidance();
        socialUI->SetInteractable(true);
        co_return;
    }
    TutorialManager::ShowArrowUI(RectOfObject(&row->sendGiftButton->gameObject()), Side::Left);

    while (socialUI && socialUI->isActive() && !FriendGiftSendData::IsGiftSent(kVirtualNeighbour)) {
        co_await engine::NextFrame();
    }
    GiveBack(socialUI);
    TutorialManager::HideTutorialUI();
    co_await TutorialManager::WaitBaseUIHide(socialUI);
    // Given back for this close only: a later lesson locks the window again.
    if (socialUI) {
        socialUI->ignoreTutorial = false;
    }
    co_await engine::NextFrame();

    if (Visiting()) {
        TutorialManager::HideTutorialUI();
        EndGuidance();
        co_return;
    }
    // The confirmation, or the end of the gift's request without one (turned
    // down, or given up after its resends): the lesson cannot go on then.
    while (!FriendGiftSendData::IsGiftSentResponse(kVirtualNeighbour) &&
           FriendGiftSendData::IsGiftSendInFlight(kVirtualNeighbour)) {
        co_await engine::NextFrame();
    }
    if (!FriendGiftSendData::IsGiftSentResponse(kVirtualNeighbour)) {
        TutorialManager::HideTutorialUI();
        EndGuidance();
        co_return;
    }
    if (Visiting()) {
        // The balloon waits for the own farm; the gate holds the lesson until
        // then. This one ends first, so the controls are the player's meanwhile.
        EndGuidance();
        TutorialManager::StartTutorial(TutorialManager::ShowNeighborGiftCoroutine(), Type::NoType);
        co_return;
    }
    FriendGiftReceiveData::PlaceNewGiftObjects();
    co_await NeighborGift(&EndGuidance);
}

// --- the way to the virtual neighbour ------------------------------------------------------------

bool QuestWindowOpen() {
    const UIManager* ui = UIManager::Singleton();
    if (ui == nullptr) {
        return false;
    }
    const BaseUIBehaviour* quest = ui->questUI.Get();
    const BaseUIBehaviour* storybook = ui->storybookQuestUI.Get();
    return (quest != nullptr && quest->isActive()) || (storybook != nullptr && storybook->isActive());
}

engine::Routine VirtualNeighbor() {
    co_await engine::EndOfFrame();
    while (QuestWindowOpen()) {
        co_await engine::NextFrame();
    }
    const engine::Ref<BaseUIBehaviour> socialUI = SocialWindowBase();
    SocialUIBehaviour* social = SocialUIBehaviour::Current();
    engine::GameObject* button = SocialButton();
    TutorialArrowUIBehaviour* arrow = HudArrow();
    if (!socialUI || social == nullptr || button == nullptr || arrow == nullptr) {
        co_return;
    }
    social->openByTutorial = true;
    arrow->ShowUI(button, Side::Left, kEndless, TutorialManager::Pointer::Arrow, 0.f);
    co_await tutorial_steps::WaitPointerFromNow(false);
    HideHudArrow();
    co_await engine::EndOfFrame();
    if (!socialUI || !socialUI->isActive()) {
        HideHudArrow();
        co_return;
    }
    while (socialUI && socialUI->isShowing()) {
        co_await engine::NextFrame();
    }
    co_await engine::EndOfFrame();
    SocialNeighborElementUIBehaviour* row = socialUI ? FirstNeighbourRow() : nullptr;
    arrow = HudArrow();
    if (row == nullptr || !row->visitButton || arrow == nullptr) {
        co_return;
    }
    arrow->ShowUI(&row->visitButton->gameObject(), Side::Left, kVisitPointerOffset, kEndless,
                  TutorialManager::Pointer::Arrow, 0.f);
    co_await tutorial_steps::WaitPointerFromNow(true);
    HideHudArrow();
}

// --- the first visitor -----------------------------------------------------------------------------

// The visitor's map object, which the camera glides to.
BaseMapObjectBehaviour* VisitorMapObject(VisitorBehaviour& visitor) {
    MapObjectBehaviour* own = visitor.mapObjectBehaviour();
    return own != nullptr ? own->baseMapObjectBehaviour.Get() : nullptr;
}

engine::GameObject* VisitorFigure(VisitorBehaviour* visitor) {
    if (visitor == nullptr) {
        return nullptr;
    }
    MapObjectBehaviour* own = visitor->mapObjectBehaviour();
    return own != nullptr ? &own->gameObject() : &visitor->gameObject();
}

engine::Routine Visitor(engine::Ref<VisitorBehaviour> visitor) {
    TutorialManager::SetCurrentTutorialType(Type::VisitorTutorial);
    co_await engine::WaitForSeconds(0.6);
    TutorialManager::ShowTutorialUI("TUTORIAL_VISITOR_START_WINDOW", "olivia");
    co_await TutorialManager::WaitTutorialUIVisitorHack();

    UIManager* ui = UIManager::Singleton();
    const engine::Ref<BaseUIBehaviour> visitorUI(ui != nullptr ? ui->visitorUI.Get() : nullptr);
    if (!visitor || !visitorUI) {
        // Gone before its turn: the next first visitor asks again.
        TutorialManager::OnEndTutorial();
        co_return;
    }
    co_await TutorialManager::WaitCamera(engine::Ref<BaseMapObjectBehaviour>(VisitorMapObject(*visitor)));
    if (!visitor) {
        TutorialManager::OnEndTutorial();
        co_return;
    }
    TutorialManager::ShowArrowMap(VisitorFigure(visitor.Get()), Side::Top, false, 0.f, true);
    // Its tap opens the offer; a visitor that leaves first takes the lesson with it.
    while (visitor && visitorUI && !(visitorUI->isActive() && !visitorUI->isShowing())) {
        co_await engine::NextFrame();
    }
    if (!visitor || !visitorUI) {
        TutorialManager::HideArrow();
        TutorialManager::OnEndTutorial();
        co_return;
    }
    VisitorUIBehaviour* offer = VisitorUIBehaviour::Current();
    if (offer != nullptr && offer->dealButton) {
        TutorialManager::ShowArrowUI(RectOfObject(&offer->dealButton->gameObject()), Side::Left);
    }
    co_await TutorialManager::WaitBaseUIHide(visitorUI);
    tutorial_mark::Store(&MainManager::UserInfo::visitor_tutorial);
    // The deal begins once the visitor idles a moment after the window; the
    // closing words wait for its end, not for the window's.
    while (visitor && (visitor->isDealPending() || visitor->isDealing())) {
        co_await engine::NextFrame();
    }
    co_await engine::WaitForSeconds(1.0);
    TutorialManager::ShowTutorialUI("TUTORIAL_VISITOR_FINISH_WINDOW", "olivia");
    co_await TutorialManager::WaitTutorialUI();
    TutorialManager::OnEndTutorial();
}

}  // namespace

TutorialRoutine TutorialManager::ShowNeighborGiftCoroutine() {
    return TutorialRoutine(NeighborGift(&TutorialManager::OnEndTutorial), "TutorialManager::ShowNeighborGiftCoroutine");
}

TutorialRoutine TutorialManager::ShowNeighborsWindowCoroutine(int questId) {
    return TutorialRoutine(NeighborsWindow(questId), "TutorialManager::ShowNeighborsWindowCoroutine");
}

TutorialRoutine TutorialManager::ShowVirtualNeighborCoroutine() {
    return TutorialRoutine(VirtualNeighbor(), "TutorialManager::ShowVirtualNeighborCoroutine");
}

TutorialRoutine TutorialManager::VisitorTutorial(VisitorBehaviour& visitor) {
    return TutorialRoutine(Visitor(engine::Ref<VisitorBehaviour>(&visitor)), "TutorialManager::VisitorTutorial");
}
