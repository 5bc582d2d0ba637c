#!/usr/bin/env python3
"""Makes the archive of a big library that scripts/bench imports: make_library.py OUT BOOKS CHAPTERS

OUT is a ZIP of BOOKS short TXT novels of CHAPTERS chapters each, numbered in the archive's order.
Their lines are drawn at random from a few hundred characters, so that the archive compresses as
real novels do: the import refuses an archive that unpacks to many times its size.
"""
import random
import sys
import zipfile

CHARACTERS = [chr(code) for code in range(0x4E00, 0x4E00 + 400)]


def line(draw):
    return "　　" + "".join(draw.choices(CHARACTERS, k=140)) + "。\n"


def main():
    out, books, chapters = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    draw = random.Random(books * 100_003 + chapters)
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as archive:
        for book in range(1, books + 1):
            text = "".join(f"第{chapter}章 风起\n{line(draw)}" for chapter in range(1, chapters + 1))
            archive.writestr(f"书{book:05d}.txt", text.encode("utf-8"))


if __name__ == "__main__":
    main()
