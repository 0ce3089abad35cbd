#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/data/JSONNode.h"
#include "src/services/CompositeFormat.h"

// The one table of display texts and the current language. All state is
// class-level and main-thread only. The table starts from a built-in text
// asset of the device language (so the preloader can speak before any
// request) and is replaced whole by the server's table once the game settings
// are in. A language change always goes through a restart.
//
// Null texts: a lookup whose formatting fails, an unknown language title and
// an achievement of an unknown category give "no text". The *OrNull forms
// return that as nullopt; GetText and the other plain forms give "" for it,
// which is how every text widget shows it.
class LocalizationManager {
public:
    using Arg = CompositeFormat::Arg;

    // The stored-settings key of the chosen language.
    static constexpr std::string_view KEY = "lang";
    // Offered when the game settings carry no language list; also the set of
    // languages with a built-in table.
    static constexpr std::array<std::string_view, 10> LOCAL_LANG_SNAMES = {
        "ENGLISH", "GERMAN", "FRENCH", "ITALIAN", "RUSSIAN", "SPANISH", "PORTUGUESE", "JAPANESE", "KOREAN",
        "CHINESETRADITIONAL"};

private:
    // The class-level state, as a fresh process has it; ResetStaticParams
    // replaces it whole.
    struct State {
        std::map<std::string, std::string, std::less<>> texts;
        std::string m_LangSname;
    };
    static State state;

public:
    // Short name of the current language, sent as "lang" with every request;
    // empty until UpdateLang or Initialize(null) ran.
    static inline std::string& m_LangSname = state.m_LangSname;

    // --- language ---------------------------------------------------------
    static const std::string& LangSname() { return m_LangSname; }
    // The game settings' language list when present and non-empty, else the
    // built-in list. Entries that are not plain upper-case names (letters,
    // digits, "_") are left out: the name travels in every request's query.
    static std::vector<std::string> LangSnames();
    // Position of the current language in LangSnames, -1 when absent.
    static int LangIndex();
    static std::optional<std::string> GetLanguageTitle(std::string_view sname);
    static std::optional<std::string> LangTitle();
    // Japanese and Korean only; traditional Chinese is not.
    static bool isCJKLang();
    // The stored "lang" (the device language when none is stored) if it is
    // offered, else the first offered language.
    static std::string SystemLangSname();
    static void UpdateLang();

    // --- tables -------------------------------------------------------------
    // A new empty table; with a node, the server's table is merged into it
    // (the language stays); without one, the language is chosen again and its
    // built-in table loaded (falling back to the first offered language's).
    static void Initialize(const engine::JSONNode& node = engine::JSONNode());
    // Merges a table: members whose value is a string, "<br/>" turned into a
    // line break. A built-in table's later members replace earlier ones; a
    // server table keeps what the table holds already.
    static void UpdateData(const engine::JSONNode& node, bool isFromResource);
    // Resource path of the built-in table of a language, nullopt for a
    // language we ship no table for. Names never become paths directly.
    static std::optional<std::string> BuiltInTablePath(std::string_view sname);
    static bool HasText(std::string_view key);
    static std::size_t TextCount();

    // The localisation answer: when it holds an object "locale", that table
    // replaces the current one, MainManager::localization_inited is set and
    // true is returned; otherwise nothing changes and the caller asks again.
    static bool ApplyServerAnswer(const engine::JSONNode& answer);
    // Seconds to wait before asking again after `failedTries` answers without
    // a table: 1, 2, 4, ... up to 30.
    static double RetryDelaySeconds(int failedTries);
    // Sends `request` until its answer carries a table, waiting
    // RetryDelaySeconds (real time) between tries. `request` is handed the
    // callback that receives the answer's root. Start it on the component
    // that owns the loading chain; it ends with that component.
    using Request = std::function<void(std::function<void(const engine::JSONNode&)>)>;
    static engine::Routine LoadServerTable(Request request);

    static bool IsCJKText(std::string_view text);

    // --- lookups ------------------------------------------------------------
    static std::optional<std::string> GetTextOrNull(std::string_view key, bool canEmpty, bool useCJKFix,
                                                    std::span<const Arg> values);
    static std::string GetText(std::string_view key, bool canEmpty, bool useCJKFix,
                               std::initializer_list<Arg> values = {});
    template <typename... Values>
    static std::string GetText(std::string_view key, Values&&... values) {
        const std::array<Arg, sizeof...(Values)> args{Arg(std::forward<Values>(values))...};
        return GetTextOrNull(key, false, false, args).value_or(std::string());
    }
    // The name of a game thing, falling back to its id's server form.
    static std::string GetTextByNameId(std::string_view key, bool canEmpty = false);
    // The hint of a game thing ("hint_" + name id), possibly empty.
    static std::string GetHint(std::string_view key);
    // The description line of an achievement from its icon (the name id it is
    // attached to) and category; nullopt for a missing or unknown category.
    static std::optional<std::string> GetAchievementDescription(std::string_view icon,
                                                                const std::optional<std::string>& category);

    // The missing-text form of a key: every "_" as a blank.
    static std::string KeyAsWords(std::string_view key);

    static void ResetStaticParams();

private:
    // GetTextOrNull; `reportMissing` notes a key without text as missing content.
    static std::optional<std::string> Lookup(std::string_view key, bool canEmpty, std::span<const Arg> values,
                                             bool reportMissing);
    static std::map<std::string, std::string, std::less<>>& Texts();
};
