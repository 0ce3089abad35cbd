"""The default adventure's energy objects (template type 1) that the walking
character works at: a birch felled with the axe (10 energy, to a stump), a
rock broken with the pick (60, gone once paid) and a sand mound dug away with
the shovel (120, gone once paid). Each names the work clip the character
plays ("character_animation") and the side it stands on
("character_work_position"); each gives island rewards when cleared.

The rock and the mound stand north of the start, on land sub-tiles of the
row where the start's first look through the fog ends (between the crate,
the palms and the berry bush): reachable with no fog to clear first, and the
look reaches as far as it did without them, since the look's last row is
uncovered whatever stands on it and an object inside the look would cut it
short. The birch stands farther north, in the open ground by the shore the
island opens with (between the log pile and the big stone), where its
height shows above the fog. No other entry of the map takes them. A second
birch stands 0.34 from the first, on the next sub-tile (two objects never
share one: a tap there could reach either), so the first one's bubble shows
a neighbour's beside it.

`templates()` and `objects()` are added to the island's map by
adventure_map_content; `adventure_pictures` adds the pictures to every
island's objects atlas (adventure_bundles_content.PROVIDERS).
"""

ISLANDS = None  # every island shares the default adventure
OBJECTS_ATLAS = "adventure_objects"

BIRCH = "tree_birch"
ROCK = "rock_grey"
MOUND = "mound_sand"
NEEDS = {BIRCH: 10, ROCK: 60, MOUND: 120}


def templates():
    """The energy templates, one for each work clip."""
    return [
        {"id": BIRCH, "type": 1, "label": "Birch", "state": "standing",
         "character_animation": "axe", "character_work_position": "R",
         "states": {
             "standing": {"sprite": "adv_tree_birch", "next": "stump", "energy": NEEDS[BIRCH],
                          "can_be_bombed": True,
                          "reward": [{"sname": "xp", "amount": 3}, {"sname": "coins", "amount": 5}],
                          "fire_events": [["remove", BIRCH, 1]]},
             "stump": {"sprite": "adv_tree_birch_stump"}}},
        {"id": ROCK, "type": 1, "label": "Grey rock", "state": "whole",
         "character_animation": "pick", "character_work_position": "L",
         "states": {
             "whole": {"sprite": "adv_rock_grey", "next_state_is_removed": True, "energy": NEEDS[ROCK],
                       "can_be_bombed": True,
                       "reward": [{"sname": "xp", "amount": 12}, {"sname": "coins", "amount": 20}],
                       "fire_events": [["remove", ROCK, 1]]}}},
        {"id": MOUND, "type": 1, "label": "Sand mound", "state": "heap",
         "character_animation": "shovel", "character_work_position": "R",
         "states": {
             "heap": {"sprite": "adv_mound_sand", "next_state_is_removed": True, "energy": NEEDS[MOUND],
                      "reward": [{"sname": "xp", "amount": 25}, {"sname": "coins", "amount": 40}],
                      "fire_events": [["remove", MOUND, 1]]}}},
    ]


# Sub-tile centres by template: the rock and the mound on the row where
# the start's look ends, the birch in the open ground north of it.
POSITIONS = {BIRCH: [-1.0, 7.25], ROCK: [-1.0, 3.75], MOUND: [1.0, 3.75]}


def objects():
    """The entries, in map order."""
    entries = []
    for template in (BIRCH, ROCK, MOUND):
        entries.append({"id": f"{template}_1", "template": template, "position": list(POSITIONS[template]),
                        "rotation": False})
    if entries:
        x, y = entries[0]["position"]
        # In the left quarter of the ground cell east of the first one's
        # (its points left of the cell's diagonals), near enough for a
        # neighbour's bubble (0.1 to 0.5 away).
        entries.append({"id": f"{BIRCH}_2", "template": BIRCH, "position": [round(x + 0.3, 3), round(y - 0.15, 3)],
                        "rotation": True})
    return entries


# --- pictures -------------------------------------------------------------------------------------

def _pictures(C):
    shadow = (0, 0, 0, 60)
    bark = (232, 228, 214, 255)
    bark_mark = (60, 60, 60, 255)
    pics = {}

    c = C(40, 84)
    c.ellipse(20, 80, 13, 3, shadow)
    c.rect(17, 36, 6, 44, bark)
    for y in (44, 55, 66, 74):
        c.rect(17, y, 3, 2, bark_mark)
    c.ellipse(20, 26, 17, 22, (120, 180, 70, 255))
    c.ellipse(14, 20, 9, 10, (150, 205, 90, 255))
    pics["adv_tree_birch"] = c

    c = C(30, 22)
    c.ellipse(15, 18, 12, 3, shadow)
    c.rect(9, 8, 12, 10, bark)
    c.ellipse(15, 8, 6, 2, (200, 170, 120, 255))
    pics["adv_tree_birch_stump"] = c

    c = C(48, 38)
    c.ellipse(24, 34, 20, 4, shadow)
    c.polygon([(4, 33), (10, 12), (24, 4), (38, 10), (45, 33)], (128, 128, 136, 255))
    c.polygon([(12, 14), (24, 6), (30, 10), (18, 18)], (168, 168, 176, 255))
    pics["adv_rock_grey"] = c

    c = C(56, 30)
    c.ellipse(28, 26, 25, 4, shadow)
    c.ellipse(28, 20, 25, 10, (214, 186, 120, 255))
    c.ellipse(24, 15, 14, 6, (236, 210, 150, 255))
    pics["adv_mound_sand"] = c
    return pics


def adventure_pictures(canvas_class):
    """Adds the pictures of these templates to every island's objects atlas."""
    from adventure_bundles_content import add_pictures
    add_pictures(ISLANDS, OBJECTS_ATLAS, _pictures(canvas_class))
