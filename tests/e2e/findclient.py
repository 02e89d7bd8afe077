#!/usr/bin/env python3
"""Finds the game's black client area in a screenshot of a nested compositor.

Usage: findclient.py SCREENSHOT LIMIT_X LIMIT_Y
Prints "x y width height": the top-left corner of the first run of at least 100 black pixels
inside the compositor's output (LIMIT_X by LIMIT_Y), and the client area's
width and height as its black rows and columns show them. Exits 1 when there is none.
"""
import subprocess
import sys

def main():
    shot, limitx, limity = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    size = subprocess.run(["identify", "-format", "%w %h", shot], capture_output=True,
                          check=True, text=True).stdout.split()
    width, height = int(size[0]), int(size[1])
    data = subprocess.run(["convert", shot, "-depth", "8", "rgb:-"], capture_output=True,
                          check=True).stdout

    def black(x, y):
        if not (0 <= x < width and 0 <= y < height):
            return False
        at = 3 * (y * width + x)
        return data[at:at + 3] == b"\0\0\0"

    run = b"\0" * 300
    for y in range(limity):
        line = data[3 * y * width:3 * (y * width + limitx)]
        at = line.find(run)
        while at >= 0 and at % 3:
            at = line.find(run, at + 1)
        if at >= 0:
            left = at // 3
            # Below the result text the client area is black from side to side; down its left
            # edge only the board's frame crosses it, a line or two thick.
            across = 0
            while black(left + across, y + 258):
                across += 1
            down = 0
            while any(black(left + 2, y + down + gap) for gap in range(3)):
                down += 1
            print(left, y, across, down)
            return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())
