"""The postman's contest window: the day's material, the points bar, the day
panel and the timers.

The body's main panel keeps the shell's title, character, close and help
buttons and gains, from top to bottom: the event's timer, the two tabs (the
day's post and the leaderboard), the day panel with the guidance button, the
leaderboard panel (the list, its lock until the first chest and its loading
look) and the bottom panel with the points toward the next chest and the
button that opens the chest panel. The chest panel is the shared strip,
placed over the whole body beside the main panel."""
from pathlib import Path

import chest_strip_content
import event_look_content
import competition_leaderboard_content
from template_nodes import WHITE, button_node, picture_node, rect, text_node

INK = [0.16, 0.22, 0.36, 1]
SOFT_INK = [0.30, 0.36, 0.50, 1]
CARD = [0.95, 0.97, 1.0, 1]
CARD_RIM = [0.62, 0.72, 0.90, 1]
GO = [0.32, 0.66, 0.30, 1]
FINISH = [0.90, 0.52, 0.12, 1]
BAR_BACK = [0.70, 0.76, 0.88, 1]
BAR_FILL = [0.96, 0.70, 0.18, 1]
LOCK_VEIL = [0.88, 0.91, 0.97, 1]

# What the day panel says about the contest; the window shows it as the
# template gives it.
DESCRIPTION = ("Each day the postman wants one crop or good from your farm. Collect today's on your farm "
               "and every one you collect earns you stamps.")

# Texts this module owns (set over the world's locale).
TEXTS = {
    "POSTMAN_WINDOW_TAB_DESCRIPTION": "Today's post",
    "COMPETITION_WINDOW_TAB_LEADERBOARD": "Leaderboard",
    "COMPETITION_WINDOW_TIMER": "Contest ends in",
    "POSTMAN_WINDOW_ITEM_DAY_TEXT": "Day {0}",
    "POSTMAN_WINDOW_BUTTON_ORDER_BOARD": "Where to find it",
    "BALLOON_SELLER_WINDOW_LEADERBOARD_BLOCK_TEXT": "Open your first chest to join the leaderboard!",
    "COMPETITION_WINDOW_BUTTON_FINISH": "See results",
    "COMPETITION_WINDOW_LEADERBOARD_LOADING": "Counting the final places...",
}


def panel(name, position, size, colour, children, active=True, raycast=False):
    node = {"name": name, "components": ["RectTransform", "Image"], "rect": rect(position, size),
            "image": {"color": colour, "raycastTarget": raycast}, "children": children}
    if not active:
        node["active"] = False
    return node


def holder(name, position, size, children, active=True):
    node = {"name": name, "components": ["RectTransform"], "rect": rect(position, size), "children": children}
    if not active:
        node["active"] = False
    return node


def left_text(name, position, size, font_size, colour, text=None):
    node = text_node(name, position, size, font_size, colour, text)
    node["text"]["alignment"] = "MiddleLeft"
    return node


def timer():
    return holder("Timer", [-470, 250], [420, 110], [
        picture_node("TimerIcon", [-170, -2], [64, 64]),
        left_text("TimerDesc", [40, 24], [330, 44], 30, SOFT_INK),
        left_text("TimerTime", [40, -24], [330, 52], 40, INK),
    ])


def tabs():
    return [
        event_look_content.tab_node("TabDescription", [-10, 215], [340, 76], "event_archie"),
        event_look_content.tab_node("TabLeaderboard", [350, 215], [340, 76], "event_archie"),
    ]


def day_panel():
    description = text_node("DescriptionText", [0, 150], [940, 110], 32, INK, DESCRIPTION)
    description["text"]["resizeTextMinSize"] = 22
    show = button_node("ShowButton", [150, -140], [420, 92], GO, "")
    return panel("PanelDescription", [200, -55], [1000, 440], CARD, [
        description,
        panel("DayMaterialFrame", [-320, -40], [230, 230], CARD_RIM, [
            panel("DayMaterialBack", [0, 0], [210, 210], WHITE, []),
        ]),
        picture_node("DayMaterial", [-320, -40], [190, 190]),
        text_node("DayText", [150, 40], [520, 64], 48, INK),
        text_node("DayTimer", [150, -24], [520, 50], 34, SOFT_INK),
        show,
    ])


def leaderboard_panel():
    size = [1420, 440]
    return holder("PanelLeaderboard", [0, -55], size, [
        competition_leaderboard_content.leaderboard_list_node("LeaderboardList", [0, 0], [1400, 430]),
        panel("LeaderboardBlock", [0, 0], [1400, 430], LOCK_VEIL, [
            picture_node("LeaderboardLock", [0, 70], [140, 140]),
            text_node("LeaderboardBlockText", [0, -80], [1000, 110], 40, INK),
        ], raycast=True),
        panel("LeaderboardLoading", [0, 0], [1400, 430], LOCK_VEIL, [
            text_node("LeaderboardLoadingText", [0, 0], [1000, 90], 40, INK),
        ], active=False, raycast=True),
    ], active=False)


def bottom_panel():
    bar = {"name": "PointsBar", "components": ["RectTransform", "Image"], "rect": rect([20, 0], [820, 56]),
           "image": {"color": BAR_BACK, "raycastTarget": False},
           "children": [
               # Stretched over the bar from its left end: the points set how
               # much of the bar it covers.
               {"name": "PointsBarFill", "components": ["RectTransform", "Image"],
                "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 0.5],
                         "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
                "image": {"color": BAR_FILL, "raycastTarget": False}},
               text_node("PointsText", [0, 0], [500, 50], 34, INK),
           ]}
    open_button = chest_strip_content.open_milestone_button_node("OpenMilestoneButton", [520, 4], [130, 130])
    open_button["children"].append(picture_node("OpenMilestoneChest", [0, 0], [112, 112]))
    return panel("BottomPanel", [0, -372], [1420, 132], CARD, [
        picture_node("StampIcon", [-530, 0], [92, 92]),
        bar,
        open_button,
    ])


def finish_button():
    # Where the points bar was: the bar hides while the results are due, and
    # the tabs keep their row.
    button = button_node("CompleteEventButton", [470, -372], [300, 84], FINISH, "")
    button["active"] = False
    return button


def fill_main_body(body: dict) -> dict:
    """The window's main body: the shell's title, character and buttons,
    and what this window shows."""
    main = body["children"][0]
    for child in main["children"]:
        if child["name"] == "Character":
            # Beside the day panel, below the timer.
            child["rect"] = rect([-535, -65], [300, 470])
    main["children"] += [timer(), *tabs(), finish_button(), day_panel(), leaderboard_panel(), bottom_panel()]
    body["children"].append(chest_strip_content.chest_panel_node("ChestStrip", [0, 0], [1500, 900]))
    return body


def files(src: Path, Canvas, draw_icons) -> dict:
    """Pictures and templates of this module, by path under bundle-src."""
    return {}
