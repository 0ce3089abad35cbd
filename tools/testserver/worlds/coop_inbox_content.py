"""The co-op inbox of the default world, merged in by coop_content.py.

Three co-ops of their own have invited the player ("invites"): an open one,
a locked one and one whose seats are all taken on the server (taking it up
is answered "limit reached"). The player sees them once he has no co-op;
while he leads his co-op "7", the players waiting on its answer
("wait_list", coop_content.py) are what his inbox shows. The texts of the
inbox's rows and dialogs.
"""

import copy

# The members of the inviting co-ops: their farm names and levels.
INBOX_PLAYERS = {
    "100091": ("Harvest Moon Farm", 19),
    "100092": ("Dew Meadow", 7),
    "100093": ("Bramble Hill Farm", 27),
    "100094": ("Honey Hollow", 13),
    "100095": ("Thorn Gate", 6),
    "100096": ("Full Barrel Farm", 21),
    "100097": ("Last Stool", 10),
}

INVITING_COOPS = [
    {"id": "81", "name": "Harvest Moon", "description": "Early risers, late harvests", "type": "open",
     "lang": "en", "logo_id": "clan_14", "level": 0, "league": 3,
     "members": ["100091", "100092"], "roles": {"100091": "owner"}, "invites": ["100001"]},
    {"id": "82", "name": "Bramble Hill", "description": "Berries and bees", "type": "locked", "lang": "en",
     "logo_id": "clan_18", "level": 0, "league": 4,
     "members": ["100093", "100094", "100095"], "roles": {"100093": "owner", "100094": "elder"},
     "invites": ["100001"]},
    # Its two seats are taken.
    {"id": "83", "name": "Full Barrel", "description": "Every seat taken", "type": "open", "lang": "en",
     "logo_id": "clan_25", "level": 0, "league": 4, "member_max_count": 2,
     "members": ["100096", "100097"], "roles": {"100096": "owner"}, "invites": ["100001"]},
]

INBOX_TEXTS = {
    "COOP_WINDOW_INBOX_NODE_ACCEPT_INVITE_BUTTON": "Join",
    "COOP_WINDOW_INBOX_NODE_SHOW_COOP_BUTTON": "Look",
    "COOP_WINDOW_INBOX_NODE_INVITE_TO_COOP_DESC": "{0} invites you to join them",
    "COOP_WINDOW_INBOX_NODE_ACCEPT_JOIN_BUTTON": "Take in",
    "COOP_WINDOW_INBOX_NODE_DECLINE_BUTTON": "No",
    "COOP_WINDOW_INBOX_NODE_VISIT_BUTTON": "Visit",
    "COOP_WINDOW_INBOX_NODE_REQUEST_TO_JOIN_DESC": "{0} asks to join",
    "COOP_WINDOW_INBOX_NODE_EVENT_ANNOUNCEMENT_DESC": "A co-op race is coming! Get ready at the pier",
    "COOP_WINDOW_INBOX_NODE_SHOW_BUTTON": "Show",
    "COOP_WINDOW_INBOX_NODE_EVENT_REWARD_DESC": "Your race reward waits at the pier for {0} more",
    "COOP_WINDOW_INBOX_PANEL_EMPTY_TEXT": "Nothing waits for your answer",
    "NOTIFICATION_WINDOW_COOP_WINDOW_REPLACE_REQUEST_TO_JOIN_TO_COOP_BY_ACCEPT_INVITE":
        "You asked to join {0}. Take back that request and accept this invitation?",
    "NOTIFICATION_WINDOW_BUTTON_YES": "Yes",
    "NOTIFICATION_WINDOW_BUTTON_NO": "No",
}


def add_coop_inbox(coops: list, locale: dict):
    """Adds the inviting co-ops (with their members' names and levels) and the texts."""
    known = {str(coop.get("id")) for coop in coops}
    for coop in INVITING_COOPS:
        if coop["id"] in known:
            continue
        added = copy.deepcopy(coop)
        added["names"] = {uid: INBOX_PLAYERS[uid][0] for uid in added["members"]}
        added["levels"] = {uid: INBOX_PLAYERS[uid][1] for uid in added["members"]}
        coops.append(added)
    for key, text in INBOX_TEXTS.items():
        locale.setdefault(key, text)
