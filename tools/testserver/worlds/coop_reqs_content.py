"""The requests tab of the default world, merged in by coop_content.py.

The player's co-op "7" holds, beside the mate's corn request the co-op
world already gives, a member's plank request nobody has given to yet and
the request of a member who has since left (the server keeps it; the tab
leaves it out). The texts of the tab and of its rows.
"""

import copy

OWN_COOP_ID = "7"

# uid -> request, added to co-op 7's own.
REQUESTS = {
    "100013": {"sname": "material_plank", "count": 6, "donated": 0, "collected": 0, "xp": 3},
    # Asked before leaving the co-op.
    "100014": {"sname": "agro_wheat", "count": 8, "donated": 1, "collected": 0, "xp": 2},
}

REQUESTS_TAB_TEXTS = {
    "COOP_WINDOW_REQUEST_LIST_REQUEST_BUTTON": "Ask for items",
    "COOP_WINDOW_REQUEST_LIST_DONATE_TEXT": "You can give {0} more today",
    "COOP_WINDOW_REQUEST_LIST_DONATE_TEXT_LIMIT": "No more gifts today",
    "COOP_WINDOW_REQUEST_LIST_TIME_TEXT": "Next free request in {0}",
    "COOP_WINDOW_REQUEST_LIST_FREE_REQUEST_TEXT": "Your next request is free",
    "COOP_WINDOW_REQUEST_LIST_JOIN_TIME_RESTRICT_TEXT": "New members may ask in {0}",
    "COOP_WINDOW_REQUEST_LIST_COLLECT_BEFORE_CREATE_TEXT": "Collect your items first",
    "NOTIFICATION_WINDOW_COOP_WINDOW_REPLACE_REQUEST": "Your request is still open. Replace it with a new one?",
    "COOP_WINDOW_REQUEST_LIST_NODE_TITLE": "Your request",
    "COOP_WINDOW_REQUEST_LIST_NODE_COLLECT_BUTTON": "Collect",
    "COOP_WINDOW_REQUEST_LIST_NODE_DONATE_BUTTON": "Give",
    "COOP_WINDOW_REQUEST_LIST_NODE_COUNT_TEXT": "Ready: {0}",
    "COOP_WINDOW_REQUEST_LIST_NODE_PROGRESS_TEXT": "{0}/{1}",
    "COOP_WINDOW_REQUEST_LIST_NODE_COLLECTED_TEXT": "Collected: {0}",
    "COOP_WINDOW_REQUEST_LIST_NODE_HAVE_TEXT": "You have {0}",
}


def add_coop_reqs_world(rules: dict, locale: dict):
    """Adds the requests to co-op 7 of rules.json's "coop" and the tab's texts."""
    for coop in rules.get("coop", {}).get("coops", []):
        if str(coop.get("id")) == OWN_COOP_ID:
            requests = coop.setdefault("requests", {})
            for uid, request in REQUESTS.items():
                requests.setdefault(uid, copy.deepcopy(request))
    for key, text in REQUESTS_TAB_TEXTS.items():
        locale.setdefault(key, text)
