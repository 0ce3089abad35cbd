"""The co-ops of the default world, merged in by farm_content.py.

The game settings' "outmap_coop" (roles, languages, admission types, four
leagues, limits), the "config" the stand-in answers "Coop/get" with, the
co-ops the server starts with and the texts of their keys. The player's own
co-op "7" (the visiting issue's) gains a deputy, an elder and more members
and cups counted per league; beside it stand a locked co-op, a private one
and a full one, each with its own league and logo. Trophies come in both of
the server's forms: keyed by league position and place, and flat.
"""

import copy

import coop_reqs_content
import coop_inbox_content
import coop_create_content
import coop_info_content

# Members of the world's co-ops who have no farm of their own here: their
# names and levels, as their member records tell them.
COOP_PLAYERS = {
    "100011": ("Amber Fields", 14),
    "100012": ("Rye Hollow", 9),
    "100013": ("Flax Meadow", 4),
    "100021": ("Iron Oaks Farm", 31),
    "100022": ("Copper Creek", 22),
    "100023": ("Tin Valley", 12),
    "100031": ("Quiet Pines Farm", 18),
    "100032": ("Moss Bank", 11),
    "100041": ("Brimful Barn", 25),
    "100042": ("Packed Pantry", 16),
    "100043": ("Last Seat", 8),
}

OUTMAP_COOP = {
    "member_max_count": 30,
    "donate_max_count": 20,
    "send_message_after_leave_coop": True,
    "request_leave_coop_pause": 1.0,
    "coop_data_update_after_regatta_time_list": [10, 40, 70],
    "roles": [
        {"sname": "owner", "title": "COOP_ROLE_OWNER"},
        {"sname": "deputy", "title": "COOP_ROLE_DEPUTY"},
        {"sname": "elder", "title": "COOP_ROLE_ELDER"},
        {"sname": "member", "title": "COOP_ROLE_MEMBER"},
        {"sname": "waiting", "title": "COOP_ROLE_WAITING"},
    ],
    "languages": [
        {"sname": "en", "title": "COOP_LANGUAGE_EN"},
        {"sname": "de", "title": "COOP_LANGUAGE_DE"},
        {"sname": "fr", "title": "COOP_LANGUAGE_FR"},
        {"sname": "es", "title": "COOP_LANGUAGE_ES"},
    ],
    "types": [
        {"sname": "open", "title": "COOP_TYPE_OPEN"},
        {"sname": "locked", "title": "COOP_TYPE_LOCKED"},
        {"sname": "private", "title": "COOP_TYPE_PRIVATE"},
    ],
    "leagues": [
        {"index": 1, "title": "COOP_LEAGUE_GOLD", "down": 3},
        {"index": 2, "title": "COOP_LEAGUE_SILVER", "up": 2, "down": 3},
        {"index": 3, "title": "COOP_LEAGUE_BRONZE", "up": 2, "down": 3},
        {"index": 4, "title": "COOP_LEAGUE_WOOD", "up": 3},
    ],
}

# What "Coop/get" answers as "config": the default player (level 3) may
# already take part.
COOP_CONFIG = {
    "start_from": 3,
    "lvl_limit": 60,
    "coop_unlock_cost": 100,
    "coop_cost": 2000,
    "donation_limit": 20,
    "request_period": 6,
    "chat_messages_limit": 50,
    "new_request_speedup": [2, 4, 6, 8, 10, 12],
    "donations_limits_by_cats": {"crops": 10, "trees": 5, "animals": 5, "recipes_1": 3, "recipes_2": 2,
                                 "recipes_3": 1, "fish": 3, "ore": 2, "other": 1},
}

# The player's co-op as the visiting issue left it ("7": the player its owner,
# "100003" a mate, "100005" and "100006" asking to join), now with a deputy,
# an elder and another member. It holds six members at most, so taking in
# one of those who asked fills it.
OWN_COOP = {
    "name": "Green Valley", "description": "Neighbours helping neighbours", "type": "open", "lang": "en",
    "logo_id": "clan_7", "level": 0, "league": 2,
    "members": ["100001", "100003", "100011", "100012", "100013"],
    "roles": {"100001": "owner", "100011": "deputy", "100012": "elder"},
    "wait_list": [{"uid": "100005", "level": 15}, {"uid": "100006", "level": 5}],
    "member_max_count": 6,
    "requests": {"100003": {"sname": "agro_corn", "count": 10, "donated": 2, "collected": 0, "xp": 5}},
    # Keyed form: league position (from 1) -> place (from 1) -> cups.
    "trophies": {"1": {"1": 1, "2": 0, "3": 2}, "2": {"1": 3, "2": 1}},
}

OTHER_COOPS = [
    # Locked: a join request waits for its leaders.
    {"id": "8", "name": "Iron Oaks", "description": "Serious farmers only", "type": "locked", "lang": "de",
     "logo_id": "clan_12", "level": 5, "league": 1,
     "members": ["100021", "100022", "100023"], "roles": {"100021": "owner", "100022": "deputy"},
     # Flat form: three places per league, in league order.
     "trophies": [4, 2, 1, 1, 0, 2, 0, 0, 0, 0, 0, 1]},
    # Private: nobody asks to join.
    {"id": "9", "name": "Quiet Pines", "description": "Friends and family", "type": "private", "lang": "fr",
     "logo_id": "clan_3", "level": 0, "league": 3,
     "members": ["100031", "100032"], "roles": {"100031": "owner", "100032": "elder"}},
    # Full: every seat is taken.
    {"id": "10", "name": "Brimful Barn", "description": "No seats left", "type": "open", "lang": "es",
     "logo_id": "clan_20", "level": 0, "league": 4, "member_max_count": 3,
     "members": ["100041", "100042", "100043"], "roles": {"100041": "owner"}},
]

COOP_TEXTS = {
    "COOP_ROLE_OWNER": "Leader",
    "COOP_ROLE_DEPUTY": "Deputy",
    "COOP_ROLE_ELDER": "Elder",
    "COOP_ROLE_MEMBER": "Member",
    "COOP_ROLE_WAITING": "Waiting",
    "COOP_LANGUAGE_EN": "English",
    "COOP_LANGUAGE_DE": "German",
    "COOP_LANGUAGE_FR": "French",
    "COOP_LANGUAGE_ES": "Spanish",
    "COOP_TYPE_OPEN": "Open to all",
    "COOP_TYPE_OPEN_SHORT": "Open",
    "COOP_TYPE_LOCKED": "By request",
    "COOP_TYPE_LOCKED_SHORT": "Request",
    "COOP_TYPE_PRIVATE": "Invitation only",
    "COOP_TYPE_PRIVATE_SHORT": "Closed",
    "COOP_LEAGUE_GOLD": "Gold league",
    "COOP_LEAGUE_SILVER": "Silver league",
    "COOP_LEAGUE_BRONZE": "Bronze league",
    "COOP_LEAGUE_WOOD": "Wooden league",
    "COOP_WINDOW_TROPHIES_PANEL_DESC": "Cups your co-op won in the weekly race, by league",
    "COOP_WINDOW_TROPHIES_PANEL_EMPTY_TEXT": "No cups yet",
}


def coop_rules(base: dict) -> dict:
    """The stand-in's co-op rules: the visiting issue's co-op "7" extended,
    the other co-ops after it, the members' names and levels, "Coop/get"'s config."""
    rules = copy.deepcopy(base)
    coops = rules.setdefault("coops", [])
    own = next((coop for coop in coops if str(coop.get("id")) == "7"), None)
    if own is None:
        own = {"id": "7"}
        coops.insert(0, own)
    own.update(copy.deepcopy(OWN_COOP))
    known = {str(coop.get("id")) for coop in coops}
    coops.extend(copy.deepcopy(coop) for coop in OTHER_COOPS if coop["id"] not in known)
    for coop in coops:
        levels = coop.setdefault("levels", {})
        names = coop.setdefault("names", {})
        for uid in coop.get("members", []):
            if uid in COOP_PLAYERS:
                names.setdefault(uid, COOP_PLAYERS[uid][0])
                levels.setdefault(uid, COOP_PLAYERS[uid][1])
    rules["config"] = copy.deepcopy(COOP_CONFIG)
    return rules


def add_coop_world(rules: dict, settings: dict, locale: dict):
    """Merges the co-ops into rules.json's "coop", the game settings and the texts."""
    rules["coop"] = coop_rules(rules.get("coop", {}))
    settings["outmap_coop"] = copy.deepcopy(OUTMAP_COOP)
    for key, text in COOP_TEXTS.items():
        locale.setdefault(key, text)
    coop_reqs_content.add_coop_reqs_world(rules, locale)
    coop_inbox_content.add_coop_inbox(rules["coop"]["coops"], locale)
    coop_create_content.add_create_world(rules["coop"], settings["outmap_coop"], locale)
    coop_info_content.add_coop_info_world(settings, locale)
