"""The storybook windows of the default world: their texts, the time-is-over
window's layout in the text asset "TextAssets/storybook_params", and the
windows' pictures, all in the bundle "storybook" (start section, so the
windows find their pictures when they are first laid out).

The windows lay themselves out in code and take these pictures by name
(Images/Icons/<name>): the list's rows and their frame, lock and tick, the
ribbon over every storybook window, the quest window's paper and loading
mark, the completion window's glow and the unlock window's arrow.

The unlock window of the storybook's beehive shows the building before and
after its story: the skeletons "production_beehive_0" (the bare site with
its scaffold, animation "idle") and "production_beehive_1" (the finished
hive, "idle_1"), of type "production" in their window form, beside the
windows' pictures.
"""
import json
import math
from pathlib import Path

import skeleton_sheet
from held_files import held_texts

BUNDLE = "storybook"
TEXT_ASSET = "TextAssets/storybook_params.txt"

TEXTS = {
    "STORYBOOK_LIST_WINDOW_NODE_DESC_START": "Tap to start this story!",
    "STORYBOOK_LIST_WINDOW_NODE_TIME_TEXT": "{0} left",
    "STORYBOOK_LIST_WINDOW_NODE_BLOCK_BY_STORY": "Finish the stories before this one first",
    "STORYBOOK_LIST_WINDOW_NODE_BLOCK_BY_LEVEL": "Opens at level {0}",
    "STORYBOOK_LIST_WINDOW_NODE_BLOCK_BY_TERRITORY": "Open the land \"{0}\" first",
    "STORYBOOK_QUEST_WINDOW_TIME_TEXT": "{0} left",
    "STORYBOOK_QUEST_WINDOW_LOADING": "The story's pages are on their way...",
    "STORYBOOK_QUEST_WINDOW_BUTTON_STORIES": "All stories",
    "STORYBOOK_COMPLETE_WINDOW_TITLE": "Story complete!",
    "STORYBOOK_COMPLETE_WINDOW_DESC": "You have finished \"{0}\"!",
    "STORYBOOK_COMPLETE_WINDOW_BUTTON_OK": "Wonderful",
    "STORYBOOK_UNLOCK_INFO_DESC": "Finish its story in the storybook to build it!",
    "STORYBOOK_TIME_IS_OVER_DESC": "The time for this story has run out. Start it again from the storybook!",
    "STORYBOOK_TIME_IS_OVER_OK": "To the stories",
    "NOTIFICATION_WINDOW_BUTTON_SHOW": "Show",
}

# The time-is-over window as the world lays it out: its frame, the
# storyteller in a round mask and the story's picture beside her.
TIME_IS_OVER_WINDOW = {
    "window": {"pos": [0, 0], "size": [1100, 760]},
    "title_text": {"pos": [0, 310], "size": [820, 80], "font_size": 52, "color_text": "#733D14"},
    "background_image": {"pos": [0, 0], "size": [1100, 760], "sprite": "storybook_time_is_over_back"},
    "character_mask": {"pos": [-300, 60], "size": [340, 340], "sprite": "storybook_time_is_over_mask"},
    "character": {"sname": "john", "pos": [0, 0], "size": [225, 300]},
    "description_panel": {"pos": [0, -170], "size": [900, 150], "sprite": "storybook_time_is_over_paper"},
    "description_text": {"pos": [0, 0], "size": [860, 130], "font_size": 36, "color_text": "#4D3017"},
    "story_image": {"pos": [240, 60], "size": [300, 300]},
    "ok_button": {"pos": [0, -340], "size": [340, 100]},
    "ok_button_text": {"pos": [0, 0], "size": [300, 84], "font_size": 40, "color_text": "#FFFFFF"},
    "desc_locale": "STORYBOOK_TIME_IS_OVER_DESC",
    "ok_button_locale": "STORYBOOK_TIME_IS_OVER_OK",
}


def add_storybook_window_world(world: Path, files: dict, load):
    """The windows' texts."""
    texts = held_texts(world, files, load)
    for key, text in TEXTS.items():
        texts.setdefault(key, text)


# --- our own pictures -----------------------------------------------------------

PAPER = (252, 240, 214, 255)
BROWN = (150, 92, 44, 255)
GOLD = (236, 196, 130, 255)


def _row(Canvas):
    c = Canvas(512, 84)
    c.round_rect(0, 0, 512, 84, 18, BROWN)
    c.round_rect(4, 4, 504, 76, 15, GOLD)
    c.round_rect(8, 8, 496, 68, 12, PAPER)
    c.speckle(11, (240, 222, 186, 255), 25, (10, 10, 492, 64))
    return c


def _icon_frame(Canvas):
    c = Canvas(128, 128)
    c.ellipse(64, 64, 62, 62, BROWN)
    c.ellipse(64, 64, 56, 56, GOLD)
    c.ellipse(64, 64, 50, 50, (255, 250, 236, 255))
    return c


def _ribbon(Canvas):
    c = Canvas(380, 60)
    c.polygon([(0, 8), (40, 8), (40, 52), (0, 52), (14, 30)], (150, 40, 50, 255))
    c.polygon([(380, 8), (340, 8), (340, 52), (380, 52), (366, 30)], (150, 40, 50, 255))
    c.round_rect(24, 2, 332, 50, 10, (120, 30, 40, 255))
    c.round_rect(28, 5, 324, 44, 8, (200, 60, 70, 255))
    c.round_rect(34, 8, 312, 12, 6, (230, 110, 110, 255))
    return c


def _lock(Canvas):
    c = Canvas(84, 96)
    # The shackle: a ring 7 px thick above the body.
    c.shape(lambda x, y: 19 <= math.hypot(x - 42, y - 40) <= 26, (110, 110, 120, 255), (0, 0, 84, 40))
    c.round_rect(8, 38, 68, 54, 10, (120, 84, 30, 255))
    c.round_rect(12, 42, 60, 46, 8, (232, 188, 70, 255))
    c.ellipse(42, 60, 7, 7, (80, 56, 20, 255))
    c.rect(39, 62, 6, 16, (80, 56, 20, 255))
    return c


def _tick(Canvas):
    c = Canvas(96, 96)
    c.ellipse(48, 48, 46, 46, (40, 110, 30, 255))
    c.ellipse(48, 48, 41, 41, (96, 188, 64, 255))
    c.polygon([(22, 50), (32, 40), (44, 54), (70, 26), (80, 36), (44, 72)], (255, 255, 255, 255))
    return c


def _quest_paper(Canvas):
    c = Canvas(460, 320)
    c.round_rect(0, 0, 460, 320, 20, (196, 150, 96, 255))
    c.round_rect(5, 5, 450, 310, 17, (246, 232, 200, 255))
    c.speckle(5, (236, 218, 180, 255), 30, (8, 8, 444, 304))
    return c


def _task_row(Canvas):
    c = Canvas(430, 75)
    c.round_rect(0, 0, 430, 75, 14, (214, 180, 130, 255))
    c.round_rect(3, 3, 424, 69, 12, (255, 246, 226, 255))
    return c


def _loading(Canvas):
    c = Canvas(96, 96)
    for k in range(8):
        a = 2 * math.pi * k / 8
        shade = 120 + 16 * k
        c.ellipse(48 + 32 * math.sin(a), 48 - 32 * math.cos(a), 9, 9, (255, shade, 80, 255))
    return c


def _glow(Canvas):
    c = Canvas(160, 160)
    for y in range(160):
        for x in range(160):
            dx, dy = x + 0.5 - 80, y + 0.5 - 80
            d = math.hypot(dx, dy) / 80
            if d >= 1:
                continue
            ray = 0.5 + 0.5 * math.cos(12 * math.atan2(dy, dx))
            alpha = int(200 * (1 - d) * (0.55 + 0.45 * ray))
            c.blend(x, y, (255, 236, 150, alpha))
    return c


def _arrow(Canvas):
    c = Canvas(140, 100)
    c.polygon([(0, 30), (80, 30), (80, 4), (138, 50), (80, 96), (80, 70), (0, 70)], (120, 60, 20, 255))
    c.polygon([(6, 36), (86, 36), (86, 18), (128, 50), (86, 82), (86, 64), (6, 64)], (250, 196, 64, 255))
    return c


def _time_is_over_back(Canvas):
    c = Canvas(550, 380)
    c.round_rect(0, 0, 550, 380, 28, (110, 70, 40, 255))
    c.round_rect(6, 6, 538, 368, 24, (224, 190, 140, 255))
    c.round_rect(14, 14, 522, 352, 20, (250, 238, 212, 255))
    # An hourglass in the corner: the story's time has run out.
    c.polygon([(480, 30), (520, 30), (500, 60)], (200, 160, 90, 255))
    c.polygon([(500, 60), (480, 90), (520, 90)], (200, 160, 90, 255))
    c.polygon([(492, 84), (508, 84), (500, 72)], (236, 200, 110, 255))
    return c


def _mask(Canvas):
    c = Canvas(170, 170)
    c.ellipse(85, 85, 84, 84, BROWN)
    c.ellipse(85, 85, 78, 78, (196, 224, 240, 255))
    return c


def storybook_window_files(src: Path, Canvas):
    """The bundle: the windows' pictures, the time-is-over layout and its check text."""
    base = src / BUNDLE
    params = {"storybook_time_is_over_window": TIME_IS_OVER_WINDOW}
    out = {base / TEXT_ASSET: (json.dumps(params, indent=2) + "\n").encode(),
           base / "TextAssets/check_bundle.txt": b'{"check":"SUCCESS"}'}
    pictures = {
        "storybook_list_row": _row(Canvas),
        "storybook_list_icon_frame": _icon_frame(Canvas),
        "storybook_list_lock": _lock(Canvas),
        "storybook_list_complete": _tick(Canvas),
        "storybook_window_ribbon": _ribbon(Canvas),
        "storybook_quest_paper": _quest_paper(Canvas),
        "storybook_quest_task_row": _task_row(Canvas),
        "storybook_quest_loading": _loading(Canvas),
        "storybook_complete_glow": _glow(Canvas),
        "storybook_unlock_arrow": _arrow(Canvas),
    }
    for name, canvas in pictures.items():
        out[base / f"Images/Icons/{name}.png"] = canvas.png()
    # The time-is-over window's layout names its pictures as window backgrounds.
    for name, canvas in (("storybook_time_is_over_back", _time_is_over_back(Canvas)),
                         ("storybook_time_is_over_mask", _mask(Canvas)),
                         ("storybook_time_is_over_paper", _quest_paper(Canvas))):
        out[base / f"Images/WindowBackgrounds/{name}.png"] = canvas.png()
    out.update(unlock_figure_files(base, Canvas))
    return out


# --- the unlock window's before and after ------------------------------------------
# Drawn on a 240 x 300 canvas at two skeleton units a pixel, the ground's
# middle the skeleton's origin: the window stands the figures on it.
UNLOCK_SIZE = (240, 300)
UNLOCK_ORIGIN = (120, 290)
UNLOCK_UNIT = 2.0
WOOD = (176, 124, 70, 255)
DARK_WOOD = (120, 80, 44, 255)
STRAW = (240, 190, 50, 255)
STRAW_DARK = (220, 165, 40, 255)


def _bee(c, x, y):
    c.ellipse(x - 3, y - 6, 5, 4, (255, 255, 255, 200))
    c.ellipse(x + 3, y - 6, 5, 4, (255, 255, 255, 200))
    c.ellipse(x, y, 8, 5, (250, 200, 40, 255))
    c.rect(int(x - 2), int(y - 5), 2, 10, (40, 30, 20, 255))
    c.rect(int(x + 3), int(y - 4), 2, 8, (40, 30, 20, 255))


def _beehive_site(Canvas):
    """The bare site: a platform on dug earth, the scaffold over it, the
    hive's first rings, a bucket swinging from the beam and a pennant."""
    def layer():
        return Canvas(*UNLOCK_SIZE)
    ground = layer()
    ground.ellipse(120, 284, 112, 16, (150, 105, 60, 255))
    ground.ellipse(120, 282, 100, 11, (170, 124, 76, 255))
    for x, y in ((36, 284), (200, 286), (176, 280)):
        ground.ellipse(x, y, 7, 5, (150, 150, 156, 255))
    ground.rect(44, 250, 152, 24, WOOD)
    for x in range(44, 196, 30):
        ground.rect(x, 250, 2, 24, DARK_WOOD)
    ground.rect(44, 270, 152, 4, DARK_WOOD)
    scaffold = layer()
    for x in (56, 180):
        scaffold.rect(x, 100, 8, 150, DARK_WOOD)
    scaffold.rect(46, 100, 148, 10, WOOD)
    scaffold.rect(52, 176, 136, 7, WOOD)
    scaffold.polygon([(64, 110), (70, 110), (180, 176), (174, 176)], (150, 100, 56, 255))
    # The hive's first two rings, laid on the platform.
    scaffold.ellipse(120, 240, 58, 11, STRAW)
    scaffold.ellipse(120, 226, 52, 10, STRAW_DARK)
    scaffold.rect(24, 228, 40, 6, WOOD)
    scaffold.rect(30, 238, 40, 6, WOOD)
    bucket = layer()
    bucket.rect(149, 110, 2, 52, (90, 70, 50, 255))
    bucket.polygon([(136, 160), (164, 160), (160, 186), (140, 186)], (130, 130, 140, 255))
    bucket.rect(136, 158, 28, 4, (90, 90, 100, 255))
    bucket.ellipse(150, 164, 11, 3, STRAW)
    flag = layer()
    flag.rect(59, 66, 3, 36, DARK_WOOD)
    flag.polygon([(62, 68), (100, 78), (62, 88)], (220, 60, 50, 255))
    joints = {"root": (None, UNLOCK_ORIGIN), "bucket": ("root", (150, 110)), "flag": ("root", (61, 78))}
    layers = [("ground", "root", ground), ("scaffold", "root", scaffold), ("bucket", "bucket", bucket),
              ("flag", "flag", flag)]
    period = 3.0
    animations = {"idle": {"duration": period, "bones": {
        "bucket": {"rotate": skeleton_sheet.rotate([0, 9, 0, -9], period)},
        "flag": {"scale": skeleton_sheet.scale([(1, 1), (0.8, 0.92), (1, 1), (0.88, 1.05)], period)},
    }}}
    return layers, joints, animations


def _beehive_built(Canvas):
    """The finished hive: a straw skep on its stand on a flowered mound, bees
    circling it."""
    def layer():
        return Canvas(*UNLOCK_SIZE)
    ground = layer()
    ground.ellipse(120, 284, 112, 16, (96, 164, 70, 255))
    ground.ellipse(120, 282, 100, 11, (116, 184, 84, 255))
    for x, y, colour in ((40, 280, (240, 90, 120, 255)), (70, 288, (250, 250, 250, 255)),
                         (176, 286, (250, 210, 60, 255)), (204, 280, (190, 120, 230, 255))):
        ground.ellipse(x, y, 5, 5, colour)
    ground.rect(70, 226, 10, 58, DARK_WOOD)
    ground.rect(160, 226, 10, 58, DARK_WOOD)
    ground.rect(52, 218, 136, 14, WOOD)
    skep = layer()
    rings = ((204, 70), (182, 66), (160, 60), (139, 52), (120, 42), (103, 31), (90, 19))
    for n, (y, rx) in enumerate(rings):
        skep.ellipse(120, y, rx, 15, STRAW if n % 2 == 0 else STRAW_DARK)
    skep.ellipse(120, 206, 15, 11, (80, 50, 30, 255))
    skep.rect(112, 78, 16, 6, DARK_WOOD)
    bees = []
    for n, (x, y) in enumerate(((60, 120), (186, 96), (168, 176))):
        bee = layer()
        _bee(bee, x, y)
        bees.append((f"bee{n + 1}", f"bee{n + 1}", bee, (x, y)))
    joints = {"root": (None, UNLOCK_ORIGIN), "skep": ("root", (120, 218))}
    for part, bone, _canvas, at in bees:
        joints[bone] = ("root", at)
    layers = [("ground", "root", ground), ("skep", "skep", skep)] + [(p, b, c) for p, b, c, _ in bees]
    period = 2.4
    paths = ([(0, 0), (14, 10), (28, 0), (14, -10)], [(0, 0), (-10, -12), (-20, 0), (-10, 12)],
             [(0, 0), (12, -8), (0, -16), (-12, -8)])
    bones = {"skep": {"scale": skeleton_sheet.scale([(1, 1), (1.02, 1.035)], period)}}
    for (_part, bone, _canvas, _at), path in zip(bees, paths):
        bones[bone] = {"translate": skeleton_sheet.translate(path, period)}
    return layers, joints, {"idle_1": {"duration": period, "bones": bones}}


UNLOCK_FIGURES = {"production_beehive_0": _beehive_site, "production_beehive_1": _beehive_built}


def unlock_figure_files(base: Path, Canvas):
    out = {}
    figure = skeleton_sheet.Figure(UNLOCK_SIZE, UNLOCK_ORIGIN, UNLOCK_UNIT)
    for name, draw in UNLOCK_FIGURES.items():
        layers, joints, animations = draw(Canvas)
        made = figure.files(name, layers, joints, animations)
        out.update(skeleton_sheet.folder_files(base / f"SpineImages/productions/{name}", name, f"{name}_ui", made))
    return out
