"""The storybook's stories in the default world.

Four stories, played in order, each a chain of storybook quests with a time
limit; the last quest's reward unlocks what the story names:
  1. "The dairy's cheese" (level 2, two days): the dairy's second recipe,
     cheese.
  2. "A home for bees" (level 3, three days): the beehive, a production
     building that stands unbuilt on the farm until its story is done; its
     first recipe, honey, waits with it.
  3. "The far meadow" (level 3, two days): the beehive's wax candles, once
     the land zone "Stone corner" (zone 5, its quest 9005) is open.
  4. "Mead for the fair" (level 6, two days): the beehive's mead, above the
     world player's level.

The game settings' "storybookData" names the beehive as the building a story
unlocks; rules.json's "storybook" holds the stories as "Storybook/get/"
answers them, each with its quests' ids in order, and the quests themselves
(plant and harvest tasks the world's player can do on his farm), which the
stand-in lists among the quest list's quests (hero "storybook") while their
story runs.
The fallback answer file has the stories of the same shape.
"""
import copy
from pathlib import Path

from held_files import held, held_texts

BEEHIVE = "building_beehive"
STORYBOOK_DATA = [{"sname": BEEHIVE}]

# The beehive's kind, catalogue row and recipes, in farm_content's table forms.
BEEHIVE_KIND = {"sname": BEEHIVE, "size": [2, 2], "colours": [(240, 190, 50), (200, 150, 70), (170, 120, 50)],
                "wall": 40}
BEEHIVE_BUILDING = {"steps": [("coins", 0, 3)], "slot_start": 2, "slots": [5, 10, 15],
                    "construction_time": [0, 0], "upgrades": {}}
RECIPES = [
    ("recipe_cheese", "building_dairy", 300, 1, 3, 6, [("material_corn", 2)], 4, False),
    ("recipe_honey", BEEHIVE, 240, 1, 3, 5, [("material_wheat", 1)], 3, False),
    ("recipe_wax_candle", BEEHIVE, 600, 1, 3, 8, [("material_corn", 1)], 5, False),
    ("recipe_mead", BEEHIVE, 900, 1, 6, 10, [("material_wheat", 2)], 6, False),
]
# Where the beehive stands on the world player's farm, unbuilt.
BEEHIVE_ON_MAP = {"m1090": {"sname": BEEHIVE, "x": 10, "y": 24, "build_complete": 0, "queue": []}}
# The neighbour the stand-in's guest rules serve as a friend outside the
# co-op finished the bees' story: a visit shows his beehive built.
BEES_FRIEND = "100004"
FRIEND_BEEHIVE = {"v100004_beehive": {"sname": BEEHIVE, "x": 16, "y": 14, "build_complete": 0, "queue": []}}
FRIEND_STORYBOOK = {"unlock": {"story_2": 1}}

HOUR = 3600


def task(quest_id, number, event, target, count, locale, cost=1):
    return {"id": str(number), "quest_id": str(quest_id), "attach_event": event, "attached_to": target,
            "count": count, "progress": 0, "cost": cost, "locale": locale, "sort": number}


def quest(quest_id, story, name, tasks, reward, parent=0):
    return {"id": quest_id, "storybook": story, "parent_id": parent, "name": name, "hero": "storybook",
            "reward": reward, "tasks": tasks}


QUESTS = [
    quest(7201, 1, "Fresh fields", [task(7201, 1, "plant", "group_agro", 3, "STORYBOOK_TASK_PLANT")],
          [{"name": "coins", "count": 40}, {"name": "xp", "count": 5}]),
    quest(7202, 1, "Milk and grain", [task(7202, 1, "addToSklad", "agro_wheat", 2, "STORYBOOK_TASK_WHEAT")],
          [{"name": "coins", "count": 60}, {"name": "xp", "count": 8}], parent=7201),
    quest(7211, 2, "Flowers for the bees", [task(7211, 1, "plant", "group_agro", 4, "STORYBOOK_TASK_PLANT")],
          [{"name": "coins", "count": 50}, {"name": "xp", "count": 6}]),
    quest(7212, 2, "Building the hive", [task(7212, 1, "addToSklad", "agro_corn", 2, "STORYBOOK_TASK_CORN"),
                                            task(7212, 2, "plant", "group_agro", 2, "STORYBOOK_TASK_PLANT")],
          [{"name": "coins", "count": 80}, {"name": "ruby", "count": 1}], parent=7211),
    quest(7221, 3, "The far meadow", [task(7221, 1, "plant", "group_agro", 5, "STORYBOOK_TASK_PLANT")],
          [{"name": "coins", "count": 70}, {"name": "xp", "count": 8}]),
    quest(7231, 4, "A sweet drink", [task(7231, 1, "plant", "group_agro", 6, "STORYBOOK_TASK_PLANT")],
          [{"name": "coins", "count": 90}, {"name": "xp", "count": 10}]),
]

STORIES = [
    {"sid": "1", "sort": 1, "name": "The dairy's cheese", "level": 2, "story_territory": 0,
     "story_building": "building_dairy", "story_recipe": 2, "time": 48 * HOUR, "quests": [7201, 7202]},
    {"sid": "2", "sort": 2, "name": "A home for bees", "level": 3, "story_territory": 0,
     "story_building": BEEHIVE, "story_recipe": 1, "time": 72 * HOUR, "quests": [7211, 7212]},
    {"sid": "3", "sort": 3, "name": "The far meadow", "level": 3, "story_territory": 9005,
     "story_building": BEEHIVE, "story_recipe": 2, "time": 48 * HOUR, "quests": [7221]},
    {"sid": "4", "sort": 4, "name": "Mead for the fair", "level": 6, "story_territory": 0,
     "story_building": BEEHIVE, "story_recipe": 3, "time": 48 * HOUR, "quests": [7231]},
]

TEXTS = {
    "production_beehive": "Beehive",
    "recipe_cheese": "Cheese", "recipe_honey": "Honey", "recipe_wax_candle": "Wax candle", "recipe_mead": "Mead",
    "STORYBOOK_TASK_PLANT": "Plant crops",
    "STORYBOOK_TASK_WHEAT": "Harvest wheat",
    "STORYBOOK_TASK_CORN": "Harvest corn",
}


def answer_stories():
    """The stories as "Storybook/get/" answers them."""
    return [{key: value for key, value in story.items() if key != "quests"} for story in STORIES]


def add_storybook_world(world: Path, files: dict, load):
    """The settings' "storybookData", the stand-in's stories and quests, the
    fallback answer file and the texts."""
    settings = held(world, files, load, "endpoints/game_settings.php")
    settings["storybookData"] = copy.deepcopy(STORYBOOK_DATA)
    files.setdefault(world / "rules.json", {})["storybook"] = {"stories": copy.deepcopy(STORIES),
                                                               "quests": copy.deepcopy(QUESTS)}
    files[world / "commands/Storybook/get.json"] = {"status": True, "start_ms": "${NOW_MS}",
                                                    "stories": answer_stories(), "quest_ids": []}
    friend = files[world / "rules.json"].get("guest", {}).get("farms", {}).get(BEES_FRIEND)
    if friend is not None:
        friend["UserData"]["main"].update(copy.deepcopy(FRIEND_BEEHIVE))
        friend["FriendProfile"]["storybook"] = copy.deepcopy(FRIEND_STORYBOOK)
    texts = held_texts(world, files, load)
    for key, text in TEXTS.items():
        texts.setdefault(key, text)


# --- pictures: the beehive and its recipes, the dairy's cheese --------------------
def beehive_icon(i):
    """A straw skep on a stand, a bee beside it."""
    i.rect(14, 50, 36, 6, (130, 90, 50))
    for k, (w, y) in enumerate(((34, 42), (30, 34), (24, 26), (16, 18))):
        i.ellipse(32, y, w // 2 + 2, 6, (240, 190, 50) if k % 2 == 0 else (220, 165, 40))
    i.ellipse(32, 44, 5, 4, (80, 50, 30))
    i.ellipse(50, 14, 5, 4, (250, 210, 40))
    i.rect(48, 12, 2, 5, (40, 30, 20))


def honey_icon(i):
    """A honey jar with a drip."""
    i.rect(18, 22, 28, 34, (240, 170, 30))
    i.rect(16, 16, 32, 8, (200, 120, 60))
    i.ellipse(32, 40, 8, 6, (255, 210, 90))


def candle_icon(i):
    """A pale candle with its flame."""
    i.rect(26, 24, 12, 32, (250, 236, 180))
    i.ellipse(32, 16, 4, 7, (250, 150, 40))
    i.ellipse(32, 18, 2, 3, (255, 240, 160))


def mead_icon(i):
    """A clay bottle of mead."""
    i.ellipse(32, 42, 16, 16, (190, 120, 60))
    i.rect(28, 12, 8, 18, (170, 100, 50))
    i.rect(27, 8, 10, 5, (120, 80, 40))


def cheese_icon(i):
    """A wedge of cheese with holes."""
    i.polygon([(10, 48), (54, 48), (54, 26), (10, 40)], (250, 210, 80), rim=1)
    i.ellipse(24, 42, 3, 3, (220, 170, 50))
    i.ellipse(42, 38, 4, 4, (220, 170, 50))


ICONS = {"production_beehive": beehive_icon, "recipe_honey": honey_icon, "recipe_wax_candle": candle_icon,
         "recipe_mead": mead_icon, "recipe_cheese": cheese_icon}


def storybook_icon_files(src: Path, canvas_type, draw_icons):
    """The icons among the farm's icons."""
    return {src / f"farm_icons/Images/Icons/{name}.png": canvas.png()
            for name, canvas in draw_icons.draw_all(canvas_type, ICONS).items()}
