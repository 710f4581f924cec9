#!/usr/bin/env python3
"""Starts a program on the X display $DISPLAY and prints the milliseconds
until the screen first shows at least SHARE per cent of what it shows once
the program has settled, SETTLE_SECONDS after the start. What a screen shows
is its share of non-black pixels (the empty root window of Xvfb is black),
read over and over by the project's screen probe (SCREEN_SHARE_LIBRARY,
default build/release/tools/measure/libhexpop_screen_share.so), a shared-
memory capture of the root window of a millisecond or two. A loading
message does not count, a menu or a level does, whatever the program's
background colour. The time of a capture is when its pixels arrived, so a
figure is late by at most one capture and the short pause between captures
(FIRST_FRAME_VERBOSE=1 prints their count and the slowest on stderr).
Prints "timeout" when the program never draws.

    first_frame.py SHARE SETTLE_SECONDS PROGRAM [ARGS...]
"""
import ctypes
import os
import subprocess
import sys
import time

DEFAULT_LIBRARY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "build", "release", "tools",
                               "measure", "libhexpop_screen_share.so")
# Between captures, so polling does not starve the X server the program
# presents through.
PAUSE_SECONDS = 0.001


def open_probe():
    path = os.environ.get("SCREEN_SHARE_LIBRARY", DEFAULT_LIBRARY)
    if not os.path.exists(path):
        sys.exit("first_frame.py: no screen probe at %s: build it (cmake --build build/release)" % path)
    library = ctypes.CDLL(path)
    library.ScreenShareOpen.restype = ctypes.c_void_p
    library.ScreenShareCapture.restype = ctypes.c_double
    library.ScreenShareCapture.argtypes = [ctypes.c_void_p]
    library.ScreenShareClose.argtypes = [ctypes.c_void_p]
    probe = library.ScreenShareOpen()
    if not probe:
        sys.exit("first_frame.py: cannot capture the display " + os.environ.get("DISPLAY", "(unset)"))
    return library, probe


def main():
    share = float(sys.argv[1]) / 100
    settle = float(sys.argv[2])
    library, probe = open_probe()
    start = time.monotonic()
    program = subprocess.Popen(sys.argv[3:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    seen = []  # (seconds since start, covered share)
    slowest = 0.0
    try:
        while time.monotonic() - start < settle and program.poll() is None:
            asked = time.monotonic()
            covered = library.ScreenShareCapture(probe)
            arrived = time.monotonic()
            slowest = max(slowest, arrived - asked)
            if covered >= 0:
                seen.append((arrived - start, covered))
            time.sleep(PAUSE_SECONDS)
    finally:
        program.terminate()
        try:
            program.wait(timeout=3)
        except subprocess.TimeoutExpired:
            program.kill()
        library.ScreenShareClose(probe)
    final = seen[-1][1] if seen else 0.0
    first = next((t for t, c in seen if final > 0 and c >= share * final), None)
    if os.environ.get("FIRST_FRAME_VERBOSE") == "1":
        print("first_frame.py: %d captures, the slowest %.1f ms" % (len(seen), slowest * 1000), file=sys.stderr)
    print("timeout" if first is None else str(round(first * 1000)))


if __name__ == "__main__":
    main()
