"""The sanctuary island's walkers in the default world: the keeper and the
wild animals.

The bundle "sanctuary_island" gets:
- the keeper's template "Prefabs/outmap_leo.prefab" and the animals' one
  "Prefabs/wildanimal.prefab": the island's grid component with the walker
  beside it, the picture, the shadow, the tap area and an animator. The
  animals' template holds two templates of its own: the landing rig (an
  animator with "swayB"; "Box" with the balloon container as its first child,
  three balloons each with its rope as first child, and the box picture;
  "ShadowBig" and "ShadowSmall") and the order shield ("ProductImage",
  "ReadyImage");
- each walker's skeletal figure, drawn in layers (legs, body, head) and
  posed by the clips "idle" and "walk": its skeleton data, atlas side and
  sheet in "SpineImages/outmaps/outmap_leo" and
  "SpineImages/wildanimals/wildanimal_<card>", and the layers put together
  as its still picture (the map object's mask image and the picture its
  skeletal child shows; a skeleton on the map draws nothing itself);
- the keeper's figure for his order windows ("character_leo" under
  "SpineImages/characters" in "farm_start", beside his portrait, posed by
  "idle"), placed by the settings' "leo_order_character_position" and
  "leo_order_boat_character_position";
- the pictures: "Images/MapObjects/outmap_leo" and one per animal
  ("wildanimal_" + card name), their shadows, the balloons
  ("Images/Sanctuary/balloon_red", "_blue", "_yellow") and "balloon_rope".
The box, the shield and its ready mark ("Images/Outmaps/...") go to the
bundle "farm_map": the templates' pictures are looked up as they are built.

The game settings get "sanctuary_data"."outmap_leo" (the keeper walks the
island's middle), "wildanimal_info" (each animal's start, border, shield,
camera and landing, all on land) and "wildanimal_settings"
(the walk settings, as the client's defaults).
"""
import json
from pathlib import Path

import sanctuary_content
import skeleton_sheet
from held_files import held

BUNDLE = sanctuary_content.BUNDLE
KEEPER = "outmap_leo"
ANIMAL_PREFAB = "wildanimal"
BALLOONS = ("balloon_red", "balloon_blue", "balloon_yellow")
ROPE = "balloon_rope"
BOX = "sanctuary_balloon_box"
SHIELD = "sanctuary_animal_shield"
READY = "sanctuary_animal_ready"

LAND, SHORE = sanctuary_content.LAND, sanctuary_content.SHORE

KEEPER_INFO = {
    "available_tile_type": [LAND, SHORE], "speed": 1.5, "start_pos": [-2, 2], "size": [1, 1],
    "shadow": {"shadow_name": KEEPER, "scale_x": 1.0, "scale_y": 1.0, "pos_x": 0.0, "pos_y": 0.05, "rotation": 0},
    "walk_border": [-12, -8, 20, 20], "idle_time_min": 5, "idle_time_max": 10,
    "walk_distance_min": 1, "walk_distance_max": 5,
}

# Three balloons over the box: the red one in front of the animal (z below
# -0.5, drawn over it), the others behind with their own order offsets.
BALLOON_RECORDS = [
    {"balloon_sprite": "balloon_red", "sorting_order_offset": 0, "pos": [-0.35, 1.7, -1.0],
     "pos_end": [-0.6, 2.0, -1.0], "rope_scale": [1.0, 1.0, 1.0], "rope_rotation": [0, 0, -12]},
    {"balloon_sprite": "balloon_blue", "sorting_order_offset": 1, "pos": [0.0, 2.0, 0.0],
     "pos_end": [0.0, 2.4, 0.0], "rope_scale": [1.0, 1.2, 1.0], "rope_rotation": [0, 0, 0]},
    {"balloon_sprite": "balloon_yellow", "sorting_order_offset": 2, "pos": [0.35, 1.7, 0.0],
     "pos_end": [0.6, 2.0, 0.0], "rope_scale": [1.0, 1.0, 1.0], "rope_rotation": [0, 0, 12]},
]

# An animal's run of draw orders holds its balloons: those with an offset
# under the front one, which takes the run's top but one.
WILD_ANIMAL_ORDERS = max(b["sorting_order_offset"] for b in BALLOON_RECORDS) + 3

# card name -> start tile and colours of the figure.
ANIMALS = {
    "giraffe": {"start_pos": [-6, -2], "colours": ((236, 190, 90, 255), (150, 96, 40, 255))},
    "zebra": {"start_pos": [2, 5], "colours": ((245, 245, 245, 255), (30, 30, 30, 255))},
    "fox": {"start_pos": [-8, 6], "colours": ((226, 120, 50, 255), (250, 246, 236, 255))},
    "panda": {"start_pos": [4, -1], "colours": ((250, 250, 250, 255), (30, 30, 30, 255))},
}


def animal_info(card: str):
    animal = ANIMALS[card]
    return {"available_tile_type": [LAND], "start_pos": animal["start_pos"], "size": [1, 1],
            "walk_border": [-14, -10, 24, 24], "shield_pos": [0.0, 1.9],
            "camera_offset": [0.0, 1.0], "camera_offset_start": [0.0, 3.0], "camera_move_time": 0.5,
            "place_start_delay": 1, "place_local_pos_start": [0.0, 5.0],
            "place_local_pos_balloon_end": [0.0, 9.0],
            "place_time_1": 2, "place_time_2": 1, "place_time_3": 1, "place_time_4": 0.5, "place_time_3_hud": 1,
            "shadow_offset_start": [0.0, 0.3], "balloons": json.loads(json.dumps(BALLOON_RECORDS))}


# The keeper in his order windows: the portrait in the windows' character
# box, his figure (drawn 600 by 1160, its origin at its middle) scaled into
# the same box.
KEEPER_WINDOW_FIGURE = "leo"
WINDOW_PLACEMENT = {"pos": [0, 0], "size": [220, 260], "scale": [1, 1], "sg_pos": [0, 0], "sg_scale": [0.22, 0.22],
                    "sg_animation": "idle", "sg_data_name": KEEPER_WINDOW_FIGURE, "character_type": "character"}
SHORT_WINDOW_PLACEMENT = dict(WINDOW_PLACEMENT, size=[200, 240], sg_scale=[0.2, 0.2])

SETTINGS = {
    "leo_order_character_position": WINDOW_PLACEMENT,
    "leo_order_boat_character_position": SHORT_WINDOW_PLACEMENT,
    "outmap_leo": KEEPER_INFO,
    "wildanimal_info": {f"wildanimal_{card}": animal_info(card) for card in ANIMALS},
    "wildanimal_settings": {"speed": 1, "idle_time_min": 5, "idle_time_max": 10, "walk_start_time_min": 5,
                            "walk_end_time_min": 10, "walk_distance_min": 1, "walk_distance_max": 5,
                            "walking_limit": 5},
}


def _base_children(walker_component, blocks):
    # "Spine": the skeletal figure and the animator that plays its clips;
    # its "Picture" shows the figure where the skeleton stands.
    return [
        {"name": "MapObject", "components": ["SanctuaryMapObjectBehaviour", walker_component], **blocks},
        {"name": "Sprite", "components": ["SpriteRenderer"]},
        {"name": "Spine", "components": ["SkeletonAnimation", "Animator"],
         "children": [{"name": "Picture", "components": ["SpriteRenderer"]}]},
        {"name": "Shadow", "components": ["SpriteRenderer"]},
        {"name": "SelectionFrame", "children": [{"name": "Selection", "components": ["SpriteRenderer"]}]},
        {"name": "TapAreaFrame", "children": [{"name": "TapArea", "components": ["BoxCollider2D"]}]}]


def keeper_template():
    shadow = {"name": "KeeperShadow", "components": ["SpriteRenderer"]}
    return {"name": KEEPER, "tag": "Sanctuary", "components": ["BaseMapObjectBehaviour", "Animator"],
            "children": _base_children("OutmapLeoBehaviour", {"outmapLeo": {"shadowPrefab": shadow}})}


def rig_template():
    balloons = [{"name": f"Balloon{n}", "components": ["SpriteRenderer"],
                 "children": [{"name": "Rope", "components": ["SpriteRenderer"],
                               "place": {"position": [0.0, -0.9, 0.0]}}]}
                for n in range(1, len(BALLOONS) + 1)]
    return {"name": "AnimalBalloons", "components": ["Animator"], "children": [
        {"name": "Box", "active": False, "children": [
            {"name": "Balloons", "children": balloons},
            {"name": "BoxPicture", "components": ["SpriteRenderer"], "outmapSprite": {"sprite": BOX}}]},
        {"name": "ShadowBig", "active": False, "children": [{"name": "Sprite", "components": ["SpriteRenderer"]}]},
        {"name": "ShadowSmall", "active": False,
         "children": [{"name": "Sprite", "components": ["SpriteRenderer"]}]}]}


def shield_template():
    return {"name": "OrderShield", "components": ["SpriteRenderer"], "outmapSprite": {"sprite": SHIELD},
            "children": [
                {"name": "ProductImage", "components": ["SpriteRenderer"], "place": {"position": [0.0, 0.08, 0.0],
                                                                                      "scale": [0.55, 0.55, 1.0]}},
                {"name": "ReadyImage", "components": ["SpriteRenderer"], "active": False,
                 "place": {"position": [0.0333333, -0.28, 0.0]}, "outmapSprite": {"sprite": READY}}]}


def animal_template():
    blocks = {"sanctuaryAnimal": {"landingPrefab": rig_template(), "shieldPrefab": shield_template()}}
    return {"name": ANIMAL_PREFAB, "tag": "Sanctuary", "components": ["BaseMapObjectBehaviour", "Animator"],
            "children": _base_children("SanctuaryAnimalBehaviour", blocks)}


# --- our own pictures ------------------------------------------------------------

def _side(c, ppu, pivot):
    return {"width": c.w, "height": c.h, "pixels_per_unit": ppu, "pivot": list(pivot)}


def _balloon(Canvas, colour):
    c = Canvas(40, 48)
    r, g, b, a = colour
    c.ellipse(20, 20, 16, 19, colour)
    c.ellipse(14, 12, 4, 6, (min(255, r + 70), min(255, g + 70), min(255, b + 70), 200))
    c.polygon([(17, 38), (23, 38), (20, 43)], (max(0, r - 40), max(0, g - 40), max(0, b - 40), a))
    return c


def _rope(Canvas):
    c = Canvas(4, 56)
    c.rect(1, 0, 2, 56, (110, 90, 70, 255))
    return c


def _box(Canvas):
    # Low, so the animal inside looks out over its rim.
    c = Canvas(60, 24)
    c.rect(4, 6, 52, 17, (168, 118, 64, 255))
    for y in (12, 18):
        c.rect(4, y, 52, 2, (132, 88, 44, 255))
    c.rect(2, 4, 56, 4, (140, 96, 50, 255))
    return c


def _shield(Canvas):
    c = Canvas(48, 56)
    c.round_rect(2, 2, 44, 42, 10, (250, 246, 232, 255))
    c.round_rect(5, 5, 38, 36, 8, (255, 255, 250, 255))
    c.polygon([(16, 42), (32, 42), (24, 54)], (250, 246, 232, 255))
    return c


def _ready(Canvas):
    c = Canvas(24, 24)
    c.ellipse(12, 12, 11, 11, (70, 170, 70, 255))
    c.polygon([(6, 12), (10, 16), (18, 7), (19, 9), (10, 19), (5, 14)], (255, 255, 255, 255))
    return c


# --- the walkers' figures ----------------------------------------------------------
# Each walker is drawn in three layers on a canvas of its still picture's
# size: the legs on the root bone at its feet, the body on a bone at the
# body's middle and the head on a bone at the neck. "idle" breathes and
# looks about; "walk" bobs the figure on its steps and rocks the body.

def _animal_layers(Canvas, card):
    body, mark = ANIMALS[card]["colours"]
    h = 72 if card == "giraffe" else 56
    legs, torso, head = Canvas(64, h), Canvas(64, h), Canvas(64, h)
    foot = h - 4
    for x in (18, 26, 38, 46):
        legs.rect(x, foot - 16, 4, 16, mark if card == "panda" else body)
        legs.rect(x, foot - 2, 4, 2, (60, 50, 40, 255))
    torso.ellipse(32, foot - 22, 20, 11, body)
    if card == "giraffe":
        head.polygon([(44, foot - 28), (50, foot - 28), (54, 12), (48, 12)], body)
        head.ellipse(53, 10, 7, 5, body)
        for x, y in ((24, foot - 24), (34, foot - 20), (40, foot - 26)):
            torso.ellipse(x, y, 3, 2.5, mark)
        for x, y in ((49, 28), (51, 18)):
            head.ellipse(x, y, 3, 2.5, mark)
        neck = (47, foot - 28)
    elif card == "zebra":
        head.ellipse(50, foot - 32, 7, 6, body)
        for x in range(18, 44, 6):
            torso.rect(x, foot - 30, 2, 16, mark)
        neck = (46, foot - 28)
    elif card == "fox":
        head.ellipse(50, foot - 28, 8, 7, body)
        head.polygon([(45, foot - 34), (48, foot - 42), (51, foot - 34)], body)
        head.polygon([(51, foot - 34), (55, foot - 42), (57, foot - 33)], body)
        torso.ellipse(12, foot - 26, 10, 5, body)
        torso.ellipse(5, foot - 27, 4, 4, mark)
        head.ellipse(52, foot - 25, 4, 3, mark)
        neck = (46, foot - 26)
    else:
        head.ellipse(50, foot - 30, 10, 9, body)
        head.ellipse(44, foot - 38, 4, 4, mark)
        head.ellipse(56, foot - 38, 4, 4, mark)
        head.ellipse(47, foot - 31, 2.5, 3, mark)
        head.ellipse(54, foot - 31, 2.5, 3, mark)
        neck = (44, foot - 26)
    head.ellipse(54 if card != "giraffe" else 56, (foot - 32) if card in ("zebra", "panda") else
                 ((foot - 29) if card == "fox" else 9), 1.2, 1.2, (20, 20, 20, 255))
    joints = {"root": (None, (32, foot)), "body": ("root", (32, foot - 22)), "head": ("body", neck)}
    return [("legs", "root", legs), ("body", "body", torso), ("head", "head", head)], joints


def _keeper_layers(draw):
    """The keeper as the farm's characters are drawn (draw.character), in
    his green with a khaki hat, on a canvas with a margin for his shadow."""
    dress, hat = (70, 120, 60, 255), (200, 170, 110, 255)
    Canvas = draw.Canvas
    w, h, ox, oy = 56, 68, 4, 4
    legs, torso, head = Canvas(w, h), Canvas(w, h), Canvas(w, h)
    legs.rect(ox + 16, oy + 56, 6, 7, (80, 60, 50, 255))
    legs.rect(ox + 26, oy + 56, 6, 7, (80, 60, 50, 255))
    torso.round_rect(ox + 12, oy + 26, 24, 30, 6, dress)
    torso.rect(ox + 8, oy + 28, 4, 16, dress)
    torso.rect(ox + 36, oy + 28, 4, 16, dress)
    head.ellipse(ox + 24, oy + 16, 9, 10, (250, 224, 190, 255))
    head.ellipse(ox + 24, oy + 8, 16, 4, hat)
    head.rect(ox + 16, oy + 1, 16, 8, hat)
    head.ellipse(ox + 20, oy + 16, 1.5, 1.5, (40, 30, 30, 255))
    head.ellipse(ox + 28, oy + 16, 1.5, 1.5, (40, 30, 30, 255))
    joints = {"root": (None, (ox + 24, oy + 63)), "body": ("root", (ox + 24, oy + 42)),
              "head": ("body", (ox + 24, oy + 26))}
    return [("legs", "root", legs), ("body", "body", torso), ("head", "head", head)], joints


def walker_animations(unit, animal):
    """The walkers' clips; `unit` is one drawing pixel in skeleton units. An
    animal also rocks in its landing box ("sway")."""
    idle, step, sway = 2.0, 0.6, 1.5
    swaying = {"sway": {"duration": sway, "bones": {
        "root": {"rotate": skeleton_sheet.rotate([0, 6, 0, -6], sway)},
        "head": {"rotate": skeleton_sheet.rotate([0, -4, 0, 4], sway)}}}} if animal else {}
    return {**swaying,
        "idle": {"duration": idle, "bones": {
            "body": {"scale": skeleton_sheet.scale([(1, 1), (1.02, 1.04)], idle)},
            "head": {"rotate": skeleton_sheet.rotate([0, 4, 0, -3], idle)}}},
        "walk": {"duration": step, "bones": {
            "root": {"translate": skeleton_sheet.translate([(0, 0), (0, 2 * unit)] * 2, step)},
            "body": {"rotate": skeleton_sheet.rotate([-3, 0, 3, 0], step)},
            "head": {"rotate": skeleton_sheet.rotate([2, -2], step)}}},
    }


def still(Canvas, layers):
    """The layers put together: the figure as it stands."""
    first = layers[0][2]
    c = Canvas(first.w, first.h)
    for _, _, layer in layers:
        c.paste(layer, 0, 0)
    return c


def walker_figure(draw, name, layers, joints):
    """(still picture, skeleton files by path below the bundle) of one walker;
    the skeleton's units are world units, its origin at the figure's feet."""
    unit = 1.0 / draw.MAP_PPU
    first = layers[0][2]
    figure = skeleton_sheet.Figure((first.w, first.h), joints["root"][1], unit)
    made = figure.files(name, layers, joints, walker_animations(unit, name.startswith("wildanimal_")))
    kind = "wildanimal" if name.startswith("wildanimal_") else "outmap"
    return still(draw.Canvas, layers), skeleton_sheet.folder_files(Path(f"SpineImages/{kind}s/{name}"), name, name, made)


def keeper_window_figure(draw):
    """The keeper's figure in his order windows, as the event characters'
    are made: (files by path below the bundle)."""
    arms = [(44, 118, 30, 196), (106, 118, 130, 150)]
    layers = draw.figure_layers((120, 140, 70, 255), (150, 90, 40, 255), arms, hat=draw.ranger_hat)
    joints = draw.figure_joints(arms)
    motion = {"idle": {"torso": [(0, -1.5), (1.0, 1.5), (2.0, -1.5)], "head": [(0, 2.0), (1.0, -2.0), (2.0, 2.0)],
                       "arm_right": [(0, 0), (1.0, 6), (2.0, 0)]}}
    name = f"character_{KEEPER_WINDOW_FIGURE}"
    return skeleton_sheet.folder_files(Path(f"SpineImages/characters/{name}"), name, name,
                                       draw.figure_files(name, layers, joints, motion))


def _json(value):
    return (json.dumps(value, indent=2) + "\n").encode()


def walker_files(src: Path, draw):
    """The walkers' templates and pictures in the island's bundle."""
    base = src / BUNDLE
    Canvas = draw.Canvas
    out = {base / f"Prefabs/{KEEPER}.prefab": _json(keeper_template()),
           base / f"Prefabs/{ANIMAL_PREFAB}.prefab": _json(animal_template())}

    def picture(path, c, ppu, pivot):
        out[base / f"{path}.png"] = c.png()
        out[base / f"{path}.sprite.json"] = _json(_side(c, ppu, pivot))

    figures = {KEEPER: _keeper_layers(draw)}
    figures.update({f"wildanimal_{card}": _animal_layers(Canvas, card) for card in ANIMALS})
    for name, (layers, joints) in figures.items():
        look, skeleton = walker_figure(draw, name, layers, joints)
        kind = "wildanimal" if name.startswith("wildanimal_") else "outmap"
        # The feet on the tile: the root bone's pixel is the pivot.
        pivot = (joints["root"][1][0] / look.w, 1 - joints["root"][1][1] / look.h)
        picture(f"Images/MapObjects/{name}", look, draw.MAP_PPU, pivot)
        picture(f"MapObjectMaskImages/{kind}/{name}", look, draw.MAP_PPU, pivot)
        out.update({base / path: body for path, body in skeleton.items()})
    # The boat's window opens on the farm, where the island's bundle may not
    # be loaded: the window figure lies with the keeper's portrait.
    out.update({src / "farm_start" / path: body for path, body in keeper_window_figure(draw).items()})
    shadow, side = draw.shadow_picture(1, 1)
    for name in [KEEPER] + [f"wildanimal_{card}" for card in ANIMALS]:
        out[base / f"Images/Shadows/{name}.png"] = shadow.png()
        out[base / f"Images/Shadows/{name}.sprite.json"] = _json(side)
    colours = {"balloon_red": (230, 70, 80, 255), "balloon_blue": (80, 160, 230, 255),
               "balloon_yellow": (250, 206, 60, 255)}
    for name in BALLOONS:
        picture(f"Images/Sanctuary/{name}", _balloon(Canvas, colours[name]), draw.MAP_PPU, (0.5, 0.1))
    picture(f"Images/Sanctuary/{ROPE}", _rope(Canvas), draw.MAP_PPU, (0.5, 0.5))
    # The templates name these by path when they are built, so they live
    # in the farm map's bundle, which is always loaded.
    farm_map = src / "farm_map"
    for name, made, pivot in ((BOX, _box(Canvas), (0.5, 0.1)), (SHIELD, _shield(Canvas), (0.5, 0.0)),
                              (READY, _ready(Canvas), (0.5, 0.5))):
        out[farm_map / f"Images/Outmaps/{name}.png"] = made.png()
        out[farm_map / f"Images/Outmaps/{name}.sprite.json"] = _json(_side(made, draw.MAP_PPU, pivot))
    return out


def add_walkers_world(world: Path, files: dict, load):
    """The keeper's and the animals' records and the walk settings."""
    settings = held(world, files, load, "endpoints/game_settings.php")
    data = settings.setdefault("sanctuary_data", {})
    for key, value in SETTINGS.items():
        data[key] = json.loads(json.dumps(value))
    settings["type_to_sorting_order_list"]["max_count"]["wildanimal"] = WILD_ANIMAL_ORDERS
