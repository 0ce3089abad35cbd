"""The co-op event window's task board in the default world: its counters,
prompts and buttons, the selected task's details and tooltips, the daily
hint, the confirmations of its actions and the failed take's notice; merged
in by farm_content.py after the event itself.

The icons drawn here: the board's empty-list anchor, the daily hint's clock,
the task's time mark, the captain's points star and the remove button's cross.
"""

P = "COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_"

TASK_BOARD_TEXTS = {
    P + "PICK_TASK_TEXT": "Pick a task from the board",
    P + "TAKE_BUTTON": "Take",
    P + "AVAILABLE_TASK_COUNT_TEXT": "Tasks left: {0}/{1}",
    "COOP_EVENT_WINDOW_TASK_LIST_PANEL_DAILY_TASK_COUNT_TEXT": "Today: {0}/{1}",
    "COOP_EVENT_WINDOW_TASK_LIST_PANEL_DAILY_TASK_HINT_TEXT": "New tasks in",
    P + "UNLIMITED_TIME": "No time limit",
    "COOP_EVENT_WINDOW_TASK_LIST_PANEL_NODE_TASK_INCOMPLETED_TEXT": "Time is up",
    "COOP_EVENT_WINDOW_TASK_LIST_PANEL_NODE_TASK_CANCELED_TEXT": "Cancelled",
    "COOP_EVENT_WINDOW_TASK_LIST_PANEL_NODE_TASK_COMPLETED_TEXT": "Done!",
    P + "MY_TASK_PROGRESS_TEXT": "{0}/{1}",
    P + "MY_TASK_COUNT_TEXT": "{0}/{1}",
    P + "SPEEDUP_CANCEL_TIME_TEXT": "Next task in {0}",
    P + "SPEEDUP_CANCEL_TIME_BUTTON": "Skip for {0}",
    P + "WINDOW_HEAD": "Take this task?",
    P + "WINDOW_DESC": "Finish it in time for points.",
    P + "REMOVE_BUTTON": "Remove",
    "COOP_EVENT_WINDOW_TASK_LIST_PANEL_EMPTY_TEXT": "New tasks are on their way",
    "COOP_EVENT_WINDOW_NOTIFICATION_TASK_IS_NOT_AVAILABLE_TEXT": "Someone was quicker: this task is taken.",
    "NOTIFICATION_WINDOW_COOP_EVENT_CANCEL_TASK_TEXT":
        "Cancel your task? You can take the next one only after a while.",
    "NOTIFICATION_WINDOW_COOP_EVENT_REMOVE_TASK_TEXT": "Remove this task from the co-op's board?",
    "NOTIFICATION_WINDOW_COOP_EVENT_SPEEDUP_CANCEL_TIME_TEXT": "Take the next task now for {0} rubies?",
    "NOTIFICATION_WINDOW_COOP_EVENT_BUY_NEW_TASK_TEXT": "No tasks left. Buy one more for {0} rubies?",
    "NOTIFICATION_WINDOW_COOP_EVENT_REQUIRED_LEVEL_TEXT": "This task opens at level {0}.",
    "captain_point": "Captain's points: the co-op's leaders earn them when the task is done",
    # What a goal asks, and its tooltip: {0} how many more, {1} of what.
    "COOP_EVENT_WINDOW_TASK_DESCRIPTION_HARVEST_CROPS_TEXT": "Harvest crops",
    P + "HINT_HARVEST_CROPS_TEXT": "Harvest {0} more: {1}",
    P + "DESCRIPTION_COLLECT_ANIMAL_PRODUCT_TEXT": "Collect from animals",
    P + "HINT_COLLECT_ANIMAL_PRODUCT_TEXT": "Collect {0} more: {1}",
    P + "DESCRIPTION_COMPLETE_BOARD_ORDERS_TEXT": "Fill board orders",
    P + "HINT_COMPLETE_BOARD_ORDERS_TEXT": "Fill {0} more board orders",
    P + "DESCRIPTION_COMPLETE_VISITORS_ORDERS_TEXT": "Serve visitors",
    P + "HINT_COMPLETE_VISITORS_ORDERS_TEXT": "Serve {0} more visitors",
    P + "DESCRIPTION_COLLECT_PRODUCT_TEXT": "Make goods",
    P + "HINT_COLLECT_PRODUCT_TEXT": "Make {0} more: {1}",
    "COOP_EVENT_WINDOW_TASK_DESCRIPTION_COLLECT_RECIPE_TEXT": "Cook in the kitchen",
}


def empty_board(i):
    # An anchor on the sand: nothing to take right now.
    i.rect(4, 46, 56, 14, (226, 200, 140), rim=0)
    i.rect(30, 8, 4, 38, (90, 90, 100), rim=0)
    i.ellipse(32, 8, 6, 6, (90, 90, 100))
    i.ellipse(32, 8, 3, 3, (226, 200, 140), rim=0)
    i.rect(20, 18, 24, 4, (90, 90, 100), rim=0)
    i.line(12, 36, 32, 46, 4, (90, 90, 100))
    i.line(52, 36, 32, 46, 4, (90, 90, 100))


def daily_clock(i):
    i.ellipse(32, 32, 26, 26, (250, 244, 226))
    i.ellipse(32, 32, 22, 22, (255, 252, 240), rim=0)
    i.line(32, 32, 32, 16, 4, (70, 60, 50))
    i.line(32, 32, 44, 38, 4, (70, 60, 50))
    i.ellipse(32, 32, 3, 3, (200, 60, 50), rim=0)


def task_time(i):
    i.polygon([(16, 8), (48, 8), (34, 32), (48, 56), (16, 56), (30, 32)], (230, 200, 120))
    i.polygon([(20, 12), (44, 12), (32, 28)], (240, 220, 170))
    i.polygon([(22, 52), (42, 52), (32, 40)], (200, 150, 70))
    i.rect(12, 4, 40, 5, (120, 80, 50), rim=0)
    i.rect(12, 55, 40, 5, (120, 80, 50), rim=0)


def captain_star(i):
    i.polygon([(32, 4), (39, 24), (60, 24), (43, 37), (49, 58), (32, 45), (15, 58), (21, 37), (4, 24), (25, 24)],
              (240, 190, 50))
    i.ellipse(32, 32, 7, 7, (255, 230, 140), rim=0)


def remove_cross(i):
    i.line(16, 16, 48, 48, 9, (250, 250, 245))
    i.line(48, 16, 16, 48, 9, (250, 250, 245))


ICONS = {
    "ui_coop_task_board_remove": remove_cross,
    "ui_coop_task_board_empty": empty_board,
    "ui_coop_task_board_daily": daily_clock,
    "ui_coop_task_board_time": task_time,
    "ui_coop_task_board_captain": captain_star,
}


def add_task_board_world(locale: dict):
    """Sets the board's texts: this module owns their wording."""
    locale.update(TASK_BOARD_TEXTS)
