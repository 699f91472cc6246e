"""The phonetic font: DejaVu Sans Condensed cut down to ASCII, with each byte of the code set
drawn as its IPA symbol. The condensed face keeps two-letter symbols at 30 points inside their
50 px buttons. The licence of the Bitstream Vera and Arev glyphs lets a modified font be
shipped under another name; their notices stay in the font's name table."""
import pathlib

from fontTools import subset
from fontTools.ttLib import TTFont

from disctext import CODE_SET

FAMILY = "DFPhonetic"
SOURCE_FONT = pathlib.Path("/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf")
VERSION = "Version 1.0"


def make_font(path, source=SOURCE_FONT):
    font = TTFont(str(source))
    cmap = font.getBestCmap()
    ipa = {ord(c): ord(s) for c, s in CODE_SET.items()}
    # The IPA code points stay too, so a page written in Unicode reads the same.
    mapping = {cp: cmap[ipa.get(cp, cp)] for cp in range(0x20, 0x7F)}
    mapping.update({cp: cmap[cp] for cp in ipa.values()})
    mapping[0xA0] = cmap[0x20]

    options = subset.Options()
    options.name_IDs = [0, 13, 14]  # copyright and licence notices; the rest is written below
    options.name_languages = ["*"]
    options.layout_features = ["kern"]
    options.notdef_outline = True
    options.glyph_names = True
    options.drop_tables += ["MATH", "FFTM"]
    sub = subset.Subsetter(options)
    sub.populate(glyphs=sorted(set(mapping.values())))
    sub.subset(font)

    for table in font["cmap"].tables:
        if table.isUnicode():
            table.cmap = dict(mapping)
    font["cmap"].tables = [t for t in font["cmap"].tables if t.isUnicode() or t.platformID == 1]
    for table in font["cmap"].tables:
        if table.platformID == 1:  # Macintosh Roman: ASCII only
            table.cmap = {cp: g for cp, g in mapping.items() if cp < 0x80}

    name = font["name"]
    unique = f"{FAMILY} {VERSION}"
    for nid, text in [(1, FAMILY), (2, "Regular"), (3, unique), (4, FAMILY), (5, VERSION),
                      (6, FAMILY), (10, "Phonetic symbols on ASCII bytes, made from the glyphs of "
                                       "DejaVu Sans Condensed; see the licence.")]:
        name.setName(text, nid, 3, 1, 0x409)
    name.names = [n for n in name.names if n.nameID not in (16, 17)]
    font["head"].fontRevision = 1.0
    os2 = font["OS/2"]
    os2.achVendID = "NONE"
    os2.usFirstCharIndex = 0x20
    os2.usLastCharIndex = max(mapping)
    font.save(str(path))
