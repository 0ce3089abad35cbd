/*
 * Lays out the tutorial window for one text at a time and runs its showing and closing. Set and
 * SetData both feed SetBase, which picks a panel by uiType; LayOutCharacter then loads the figure
 * or picture, and FinishLayout installs the callbacks and the curtain. Because the loads suspend,
 * a generation counter discards a layout that a newer text has replaced. Handlers subscribed in
 * Initialize react to the window's events: on show they start the swap from still picture to
 * animated figure, and on close they run the pending hide callback. Character placements and the
 * close delay live in shared class-level state.
 */
#include "src/features/tutorial/TutorialUIBehaviour.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/assets/SkeletonData.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialWindowLook.h"
#include "src/services/JSONUtilities.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/TextUtil.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"

namespace {

// Olivia's own pictures face the text: mirrored on the right side, as are
// her numbered poses from 2 on.
bool MirroredWithoutPlacement(const std::string& character) {
    if (character == "olivia") {
        return true;
    }
    static constexpr std::string_view kPose = "olivia_";
    // The length test admits exactly one character after the prefix: "olivia_3" passes, "olivia_1"
    // fails the range below, and "olivia_12" or "olivia_season_event" stop here.
    if (!character.starts_with(kPose) || character.size() != kPose.size() + 1) {
        return false;
    }
    const char pose = character.back();
    return pose >= '2' && pose <= '7';
}

constexpr std::string_view kPositionsAsset = "TextAssets/character_positions";
constexpr std::string_view kPositionsKey = "character_position_in_window";

// The texts whose character stands on the right, the panel mirrored.
constexpr std::array<std::string_view, 9> kRightSideKeys = {
    "TUTORIAL_QUEST",
    "TUTORIAL_WILD_SANCTUARY_UNLOCK_WINDOW_DESC_3",
    "TUTORIAL_WILD_SANCTUARY_UNLOCK_WINDOW_DESC_5",
    "TUTORIAL_WILD_SANCTUARY_UNLOCK_WINDOW_DESC_6",
    "TUTORIAL_WILD_SANCTUARY_ANIMAL_UNLOCK_WINDOW_DESC_1",
    "TUTORIAL_WILD_SANCTUARY_ANIMAL_UNLOCK_WINDOW_DESC_2",
    "TUTORIAL_ADVENTURE_REACH_LEVEL_WINDOW_TEXT_2",
    "TUTORIAL_ADVENTURE_REACH_LEVEL_WINDOW_TEXT_5",
    "TUTORIAL_AVATAR_REACH_LEVEL_WINDOW_CHOOSE_AVATAR_TEXT",
};

// The figure's place and scale for characters the placement table lacks.
struct FigurePlacement {
    std::string_view character;
    engine::Vector2 position;
    engine::Vector2 scale;
};
// A negative x scale mirrors the figure. LayOutCharacter uses these values only when the character
// has no entry in characterPositionDict, and a name found in neither place keeps the figure's
// current position and scale.
constexpr std::array<FigurePlacement, 10> kFigurePlacements = {{
    {"island_opal", {350, -114}, {-1.65f, 1.65f}},
    {"island_pine", {360, -97}, {-1.725f, 1.725f}},
    {"island_granite", {358, -96}, {-1.625f, 1.625f}},
    {"island_amber", {358, -116}, {-1.635f, 1.635f}},
    {"island_quartz", {368, -97}, {-1.675f, 1.675f}},
    {"island_sequoia", {343, -106}, {-1.76f, 1.76f}},
    {"mary", {347, -100}, {-1.26f, 1.26f}},
    {"john", {347, -102}, {-0.68f, 0.68f}},
    {"olivia_season_event", {350, 240}, {1, 1}},
    {"ben_season_event", {350, 240}, {1, 1}},
}};

// The still picture's place and size for characters the placement table lacks.
struct PicturePlacement {
    engine::Vector2 position;
    engine::Vector2 size;
};
// The tests run from specific to general, and the last line catches the remaining names. "olivia"
// and "olivia_2" to "olivia_7" share a size of 600 by 1160, while "olivia_1" falls through to 600
// by 757. The x is meant for the left side, and LayOutCharacter reflects it when needed.
PicturePlacement BuiltInPicturePlacement(const std::string& character) {
    if (character == "ben") return {{300, 40}, {600, 1460}};
    if (character == "pirate_drake") return {{320, 320}, {600, 980}};
    if (character == "olivia_season_event") return {{300, 240}, {600, 980}};
    if (character == "ben_season_event") return {{400, -40}, {1000, 2000}};
    if (MirroredWithoutPlacement(character)) return {{350, 240}, {600, 1160}};
    return {{350, 240}, {600, 757}};
}

// The olivia silo-full and barn-full third texts in the middle leave room
// for the storage's picture: the character stands further left.
constexpr float kStorageShift = 80.0f;

void SetRectShown(const engine::Ref<engine::RectTransform>& rect, bool shown) {
    if (engine::RectTransform* r = rect.Get()) {
        r->gameObject().SetActive(shown);
    }
}

void SetLabel(engine::Text* text, const std::string& value) {
    if (text != nullptr) {
        TextUtil::SetText(text, value);
    }
}

// Accepts null, so callers can pass a Ref's Get() directly and test only the result.
engine::RectTransform* RectOf(engine::Component* component) {
    return component != nullptr ? engine::RectTransform::Of(component->gameObject()) : nullptr;
}

}  // namespace

// --- placements ---------------------------------------------------------------------------------

TutorialUIBehaviour::CharacterPosition::CharacterPosition(std::string id, const engine::JSONNode& node)
    : sname(std::move(id)) {
    // sname is already set at this point, which UpdateParams needs as the fallback for
    // sg_data_name.
    UpdateParams(node);
}

// Rewrites the whole placement apart from sname, so a key absent from the node returns to its
// default instead of keeping an earlier value. Updating an entry with only pos_x, for example,
// sets its size to 0 by 0 and its animation to "idle".
void TutorialUIBehaviour::CharacterPosition::UpdateParams(const engine::JSONNode& node) {
    using J = JSONUtilities;
    pos_x = J::GetIntFromJson(node, "pos_x", 0);
    pos_y = J::GetIntFromJson(node, "pos_y", 0);
    size_x = J::GetIntFromJson(node, "size_x", 0);
    size_y = J::GetIntFromJson(node, "size_y", 0);
    speech_y = J::GetIntFromJson(node, "speech_y", 0);
    // The single keys of the figure's place are whole units.
    sg_pos_x = static_cast<float>(J::GetIntFromJson(node, "sg_pos_x", 0));
    sg_pos_y = static_cast<float>(J::GetIntFromJson(node, "sg_pos_y", 0));
    sg_scale_x = J::GetFloatFromJson(node, "sg_scale_x", 1.0f);
    sg_scale_y = J::GetFloatFromJson(node, "sg_scale_y", 1.0f);
    sg_animation = J::GetStringFromJson(node, "sg_animation", "idle");
    sg_data_name = J::GetStringFromJson(node, "sg_data_name", sname);
    character_type = J::GetStringFromJson(node, "character_type", "character");
    // The array forms are read last, so they win over the single keys.
    const auto pair = [&node](std::string_view key) -> std::optional<std::pair<engine::JSONNode, engine::JSONNode>> {
        // A value that is no array, or holds fewer than two items, counts as absent and leaves the
        // single keys' result; items past the second are ignored. With pos_x 10 and "pos": [300,
        // 40], the position ends as 300, 40.
        const engine::JSONNode value = node[key];
        if (!value.IsArray() || value.Count() < 2) {
            return std::nullopt;
        }
        return std::pair{value[0], value[1]};
    };
    if (const auto p = pair("pos")) {
        pos_x = JSONUtilities::IntReading(p->first, 0);
        pos_y = JSONUtilities::IntReading(p->second, 0);
    }
    if (const auto p = pair("size")) {
        size_x = JSONUtilities::IntReading(p->first, 0);
        size_y = JSONUtilities::IntReading(p->second, 0);
    }
    // Unlike sg_pos_x and sg_pos_y, this form keeps fractions, so [350.5, -97] does not lose its
    // half unit.
    if (const auto p = pair("sg_pos")) {
        sg_pos_x = static_cast<float>(JSONUtilities::NumberReading(p->first));
        sg_pos_y = static_cast<float>(JSONUtilities::NumberReading(p->second));
    }
    if (const auto p = pair("sg_scale")) {
        sg_scale_x = static_cast<float>(JSONUtilities::NumberReading(p->first));
        sg_scale_y = static_cast<float>(JSONUtilities::NumberReading(p->second));
    }
}

// Merges the asset into the table: names it lists are added or updated, and names it omits stay.
// Both early returns come before the first write, so a missing asset or object leaves the table
// untouched.
void TutorialUIBehaviour::CharacterPosition::InitParams() {
    const std::string inner(kPositionsAsset);
    const auto asset = MainManagerAssetLoaders::LoadAdventureFirstText(inner);
    if (!asset) {
        engine::Log::Warning("TutorialUIBehaviour: no ", inner, "; the placements stay as they were");
        return;
    }
    const engine::JSONNode root = engine::JSONNode::Parse(asset->text);
    const engine::JSONNode positions = root[kPositionsKey];
    if (!positions.IsObject()) {
        engine::Log::Warning("TutorialUIBehaviour: ", inner, " has no \"", kPositionsKey,
                             "\" object; the placements stay as they were");
        return;
    }
    for (const auto& [name, placement] : positions.Children()) {
        AddNewData(name, placement);
    }
}

void TutorialUIBehaviour::CharacterPosition::AddNewData(const std::string& id, const engine::JSONNode& node) {
    // The lookup inserts an empty pointer for a new id, which the else branch fills. An existing
    // entry is updated in place, so code that already holds its shared_ptr, such as a suspended
    // LayOutCharacter, sees the new values.
    auto& entry = state.characterPositionDict[id];
    if (entry) {
        entry->UpdateParams(node);
    } else {
        entry = std::make_shared<CharacterPosition>(id, node);
    }
}

// --- class-level configuration ------------------------------------------------------------------

void TutorialUIBehaviour::InitStaticParams(const engine::JSONNode& config) {
    const engine::JSONNode window = config["tutorial_window_config"];
    if (!window.IsObject()) {
        return;
    }
    // The current values serve as the defaults, so a config that gives only one of the two keys
    // leaves the other as it is.
    state.hasDelayBetweenEndShowAndStartHide =
        JSONUtilities::GetBoolFromJson(window, "has_delay", state.hasDelayBetweenEndShowAndStartHide);
    state.waitBetweenEndShowAndStartHideTime =
        JSONUtilities::GetFloatFromJson(window, "delay_time", state.waitBetweenEndShowAndStartHideTime);
}

// Drops the loaded placements together with the close delay settings, so InitParams and
// InitStaticParams have to run again to bring configured values back.
void TutorialUIBehaviour::ResetStaticParams() { state = State{}; }

bool TutorialUIBehaviour::IsDescriptionForCharacterAtRightSide(std::string_view key) {
    // Matches the whole key; one that merely begins like an entry in the table stays on the left.
    return std::find(kRightSideKeys.begin(), kRightSideKeys.end(), key) != kRightSideKeys.end();
}

float TutorialUIBehaviour::SpeechPanelWidth(bool imageStripShown, float safeAreaWidth) {
    // Both cases meet at a safe area of 1920, where 1920 - 820 gives 1100. At 2400 the panel
    // without a strip grows to 1580, while with a strip it stays at 1100.
    return imageStripShown ? 1100.0f : safeAreaWidth - 820.0f;
}

float TutorialUIBehaviour::EventPanelWidth(float safeAreaWidth) {
    // Below 1845 the panel gets 50 extra units: 1800 gives 1180 + 50 = 1230, whereas 1845 gives
    // 1225 and 1920 gives 1300.
    return safeAreaWidth - 620.0f + (safeAreaWidth < 1845.0f ? 50.0f : 0.0f);
}

// --- the window ---------------------------------------------------------------------------------

TutorialUIBehaviour* TutorialUIBehaviour::Create(BaseUIBehaviour& window) {
    // Calling this twice for one window returns the same component. descriptionPanel doubles as
    // the sign that the look has been built, so Build is not run again once it is set.
    TutorialUIBehaviour* owner = window.gameObject().GetComponent<TutorialUIBehaviour>();
    if (owner == nullptr) {
        owner = window.gameObject().AddComponent<TutorialUIBehaviour>();
    }
    if (owner != nullptr && !owner->descriptionPanel) {
        TutorialWindowLook::Build(*owner, window);
    }
    return owner;
}

// Links the window before Initialize runs, so Show, Hide and SetBase can already reach it through
// baseUI.
void TutorialUIBehaviour::PreInitialize(BaseUIBehaviour& window) { baseUI = &window; }

void TutorialUIBehaviour::Initialize(BaseUIBehaviour& window) {
    // A second pass would subscribe the handlers again, and one tap on a panel's button would then
    // run OnOk twice.
    if (m_Initialized) {
        return;
    }
    m_Initialized = true;
    baseUI = &window;
    // The handlers capture a Ref instead of `this` and look it up on each call, because the
    // component may be gone when an event fires.
    const engine::Ref<TutorialUIBehaviour> self(this);
    if (engine::Button* back = window.backButton.Get()) {
        m_Subscriptions.push_back(back->onClick().Subscribe([self]() {
            if (TutorialUIBehaviour* w = self.Get()) {
                w->HideByClickBackButton();
            }
        }));
    }
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self]() {
        TutorialUIBehaviour* w = self.Get();
        if (w == nullptr) {
            return;
        }
        TutorialWindowLook::Dress(*w);
        // LayOutCharacter raises this flag when an animated figure is ready. The still picture
        // stands in during the window's show animation, and AfterShow then swaps the two.
        if (w->needStartCoroutine) {
            BuiltInLook::SetShown(w->background.Get(), true);
            BuiltInLook::SetShown(w->skeletonGraphic.Get(), false);
            w->StartRoutine(w->AfterShow());
        }
        if (w->needCheckSize && w->descriptionImageSizeFitter) {
            w->StartRoutine(w->CheckSizeAfterShow());
        }
        // IsCloseGuarded measures its first delay from this moment and its second from
        // endShowAnimationTime, which is set when the show ends.
        w->isShowAnimationStarted = true;
        w->startShowAnimationTime = TimeManager::currentTime();
    }));
    m_Subscriptions.push_back(window.ShowCallback.Subscribe([self]() {
        if (TutorialUIBehaviour* w = self.Get()) {
            w->isShowAnimationStarted = false;
            w->endShowAnimationTime = TimeManager::currentTime();
        }
    }));
    // Shared by both ways of closing. Whichever event comes first moves the callback out, so if
    // the other follows it finds nothing to run.
    const auto closed = [self]() {
        TutorialUIBehaviour* w = self.Get();
        if (w == nullptr) {
            return;
        }
        w->isShowAnimationStarted = false;
        // Once per show: a callback that shows the next text sets its own.
        Action done = std::move(w->HideCallback);
        w->HideCallback = {};
        // The picture is cleared before `done` runs, since `done` may lay out the next text and
        // its new sprite must not be wiped. Nothing touches `w` after that call, as it may also
        // destroy the window.
        if (engine::Image* picture = w->background.Get(); picture != nullptr && picture->sprite()) {
            picture->SetSprite(nullptr);
        }
        if (done) {
            done();
        }
    };
    m_Subscriptions.push_back(window.HideCallback.Subscribe(closed));
    // A window switched off by other code still ends what waits for its close.
    m_Subscriptions.push_back(window.ClosedWithoutHide.Subscribe(closed));
    // The special panel's own button is its way out while it hides the back
    // button: it closes the window as the season panels' buttons do.
    for (EventPanel* panel : {&seasonEventPanel1, &seasonEventPanel2, &seasonEventPanel3, &specialPanel}) {
        if (engine::Button* button = panel->button.Get()) {
            m_Subscriptions.push_back(button->onClick().Subscribe([self]() {
                TutorialUIBehaviour* w = self.Get();
                if (w == nullptr) {
                    return;
                }
                // Works on a copy of OnOk, because the callback may lay out another text and so
                // replace OnOk while it runs. The window is looked up again afterwards in case the
                // callback destroyed it.
                if (Action ok = w->OnOk) {
                    ok();
                }
                if (TutorialUIBehaviour* still = self.Get()) {
                    still->Hide();
                }
            }));
        }
    }
    // When no panel was assigned, the parent rect of the text takes its place.
    if (descriptionText && !descriptionPanel) {
        descriptionPanel = engine::RectTransform::Of(descriptionText->gameObject())->parentRect();
    }
    if (engine::RectTransform* panel = descriptionPanel.Get()) {
        // Has to be read before a layout moves the panel, since LayOutSpeechPanel overwrites both
        // values and needs the originals for its default case.
        descriptionDefaultPositionY = panel->anchoredPosition().y;
        descriptionDefaultSizeY = panel->sizeDelta().y;
    }
}

void TutorialUIBehaviour::OnDestroy() { m_Subscriptions.clear(); }

float TutorialUIBehaviour::SafeAreaWidth() const {
    const UIManager* ui = UIManager::Singleton();
    // Without a UIManager the width falls back to 1920, which yields a speech panel of 1100.
    return ui != nullptr ? ui->safeAreaWidth : 1920.0f;
}

bool TutorialUIBehaviour::isImageStripShown() const {
    const engine::LayoutElement* strip = imagePanelLayout.Get();
    // Reads the strip's own switch and not its parents', so the answer also holds while the window
    // is still hidden and being laid out.
    return strip != nullptr && strip->gameObject().activeSelf();
}

void TutorialUIBehaviour::Set(int uiType, const std::string& description, const std::string& descriptionLocaleKey,
                              Action OnOk_, Action OnDefault_, Action HideCallback_, bool curtain,
                              const std::string& characterSpriteName, const std::string& character,
                              int descFontSize, bool isTopPosition, bool isMiddlePosition,
                              float descriptionPositionYOffset, bool showOutline) {
    WindowData data;
    data.uiType = uiType;
    data.description = description;
    data.descriptionLocaleKey = descriptionLocaleKey;
    data.OnOk = std::move(OnOk_);
    data.OnDefault = std::move(OnDefault_);
    data.HideCallback = std::move(HideCallback_);
    data.curtain = curtain;
    data.characterSpriteName = characterSpriteName;
    data.character = character;
    data.descFontSize = descFontSize;
    data.isTopPosition = isTopPosition;
    data.isMiddlePosition = isMiddlePosition;
    data.descriptionPositionYOffset = descriptionPositionYOffset;
    data.showOutline = showOutline;
    // The false argument says that no record came with the call, so uiType 5, which needs a
    // record's event data, gets no panel of its own by this route.
    SetBase(data, false);
}

void TutorialUIBehaviour::SetData(const WindowData& data) {
    // Copied so that dropping OnDefault2 does not alter the caller's record.
    WindowData passed = data;
    // The second default callback stays with the record; the window never runs it.
    passed.OnDefault2 = {};
    SetBase(passed, true);
}

void TutorialUIBehaviour::SetBase(const WindowData& data, bool hasRecord) {
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->CheckIsInitialized();
    }
    // Makes any LayOutCharacter still waiting on a load give up when it resumes. If run 5 is
    // suspended and a new text raises this to 6, run 5 returns without installing its callbacks or
    // its curtain.
    ++m_LayoutGeneration;
    // Cleared for each text; the season and special panels raise it again, which asks for a
    // curtain even when data.curtain is false.
    m_ForcedCurtain = false;
    TutorialWindowLook::Dress(*this);
    // Starts from the speech panel. Types 1, 2 and 3, and type 5 with event data, switch to their
    // own panel below.
    ShowPanelOnly(nullptr);
    const bool rightSide = IsDescriptionForCharacterAtRightSide(data.descriptionLocaleKey);
    if (BaseUIBehaviour* window = baseUI.Get()) {
        // Types 0 and 4 and negative ones keep the back button. Types 1 to 3 hide it, leaving the
        // panel's own button to close the window, and type 5 with event data decides again below.
        BuiltInLook::SetShown(window->backButton.Get(), data.uiType < 1 || data.uiType == 4);
    }
    const float safeWidth = SafeAreaWidth();
    switch (data.uiType) {
        case 0:
            LayOutSpeechPanel(data, rightSide, false);
            break;
        case 4:
            LayOutSpeechPanel(data, rightSide, true);
            break;
        case 1:
            LayOutSeasonPanel1();
            if (engine::RectTransform* panel = seasonEventPanel1.panel.Get()) {
                panel->SetSizeDelta({EventPanelWidth(safeWidth), panel->sizeDelta().y});
            }
            break;
        case 2:
        case 3: {
            const EventPanel& panel = data.uiType == 2 ? seasonEventPanel2 : seasonEventPanel3;
            // Either pointer may be null, which SetTutorialPanelByData answers by hiding the
            // pictures. The cast gives both arms of the conditional one type.
            const SeasonEventManager::EventType1Data* eventData =
                data.uiType == 2 ? SeasonEventManager::eventType1Data.get()
                                 : static_cast<const SeasonEventManager::EventType1Data*>(
                                       SeasonEventManager::eventType2Data.get());
            ShowPanelOnly(&panel);
            currentSpeechImage = panel.speechImage;
            m_ForcedCurtain = true;
            // No button rect is passed, so a nextButtonConfig in the data has no effect on these
            // two panels.
            SetTutorialPanelByData(eventData, panel, nullptr);
            const auto& locales = SeasonEventManager::Locales();
            SetLabel(panel.descriptionText.Get(),
                     LocalizationManager::GetText(data.uiType == 2 ? locales.locale_type_1_tutorial_window_step_2_desc
                                                                   : locales.locale_type_2_tutorial_window_step_1_desc));
            SetLabel(panel.buttonText.Get(),
                     LocalizationManager::GetText(data.uiType == 2
                                                      ? locales.locale_type_1_tutorial_window_step_2_button
                                                      : locales.locale_type_2_tutorial_window_step_1_button));
            break;
        }
        case 5:
            if (hasRecord && data.eventTypeData) {
                ShowPanelOnly(&specialPanel);
                currentSpeechImage = specialPanel.speechImage;
                m_ForcedCurtain = true;
                SetTutorialPanelByData(data.eventTypeData.get(), specialPanel, specialPanel.buttonRect.Get());
                SetLabel(specialPanel.descriptionText.Get(), data.description);
                SetLabel(specialPanel.buttonText.Get(), LocalizationManager::GetText("NOTIFICATION_WINDOW_BUTTON_OK"));
                // The panel's own button is the way out while it shows; the
                // window itself is still closed while its layout is made.
                const engine::Button* own = specialPanel.button.Get();
                const bool ownShown = own != nullptr && own->gameObject().activeSelf();
                if (BaseUIBehaviour* window = baseUI.Get()) {
                    BuiltInLook::SetShown(window->backButton.Get(), !ownShown);
                }
            }
            break;
        default:
            // No layout of its own: the panel keeps what it showed.
            break;
    }
    characterName = data.character;
    // With no still picture object the whole character step is skipped, skeleton included, and the
    // layout completes within this call.
    if (!background) {
        FinishLayout(data, data.curtain || m_ForcedCurtain);
        return;
    }
    // Stays set until a run reaches FinishLayout. The task receives its own copy of the data,
    // because the caller's record may be gone before the loads finish.
    m_LayoutPending = true;
    LayOutCharacter(engine::Ref<TutorialUIBehaviour>(this), data, rightSide, m_LayoutGeneration);
}

// Compares addresses, so `shown` has to point at one of the four members; a pointer to a copy
// would hide every panel. Null selects the speech panel, since no member's address equals null.
void TutorialUIBehaviour::ShowPanelOnly(const EventPanel* shown) {
    SetRectShown(descriptionPanel, shown == nullptr);
    for (const EventPanel* panel : {&seasonEventPanel1, &seasonEventPanel2, &seasonEventPanel3, &specialPanel}) {
        SetRectShown(panel->panel, panel == shown);
    }
}

void TutorialUIBehaviour::LayOutSpeechPanel(const WindowData& data, bool rightSide, bool withStrip) {
    if (withStrip) {
        // The strip is settled before anything else because isImageStripShown feeds the widths
        // computed further down.
        const auto strip = Adventures::AdventureMainManager::GetTutorialStepConfig(data.descriptionLocaleKey);
        engine::LayoutElement* layout = imagePanelLayout.Get();
        if (strip && strip->isActive && layout != nullptr) {
            layout->SetMinWidth(strip->preferredWidth);
            layout->gameObject().SetActive(true);
            for (std::size_t k = 0; k < descImageList.size(); ++k) {
                engine::Image* image = descImageList[k].Get();
                if (image == nullptr) {
                    continue;
                }
                // With three images and two configs the third image is switched off, as an earlier
                // text may have left it on; configs beyond the last image are ignored.
                const bool configured = k < strip->tutorialStepImageConfigs.size();
                image->gameObject().SetActive(configured);
                if (configured) {
                    strip->tutorialStepImageConfigs[k].Apply(image);
                }
            }
        } else if (layout != nullptr) {
            layout->gameObject().SetActive(false);
        }
    } else if (engine::LayoutElement* layout = imagePanelLayout.Get()) {
        layout->gameObject().SetActive(false);
    }
    currentSpeechImage = descriptionSpeechImage;
    SetDescriptionTextDefaultSize(data.character, data.isTopPosition, data.isMiddlePosition);
    engine::Text* text = descriptionText.Get();
    if (text != nullptr) {
        text->SetFontSize(data.descFontSize);
        // The upper limit for automatic sizing follows the requested size, so the text may shrink
        // to fit but not grow past it.
        text->SetResizeTextMaxSize(data.descFontSize);
        TextUtil::SetText(text, data.description);
        text->gameObject().SetActive(!data.description.empty());
    }
    // Outline and bubble colour are reset here, since an earlier middle text may have changed
    // both.
    if (engine::Outline* outline = descriptionMiddleOutline.Get()) {
        outline->SetEnabled(false);
    }
    if (engine::Image* bubble = descriptionPanelImage.Get()) {
        bubble->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    }
    needCheckSize = false;
    engine::RectTransform* panel = descriptionPanel.Get();
    if (panel == nullptr) {
        return;
    }
    const float safeWidth = SafeAreaWidth();
    if (engine::ContentSizeFitter* fitter = descriptionImageSizeFitter.Get()) {
        needCheckSize = true;
        // Only a main tutorial text without a strip lets the fitter size the bubble to its
        // content. Otherwise the fitter is off and the width is fixed here. needCheckSize is set
        // either way, and CheckSizeAfterShow later caps a bubble that grew too wide.
        const bool fitText = !withStrip && baseUI && TutorialManager::IsRunning(TutorialManager::TutorialType::MainTutorial);
        fitter->SetEnabled(fitText);
        if (!fitText) {
            panel->SetSizeDelta({SpeechPanelWidth(withStrip && isImageStripShown(), safeWidth), panel->sizeDelta().y});
        }
    }
    float x = panel->anchoredPosition().x;
    float y = panel->anchoredPosition().y;
    const float width = panel->sizeDelta().x;
    float height = panel->sizeDelta().y;
    if (text != nullptr) {
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
    }
    const float canvasHeight = BuiltInLook::CanvasHeight();
    const float X = static_cast<float>(descriptionDefaultPositionX);
    const auto type = TutorialManager::currentTutorialType();
    // The first match wins, so the order matters: the sanctuary key is also a top text and must be
    // tested before the general top case, and an explicit top or middle position beats the rules
    // for a character or a running tutorial.
    if (data.isTopPosition && !withStrip &&
        data.descriptionLocaleKey == "TUTORIAL_WILD_SANCTUARY_ANIMAL_UNLOCK_WINDOW_DESC_1") {
        x = X;
        y = canvasHeight - descriptionSanctuaryAnimalUnlockPosY;
        height = descriptionSanctuaryAnimalUnlockSizeY;
    } else if (data.isTopPosition) {
        x = X;
        y = canvasHeight - descriptionTopPositionY;
        height = descriptionTopSizeY;
    } else if (data.isMiddlePosition) {
        x = X;
        // The offset counts from the middle of the canvas: a height of 1400 with an offset of -50
        // gives y = 650.
        y = canvasHeight * 0.5f + data.descriptionPositionYOffset;
        height = descriptionMiddleSizeY;
        if (engine::Image* bubble = descriptionPanelImage.Get()) {
            bubble->SetColor(descriptionMiddleColor);
        }
        SwitchOutlineLater(0.35f);
    } else if (!withStrip && data.character == "pirate_drake") {
        y = 376.0f;
        height = descriptionSizeYPirate;
        if (text != nullptr) {
            text->SetAlignment(engine::TextAnchor::MiddleLeft);
        }
    } else if (!withStrip && type == TutorialManager::TutorialType::IslandAdventuresTutorial) {
        x = X;
        y = descriptionIslandAdventuresPosY;
        height = descriptionIslandAdventuresSizeY;
        if (text != nullptr) {
            text->SetAlignment(engine::TextAnchor::MiddleLeft);
        }
    } else if (!withStrip && type == TutorialManager::TutorialType::PostmanTutorial) {
        x = X;
        y = descriptionPostmanPosY;
        height = descriptionPostmanSizeY;
    } else {
        // Goes back to the height and y that Initialize recorded, undoing what an earlier text
        // set.
        x = X;
        y = descriptionDefaultPositionY;
        height = descriptionDefaultSizeY;
    }
    if (data.showOutline) {
        SwitchOutlineLater(0.35f);
    }
    if (rightSide) {
        // Reflects the panel within the safe area. The width is subtracted because x marks the
        // panel's left edge: with a safe width of 1920, a panel of 1100 and x 600, the result is
        // 220, which leaves the 600 free on the right instead.
        x = safeWidth - width - x;
    }
    TutorialWindowLook::FaceTail(*this, rightSide);
    panel->SetSizeDelta({width, height});
    panel->SetAnchoredPosition({x, y});
    if (text != nullptr) {
        // Sets the text once more now that the panel has its final size, since the first call ran
        // before that.
        TextUtil::SetText(text, data.description);
    }
}

void TutorialUIBehaviour::LayOutSeasonPanel1() {
    ShowPanelOnly(&seasonEventPanel1);
    const auto& locales = SeasonEventManager::Locales();
    SetLabel(seasonEventPanel1.descriptionText.Get(),
             LocalizationManager::GetText(locales.locale_type_1_tutorial_window_step_1_desc));
    SetLabel(materialDropText1.Get(),
             LocalizationManager::GetText(locales.locale_type_1_tutorial_window_step_1_material_from_board_orders_text));
    SetLabel(materialDropText2.Get(),
             LocalizationManager::GetText(locales.locale_type_1_tutorial_window_step_1_material_from_trees_text));
    SetLabel(seasonEventPanel1.buttonText.Get(),
             LocalizationManager::GetText(locales.locale_type_1_tutorial_window_step_1_button));
    currentSpeechImage = seasonEventPanel1.speechImage;
    m_ForcedCurtain = true;
    // Each load is handed the Ref of the image it is meant for, and this method waits for neither,
    // so the panel can be laid out before its icons arrive.
    if (step1Image1) {
        MainManager::LoadSpriteBaseAsync("material_season_event_from_board_orders", "Icons", step1Image1, "", false);
    }
    if (step1Image2) {
        MainManager::LoadSpriteBaseAsync("material_season_event_from_trees", "Icons", step1Image2, "", false);
    }
}

void TutorialUIBehaviour::SwitchOutlineLater(float seconds) {
    UIManager* ui = UIManager::Singleton();
    if (ui == nullptr) {
        return;
    }
    // The delayed call captures only the outline's Ref and runs on the UIManager, so it needs
    // nothing from this component, which may be gone by then. With no UIManager the outline stays
    // off.
    const engine::Ref<engine::Outline> outline = descriptionMiddleOutline;
    ui->StartRoutine(MainManager::DelayedInvoke(
        [outline]() {
            if (engine::Outline* o = outline.Get()) {
                o->SetEnabled(true);
            }
        },
        seconds));
}

void TutorialUIBehaviour::SetDescriptionTextDefaultSize(const std::string& character, bool isTopPosition,
                                                        bool isMiddlePosition) {
    // Computes a starting size. LayOutSpeechPanel may still change the panel's width and height
    // afterwards, but it does not write the text's rect again.
    const float width = SpeechPanelWidth(isImageStripShown(), SafeAreaWidth());
    float height = descriptionDefaultSizeY;
    const auto type = TutorialManager::currentTutorialType();
    if (isTopPosition) {
        height = descriptionTopSizeY;
    } else if (isMiddlePosition) {
        height = descriptionMiddleSizeY;
    } else if (character == "pirate_drake") {
        height = descriptionSizeYPirate;
    } else if (type == TutorialManager::TutorialType::IslandAdventuresTutorial) {
        height = descriptionIslandAdventuresSizeY;
    } else if (type == TutorialManager::TutorialType::PostmanTutorial) {
        height = descriptionPostmanSizeY;
    }
    // Without a layout group the padding stays zero and the text gets the panel's full size. With
    // a width of 1100 and side paddings of 40 and 60, the text is 1000 wide.
    engine::RectOffset padding{};
    if (const engine::HorizontalLayoutGroup* layout = descriptionHorizontalLayout.Get()) {
        padding = layout->padding();
    }
    if (engine::RectTransform* panel = descriptionPanel.Get()) {
        panel->SetSizeDelta({width, height});
    }
    if (engine::RectTransform* text = RectOf(descriptionText.Get())) {
        text->SetSizeDelta({width - padding.left - padding.right, height - padding.top - padding.bottom});
    }
}

void TutorialUIBehaviour::SetTutorialPanelByData(const SeasonEventManager::EventType1Data* eventTypeData,
                                                 const EventPanel& panel, engine::RectTransform* nextButtonRect) {
    if (eventTypeData != nullptr) {
        const std::optional<SeasonEventManager::TutorialUIConfig2>& config = eventTypeData->tutorialConfig2;
        // The list in tutorialConfig2 wins when it is present, even if it is empty, in which case
        // all pictures are hidden. Otherwise the event's general list is used.
        const std::vector<ConfigData::UIImageElementConfig>& images =
            config && config->tutorialStepImageConfigs ? *config->tutorialStepImageConfigs
                                                       : eventTypeData->tutorialStepImageConfigs;
        for (std::size_t i = 0; i < panel.imageList.size(); ++i) {
            engine::Image* image = panel.imageList[i].Get();
            if (image == nullptr) {
                continue;
            }
            image->gameObject().SetActive(i < images.size());
            if (i < images.size()) {
                images[i].Apply(image);
            }
        }
        if (config) {
            // Each part is optional, and one left out keeps the look the panel already has.
            if (config->tutorialDescriptionPanel) config->tutorialDescriptionPanel->Apply(panel.descriptionSubpanel.Get());
            if (config->tutorialSpeechMask) config->tutorialSpeechMask->Apply(panel.speechMask.Get());
            if (config->tutorialDescriptionText) config->tutorialDescriptionText->Apply(panel.descriptionText.Get());
            if (config->tutorialArrowImage) config->tutorialArrowImage->Apply(panel.arrowImage.Get());
            if (config->nextButtonConfig && nextButtonRect != nullptr) config->nextButtonConfig->Apply(nextButtonRect);
        }
    } else {
        // No event data: the panel keeps its own pictures.
        for (const auto& image : panel.imageList) {
            BuiltInLook::SetShown(image.Get(), false);
        }
    }
    // Runs with or without event data, and only the width changes; the height is read back and
    // written unchanged.
    if (engine::RectTransform* rect = panel.panel.Get()) {
        rect->SetSizeDelta({EventPanelWidth(SafeAreaWidth()), rect->sizeDelta().y});
    }
}

// --- the character ------------------------------------------------------------------------------

engine::Task<bool> TutorialUIBehaviour::LayOutCharacter(engine::Ref<TutorialUIBehaviour> self, WindowData data,
                                                         bool rightSide, std::uint64_t generation) {
    // Answers null when the window was destroyed or a newer SetBase has begun. Each co_await below
    // is followed by a fresh call, and pointers taken from the window before a wait have to be
    // fetched again after it.
    const auto current = [&self, generation]() {
        TutorialUIBehaviour* w = self.Get();
        return w != nullptr && w->m_LayoutGeneration == generation ? w : nullptr;
    };
    TutorialUIBehaviour* w = current();
    if (w == nullptr) {
        co_return false;
    }
    // Lowered first, so that a show does not start AfterShow on the strength of an earlier text's
    // figure.
    w->needStartCoroutine = false;
    const auto found = state.characterPositionDict.find(data.character);
    // Holding the shared_ptr keeps the placement alive through the loads, even if
    // ResetStaticParams empties the table meanwhile.
    const std::shared_ptr<CharacterPosition> placement =
        found != state.characterPositionDict.end() ? found->second : nullptr;
    // Applies, for example, to "olivia_3" in the middle position with the silo key and an entry in
    // the table; without the entry the shift is 0.
    const bool storageShift = data.isMiddlePosition && placement && data.character.find("olivia") != std::string::npos &&
                              (data.descriptionLocaleKey == "TUTORIAL_SILO_IS_FULL_WINDOW_DESC_3" ||
                               data.descriptionLocaleKey == "TUTORIAL_BARN_IS_FULL_WINDOW_DESC_3");
    const float shift = storageShift ? kStorageShift : 0.0f;
    // A placement of type "character" with the data name "mary" gives "character_mary". Through
    // sg_data_name the table can thus point several character names at one skeleton.
    const std::string skeletonName =
        placement ? placement->character_type + "_" + placement->sg_data_name : "character_" + data.character;
    const std::string skeletonKind = placement ? placement->character_type : std::string("character");
    auto skeletonLoad = MainManager::LoadSkeletonDataAssetAsync(skeletonName, skeletonKind, {}, std::string(), false);
    const std::shared_ptr<const engine::SkeletonData> skeleton = co_await skeletonLoad;
    w = current();
    if (w == nullptr) {
        co_return false;
    }
    engine::SkeletonGraphic* graphic = w->skeletonGraphic.Get();
    const std::string animation = placement ? placement->sg_animation : std::string("idle");
    // With a placement, a negative duration for the named animation rejects the skeleton, and the
    // still picture is used instead. Characters without a placement are not tested and start with
    // "idle".
    const bool useSkeleton = skeleton && graphic != nullptr &&
                             (!placement || engine::SkeletonGraphic::AnimationDuration(*skeleton, animation) >= 0.0f);
    const float safeWidth = w->SafeAreaWidth();
    const float canvasHeight = BuiltInLook::CanvasHeight();
    // Moves the bubble's tail with the canvas height. speech_y fits a canvas of 1400, where 1400 *
    // 0.5 - 700 is 0; at 1600 a speech_y of 50 becomes 150. The x stays as it was.
    const auto moveSpeechImage = [&]() {
        if (engine::RectTransform* tail = RectOf(w->currentSpeechImage.Get()); tail != nullptr && placement) {
            tail->SetAnchoredPosition(
                {tail->anchoredPosition().x, static_cast<float>(placement->speech_y) + canvasHeight * 0.5f - 700.0f});
        }
    };
    engine::RectTransform* picture = RectOf(w->background.Get());
    if (useSkeleton) {
        engine::RectTransform* figure = RectOf(graphic);
        // A change of character or side calls for a full placement. When both match the last
        // figure, its scale and y are reused and only x is worked out again.
        if (data.character != w->lastSkeletonNameId || rightSide != w->lastSkeletonOnRightSide) {
            graphic->Clear();
            graphic->SetSkeletonDataAsset(skeleton);
            graphic->SetStartingLoop(true);
            // Frozen until AfterShow, so the animation does not run on unseen while the still
            // picture has its turn.
            graphic->SetFreeze(true);
            engine::Vector2 position = figure->anchoredPosition();
            engine::Vector3 scale = figure->localScale();
            if (placement) {
                position = {placement->sg_pos_x, placement->sg_pos_y};
                scale = {placement->sg_scale_x, placement->sg_scale_y, 1.0f};
                graphic->SetStartingAnimation(placement->sg_animation);
                moveSpeechImage();
                // The placement describes the left side. On the right the sign of the x scale
                // flips and x is reflected: with a safe width of 1920, 350 becomes 1570.
                if (rightSide) {
                    scale.x = -scale.x;
                    position.x = safeWidth - position.x;
                }
            } else {
                graphic->SetStartingAnimation("idle");
                for (const FigurePlacement& known : kFigurePlacements) {
                    if (data.character == known.character) {
                        position = known.position;
                        scale = {known.scale.x, known.scale.y, 1.0f};
                    }
                }
            }
            if (data.isMiddlePosition && placement) {
                position.x -= kStorageShift;
            }
            graphic->Initialize(true);
            figure->SetLocalScale(scale);
            figure->SetAnchoredPosition(position);
            w->lastSkeletonNameId = data.character;
            w->lastSkeletonOnRightSide = rightSide;
        } else {
            if (placement) {
                float x = w->lastSkeletonOnRightSide ? safeWidth - placement->sg_pos_x : placement->sg_pos_x;
                x -= shift;
                figure->SetAnchoredPosition({x, figure->anchoredPosition().y});
            }
            // The skeleton is set up again even for the same character, because HideBody may have
            // replaced it with the empty one.
            graphic->Clear();
            graphic->SetSkeletonDataAsset(skeleton);
            graphic->SetStartingLoop(true);
            graphic->SetFreeze(true);
            graphic->Initialize(true);
        }
        // The still picture is placed as well, since it is what the player sees first. Without a
        // placement only its scale is reset, and its position and size stay as last set.
        if (picture != nullptr) {
            picture->SetLocalScale({1.0f, 1.0f, 1.0f});
            if (placement) {
                moveSpeechImage();
                float x = static_cast<float>(placement->pos_x);
                if (rightSide) {
                    picture->SetLocalScale({-1.0f, 1.0f, 1.0f});
                    x = safeWidth - x;
                }
                picture->SetAnchoredPosition({x - shift, static_cast<float>(placement->pos_y)});
                picture->SetSizeDelta({static_cast<float>(placement->size_x), static_cast<float>(placement->size_y)});
            }
        }
        auto pictureLoad = MainManager::LoadSpriteBaseAsync(data.characterSpriteName, "Characters",
                                                            engine::Ref<engine::Image>(), std::string(), true);
        const auto loaded = co_await pictureLoad;
        w = current();
        if (w == nullptr) {
            co_return false;
        }
        if (engine::Image* still = w->background.Get()) {
            // A result that is no real sprite leaves the picture empty, yet the object is switched
            // on all the same; the branch without a skeleton hides it in that case.
            still->SetSprite(MainManager::IsRealSprite(loaded) ? loaded : nullptr);
            still->gameObject().SetActive(true);
        }
        BuiltInLook::SetShown(w->skeletonGraphic.Get(), false);
        // Raised only after the last wait, so a run that was replaced during the load does not set
        // it for the newer text.
        w->needStartCoroutine = true;
    } else {
        BuiltInLook::SetShown(w->background.Get(), true);
        BuiltInLook::SetShown(graphic, false);
        auto pictureLoad = MainManager::LoadSpriteBaseAsync(data.characterSpriteName, "Characters",
                                                            engine::Ref<engine::Image>(), std::string(), true);
        const auto loaded = co_await pictureLoad;
        w = current();
        if (w == nullptr) {
            co_return false;
        }
        const auto sprite = MainManager::IsRealSprite(loaded) ? loaded : nullptr;
        engine::Image* still = w->background.Get();
        if (still != nullptr) {
            // Fetched again, since the rect taken before the load may no longer exist.
            picture = RectOf(still);
            still->SetSprite(sprite);
            picture->SetLocalScale({1.0f, 1.0f, 1.0f});
            engine::Vector2 position;
            engine::Vector2 size;
            if (placement) {
                moveSpeechImage();
                position = {static_cast<float>(placement->pos_x), static_cast<float>(placement->pos_y)};
                size = {static_cast<float>(placement->size_x), static_cast<float>(placement->size_y)};
            } else {
                const PicturePlacement known = BuiltInPicturePlacement(data.character);
                position = known.position;
                size = known.size;
            }
            // Without a placement only "olivia" and her poses 2 to 7 are turned; other characters
            // keep their spot even for right-side keys. The reflection comes before the shift, so
            // the storage shift moves the picture left on either side.
            if (rightSide && (placement || MirroredWithoutPlacement(data.character))) {
                picture->SetLocalScale({-1.0f, 1.0f, 1.0f});
                position.x = safeWidth - position.x;
            }
            position.x -= shift;
            picture->SetAnchoredPosition(position);
            picture->SetSizeDelta(size);
            still->gameObject().SetActive(sprite != nullptr);
        }
    }
    w->FinishLayout(data, data.curtain || w->m_ForcedCurtain);
    co_return true;
}

void TutorialUIBehaviour::FinishLayout(const WindowData& data, bool curtain) {
    m_LayoutPending = false;
    OnOk = data.OnOk;
    OnDefault = data.OnDefault;
    HideCallback = data.HideCallback;
    BaseUIBehaviour* window = baseUI.Get();
    // The callbacks above are stored even without a window; only the curtain and the position need
    // one.
    if (window == nullptr) {
        return;
    }
    UIManager* ui = UIManager::Singleton();
    // An empty Ref takes the curtain away, so one set for an earlier text does not linger.
    window->curtainImage = curtain && ui != nullptr ? ui->curtainTop : engine::Ref<engine::Image>();
    // The division is done in integers and drops the half: a screen height of 1125 puts the window
    // at 562.
    window->SetPosition({window->position().x, static_cast<float>(engine::Screen::height() / 2)});
}

// --- show and hide ------------------------------------------------------------------------------

void TutorialUIBehaviour::Show() {
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->Show();
    }
}

// Closes without asking IsCloseGuarded, so other code and the panels' own buttons are not held up
// by the delays; those apply to the back button.
void TutorialUIBehaviour::Hide() { HideBody(engine::Ref<TutorialUIBehaviour>(this)); }

engine::Task<bool> TutorialUIBehaviour::HideBody(engine::Ref<TutorialUIBehaviour> self) {
    TutorialUIBehaviour* w = self.Get();
    if (w == nullptr) {
        co_return false;
    }
    // The figure gives way to an empty skeleton before the window starts to hide, so the window
    // stays up until that load returns. When no skeleton is set there is no wait.
    if (engine::SkeletonGraphic* graphic = w->skeletonGraphic.Get(); graphic != nullptr && graphic->skeletonDataAsset()) {
        graphic->Clear();
        graphic->SetSkeletonDataAsset(nullptr);
        auto load = MainManager::LoadSkeletonDataAssetAsync("character_empty", "character", {}, std::string(), false);
        const auto empty = co_await load;
        w = self.Get();
        if (w == nullptr) {
            co_return false;
        }
        if (engine::SkeletonGraphic* still = w->skeletonGraphic.Get()) {
            still->SetSkeletonDataAsset(empty);
            still->Initialize(true);
        }
    }
    // A picture that still has its sprite is switched on again, so the character remains visible
    // while the window hides.
    if (engine::Image* picture = w->background.Get(); picture != nullptr && picture->sprite()) {
        picture->gameObject().SetActive(true);
    }
    if (BaseUIBehaviour* window = w->baseUI.Get()) {
        // The stored HideCallback is not called here; it runs from the handler that Initialize
        // subscribed to the window's close events.
        window->Hide();
    }
    w->isShowAnimationStarted = false;
    co_return true;
}

bool TutorialUIBehaviour::IsCloseGuarded() const {
    const double now = TimeManager::currentTime();
    const BaseUIBehaviour* window = baseUI.Get();
    const bool inTransition = window != nullptr && window->isInTransition();
    // Counts from the start of the show and ends early once ShowCallback clears
    // isShowAnimationStarted. A running transition blocks the close too, as long as at least one
    // of the two delay settings is on.
    if (hasDelayBetweenShowAndHide &&
        ((isShowAnimationStarted && startShowAnimationTime + waitBetweenShowAndHideTime > now) || inTransition)) {
        return true;
    }
    // Counts from the end of the show. With a delay of 0.5 and a show that ended at 100.0, a tap
    // at 100.25 is refused and one at 100.5 goes through, as the comparison is strict.
    return state.hasDelayBetweenEndShowAndStartHide &&
           (endShowAnimationTime + state.waitBetweenEndShowAndStartHideTime > now || inTransition);
}

void TutorialUIBehaviour::HideByClickBackButton() {
    // A refused tap is dropped and not kept for later, so the player has to tap again.
    if (IsCloseGuarded()) {
        return;
    }
    Hide();
}

void TutorialUIBehaviour::SetMinSize(int size) {
    engine::Text* text = descriptionText.Get();
    if (text == nullptr) {
        return;
    }
    // A negative size restores the saved minimum. Only one value is saved: going from 20 to 40 and
    // then to 30 stores 40, so follow each change with a restore before making the next.
    if (size >= 0) {
        lastMinSize = text->resizeTextMinSize();
        text->SetResizeTextMinSize(size);
    } else {
        text->SetResizeTextMinSize(lastMinSize);
    }
}

void TutorialUIBehaviour::SetNewPositionAndSize(engine::Vector2 position, engine::Vector2 size) {
    if (engine::RectTransform* rect = windowRectTransform.Get()) {
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta(size);
    }
}

void TutorialUIBehaviour::ResetPositionAndSize() {
    if (engine::RectTransform* rect = windowRectTransform.Get()) {
        // Writes fixed zeros; SetNewPositionAndSize saves nothing that could be restored.
        rect->SetAnchoredPosition({0.0f, 0.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
    }
}

engine::Routine TutorialUIBehaviour::AfterShow() {
    // After the wait the routine works through `self`, as the component can be destroyed while it
    // is suspended.
    const engine::Ref<TutorialUIBehaviour> self(this);
    co_await engine::WaitForSeconds(0.4);
    TutorialUIBehaviour* w = self.Get();
    if (w == nullptr) {
        co_return;
    }
    // Picture and figure change places in one step, so there is neither a gap nor a moment with
    // both. Unfreezing then sets the animation going.
    BuiltInLook::SetShown(w->background.Get(), false);
    if (engine::SkeletonGraphic* graphic = w->skeletonGraphic.Get()) {
        graphic->gameObject().SetActive(true);
        graphic->SetFreeze(false);
    }
}

engine::Routine TutorialUIBehaviour::CheckSizeAfterShow() {
    const engine::Ref<TutorialUIBehaviour> self(this);
    // The fitter needs a layout pass before sizeDelta holds the width it chose, so the check waits
    // for the end of the frame.
    co_await engine::EndOfFrame();
    TutorialUIBehaviour* w = self.Get();
    engine::RectTransform* panel = w != nullptr ? w->descriptionPanel.Get() : nullptr;
    if (panel == nullptr) {
        co_return;
    }
    // At a safe width of 1920 the limit is 1100: a bubble fitted to 1400 is cut to 1100, and one
    // of 900 is left alone.
    const float allowed = SpeechPanelWidth(w->isImageStripShown(), w->SafeAreaWidth());
    if (panel->sizeDelta().x > allowed) {
        // Turned off before the width is written, or it would stretch the panel again on a later
        // layout pass.
        if (engine::ContentSizeFitter* fitter = w->descriptionImageSizeFitter.Get()) {
            fitter->SetEnabled(false);
        }
        panel->SetSizeDelta({allowed, panel->sizeDelta().y});
        if (engine::Text* text = w->descriptionText.Get()) {
            // Copied first so that SetText does not read from the string it is replacing. Setting
            // the same words again lets them be laid out for the narrower bubble.
            const std::string again = text->text();
            TextUtil::SetText(text, again);
        }
    }
}
