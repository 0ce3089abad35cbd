"""The timed offer pack: the one pack the stand-in offers every player, its
look and its HUD icon.

The stand-in's rules ("offer_packs" of rules.json) hold the pack as the farm
answer's "timerOffers"."info" gives it: three sub-packs, each a store product
with its items and discount, and the bonus paid once all three are bought;
"available" is how long a pack that never started stays on offer. The store's
catalogue sells the sub-packs. The game settings hold the pause between two
runs of a pack ("offer_with_timers"), the minimum time between two start-up
announcements of it and the HUD icon's attention interval. The text asset
"TextAssets/offer_with_timer_config" gives the pack its look: the window body
(the pack window's own template), the HUD icon and the texts. The HUD icon's
picture and its attention clip ("Animations/hud_ui_offer_icon") are in the
farm's bundles and, as the island closes the farm's bundles, in every
island's main bundle too."""
import copy
import json
from pathlib import Path

import adventure_bundles_content
from held_files import held, held_texts

OFFER_ID = "offer_pack_harvest"
# The pack window's body template (offer_pack_window_content.BODY_NAME).
BODY_NAME = "OfferPackWithTimerPrefab"
ICON = "offer_pack_harvest_icon"
CLIP = "hud_ui_offer_icon"

SUB_PACKS = [
    {"offer_id": "offer_pack_harvest_1", "discount": 30,
     "items": [{"name": "ruby", "count": 60}, {"name": "coins", "count": 2500}]},
    {"offer_id": "offer_pack_harvest_2", "discount": 40,
     "items": [{"name": "material_axe", "count": 6}, {"name": "material_pickaxe", "count": 6},
               {"name": "coins", "count": 5000}]},
    {"offer_id": "offer_pack_harvest_3", "discount": 50,
     "items": [{"name": "ruby", "count": 250}, {"name": "coins", "count": 12000}]},
]
PRICES = {"offer_pack_harvest_1": 1.99, "offer_pack_harvest_2": 4.99, "offer_pack_harvest_3": 9.99}
TITLES = {"offer_pack_harvest_1": "Harvest basket", "offer_pack_harvest_2": "Harvest toolbox",
          "offer_pack_harvest_3": "Harvest chest"}

PACK = {
    "template_id": OFFER_ID,
    # A day to buy the three packs once the countdown starts.
    "time": 86400,
    "bonus": {"items": [{"name": "ruby", "count": 100}, {"name": "material_axe", "count": 10}]},
    "offer_1": SUB_PACKS[0],
    "offer_2": SUB_PACKS[1],
    "offer_3": SUB_PACKS[2],
}
# The player the server hands the pack to: the world's farm under his own
# name. The world's other players are offered none, so their farms open as
# they always did.
PLAYER_NAME = "orchard"
PLAYER_UID = "100072"
PLAYER_TEMPLATE = "orchard_player"
PLAYER_FARM_NAME = "Orchard Rise"
PLAYER_SHOWS = (f"{PLAYER_FARM_NAME}: the world's farm with the timed offer pack of three harvest packs and a gift; "
                "the pack's window opens once the farm is quiet and its icon counts down on the HUD and on the islands")

OFFER_WITH_TIMERS = {"default_interval": 172800, "offer_intervals": {OFFER_ID: 86400},
                     "restart_if_in_queue": False}
# "interval": the pause between two runs, as the settings give it.
RULES = {"pack": PACK, "available": 172800, "interval": OFFER_WITH_TIMERS["offer_intervals"][OFFER_ID],
         "players": [PLAYER_UID]}

SETTINGS = {"offer_with_timer_show_interval": 3600, "offer_with_timer_icon_animation_interval": 6}

LOOK = {
    "offer_with_timer_prefabs_config": {
        "prefabs": {
            BODY_NAME: {
                "icon": ICON,
                "locale": {"title": "OFFER_WITH_TIMER_WINDOW_PACK_TITLE",
                           "desc_for_bonus": "OFFER_WITH_TIMER_WINDOW_BONUS_DESC",
                           "bonus_title": "OFFER_WITH_TIMER_WINDOW_BONUS_TITLE",
                           "price": "OFFER_WITH_TIMER_WINDOW_PRICE"},
                "min_screen_size": 700,
                "window_scale": 0.9,
            },
        },
        "offers_to_prefab": {OFFER_ID: BODY_NAME},
    },
}

# The icon's pulse: a swell and back, with a small swing.
CLIP_DOCUMENT = {
    "length": 1.0,
    "loop": False,
    "curves": [
        {"path": "", "property": "localScale.x",
         "keys": [{"time": 0.0, "value": 1.0}, {"time": 0.25, "value": 1.18}, {"time": 0.5, "value": 0.94},
                  {"time": 0.75, "value": 1.08}, {"time": 1.0, "value": 1.0}]},
        {"path": "", "property": "localScale.y",
         "keys": [{"time": 0.0, "value": 1.0}, {"time": 0.25, "value": 1.18}, {"time": 0.5, "value": 0.94},
                  {"time": 0.75, "value": 1.08}, {"time": 1.0, "value": 1.0}]},
        {"path": "", "property": "localEulerAngles.z",
         "keys": [{"time": 0.0, "value": 0.0}, {"time": 0.25, "value": 6.0}, {"time": 0.5, "value": -6.0},
                  {"time": 0.75, "value": 3.0}, {"time": 1.0, "value": 0.0}]},
    ],
}

TEXTS = {
    "COOP_EVENT_ICON_TIME_IS_OVER_TEXT": "Time is over",
}


def price_text(price):
    return f"${price:.2f}"


def add_offer_packs_world(world: Path, files: dict, load):
    """The stand-in's pack, the store's rows for its sub-packs, the settings,
    the look, the clip and the texts. After the bank: its catalogue grows."""
    rules = files.setdefault(world / "rules.json", {})
    rules["offer_packs"] = copy.deepcopy(RULES)
    catalogue = rules.setdefault("bank", {}).setdefault("catalogue", [])
    for product, price in PRICES.items():
        if not any(row.get("id") == product for row in catalogue):
            catalogue.append({"id": product, "title": TITLES[product], "price": price,
                              "price_text": price_text(price), "currency_code": "USD"})
    settings = held(world, files, load, "endpoints/game_settings.php")
    settings["offer_with_timers"] = copy.deepcopy(OFFER_WITH_TIMERS)
    settings.setdefault("settings", {}).update(SETTINGS)
    files[world / "bundle-src/farm_start/TextAssets/offer_with_timer_config.txt"] = copy.deepcopy(LOOK)
    for bundle in [adventure_bundles_content.main_sname(island) for island in adventure_bundles_content.ISLANDS] + [
            "farm_start"]:
        files[world / f"bundle-src/{bundle}/Animations/{CLIP}.anim"] = copy.deepcopy(CLIP_DOCUMENT)
    for key, text in TEXTS.items():
        held_texts(world, files, load).setdefault(key, text)
    add_offer_pack_player(world, files, load)


def add_offer_pack_player(world: Path, files: dict, load):
    """The pack's player: the world's farm, his own uid and name."""
    def current(relative: str):
        path = world / relative
        return files.get(path) or load(path)

    template = world / PLAYER_TEMPLATE
    data = copy.deepcopy(current("flags/data.json"))
    profile = data["profile"]
    profile["uid"] = PLAYER_UID
    settings = json.loads(profile.get("settings") or "{}")
    settings["farm_name"] = PLAYER_FARM_NAME
    profile["settings"] = json.dumps(settings, separators=(",", ":"))
    files[template / "flags/data.json"] = data
    sync = copy.deepcopy(current("commands/Sync/start.json"))
    sync["profile"]["uid"] = PLAYER_UID
    files[template / "commands/Sync/start.json"] = sync
    files[template / "commands/Sklad/get_sklad.json"] = copy.deepcopy(current("commands/Sklad/get_sklad.json"))
    files[template / "endpoints/get_user.php"] = {"uid": PLAYER_UID, "farm_name": PLAYER_FARM_NAME,
                                                  "level": profile["level"]}


# --- pictures ---------------------------------------------------------------

def harvest_icon(i):
    # A wicker basket of produce with a ribbon tag: the pack on the HUD.
    i.ellipse(32, 34, 29, 29, (255, 240, 190), rim=0)
    i.ellipse(22, 26, 9, 9, (220, 60, 50))
    i.ellipse(36, 22, 9, 9, (250, 170, 40))
    i.ellipse(44, 30, 8, 8, (120, 180, 60))
    i.round_rect(10, 30, 44, 24, 6, (180, 120, 60))
    i.line(12, 38, 52, 38, 2, (140, 90, 40))
    i.line(12, 46, 52, 46, 2, (140, 90, 40))
    i.rect(42, 8, 14, 12, (210, 40, 90))


ICONS = {ICON: harvest_icon}


def offer_packs_picture_files(src: Path, Canvas, draw_icons) -> dict:
    """The HUD icon, in the farm's icons and in every island's main bundle."""
    out = {}
    for name, canvas in draw_icons.draw_all(Canvas, ICONS).items():
        png = canvas.png()
        out[src / f"farm_icons/Images/Icons/{name}.png"] = png
        for island in adventure_bundles_content.ISLANDS:
            out[src / adventure_bundles_content.main_sname(island) / f"Images/Icons/{name}.png"] = png
    return out
