/*
 * Runs the window in which the player opens envelopes and receives the bonus drawn for them. A tap
 * on the action button takes a bonus on display, sends an opening request or, when envelopes are
 * short, leads to the purchase window. The answer goes to OpenHandler, which spends the envelopes
 * and shows the bonus, or closes the window when there is none. Three flags carry the state
 * between these steps: isWaitResponse blocks taps during a request, m_IsBonus marks a bonus
 * waiting to be taken, and m_IsRubyBuy marks the return from a purchase. Initialize has to run
 * before the first show, because it subscribes OnShow, which resets that state.
 */
#include "src/features/social/ParcelOpenUIBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/Animation.h"
#include "engine/assets/AnimationClip.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/BuyResourcesUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/features/social/SocialHelpers.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using engine::kWhite;
using social_helpers::kEnvelope;

// The clip is added, queried and played under this one name, so all three uses have to share it.
constexpr const char* kAttentionClip = "parcel_open_attention";

std::shared_ptr<const engine::AnimationClip> PulseClip() {
    auto pulse = std::make_shared<engine::AnimationClip>(kAttentionClip);
    pulse->length = 0.8f;
    pulse->isLooping = true;
    // The scale goes from 1 up to 1.08 at 0.4 seconds and back to 1 at 0.8, the clip's length.
    // Equal first and last values let the loop restart without a jump.
    const engine::AnimationCurve curve{{0.0f, 1.0f, 0.0f, 0.0f}, {0.4f, 1.08f, 0.0f, 0.0f}, {0.8f, 1.0f, 0.0f, 0.0f}};
    // The same curve drives both axes, so the button keeps its proportions while it pulses.
    for (const auto property : {engine::AnimationClip::Property::LocalScaleX, engine::AnimationClip::Property::LocalScaleY}) {
        pulse->curves.push_back(engine::AnimationClip::Curve{"", property, curve});
    }
    return pulse;
}

// Reads 0 until the configuration has arrived, so the cost shown before that is "0".
int ToOpen() { return ParcelOpenUIBehaviour::info ? ParcelOpenUIBehaviour::info->envelopes_to_open : 0; }

HudUIBehaviour* Hud() { return HudUIBehaviour::Current(); }

}  // namespace

// --- configuration ---------------------------------------------------------------------

void ParcelOpenUIBehaviour::Info::UpdateParams(const engine::JSONNode& node) {
    if (!node.IsObject()) {
        return;
    }
    // The current value is passed as the default, so a partial node changes only what it names:
    // with 5 to open, a node holding just envelopes_limit leaves the 5 in place.
    envelopes_to_open = JSONUtilities::GetIntFromJson(node, "envelopes_to_open", envelopes_to_open);
    envelopes_limit = JSONUtilities::GetIntFromJson(node, "envelopes_limit", envelopes_limit);
    // After the first object node unlock always holds a value, a default one if the node brought
    // none.
    if (!unlock) {
        unlock.emplace();
    }
    if (node["unlock"].IsObject() || node["unlock"].IsArray()) {
        // A new requirement replaces the old one as a whole; fields are not merged as the two
        // counts above are.
        unlock = UnlockUIBehaviour::Info(node["unlock"]);
    }
}

std::optional<UnlockUIBehaviour::Info> ParcelOpenUIBehaviour::UnlockRequirement() {
    // An empty result means that no configuration has been read yet.
    return info ? info->unlock : std::nullopt;
}

// Gives null when there is no UIManager, no window or no such component on it, so callers have to
// check.
ParcelOpenUIBehaviour* ParcelOpenUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->parcelOpenUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<ParcelOpenUIBehaviour>() : nullptr;
}

// Caps the profile's envelope count and publishes it to the counter. The argument plays no part;
// the number comes from ProfileManager.
void ParcelOpenUIBehaviour::envelopes(int /*ignored*/) {
    // Before the configuration is read there is no limit to show against.
    const int limit = info ? info->envelopes_limit : 0;
    // A limit of 0 means unknown, not "none allowed"; without the first test the count would be
    // wiped before the configuration arrives. With a limit of 20, 23 envelopes become 20 and 15
    // stay 15.
    if (limit > 0 && ProfileManager::envelopes > limit) {
        ProfileManager::envelopes = limit;
    }
    // Stored even when no window is found, so that UpdateEnvelopesText has the right number when
    // one is set up later.
    state.shownEnvelopes = ProfileManager::envelopes;
    if (ParcelOpenUIBehaviour* window = Current()) {
        window->UpdateEnvelopesText();
    }
}

void ParcelOpenUIBehaviour::UpdateEnvelopesText() {
    const int limit = info ? info->envelopes_limit : 0;
    BuiltInLook::SetText(envelopesText.Get(),
                         std::to_string(state.shownEnvelopes) + "/" + std::to_string(limit));
}

// --- set-up ------------------------------------------------------------------------------

void ParcelOpenUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // A set button is the sign that the look exists. Initialize makes the same test, so whichever
    // runs first builds it and the other does not build it twice.
    if (!button) {
        BuildLook(window);
    }
}

void ParcelOpenUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject* bodyObject = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    // A window without a body object gets the panel directly on its own object.
    engine::GameObject& body = bodyObject != nullptr ? *bodyObject : window.gameObject();
    engine::GameObject& panel = BuiltInLook::Panel(body, "Panel", {0.0f, 0.0f}, {1000.0f, 760.0f});
    titleText = BuiltInLook::AddText(panel, "Title", {0.0f, 310.0f}, {800.0f, 80.0f}, 56, BuiltInLook::kTitleInk);
    envelopesText = BuiltInLook::AddText(panel, "Envelopes", {330.0f, 230.0f}, {260.0f, 60.0f}, 40, BuiltInLook::kInk);
    engine::Image* counterIcon = BuiltInLook::Image(panel, "EnvelopesIcon", {180.0f, 230.0f}, {64.0f, 64.0f}, kWhite);
    BuiltInLook::SetIcon(counterIcon, kEnvelope);
    engine::Image* closed = BuiltInLook::Image(panel, "Normal", {0.0f, 40.0f}, {300.0f, 300.0f}, kWhite);
    BuiltInLook::SetIcon(closed, kEnvelope);
    // Kept as an object because OnShow and OpenHandler switch the closed envelope on and off as
    // the bonus takes its place.
    normal = &closed->gameObject();
    descriptionTextSunnyEnvelopes =
        BuiltInLook::AddText(panel, "SunnyDescription", {0.0f, -160.0f}, {820.0f, 80.0f}, 36, BuiltInLook::kInk);
    // The bonus: its picture and count where the closed envelope was.
    engine::GameObject* bonus = panel.CreateChild("Bonus");
    BuiltInLook::Place(*bonus, {0.0f, 40.0f}, {300.0f, 340.0f});
    descriptionText = BuiltInLook::AddText(*bonus, "Description", {0.0f, 140.0f}, {700.0f, 60.0f}, 38,
                                           BuiltInLook::kTitleInk);
    auto* element = bonus->AddComponent<ItemCountElementUIBehaviour>();
    element->itemImage = BuiltInLook::Image(*bonus, "Icon", {0.0f, -10.0f}, {220.0f, 220.0f}, kWhite);
    element->countText = BuiltInLook::AddText(*bonus, "Count", {0.0f, -150.0f}, {260.0f, 56.0f}, 44, BuiltInLook::kInk);
    itemCountUI = element;
    engine::Image* mark = BuiltInLook::Image(*bonus, "Mark", {110.0f, 90.0f}, {70.0f, 70.0f}, kWhite);
    BuiltInLook::SetIcon(mark, "ui_check_mark");
    itemCountMark = &mark->gameObject();
    // Stays hidden until OpenHandler has a bonus to put in it.
    bonus->SetActive(false);
    // The action button: its text, and the envelope icon with the cost.
    BuiltInLook::StateButton action =
        BuiltInLook::TintedButton(panel, "OpenButton", {0.0f, -290.0f}, {420.0f, 110.0f}, BuiltInLook::kGreen);
    button = action.button;
    // The caption sits left of the centre to leave room for the cost icon and number, which
    // ShowCost hides while a bonus is on display.
    buttonDescText = BuiltInLook::AddText(action.button->gameObject(), "Caption", {-50.0f, 0.0f}, {280.0f, 90.0f}, 42,
                                          kWhite);
    buttonIcon = BuiltInLook::Image(action.button->gameObject(), "CostIcon", {120.0f, 0.0f}, {60.0f, 60.0f}, kWhite);
    BuiltInLook::SetIcon(buttonIcon.Get(), kEnvelope);
    buttonCostText = BuiltInLook::AddText(action.button->gameObject(), "Cost", {170.0f, 0.0f}, {60.0f, 60.0f}, 40,
                                          kWhite);
    // The animation sits on the button's own object, so the caption, icon and cost pulse along
    // with it as its children.
    auto* animation = action.button->gameObject().AddComponent<engine::Animation>();
    animation->AddClip(kAttentionClip, PulseClip(), engine::Animation::WrapMode::Loop);
    buttonAnimation = animation;
    window.UpdateVisuals();
}

void ParcelOpenUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!button) {
        BuildLook(window);
    }
    // A second call must not subscribe again, or one tap would run each handler twice.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    // The handlers hold this reference instead of a raw pointer and check it on each call, since
    // the component can be gone by the time one fires.
    const engine::Ref<ParcelOpenUIBehaviour> self(this);
    if (engine::Button* back = window.backButton.Get()) {
        // Handlers already on the back button are dropped so that closing goes through Hide, which
        // first takes a bonus still on display.
        back->onClick().Clear();
        m_Subscriptions.push_back(back->onClick().Subscribe([self] {
            if (ParcelOpenUIBehaviour* owner = self.Get()) {
                owner->Hide();
            }
        }));
    }
    if (engine::Button* action = button.Get()) {
        m_Subscriptions.push_back(action->onClick().Subscribe([self] {
            if (ParcelOpenUIBehaviour* owner = self.Get()) {
                owner->OnButtonClick();
            }
        }));
    }
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (ParcelOpenUIBehaviour* owner = self.Get()) {
            owner->OnShow();
        }
    }));
    BuiltInLook::SetText(buttonCostText.Get(), std::to_string(ToOpen()));
    BuiltInLook::SetText(titleText.Get(), LocalizationManager::GetText("PARCEL_WINDOW_TITLE"));
    BuiltInLook::SetText(descriptionText.Get(), LocalizationManager::GetText("PARCEL_WINDOW_BONUS_TEXT"));
    BuiltInLook::SetText(descriptionTextSunnyEnvelopes.Get(), LocalizationManager::GetText("PARCEL_WINDOW_DESC"));
    UpdateEnvelopesText();
}

// --- showing --------------------------------------------------------------------------------

void ParcelOpenUIBehaviour::ShowCost(bool shown) {
    BuiltInLook::SetShown(buttonIcon.Get(), shown);
    BuiltInLook::SetShown(buttonCostText.Get(), shown);
    // The number is refreshed on each call, also when hiding, so a cost that changed after
    // Initialize is picked up here.
    BuiltInLook::SetText(buttonCostText.Get(), std::to_string(ToOpen()));
}

void ParcelOpenUIBehaviour::OnShow() {
    if (engine::GameObject* closed = normal.Get()) {
        closed->SetActive(true);
    }
    BuiltInLook::SetShown(descriptionTextSunnyEnvelopes.Get(), true);
    BuiltInLook::SetText(buttonDescText.Get(), "  " + LocalizationManager::GetText("PARCEL_WINDOW_OPEN_BUTTON"));
    ShowCost(true);
    if (ItemCountElementUIBehaviour* bonus = itemCountUI.Get()) {
        // Empties the element so that the item of an earlier opening does not remain in it.
        bonus->SetItem(std::nullopt);
        bonus->gameObject().SetActive(false);
    }
    m_IsBonus = false;
    isWaitResponse = false;
    // Applies the limit and refreshes the counter, in case the profile's count changed while the
    // window was closed.
    envelopes(0);
    // Has to follow the resets above: SendOpening sets isWaitResponse, and clearing it afterwards
    // would let a tap send a second request.
    if (m_IsRubyBuy) {
        // Back from buying the missing envelopes: the bought opening goes
        // out without another tap.
        if (engine::GameObject* closed = normal.Get()) {
            closed->SetActive(false);
        }
        // Cleared before sending, so the next ordinary show does not send another opening by
        // itself.
        m_IsRubyBuy = false;
        SendOpening(true);
    }
    UpdateOpenButton();
}

void ParcelOpenUIBehaviour::UpdateOpenButton() {
    engine::Animation* attention = buttonAnimation.Get();
    if (attention == nullptr) {
        return;
    }
    // The button pulses when a tap would have an effect at once: a bonus to take, or enough
    // envelopes to pay for an opening.
    if (m_IsBonus || ProfileManager::HasItem(kEnvelope, ToOpen())) {
        // Playing a clip that already runs is avoided, so repeated updates do not disturb the
        // pulse.
        if (!attention->IsPlaying(kAttentionClip)) {
            attention->Play(kAttentionClip);
        }
        return;
    }
    attention->Stop();
    // Stopping can catch the pulse part way, for example at a scale of 1.05, so the normal size is
    // restored by hand.
    engine::Transform::Of(attention->gameObject())->SetLocalScale({1.0f, 1.0f, 1.0f});
}

// --- the action button ----------------------------------------------------------------------

void ParcelOpenUIBehaviour::TakeBonus() {
    ItemCountElementUIBehaviour* bonus = itemCountUI.Get();
    if (HudUIBehaviour* hud = Hud(); hud != nullptr && bonus != nullptr && bonus->item()) {
        const MainManager::Item& item = *bonus->item();
        // Only items of the top panel pass their amount on: 3 of such an item pass 3, 3 of any
        // other pass 0.
        const int shown = MainManager::IsTopPanelItem(item.name_id) ? item.amount() : 0;
        engine::Image* icon = bonus->itemImage.Get();
        hud->InstateMovingWithSize(item.name_id, shown, icon != nullptr ? &icon->rectTransform() : nullptr, true,
                                   false);
    }
    BuiltInLook::SetText(buttonDescText.Get(), "  " + LocalizationManager::GetText("PARCEL_WINDOW_REPEAT_BUTTON"));
    ShowCost(true);
    if (engine::GameObject* mark = itemCountMark.Get()) {
        mark->SetActive(true);
    }
    // Has to be cleared before the update, which would otherwise keep the button pulsing even with
    // too few envelopes left for another opening.
    m_IsBonus = false;
    UpdateOpenButton();
}

// The order of the tests matters: a pending request swallows the tap, and a bonus is taken before
// the cost is looked at, because taking it costs nothing.
void ParcelOpenUIBehaviour::OnButtonClick() {
    if (isWaitResponse) {
        return;
    }
    if (m_IsBonus) {
        TakeBonus();
        return;
    }
    const int toOpen = ToOpen();
    if (const std::optional<MainManager::Item> missing = ProfileManager::NeedItem(kEnvelope, toOpen)) {
        UIManager* ui = UIManager::Singleton();
        BuyResourcesUIBehaviour* buy = ui != nullptr ? ui->buyResourcesUI.Get() : nullptr;
        // With no purchase window to turn to, the tap has no effect and this window stays open.
        if (buy == nullptr) {
            return;
        }
        const engine::Ref<ParcelOpenUIBehaviour> self(this);
        buy->Set(LocalizationManager::GetText("PARCEL_BUY_LETTERS_WINDOW_TITLE"),
                 LocalizationManager::GetText("PARCEL_BUY_LETTERS_WINDOW_DESC"), {*missing},
                 [self] {
                     ParcelOpenUIBehaviour* owner = self.Get();
                     UIManager* windows = UIManager::Singleton();
                     // All three are looked up again here because the callback runs later, when
                     // the window may no longer exist.
                     if (owner == nullptr || windows == nullptr || !owner->baseUI) {
                         return;
                     }
                     // Has to be set before the window is shown, since OnShow reads it to decide
                     // whether to send the bought opening.
                     owner->m_IsRubyBuy = true;
                     windows->Show(owner->baseUI->gameObject().name());
                     MainManager::block_curtain_hide = true;
                 },
                 nullptr, true, "BUY_AND_COMPLETE_WINDOW_BUY_BUTTON", true);
        buy->Open();
        MainManager::block_curtain_hide = true;
        if (BaseUIBehaviour* window = baseUI.Get(); window != nullptr && window->backButton) {
            // Emitting the click closes this window along the same path as a tap on the back
            // button. That path ends in Hide, which clears m_IsRubyBuy, so the purchase callback
            // has to set the flag after this.
            window->backButton->onClick().Emit();
        }
        return;
    }
    SendOpening(false);
}

void ParcelOpenUIBehaviour::SendOpening(bool bought) {
    // Set before the request goes out: if the answer came back within the call, setting it
    // afterwards would leave the button blocked.
    isWaitResponse = true;
    const engine::Ref<ParcelOpenUIBehaviour> self(this);
    WWWManager::Singleton().Collect_Parcel(
        [self](const engine::JSONNode& answer) {
            // While the component lives, OpenHandler decides how the bonus is credited, and the
            // return keeps the deferred path below from adding it again.
            if (ParcelOpenUIBehaviour* owner = self.Get()) {
                owner->OpenHandler(answer);
                return;
            }
            // The window went while the answer was on its way: the bonus
            // is still the player's, under the name the client knows it by.
            if (const std::optional<MainManager::Item> bonus = BonusOf(answer)) {
                ProfileManager::AddItemFromDefferedResponseToUI(*bonus);
            }
        },
        bought);
}

// Reads the drawn bonus from an answer. An answer that is not an object, or whose bonus has no
// sname, gives an empty result, which OpenHandler treats as a failed opening.
std::optional<MainManager::Item> ParcelOpenUIBehaviour::BonusOf(const engine::JSONNode& answer) {
    const std::string sname = answer.IsObject() ? answer["bonus"]["sname"].Value() : std::string();
    if (sname.empty()) {
        return std::nullopt;
    }
    // The answer's name is translated to the client's name id first, since the inventory and the
    // pictures go by that one.
    return MainManager::Item(MainManager::Item::ToClientNameId(sname), answer["bonus"]["count"].AsInt());
}

// --- the answer -----------------------------------------------------------------------------

void ParcelOpenUIBehaviour::OpenHandler(const engine::JSONNode& answer) {
    // Released first, so that every way out of this method leaves the button usable again.
    isWaitResponse = false;
    ProfileManager::TakeItem(kEnvelope, ToOpen());
    if (engine::GameObject* closed = normal.Get()) {
        closed->SetActive(false);
    }
    BuiltInLook::SetShown(descriptionTextSunnyEnvelopes.Get(), false);
    BuiltInLook::SetText(buttonDescText.Get(), LocalizationManager::GetText("PARCEL_WINDOW_TAKE_BUTTON"));
    // The button now takes the bonus instead of opening another parcel, so no cost is shown beside
    // it.
    ShowCost(false);
    const std::optional<MainManager::Item> drawn = BonusOf(answer);
    if (!drawn) {
        // The failed request reloads the inventory and the profile, which
        // bring the true envelope count back.
        m_IsBonus = false;
        m_IsRubyBuy = false;
        if (BaseUIBehaviour* window = baseUI.Get(); window != nullptr && window->isActive()) {
            window->Hide();
        }
        return;
    }
    const MainManager::Item& bonus = *drawn;
    ItemCountElementUIBehaviour* element = itemCountUI.Get();
    if (element != nullptr) {
        element->gameObject().SetActive(true);
        element->SetItem(bonus);
    }
    BaseUIBehaviour* window = baseUI.Get();
    // Exactly one of two ways credits the bonus. In an open window it is added now and waits on
    // display; in a closed or closing one nobody can tap to take it, so it goes through the
    // deferred path below.
    if (window != nullptr && window->isActive() && !window->isHiding()) {
        ProfileManager::AddItem(bonus);
        if (engine::GameObject* mark = itemCountMark.Get()) {
            // The mark stays off until TakeBonus shows it, which tells a bonus on offer from one
            // already taken.
            mark->SetActive(false);
        }
        // Set before the update, so the button pulses for the waiting bonus even when the opening
        // used up the last envelopes.
        m_IsBonus = true;
        UpdateOpenButton();
        return;
    }
    ProfileManager::AddItemFromDefferedResponseToUI(bonus);
    m_IsBonus = false;
}

void ParcelOpenUIBehaviour::Hide() {
    // Closing with a bonus on display counts as taking it, so the item's flight to the HUD is not
    // skipped.
    if (m_IsBonus) {
        TakeBonus();
    }
    m_IsRubyBuy = false;
    // A window already hidden or on its way out is left alone, so repeated calls do not start a
    // second hide.
    if (BaseUIBehaviour* window = baseUI.Get(); window != nullptr && window->isActive() && !window->isHiding()) {
        window->Hide();
    }
}
