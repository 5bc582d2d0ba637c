#!/usr/bin/env python3
"""Makes the large books that scripts/bench times: make_big_books.py OUT NOVEL...

Each NOVEL is a text file in UTF-8 (with or without a byte-order mark) or GB18030. Their text is
repeated until it fills 20 MiB of UTF-8 and written four ways into OUT: big-utf8.txt,
big-gb18030.txt, big.xhtml (one document) and big.epub (a document for each chapter). The first
50 KiB of it go into small-utf8.txt, to compare with.
"""
import html
import pathlib
import re
import sys
import zipfile

SIZE = 20 * 2**20
SMALL_SIZE = 50 * 2**10
CHAPTER_HEADING = re.compile(r"^第[0-9零〇一二三四五六七八九十百千]+[回章节卷].{0,40}$")
STYLE = "p{margin:0;text-indent:2em;text-align:justify}"


def read_novel(path):
    data = path.read_bytes()
    for encoding in ("utf-8-sig", "gb18030"):
        try:
            return data.decode(encoding)
        except UnicodeDecodeError:
            pass
    sys.exit(f"{path} is neither UTF-8 nor GB18030")


def cut_at_line_end(data, size):
    data = data[:size]
    return data[: data.rindex(b"\n") + 1].decode()


def filled_text(novels):
    """The novels over and over, cut at a line end so that the UTF-8 stays within SIZE."""
    once = "".join(text.rstrip("\n") + "\n" for text in novels)
    if not once.strip():
        sys.exit("the novels hold no text")
    repeats = SIZE // len(once.encode()) + 1
    return cut_at_line_end((once * repeats).encode(), SIZE)


def document(title, paragraphs):
    body = "\n".join(f"<p>{html.escape(paragraph)}</p>" for paragraph in paragraphs)
    return (
        '<?xml version="1.0" encoding="utf-8"?>\n'
        '<html xmlns="http://www.w3.org/1999/xhtml" lang="zh-CN">'
        f"<head><title>{html.escape(title)}</title><style>{STYLE}</style></head>"
        f"<body><h2>{html.escape(title)}</h2>\n{body}\n</body></html>\n"
    )


def chapters(paragraphs):
    found = [("序", [])]
    for paragraph in paragraphs:
        if CHAPTER_HEADING.match(paragraph):
            found.append((paragraph, []))
        else:
            found[-1][1].append(paragraph)
    return found


def write_epub(path, title, paragraphs):
    manifest, spine, navigation = [], [], []
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as book:
        book.writestr("mimetype", "application/epub+zip", zipfile.ZIP_STORED)
        for number, (heading, body) in enumerate(chapters(paragraphs)):
            name = f"text/part{number:05}.xhtml"
            book.writestr(name, document(heading, body))
            manifest.append(f'<item id="p{number}" href="{name}" media-type="application/xhtml+xml"/>')
            spine.append(f'<itemref idref="p{number}"/>')
            navigation.append(
                f'<navPoint id="n{number}" playOrder="{number + 1}"><navLabel>'
                f"<text>{html.escape(heading)}</text></navLabel><content src=\"{name}\"/></navPoint>"
            )
        book.writestr(
            "META-INF/container.xml",
            '<?xml version="1.0"?><container version="1.0" '
            'xmlns="urn:oasis:names:tc:opendocument:xmlns:container"><rootfiles>'
            '<rootfile full-path="book.opf" media-type="application/oebps-package+xml"/>'
            "</rootfiles></container>",
        )
        book.writestr(
            "book.opf",
            '<?xml version="1.0" encoding="utf-8"?>'
            '<package xmlns="http://www.idpf.org/2007/opf" version="2.0" unique-identifier="id">'
            '<metadata xmlns:dc="http://purl.org/dc/elements/1.1/">'
            f"<dc:title>{html.escape(title)}</dc:title><dc:language>zh-CN</dc:language>"
            '<dc:identifier id="id">bench-big-book</dc:identifier></metadata><manifest>'
            '<item id="ncx" href="toc.ncx" media-type="application/x-dtbncx+xml"/>'
            f'{"".join(manifest)}</manifest><spine toc="ncx">{"".join(spine)}</spine></package>',
        )
        book.writestr(
            "toc.ncx",
            '<?xml version="1.0" encoding="utf-8"?>'
            '<ncx xmlns="http://www.daisy.org/z3986/2005/ncx/" version="2005-1"><head/>'
            f"<docTitle><text>{html.escape(title)}</text></docTitle>"
            f'<navMap>{"".join(navigation)}</navMap></ncx>',
        )


def main(arguments):
    if len(arguments) < 2:
        sys.exit(__doc__)
    out = pathlib.Path(arguments[0])
    text = filled_text([read_novel(pathlib.Path(name)) for name in arguments[1:]])
    paragraphs = [line.strip() for line in text.splitlines() if line.strip()]
    title = "大书"
    out.mkdir(parents=True, exist_ok=True)
    (out / "big-utf8.txt").write_text(text, "utf-8")
    (out / "big-gb18030.txt").write_text(text, "gb18030")
    (out / "small-utf8.txt").write_text(cut_at_line_end(text.encode(), SMALL_SIZE), "utf-8")
    (out / "big.xhtml").write_text(document(title, paragraphs), "utf-8")
    write_epub(out / "big.epub", title, paragraphs)


if __name__ == "__main__":
    main(sys.argv[1:])
