#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Tavo need.
# As root it installs what is missing with apt-get; otherwise it prints the command to run.
set -euo pipefail

packages=(
    # build
    cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
    # drawing and display
    libcairo2-dev libfontconfig-dev libfreetype-dev libx11-dev libxext-dev fonts-dejavu-core
    # display tests under Xvfb, with XTEST input
    xvfb xauth libxtst-dev
    # fuzz targets (libFuzzer)
    clang libclang-rt-14-dev
    # peers that the benchmarks compare against
    vim grep
    # the programs the build runners drive, for the integration tests
    make gcc g++ default-jdk-headless universal-ctags
    # the debugger the debugger window drives (jdb comes with the JDK)
    gdb
    # the terminal that "Run in Console" and the OS shell open, and the opener of help files
    xterm xdg-utils
    # pdfinfo and pdftotext, which the printing tests read printed PDF files with
    poppler-utils
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Tavo needs these Debian packages: ${missing[*]}" >&2
    echo "Install them with: sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
