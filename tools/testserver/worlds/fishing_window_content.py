"""The fishing pier's windows: the texts of the pier's information window
(its spots and lures tabs), of the catch window and of a locked spot's
unlock window, and Olivia's words in the pier's lesson. The windows lay
out their own bodies; the pictures they show are the items' icons (the
fish, the fillet, the rakes, the ruby), drawn with the pier's pictures."""
from pathlib import Path

from held_files import held_texts

TEXTS = {
    # the information window
    "FISHING_INFO_WINDOW_TITLE": "Fishing pier",
    "FISHING_INFO_WINDOW_TAB_SPOT": "Spots",
    "FISHING_INFO_WINDOW_TAB_LURE": "Lures",
    "FISHING_INFO_WINDOW_SPOT_SUBWINDOW_SPOT_1": "Small spots",
    "FISHING_INFO_WINDOW_SPOT_SUBWINDOW_CHANCE_1": "Often small fish",
    "FISHING_INFO_WINDOW_SPOT_SUBWINDOW_FISH_1": "Perch, carp",
    "FISHING_INFO_WINDOW_SPOT_SUBWINDOW_SPOT_2": "Medium spots",
    "FISHING_INFO_WINDOW_SPOT_SUBWINDOW_CHANCE_2": "Now and then a big one",
    "FISHING_INFO_WINDOW_SPOT_SUBWINDOW_FISH_2": "Carp, pike",
    "FISHING_INFO_WINDOW_SPOT_SUBWINDOW_SPOT_3": "Big spots",
    "FISHING_INFO_WINDOW_SPOT_SUBWINDOW_CHANCE_3": "The best chance of a rare fish",
    "FISHING_INFO_WINDOW_SPOT_SUBWINDOW_FISH_3": "Pike, catfish",
    "FISHING_INFO_WINDOW_LURE_SUBWINDOW_LURE_1": "Simple lure",
    "FISHING_INFO_WINDOW_LURE_SUBWINDOW_LURE_2": "From the ship's orders",
    "FISHING_INFO_WINDOW_LURE_SUBWINDOW_CHANCE_1": "Any fish may bite",
    "FISHING_INFO_WINDOW_LURE_SUBWINDOW_FISH_1": "Every spot",
    "FISHING_INFO_WINDOW_LURE_SUBWINDOW_LURE_3": "Bright lure",
    "FISHING_INFO_WINDOW_LURE_SUBWINDOW_LURE_4": "For the big spots",
    "FISHING_INFO_WINDOW_LURE_SUBWINDOW_CHANCE_2": "Big fish bite more often",
    "FISHING_INFO_WINDOW_LURE_SUBWINDOW_FISH_2": "Medium and big spots",
    # the catch window
    "FISH_INFO_WINDOW_TITLE": "A catch!",
    # a locked spot's unlock window and its hand-over to the buying window
    "FISHING_SPOT_UNLOCK_WINDOW_DESC": "Clear the spot of weed with rakes to fish there.",
    "FISHING_SPOT_UNLOCK_WINDOW_UNLOCK_BUTTON": "Clear",
    "FISHING_SPOT_BUY_MATERIALS_WINDOW_TITLE": "Not enough rakes",
    "FISHING_SPOT_BUY_MATERIALS_WINDOW_DESC": "Buy what is missing to clear the spot.",
    "FISHING_SPOT_BUY_MATERIALS_WINDOW_BUY_BUTTON": "Buy",
    # the pier's lesson
    "TUTORIAL_FISHING_WINDOW_TEXT": "The fishing pier! Open it, and catch fish with the lures the ship brings.",
}


def add_fishing_window_world(world: Path, files: dict, load):
    """The windows' texts, kept where the world already words them."""
    texts = held_texts(world, files, load)
    for key, text in TEXTS.items():
        texts.setdefault(key, text)

