#!/bin/sh
# Installs the Debian packages the build and the tests need, but only those missing.
set -eu
needed="cmake make g++ pkg-config qt6-base-dev libgl-dev libfontconfig-dev libboost-dev libgtest-dev libbenchmark-dev"
# The core rasterises the bundled faces itself (stb_truetype, header-only).
needed="$needed libstb-dev"
# The core's tests read its PNGs back with the reference decoder.
needed="$needed libpng-dev"
# Start-up and memory figures of make bench (/usr/bin/time).
needed="$needed time"
# Instruction counts of the redraws in make bench (callgrind and its client-request header).
needed="$needed valgrind"
# The real-X test, the checks of the desktop files and the .deb (dpkg-shlibdeps, file).
needed="$needed xvfb xdotool x11-utils imagemagick appstream desktop-file-utils dpkg-dev file"
# The scene files' type, checked in the installed tree (update-mime-database).
needed="$needed shared-mime-info"
# lintian judges the .deb (make package and its test).
needed="$needed lintian"
# Qt's own texts in Czech (scroll bar menus, message box buttons).
needed="$needed qt6-translations-l10n"
# The real-X test under a window manager: maximizing, the modal window kept above.
needed="$needed openbox wmctrl"
# The tests render the SVG and PDF pictures to compare them with the PNG.
needed="$needed librsvg2-bin poppler-utils"
# The second compiler the program is built and tested with (make test-clang).
needed="$needed clang"
# Its libFuzzer and sanitizer runtimes, for make fuzz (only recommended by clang, so not pulled in).
needed="$needed libclang-rt-14-dev"
# The page: emscripten (with node's acorn for its optimiser), the stb headers of the core's text,
# fontTools to cut the controls' faces down; its tests in Chromium through chromedriver.
needed="$needed emscripten node-acorn libstb-dev python3-fonttools"
# The glue's replies to the page's script are JSON, written by nlohmann's (header-only).
needed="$needed nlohmann-json3-dev"
needed="$needed chromium chromium-driver python3-selenium python3-pil"
# The page is also checked in Firefox, over its own remote protocol.
needed="$needed firefox-esr"
# And in WebKit, the engine of every browser on an iPad: WebKitGTK's WebDriver and MiniBrowser.
needed="$needed webkit2gtk-driver"
missing=""
for p in $needed; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done
# The page's bundler and checks come from npm (below); node's own package may bring npm with it.
command -v npm >/dev/null 2>&1 || missing="$missing npm"
if [ -n "$missing" ]; then
    echo "Installing:$missing"
    if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
fi

# esbuild, TypeScript and ESLint for the page's script, as package-lock.json pins them, into
# node_modules/ at the root; again only when the lock file has changed since. None of them needs
# its install script.
root=$(cd "$(dirname "$0")/.." && pwd)
if ! cmp -s "$root/package-lock.json" "$root/node_modules/.installed-lock.json"; then
    echo "Installing the page's tools: npm ci"
    (cd "$root" && npm ci --ignore-scripts --no-audit --no-fund)
    cp "$root/package-lock.json" "$root/node_modules/.installed-lock.json"
fi
