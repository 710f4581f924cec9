#!/usr/bin/env python3
"""Summarises a bot report (the CSV of `hexpop-levels bot --report`) as the
Markdown of docs/levels.md: the figures per band of 100 levels, the levels
that fail the goals (levels 1-30 won at least 90 % of the time, every level
won at least once), and the tables of levels 1-200 and of a sample of 200
later levels.

    summarise_report.py REPORT.csv [SEEDS_TEXT] > docs/levels.md
"""
import csv
import sys


def main():
    rows = []
    with open(sys.argv[1], newline="") as f:
        for r in csv.DictReader(f):
            rows.append({
                "level": int(r["level"]), "mode": r["mode"], "wins": int(r["wins"]), "runs": int(r["runs"]),
                "win": float(r["win_rate"]), "moves": float(r["mean_moves_left"]),
                "stars": float(r["mean_stars"]), "shots": float(r["mean_shots"]),
            })
    seeds = sys.argv[2] if len(sys.argv) > 2 else "6"
    by_level = {r["level"]: r for r in rows}
    out = []
    w = out.append
    w("# Levels: what the bot measures")
    w("")
    w("The game ships 3304 levels: levels 1-30 are made by hand (`levels/hand/`), levels 31-3304 come from the")
    w("generator (`tools/levelgen/`, parameters in `levels/generator.json`, fixed seed). `hexpop-levels bot`")
    w("plays them through the real game logic: for every shot it forecasts each landing of the loaded and the")
    w("next bubbles on a copy of the board and fires the best one. Each level is played " + seeds + " times with")
    w("seeds 1.." + seeds + ", each game on a fresh session: the report is the same on any number of workers.")
    w("")
    w("Regenerate with:")
    w("")
    w("```sh")
    w("./build/release/src/app/hexpop-levels bot --report report.csv --seeds " + seeds)
    w("tools/levelbot/summarise_report.py report.csv " + seeds + " > docs/levels.md")
    w("tools/levelbot/plot_report.py report.csv docs/levels-win-rate.png")
    w("```")
    w("")
    w("![Win rate (blue) and stars / 3 (orange) by level, with a moving average over 25 levels](levels-win-rate.png)")
    w("")
    played = [r for r in rows if r["runs"] > 0]
    never = [r["level"] for r in played if r["wins"] == 0]
    first30 = [by_level[l] for l in range(1, 31) if l in by_level]
    low30 = [r["level"] for r in first30 if r["win"] < 0.9]
    w("## Goals")
    w("")
    mean30 = sum(r["win"] for r in first30) / max(len(first30), 1)
    w("- Levels 1-30: mean win rate {:.0f} %; below 90 %: {}.".format(100 * mean30, ", ".join(map(str, low30)) or "none"))
    w("- Levels never won in {} runs: {} of {}{}.".format(
        seeds, len(never), len(played), (" (" + ", ".join(map(str, never[:60])) + (" …" if len(never) > 60 else "") + ")") if never else ""))
    w("")
    w("## How the generator was tuned with the bot")
    w("")
    w("- A first full run (6 seeds) with the first move budgets left the bot 26 moves on wins in levels 1-100 and")
    w("  over 70 in the last bands: the budgets were far too generous. Every band's `moves` knob went down to")
    w("  0.70-0.75 of the estimate, which keeps the ramp (the budget's margin over the shots needed falls from")
    w("  about 4x early to about 1.6x at the end) and leaves 17-40 moves on wins.")
    w("- With those budgets 43 generated levels were never won. Each is drawn again with another draw of its")
    w("  random source (`reseed` in `levels/generator.json`, the first draw that the bot wins at least half the")
    w("  time); no other level changes.")
    w("- When a shot stopped popping the dinos and colourless bubbles beside the cell it lands in (only those its")
    w("  path crosses pop; with it the great banner's picture became a draw of the random source and the bot gave")
    w("  each game a session of its own), the full run moved the bands' win rates by -3.0 to +1.7 points (all levels together:")
    w("  96.6 % to 96.4 % of the runs won). The same levels played with seeds 5-8 instead of 1-4 move them by up")
    w("  to 3.5 points, so the change is within the spread of 4 seeds and the `moves` knobs stay. 21 levels the bot")
    w("  then never won (1402, 1541, 1550, 1610, 1652, 1663, 1803, 1982, 2084, 2154, 2285, 2372, 2501, 2592, 2618,")
    w("  2674, 2781, 3085, 3121, 3131, 3251; each had been won 1 to 3 times in 4) are drawn again the same way;")
    w("  with 8 seeds every level is won at least once.")
    w("")
    w("## By band of 100 levels")
    w("")
    w("| Levels | Win rate | Never won | Moves left (wins) | Stars | Shots |")
    w("|---|---|---|---|---|---|")
    for start in range(1, 3305, 100):
        band = [r for r in played if start <= r["level"] < start + 100]
        if not band:
            continue
        n = len(band)
        w("| {}-{} | {:.0f} % | {} | {:.1f} | {:.2f} | {:.1f} |".format(
            start, band[-1]["level"], 100 * sum(r["win"] for r in band) / n, sum(1 for r in band if r["wins"] == 0),
            sum(r["moves"] for r in band) / n, sum(r["stars"] for r in band) / n, sum(r["shots"] for r in band) / n))
    w("")

    def table(title, levels):
        w("## " + title)
        w("")
        w("| Level | Mode | Wins | Win rate | Moves left | Stars | Shots |")
        w("|---|---|---|---|---|---|---|")
        for lv in levels:
            r = by_level.get(lv)
            if not r:
                continue
            w("| {} | {} | {}/{} | {:.0f} % | {:.1f} | {:.2f} | {:.1f} |".format(
                lv, r["mode"], r["wins"], r["runs"], 100 * r["win"], r["moves"], r["stars"], r["shots"]))
        w("")

    table("Levels 1-200", range(1, 201))
    sample = [201 + round(i * (3304 - 201) / 199) for i in range(200)]
    table("A sample of 200 later levels", sample)
    print("\n".join(out))


if __name__ == "__main__":
    main()
