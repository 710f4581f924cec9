#!/usr/bin/env python3
"""Draws the bot's report (the CSV of `hexpop-levels bot --report`) as a PNG:
win rate (blue) and mean stars / 3 (orange) against the level number, one
dot per level, with a moving average over 25 levels. Standard library only.

    plot_report.py REPORT.csv OUT.png [WIDTH HEIGHT]
"""
import csv
import struct
import sys
import zlib

MARGIN_L, MARGIN_R, MARGIN_T, MARGIN_B = 60, 20, 20, 40
BLUE = (40, 110, 220)
ORANGE = (240, 150, 30)
GRID = (225, 228, 235)
AXIS = (90, 90, 100)

DIGITS = {  # 3 x 5 pixel font for the axis labels
    "0": ["111", "101", "101", "101", "111"], "1": ["010", "110", "010", "010", "111"],
    "2": ["111", "001", "111", "100", "111"], "3": ["111", "001", "111", "001", "111"],
    "4": ["101", "101", "111", "001", "001"], "5": ["111", "100", "111", "001", "111"],
    "6": ["111", "100", "111", "101", "111"], "7": ["111", "001", "010", "010", "010"],
    "8": ["111", "101", "111", "101", "111"], "9": ["111", "101", "111", "001", "111"],
    "%": ["101", "001", "010", "100", "101"], ".": ["000", "000", "000", "000", "010"],
}


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = bytearray(b"\xff" * (w * h * 3))

    def dot(self, x, y, c, r=1):
        for dy in range(-r, r + 1):
            for dx in range(-r, r + 1):
                xx, yy = int(x) + dx, int(y) + dy
                if 0 <= xx < self.w and 0 <= yy < self.h:
                    i = (yy * self.w + xx) * 3
                    self.px[i:i + 3] = bytes(c)

    def line(self, x0, y0, x1, y1, c):
        n = int(max(abs(x1 - x0), abs(y1 - y0), 1))
        for k in range(n + 1):
            self.dot(x0 + (x1 - x0) * k / n, y0 + (y1 - y0) * k / n, c, 0)

    def text(self, x, y, s, c, scale=2):
        for ch in s:
            glyph = DIGITS.get(ch)
            if glyph:
                for gy, row in enumerate(glyph):
                    for gx, bit in enumerate(row):
                        if bit == "1":
                            for sy in range(scale):
                                for sx in range(scale):
                                    self.dot(x + gx * scale + sx, y + gy * scale + sy, c, 0)
            x += 4 * scale

    def png(self):
        rows = b"".join(b"\0" + bytes(self.px[y * self.w * 3:(y + 1) * self.w * 3]) for y in range(self.h))
        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def main():
    report, out = sys.argv[1], sys.argv[2]
    w = int(sys.argv[3]) if len(sys.argv) > 3 else 1200
    h = int(sys.argv[4]) if len(sys.argv) > 4 else 420
    levels = []
    with open(report, newline="") as f:
        for r in csv.DictReader(f):
            if int(r["runs"]) > 0:
                levels.append((int(r["level"]), float(r["win_rate"]), float(r["mean_stars"]) / 3))
    if not levels:
        sys.exit("no played levels in " + report)
    first, last = levels[0][0], levels[-1][0]
    span = max(last - first, 1)
    cv = Canvas(w, h)
    pw, ph = w - MARGIN_L - MARGIN_R, h - MARGIN_T - MARGIN_B
    X = lambda lv: MARGIN_L + (lv - first) * pw / span
    Y = lambda v: MARGIN_T + (1 - v) * ph
    for v in (0, 0.25, 0.5, 0.75, 1):
        cv.line(MARGIN_L, Y(v), w - MARGIN_R, Y(v), GRID)
        cv.text(8, Y(v) - 5, str(int(v * 100)) + "%", AXIS)
    step = 10 ** max(len(str(span)) - 1, 1)
    for lv in range((first // step + 1) * step, last + 1, step):
        cv.line(X(lv), MARGIN_T, X(lv), h - MARGIN_B, GRID)
        cv.text(X(lv) - 8, h - MARGIN_B + 10, str(lv), AXIS)
    cv.line(MARGIN_L, MARGIN_T, MARGIN_L, h - MARGIN_B, AXIS)
    cv.line(MARGIN_L, h - MARGIN_B, w - MARGIN_R, h - MARGIN_B, AXIS)
    for index, colour in ((1, BLUE), (2, ORANGE)):
        for lv in levels:
            cv.dot(X(lv[0]), Y(lv[index]), tuple(min(255, c + 90) for c in colour), 1)
        window = 25
        prev = None
        for i in range(len(levels)):
            chunk = levels[max(0, i - window // 2):i + window // 2 + 1]
            p = (X(levels[i][0]), Y(sum(l[index] for l in chunk) / len(chunk)))
            if prev:
                cv.line(prev[0], prev[1], p[0], p[1], colour)
                cv.line(prev[0], prev[1] + 1, p[0], p[1] + 1, colour)
            prev = p
    with open(out, "wb") as f:
        f.write(cv.png())


if __name__ == "__main__":
    main()
