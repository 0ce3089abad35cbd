"""The bank: what the stand-in sells for real money and how the window looks.

The stand-in's rules ("bank" of rules.json) hold the farm answer's "Bank"
section as every player starts with it: six ruby packs and six coin packs,
three target offers, two limited target packs (each sold a few times, then
back after a wait on the server's clock) and one timed bank offer. Beside it
the store's catalogue: a localised title, price, price text and currency
code for every product the bank sells. The settings mark the popular and the
best pack; the texts are the window's; the pictures are the packs' piles of
gems and coins, the HUD's bank-offer icons and the tabs' icons."""
import copy
from pathlib import Path

from held_files import held, held_texts

RUBY_COUNTS = [50, 100, 500, 1000, 2500, 6500]
COIN_COUNTS = [1000, 5000, 12000, 30000, 80000, 200000]
RUBY_PRICES = [0.99, 1.99, 8.99, 16.99, 39.99, 99.99]
COIN_PRICES = [0.99, 3.99, 8.99, 19.99, 49.99, 99.99]

OFFERS = [
    {"id": "promo_ruby_1", "name": "Starter chest", "discount": "50%",
     "items": [{"name": "ruby", "count": 120}, {"name": "coins", "count": 3000}]},
    {"id": "promo_ruby_2", "name": "Builder's crate", "discount": "35%",
     "items": [{"name": "ruby", "count": 300}, {"name": "material_axe", "count": 5},
               {"name": "material_pickaxe", "count": 5}]},
    {"id": "promo_ruby_3", "name": "Treasure trove", "limited": True,
     "items": [{"name": "ruby", "count": 1000}, {"name": "coins", "count": 20000}]},
]
# "limit": how many the player may buy before the pack rests; "rest": the
# seconds until more come once it is sold out. Both are the stand-in's own.
PACKS = [
    {"id": "promo_pack_1", "name": "Woodcutter's pack", "limited": True, "limit": 2, "rest": 86400,
     "discount": "20%", "items": [{"name": "material_axe", "count": 10}]},
    {"id": "promo_pack_2", "name": "Quarry pack", "limited": True, "limit": 1, "rest": 7200,
     "items": [{"name": "material_pickaxe", "count": 8}, {"name": "coins", "count": 5000},
               {"name": "ruby", "count": 40}]},
]
TIMED_OFFERS = [
    {"id": "x1", "offer_template": "promotimer_1_spring", "timer": 86400,
     "bonus": [{"name": "ruby", "value": 80}, {"name": "coins", "value": 4000}]},
]
OFFER_PRICES = {"promo_ruby_1": 2.99, "promo_ruby_2": 5.99, "promo_ruby_3": 19.99,
                "promo_pack_1": 1.99, "promo_pack_2": 3.99, "promotimer_1": 4.99}
TITLES = {"promo_ruby_1": "Starter chest", "promo_ruby_2": "Builder's crate", "promo_ruby_3": "Treasure trove",
          "promo_pack_1": "Woodcutter's pack", "promo_pack_2": "Quarry pack", "promotimer_1": "Spring offer"}


def price_text(price):
    return f"${price:.2f}"


def catalogue():
    rows = []
    for count, price in zip(RUBY_COUNTS, RUBY_PRICES):
        rows.append({"id": f"ruby_{count}", "title": f"{count} rubies", "price": price})
    for count, price in zip(COIN_COUNTS, COIN_PRICES):
        rows.append({"id": f"coins_{count}", "title": f"{count} coins", "price": price})
    for product, price in OFFER_PRICES.items():
        rows.append({"id": product, "title": TITLES[product], "price": price})
    for row in rows:
        row["price_text"] = price_text(row["price"])
        row["currency_code"] = "USD"
    return rows


RULES = {
    "Promo_gold": [{"id": n + 1, "name": "ruby", "count": c} for n, c in enumerate(RUBY_COUNTS)],
    "Promo_silver": [{"id": n + 1, "name": "coins", "count": c} for n, c in enumerate(COIN_COUNTS)],
    "SelectedOffers": {"show": [o["id"] for o in OFFERS], "items": OFFERS},
    "SelectedPacks": {"show": [p["id"] for p in PACKS], "items": PACKS},
    "xOffer": [{"id": o["id"]} for o in TIMED_OFFERS],
    "xxx": TIMED_OFFERS,
    "catalogue": catalogue(),
    # The advanced player has had the timed offer running for an hour; the
    # others have not started it.
    "promo_timers": {"100020": {"promotimer_1_spring": 3600}},
}

SETTINGS = {"bank_popular_number": 2, "bank_best_number": 4}

TEXTS = {
    "BANK_WINDOW_TITLE_OFFERS": "Special offers",
    "BANK_WINDOW_TITLE_RUBIES": "Rubies",
    "BANK_WINDOW_TITLE_COINS": "Coins",
    "BANK_WINDOW_TITLE_PACKS": "Packs",
    "BANK_WINDOW_TAB_OFFERS": "Offers",
    "BANK_WINDOW_TAB_RUBIES": "Rubies",
    "BANK_WINDOW_TAB_COINS": "Coins",
    "BANK_WINDOW_TAB_PACKS": "Packs",
    "BANK_WINDOW_POPULAR": "Popular",
    "BANK_WINDOW_BEST": "Best value",
    "BANK_WINDOW_TARGET_LIMITED_TEXT": "Limited",
    "BANK_WINDOW_TARGET_DISCOUT_TEXT": "-{0}",
    "BANK_WINDOW_TARGET_LEFT_TIME_TEXT": "More in {0}",
    "BANK_WINDOW_TARGET_LEFT_COUNT_TEXT": "{0} left",
    "OFFER_WITH_TIMER_WINDOW_TITLE": "Limited offer",
    "BANK_WINDOW_PURCHASE_FAILED": "The purchase did not go through. Please try again.",
    "BANK_WINDOW_PURCHASE_CHECKING": "The store did not answer. Your purchase is checked again when the bank opens.",
    "BANK_WINDOW_PRICES_MISSING": "The store's prices are not in yet. Please try again in a moment.",
}


def add_bank_world(world: Path, files: dict, load):
    """The stand-in's bank and store, the badges' settings and the texts."""
    files.setdefault(world / "rules.json", {})["bank"] = copy.deepcopy(RULES)
    settings = held(world, files, load, "endpoints/game_settings.php")
    settings.setdefault("settings", {}).update(SETTINGS)
    held_texts(world, files, load).update(TEXTS)


# --- pictures ---------------------------------------------------------------

RUBY = (200, 20, 60)
RUBY_LIGHT = (250, 90, 120)
GOLD = (250, 200, 50)
GOLD_LIGHT = (255, 220, 90)


def gem(i, cx, cy, r):
    i.polygon([(cx, cy - r), (cx + r, cy - r // 4), (cx, cy + r), (cx - r, cy - r // 4)], RUBY)
    i.polygon([(cx, cy - r), (cx + r // 2, cy - r // 4), (cx, cy + r // 6), (cx - r // 2, cy - r // 4)],
              RUBY_LIGHT, rim=0)


def coin_at(i, cx, cy, r):
    i.ellipse(cx, cy, r, r, GOLD)
    i.ellipse(cx, cy, r * 2 // 3, r * 2 // 3, GOLD_LIGHT, rim=0)


# Where the pieces of pile n (1..6) lie: more and bigger as the pack grows.
PILES = {
    1: [(32, 34, 20)],
    2: [(22, 38, 15), (42, 30, 17)],
    3: [(18, 42, 13), (46, 42, 13), (32, 26, 16)],
    4: [(16, 44, 12), (32, 46, 12), (48, 44, 12), (32, 24, 16)],
    5: [(14, 46, 11), (30, 48, 11), (48, 46, 11), (22, 28, 12), (42, 24, 14)],
    6: [(12, 48, 10), (27, 50, 10), (42, 50, 10), (54, 44, 9), (20, 30, 12), (38, 28, 12), (30, 12, 10)],
}


def pile(piece, n, stroke=False):
    def draw(i):
        if stroke:
            # The HUD's icon: a bright halo so it reads against the farm.
            i.ellipse(32, 32, 31, 31, (255, 245, 200), rim=0)
        for cx, cy, r in PILES[n]:
            piece(i, cx, cy, r)
    return draw


def tab_offers(i):
    # A gift box with a ribbon.
    i.rect(10, 26, 44, 30, (90, 160, 220))
    i.rect(28, 26, 8, 30, (250, 210, 70), rim=0)
    i.rect(6, 18, 52, 10, (110, 180, 240))
    i.ellipse(24, 14, 8, 6, (250, 210, 70))
    i.ellipse(40, 14, 8, 6, (250, 210, 70))


def tab_packs(i):
    # A bundle tied with string.
    i.round_rect(8, 20, 48, 36, 6, (170, 120, 70))
    i.line(8, 38, 56, 38, 3, (240, 230, 200))
    i.line(32, 20, 32, 56, 3, (240, 230, 200))
    i.ellipse(32, 16, 7, 5, (240, 230, 200))


ICONS = {}
for _n in range(1, 7):
    ICONS[f"ruby_{_n}"] = pile(gem, _n)
    ICONS[f"coins_{_n}"] = pile(coin_at, _n)
for _n in range(2, 7):
    ICONS[f"ruby_{_n}_stroke"] = pile(gem, _n, stroke=True)
    ICONS[f"coins_{_n}_stroke"] = pile(coin_at, _n, stroke=True)
ICONS["bank_tab_offers"] = tab_offers
ICONS["bank_tab_packs"] = tab_packs


def bank_picture_files(src: Path, Canvas, draw_icons) -> dict:
    """The packs' piles, the HUD's bank-offer icons and the tabs' icons."""
    return {src / f"farm_icons/Images/Icons/{name}.png": canvas.png()
            for name, canvas in draw_icons.draw_all(Canvas, ICONS).items()}
