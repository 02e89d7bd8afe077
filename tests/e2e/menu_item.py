#!/usr/bin/env python3
"""Measures a highlighted menu item in a screenshot.

Usage: menu_item.py SCREENSHOT X Y POPUP
From the point X,Y inside the highlighted item, up and down the column X as far as the pixels
are not the popup's colour POPUP (six hex digits, each channel within 3): prints the item's
height in pixels and the colour most of those pixels have.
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

    def pixel(row):
        at = 3 * (row * width + x)
        return data[at:at + 3]

    def on_item(row):
        return 0 <= row < height and any(abs(a - b) > 3 for a, b in zip(pixel(row), paper))

    if not on_item(y):
        return 1
    top, bottom = y, y
    while on_item(top - 1):
        top -= 1
    while on_item(bottom + 1):
        bottom += 1
    colours = collections.Counter(pixel(row) for row in range(top, bottom + 1))
    print(bottom - top + 1, colours.most_common(1)[0][0].hex())
    return 0


if __name__ == "__main__":
    sys.exit(main())
