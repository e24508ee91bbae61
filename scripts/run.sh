#!/usr/bin/env bash
# Sets up, builds and starts the Vessaro desktop program.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"   # installs the Debian packages the build needs
"$here/scripts/build.sh"
exec "${VESSARO_BUILD_DIR:-$here/build}/src/ui/vessaro" "$@"
