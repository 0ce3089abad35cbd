"""A second workshop of the default adventure, one that waits in the east
end's hidden-object area: it is placed only once the plateau's fog clears,
after the save was read, and so shows that the runs paid in a building of a
hidden area come back with it on the next trip.

It makes ropes only, two at a time; its template is listed among the hidden
templates so that the area keeps it until it opens. It shows the main
workshop's mended looks, idle and at work.
"""

import adventure_production_content

WORKSHOP = "workshop_east"
# A sub-tile of the east area that no other object takes and that is not one
# of its safe sub-tiles.
WORKSHOP_SPOT = [13.5, 2.0]
SLOTS = 2
# It looks like the main workshop, mended and at work: the pictures drawn
# for that one, which every island's objects atlas carries.
REPAIRED_PICTURE = "adv_workshop_repaired"
PRODUCTION_PICTURE = "adv_workshop_production"


def templates():
    rope = next(r for r in adventure_production_content.recipes()
                if r["id"] == adventure_production_content.RECIPE_ROPE)
    return [{"id": WORKSHOP, "type": 4, "label": "East workshop", "state": "repaired",
             "craft_slots_amount": SLOTS, "craft_products_list": [rope],
             "states": {
                 "repaired": {"sprite": REPAIRED_PICTURE, "next": ""},
                 "production": {"sprite": PRODUCTION_PICTURE, "next": ""},
             }}]


def objects():
    return [{"id": f"{WORKSHOP}_1", "template": WORKSHOP, "position": list(WORKSHOP_SPOT), "rotation": False}]


HIDDEN_TEMPLATES = [WORKSHOP]
