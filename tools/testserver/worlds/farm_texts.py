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
    "material_wood": "Wood",
    # the radial menus' actions
    "harvest": "Harvest", "pet_token": "Pet token",
    # the wallet, as rewards name it
    "coins": "Coins", "ruby": "Rubies", "xp": "Experience",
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
    # the second tap that spends rubies
    "RUBY_APPROVE_TEXT": "Tap again to spend rubies",
    # land zones: the unlock window's second line, and a zone not offered yet
    "WINDOW_UNLOCK_SLOT_DESC_2": "Cleared land is yours to build and plant on.",
    "UNAVAILABLE_TERRITORY_TITLE": "Not yet",
    "UNAVAILABLE_TERRITORY_DESC": "Clear the land next to your farm first.",
    # a working stand's lifetime, two goods of one feeding, a full storage
    "MAP_OBJECT_HINT_BUILDING_AUTOPRODUCTION_EXPIRE_ON": "Closes in {0}",
    "MAP_OBJECT_HINT_ANIMAL_ADULT_FEED_2_PRODUCT": "{0} and {1}",
    "MAP_OBJECT_FLYUP_TEXT_IS_FULL": "The {0} is full!",
    "INVENTORY_NOTIFICATION_WINDOW_DESC": "The {0} is full. Upgrade it or sell some goods to make room.",
    "INVENTORY_NOTIFICATION_WINDOW_UPGRADE_BUTTON": "Upgrade",
    # the offer of a missing good for rubies
    "BUY_RESOURCE_WINDOW_DESC": "You need more {0}. Buy it now for rubies?",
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
    # the ship windows: the docked ship's orders, its popup and the ship away
    "ORDER_SHIP_WINDOW_TITLE": "Ship orders",
    "ORDER_SHIP_WINDOW_DESC_TEXT": "Fill every order and the ship brings a bonus:",
    "ORDER_SHIP_WINDOW_ORDER_HINT_TEXT": "Tap an order to load it or to ask friends for help",
    "ORDER_SHIP_WINDOW_ORDER_NEIGHBOR_HINT_TEXT": "Help your neighbour with the orders marked for help",
    "ORDER_SHIP_WINDOW_COMPLETE_TEXT": "Send the ship",
    "ORDER_SHIP_WINDOW_TIME_TEXT": "Leaves in {0}",
    "ORDER_SHIP_WINDOW_HELPED_LINE_TEXT": "Helped",
    "ORDER_SHIP_WINDOW_COMPLETED_LINE_TEXT": "Loaded",
    "ORDER_SHIP_WINDOW_HELPED_THANK_SENT": "Thank-you sent",
    "ORDER_SHIP_WINDOW_INFO_COMPLETE_BUTTON": "Load",
    "ORDER_SHIP_WINDOW_INFO_ASK_HELP_BUTTON": "Ask for help {0}/{1}",
    "SHIP_ORDERS_SEND_SHIP": "Send the ship?",
    "SHIP_ORDERS_NOT_FILLED": "Some orders are not loaded yet: the ship leaves without its bonus",
    "SHIP_ORDERS_SEND_OK": "Send",
    "SHIP_ORDERS_SEND_CANCEL": "Keep loading",
    "ORDER_SHIP_SPEEDUP_WINDOW_TITLE": "The ship is at sea",
    "ORDER_SHIP_SPEEDUP_WINDOW_SPEEDUP_BUTTON_TEXT": "Bring it back",
    "ORDER_SHIP_NEXT_ORDER_WINDOW_NEXT_ORDER_TEXT": "It will ask for:",
    "ORDER_SHIP_SPEEDUP_WINDOW_TIME": "Back in {0}",
    "MAP_OBJECT_FLYUP_TEXT_CANT_HELP_TO_NOT_NEIGHBOR": "Only neighbours can help with this ship",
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
    # the update and come-back rewards
    "UPDATE_REWARD_INFO_TITLE": "A new version is out",
    "UPDATE_REWARD_INFO_DESCRIPTION": "Update the game to go on playing and get {0} rubies as a thank-you",
    "UPDATE_REWARD_INFO_BUTTON_TEXT": "Update",
    "UPDATE_REWARD_COLLECT_TITLE": "Thanks for updating!",
    "UPDATE_REWARD_COLLECT_DESCRIPTION": "Here is a gift for keeping your farm up to date",
    "UPDATE_REWARD_COLLECT_BUTTON_TEXT": "Take",
    "COMEBACK_REWARD_WINDOW_TITLE": "Welcome back to the farm!",
    "COMEBACK_REWARD_WINDOW_BUTTON_TEXT": "Take",
    # the perk the world starts with (its definition names these keys)
    "PERK_INCREASE_BARN_TITLE": "Bigger barn",
    "PERK_INCREASE_BARN_DESC": "The barn holds more for a while",
    # the airship's orders window, its buy dialog and the star stand's window
    "DIRIGIBLE_ORDERS_WINDOW_TITLE": "Airship orders",
    "DIRIGIBLE_ORDERS_WINDOW_EMPTY_TEXT": "The airship waits for new orders",
    "DIRIGIBLE_ORDERS_WINDOW_BUTTON_DELIVER": "Send",
    "DIRIGIBLE_ORDERS_BUY_AND_COMPLETE_WINDOW_TITLE": "Missing goods",
    "DIRIGIBLE_ORDERS_BUY_AND_COMPLETE_WINDOW_DESC_1": "One item is missing for this order",
    "DIRIGIBLE_ORDERS_BUY_AND_COMPLETE_WINDOW_DESC": "Items are missing for this order",
    "DIRIGIBLE_ORDERS_BUY_AND_COMPLETE_WINDOW_BUY_BUTTON": "Buy and send",
    "DIRIGIBLE_FLAGS_COUNT_WINDOW_TITLE": "Airship flags",
    "DIRIGIBLE_FLAGS_COUNT_WINDOW_DESCRIPTION": "Flags upgrade your production buildings",
}

# The visitors' window and its buy dialog.
VISITOR_LABELS = {
    "VISITOR_WINDOW_BUTTON_ACCEPT": "Sell",
    "VISITOR_WINDOW_BUTTON_DENY": "No, thanks",
    "VISITOR_WINDOW_BUTTON_WAIT": "Later",
    "VISITOR_WINDOW_DESC_TEXT": "Hello, neighbour! Could you spare these?",
    "VISITOR_WINDOW_DESC_TEXT_1": "What a lovely farm! I would pay well for these.",
    "VISITOR_ORDER_BUY_AND_COMPLETE_WINDOW_TITLE": "Goods for {0}",
    "VISITOR_ORDER_BUY_AND_COMPLETE_WINDOW_DESC_1": "One item is missing for this visitor",
    "VISITOR_ORDER_BUY_AND_COMPLETE_WINDOW_DESC": "Items are missing for this visitor",
    "VISITOR_ORDER_BUY_AND_COMPLETE_WINDOW_COMPLETE_BUTTON": "Buy and sell",
}

# the co-op chat's line of a member asking for help with a ship order
COOP_SHIP_HELP_LABELS = {
    "COOP_CHAT_NODE_HELP_SHIP_TEXT": "{0} asks for help with a ship order",
}

# The animated hint's tabs and the hint window's topics.
TUTORIAL_HINT_LABELS = {
    "TUTORIAL_SHOW_WINDOW_TITLE_PLANT": "Drag a crop onto a field",
    "TUTORIAL_SHOW_WINDOW_TITLE_HARVEST": "Sweep the sickle over ripe crops",
    "TUTORIAL_SHOW_WINDOW_TITLE_MOVING": "Hold an object to move it",
    "TUTORIAL_SHOW_WINDOW_TITLE_ANIMAL_STATUE": "Feed a statue to wake its animal",
    "TUTORIAL_SHOW_WINDOW_BUTTON": "Got it",
    "TUTORIAL_HINT_WINDOW_FEED_TITLE": "Feeding the animals",
    "TUTORIAL_HINT_WINDOW_FEED_DESC": "Make feed at the feed mill, then tap a hungry animal to feed it. Fed animals give eggs, milk and wool.",
    "TUTORIAL_HINT_WINDOW_MATERIALS_TITLE": "Building materials",
    "TUTORIAL_HINT_WINDOW_MATERIALS_DESC": "Planks, nails and other materials come from chests and orders. The barn keeps them for your upgrades.",
    "TUTORIAL_HINT_WINDOW_FAIR_TITLE": "The fair",
    "TUTORIAL_HINT_WINDOW_FAIR_DESC": "Put your goods on your market stand: other players buy them for coins.",
    "TUTORIAL_HINT_WINDOW_BUTTON": "OK",
}

# What the first-run tutorial says, step by step, and its two built-in
# slides (shown when the slide show names none of its own).
FIRST_RUN_LABELS = {
    "SLIDE_WINDOW_TEXT_1": "The old farm by the hills is yours now. The fields are ready and the barn is waiting.",
    "SLIDE_WINDOW_TEXT_2": "Grow crops, raise animals and fill the orders of the valley. Let's begin!",
    "TUTORIAL_GREETING": "Welcome to your farm! I'm Olivia from next door, and I'll show you around.",
    "TUTORIAL_HARVEST": "Your fields are full of ripe wheat. Let's bring it in before the birds do!",
    "TUTORIAL_HARVEST_CLICK": "Tap a field, then swipe the sickle over the wheat.",
    "TUTORIAL_OPEN_SHOP": "The fields are bare now. Open the shop to get seeds.",
    "TUTORIAL_PRODUCE": "The feed mill turns wheat into chicken feed. Tap it and drag the wheat beside the recipe into the queue.",
    "TUTORIAL_SPEED_UP": "Good! That takes a minute, but this time we can hurry it along. Tap to speed it up.",
    "TUTORIAL_FEED": "Your chicken is hungry. Tap it and give it the feed you made.",
    "TUTORIAL_ANIMAL_SPEEDUP": "She is eating happily. A good egg takes a little while...",
    "TUTORIAL_ANIMAL_SPEEDUP_NOW": "...but we don't have to wait. Tap the chicken and speed her up.",
    "TUTORIAL_OPEN_ORDERS": "Neighbours leave their orders on the board. Tap it and send the first one off.",
    "TUTORIAL_UNLOCK_LAND": "Your farm can grow. Tap the wild land next to your fields to clear it.",
    "UNLOCK_TERRITORY_DESC": "Clear this land to grow your farm.",
    "UNLOCK_TERRITORY_BUTTON": "Clear",
    "UNLOCK_TERRITORY_CONGRATULATION_DESCRIPTION": "The land is cleared. Your farm has room to grow!",
    "UNLOCK_TERRITORY_CONGRATULATION_BUTTON": "Great!",
    "TUTORIAL_FARM_NAME": "Every good farm needs a name. What shall we call yours?",
    "TUTORIAL_MAIN_COLLECT_ORDER_BONUS": "The truck is back with your pay. Tap it to collect!",
    "TUTORIAL_QUEST": "Well done, farmer! Your tasks wait here. Tap to see what comes next.",
}

# What the feature lessons say, each once, when their feature comes.
FEATURE_TUTORIAL_LABELS = {
    "GREETINGS_WINDOW_BEN_TEXT": "Hello, neighbour! I'm Ben from the harbour. I have a little job for you, if you're up for it.",
    "TUTORIAL_BARN_IS_FULL_WINDOW_DESC_1": "Oh dear, your barn is full! Nothing more fits in until we make room.",
    "TUTORIAL_BARN_IS_FULL_WINDOW_DESC_2": "Tap the barn to see what it holds.",
    "TUTORIAL_BARN_IS_FULL_WINDOW_DESC_3": "Upgrade the barn and it holds more. Tap here to see what the upgrade needs.",
    "TUTORIAL_CHEF_WINDOW_DESC": "Bonjour! I cook for the whole valley. Tap me and bring me what I ask for.",
    "TUTORIAL_DIRIGIBLE_WINDOW_TEXT": "An airship stops at your farm! Tap it to open its orders.",
    "TUTORIAL_COOP_WINDOW_TEXT": "Farmers work better together! Tap the co-op house to join a co-op or found your own.",
    "TUTORIAL_ISLAND_ADVENTURES_WINDOW_TEXT": "Islands across the bay trade goods we can't grow here. Tap the harbour to sail to them.",
    "TUTORIAL_AVATAR_REACH_LEVEL_WINDOW_TEXT": "Your neighbours would like to know your face! Tap your picture to choose an avatar.",
}

# The pirate's and the ship orders' lessons.
ISLAND_TUTORIAL_LABELS = {
    "GREETINGS_DRAKE_WINDOW_DESC": "Ahoy! I'm Drake. Bring me goods and I'll trade you the keys to the trade islands' treasures.",
    "TUTORIAL_SHIP_ORDERS_WINDOW_TEXT": "A ship calls at the pier with orders from over the sea. Tap the pier to see what it needs.",
}

# What the sanctuary's lessons say: Ben sends the player to the ship, Leo the
# keeper takes over on the island.
SANCTUARY_TUTORIAL_LABELS = {
    "TUTORIAL_WILD_SANCTUARY_REACH_LEVEL_WINDOW_TEXT": "A ship to the wild animals' sanctuary is moored by the shore. Tap it to see what it needs!",
    "TUTORIAL_WILD_SANCTUARY_UNLOCK_WINDOW_DESC_1": "Ahoy! I'm Leo, keeper of the sanctuary. Wild animals live on my island, and they need a friend.",
    "TUTORIAL_WILD_SANCTUARY_UNLOCK_WINDOW_DESC_2": "Tap the ship and sail over with me.",
    "TUTORIAL_WILD_SANCTUARY_UNLOCK_WINDOW_DESC_3": "Welcome to the sanctuary! Let's see what the animals need. Tap my orders.",
    "TUTORIAL_WILD_SANCTUARY_UNLOCK_WINDOW_DESC_4": "Deliver this order and you earn an animal card.",
    "TUTORIAL_WILD_SANCTUARY_UNLOCK_WINDOW_DESC_5": "Cards fill the collection book. Tap it to have a look.",
    "TUTORIAL_WILD_SANCTUARY_UNLOCK_WINDOW_DESC_6": "Gather enough cards of an animal and it comes to live here. Come back often!",
    "TUTORIAL_WILD_SANCTUARY_ANIMAL_UNLOCK_WINDOW_DESC_1": "You have all the cards for an animal! Open the collection book.",
    "TUTORIAL_WILD_SANCTUARY_ANIMAL_UNLOCK_WINDOW_DESC_2": "Tap here and the animal moves onto the island.",
    "TUTORIAL_WILD_SANCTUARY_BOAT_WINDOW_DESC": "One of my orders is ready! My boat by your farm takes it to the island.",
    "TUTORIAL_WILD_SANCTUARY_PINECONE_WINDOW_DESC": "Those are your first pinecones! Sail home and spend them on new land for your farm.",
}

# The farm-name window.
FARM_NAME_LABELS = {
    "FARM_NAME_WINDOW_TITLE": "Name your farm",
    "FARM_NAME_WINDOW_DESC": "Neighbours and friends will see this name when they visit.",
    "FARM_NAME_WINDOW_DESC_AFTER_TUTORIAL": "Want a new name? Type it in and your neighbours will see it on their next visit.",
    "FARM_NAME_WINDOW_DEFAULT_TEXT": "Your farm's name",
}

# What the tutorials that introduce a feature say.
FEATURE_INTRO_LABELS = {
    "TUTORIAL_ANIMAL_STATUE_WINDOW_DESC": "This animal has given all it can and turned into a statue. Tap the statue to trade it for a reward!",
}

# The newspaper's lesson.
NEWSPAPER_TUTORIAL_LABELS = {
    "TUTORIAL_NEWSPAPER_WINDOW_TEXT": "The newspaper is out! It lists what your neighbours sell on their stands. Tap the kiosk to read it.",
}

# What the farm-care lessons say: the mine, the full silo, the withered tree.
FARM_CARE_TUTORIAL_LABELS = {
    "TUTORIAL_MINE_WINDOW_TEXT": "There's an old mine behind the hill, full of ore and gems. Tap it to see what opening it takes.",
    "TUTORIAL_SILO_IS_FULL_WINDOW_DESC_1": "Oh no, the silo is full! The harvest has nowhere to go.",
    "TUTORIAL_SILO_IS_FULL_WINDOW_DESC_2": "Tap the silo to see what it holds.",
    "TUTORIAL_SILO_IS_FULL_WINDOW_DESC_3": "Upgrade the silo and it holds more. Tap here to see what the upgrade needs.",
    "TUTORIAL_CHOP_WITHERED_TREE_WINDOW_DESC": "This tree has given its last fruit. Here's an axe: drag it onto the tree to chop it for wood and make room.",
}

# What the neighbour and visitor lessons say.
SOCIAL_TUTORIAL_LABELS = {
    "TUTORIAL_FRIEND_GIFT_WINDOW_TEXT": "A balloon from your neighbour Vov! Neighbours send each other gifts every day. Tap the balloon whenever you like to take what it carries.",
    "TUTORIAL_VISITOR_START_WINDOW": "Look, a visitor has come to your farm! Visitors buy goods and pay well for them.",
    "TUTORIAL_VISITOR_FINISH_WINDOW": "A good deal! New visitors come by from time to time, so keep some goods in stock.",
}

# The island windows: the market, the key exchange, the chart and the collection.
ISLAND_WINDOW_LABELS = {
    "ISLAND_MARKET_WINDOW_REPUTATION_TEXT": "Reputation",
    "ISLAND_MARKET_WINDOW_PROGRESS_TEXT": "{0} / {1}",
    "ISLAND_MARKET_WINDOW_NODE_MATERIAL_BONUS_COUNT": "+{0}",
    "ISLAND_MARKET_WINDOW_NODE_SPEEDUP_BUTTON": "Now",
    "ISLAND_MARKET_WINDOW_NODE_SPEEDUP_COST_BUTTON": "{0}",
    "ISLAND_MARKET_WINDOW_NODE_EXCHANGE_BUTTON": "Trade",
    "ISLAND_MARKET_WINDOW_NODE_BLOCK_BY_REPUTATION": "Opens at {0} reputation",
    "ISLAND_MARKET_WINDOW_NODE_BLOCK_BY_TIME": "Back in {0}",
    "ISLAND_UNLOCK_SLOT_COMPLETE_WINDOW_TITLE": "New goods in the market!",
    "ISLAND_UNLOCK_SLOT_COMPLETE_WINDOW_OK_BUTTON": "Great!",
    "ISLAND_TREASURE_KEY_EXCHANGE_WINDOW_TITLE": "Treasure keys",
    "ISLAND_TREASURE_KEY_EXCHANGE_WINDOW_DESC": "Trade your goods for the keys to each island's treasure.",
    "ISLAND_TREASURE_KEY_EXCHANGE_WINDOW_TAB_COUNT": "x{0}",
    "ISLAND_TREASURE_KEY_EXCHANGE_WINDOW_NODE_KEY_COUNT": "x{0}",
    "ISLAND_TREASURE_KEY_EXCHANGE_WINDOW_FLYUP_ISLAND_IS_LOCKED": "{0} is still locked",
    "ISLAND_TREASURE_COLLECTION_WINDOW_TITLE": "{0}",
    "ISLAND_TREASURE_COLLECTION_WINDOW_BONUS_DESC": "{0}",
    "ISLAND_TREASURE_COLLECTION_WINDOW_DESC": "Dig up the island's treasure to find the pieces.",
    "ISLAND_TREASURE_COLLECTION_WINDOW_TAKE_BUTTON": "Take",
    "ISLAND_TREASURE_COLLECTION_WINDOW_SHOW_BUTTON": "Dig",
    "ISLAND_TREASURE_COLLECTION_WINDOW_NODE_COUNT": "{0}/{1}",
    "ISLAND_TREASURE_COLLECTION_WINDOW_PROGRESS_TEXT": "{0} of {1} items",
    "ISLAND_TREASURE_COLLECTION_REWARD_WINDOW_TITLE": "Collection complete!",
    "ISLAND_TREASURE_COLLECTION_REWARD_WINDOW_OK_BUTTON": "Collect",
    "ISLAND_TREASURE_COLLECTION_REWARD_WINDOW_DESC": "{0}",
    "recipe_amber_bowl": "Amber bowl", "recipe_amber_jug": "Amber jug",
    "recipe_breakstone_worktop": "Breakstone worktop", "recipe_granite_worktop": "Granite worktop",
    "recipe_chair": "Pine chair", "recipe_table": "Pine table", "recipe_cart": "Sequoia cart",
    "recipe_wagon": "Sequoia wagon", "recipe_pattern_glass": "Patterned glass", "recipe_glass_statue": "Glass statue",
    "recipe_stained_glass": "Stained glass", "recipe_mosaic_stand_glass": "Mosaic glass stand",
    "UNLOCK_DESCRIPTION_ISLAND_GRANITE": "Grey cliffs and a stonecutter who trades in worktops.",
    "UNLOCK_DESCRIPTION_ISLAND_PINE": "A green island of pine woods and skilled carpenters.",
    "UNLOCK_DESCRIPTION_ISLAND_SEQUOIA": "Giant red trees and the wheelwrights who work them.",
    "UNLOCK_DESCRIPTION_ISLAND_QUARTZ": "Sparkling sands where the glassblowers live.",
    "UNLOCK_DESCRIPTION_ISLAND_OPAL": "The farthest island, famous for its coloured glass.",
}

# What the season events' and the postman's lessons say.
SEASON_TUTORIAL_LABELS = {
    "SEASON_EVENT_TYPE_1_TUTORIAL_WINDOW_STEP_3_DESC": "Tap the season stand to see its prizes.",
    "SEASON_EVENT_TYPE_2_TUTORIAL_WINDOW_STEP_2_DESC": "Tap the season stand to see what it asks for.",
    "SEASON_EVENT_TYPE_3_TUTORIAL_WINDOW_DESC": "A season of tasks has begun! Each one done brings the next.",
    "TUTORIAL_ARCHI_WINDOW_DESC": "Letters for the whole valley! Harvest the crop of the day and earn stamps for my prizes.",
}


# The co-op member actions: the popup's buttons and the questions asked first.
COOP_MEMBER_ACTION_LABELS = {
    "COOP_USER_ACTIONS_WINDOW_VISIT_BUTTON": "Visit farm",
    "COOP_USER_ACTIONS_WINDOW_PROMOTE_BUTTON": "Promote",
    "COOP_USER_ACTIONS_WINDOW_DEMOTE_BUTTON": "Demote",
    "COOP_USER_ACTIONS_WINDOW_KICK_USER_BUTTON": "Remove from co-op",
    "COOP_USER_ACTIONS_WINDOW_RESTRICT_PARTICIPATE_BUTTON": "Bar from race",
    "NOTIFICATION_WINDOW_COOP_WINDOW_MEMBER_PROMOTE_TEXT": "Give this member a higher rank in your co-op?",
    "NOTIFICATION_WINDOW_COOP_WINDOW_MEMBER_DEMOTE_TEXT": "Give this member a lower rank in your co-op?",
    "NOTIFICATION_WINDOW_COOP_WINDOW_MEMBER_REGATTA_PARTICIPATE_TEXT":
        "Keep this member out of the co-op race? Their tasks will not count this week.",
    "NOTIFICATION_WINDOW_CLAN_WINDOW_MEMBER_NODE_KICK": "Remove this member from your co-op?",
}


# The co-op chat's rows: their buttons, the age of a line and the donation panel.
COOP_CHAT_ROW_LABELS = {
    "COOP_CHAT_WINDOW_NODE_DONATE_BUTTON": "Donate",
    "COOP_CHAT_WINDOW_NODE_VISIT_BUTTON": "Visit",
    "COOP_CHAT_WINDOW_NODE_TIME_TEXT": "{0} ago",
    "COOP_WINDOW_REQUEST_LIST_NODE_PROGRESS_TEXT": "{0}/{1}",
    "COOP_WINDOW_REQUEST_LIST_NODE_CANT_MORE_DONATE_MESSAGE": "You can donate {0} items a day",
}


# The co-op window: its tabs, a co-op's header and buttons, the member rows,
# the questions it asks and the trophies tab.
COOP_WINDOW_LABELS = {
    "COOP_WINDOW_TITLE": "Co-op",
    "COOP_WINDOW_TAB_MY_COOP": "My co-op",
    "COOP_WINDOW_TAB_REQUEST": "Requests",
    "COOP_WINDOW_TAB_INBOX": "Inbox",
    "COOP_WINDOW_TAB_SEARCH": "Search",
    "COOP_WINDOW_TAB_CREATE": "Create",
    "COOP_WINDOW_TAB_TROPHIES": "Trophies",
    "COOP_WINDOW_COOP_INFO_STATIC_LANGUAGE_TEXT": "Language:",
    "COOP_WINDOW_COOP_INFO_STATIC_TYPE_TEXT": "Admission:",
    "COOP_WINDOW_COOP_INFO_STATIC_COUNT_TEXT": "Members:",
    "COOP_WINDOW_COOP_INFO_EDIT_BUTTON": "Edit",
    "COOP_WINDOW_COOP_INFO_LEVEL_TEXT": "From level {0}",
    "COOP_WINDOW_COOP_INFO_COUNT_TEXT": "{0}/{1}",
    "COOP_WINDOW_COOP_INFO_JOIN_BUTTON": "Join",
    "COOP_WINDOW_COOP_INFO_REQUEST_BUTTON": "Ask to join",
    "COOP_WINDOW_COOP_INFO_LEAVE_BUTTON": "Leave",
    "COOP_WINDOW_COOP_INFO_REQUEST_DECLINE_BUTTON": "Withdraw request",
    "NOTIFICATION_WINDOW_COOP_WINDOW_REPLACE_REQUEST_TO_JOIN_TO_COOP":
        "You have already asked to join {0}. Ask this co-op instead?",
    "NOTIFICATION_WINDOW_COOP_WINDOW_LEAVE_COOP": "Do you really want to leave your co-op?",
    "COOP_WINDOW_MEMBER_NODE_DONATE_COUNT_TEXT": "Gave today: {0}",
    "COOP_WINDOW_MEMBER_NODE_PARTICIPATE_TEXT_IN_REGATTA": "Sails in the co-op race",
    "COOP_WINDOW_MEMBER_NODE_PARTICIPATE_TEXT_NOT_IN_REGATTA": "Stays ashore this race",
    "COOP_WINDOW_TROPHIES_PANEL_DESC": "Cups your co-op won in the weekly race, league by league",
    "COOP_WINDOW_TROPHIES_PANEL_EMPTY_TEXT": "No cups yet",
}


# The co-op race panel: the points a boat gains, risen over its bubble.
COOP_RACE_LABELS = {
    "UI_OBJECT_FLYUP_TEXT_COOP_EVENT_ADD_POINT": "+{0}",
}


def texts():
    out = dict(LABELS)
    out.update(TUTORIAL_HINT_LABELS)
    out.update(FIRST_RUN_LABELS)
    out.update(FEATURE_TUTORIAL_LABELS)
    out.update(SANCTUARY_TUTORIAL_LABELS)
    out.update(ISLAND_TUTORIAL_LABELS)
    out.update(FARM_NAME_LABELS)
    out.update(FEATURE_INTRO_LABELS)
    out.update(SOCIAL_TUTORIAL_LABELS)
    out.update(FARM_CARE_TUTORIAL_LABELS)
    out.update(COOP_SHIP_HELP_LABELS)
    out.update(PROGRESS_LABELS)
    out.update(VISITOR_LABELS)
    out.update(ISLAND_WINDOW_LABELS)
    out.update(NEWSPAPER_TUTORIAL_LABELS)
    out.update(SEASON_TUTORIAL_LABELS)
    out.update(COOP_MEMBER_ACTION_LABELS)
    out.update(COOP_CHAT_ROW_LABELS)
    out.update(COOP_WINDOW_LABELS)
    out.update(COOP_EVENT_WINDOW_LABELS)
    out.update(COOP_RACE_LABELS)
    out.update(NAMED_IN_CODE_LABELS)
    for name, text in NAMES.items():
        out[name] = text
        if name in SERVER_NAMES:
            out[SERVER_NAMES[name]] = text
    return out


def add_texts(locale: dict):
    for key, text in texts().items():
        locale["locale"].setdefault(key, text)


# The co-op event window: its tabs, the event panel's over text and what its
# panels say until their own features fill them.
COOP_EVENT_WINDOW_LABELS = {
    "COOP_EVENT_WINDOW_TAB_TASK_LIST": "Tasks",
    "COOP_EVENT_WINDOW_TAB_DERBY": "Race",
    "COOP_EVENT_WINDOW_TAB_MILESTONES": "Milestones",
    "COOP_EVENT_WINDOW_TAB_EVENT_LEAGUE": "League",
    "COOP_EVENT_WINDOW_TAB_EVENT_LEADERBOARD": "Leaderboard",
    "COOP_EVENT_WINDOW_EVENT_IS_OVER_TEXT": "The race is over",
    "COOP_EVENT_WINDOW_NO_EVENT_PANEL_NO_EVENT_TEXT": "No race for your co-op right now. Race time: {0}",
    "COOP_EVENT_WINDOW_EVENT_RANKING_REWARD_PANEL_TITLE": "Your co-op's prize",
    "COOP_EVENT_WINDOW_HELP_TITLE": "How the co-op race works",
    "COOP_EVENT_WINDOW_LOADING_TEXT": "Loading the race...",
}


# Texts the client names in its code that no view above covers: the event
# characters' window titles, the avatar window's social option, the missing
# good and bait offers, the co-op race's task hints, the maintenance notice,
# the buildings' upgrade flags and the avatar lesson.
NAMED_IN_CODE_LABELS = {
    "BALLOON_SELLER_WINDOW_TITLE": "Balloon race",
    "POSTMAN_WINDOW_TITLE": "Postman's contest",
    "AVATAR_FROM_FACEBOOK": "Your picture from your social network",
    "BUY_AND_COMPLETE_WINDOW_BUY_BUTTON": "Buy",
    "BUY_RESOURCE_WINDOW_LURE_DESC": "You need more {0} to fish. Buy it now for rubies?",
    "BUY_ISLAND_TREASURE_KEY_WINDOW_DESC": "You need a {0} to dig here. Trade for one at the harbour.",
    "COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_HINT_CATCH_FISH_TEXT": "Catch {0} more: {1}",
    "COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_DESCRIPTION_CATCH_FISH_TEXT": "Catch fish",
    "COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_HINT_COMPLETE_SHIP_ORDERS_TEXT": "Fill {0} more ship orders",
    "COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_DESCRIPTION_COMPLETE_SHIP_ORDERS_TEXT": "Fill ship orders",
    "COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_HINT_MINE_TEXT": "Dig {0} more times in the mine",
    "COOP_EVENT_WINDOW_TASK_DESCRIPTION_MINE_TEXT": "Dig in the mine",
    "COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_HINT_COLLECT_FRUITS_TEXT": "Pick {0} more: {1}",
    "COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_DESCRIPTION_COLLECT_FRUITS_TEXT": "Pick fruit",
    "MAINTENANCE_UI_HEADER_TEXT": "Back soon",
    "MAINTENANCE_UI_DESCRIPTION_TEXT": "The farm is being tidied up. Please try again in a few minutes.",
    "PRODUCTION_UPGRADE_WINDOW_NODE_YELLOW_FLAG_TEXT": "More coins for each good",
    "PRODUCTION_UPGRADE_WINDOW_NODE_VIOLET_FLAG_TEXT": "More experience for each good",
    "PRODUCTION_UPGRADE_WINDOW_NODE_BLUE_FLAG_TEXT": "Goods are ready sooner",
    "TUTORIAL_AVATAR_REACH_LEVEL_WINDOW_CHOOSE_AVATAR_TEXT": "You can choose a new picture for your farm now!",
}
