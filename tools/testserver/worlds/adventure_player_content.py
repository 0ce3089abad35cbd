"""The island's walking character: its clips in every island's main bundle
("Animations/adventure_character_ben/<id>"), which replace the slots of the
client's animator by name. The work sounds ("anim_axe", "anim_pick",
"anim_shovel") are drawn with the world's other sounds in sound_content.py.

Only the height and the tilt move: the character's width carries its facing
(mirrored to the left) and its place is the walk's.
"""
import json

CHARACTER = "adventure_character_ben"


def _keys(*points):
    return [{"time": t, "value": v, "in": 0, "out": 0} for t, v in points]


def _bob(length, low, high):
    return [{"path": "", "property": "localScale.y",
             "keys": _keys((0, 1.0), (length * 0.25, low), (length * 0.5, 1.0), (length * 0.75, high), (length, 1.0))}]


def character_clips():
    """id -> clip. The work clips are one swing each: the client plays one
    per 50 energy spent, up to three."""
    return {
        "idle": {"length": 2.0, "loop": True, "curves": [
            {"path": "", "property": "localScale.y", "keys": _keys((0, 1.0), (1.0, 1.02), (2.0, 1.0))}]},
        "breathe": {"length": 1.0, "loop": False, "curves": [
            {"path": "", "property": "localScale.y", "keys": _keys((0, 1.0), (0.5, 1.05), (1.0, 1.0))}]},
        "walkfront": {"length": 0.4, "loop": True, "curves": _bob(0.4, 0.95, 1.03)},
        "walkback": {"length": 0.4, "loop": True, "curves": _bob(0.4, 0.96, 1.02)},
        # A swing at the tree: back, then hard forward.
        "axe": {"length": 0.6, "loop": False, "curves": [
            {"path": "", "property": "localEulerAngles.z", "keys": _keys((0, 0), (0.25, 10), (0.4, -14), (0.6, 0))}]},
        # A blow at the stone: a short lean and a drop.
        "pick": {"length": 0.7, "loop": False, "curves": [
            {"path": "", "property": "localEulerAngles.z", "keys": _keys((0, 0), (0.3, 6), (0.45, -10), (0.7, 0))},
            {"path": "", "property": "localScale.y", "keys": _keys((0, 1.0), (0.45, 0.92), (0.7, 1.0))}]},
        # Digging: down, then a lift.
        "shovel": {"length": 0.8, "loop": False, "curves": [
            {"path": "", "property": "localScale.y", "keys": _keys((0, 1.0), (0.35, 0.88), (0.6, 1.04), (0.8, 1.0))},
            {"path": "", "property": "localEulerAngles.z", "keys": _keys((0, 0), (0.35, -8), (0.8, 0))}]},
    }


def main_bundle_files() -> dict:
    """The character's clips, by inner path, in every island's main bundle."""
    return {f"Animations/{CHARACTER}/{name}.anim": (json.dumps(clip) + "\n").encode()
            for name, clip in character_clips().items()}


if __name__ == "__main__":
    print(json.dumps(character_clips(), indent=1))
