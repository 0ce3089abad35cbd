/*
 * Keeps the table of display texts in static state and answers key lookups with formatted text.
 * The table comes either from a built-in resource, picked by the stored or device language, or
 * from a server answer that replaces it and marks localisation as initialised. A coroutine repeats
 * the server request with growing pauses until an answer holds a table. Text lookups meet in one
 * function that swaps season event keys, formats the stored text with the caller's values and
 * decides what a missing key gives. The name, hint and achievement getters build their keys and
 * second attempts on top of it.
 */
#include "src/services/LocalizationManager.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/DeviceInfo.h"
#include "engine/text/Utf8.h"
#include "src/core/MainManager.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/Settings.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/farm/storage/StoreManager.h"
#include "src/net/api/WWWManager.h"
#include "src/farm/production/ProductBehaviourInfo.h"
#include "src/services/MissingContent.h"
#include "src/services/TextUtil.h"

namespace {

// The built-in tables we ship, by language. A language name from the server
// or the store only ever selects a row here; it never becomes part of a path.
struct BuiltInTable {
    std::string_view sname;
    std::string_view path;
};
constexpr BuiltInTable kBuiltInTables[] = {
    {"ENGLISH", "Localizations/ENGLISH"},
    {"GERMAN", "Localizations/GERMAN"},
    {"FRENCH", "Localizations/FRENCH"},
    {"ITALIAN", "Localizations/ITALIAN"},
    {"RUSSIAN", "Localizations/RUSSIAN"},
    {"SPANISH", "Localizations/SPANISH"},
    {"PORTUGUESE", "Localizations/PORTUGUESE"},
    {"JAPANESE", "Localizations/JAPANESE"},
    {"KOREAN", "Localizations/KOREAN"},
    {"CHINESETRADITIONAL", "Localizations/CHINESETRADITIONAL"},
};

// Accepts only ASCII capitals, digits and "_", so "ENGLISH" passes and "en-US" does not. The empty
// name needs its own test because all_of is true for an empty range.
bool IsPlainLanguageName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, since an empty pattern matches at every position and
// the loop would not end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    std::size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        pos += to.size();
    }
    return text;
}

// The achievement value of animal goods: the second "_" part with its first
// letter in upper case ("animal_cow_adult" -> "Cow").
std::string AnimalName(std::string_view icon) {
    const std::size_t first = icon.find('_');
    // An icon without "_" has no second part and gives an empty name. With a single "_", as in
    // "animal_cow", the part runs to the end of the text and still gives "Cow".
    if (first == std::string_view::npos) {
        return {};
    }
    std::string_view rest = icon.substr(first + 1);
    std::string part(rest.substr(0, rest.find('_')));
    if (!part.empty()) {
        part[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(part[0])));
    }
    return part;
}

}  // namespace

LocalizationManager::State LocalizationManager::state;

std::map<std::string, std::string, std::less<>>& LocalizationManager::Texts() { return state.texts; }

std::vector<std::string> LocalizationManager::LangSnames() {
    std::vector<std::string> offered;
    if (MainManager::settings) {
        for (const std::string& name : MainManager::settings->languages) {
            if (IsPlainLanguageName(name)) {
                offered.push_back(name);
            } else {
                engine::Log::Warning("LocalizationManager: language name left out of the offered list: ", name);
            }
        }
    }
    // SystemLangSname and Initialize take front() of this list, so it must not be empty. The local
    // names step in when there are no settings or when no name passed the check.
    if (offered.empty()) {
        offered.assign(LOCAL_LANG_SNAMES.begin(), LOCAL_LANG_SNAMES.end());
    }
    return offered;
}

int LocalizationManager::LangIndex() {
    // LangSnames builds a new vector on each call, so both iterators must come from this one local
    // copy. The result is -1 when the current language is not offered.
    const std::vector<std::string> names = LangSnames();
    const auto it = std::find(names.begin(), names.end(), m_LangSname);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

std::optional<std::string> LocalizationManager::GetLanguageTitle(std::string_view sname) {
    if (const auto language = CoopHouseBehaviour::Language::GetBySname(std::string(sname))) {
        return language->title();
    }
    return std::nullopt;
}

std::optional<std::string> LocalizationManager::LangTitle() { return GetLanguageTitle(m_LangSname); }

bool LocalizationManager::isCJKLang() { return m_LangSname == "JAPANESE" || m_LangSname == "KOREAN"; }

std::string LocalizationManager::SystemLangSname() {
    const std::vector<std::string> names = LangSnames();
    // The stored choice wins, and the device language serves as its default. A name that is not
    // offered, compared exactly and with its case, gives way to the first offered one.
    const std::string wanted = engine::StoredSettings::GetString(KEY, engine::DeviceInfo::SystemLanguage());
    const auto it = std::find(names.begin(), names.end(), wanted);
    return it != names.end() ? *it : names.front();
}

void LocalizationManager::UpdateLang() { m_LangSname = SystemLangSname(); }

// A language without a row gives nullopt, which Initialize treats like a table that could not be
// loaded.
std::optional<std::string> LocalizationManager::BuiltInTablePath(std::string_view sname) {
    for (const BuiltInTable& table : kBuiltInTables) {
        if (table.sname == sname) {
            return std::string(table.path);
        }
    }
    return std::nullopt;
}

void LocalizationManager::Initialize(const engine::JSONNode& node) {
    // The table must be emptied first: UpdateData does not overwrite existing keys with server
    // data, so old built-in texts would otherwise hide the server's.
    Texts().clear();
    // A null node asks for the built-in table; anything else is taken as the server's, with the
    // language left unchanged.
    if (!node.IsNull()) {
        UpdateData(node, false);
        return;
    }
    UpdateLang();
    auto load = [](std::string_view sname) -> std::shared_ptr<const engine::TextAsset> {
        const std::optional<std::string> path = BuiltInTablePath(sname);
        return path ? engine::Resources::Load<engine::TextAsset>(*path) : nullptr;
    };
    std::shared_ptr<const engine::TextAsset> asset = load(m_LangSname);
    if (!asset) {
        // The current language itself is switched, not just the path, so that later questions
        // about the language match the texts that were loaded.
        m_LangSname = LangSnames().front();
        asset = load(m_LangSname);
    }
    if (!asset) {
        engine::Log::Warning("LocalizationManager: no built-in text table for ", m_LangSname);
        return;
    }
    std::string error;
    const engine::JSONNode parsed = engine::JSONNode::Parse(asset->text, &error);
    // A parse error is logged but does not stop here; UpdateData then takes in whatever string
    // members the result has, or nothing if it is no object.
    if (!error.empty()) {
        engine::Log::Warning("LocalizationManager: built-in text table of ", m_LangSname, " unreadable: ", error);
    }
    UpdateData(parsed, true);
}

void LocalizationManager::UpdateData(const engine::JSONNode& node, bool isFromResource) {
    if (!node.IsObject()) {
        return;
    }
    auto& texts = Texts();
    for (const auto& [key, value] : node.Children()) {
        if (!value.IsString()) {
            continue;
        }
        // Built-in data overwrites a key that is already there, while other data only adds new
        // ones. If "A" already holds "x", a server value "y" for it is skipped.
        if (!isFromResource && texts.find(key) != texts.end()) {
            continue;
        }
        std::string text = value.Value();
        // Line breaks are converted once, on storing, so lookups need not do it. An empty text is
        // stored as well, and HasText is then true for its key.
        if (!text.empty()) {
            text = ReplaceAll(std::move(text), "<br/>", "\n");
        }
        texts[key] = std::move(text);
    }
}

bool LocalizationManager::HasText(std::string_view key) { return Texts().find(key) != Texts().end(); }

std::size_t LocalizationManager::TextCount() { return Texts().size(); }

bool LocalizationManager::ApplyServerAnswer(const engine::JSONNode& answer) {
    const engine::JSONNode locale = answer["locale"];
    // An answer without a "locale" object is refused before anything changes: the present table
    // stays and LoadServerTable asks again.
    if (!locale.IsObject()) {
        return false;
    }
    Initialize(locale);
    // The flag is set after the table is filled, because Lookup reports missing keys once it is
    // true.
    MainManager::localization_inited = true;
    return true;
}

// The pause doubles from one second up to the limit: failures 1 to 5 give 1, 2, 4, 8 and 16, and
// from the sixth on it is 30. The loop stops once the limit is reached, so a high count cannot
// overflow the delay. A count of 0 gives 1.
double LocalizationManager::RetryDelaySeconds(int failedTries) {
    constexpr double kMaxDelay = 30.0;
    double delay = 1.0;
    for (int i = 1; i < failedTries && delay < kMaxDelay; ++i) {
        delay *= 2.0;
    }
    return std::min(delay, kMaxDelay);
}

// The server table's answer, once it has come.
namespace LocalizationServerTable {

// Each request gets its own instance, so a late callback from an earlier try cannot mark the
// current one as answered.
struct Pending {
    bool answered = false;
    engine::JSONNode answer;
};

}  // namespace LocalizationServerTable

engine::Routine LocalizationManager::LoadServerTable(Request request) {
    using LocalizationServerTable::Pending;
    int failedTries = 0;
    while (true) {
        // Shared with the callback, which may outlive this routine.
        auto pending = std::make_shared<Pending>();
        request([pending](const engine::JSONNode& answer) {
            // The answer is stored before the flag is raised, so whoever sees the flag finds the
            // answer in place.
            pending->answer = answer;
            pending->answered = true;
        });
        // The awaitables are named locals and the predicate captures a plain
        // pointer (the frame keeps `pending` alive): g++ 12 mishandles
        // temporaries with non-trivial destructors inside co_await.
        const Pending* waiting = pending.get();
        engine::Wait answered = engine::WaitUntil([waiting] { return waiting->answered; });
        co_await answered;
        if (ApplyServerAnswer(pending->answer)) {
            co_return;
        }
        // Counted before the pause, so the first failure waits one second. There is no limit on
        // the tries; the routine ends only with a usable table.
        ++failedTries;
        engine::Log::Warning("LocalizationManager: localisation answer without a table, asking again");
        engine::Wait pause = engine::WaitForSecondsRealtime(RetryDelaySeconds(failedTries));
        co_await pause;
    }
}

bool LocalizationManager::IsCJKText(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        // DecodeNext moves `pos` past the symbol it reads, which is what carries the loop to the
        // end of the text. Reading whole symbols matters because a single UTF-8 byte does not tell
        // which character it belongs to.
        if (TextUtil::IsCJKSymbol(engine::Utf8::DecodeNext(text, pos))) {
            return true;
        }
    }
    return false;
}

std::string LocalizationManager::KeyAsWords(std::string_view key) {
    std::string words(key);
    std::replace(words.begin(), words.end(), '_', ' ');
    return words;
}

std::optional<std::string> LocalizationManager::GetTextOrNull(std::string_view key, bool canEmpty,
                                                              bool /*useCJKFix*/, std::span<const Arg> values) {
    // A caller that takes an empty text probes for an optional one.
    return Lookup(key, canEmpty, values, !canEmpty);
}

std::optional<std::string> LocalizationManager::Lookup(std::string_view key, bool canEmpty,
                                                       std::span<const Arg> values, bool reportMissing) {
    std::string lookup(key);
    // The running season event names its own texts for its two currencies; an
    // event that names none leaves the key as it is.
    const SeasonEventManager::EventLocalesData& eventLocales = SeasonEventManager::Locales();
    if (lookup == MainManager::NAME_ID_SEASON_EVENT_FROM_BOARD_ORDERS_CURRENCY &&
        !eventLocales.locale_type_1_tutorial_window_step_1_material_from_board_orders_text.empty()) {
        lookup = eventLocales.locale_type_1_tutorial_window_step_1_material_from_board_orders_text;
    }
    if (lookup == MainManager::NAME_ID_SEASON_EVENT_FROM_TREES_CURRENCY &&
        !eventLocales.locale_type_1_tutorial_window_step_1_material_from_trees_text.empty()) {
        lookup = eventLocales.locale_type_1_tutorial_window_step_1_material_from_trees_text;
    }
    const auto& texts = Texts();
    if (const auto it = texts.find(lookup); it != texts.end()) {
        // Formatting runs even without values, so a text containing "{0}" that is looked up with
        // none gives nullopt. Callers can thus tell a failed format from a missing key, which
        // gives an empty text or the key as words.
        std::optional<std::string> formatted = CompositeFormat::Format(it->second, values);
        if (!formatted) {
            engine::Log::Warning("LocalizationManager: text of ", lookup, " does not format with ", values.size(),
                                 " values");
        }
        return formatted;
    }
    // Before the server's table is in, the built-in one answers for the
    // preloader alone; a key missing then may still come with the server's.
    if (reportMissing && MainManager::localization_inited) {
        MissingContent::ReportText(lookup);
    }
    // The key is shown as words only if the caller does not accept an empty text and the settings
    // ask for it.
    if (!canEmpty && MainManager::settings && MainManager::settings->showEmptyLocales) {
        return KeyAsWords(lookup);
    }
    return std::string();
}

std::string LocalizationManager::GetText(std::string_view key, bool canEmpty, bool useCJKFix,
                                         std::initializer_list<Arg> values) {
    // A failed format and an empty text both reach the caller as "". The span points into the
    // initializer list's array, which lives until this call is over.
    return GetTextOrNull(key, canEmpty, useCJKFix, std::span<const Arg>(values.begin(), values.size()))
        .value_or(std::string());
}

std::string LocalizationManager::GetTextByNameId(std::string_view key, bool canEmpty) {
    // The name id's own key first, quietly: its server form may still have the text.
    const std::optional<std::string> text = Lookup(key, canEmpty, {}, false);
    // Three results count as not found: a failed format, an empty text and the key shown as words.
    // Each leads to a second lookup under the server form of the key, this time with missing texts
    // reported unless canEmpty is set.
    if (!text || text->empty() || *text == KeyAsWords(key)) {
        return GetTextOrNull(WWWManager::GetNameId_Server(std::string(key)), canEmpty, false, {}).value_or(std::string());
    }
    return *text;
}

std::string LocalizationManager::GetHint(std::string_view key) {
    const std::string hintKey = "hint_" + std::string(key);
    const std::optional<std::string> text = GetTextOrNull(hintKey, true, false, {});
    // A text that only repeats the key does not count as a hint; for "red_apple" that would be
    // "hint red apple". The second attempt under the server form is returned without this check
    // and may be empty.
    if (text && !text->empty() && *text != "hint " + KeyAsWords(key)) {
        return *text;
    }
    return GetTextOrNull("hint_" + WWWManager::GetNameId_Server(std::string(key)), true, false, {}).value_or(std::string());
}

std::optional<std::string> LocalizationManager::GetAchievementDescription(std::string_view icon,
                                                                          const std::optional<std::string>& category) {
    // No category and an unknown category both give nullopt, whereas a recipe whose product is not
    // known gives an empty text.
    if (!category) {
        return std::nullopt;
    }
    const std::string iconName = GetText(icon);
    std::vector<Arg> values;
    std::string key;
    const std::string& c = *category;
    if (c == "recipes") {
        const auto it = MainManager::products_info.find(std::string(icon));
        if (it == MainManager::products_info.end()) {
            return std::string();
        }
        key = "ACHIEVEMENTS_WINDOW_NODE_RECIPE_TEXT";
        // The order of the values is fixed by the placeholders: "{0}" is the name for the icon and
        // "{1}" the building.
        values = {iconName, GetText(it->second.building_name_id)};
    } else if (c == "trees") {
        const std::optional<std::string> fruit = StoreManager::GetTreeFirstDropNameId(icon);
        key = "ACHIEVEMENTS_WINDOW_NODE_TREE_TEXT";
        // Here the icon's name comes second, after the fruit. A tree without a known drop still
        // passes an empty first value, so that "{1}" keeps its place.
        values = {(fruit && !fruit->empty()) ? GetText(*fruit) : std::string(), iconName};
    } else if (c == "islandgoods") {
        // No values are passed here, so a placeholder in this text would make the format fail and
        // the result nullopt.
        key = "ACHIEVEMENTS_WINDOW_NODE_ISLAND_TEXT";
    } else if (c == "plants") {
        key = "ACHIEVEMENTS_WINDOW_NODE_AGRO_TEXT";
        values = {iconName};
    } else if (c == "activity") {
        std::string upper(icon);
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
        // The key is made from the icon in upper case, so "big_catch" asks for
        // ACHIEVEMENTS_WINDOW_NODE_BIG_CATCH.
        key = "ACHIEVEMENTS_WINDOW_NODE_" + upper;
    } else if (c == "fishing") {
        key = "ACHIEVEMENTS_WINDOW_NODE_FISH_TEXT";
    } else if (c == "animalgoods") {
        key = "ACHIEVEMENTS_WINDOW_NODE_ANIMAL_TEXT";
        // The name is cut out of the icon itself and not looked up, so it is the same in every
        // language.
        values = {AnimalName(icon)};
    } else {
        return std::nullopt;
    }
    return GetTextOrNull(key, false, false, values);
}

// Replaces the whole state, so the texts are gone until Initialize runs again.
// MainManager::localization_inited is not touched here.
void LocalizationManager::ResetStaticParams() { state = State{}; }
