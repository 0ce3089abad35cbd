"""The windows that buy missing items for rubies, in the default world.

The stand-in sells pet tokens ("Material/buy_tokens") at the rubies the
client prices them by: the game settings' "currency_instant". The token
window's texts send the player to the ship orders, where tokens are earned.
A new player starts with the ruby confirmation on
("ruby_approve_from_start").

Goods bought for rubies cost, by the unit, what the client charges (the
first entry of the price it asks): a crop's, fruit's or material's first
"material_sell" count, a recipe's speed-up cost plus each ingredient's price
by the amount used, summed name by name the way the client groups it
("Shop/get"); the stand-in's
"Material/buyforyourself" sells them at that price too, so a purchase the
client priced is never refused for want of a price.
"""
from pathlib import Path

from held_files import held, held_texts

TEXTS = {
    "NEED_TOKENS_WINDOW_TITLE": "Not enough pet tokens",
    "NEED_TOKENS_WINDOW_DESC": "Pet tokens are earned by sending the ship's orders. Fill a crate on the pier to get some.",
    "NEED_TOKENS_WINDOW_SHOW_BUTTON": "Show me",
    "BUY_RESOURCE_WINDOW_TITLE": "Buy {0}",
    "BUY_RESOURCE_WINDOW_NOT_FOR_RUBIES": "This can't be bought for rubies.",
}


def first_sell(row):
    """The "material_sell" entry the client prices by: the object itself, or
    the first of a list; None when the row has none."""
    sell = row.get("material_sell") if isinstance(row, dict) else None
    first = sell[0] if isinstance(sell, list) and sell else sell
    return first if isinstance(first, dict) else None


def _sell_entry(row):
    """A price the client reads from "material_sell": its first entry, when it names one."""
    sell = first_sell(row)
    if sell is not None and isinstance(sell.get("name"), str) and sell["name"]:
        return [(sell["name"], int(sell.get("count") or 0))]
    return []


def recipe_prices(shop):
    """Each recipe's ruby price as the client computes it: the first entry of
    [ruby speed-up] + every ingredient's price x its count, grouped by name in
    the order the names first appear."""
    plants = {r["sname"]: r for r in shop.get("ShopProducts") or [] if isinstance(r, dict) and r.get("sname")}
    materials = {r["sname"]: r for r in shop.get("materials") or []
                 if isinstance(r, dict) and str(r.get("sname", "")).startswith("material")}
    recipes = {r["sname"]: r for r in shop.get("recipes") or [] if isinstance(r, dict) and r.get("sname")}

    def instant(name, seen):
        kind = name.split("_", 1)[0]
        if kind == "agro":
            return _sell_entry(plants.get(name))
        if kind == "fruit":
            return _sell_entry(plants.get("tree" + name[5:]))
        if kind == "material":
            return _sell_entry(materials.get(name))
        if kind == "recipe" and name in recipes and name not in seen:
            recipe = recipes[name]
            parts = [("ruby", int(recipe.get("speedupcost") or 0))]
            for ingredient in recipe.get("recipe") or []:
                if not isinstance(ingredient, dict) or not ingredient.get("name"):
                    continue
                for part, count in instant(ingredient["name"], seen | {name}):
                    parts.append((part, count * int(ingredient.get("count") or 0)))
            grouped = {}
            for part, count in parts:
                grouped[part] = grouped.get(part, 0) + count
            return list(grouped.items())
        return []

    return {name: instant(name, frozenset())[0][1] for name in recipes}


def add_buy_windows_world(world: Path, files: dict, load):
    """The token prices of the stand-in, the setting and the texts."""
    settings = held(world, files, load, "endpoints/game_settings.php")
    settings.setdefault("settings", {})["ruby_approve_from_start"] = True
    tokens = {name: count for name, count in (settings.get("currency_instant") or {}).items()
              if name == "pet_token" and isinstance(count, int) and count > 0}
    files.setdefault(world / "rules.json", {}).setdefault("materials", {})["token_rubies"] = tokens
    shop = held(world, files, load, "commands/Shop/get.json")
    prices = files[world / "rules.json"]["materials"].setdefault("instant_rubies", {})
    # Crops, fruit and materials: the first entry of "material_sell" by the
    # unit, whatever it names, as the client reads it.
    for key in ("ShopProducts", "materials"):
        for row in shop.get(key) or []:
            first = first_sell(row)
            if first is not None and isinstance(first.get("count"), int) and first["count"] > 0 \
                    and row.get("sname"):
                prices.setdefault(row["sname"], first["count"])
    # Recipes: what the client asks, its speed-up cost with every
    # ingredient's own price by the amount used merged in, ruby first.
    for sname, price in recipe_prices(shop).items():
        if price > 0:
            prices[sname] = price
    texts = held_texts(world, files, load)
    for key, text in TEXTS.items():
        texts.setdefault(key, text)
