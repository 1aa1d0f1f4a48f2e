#!/usr/bin/env python3
"""Takes the README's picture of the town in tiles: a new character's first screen in the
window (SDL's dummy video driver, so no display is needed), with the 16x16 tiles in big tiles,
saved by the program's --screenshot and written as a PNG with Pillow.

Usage: tools/tiles/town_picture.py [--program build/release/cryptward] [--out town-tiles.png]
"""
import argparse
import os
import subprocess
import sys
import tempfile

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", default=os.path.join(ROOT, "build", "release", "cryptward"))
    parser.add_argument("--out", default=os.path.join(ROOT, "town-tiles.png"))
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as home:
        with open(os.path.join(home, "settings.ini"), "w") as f:
            f.write("[Cryptward]\nGraphics=2\nBigtile=1\n")
        keys = os.path.join(home, "keys.txt")
        with open(keys, "w") as f:
            f.write("\\<new>aaaaa\\r\\rq\\e")
        shot = os.path.join(home, "shot.bmp")
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_RENDER_DRIVER="software",
                   CRYPTWARD_HOME=home, CRYPTWARD_LIB=os.path.join(ROOT, "lib"))
        subprocess.run([args.program, "--keys", keys, "--screenshot", shot], env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not os.path.exists(shot):
            sys.exit("the program wrote no screenshot")
        Image.open(shot).convert("P", palette=Image.ADAPTIVE, colors=64).save(args.out, optimize=True)


if __name__ == "__main__":
    main()
