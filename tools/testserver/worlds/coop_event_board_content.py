"""The co-op event's member ranking and world leaderboard in the default
world: their texts, the top league's board with the player's co-op on it,
and a member who scored in the event and has left the co-op since."""

# The world's board of the top league: the race's and the world's co-ops,
# the player's own among them.
BOARD_ADDITIONS = [
    {"coop_id": 32, "points": 1900}, {"coop_id": 7, "points": 1650}, {"coop_id": 33, "points": 1200},
    {"coop_id": 34, "points": 640},
]

# He completed two tasks of the running event, then left co-op 7.
LEAVER = ("100014", {"points": 60, "completed_task_count": 2})

BOARD_TEXTS = {
    "COOP_EVENT_WINDOW_USER_RANKING_SUBWINDOW_TITLE": "Members' ranking",
    "COOP_EVENT_WINDOW_USER_RANKING_SUBWINDOW_NAME": "Member",
    "COOP_EVENT_WINDOW_USER_RANKING_SUBWINDOW_TASKS": "Tasks",
    "COOP_EVENT_WINDOW_USER_RANKING_SUBWINDOW_POINTS": "Points",
    "COOP_EVENT_WINDOW_USER_RANKING_SUBWINDOW_COOP_REMOVED_TASK_COUNT_TEXT": "Tasks removed by the co-op: {0}",
    "COOP_EVENT_WINDOW_LEADERBOARD_PANEL_NO_COOP_IN_LEADERBOARD_TEXT": "No co-op is on the leaderboard yet",
    "COOP_EVENT_WINDOW_LEADERBOARD_PANEL_LOADING_TEXT": "The leaderboard is being tallied...",
    "COOP_EVENT_WINDOW_LEADERBOARD_PANEL_MY_COOP_TEXT": "Your co-op",
    "COOP_EVENT_WINDOW_WORLD_RANKING_NODE_NOT_RANKED_POSITION_TEXT": "-",
}


def add_coop_event_board(rules: dict, locale: dict):
    """Adds the board's co-ops and the leaver to rules.json's "coop_event", and the texts."""
    event = rules.setdefault("coop_event", {})
    board = event.setdefault("leaderboard", {}).setdefault("list", [])
    listed = {entry.get("coop_id") for entry in board}
    board.extend(dict(entry) for entry in BOARD_ADDITIONS if entry["coop_id"] not in listed)
    uid, row = LEAVER
    event.setdefault("ranking", {}).setdefault("7", {}).setdefault(uid, dict(row))
    for key, text in BOARD_TEXTS.items():
        locale.setdefault(key, text)
