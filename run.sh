#!/usr/bin/env bash
# Installs what is missing, builds, and starts the simulator.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
vz_install "${VZ_PACKAGES_RUN[@]}"
vz_build -DVZ_BUILD_TESTS=OFF -DVZ_BUILD_BENCHMARKS=OFF
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Aucun écran graphique n'est disponible. Lancez le simulateur sous Xvfb :"
  echo "  xvfb-run -a -s '-screen 0 1024x768x24' $VZ_BUILD/src/shell/veruruzi"
  exit 0
fi
exec "$VZ_BUILD/src/shell/veruruzi" "$@"
