"""The chest milestone strip of the event windows: the chests, the prizes
and the shuffle steps, one piece for both windows that carry it.

The window places `chest_panel_node` over its whole main panel, after its
other content, and the button from `open_milestone_button_node` where the
points toward the next chest are shown. The strip's holder stays shown; its
chest panel and its reward overlay start hidden."""
import random
from pathlib import Path

import template_nodes as tn

# Texts this module owns (set over the world's locale).
TEXTS = {
    "BALLOON_SELLER_WINDOW_MILESTONE_TITLE": "A chest is waiting for you!",
    "BALLOON_SELLER_WINDOW_MILESTONE_CHEST_SELECT_TEXT": "Tap a chest to open it",
    "BALLOON_SELLER_WINDOW_BUTTON_SHUFFLE_CHESTS": "Shuffle",
}

INK = [0.30, 0.19, 0.09, 1]
CLEAR = [1, 1, 1, 0]
FRAME_SIZE = [1400, 860]
CHEST_SIZE = [190, 166]
CHEST_COUNT = 9
# The chests stand in a 3 by 3 grid whose centre is the chest row's origin
# (the arcs of the shuffle pass through it); the prizes in one row above.
CHESTS_AT = [0, -70]
CHEST_GAP = [300, 160]
PRIZES_Y = 270
PRIZE_GAP = 145
PRIZE_SIZE = [120, 150]
# The overlay: where the flying chest stops and where its prize rises to,
# as offsets from the window's centre.
FLYING_CHEST_AT = [0, -90]
FLYING_PRIZE_AT = [0, 150]
# The shuffle: each step moves chest i to the place of chest positions[i];
# over marks the moves that arc through the centre.
SHUFFLE_SEED = 44
SHUFFLE_STEPS = 6


def chest_place(i):
    col, row = i % 3, i // 3
    return [(col - 1) * CHEST_GAP[0], (1 - row) * CHEST_GAP[1]]


def prize_place(i):
    return [(i - (CHEST_COUNT - 1) / 2) * PRIZE_GAP, PRIZES_Y]


def shuffle_steps():
    rng = random.Random(SHUFFLE_SEED)
    steps = []
    for _ in range(SHUFFLE_STEPS):
        places = list(range(CHEST_COUNT))
        rng.shuffle(places)
        steps.append({"positions": places, "over": [rng.random() < 0.5 for _ in places]})
    return steps


def node(name, components, position, size, children=(), active=True, **blocks):
    out = {"name": name, "components": ["RectTransform", *components], "rect": tn.rect(position, size)}
    if not active:
        out["active"] = False
    out.update(blocks)
    if children:
        out["children"] = list(children)
    return out


def image_node(name, position, size, colour, raycast=False, components=()):
    return node(name, ["Image", *components], position, size,
                image={"color": colour, "raycastTarget": raycast})


def chest_node(name, position, size):
    """One chest: its tap target and its closed and open pictures."""
    return node(name, ["BalloonSellerMilestoneChestElementUIBehaviour"], position, size, [
        image_node("ChestButton", [0, 0], size, CLEAR, raycast=True, components=["Button"]),
        tn.picture_node("ChestClosed", [0, 0], size),
        tn.picture_node("ChestOpened", [0, 0], size),
    ], milestoneChest={"animationEasying": "easeInOut", "animationEasyingShuffle": "easeInOut"})


# The prizes' sparkles, in the particles' own units: the strip scales them
# (25 for a prize of the row, up to 130 for the prize flying out of its
# chest, times the canvas's share of 1080), so these are a few units across.
ROW_SPARKLES = {"rate": 9, "loop": True, "duration": 1, "lifetime": 1.2, "playOnAwake": True, "maxParticles": 16,
                "velocity": [0, 3.4], "spread": 360, "speedJitter": 0.5, "startSize": 1.7, "endSize": 0.5,
                "startColor": [1, 0.78, 0.18, 1], "endColor": [1, 0.62, 0.1, 0]}
FLYING_SPARKLES = {"rate": 26, "loop": True, "duration": 1, "lifetime": 1.2, "playOnAwake": True, "maxParticles": 48,
                   "velocity": [0, 1.9], "spread": 360, "speedJitter": 0.6, "startSize": 0.62, "endSize": 0.2,
                   "startColor": [1, 0.78, 0.18, 1], "endColor": [1, 0.62, 0.1, 0]}


def sparkles_node(name, position, settings):
    return node(name, ["CanvasParticleSystem"], position, [2, 2], canvasParticles=dict(settings))


def item_node(name, position, icon, sparkles, font_size):
    """An item with its amount below and sparkles about it."""
    width = icon + 40
    height = icon + font_size + 24
    return node(name, [], position, [width, height], [
        sparkles_node(sparkles[0], [0, font_size // 2], sparkles[1]),
        tn.picture_node("Icon", [0, font_size // 2], [icon, icon]),
        tn.text_node("Count", [0, -icon // 2 + 4], [width + 40, font_size + 8], font_size, INK),
    ])


def prize_node(i):
    start = prize_place(i)
    chest = chest_place(i)
    inside = [CHESTS_AT[0] + chest[0], CHESTS_AT[1] + chest[1] - 10]
    return node(f"Prize{i}", ["BalloonSellerMilestoneRewardElementUIBehaviour"], start, PRIZE_SIZE, [
        # The sparkles scale with the flight out of the chest.
        item_node("RewardItem", [0, 0], 100, ("RewardParticles", ROW_SPARKLES), 30),
    ], milestoneReward={"startPosition": start, "endPosition": inside, "middlePositionOffset": [0, 60],
                        "animationEasying": "easeInOut"})


def chest_panel_node(name, position, size):
    """The strip's template subtree: a holder carrying the strip, with the
    chest panel and the reward overlay below it. Place it over the whole
    body; the window's other content goes in a sibling that the window hands
    to the strip as its main panel."""
    frame = node("Frame", ["Image"], [0, 0], FRAME_SIZE, [
        tn.text_node("ChestPanelTitle", [0, 375], [1100, 90], 58, [0.45, 0.24, 0.08, 1]),
        tn.button_node("CloseChestPanelButton", [640, 375], [90, 90], [0.86, 0.16, 0.30, 1], "X"),
        node("ChestPanelChestsContent", [], CHESTS_AT, [1000, 520],
             [chest_node(f"Chest{i}", chest_place(i), CHEST_SIZE) for i in range(CHEST_COUNT)]),
        node("ChestPanelRewardsContent", [], [0, 0], FRAME_SIZE, [prize_node(i) for i in range(CHEST_COUNT)]),
        tn.text_node("ChestPanelState", [0, -370], [1000, 80], 46, INK),
        tn.button_node("ShuffleChestsButton", [0, -370], [420, 100], [0.36, 0.66, 0.22, 1], ""),
    ], image={"color": [0.99, 0.93, 0.80, 1], "raycastTarget": True})
    panel = node(name="MilestoneChestsPanel", components=[], position=[0, 0], size=size, active=False, children=[
        image_node("CloseChestPanelBkgButton", [0, 0], size, [0.16, 0.10, 0.05, 0.55], raycast=True,
                   components=["Button"]),
        frame,
    ])
    overlay = node("AnimatedMilestoneRewardPanel", [], [0, 0], size, [
        image_node("AnimatedMilestoneRewardPanelBackground", [0, 0], size, [0.05, 0.03, 0.02, 0], raycast=True),
        chest_node("AnimatedMilestoneChest", FLYING_CHEST_AT, [340, 298]),
        node("AnimatedMilestoneRewardStart", [], [FLYING_CHEST_AT[0], FLYING_CHEST_AT[1] + 20], [70, 70]),
        item_node("AnimatedMilestoneReward", FLYING_PRIZE_AT, 180, ("AnimatedMilestoneRewardParticles", FLYING_SPARKLES),
                  48),
    ], active=False)
    return node(name, ["ChestMilestoneStrip"], position, size, [panel, overlay], chestStrip={
        "chestShuffleParams": shuffle_steps(),
        "animatedMilestoneChestEndPosition": FLYING_CHEST_AT,
        "animatedMilestoneRewardEndPosition": FLYING_PRIZE_AT,
        "bonusFlyAnimationEasying": "easeInOut",
        "bonusAlphaEasyingOn": "easeInOut",
        "bonusPanelAlphaEasyingOn": "easeInOut",
        "bonusPanelAlphaEasyingOff": "easeInOut",
    })


def open_milestone_button_node(name, position, size):
    """The button that opens the chest panel, for the window's header, with
    its attention animation; the strip finds it by the name
    "OpenMilestoneButton" when the window does not hand it over. The window
    adds its picture."""
    out = tn.button_node(name, position, size, [0.85, 0.55, 0.15, 1], "")
    out["components"].append("Animation")
    return out


# --- the pictures ----------------------------------------------------------------

# Each event's chests in its own colours: wood, bands and the glow inside.
# The pictures carry the character's name, as both bundles may be loaded at once.
CHEST_COLOURS = {
    "event_marius": ("balloon_seller", (176, 92, 60), (236, 190, 70), (255, 226, 120)),
    "event_archie": ("postman", (70, 110, 170), (226, 200, 110), (255, 236, 150)),
}


def _darker(colour, k):
    return tuple(int(c * k) for c in colour[:3]) + (255,)


def _box(c, wood, band, x, y, w, h):
    c.round_rect(x - 3, y - 3, w + 6, h + 6, 14, _darker(wood, 0.45))
    c.round_rect(x, y, w, h, 12, wood + (255,))
    for k in range(1, 4):
        c.rect(x + 6, y + k * h // 4, w - 12, 3, _darker(wood, 0.75))
    for bx in (x + w // 6, x + w - w // 6 - 14):
        c.rect(bx, y, 14, h, band + (255,))


def chest_closed(Canvas, colours):
    wood, band, _ = colours
    c = Canvas(256, 224)
    _box(c, wood, band, 18, 96, 220, 116)
    # The lid, rounded on top.
    c.round_rect(15, 34, 226, 76, 34, _darker(wood, 0.45))
    c.round_rect(18, 37, 220, 70, 32, _darker(wood, 1.12))
    c.rect(18, 92, 220, 10, _darker(wood, 0.6))
    for bx in (18 + 220 // 6, 18 + 220 - 220 // 6 - 14):
        c.rect(bx, 40, 14, 62, band + (255,))
    # The lock.
    c.round_rect(108, 80, 40, 46, 8, _darker(band, 0.6))
    c.round_rect(112, 84, 32, 38, 6, band + (255,))
    c.ellipse(128, 100, 5, 6, _darker(band, 0.35))
    c.rect(126, 104, 4, 10, _darker(band, 0.35))
    return c


def chest_opened(Canvas, colours):
    wood, band, glow = colours
    c = Canvas(256, 224)
    # The lid thrown back, its inside showing.
    c.round_rect(22, 6, 212, 58, 24, _darker(wood, 0.45))
    c.round_rect(25, 9, 206, 52, 22, _darker(wood, 0.8))
    for bx in (25 + 206 // 6, 25 + 206 - 206 // 6 - 14):
        c.rect(bx, 9, 14, 52, band + (255,))
    # The light from inside.
    for r, a in ((100, 50), (80, 90), (60, 140), (40, 200)):
        c.ellipse(128, 96, r, r * 0.5, glow + (a,))
    _box(c, wood, band, 18, 96, 220, 116)
    c.rect(24, 96, 208, 12, _darker(wood, 0.5))
    return c


def files(src: Path, Canvas, draw_icons) -> dict:
    """Pictures and templates of this module, by path under bundle-src."""
    out = {}
    for bundle, (owner, *colours) in CHEST_COLOURS.items():
        folder = src / bundle / "Images" / "Chests"
        out[folder / f"{owner}_chest_closed.png"] = chest_closed(Canvas, colours).png()
        out[folder / f"{owner}_chest_opened.png"] = chest_opened(Canvas, colours).png()
    return out
