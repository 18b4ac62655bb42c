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
         "dublorex.cur"]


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
        subprocess.run([sys.executable, os.path.join(top, "tools", "make_resources.py"),
                        "--out", out], check=True)
        different = [name for name in FILES
                     if not filecmp.cmp(os.path.join(out, name), os.path.join(top, "res", name),
                                        shallow=False)]
        extra = sorted(set(os.listdir(out)) - set(FILES))
    if different or extra:
        print("differ from res/: %s; not expected: %s" % (different, extra))
        return 1
    print("all %d files reproduced byte for byte" % len(FILES))
    return 0


if __name__ == "__main__":
    sys.exit(main())
