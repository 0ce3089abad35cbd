/*
 * Reads achievement definitions and the player's achievement records from JSON, and works out
 * which reward tier applies and how much is left to reach it. Info carries a definition with its
 * tiers, Data the player's level and total; bonus() and left() combine a level and a total with
 * such a definition. The list parsers return an empty list when the node is not an array.
 */
#include "src/features/quests/AchievementEntity.h"

#include <algorithm>

namespace {

// "rabbit", "horse", "duck" and "dog" are the rare animals; the others are
// counted by their adult.
std::string AnimalIcon(const std::string& attached) {
    // For example "dog" becomes "rareanimal_dog", while "cow" becomes "animal_cow_adult".
    static constexpr std::string_view kRare[] = {"rabbit", "horse", "duck", "dog"};
    const bool rare = std::find(std::begin(kRare), std::end(kRare), attached) != std::end(kRare);
    return rare ? "rareanimal_" + attached : "animal_" + attached + "_adult";
}

int IntOr0(const engine::JSONNode& node) { return node.IsNull() ? 0 : node.AsInt(); }

}  // namespace

AchievementEntity::Bonus::Bonus(const engine::JSONNode& bonus, const engine::JSONNode& require)
    : count(IntOr0(require)), xp(IntOr0(bonus["xp"])) {
    // Only positive amounts become rewards, trophy before ruby, so the list may be empty.
    // Experience is kept apart in xp.
    if (const int trophy = IntOr0(bonus["trophy"]); trophy > 0) {
        rewards.emplace_back("trophy", trophy);
    }
    if (const int ruby = IntOr0(bonus["ruby"]); ruby > 0) {
        rewards.emplace_back("ruby", ruby);
    }
}

std::vector<AchievementEntity::Bonus> AchievementEntity::Bonus::ParseArray(const engine::JSONNode& bonus,
                                                                            const engine::JSONNode& require) {
    std::vector<Bonus> tiers;
    if (!bonus.IsArray()) {
        return tiers;
    }
    for (std::size_t i = 0; i < bonus.Count(); ++i) {
        // Tiers and requirements are paired by index: with requirements 10 and 50, the first tier
        // counts to 10 and the second to 50. If require is no array, each tier gets a default node
        // instead.
        tiers.emplace_back(bonus[i], require.IsArray() ? require[i] : engine::JSONNode());
    }
    return tiers;
}

AchievementEntity::Info::Info(const engine::JSONNode& node)
    : name_id(node["_id"]["$id"].IsString() ? node["_id"]["$id"].Value() : std::string()),
      bonuses(Bonus::ParseArray(node["bonus"], node["require"])),
      title(node["name"].IsString() ? node["name"].Value() : std::string()),
      sort(IntOr0(node["sort"])) {
    const engine::JSONNode attached = node["attached_to"];
    if (attached.IsString()) {
        icon = attached.Value();
    }
    // Without a category the icon stays as the raw attached name, since the rewriting below
    // depends on the category.
    if (!node["category"].IsString()) {
        return;
    }
    category = node["category"].Value();
    const std::string id = icon.value_or(std::string());
    if (category == "crops_fruits") {
        // The part before the first underscore decides: "tree_apple" goes to the trees, "wheat" to
        // the plants. Without an underscore the whole name is compared.
        category = id.substr(0, id.find('_')) == "tree" ? std::string(TREES_CATEGORY) : std::string(PLANTS_CATEGORY);
    } else if (category == "recipes" || category == "instruments") {
        category = RECIPES_CATEGORY;
    } else if (category == ANIMALS_CATEGORY) {
        // An unset icon stays unset; building a name from the empty id would yield a prefix with
        // nothing attached.
        if (icon) {
            icon = AnimalIcon(id);
        }
    } else if (category == ACTIVITY_CATEGORY) {
        if (icon) {
            icon = "achievement_activity_" + id;
        }
    }
}

std::vector<AchievementEntity::Info> AchievementEntity::Info::ParseArray(const engine::JSONNode& list) {
    std::vector<Info> definitions;
    if (!list.IsArray()) {
        return definitions;
    }
    for (const auto& [unused, entry] : list.Children()) {
        // Entries that are no objects are skipped, so positions in the result can differ from
        // those in the list.
        if (entry.IsObject()) {
            definitions.emplace_back(entry);
        }
    }
    return definitions;
}

// The level is looked up in mastery under name_id, so name_id must stay declared before lvl:
// members are initialized in declaration order.
AchievementEntity::Data::Data(const engine::JSONNode& achievement, const engine::JSONNode& mastery)
    : name_id(achievement["_id"]["$id"].IsString() ? achievement["_id"]["$id"].Value() : std::string()),
      lvl(IntOr0(mastery[name_id])),
      progress(IntOr0(achievement["total"])) {}

std::vector<AchievementEntity::Data> AchievementEntity::Data::ParseArray(const engine::JSONNode& list,
                                                                          const engine::JSONNode& mastery) {
    std::vector<Data> records;
    if (!list.IsArray()) {
        return records;
    }
    for (const auto& [unused, entry] : list.Children()) {
        if (entry.IsObject()) {
            records.emplace_back(entry, mastery);
        }
    }
    return records;
}

const AchievementEntity::Bonus* AchievementEntity::bonus() const {
    if (info.bonuses.empty()) {
        return nullptr;
    }
    const std::size_t last = info.bonuses.size() - 1;
    // The level is clamped to the tiers: with three of them, -1 gives the first, 1 the second, and
    // 3 or more the last. The pointer leads into info.bonuses and holds only while that vector is
    // unchanged.
    return &info.bonuses[std::min(static_cast<std::size_t>(std::max(lvl, 0)), last)];
}

int AchievementEntity::left() const {
    const Bonus* tier = bonus();
    // A tier of 50 with a progress of 30 leaves 20. The result is not clamped: a progress of 60
    // gives -10, and without tiers it is the negated progress.
    return (tier != nullptr ? tier->count : 0) - progress;
}
