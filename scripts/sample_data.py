#!/usr/bin/env python3
"""Writes a small sample data folder (a few characters, words and cards) for running the program before
the full course data is built."""
import os
import sys

MASK = 0x5A  # the program's scrambling mask


def utf16(path, text, scrambled):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    units = text.encode("utf-16-le")
    if scrambled:
        data = bytearray(units)
        for i in range(0, len(data), 2):
            data[i] ^= MASK
        units = bytes(data)
    with open(path, "wb") as f:
        f.write(b"\xff\xfe" + units)


def lines(path, rows):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\xef\xbb\xbf" + "".join(r + "\r\n" for r in rows).encode("utf-8"))


def main(out):
    chars = [("一", "yī", "yi1"), ("乙", "yǐ", "yi3"), ("二", "èr", "er4"), ("十", "shí", "shi2"),
             ("丁", "dīng", "ding1"), ("厂", "chǎng", "chang3"), ("七", "qī", "qi1"), ("八", "bā", "ba1")]
    utf16(f"{out}/xxnr/3500.txt", "".join(c + " " for c, _, _ in chars), False)
    utf16(f"{out}/py/py.txt", "".join(f" {c}{p}" for c, p, _ in chars) + " \r\n", True)
    utf16(f"{out}/py/ws.txt", "".join(f" {c}{w}" for c, _, w in chars) + " \r\n", True)
    utf16(f"{out}/py/hzjm.txt", "\r\n", True)
    utf16(f"{out}/py/dzjm.txt", "\r\n", True)
    utf16(f"{out}/hsk/cs.txt", "", True)
    lines(f"{out}/picture/card_list.txt", ["fruit"])
    lines(f"{out}/picture/fruit/fruit-list.txt", ["苹果,Apple,píng guǒ"])
    with open(f"{out}/SAMPLE.txt", "w", encoding="utf-8") as f:
        f.write("A small sample data folder; the full course data replaces it.\n")


if __name__ == "__main__":
    main(sys.argv[1])
