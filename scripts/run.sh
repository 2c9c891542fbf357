#!/usr/bin/env bash
# Sets up and builds the program with its shipped files (see setup.sh), then starts it. The tests and
# benchmarks are left to scripts/test.sh.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh" dorvik
exec "${DORVIK_BUILD_DIR:-$here/build}/src/app/dorvik" "$@"
