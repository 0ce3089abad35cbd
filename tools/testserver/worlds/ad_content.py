"""The rewarded ads' settings ("ad_manager"."ad_params") and the texts of the
client's stand-in ad (the short video the run command's ad service plays)."""
from pathlib import Path

from held_files import held, held_texts

# Every key the client reads, at the world's values. The ad unit is the
# stand-in's own: the client holds no identifier of its own.
AD_PARAMS = {
    "mediator": "admob",
    "admob_id": "stand-in-rewarded-unit",
    "sound_volume": 1,
    "block_ad_active": True,
    "try_time": 300,
    "try_count": 3,
    "block_time": 3600,
    "ad_wait_time": 15,
    "gdpr_refresh_day": 360,
    "init_after_game_load_active": True,
    "init_after_game_load_delay": 3,
    "init_after_game_load_level": 1,
}

TEXTS = {
    "STAND_IN_AD_TITLE": "Fresh from the valley farms",
    "STAND_IN_AD_TEXT": "Watch to the end for your reward",
    "STAND_IN_AD_COUNTDOWN": "Reward in {0} s",
}


def add_ad_world(world: Path, files: dict, load):
    settings = held(world, files, load, "endpoints/game_settings.php")
    params = settings.setdefault("ad_manager", {}).setdefault("ad_params", {})
    for key, value in AD_PARAMS.items():
        params.setdefault(key, value)
    texts = held_texts(world, files, load)
    for key, text in TEXTS.items():
        texts.setdefault(key, text)
