#!/usr/bin/env bash
# Checks the direction of every include of src/, tools/, bench/ and fuzz/
# against the layer table below and proves that the folder graph has no
# cycle.
#
#   scripts/check-layers.sh [SOURCE_DIR]           check; silent when fine
#   scripts/check-layers.sh --graph [SOURCE_DIR]   also print the folder graph
#                                                  (edges with include counts)
#                                                  and a topological order
#
# A file belongs to the folder it lies in under src/ (src/platform/headless,
# src/platform/desktop and src/platform/sdl are folders of their own), to
# tools/<name>, to bench or to fuzz. An include "a/b.h" names folder a
# (platform/x for the three platform backends; levelgen and levelbot are
# the tools' folders); an include without a folder is the including file's
# own folder.
# It fails, naming file:line, when an include points to a folder the table
# does not allow, when a folder is not in the table, when SDL, SQLite or
# libzip is included outside src/platform/sdl, src/platform/desktop and
# src/app, or when the includes form a cycle among folders (tsort).
set -euo pipefail

graph=0
if [[ "${1:-}" == "--graph" ]]; then
    graph=1
    shift
fi
root="${1:-$(dirname "$0")/..}"
cd "$root"

# Folder: the folders it may include, lowest layers first. docs/architecture.md
# mirrors this table.
layers='
core:
platform: core
platform/headless: core platform
platform/desktop: core platform
progress: core platform
online: core platform progress
ui: core platform progress online
level: core platform
objects: core platform progress online ui level
shooting: core platform progress online ui level objects
board: core platform progress online ui level objects shooting
flow: core platform progress online ui level objects shooting board
assets: core platform
view: core platform progress online ui level objects shooting board flow assets
sim: core platform progress online ui level objects shooting board flow platform/headless platform/desktop
platform/sdl: core platform progress online ui level objects shooting board flow platform/desktop assets view
tools/levelgen: core platform progress online ui level objects shooting board flow
tools/levelbot: core platform progress online ui level objects shooting board flow platform/headless platform/desktop sim tools/levelgen
bench: core platform progress online ui level objects shooting board flow platform/headless platform/desktop sim
tools/measure:
fuzz: core level tools/levelgen
app: core platform progress online ui level objects shooting board flow platform/headless platform/desktop sim assets view platform/sdl tools/levelgen tools/levelbot
'
# Where the libraries of the engine, the settings store and the level
# bundle may be included.
native_allowed='platform/sdl platform/desktop app'

edges="$(mktemp)"
trap 'rm -f "$edges"' EXIT

status=0
grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' src tools bench fuzz |
    awk -v layers="$layers" -v native="$native_allowed" -v edges="$edges" '
    function folder_of_file(path,    p) {
        split(path, p, "/")
        if (p[1] == "src") {
            if (p[2] == "platform" && (p[3] == "headless" || p[3] == "desktop" || p[3] == "sdl")) return "platform/" p[3]
            return p[2]
        }
        if (p[1] == "tools") return "tools/" p[2]
        return p[1]
    }
    function folder_of_include(inc, own,    p, n) {
        n = split(inc, p, "/")
        if (n == 1) return own
        if (p[1] == "platform" && n > 2 && (p[2] == "headless" || p[2] == "desktop" || p[2] == "sdl")) return "platform/" p[2]
        if (p[1] == "levelgen" || p[1] == "levelbot") return "tools/" p[1]
        return p[1]
    }
    BEGIN {
        n = split(layers, rows, "\n")
        for (i = 1; i <= n; ++i) {
            if (rows[i] == "") continue
            split(rows[i], kv, ":")
            known[kv[1]] = 1
            m = split(kv[2], deps, " ")
            for (j = 1; j <= m; ++j) allowed[kv[1], deps[j]] = 1
        }
        m = split(native, places, " ")
        for (j = 1; j <= m; ++j) nativeOk[places[j]] = 1
        bad = 0
    }
    {
        file = $0; sub(/:.*/, "", file)
        rest = substr($0, length(file) + 2)
        line = rest; sub(/:.*/, "", line)
        text = substr(rest, length(line) + 2)
        from = folder_of_file(file)
        if (!(from in known)) {
            if (!(from in reported)) print file ": folder " from " is not in the layer table" > "/dev/stderr"
            reported[from] = 1; bad = 1; next
        }
        if (match(text, /<[^>]*>/)) {
            sys = substr(text, RSTART + 1, RLENGTH - 2)
            if (sys ~ /^SDL2?\// || sys ~ /^SDL[_.]/ || sys ~ /^sqlite3/ || sys ~ /^zip\.h$/ || sys ~ /^zipconf/) {
                if (!(from in nativeOk)) {
                    print file ":" line ": <" sys "> outside " native > "/dev/stderr"
                    bad = 1
                }
            }
            next
        }
        match(text, /"[^"]*"/)
        inc = substr(text, RSTART + 1, RLENGTH - 2)
        to = folder_of_include(inc, from)
        if (to == from) next
        if (!(to in known)) {
            print file ":" line ": \"" inc "\" names folder " to ", which is not in the layer table" > "/dev/stderr"
            bad = 1; next
        }
        count[from " " to]++
        if (!((from, to) in allowed)) {
            print file ":" line ": " from " may not include " to " (\"" inc "\")" > "/dev/stderr"
            bad = 1
        }
    }
    END {
        for (e in count) print e, count[e] > edges
        exit bad
    }' || status=1

# A topological order of the folders exists exactly when the include graph
# has no cycle; tsort names the folders of a cycle otherwise.
if ! order="$(awk '{ print $1, $2 }' "$edges" | tsort 2>&1 >/dev/null)"; then
    echo "the folder include graph has a cycle:" >&2
    echo "$order" >&2
    status=1
fi

if [[ $graph -eq 1 ]]; then
    echo "folder graph (includer included includes):"
    sort "$edges"
    echo
    echo "topological order, includers first (tsort):"
    awk '{ print $1, $2 }' "$edges" | tsort | tr '\n' ' '
    echo
fi
exit $status
