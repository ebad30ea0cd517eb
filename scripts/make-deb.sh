#!/usr/bin/env bash
# Builds the program alone (no tests, in build-deb/ unless VZ_BUILD_DIR says
# otherwise) and makes the Debian package build-deb/veruruzi_<version>_amd64.deb.
# Install it with: sudo apt install ./build-deb/veruruzi_*.deb
set -euo pipefail
VZ_BUILD_DIR="${VZ_BUILD_DIR:-$(cd "$(dirname "$0")/.." && pwd)/build-deb}"
source "$(dirname "$0")/common.sh"
# dpkg-shlibdeps (dpkg-dev) and file find the libraries the program needs.
vz_install "${VZ_PACKAGES_RUN[@]}" dpkg-dev file
# Debian's own compiler and linker flags (hardening: fortified functions,
# stack protector, read-only relocations bound at start-up).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
vz_build -DCMAKE_BUILD_TYPE=Release -DVZ_BUILD_TESTS=OFF -DVZ_BUILD_BENCHMARKS=OFF \
  "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)"
cd "$VZ_BUILD"
rm -f veruruzi_*.deb
cpack -G DEB >/dev/null
ls "$VZ_BUILD"/veruruzi_*.deb
