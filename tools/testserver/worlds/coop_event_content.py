"""The weekly co-op event of the default world, merged in by farm_content.py.

The game settings gain "outmap_coop_event" (unlock, announcement, the daily
tasks, prices, time and date formats in English and German, help chapters)
and the co-op settings' "milestones" (how many milestones each league
opens). rules.json gains "coop_event", what the stand-in's event runs on:

- "calendar": the previous, current and next event, "start" and "end" in
  seconds from the moment the server first needs the event; the current one
  began six hours before, the player's co-op "7" joined long before it;
- "conf": the per-event "settings", the need points of the milestones by
  participant count and the ranking rewards per league;
- "milestones": the reward slots of each milestone;
- "groups": the race group per event (the player's co-op and four more of
  its league, with points and when they reached them);
- "boards": the task board per co-op ("default" for the others), one and
  three goals, timed and without limit, one held by a mate, one waiting;
- "ranking": the members' scores so far, summing to the co-op's points.
"""

import copy

DAY = 86400
HOUR = 3600

MONTHS_EN = ["January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
             "November", "December"]
MONTHS_DE = ["Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober",
             "November", "Dezember"]

HELP_CHAPTERS = [
    ("COOP_EVENT_HELP_TITLE_1", "COOP_EVENT_HELP_DESC_1"),
    ("COOP_EVENT_HELP_TITLE_2", "COOP_EVENT_HELP_DESC_2"),
    ("COOP_EVENT_HELP_TITLE_3", "COOP_EVENT_HELP_DESC_3"),
    ("COOP_EVENT_HELP_TITLE_4", "COOP_EVENT_HELP_DESC_4"),
]

# Tasks a member may take per day, by league: wooden, bronze, silver, gold.
DAILY_TASKS = {"active": True, "hint_duration": 3, "task_period": DAY, "request_interval_time_min": 8,
               "request_interval_time_max": 12, "tasks_amount": [2, 3, 4, 5]}

OUTMAP_COOP_EVENT = {
    "unlock": {"lvl": 3},
    "eventAnnouncementTime": 2 * DAY,
    "removeTaskDelayInterval": HOUR,
    "speedupRemovedTaskPriceStep": 1200,
    "speedupRemovedTaskPriceList": [10, 20, 30],
    "cancelTaskDelayInterval": 1800,
    "speedupCanceledTaskPriceStep": 600,
    "speedupCanceledTaskPriceList": [5, 10, 15],
    "priceForExtraTask": 15,
    "showEventAfterFinish": DAY,
    "request_join_restrict_time": DAY,
    "response_complete_task_wait_time": 30,
    "response_task_list_wait_time": 3,
    "daily_tasks": DAILY_TASKS,
    "block_extra_task_first_seconds": 120,
    "leaderboard_first_seconds_period": 60,
    "leaderboard_first_seconds_interval": 10,
    "block_button_after_take_task": 5,
    "show_task_of_inactive_users": False,
    "regatta_refuse_interval": 30,
    "group_in_request_tasks": True,
    "send_message_complete_task": True,
    "coop_event_help": [{"title": title, "desc": desc} for title, desc in HELP_CHAPTERS],
    "time": {"UTC": ", UTC", "default": "EEEE HH:mm", "en": "EEEE, h:mm a", "de": "EEEE, HH:mm 'Uhr'"},
    "date": {"default": {"format": "{0} {1}", "month_list": MONTHS_EN},
             "en": {"format": "{0} {1}", "month_list": MONTHS_EN},
             "de": {"format": "{1}. {0}", "month_list": MONTHS_DE}},
    "stats": {"format": "{0} – {1}"},
}

# The co-op settings' "milestones": milestone positions each league opens,
# from the lowest league up (one each: the top league sees all four).
COOP_MILESTONES = [1, 1, 1, 1]

# What an event reply's "conf"."settings" sets for the event.
EVENT_SETTINGS = {
    "new_task_time": HOUR,
    "speedup_new_task": "0,10,20,30",
    "penalty_time_for_new_task": 1800,
    "skip_penalty_time_for_new_task": "0,5,10,15",
    "additional_task_cost": 15,
    "milestone_shuffle_cost": 5,
    "tasks_amount": [3, 4, 5, 6],
}

# Need points of milestone positions 0..3, by the co-op's participant count
# (the player's co-op sails with four).
NEED_POINTS = {"3": [80, 160, 320, 800], "4": [100, 200, 400, 1000], "5": [120, 240, 480, 1200],
               "6": [140, 280, 560, 1400]}


def place(coins, rubies=0, extra=None):
    row = {"name_1": "coins", "count_1": coins}
    if rubies:
        row.update({"name_2": "ruby", "count_2": rubies})
    if extra:
        row.update({"name_3": extra[0], "count_3": extra[1]})
    return row


# Ranking rewards per league (gold first), five places each.
RANKING_REWARDS = [
    [place(3000, 30, ("material_plank", 10)), place(2000, 20), place(1500, 10), place(1000, 5), place(500)],
    [place(2000, 20, ("material_nail", 8)), place(1500, 10), place(1000, 5), place(700, 3), place(400)],
    [place(1200, 10), place(900, 5), place(600, 3), place(400), place(200)],
    [place(800, 5), place(600, 3), place(400), place(200), {}],
]

# The reward slots of milestones 1..4; "-" is an empty slot.
MILESTONE_REWARDS = {
    "m1": [{"sname": "coins", "count": 200}, {"sname": "material_wheat", "count": 10}, {"sname": "-"}],
    "m2": [{"sname": "coins", "count": 400}, {"sname": "ruby", "count": 3}, {"sname": "material_egg", "count": 6}],
    "m3": [{"sname": "ruby", "count": 6}, {"sname": "material_plank", "count": 5}, {"sname": "material_nail", "count": 5}],
    "m4": [{"sname": "ruby", "count": 12}, {"sname": "coins", "count": 2000}, {"sname": "exp", "count": 300}],
}

# The player's co-op's board: a crop the farm has ripe, three goals without
# a time limit, a mate's task under way, board orders, and a slot waiting
# after a removal.
OWN_BOARD = [
    {"sname": "agro_wheat", "count": 3, "time": 4, "points": 40, "wheels": 2},
    {"sname_1": "agro_corn", "count_1": 2, "sname_2": "boardorder_complete", "count_2": 1,
     "sname_3": "visitor_neighbors", "count_3": 1, "time": 0, "points": 120, "wheels": 5},
    {"sname": "material_egg", "count": 2, "time": 8, "points": 60, "wheels": 3,
     "uid": "100003", "taken_ago": HOUR, "progress": 1},
    {"sname": "boardorder_complete", "count": 2, "time": 6, "points": 50, "wheels": 2},
    {"sname": "recipe_bread", "count": 1, "time": 12, "points": 80, "wheels": 4, "wait": 1800},
]
DEFAULT_BOARD = [
    {"sname": "agro_corn", "count": 5, "time": 4, "points": 40, "wheels": 2},
    {"sname_1": "agro_wheat", "count_1": 3, "sname_2": "material_egg", "count_2": 2,
     "sname_3": "boardorder_complete", "count_3": 1, "time": 0, "points": 110, "wheels": 5},
]

# The four co-ops the player's co-op races against, all of its league.
RACE_COOPS = [
    {"id": "31", "name": "Windmill Hill", "description": "Early risers", "type": "open", "lang": "en",
     "logo_id": "clan_5", "level": 0, "league": 2, "members": ["100301", "100302", "100303"],
     "roles": {"100301": "owner"}},
    {"id": "32", "name": "Clover Creek", "description": "Lucky growers", "type": "open", "lang": "en",
     "logo_id": "clan_11", "level": 0, "league": 2, "members": ["100304", "100305"], "roles": {"100304": "owner"}},
    {"id": "33", "name": "Maple Ridge", "description": "Sweet and steady", "type": "locked", "lang": "de",
     "logo_id": "clan_16", "level": 0, "league": 2, "members": ["100306"], "roles": {"100306": "owner"}},
    {"id": "34", "name": "Duck Pond", "description": "Just starting out", "type": "open", "lang": "en",
     "logo_id": "clan_22", "level": 0, "league": 2, "members": ["100307", "100308"], "roles": {"100307": "owner"}},
]
RACE_PLAYERS = {
    "100301": ("Windy Acres", 24), "100302": ("Mill Lane", 17), "100303": ("Grain Loft", 9),
    "100304": ("Four Leaves", 21), "100305": ("Brook Side", 13), "100306": ("Syrup Farm", 28),
    "100307": ("Puddle Patch", 6), "100308": ("Reed Bank", 5),
}

# When the player's co-op's members joined: all before the current event's
# start but "100012", who joined after it and so sails only once he opts in.
OWN_JOIN_AGO = {"100001": 14 * DAY, "100003": 14 * DAY, "100011": 10 * DAY, "100012": HOUR, "100013": 9 * DAY}


def racer(points, ago=0):
    return {"points": points, "last_complete": -ago if ago else 0}


EVENT_RULES = {
    "calendar": [
        {"eid": "41", "n": 41, "start": -8 * DAY, "end": -30 * HOUR},
        {"eid": "42", "n": 42, "start": -6 * HOUR, "end": 6 * DAY + 18 * HOUR},
        {"eid": "43", "n": 43, "start": 7 * DAY, "end": 14 * DAY},
    ],
    "regatta_timeout": DAY,
    "daily_tasks": DAILY_TASKS,
    # The server resets the daily count this long after the day's turn.
    "daily_reset_delay": 20,
    "block_extra_task_first_seconds": 120,
    "conf": {"settings": EVENT_SETTINGS, "milestones": NEED_POINTS, "rewards": RANKING_REWARDS},
    "milestones": MILESTONE_REWARDS,
    "groups": {
        "42": {"gid": "g42-2", "league": 2,
               "members": {"7": racer(120, 5400), "31": racer(2000, 600), "32": racer(1300, 1800),
                           "33": racer(700, 7200), "34": racer(0)}},
        "41": {"gid": "g41-2", "league": 2,
               "members": {"7": racer(450, 8 * DAY - 40 * HOUR), "31": racer(1600, 8 * DAY - 35 * HOUR),
                           "32": racer(900, 8 * DAY - 50 * HOUR), "33": racer(1200, 8 * DAY - 33 * HOUR),
                           "34": racer(300, 8 * DAY - 60 * HOUR)}},
    },
    "boards": {"7": OWN_BOARD, "default": DEFAULT_BOARD},
    "ranking": {"7": {"100001": {"points": 40, "completed_task_count": 1},
                      "100003": {"points": 50, "completed_task_count": 1, "reward_count": 1},
                      "100011": {"points": 30, "completed_task_count": 1, "incompleted_task_count": 1}}},
    # The top league's board: the server tallies a finished event "delay" seconds after its end.
    "leaderboard": {"delay": 30, "list": [{"coop_id": 8, "points": 5400}, {"coop_id": 31, "points": 4100},
                                          {"coop_id": 21, "points": 3300}, {"coop_id": 22, "points": 2100}]},
}

PIER_WITHOUT_COOP = "MAP_OBJECT_FLYUP_COOP_EVENT_WITHOUT_COOP"
EVENT_TEXTS = {
    "outmap_coop_event": "Regatta pier",
    "UNLOCK_DESCRIPTION_outmap_coop_event": "Race your co-op against four others every week.",
    "MAP_OBJECT_FLYUP_COOP_EVENT_WITHOUT_COOP": "Join a co-op to sail in the regatta",
    "COOP_EVENT_HELP_TITLE_1": "The weekly regatta",
    "COOP_EVENT_HELP_DESC_1": "Every week your co-op races four others of its league. Tasks done bring points.",
    "COOP_EVENT_HELP_TITLE_2": "Tasks",
    "COOP_EVENT_HELP_DESC_2": "Take a task from the board and finish it in time with ordinary farm work.",
    "COOP_EVENT_HELP_TITLE_3": "Milestones",
    "COOP_EVENT_HELP_DESC_3": "Points pass milestones: each member who sailed picks one reward at each.",
    "COOP_EVENT_HELP_TITLE_4": "Places and leagues",
    "COOP_EVENT_HELP_DESC_4": "The best co-ops win rewards and move up a league; the last move down.",
}


def add_coop_event_world(rules: dict, settings: dict, locale: dict):
    """Merges the event into rules.json ("coop_event" and the race co-ops),
    the game settings ("outmap_coop_event", "outmap_coop"."milestones") and the texts."""
    rules["coop_event"] = copy.deepcopy(EVENT_RULES)
    coop = rules.setdefault("coop", {})
    coops = coop.setdefault("coops", [])
    known = {str(entry.get("id")) for entry in coops}
    for entry in RACE_COOPS:
        if entry["id"] in known:
            continue
        entry = copy.deepcopy(entry)
        entry["names"] = {uid: RACE_PLAYERS[uid][0] for uid in entry["members"]}
        entry["levels"] = {uid: RACE_PLAYERS[uid][1] for uid in entry["members"]}
        coops.append(entry)
    own = next((entry for entry in coops if str(entry.get("id")) == "7"), None)
    if own is not None:
        own["join_ago"] = dict(OWN_JOIN_AGO)
    settings["outmap_coop_event"] = copy.deepcopy(OUTMAP_COOP_EVENT)
    settings.setdefault("outmap_coop", {})["milestones"] = list(COOP_MILESTONES)
    for key, text in EVENT_TEXTS.items():
        locale.setdefault(key, text)
    # The pier's tap without a co-op speaks of the regatta, over the outer
    # map's general wording.
    locale[PIER_WITHOUT_COOP] = EVENT_TEXTS[PIER_WITHOUT_COOP]
