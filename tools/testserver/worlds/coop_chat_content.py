"""The co-op chat's four templates, packed with the farm's icons: a chat row
and an input field, each in the rich-text variant ("...TMP") and the simple
one. The chat picks the variant by the device's memory and makes every row
from its row template and its input line from its field template.

A row is a speech bubble as wide as the chat's list: the author's avatar in a
frame, his name, role and the line's age along its top, the line's text under
them, a centred note for event lines, the visit button of a help call and the
donation panel of a resource request (the item on its card, the storage that
keeps it with the player's stock, the donated count over a progress bar and
the donate button). The client sets what a template does not state: the
bubble's sprites and its sliced drawing, the storage icons, the buttons'
press tint, the bar's fill and the row's tap clip. The two variants differ
only in their names: the engine draws both message kinds with one text.
"""

import json
from pathlib import Path

WHITE = [1, 1, 1, 1]
INK = [0.30, 0.19, 0.09, 1]
SECONDARY_INK = [0.55, 0.40, 0.22, 1]
FRAME = [0.62, 0.45, 0.26, 1]
BAR_BACK = [0.55, 0.42, 0.28, 1]
VISIT_BLUE = [0.25, 0.55, 0.85, 1]
PARCHMENT = [0.98, 0.92, 0.78, 1]
GREEN = [0.40, 0.74, 0.24, 1]
PLACEHOLDER_INK = [0.30, 0.19, 0.09, 0.45]

ROW_SIZE = [1360, 150]
FIELD_SIZE = [1120, 110]

TOP_LEFT = (0, 1)
TOP_RIGHT = (1, 1)
CENTRE = (0.5, 0.5)


def rect(position, size, anchor=CENTRE):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": [0.5, 0.5],
            "anchoredPosition": list(position), "sizeDelta": list(size)}


def stretched_rect():
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "anchoredPosition": [0, 0],
            "sizeDelta": [0, 0]}


def text(name, position, size, font_size, colour, alignment="MiddleCenter", anchor=CENTRE, best_fit=False):
    block = {"fontSize": font_size, "color": colour, "alignment": alignment, "resizeTextMinSize": font_size // 2,
             "resizeTextMaxSize": font_size, "raycastTarget": False}
    if best_fit:
        block["resizeTextForBestFit"] = True
    return {"name": name, "components": ["RectTransform", "Text"], "rect": rect(position, size, anchor),
            "text": block}


def words(name, anchor, position, size, font_size, colour, alignment):
    """A text of players' words, fitted to its box."""
    return text(name, position, size, font_size, colour, alignment, anchor, best_fit=True)


def image(name, position, size, colour, preserve=False, raycast=False, children=None):
    block = {"color": colour, "raycastTarget": raycast}
    if preserve:
        block["preserveAspect"] = True
    node = {"name": name, "components": ["RectTransform", "Image"], "rect": rect(position, size), "image": block}
    if children:
        node["children"] = children
    return node


def tinted_button(name, node_rect, face_size, colour, caption_size, caption_font, active=True):
    """A button drawn by its face; the client adds the press tint."""
    node = {"name": name, "components": ["RectTransform", "Button"], "rect": node_rect,
            "children": [image("Face", [0, 0], face_size, colour),
                         text("Caption", [0, 0], caption_size, caption_font, WHITE)]}
    if not active:
        node["active"] = False
    return node


def donation_panel():
    fill = image("Fill", [0, 0], [500, 34], GREEN)
    fill["rect"] = stretched_rect()
    return {"name": "RequestPanel", "active": False, "components": ["RectTransform"],
            "rect": rect([60, 90], [1180, 160], (0.5, 0)),
            "children": [
                image("ItemBack", [-510, 0], [144, 144], PARCHMENT),
                image("Item", [-510, 0], [120, 120], WHITE, preserve=True),
                image("BarnIcon", [-370, 40], [52, 52], WHITE, preserve=True),
                image("SiloIcon", [-370, 40], [52, 52], WHITE, preserve=True),
                words("Have", CENTRE, [-290, 40], [100, 50], 36, INK, "MiddleLeft"),
                words("Donated", CENTRE, [-60, 40], [240, 50], 36, INK, "MiddleCenter"),
                image("Progress", [-150, -35], [500, 34], BAR_BACK, children=[fill]),
                tinted_button("DonateButton", rect([430, 0], [240, 100]), [240, 100], GREEN, [200, 70], 38),
            ]}


def row_template(name):
    background = image("Background", [0, 0], ROW_SIZE, WHITE, raycast=True)
    background["rect"] = stretched_rect()
    background["components"].append("Button")
    frame = {"name": "AvatarFrame", "components": ["RectTransform"], "rect": rect([75, -75], [112, 112], TOP_LEFT),
             "children": [image("Frame", [0, 0], [112, 112], FRAME),
                          {"name": "Avatar", "components": ["RectTransform", "RawImage"],
                           "rect": rect([0, 0], [98, 98])}]}
    main = {"name": "MainPanel", "components": ["RectTransform"], "rect": stretched_rect(),
            "children": [
                background,
                frame,
                words("Name", TOP_LEFT, [360, -35], [400, 50], 36, INK, "MiddleLeft"),
                words("Role", TOP_LEFT, [720, -35], [260, 44], 28, SECONDARY_INK, "MiddleLeft"),
                words("Time", TOP_RIGHT, [-120, -35], [200, 44], 28, SECONDARY_INK, "MiddleRight"),
                words("Message", TOP_LEFT, [745, -100], [1150, 80], 34, INK, "UpperLeft"),
                words("EventText", CENTRE, [0, 0], [1300, 70], 34, INK, "MiddleCenter"),
                tinted_button("VisitButton", rect([-130, -22], [200, 80], (1, 0.5)), [190, 84], VISIT_BLUE,
                              [170, 64], 36, active=False),
                donation_panel(),
            ]}
    return {"name": name, "components": ["RectTransform"], "rect": {"sizeDelta": ROW_SIZE}, "children": [main]}


def field_template(name, field_component):
    inner = [FIELD_SIZE[0] - 48, FIELD_SIZE[1] - 20]
    return {"name": name, "components": ["RectTransform", "Image", field_component], "rect": rect([0, 0], FIELD_SIZE),
            "image": {"color": [1, 1, 1, 0]},
            "children": [text("Text", [0, 0], inner, 42, INK, "MiddleLeft"),
                         text("PlaceholderText", [0, 0], inner, 40, PLACEHOLDER_INK, "MiddleLeft")]}


TEMPLATES = {
    "CoopChatElementUITMP": row_template("CoopChatElementUITMP"),
    "CoopChatElementUISimple": row_template("CoopChatElementUISimple"),
    "CoopChatInputFieldUITMP": field_template("CoopChatInputFieldUITMP", "RichInputField"),
    "CoopChatInputFieldUISimple": field_template("CoopChatInputFieldUISimple", "InputField"),
}


def coop_chat_template_files(src: Path):
    """The four templates, in the bundle the farm loads at its start."""
    return {src / f"farm_icons/Prefabs/{name}.prefab": (json.dumps(node, indent=2) + "\n").encode()
            for name, node in TEMPLATES.items()}
