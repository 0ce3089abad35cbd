"""The competitions' leaderboard list: its pools of band headers and place rows,
for the event windows that embed it.

`leaderboard_list_node(name, position, size)` gives the list's subtree for a
window body: the scroll view (its own rect is the view) with the content
holding one header per prize band and one row per place of the default
world's competitions. A body finds the list's component
(CompetitionLeaderboardScrollRectUIBehaviour) on the node of that name; the
rows find their parts by the names given here."""
from pathlib import Path

from template_nodes import WHITE, rect, text_node

INK = [0.30, 0.19, 0.09, 1]
PAPER = [0.99, 0.96, 0.88, 1]
MY_PAPER = [0.80, 0.93, 0.62, 1]
HEADER = [0.93, 0.80, 0.55, 1]
VIEW = [0.96, 0.90, 0.78, 1]
UP_INK = [0.20, 0.55, 0.16, 1]
DOWN_INK = [0.74, 0.18, 0.16, 1]

HEADER_HEIGHT = 110
ROW_HEIGHT = 100
ITEM_SLOTS = 4

# Texts this module owns (set over the world's locale).
TEXTS = {
    "COMPETITION_WINDOW_LEADERBOARD_NO_REWARDS": "No prize for these places",
    "COMPETITION_WINDOW_LEADERBOARD_BAND_PLACE": "Place {0}",
    "COMPETITION_WINDOW_LEADERBOARD_BAND_PLACES": "Places {0}-{1}",
}


def default_pools():
    """As many headers as the world's competitions have bands and as many
    rows as the highest place a band names."""
    import competition_content  # it imports the windows' module, which imports this one
    places = 0
    for text in competition_content.POSITIONS.values():
        for piece in str(text).split("-"):
            if piece.strip().isdigit():
                places = max(places, int(piece))
    return len(competition_content.POSITIONS), places


def _box(name, position, size, colour, anchor=(0.5, 0.5), raycast=False, components=("RectTransform", "Image"),
         active=True, children=None):
    node = {"name": name, "components": list(components), "rect": rect(position, size, anchor),
            "image": {"color": colour, "raycastTarget": raycast, "preserveAspect": True}}
    if not active:
        node["active"] = False
    if children:
        node["children"] = children
    return node


def _text(name, position, size, font_size, colour, anchor=(0.5, 0.5), alignment="MiddleCenter", text=None):
    node = text_node(name, position, size, font_size, colour, text)
    node["rect"] = rect(position, size, anchor)
    node["text"]["alignment"] = alignment
    return node


def _row_rect(height):
    return {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchoredPosition": [0, 0],
            "sizeDelta": [-20, height]}


def header_node(index):
    """A prize band's header: its places, its prizes or the no-prize line."""
    items = []
    for k in range(ITEM_SLOTS):
        items.append({"name": f"Item{k + 1}", "components": ["RectTransform"],
                      "rect": rect([k * 150, 0], [140, 100], (0, 0.5)),
                      "children": [
                          _box("Icon", [-30, 0], [72, 72], WHITE),
                          _text("Count", [40, -4], [80, 50], 34, INK, alignment="MiddleLeft"),
                      ]})
    return {"name": f"BandHeader{index}", "components": ["RectTransform", "Image",
                                                          "CompetitionLeaderboardRewardElementUIBehaviour"],
            "rect": _row_rect(HEADER_HEIGHT), "image": {"color": HEADER, "raycastTarget": False},
            "children": [
                _text("Places", [170, 0], [300, 80], 40, INK, anchor=(0, 0.5)),
                {"name": "Items", "components": ["RectTransform"], "rect": rect([-300, 0], [600, 100], (1, 0.5)),
                 "children": items},
                _text("NoRewards", [-300, 0], [560, 80], 34, INK, anchor=(1, 0.5)),
            ]}


def place_row_node(place):
    """A place: medal and number, avatar in its frame with the level badge,
    name, points, the movement mark and the visit button."""
    return {"name": f"PlaceRow{place}", "components": ["RectTransform", "CompetitionLeaderboardUserElementUIBehaviour"],
            "rect": _row_rect(ROW_HEIGHT),
            "children": [
                _box("Background", [0, 0], [0, 0], PAPER, components=("RectTransform", "Image")) | {
                    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                             "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}},
                _box("BackgroundMy", [0, 0], [0, 0], MY_PAPER, active=False) | {
                    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                             "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}},
                _box("Medal1", [60, 0], [84, 84], WHITE, anchor=(0, 0.5), active=False),
                _box("Medal2", [60, 0], [84, 84], WHITE, anchor=(0, 0.5), active=False),
                _box("Medal3", [60, 0], [84, 84], WHITE, anchor=(0, 0.5), active=False),
                _text("Place", [60, 2], [90, 60], 38, INK, anchor=(0, 0.5)),
                _box("PositionFixed", [140, 0], [36, 36], WHITE, anchor=(0, 0.5), active=False),
                _box("PositionUp", [140, 12], [36, 36], WHITE, anchor=(0, 0.5), active=False, children=[
                    _text("UpText", [0, -34], [70, 34], 26, UP_INK)]),
                _box("PositionDown", [140, 12], [36, 36], WHITE, anchor=(0, 0.5), active=False, children=[
                    _text("DownText", [0, -34], [70, 34], 26, DOWN_INK)]),
                {"name": "AvatarPanel", "components": ["RectTransform"], "rect": rect([230, 0], [90, 90], (0, 0.5)),
                 "active": False,
                 "children": [
                     {"name": "Avatar", "components": ["RectTransform", "RawImage"], "rect": rect([0, 0], [70, 70])},
                     _box("AvatarFrame", [0, 0], [90, 90], WHITE),
                 ]},
                _box("LevelBadge", [266, -30], [40, 40], [0.36, 0.62, 0.90, 1], anchor=(0, 0.5), active=False,
                     children=[_text("Level", [0, 0], [40, 36], 24, WHITE)]),
                _text("Name", [300, 0], [440, 70], 36, INK, anchor=(0, 0.5), alignment="MiddleLeft") | {
                    "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                             "anchoredPosition": [300, 0], "sizeDelta": [440, 70]}},
                _box("PointsIcon", [-290, 0], [56, 56], WHITE, anchor=(1, 0.5), active=False),
                _text("Points", [-190, 0], [140, 60], 36, INK, anchor=(1, 0.5), alignment="MiddleLeft"),
                {"name": "VisitButton", "components": ["RectTransform", "Image", "Button"],
                 "rect": rect([-60, 0], [76, 76], (1, 0.5)),
                 "image": {"color": WHITE, "raycastTarget": True, "preserveAspect": True}},
            ]}


def leaderboard_list_node(name, position, size, headers=None, rows=None):
    """The list's template subtree at `position` with `size`; the pools
    default to the world's bands and places."""
    default_headers, default_rows = default_pools()
    headers = default_headers if headers is None else headers
    rows = default_rows if rows is None else rows
    children = [header_node(i + 1) for i in range(headers)] + [place_row_node(p + 1) for p in range(rows)]
    content = {"name": "Content", "components": ["RectTransform"],
               "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchoredPosition": [0, 0],
                        "sizeDelta": [0, size[1]]},
               "children": children}
    return {"name": name, "components": ["RectTransform", "Image", "RectMask2D", "ScrollRect",
                                         "CompetitionLeaderboardScrollRectUIBehaviour"],
            "rect": rect(position, size), "image": {"color": VIEW, "raycastTarget": True},
            "children": [content]}


# --- our own pictures -----------------------------------------------------------------

def _medal(colour, ribbon):
    def draw(i):
        i.polygon([(20, 2), (30, 2), (36, 26), (26, 26)], ribbon)
        i.polygon([(34, 2), (44, 2), (38, 26), (28, 26)], ribbon)
        i.ellipse(32, 40, 20, 20, colour)
        i.ellipse(32, 40, 13, 13, tuple(min(255, int(c * 1.15)) for c in colour), rim=1)
    return draw


def _avatar_frame(i):
    # A ring; the avatar shows through the middle.
    c = i.c
    for y in range(64):
        for x in range(64):
            d = ((x - 31.5) ** 2 + (y - 31.5) ** 2) ** 0.5
            if 25 <= d <= 31:
                c.blend(x, y, (120, 84, 40, 255) if d < 26 or d > 30 else (228, 184, 96, 255))


def _visit(i):
    i.rect(14, 30, 36, 26, (236, 214, 170))
    i.polygon([(8, 32), (32, 10), (56, 32)], (200, 70, 54))
    i.rect(27, 40, 10, 16, (120, 76, 40), rim=1)


def _up(i):
    i.polygon([(32, 8), (56, 40), (42, 40), (42, 56), (22, 56), (22, 40), (8, 40)], (80, 180, 70))


def _down(i):
    i.polygon([(32, 56), (56, 24), (42, 24), (42, 8), (22, 8), (22, 24), (8, 24)], (220, 70, 60))


def _same(i):
    i.rect(12, 26, 40, 12, (170, 160, 150))


ICONS = {
    "competition_leaderboard_medal_1": _medal((240, 196, 50), (200, 60, 60)),
    "competition_leaderboard_medal_2": _medal((196, 200, 210), (60, 100, 190)),
    "competition_leaderboard_medal_3": _medal((206, 130, 70), (70, 150, 80)),
    "competition_leaderboard_avatar_frame": _avatar_frame,
    "competition_leaderboard_visit": _visit,
    "competition_leaderboard_up": _up,
    "competition_leaderboard_down": _down,
    "competition_leaderboard_same": _same,
}


def files(src: Path, Canvas, draw_icons) -> dict:
    """Pictures and templates of this module, by path under bundle-src: the
    rows' pictures in the start icons' bundle (both events' windows show
    them), and the list alone as a template of the balloon seller's bundle."""
    import json
    out = {src / f"ui_icons/Images/Icons/{name}.png": canvas.png()
           for name, canvas in draw_icons.draw_all(Canvas, ICONS).items()}
    node = leaderboard_list_node("LeaderboardList", [0, 0], [1000, 640])
    # Compact: fifty rows of the same shape read no better spread out.
    text = json.dumps(node, separators=(",", ":")) + "\n"
    out[src / "event_marius/Prefabs/CompetitionLeaderboardList.prefab"] = text.encode()
    return out
