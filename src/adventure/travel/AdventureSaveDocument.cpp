/*
 * Converts an adventure save between JSON and a document object, driven by two tables whose rows
 * pair a key with a writing and a reading function. Read and Write walk the root table in order,
 * and its "map" row walks the second table for the nested object. The order matters when reading,
 * because the removed objects are parsed according to the version read before them. Object numbers
 * are held as text but written as JSON numbers, so those that would not survive the round trip are
 * left out and Write logs their count.
 */
#include "src/adventure/travel/AdventureSaveDocument.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"

namespace Adventures {

namespace {

using Doc = AdventureSaveDocument;
using engine::JSONNode;


// For keys that are written in every save: a document holding no object there still yields an
// empty one.
JSONNode ObjectOr(const JSONNode& kept) { return kept.IsObject() ? kept : JSONNode::Object(); }

// A number that reads back as itself ("7", not "007" or "x"); any other
// cannot be told back from the written form.
std::optional<std::int64_t> Writable(const std::string& number) {
    // "-0" is refused as well, since it parses to 0 and prints as "0". Numbers beyond 64 bits
    // already fail in DecimalNumber.
    const auto value = Doc::DecimalNumber(number);
    if (!value || std::to_string(*value) != number) return std::nullopt;
    return value;
}

// A template left with no writable number gets no key at all: "3" and "x" under one template and
// "007" under another give just the first template with the list [3].
JSONNode NumbersToJSON(const Doc::NumbersByTemplate& table) {
    JSONNode out = JSONNode::Object();
    for (const auto& [templateId, numbers] : table) {
        JSONNode list = JSONNode::Array();
        for (const std::string& number : numbers) {
            if (const auto value = Writable(number)) list.Add(JSONNode(*value));
        }
        if (list.Count() > 0) out.Add(templateId, list);
    }
    return out;
}

// Counts exactly what NumbersToJSON skips. Both must go by Writable, or the warning in Write would
// report a wrong number.
int Unwritable(const Doc::NumbersByTemplate& table) {
    int count = 0;
    for (const auto& [templateId, numbers] : table) {
        count += static_cast<int>(std::count_if(numbers.begin(), numbers.end(),
                                                [](const std::string& n) { return !Writable(n); }));
    }
    return count;
}

// Keeps the order of first appearance and ignores repeats, so a save listing a number twice yields
// it once.
void AddNumber(Doc::NumbersByTemplate& table, const std::string& templateId, const std::string& number) {
    std::vector<std::string>& list = table[templateId];
    if (std::find(list.begin(), list.end(), number) == list.end()) list.push_back(number);
}

// A number of the object form: a JSON number or a text holding one.
std::optional<std::string> NumberText(const JSONNode& element) {
    // The writer's own rule: a number that does not read back as itself is
    // left out here too, not looked up under another name.
    const std::string text = element.Value();
    if (!Writable(text)) return std::nullopt;
    return text;
}

// Adds to what the table already holds. A template whose elements are all refused gets no entry,
// because AddNumber is what creates it.
void ReadNumbersByTemplate(const JSONNode& node, Doc::NumbersByTemplate& table) {
    for (const auto& [templateId, list] : node.Children()) {
        for (const auto& [unused, element] : list.Children()) {
            if (auto number = NumberText(element)) AddNumber(table, templateId, *number);
        }
    }
}

// --- the "map" object -----------------------------------------------------------------------------

struct Row {
    // The writing function repeats this key as a literal, so the two must be changed together, or
    // the value would be written under one name and looked up under another.
    const char* key;
    // Adds the key to the object when the document writes it.
    void (*write)(const Doc& doc, JSONNode& out);
    // Called only when the key is present, so a field whose key is absent keeps its initial value.
    void (*read)(const JSONNode& value, Doc& doc);
};

const Row kMapRows[] = {
    {"objects_delta",
     [](const Doc& doc, JSONNode& out) {
         if (doc.objectsDelta.empty()) return;
         JSONNode list = JSONNode::Array();
         for (const auto& delta : doc.objectsDelta) list.Add(delta.ToJSON());
         out.Add("objects_delta", list);
     },
     [](const JSONNode& value, Doc& doc) {
         // A later record of an id replaces the earlier one in its place.
         std::unordered_map<std::string, std::size_t> placeOf;
         for (const auto& [unused, record] : value.Children()) {
             // The current size is the index a new record is about to take. For the ids a, b, a
             // the second a finds place 0 and overwrites it, leaving two records in the order a,
             // b.
             const auto [place, first] = placeOf.try_emplace(record["id"].Value(), doc.objectsDelta.size());
             if (first) {
                 doc.objectsDelta.push_back(Doc::SaveObjectDelta::FromJSON(record));
             } else {
                 doc.objectsDelta[place->second] = Doc::SaveObjectDelta::FromJSON(record);
             }
         }
     }},
    {"objects_removed",
     [](const Doc& doc, JSONNode& out) {
         JSONNode removed = NumbersToJSON(doc.objectsRemoved);
         if (removed.Count() > 0) out.Add("objects_removed", removed);
     },
     [](const JSONNode& value, Doc& doc) {
         // Relies on "version" standing before "map" in the root table; read the other way round,
         // the version would not be known yet. The old form is only read: the writer uses lists of
         // numbers by template.
         if (doc.version == 0) {
             // The old form: whole ids.
             for (const auto& [unused, id] : value.Children()) {
                 const auto [templateId, number] = AdventureSaveManager::SplitIdToTemplate(id.Value());
                 if (Writable(number)) AddNumber(doc.objectsRemoved, templateId, number);
             }
         } else {
             ReadNumbersByTemplate(value, doc.objectsRemoved);
         }
     }},
    {"objects_random",
     [](const Doc& doc, JSONNode& out) {
         // Random objects are written for a competition alone, though the reader takes them from
         // any save that has them.
         if (!doc.competition) return;
         JSONNode random = NumbersToJSON(doc.objectsRandom);
         if (random.Count() > 0) out.Add("objects_random", random);
     },
     [](const JSONNode& value, Doc& doc) { ReadNumbersByTemplate(value, doc.objectsRandom); }},
    {"objects_random_init",
     [](const Doc& doc, JSONNode& out) {
         // Derived from the list being written rather than from objectsRandomInit, which holds
         // what the last read found.
         if (doc.competition && !doc.objectsRandom.empty()) out.Add("objects_random_init", JSONNode(true));
     },
     [](const JSONNode& value, Doc& doc) { doc.objectsRandomInit = value.AsBool(); }},
};

// --- the root ---------------------------------------------------------------------------------------

const Row kRootRows[] = {
    {"id", [](const Doc& doc, JSONNode& out) { out.Add("id", JSONNode(doc.id.value_or(""))); },
     [](const JSONNode& value, Doc& doc) {
         // An id that was not in the save stays unset, which the document can tell from an empty
         // one. The writer puts an empty text for both.
         if (!value.IsNull()) doc.id = value.Value();
     }},
    {"version", [](const Doc&, JSONNode& out) { out.Add("version", JSONNode(AdventureSaveManager::SAVE_VERSION)); },
     [](const JSONNode& value, Doc& doc) { doc.version = static_cast<int>(value.AsLong()); }},
    {"quest",
     [](const Doc& doc, JSONNode& out) {
         // Whatever the document holds, the written quest has all three lists: one that is missing
         // or not an array is given an empty array.
         JSONNode quest = doc.quest.IsObject() ? doc.quest : JSONNode::Object();
         for (const char* list : {"quest_list", "rewarded", "completed"}) {
             if (!quest[list].IsArray()) quest.Add(list, JSONNode::Array());
         }
         out.Add("quest", quest);
     },
     [](const JSONNode& value, Doc& doc) { doc.quest = value.IsObject() ? value.Clone() : JSONNode(); }},
    {"production_limits",
     [](const Doc& doc, JSONNode& out) {
         // Left out when empty, unlike "production", which is written even as an empty object.
         if (doc.productionLimits.IsObject() && doc.productionLimits.Count() > 0) {
             out.Add("production_limits", doc.productionLimits);
         }
     },
     [](const JSONNode& value, Doc& doc) {
         // Cloned so that the document does not share its nodes with the save it was read from. A
         // value that is no object becomes an empty node, which the writer then omits.
         doc.productionLimits = value.IsObject() ? value.Clone() : JSONNode();
     }},
    {"production", [](const Doc& doc, JSONNode& out) { out.Add("production", ObjectOr(doc.production)); },
     [](const JSONNode& value, Doc& doc) { doc.production = value.IsObject() ? value.Clone() : JSONNode(); }},
    {"backpack",
     [](const Doc& doc, JSONNode& out) {
         JSONNode items = JSONNode::Object();
         for (const auto& [id, amount] : doc.backpack) {
             // Used-up items are dropped: amounts of 0 and 3 leave only the 3. The "backpack" key
             // itself is written even if nothing remains in it.
             if (amount > 0) items.Add(id, JSONNode(amount));
         }
         out.Add("backpack", items);
     },
     [](const JSONNode& value, Doc& doc) {
         for (const auto& [id, amount] : value.Children()) doc.backpack[id] = static_cast<int>(amount.AsLong());
     }},
    {"objects_shortcut",
     [](const Doc& doc, JSONNode& out) { out.Add("objects_shortcut", ObjectOr(doc.objectsShortcut)); },
     [](const JSONNode& value, Doc& doc) {
         doc.objectsShortcut = value.IsObject() ? value.Clone() : JSONNode();
     }},
    {"map",
     [](const Doc& doc, JSONNode& out) {
         JSONNode map = JSONNode::Object();
         for (const Row& row : kMapRows) row.write(doc, map);
         // The key appears only when at least one map row had something to write.
         if (map.Count() > 0) out.Add("map", map);
     },
     [](const JSONNode& value, Doc& doc) {
         for (const Row& row : kMapRows) {
             if (value.HasKey(row.key)) row.read(value[row.key], doc);
         }
     }},
    {"eid",
     [](const Doc& doc, JSONNode& out) {
         // Needs both a competition and a known value; either one alone writes nothing.
         if (doc.competition && doc.eid) out.Add("eid", JSONNode(*doc.eid));
     },
     [](const JSONNode& value, Doc& doc) { doc.eid = value.Value(); }},
    {"player_position",
     [](const Doc& doc, JSONNode& out) {
         if (!doc.playerPosition) return;
         JSONNode at = JSONNode::Array();
         // A coordinate of 3.14159 is stored as 3.14, and one that is not finite as 0.
         at.Add(JSONNode(Doc::RoundToHundredths(doc.playerPosition->first)));
         at.Add(JSONNode(Doc::RoundToHundredths(doc.playerPosition->second)));
         out.Add("player_position", at);
     },
     [](const JSONNode& value, Doc& doc) {
         // Anything but an array of at least two elements leaves the position unset; further
         // elements are ignored.
         if (value.IsArray() && value.Count() >= 2) doc.playerPosition = {value[0].AsDouble(), value[1].AsDouble()};
     }},
    {"player_rotation",
     [](const Doc& doc, JSONNode& out) {
         // Written when false too, so that a known false can be told from a rotation never
         // recorded. The bomb tutorial flag below works the same way.
         if (doc.playerRotation) out.Add("player_rotation", JSONNode(*doc.playerRotation));
     },
     [](const JSONNode& value, Doc& doc) { doc.playerRotation = value.AsBool(); }},
    {"completed_ts",
     [](const Doc& doc, JSONNode& out) {
         // Zero means no completion time and is not written; an absent key leaves the field at its
         // initial value.
         if (doc.completedTs != 0) out.Add("completed_ts", JSONNode(doc.completedTs));
     },
     [](const JSONNode& value, Doc& doc) { doc.completedTs = value.AsLong(); }},
    // Written for the server's list; the list, not the save, tells it back.
    {"completed",
     [](const Doc& doc, JSONNode& out) {
         if (doc.completed) out.Add("completed", JSONNode(true));
     },
     [](const JSONNode&, Doc&) {}},
    {"reward_collected",
     [](const Doc& doc, JSONNode& out) {
         // False and unset are both left out, so after a round trip a false comes back as unset.
         if (doc.rewardCollected.value_or(false)) out.Add("reward_collected", JSONNode(true));
     },
     [](const JSONNode& value, Doc& doc) { doc.rewardCollected = value.AsBool(); }},
    {"bomb_tutorial_completed",
     [](const Doc& doc, JSONNode& out) {
         if (doc.bombTutorialCompleted) out.Add("bomb_tutorial_completed", JSONNode(*doc.bombTutorialCompleted));
     },
     [](const JSONNode& value, Doc& doc) { doc.bombTutorialCompleted = value.AsBool(); }},
};

}  // namespace

// A save that is no object gives a document with its initial values, and so does any key that is
// missing or null. Keys without a row are not carried over, so they are gone after the next Write.
AdventureSaveDocument AdventureSaveDocument::Read(const engine::JSONNode& save) {
    AdventureSaveDocument doc;
    if (!save.IsObject()) return doc;
    for (const Row& row : kRootRows) {
        if (save.HasKey(row.key) && !save[row.key].IsNull()) row.read(save[row.key], doc);
    }
    return doc;
}

engine::JSONNode AdventureSaveDocument::Write() const {
    JSONNode out = JSONNode::Object();
    // Each row decides for itself whether its key appears. The random objects are counted below
    // for a competition alone, since otherwise none of them were meant to be written.
    for (const Row& row : kRootRows) row.write(*this, out);
    // Left out so that the rest of the save stays readable; such an object
    // comes back on the next trip.
    const int leftOut = Unwritable(objectsRemoved) + (competition ? Unwritable(objectsRandom) : 0);
    if (leftOut > 0) {
        engine::Log::Warning("Adventure save: ", leftOut, " object(s) left out, their numbers do not read back");
    }
    return out;
}

// Taken from the table that Read and Write use, so a new row shows up here without further work.
// MapKeys does the same for the nested object.
std::vector<std::string> AdventureSaveDocument::RootKeys() {
    std::vector<std::string> keys;
    for (const Row& row : kRootRows) keys.emplace_back(row.key);
    return keys;
}

std::vector<std::string> AdventureSaveDocument::MapKeys() {
    std::vector<std::string> keys;
    for (const Row& row : kMapRows) keys.emplace_back(row.key);
    return keys;
}

double AdventureSaveDocument::RoundToHundredths(double value) {
    // A value that is not finite has no JSON number to stand for it, so 0 is used. Halves go to
    // the even neighbour: 0.125 becomes 12.5, then 12, and gives 0.12, while 0.375 gives 0.38.
    if (!std::isfinite(value)) return 0.0;
    // nearbyint rounds halves to even under the default rounding mode.
    return std::nearbyint(value * 100.0) / 100.0;
}

std::optional<std::int64_t> AdventureSaveDocument::DecimalNumber(const std::string& text) {
    // Accepts an optional minus followed by digits only, so "-12" passes and "", "-", "+5" and
    // "1.5" do not. Leading zeros pass here, "007" giving 7; it is Writable that refuses them.
    if (text.empty()) return std::nullopt;
    std::size_t at = text[0] == '-' ? 1 : 0;
    if (at == text.size()) return std::nullopt;
    // Checked by hand because strtoll would skip leading blanks, take a plus sign and stop quietly
    // at trailing text.
    for (std::size_t i = at; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    }
    // On overflow strtoll returns the nearest limit and sets errno, but success does not clear it.
    // Without this line an earlier ERANGE would make a good number look too large.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE) return std::nullopt;
    return value;
}

}  // namespace Adventures
