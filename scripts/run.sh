#!/usr/bin/env bash
# Sets up and builds (see setup.sh), then starts the program.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"
exec "${DORVIK_BUILD_DIR:-$here/build}/src/app/dorvik" "$@"
