#!/usr/bin/env python3
"""Writes the fuzzers' seed files: small crafted pictures, palettes, world files and replay
scripts, plus the game's own small files copied from a data folder. Run once by hand:
    fuzz/make_corpus.py build/data
The seeds are kept in fuzz/corpus/<harness>/; what a fuzzer finds later goes to its own
working corpus, not here."""
import os
import shutil
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def bmp(width, height, bits, rows, info_bytes=40, compression=0, colours=0, masks=None,
        palette=None):
    """Rows are unpadded byte strings, top row first; height < 0 stores them top row first."""
    row_bytes = (width * bits + 31) // 32 * 4
    count = abs(height)
    stored = rows if height < 0 else list(reversed(rows))
    data = b"".join(r.ljust(row_bytes, b"\xcc") for r in stored)
    pal = b""
    if bits == 8:
        n = colours or 256
        pal = palette or b"".join(bytes((i * 7 % 256, i * 3 % 256, i * 5 % 256, 0)) for i in range(n))
    extra = b""
    if masks and info_bytes == 40:
        extra = struct.pack("<3I", *masks)
    offset = 14 + info_bytes + len(extra) + len(pal)
    info = struct.pack("<IiiHHIIiiII", info_bytes, width, height, 1, bits, compression,
                       len(data), 2835, 2835, colours, 0)
    if info_bytes > 40:
        m = masks or (0, 0, 0)
        info += struct.pack("<3I", *m)
        info = info.ljust(info_bytes, b"\0")
    head = struct.pack("<HIHHI", 0x4D42, offset + len(data), 0, 0, offset)
    assert count == len(rows)
    return head + info + extra + pal + data


def rle8_bmp(width, height, stream, colours=16):
    """An 8-bit run-length coded picture (bottom row first) holding the stream as given."""
    pal = b"".join(bytes((i * 7 % 256, i * 3 % 256, i * 5 % 256, 0)) for i in range(colours))
    offset = 14 + 40 + len(pal)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 1, len(stream), 2835, 2835,
                       colours, 0)
    head = struct.pack("<HIHHI", 0x4D42, offset + len(stream), 0, 0, offset)
    return head + info + pal + stream


def write(harness, name, content):
    folder = os.path.join(HERE, "corpus", harness)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(content if isinstance(content, bytes) else content.encode())


def pictures():
    write("bitmap", "8bit-padded-5x3", bmp(5, 3, 8, [bytes(range(i, i + 5)) for i in range(3)],
                                           colours=8))
    write("bitmap", "8bit-topdown-short-palette", bmp(3, -2, 8, [b"\0\1\2", b"\2\1\0"], colours=2))
    write("bitmap", "8bit-sheet-2-cells", bmp(7, 4, 8, [b"\xff" * 7, b"\xff\1\2\xff\3\4\xff",
                                                        b"\xff\5\6\xff\7\x08\xff", b"\xff" * 7],
                                              colours=9))
    # Runs, literals of odd length, a delta, line ends and an early end of bitmap.
    write("bitmap", "8bit-rle-6x5", rle8_bmp(6, 5, bytes((3, 7, 0, 3, 1, 2, 3, 0, 0, 0,
                                                          2, 9, 0, 2, 2, 1, 2, 5, 0, 0,
                                                          1, 4, 0, 1))))
    write("bitmap", "16bit-padded-3x2", bmp(3, 2, 16, [b"\x1f\x00\xe0\x03\x00\x7c"] * 2))
    write("bitmap", "16bit-bitfields-555", bmp(2, 2, 16, [b"\x1f\x00\xe0\x03"] * 2, compression=3,
                                               masks=(0x7C00, 0x03E0, 0x001F)))
    write("bitmap", "16bit-v4-header", bmp(2, -2, 16, [b"\x00\x7c\xff\x7f"] * 2, info_bytes=108,
                                           compression=3, masks=(0x7C00, 0x03E0, 0x001F)))
    write("bitmap", "24bit-padded-3x2", bmp(3, 2, 24, [b"\xff\x00\x00\x00\xff\x00\x00\x00\xff"] * 2))
    write("bitmap", "24bit-topdown-1x3", bmp(1, -3, 24, [b"\x10\x20\x30", b"\x40\x50\x60",
                                                         b"\xff\xff\x00"]))
    write("bitmap", "24bit-v5-header", bmp(2, 2, 24, [b"\x01\x02\x03\x04\x05\x06"] * 2,
                                           info_bytes=124))


def palettes():
    write("palette", "ten-entries", "".join(f"{i} {i * 2} {i * 3} 4\n" for i in range(10)))
    write("palette", "odd-numbers", "300 20 30 4\n-1 +7 0 4\n  5\t6\n7 8\n9 x 1 2\n")
    write("palette", "one-line", " ".join(["255 0 0 4"] * 256))


def towns():
    write("town_map", "small", "2 3\n1 0 9\n0 2 11\n")
    # Doors and hoe places right around the player's starting spot (rows 3-4, columns 23-24).
    rows = []
    for i in range(6):
        row = ["0"] * 26
        if i in (2, 5):
            row[22:26] = ["2", "3", "4", "5"]
        if i in (3, 4):
            row[22], row[25] = ("11", "14") if i == 3 else ("20", "10")
        rows.append(" ".join(row))
    write("town_map", "doors-around-start", "6 26\n" + "\n".join(rows) + "\n")
    write("town_map", "too-large", "201 3 1 1 1")
    write("town_map", "negative", "-4 -7 1 2 3")
    write("town_map", "ends-early", "5 5 1 2 3 x 4")


def scripts():
    write("replay_script", "walk-and-shots",
          "# intro keys, then a walk\n500 down RETURN\n550 up RETURN\n600 down SPACE\n"
          "650 up SPACE\n2000 down RIGHT\n2400 up RIGHT\n2500 shot town-1\n2600 state town\n"
          "3000 end\n")
    write("replay_script", "shop-keys", "10 down F1\n10 down NUMPAD3\n5 up F10\n20 state x_1\n")
    write("replay_script", "bad-name", "10 shot ../escape\n")


def signed(body):
    """A kept game's text: the body, then the CRC-32 of every byte of it."""
    return body + "crc32=%08x\n" % (zlib.crc32(body.encode("latin-1")) & 0xFFFFFFFF)


def kept_games():
    """The first version's file from the tests, a game of every hoe, and damaged ones."""
    with open(os.path.join(HERE, "..", "tests", "golden", "kept-game-version-1.sav")) as f:
        version_1 = f.read()
    write("kept_game", "version-1.sav", version_1)
    body = version_1[:version_1.rfind("crc32=")]
    every_hoe = body.replace("hoe_count=2\n", "hoe_count=10\n").replace(
        "hoe1.crack_worth=2000\n", "hoe1.crack_worth=10000\n").replace(
        "status_message=Tamberly bought! Go find her!", "status_message=caf\\xC3\\xA9 \\\\")
    write("kept_game", "every-hoe.sav", signed(every_hoe))
    write("kept_game", "cut-short.sav", version_1[:len(version_1) // 2])
    write("kept_game", "newer.sav", "corvellan kept game 2\nwhatever=1\n")


def game_files(data):
    for harness, name in (("bitmap", "OBSTACLE.BMP"), ("palette", "PALDATA2.PAL"),
                          ("town_map", "world1.txt")):
        os.makedirs(os.path.join(HERE, "corpus", harness), exist_ok=True)
        shutil.copyfile(os.path.join(data, name), os.path.join(HERE, "corpus", harness, name))


if __name__ == "__main__":
    pictures()
    palettes()
    towns()
    scripts()
    kept_games()
    if len(sys.argv) > 1:
        game_files(sys.argv[1])
