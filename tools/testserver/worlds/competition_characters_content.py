"""The balloon seller and the postman on the default farm: their templates,
figures, shadows, map icons and texts.

Each character stands on a border tile south-east of the farm's core, off
the visitors' column (x 17 to 19 from row -6 on), and walks off at its
event's end: diagonally to its finish row, then along it one tile at a time
to the finish column, and out of sight past the map's edge. farm_content.py
adds the texts and the player's tutorial marks (add_characters),
draw_pictures.py the pictures, clips and templates (character_files) and the
icons (icon_files).
"""
import json
from pathlib import Path

# name id -> where it stands, the border tile its walk heads for (only the
# column ends the border walk; the row is the one it walks along), the point
# past the map's edge where it disappears, and its colours.
CHARACTERS = {
    "outmap_balloon_seller": {
        "component": "BalloonSellerBehaviour",
        "home": [16, -7], "finishTile": [24, -8], "finishPosition": [40.0, 12.5, 0.0],
        "dress": (150, 80, 200, 255), "hat": (240, 200, 60, 255),
    },
    "outmap_postman": {
        "component": "PostmanBehaviour",
        "home": [16, -9], "finishTile": [24, -10], "finishPosition": [42.0, 11.5, 0.0],
        "dress": (60, 90, 160, 255), "hat": (40, 60, 120, 255),
    },
}

TEXTS = {
    "outmap_balloon_seller": "Balloon seller",
    "outmap_postman": "Postman",
    "TUTORIAL_BALLOON_SELLER_WINDOW_DESC": "Balloons for every task! Finish my tasks, collect balloon points "
                                           "and open my chests before the event ends.",
    "POSTMAN_WINDOW_ITEM_TIME_IS_OVER_TEXT": "Time is over",
}


# The player has been told of both running events (the stand-in's "bs_1" and
# "archi_1" of competition_content.py): no event tutorial starts at the game
# start. A test clears a mark to see its tutorial.
TUTORIAL_MARKS = {"balloon_seller_task_event_start_eid": "bs_1", "postman_start_eid": "archi_1"}


def add_characters(world: Path, files: dict, load, add_player_marks):
    """The characters' texts and the player's marks of their tutorials."""
    locale = world / "commands/Settings/locale.json"
    if locale not in files:
        files[locale] = load(locale)
    for key, text in TEXTS.items():
        files[locale]["locale"].setdefault(key, text)
    add_player_marks(world, files, TUTORIAL_MARKS)


def character_template(name: str):
    """The map object with the character beside it, an animator whose
    parameters "disappearB" and "walkB" turn it away and walk it (the client
    gives the animator its controller), and the character's scene data."""
    spec = CHARACTERS[name]
    return {"name": name, "tag": "Outmap", "components": ["BaseMapObjectBehaviour", "Animator"],
            "children": [
                {"name": "MapObject", "components": ["MapObjectBehaviour", spec["component"]],
                 "eventCharacter": {
                     "home": spec["home"], "finishTile": spec["finishTile"],
                     "finishPosition": spec["finishPosition"],
                     "shadowParam": {"shadow_name": name, "scale_x": 1.0, "scale_y": 1.0,
                                     "pos_x": 0.0, "pos_y": 0.0, "rotation": 0.0},
                     "shadowPrefab": {"name": "CharacterShadow", "components": ["SpriteRenderer"]}}},
                {"name": "Sprite", "components": ["SpriteRenderer"]},
                {"name": "SelectionFrame", "children": [{"name": "Selection", "components": ["SpriteRenderer"]}]},
                {"name": "TapAreaFrame", "children": [{"name": "TapArea", "components": ["BoxCollider2D"]}]}]}


def balloons(c, x, y):
    for dx, dy, colour in ((-9, 0, (230, 70, 80, 255)), (0, -6, (80, 170, 230, 255)), (9, 0, (250, 210, 60, 255))):
        c.ellipse(x + dx, y + dy, 6, 7, colour)
        c.rect(x + dx, y + dy + 7, 1, 14 - dy // 2, (90, 90, 90, 255))


def mail_bag(c, x, y):
    c.round_rect(x, y, 16, 13, 3, (150, 100, 50, 255))
    c.rect(x + 2, y + 3, 12, 2, (240, 230, 200, 255))


def figure(draw, name: str):
    spec = CHARACTERS[name]
    body = draw.character(spec["dress"], spec["hat"])
    c = draw.Canvas(body.w + 16, body.h + 24)
    c.paste(body, 8, 24)
    if name == "outmap_balloon_seller":
        balloons(c, c.w - 14, 12)
    else:
        mail_bag(c, c.w - 22, 56)
    return c


# The clips the characters' animator plays on the way off the farm, each
# moving the figure ("Sprite") as (time, height scale, lean in degrees): the
# waddle of a step while it walks, and standing upright, breathing, while it
# turns away and between steps, so no lean of a step stays.
CLIPS = {
    "walk": (0.8, True, [(0.0, 1.0, 0.0), (0.2, 0.94, 4.0), (0.4, 1.0, 0.0), (0.6, 0.94, -4.0), (0.8, 1.0, 0.0)]),
    "disappear": (0.6, True, [(0.0, 1.0, 0.0), (0.3, 1.012, 0.0), (0.6, 1.0, 0.0)]),
}


def character_files(base: Path, pictures: dict, texts: dict, draw):
    """Each character's figure, shadow, clips and template under the farm map's bundle."""
    for name in CHARACTERS:
        picture = figure(draw, name)
        pictures[base / f"Images/Outmaps/{name}.png"] = (picture, {"width": picture.w, "height": picture.h,
                                                                   "pivot": [0.5, 0.1],
                                                                   "pixels_per_unit": draw.MAP_PPU})
        pictures[base / f"Images/Shadows/{name}.png"] = draw.shadow_picture(1, 1)
        texts[base / f"Prefabs/{name}.prefab"] = (json.dumps(character_template(name), indent=2) + "\n").encode()
        for clip, (length, loop, poses) in CLIPS.items():
            texts[base / f"Animations/{name}/{clip}.anim"] = (
                json.dumps(draw.visitor_clip(length, loop, poses)) + "\n").encode()


def seller_icon(i):
    i.ellipse(22, 24, 11, 13, (230, 70, 80))
    i.ellipse(42, 22, 11, 13, (80, 170, 230))
    i.ellipse(32, 14, 11, 12, (250, 210, 60))
    i.line(22, 37, 32, 58, 2, (90, 90, 90))
    i.line(42, 35, 32, 58, 2, (90, 90, 90))


def postman_icon(i):
    i.rect(8, 18, 48, 32, (250, 250, 246))
    i.polygon([(8, 18), (56, 18), (32, 38)], (226, 226, 220))
    i.rect(40, 22, 10, 10, (230, 70, 80), rim=0)


ICONS = {"outmap_balloon_seller": seller_icon, "outmap_postman": postman_icon}


def icon_files(src: Path, canvas_type, draw_icons):
    """The characters' icons (notifications and lists) in the farm icons' bundle."""
    return {src / f"farm_icons/Images/Icons/{name}.png": canvas.png()
            for name, canvas in draw_icons.draw_all(canvas_type, ICONS).items()}
