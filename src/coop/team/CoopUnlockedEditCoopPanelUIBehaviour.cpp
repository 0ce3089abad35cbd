/*
 * Runs the form that founds a co-op or edits the player's own. Initialize writes the fixed texts
 * and wires the fields and buttons once; Set then picks the mode and fills the form, and a tap on
 * the button leads to Submit. Submit reads the form back and sends a save or, after taking the
 * price, a create, whose answers come back to SaveHandler and CreateHandler. Those update the
 * shared co-op data, the window and the house. The flag m_IsWaitingCreate spans the time from
 * payment to answer and is cross-checked with the request layer, which may drop a create without
 * calling back.
 */
#include "src/coop/team/CoopUnlockedEditCoopPanelUIBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/team/CoopTeamHelpers.h"
#include "src/coop/team/CoopUnlockedMyCoopPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/InputRangeUIBehaviour.h"

namespace {

using Info = CoopHouseBehaviour::Info;

using coop_team::Window;

// Looked up anew at each use, since the window may be gone by the time an answer arrives; null
// then means there is nothing to update.
CoopUnlockedMyCoopPanelUIBehaviour* MyCoopPanel() {
    CoopUnlockedUIBehaviour* window = Window();
    return window != nullptr ? window->myCoopPanel.Get() : nullptr;
}

void SetMyCoopLoading(bool loading) {
    if (CoopUnlockedMyCoopPanelUIBehaviour* panel = MyCoopPanel()) {
        panel->SetLoadingStatus(loading);
    }
}

// The built-in configuration stands in while none is installed.
const Info& Config() {
    // Built once and kept for the whole run, so the returned reference stays valid when no
    // configuration is installed.
    static const Info fallback;
    const auto& info = CoopHouseBehaviour::info();
    return info ? *info : fallback;
}

void SetText(engine::Text* text, const char* key) { BuiltInLook::SetText(text, LocalizationManager::GetText(key)); }

void SetField(engine::InputField* field, const std::string& value) {
    if (field != nullptr) {
        field->SetText(value);
        // The hint is set here as well, so it is right whether or not SetText raises the field's
        // change event.
        BuiltInLook::ShowPlaceholder(field, value);
    }
}

// A missing field reads as empty text, which keeps the submit button off in UpdateButton.
std::string FieldText(const engine::InputField* field) { return field != nullptr ? field->text() : std::string(); }

// A missing selector reads as 0, the first entry of a list, so Submit can still go on without it.
int Value(const InputRangeUIBehaviour* range) { return range != nullptr ? range->inputValue() : 0; }

// The selectors follow the configuration in force: its level range, its
// languages and admission types (the settings of "Coop/get" may come after
// the window was first built).
void ApplyRanges(InputRangeUIBehaviour* level, InputRangeUIBehaviour* language, InputRangeUIBehaviour* type,
                 InputRangeUIBehaviour* logo) {
    const Info& config = Config();
    // The range is set again only when a bound differs, so a repeated call with the same
    // configuration leaves the selector alone.
    if (level != nullptr && (level->min() != config.lvl || level->max() != config.lvl_limit)) {
        level->Set(config.lvl, config.lvl_limit);
    }
    // The titles' count gives the expected range: three titles mean 0 to 2. A selector that
    // already has these bounds is left as it is.
    const auto keys = [](InputRangeUIBehaviour* range, std::vector<std::string> titles) {
        if (range != nullptr && (range->max() != static_cast<int>(titles.size()) - 1 || range->min() != 0)) {
            range->SetKeys(std::move(titles));
        }
    };
    keys(language, CoopHouseBehaviour::Language::allLocalTitles());
    keys(type, CoopHouseBehaviour::InviteType::allLocalTitles());
    if (logo != nullptr && logo->max() != CoopHouseBehaviour::CoopIcon::kCount - 1) {
        logo->SetIcons(CoopHouseBehaviour::CoopIcon::allLocalTitles());
    }
}

}  // namespace

// May be called repeatedly: the texts and the price are refreshed each time, while the part below
// the m_Wired check runs once. The widget fields must be filled before the first call, because a
// button or field set later would get no handler.
void CoopUnlockedEditCoopPanelUIBehaviour::Initialize() {
    SetText(titleText.Get(), "COOP_WINDOW_CREATE_COOP_TITLE");
    SetText(descText.Get(), "COOP_WINDOW_CREATE_COOP_DESC");
    SetText(titleTextLabel.Get(), "COOP_WINDOW_CREATE_NAME_LABEL");
    SetText(descTextLabel.Get(), "COOP_WINDOW_CREATE_DESCR_LABEL");
    SetText(languageText.Get(), "COOP_WINDOW_CREATE_COOP_LANGUAGE");
    SetText(typeText.Get(), "COOP_WINDOW_CREATE_COOP_TYPE");
    SetText(lvlText.Get(), "COOP_WINDOW_CREATE_COOP_LEVEL");
    BuiltInLook::SetText(priceText.Get(), std::to_string(Config().createCost));
    // Without this stop a second call would subscribe the handlers again, and one tap would call
    // Submit twice.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    // The selectors are initialized before ApplyRanges gives them their bounds and titles.
    for (InputRangeUIBehaviour* range :
         {minLevelInputRange.Get(), languageInputRange.Get(), typeInputRange.Get(), logoInputRange.Get()}) {
        if (range != nullptr) {
            range->Initialize();
        }
    }
    ApplyRanges(minLevelInputRange.Get(), languageInputRange.Get(), typeInputRange.Get(), logoInputRange.Get());
    const engine::Ref<CoopUnlockedEditCoopPanelUIBehaviour> self(this);
    for (engine::InputField* field : {coopTitleInputField.Get(), coopDescriptionInputField.Get()}) {
        if (field == nullptr) {
            continue;
        }
        // Each handler holds its own field, so typing a title changes the title's hint and not the
        // description's.
        const engine::Ref<engine::InputField> typed(field);
        m_Subscriptions.push_back(field->onValueChanged().Subscribe([self, typed](const std::string& value) {
            BuiltInLook::ShowPlaceholder(typed.Get(), value);
            // The panel is asked for at the time of the event, and a handler that outlives it does
            // nothing. The server callbacks in Submit follow the same pattern.
            if (CoopUnlockedEditCoopPanelUIBehaviour* panel = self.Get()) {
                panel->UpdateButton(value);
            }
        }));
    }
    if (engine::Button* submit = button.Get()) {
        m_Subscriptions.push_back(submit->onClick().Subscribe([self] {
            if (CoopUnlockedEditCoopPanelUIBehaviour* panel = self.Get()) {
                panel->Submit();
            }
        }));
    }
    if (engine::Button* back = backButton.Get()) {
        m_Subscriptions.push_back(back->onClick().Subscribe([] {
            if (CoopUnlockedUIBehaviour* window = Window()) {
                window->ReturnFromEditCoopPanel();
            }
        }));
    }
}

// Fills the form afresh, dropping whatever was typed before. The mode chosen here also decides
// what the next Submit sends.
void CoopUnlockedEditCoopPanelUIBehaviour::Set(const CoopPtr& coopData) {
    m_IsEdit = coopData != nullptr;
    ReleaseGivenUpCreate();
    // The ranges come before the values, as the configuration may have changed since Initialize; a
    // stored level or index is then set against the bounds now in force.
    ApplyRanges(minLevelInputRange.Get(), languageInputRange.Get(), typeInputRange.Get(), logoInputRange.Get());
    const Info& config = Config();
    BuiltInLook::SetText(priceText.Get(), std::to_string(config.createCost));
    SetField(coopTitleInputField.Get(), m_IsEdit ? coopData->title : std::string());
    SetField(coopDescriptionInputField.Get(), m_IsEdit ? coopData->description : std::string());
    if (InputRangeUIBehaviour* level = minLevelInputRange.Get()) {
        level->SetInputValue(m_IsEdit ? coopData->minLevel : config.lvl);
    }
    // The co-op stores a short name and the selector an index, so the name is looked up in the
    // list. A new co-op, or one without a language, starts at entry 0; the admission type below
    // works the same way.
    if (InputRangeUIBehaviour* language = languageInputRange.Get()) {
        language->SetInputValue(m_IsEdit && coopData->language
                                    ? CoopHouseBehaviour::Language::GetIndexBySname(coopData->language->sname)
                                    : 0);
    }
    if (InputRangeUIBehaviour* type = typeInputRange.Get()) {
        type->SetInputValue(m_IsEdit && coopData->inviteType
                                ? CoopHouseBehaviour::InviteType::GetIndexBySname(coopData->inviteType->sname)
                                : 0);
    }
    // A new co-op starts with a random logo, which the player can change; an edited one shows its
    // own.
    if (InputRangeUIBehaviour* logo = logoInputRange.Get()) {
        logo->SetInputValue(m_IsEdit ? coopData->logo.localTitleIndex()
                                     : engine::Random::Range(0, CoopHouseBehaviour::CoopIcon::kCount));
    }
    // The way back leads out of editing, so it is hidden while creating; the price is the reverse,
    // since a save costs nothing.
    BuiltInLook::SetShown(backButton.Get(), m_IsEdit);
    SetText(buttonText.Get(),
            m_IsEdit ? "COOP_WINDOW_CREATE_COOP_SAVE_BUTTON" : "COOP_WINDOW_CREATE_COOP_CREATE_BUTTON_TEXT");
    BuiltInLook::SetShown(priceText.Get(), !m_IsEdit);
    BuiltInLook::SetShown(priceImage.Get(), !m_IsEdit);
    // Comes last because it reads the fields filled above: an empty create form starts with the
    // button off.
    UpdateButton();
}

// The argument is ignored. One field's new value says nothing about the other, so both are read
// again: a title with an empty description leaves the button off.
void CoopUnlockedEditCoopPanelUIBehaviour::UpdateButton(const std::string&) {
    if (engine::Button* submit = button.Get()) {
        submit->SetInteractable(!FieldText(coopTitleInputField.Get()).empty() &&
                                !FieldText(coopDescriptionInputField.Get()).empty());
    }
}

// Checks the choices before anything is paid or sent, then takes the save or the create path by
// the mode that Set stored.
void CoopUnlockedEditCoopPanelUIBehaviour::Submit() {
    const auto& languages = CoopHouseBehaviour::Language::languageList;
    const auto& types = CoopHouseBehaviour::InviteType::typeList;
    const int typeIndex = Value(typeInputRange.Get());
    const int languageIndex = Value(languageInputRange.Get());
    const int logoIndex = Value(logoInputRange.Get());
    // The type and language indexes are used on vectors below, so they must lie inside them; with
    // an empty list no index passes and the tap does nothing. The logo may also be -1.
    if (typeIndex < 0 || typeIndex >= static_cast<int>(types.size()) || languageIndex < 0 ||
        languageIndex >= static_cast<int>(languages.size()) || logoIndex < -1 ||
        logoIndex >= CoopHouseBehaviour::CoopIcon::kCount) {
        return;
    }
    const std::string title = FieldText(coopTitleInputField.Get());
    const std::string description = FieldText(coopDescriptionInputField.Get());
    // The short names are sent, not the translated titles, and Set finds the entries again by
    // these same names.
    const std::string type = types[static_cast<std::size_t>(typeIndex)]->sname;
    const std::string language = languages[static_cast<std::size_t>(languageIndex)]->sname;
    // The lookup is asked for one more than the selector's value: choice 0 asks for 1, and the -1
    // let through above asks for 0.
    const std::string logo = CoopHouseBehaviour::CoopIcon::GetByIndex(logoIndex + 1).localeTitle;
    const int level = Value(minLevelInputRange.Get());
    const engine::Ref<CoopUnlockedEditCoopPanelUIBehaviour> self(this);
    if (m_IsEdit) {
        // One save at a time, as one create: a second tap while the first
        // is on its way (or waits to be resent) sends nothing, and nothing
        // is told to the co-op twice.
        if (WWWManager::Coop_IsSaveOnItsWay()) {
            return;
        }
        const auto& data = CoopHouseBehaviour::data;
        const int coopId = data != nullptr ? data->coopId : 0;
        WWWManager::Singleton().Coop_SaveNewInfo(coopId, title, description, type, language, logo, level,
                                                 [self](const engine::JSONNode& answer) {
                                                     if (CoopUnlockedEditCoopPanelUIBehaviour* panel = self.Get()) {
                                                         panel->SaveHandler(answer);
                                                     }
                                                 });
        return;
    }
    // The price leaves the wallet before the request goes, so a second tap
    // while it is on its way would pay twice: it sends nothing.
    ReleaseGivenUpCreate();
    // After the release above, a flag still set means the request layer does hold a create, so
    // this tap must not pay again.
    if (m_IsWaitingCreate) {
        return;
    }
    const int price = Config().createCost;
    // The waiting flag is not yet set here, so a player short of coins can come back and tap
    // again.
    if (!ProfileManager::TryTakeItem("coins", price, true)) {
        // The bank opens for the coins missing; the curtain stays for it.
        MainManager::block_curtain_hide = true;
        if (CoopUnlockedUIBehaviour* window = Window()) {
            if (BaseUIBehaviour* base = window->baseUI.Get()) {
                base->Hide();
            }
        }
        return;
    }
    // Set before the request is handed over. Were it set afterwards, a callback that ran at once
    // would have its reset overwritten, and the button would stay blocked.
    m_IsWaitingCreate = true;
    SetMyCoopLoading(true);
    // A create that founded nothing has the request layer read the wallet
    // again; here it only frees the button and the placeholder.
    WWWManager::Singleton().Coop_Create(
        title, description, type, language, logo, level,
        [self](const engine::JSONNode& answer) {
            if (CoopUnlockedEditCoopPanelUIBehaviour* panel = self.Get()) {
                panel->CreateHandler(answer);
            }
        },
        [self] {
            if (CoopUnlockedEditCoopPanelUIBehaviour* panel = self.Get()) {
                panel->CreateEnded();
            }
        });
}

// An answer that is no object, or has no "coop" object, gives 0. With {"coop": {"id": 57}} the
// result is 57, and CreateHandler takes 0 or less as nothing founded.
int CoopUnlockedEditCoopPanelUIBehaviour::FoundedCoopId(const engine::JSONNode& answer) {
    const engine::JSONNode record = answer.IsObject() ? answer["coop"] : engine::JSONNode();
    return record.IsObject() ? record["id"].AsInt() : 0;
}

// Both conditions are needed: the flag alone may outlast a create that the request layer has
// dropped, until ReleaseGivenUpCreate clears it.
bool CoopUnlockedEditCoopPanelUIBehaviour::isWaitingCreate() const {
    return m_IsWaitingCreate && WWWManager::Coop_IsCreateOnItsWay();
}

void CoopUnlockedEditCoopPanelUIBehaviour::CreateEnded() {
    m_IsWaitingCreate = false;
    SetMyCoopLoading(false);
}

// Called when the form opens and before a new create, the two moments at which a stale flag would
// matter.
void CoopUnlockedEditCoopPanelUIBehaviour::ReleaseGivenUpCreate() {
    // A create given up at its send limit never calls back: once the request
    // layer no longer holds it, the button takes taps again.
    if (m_IsWaitingCreate && !WWWManager::Coop_IsCreateOnItsWay()) {
        CreateEnded();
    }
}

// Takes over the new co-op in order: its record, the player's membership, then the window, house
// and event that depend on them.
void CoopUnlockedEditCoopPanelUIBehaviour::CreateHandler(const engine::JSONNode& answer) {
    const int coopId = FoundedCoopId(answer);
    if (coopId <= 0) {
        CreateEnded();
        return;
    }
    // A positive id has already proved that the answer is an object with a "coop" object in it.
    const engine::JSONNode record = answer["coop"];
    // The flag alone is cleared, not through CreateEnded, because the my co-op tab keeps its
    // placeholder until the record is loaded.
    m_IsWaitingCreate = false;
    const CoopPtr coop = CoopHouseBehaviour::CoopData::GetCoopData(coopId, record);
    CoopHouseBehaviour::UpdateProfileData(answer);
    // Read after UpdateProfileData, so the sync works on the data as that call left it.
    if (const auto& data = CoopHouseBehaviour::data) {
        data->SyncFromCoopUser();
    }
    if (CoopUnlockedUIBehaviour* window = Window()) {
        window->ReturnFromCreateCoopPanel();
    }
    if (CoopHouseBehaviour* house = CoopHouseBehaviour::House()) {
        house->UpdateHouseState();
    }
    if (CoopEventBehaviour* pier = CoopEventBehaviour::Pier()) {
        pier->LoadEventData(true);
    }
    SetMyCoopLoading(true);
    // The placeholder stands until the co-op's own record is read (the
    // membership's change of co-op asks for it).
    if (coop != nullptr) {
        coop->CheckToLoadDataAndCallback(
            [coopId] {
                // The callback carries just the id and looks the panel up when it runs, since the
                // window may have closed meanwhile. The list is filled before the placeholder
                // goes, so the old content does not show in between.
                if (CoopUnlockedMyCoopPanelUIBehaviour* panel = MyCoopPanel()) {
                    panel->UpdateList(coopId, false);
                    panel->SetLoadingStatus(false);
                }
            },
            false, false);
    }
    WWWManager::Singleton().PreloadCoopEventData(nullptr, false, false);
    // Config() would hide a missing configuration behind its fallback, so the installed one is
    // tested directly here.
    if (CoopHouseBehaviour::info()) {
        CoopHouseBehaviour::Info::SetTaskJoinCoop();
    }
    CoopHouseBehaviour::Data::JoinToCoop();
}

void CoopUnlockedEditCoopPanelUIBehaviour::SaveHandler(const engine::JSONNode& answer) {
    const auto& data = CoopHouseBehaviour::data;
    const int coopId = data != nullptr ? data->coopId : 0;
    // The local co-op is changed only by a record in the answer; without one, its values stay as
    // they were.
    if (answer.IsObject() && answer["coop"].IsObject() && data != nullptr) {
        if (const CoopPtr coop = data->CurrentCoop()) {
            coop->UpdateParams(answer["coop"]);
        }
    }
    // The window and the house are refreshed after UpdateParams, so what they read from the co-op
    // is already the saved state.
    if (CoopUnlockedUIBehaviour* window = Window()) {
        window->ReturnFromEditCoopPanel();
    }
    if (CoopHouseBehaviour* house = CoopHouseBehaviour::House()) {
        house->UpdateHouseState();
    }
    CoopHouseBehaviour::SendCommand("update_coop_info", {std::to_string(coopId)});
}
