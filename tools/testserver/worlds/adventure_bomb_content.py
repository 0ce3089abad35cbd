"""The island's bomb tool in the default adventure: the pictures of the bomb,
its shadow, the green and red crosses, the blast and the HUD's bomb button
(the client's AdventureBombManager and AdventureHUD names), the panel's
texts, the wallet's bombs with the meta's "bomb_power" and "bomb_radius",
and a cluster of loose stones near the start that cost energy to clear and
that a bomb clears in one go.

The stones stand in a row a few steps south of where the character starts,
in the open (no fog sector, no blocker covers them); with the world's pool
of 50 a bomb dropped between the start and the row takes three of them
whole and wears the fourth down, so the player sees both what a bomb clears and where its pool ends.
"""
import math

ISLANDS = None  # every island shares the default adventure
OBJECTS_ATLAS = "adventure_objects"

BOMB_SPRITE = "adventure_bomb"
SHADOW_SPRITE = "adventure_bomb_shadow"
CROSS_GREEN_SPRITE = "adventure_bomb_cross_green"
CROSS_RED_SPRITE = "adventure_bomb_cross_red"
EXPLOSION_SPRITE = "adventure_bomb_explosion"
HUD_SPRITE = "adventure_hud_bomb"

# The wallet's bombs and one bomb's pool and reach.
WALLET_BOMBS = 3
BOMB_POWER = 50
BOMB_RADIUS = 2.0

STONE_TEMPLATE = "stone_loose"
STONE_ENERGY = 15
# Sub-tile centres of the stones: a row south of the start, side by side as
# the character sees them, so none hides another from the start's first
# look through the fog (cells (-2, -1), (-2, -2), (-1, -2) and (-1, -3)).
STONE_SPOTS = ([-1.0, -1.75], [0.0, -1.75], [1.0, -1.75], [2.0, -1.75])
# Where a bomb takes them all: between the start and the row.
BOMB_SPOT = [0.5, -1.0]

TEXTS = {
    "ADVENTURE_BOMB_TITLE": "Bomb",
    "ADVENTURE_BOMB_HINT": "Drag the bomb onto the stones",
    "ADVENTURE_BOMB_USE": "Blast!",
    "ADVENTURE_BOMB_CANCEL": "Cancel",
    "ADVENTURE_BOMB_BUTTON": "Bomb",
    # The notice the bomb button shows with none left.
    "ADVENTURE_NO_BOMBS": "No bombs left",
    "ADVENTURE_NO_BOMBS_CLOSE": "Tap to close",
}


def templates():
    """The loose stone: energy-paid, bombable, gone once paid."""
    return [{"id": STONE_TEMPLATE, "type": 1, "label": "Loose stones", "state": "heap",
             "states": {"heap": {"sprite": "adv_stone_loose", "next": "", "energy": STONE_ENERGY,
                                 "next_state_is_removed": True, "can_be_bombed": True}}}]


def objects():
    return [{"id": f"{STONE_TEMPLATE}_{n}", "template": STONE_TEMPLATE, "position": list(p), "rotation": n % 2 == 0}
            for n, p in enumerate(STONE_SPOTS, start=1)]


def _pictures(C):
    pics = {}
    # The bomb: a round black shell with a highlight, a brass cap and a lit fuse.
    c = C(40, 46)
    c.ellipse(20, 28, 17, 17, (30, 32, 40, 255))
    c.ellipse(20, 28, 15, 15, (52, 56, 68, 255))
    c.ellipse(14, 22, 5, 4, (140, 150, 170, 255))
    c.round_rect(15, 7, 10, 7, 2, (196, 150, 60, 255))
    c.rect(19, 2, 2, 6, (150, 110, 60, 255))
    c.ellipse(20, 3, 3, 3, (255, 200, 60, 255))
    c.ellipse(20, 3, 1, 1, (255, 255, 220, 255))
    pics[BOMB_SPRITE] = (c, {"pivot": [0.5, 0.0]})
    # The shadow, white so the client tints it green or red.
    c = C(48, 24)
    c.ellipse(24, 12, 22, 10, (255, 255, 255, 150))
    c.ellipse(24, 12, 15, 6, (255, 255, 255, 200))
    pics[SHADOW_SPRITE] = (c, {"pivot": [0.5, 0.5]})
    # The crosses: a flat diamond ring over the sub-tile, faintly filled,
    # with an X through it.
    for name, colour in ((CROSS_GREEN_SPRITE, (70, 220, 90, 255)), (CROSS_RED_SPRITE, (235, 60, 50, 255))):
        c = C(48, 24)
        outer = [(24, 0), (48, 12), (24, 24), (0, 12)]
        inner = [(24 + (x - 24) * 0.7, 12 + (y - 12) * 0.7) for x, y in outer]
        c.polygon(inner, colour[:3] + (70,))
        for i in range(4):
            j = (i + 1) % 4
            c.polygon([outer[i], outer[j], inner[j], inner[i]], colour)
        c.polygon([(14, 6), (17, 5), (34, 18), (31, 19)], colour)
        c.polygon([(31, 5), (34, 6), (17, 19), (14, 18)], colour)
        pics[name] = (c, {"pivot": [0.5, 0.5]})
    # The blast: an orange burst with a yellow heart and smoke puffs.
    c = C(96, 96)
    for (x, y, r) in ((30, 40, 20), (66, 40, 20), (48, 26, 20), (48, 62, 22), (28, 62, 16), (70, 62, 16)):
        c.ellipse(x, y, r, r, (110, 100, 95, 200))
    spikes = []
    for k in range(16):
        a = k * math.pi / 8
        r = 46 if k % 2 == 0 else 26
        spikes.append((48 + r * math.cos(a), 48 + r * math.sin(a)))
    c.polygon(spikes, (245, 120, 30, 255))
    c.ellipse(48, 48, 22, 22, (255, 190, 50, 255))
    c.ellipse(48, 48, 11, 11, (255, 250, 200, 255))
    pics[EXPLOSION_SPRITE] = (c, {"pivot": [0.5, 0.3]})
    # The HUD's button: the bomb on a slate tile.
    c = C(64, 64)
    c.round_rect(0, 0, 64, 64, 10, (70, 80, 110, 255))
    c.ellipse(32, 38, 19, 19, (30, 32, 40, 255))
    c.ellipse(26, 32, 6, 5, (140, 150, 170, 255))
    c.round_rect(27, 14, 10, 7, 2, (196, 150, 60, 255))
    c.rect(31, 7, 2, 8, (150, 110, 60, 255))
    c.ellipse(32, 7, 4, 4, (255, 200, 60, 255))
    pics[HUD_SPRITE] = c
    # The loose stones: three grey rocks in a heap.
    c = C(40, 30)
    c.ellipse(20, 27, 16, 3, (0, 0, 0, 60))
    c.ellipse(12, 20, 9, 7, (120, 120, 130, 255))
    c.ellipse(27, 20, 10, 7, (140, 138, 145, 255))
    c.ellipse(20, 12, 9, 8, (160, 158, 165, 255))
    c.ellipse(17, 9, 3, 2, (200, 200, 205, 255))
    pics["adv_stone_loose"] = c
    return pics


def adventure_pictures(canvas_class):
    from adventure_bundles_content import add_pictures
    add_pictures(ISLANDS, OBJECTS_ATLAS, _pictures(canvas_class))


def sprite_names():
    return {"adv_stone_loose"}


def add_adventure_bomb_world(world, files, load):
    """The wallet's bombs, the meta's bomb settings and the panel's texts."""
    from held_files import held_texts
    rules = files.setdefault(world / "rules.json", {})
    meta = rules.setdefault("adventure_meta", {})
    meta.setdefault("wallet", {})["bomb"] = WALLET_BOMBS
    settings = meta.setdefault("settings", {})
    settings["bomb_power"] = BOMB_POWER
    settings["bomb_radius"] = BOMB_RADIUS
    texts = held_texts(world, files, load)
    texts.update(TEXTS)
