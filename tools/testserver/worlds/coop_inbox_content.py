"""The co-op inbox of the default world, merged in by coop_content.py.

Co-ops that invited the player: the locked "8" and the private "9" (shown to
him once he has no co-op) and the full "10" (its seats all taken on the
server, so taking it up is answered "limit reached"). The player's own co-op
"7" already has two players waiting on its answer ("wait_list"). The texts of
the inbox's rows and dialogs.
"""

# The co-ops whose invitation waits in the player's mailbox.
INVITING_COOPS = ["8", "9", "10"]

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
    """Puts the player ("100001") on the inviting co-ops' invitations and adds the texts."""
    for coop in coops:
        if str(coop.get("id")) in INVITING_COOPS:
            invites = coop.setdefault("invites", [])
            if "100001" not in invites:
                invites.append("100001")
    for key, text in INBOX_TEXTS.items():
        locale.setdefault(key, text)
