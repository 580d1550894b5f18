#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then configures and
# builds the given preset (default: "default"; "web" is scripts/setup_web.sh). The default set-up
# then builds the browser bundle too, so that the suite runs the browser tests; where that
# cannot be done it says why and the native build stands (OUTPOST_NO_WEB=1 leaves it out).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
# The browser build has its own libraries and tools; nothing of it is part of the others.
[ "$preset" != web ] || exec ./scripts/setup_web.sh

packages=(cmake ninja-build g++ googletest libgtest-dev libgmock-dev libbenchmark-dev
  libglm-dev nlohmann-json3-dev libsqlite3-dev libbullet-dev librecast-dev libcli11-dev
  libsdl2-dev libstb-dev libtinygltf-dev fonts-dejavu-core fonts-bebas-neue
  fonts-material-design-icons-iconfont libgl-dev libgl1-mesa-dri libglx-mesa0 xvfb xauth
  python3 strace chromium espeak-ng sox vorbis-tools pocketsphinx pocketsphinx-en-us
  clang libclang-rt-14-dev)

# node and npm (for the model validator) only when there is no npm: a node installed from
# elsewhere brings its own npm and conflicts with Debian's.
command -v npm >/dev/null || packages+=(nodejs npm)
./scripts/install_missing.sh setup "${packages[@]}"

# The glTF validator library checks the shipped models (ctest models.validator). A pinned
# release goes into tools/node_modules (ignored by git); without npm or the network the test
# skips itself.
if command -v npm >/dev/null && [ ! -d tools/node_modules/gltf-validator ]; then
  npm install --prefix tools --no-save --no-audit --no-fund --loglevel=error --fetch-retries=1 \
    gltf-validator@2.0.0-dev.3.10 ||
    echo "setup: gltf-validator not installed; the model validation test will skip"
fi

# The browser tests (tests/web) drive chromium with puppeteer-core, pinned by the folder's
# package-lock.json into tests/web/node_modules (ignored by git); without it they skip.
if command -v npm >/dev/null && [ ! -d tests/web/node_modules/puppeteer-core ]; then
  npm ci --prefix tests/web --no-audit --no-fund --loglevel=error --fetch-retries=1 ||
    echo "setup: puppeteer-core not installed; the browser tests will skip"
fi

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"

if [ "$preset" = default ] && [ "${OUTPOST_NO_WEB:-0}" != 1 ]; then
  if JOBS="${JOBS:-$(nproc)}" ./scripts/setup_web.sh; then
    echo "setup: the browser bundle is in build/web"
  else
    echo "setup: the browser bundle was not built (see above); the browser tests will skip"
  fi
fi
