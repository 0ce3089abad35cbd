"""The default adventure's objects, in the map format the client reads.

`templates()` and `templates_special()` answer the map's "templates" and
"templates_special" arrays: one object per template, {"id", "type", "layer",
"state", "states": {state id: {"sprite", "next", ...}}}; a template of
"templates_special" with an id already in "templates" replaces it.
`objects()` answers "objects": {"id", "template", "position": [x, y],
"rotation"} entries standing on sub-tile centres of the island's ground.
`clouds()` answers "clouds": a cloud picture name -> the [x, y] points where
a cloud of that picture floats.

Every "sprite" and cloud name is a picture of the island's own atlas, drawn
by the world's picture script; the client only ever looks such names up in
its atlases and bundle manifests.
"""


def templates():
    """The island's object templates."""
    return [
        {
            "id": "bush_small",
            "type": 0,
            "state": "idle",
            "states": {"idle": {"sprite": "adv_bush_small", "next": ""}},
        },
    ]


def templates_special():
    """Templates that replace or add to templates() for this island."""
    return []


def objects():
    """The island's object entries, in map order."""
    return [
        {"id": "bush_small_1", "template": "bush_small", "position": [0.5, 0.0], "rotation": False},
    ]


def clouds():
    """The island's clouds by picture name."""
    return {"adv_cloud_1": [[-4.0, 6.0]]}


if __name__ == "__main__":
    import json

    print(json.dumps({"templates": templates(), "templates_special": templates_special(),
                      "objects": objects(), "clouds": clouds()}, indent=1))
