"""Runs the picture generator into a fresh folder and compares every file with the committed one.

Exit status 77 (skipped) when the font the logo is lettered in is missing or is another version
of it than the committed logo was made from.
"""

import filecmp
import hashlib
import os
import subprocess
import sys
import tempfile

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"
FONT_SHA256 = "e2fd85eba2de65ac270d1cdb1685e252eb827f600850cf62af2d20c41b22e945"
FILES = ["tile.bmp", "check.bmp", "cross.bmp", "logo.bmp", "banner.bmp", "dublorex.ico",
         "dublorex.cur", "dublorex-sizes.ico"]
ICONS = ["dublorex-%d.png" % size for size in (16, 24, 32, 48, 64, 128, 256)]


def differing(made, committed, names):
    """Those of `names` whose file in `made` is missing or differs from the one in `committed`,
    and the files in `made` that are not among `names`."""
    different = [name for name in names
                 if not os.path.exists(os.path.join(made, name)) or
                 not filecmp.cmp(os.path.join(made, name), os.path.join(committed, name),
                                 shallow=False)]
    extra = sorted(set(os.listdir(made)) - set(names))
    return different, extra


def main():
    top = sys.argv[1]
    if not os.path.exists(FONT):
        print("skipped: %s is not installed" % FONT)
        return 77
    with open(FONT, "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    if digest != FONT_SHA256:
        print("skipped: %s is another version (sha256 %s)" % (FONT, digest))
        return 77
    with tempfile.TemporaryDirectory() as out:
        resources, icons = os.path.join(out, "res"), os.path.join(out, "icons")
        subprocess.run([sys.executable, os.path.join(top, "tools", "make_resources.py"),
                        "--out", resources, "--icons", icons], check=True)
        different, extra = differing(resources, os.path.join(top, "res"), FILES)
        different_icons, extra_icons = differing(icons, os.path.join(top, "dist", "icons"), ICONS)
    if different or extra or different_icons or extra_icons:
        print("differ from res/: %s; not expected: %s" % (different, extra))
        print("differ from dist/icons/: %s; not expected: %s" % (different_icons, extra_icons))
        return 1
    print("all %d files reproduced byte for byte" % (len(FILES) + len(ICONS)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
