/*
 * Runs the search tab as a switch between two sources of co-ops: the suggestions held in the
 * static state and the results held in m_SearchResults. Whether that optional has a value is the
 * mode, and it decides which button shows and what an edit of the text does. Both kinds of answer
 * end in UpdateMainScrollRect, which filters the current source into the rows' list and resizes
 * the scroll view. Initialize wires the widgets once, and Set refreshes the tab when it is shown.
 * Callbacks hold a Ref, not a bare pointer, because the panel may be gone when they run.
 */
#include "src/coop/team/CoopSearchPanelUIBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ScrollRectUIBehaviour.h"

CoopSearchPanelUIBehaviour::State CoopSearchPanelUIBehaviour::state;

namespace {

using CoopPtr = CoopSearchPanelUIBehaviour::CoopPtr;

// An answer that is no object, or has no "list", gives an empty vector, so a failed search ends as
// an empty result list, not as the suggestions.
std::vector<CoopPtr> Parsed(const engine::JSONNode& answer) {
    if (!answer.IsObject() || !answer.HasKey("list")) {
        return {};
    }
    return CoopHouseBehaviour::CoopData::ParserArray(answer["list"]);
}

}  // namespace

// A missing field reads as empty text, which makes Search return without sending anything.
std::string CoopSearchPanelUIBehaviour::FieldText() const {
    const engine::InputField* field = inputField.Get();
    return field != nullptr ? field->text() : std::string();
}

void CoopSearchPanelUIBehaviour::SetFieldText(const std::string& value) {
    if (engine::InputField* field = inputField.Get()) {
        // Without notice: the field's own change handler would press cancel again.
        field->SetTextWithoutNotify(value);
        // The silent set above also skips the handler that normally updates the placeholder, so it
        // is done by hand here.
        BuiltInLook::ShowPlaceholder(field, value);
    }
}

void CoopSearchPanelUIBehaviour::StoreList(const engine::JSONNode& answer) {
    state.isListLoading = false;
    // No answer leaves the list empty and unloaded: a later initialisation asks again.
    state.m_ListCoopDatas = Parsed(answer);
    // An object without "list" still counts as loaded, with no suggestions, and is not asked for
    // again.
    state.isListInited = answer.IsObject();
    // The co-op event's data follows the suggested list, loaded or not.
    if (CoopEventBehaviour* pier = CoopEventBehaviour::Pier()) {
        pier->LoadEventData(false);
    }
}

void CoopSearchPanelUIBehaviour::LoadListIfNeeded() {
    if (state.isListInited || state.isListLoading) {
        return;
    }
    // Set before the request goes out, so that an answer delivered at once finds the flag up and
    // StoreList can lower it.
    state.isListLoading = true;
    const engine::Ref<CoopSearchPanelUIBehaviour> self(this);
    WWWManager::Singleton().Coop_List([self](const engine::JSONNode& answer) {
        if (CoopSearchPanelUIBehaviour* panel = self.Get()) {
            panel->LoadListHandler(answer);
            return;
        }
        // The list is the class's: it is kept when the panel went with its scene.
        StoreList(answer);
    });
}

// May be called again: the request and the hint text are repeated as needed, while everything
// after the m_Wired check happens once. Subscribing twice would run Search twice for one press.
void CoopSearchPanelUIBehaviour::Initialize() {
    LoadListIfNeeded();
    if (engine::InputField* field = inputField.Get()) {
        if (engine::GameObject* placeholder = field->gameObject().FindChild("Placeholder")) {
            BuiltInLook::SetText(placeholder->GetComponent<engine::Text>(),
                                 LocalizationManager::GetText("COOP_WINDOW_SEARCH_DEFAULT_TEXT"));
        }
    }
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    const engine::Ref<CoopSearchPanelUIBehaviour> self(this);
    // Uses `this` only while wiring; the stored handler keeps just the Ref and the method to call.
    // A button that is not set is skipped.
    const auto on = [this, self](engine::Button* button, void (CoopSearchPanelUIBehaviour::*action)()) {
        if (button != nullptr) {
            m_Subscriptions.push_back(button->onClick().Subscribe([self, action] {
                if (CoopSearchPanelUIBehaviour* panel = self.Get()) {
                    (panel->*action)();
                }
            }));
        }
    };
    on(applyButton.Get(), &CoopSearchPanelUIBehaviour::Search);
    on(cancelButton.Get(), &CoopSearchPanelUIBehaviour::CancelSearch);
    if (engine::InputField* field = inputField.Get()) {
        m_Subscriptions.push_back(field->onValueChanged().Subscribe([self](const std::string& value) {
            if (CoopSearchPanelUIBehaviour* panel = self.Get()) {
                BuiltInLook::ShowPlaceholder(panel->inputField.Get(), value);
                panel->UpdateInputFieldButton(value);
            }
        }));
    }
    if (ScrollRectUIBehaviour* list = mainScrollRect.Get(); list != nullptr && !list->isInited()) {
        list->Initialize();
    }
    UpdateInputFieldButtons();
}

void CoopSearchPanelUIBehaviour::Set() {
    // A list that failed to come is asked for again when the tab shows.
    LoadListIfNeeded();
    // Must come before the list refresh. With the scroll flag set and a search held, this call
    // cancels the search; the refresh clears the flag, so in the other order the search would stay
    // held while the suggestions show.
    UpdateInputFieldButton(FieldText());
    UpdateMainScrollRect();
    UpdateInputFieldButtons();
}

// The field is cleared without notice, so the last call does what the change handler would: it
// cancels a held search, which brings the suggestions back, and disables the apply button.
void CoopSearchPanelUIBehaviour::Reset() {
    m_LastSearchResults.clear();
    SetFieldText({});
    UpdateInputFieldButton({});
}

// While a search is held the rows stay as they are; the stored suggestions appear when it is
// cancelled.
void CoopSearchPanelUIBehaviour::LoadListHandler(const engine::JSONNode& answer) {
    StoreList(answer);
    // A tab that already shows the suggestions shows them as they came.
    if (gameObject().activeInHierarchy() && !m_SearchResults) {
        UpdateMainScrollRect();
    }
}

void CoopSearchPanelUIBehaviour::Search() {
    const std::string query = FieldText();
    if (query.empty()) {
        return;
    }
    // An empty but present value means a search is under way: the cancel button shows at once,
    // while the old rows stay until the answer comes.
    m_SearchResults.emplace();
    UpdateInputFieldButtons();
    const int serial = ++m_SearchSerial;
    const engine::Ref<CoopSearchPanelUIBehaviour> self(this);
    WWWManager::Singleton().Coop_Search(query, false, {}, 100, false, {}, [self, serial](const engine::JSONNode& answer) {
        CoopSearchPanelUIBehaviour* panel = self.Get();
        // Only the last search's answer is shown: an earlier one would put
        // another query's co-ops under the text now typed.
        if (panel != nullptr && serial == panel->m_SearchSerial) {
            panel->SearchHandler(answer);
        }
    });
}

void CoopSearchPanelUIBehaviour::SearchHandler(const engine::JSONNode& answer) {
    // The search was cancelled (or the query edited) while it was on its
    // way: its results would come back to a list that no longer asks for them.
    if (!m_SearchResults) {
        return;
    }
    // The field still holds the query that was sent, since an edit in between would have cancelled
    // the search. Until this line the string is empty, which UpdateInputFieldButton takes as a
    // reason to cancel.
    m_LastSearchResults = FieldText();
    m_SearchResults = Parsed(answer);
    UpdateMainScrollRect();
    UpdateInputFieldButtons();
}

// The results are dropped first because UpdateInputFieldButton calls back into this method while a
// search is held; with none held, the nested call only disables the apply button for the emptied
// field.
void CoopSearchPanelUIBehaviour::CancelSearch() {
    m_SearchResults.reset();
    m_LastSearchResults.clear();
    UpdateInputFieldButtons();
    SetFieldText({});
    UpdateInputFieldButton(FieldText());
    UpdateMainScrollRect();
}

void CoopSearchPanelUIBehaviour::UpdateMainScrollRect() {
    // A pending scroll to the start forces the suggestions even if results are held.
    const bool results = m_SearchResults.has_value() && !state.isNeedToScrollToStart;
    const std::vector<CoopPtr>& source = results ? *m_SearchResults : state.m_ListCoopDatas;
    const auto& data = CoopHouseBehaviour::data;
    // 0 stands for no co-op here and for no request below; the tests for > 0 keep it from matching
    // an id.
    const int ownCoop = data != nullptr && data->HasCoop() ? data->coopId : 0;
    const auto me = data != nullptr ? data->CurrentCoopUser() : nullptr;
    const int requested = me != nullptr ? me->requestedCoopId() : 0;
    const int level = ProfileManager::level();
    m_MainScrollRectCoopDatas.clear();
    m_MainScrollRectCoopDatas.reserve(source.size());
    CoopPtr first;
    for (const CoopPtr& coop : source) {
        if (coop == nullptr || coop->isRemoved || coop->memberCount() < 1) {
            continue;
        }
        if (ownCoop > 0 && coop->coopId == ownCoop) {
            continue;
        }
        // The level limit hides suggestions only: at level 12 a co-op with minLevel 15 is not
        // suggested, yet a search still lists it.
        if (!results && coop->minLevel > level) {
            continue;
        }
        // The co-op the player has asked to join is held back and put on top after the loop. Only
        // its first occurrence is; a repeat would stay in its place.
        if (requested > 0 && coop->coopId == requested && first == nullptr) {
            first = coop;
            continue;
        }
        m_MainScrollRectCoopDatas.push_back(coop);
    }
    if (first != nullptr) {
        m_MainScrollRectCoopDatas.insert(m_MainScrollRectCoopDatas.begin(), first);
    }
    if (ScrollRectUIBehaviour* list = mainScrollRect.Get()) {
        if (!list->isInited()) {
            list->Initialize();
        }
        const bool before = list->dontScrollToStartOnReset;
        // The scroll position is kept only if the same kind of list was shown last, so going from
        // suggestions to results starts at the top. The list's own setting is put back right after
        // the resize.
        list->dontScrollToStartOnReset = !state.isNeedToScrollToStart && results == m_IsLastShowSearchResults;
        list->realElementsCount(static_cast<int>(m_MainScrollRectCoopDatas.size()));
        list->dontScrollToStartOnReset = before;
    }
    m_IsLastShowSearchResults = results;
    state.isNeedToScrollToStart = false;
}

void CoopSearchPanelUIBehaviour::UpdateInputFieldButtons() {
    BuiltInLook::SetShown(applyButton.Get(), !m_SearchResults.has_value());
    BuiltInLook::SetShown(cancelButton.Get(), m_SearchResults.has_value());
}

void CoopSearchPanelUIBehaviour::UpdateInputFieldButton(std::string value) {
    // Editing the query after a search goes back to the suggestions, the
    // typed text kept; so does a list marked to start again from its top.
    const bool searching = m_SearchResults.has_value();
    // Typing "farms" after results for "farm" cancels the search. CancelSearch empties the field,
    // so the typed text is then restored from the copy in `value`.
    if (searching && (value != m_LastSearchResults || m_LastSearchResults.empty() || state.isNeedToScrollToStart)) {
        CancelSearch();
        SetFieldText(value);
    }
    if (engine::Button* apply = applyButton.Get()) {
        apply->SetInteractable(!value.empty());
    }
}
