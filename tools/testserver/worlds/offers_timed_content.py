"""The timed bank offers as the farm announces them: the stand-in's second
timed offer (an ice cream cart, an offer building, with rubies and axes),
the game settings' looks of both offers ("offer_prefabs_config", one per
offer's product, each with its HUD icon, its texts and its scale on short
screens), the pop-up's body templates, its texts and pictures, and the
player who meets the cart's offer when his farm opens.

Who meets which offer, on the stand-in's clock: the world's listed players
had the spring offer once and it ran out ("promo_timers"), so their farms
open quietly; "sorrel" (100040) is shown the cart beside it ("xOffer_of")
and his farm opens on its pop-up, which starts its countdown on the server
("save_PromoTimer"). A player the world does not list meets the spring
offer first."""
import copy
import json
from pathlib import Path

from held_files import held, held_texts
import offers_random_content

# The cart: on the farm for a day and a half, ice cream every hour and a half.
CART = "building_ice_cream_cart"
CART_CLIENT = "autobuilding_ice_cream_cart"
CART_KIND = {"sname": CART, "size": [2, 2], "colours": [(250, 170, 200), (250, 250, 245), (220, 200, 210)],
             "wall": 26}
CART_PRODUCT = {"type": "buildings", "sub_category": "AutoBuilding", "level": 2,
                "cost": {"name": "coins", "count": 250, "level": 2},
                "settings": {"lifetime": 129600, "produce_time": 5400,
                             "produce_items": [{"sname": "coins", "count": 40}, {"sname": "exp", "count": 5}]}}

CART_OFFER = {"id": "x2", "offer_template": "promotimer_2_cart", "timer": 172800,
              "bonus": [{"name": CART, "value": 1}, {"name": "ruby", "value": 60},
                        {"name": "material_axe", "value": 4}]}
CART_PRICE = 6.99
CART_TITLE = "Ice cream cart offer"

SORREL = {"name": "sorrel", "uid": "100040",
          "shows": "the world's farm as another player who is offered the ice cream cart for a limited time: "
                   "the farm opens on the timed offer's pop-up, and the HUD's button under the coins "
                   "shows its time left and opens it again"}

# Seconds since each listed player started the spring offer (a day long):
# over, so it is announced to none of them.
RAN_OUT = {uid: 2 * 86400 for uid in ("100001", "100003", "100012", "100015", "100020", "100030", "100035", "100072",
                                      offers_random_content.PLAYER_UID, SORREL["uid"])}
RAN_OUT["100020"] = 25 * 3600

LOOKS = {
    "promotimer_1": {"icon": "offer_timed_spring",
                     "locale": {"title": "OFFER_TIMED_SPRING_TITLE", "bonus_desc": "OFFER_TIMED_SPRING_DESC",
                                "produce_desc": "", "price": "OFFER_TIMED_PRICE",
                                "simple_texts": ["OFFER_TIMED_STICKER", "OFFER_TIMED_SPRING_RIBBON"]},
                     "min_screen_size": 900, "window_scale": 0.85},
    "promotimer_2": {"icon": "offer_timed_cart",
                     "locale": {"title": "OFFER_TIMED_CART_TITLE", "bonus_desc": "OFFER_TIMED_CART_DESC",
                                "produce_desc": "OFFER_TIMED_CART_PRODUCE", "price": "OFFER_TIMED_PRICE",
                                "simple_texts": ["OFFER_TIMED_STICKER", "OFFER_TIMED_CART_RIBBON"]},
                     "min_screen_size": 900, "window_scale": 0.85},
}
PREFABS_CONFIG = {"prefabs": LOOKS,
                  # Read by nobody here: the pop-up finds its look by product.
                  "offers_to_prefab": {"promotimer_1_spring": "promotimer_1", "promotimer_2_cart": "promotimer_2"}}

TEXTS = {
    "OFFER_TIMED_SPRING_TITLE": "Spring offer",
    "OFFER_TIMED_SPRING_DESC": "Rubies and coins for the new season",
    "OFFER_TIMED_SPRING_RIBBON": "Only while the blossoms last",
    "OFFER_TIMED_CART_TITLE": "Ice cream cart",
    "OFFER_TIMED_CART_DESC": "Stays on your farm for {0} days",
    "OFFER_TIMED_CART_PRODUCE": "Sells ice cream every {0} h for {1} coins",
    "OFFER_TIMED_CART_RIBBON": "A sweet treat for your visitors",
    "OFFER_TIMED_STICKER": "Limited!",
    "OFFER_TIMED_PRICE": "Buy for {0}",
    "DAILY_BONUS_WINDOW_TIMER": "Ends in {0}",
    CART_CLIENT: "Ice cream cart",
}

# The body: the pop-up builds its own look on it (its panel, texts, item
# rows, buy button and close); the picture named like the template heads it.
BODY = {"components": ["RectTransform", "OfferPrefabBehaviour"],
        "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                 "anchoredPosition": [0, 0], "sizeDelta": [1240, 900]}}


def add_offers_timed_world(world: Path, files: dict, load, players: list):
    """After the bank's world: the cart's offer, who sees it, the ran-out
    starts, the looks, the texts and the player."""
    bank = files.setdefault(world / "rules.json", {})["bank"]
    if not any(offer.get("id") == CART_OFFER["id"] for offer in bank["xxx"]):
        bank["xxx"].append(copy.deepcopy(CART_OFFER))
    bank["xOffer_of"] = {SORREL["uid"]: [CART_OFFER["id"]]}
    bank["promo_timers"] = {uid: {"promotimer_1_spring": ago} for uid, ago in RAN_OUT.items()}
    product = "promotimer_2"
    bank["catalogue"] = [row for row in bank["catalogue"] if row.get("id") != product]
    bank["catalogue"].append({"id": product, "title": CART_TITLE, "price": CART_PRICE,
                              "price_text": f"${CART_PRICE:.2f}", "currency_code": "USD"})
    settings = held(world, files, load, "endpoints/game_settings.php")
    settings["offer_prefabs_config"] = copy.deepcopy(PREFABS_CONFIG)
    texts = held_texts(world, files, load)
    for key, text in TEXTS.items():
        texts.setdefault(key, text)
    if not any(player.get("uid") == SORREL["uid"] for player in players):
        players.append(dict(SORREL))


# --- pictures ---------------------------------------------------------------

PINK = (250, 170, 200)
CREAM = (250, 245, 225)
WAFER = (215, 160, 90)


def spring_icon(i):
    # A flower of five petals round a golden heart, a ribbon below.
    for cx, cy in ((32, 14), (48, 26), (42, 44), (22, 44), (16, 26)):
        i.ellipse(cx, cy, 11, 11, (250, 150, 190))
    i.ellipse(32, 30, 9, 9, (250, 210, 70))
    i.rect(14, 54, 36, 7, (90, 170, 90))


def cone(i, cx, top, scoop):
    i.polygon([(cx - 11, top + 12), (cx + 11, top + 12), (cx, top + 40)], WAFER)
    i.ellipse(cx, top + 8, 13, 11, scoop)


def cart_icon(i):
    # The cart's box on two wheels, an awning and a cone on top.
    i.rect(10, 30, 44, 20, CREAM)
    i.rect(8, 24, 48, 8, PINK)
    i.ellipse(20, 54, 6, 6, (90, 90, 100))
    i.ellipse(44, 54, 6, 6, (90, 90, 100))
    cone(i, 32, -4, (250, 200, 220))


ICONS = {"offer_timed_spring": spring_icon, "offer_timed_cart": cart_icon, CART_CLIENT: cart_icon}


def banner(Canvas, sky, ground, draw):
    c = Canvas(500, 110, (*sky, 255))
    c.rect(0, 78, 500, 32, (*ground, 255))
    draw(c)
    return c


def spring_banner(c):
    # Blossoms along a meadow under the sun.
    c.ellipse(440, 28, 20, 20, (255, 220, 90, 255))
    for n, x in enumerate(range(30, 480, 55)):
        y = 70 + (n % 2) * 10
        c.rect(x - 1, y, 3, 22, (70, 140, 60, 255))
        for dx, dy in ((0, -8), (7, -2), (4, 6), (-4, 6), (-7, -2)):
            c.ellipse(x + dx, y + dy, 6, 6, (250, 150 + (n % 3) * 20, 190, 255))
        c.ellipse(x, y, 4, 4, (250, 210, 70, 255))


def cart_banner(c):
    # The cart on the meadow, cones of three flavours beside it.
    c.rect(170, 40, 160, 50, (*CREAM, 255))
    c.rect(160, 24, 180, 18, (*PINK, 255))
    for x in range(160, 340, 30):
        c.rect(x, 24, 15, 18, (250, 250, 245, 255))
    c.ellipse(200, 94, 12, 12, (90, 90, 100, 255))
    c.ellipse(300, 94, 12, 12, (90, 90, 100, 255))
    for cx, scoop in ((70, (250, 200, 220)), (110, (240, 230, 170)), (400, (160, 110, 80)), (440, (200, 240, 210))):
        c.polygon([(cx - 12, 50), (cx + 12, 50), (cx, 92)], (*WAFER, 255))
        c.ellipse(cx, 44, 14, 12, (*scoop, 255))


def offers_timed_files(src: Path, Canvas, draw_icons) -> dict:
    """The HUD's icons of the offers, the cart's item icon, the bodies'
    banners and the body templates (farm_icons, with the bank's)."""
    out = {src / f"farm_icons/Images/Icons/{name}.png": canvas.png()
           for name, canvas in draw_icons.draw_all(Canvas, ICONS).items()}
    out[src / "farm_icons/Images/WindowBackgrounds/promotimer_1.png"] = banner(
        Canvas, (170, 215, 250), (120, 190, 90), spring_banner).png()
    out[src / "farm_icons/Images/WindowBackgrounds/promotimer_2.png"] = banner(
        Canvas, (190, 225, 250), (130, 200, 110), cart_banner).png()
    for name in LOOKS:
        body = dict(BODY, name=name)
        out[src / f"farm_icons/Prefabs/{name}.prefab"] = (json.dumps(body, indent=2) + "\n").encode()
    return out
