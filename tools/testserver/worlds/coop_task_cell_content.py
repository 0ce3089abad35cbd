"""The co-op event board's task cells in the default world: the texts of
their looks (the waiting cell's caption and its second-tap ask, the removed
cell's line; the own task's state lines come with the task board's texts) and
their two pictures, the hourglass of a task that is not takeable yet and the
swept-away note of a task just removed; merged in by farm_content.py after
the event itself.
"""

CELL_TEXTS = {
    "COOP_EVENT_WINDOW_TASK_LIST_PANEL_NODE_TASK_WAIT_TEXT": "New task in",
    "COOP_EVENT_WINDOW_TASK_LIST_PANEL_NODE_SPEEDUP_APPROVE": "Sure? Tap again",
    "COOP_EVENT_WINDOW_TASK_LIST_PANEL_NODE_TASK_REMOVED_TEXT": "Removing...",
}


def hourglass(i):
    i.rect(14, 6, 36, 6, (150, 100, 50), rim=1)
    i.rect(14, 52, 36, 6, (150, 100, 50), rim=1)
    i.polygon([(18, 12), (46, 12), (34, 32), (46, 52), (18, 52), (30, 32)], (225, 240, 250))
    i.polygon([(22, 14), (42, 14), (32, 28)], (240, 200, 90))
    i.polygon([(32, 38), (42, 50), (22, 50)], (240, 200, 90))
    i.line(32, 28, 32, 44, 2, (240, 200, 90))


def swept_note(i):
    i.polygon([(14, 8), (44, 8), (52, 16), (52, 56), (14, 56)], (250, 246, 230))
    i.polygon([(44, 8), (44, 16), (52, 16)], (220, 210, 190))
    for y in (22, 30, 38):
        i.line(20, y, 44, y, 2, (170, 160, 140))
    i.line(12, 12, 54, 54, 6, (210, 70, 60))
    i.line(54, 12, 12, 54, 6, (210, 70, 60))


ICONS = {
    "ui_coop_event_task_wait": hourglass,
    "ui_coop_event_task_removed": swept_note,
}


def add_cell_world(locale: dict):
    """Adds the cells' texts; the world's own wording stays."""
    for key, text in CELL_TEXTS.items():
        locale.setdefault(key, text)
