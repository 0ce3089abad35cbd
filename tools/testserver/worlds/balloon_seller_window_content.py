"""The balloon seller's task event window: its tabs, task rows, points
counter and timers.

The main screen holds two tabs over the event's timer. The tasks tab lists
the pack's three tasks, one row each (the points a task pays and up to three
goods with their progress), beside the selected task's panel with its goods,
its reward and the collect button; a loading indicator covers the rows while
a new pack is asked for. The leaderboard tab holds the competition's list,
a note while the first chest is not opened yet and a note while the results
load. Under both the points counter runs towards the current chest with the
button that opens the chest strip. Over everything: the overlay in which a
claimed reward flies to the counter, then the chest strip itself."""
from pathlib import Path

import chest_strip_content
import event_look_content
import competition_leaderboard_content
from template_nodes import WHITE, button_node, picture_node, rect, stretched, text_node

INK = [0.30, 0.19, 0.09, 1]
PAPER = [0.99, 0.95, 0.90, 1]
ROSE = [0.86, 0.36, 0.42, 1]
GREEN = [0.40, 0.70, 0.28, 1]
TRACK = [0.55, 0.40, 0.36, 1]

# How many tasks a pack shows, and how many goods a task asks for at most.
TASK_ROWS = 3
GOODS = 3

# What the template sets over the code's defaults: the rewards of a pack's
# finished tasks fly from the last row up, and the counter counts a claim up
# at 25 points a second, so a claim's overlay lasts about a second.
BODY_VALUES = {
    "taskRewardOrderList": [2, 1, 0],
    "animatedTaskRewardProgressSpeed": 25.0,
    "animatedTaskRefreshProgressSpeed": 40.0,
    "animatedTaskRewardDurationStep1": 0.8,
    "animatedTaskRewardDurationDelay": 0.1,
}

TEXTS = {
    "BALLOON_SELLER_WINDOW_TAB_TASKS": "Orders",
    "COMPETITION_WINDOW_TAB_LEADERBOARD": "Leaderboard",
    "BALLOON_SELLER_WINDOW_EVENT_TIMER": "The fair ends in",
    "BALLOON_SELLER_WINDOW_EVENT_TIME_IS_OVER_TEXT": "The fair is over",
    "BALLOON_SELLER_WINDOW_DESCRIPTION": "Deliver the balloon seller's orders for balloon tickets.",
    "BALLOON_SELLER_WINDOW_TASK_ACTION_TEXT": "Make these goods on your farm:",
    "BALLOON_SELLER_WINDOW_BUTTON_TASK_REWARD": "Collect",
    "BALLOON_SELLER_WINDOW_TASK_TIMER_TEXT": "New orders in {0}",
    "BALLOON_SELLER_WINDOW_TASK_LOADING_TEXT": "New orders are on their way...",
    "BALLOON_SELLER_WINDOW_LEADERBOARD_BLOCK_TEXT": "Open your first chest to join the leaderboard!",
    "COMPETITION_WINDOW_LEADERBOARD_LOADING": "The results are coming in...",
    "COMPETITION_WINDOW_BUTTON_FINISH": "Finish",
    "BALLOON_SELLER_WINDOW_TASK_DONE_TEXT": "Done!",
}


def node(name, position, size, components=(), children=(), **blocks):
    out = {"name": name, "components": ["RectTransform", *components], "rect": rect(position, size)}
    out.update(blocks)
    if children:
        out["children"] = list(children)
    return out


def panel(name, position, size, colour, children=()):
    return node(name, position, size, ["Image"], children, image={"color": colour, "raycastTarget": False})


def item_count(name, position, side, font):
    """An item's icon over its count (the window binds the widget)."""
    return node(name, position, [side + 20, side + font * 1.6], children=[
        picture_node("Icon", [0, font * 0.4], [side, side]),
        text_node("Count", [0, -side * 0.5], [side + 60, font * 1.3], font, INK),
    ])


def item_progress(name, position, side, font):
    """A good with have/need under it and a tick once it is done."""
    return node(name, position, [side + 30, side + font * 1.6], children=[
        picture_node("Icon", [0, font * 0.4], [side, side]),
        text_node("Count", [0, -side * 0.5], [side + 60, font * 1.3], font, INK),
        picture_node("Mark", [side * 0.45, side * 0.45], [side * 0.5, side * 0.5]),
    ])


def task_row(index, position, size):
    goods = [item_progress(f"Goods{i}", [-40 + i * 125, 0], 64, 24) for i in range(GOODS)]
    return node(f"TaskRow{index}", position, size, ["BalloonSellerTaskEventElementUIBehaviour"], [
        node("SelectButton", [0, 0], size, ["Button"], [panel("Face", [0, 0], size, WHITE)]),
        node("NormalPanel", [0, 0], size, children=[item_count("Reward", [-205, 0], 72, 28), *goods]),
        node("CompletedPanel", [0, 0], size, children=[
            picture_node("DoneImage", [-150, 0], [90, 90]),
            text_node("DoneText", [60, 0], [300, 60], 40, GREEN),
        ]),
        node("UpdatingPanel", [0, 0], size, children=[text_node("UpdatingText", [0, 0], [300, 50], 30, INK, "...")]),
        picture_node("MarkImage", [size[0] / 2 - 26, size[1] / 2 - 26], [40, 40]),
    ])


def tasks_panel():
    rows = [task_row(i, [-210, 95 - i * 135], [560, 124]) for i in range(TASK_ROWS)]
    subtasks = [item_progress(f"Subtask{i}", [-150 + i * 150, 60], 96, 30) for i in range(GOODS)]
    info = panel("TaskInfoPanel", [385, -45], [470, 400], PAPER, [
        text_node("TaskDesc", [0, 160], [440, 60], 30, INK),
        *subtasks,
        item_count("TaskReward", [0, -50], 80, 30),
        button_node("TaskRewardCollectButton", [0, -158], [300, 72], GREEN, ""),
    ])
    loading = node("PanelLoadingTasks", [-210, -40], [560, 400], ["Image"], [
        picture_node("LoadingTaskImage", [0, 50], [140, 140]),
        text_node("LoadingTaskText", [0, -70], [520, 60], 34, INK),
    ], image={"color": [1, 1, 1, 0], "raycastTarget": True})
    return stretched("PanelTasks", [], [
        text_node("Description", [80, 185], [1100, 44], 32, INK),
        *rows,
        text_node("TaskTimer", [-210, -325], [560, 50], 30, INK),
        info,
        loading,
    ])


def leaderboard_panel():
    return stretched("PanelLeaderboard", [], [
        competition_leaderboard_content.leaderboard_list_node("LeaderboardList", [80, -60], [1000, 520]),
        panel("PanelLeaderboardBlock", [80, -60], [900, 300], PAPER, [
            text_node("LeaderboardBlockText", [0, 0], [840, 240], 40, INK),
        ]),
        panel("LoadingPanel", [80, -60], [900, 300], PAPER, [
            text_node("LoadingText", [0, 0], [840, 240], 40, INK),
        ]),
    ])


def bottom_panel():
    counter = node("PointsCounter", [40, 0], [620, 56], ["Image", "CountUIBehaviour", "FillUIBehaviour"], [
        {"name": "Mask", "components": ["RectTransform"],
         "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 0.5], "anchoredPosition": [0, 0],
                  "sizeDelta": [0, 0]},
         "children": [{"name": "Fill", "components": ["RectTransform", "Image"],
                       "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 0.5],
                                "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
                       "image": {"color": ROSE, "raycastTarget": False}}]},
        text_node("PointsText", [0, 0], [600, 50], 34, WHITE),
    ], image={"color": TRACK, "raycastTarget": False})
    open_button = chest_strip_content.open_milestone_button_node("OpenMilestoneButton", [420, 0], [110, 96])
    open_button["children"].append(picture_node("OpenMilestoneChest", [0, 0], [92, 92]))
    return node("BottomPanel", [0, -395], [1400, 100], children=[
        picture_node("CounterPointsIcon", [-320, 0], [84, 84]),
        counter,
        open_button,
    ])


def complete_event_button():
    """The finish button, where the bottom bar's right end is: beside the
    bar, not in it, since the bar goes when the results are due and the
    button comes."""
    return button_node("CompleteEventButton", [600, -395], [220, 84], GREEN, "")


def reward_overlay():
    refresh = [item_count(f"AnimatedTaskRewardRefresh{i}", [0, 0], 80, 30) for i in range(TASK_ROWS)]
    return stretched("AnimatedTaskRewardPanel", [], [
        node("AnimatedTaskRewardStart", [385, -83], [80, 80]),
        node("AnimatedTaskRewardEnd", [-320, -395], [84, 84]),
        item_count("AnimatedTaskReward", [385, -83], 80, 30),
        *refresh,
    ])


def fill_main_body(body: dict) -> dict:
    """The window's main body: the shell's title, character and buttons,
    and what this window shows."""
    body.setdefault("balloonSellerTaskEvent", dict(BODY_VALUES))
    main = body["children"][0]
    shell_parts = main.get("children", [])
    for part in shell_parts:
        if part["name"] == "Character":
            # A smaller seller at the left leaves the room to the orders.
            part["rect"] = rect([-620, 40], [220, 420])
        elif part["name"] == "Title":
            part["rect"] = rect([0, 395], [1000, 90])
    content = stretched("MainWindowPanel", [], [
        *shell_parts,
        node("EventTimePanel", [80, 320], [900, 60], children=[
            text_node("EventTimerDesc", [-180, 0], [440, 56], 34, INK),
            text_node("EventTimerTime", [200, 0], [300, 56], 38, ROSE),
        ]),
        event_look_content.tab_node("TabTasks", [-130, 245], [330, 80], "event_marius"),
        event_look_content.tab_node("TabLeaderboard", [230, 245], [330, 80], "event_marius"),
        tasks_panel(),
        leaderboard_panel(),
        bottom_panel(),
        complete_event_button(),
        reward_overlay(),
    ])
    main["children"] = [content, chest_strip_content.chest_panel_node("ChestPanel", [0, 0], [1500, 900])]
    return body


# --- pictures ---------------------------------------------------------------

def task_done(i):
    # A green tick on a rosette.
    i.star(32, 32, 28, (240, 200, 80), points=10, inner=0.82)
    i.ellipse(32, 32, 20, 20, (110, 190, 80))
    i.line(20, 33, 29, 42, 6, (255, 255, 255))
    i.line(29, 42, 45, 22, 6, (255, 255, 255))


def task_loading(i):
    # Three balloons rising on their strings.
    for x, y, colour in ((20, 24, (230, 80, 90)), (44, 22, (90, 150, 230)), (32, 14, (250, 200, 70))):
        i.line(x, y + 12, 32, 58, 2, (120, 100, 90))
        i.ellipse(x, y, 10, 12, colour)


def task_mark(i):
    # The row's little balloon.
    i.line(32, 44, 32, 60, 3, (120, 100, 90))
    i.ellipse(32, 26, 18, 22, (230, 80, 90))
    i.ellipse(25, 18, 5, 7, (250, 170, 170), rim=0)


ICONS = {
    "balloon_seller_task_done": task_done,
    "balloon_seller_task_loading": task_loading,
    "balloon_seller_task_mark": task_mark,
}


def files(src: Path, Canvas, draw_icons) -> dict:
    """Pictures and templates of this module, by path under bundle-src."""
    return {src / f"farm_icons/Images/Icons/{name}.png": canvas.png()
            for name, canvas in draw_icons.draw_all(Canvas, ICONS).items()}
