"""The co-op quest and the co-op info windows of the default world.

The quest stands in the game settings' "outmap_coop": join a co-op, visit a
co-op mate's farm, help co-op mates three times, offered from level 11 (the
default player, at 3, grows into it), the help guidance looking at trees
first. The visited
neighbour's co-op window takes its body from the template
"CoopInfoNeighborPrefabUI", packed with the farm's icons; the card itself is
built by the client. The quest's three task pictures are drawn here.
"""

import copy
import json
from pathlib import Path

import draw_icons

COOP_QUEST = {
    "id": 7001,
    "hero": "ben",
    "title": "COOP_QUEST_TITLE",
    "level": 11,
    "order": ["tree", "agro", "animal", "rareanimal"],
    "reward": [{"name": "coins", "count": 150}, {"name": "xp", "count": 20}],
    "tasks": [
        {"id": "1", "quest_id": "7001", "attach_event": "coop_join", "attached_to": "coop", "count": 1,
         "locale": "COOP_QUEST_TASK_JOIN", "task_icon": "quest_coop_join", "sort": 1},
        {"id": "2", "quest_id": "7001", "attach_event": "coop_member_visit", "attached_to": "coop", "count": 1,
         "locale": "COOP_QUEST_TASK_VISIT", "task_icon": "quest_coop_visit", "sort": 2},
        {"id": "3", "quest_id": "7001", "attach_event": "coop_member_help", "attached_to": "coop", "count": 3,
         "locale": "COOP_QUEST_TASK_HELP", "task_icon": "quest_coop_help", "sort": 3},
    ],
}

COOP_INFO_TEXTS = {
    "COOP_QUEST_TITLE": "Better together",
    "COOP_QUEST_TASK_JOIN": "Join a co-op",
    "COOP_QUEST_TASK_VISIT": "Visit a co-op mate's farm",
    "COOP_QUEST_TASK_HELP": "Help your co-op mates",
}

# The body of the visited neighbour's co-op window: its frame, sized as the
# card the client builds into it.
NEIGHBOR_TEMPLATE = {
    "name": "CoopInfoNeighborPrefabUI",
    "components": ["RectTransform", "CoopInfoNeighborPrefabUIBehavior"],
    "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
             "anchoredPosition": [0, 0], "sizeDelta": [1400, 900]},
}


def co_op_sail(i):
    """A small co-op sail over two mates."""
    i.polygon([(32, 4), (32, 26), (16, 26)], (250, 250, 245))
    i.polygon([(35, 8), (35, 26), (48, 26)], (250, 250, 245))
    i.round_rect(12, 26, 40, 6, 3, (60, 120, 200))


def mates_with(badge):
    def draw(i):
        draw_icons.people(i)
        co_op_sail(i)
        badge(i)
    return draw


def plus_badge(i):
    i.ellipse(48, 48, 12, 12, (80, 190, 70), rim=1)
    i.line(42, 48, 54, 48, 4, (255, 255, 255))
    i.line(48, 42, 48, 54, 4, (255, 255, 255))


COOP_QUEST_ICONS = {
    "quest_coop_join": mates_with(plus_badge),
    "quest_coop_visit": mates_with(draw_icons.arrow_badge),
    "quest_coop_help": mates_with(draw_icons.heart_badge),
}


def add_coop_info_world(settings: dict, locale: dict):
    """The quest into "outmap_coop" and its texts."""
    settings.setdefault("outmap_coop", {})["quest"] = copy.deepcopy(COOP_QUEST)
    for key, text in COOP_INFO_TEXTS.items():
        locale.setdefault(key, text)


def coop_info_files(src: Path, canvas_type):
    """The neighbour window's template and the quest's task pictures."""
    out = {src / "farm_icons/Prefabs/CoopInfoNeighborPrefabUI.prefab":
           (json.dumps(NEIGHBOR_TEMPLATE, indent=2) + "\n").encode()}
    out.update({src / f"farm_icons/Images/Icons/{name}.png": canvas.png()
                for name, canvas in draw_icons.draw_all(canvas_type, COOP_QUEST_ICONS).items()})
    return out
