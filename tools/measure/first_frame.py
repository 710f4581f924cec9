#!/usr/bin/env python3
"""Starts a program on the X display $DISPLAY and prints the milliseconds
until the screen first shows at least SHARE per cent of what it shows once
the program has settled, SETTLE_SECONDS after the start. What a screen shows
is its share of non-black pixels (the empty root window of Xvfb is black),
captured with xwd over and over. A loading message does not count, a menu
or a level does, whatever the program's background colour. Prints
"timeout" when the program never draws.

    first_frame.py SHARE SETTLE_SECONDS PROGRAM [ARGS...]
"""
import os
import subprocess
import sys
import time


def covered_share(capture):
    header = int.from_bytes(capture[0:4], "big")
    colours = int.from_bytes(capture[76:80], "big")
    pixels = memoryview(capture)[header + colours * 12:]
    words = len(pixels) // 4
    if words == 0:
        return 0.0
    black = pixels.tobytes().count(b"\0\0\0\0")
    return (words - black) / words


def main():
    share = float(sys.argv[1]) / 100
    settle = float(sys.argv[2])
    start = time.monotonic()
    program = subprocess.Popen(sys.argv[3:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    seen = []  # (seconds since start, covered share)
    try:
        while time.monotonic() - start < settle and program.poll() is None:
            capture = subprocess.run(["xwd", "-root", "-silent"], capture_output=True).stdout
            if capture:
                seen.append((time.monotonic() - start, covered_share(capture)))
    finally:
        program.terminate()
        try:
            program.wait(timeout=3)
        except subprocess.TimeoutExpired:
            program.kill()
    final = seen[-1][1] if seen else 0.0
    first = next((t for t, c in seen if final > 0 and c >= share * final), None)
    print("timeout" if first is None else str(round(first * 1000)))


if __name__ == "__main__":
    main()
