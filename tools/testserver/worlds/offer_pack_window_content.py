"""The timed offer pack's window: its body template (the body lays out its
own title, countdown, three sub-pack tiles, the gift and its bonus hint, and
the layer of the purchase animation), the gift and bought-mark pictures and
the window's texts. The pack's look ("TextAssets/offer_with_timer_config")
names the body by BODY_NAME and its texts by the keys below."""
import json
from pathlib import Path

import adventure_bundles_content
import draw_icons

BODY_NAME = "OfferPackWithTimerPrefab"

PACK_WINDOW_TEXTS = {
    "OFFER_WITH_TIMER_WINDOW_PACK_TITLE": "Harvest festival packs",
    "OFFER_WITH_TIMER_WINDOW_BONUS_DESC": "Buy all three packs and the gift is yours!",
    "OFFER_WITH_TIMER_WINDOW_BONUS_TITLE": "The gift holds",
    "OFFER_WITH_TIMER_WINDOW_PRICE": "{0}",
    "OFFER_WITH_TIMER_WINDOW_OFFER_DISCOUNT_TEXT": "-{0}%",
    "OFFER_WITH_TIMER_WINDOW_PURCHASED": "Bought",
}

PACK_BODY_TEMPLATE = {
    "name": BODY_NAME,
    "components": ["RectTransform", "OfferPackPrefabBehaviour"],
    "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
             "anchoredPosition": [0, 0], "sizeDelta": [1560, 900]},
}


def gift_box(i):
    """A red box with a gold ribbon and a bow: the pack's gift."""
    i.rect(10, 28, 44, 28, (210, 60, 60))
    i.rect(6, 18, 52, 12, (230, 80, 70))
    i.rect(28, 18, 8, 38, (250, 210, 70), rim=1)
    i.ellipse(24, 13, 7, 5, (250, 210, 70), rim=1)
    i.ellipse(40, 13, 7, 5, (250, 210, 70), rim=1)
    i.ellipse(32, 15, 4, 4, (240, 180, 40), rim=1)


def bought_tick(i):
    """A green disc with a white tick: a sub-pack already bought."""
    i.ellipse(32, 32, 26, 26, (70, 160, 60))
    i.line(18, 33, 28, 43, 6, (255, 255, 255))
    i.line(28, 43, 47, 22, 6, (255, 255, 255))


ICONS = {"offer_pack_gift": gift_box, "offer_pack_bought": bought_tick}


def add_offer_pack_window_world(locale: dict):
    """The window's texts."""
    for key, text in PACK_WINDOW_TEXTS.items():
        locale.setdefault(key, text)


def offer_pack_window_files(src: Path, canvas_type):
    """The body template in the farm's icons bundle and in every island's
    main bundle (the island loads the same body from its own), and the two
    pictures beside each (the farm's icons are closed on an island)."""
    body = (json.dumps(PACK_BODY_TEMPLATE, indent=2) + "\n").encode()
    out = {src / f"farm_icons/Prefabs/{BODY_NAME}.prefab": body}
    islands = [adventure_bundles_content.main_sname(island) for island in adventure_bundles_content.ISLANDS]
    for bundle in islands:
        out[src / bundle / f"Prefabs/{BODY_NAME}.prefab"] = body
    for name, canvas in draw_icons.draw_all(canvas_type, ICONS).items():
        png = canvas.png()
        for bundle in ["farm_icons", *islands]:
            out[src / bundle / f"Images/Icons/{name}.png"] = png
    return out
