#!/bin/bash
# Installs the Debian packages the build needs, or prints the line that would.
#   scripts/deps.sh            the compiler, CMake, GoogleTest, SDL2 and time (build and test)
#   scripts/deps.sh bench      and Google Benchmark
set -e
pkgs=(build-essential cmake libgtest-dev libsdl2-dev time)
for need in "$@"; do
  case "$need" in
    bench) pkgs+=(libbenchmark-dev) ;;
    sdl) ;;  # part of the default set
    *) echo "deps.sh: unknown need '$need' (bench, sdl)" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${pkgs[@]}"; do
  # Removed packages can keep a status entry; only an installed one counts.
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" = 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
else
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
