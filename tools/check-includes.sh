#!/usr/bin/env bash
# Fails when a file of src/ includes a folder above its own. The layers, bottom to top: a folder
# may include itself and the folders listed before it (CMakeLists.txt links them the same way).
set -euo pipefail
cd "$(dirname "$0")/../src"
grep -rHn --include='*.cpp' --include='*.h' '^#include "[a-z]*/' . |
    awk -v layers="db art kit app help search print editor lists exchange main" '
        BEGIN { n = split(layers, list, " "); for (i = 1; i <= n; ++i) rank[list[i]] = i }
        {
            split($0, path, "/"); from = path[2]
            match($0, /#include "[a-z]*\//); to = substr($0, RSTART + 10, RLENGTH - 11)
            if (!(from in rank) || !(to in rank)) { print "src/" substr($0, 3) ": not a layer"; bad = 1 }
            else if (rank[to] > rank[from]) { print "src/" substr($0, 3) ": includes a layer above"; bad = 1 }
        }
        END { exit bad }'
