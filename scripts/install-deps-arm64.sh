#!/bin/sh
# Installs what make test-arm64 needs besides the host's packages (scripts/install-deps.sh):
# Debian's cross compiler, qemu-user, and the arm64 builds of the libraries, installed beside the
# host's (multiarch). Only what is missing; the arm64 architecture is added once.
set -eu
host="g++-aarch64-linux-gnu qemu-user"
# The libraries the program and its tests link, as arm64 packages; Qt's build tools (moc, rcc)
# stay the host's. pkgconf:arm64 brings aarch64-linux-gnu-pkg-config.
arm64="qt6-base-dev:arm64 libgl-dev:arm64 libfontconfig-dev:arm64 libgtest-dev:arm64 libpng-dev:arm64 pkgconf:arm64"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi

missing=""
for p in $host $arm64; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    $sudo dpkg --add-architecture arm64
fi
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
