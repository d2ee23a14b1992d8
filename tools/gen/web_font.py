"""The browser's copy of the game's font: only the characters its text renderer can be asked for.

    web_font.py FONT OUTPUT

The renderer reads every byte of a text as a Latin-1 character, so U+0000 to U+00FF is all it can
ask for. Hinting, every layout feature and the .notdef box stay as they are, and the name table
keeps the font's copyright and licence. The browser's renderer shapes nothing: it kerns by the
legacy 'kern' table, which the subset leaves out, as the desktop's shaper does not kern this font
either; and it would draw the soft hyphen (U+00AD), which the desktop's shaper hides, so that glyph
becomes an empty one without advance. The output is the same bytes from build to build.
"""
import sys

from fontTools import subset
from fontTools.ttLib.tables._g_l_y_f import Glyph


def main(source, output):
    options = subset.Options()
    options.layout_features = ["*"]
    options.notdef_outline = True
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.name_legacy = True
    options.drop_tables += ["FFTM", "kern"]
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=range(0x00, 0x100))
    subsetter.subset(font)

    soft_hyphen = font.getBestCmap().get(0xAD)
    if soft_hyphen is not None:
        font["glyf"][soft_hyphen] = Glyph()
        font["hmtx"][soft_hyphen] = (0, 0)
    subset.save_font(font, output, options)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: web_font.py FONT OUTPUT")
    main(sys.argv[1], sys.argv[2])
