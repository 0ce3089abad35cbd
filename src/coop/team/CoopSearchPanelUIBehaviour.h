#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "src/coop/team/CoopHouseBehaviour.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine
class ScrollRectUIBehaviour;

// The co-op window's search tab, the first a player without a co-op sees:
// the suggested co-ops ("Coop/list", loaded once a cold start and kept at
// class level), replaced by the results of a text search ("Coop/search")
// until the search is cancelled. Each row shows one co-op and opens its
// details in the my co-op panel.
class CoopSearchPanelUIBehaviour : public engine::Component {
public:
    using CoopPtr = std::shared_ptr<CoopHouseBehaviour::CoopData>;

    // Set when the player's co-op changed under the list (a member joined):
    // the next refresh shows the suggestions from their top.
    static bool& isNeedToScrollToStart() { return state.isNeedToScrollToStart; }
    static bool isListInited() { return state.isListInited; }
    static const std::vector<CoopPtr>& m_ListCoopDatas() { return state.m_ListCoopDatas; }
    static void ResetStaticParams() { state = State{}; }

    void Initialize();
    void Set();
    // Clears the query.
    void Reset();

    void LoadListHandler(const engine::JSONNode& answer);
    void SearchHandler(const engine::JSONNode& answer);
    void UpdateMainScrollRect();
    void UpdateInputFieldButtons();
    // By value: the field's own text it may come from is cleared on the way.
    void UpdateInputFieldButton(std::string value);
    // The apply and cancel buttons.
    void Search();
    void CancelSearch();

    // The rows' co-ops in display order.
    const std::vector<CoopPtr>& mainScrollRectCoopDatas() const { return m_MainScrollRectCoopDatas; }
    // The held search results; none outside a search, empty while one is on its way.
    const std::optional<std::vector<CoopPtr>>& m_SearchCoopDatas() const { return m_SearchResults; }
    bool isLastShowSearchResults() const { return m_IsLastShowSearchResults; }
    const std::string& lastSearchResults() const { return m_LastSearchResults; }

    engine::Ref<engine::InputField> inputField;
    engine::Ref<ScrollRectUIBehaviour> mainScrollRect;
    engine::Ref<engine::Button> applyButton, cancelButton;

private:
    // Asks for the suggestions unless they came or are on their way.
    void LoadListIfNeeded();
    // The suggestions' answer kept at class level, whether or not a panel waits for it.
    static void StoreList(const engine::JSONNode& answer);
    std::string FieldText() const;
    void SetFieldText(const std::string& value);

    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        bool isNeedToScrollToStart = false;
        bool isListInited = false;
        std::vector<CoopPtr> m_ListCoopDatas;
        // The suggestions are asked for at most once at a time.
        bool isListLoading = false;
    };
    static State state;

    std::optional<std::vector<CoopPtr>> m_SearchResults;
    std::vector<CoopPtr> m_MainScrollRectCoopDatas;
    bool m_IsLastShowSearchResults = false;
    std::string m_LastSearchResults;
    // Counts the searches sent; an answer is read only for the last.
    int m_SearchSerial = 0;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
