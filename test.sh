#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless through ctest.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
vz_install "${VZ_PACKAGES_RUN[@]}" "${VZ_PACKAGES_TEST[@]}"
vz_build -DVZ_BUILD_TESTS=ON -DVZ_BUILD_BENCHMARKS=ON
cd "$VZ_BUILD"
ctest --output-on-failure --parallel "$(nproc)" "$@"
