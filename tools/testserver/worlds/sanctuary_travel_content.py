"""The way to the sanctuary island and back in the default world.

- The travel window's body "Prefabs/TravelSanctuaryWindow" in the island's
  bundle "sanctuary_island": a sea-blue panel with the header "HeaderText"
  and the ship's picture "ShipImage", the parts the window finds by name.
- The ship's picture "Images/Sanctuary/sanctuary_travel_ship" (same bundle),
  named by "sanctuary_data"."travel_to_sanctuary_window_ship_icon" with its
  size and place in the body.
- The texts "TRAVEL_TO_SANCTUARY" and "TRAVEL_TO_BASE".
- The boat's shield: the template block "outmapSanctuaryBoat" of the boat
  ("shieldPrefab", "shieldPosition") and its picture
  "Images/Outmaps/outmap_sanctuary_boat_shield" in the farm map's bundle,
  shown while a keeper order can be delivered.
- The ship at the island: the template "Prefabs/outmap_sanctuary_ship_at_island"
  (tag "Sanctuary", a tap takes the player home) and its picture
  "Images/Outmaps/outmap_sanctuary_ship_at_island" in the island's bundle.
"""
import copy
import json
from pathlib import Path

from held_files import held, held_texts
from template_nodes import WHITE, node, picture_node, text_node

BUNDLE = "sanctuary_island"
BODY = "TravelSanctuaryWindow"
SHIP_PICTURE = "sanctuary_travel_ship"
BOAT_SHIELD = "outmap_sanctuary_boat_shield"
SHIP_AT_ISLAND = "outmap_sanctuary_ship_at_island"
MAP_PPU = 40

SHIP_ICON = {"sprite_name": SHIP_PICTURE, "sprite_folder": "Sanctuary", "size": [420, 300], "pos": [0, -50]}

TEXTS = {
    "TRAVEL_TO_SANCTUARY": "Sailing to the sanctuary...",
    "TRAVEL_TO_BASE": "Sailing home to the farm...",
}


def body_template():
    panel = [0.16, 0.42, 0.6, 0.96]
    return node(BODY, [0, 0], [760, 520], ("RectTransform", "Image"), image={"color": panel, "raycastTarget": False},
                children=[text_node("HeaderText", [0, 190], [680, 90], 54, WHITE),
                          picture_node("ShipImage", [0, -50], [420, 300])])


def kind_blocks(name):
    """The blocks the boat's kind component reads from its template."""
    if name != "outmap_sanctuary_boat":
        return {}
    shield = {"name": "Shield", "components": ["SpriteRenderer"],
              "outmapSprite": {"sprite": BOAT_SHIELD, "sortingLayer": "Sky", "sortingOrder": 0}}
    return {"outmapSanctuaryBoat": {"shieldPrefab": shield, "shieldPosition": [0.0, 2.6]}}


def ship_at_island_template():
    return {"name": SHIP_AT_ISLAND, "tag": "Sanctuary", "components": ["BaseMapObjectBehaviour"],
            "children": [
                {"name": "MapObject", "components": ["MapObjectBehaviour"]},
                {"name": "Sprite", "components": ["SpriteRenderer"]},
                {"name": "SelectionFrame", "children": [{"name": "Selection", "components": ["SpriteRenderer"]}]},
                {"name": "TapAreaFrame", "children": [{"name": "TapArea", "components": ["BoxCollider2D"]}]}]}


def _ship(Canvas, w, h, sail):
    """A green-hulled ship with a leaf on its sail, on blue water."""
    c = Canvas(w, h)
    sx, sy = w / 120.0, h / 110.0

    def p(x, y):
        return (round(x * sx), round(y * sy))
    c.ellipse(*p(60, 96), round(56 * sx), round(10 * sy), (120, 180, 225, 200))
    c.polygon([p(6, 70), p(114, 70), p(98, 96), p(22, 96)], (50, 120, 70, 255))
    c.rect(*p(10, 66), round(100 * sx), max(1, round(6 * sy)), (230, 220, 200, 255))
    c.rect(*p(57, 10), max(1, round(5 * sx)), round(58 * sy), (90, 60, 35, 255))
    c.polygon([p(62, 14), p(104, 58), p(62, 58)], sail)
    c.polygon([p(56, 20), p(20, 58), p(56, 58)], sail)
    c.ellipse(*p(80, 44), round(8 * sx), round(5 * sy), (70, 150, 60, 255))
    c.polygon([p(62, 8), p(80, 12), p(62, 16)], (70, 150, 60, 255))
    for x in (30, 50, 70, 90):
        c.ellipse(*p(x, 82), round(4 * sx), round(4 * sy), (250, 220, 120, 255))
    return c


def _shield(Canvas):
    """A round green badge with a white tick: an order can be delivered."""
    c = Canvas(44, 52)
    c.polygon([(16, 36), (28, 36), (22, 50)], (40, 110, 50, 255))
    c.ellipse(22, 22, 21, 21, (40, 110, 50, 255))
    c.ellipse(22, 22, 17, 17, (90, 180, 80, 255))
    c.polygon([(11, 22), (15, 18), (20, 24), (31, 12), (35, 16), (20, 31)], (255, 255, 255, 255))
    return c


def _side(canvas, pivot):
    side = {"width": canvas.w, "height": canvas.h, "pivot": pivot, "pixels_per_unit": MAP_PPU}
    return (json.dumps(side, indent=2) + "\n").encode()


def travel_files(src: Path, Canvas):
    """The island bundle's body, ship pictures and template; the shield in the farm map's."""
    base = src / BUNDLE
    out = {base / f"Prefabs/{BODY}.prefab": (json.dumps(body_template(), indent=2) + "\n").encode(),
           base / f"Prefabs/{SHIP_AT_ISLAND}.prefab": (json.dumps(ship_at_island_template(), indent=2)
                                                       + "\n").encode()}
    out[base / f"Images/Sanctuary/{SHIP_PICTURE}.png"] = _ship(Canvas, 240, 220, (245, 240, 215, 255)).png()
    ship = _ship(Canvas, 120, 110, (235, 245, 225, 255))
    out[base / f"Images/Outmaps/{SHIP_AT_ISLAND}.png"] = ship.png()
    out[base / f"Images/Outmaps/{SHIP_AT_ISLAND}.sprite.json"] = _side(ship, [0.5, 0.15])
    shield = _shield(Canvas)
    farm_map = src / "farm_map"
    out[farm_map / f"Images/Outmaps/{BOAT_SHIELD}.png"] = shield.png()
    out[farm_map / f"Images/Outmaps/{BOAT_SHIELD}.sprite.json"] = _side(shield, [0.5, 0.0])
    return out


def add_sanctuary_travel_world(world: Path, files: dict, load):
    """The ship picture's record in "sanctuary_data" and the travel's texts."""
    settings = held(world, files, load, "endpoints/game_settings.php")
    settings.setdefault("sanctuary_data", {})["travel_to_sanctuary_window_ship_icon"] = copy.deepcopy(SHIP_ICON)
    held_texts(world, files, load).update(TEXTS)
