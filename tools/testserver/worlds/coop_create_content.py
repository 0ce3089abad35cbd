"""The co-ops a player without one finds in the co-op window, and the texts
of its create and search tabs, merged in by coop_content.py.

The server suggests the co-op window's others and these:
co-ops of every admission type and language, each with a logo of its own,
one that takes only players of level 40 and up (left out of the suggestions
of a younger player, found by a search), one its last member left (no
members: never listed) and one that welcomes every language.
"""

import copy

# Members of these co-ops, who have no farms of their own here: names, levels.
CREATE_PLAYERS = {
    "100171": ("Maple Yard", 12),
    "100172": ("Birch Lane", 7),
    "100174": ("Wheat Sheaf", 19),
    "100175": ("Mill Stream", 6),
    "100176": ("Willow Bend", 9),
    "100177": ("Lantern Farm", 44),
    "100178": ("Thistle Patch", 5),
    "100179": ("Honey Comb", 8),
}

SUGGESTED_COOPS = [
    {"id": "151", "name": "Aspen Grove", "description": "Early risers, steady harvests", "type": "open",
     "lang": "en", "logo_id": "clan_14", "level": 6, "members": ["100171", "100172"],
     "roles": {"100171": "owner"}},
    {"id": "152", "name": "Golden Wheat", "description": "Bakers and millers welcome", "type": "locked",
     "lang": "de", "logo_id": "clan_18", "level": 2, "members": ["100174", "100175"],
     "roles": {"100174": "owner", "100175": "elder"}},
    {"id": "153", "name": "Willow Brook", "description": "A small circle of friends", "type": "private",
     "lang": "fr", "logo_id": "clan_22", "level": 1, "members": ["100176"], "roles": {"100176": "owner"}},
    {"id": "154", "name": "Lantern Hill", "description": "Seasoned hands for the weekly race", "type": "open",
     "lang": "es", "logo_id": "clan_29", "level": 40, "members": ["100177"], "roles": {"100177": "owner"}},
    # Its last member left: the server still knows it, nobody is listed.
    {"id": "155", "name": "Empty Barn", "description": "Gone quiet", "type": "open", "lang": "en",
     "logo_id": "clan_5", "level": 0, "members": []},
    {"id": "156", "name": "Thistle Meadow", "description": "Every tongue, one field", "type": "open",
     "lang": "all", "logo_id": "clan_25", "level": 3, "members": ["100178", "100179"],
     "roles": {"100178": "owner", "100179": "deputy"}},
]

# What founding a co-op costs in coins: the world's player (500 coins) can
# found one, once.
CREATE_COST = 400

# The co-ops "Coop/list" suggests, in this order: the co-op window's others
# and these. The player's own and the world's other co-ops (locked, private,
# full) are found by a search only.
SUGGESTED_IDS = ["21", "22", "25", "151", "152", "153", "154", "155", "156"]

# A co-op's language may be any: such co-ops show no language badge.
ANY_LANGUAGE = {"sname": "all", "title": "COOP_LANGUAGE_ALL"}

CREATE_TEXTS = {
    "COOP_LANGUAGE_ALL": "Any language",
    "COOP_WINDOW_CREATE_COOP_TITLE": "Your co-op's banner",
    "COOP_WINDOW_CREATE_COOP_DESC": "Name it, tell what it is about and choose who may join",
    "COOP_WINDOW_CREATE_NAME_LABEL": "Name",
    "COOP_WINDOW_CREATE_DESCR_LABEL": "Description",
    "COOP_WINDOW_CREATE_COOP_LANGUAGE": "Language",
    "COOP_WINDOW_CREATE_COOP_TYPE": "Who may join",
    "COOP_WINDOW_CREATE_COOP_LEVEL": "Lowest level",
    "COOP_WINDOW_CREATE_COOP_SAVE_BUTTON": "Save",
    "COOP_WINDOW_CREATE_COOP_CREATE_BUTTON_TEXT": "Found",
    "COOP_WINDOW_SEARCH_DEFAULT_TEXT": "Co-op name",
    "COOP_WINDOW_SEARCH_APPLY_BUTTON": "Search",
    "COOP_WINDOW_SEARCH_CANCEL_BUTTON": "Cancel",
    "COOP_WINDOW_COOP_NODE_COUNT_TEXT": "{0}/{1}",
}


def add_create_world(coop_rules: dict, outmap_coop: dict, locale: dict):
    """Adds the suggested co-ops, the list "Coop/list" answers and the price
    of founding one to rules.json's "coop", the any-language entry to the game settings' languages and the
    tabs' texts."""
    coop_rules.setdefault("config", {})["coop_cost"] = CREATE_COST
    coop_rules["suggested"] = list(SUGGESTED_IDS)
    coops = coop_rules.setdefault("coops", [])
    known = {str(coop.get("id")) for coop in coops}
    for coop in SUGGESTED_COOPS:
        if coop["id"] in known:
            continue
        entry = copy.deepcopy(coop)
        entry["names"] = {uid: CREATE_PLAYERS[uid][0] for uid in entry["members"]}
        entry["levels"] = {uid: CREATE_PLAYERS[uid][1] for uid in entry["members"]}
        coops.append(entry)
    languages = outmap_coop.setdefault("languages", [])
    if all(language.get("sname") != ANY_LANGUAGE["sname"] for language in languages):
        languages.append(copy.deepcopy(ANY_LANGUAGE))
    for key, text in CREATE_TEXTS.items():
        locale.setdefault(key, text)
