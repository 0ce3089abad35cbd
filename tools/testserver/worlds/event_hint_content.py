"""The event windows' help panels, and the older event finish window.

Each help panel shows its event's character at the left, cut to a frame,
the event's description at the right and, under it, the icons of the
event's points and of the best prize. The character stands where its window
placement ("TextAssets/character_positions", the entries below) puts it:
picture and figure are anchored at the frame's lower left, as in the
tutorial window, so one entry serves both. The panels take a figure from
the entry's skeleton ("character_<name>") when its bundle has one with the
entry's animation: the world gives each character a figure (draw_pictures.py
draws its parts from the still picture's layers) whose idle loop sways it
gently and moves its arms; the figure stands where the picture would."""
from pathlib import Path

from template_nodes import rect

INK = [0.30, 0.19, 0.09, 1]

# Texts this module owns (set over the world's locale).
TEXTS = {
    "BALLOON_SELLER_WINDOW_HINT_DESCRIPTION":
        "Fill the balloon seller's orders to earn balloons. The more balloons you gather before the event ends, "
        "the higher you rank among your neighbours and the better your prize.",
    "POSTMAN_WINDOW_HINT_DESC":
        "Each day the postman asks for one crop or good. Collect it on your farm to earn stamps; the players "
        "with the most stamps when the contest ends win the best prizes.",
    "BALLOON_SELLER_WINDOW_HINT_DESC":
        "Collect balloons while the race runs. Reach the milestones for chests and finish high for a prize.",
    # The older event finish window's texts, for an event that files its records.
    "EVENT_FINISH_WINDOW_OK_BUTTON": "OK",
}

# The characters' window placements: the picture's and the figure's place in
# the frame (lower left), the figure's scale and its looping animation.
CHARACTER_POSITIONS = {
    "balloon_seller": {"pos": [350, 240], "size": [600, 1160], "speech_y": 160,
                       "sg_pos": [350, 240], "sg_scale": [1.0, 1.0], "sg_animation": "idle"},
    "postman": {"pos": [350, 240], "size": [600, 1160], "speech_y": 160,
                "sg_pos": [350, 240], "sg_scale": [1.0, 1.0], "sg_animation": "idle"},
}

# The bundle each character's figure lies in.
FIGURE_BUNDLES = {"balloon_seller": "event_marius", "postman": "event_archie"}

# The figures' idle loop (1.6 s): the body sways from the hips, the head
# nods against it, the right arm waves twice and the seller's balloons bob;
# keys are (time, degrees from the still picture's pose).
_SWAY = {"torso": [(0, -1.5), (0.8, 1.5), (1.6, -1.5)], "head": [(0, 2.5), (0.8, -2.5), (1.6, 2.5)],
         "arm_left": [(0, 0), (0.8, -3), (1.6, 0)]}
IDLE_MOTIONS = {
    "balloon_seller": dict(_SWAY, arm_right=[(0, 0), (0.4, 6), (0.8, 0), (1.2, 6), (1.6, 0)],
                           balloons=[(0, -5), (0.8, 5), (1.6, -5)]),
    "postman": dict(_SWAY, arm_right=[(0, 0), (0.4, 10), (0.8, 0), (1.2, 10), (1.6, 0)]),
}


def figure_motion(name: str) -> dict:
    """The animations of the character's figure, by name, as bone keys."""
    return {CHARACTER_POSITIONS[name]["sg_animation"]: IDLE_MOTIONS[name]}


# Each hint body's character and the bundle its art lies in.
HINT_CHARACTERS = {
    "BalloonSellerTaskEventWindowHintPrefabUIBehaviour": ("balloon_seller", "event_marius"),
    "PostmanCompetitionWindowHintPanelPrefabUIBehaviour": ("postman", "event_archie"),
    "BalloonSellerCompetitionWindowHintPanelPrefabUIBehaviour": ("balloon_seller", "event_marius"),
}

# The icon of each event's points, as its panels ask for it.
POINTS_ICONS = {"event_marius": "material_balloon", "event_archie": "material_postman_point"}

FRAME_SIZE = [700, 900]
LOWER_LEFT = (0, 0)


def character_positions() -> dict:
    """The entries of "character_position_in_window" this module owns."""
    return {name: dict(entry) for name, entry in CHARACTER_POSITIONS.items()}


def character_frame(name: str, at=(-400, 0), scale=None, backed=True, figure_shown=True) -> dict:
    """The character cut to its frame, picture and figure placed by the
    character's window placement. A window that shows the frame elsewhere
    gives its place and scale; `backed` lays the frame's pale backing under
    the character; a figure not shown waits for its window to reveal it."""
    placement = CHARACTER_POSITIONS[name]
    picture = {"name": "Character", "components": ["RectTransform", "Image"],
               "rect": rect(placement["pos"], placement["size"], LOWER_LEFT),
               "image": {"preserveAspect": True, "raycastTarget": False}}
    figure = {"name": "CharacterSkeleton", "components": ["RectTransform", "SkeletonGraphic"],
              "rect": rect(placement["sg_pos"], placement["size"], LOWER_LEFT)}
    if not figure_shown:
        figure["active"] = False
    frame_rect = rect(list(at), FRAME_SIZE)
    if scale is not None:
        frame_rect["localScale"] = [scale, scale]
    frame = {"name": "CharacterFrame",
             "components": ["RectTransform", "Image", "RectMask2D"] if backed else ["RectTransform", "RectMask2D"],
             "rect": frame_rect}
    if backed:
        frame["image"] = {"color": [1, 1, 1, 0.35], "raycastTarget": False}
    frame["children"] = [picture, figure]
    return frame


def place(node: dict, position, size):
    node["rect"] = rect(position, size)


def fill_hint_body(body_class: str, body: dict) -> dict:
    """A window's help panel: the character, the description, the points and
    the best prize's icons and the back button."""
    character, _ = HINT_CHARACTERS[body_class]
    panel = next(child for child in body["children"] if child["name"] == "HintPanel")
    children = []
    for child in panel["children"]:
        name = child["name"]
        if name == "Character":
            children.append(character_frame(character))
            continue
        if name == "Description":
            place(child, [340, 90], [700, 460])
        elif name == "PointsIcon":
            place(child, [180, -250], [160, 160])
        elif name == "BonusIcon":
            place(child, [500, -250], [160, 160])
        children.append(child)
    panel["children"] = children
    return body


def files(src: Path, Canvas, draw_icons) -> dict:
    """Pictures and templates of this module, by path under bundle-src."""
    out = {}
    # The points' icons lie with the panels that show them.
    for bundle, icon in POINTS_ICONS.items():
        for name, canvas in draw_icons.draw_all(Canvas, {icon: draw_icons.ITEM_ICONS[icon]}).items():
            out[src / f"{bundle}/Images/Icons/{name}.png"] = canvas.png()
    return out
