// The chat window: its look, opening it with a fresh history, the input
// field and sending.
#include <algorithm>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/net/DeviceInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TouchScreenKeyboard.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/coop/team/CoopUserActionsPopupUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/net/SocketConnectionManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/settings/SettingsWindowLook.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/FlyingTextBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using SettingsLook = SettingsWindowLook;
using engine::Vector2;

// The sizes and the offsets in BuildLook depend on each other. Measured from the panel's centre,
// the list reaches down to 30 - 350 = -320 and the input line starts at -405 + 55 = -350, which
// leaves 30 between them. The field ends at -120 + 560 = 440 and the send button starts at 600 -
// 110 = 490. Changing one size means checking its neighbours.
constexpr Vector2 kPanelSize{1500.0f, 1000.0f};
constexpr Vector2 kListView{1400.0f, 700.0f};
constexpr Vector2 kFieldSize{1120.0f, 110.0f};
constexpr engine::Color kFieldFace{1.0f, 0.98f, 0.93f, 1.0f};
constexpr engine::Color kListFace{0.90f, 0.80f, 0.62f, 1.0f};
constexpr engine::Color kPlaceholderInk{0.30f, 0.19f, 0.09f, 0.45f};
constexpr float kRowSpacing = 14.0f;

}  // namespace

// The text variant is chosen first, since the template names depend on it, and both templates are
// looked up before BuildLook uses them. Memory exactly equal to the threshold still gives the
// simple variant.
void CoopChatUIBehaviour::PrepareToInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // Devices with little memory get the simple text variants.
    isTMPText = memorySizeForTMPText < engine::DeviceInfo::MemoryMB();
    // The farm's bundles are in by now: the world's templates, when it has them.
    rowTemplate = MainManagerAssetLoaders::LoadPrefab(RowTemplateName(isTMPText));
    // An empty template is allowed: BuildLook then builds the field in code, as AddRow does for
    // the rows.
    inputTemplate = MainManagerAssetLoaders::LoadPrefab(InputTemplateName(isTMPText));
    // A set scrollRect stands for a finished look; Initialize makes the same test, so whichever
    // comes first builds it.
    if (!scrollRect) {
        BuildLook(window);
    }
}

// The input line of a world without the field templates, laid out as they are.
engine::GameObject& CoopChatUIBehaviour::BuildInputField(engine::Image& container, bool isTMPText) {
    engine::GameObject& fieldObject = *container.gameObject().CreateChild(InputTemplateName(isTMPText));
    SettingsLook::Place(fieldObject, {0.0f, 0.0f}, kFieldSize);
    // Fully transparent, so the container's face shows through.
    fieldObject.AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    if (isTMPText) {
        fieldObject.AddComponent<engine::RichInputField>();
    } else {
        fieldObject.AddComponent<engine::InputField>();
    }
    const Vector2 textSize{kFieldSize.x - 48.0f, kFieldSize.y - 20.0f};
    // BuildLook finds this child and the next one by name; under other names the field would get
    // no text component and the window no placeholder.
    SettingsLook::AddText(fieldObject, "Text", {0.0f, 0.0f}, textSize, 42, SettingsLook::kInk)
        ->SetAlignment(engine::TextAnchor::MiddleLeft);
    SettingsLook::AddText(fieldObject, "PlaceholderText", {0.0f, 0.0f}, textSize, 40, kPlaceholderInk)
        ->SetAlignment(engine::TextAnchor::MiddleLeft);
    return fieldObject;
}

void CoopChatUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    // The look waits for the preparation, which picks the text variant.
    baseUI = &window;
}

// Builds the panel, the list and the input line in code. Both callers test scrollRect first,
// because a second run would add a second panel and point the members at it. The stored lines get
// their rows last, when the list and its layout are in place.
void CoopChatUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    // Over the farm the chat leaves the HUD to itself.
    window.hudButtonsHideType = HudUIBehaviour::ButtonsHideType::DefaultWindow;
    engine::GameObject& panel =
        SettingsLook::Panel(SettingsLook::Body(window), "Panel", {0.0f, 0.0f}, kPanelSize);
    titleText = SettingsLook::AddText(panel, "Title", {0.0f, kPanelSize.y * 0.5f - 70.0f},
                                      {kPanelSize.x - 260.0f, 90.0f}, 60, SettingsLook::kTitleInk);

    // The list: a masked viewport over a content that grows downwards from
    // the top, the newest row first.
    engine::Image* view = SettingsLook::Image(panel, "Scroll", {0.0f, 30.0f}, kListView, kListFace, true);
    view->gameObject().AddComponent<engine::RectMask2D>();
    scrollRectTransform = engine::RectTransform::Of(view->gameObject());
    engine::GameObject& contentObject = *view->gameObject().CreateChild("Content");
    engine::RectTransform* content = contentObject.AddComponent<engine::RectTransform>();
    // Anchored and pivoted at the top edge, the content grows downwards, and its anchored y is the
    // distance scrolled: 0 shows the newest row. AddNewMessages does its arithmetic on that basis.
    content->SetAnchorMin({0.0f, 1.0f});
    content->SetAnchorMax({1.0f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    content->SetSizeDelta({0.0f, 0.0f});
    content->SetAnchoredPosition({0.0f, 0.0f});
    auto* layout = contentObject.AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(kRowSpacing);
    layout->SetPadding({20, 20, 16, 16});
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandWidth(true);
    // Rows keep the height they ask for instead of sharing out spare space.
    layout->SetChildForceExpandHeight(false);
    auto* fitter = contentObject.AddComponent<engine::ContentSizeFitter>();
    // The content's height follows its rows: three rows of 100 give 300 + 2 * 14 = 328 plus the
    // padding. AddNewMessages reads this height to limit the scroll.
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    m_ListLayout = layout;
    m_ListFitter = fitter;
    // Both stay off between rebuilds; RebuildList switches them on for its single pass.
    layout->SetEnabled(false);
    fitter->SetEnabled(false);
    // From here on AddRow has a list to put rows in.
    m_Content = content;
    scrollRect = view->gameObject().AddComponent<engine::ScrollRect>();
    scrollRect->SetContent(content);
    scrollRect->SetHorizontal(false);

    // The input line: the field of the window's text variant and the send button.
    engine::Image* container = SettingsLook::Image(
        panel, "InputFieldContainer", {-120.0f, -kPanelSize.y * 0.5f + 95.0f}, kFieldSize, kFieldFace, true);
    inputFieldContainer = engine::RectTransform::Of(container->gameObject());
    engine::GameObject* fieldObject = nullptr;
    if (inputTemplate) {
        fieldObject = engine::ObjectTemplateBuilder::Build(*inputTemplate, &container->gameObject()).root;
    }
    // Covers both a world without the template and a template that gave no object.
    if (fieldObject == nullptr) {
        fieldObject = &BuildInputField(*container, isTMPText);
    }
    // The field of the window's kind, its typed text and its placeholder.
    engine::InputField* field = nullptr;
    // Just one of inputFieldTMP and inputFieldSimple gets set, and the rest of the class tells the
    // variants apart by which one is there. The shared setup below works on either through the
    // base pointer.
    if (isTMPText) {
        inputFieldTMP = fieldObject->GetComponentInChildren<engine::RichInputField>(true);
        field = inputFieldTMP.Get();
    } else {
        inputFieldSimple = fieldObject->GetComponentInChildren<engine::InputField>(true);
        field = inputFieldSimple.Get();
        if (field != nullptr) {
            // Update reads this keyboard's state, which is how the simple field reports a finished
            // or cancelled entry.
            field->SetUsesTouchScreenKeyboard(true);
        }
    }
    if (field != nullptr) {
        // Limits what is typed, not what is sent: AsWords may lengthen the text afterwards.
        field->SetCharacterLimit(200);
        if (engine::GameObject* typed = field->gameObject().FindChild("Text")) {
            field->SetTextComponent(typed->GetComponent<engine::Text>());
        }
    }
    engine::GameObject* placeholder = fieldObject->FindChild("PlaceholderText");
    // May stay null, in which case Update leaves the placeholder alone.
    placeholderText = placeholder != nullptr ? placeholder->GetComponent<engine::Text>() : nullptr;

    engine::Ref<engine::Text> sendCaption;
    sendButton = SettingsLook::PictureButton(panel, "SendButton",
                                             {kPanelSize.x * 0.5f - 150.0f, -kPanelSize.y * 0.5f + 95.0f},
                                             {220.0f, 110.0f}, SettingsLook::kGreen, sendCaption, 42);
    // The button shows either its picture or its caption: when the icon cannot be set, the icon
    // object is hidden and the caption gets its text instead.
    if (engine::Image* icon =
            SettingsLook::Image(sendButton->gameObject(), "Icon", {0.0f, 0.0f}, {84.0f, 84.0f}, {1, 1, 1, 1});
        SettingsLook::SetIcon(icon, "coop_chat_send")) {
        sendCaption->gameObject().SetActive(false);
    } else {
        icon->gameObject().SetActive(false);
        sendCaption->SetText(LocalizationManager::GetText("COOP_CHAT_WINDOW_SEND_BUTTON"));
    }
    SettingsLook::MakeBackButton(window, *SettingsLook::CloseCross(panel, kPanelSize));
    window.UpdateVisuals();
    // Lines that came before the window had a list get their rows now.
    if (!state.m_Msg.empty()) {
        ShowOldMessages();
        // Own lines among the old ones have set this flag; left set, it would make the next line
        // from anyone scroll the list to the top.
        isNewMessageMine = false;
    }
}

// Can run more than once: the texts are set on each call, while the handlers are attached only on
// the first. The look must exist before that, because the handlers are attached to the fields and
// the button it creates.
void CoopChatUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!scrollRect) {
        BuildLook(window);
    }
    SettingsLook::SetText(titleText.Get(), LocalizationManager::GetText("COOP_CHAT_WINDOW_TITLE"));
    SettingsLook::SetText(placeholderText.Get(),
                          LocalizationManager::GetText("COOP_CHAT_WINDOW_PLACEHOLDER_TEXT"));
    // Handlers attached twice would run twice: one press of the send button would send the text
    // and then, finding the field empty, activate it again.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    // Handlers hold this reference instead of a bare pointer and check it on each call, so one
    // that outlives the chat does nothing.
    const engine::Ref<CoopChatUIBehaviour> self(this);
    // Wraps a method without arguments into a handler that first checks that the chat still
    // exists.
    const auto call = [self](void (CoopChatUIBehaviour::*method)()) {
        return [self, method] {
            if (CoopChatUIBehaviour* chat = self.Get()) {
                (chat->*method)();
            }
        };
    };
    // On show, UpdateIndicator moves the read time up to the latest line, provided the window
    // counts as active by then.
    m_Subscriptions.push_back(window.ShowCallback.Subscribe(call(&CoopChatUIBehaviour::UpdateIndicator)));
    m_Subscriptions.push_back(window.HideCallback.Subscribe(call(&CoopChatUIBehaviour::OnHidden)));
    if (engine::Button* back = window.backButton.Get()) {
        m_Subscriptions.push_back(back->onClick().Subscribe([self] {
            if (CoopChatUIBehaviour* chat = self.Get()) {
                // The field loses focus and the member popup closes before the window hides, so
                // neither stays behind. The test below keeps a second press from hiding a window
                // that is already on its way out.
                chat->DeactivateInputField();
                chat->DropUserActions();
                if (chat->baseUI && chat->baseUI->isActive() && !chat->baseUI->isHiding()) {
                    chat->baseUI->Hide();
                }
            }
        }));
    }
    if (engine::RichInputField* rich = inputFieldTMP.Get()) {
        // The rich field reports focus through events, whereas Update polls the simple one. Both
        // keep isKeyboardShown current, which decides on the placeholder and on the notice for an
        // empty message.
        m_Subscriptions.push_back(rich->onSelect().Subscribe([self](const std::string&) {
            if (CoopChatUIBehaviour* chat = self.Get()) {
                chat->isKeyboardShown = true;
                chat->DropUserActions();
            }
        }));
        m_Subscriptions.push_back(rich->onDeselect().Subscribe([self](const std::string&) {
            if (CoopChatUIBehaviour* chat = self.Get()) {
                chat->isKeyboardShown = false;
                chat->DropUserActions();
            }
        }));
        m_Subscriptions.push_back(rich->onSubmit().Subscribe([self](const std::string&) {
            if (CoopChatUIBehaviour* chat = self.Get()) {
                chat->OnInputSubmit();
            }
        }));
    }
    if (engine::Button* send = sendButton.Get()) {
        m_Subscriptions.push_back(send->onClick().Subscribe(call(&CoopChatUIBehaviour::SendMessageButtonClick)));
    }
    if (TimeManager* clock = TimeManager::Singleton()) {
        m_Subscriptions.push_back(clock->ApplicationUnpausedAction.Subscribe([self](double seconds) {
            if (CoopChatUIBehaviour* chat = self.Get()) {
                chat->ReturnedFromPause(seconds);
            }
        }));
    }
}

// The flag is cleared only after sending, because SendChatMessage shows its notice for an empty
// message only while the keyboard counts as shown.
void CoopChatUIBehaviour::OnInputSubmit() {
    SendChatMessage();
    isKeyboardShown = false;
    DropUserActions();
}

void CoopChatUIBehaviour::OnHidden() {
    // Everything shown counts as read once the window is closed.
    if (!state.m_Msg.empty()) {
        // Set here directly, since UpdateIndicator moves the read time only while the window is
        // shown.
        ts(GetLatestTS());
    }
    UpdateIndicator();
}

bool CoopChatUIBehaviour::IsShown() const { return baseUI && baseUI->isActive(); }

// Does not open the window itself: it prepares the measures and asks for the history, and
// ShowHandler opens the window when the answer arrives.
void CoopChatUIBehaviour::Show() {
    CoopChatUIBehaviour* chat = Singleton();
    if (chat == nullptr) {
        return;
    }
    if (BaseUIBehaviour* window = chat->baseUI ? chat->baseUI.Get()
                                               : chat->gameObject().GetComponent<BaseUIBehaviour>()) {
        // Has to come before the viewport is measured, because scrollRectTransform is empty until
        // the look is built.
        window->CheckIsInitialized();
    }
    if (chat->scrollRectTransform) {
        // AddNewMessages compares the content with this height, which is taken here and not
        // measured again when lines arrive.
        chat->scrollViewportHeight = GetSize(*chat->scrollRectTransform).y;
    }
    chat->defaultScrollDiff = ScrollDiff();
    CheckConnection(false);
    const engine::Ref<CoopChatUIBehaviour> self(chat);
    WWWManager::Singleton().LoadLastChatMessages([self](const engine::JSONNode& answer) {
        if (CoopChatUIBehaviour* window = self.Get()) {
            window->ShowHandler(answer);
        }
    });
}

// The history goes in first, so that the check for outdated member data sees the fresh requests. A
// null answer leaves the old lines in place and can still open the window.
void CoopChatUIBehaviour::ShowHandler(const engine::JSONNode& answer) {
    BaseHandler(answer);
    CheckRequestsToUpdateCoopData();
    MapObjectsManager* objects = MapObjectsManager::Singleton();
    if (objects != nullptr && !answer.IsNull()) {
        CoopHouseBehaviour::UpdateProfileData(answer);
    }
    // Only the opening is given up here; the new history is already in the list.
    if (UIManager::IsCurrentWindowLevelUp()) {
        return;
    }
    UIManager* ui = UIManager::Singleton();
    // Opens only for a member of a co-op and only when the window is not up yet; a chat already
    // open is refreshed without being scrolled to the top here.
    if (m_CurrentCoopId > 0 && !IsShown() && ui != nullptr && baseUI) {
        ui->Show(baseUI->gameObject().name());
        ScrollToStart();
    }
}

// Replaces the whole list with the received history. A null answer still counts as messages
// received but keeps the rows and lines there are.
void CoopChatUIBehaviour::BaseHandler(const engine::JSONNode& answer) {
    state.isMessagesGot = true;
    if (answer.IsNull()) {
        return;
    }
    // Rows and stored lines go together; clearing only one would leave duplicates or put the two
    // out of step.
    DestroyRows();
    state.m_Msg.clear();
    AddMessage(Data::ParseArray(answer["history"]));
    // Own lines in a loaded history are not newly sent, so they must not make the next arrival
    // scroll to the top.
    isNewMessageMine = false;
}

// Lines may have been missed during the pause, so an open chat asks for messages again, however
// long the pause was.
void CoopChatUIBehaviour::ReturnedFromPause(double) {
    if (IsShown()) {
        GetChatMessages();
    }
}

void CoopChatUIBehaviour::Update() {
    if (engine::InputField* simple = inputFieldSimple.Get()) {
        // The keyboard's text is brought into the field first, so that the send below reads the
        // final text.
        simple->ApplyKeyboard();
        if (const auto& keyboard = simple->touchScreenKeyboard()) {
            switch (keyboard->status()) {
                case engine::TouchScreenKeyboard::Status::Visible:
                    isKeyboardShown = true;
                    break;
                case engine::TouchScreenKeyboard::Status::Done:
                    // Once per keyboard: a finished one stays readable.
                    if (m_KeyboardHandled != keyboard.get()) {
                        m_KeyboardHandled = keyboard.get();
                        // Sent while isKeyboardShown is still set, for the same reason as in
                        // OnInputSubmit.
                        SendChatMessage();
                        isKeyboardShown = false;
                    }
                    break;
                case engine::TouchScreenKeyboard::Status::Canceled:
                // Neither of these two states sends anything; the text stays in the field.
                case engine::TouchScreenKeyboard::Status::LostFocus:
                    isKeyboardShown = false;
                    break;
            }
        }
    }
    if (engine::Text* placeholder = placeholderText.Get()) {
        // The placeholder gives way as soon as the keyboard is up, even before the first letter.
        const bool shown = GetInputFieldText().empty() && !isKeyboardShown;
        if (placeholder->gameObject().activeSelf() != shown) {
            placeholder->gameObject().SetActive(shown);
        }
    }
    // Runs once, on the first frame that finds a socket; the flag is not reset here if the socket
    // is later replaced.
    if (!m_IsSocketBinded && SocketConnectionManager::Singleton().currentWS) {
        UpdateCoopChatButton();
        m_IsSocketBinded = true;
    }
}

void CoopChatUIBehaviour::OnDestroy() { m_Subscriptions.clear(); }

// --- the input field ----------------------------------------------------------------------

std::string CoopChatUIBehaviour::GetInputFieldText() const {
    if (const engine::RichInputField* rich = inputFieldTMP.Get()) {
        return rich->text();
    }
    if (const engine::InputField* simple = inputFieldSimple.Get()) {
        return simple->text();
    }
    return {};
}

// Tries both variants, as only the one BuildLook has set will respond; without a field nothing
// happens.
void CoopChatUIBehaviour::SetInputFieldText(const std::string& text) {
    if (engine::RichInputField* rich = inputFieldTMP.Get()) {
        rich->SetText(text);
    }
    if (engine::InputField* simple = inputFieldSimple.Get()) {
        simple->SetText(text);
    }
}

void CoopChatUIBehaviour::ActivateInputField() {
    if (engine::RichInputField* rich = inputFieldTMP.Get()) {
        rich->ActivateInputField();
    }
    if (engine::InputField* simple = inputFieldSimple.Get()) {
        simple->ActivateInputField();
    }
}

void CoopChatUIBehaviour::DeactivateInputField() {
    if (engine::RichInputField* rich = inputFieldTMP.Get()) {
        rich->DeactivateInputField();
    }
    if (engine::InputField* simple = inputFieldSimple.Get()) {
        simple->DeactivateInputField();
    }
}

void CoopChatUIBehaviour::SendMessageButtonClick() {
    // Pressing the button with an empty field starts typing, so the notice for an empty message is
    // reached only through the keyboard's own submit.
    if (GetInputFieldText().empty()) {
        ActivateInputField();
        return;
    }
    SendChatMessage();
}

std::string CoopChatUIBehaviour::AsWords(const std::string& text) {
    // A zero-width space after the separator's first letter: the line reads
    // the same and no client takes it for a command or a co-op notice.
    static const std::string kBreak = "\u200B";
    const std::string separator = CoopHouseBehaviour::MESSAGE_SEPARATOR;
    std::string words;
    std::size_t start = 0;
    // The search resumes one character after the last hit, not behind the whole separator, so
    // overlapping ones are broken too. If the separator were "##", "a###b" would become "a#", a
    // break, "#", a break and "#b".
    for (std::size_t found = text.find(separator); found != std::string::npos; found = text.find(separator, start)) {
        words.append(text, start, found + 1 - start);
        words += kBreak;
        start = found + 1;
    }
    // Adds the rest after the last hit, or the whole text when there was none.
    words.append(text, start, std::string::npos);
    return words;
}

// Shared by the button, the rich field's submit and the simple field's keyboard. A cancelled entry
// sends nothing and keeps its text; an empty one can only bring up the notice.
void CoopChatUIBehaviour::SendChatMessage() {
    DropUserActions();
    const bool canceled = (inputFieldTMP && inputFieldTMP->wasCanceled()) ||
                          (inputFieldSimple && inputFieldSimple->wasCanceled());
    if (canceled) {
        return;
    }
    const std::string text = GetInputFieldText();
    if (!text.empty()) {
        // Escaped once by the request itself; not a command line, whatever it reads.
        WWWManager::Singleton().SendChatMessages(AsWords(text), false);
        // Emptied at once, so that another submit cannot send the same text again.
        SetInputFieldText(std::string());
        CheckConnection(false);
        return;
    }
    // The notice is tied to the input line's container, so it needs that object as well as a
    // keyboard in use.
    if (!isKeyboardShown || !inputFieldContainer) {
        return;
    }
    UIManager* ui = UIManager::Singleton();
    if (ui != nullptr && ui->hudUI) {
        const engine::Vector2 outline = FlyingTextBehaviour::defaultOutlineEffectDistance();
        ui->hudUI->InstateFlying(LocalizationManager::GetText("UI_OBJECT_FLYUP_TEXT_COOP_CHAT_EMPTY_MESSAGE"),
                                 &inputFieldContainer->gameObject(), {0.0f, 0.0f},
                                 FlyingTextBehaviour::defaultTextColor(), FlyingTextBehaviour::defaultOutlineColor(),
                                 {outline.x * 3.0f, outline.y * 3.0f}, 50, 2.0f, 0.0f, std::string());
    }
}

// Does nothing when no popup is open, so callers need not check first.
void CoopChatUIBehaviour::DropUserActions() {
    if (CoopUserActionsPopupUIBehaviour* popup = CoopUserActionsPopupUIBehaviour::Current()) {
        popup->CloseWindow(true);
    }
}

// Works out a size from anchors instead of reading the laid-out rectangle. With equal anchors on
// an axis the size delta is the size; on a stretched axis it is added to the parent's size, so a
// delta of -20 in a parent 700 high gives 680. The parent is measured the same way, up to the
// first one that is not stretched; a missing parent counts as zero.
engine::Vector2 CoopChatUIBehaviour::GetSize(const engine::RectTransform& rect) {
    engine::Vector2 size = rect.sizeDelta();
    const engine::Vector2 anchorMin = rect.anchorMin();
    const engine::Vector2 anchorMax = rect.anchorMax();
    const engine::RectTransform* parent =
        rect.gameObject().parent() != nullptr ? engine::RectTransform::Of(*rect.gameObject().parent()) : nullptr;
    if (anchorMin.x != anchorMax.x || anchorMin.y != anchorMax.y) {
        const engine::Vector2 parentSize = parent != nullptr ? GetSize(*parent) : engine::Vector2{};
        // Each axis is decided separately: the list's content is stretched in width but keeps its
        // own height.
        if (anchorMin.x != anchorMax.x) {
            size.x += parentSize.x;
        }
        if (anchorMin.y != anchorMax.y) {
            size.y += parentSize.y;
        }
    }
    return size;
}
