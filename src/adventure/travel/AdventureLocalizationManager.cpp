/*
 * Builds the adventure texts and hints from the metas' locale lists and answers lookups by id. A
 * base list is parsed first and a timed meta's list is laid over it; both fill the shared locDict
 * and hintDict. Lookups try these tables before turning to the general LocalizationManager.
 */
#include "src/adventure/travel/AdventureLocalizationManager.h"

#include <span>

#include "engine/core/Log.h"
#include "src/services/LocalizationManager.h"

namespace Adventures {

AdventureLocalizationManager::Localization::Localization(const engine::JSONNode& node) {
    id = node["id"].Value();
    category = node["cat"].Value();
    if (node.HasKey("name")) {
        locale = node["name"].Value();
    }
    // Read after "name" so that it wins: a node with name "A" and value "B" gets the locale "B".
    if (node.HasKey("value")) {
        locale = node["value"].Value();
    }
    if (node.HasKey("descr")) {
        hint = node["descr"].Value();
    }
}

// With overlay a later record replaces an earlier one of the same id; without it the first one
// stays, as emplace ignores a known key. Records without a hint leave hintDict untouched, so an
// overlay that brings only a text keeps the earlier hint.
void AdventureLocalizationManager::Parse(const engine::JSONNode& list, bool overlay) {
    for (const auto& [key, element] : list.Children()) {
        if (!element.IsObject() || !element.HasKey("id") || element["id"].IsNull()) {
            engine::Log::Error("Incorrect localisation data! SelfNode: ", key, " ", element.ToString());
            continue;
        }
        Localization record(element);
        if (overlay) {
            // The hint's copy has to come before the move below, which empties the record.
            if (!record.hint.empty()) {
                hintDict[record.id] = record;
            }
            locDict[record.id] = std::move(record);
        } else {
            if (!record.hint.empty()) {
                hintDict.emplace(record.id, record);
            }
            const std::string id = record.id;
            locDict.emplace(id, std::move(record));
        }
    }
}

void AdventureLocalizationManager::ParseLocalization(const engine::JSONNode& list) {
    locDict.clear();
    Parse(list, false);
}

void AdventureLocalizationManager::ExtraParseLocalization(const engine::JSONNode& list) { Parse(list, true); }

void AdventureLocalizationManager::ParseMetasLocalization(const engine::JSONNode& meta,
                                                          const engine::JSONNode& timedMeta) {
    // The base list goes first because it clears locDict; an overlay parsed earlier would be lost.
    ParseLocalization(meta["locale"]);
    if (timedMeta.IsObject()) {
        ExtraParseLocalization(timedMeta["locale"]);
    }
}

std::string AdventureLocalizationManager::GetLocalization(std::string_view id, const std::vector<Arg>& values) {
    return GetLocalization(id, false, values);
}

std::string AdventureLocalizationManager::GetLocalization(std::string_view id, bool canBeEmpty,
                                                          const std::vector<Arg>& values) {
    const std::span<const Arg> args(values.data(), values.size());
    const auto found = locDict.find(id);
    if (found == locDict.end()) {
        // canBeEmpty counts only here; an id found in locDict returns its text even when that is
        // empty.
        return LocalizationManager::GetTextOrNull(id, canBeEmpty, false, args).value_or(std::string());
    }
    const std::string& text = found->second.locale;
    // Without values the text skips the formatter, so any braces in it stay as written.
    if (values.empty()) {
        return text;
    }
    // A server text whose placeholders do not fit the values shows as sent
    // rather than as nothing.
    if (std::optional<std::string> formatted = CompositeFormat::Format(text, args)) {
        return *std::move(formatted);
    }
    engine::Log::Warning("Adventure text ", id, " does not take ", values.size(), " values; shown unformatted");
    return text;
}

std::string AdventureLocalizationManager::GetHint(std::string_view id) {
    if (const auto found = hintDict.find(id); found != hintDict.end()) {
        return found->second.hint;
    }
    return LocalizationManager::GetHint(id);
}

}  // namespace Adventures
