"""The fortune wheel window: its body "FortuneWheelWindowPrefab" in the
bundle "fortune_wheel" with our own pictures, the building's indicator
"FortuneWheelIndicatorPrefab" (with its pictures in the farm map's bundle,
loaded at start), and the window's texts.

The body finds its parts by name: every part is the object named as the
body's field ("titleText", "showVideoButton", "wheelRectTransform"...). The
twelve slots "Slot0".."Slot11" sit under the wheel, each the wheel's size
and turned by -i x 360/12 degrees, with its stack at the top: with the wheel
at angle 0 slot 0 stands under the pointer and the slots follow clockwise.
The disc's sectors are drawn to match, sector 0 centred straight up.
A picture named for a part goes on every part of that name (the lamps, the
slots' glows).
"""
import json
import math
from pathlib import Path

from held_files import held_texts
from template_nodes import node, rect

BUNDLE = "fortune_wheel"
PREFAB = "FortuneWheelWindowPrefab"
INDICATOR = "FortuneWheelIndicatorPrefab"
SLOTS = 12
WHEEL = 660           # the disc's side in window units
ITEM_RADIUS = 218     # from the disc's centre to a slot's stack
LAMPS = 16
LAMP_RADIUS = 362
PANEL = [1560, 940]
COLUMN_X = 400        # the right column's centre

WHITE = [1, 1, 1, 1]
INK = [0.30, 0.19, 0.09, 1]
TITLE_INK = [0.55, 0.22, 0.08, 1]
CLEAR = [1, 1, 1, 0]

TEXTS = {
    "FORTUNE_WHEEL_WINDOW_TITLE": "Wheel of fortune",
    "FORTUNE_WHEEL_WINDOW_DESC_1": "Watch a short video to earn a spin of the wheel!",
    "FORTUNE_WHEEL_WINDOW_DESC_2": "Spin the wheel: drag it round with your finger and let go!",
    "FORTUNE_WHEEL_WINDOW_DESC_3": "The wheel is turning...",
    "FORTUNE_WHEEL_WINDOW_DESC_4": "Well done! Collect your prize.",
    "FORTUNE_WHEEL_WINDOW_DESC_5": "Your prize is on its way to the farm.",
    "FORTUNE_WHEEL_WINDOW_DESC_6": "You have taken every prize of the wheel. Come back for new spins!",
    "FORTUNE_WHEEL_WINDOW_SPIN_TEXT": "Spins",
    "FORTUNE_WHEEL_WINDOW_BONUS_TEXT": "Spin {0} times to win the gift!",
    "FORTUNE_WHEEL_WINDOW_VIDEO_LOADING": "Loading the video...",
    "FORTUNE_WHEEL_WINDOW_VIDEO_COMPLETED": "Thank you for watching! Your spin is ready.",
    "FORTUNE_WHEEL_WINDOW_BUTTON_WATCH_VIDEO": "Watch video",
    "FORTUNE_WHEEL_WINDOW_BUTTON_COLLECT_PRIZE": "Collect",
    "FORTUNE_WHEEL_WINDOW_BUTTON_COLLECT_BONUS": "Take the gift",
    "FORTUNE_WHEEL_WINDOW_VIDEO_TIMER": "New spins in {0}",
    "FORTUNE_WHEEL_WINDOW_SPIN_TIMER": "{0}",
}


def add_fortune_wheel_window_world(world: Path, files: dict, load):
    """The window's texts."""
    texts = held_texts(world, files, load)
    for key, text in TEXTS.items():
        texts.setdefault(key, text)


# --- the body -------------------------------------------------------------------


def stretched_rect():
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "anchoredPosition": [0, 0],
            "sizeDelta": [0, 0]}



def picture(name, position, size, colour=WHITE, raycast=False, components=(), children=None, active=True):
    return node(name, position, size, ("RectTransform", "Image", *components), children, active,
                image={"color": colour, "raycastTarget": raycast})


def text(name, position, size, font_size, colour=INK, active=True):
    return node(name, position, size, ("RectTransform", "Text"), active=active,
                text={"fontSize": font_size, "color": colour, "alignment": "MiddleCenter",
                      "resizeTextForBestFit": True, "resizeTextMinSize": max(18, font_size // 2),
                      "resizeTextMaxSize": font_size, "raycastTarget": False})


def button(name, position, size, caption_size=44, components=(), children=(), active=True):
    caption = text("Caption", [0, 0], [size[0] - 40, size[1] - 24], caption_size, WHITE)
    return picture(name, position, size, raycast=True, components=("Button", *components),
                   children=[*children, caption], active=active)


def item_cell(name, position, size=(120, 150), active=True, count_colour=INK):
    """A stack: its picture over its count."""
    w, h = size
    return node(name, position, list(size), children=[
        picture("Icon", [0, h * 0.1], [w * 0.8, w * 0.8]),
        text("Count", [0, -h * 0.36], [w + 10, h * 0.3], 34, count_colour),
    ], active=active)


def particles(name, position, active=False, rate=30):
    # Sizes and speeds in units of the particle scale the body gives (130 at
    # a 1080-high screen).
    return node(name, position, [2, 2], ("RectTransform", "CanvasParticleSystem"), active=active,
                canvasParticles={"rate": rate, "duration": 1.0, "lifetime": 0.8, "loop": True, "playOnAwake": True,
                                 "maxParticles": 40, "velocity": [0, 1.2], "spread": 360, "speedJitter": 0.5,
                                 "startSize": 0.35, "endSize": 0.05,
                                 "startColor": [1, 0.95, 0.6, 1], "endColor": [1, 0.8, 0.3, 0]})


def slot(index):
    """Slot `index`: the wheel's size, turned by -index x 360/12, its stack at the top."""
    top = [0, ITEM_RADIUS]
    out = node(f"Slot{index}", [0, 0], [WHEEL, WHEEL], ("RectTransform", "FortuneWheelElementUIBehaviour"),
               children=[
                   picture("bonusAnimation", top, [176, 176], components=("Animation",), active=False),
                   particles("animatedBonusParticles", top),
                   node("itemImageRT", [0, ITEM_RADIUS + 15], [96, 96]),
                   item_cell("prevItemCountUI", top, active=False),
                   item_cell("itemCountUI", top),
               ])
    out["fortuneWheelSlot"] = {"angle": round(-index * 360.0 / SLOTS, 4), "defaultParticleScale": 130,
                               "alphaEasyingOn": "easeInOut", "alphaEasyingOff": "easeInOutDown"}
    return out


def lamp_positions():
    for k in range(LAMPS):
        a = 2 * math.pi * (k + 0.5) / LAMPS
        yield f"Lamp{k}", [round(-LAMP_RADIUS * math.sin(a), 2), round(LAMP_RADIUS * math.cos(a), 2)]


def wheel_panel():
    lamps = [picture(name, position, [40, 40]) for name, position in lamp_positions()]
    wheel = picture("wheelRectTransform", [0, 0], [WHEEL, WHEEL], children=[slot(i) for i in range(SLOTS)])
    # The drag catches the finger over the whole disc; the wheel under it turns.
    drag = picture("wheelDragUI", [0, 0], [WHEEL + 40, WHEEL + 40], CLEAR, raycast=True,
                   components=("FortuneWheelDragUIBehaviour",))
    hand = picture("spinWheelHand", [170, -120], [190, 190], active=False)
    return node("panelWheel", [-340, -40], [800, 800], children=[
        picture("wheelFrame", [0, 0], [790, 790]),
        node("Lights", [0, 0], [790, 790], ("RectTransform", "Animation"), children=lamps),
        wheel,
        picture("wheelHub", [0, 0], [130, 130]),
        picture("wheelPointer", [0, 350], [96, 120]),
        drag,
        hand,
    ])


def spin_counter():
    bar = picture("Bar", [0, 0], [500, 56], children=[
        {"name": "Mask", "components": ["RectTransform", "RectMask2D"],
         "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "anchoredPosition": [6, 0],
                  "sizeDelta": [488, -12]},
         "children": [{"name": "Fill", "components": ["RectTransform", "Image"],
                       "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                                "anchoredPosition": [0, 0], "sizeDelta": [488, 0]},
                       "image": {"color": WHITE, "raycastTarget": False}}]},
    ])
    return node("panelSpinProgress", [COLUMN_X, 90], [620, 150], children=[
        text("totalSpinText", [0, 45], [560, 54], 40, INK),
        node("spinCountUI", [0, -25], [500, 56], ("RectTransform", "CountUIBehaviour"), children=[
            bar, text("Count", [0, 0], [480, 48], 36, WHITE)]),
    ])


def right_column():
    x = COLUMN_X
    bonus_button = button("collectBonusButton", [x + 60, -250], [420, 130], components=("Animation",),
                          children=[picture("collectBonusImageRT", [-165, 0], [100, 100])], active=False)
    bonus_button["children"][-1]["rect"] = rect([40, 0], [300, 100])
    return [
        text("descriptionText", [x, 250], [620, 170], 42),
        spin_counter(),
        text("bonusDescText", [x + 60, -70], [500, 90], 34),
        picture("bonusGiftButton", [x - 250, -80], [130, 130], raycast=True, components=("Button",)),
        text("timerDescText", [x, -150], [560, 50], 32, active=False),
        text("timerTimeText", [x, -190], [560, 50], 36, active=False),
        text("nextVideoText", [x, -250], [620, 90], 44, TITLE_INK, active=False),
        button("showVideoButton", [x, -250], [440, 130]),
        button("collectRewardButton", [x, -250], [440, 130], components=("Animation",), active=False),
        bonus_button,
    ]


def video_panels():
    loading = picture("videoLoadingPanel", [0, 0], [760, 220], children=[
        text("videoloadingText", [0, 0], [680, 140], 46, WHITE)], active=False)
    loading["image"]["raycastTarget"] = True
    thanks = picture("videoCompletedPanel", [0, 150], [860, 170], children=[
        text("videoCompletedText", [0, 0], [780, 120], 42, WHITE)], active=False)
    thanks["rect"] = rect([0, 150], [860, 170], anchor=(0.5, 1))
    return [loading, thanks]


def bonus_overlay():
    background = {"name": "animatedBonusPanelBackground", "components": ["RectTransform", "Image"],
                  "rect": stretched_rect(), "image": {"color": [0.05, 0.03, 0.02, 0.6], "raycastTarget": True}}
    return {"name": "animatedBonusPanel", "components": ["RectTransform"], "rect": stretched_rect(), "active": False,
            "children": [
                background,
                node("animatedBonusElementStartPosition", [-340, 180], [96, 96]),
                particles("animatedBonusParticles", [0, 60]),
                particles("animatedBonusParticleList0", [0, 60]),
                particles("animatedBonusParticleList1", [0, 60], rate=15),
                # The flying stacks' counts read over the dimmed window.
                item_cell("animatedBonusElement", [0, 60], (200, 250), active=False, count_colour=WHITE),
                *[item_cell(f"BonusElement{i}", [(i - 1) * 230, 60], (200, 250), active=False, count_colour=WHITE)
                  for i in range(3)],
                node("animatedGiftBonusElementStartPosition", [COLUMN_X - 250, -80], [130, 130]),
                particles("animatedGiftBonusParticles", [0, 60]),
                particles("animatedGiftBonusParticleList0", [0, 60]),
                node("animatedGiftBonusElement", [0, 60], [200, 200], children=[
                    picture("animatedGiftBonusElementImage", [0, 0], [200, 200])], active=False),
            ]}


PICTURES = [
    ["Paper", "fortune_wheel_panel"],
    ["closeWindowButton", "fortune_wheel_button_close"],
    ["wheelFrame", "fortune_wheel_frame"],
    ["bonusAnimation", "fortune_wheel_glow"],
    ["wheelRectTransform", "fortune_wheel_disc"],
    ["wheelHub", "fortune_wheel_hub"],
    ["wheelPointer", "fortune_wheel_pointer"],
    ["spinWheelHand", "fortune_wheel_hand"],
    ["Bar", "fortune_wheel_bar_back"],
    ["Fill", "fortune_wheel_bar_fill"],
    ["bonusGiftButton", "fortune_wheel_gift"],
    ["collectBonusImageRT", "fortune_wheel_gift"],
    ["animatedGiftBonusElementImage", "fortune_wheel_gift"],
    ["showVideoButton", "fortune_wheel_button_green"],
    ["collectRewardButton", "fortune_wheel_button_orange"],
    ["collectBonusButton", "fortune_wheel_button_purple"],
    ["videoLoadingPanel", "fortune_wheel_dark_panel"],
    ["videoCompletedPanel", "fortune_wheel_dark_panel"],
    ["animatedBonusParticles", "fortune_wheel_sparkle"],
    ["animatedBonusParticleList0", "fortune_wheel_sparkle"],
    ["animatedBonusParticleList1", "fortune_wheel_sparkle"],
    ["animatedGiftBonusParticles", "fortune_wheel_sparkle"],
    ["animatedGiftBonusParticleList0", "fortune_wheel_sparkle"],
] + [[name, "fortune_wheel_lamp_on" if k % 2 == 0 else "fortune_wheel_lamp_off"]
     for k, (name, _) in enumerate(lamp_positions())]


def body_template():
    panel = {"name": "mainPanel", "components": ["RectTransform"], "rect": rect([0, 0], [1920, 1080]),
             "children": [
                 {"name": "Backdrop", "components": ["RectTransform", "Image"], "rect": stretched_rect(),
                  "image": {"color": [0.08, 0.05, 0.03, 0.45], "raycastTarget": True}},
                 picture("Paper", [0, -10], PANEL, raycast=True),
                 text("titleText", [0, 400], [1000, 96], 64, TITLE_INK),
                 picture("closeWindowButton", [720, 405], [104, 104], raycast=True, components=("Button",)),
                 wheel_panel(),
                 *right_column(),
                 *video_panels(),
                 bonus_overlay(),
             ]}
    return {"name": PREFAB, "components": ["RectTransform", PREFAB], "rect": stretched_rect(),
            "fortuneWheelWindow": {
                "bonusAnimationDurationStep1": 0.75, "bonusAnimationDurationStep2": 1.0,
                "bonusAnimationDurationStep3": 0.75, "bonusAnimationDurationStep4": 1.0,
                "bonusAnimationDurationStep5": 0.75, "bonusAnimationDurationStep6": 1.0,
                "bonusAnimationDurationStep7": 1.0,
                "giftImageAnimationParticleScale": 130, "rewardImageAnimationParticleScale": 130,
                "wheelAnimationDurationStepStart": 0.75, "wheelAnimationDurationStep": 0.75,
                "wheelAnimationDurationStepFinish": 0.75, "wheelAnimationDuration": 120,
                "videoCompletePanelYMin": 150, "videoCompletePanelYMax": -150,
                "wheelRotationSpeed": 3, "wheelRotationRoundAngle": 360,
                "animatedBonusElementEndPosition": [0, 60, 0],
                "animatedGiftBonusElementEndPosition": [0, 60, 0],
                "bonusFlyAnimationEasying": "easeInOut",
                "bonusAlphaEasyingOn": "linear", "bonusAlphaEasyingOff": "linearDown",
                "bonusPanelAlphaEasyingOn": "linear", "bonusPanelAlphaEasyingOff": "linearDown",
                # The spin speeds up, runs at full speed, then slows to rest on the prize.
                "wheelRotateEasyingStart": [[0, 0], [0.6, 0.45], [1, 1]],
                "wheelRotateEasying": "linear",
                "wheelRotateEasyingFinish": [[0, 0], [0.3, 0.55], [0.7, 0.92], [1, 1]],
                "pictures": PICTURES,
            },
            "children": [panel]}


def indicator_template():
    """The bubble over the wheel building while the cycle's bonus is not
    taken: a sign with the wheel's picture on it, over the farm's objects."""
    return {"name": INDICATOR, "components": ["SpriteRenderer"],
            "outmapSprite": {"sprite": "fortune_wheel_indicator", "sortingLayer": "Sky", "sortingOrder": 0},
            "children": [{"name": "Icon", "components": ["SpriteRenderer"],
                          "outmapSprite": {"sprite": "fortune_wheel_indicator_icon", "sortingLayer": "Sky",
                                           "sortingOrder": 1}}]}


# --- our own pictures -----------------------------------------------------------

SECTORS = [(238, 84, 72), (250, 196, 64), (96, 178, 88), (70, 150, 220), (168, 102, 204), (246, 140, 60)]


def _disc(Canvas):
    size = 384
    c = Canvas(size, size)
    r = size / 2 - 1
    step = 360 / SLOTS
    for y in range(size):
        for x in range(size):
            dx, dy = x + 0.5 - size / 2, size / 2 - (y + 0.5)
            d = math.hypot(dx, dy)
            if d > r:
                continue
            if d > r - 8:
                c.blend(x, y, (156, 86, 40, 255))
                continue
            # Clockwise from straight up; sector 0 is centred on the top.
            angle = (math.degrees(math.atan2(dx, dy)) + 360 + step / 2) % 360
            sector = int(angle // step)
            colour = SECTORS[sector % len(SECTORS)]
            edge = (angle % step) < 0.9 or (angle % step) > step - 0.9
            inner = 1.0 - 0.18 * (d / r)
            shade = tuple(int(v * inner + 255 * (1 - inner) * 0.3) for v in colour)
            c.blend(x, y, (*((250, 236, 200) if edge else shade), 255))
    return c


def _ring(Canvas, inner, colour, rim):
    size = 384
    c = Canvas(size, size)
    for y in range(size):
        for x in range(size):
            d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2)
            if inner <= d <= 1.0:
                c.blend(x, y, rim if d < inner + 0.02 or d > 0.98 else colour)
    return c


def _hub(Canvas):
    c = Canvas(96, 96)
    c.ellipse(48, 48, 46, 46, (150, 86, 36, 255))
    c.ellipse(48, 48, 38, 38, (246, 204, 90, 255))
    c.ellipse(40, 38, 12, 10, (255, 240, 190, 255))
    return c


def _pointer(Canvas):
    c = Canvas(72, 90)
    c.polygon([(4, 4), (68, 4), (36, 86)], (128, 40, 30, 255))
    c.polygon([(12, 10), (60, 10), (36, 72)], (230, 64, 52, 255))
    c.ellipse(36, 20, 9, 9, (255, 226, 150, 255))
    return c


def _lamp(Canvas, lit):
    c = Canvas(32, 32)
    c.ellipse(16, 16, 15, 15, (120, 70, 30, 255))
    c.ellipse(16, 16, 12, 12, (255, 232, 120, 255) if lit else (196, 150, 90, 255))
    if lit:
        c.ellipse(12, 11, 4, 4, (255, 252, 230, 255))
    return c


def _hand(Canvas):
    """A pointing hand, the finger up and a little to the left."""
    c = Canvas(128, 128)
    skin, line = (255, 214, 170, 255), (150, 96, 60, 255)
    c.round_rect(32, 58, 66, 62, 22, line)
    c.round_rect(36, 62, 58, 54, 18, skin)
    c.round_rect(44, 8, 24, 70, 12, line)
    c.round_rect(48, 12, 16, 64, 8, skin)
    for k, x in enumerate((68, 82)):
        c.round_rect(x, 44 + 4 * k, 18, 34, 9, line)
        c.round_rect(x + 3, 47 + 4 * k, 12, 28, 6, skin)
    c.round_rect(22, 70, 22, 36, 10, line)
    c.round_rect(25, 73, 16, 30, 8, skin)
    c.round_rect(50, 14, 8, 8, 4, (255, 238, 220, 255))
    return c


def _gift(Canvas):
    c = Canvas(128, 128)
    c.round_rect(14, 50, 100, 70, 8, (176, 40, 60, 255))
    c.round_rect(18, 54, 92, 62, 6, (226, 64, 82, 255))
    c.round_rect(8, 36, 112, 24, 6, (196, 48, 70, 255))
    c.rect(56, 36, 16, 84, (250, 210, 80, 255))
    c.ellipse(46, 28, 18, 12, (250, 210, 80, 255))
    c.ellipse(82, 28, 18, 12, (250, 210, 80, 255))
    c.ellipse(64, 34, 9, 9, (236, 180, 50, 255))
    return c


def _panel(Canvas):
    c = Canvas(520, 314)
    c.round_rect(0, 0, 520, 314, 26, (150, 92, 44, 255))
    c.round_rect(6, 6, 508, 302, 22, (236, 196, 130, 255))
    c.round_rect(12, 12, 496, 290, 18, (252, 240, 214, 255))
    c.speckle(7, (240, 222, 186, 255), 30, (14, 14, 506, 300))
    return c


def _button(Canvas, colour, dark):
    c = Canvas(220, 66)
    c.round_rect(0, 0, 220, 66, 24, dark)
    c.round_rect(3, 3, 214, 58, 21, colour)
    light = tuple(min(255, int(v * 1.18)) for v in colour[:3]) + (255,)
    c.round_rect(10, 6, 200, 22, 11, light)
    return c


def _close(Canvas):
    c = Canvas(96, 96)
    c.ellipse(48, 48, 46, 46, (140, 36, 40, 255))
    c.ellipse(48, 48, 41, 41, (222, 70, 70, 255))
    for sign in (1, -1):
        c.polygon([(28, 28 if sign > 0 else 68), (34, 22 if sign > 0 else 74), (68, 68 if sign > 0 else 28),
                   (62, 74 if sign > 0 else 22)], (255, 246, 236, 255))
    return c


def _bar(Canvas, colour, dark):
    c = Canvas(200, 24)
    c.round_rect(0, 0, 200, 24, 11, dark)
    c.round_rect(2, 2, 196, 20, 9, colour)
    return c


def _dark_panel(Canvas):
    c = Canvas(256, 64)
    c.round_rect(0, 0, 256, 64, 20, (60, 34, 20, 230))
    c.round_rect(3, 3, 250, 58, 18, (92, 56, 32, 230))
    return c


def _glow(Canvas):
    c = Canvas(128, 128)
    for y in range(128):
        for x in range(128):
            d = math.hypot(x + 0.5 - 64, y + 0.5 - 64) / 64
            if d < 1:
                c.blend(x, y, (255, 250, 190, int(230 * (1 - d) ** 1.5)))
    return c


def _sparkle(Canvas):
    c = Canvas(32, 32)
    c.polygon([(16, 0), (19, 13), (32, 16), (19, 19), (16, 32), (13, 19), (0, 16), (13, 13)], (255, 246, 200, 255))
    c.ellipse(16, 16, 5, 5, (255, 255, 255, 255))
    return c


def _indicator(Canvas):
    c = Canvas(48, 56)
    c.ellipse(24, 22, 22, 21, (150, 86, 36, 255))
    c.ellipse(24, 22, 19, 18, (255, 246, 224, 255))
    c.polygon([(16, 38), (32, 38), (24, 54)], (150, 86, 36, 255))
    c.polygon([(19, 38), (29, 38), (24, 49)], (255, 246, 224, 255))
    return c


def _indicator_icon(Canvas):
    """A small wheel, drawn on the bubble's canvas where its round face is,
    so both pictures share one pivot."""
    c = Canvas(48, 56)
    for y in range(8, 37):
        for x in range(10, 39):
            dx, dy = x + 0.5 - 24, 22 - (y + 0.5)
            d = math.hypot(dx, dy)
            if d <= 14:
                sector = int(((math.degrees(math.atan2(dx, dy)) + 360) % 360) // 60)
                c.blend(x, y, (*SECTORS[sector], 255) if d < 12.5 else (156, 86, 40, 255))
    c.ellipse(24, 22, 3, 3, (250, 210, 80, 255))
    return c


# --- the clips ------------------------------------------------------------------

def _keys(*points):
    return [{"time": t, "value": v, "in": 0, "out": 0} for t, v in points]


def attention_clip():
    """The collect buttons swell and settle, calling for a tap."""
    points = ((0, 1.0), (0.35, 1.08), (0.7, 1.0), (1.4, 1.0))
    return {"length": 1.4, "loop": True,
            "curves": [{"path": "", "property": f"localScale.{axis}", "keys": _keys(*points)} for axis in "xy"]}


def highlight_clip():
    """The glow behind the prize's slot breathes."""
    return {"length": 1.0, "loop": True,
            "curves": [{"path": "", "property": "color.a", "keys": _keys((0, 0.45), (0.5, 1.0), (1.0, 0.45))}]}


def light_clip(length):
    """The lamps blink by turns: odd and even lamps swap brightness."""
    curves = []
    for k, (name, _) in enumerate(lamp_positions()):
        low, high = (0.4, 1.0) if k % 2 == 0 else (1.0, 0.4)
        curves.append({"path": name, "property": "color.a",
                       "keys": _keys((0, low), (length / 2, high), (length, low))})
    return {"length": length, "loop": True, "curves": curves}


CLIPS = {
    "buttonAttention": attention_clip(),
    "slotHighlight": highlight_clip(),
    "wheelLightAnimation": light_clip(1.2),
    "wheelLightAnimationFast": light_clip(0.3),
}


def fortune_wheel_files(src: Path, Canvas, map_ppu):
    """The body in the bundle with the window's pictures among its icons and
    its clips, and the indicator with its two pictures in the farm map's."""
    base = src / BUNDLE
    out = {base / f"Prefabs/{PREFAB}.prefab": (json.dumps(body_template(), indent=2) + "\n").encode(),
           # With the farm map's buildings: the building makes it as soon as
           # the map stands, from the bundles loaded at start.
           src / f"farm_map/Prefabs/{INDICATOR}.prefab": (json.dumps(indicator_template(), indent=2) + "\n").encode(),
           base / "TextAssets/check_bundle.txt": b'{"check":"SUCCESS"}'}
    for name, clip in CLIPS.items():
        out[base / f"Animations/{BUNDLE}/{name}.anim"] = (json.dumps(clip) + "\n").encode()
    pictures = {
        "fortune_wheel_disc": _disc(Canvas),
        "fortune_wheel_frame": _ring(Canvas, 0.83, (200, 120, 52, 255), (122, 66, 28, 255)),
        "fortune_wheel_hub": _hub(Canvas),
        "fortune_wheel_pointer": _pointer(Canvas),
        "fortune_wheel_lamp_on": _lamp(Canvas, True),
        "fortune_wheel_lamp_off": _lamp(Canvas, False),
        "fortune_wheel_hand": _hand(Canvas),
        "fortune_wheel_gift": _gift(Canvas),
        "fortune_wheel_panel": _panel(Canvas),
        "fortune_wheel_button_green": _button(Canvas, (84, 176, 64, 255), (40, 100, 30, 255)),
        "fortune_wheel_button_orange": _button(Canvas, (240, 140, 40, 255), (150, 76, 16, 255)),
        "fortune_wheel_button_purple": _button(Canvas, (150, 84, 200, 255), (84, 40, 120, 255)),
        "fortune_wheel_button_close": _close(Canvas),
        "fortune_wheel_bar_back": _bar(Canvas, (120, 80, 46, 255), (80, 50, 26, 255)),
        "fortune_wheel_bar_fill": _bar(Canvas, (250, 196, 64, 255), (190, 130, 30, 255)),
        "fortune_wheel_dark_panel": _dark_panel(Canvas),
        "fortune_wheel_sparkle": _sparkle(Canvas),
        "fortune_wheel_glow": _glow(Canvas),
    }
    for name, canvas in pictures.items():
        out[base / f"Images/Icons/{name}.png"] = canvas.png()
    for name, canvas, pivot in (("fortune_wheel_indicator", _indicator(Canvas), [0.5, 0.0]),
                                ("fortune_wheel_indicator_icon", _indicator_icon(Canvas), [0.5, 0.0])):
        out[src / f"farm_map/Images/Outmaps/{name}.png"] = canvas.png()
        side = {"width": canvas.w, "height": canvas.h, "pivot": pivot, "pixels_per_unit": map_ppu}
        out[src / f"farm_map/Images/Outmaps/{name}.sprite.json"] = (json.dumps(side, indent=2) + "\n").encode()
    return out
