#!/usr/bin/env python3
"""Writes the game's generated art into assets/art/ (run from anywhere; standard library only).

    python3 tools/art/generate.py

Every folder it owns is emptied first, so a picture it no longer makes does not linger.
"""

import json
import pathlib
import shutil
import sys

sys.dont_write_bytecode = True  # keep the source folder clean

import backgrounds  # noqa: E402 (after the line above on purpose)
import banners  # noqa: E402
import blocks  # noqa: E402
import cosmetics  # noqa: E402
import home  # noqa: E402
import boost  # noqa: E402
import icons  # noqa: E402
import overlays  # noqa: E402
import tournament  # noqa: E402

ART = pathlib.Path(__file__).resolve().parents[2] / "assets" / "art"
# Folders and files of assets/art/ that this generator owns and rewrites.
OWNED_FOLDERS = ["SkinBlocks", "Backgrounds", "cheer text", "mainscreen_setting_piggybank_atlas",
                 "dailyquest_reward_ranking_boost", "tournament atlas", "TextSprites", *overlays.FOLDERS,
                 *boost.FOLDERS, home.FOLDER, tournament.FOLDER, *cosmetics.FOLDERS]
OWNED_FILES = ["coin.svg", "key.svg", "piggy coin.svg"]


class ArtFolder:
    def __init__(self, root):
        self.root = root
        self.count = 0

    def clear(self):
        for folder in OWNED_FOLDERS:
            shutil.rmtree(self.root / folder, ignore_errors=True)
        for name in OWNED_FILES:
            (self.root / name).unlink(missing_ok=True)

    def write(self, path, svg, settings=None):
        """path is the sprite's resource path, without extension; settings go to its sidecar
        (pivot, pixelsPerUnit, border, deferred)."""
        target = self.root / (path + ".svg")
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(svg.text(), encoding="utf-8")
        if settings:
            (self.root / (path + ".json")).write_text(json.dumps(settings) + "\n", encoding="utf-8")
        self.count += 1


def main():
    art = ArtFolder(ART)
    art.clear()
    blocks.write(art)
    backgrounds.write(art)
    banners.write(art)
    icons.write(art)
    overlays.write(art)
    home.write(art)
    boost.write(art)
    tournament.write(art)
    cosmetics.write(art)
    print(f"wrote {art.count} pictures under {ART}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
