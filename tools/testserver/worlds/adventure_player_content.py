"""The island's walking character: its clips in every island's main bundle
("Animations/adventure_character_ben/<id>"), which replace the slots of the
client's animator by name. The work sounds ("anim_axe", "anim_pick",
"anim_shovel") are drawn with the world's other sounds in sound_content.py
and go into every island's main bundle too ("Audio/<name>", listed in the
asset data's "audioData"): off the farm the client hears only the island's
own sounds.

Only the height and the tilt move: the character's width carries its facing
(mirrored to the left) and its place is the walk's.
"""
import functools
import json

CHARACTER = "adventure_character_ben"
# The sounds looped while the character works, by its work clip.
WORK_SOUNDS = ("anim_axe", "anim_pick", "anim_shovel")
AUDIO_FOLDER = "Audio"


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


@functools.lru_cache(maxsize=1)
def _work_sound_files() -> tuple:
    """The work sounds as the farm's audio bundle has them: the same samples,
    encoding and side file."""
    import sound_content
    sounds = sound_content.all_sounds()
    files = []
    for name in WORK_SOUNDS:
        samples, kbps = sounds[name]
        files.append((f"{AUDIO_FOLDER}/{name}.mp3", sound_content.mp3(samples, kbps)))
        files.append((f"{AUDIO_FOLDER}/{name}.audio.json", sound_content.side(samples)))
    return tuple(files)


def audio_data() -> list:
    """The asset data's "audioData": the work sounds, by inner path."""
    return [f"{AUDIO_FOLDER}/{name}" for name in WORK_SOUNDS]


def main_bundle_files() -> dict:
    """The character's clips and work sounds, by inner path, in every
    island's main bundle."""
    out = {f"Animations/{CHARACTER}/{name}.anim": (json.dumps(clip) + "\n").encode()
           for name, clip in character_clips().items()}
    out.update(dict(_work_sound_files()))
    return out


if __name__ == "__main__":
    print(json.dumps(character_clips(), indent=1))
