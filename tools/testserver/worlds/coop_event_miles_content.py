"""The co-op event window's milestones tab and its quiet panels (help pages,
no-event sentence, loading card), in the default world; merged in by
farm_content.py after the event itself.

The texts of the milestones tab (its state lines, the shuffle button and its
second-tap ask) and of the no-event panel (why nothing runs, its two
buttons) come here; the milestones, their slots and the shuffle's price are
the event's own (coop_event_content.py). The icons drawn here: the points
flag over a milestone column, the lock and the tick of its slots, the help's
page arrows and the no-event panel's moored boat.
"""

MILES_TEXTS = {
    "COOP_EVENT_WINDOW_MILESTONE_PANEL_SHUFFLE_BUTTON": "Shuffle",
    "COOP_EVENT_WINDOW_MILESTONE_PANEL_SHUFFLE_APPROVE": "Sure? Tap again",
    "COOP_EVENT_WINDOW_MILESTONE_PANEL_DESCRIPTION_EVENT_ACTIVE":
        "Race on! Rewards open when the regatta is over.",
    "COOP_EVENT_WINDOW_MILESTONE_PANEL_DESCRIPTION_EVENT_OVER":
        "Your co-op sailed {0} points: pick one reward at each milestone reached.",
    "COOP_EVENT_WINDOW_MILESTONE_PANEL_DESCRIPTION_EVENT_OVER_NO_MILESTONES":
        "Your co-op sailed {0} points. Nothing more to pick this week.",
    "COOP_EVENT_WINDOW_NO_EVENT_PANEL_SHOW_RESULTS_BUTTON": "Race results",
    "COOP_EVENT_WINDOW_NO_EVENT_PANEL_CHANGE_STATUS_BUTTON": "Take part",
    "COOP_EVENT_WINDOW_NO_EVENT_PANEL_PARTICIPATE_EVENT_TEXT":
        "The regatta is on, but you joined after its start. You sail from the next one.",
    "COOP_EVENT_WINDOW_NO_EVENT_PANEL_REFUSED_PARTICIPATE_IN_CURRENT_REGATTA_TEXT":
        "You chose not to sail in this regatta. Switch it back on in the settings.",
    "COOP_EVENT_WINDOW_NO_EVENT_PANEL_REFUSED_PARTICIPATE_TEXT":
        "You chose not to sail in the regattas. Switch it back on in the settings.",
    "COOP_EVENT_WINDOW_NO_EVENT_PANEL_EVENT_IS_OVER_TEXT":
        "The race is over! Collect your rewards at the pier.",
}


def slot_lock(i):
    i.ellipse(32, 24, 14, 14, (110, 110, 120))
    i.ellipse(32, 24, 8, 8, (170, 160, 145), rim=0)
    i.rect(14, 26, 36, 30, (200, 160, 60), rim=1)
    i.ellipse(32, 38, 4, 4, (90, 70, 50), rim=0)
    i.rect(30, 40, 4, 9, (90, 70, 50), rim=0)


def slot_tick(i):
    i.ellipse(32, 32, 26, 26, (70, 160, 70))
    i.line(18, 33, 28, 44, 7, (250, 250, 245))
    i.line(28, 44, 47, 21, 7, (250, 250, 245))


def page_arrow(pointing_left):
    def draw(i):
        if pointing_left:
            i.polygon([(44, 10), (44, 54), (14, 32)], (250, 250, 245))
        else:
            i.polygon([(20, 10), (20, 54), (50, 32)], (250, 250, 245))
    return draw


def moored_boat(i):
    i.rect(4, 44, 56, 16, (80, 150, 210), rim=0)
    for k in range(4):
        x = 6 + k * 14
        i.line(x, 48, x + 7, 46, 2, (200, 230, 250))
    i.rect(31, 10, 3, 30, (110, 80, 50))
    i.polygon([(30, 12), (30, 36), (12, 36)], (250, 250, 245))
    i.polygon([(8, 38), (56, 38), (48, 48), (16, 48)], (150, 90, 50))
    i.rect(46, 20, 4, 28, (120, 86, 50), rim=1)
    i.line(48, 22, 34, 38, 1, (90, 70, 50))
    i.ellipse(48, 18, 4, 4, (90, 90, 100))


ICONS = {
    "ui_coop_event_milestone_lock": slot_lock,
    "ui_coop_event_milestone_taken": slot_tick,
    "ui_coop_event_help_prev": page_arrow(True),
    "ui_coop_event_help_next": page_arrow(False),
    "ui_coop_event_no_event": moored_boat,
}


def add_miles_world(locale: dict):
    """Adds the tab's and the panels' texts; the world's own wording stays."""
    for key, text in MILES_TEXTS.items():
        locale.setdefault(key, text)
