"""The event windows' bodies: the main screen and the help panel of the
balloon seller's task event, of the postman's competition and of the balloon
seller's older competition, packed in the events' bundles "event_marius" and
"event_archie", with their texts, and the texts of the competitions' finish
window.

A body carries the least that shows whose window it is: its title and the
character's picture on the main screen, the description and the character on
the help panel. The events' own screens fill them later."""
import json
from pathlib import Path

import balloon_race_window_content
import balloon_seller_window_content
import chest_strip_content
import event_look_content
import competition_leaderboard_content
import event_hint_content
import postman_window_content
from template_nodes import WHITE, button_node, picture_node, rect, stretched, text_node

INK = [0.30, 0.19, 0.09, 1]
TITLE_INK = [0.45, 0.24, 0.08, 1]

# (bundle, main template, main body class, hint template, hint body class,
#  main panel colour, hint panel colour, the module that fills the main body)
BODIES = [
    ("event_marius", "MariusTaskEventWindowMainPrefab", "BalloonSellerTaskEventWindowMainPrefabUIBehaviour",
     "MariusTaskEventWindowHintPanelPrefab", "BalloonSellerTaskEventWindowHintPrefabUIBehaviour",
     [0.99, 0.90, 0.86, 1], [0.97, 0.86, 0.82, 1], balloon_seller_window_content),
    ("event_archie", "ArchieCompetitionWindowMainPrefab", "PostmanCompetitionWindowMainPrefabUIBehaviour",
     "ArchieCompetitionWindowHintPanelPrefab", "PostmanCompetitionWindowHintPanelPrefabUIBehaviour",
     [0.86, 0.91, 0.99, 1], [0.82, 0.88, 0.97, 1], postman_window_content),
    ("event_marius", "MariusCompetitionWindowMainPrefab", "BalloonSellerCompetitionWindowMainPrefabUIBehaviour",
     "MariusCompetitionWindowHintPanelPrefab", "BalloonSellerCompetitionWindowHintPanelPrefabUIBehaviour",
     [0.99, 0.93, 0.80, 1], [0.97, 0.89, 0.76, 1], balloon_race_window_content),
]

TEXTS = {
    # The main screens' titles.
    "BALLOON_SELLER_TASK_EVENT_WINDOW_TITLE": "The balloon seller's orders",
    "POSTMAN_COMPETITION_WINDOW_TITLE": "The postman's contest",
    "BALLOON_SELLER_COMPETITION_WINDOW_TITLE": "The balloon race",
    # The help panels' texts are event_hint_content's.
    # The finish window.
    "COMPETITION_FINISH_WINDOW_SUCCESS_TITLE": "Well done!",
    "COMPETITION_FINISH_WINDOW_SUCCESS_DESC": "The contest is over and you finished in place {0}. Here is your prize!",
    "COMPETITION_FINISH_WINDOW_FAIL_TITLE": "The contest is over",
    "COMPETITION_FINISH_WINDOW_FAIL_DESC": "You did not reach a prize this time. Join the next contest and try again!",
    "COMPETITION_FINISH_WINDOW_REWARD_TEXT": "Your prize",
    "COMPETITION_FINISH_WINDOW_OK_BUTTON": "Collect",
    "COMPETITION_FINISH_WINDOW_CLOSE_BUTTON": "Close",
}

# The finish window's layout for a won band and for no prize, as a
# competition's "window_success" and "window_fail" give it. Each part is
# placed in its parent: the picture and its bubble in the window, the rest
# in the window's panel. The texts are the event's own.
def finish_window_layout(character: str, won: bool) -> dict:
    prefix = character.upper()
    outcome = "SUCCESS" if won else "FAIL"
    layout = {
        "version": 2,
        # The figure stands over the picture: at scale 1 it is as large as
        # its help panel picture (600 x 1160), its origin at the picture's middle.
        "character": {"sname": character, "pos": [-600, -60], "size": [440, 850], "speech_y": 0,
                      "sg_pos": [-600, -60], "sg_scale": [0.733, 0.733], "sg_animation": "idle"},
        "title_text": {"pos": [0, 330], "size": [1000, 96], "font_size": 60, "color_text": "#733D14"},
        "speech_mask": {"pos": [0, 150], "size": [1040, 230]},
        "speech_image": {"pos": [0, 0], "size": [1040, 230]},
        "description_panel": {"pos": [0, 150], "size": [1000, 210]},
        "description_text": {"pos": [0, 0], "size": [960, 190], "font_size": 42, "color_text": "#4D3017"},
        "title_locale": f"{prefix}_EVENT_FINISH_{outcome}_TITLE",
        "desc_locale": f"{prefix}_EVENT_FINISH_{outcome}_DESCRIPTION",
    }
    if won:
        layout.update({
            "reward_panel": {"pos": [0, -130], "size": [1000, 300], "color": "#EDD6A8"},
            "reward_text": {"pos": [0, 110], "size": [900, 60], "font_size": 38, "color_text": "#4D3017"},
            "reward_layout": {"pos": [0, -30], "size": [900, 220], "spacing": 24},
            "reward_locale": f"{prefix}_EVENT_FINISH_REWARD_TEXT",
        })
    return layout


# The modules that add texts, pictures and templates of their own.
CONTENT_MODULES = [competition_leaderboard_content, chest_strip_content, balloon_seller_window_content,
                   postman_window_content, event_hint_content, balloon_race_window_content, event_look_content]


def main_body(name, body_class, colour):
    panel = {"name": "MainPanel", "components": ["RectTransform", "Image"], "rect": rect([0, 0], [1500, 900]),
             "image": {"color": colour, "raycastTarget": True},
             "children": [
                 text_node("Title", [0, 370], [1100, 100], 64, TITLE_INK),
                 picture_node("Character", [-480, -50], [420, 760]),
                 button_node("CloseButton", [680, 380], [96, 96], [0.86, 0.16, 0.30, 1], "X"),
                 button_node("HelpButton", [560, 380], [96, 96], [0.24, 0.52, 0.84, 1], "?"),
             ]}
    return stretched(name, [body_class], [panel])


def hint_body(name, body_class, colour):
    panel = {"name": "HintPanel", "components": ["RectTransform", "Image"], "rect": rect([0, 0], [1500, 900]),
             "image": {"color": colour, "raycastTarget": True},
             "children": [
                 picture_node("Character", [-480, -50], [420, 760]),
                 text_node("Description", [220, 80], [900, 420], 44, INK),
                 picture_node("PointsIcon", [60, -260], [150, 150]),
                 picture_node("BonusIcon", [380, -260], [150, 150]),
                 button_node("BackButton", [680, 380], [96, 96], [0.24, 0.52, 0.84, 1], "<"),
             ]}
    return stretched(name, [body_class], [panel])


def add_competition_windows_world(locale: dict):
    """The bodies' and the finish window's texts."""
    for key, text in TEXTS.items():
        locale.setdefault(key, text)
    for module in CONTENT_MODULES:
        locale.update(module.TEXTS)


def competition_window_files(src: Path, Canvas, draw_icons):
    """The six body templates in the bundles their windows load them from,
    and the pictures the content modules draw."""
    out = {}
    for bundle, main, main_class, hint, hint_class, main_colour, hint_colour, module in BODIES:
        shell = main_body(main, main_class, main_colour)
        out[src / f"{bundle}/Prefabs/{main}.prefab"] = module.fill_main_body(shell)
        out[src / f"{bundle}/Prefabs/{hint}.prefab"] = event_hint_content.fill_hint_body(
            hint_class, hint_body(hint, hint_class, hint_colour))
    out = {path: (json.dumps(value, indent=2) + "\n").encode() for path, value in out.items()}
    for module in CONTENT_MODULES:
        out.update(module.files(src, Canvas, draw_icons))
    for bundle in ("event_marius", "event_archie"):
        out[src / f"{bundle}/TextAssets/check_bundle.txt"] = b'{"check":"SUCCESS"}'
    return out
