#!/usr/bin/env python3
"""Packs a world's bundle sources into the bundles the client downloads.

Every folder bundle-src/<sname>/ of the world becomes one bundle, packed with
the built bundletool under the folder the client asks for (the game settings'
"bundles"."url" without its ${BASE_URL}, below files/). The bundle list
endpoints/version.txt is rewritten from bundle-src/bundles.json (section,
sname, url_name, level, tag) and from the packed files (crc, size, version),
and endpoints/dictionary.txt gets every partition bundle's asset names (the
inner paths the client's loaders ask for: source case, no extension, the
check text left out) beside its "wildanimal_zebra" key.

The pictures of the default world are drawn first by draw_pictures.py (simple
shapes of our own) and its sounds made by sound_content.py (synthesised, encoded
with lame), so its bundles carry real content for the renderer and the mixer.

The output is reproducible: packing unchanged sources again changes no byte.
A bundle whose content changed gets the next version, so a client that holds
the old one in its download cache fetches it again.

Usage: pack_bundles.py [--world DIR] [--bundletool PATH] [--check]
  --check  writes nothing; exits 1 and names what re-packing would change.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

import draw_pictures
import sound_content

HERE = Path(__file__).resolve().parent
REPO = HERE.parent.parent.parent

SECTIONS = ("audio", "start", "main", "partition")
# Bundles of the adventure islands: not in version.txt but in
# adventure_bundle_version.txt, each under its row's "island".
ADVENTURE_SECTION = "adventure"
ADVENTURE_PREFIX = "assets/assetsbundleadventures/"
ADVENTURE_LIST = "adventure_bundle_version.txt"
# Where each section's assets sit inside a bundle; the client builds the same paths.
AUDIO_PREFIX = "assets/assetsbundleaudio/"
PARTS_PREFIX = "assets/assetsbundleparts/"
CHECK_TEXT = "textassets/check_bundle"
# The dictionary key the client's loading chain insists on.
REQUIRED_DICTIONARY_KEY = "wildanimal_zebra"
# Kept in step with engine::AssetDecoder; bundletool's own listing is compared
# with what this script finds, so a drift stops the script rather than the client.
ASSET_EXTENSIONS = {".png", ".jpg", ".jpeg", ".txt", ".json", ".bytes", ".xml", ".csv", ".html", ".htm", ".yaml",
                    ".fnt", ".asset", ".anim", ".prefab", ".mp3", ".ogg", ".wav"}
SIDE_SUFFIXES = (".sprite.json", ".atlas.json", ".audio.json")
# A scene bundle holds scenes only (bundletool makes a scene of each such
# file); the client opens it without a check text.
SCENE_EXTENSION = ".scene"


class PackError(Exception):
    pass


def find_bundletool() -> Path:
    candidates = []
    if os.environ.get("FARM_BINARY_DIR"):
        candidates.append(Path(os.environ["FARM_BINARY_DIR"]))
    candidates.append(REPO / "build" / "default")
    candidates.extend(sorted((REPO / "build").glob("*")))
    for build in candidates:
        tool = build / "tools" / "bundletool" / "bundletool"
        if tool.is_file() and os.access(tool, os.X_OK):
            return tool
    raise PackError("no built bundletool found; build the target bundletool or pass --bundletool")


def load_json(path: Path):
    try:
        with path.open(encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as error:
        raise PackError(f"{path}: {error}") from error


def asset_base_path(world: Path) -> str:
    """The asset base URL of the world's game settings, as a path below files/."""
    url = load_json(world / "endpoints" / "game_settings.php").get("bundles", {}).get("url", "")
    if not url.startswith("${BASE_URL}/"):
        raise PackError('game_settings.php: "bundles"."url" must start with ${BASE_URL}/')
    path = url[len("${BASE_URL}/"):].strip("/")
    if any(part in ("", ".", "..") for part in path.split("/")):
        raise PackError(f"game_settings.php: unusable asset path {path!r}")
    return path


def read_table(world: Path):
    src = world / "bundle-src"
    table = load_json(src / "bundles.json").get("bundles", [])
    seen = set()
    for row in table:
        sname, section = row.get("sname"), row.get("section")
        if not sname or (section not in SECTIONS and section != ADVENTURE_SECTION):
            raise PackError(f"bundles.json: bad row {row}")
        if section == ADVENTURE_SECTION and not row.get("island"):
            raise PackError(f"bundles.json: adventure bundle {sname} names no island")
        if sname in seen:
            raise PackError(f"bundles.json: {sname} listed twice")
        if not (src / sname).is_dir():
            raise PackError(f"bundles.json: no folder bundle-src/{sname}")
        seen.add(sname)
    if sum(1 for row in table if row["section"] == "audio") > 1:
        raise PackError("bundles.json: more than one audio bundle")
    unlisted = sorted(p.name for p in src.iterdir() if p.is_dir() and p.name not in seen)
    if unlisted:
        raise PackError(f"bundles.json does not list the folders {unlisted}")
    return table


def prefix_of(row) -> str:
    if row["section"] == ADVENTURE_SECTION:
        return f"{ADVENTURE_PREFIX}{row['sname']}/"
    if row["section"] == "audio":
        return AUDIO_PREFIX
    if row["section"] == "partition":
        return f"{PARTS_PREFIX}partition/{row['sname']}/"
    return f"{PARTS_PREFIX}{row['sname']}/"


def file_name_of(row) -> str:
    return row.get("url_name") or "assetsbundle" + row["sname"]


def source_assets(folder: Path):
    """Inner path (source case, no extension) -> relative file, for every asset file."""
    names = {}
    for file in sorted(folder.rglob("*")):
        if not file.is_file() or file.is_symlink():
            continue
        lower = file.name.lower()
        if lower.endswith(SIDE_SUFFIXES) or file.suffix.lower() == SCENE_EXTENSION:
            continue
        if file.suffix.lower() not in ASSET_EXTENSIONS:
            raise PackError(f"{file}: not an asset file (bundletool would skip it)")
        relative = file.relative_to(folder).as_posix()
        names[relative[: -len(file.suffix)]] = relative
    return names


def run_pack(tool: Path, folder: Path, out: Path, name: str, version: int, prefix: str) -> int:
    done = subprocess.run([str(tool), "pack", str(folder), str(out), "--name", name, "--version", str(version),
                           "--prefix", prefix], capture_output=True, text=True)
    if done.returncode != 0 or done.stderr.strip():
        raise PackError(f"bundletool pack {folder.name}: {done.stderr.strip() or done.stdout.strip()}")
    printed = int(done.stdout.rsplit("crc", 1)[1].strip())
    actual = zlib.crc32(out.read_bytes()) & 0xFFFFFFFF
    if printed != actual:
        raise PackError(f"bundletool printed crc {printed} for {out.name}, the file has {actual}")
    return actual


def listed_assets(tool: Path, bundle: Path):
    done = subprocess.run([str(tool), "list", str(bundle)], capture_output=True, text=True)
    if done.returncode != 0:
        raise PackError(f"bundletool list {bundle.name}: {done.stderr.strip()}")
    return [line[len("asset "):] for line in done.stdout.splitlines() if line.startswith("asset ")]


def pack_one(tool: Path, world: Path, row, old, scratch: Path):
    """Packs one bundle; gives (entry, bytes, dictionary names)."""
    folder = world / "bundle-src" / row["sname"]
    prefix = prefix_of(row)
    name = "assetsbundle" + row["sname"]
    out = scratch / file_name_of(row)
    version = int(old.get("version") or 1)
    crc = run_pack(tool, folder, out, name, version, prefix)
    if old and int(old.get("crc") or 0) not in (0, crc):
        version += 1  # new content: a new version, so cached copies are replaced
        crc = run_pack(tool, folder, out, name, version, prefix)

    sources = source_assets(folder)
    inner = {(prefix + relative).lower(): path for path, relative in sources.items()}
    listed = listed_assets(tool, out)
    if sorted(listed) != sorted(inner):
        raise PackError(f"{row['sname']}: bundletool packed {sorted(listed)}, the sources hold {sorted(inner)}")
    scenes = sorted(folder.rglob("*" + SCENE_EXTENSION))
    if scenes and listed:
        raise PackError(f"{row['sname']}: a bundle holds assets or scenes, not both")
    if not scenes and (prefix + CHECK_TEXT + ".txt") not in listed:
        raise PackError(f"{row['sname']}: no {CHECK_TEXT}.txt, the client refuses the bundle")

    entry = {"sname": row["sname"]}
    if row.get("url_name"):
        entry["url_name"] = row["url_name"]
    data = out.read_bytes()
    entry.update({"version": version, "crc": crc, "size": len(data)})
    for key in ("level", "tag"):
        if key in row:
            entry[key] = row[key]
    names = [inner[path] for path in listed if inner[path].lower() != CHECK_TEXT]
    return entry, data, names


def render_list(entries) -> str:
    lines = ["{"]
    parts = []
    for section in SECTIONS:
        if section == "audio":
            if entries["audio"]:
                parts.append(f'  "audio": {json.dumps(entries["audio"][0])}')
            continue
        rows = ",\n".join("    " + json.dumps(e) for e in entries[section])
        parts.append(f'  "{section}": [\n{rows}\n  ]' if rows else f'  "{section}": []')
    lines.append(",\n".join(parts))
    lines.append("}")
    return "\n".join(lines) + "\n"


def render_adventure_list(old: dict, entries: dict) -> str:
    """The island list with each island's bundles; islands the file names
    without bundles here keep what they had."""
    out = dict(old)
    for island, rows in entries.items():
        kept = out.get(island) if isinstance(out.get(island), dict) else {}
        out[island] = {"version": kept.get("version", 1), "list": rows}
    lines = [f"  {json.dumps(k)}: {json.dumps(v)}" for k, v in out.items()]
    return "{\n" + ",\n".join(lines) + "\n}\n"


def render_dictionary(names_by_bundle) -> str:
    keys = [REQUIRED_DICTIONARY_KEY] + sorted(k for k in names_by_bundle if k != REQUIRED_DICTIONARY_KEY)
    rows = [f"  {json.dumps(k)}: {json.dumps(names_by_bundle.get(k, []))}" for k in keys]
    return "{\n" + ",\n".join(rows) + "\n}\n"


def pack_world(world: Path, tool: Path, check: bool) -> list:
    default = world == (HERE / "default").resolve()
    drawn = draw_pictures.draw_world(world, check) if default else []
    if default:
        try:
            drawn += sound_content.write_world(world, check)
        except RuntimeError as error:
            raise PackError(str(error)) from error
    if check and drawn:
        return drawn
    table = read_table(world)
    out_dir = world / "files" / asset_base_path(world)
    old_list = load_json(world / "endpoints" / "version.txt")
    old_entries = {}
    for section in SECTIONS:
        value = old_list.get(section)
        for entry in ([value] if isinstance(value, dict) else value or []):
            if isinstance(entry, dict) and entry.get("sname"):
                old_entries[entry["sname"]] = entry

    old_adventure = {}
    adventure_path = world / "endpoints" / ADVENTURE_LIST
    if adventure_path.is_file():
        old_adventure = load_json(adventure_path)
        for value in old_adventure.values():
            for entry in (value.get("list") or []) if isinstance(value, dict) else []:
                if isinstance(entry, dict) and entry.get("sname"):
                    old_entries[entry["sname"]] = entry

    entries = {section: [] for section in SECTIONS}
    adventure_entries = {}
    files = {}
    dictionary = {}
    with tempfile.TemporaryDirectory() as scratch:
        for row in table:
            entry, data, names = pack_one(tool, world, row, old_entries.get(row["sname"], {}), Path(scratch))
            if row["section"] == ADVENTURE_SECTION:
                adventure_entries.setdefault(row["island"], []).append(entry)
            else:
                entries[row["section"]].append(entry)
            files[file_name_of(row)] = data
            if row["section"] == "partition":
                dictionary[row["sname"]] = names

    outputs = {world / "endpoints" / "version.txt": render_list(entries).encode(),
               world / "endpoints" / "dictionary.txt": render_dictionary(dictionary).encode()}
    if adventure_entries:
        outputs[adventure_path] = render_adventure_list(old_adventure, adventure_entries).encode()
    for name, data in files.items():
        outputs[out_dir / name] = data
    stale = sorted(p for p in out_dir.glob("*") if p not in outputs) if out_dir.is_dir() else []

    changed = [p for p, data in outputs.items() if not p.is_file() or p.read_bytes() != data] + stale
    if check:
        return changed
    for path, data in outputs.items():
        if path in changed:
            path.parent.mkdir(parents=True, exist_ok=True)
            temp = path.with_name(path.name + ".tmp")
            temp.write_bytes(data)
            temp.replace(path)
    for path in stale:
        shutil.rmtree(path) if path.is_dir() else path.unlink()
    return drawn + changed


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--world", type=Path, default=HERE / "default", help="world folder (default: the default world)")
    parser.add_argument("--bundletool", type=Path, help="the built bundletool (default: found under build/)")
    parser.add_argument("--check", action="store_true", help="write nothing, fail when re-packing would change a file")
    args = parser.parse_args()
    try:
        tool = args.bundletool or find_bundletool()
        changed = pack_world(args.world.resolve(), tool.resolve(), args.check)
    except PackError as error:
        print(f"pack_bundles: {error}", file=sys.stderr)
        return 2
    for path in changed:
        print(("out of date: " if args.check else "written: ") + os.path.relpath(path))
    if args.check and changed:
        print("pack_bundles: the world's bundles do not match bundle-src; run tools/testserver/worlds/pack_bundles.py",
              file=sys.stderr)
        return 1
    if not changed:
        print("pack_bundles: nothing to change")
    return 0


if __name__ == "__main__":
    sys.exit(main())
