"""The co-op event's leagues in the default world: the league status tab's
layout ("outmap_coop_event"."league_panel_params", every list indexed by
league position, 0 the top league), and the texts of the league status tab,
the ranking reward panel and the league-change window."""

# The marks of the built-in chart, top league first; the boat sails just
# above its league's mark and the co-op's logo flies over the boat.
LEAGUE_MARKS = [(420, 70), (140, 10), (-140, -50), (-420, -110)]

LEAGUE_PANEL_PARAMS = {
    "background_image": {"pos": [0, 0]},
    "title_text": {"pos": [0, 0], "color_text": "#FFFFFF"},
    "title_panel": {"pos": [0, 230], "size": [640, 84]},
    "current_league_image_list": [],
    "ship_and_logo_show_type": "ship_and_logo",
    "logo_suffix": "",
    "logo_sign_suffix": "",
    "logo_bottom_suffix": "",
    "ship_pos_list": [[x, y + 70] for x, y in LEAGUE_MARKS],
    "logo_pos_list": [[x, y + 170] for x, y in LEAGUE_MARKS],
    "logo_size_list": [[84, 84] for _ in LEAGUE_MARKS],
    "logo_rot_list": [[0, 0, 0] for _ in LEAGUE_MARKS],
}

LEAGUE_TEXTS = {
    "COOP_EVENT_LEAGUE_CHANGE_WINDOW_DESCRIPTION": "Your co-op now sails in the {0}!",
    "COOP_CHANGE_LEAGUE_WINDOW_OK_BUTTON": "Great",
    "COOP_EVENT_WINDOW_EVENT_RANKING_REWARD_PANEL_REWARD_TEXT": "Your co-op's place brings:",
    "COOP_EVENT_WINDOW_EVENT_RANKING_REWARD_PANEL_COLLECT_BUTTON": "Collect",
}


def league_moves(leagues: list) -> list:
    """What the stand-in moves co-ops by after a race: each league's index
    with how many of the first places rise ("up") and of the last fall
    ("down"), as the co-op settings give them to the client."""
    return [{"index": league["index"], "up": league.get("up", 0), "down": league.get("down", 0)}
            for league in leagues]


def add_league_world(rules: dict, settings: dict, locale: dict):
    """Adds the league status layout to "outmap_coop_event", the league
    moves to rules.json's "coop_event" and the texts."""
    rules.setdefault("coop_event", {})["leagues"] = league_moves(settings["outmap_coop"]["leagues"])
    event = settings.setdefault("outmap_coop_event", {})
    event["league_panel_params"] = dict(LEAGUE_PANEL_PARAMS)
    for key, text in LEAGUE_TEXTS.items():
        locale.setdefault(key, text)
