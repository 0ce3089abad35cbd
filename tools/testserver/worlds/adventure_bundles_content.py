"""The adventure islands' bundles: per island an "adventure_main" bundle and
an "adventure_icons" bundle, as pack_bundles.py packs them and lists them in
endpoints/adventure_bundle_version.txt under the island's id.

- "<island>_main" (tag "adventure_main"): the atlases the island's map draws
  from, the asset-data record that says which atlas holds which sprite
  ("AdventureAssetData/adventure_asset_data.asset", data type
  "AdventureAssetDataScriptable"), the characters list
  "TextAssets/adventure_editor" and the character's picture.
- "<island>_icons" (tag "adventure_icons"): the island's icon
  "Images/AdventureIcons/<island>", which the farm's pick window shows.

The atlases, by name (the "atlas_name" of the records):
- "adventure_tiles": the ground's tile pictures (adventure_ground_content.py);
  each picture gets a tile record ("tilesData": "tileType", "tilePosition").
- "adventure_objects": the map objects' state pictures
  (adventure_objects_content.py); each gets an object record ("assetData":
  "tags", "collider", "extraPoints").

Other content scripts add their pictures with add_pictures(island,
atlas_name, {name: canvas}) from a function `adventure_pictures(canvas_class)`
of their own, which adventure_bundle_files calls before it packs the atlases
(the providers are named in PROVIDERS; a missing one is skipped). A picture
may come with its sprite's pivot and pixels per unit, (canvas, {"pivot":
[x, y], "pixels_per_unit": n}), and with its record's fields in `records`.
A provider may also put files of its own (templates) into every island's
main bundle through `main_bundle_files()`, and list the sounds among them
that the island plays in the asset data's "audioData" through `audio_data()`
(inner paths without the ".mp3").

Every island gets the pictures added for it (island None: every island);
each island's main bundle also has its own emblem "adventure_island_emblem"
(sprite "<island>_emblem"), so which bundle's records won a merge shows.

draw_pictures.py calls adventure_bundle_files; pack_bundles.py packs the
folders listed in bundle-src/bundles.json with section "adventure".
"""
import importlib
import json
from pathlib import Path

ISLANDS = ("campaign_1", "campaign_2", "limited_1", "campaign_8")
MAIN_TAG = "adventure_main"
ICONS_TAG = "adventure_icons"
TILES_ATLAS = "adventure_tiles"
OBJECTS_ATLAS = "adventure_objects"
# The island HUD's home button (the client's AdventureHUD::kHomeSprite).
HOME_SPRITE = "adventure_hud_home"
# The guidance arrow (the client's AdventureUIArrow::kSprite).
ARROW_SPRITE = "adventure_arrow"
ATLAS_FOLDER = "Atlases"
DATA_PATH = "AdventureAssetData/adventure_asset_data"
DATA_TYPE = "AdventureAssetDataScriptable"
ICON_TYPE = "AdventureIcons"
EMBLEM = "adventure_island_emblem"
# The character the island shows for the player, as the characters list names it.
PLAYER_CHARACTER = "player"
PLAYER_SPRITE = "Images/Characters/player"
MAP_PPU = 32
CHECK = b'{"check":"SUCCESS"}'
# Modules that add pictures: each may define adventure_pictures(canvas_class).
PROVIDERS = ("adventure_ground_content", "adventure_objects_content", "adventure_fog_content",
             "adventure_rewards_content", "adventure_bomb_content", "adventure_generation_content",
             "adventure_free_objects_content", "adventure_quest_content", "adventure_player_content",
             "adventure_resource_objects_content", "adventure_energy_content", "adventure_story_content",
             "adventure_production_content")

# Default tile record fields: a grass centre piece.
TILE_DEFAULTS = {"tileType": 1, "tilePosition": 4}

_pictures = {}  # (island, atlas) -> {name: (canvas, sprite fields)}
_records = {}   # (island, atlas) -> {name: record fields}


def main_sname(island: str) -> str:
    return f"{island}_main"


def icons_sname(island: str) -> str:
    return f"{island}_icons"


def bundle_rows():
    """The rows of bundle-src/bundles.json for the islands' bundles."""
    rows = []
    for island in ISLANDS:
        rows.append({"section": "adventure", "sname": main_sname(island), "island": island, "tag": MAIN_TAG})
        rows.append({"section": "adventure", "sname": icons_sname(island), "island": island, "tag": ICONS_TAG})
    return rows


def _islands(island):
    if island is None:
        return ISLANDS
    if isinstance(island, str):
        if island not in ISLANDS:
            raise ValueError(f"no adventure island {island!r}")
        return (island,)
    return tuple(i for name in island for i in _islands(name))


def add_pictures(island, atlas_name, pictures, records=None):
    """Adds pictures to an island's atlas (island None: every island).

    pictures: {sprite name: canvas, or (canvas, {"pivot": [x, y], "pixels_per_unit": n})}
    records: {sprite name: fields of its record}; any: "id" (the record's key, the
             sprite name by default); tiles: "tileType", "tilePosition";
             objects: "tags", "collider" ([[[x, y], ...]]), "extraPoints" ([[x, y]]).
    A name added twice to one atlas keeps the later picture."""
    for name in _islands(island):
        held = _pictures.setdefault((name, atlas_name), {})
        kept = _records.setdefault((name, atlas_name), {})
        for sprite, picture in pictures.items():
            canvas, fields = picture if isinstance(picture, tuple) else (picture, {})
            held[sprite] = (canvas, dict(fields))
            if records and sprite in records:
                kept[sprite] = dict(records[sprite])


def _reset():
    _pictures.clear()
    _records.clear()


def _pack(entries):
    """Shelf packing in name order: {name: (x, y_from_bottom)}, width, height."""
    width = max(256, max((c.w for c, _ in entries.values()), default=1))
    x = y = shelf = 0
    spots = {}
    for name in sorted(entries):
        canvas, _ = entries[name]
        if x + canvas.w > width:
            x, y, shelf = 0, y + shelf + 2, 0
        spots[name] = (x, y)
        x += canvas.w + 2
        shelf = max(shelf, canvas.h)
    height = y + shelf
    return spots, width, max(1, height)


def _atlas_files(canvas_class, base: Path, atlas_name: str, entries: dict):
    spots, width, height = _pack(entries)
    sheet = canvas_class(width, height)
    sprites = []
    for name in sorted(entries):
        canvas, fields = entries[name]
        x, y = spots[name]
        sheet.paste(canvas, x, height - y - canvas.h)
        sprite = {"name": name, "rect": [x, y, canvas.w, canvas.h], "pivot": fields.get("pivot", [0.5, 0.0]),
                  "pixels_per_unit": fields.get("pixels_per_unit", MAP_PPU)}
        sprites.append(sprite)
    folder = base / ATLAS_FOLDER
    return {folder / f"{atlas_name}.png": sheet.png(),
            folder / f"{atlas_name}.atlas.json": _json({"width": width, "height": height, "sprites": sprites})}


def _json(value) -> bytes:
    return (json.dumps(value, indent=2) + "\n").encode()


def _emblem(canvas_class, island: str):
    c = canvas_class(32, 32)
    shade = 60 + 40 * ISLANDS.index(island)
    c.ellipse(16, 16, 14, 14, (shade, 120, 200 - shade // 2, 255))
    c.polygon([(16, 5), (26, 24), (6, 24)], (250, 240, 200, 255))
    return c


def _island_icon(canvas_class, island: str):
    c = canvas_class(96, 96)
    k = ISLANDS.index(island)
    c.ellipse(48, 52, 44, 36, (70, 150, 210, 255))
    c.ellipse(48, 54, 32, 22, (230, 210, 150, 255))
    c.ellipse(48, 50, 26, 16, (90 + 20 * k, 170, 80, 255))
    c.rect(44, 22, 6, 26, (120, 80, 40, 255))
    c.ellipse(47, 22, 16, 8, (50 + 30 * k, 140, 60, 255))
    return c


def _home_button(canvas_class):
    """The island HUD's way home: a farmhouse on an orange tile."""
    c = canvas_class(64, 64)
    c.round_rect(0, 0, 64, 64, 10, (236, 140, 56, 255))
    c.polygon([(32, 10), (54, 30), (10, 30)], (158, 46, 36, 255))
    c.rect(17, 30, 30, 22, (250, 240, 210, 255))
    c.rect(28, 38, 9, 14, (120, 80, 40, 255))
    return c


def _arrow(canvas_class):
    """The guidance arrow: gold, pointing down, its tip at the bottom edge,
    so the client turns it to face a target on any side."""
    c = canvas_class(56, 72)
    outline = (120, 70, 10, 255)
    gold = (250, 200, 40, 255)
    c.rect(16, 0, 24, 40, outline)
    c.polygon([(0, 34), (56, 34), (28, 72)], outline)
    c.rect(20, 3, 16, 37, gold)
    c.polygon([(8, 38), (48, 38), (28, 65)], gold)
    return c


def _player(canvas_class):
    c = canvas_class(32, 48)
    c.ellipse(16, 44, 10, 3, (0, 0, 0, 70))
    c.round_rect(9, 18, 14, 24, 5, (60, 110, 190, 255))
    c.ellipse(16, 12, 8, 8, (240, 200, 160, 255))
    c.rect(8, 3, 16, 5, (150, 90, 40, 255))
    return c


def _data_record(island: str, atlases: list) -> dict:
    asset_data, tiles_data = [], []
    for atlas_name in atlases:
        names = sorted(_pictures.get((island, atlas_name), {}))
        fields = _records.get((island, atlas_name), {})
        for name in names:
            extra = fields.get(name, {})
            if atlas_name == TILES_ATLAS:
                record = {"id": extra.get("id", name), "atlas_name": atlas_name, "name": name}
                record.update({k: extra.get(k, v) for k, v in TILE_DEFAULTS.items()})
                tiles_data.append(record)
            else:
                asset_data.append({"id": extra.get("id", name), "atlas_name": atlas_name, "name": name,
                                   "tags": extra.get("tags", []), "collider": extra.get("collider", []),
                                   "extraPoints": extra.get("extraPoints", [])})
    return {"data_type": DATA_TYPE,
            "assetData": asset_data,
            "atlasData": [{"id": a, "atlas": f"{ATLAS_FOLDER}/{a}"} for a in atlases],
            "tilesData": tiles_data,
            "productionAnimationPrefabsData": [],
            "audioData": [path for provide in _provided("audio_data") for path in provide()]}


def params_text() -> dict:
    """"TextAssets/adventure_params": the adventure mode's tunables. No island
    of this world shares a bundle with another yet, so the global list is empty."""
    return {"bundles": [],
            "adventure_scenario": {"pause_after_move_camera_and_teleport": 0.75},
            "ground_tile_reload_sprite_interval": 2.5}


def _provided(function_name: str):
    """The named function of each content script that provides one, in
    PROVIDERS order; a provider not in the tree is passed over."""
    for module_name in PROVIDERS:
        try:
            module = importlib.import_module(module_name)
        except ModuleNotFoundError as error:
            if error.name != module_name:
                raise
            continue
        provide = getattr(module, function_name, None)
        if provide:
            yield provide


def _provided_text_assets() -> dict:
    """Text assets other content scripts provide for the adventure mode:
    each provider may define text_assets() -> {inner path: JSON value}."""
    out = {}
    for provide in _provided("text_assets"):
        out.update(provide())
    return out


def _provided_main_files() -> dict:
    """Files other content scripts put in every island's main bundle: each
    provider may define main_bundle_files() -> {inner path: bytes}."""
    out = {}
    for provide in _provided("main_bundle_files"):
        out.update(provide())
    return out


def editor_text() -> dict:
    """The characters list "TextAssets/adventure_editor"."""
    return {"characters": [{"id": PLAYER_CHARACTER, "path_to_sprite": PLAYER_SPRITE, "file_format": ".png"}]}


def adventure_bundle_files(src: Path, canvas_class) -> dict:
    """Every file of the islands' bundle folders under bundle-src: path -> bytes."""
    _reset()
    for provide in _provided("adventure_pictures"):
        provide(canvas_class)
    add_pictures(None, OBJECTS_ATLAS, {HOME_SPRITE: _home_button(canvas_class)})
    add_pictures(None, OBJECTS_ATLAS, {ARROW_SPRITE: _arrow(canvas_class)})
    for island in ISLANDS:
        # One record id every island shares, its sprite named after the island.
        sprite = f"{island}_emblem"
        add_pictures(island, OBJECTS_ATLAS, {sprite: _emblem(canvas_class, island)}, {sprite: {"id": EMBLEM}})

    out = {}
    for island in ISLANDS:
        base = src / main_sname(island)
        atlases = sorted(a for (i, a) in _pictures if i == island and _pictures[(i, a)])
        for atlas_name in atlases:
            out.update(_atlas_files(canvas_class, base, atlas_name, _pictures[(island, atlas_name)]))
        record = _data_record(island, atlases)
        out[base / f"{DATA_PATH}.asset"] = _json(record)
        out[base / "TextAssets/adventure_editor.txt"] = _json(editor_text())
        # The start-up reads the tunables on the island, where the farm's
        # bundles are closed.
        out[base / "TextAssets/adventure_params.txt"] = _json(params_text())
        out[base / f"{PLAYER_SPRITE}.png"] = _player(canvas_class).png()
        out[base / f"{PLAYER_SPRITE}.sprite.json"] = _json({"pivot": [0.5, 0.0], "pixels_per_unit": MAP_PPU})
        out[base / "TextAssets/check_bundle.txt"] = CHECK
        for path, data in _provided_main_files().items():
            out[base / path] = data

        icons = src / icons_sname(island)
        out[icons / f"Images/{ICON_TYPE}/{island}.png"] = _island_icon(canvas_class, island).png()
        out[icons / "TextAssets/check_bundle.txt"] = CHECK
    # The farm reads these when the adventure list loads, before any island's
    # bundle is open: they travel in the farm's start bundle, which the
    # locator asks last.
    for path, text in _provided_text_assets().items():
        out[src / "farm_start" / path] = _json(text)
    # The farm's list reads the global bundles' records from them.
    out[src / "farm_start" / "TextAssets/adventure_params.txt"] = _json(params_text())
    return out
