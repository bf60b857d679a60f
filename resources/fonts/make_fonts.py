#!/usr/bin/python3
"""Makes the resource bundle's "QV Sans Text" faces from Debian's DejaVu Sans.

The DejaVu licence allows modified copies under a new family name and asks
that its text travel with them: each face gets the new family, style,
PostScript name and weight, keeps its copyright and licence records, and the
licence is written beside the fonts. The outlines stay TrueType; the files
keep the ".otf" names the SDK looks them up by.

Usage: make_fonts.py <dejavu-folder> <output-folder>
Runs with Debian's interpreter (/usr/bin/python3), which has fontTools.
"""

import pathlib
import sys

from fontTools.ttLib import TTFont

FAMILY = "QV Sans Text"

# file name, DejaVu source, style, PostScript name, weight class
FACES = [
    ("QVSansText-Bold.otf", "DejaVuSans-Bold.ttf", "Bold", "QVSansText-Bold", 700),
    ("QVSansText-Medium.otf", "DejaVuSans.ttf", "Medium", "QVSansText-Medium", 500),
    ("QVSansText-SemiBold.otf", "DejaVuSans-Bold.ttf", "SemiBold", "QVSansText-Semibold", 600),
]

COPYRIGHT, LICENCE, LICENCE_URL = 0, 13, 14
KEPT_NAMES = {COPYRIGHT, LICENCE, LICENCE_URL}
LICENCE_FILE = "QVSansText-LICENSE.txt"


def rename(font, style, postscript_name, weight):
    names = font["name"]
    version = names.getDebugName(5) or "Version 1.0"
    names.names = [record for record in names.names if record.nameID in KEPT_NAMES]
    for name_id, text in {
        1: FAMILY,
        2: style,
        3: f"{postscript_name};{version}",
        4: f"{FAMILY} {style}",
        5: version,
        6: postscript_name,
        16: FAMILY,
        17: style,
    }.items():
        names.setName(text, name_id, 3, 1, 0x409)
        names.setName(text, name_id, 1, 0, 0)

    bold = weight >= 700
    os2 = font["OS/2"]
    os2.usWeightClass = weight
    os2.fsSelection = (os2.fsSelection & ~0b1100001) | (0b100000 if bold else 0)
    font["head"].macStyle = 1 if bold else 0


def licence_text(font):
    names = font["name"]
    return f"{FAMILY} is DejaVu Sans renamed.\n\n{names.getDebugName(COPYRIGHT)}\n\n{names.getDebugName(LICENCE)}\n"


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sources, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    output.mkdir(parents=True, exist_ok=True)
    for file_name, source, style, postscript_name, weight in FACES:
        font = TTFont(sources / source, recalcTimestamp=False)
        rename(font, style, postscript_name, weight)
        font.save(output / file_name)
    (output / LICENCE_FILE).write_text(licence_text(font), encoding="utf-8")


if __name__ == "__main__":
    main()
