/*
 * Turns the start-up player data into a window about waiting envelopes and credits them when the
 * player leaves it. Show passes the data to the registry's window, where ShowFor reads the count
 * and the sender and ends early when nothing waits or the level is too low. The sender's record
 * calls back into OnShowHandler, which holds the window until the client is initialized and the
 * tutorials are over. ShowUI and Accept share m_Count and m_Accepted, so a parcel is neither shown
 * nor credited again after it was accepted.
 */
#include "src/features/social/ParcelReceiveUIBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/features/social/ParcelOpenUIBehaviour.h"
#include "src/features/social/SocialHelpers.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using engine::kWhite;
using social_helpers::kEnvelope;

}  // namespace

ParcelReceiveUIBehaviour* ParcelReceiveUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->parcelReceiveUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<ParcelReceiveUIBehaviour>() : nullptr;
}

void ParcelReceiveUIBehaviour::Show(const engine::JSONNode& data) {
    if (ParcelReceiveUIBehaviour* window = Current()) {
        window->ShowFor(data);
    }
}

void ParcelReceiveUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // envelopesText doubles as the sign that the body exists. BuildLook sets it, so whichever of
    // PreInitialize and Initialize comes first builds the panel and the other adds no second one.
    if (!envelopesText) {
        BuildLook(window);
    }
}

void ParcelReceiveUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject* bodyObject = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& body = bodyObject != nullptr ? *bodyObject : window.gameObject();
    engine::GameObject& panel = BuiltInLook::Panel(body, "Panel", {0.0f, 0.0f}, {900.0f, 640.0f});
    titleText = BuiltInLook::AddText(panel, "Title", {0.0f, 250.0f}, {800.0f, 80.0f}, 54, BuiltInLook::kTitleInk);
    // The sender's avatar is the window's first image.
    engine::Image* frame = BuiltInLook::Image(panel, "AvatarFrame", {-200.0f, 60.0f}, {200.0f, 200.0f},
                                              BuiltInLook::kTitleInk);
    engine::GameObject* avatar = frame->gameObject().CreateChild("Avatar");
    // A picture of 184 units centred in a frame of 200 leaves a border of 8 on each side.
    BuiltInLook::Place(*avatar, {0.0f, 0.0f}, {184.0f, 184.0f});
    auto* picture = avatar->AddComponent<engine::RawImage>();
    picture->SetRaycastTarget(false);
    m_Ava = picture;
    nameText = BuiltInLook::AddText(panel, "Name", {-200.0f, -80.0f}, {340.0f, 56.0f}, 38, BuiltInLook::kInk);
    engine::Image* envelope = BuiltInLook::Image(panel, "Envelope", {150.0f, 60.0f}, {180.0f, 180.0f}, kWhite);
    BuiltInLook::SetIcon(envelope, kEnvelope);
    envelopRectTransform = &envelope->rectTransform();
    envelopesText = BuiltInLook::AddText(panel, "Count", {290.0f, 60.0f}, {120.0f, 80.0f}, 56, BuiltInLook::kTitleInk);
    descriptionText =
        BuiltInLook::AddText(panel, "Description", {0.0f, -130.0f}, {780.0f, 60.0f}, 36, BuiltInLook::kInk);
    BuiltInLook::StateButton accept =
        BuiltInLook::TintedButton(panel, "AcceptButton", {0.0f, -240.0f}, {360.0f, 100.0f}, BuiltInLook::kGreen);
    acceptButton = accept.button;
    acceptButtonText = BuiltInLook::AddText(accept.button->gameObject(), "Caption", {0.0f, 0.0f}, {330.0f, 86.0f}, 40,
                                            kWhite);
    window.UpdateVisuals();
}

void ParcelReceiveUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!envelopesText) {
        BuildLook(window);
    }
    // A second call ends here, so the buttons do not gather a second set of handlers.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    const engine::Ref<ParcelReceiveUIBehaviour> self(this);
    const auto accept = [self] {
        if (ParcelReceiveUIBehaviour* owner = self.Get()) {
            owner->Accept();
        }
    };
    // Closing the window accepts, as its own button does.
    if (engine::Button* back = window.backButton.Get()) {
        // The handlers the back button had are dropped, because Accept hides the window itself.
        back->onClick().Clear();
        m_Subscriptions.push_back(back->onClick().Subscribe(accept));
    }
    if (engine::Button* button = acceptButton.Get()) {
        m_Subscriptions.push_back(button->onClick().Subscribe(accept));
    }
    BuiltInLook::SetText(acceptButtonText.Get(), LocalizationManager::GetText("PARCEL_ACCEPT_LETTERS_WINDOW_TAKE_BUTTON"));
    BuiltInLook::SetText(titleText.Get(), LocalizationManager::GetText("PARCEL_ACCEPT_LETTERS_WINDOW_TITLE"));
    BuiltInLook::SetText(descriptionText.Get(), LocalizationManager::GetText("PARCEL_ACCEPT_LETTERS_WINDOW_DESC"));
}

void ParcelReceiveUIBehaviour::ShowFor(const engine::JSONNode& data) {
    if (BaseUIBehaviour* window = gameObject().GetComponent<BaseUIBehaviour>()) {
        // This comes before any text is filled, since the labels and the avatar are bound only
        // once BuildLook has run.
        window->CheckIsInitialized();
    }
    const engine::JSONNode profile = data["profile"];
    // A profile without the number reads as 0 and ends the method, and a negative number is stored
    // as 0.
    m_Count = JSONUtilities::GetIntFromJson(profile, "parcel_points_wait", 0);
    if (m_Count <= 0) {
        m_Count = 0;
        return;
    }
    // With a requirement of level 10, a player at 9 stops here and a player at 10 goes on. Without
    // a loaded requirement the level is not checked.
    if (const std::optional<UnlockUIBehaviour::Info> unlock = ParcelOpenUIBehaviour::UnlockRequirement();
        unlock && ProfileManager::level() < unlock->lvl) {
        return;
    }
    // Arms Accept again for the parcel just read.
    m_Accepted = false;
    BuiltInLook::SetText(envelopesText.Get(), std::to_string(m_Count));
    // The shared record of the sender: the neighbours' lists may know him already.
    const MainManager::UserData::Ptr sender = MainManager::UserData::GetUserData(profile["parcel_points_from"].Value());
    m_UserData = sender;
    // Without a sender there is no record to call back, so the window does not open.
    if (!sender) {
        return;
    }
    const engine::Ref<ParcelReceiveUIBehaviour> self(this);
    sender->SetUserInfo(nameText.Get(), m_Ava.Get(), [self] {
        if (ParcelReceiveUIBehaviour* owner = self.Get()) {
            owner->OnShowHandler();
        }
    });
}

// Two conditions are met in order. The wait for the start calls this method again, so the tutorial
// check is made with the state after the wait, not before it.
void ParcelReceiveUIBehaviour::OnShowHandler() {
    if (!MainManager::isInitialized()) {
        if (UIManager* ui = UIManager::Singleton()) {
            ui->StartRoutine(ShowAfterStart(engine::Ref<ParcelReceiveUIBehaviour>(this)));
        }
        return;
    }
    if (!TutorialManager::isTutorial()) {
        ShowUI();
        return;
    }
    const engine::Ref<ParcelReceiveUIBehaviour> self(this);
    // Should the event come again after the envelopes were accepted, ShowUI finds m_Accepted set
    // and leaves the window hidden.
    m_AfterTutorials = TutorialManager::OnEndTutorials.Subscribe([self] {
        if (ParcelReceiveUIBehaviour* owner = self.Get()) {
            owner->ShowUI();
        }
    });
}

// Static, with the reference taken by value: the coroutine keeps its own copy across the wait and
// asks it afterwards whether the component still exists.
engine::Routine ParcelReceiveUIBehaviour::ShowAfterStart(engine::Ref<ParcelReceiveUIBehaviour> window) {
    co_await engine::WaitUntil([] { return MainManager::isInitialized(); });
    if (ParcelReceiveUIBehaviour* owner = window.Get()) {
        owner->OnShowHandler();
    }
}

void ParcelReceiveUIBehaviour::ShowUI() {
    UIManager* ui = UIManager::Singleton();
    if (ui != nullptr && baseUI && m_Count > 0 && !m_Accepted) {
        ui->Show(baseUI->gameObject().name());
    }
}

void ParcelReceiveUIBehaviour::Accept() {
    // The envelopes are credited once however often the button is pressed.
    if (!m_Accepted && m_Count > 0) {
        // The flag goes up before the request and the credit, so a repeated press skips this block
        // and only reaches the hiding below.
        m_Accepted = true;
        WWWManager::Singleton().Collect_Parcel();
        // The holding rises at once, without waiting for an answer to the request: with 3
        // envelopes waiting, 3 are added here.
        ProfileManager::AddItem(kEnvelope, m_Count);
        if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
            hud->InstateMovingWithSize(kEnvelope, envelopRectTransform.Get(), true, false);
        }
    }
    // A press while the window is already hiding does not start the hiding a second time.
    if (BaseUIBehaviour* window = baseUI.Get(); window != nullptr && window->isActive() && !window->isHiding()) {
        window->Hide();
    }
}
