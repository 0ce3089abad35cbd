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
    # Blocks after failed loads are off in this world: the stand-in ad
    # always loads, and the tests of the windows fail their ads on purpose.
    "block_ad_active": False,
    "try_time": 300,
    "try_count": 3,
    "block_time": 3600,
    "ad_wait_time": 15,
    "gdpr_refresh_day": 360,
    # The service starts on the first video a player asks for.
    "init_after_game_load_active": False,
    "init_after_game_load_delay": 3,
    "init_after_game_load_level": 1,
}

# The no-videos notice serves the wheel's used-up day and the block after
# failed ads alike (the windows of the newspaper and the order board too),
# so its words name no window.
NOTICE_TEXTS = {
    "FORTUNE_WHEEL_NOTIFICATION_WINDOW_NO_VIDEOS_TEXT": "No more videos for now. New ones in {0}.",
    "FORTUNE_WHEEL_NOTIFICATION_WINDOW_NO_VIDEOS_BUTTON": "OK",
}

TEXTS = {
    "STAND_IN_AD_TITLE": "Fresh from the valley farms",
    "STAND_IN_AD_TEXT": "Watch to the end for your reward",
    "STAND_IN_AD_COUNTDOWN": "Reward in {0} s",
}


def add_ad_world(world: Path, files: dict, load):
    settings = held(world, files, load, "endpoints/game_settings.php")
    manager = settings.setdefault("ad_manager", {})
    params = manager.setdefault("ad_params", {})
    params.update(AD_PARAMS)
    # The ad settings live under "ad_params" alone: copies beside it (an
    # older form of this world) are dropped.
    for key in list(manager):
        if key in params:
            del manager[key]
    texts = held_texts(world, files, load)
    for key, text in TEXTS.items():
        texts.setdefault(key, text)
    texts.update(NOTICE_TEXTS)
