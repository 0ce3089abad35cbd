"""The default world's players as `scripts/run --player NAME` knows them.

"players.json" lists each player a run can be: a short name, the uid, what
the player shows and, for one whose farm is further along than the world's
own, the template folder the stand-in begins him from (his files answer
before the world's, as the new player's do).

The advanced player ("advanced", 100020, "Harbour Hill") is the world's farm
at level 21 with the means to use it: every level gate of the farm is met
(the fishing pier at 3, the co-op's quest at 11, the captains club at 12,
the big event at 20), the co-op house, the harbour and all six trade islands
are open with keys for each, the market stand and the pier's ship orders are
built, the sanctuary's ship is open, and the wallet and the barn hold enough
coins, rubies and goods to buy, trade and give with. He leads a co-op of his
own, "Harbour Lights" (11), in the top league: it sails in the running
weekly event, so his pier opens the world's leaderboard tab and the weekly
results, and it stands on the world's top-league board. His quest list is
the world's with two quests of his own after it, whose tasks' help leads
to the market stand, a trade island and a withered tree's radial menu.
The tests keep the world's own level-3 player.

"rye" (100012, "Rye Hollow") is the member of "Green Valley" who joined after
the event began: his event window asks him to take part first.

"heather" (100015, "Heather Heights") is the world's farm a day after the
end of his balloon seller's and postman's competitions, which run on for
everybody else: he reached the second prize band of each and opened every
milestone he reached, so his farm opens on the results and the finish
windows, and the stand-in pays his bands.

"fern" (100035, "Fern Cove") is the world's farm at level 3, the
adventures' level, who has not been shown the adventures yet: his farm opens
on Olivia's and Ben's introduction to the islands, which ends at the compass
and the pick window's first island.

"holly" (100030, "Holly Lane") is the world's farm at level 22, the first
level the world's holiday gifts are for, with neither gift taken and no
season's marks: his farm opens on the winter gift (the other players have
taken both). Begun from a template, he meets no season event of the
stand-in's, and his quest list has no season hero's quests, so no season
lesson holds the gift back.
"""

import copy
import json
from pathlib import Path

import holiday_gift_content
import offer_packs_content
import offers_random_content
import season_content

ADVANCED_NAME = "advanced"
ADVANCED_UID = "100020"
ADVANCED_TEMPLATE = "advanced_player"
ADVANCED_FARM_NAME = "Harbour Hill"
ADVANCED_AVATAR = 1
ADVANCED_LEVEL = 21
ADVANCED_WALLET = {"coins": 60000, "ruby": 3000, "exp": 0}
# Beyond the world's own: the pier's ship orders and the sanctuary's ship.
ADVANCED_FEATURES = {"shiporders": 1, "wildsanctuary": 1}
# Every island open, well known to its trader.
ADVANCED_ISLAND_REPUTATION = 120
ADVANCED_ISLAND_KEYS = 5
# What the barn and the silo hold beyond the world player's stock, as a
# multiple of it, and the goods every feature's windows trade in.
ADVANCED_STOCK_FACTOR = 10
ADVANCED_GOODS = {"material_wheat": 80, "material_corn": 60, "material_egg": 40, "material_milk": 30,
                  "material_plank": 40, "material_nail": 40, "material_clay": 20, "material_iron": 20,
                  "material_copper": 20, "fish_perch": 10, "material_lure_all": 20}

# The advanced player's co-op: the top league, his own members beside him,
# all of them in it since long before the running event, so all sail.
ADVANCED_COOP_ID = "11"
ADVANCED_COOP = {
    "id": ADVANCED_COOP_ID, "name": "Harbour Lights", "description": "Sailors of the top league", "type": "locked",
    "lang": "en", "logo_id": "clan_9", "level": 3, "league": 1,
    "members": [ADVANCED_UID, "100051", "100052", "100053"],
    "roles": {ADVANCED_UID: "owner", "100051": "deputy", "100052": "elder"},
    "names": {ADVANCED_UID: ADVANCED_FARM_NAME, "100051": "Salt Marsh", "100052": "Gull Point",
              "100053": "Anchor Bay"},
    "levels": {ADVANCED_UID: ADVANCED_LEVEL, "100051": 27, "100052": 19, "100053": 15},
    "join_ago": {ADVANCED_UID: 30 * 86400, "100051": 28 * 86400, "100052": 20 * 86400, "100053": 12 * 86400},
    "trophies": {"1": {"2": 1}, "2": {"1": 2}},
}
# His co-op's place on the top league's board of the last event: below the others.
ADVANCED_BOARD_ENTRY = {"coop_id": int(ADVANCED_COOP_ID), "points": 1800}

# The levels past the world's table: each asks more experience than the last.
LEVEL_STEP = 220
LEVEL_TOP = 25

# Texts the advanced player's windows show that no other part of the world
# names: the buy button of the window that offers what a trade lacks.
ADVANCED_TEXTS = {"BUY_AND_COMPLETE_WINDOW_BUY_BUTTON": "Buy"}

# Quests only the advanced player has, after the world's own: each task's
# help starts one of the guidances that need what he holds (goods for the
# market stand, the open harbour, a withered tree). Each task names its icon
# or gets it from the task icon table (a chopping task shows the withered tree);
# the names are short enough for a quest card's line.
ADVANCED_QUESTS = [
    {"id": 201, "hero": "olivia", "name": "Market stall",
     "reward": [{"name": "coins", "count": 60}, {"name": "xp", "count": 8}],
     "tasks": [
         {"id": "1", "quest_id": "201", "name": "Sell wheat", "attached_to": "material_wheat",
          "attach_event": "put_up_for_sale", "count": 2, "progress": 0, "cost": 2, "sort": 1},
         {"id": "2", "quest_id": "201", "name": "Sell wheat lots", "attached_to": "group_material_wheat",
          "attach_event": "put_up_for_sale", "count": 2, "progress": 0, "cost": 2, "sort": 2}]},
    {"id": 202, "hero": "ben", "name": "Harbour errands",
     "reward": [{"name": "coins", "count": 80}, {"name": "xp", "count": 10}],
     "tasks": [
         {"id": "1", "quest_id": "202", "name": "Trade on Amber", "attached_to": "island_amber",
          "attach_event": "complete", "task_icon": "island_amber_key", "count": 1, "progress": 0, "cost": 5,
          "sort": 1},
         {"id": "2", "quest_id": "202", "name": "Chop a tree", "attached_to": "group_tree",
          "attach_event": "cutdown", "count": 1, "progress": 0, "cost": 3, "sort": 2}]},
]

# The player whose competitions are over: his points in each (the balloon
# seller's two races share theirs), the milestones they reach, and how long
# before the stand-in's start his events ended.
ENDED_NAME = "heather"
ENDED_UID = "100015"
ENDED_TEMPLATE = "heather_player"
ENDED_FARM_NAME = "Heather Heights"
ENDED_AGO = 86400
ENDED_POINTS = {"material_balloon_seller_point": 70, "material_postman_point": 45}
ENDED_EVENTS = {"marius_compete": "material_balloon_seller_point", "marius": "material_balloon_seller_point",
                "archi": "material_postman_point"}

# The player the holiday gifts are for: at their lowest level, none taken.
GIFT_NAME = "holly"
GIFT_UID = "100030"
GIFT_TEMPLATE = "holly_player"
GIFT_FARM_NAME = "Holly Lane"
GIFT_LEVEL = min(gift["show_from_level"] for gift in holiday_gift_content.GIFTS)

# The player the adventures' introduction waits for: the world's farm at the
# adventures' level without its mark.
ISLANDS_NAME = "fern"
ISLANDS_UID = "100035"
ISLANDS_TEMPLATE = "fern_player"
ISLANDS_FARM_NAME = "Fern Cove"
ISLANDS_UNSEEN = "adventure_reach_level_tutorial"

PLAYERS = [
    {"name": "willow", "uid": "100001",
     "shows": "the world's own player (level 3, Willow Creek), owner of the co-op \"Green Valley\"; the tests play him"},
    {"name": "clover", "uid": "100003",
     "shows": "Clover Fields, a member of \"Green Valley\": the world's farm as a second player beside willow"},
    {"name": ADVANCED_NAME, "uid": ADVANCED_UID, "template": ADVANCED_TEMPLATE,
     "shows": "Harbour Hill at level 21: every level gate met (fishing pier, captains club, co-op, big event), "
              "the harbour and all six trade islands open with keys, market stand and ship orders built, "
              "60,000 coins, 3,000 rubies and a full barn; leader of \"Harbour Lights\", a top-league co-op "
              "sailing in the weekly event (the pier's world leaderboard tab and weekly results)"},
    {"name": offer_packs_content.PLAYER_NAME, "uid": offer_packs_content.PLAYER_UID,
     "template": offer_packs_content.PLAYER_TEMPLATE, "shows": offer_packs_content.PLAYER_SHOWS},
    {"name": offers_random_content.PLAYER_NAME, "uid": offers_random_content.PLAYER_UID,
     "template": offers_random_content.PLAYER_TEMPLATE, "shows": offers_random_content.PLAYER_SHOWS},
    {"name": "rye", "uid": "100012",
     "shows": "Rye Hollow, a member of \"Green Valley\" who joined after the weekly event began: "
              "the event window asks him to take part"},
    {"name": ENDED_NAME, "uid": ENDED_UID, "template": ENDED_TEMPLATE,
     "shows": "Heather Heights a day after his balloon seller's and postman's competitions ended (they run on "
              "for the others): second place in each, every reached milestone opened, so the farm opens on "
              "the results and the finish windows"},
    {"name": GIFT_NAME, "uid": GIFT_UID, "template": GIFT_TEMPLATE,
     "shows": f"{GIFT_FARM_NAME}: the world's farm at level {GIFT_LEVEL}, neither holiday gift taken, so the farm "
              "opens on the winter gift; a tap on Take sends it to the HUD"},
    {"name": ISLANDS_NAME, "uid": ISLANDS_UID, "template": ISLANDS_TEMPLATE,
     "shows": f"{ISLANDS_FARM_NAME}: the world's farm at level 3 before the adventures' introduction, so the "
              "farm opens on Olivia and Ben telling of the islands; the pointer then shows the compass and "
              "the pick window's first island"},
]


def levels_beyond(levels: dict, top: int) -> dict:
    """The level table with rows up to `top`, keeping the rows it has."""
    table = copy.deepcopy(levels)
    known = sorted(int(level) for level in table)
    last = table[str(known[-1])]["exp_max"] if known else 0
    for level in range(known[-1] + 1 if known else 1, top + 1):
        last += LEVEL_STEP
        table[str(level)] = {"exp_max": last, "bonus": [{"name": "coins", "count": 50 * level},
                                                        {"name": "ruby", "count": 2}]}
    return table


def advanced_settings(text: str) -> str:
    settings = json.loads(text) if text else {}
    settings["farm_name"] = ADVANCED_FARM_NAME
    settings["ava_default_index"] = ADVANCED_AVATAR
    # He has sailed to his sanctuary before: its first visit's lesson is behind him.
    settings["wild_sanctuary_unlock_tutorial"] = True
    return json.dumps(settings, separators=(",", ":"))


def advanced_profile(profile: dict, levels: dict, islands: list, island_keys: dict) -> dict:
    profile = copy.deepcopy(profile)
    profile.update(copy.deepcopy(ADVANCED_WALLET))
    profile["uid"] = ADVANCED_UID
    level_profile(profile, levels, ADVANCED_LEVEL)
    profile["settings"] = advanced_settings(profile.get("settings", ""))
    features = dict(profile.get("unlocked_features") or {})
    features.update(ADVANCED_FEATURES)
    profile["unlocked_features"] = features
    profile["islands"] = {island["island_id"]: {"unlocked": True, "reputation": ADVANCED_ISLAND_REPUTATION}
                          for island in islands}
    # The keys are profile counters; the barn's stock below holds them for the server.
    profile["island_keys"] = {key: ADVANCED_ISLAND_KEYS for key in island_keys.values()}
    return profile


def advanced_items(items: dict, island_keys: dict) -> dict:
    stock = {name: count * ADVANCED_STOCK_FACTOR for name, count in items.items()}
    for name, count in ADVANCED_GOODS.items():
        stock[name] = max(stock.get(name, 0), count)
    for key in island_keys.values():
        stock[key] = ADVANCED_ISLAND_KEYS
    return stock


def add_advanced_coop(rules: dict):
    """The advanced player's co-op among the world's, and on the top league's board."""
    coops = rules.setdefault("coop", {}).setdefault("coops", [])
    if not any(str(coop.get("id")) == ADVANCED_COOP_ID for coop in coops):
        coops.append(copy.deepcopy(ADVANCED_COOP))
    board = rules.setdefault("coop_event", {}).setdefault("leaderboard", {}).setdefault("list", [])
    if not any(entry.get("coop_id") == ADVANCED_BOARD_ENTRY["coop_id"] for entry in board):
        board.append(dict(ADVANCED_BOARD_ENTRY))


def reached(steps: list, points: int) -> int:
    """How many milestones of the steps (each the points of its own step) `points` reach."""
    total, count = 0, 0
    for step in steps:
        total += step
        if points < total:
            break
        count += 1
    return count


def add_ended_player(world: Path, files: dict, current, rules: dict):
    """The player whose competitions ended: his side of each event in the
    stand-in's book, and his farm, the world's own with his points."""
    sections = {}
    for key, item in ENDED_EVENTS.items():
        event = rules.get("competitions", {}).get(key)
        if not event:
            continue
        steps = [event["config"]["milestone_points"][k] for k in sorted(event["config"]["milestone_points"], key=int)]
        opened = reached(steps, ENDED_POINTS[item])
        event.setdefault("players", {})[ENDED_UID] = {"milestones": opened, "ended_ago": ENDED_AGO}
        sections[key] = {"eid": event["eid"], "progress": ENDED_POINTS[item], "competition_collected": 0,
                         "milestone": {"collected": opened}}
        if key == "marius_compete":
            sections[key].update({"tasks": [], "tasks_ts": 0})

    template = world / ENDED_TEMPLATE
    data = copy.deepcopy(current("flags/data.json"))
    profile = data["profile"]
    profile["uid"] = ENDED_UID
    settings = json.loads(profile.get("settings") or "{}")
    settings["farm_name"] = ENDED_FARM_NAME
    profile["settings"] = json.dumps(settings, separators=(",", ":"))
    profile.update(sections)
    files[template / "flags/data.json"] = data

    sync = copy.deepcopy(current("commands/Sync/start.json"))
    sync["profile"]["uid"] = ENDED_UID
    files[template / "commands/Sync/start.json"] = sync

    sklad = copy.deepcopy(current("commands/Sklad/get_sklad.json"))
    sklad.setdefault("items", {}).update(ENDED_POINTS)
    files[template / "commands/Sklad/get_sklad.json"] = sklad
    files[template / "endpoints/get_user.php"] = {"uid": ENDED_UID, "farm_name": ENDED_FARM_NAME,
                                                  "level": profile["level"]}


def level_profile(profile: dict, levels: dict, level: int):
    """The profile's level, its experience caps and the bonus of the next one."""
    following = str(level + 1)
    profile["level"] = level
    profile["last_level_get"] = level
    profile["exp"] = 0
    profile["exp_max"] = levels[str(level)]["exp_max"]
    profile["exp_max_next"] = levels[following]["exp_max"]
    profile["level_bonus"] = {str(level): {following: copy.deepcopy(levels[str(level)]["bonus"])}}


def add_gift_player(world: Path, files: dict, current, levels: dict):
    """The player the holiday gifts wait for: the world's farm at their
    level, with his own name, no gift taken and no season marks."""
    template = world / GIFT_TEMPLATE
    data = copy.deepcopy(current("flags/data.json"))
    profile = data["profile"]
    profile["uid"] = GIFT_UID
    level_profile(profile, levels, GIFT_LEVEL)
    settings = json.loads(profile.get("settings") or "{}")
    settings["farm_name"] = GIFT_FARM_NAME
    for mark in season_content.SEEN_SEASON:
        settings.pop(mark, None)
    profile["settings"] = json.dumps(settings, separators=(",", ":"))
    profile["holiday"] = {}
    files[template / "flags/data.json"] = data

    sync = copy.deepcopy(current("commands/Sync/start.json"))
    for key in ("uid", "exp", "exp_max", "level"):
        sync["profile"][key] = profile[key]
    files[template / "commands/Sync/start.json"] = sync
    files[template / "commands/Sklad/get_sklad.json"] = copy.deepcopy(current("commands/Sklad/get_sklad.json"))
    files[template / "endpoints/get_user.php"] = {"uid": GIFT_UID, "farm_name": GIFT_FARM_NAME, "level": GIFT_LEVEL}

    # The season's quest chain is not his either: its first quest would
    # start the season's lesson, which the start-up gift gives way to.
    season = current("endpoints/game_settings.php").get("season_event", {}).get("config_by_type", {})
    hero = season.get("type_3", {}).get("quest_character_sname")
    tasks = copy.deepcopy(current("commands/Tasks/get_data.json"))
    for key in ("list", "reward_not_collected"):
        tasks[key] = [quest for quest in tasks.get(key, []) if quest.get("hero") != hero]
    files[template / "commands/Tasks/get_data.json"] = tasks


def add_islands_player(world: Path, files: dict, current):
    """The player the adventures' introduction waits for: the world's farm,
    his own name, the introduction's mark taken off his record."""
    template = world / ISLANDS_TEMPLATE
    data = copy.deepcopy(current("flags/data.json"))
    profile = data["profile"]
    profile["uid"] = ISLANDS_UID
    settings = json.loads(profile.get("settings") or "{}")
    settings["farm_name"] = ISLANDS_FARM_NAME
    settings.pop(ISLANDS_UNSEEN, None)
    profile["settings"] = json.dumps(settings, separators=(",", ":"))
    files[template / "flags/data.json"] = data

    sync = copy.deepcopy(current("commands/Sync/start.json"))
    sync["profile"]["uid"] = ISLANDS_UID
    files[template / "commands/Sync/start.json"] = sync
    files[template / "commands/Sklad/get_sklad.json"] = copy.deepcopy(current("commands/Sklad/get_sklad.json"))
    files[template / "endpoints/get_user.php"] = {"uid": ISLANDS_UID, "farm_name": ISLANDS_FARM_NAME,
                                                  "level": profile["level"]}


def add_players(world: Path, files: dict, load):
    """The players' list and the advanced player's template; runs after every
    other part of the world, so his farm is the world's farm as written."""
    def current(relative: str):
        path = world / relative
        return files.get(path) or load(path)

    rules_path = world / "rules.json"
    rules = current("rules.json")
    rules["levels"] = levels_beyond(rules.get("levels", {}), LEVEL_TOP)
    add_advanced_coop(rules)
    add_ended_player(world, files, current, rules)
    files[rules_path] = rules
    islands = rules.get("islands", {}).get("islands", [])
    island_keys = rules.get("islands", {}).get("island_keys", {})

    template = world / ADVANCED_TEMPLATE
    data = copy.deepcopy(current("flags/data.json"))
    data["profile"] = advanced_profile(data["profile"], rules["levels"], islands, island_keys)
    files[template / "flags/data.json"] = data

    sync = copy.deepcopy(current("commands/Sync/start.json"))
    for key in ("uid", "coins", "ruby", "exp", "exp_max", "level"):
        sync["profile"][key] = data["profile"][key]
    files[template / "commands/Sync/start.json"] = sync

    sklad = copy.deepcopy(current("commands/Sklad/get_sklad.json"))
    sklad["items"] = advanced_items(sklad.get("items", {}), island_keys)
    files[template / "commands/Sklad/get_sklad.json"] = sklad

    tasks = copy.deepcopy(current("commands/Tasks/get_data.json"))
    ours = {quest["id"] for quest in ADVANCED_QUESTS}
    tasks["list"] = [q for q in tasks.get("list", []) if q.get("id") not in ours] + copy.deepcopy(ADVANCED_QUESTS)
    files[template / "commands/Tasks/get_data.json"] = tasks

    files[template / "endpoints/get_user.php"] = {"uid": ADVANCED_UID, "farm_name": ADVANCED_FARM_NAME,
                                                  "level": ADVANCED_LEVEL}
    add_gift_player(world, files, current, rules["levels"])
    add_islands_player(world, files, current)
    offers_random_content.add_offer_random_player(world, files, current, level_profile, rules["levels"])
    files[world / "players.json"] = {"players": copy.deepcopy(PLAYERS)}
    locale_path = world / "commands/Settings/locale.json"
    locale = current("commands/Settings/locale.json")
    for key, text in ADVANCED_TEXTS.items():
        locale["locale"].setdefault(key, text)
    files[locale_path] = locale
