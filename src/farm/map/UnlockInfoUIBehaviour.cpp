/*
 * Fills and opens the window that explains a feature, using records from one JSON asset and
 * character placements from another. InitData and InitParams load the two dictionaries; an opening
 * call then picks a window through WindowFor, fills it with Set and only afterwards asks UIManager
 * to show it. That order matters, because Set leaves behind the record copy and the flag that
 * OnShowStart reads when showing begins. From there AfterShow swaps the still picture for the
 * animated figure, and Hide and OnHideEnd take both down again.
 */
#include "src/farm/map/UnlockInfoUIBehaviour.h"

#include <memory>
#include <string_view>
#include <utility>

#include "engine/assets/SkeletonData.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/FarmObjectHelpers.h"
#include "src/net/api/WWWManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/TextUtil.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/WindowBindings.h"

// One state for the whole class rather than one per window; ResetStaticParams puts it back to its
// defaults.
UnlockInfoUIBehaviour::State UnlockInfoUIBehaviour::state;

namespace {

constexpr const char* kDataKey = "unlock_info_data";
constexpr const char* kPositionsKey = "character_position_in_unlock_info_window";
// Showing the storybook's record with its button is the storybook's first lesson.
constexpr const char* kStorybookSname = "outmap_storybook";

// The main parts made in BuildLook take their widths from this: the title ribbon is 1100 - 260 =
// 840 wide and its text 1100 - 300 = 800, which leaves 40 for the margins.
constexpr float kPanelWidth = 1100.0f;
constexpr engine::Color kTitleColour{1.0f, 0.97f, 0.88f, 1.0f};
constexpr engine::Color kRibbon{0.62f, 0.20f, 0.14f, 0.92f};

// The asset's JSON object, or null (logged) when it is missing or unreadable.
engine::JSONNode ReadAsset(const std::string& innerPath) {
    // Both loaders test the result with IsObject and return before they touch their dictionary, so
    // a failed read leaves earlier entries in place.
    const auto asset = MainManagerAssetLoaders::LoadAdventureFirstText(innerPath);
    if (!asset) {
        engine::Log::Warning("UnlockInfoUIBehaviour: no ", innerPath, "; the records stay as they were");
        return {};
    }
    std::string error;
    engine::JSONNode root = engine::JSONNode::Parse(asset->text, &error);
    // Well-formed JSON of another shape, such as [1, 2], is turned away here just like broken
    // text.
    if (!root.IsObject()) {
        engine::Log::Warning("UnlockInfoUIBehaviour: ", innerPath, " is not a JSON object (", error,
                             "); the records stay as they were");
        return {};
    }
    return root;
}

// A missing key passes because the Data constructor has a default for it; a key that is present
// with a number does not.
bool IsTextOrMissing(const engine::JSONNode& json, std::string_view key) {
    return !json.HasKey(key) || json[key].IsString();
}

// Numbers pass as well as booleans, so an asset may write 1 in place of true.
bool IsFlagOrMissing(const engine::JSONNode& json, std::string_view key) {
    return !json.HasKey(key) || json[key].IsBool() || json[key].IsNumber();
}

}  // namespace

// --- records -----------------------------------------------------------------------------------------------

UnlockInfoUIBehaviour::Data::Data(const engine::JSONNode& json)
    : sname(JSONUtilities::GetStringFromJson(json, "sname", "")),
      localeTitle(JSONUtilities::GetStringFromJson(json, "title", "")),
      localeDescription(JSONUtilities::GetStringFromJson(json, "description", "")),
      backgroundImage(JSONUtilities::GetStringFromJson(json, "image", "")),
      character(JSONUtilities::GetStringFromJson(json, "character", "")),
      okButtonText(JSONUtilities::GetStringFromJson(json, "okButton", "")),
      showLevelPanel(JSONUtilities::GetBoolFromJson(json, "showLevelPanel", false)),
      showOkButton(JSONUtilities::GetBoolFromJson(json, "showOkButton", false)),
      isSmall(JSONUtilities::GetIntFromJson(json, "isSmall", 0) == 1),
      windowName(JSONUtilities::GetStringFromJson(json, "window_name", kDefaultWindowName)) {}

// Returns the first problem found, worded for the log, or nullopt when the entry can be used.
// InitData calls it before it builds a Data, since the constructor fills gaps with defaults and
// reports nothing.
std::optional<std::string> UnlockInfoUIBehaviour::Data::Problem(const engine::JSONNode& json) {
    if (!json.IsObject()) {
        return "not an object";
    }
    // The sname is the one required field: it becomes the key of the record in the dictionary, so
    // an entry without it could not be looked up.
    if (!json["sname"].IsString() || json["sname"].Value().empty()) {
        return "no \"sname\"";
    }
    for (const char* key : {"title", "description", "image", "character", "okButton", "window_name"}) {
        if (!IsTextOrMissing(json, key)) {
            return std::string("\"") + key + "\" is not a text";
        }
    }
    for (const char* key : {"showLevelPanel", "showOkButton", "isSmall"}) {
        if (!IsFlagOrMissing(json, key)) {
            return std::string("\"") + key + "\" is neither a flag nor a number";
        }
    }
    // A missing name falls back to kDefaultWindowName in the constructor, but an empty one would
    // be taken as it stands and match no default. The loop above has already made sure that the
    // value is a text.
    if (json.HasKey("window_name") && json["window_name"].Value().empty()) {
        return "an empty \"window_name\"";
    }
    return std::nullopt;
}

// The name has to be set before Update runs, because Update uses it as the default for
// sg_data_name.
UnlockInfoUIBehaviour::CharacterPosition::CharacterPosition(std::string name, const engine::JSONNode& json)
    : sname(std::move(name)) {
    Update(json);
}

// Serves both a new placement and a repeated one. A missing position, size or figure position
// keeps its present value, while missing scales, animation, skin, data name and type go back to
// their defaults. An update holding only "pos" therefore moves the still picture, keeps its size
// and returns the figure's scale to 1 by 1.
void UnlockInfoUIBehaviour::CharacterPosition::Update(const engine::JSONNode& json) {
    const engine::Vector2Int pos = JSONUtilities::GetVector2IntFromJson(json, "pos", {pos_x, pos_y});
    pos_x = pos.x;
    pos_y = pos.y;
    const engine::Vector2Int size = JSONUtilities::GetVector2IntFromJson(json, "size", {size_x, size_y});
    size_x = size.x;
    size_y = size.y;
    const engine::Vector2 scale = JSONUtilities::GetVector2FromJson(json, "scale", engine::Vector2{1.0f, 1.0f});
    scale_x = scale.x;
    scale_y = scale.y;
    const engine::Vector2 sgPos = JSONUtilities::GetVector2FromJson(json, "sg_pos", engine::Vector2{sg_pos_x, sg_pos_y});
    sg_pos_x = sgPos.x;
    sg_pos_y = sgPos.y;
    const engine::Vector2 sgScale = JSONUtilities::GetVector2FromJson(json, "sg_scale", engine::Vector2{1.0f, 1.0f});
    sg_scale_x = sgScale.x;
    sg_scale_y = sgScale.y;
    sg_animation = JSONUtilities::GetStringFromJson(json, "sg_animation", "idle");
    sg_skin = JSONUtilities::GetStringFromJson(json, "sg_skin", "");
    sg_data_name = JSONUtilities::GetStringFromJson(json, "sg_data_name", sname);
    character_type = JSONUtilities::GetStringFromJson(json, "character_type", "character");
}

// Loads the placements that SetCharacter looks up by character name. It merges into what is
// already there: names in the asset are added or updated, and names absent from it stay.
void UnlockInfoUIBehaviour::CharacterPosition::InitParams() {
    const engine::JSONNode root = ReadAsset(kPositionsAsset);
    if (!root.IsObject()) {
        return;
    }
    const engine::JSONNode positions = root[kPositionsKey];
    if (!positions.IsObject()) {
        engine::Log::Warning("UnlockInfoUIBehaviour: ", kPositionsAsset, " has no \"", kPositionsKey,
                             "\" object; the placements stay as they were");
        return;
    }
    for (const auto& [name, placement] : positions.Children()) {
        // One bad placement costs only itself; the rest are still read.
        if (!placement.IsObject()) {
            engine::Log::Warning("UnlockInfoUIBehaviour: the placement of \"", name, "\" is not an object; left out");
            continue;
        }
        AddNewData(name, placement);
    }
}

void UnlockInfoUIBehaviour::CharacterPosition::AddNewData(const std::string& name, const engine::JSONNode& json) {
    // A known name is updated in place rather than replaced, so the values that Update falls back
    // on are those of the earlier placement.
    const auto found = characterPositionDict.find(name);
    if (found != characterPositionDict.end()) {
        found->second.Update(json);
        return;
    }
    characterPositionDict.emplace(name, CharacterPosition(name, json));
}

// Loads the records that FindData hands out. Entries are checked one by one, so a faulty one is
// logged and left out without stopping the others.
void UnlockInfoUIBehaviour::InitData() {
    const engine::JSONNode root = ReadAsset(kParamsAsset);
    if (!root.IsObject()) {
        return;
    }
    const engine::JSONNode entries = root[kDataKey];
    // The list may be an array or an object. In an object the entry's key serves only to name it
    // in the log; the record is filed under its own sname either way.
    if (!entries.IsArray() && !entries.IsObject()) {
        engine::Log::Warning("UnlockInfoUIBehaviour: ", kParamsAsset, " has no \"", kDataKey,
                             "\" list; the records stay as they were");
        return;
    }
    std::size_t index = 0;
    for (const auto& [key, entry] : entries.Children()) {
        const std::string at = entries.IsArray() ? std::to_string(index) : key;
        // Counted before the check, so that left-out entries take a number too. If the first and
        // third of three entries are faulty, the log names 0 and 2, their places in the asset.
        ++index;
        if (const auto problem = Data::Problem(entry)) {
            engine::Log::Warning("UnlockInfoUIBehaviour: entry ", at, " of \"", kDataKey, "\" left out: ", *problem);
            continue;
        }
        Data data(entry);
        // The key is a copy of its own: moving the record's sname into the key would risk leaving
        // the stored record without its name.
        std::string sname = data.sname;
        // A later entry with the same sname replaces the earlier record as a whole, unlike the
        // placements, which are merged field by field.
        dataDictionary.insert_or_assign(std::move(sname), std::move(data));
    }
}

void UnlockInfoUIBehaviour::ResetStaticParams() { state = State{}; }

// Returns the stored record itself, not a copy, or null for an unknown sname. A change made
// through the pointer reaches everyone who looks the record up later.
UnlockInfoUIBehaviour::Data* UnlockInfoUIBehaviour::FindData(const std::string& sname) {
    const auto found = dataDictionary.find(sname);
    return found != dataDictionary.end() ? &found->second : nullptr;
}

// --- opening ---------------------------------------------------------------------------------------------

UnlockInfoUIBehaviour* UnlockInfoUIBehaviour::WindowFor(const Data& data) {
    UIManager* ui = UIManager::Singleton();
    if (ui == nullptr) {
        engine::Log::Warning("UnlockInfoUIBehaviour: no window registry to show \"", data.sname, "\"");
        return nullptr;
    }
    UnlockInfoUIBehaviour* window = nullptr;
    if (BaseUIBehaviour* named = ui->GetBaseUI(data.windowName)) {
        // A window registered under that name may lack this component; it then counts as not found
        // and the default window takes over.
        window = named->gameObject().GetComponent<UnlockInfoUIBehaviour>();
    }
    if (window == nullptr) {
        // The warning is only for records that asked for another window. For the default name,
        // going on to unlockInfoUI is the ordinary second try.
        if (data.windowName != kDefaultWindowName) {
            engine::Log::Warning("UnlockInfoUIBehaviour: \"", data.sname, "\" names the window \"", data.windowName,
                                 "\", which is not registered with this component; the default window shows it");
        }
        window = ui->unlockInfoUI.Get();
    }
    if (window == nullptr) {
        engine::Log::Warning("UnlockInfoUIBehaviour: no locked-feature window to show \"", data.sname, "\"");
    }
    return window;
}

// Returns false when no window is found, otherwise whatever UIManager's Show answers. The callback
// is kept for the OK button and does not run here.
bool UnlockInfoUIBehaviour::SetAndShowWindow(const Data& data, const std::string& requireText, Action callback,
                                             bool useDescription) {
    UnlockInfoUIBehaviour* window = WindowFor(data);
    if (window == nullptr) {
        return false;
    }
    // The record goes in by value: the caller's may be one of the dictionary's.
    const Data shown = data;
    // Set comes before Show because OnShowStart works from the record and the flag that Set
    // stores. The registry needs no null check below: WindowFor returns a window only when there
    // is one.
    window->Set(shown, requireText, std::move(callback), useDescription);
    return UIManager::Singleton()->Show(window->gameObject().name());
}

// Looks the record up by name and passes it on. An unknown name is logged and gives false, and the
// callback is dropped without being run.
bool UnlockInfoUIBehaviour::SetAndShowWindow(const std::string& sname, const std::string& requireText,
                                             Action callback, bool useDescription) {
    const Data* data = FindData(sname);
    if (data == nullptr) {
        engine::Log::Warning("UnlockInfoUIBehaviour: no record of \"", sname, "\"; its window does not open");
        return false;
    }
    return SetAndShowWindow(*data, requireText, std::move(callback), useDescription);
}

// Tells the player why a building's feature is locked. The feature's window is used when both a
// record and a window exist; otherwise the text flies up from the building, so the message is
// shown in either case.
void UnlockInfoUIBehaviour::ShowLocked(const std::string& sname, const std::string& text,
                                       engine::GameObject& building) {
    const Data* entry = FindData(sname);
    UnlockInfoUIBehaviour* window = entry != nullptr ? WindowFor(*entry) : nullptr;
    if (window == nullptr) {
        MapObjectsManager::InstateFlyingWithOffset(text, building, FarmObjectHelpers::kFlyingFontSize, {});
        return;
    }
    // The record is shared with every other use of the feature's window:
    // this message alone goes without the OK button.
    Data withoutOk = *entry;
    withoutOk.showOkButton = false;
    window->Set(withoutOk, text, {}, true);
    UIManager::Singleton()->Show(window->gameObject().name());
}

// --- the window --------------------------------------------------------------------------------------------

void UnlockInfoUIBehaviour::PreInitialize(BaseUIBehaviour& window) { baseUI = &window; }

void UnlockInfoUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // The body below must run once per component: a second pass would subscribe the handlers
    // again, and one tap on a button would call them twice.
    if (m_Bound) {
        return;
    }
    m_Bound = true;
    // The look is built only when all three references are unset, so a window that was authored
    // even in part keeps its own parts. It has to come before the subscriptions, because okButton
    // may be created in it.
    if (!titleText && !descriptionText && !backgroundImage) {
        BuildLook(window);
    }
    const engine::Ref<UnlockInfoUIBehaviour> self(this);
    if (engine::Button* back = window.backButton.Get()) {
        m_Subscriptions.push_back(WindowBindings::Calls(back->onClick(), self, &UnlockInfoUIBehaviour::Hide));
    }
    if (engine::Button* ok = okButton.Get()) {
        // The binding gets a pointer to the OnOkAction member, not its current value. Set assigns
        // that member anew for each record, while this subscription is made only once.
        m_Subscriptions.push_back(
            WindowBindings::RunsThenHides(ok->onClick(), self, &UnlockInfoUIBehaviour::OnOkAction));
    }
    // These two tie the window's life to this component: OnShowStart begins the change from still
    // picture to figure, and OnHideEnd lets the pictures go.
    m_Subscriptions.push_back(
        WindowBindings::Calls(window.ShowAction, self, &UnlockInfoUIBehaviour::OnShowStart));
    m_Subscriptions.push_back(
        WindowBindings::Calls(window.HideCallback, self, &UnlockInfoUIBehaviour::OnHideEnd));
}

// What the scene's author gives the window when its references are not set:
// the feature's picture as the panel, the title on a ribbon above it, the
// character's area at the panel's top with the requirement on a ribbon across
// its foot, the description on parchment below and the OK button at the bottom.
void UnlockInfoUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject& root = window.gameObject();
    // Without a body child the parts go straight under the window's root.
    engine::GameObject* body = root.FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : root;

    engine::GameObject* panel = parent.CreateChild("Background");
    // The rect is kept in a member because Set changes its height for each record; the normal
    // height is only the start.
    background = BuiltInLook::Place(*panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                                    {kPanelWidth, backgroundHeightNormal});
    backgroundImage = panel->AddComponent<engine::Image>();
    // The panel takes taps, so only the curtain around it closes the window.
    backgroundImage->SetRaycastTarget(true);

    engine::GameObject* characters = panel->CreateChild("CharacterPanel");
    characterPanel = BuiltInLook::Place(*characters, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f},
                                        {kPanelWidth - 40.0f, characterMaskHeightDefault});
    // The mask cuts off what reaches outside the character area, which matters when Set lowers the
    // panel's height while the figure keeps its size.
    characters->AddComponent<engine::RectMask2D>();
    engine::GameObject* still = characters->CreateChild("CharacterImage");
    BuiltInLook::Place(*still, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {360.0f, 420.0f});
    characterImage = still->AddComponent<engine::Image>();
    characterImage->SetRaycastTarget(false);
    // The still and the figure both start inactive; SetCharacter and AfterShow decide which of
    // them is seen.
    still->SetActive(false);
    engine::GameObject* figure = characters->CreateChild("CharacterSkeleton");
    BuiltInLook::Place(*figure, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {360.0f, 420.0f});
    skeletonGraphic = figure->AddComponent<engine::SkeletonGraphic>();
    skeletonGraphic->SetRaycastTarget(false);
    figure->SetActive(false);

    engine::GameObject* titleRibbon = panel->CreateChild("TitleRibbon");
    BuiltInLook::Place(*titleRibbon, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                       {kPanelWidth - 260.0f, 100.0f});
    auto* titleImage = titleRibbon->AddComponent<engine::Image>();
    titleImage->SetColor(kRibbon);
    titleImage->SetRaycastTarget(false);
    titleText = BuiltInLook::AddText(*titleRibbon, "Title", {0.0f, 0.0f}, {kPanelWidth - 300.0f, 84.0f}, 56,
                                     kTitleColour);

    // A child of the character area rather than of the panel, so it stays at that area's foot when
    // Set makes the area shorter.
    engine::GameObject* level = characters->CreateChild("LevelPanel");
    levelPanel = BuiltInLook::Place(*level, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 20.0f}, {640.0f, 76.0f});
    auto* levelImage = level->AddComponent<engine::Image>();
    levelImage->SetColor(kRibbon);
    levelImage->SetRaycastTarget(false);
    levelText = BuiltInLook::AddText(*level, "LevelText", {0.0f, 0.0f}, {600.0f, 64.0f}, 44, kTitleColour);

    engine::GameObject* description = panel->CreateChild("DescriptionPanel");
    descriptionPanel = BuiltInLook::Place(*description, {0.5f, 1.0f}, {0.5f, 1.0f},
                                          {0.0f, descriptionPosYDefault}, {kPanelWidth - 60.0f, 124.0f});
    auto* descriptionImage = description->AddComponent<engine::Image>();
    descriptionImage->SetColor(BuiltInLook::kParchment);
    descriptionImage->SetRaycastTarget(false);
    descriptionText = BuiltInLook::AddText(*description, "Description", {0.0f, 0.0f},
                                           {kPanelWidth - 100.0f, 112.0f}, 38, BuiltInLook::kInk);

    engine::GameObject* button = panel->CreateChild("OkButton");
    BuiltInLook::Place(*button, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 12.0f}, {320.0f, 80.0f});
    auto* buttonImage = button->AddComponent<engine::Image>();
    // Without the button picture, a plain green colour keeps the button visible.
    if (auto sprite = MainManagerAssetLoaders::LoadAsset<engine::Sprite>("Images/Windows/button_green", ".png")) {
        buttonImage->SetSprite(sprite);
        buttonImage->SetType(engine::Image::Type::Sliced);
    } else {
        buttonImage->SetColor(BuiltInLook::kGreen);
    }
    okButton = button->AddComponent<engine::Button>();
    okButtonText =
        BuiltInLook::AddText(*button, "Label", {0.0f, 2.0f}, {296.0f, 64.0f}, 44, {1.0f, 1.0f, 1.0f, 1.0f});
    // Hidden until Set finds showOkButton in a record.
    button->SetActive(false);

    // The window's back button is the cross on the panel's top-right corner.
    if (engine::Button* back = window.backButton.Get()) {
        engine::GameObject& cross = back->gameObject();
        // Moved under the panel so that the cross follows the corner when Set changes the panel's
        // height.
        cross.SetParent(panel);
        BuiltInLook::Place(cross, {1.0f, 1.0f}, {0.5f, 0.5f}, {-36.0f, -36.0f}, {80.0f, 80.0f});
        if (engine::Image* image = cross.GetComponent<engine::Image>()) {
            image->SetColor(kRibbon);
        }
        // A button that already has a text somewhere below it keeps that text and gets no second
        // cross.
        if (cross.GetComponentInChildren<engine::Text>(true) == nullptr) {
            BuiltInLook::AddText(cross, "Cross", {0.0f, 4.0f}, {80.0f, 80.0f}, 52, {1.0f, 1.0f, 1.0f, 1.0f})
                ->SetText("x");
        }
    }
    // The window fades what it collected: the new parts too.
    window.UpdateVisuals();
}

// Fills the window from a record without opening it. Each part is checked for null on its own, so
// a window that lacks, say, a level text still gets the rest.
void UnlockInfoUIBehaviour::Set(const Data& data, const std::string& requireText, Action callback,
                                bool useDescription) {
    if (!baseUI) {
        baseUI = gameObject().GetComponent<BaseUIBehaviour>();
    }
    if (BaseUIBehaviour* window = baseUI.Get()) {
        // Has to come before any part is used: the references read below may be filled only when
        // BuildLook runs during Initialize.
        window->CheckIsInitialized();
    }
    // Kept for OnShowStart, which runs later and has no other way to know which record is on show.
    m_Data = data;
    if (engine::Image* picture = backgroundImage.Get()) {
        // A record without a picture shows the placeholder, as a missing one does.
        picture->SetSprite(data.backgroundImage.empty() ? MainManager::nullSprite()
                                                        : MainManager::LoadSpriteWindowBackground(data.backgroundImage));
    }
    if (engine::Image* still = characterImage.Get()) {
        // Set before SetCharacter is called at the end, because that method looks at this sprite
        // to decide whether the still picture is worth showing.
        still->SetSprite(data.character.empty() ? nullptr : MainManager::LoadSpriteCharacter(data.character));
    }

    if (engine::Text* text = titleText.Get()) {
        TextUtil::SetText(text, LocalizationManager::GetText(data.localeTitle));
    }
    if (engine::Text* text = descriptionText.Get()) {
        TextUtil::SetText(text, LocalizationManager::GetText(data.localeDescription));
    }
    if (engine::Text* text = levelText.Get()) {
        TextUtil::SetText(text, requireText);
    }
    if (engine::Text* text = okButtonText.Get()) {
        TextUtil::SetText(text, LocalizationManager::GetText(data.okButtonText));
    }
    BuiltInLook::SetShown(levelPanel.Get(), data.showLevelPanel);
    BuiltInLook::SetShown(okButton.Get(), data.showOkButton);
    BuiltInLook::SetShown(descriptionPanel.Get(), useDescription);
    // Replaces the callback of the record shown before, also when the new one is empty, so an old
    // action cannot run for a new record.
    OnOkAction = std::move(callback);

    // The button needs room below the description; the short layout is the
    // same without it. Widths stay as authored.
    const bool shortened = data.showOkButton || data.isSmall;
    // The button decides first: a record with both showOkButton and isSmall gets the height with
    // the button.
    const float height = data.showOkButton ? backgroundHeightWithButton
                         : data.isSmall    ? backgroundHeightWithoutButton
                                           : backgroundHeightNormal;
    // The character area loses exactly what the short panel lacks against the normal one. If the
    // short panel were 100 lower, the area would lose 100 too.
    const float maskHeight = shortened
                                 ? backgroundHeightWithoutButton + characterMaskHeightDefault - backgroundHeightNormal
                                 : characterMaskHeightDefault;
    // The description rises by that same difference and so stays just as far below the character
    // area: with 100 less height, its y grows by 100.
    const float descriptionY = shortened
                                   ? backgroundHeightNormal + descriptionPosYDefault - backgroundHeightWithoutButton
                                   : descriptionPosYDefault;
    if (engine::RectTransform* rect = background.Get()) {
        rect->SetSizeDelta({rect->sizeDelta().x, height});
    }
    if (engine::RectTransform* rect = characterPanel.Get()) {
        rect->SetSizeDelta({rect->sizeDelta().x, maskHeight});
    }
    if (engine::RectTransform* rect = descriptionPanel.Get()) {
        rect->SetAnchoredPosition({rect->anchoredPosition().x, descriptionY});
    }

    SetCharacter(data.character);
}

// Prepares either an animated figure with its still picture or the still picture alone. The figure
// needs a placement, a skeleton graphic, a loaded skeleton and the named animation; if one of
// these is missing, the code falls through to the end. The result is left in needStartCoroutine
// for OnShowStart.
void UnlockInfoUIBehaviour::SetCharacter(const std::string& character) {
    engine::Image* still = characterImage.Get();
    engine::SkeletonGraphic* graphic = skeletonGraphic.Get();
    const auto placement = characterPositionDict.find(character);
    if (placement != characterPositionDict.end() && graphic != nullptr) {
        const CharacterPosition& at = placement->second;
        // The asset name joins type and data name. With the defaults from Update, a placement
        // called "fox" loads "character_fox" of type "character".
        const auto skeleton = MainManager::LoadSkeletonDataAsset(at.character_type + "_" + at.sg_data_name,
                                                                 at.character_type, false);
        // A negative duration is taken to mean that the skeleton has no such animation; a length
        // of zero is accepted.
        if (skeleton && engine::SkeletonGraphic::AnimationDuration(*skeleton, at.sg_animation) >= 0.0f) {
            graphic->Clear();
            graphic->SetSkeletonDataAsset(skeleton);
            graphic->SetStartingLoop(true);
            // The figure is held still while it is prepared out of sight; AfterShow releases it
            // once it is visible.
            graphic->SetFreeze(true);
            // Only a change of character sets the animation, skin, scale and position. For the
            // same one as last time those settings are relied on as they were left.
            if (character != lastSkeletonNameId) {
                graphic->SetStartingAnimation(at.sg_animation);
                if (!at.sg_skin.empty()) {
                    graphic->SetInitialSkinName(at.sg_skin);
                }
                graphic->Initialize(true);
                engine::RectTransform* rect = engine::RectTransform::Of(graphic->gameObject());
                rect->SetLocalScale({at.sg_scale_x, at.sg_scale_y, rect->localScale().z});
                rect->SetAnchoredPosition({at.sg_pos_x, at.sg_pos_y});
                lastSkeletonNameId = character;
            } else {
                // Still needed for the same character, because the graphic was cleared above and
                // Hide may have put the empty skeleton in it.
                graphic->Initialize(true);
            }
            if (still != nullptr) {
                // The still is placed afresh each time, at scale 1 and with the placement's
                // position and size, so it does not keep the rect of an earlier character.
                engine::RectTransform* rect = engine::RectTransform::Of(still->gameObject());
                rect->SetLocalScale({1.0f, 1.0f, 1.0f});
                rect->SetAnchoredPosition({static_cast<float>(at.pos_x), static_cast<float>(at.pos_y)});
                rect->SetSizeDelta({static_cast<float>(at.size_x), static_cast<float>(at.size_y)});
            }
            // The still picture stands in first. The figure stays hidden until AfterShow swaps the
            // two.
            BuiltInLook::SetShown(still, true);
            BuiltInLook::SetShown(graphic, false);
            needStartCoroutine = true;
            return;
        }
    }
    // No placement, figure or animation: the still picture alone, where it
    // stands, and only when there is one to show. A figure prepared for an
    // earlier record must not take over this one.
    BuiltInLook::SetShown(graphic, false);
    BuiltInLook::SetShown(still, still != nullptr && still->sprite() != nullptr);
    needStartCoroutine = false;
}

// Runs from the window's ShowAction, so it relies on Set having been called for the record that is
// opening.
void UnlockInfoUIBehaviour::OnShowStart() {
    // The button flag is part of the test because ShowLocked turns it off in its copy: the locked
    // message about the storybook does not mark the lesson as done.
    if (m_Data && m_Data->sname == kStorybookSname && m_Data->showOkButton) {
        if (const auto& info = MainManager::myUserInfo) {
            info->storybook_tutorial = true;
        }
        WWWManager::Singleton().SendUser();
    }
    if (!needStartCoroutine) {
        return;
    }
    // Puts the pair back to its starting state before the delay begins, whatever an earlier run
    // left visible.
    BuiltInLook::SetShown(characterImage.Get(), true);
    BuiltInLook::SetShown(skeletonGraphic.Get(), false);
    // A swap still waiting from an earlier opening is stopped, or it would bring the figure out
    // before this opening's own delay is over.
    if (m_AfterShow.IsValid()) {
        StopRoutine(m_AfterShow);
    }
    m_AfterShow = StartRoutine(AfterShow());
}

engine::Routine UnlockInfoUIBehaviour::AfterShow() {
    co_await engine::WaitForSeconds(kAfterShowDelay);
    // The references are fetched again after the wait rather than held across it, since the
    // objects may have gone in the meantime.
    BuiltInLook::SetShown(characterImage.Get(), false);
    if (engine::SkeletonGraphic* graphic = skeletonGraphic.Get()) {
        // Made active first and then released, so the animation starts moving when the figure can
        // be seen.
        graphic->gameObject().SetActive(true);
        graphic->SetFreeze(false);
    }
}

// The sprites are dropped here and not in Hide, which still shows the still picture while the
// window goes away. The next Set loads them again from its record.
void UnlockInfoUIBehaviour::OnHideEnd() {
    if (engine::Image* picture = backgroundImage.Get()) {
        picture->SetSprite(nullptr);
    }
    if (engine::Image* still = characterImage.Get()) {
        still->SetSprite(nullptr);
    }
}

// Takes the figure down before the window starts to hide, then brings the still picture back if it
// has a sprite. The back button calls this directly, and the OK button's binding does so after
// OnOkAction.
void UnlockInfoUIBehaviour::Hide() {
    if (engine::SkeletonGraphic* graphic = skeletonGraphic.Get(); graphic != nullptr && graphic->skeletonDataAsset()) {
        graphic->Clear();
        // The empty skeleton replaces the figure, but lastSkeletonNameId is left alone, so the
        // same character takes the shorter path in SetCharacter next time.
        graphic->SetSkeletonDataAsset(MainManager::LoadSkeletonDataAsset("character_empty", "character", false));
        graphic->Initialize(true);
    }
    if (engine::Image* still = characterImage.Get()) {
        BuiltInLook::SetShown(still, still->sprite() != nullptr);
    }
    // A second call while the window is already on its way out does not start hiding again.
    if (BaseUIBehaviour* window = baseUI.Get(); window != nullptr && !window->isHiding()) {
        window->Hide();
    }
}
