#!/usr/bin/env bash
# Sets up and builds (see setup.sh), then runs every test headless.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${DORVIK_BUILD_DIR:-$here/build}" --output-on-failure -j "$(nproc)" --timeout 300
