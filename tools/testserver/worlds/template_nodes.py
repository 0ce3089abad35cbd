"""Pieces of window templates shared by the event windows' content modules:
a rect, a node, a text, a button, a picture and a stretched holder, in the
template format the client reads."""

WHITE = [1, 1, 1, 1]


def rect(position, size, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(position), "sizeDelta": list(size)}


def node(name, position, size, components=("RectTransform",), children=None, active=True, **blocks):
    out = {"name": name, "components": list(components), "rect": rect(position, size)}
    out.update(blocks)
    if not active:
        out["active"] = False
    if children:
        out["children"] = children
    return out


def text_node(name, position, size, font_size, colour, text=None):
    block = {"fontSize": font_size, "color": colour, "alignment": "MiddleCenter", "resizeTextForBestFit": True,
             "resizeTextMinSize": max(18, font_size // 2), "resizeTextMaxSize": font_size, "raycastTarget": False}
    if text is not None:
        block["text"] = text
    return {"name": name, "components": ["RectTransform", "Text"], "rect": rect(position, size), "text": block}


def button_node(name, position, size, colour, caption):
    return {"name": name, "components": ["RectTransform", "Image", "Button"], "rect": rect(position, size),
            "image": {"color": colour, "raycastTarget": True},
            "children": [text_node("Caption", [0, 0], [size[0] - 16, size[1] - 12], 48, WHITE, caption)]}


def picture_node(name, position, size):
    return {"name": name, "components": ["RectTransform", "Image"], "rect": rect(position, size),
            "image": {"preserveAspect": True, "raycastTarget": False}}


def stretched(name, components, children):
    return {"name": name, "components": ["RectTransform", *components],
            "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "anchoredPosition": [0, 0],
                     "sizeDelta": [0, 0]},
            "children": children}
