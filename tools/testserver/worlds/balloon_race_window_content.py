"""The balloon seller's older competition window with its prize wheel: the
rules and leaderboard tabs, the time left, the points towards the current
milestone, and the wheel panel with 14 prize slots, its lights (two clips
of the lights' player) and the spin button."""
import json
import math
from pathlib import Path

import chest_strip_content
import event_hint_content
import event_look_content
from competition_leaderboard_content import leaderboard_list_node
from template_nodes import WHITE, button_node, rect, stretched, text_node

INK = [0.30, 0.19, 0.09, 1]
PAPER = [0.99, 0.96, 0.88, 1]
BAR = [0.78, 0.66, 0.50, 1]
FILL = [0.36, 0.70, 0.28, 1]
GO = [0.24, 0.62, 0.30, 1]
SPIN = [0.90, 0.36, 0.18, 1]
DIM = [0, 0, 0, 0.55]

SLOTS = 14
WHEEL_SIZE = 660
SLOT_RADIUS = 240
LAMPS = 14
LAMP_RADIUS = 352
BUNDLE = "event_marius"
LIGHT_CLIPS = "wheel_lights"

# Texts this module owns (set over the world's locale).
TEXTS = {
    "BALLOON_SELLER_WINDOW_TAB_DESCRIPTION": "Rules",
    "COMPETITION_WINDOW_TAB_LEADERBOARD": "Leaderboard",
    "COMPETITION_WINDOW_TIMER": "Ends in",
    "BALLOON_SELLER_WINDOW_RULES_DESC":
        "Earn balloon tickets on your farm. Each milestone you reach lets you spin the prize wheel once: "
        "the wheel stops on your prize. Open the first prize to join the leaderboard and race your neighbours.",
    "COMPETITION_WINDOW_LEADERBOARD_BLOCK_TEXT": "Spin the wheel for your first prize to join the leaderboard!",
    "COMPETITION_WINDOW_WHEEL_TITLE": "Prize wheel",
    "COMPETITION_WINDOW_BUTTON_ROTATE": "Spin!",
    "COMPETITION_WINDOW_BUTTON_OPEN_WHEEL": "Wheel",
    "COMPETITION_WINDOW_BUTTON_FINISH": "See results",
    "BALLOON_SELLER_WINDOW_BUTTON_ORDER_BOARD": "Earn tickets",
    "COMPETITION_WINDOW_LOADING": "Loading the results...",
    "POSTMAN_WINDOW_ITEM_TIME_IS_OVER_TEXT": "Time is over",
}


def _box(name, position, size, colour, raycast=False, components=("RectTransform", "Image"), active=True,
         children=None, anchor=(0.5, 0.5)):
    node = {"name": name, "components": list(components), "rect": rect(position, size, anchor),
            "image": {"color": colour, "raycastTarget": raycast, "preserveAspect": True}}
    if not active:
        node["active"] = False
    if children:
        node["children"] = children
    return node


def _holder(name, position, size, children, active=True, components=("RectTransform",)):
    node = {"name": name, "components": list(components), "rect": rect(position, size), "children": children}
    if not active:
        node["active"] = False
    return node


def _item_widget(name, active=True):
    """An item picture with its count below it, as a slot or the flying prize shows it."""
    return _holder(name, [0, 0], [120, 150], [
        _box("Icon", [0, 16], [96, 96], WHITE),
        text_node("Count", [0, -52], [130, 44], 34, INK),
    ], active=active)


def slot_node(index):
    """Slot `index` on the disc: turned by its angle, so the slot reaches the
    top when the disc turns by minus that angle."""
    angle = index * 360.0 / SLOTS
    a = math.radians(angle)
    position = [round(-SLOT_RADIUS * math.sin(a), 2), round(SLOT_RADIUS * math.cos(a), 2)]
    return {"name": f"Slot{index}", "components": ["RectTransform", "CompetitionWheelElementUIBehaviour"],
            "rect": rect(position, [120, 150]), "wheelSlot": {"angle": round(angle, 4)},
            "children": [_item_widget("Item"), _item_widget("PrevItem", active=False)]}


def _lamp_positions():
    for k in range(LAMPS):
        a = 2 * math.pi * (k + 0.5) / LAMPS
        yield f"Lamp{k}", [round(-LAMP_RADIUS * math.sin(a), 2), round(LAMP_RADIUS * math.cos(a), 2)]


def wheel_panel():
    lamps = [_box(name, position, [44, 44], WHITE) for name, position in _lamp_positions()]
    disc = _box("Wheel", [0, 0], [WHEEL_SIZE, WHEEL_SIZE], WHITE, children=[slot_node(i) for i in range(SLOTS)])
    frame = _box("WheelFrame", [-120, -50], [760, 760], WHITE, children=[
        disc,
        {"name": "Lights", "components": ["RectTransform", "Animation"], "rect": rect([0, 0], [760, 760]),
         "children": lamps},
        _box("WheelPointer", [0, 345], [90, 110], WHITE),
        _box("WheelHub", [0, 0], [140, 140], WHITE),
    ])
    bonus = _holder("AnimatedBonusPanel", [0, 0], [1500, 900], [
        _box("AnimatedBonusBackground", [0, 0], [1500, 900], [0, 0, 0, 0], raycast=True),
        # The prize's sparkles, grown to the window's particle scale as it flies in.
        {"name": "AnimatedBonusParticles", "components": ["RectTransform", "CanvasParticleSystem"],
         "rect": rect([0, 60], [2, 2]), "active": False, "canvasParticles": dict(chest_strip_content.FLYING_SPARKLES)},
        _item_widget("AnimatedBonusElement", active=False),
    ], active=False)
    return _holder("PanelWheel", [0, 0], [1500, 900], [
        _box("CloseWheelPanelBkg", [0, 0], [1500, 900], DIM, raycast=True, components=("RectTransform", "Image", "Button")),
        _box("WheelPanel", [0, 0], [1500, 900], PAPER, raycast=True),
        text_node("WheelTitle", [0, 395], [900, 76], 56, INK),
        frame,
        button_node("RotateWheelButton", [470, -120], [320, 130], SPIN, ""),
        button_node("CloseWheelPanelButton", [680, 380], [96, 96], [0.86, 0.16, 0.30, 1], "X"),
        bonus,
    ], active=False)


def tab(name, x):
    return event_look_content.tab_node(name, [x, 300], [300, 84], "event_marius")


def points_counter():
    bar = _box("PointsBar", [0, -20], [400, 44], BAR, components=("RectTransform", "Image"), children=[
        {"name": "Mask", "components": ["RectTransform", "RectMask2D"],
         "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "anchoredPosition": [0, 0],
                  "sizeDelta": [400, 0]},
         "children": [{"name": "Fill", "components": ["RectTransform", "Image"],
                       "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                                "anchoredPosition": [0, 0], "sizeDelta": [400, 0]},
                       "image": {"color": FILL, "raycastTarget": False}}]},
        text_node("PointsText", [0, 0], [380, 40], 30, WHITE),
    ])
    return _holder("PointsCount", [60, 0], [460, 140], [
        _box("RaceTicketIcon", [-230, -20], [76, 76], WHITE),
        bar,
    ], components=("RectTransform", "CountUIBehaviour"))


# The balloon seller's frame left of the tabs: the help panel's frame, cut
# down to the window's left column, so the one window placement of the
# character ("character_positions") puts the picture alike in both.
CHARACTER_FRAME_AT = [-505, -60]
CHARACTER_FRAME_SCALE = 0.7


def character_frame():
    # The animated seller takes the still picture's place once the window is up.
    return event_hint_content.character_frame("balloon_seller", at=CHARACTER_FRAME_AT, scale=CHARACTER_FRAME_SCALE,
                                              backed=False, figure_shown=False)


def fill_main_body(body: dict) -> dict:
    """The window's main body: the shell's title, character and buttons,
    and what this window shows."""
    body.setdefault("wheelWindow", {}).update({
        # One idle turn takes two minutes; the spin's steps keep their defaults.
        "wheelAnimationDuration": 120,
        "animatedBonusElementEndPosition": [0, 60, 0],
        "pictures": [["Wheel", "competition_wheel_disc"], ["WheelFrame", "competition_wheel_frame"],
                     ["WheelPointer", "competition_wheel_pointer"], ["WheelHub", "competition_wheel_hub"],
                     ["RaceTicketIcon", "competition_wheel_ticket"], ["AnimatedBonusParticles", "competition_wheel_sparkle"]]
                    + [[name, "competition_wheel_lamp"] for name, _ in _lamp_positions()],
    })
    panel = body["children"][0]
    panel["children"] = [character_frame() if child["name"] == "Character" else child for child in panel["children"]]
    description = _holder("PanelDescription", [220, 40], [960, 400], [
        _box("DescriptionPaper", [0, 0], [960, 400], PAPER),
        text_node("DescriptionText", [0, 0], [900, 360], 40, INK),
    ])
    leaderboard = _holder("PanelLeaderboard", [220, 40], [960, 400], [
        leaderboard_list_node("LeaderboardList", [0, 0], [960, 400]),
        _box("PanelLeaderboardBlock", [0, 0], [960, 400], PAPER, children=[
            text_node("LeaderboardBlockText", [0, 0], [860, 300], 42, INK)]),
        _box("LoadingPanel", [0, 0], [960, 400], PAPER, active=False, children=[
            text_node("LoadingText", [0, 0], [860, 120], 42, INK, "...")]),
    ], active=False)
    bottom = _box("BottomPanel", [220, -290], [960, 240], [0.93, 0.80, 0.55, 1], children=[
        text_node("TimerDesc", [-330, 70], [260, 50], 34, INK),
        text_node("TimerTime", [-330, 20], [260, 56], 44, INK),
        button_node("ShowButton", [-330, -60], [260, 84], GO, ""),
        points_counter(),
        button_node("OpenWheelButton", [350, 0], [220, 130], SPIN, ""),
    ])
    bottom["children"][2]["components"].append("Animation")
    bottom["children"][4]["components"].append("Animation")
    complete = button_node("CompleteEventButton", [220, -290], [420, 130], GO, "")
    complete["active"] = False
    panel["children"] += [tab("TabDescription", 60), tab("TabLeaderboard", 380), description, leaderboard, bottom,
                          complete, wheel_panel()]
    return body


# --- our own pictures and the lights' clips --------------------------------------------------------

SEGMENTS = [(250, 214, 120), (246, 170, 110), (170, 214, 240), (190, 232, 160)]


def _disc(Canvas):
    size = 256
    c = Canvas(size, size)
    r = size / 2 - 1
    for y in range(size):
        for x in range(size):
            dx, dy = x + 0.5 - size / 2, size / 2 - (y + 0.5)
            d = math.hypot(dx, dy)
            if d > r:
                continue
            if d > r - 6:
                c.blend(x, y, (150, 84, 40, 255))
                continue
            # Segment boundaries halfway between the slots, slot 0 at the top.
            angle = (math.degrees(math.atan2(-dx, dy)) + 360 + 180 / SLOTS) % 360
            segment = int(angle // (360 / SLOTS))
            colour = SEGMENTS[segment % len(SEGMENTS)]
            edge = (angle % (360 / SLOTS)) < 0.8
            c.blend(x, y, (*((140, 96, 60) if edge else colour), 255))
    return c


def _ring(Canvas, outer, inner, colour, rim):
    size = 256
    c = Canvas(size, size)
    for y in range(size):
        for x in range(size):
            d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2)
            if inner <= d <= outer:
                c.blend(x, y, rim if d < inner + 0.015 or d > outer - 0.015 else colour)
    return c


def _pointer(Canvas):
    c = Canvas(64, 80)
    c.polygon([(6, 4), (58, 4), (32, 76)], (200, 50, 50, 255))
    c.polygon([(14, 10), (50, 10), (32, 60)], (240, 96, 80, 255))
    return c


def _lamp(Canvas):
    c = Canvas(32, 32)
    c.ellipse(16, 16, 14, 14, (255, 226, 120, 255))
    c.ellipse(13, 12, 5, 5, (255, 250, 220, 255))
    return c


def _ticket(Canvas):
    c = Canvas(64, 64)
    c.round_rect(4, 16, 56, 32, 6, (230, 90, 120, 255))
    c.rect(20, 16, 3, 32, (255, 230, 240, 255))
    c.ellipse(42, 32, 9, 9, (255, 220, 90, 255))
    return c


def light_clip(length):
    """The lamps blinking by turns: odd and even lamps swap brightness over the clip."""
    curves = []
    for k, (name, _) in enumerate(_lamp_positions()):
        low, high = (0.35, 1.0) if k % 2 == 0 else (1.0, 0.35)
        curves.append({"path": name, "property": "color.a", "keys": [
            {"time": 0, "value": low, "in": 0, "out": 0},
            {"time": length / 2, "value": high, "in": 0, "out": 0},
            {"time": length, "value": low, "in": 0, "out": 0}]})
    return {"length": length, "loop": True, "curves": curves}


def files(src: Path, Canvas, draw_icons) -> dict:
    """Pictures and templates of this module, by path under bundle-src."""
    icons = src / f"{BUNDLE}/Images/Icons"
    out = {
        icons / "competition_wheel_disc.png": _disc(Canvas).png(),
        icons / "competition_wheel_frame.png": _ring(Canvas, 1.0, 0.86, (196, 120, 56, 255), (120, 70, 30, 255)).png(),
        icons / "competition_wheel_hub.png": _ring(Canvas, 1.0, 0.0, (240, 200, 90, 255), (150, 90, 40, 255)).png(),
        icons / "competition_wheel_pointer.png": _pointer(Canvas).png(),
        icons / "competition_wheel_lamp.png": _lamp(Canvas).png(),
        icons / "competition_wheel_ticket.png": _ticket(Canvas).png(),
        icons / "competition_wheel_sparkle.png": event_look_content.sparkle_picture(Canvas, event_look_content.SPARKLE).png(),
    }
    clips = src / f"{BUNDLE}/Animations/{LIGHT_CLIPS}"
    out[clips / "wheelLightAnimation.anim"] = (json.dumps(light_clip(1.2)) + "\n").encode()
    out[clips / "wheelLightAnimationFast.anim"] = (json.dumps(light_clip(0.3)) + "\n").encode()
    return out
