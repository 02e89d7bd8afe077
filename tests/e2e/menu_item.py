#!/usr/bin/env python3
"""Measures a highlighted menu item in a screenshot.

Usage: menu_item.py SCREENSHOT X Y POPUP
From the point X,Y inside the highlighted item, up and down the column X, and leftwards along
a row just below the item's top, clear of its check box and text, as far as the pixels are not
the popup's colour POPUP (six hex digits, each channel within 3): prints the item's height in
pixels, the colour most of its column's pixels have, and the item's left and top edges.
"""
import collections
import subprocess
import sys


def main():
    shot, x, y, popup = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
    size = subprocess.run(["identify", "-format", "%w %h", shot], capture_output=True,
                          check=True, text=True).stdout.split()
    width, height = int(size[0]), int(size[1])
    data = subprocess.run(["convert", shot, "-depth", "8", "rgb:-"], capture_output=True,
                          check=True).stdout
    paper = bytes.fromhex(popup)

    def pixel(column, row):
        at = 3 * (row * width + column)
        return data[at:at + 3]

    def on_item(column, row):
        return (0 <= column < width and 0 <= row < height
                and any(abs(a - b) > 3 for a, b in zip(pixel(column, row), paper)))

    if not on_item(x, y):
        return 1
    top, bottom, left = y, y, x
    while on_item(x, top - 1):
        top -= 1
    while on_item(x, bottom + 1):
        bottom += 1
    while on_item(left - 1, top + 3):
        left -= 1
    colours = collections.Counter(pixel(x, row) for row in range(top, bottom + 1))
    print(bottom - top + 1, colours.most_common(1)[0][0].hex(), left, top)
    return 0


if __name__ == "__main__":
    sys.exit(main())
