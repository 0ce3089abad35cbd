"""The fishing pier's windows: the texts of the pier's information window
(its spots and lures tabs), of the catch window and of a locked spot's
unlock window, and Olivia's words in the pier's lesson. The windows lay
out their own bodies; the pictures they show are the items' icons (the
fish, the fillet, the rakes, the ruby), of which the carp and the rake are
drawn here."""
from pathlib import Path

import draw_icons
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
    "fish_carp": "Carp",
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


def carp(i):
    i.polygon([(6, 34), (36, 16), (50, 34), (36, 50)], (214, 160, 70))
    i.polygon([(46, 34), (60, 20), (60, 48)], (180, 126, 50))
    i.polygon([(24, 22), (34, 10), (40, 20)], (180, 126, 50))
    for x, y in ((22, 30), (30, 36), (36, 28)):
        i.ellipse(x, y, 3, 2, (236, 196, 110), rim=0)
    i.ellipse(14, 31, 2, 2, (20, 20, 20), rim=0)


def rake(i):
    i.line(14, 58, 44, 16, 4, (150, 100, 50))
    i.rect(30, 8, 28, 7, (120, 124, 130))
    for x in (32, 38, 44, 50, 56):
        i.line(x, 15, x - 2, 24, 2, (120, 124, 130))


# Pictures the fishing windows show that no other part of the world draws.
FISHING_ICONS = {"fish_carp": carp, "recipe_rake": rake}


def fishing_window_icon_files(src: Path, canvas_type):
    """The carp and the rake among the farm's icons, unless drawn already."""
    table = {name: draw for name, draw in FISHING_ICONS.items() if name not in draw_icons.ITEM_ICONS}
    return {src / f"farm_icons/Images/Icons/{name}.png": canvas.png()
            for name, canvas in draw_icons.draw_all(canvas_type, table).items()}
