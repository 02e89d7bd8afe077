#!/usr/bin/env python3
"""WCAG 2's contrast ratio, of two colours or of the board's cells in a screenshot.

Usage:
  contrast.py ratio RRGGBB RRGGBB
  contrast.py edges SCREENSHOT X,Y,W,H ...   the least contrast of any cell's edge
  contrast.py mark SCREENSHOT X,Y,W,H        the least contrast of a cell's mark on its face
Each cell is given by its place on the screen. Prints the ratio with two decimals.

A cell's edge, from the middle of each side, is the most any of its three outermost pixels
stands out from the pixel four beyond it: the board, or the neighbouring cell's face. A mark's
ink is the pixel of the cell's middle that stands out most from the face beside it; it is
measured against the face at both sides of each row of the middle.
"""
import subprocess
import sys


def luminance(rgb):
    def linear(value):
        value /= 255
        return value / 12.92 if value <= 0.03928 else ((value + 0.055) / 1.055) ** 2.4
    red, green, blue = (linear(v) for v in rgb)
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue


def ratio(a, b):
    dark, light = sorted((luminance(a), luminance(b)))
    return (light + 0.05) / (dark + 0.05)


class Screenshot:
    def __init__(self, path):
        size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True,
                              check=True, text=True).stdout.split()
        self.width = int(size[0])
        self.data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"],
                                   capture_output=True, check=True).stdout

    def at(self, x, y):
        start = 3 * (y * self.width + x)
        return tuple(self.data[start:start + 3])


def sides(x, y, w, h):
    """The middle of each side, and the step inwards from there."""
    return [((x + w // 2, y), (0, 1)), ((x + w // 2, y + h - 1), (0, -1)),
            ((x, y + h // 2), (1, 0)), ((x + w - 1, y + h // 2), (-1, 0))]


def edge(shot, cell):
    least = 21
    for (sx, sy), (dx, dy) in sides(*cell):
        outside = shot.at(sx - 4 * dx, sy - 4 * dy)
        most = max(ratio(shot.at(sx + d * dx, sy + d * dy), outside) for d in range(3))
        least = min(least, most)
    return least


def mark(shot, cell):
    x, y, w, h = cell
    face = shot.at(x + 4, y + h // 2)
    rows = range(y + h // 4, y + 3 * h // 4)
    middle = [shot.at(px, py) for py in rows for px in range(x + w // 4, x + 3 * w // 4)]
    ink = max(middle, key=lambda pixel: ratio(pixel, face))
    return min(ratio(ink, shot.at(px, py)) for py in rows for px in (x + 4, x + w - 5))


def main():
    what = sys.argv[1]
    if what == "ratio":
        a, b = (tuple(int(h[i:i + 2], 16) for i in (0, 2, 4)) for h in sys.argv[2:4])
        print("%.2f" % ratio(a, b))
        return
    shot = Screenshot(sys.argv[2])
    cells = [tuple(int(v) for v in place.split(",")) for place in sys.argv[3:]]
    if what == "edges":
        print("%.2f" % min(edge(shot, cell) for cell in cells))
    else:
        print("%.2f" % mark(shot, cells[0]))


if __name__ == "__main__":
    main()
