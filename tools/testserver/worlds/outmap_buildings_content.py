"""The feature buildings around the default farm: the mine, the fishing
pier and its nine spots, the storybook, the fortune wheel, the captains
club, the two season event stalls, the adventure buildings (flagpole,
competition tent and trophy stand) and the sanctuary's boat. Each is a
template (grid component, the outer-map visual component and its kind
component), a picture, a shadow and a name. The flagpole is drawn by a
skeletal child its visual component makes from its template (SKELETAL).

The client places them on fixed tiles (MapObjectsManagerOutmapBuildings.cpp);
draw_pictures.py draws them (building_files), farm_content.py adds their
names (TEXTS).
"""
import json
from pathlib import Path

import fishing_content
import adventure_buildings_content
import sanctuary_travel_content

# name id -> the kind component the template carries.
BUILDINGS = {
    "outmap_mine": "OutmapMineBehaviour",
    "outmap_fishing": "FishingBehaviour",
    "outmap_storybook": "OutmapStorybookBehaviour",
    "outmap_fortune_wheel": "OutmapFortuneWheelBehaviour",
    "outmap_captains_club": "OutmapCaptainsClubBehaviour",
    "outmap_season_event_type_1": "OutmapSeasonEventType1Behaviour",
    "outmap_season_event_type_2": "OutmapSeasonEventType2Behaviour",
    "outmap_adventure_collections": "OutmapAdventureCollections",
    "outmap_adventure_perk_store": "OutmapAdventureCompetition",
    "outmap_adventure_competition_trophy_stand": "OutmapAdventureCompetitionTrophyStand",
    "outmap_sanctuary_boat": "OutmapSanctuaryBoatBehaviour",
}

# The pier's nine spots in the water before it: three of each size.
SPOT_SIZES = ("small", "medium", "big")
SPOTS = [f"outmap_fishing_spot_{size}_{n}" for size in SPOT_SIZES for n in (1, 2, 3)]

# Buildings whose visual component makes a skeletal child from the template
# in their own template, with the skeleton data and clips under their name,
# at the child's place under the building. The child draws the building's
# picture (the skeleton itself draws nothing); the building's own sprite
# takes the mask picture that stands in for the skeleton, as every skeletal
# map object's does.
SKELETAL = {
    "outmap_adventure_collections": {"spineObjectPosition": [0.0, 0.05, 0.0]},
    # The mine plays its own controller: its mining clip on "mineT".
    "outmap_mine": {"spineObjectPosition": [0.0, 0.0, 0.0], "spineAnimatorController": "outmap_mine"},
}
# A skeletal building's animations beyond its resting "idle", each as
# (length, loops, curves on the skeletal child), and the components its
# picture carries beside its renderer. The mine shakes as it is worked
# ("production", the clip OutmapMineBehaviour waits for) and its picture
# tells whether it is seen while it does.
MINE_SHAKE = [
    {"path": "Picture", "property": "localEulerAngles.z",
     "keys": [{"time": t * 0.15, "value": (3.0 if t % 2 else -3.0) if 0 < t < 16 else 0.0} for t in range(17)]},
    {"path": "Picture", "property": "localScale.y",
     "keys": [{"time": 0.0, "value": 1.0}, {"time": 1.2, "value": 0.94}, {"time": 2.4, "value": 1.0}]},
]
SKELETAL_CLIPS = {
    "outmap_mine": {"hover": (0.5, False, []), "idle_1": (2.0, True, []), "hover_1": (0.5, False, []),
                    "production": (2.4, False, MINE_SHAKE)},
}
SKELETAL_PARTS = {"outmap_mine": ["SkeletonCullingBehaviour"]}

TEXTS = {
    "outmap_fortune_wheel": "Fortune wheel",
    "outmap_storybook": "Storybook",
    "outmap_captains_club": "Captains club",
    "outmap_season_event_type_1": "Season market",
    "outmap_season_event_type_2": "Season kitchen",
    "outmap_adventure_collections": "Adventure flags",
    "outmap_adventure_perk_store": "Adventure competition",
    "outmap_adventure_competition_trophy_stand": "Trophy stand",
}
TEXTS.update({name: f"{name.split('_')[3].capitalize()} fishing spot" for name in SPOTS})
TEXTS.update({f"MAP_OBJECT_HINT_FISHING_SPOT_TITLE_{n}": f"{size.capitalize()} fishing spot"
              for n, size in enumerate(SPOT_SIZES, 1)})

WOOD = (140, 95, 55, 255)
DARK_WOOD = (100, 65, 35, 255)
STONE = (150, 150, 160, 255)
DARK_STONE = (110, 110, 125, 255)


def mine(draw):
    c = draw.Canvas(110, 96)
    c.polygon([(4, 90), (30, 30), (55, 8), (82, 26), (106, 90)], DARK_STONE)
    c.polygon([(14, 90), (36, 40), (56, 20), (76, 36), (96, 90)], STONE)
    c.ellipse(40, 36, 6, 4, (175, 175, 185, 255))
    c.ellipse(72, 50, 5, 3, (175, 175, 185, 255))
    c.rect(36, 52, 38, 38, (40, 35, 35, 255))
    c.rect(32, 48, 46, 6, WOOD)
    c.rect(32, 48, 6, 42, WOOD)
    c.rect(72, 48, 6, 42, WOOD)
    c.rect(42, 80, 26, 4, (90, 90, 95, 255))
    c.rect(44, 72, 22, 8, (120, 80, 50, 255))
    c.ellipse(48, 84, 3, 3, (60, 60, 60, 255))
    c.ellipse(62, 84, 3, 3, (60, 60, 60, 255))
    for x, colour in ((50, (90, 200, 230, 255)), (58, (230, 80, 120, 255))):
        c.ellipse(x, 70, 3, 3, colour)
    return c


def fishing_pier(draw):
    c = draw.Canvas(120, 100)
    c.ellipse(60, 86, 56, 12, (120, 180, 225, 160))
    for x in (16, 40, 64, 88, 108):
        c.rect(x, 62, 5, 30, DARK_WOOD)
    c.polygon([(4, 66), (116, 56), (116, 64), (4, 74)], WOOD)
    for x in range(10, 116, 12):
        c.rect(x, 58 + (116 - x) // 12, 2, 10, DARK_WOOD)
    c.rect(60, 26, 36, 32, (70, 120, 160, 255))
    c.polygon([(54, 28), (78, 10), (102, 28)], (200, 70, 50, 255))
    c.rect(72, 38, 12, 20, (60, 40, 30, 255))
    c.rect(24, 20, 3, 44, DARK_WOOD)
    c.polygon([(27, 20), (46, 36), (45, 37), (27, 22)], (60, 60, 60, 255))
    c.rect(44, 37, 1, 22, (230, 230, 230, 255))
    c.ellipse(44, 60, 3, 2, (230, 60, 60, 255))
    return c


def storybook(draw):
    c = draw.Canvas(100, 100)
    c.rect(44, 58, 12, 36, DARK_WOOD)
    c.rect(30, 88, 40, 8, WOOD)
    c.polygon([(6, 30), (50, 44), (94, 30), (94, 64), (50, 78), (6, 64)], (120, 40, 60, 255))
    c.polygon([(10, 26), (48, 38), (48, 70), (10, 58)], (250, 245, 225, 255))
    c.polygon([(52, 38), (90, 26), (90, 58), (52, 70)], (245, 238, 215, 255))
    for row in range(5):
        y = 36 + row * 6
        c.polygon([(16, y - 4), (42, y + 4), (42, y + 5), (16, y - 3)], (150, 140, 120, 255))
        c.polygon([(58, y + 4), (84, y - 4), (84, y - 3), (58, y + 5)], (150, 140, 120, 255))
    c.rect(48, 36, 4, 36, (90, 30, 45, 255))
    c.ellipse(78, 16, 8, 8, (250, 210, 70, 255))
    c.ellipse(78, 16, 4, 4, (255, 245, 200, 255))
    return c


def fortune_wheel(draw):
    import math
    c = draw.Canvas(100, 110)
    c.polygon([(24, 104), (46, 50), (54, 50), (76, 104)], DARK_WOOD)
    c.rect(18, 100, 64, 8, WOOD)
    cx, cy, r = 50, 46, 40
    colours = [(230, 70, 60, 255), (250, 200, 60, 255), (70, 160, 90, 255), (70, 130, 210, 255),
               (230, 120, 40, 255), (160, 90, 200, 255), (240, 240, 240, 255), (60, 190, 200, 255)]
    c.ellipse(cx, cy, r + 4, r + 4, (250, 210, 70, 255))

    def inside_slice(index):
        def test(px, py):
            dx, dy = px - cx, py - cy
            if dx * dx + dy * dy > r * r:
                return False
            angle = (math.atan2(dy, dx) + 2 * math.pi) % (2 * math.pi)
            return int(angle / (2 * math.pi / len(colours))) == index
        return test
    for i, colour in enumerate(colours):
        c.shape(inside_slice(i), colour, (cx - r, cy - r, cx + r + 1, cy + r + 1))
    c.ellipse(cx, cy, 7, 7, (250, 210, 70, 255))
    c.ellipse(cx, cy, 3, 3, (140, 95, 55, 255))
    c.polygon([(44, 0), (56, 0), (50, 12)], (220, 40, 40, 255))
    return c


def captains_club(draw):
    c = draw.Canvas(110, 110)
    c.rect(14, 50, 82, 54, (235, 230, 215, 255))
    c.polygon([(6, 54), (55, 18), (104, 54)], (40, 60, 120, 255))
    c.rect(46, 72, 18, 32, (60, 80, 140, 255))
    for x in (22, 74):
        c.rect(x, 62, 14, 14, (150, 200, 235, 255))
        c.rect(x + 6, 62, 2, 14, (240, 240, 240, 255))
    c.ellipse(55, 42, 9, 9, (250, 210, 70, 255))
    c.rect(54, 34, 2, 14, (40, 60, 120, 255))
    c.rect(49, 38, 12, 2, (40, 60, 120, 255))
    c.ellipse(55, 47, 5, 2, (40, 60, 120, 255))
    c.rect(92, 4, 3, 50, (200, 200, 200, 255))
    c.polygon([(95, 6), (108, 11), (95, 16)], (220, 50, 50, 255))
    return c


def season_stall(draw, awning):
    c = draw.Canvas(100, 100)
    c.rect(12, 34, 6, 60, DARK_WOOD)
    c.rect(82, 34, 6, 60, DARK_WOOD)
    c.rect(10, 64, 80, 30, (200, 160, 110, 255))
    c.rect(10, 62, 80, 6, WOOD)
    for i, x in enumerate(range(6, 94, 11)):
        c.polygon([(x, 22), (x + 11, 22), (x + 11, 40), (x, 40)], awning if i % 2 == 0 else (250, 250, 250, 255))
    c.polygon([(4, 24), (50, 4), (96, 24)], awning)
    for x, colour in ((26, (240, 120, 40, 255)), (40, (230, 60, 60, 255)), (56, (250, 200, 60, 255)),
                      (70, (120, 190, 70, 255))):
        c.ellipse(x, 58, 6, 5, colour)
    return c


def competition_tent(draw):
    c = draw.Canvas(110, 104)
    c.polygon([(6, 96), (55, 14), (104, 96)], (230, 200, 90, 255))
    c.polygon([(30, 96), (55, 14), (80, 96)], (200, 70, 60, 255))
    c.polygon([(44, 96), (55, 60), (66, 96)], (70, 40, 30, 255))
    c.rect(54, 0, 2, 16, DARK_WOOD)
    c.polygon([(56, 1), (72, 6), (56, 11)], (50, 110, 200, 255))
    c.rect(6, 92, 98, 6, DARK_WOOD)
    c.ellipse(30, 70, 7, 7, (250, 250, 250, 255))
    c.polygon([(30, 64), (32, 69), (37, 70), (32, 72), (30, 77), (28, 72), (23, 70), (28, 69)],
              (250, 200, 60, 255))
    return c


def sanctuary_boat(draw):
    c = draw.Canvas(90, 70)
    c.ellipse(45, 60, 42, 8, (120, 180, 225, 160))
    c.polygon([(4, 38), (86, 38), (72, 60), (18, 60)], (60, 130, 80, 255))
    c.rect(8, 34, 74, 5, (230, 220, 200, 255))
    c.rect(20, 40, 50, 3, DARK_WOOD)
    c.polygon([(52, 36), (84, 14), (62, 34)], WOOD)
    c.ellipse(30, 28, 7, 6, (250, 220, 120, 255))
    c.polygon([(24, 30), (36, 30), (30, 18)], (70, 150, 60, 255))
    return c


def fishing_spot(draw, size):
    """Rings on the water where the fish gather; the bigger, the more."""
    r = {"small": 14, "medium": 18, "big": 22}[size]
    c = draw.Canvas(2 * r + 8, r + 8)
    cx, cy = r + 4, (r + 8) // 2
    c.ellipse(cx, cy, r + 2, r // 2 + 2, (60, 120, 175, 200))
    for ring, colour in ((r, (230, 245, 255, 255)), (r - 4, (80, 140, 195, 255)),
                         (r - 7, (230, 245, 255, 255)), (r - 10, (80, 140, 195, 255))):
        if ring > 2:
            c.ellipse(cx, cy, ring, max(2, ring // 2), colour)
    c.ellipse(cx - r // 3, cy - 1, 3, 2, (250, 200, 60, 255))
    c.ellipse(cx + r // 4, cy + 1, 2, 1, (250, 200, 60, 255))
    return c


LOOKS = {
    "outmap_mine": (mine, [0.5, 0.1]),
    "outmap_fishing": (fishing_pier, [0.5, 0.12]),
    "outmap_storybook": (storybook, [0.5, 0.08]),
    "outmap_fortune_wheel": (fortune_wheel, [0.5, 0.06]),
    "outmap_captains_club": (captains_club, [0.5, 0.08]),
    "outmap_season_event_type_1": (lambda draw: season_stall(draw, (220, 80, 60, 255)), [0.5, 0.08]),
    "outmap_season_event_type_2": (lambda draw: season_stall(draw, (70, 130, 210, 255)), [0.5, 0.08]),
    "outmap_adventure_collections": (adventure_buildings_content.plinth, [0.5, 0.06]),
    "outmap_adventure_perk_store": (competition_tent, [0.5, 0.08]),
    "outmap_adventure_competition_trophy_stand": (adventure_buildings_content.podium, [0.5, 0.08]),
    "outmap_sanctuary_boat": (sanctuary_boat, [0.5, 0.15]),
}
LOOKS.update({name: ((lambda size: lambda draw: fishing_spot(draw, size))(name.split("_")[3]), [0.5, 0.5])
              for name in SPOTS})


def kind_of(name):
    return "FishingSpotBehaviour" if name in SPOTS else BUILDINGS[name]


def stall_ground(draw):
    """The trodden straw square the type-1 stall stands on, a diamond of its two tiles."""
    c = draw.Canvas(4 * draw.MAP_PPU, 2 * draw.MAP_PPU)
    c.polygon([(c.w / 2, 2), (c.w - 2, c.h / 2), (c.w / 2, c.h - 2), (2, c.h / 2)], (196, 170, 96, 255))
    c.polygon([(c.w / 2, 10), (c.w - 18, c.h / 2), (c.w / 2, c.h - 10), (18, c.h / 2)], (214, 190, 118, 255))
    for x, y in ((0.35, 0.4), (0.6, 0.35), (0.5, 0.62), (0.7, 0.55), (0.28, 0.55)):
        c.rect(int(c.w * x), int(c.h * y), 8, 2, (170, 140, 70, 255))
    return c, {"width": c.w, "height": c.h, "pixels_per_unit": draw.MAP_PPU, "pivot": [0.5, 0.5]}


def stand_picture(template, sprite, layer, order):
    return {"shadowPrefab" if template == "shadow" else "groundPrefab":
            {"name": f"Stand{template.capitalize()}", "components": ["SpriteRenderer"],
             "outmapSprite": {"sortingLayer": layer, "sortingOrder": order}},
            "shadowParam" if template == "shadow" else "groundParam":
            {"shadow_name": sprite, "scale_x": 1.0, "scale_y": 1.0, "pos_x": 0.0, "pos_y": 0.0, "rotation": 0.0}}


# The season stalls lay their own shadow and (the market stall) a ground
# under them while their event shows them; the ground lies over the farm's
# floor tiles (order 1 of the same layer).
SEASON_STANDS = {
    "outmap_season_event_type_1": {**stand_picture("shadow", "outmap_season_event_type_1", "Shadows", 0),
                                   **stand_picture("ground", "outmap_season_event_type_1_ground", "Ground", 5)},
    "outmap_season_event_type_2": stand_picture("shadow", "outmap_season_event_type_2", "Shadows", 0),
}


def building_template(name):
    kind = {"name": "MapObject", "components": ["MapObjectBehaviour", kind_of(name)]}
    kind.update(adventure_buildings_content.kind_blocks(name))
    kind.update(sanctuary_travel_content.kind_blocks(name))
    if name in SEASON_STANDS:
        kind["seasonStand"] = SEASON_STANDS[name]
    if name in SPOTS:
        kind["fishingSpot"] = fishing_content.spot_scene_data()
    template = {"name": name, "tag": "Outmap", "components": ["BaseOutmapMapObjectBehaviour"],
                "children": [
                    kind,
                    {"name": "Sprite", "components": ["SpriteRenderer"]},
                    {"name": "SelectionFrame",
                     "children": [{"name": "Selection", "components": ["SpriteRenderer"]}]},
                    {"name": "TapAreaFrame", "children": [{"name": "TapArea", "components": ["BoxCollider2D"]}]}]}
    template["children"] += adventure_buildings_content.building_parts(name)
    if name in SKELETAL:
        base = dict(SKELETAL[name])
        base.setdefault("spineAnimatorController", "map_object")
        template["outmapBase"] = dict(base, spinePrefab={
            "name": "Spine", "components": ["SkeletonAnimation", "Animator"],
            "children": [{"name": "Picture", "components": ["SpriteRenderer"] + SKELETAL_PARTS.get(name, []),
                          "outmapSprite": {"sprite": name}}]})
    return template


def building_files(base: Path, pictures: dict, texts: dict, draw):
    """Each building's picture, shadow and template under the farm map's bundle,
    and the skeletons of the skeletal ones."""
    def put(name, picture, pivot):
        pictures[base / f"Images/Outmaps/{name}.png"] = (picture, {"width": picture.w, "height": picture.h,
                                                                   "pivot": pivot,
                                                                   "pixels_per_unit": draw.MAP_PPU})
    for name, (look, pivot) in LOOKS.items():
        put(name, look(draw), pivot)
        footprint = 1 if name in SPOTS else 2
        pictures[base / f"Images/Shadows/{name}.png"] = draw.shadow_picture(footprint, footprint)
        texts[base / f"Prefabs/{name}.prefab"] = (json.dumps(building_template(name), indent=2) + "\n").encode()
    for name in SKELETAL:
        look, pivot = LOOKS[name]
        picture = look(draw)
        pictures[base / f"MapObjectMaskImages/outmap/{name}.png"] = (
            picture, {"width": picture.w, "height": picture.h, "pivot": pivot, "pixels_per_unit": draw.MAP_PPU})
        spine = f"SpineImages/outmaps/{name}"
        clips = SKELETAL_CLIPS.get(name, {})
        skeleton = {"animations": {"idle": {"duration": 2.0},
                                   **{clip: {"duration": length} for clip, (length, _, _) in clips.items()}}}
        texts[base / f"{spine}/{name}_SkeletonData.asset"] = (json.dumps(skeleton) + "\n").encode()
        texts[base / f"{spine}/idle.anim"] = b'{"length": 2.0, "loop": true}\n'
        for clip, (length, loop, curves) in clips.items():
            body = {"length": length, "loop": loop, **({"curves": curves} if curves else {})}
            texts[base / f"{spine}/{clip}.anim"] = (json.dumps(body) + "\n").encode()

    pictures[base / "Images/Outmaps/outmap_season_event_type_1_ground.png"] = stall_ground(draw)
    fishing_content.scene_pictures(base, pictures, draw, fishing_pier)
