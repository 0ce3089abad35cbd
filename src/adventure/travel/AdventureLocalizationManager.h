#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/data/JSONNode.h"
#include "src/services/CompositeFormat.h"

namespace Adventures {

// The adventure mode's own texts: the metas' "locale" lists (island, object,
// item and quest names, dialogue lines). Every id they do not define is
// answered by the game's texts, so an adventure window never shows a bare key
// that the game itself knows.
class AdventureLocalizationManager : public engine::Component {
public:
    using Arg = CompositeFormat::Arg;

    // One text of a "locale" list.
    struct Localization {
        std::string id;
        std::string category;
        std::string locale;
        std::string hint;
        Localization() = default;
        // "id", "cat", "name" then "value" (the later wins), "descr".
        explicit Localization(const engine::JSONNode& node);
    };

    // A scene component with no state of its own; the tables are class-level.
    static AdventureLocalizationManager* Singleton() {
        return engine::SceneManager::FindObjectOfType<AdventureLocalizationManager>();
    }

    // Replaces the text table by the list's texts (the first of an id wins);
    // hints are added to those already held.
    static void ParseLocalization(const engine::JSONNode& list);
    // Lays the list over both tables (the last of an id wins).
    static void ExtraParseLocalization(const engine::JSONNode& list);
    // The texts of the adventure meta, then those of the timed meta (when it
    // is an object) laid over them. A timed meta read as a second full list
    // would empty the text table, and every island name it does not repeat
    // would fall back to the game's texts.
    static void ParseMetasLocalization(const engine::JSONNode& meta, const engine::JSONNode& timedMeta);
    // The adventure text of an id, formatted with the values ("{0}", ...);
    // the game's text for an id the adventure texts do not hold.
    static std::string GetLocalization(std::string_view id, const std::vector<Arg>& values = {});
    static std::string GetLocalization(std::string_view id, bool canBeEmpty, const std::vector<Arg>& values = {});
    // The adventure hint of an id, else the game's hint.
    static std::string GetHint(std::string_view id);
    // Both tables emptied.
    static void ResetStaticParams() { state = State{}; }

private:
    struct State {
        std::map<std::string, Localization, std::less<>> locDict;
        std::map<std::string, Localization, std::less<>> hintDict;
    };
    static State state;
    static void Parse(const engine::JSONNode& list, bool overlay);

public:
    static inline std::map<std::string, Localization, std::less<>>& locDict = state.locDict;
    static inline std::map<std::string, Localization, std::less<>>& hintDict = state.hintDict;
};
inline AdventureLocalizationManager::State AdventureLocalizationManager::state;

}  // namespace Adventures
