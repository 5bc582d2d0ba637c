#!/usr/bin/env python3
"""Makes the archive of a big library that scripts/bench imports: make_library.py OUT BOOKS CHAPTERS

OUT is a ZIP of BOOKS short TXT novels of CHAPTERS chapters each, numbered in the archive's order.
"""
import sys
import zipfile

LINE = "　　山色空蒙雨亦奇，水光潋滟晴方好。" * 8 + "\n"


def main():
    out, books, chapters = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as archive:
        for book in range(1, books + 1):
            text = "".join(f"第{chapter}章 风起\n{LINE * 3}" for chapter in range(1, chapters + 1))
            archive.writestr(f"书{book:05d}.txt", text.encode("utf-8"))


if __name__ == "__main__":
    main()
