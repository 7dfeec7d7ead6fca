#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Safe to run any number of times:
# it asks apt only when something is missing, and refreshes the package lists once at most.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  libsqlite3-dev nlohmann-json3-dev libcurl4-openssl-dev ca-certificates libcpp-httplib-dev
  libfmt-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev libpq-dev postgresql
  libboost-dev
  # The install and package tests, and `make package`.
  dpkg-dev appstream desktop-file-utils lintian
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "deps: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || { echo "deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
