# Shared by run.sh and test.sh: install what is missing, then build.
# Sourced, not run.

VZ_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VZ_BUILD="${VZ_BUILD_DIR:-$VZ_ROOT/build}"

# Debian packages the program needs to build and run.
VZ_PACKAGES_RUN=(g++ make cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-svg-dev libqt6svg6 qt6-translations-l10n qt6-qpa-plugins
  libgl-dev libfontconfig-dev fonts-liberation2 fonts-dejavu-core xvfb xauth)
# ... and what the tests use on top of that.
VZ_PACKAGES_TEST=(libbenchmark-dev xdotool xclip imagemagick poppler-utils x11-utils
  libreoffice-writer-nogui libreoffice-calc-nogui pandoc python3-pyatspi at-spi2-core dbus-x11
  openbox appstream desktop-file-utils man-db)

vz_install() {
  local missing=() pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installation des paquets manquants : ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

vz_build() {
  local generator=()
  if [ ! -f "$VZ_BUILD/CMakeCache.txt" ]; then
    command -v ninja >/dev/null && generator=(-G Ninja)
    generator+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
  fi
  # Warnings on our code are errors only when VZ_WERROR=1 asks for it (the CI
  # run does): a newer compiler's new warning must not stop a user's build.
  local werror=OFF
  [ "${VZ_WERROR:-0}" = 1 ] && werror=ON
  # Configured every time: the options of run.sh and test.sh differ, and a
  # configure of an up-to-date tree takes a moment only.
  cmake -S "$VZ_ROOT" -B "$VZ_BUILD" "${generator[@]}" "-DVZ_WARNINGS_AS_ERRORS=$werror" "$@" >/dev/null
  cmake --build "$VZ_BUILD" --parallel "$(nproc)"
}
