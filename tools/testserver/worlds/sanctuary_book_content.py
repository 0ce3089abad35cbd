"""The sanctuary's animal book in the default world: its body, the template
"Prefabs/SanctuaryCollectionWindow" of the bundle "sanctuary_island", the
book's picture "uiSanctuaryBookBkg", each animal's card
("wildanimal_<card>_card") and picture in the book
("wildanimal_<card>_collection"), the taken mark, all under
Images/Sanctuary of that bundle, the pinecone's icon (Images/Icons/pinecone
of farm_icons) and the book's texts.

The body finds its parts by name: "background", "prevPageButton",
"nextPageButton" and the four pages "Page1".."Page4" (the first two the
shown left and right pages, the last two their twins that fade out the
spread before, at the same places). Each page holds "titleText",
"animalImage", "animalCardImage", "progressBar" (its "Mask" over its
"Fill"), "progressText", "collectButton" (its "Face" and "Caption"),
"markImage", "pageText" and "conePanel" with one pinecone cell per cone
a page can show.
"""
from pathlib import Path

from held_files import held_texts
from template_nodes import node, rect
import draw_icons

BUNDLE = "sanctuary_island"
PREFAB = "SanctuaryCollectionWindow"
BOOK = [1600, 900]
PAGE = [700, 780]
PAGE_X = 380
CONES = 4
ANIMALS = ("giraffe", "zebra", "fox", "panda")

WHITE = [1, 1, 1, 1]
INK = [0.33, 0.21, 0.10, 1]
CLEAR = [1, 1, 1, 0]

TEXTS = {
    "WINDOW_TAKE_BUTTON": "Take",
    "wildanimal_giraffe": "Giraffe",
    "wildanimal_zebra": "Zebra",
    "wildanimal_fox": "Fox",
    "wildanimal_panda": "Panda",
}


def add_sanctuary_book_world(world: Path, files: dict, load):
    """The book's texts, kept where the world already words them."""
    texts = held_texts(world, files, load)
    for key, text in TEXTS.items():
        texts.setdefault(key, text)


# --- the body ---------------------------------------------------------------------


def picture(name, position, size, colour=WHITE, raycast=False, components=(), children=None, active=True):
    return node(name, position, size, ("RectTransform", "Image", *components), children, active,
                image={"color": colour, "raycastTarget": raycast, "preserveAspect": True})


def text(name, position, size, font_size, colour=INK, active=True):
    return node(name, position, size, ("RectTransform", "Text"), active=active,
                text={"fontSize": font_size, "color": colour, "alignment": "MiddleCenter",
                      "resizeTextForBestFit": True, "resizeTextMinSize": max(18, font_size // 2),
                      "resizeTextMaxSize": font_size, "raycastTarget": False})


def left_stretched(position, size):
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 0.5], "anchoredPosition": list(position),
            "sizeDelta": list(size)}


def page(name, x):
    bar = [440, 40]
    return node(name, [x, 0], PAGE, children=[
        text("titleText", [0, 320], [560, 80], 60),
        picture("animalImage", [90, 90], [400, 320]),
        picture("animalCardImage", [-200, 130], [190, 266]),
        node("conePanel", [0, -130], [CONES * 70, 70], children=[
            node(f"Cone{i}", [0, 0], [64, 64], children=[picture("Icon", [0, 0], [60, 60])])
            for i in range(CONES)]),
        node("progressBar", [0, -225], bar, children=[
            picture("Track", [0, 0], bar, [0.55, 0.42, 0.28, 1]),
            # The mask stretches over the bar less its rim and the fill over
            # the mask, both held at their left ends: the bar fills from there.
            node("Mask", [0, 0], [0, 0], ("RectTransform", "RectMask2D"), children=[
                picture("Fill", [0, 0], [0, 0], [0.42, 0.70, 0.26, 1]) | {"rect": left_stretched([0, 0], [0, 0])}]) | {
                "rect": left_stretched([4, 0], [-8, -8])},
        ]),
        text("progressText", [0, -225], [300, 44], 36, WHITE),
        node("collectButton", [0, -230], [320, 96], ("RectTransform", "Button"), children=[
            picture("Face", [0, 0], [320, 96], [0.36, 0.66, 0.24, 1], raycast=True),
            text("Caption", [0, 0], [280, 70], 46, WHITE),
        ], active=False),
        picture("markImage", [0, -225], [150, 150], active=False),
        text("pageText", [0, -345], [120, 44], 32),
    ])


def page_button(name, x, label):
    return node(name, [x, -340], [110, 110], ("RectTransform", "Button"), children=[
        picture("Face", [0, 0], [110, 110], [0.62, 0.40, 0.20, 1], raycast=True),
        text("Caption", [0, 4], [90, 90], 64, WHITE),
    ]) | {"_label": label}


def body_template():
    buttons = [page_button("prevPageButton", -BOOK[0] / 2 + 40, "<"),
               page_button("nextPageButton", BOOK[0] / 2 - 40, ">")]
    for button in buttons:
        button["children"][1]["text"]["text"] = button.pop("_label")
    return {"name": PREFAB, "components": ["RectTransform"], "rect": rect([0, 0], BOOK), "children": [
        picture("background", [0, 0], BOOK),
        page("Page1", -PAGE_X), page("Page2", PAGE_X), page("Page3", -PAGE_X), page("Page4", PAGE_X),
        *buttons,
    ]}


# --- our own pictures -------------------------------------------------------------


def _book(Canvas):
    w, h = BOOK[0] // 2, BOOK[1] // 2
    c = Canvas(w, h)
    c.round_rect(0, 6, w, h - 6, 22, (92, 58, 30, 255))
    c.round_rect(6, 0, w - 12, h - 12, 20, (126, 82, 42, 255))
    for x0 in (22, w // 2 + 4):
        c.round_rect(x0, 16, w // 2 - 26, h - 42, 10, (236, 222, 188, 255))
        c.round_rect(x0 + 6, 22, w // 2 - 38, h - 54, 8, (248, 240, 214, 255))
    c.rect(w // 2 - 4, 14, 8, h - 38, (170, 130, 90, 255))
    # Leaves in the pages' corners.
    for cx, cy in ((40, 34), (w - 40, 34), (40, h - 58), (w - 40, h - 58)):
        c.ellipse(cx, cy, 12, 6, (120, 170, 80, 160))
    return c


def _giraffe(c, ox, oy, s):
    body, spot = (236, 180, 80, 255), (170, 104, 40, 255)
    c.ellipse(ox + 40 * s, oy + 70 * s, 28 * s, 16 * s, body)
    c.polygon([(ox + 54 * s, oy + 64 * s), (ox + 64 * s, oy + 14 * s), (ox + 74 * s, oy + 16 * s),
               (ox + 66 * s, oy + 66 * s)], body)
    c.ellipse(ox + 74 * s, oy + 14 * s, 11 * s, 7 * s, body)
    for x in (18, 30, 50, 62):
        c.rect(int(ox + x * s), int(oy + 78 * s), max(2, int(5 * s)), int(30 * s), body)
    for sx, sy in ((30, 66), (44, 74), (52, 62), (64, 40), (62, 26), (24, 74)):
        c.ellipse(ox + sx * s, oy + sy * s, 4 * s, 3 * s, spot)
    c.ellipse(ox + 78 * s, oy + 12 * s, 1.6 * s, 1.6 * s, (30, 20, 10, 255))


def _zebra(c, ox, oy, s):
    white, black = (246, 246, 246, 255), (34, 34, 34, 255)
    c.ellipse(ox + 42 * s, oy + 60 * s, 30 * s, 18 * s, white)
    c.polygon([(ox + 62 * s, oy + 56 * s), (ox + 74 * s, oy + 30 * s), (ox + 84 * s, oy + 34 * s),
               (ox + 74 * s, oy + 62 * s)], white)
    c.ellipse(ox + 84 * s, oy + 32 * s, 10 * s, 7 * s, white)
    for x in range(20, 66, 8):
        c.rect(int(ox + x * s), int(oy + 46 * s), max(2, int(3 * s)), int(26 * s), black)
    for x in (20, 30, 52, 62):
        c.rect(int(ox + x * s), int(oy + 72 * s), max(2, int(5 * s)), int(28 * s), white)
        c.rect(int(ox + x * s), int(oy + 96 * s), max(2, int(5 * s)), int(4 * s), black)
    c.ellipse(ox + 88 * s, oy + 30 * s, 1.6 * s, 1.6 * s, black)


def _fox(c, ox, oy, s):
    fur, light = (226, 110, 40, 255), (250, 240, 226, 255)
    c.ellipse(ox + 44 * s, oy + 66 * s, 26 * s, 15 * s, fur)
    c.polygon([(ox + 18 * s, oy + 62 * s), (ox + 2 * s, oy + 40 * s), (ox + 8 * s, oy + 70 * s)], fur)
    c.ellipse(ox + 4 * s, oy + 42 * s, 6 * s, 5 * s, light)
    c.ellipse(ox + 72 * s, oy + 48 * s, 14 * s, 12 * s, fur)
    c.polygon([(ox + 62 * s, oy + 40 * s), (ox + 66 * s, oy + 22 * s), (ox + 72 * s, oy + 38 * s)], fur)
    c.polygon([(ox + 76 * s, oy + 38 * s), (ox + 82 * s, oy + 22 * s), (ox + 84 * s, oy + 42 * s)], fur)
    c.polygon([(ox + 80 * s, oy + 52 * s), (ox + 96 * s, oy + 54 * s), (ox + 80 * s, oy + 60 * s)], light)
    for x in (28, 38, 52, 60):
        c.rect(int(ox + x * s), int(oy + 76 * s), max(2, int(4 * s)), int(22 * s), (90, 50, 30, 255))
    c.ellipse(ox + 76 * s, oy + 46 * s, 1.6 * s, 1.6 * s, (20, 20, 20, 255))


def _panda(c, ox, oy, s):
    white, black = (246, 246, 246, 255), (30, 30, 30, 255)
    c.ellipse(ox + 46 * s, oy + 66 * s, 30 * s, 24 * s, white)
    c.ellipse(ox + 46 * s, oy + 72 * s, 30 * s, 10 * s, black)
    c.ellipse(ox + 48 * s, oy + 32 * s, 20 * s, 17 * s, white)
    for ex in (34, 62):
        c.ellipse(ox + ex * s, oy + 18 * s, 6 * s, 6 * s, black)
    for ex in (40, 56):
        c.ellipse(ox + ex * s, oy + 32 * s, 5 * s, 6 * s, black)
        c.ellipse(ox + ex * s, oy + 31 * s, 1.5 * s, 1.5 * s, white)
    c.ellipse(ox + 48 * s, oy + 40 * s, 3 * s, 2 * s, black)
    for x in (22, 64):
        c.ellipse(ox + x * s, oy + 88 * s, 8 * s, 7 * s, black)


DRAWERS = {"giraffe": _giraffe, "zebra": _zebra, "fox": _fox, "panda": _panda}
# The grass behind each animal in the book, and its card's frame.
GROUNDS = {"giraffe": (214, 196, 120), "zebra": (190, 210, 130), "fox": (150, 190, 110), "panda": (130, 180, 110)}


def _collection_picture(Canvas, animal):
    c = Canvas(200, 160)
    ground = GROUNDS[animal]
    c.ellipse(100, 136, 92, 20, ground + (255,))
    DRAWERS[animal](c, 48, 26, 1.1)
    return c


def _card(Canvas, animal):
    c = Canvas(100, 140)
    ground = GROUNDS[animal]
    c.round_rect(0, 0, 100, 140, 10, (120, 78, 40, 255))
    c.round_rect(5, 5, 90, 130, 8, (250, 244, 226, 255))
    c.round_rect(10, 12, 80, 92, 6, ground + (255,))
    DRAWERS[animal](c, 12, 20, 0.78)
    for x in range(20, 84, 16):
        c.ellipse(x, 120, 5, 5, (200, 150, 60, 255))
    return c


def _mark(Canvas):
    c = Canvas(96, 96)
    c.ellipse(48, 48, 44, 44, (70, 140, 50, 255))
    c.ellipse(48, 48, 38, 38, (104, 186, 72, 255))
    c.polygon([(24, 50), (34, 40), (44, 52), (70, 26), (78, 36), (44, 70)], (255, 255, 255, 255))
    return c


def sanctuary_book_files(src: Path, Canvas):
    """The body and the pictures, as files of the bundles' sources."""
    import json
    base = src / BUNDLE
    out = {base / f"Prefabs/{PREFAB}.prefab": (json.dumps(body_template(), indent=2) + "\n").encode(),
           base / "Images/Sanctuary/uiSanctuaryBookBkg.png": _book(Canvas).png(),
           base / "Images/Sanctuary/uiSanctuaryBookMark.png": _mark(Canvas).png()}
    for animal in ANIMALS:
        out[base / f"Images/Sanctuary/wildanimal_{animal}_card.png"] = _card(Canvas, animal).png()
        out[base / f"Images/Sanctuary/wildanimal_{animal}_collection.png"] = _collection_picture(Canvas, animal).png()
    cone = draw_icons.draw_all(Canvas, {"pinecone": draw_icons.pinecone})["pinecone"]
    out[src / "farm_icons/Images/Icons/pinecone.png"] = cone.png()
    return out
