/*
 * Lays out the league status panel from a configured layout and the player's current co-op.
 * InitParams parses the layout into a static state shared by all panels, and Set applies it: the
 * co-op's league gives an index, and the Settings methods use that index to pick a position, size,
 * rotation or picture from parallel lists. The layout's show type decides whether boat, logo or
 * league picture is used. InitParams has to run before Set for the layout to take effect; without
 * it Set writes only the league's title.
 */
#include "src/coop/event/CoopEventLeagueStatusPanelUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventDerbyAnimatedElementUIBehaviour.h"
#include "src/coop/team/CoopData.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopLeague.h"
#include "src/coop/team/CoopMembership.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"

CoopEventLeagueStatusPanelUIBehaviour::State CoopEventLeagueStatusPanelUIBehaviour::state;

namespace {

using Settings = CoopEventLeagueStatusPanelUIBehaviour::Settings;
using ShowType = CoopEventLeagueStatusPanelUIBehaviour::ShipAndLogoShowType;

// An entry that is not an array of at least two numbers becomes a default vector instead of being
// dropped, because the index in the list is the league. In [[1,2],[5],[3,4]] the third pair stays
// at index 2. A node that is no array gives an empty list, which later leaves the object where it
// is.
std::vector<engine::Vector2> Vector2List(const engine::JSONNode& node) {
    std::vector<engine::Vector2> list;
    if (!node.IsArray()) {
        return list;
    }
    for (std::size_t i = 0; i < node.Count(); ++i) {
        const engine::JSONNode entry = node[i];
        const bool whole = entry.IsArray() && entry.Count() >= 2;
        list.push_back(whole ? engine::Vector2{entry[0].AsFloat(), entry[1].AsFloat()} : engine::Vector2{});
    }
    return list;
}

// Same rule as Vector2List, with three numbers needed per entry.
std::vector<engine::Vector3> Vector3List(const engine::JSONNode& node) {
    std::vector<engine::Vector3> list;
    if (!node.IsArray()) {
        return list;
    }
    for (std::size_t i = 0; i < node.Count(); ++i) {
        const engine::JSONNode entry = node[i];
        const bool whole = entry.IsArray() && entry.Count() >= 3;
        list.push_back(whole ? engine::Vector3{entry[0].AsFloat(), entry[1].AsFloat(), entry[2].AsFloat()}
                             : engine::Vector3{});
    }
    return list;
}

// A missing, non-text or unknown value falls through to ShipAndLogo. The match is exact, including
// case.
ShowType ShowTypeOf(const engine::JSONNode& node) {
    const std::string value = node.IsString() ? node.Value() : std::string();
    if (value == "logo") {
        return ShowType::Logo;
    }
    if (value == "ship") {
        return ShowType::Ship;
    }
    if (value == "logo_and_image") {
        return ShowType::ImageAndLogo;
    }
    return ShowType::ShipAndLogo;
}

// Missing and null nodes both give an empty text, which Set takes as "no suffix".
std::string NodeText(const engine::JSONNode& node) {
    return node.Exists() && !node.IsNull() ? node.Value() : std::string();
}

// Every lookup by league goes through this bounds check: null means the layout has nothing for
// that league, and a negative index is a valid way to ask for nothing. The pointer leads into the
// list, so it holds only as long as the list is unchanged.
template <typename T>
const T* Entry(const std::vector<T>& list, int league) {
    return league >= 0 && league < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(league)] : nullptr;
}

// A league beyond the end of the list keeps the present position: with two entries, indexes 0 and
// 1 move the object and index 2 leaves it alone.
void Position(engine::RectTransform* rect, const std::vector<engine::Vector2>& list, int league) {
    if (const engine::Vector2* p = Entry(list, league); rect != nullptr && p != nullptr) {
        rect->SetAnchoredPosition(*p);
    }
}

void Size(engine::RectTransform* rect, const std::vector<engine::Vector2>& list, int league) {
    if (const engine::Vector2* s = Entry(list, league); rect != nullptr && s != nullptr) {
        rect->SetSizeDelta(*s);
    }
}

void ShowIcon(engine::Image* image, const std::string& name) {
    if (image != nullptr) {
        image->SetSprite(MainManagerSprites::LoadSpriteIcon(name));
        image->SetPreserveAspect(true);
    }
}

}  // namespace

Settings::Settings(const engine::JSONNode& jsonNode)
    : backgroundImage(jsonNode["background_image"]),
      titleText(jsonNode["title_text"]),
      titlePanel(jsonNode["title_panel"]),
      shipAndLogoShowType(ShowTypeOf(jsonNode["ship_and_logo_show_type"])),
      logoSuffix(NodeText(jsonNode["logo_suffix"])),
      logoSignSuffix(NodeText(jsonNode["logo_sign_suffix"])),
      logoBottomSuffix(NodeText(jsonNode["logo_bottom_suffix"])),
      shipPositionList(Vector2List(jsonNode["ship_pos_list"])),
      logoPositionList(Vector2List(jsonNode["logo_pos_list"])),
      logoSizeList(Vector2List(jsonNode["logo_size_list"])),
      logoRotationList(Vector3List(jsonNode["logo_rot_list"])),
      logoSignPositionList(Vector2List(jsonNode["logo_sign_pos_list"])),
      logoSignSizeList(Vector2List(jsonNode["logo_sign_size_list"])),
      logoBottomPositionList(Vector2List(jsonNode["logo_bottom_pos_list"])),
      logoBottomSizeList(Vector2List(jsonNode["logo_bottom_size_list"])) {
    // Taken as an array or an object; for an object the keys are ignored and the order of the
    // children alone decides which league a picture belongs to.
    const engine::JSONNode images = jsonNode["current_league_image_list"];
    if (images.IsArray() || images.IsObject()) {
        for (const auto& [key, child] : images.Children()) {
            currentLeagueImageList.emplace_back(child);
        }
    }
}

void Settings::SetShip(engine::RectTransform* ship, int league) const { Position(ship, shipPositionList, league); }

// The lists are looked up one by one, so a layout may leave out some of them and the matching
// property stays as it was. Only the logo is rotated; sign and bottom turn with it where they are
// its children.
void Settings::SetLogo(engine::RectTransform* logo, engine::RectTransform* logoSign, engine::RectTransform* logoBottom,
                       int league) const {
    Position(logo, logoPositionList, league);
    Size(logo, logoSizeList, league);
    if (const engine::Vector3* r = Entry(logoRotationList, league); logo != nullptr && r != nullptr) {
        logo->SetLocalEulerAngles(*r);
    }
    Position(logoSign, logoSignPositionList, league);
    Size(logoSign, logoSignSizeList, league);
    Position(logoBottom, logoBottomPositionList, league);
    Size(logoBottom, logoBottomSizeList, league);
}

// Also the way to switch the picture off: without an entry for the league the image is disabled,
// which is why Set passes -1 in the modes that do not use it.
void Settings::SetCurrentLeagueImage(engine::Image* image, int league) const {
    if (image == nullptr) {
        return;
    }
    const ConfigData::UIImageElementConfig* entry = Entry(currentLeagueImageList, league);
    image->SetEnabled(entry != nullptr);
    if (entry != nullptr) {
        entry->Apply(image);
    }
}

// A config without these parameters leaves the earlier layout in force; only ResetStaticParams
// clears it. Each successful call builds a new Settings object and does not merge it with the old
// one.
void CoopEventLeagueStatusPanelUIBehaviour::InitParams(const engine::JSONNode& config) {
    const engine::JSONNode params = config["outmap_coop_event"]["league_panel_params"];
    if (config.Exists() && params.Exists() && !params.IsNull()) {
        state.settings = std::make_shared<Settings>(params);
    }
}

void CoopEventLeagueStatusPanelUIBehaviour::ResetStaticParams() { state = State{}; }

// Needs both a layout and a co-op for the placement part; the title at the end needs only a
// league. It can be called again at any time, as it reads the shared data afresh.
void CoopEventLeagueStatusPanelUIBehaviour::Set() {
    const auto& membership = CoopHouseBehaviour::data;
    const CoopHouseBehaviour::CoopDataPtr coop = membership != nullptr ? membership->CurrentCoop() : nullptr;
    const CoopHouseBehaviour::CoopLeague::Ptr league = coop != nullptr ? coop->league : nullptr;
    // Serves as a zero-based index into the layout's lists.
    const int pos = CoopHouseBehaviour::CoopLeague::PositionOf(league.get());
    // Without a co-op there is no logo to place: the panel keeps its layout
    // and shows no league.
    if (const Settings* layout = state.settings.get(); layout != nullptr && coop != nullptr) {
        layout->backgroundImage.Apply(background.Get());
        layout->titleText.Apply(leagueText.Get());
        layout->titlePanel.Apply(leagueTextPanel.Get());
        // The logo's title is the stem of the icon names: the suffixes are appended to it as they
        // are, so any separator has to be part of the suffix. It also chooses the boat below.
        const std::string name = coop->logo.localeTitle;
        ShowIcon(coopImage.Get(), name + layout->logoSuffix);
        // An empty suffix for the sign or the bottom leaves that image untouched, while an empty
        // logo suffix loads the icon under the bare title.
        if (!layout->logoSignSuffix.empty()) {
            ShowIcon(coopSignImage.Get(), name + layout->logoSignSuffix);
        }
        if (!layout->logoBottomSuffix.empty()) {
            ShowIcon(coopBottomImage.Get(), name + layout->logoBottomSuffix);
        }
        engine::RectTransform* logo = coopIconObject.Get();
        engine::RectTransform* sign = coopIconSignObject.Get();
        engine::RectTransform* bottom = coopIconBottomObject.Get();
        switch (layout->shipAndLogoShowType) {
            case ShowType::ImageAndLogo:
                HideShips();
                layout->SetLogo(logo, sign, bottom, pos);
                layout->SetCurrentLeagueImage(currentLeagueImage.Get(), pos);
                break;
            case ShowType::Ship:
                layout->SetShip(boatObject.Get(), pos);
                // Switching off the logo object also hides the sign and bottom placed under it.
                if (logo != nullptr) {
                    logo->gameObject().SetActive(false);
                }
                layout->SetCurrentLeagueImage(currentLeagueImage.Get(), -1);
                UpdateBoatByCoopFlag(name);
                break;
            case ShowType::Logo:
                HideShips();
                layout->SetLogo(logo, sign, bottom, pos);
                layout->SetCurrentLeagueImage(currentLeagueImage.Get(), -1);
                break;
            case ShowType::ShipAndLogo:
                layout->SetShip(boatObject.Get(), pos);
                layout->SetLogo(logo, sign, bottom, pos);
                layout->SetCurrentLeagueImage(currentLeagueImage.Get(), -1);
                UpdateBoatByCoopFlag(name);
                break;
        }
    }
    // Comes after titleText is applied, so the league's own title is the last text written.
    if (league != nullptr) {
        BuiltInLook::SetText(leagueText.Get(), league->title);
    }
}

// Hides the four league marks as well as the boat; parts the panel does not have are skipped.
void CoopEventLeagueStatusPanelUIBehaviour::HideShips() {
    for (engine::RectTransform* mark : {leagueShip1.Get(), leagueShip2.Get(), leagueShip3.Get(), leagueShip4.Get(),
                                        boatObject.Get()}) {
        if (mark != nullptr) {
            mark->gameObject().SetActive(false);
        }
    }
}

void CoopEventLeagueStatusPanelUIBehaviour::UpdateBoatByCoopFlag(const std::string& clan_logo) {
    // Boat numbers start at 1. A number outside the list, such as 0, or 9 with eight boats, falls
    // back to boat 1, so a logo without a boat of its own still gets one.
    int colour = CoopEventDerbyAnimatedElementUIBehaviour::BoatNumberForLogo(clan_logo);
    if (colour < 1 || colour > static_cast<int>(boats.size())) {
        colour = 1;
    }
    for (std::size_t i = 0; i < boats.size(); ++i) {
        if (engine::Image* boat = boats[i].Get()) {
            // Number 3 activates index 2 and deactivates the rest, which also clears the boat of
            // an earlier logo.
            boat->gameObject().SetActive(static_cast<int>(i) + 1 == colour);
        }
    }
}

// The league counts from 1 here, unlike the zero-based index the Settings methods take. Anything
// outside 1 to 4 uses the first mark, and if the chosen mark is missing neither boat nor logo
// moves.
void CoopEventLeagueStatusPanelUIBehaviour::UpdateCoopPosition(int league) {
    engine::RectTransform* marks[] = {leagueShip1.Get(), leagueShip2.Get(), leagueShip3.Get(), leagueShip4.Get()};
    engine::RectTransform* mark = league >= 1 && league <= 4 ? marks[league - 1] : marks[0];
    if (mark == nullptr) {
        return;
    }
    const engine::Vector2 p = mark->anchoredPosition();
    if (engine::RectTransform* boat = boatObject.Get()) {
        boat->SetAnchoredPosition(p);
    }
    if (engine::RectTransform* logo = coopIconObject.Get()) {
        // The logo takes the mark's x, but its y is half the mark's y less 6: a mark at 70 gives
        // 29, one at -110 gives -61. The logo therefore climbs half as steeply as the marks.
        logo->SetAnchoredPosition({p.x, (p.y - 126.0f + 114.0f) * 0.5f});
    }
}
