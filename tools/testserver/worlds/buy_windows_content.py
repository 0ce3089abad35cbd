"""The windows that buy missing items for rubies, in the default world.

The stand-in sells pet tokens ("Material/buy_tokens") at the rubies the
client prices them by: the game settings' "currency_instant". The token
window's texts send the player to the ship orders, where tokens are earned;
the buy window's button reads "Buy {0}" filled with the price's room.
A new player starts with the ruby confirmation on
("ruby_approve_from_start").
"""
from pathlib import Path

from held_files import held

TEXTS = {
    "NEED_TOKENS_WINDOW_TITLE": "Not enough pet tokens",
    "NEED_TOKENS_WINDOW_DESC": "Pet tokens are earned by sending the ship's orders. Fill a crate on the pier to get some.",
    "NEED_TOKENS_WINDOW_SHOW_BUTTON": "Show me",
    "BUY_RESOURCE_WINDOW_TITLE": "Buy {0}",
}


def add_buy_windows_world(world: Path, files: dict, load):
    """The token prices of the stand-in, the setting and the texts."""
    settings = held(world, files, load, "endpoints/game_settings.php")
    settings.setdefault("settings", {})["ruby_approve_from_start"] = True
    tokens = {name: count for name, count in (settings.get("currency_instant") or {}).items()
              if name == "pet_token" and isinstance(count, int) and count > 0}
    files.setdefault(world / "rules.json", {}).setdefault("materials", {})["token_rubies"] = tokens
    locale = held(world, files, load, "commands/Settings/locale.json")
    for key, text in TEXTS.items():
        locale["locale"].setdefault(key, text)
