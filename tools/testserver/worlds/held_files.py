"""The world's answer files as the content scripts hold them while they
write the world: each is read once, on first use, and every later part
changes that same document, which farm_content.py writes out at the end."""
from pathlib import Path

LOCALE = "commands/Settings/locale.json"


def held(world: Path, files: dict, load, relative: str):
    """The document of the world's file `relative`, read into `files` on first use."""
    path = world / relative
    if path not in files:
        files[path] = load(path)
    return files[path]


def held_texts(world: Path, files: dict, load) -> dict:
    """The world's texts (Settings/locale's "locale"), key to text."""
    return held(world, files, load, LOCALE)["locale"]
