#!/bin/bash
# Installs the Debian packages the build needs, or prints the line that would.
set -e
pkgs=(build-essential cmake libgtest-dev libbenchmark-dev)
if [ "${1:-}" = "sdl" ]; then pkgs+=(libsdl2-dev); fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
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
