"""The names and labels the default world's farm shows: every catalogue item,
good, recipe and tool by the client's name id and, where the server's differs,
by that one too (a name is looked up by the client's id first and by the
server's when the first has no text), and the labels of the HUD, the radial
menus, the build-progress bubbles and the production window. farm_content.py
merges them into Settings/locale; a text another section of the table
already gives stays as that section has it.
"""

# Client name id -> name; the server's name id, where it differs, gets the same text.
NAMES = {
    # crops and their goods
    "material_wheat": "Wheat", "material_corn": "Corn", "material_rice": "Rice", "material_pumpkin": "Pumpkin",
    "material_egg": "Egg", "material_milk": "Milk", "material_wool": "Wool", "material_bone": "Bone",
    "material_apple": "Apple", "material_cherry": "Cherry",
    # animals, pets and their homes
    "animal_cow": "Cow", "animal_chicken": "Chicken", "animal_sheep": "Sheep",
    "rareanimal_dog": "Dog", "rareanimal_horse": "Pony", "rareanimal_rabbit": "Rabbit",
    "animalhouse_dog": "Dog house", "animalhouse_horse": "Stable", "animalhouse_rabbit": "Rabbit hutch",
    # buildings
    "production_pottery": "Pottery", "autobuilding_lemonade_stand": "Lemonade stand", "building_mine": "Mine",
    # decorations, fences and gift chests
    "decoration_bird_bath": "Bird bath", "decoration_campfire": "Campfire", "decoration_hay_cart": "Hay cart",
    "decoration_sunflowers": "Sunflowers", "decoration_gnome": "Garden gnome",
    "decorationlifetime_scarecrow": "Scarecrow", "decorationtile_snow": "Snow tile",
    "fence_wooden": "Wooden fence", "fence_white": "White fence", "fence_white_gate": "White gate",
    "chestgift_wooden": "Wooden chest", "chestgift_golden": "Golden chest", "chestgift_mystery": "Mystery chest",
    # recipes, tools and materials
    "recipe_festive_pie": "Festive pie", "recipe_butter": "Butter", "recipe_pot": "Clay pot", "recipe_axe": "Axe",
    "material_chicken_feed": "Chicken feed", "material_cow_feed": "Cow feed", "material_dog_food": "Dog food",
    "material_plank": "Plank", "material_nail": "Nail", "material_axe": "Axe", "material_pickaxe": "Pickaxe",
    "material_lure_all": "Fishing lure", "material_dynamite": "Dynamite", "material_pinecone": "Pinecone",
    # the radial menus' actions
    "harvest": "Harvest", "pet_token": "Pet token",
}

# Client name id -> server name id, for the names above whose server form differs.
SERVER_NAMES = {
    "rareanimal_dog": "animal_pet_dog", "rareanimal_horse": "animal_pet_horse", "rareanimal_rabbit": "animal_pet_rabbit",
    "animalhouse_dog": "building_dog_house", "animalhouse_horse": "building_horse_house",
    "animalhouse_rabbit": "building_rabbit_house", "production_pottery": "building_pottery",
    "autobuilding_lemonade_stand": "building_lemonade_stand", "decorationlifetime_scarecrow": "decoration_scarecrow",
    "decorationtile_snow": "decoration_snow_tile", "fence_wooden": "decoration_wooden_fence",
    "fence_white": "decoration_white_fence", "fence_white_gate": "decoration_white_gate",
}

LABELS = {
    # the preloader
    "PRELOADER_CONTENT_PROGRESS_TEXT": "Loading the farm... {0}%",
    "PRELOADER_LAUNCH_TEXT": "Opening the farm...",
    # the HUD
    "QUEST_ICON_COMPLETED_PANEL_TEXT": "Done!",
    "TRAVEL_TO_HOME_BUTTON": "Home",
    # the radial menus' panels
    "FORTUNE_WHEEL_WINDOW_VIDEO_LOADING": "Loading the video...",
    "MAP_OBJECT_HINT_ANIMAL_ADULT_FEED_EST": "Feeds left: {0}",
    "ISLAND_DECORATION_ABILITY_TO_INCREASE_CROPS_GROWTH_SPEED": "Crops grow {0}% faster",
    "ISLAND_DECORATION_ABILITY_TO_INCREASE_TREES_GROWTH_SPEED": "Trees grow {0}% faster",
    "ISLAND_DECORATION_ABILITY_TO_INCREASE_ANIMAL_PRODUCTION_SPEED": "Animals produce {0}% faster",
    "ISLAND_DECORATION_LIFETIME_TEXT": "Stays for {0} days",
    # buildings under construction and the production window
    "PRODUCTION_BUILD_PROGRESS_READY_BUTTON": "Open",
    "PRODUCTION_BUILD_PROGRESS_SPEEDUP_BUTTON": "Finish",
    "PRODUCTION_UPGRADE_BUTTON": "Upgrade",
}

# The quests, the order board, the level-up and daily bonus windows and the perks.
PROGRESS_LABELS = {
    # the quest window, the quest list and their task rows
    "QUEST_WINDOW_BUTTON_COMPLETE": "Collect",
    "QUESTS_WINDOW_ELEMENT_COMPLETED_TEXT": "Done!",
    "WINDOW_NODE_BUTTON_SHOW": "Show",
    "QUEST_WINDOW_NODE_BUTTON_SKIP": "Skip",
    "QUEST_TASK_DELIVER_ORDER": "Deliver an order from the board",
    # the order board window and its buy dialog
    "ORDER_BOARD_WINDOW_TITLE": "Order board",
    "ORDER_BOARD_WINDOW_EMPTY_TEXT": "New orders are on their way",
    "ORDER_BOARD_WINDOW_BUTTON_DELIVER": "Deliver",
    "ORDER_BOARD_BUY_AND_COMPLETE_WINDOW_TITLE": "Missing goods",
    "ORDER_BOARD_BUY_AND_COMPLETE_WINDOW_DESC_1": "One item is missing for this order",
    "ORDER_BOARD_BUY_AND_COMPLETE_WINDOW_DESC": "Items are missing for this order",
    "ORDER_BOARD_BUY_AND_COMPLETE_WINDOW_COMPLETE_BUTTON": "Buy and deliver",
    "FORTUNE_WHEEL_WINDOW_BUTTON_WATCH_VIDEO": "Watch",
    # the board's customers
    "visitor_maria": "Maria", "visitor_kevin": "Kevin", "visitor_grace": "Grace", "visitor_abby": "Abby",
    # the level-up and level information windows
    "NEW_LEVEL_WINDOW_TITLE": "Level up!",
    "NEW_LEVEL_WINDOW_BUTTON": "Great!",
    "NEW_LEVEL_WINDOW_NEW_TEXT": "New",
    "LEVEL_INFO_WINDOW_TITLE": "{0} XP to the next level",
    "LEVEL_INFO_WINDOW_DESC": "Coming at level {0}:",
    # the five-day daily bonus
    "DAILY_BONUS_WINDOW_TITLE": "Daily bonus",
    "DAILY_BONUS_WINDOW_DESC_5_DAY": "Come back five days in a row for the best reward",
    "DAILY_BONUS_WINDOW_TODAY_REWARD": "Today's reward",
    "DAILY_BONUS_WINDOW_NODE_TITLE": "Day {0}",
    "DAILY_BONUS_WINDOW_BUTTON_TAKE": "Take",
    # the perk the world starts with (its definition names these keys)
    "PERK_INCREASE_BARN_TITLE": "Bigger barn",
    "PERK_INCREASE_BARN_DESC": "The barn holds more for a while",
}


def texts():
    out = dict(LABELS)
    out.update(PROGRESS_LABELS)
    for name, text in NAMES.items():
        out[name] = text
        if name in SERVER_NAMES:
            out[SERVER_NAMES[name]] = text
    return out


def add_texts(locale: dict):
    for key, text in texts().items():
        locale["locale"].setdefault(key, text)
