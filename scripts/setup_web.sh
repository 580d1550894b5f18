#!/usr/bin/env bash
# The browser build: installs emscripten and the tools it needs from Debian, builds SQLite,
# Bullet and SDL2 from Debian's own sources with emscripten into a prefix kept outside the
# tree, then configures preset "web" and builds the game's libraries into build/web.
#
# The sources and the prefix live in $OUTPOST_WEB_CACHE (else $XDG_CACHE_HOME/outpost-web, else
# ~/.cache/outpost-web); a library already in the prefix is not built again. JOBS sets the
# build's parallelism (default 6: emscripten's builds are heavy on a shared machine).
set -euo pipefail
cd "$(dirname "$0")/.."
cache="${OUTPOST_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/outpost-web}"
jobs="${JOBS:-6}"
prefix="$cache/prefix"
mkdir -p "$cache/src" "$prefix/include" "$prefix/lib"

# GoogleTest's sources build the navigation layer's contract test for the browser too.
# python3-fonttools keeps only the fonts' characters the game draws.
packages=(cmake ninja-build emscripten dpkg-dev xz-utils tcl gcc make libglm-dev nlohmann-json3-dev
  libcli11-dev libstb-dev libtinygltf-dev libgtest-dev fonts-dejavu-core fonts-bebas-neue
  python3-fonttools)
# A node that came with its own npm (not Debian's) is kept: Debian's npm would conflict with it.
command -v npm >/dev/null || packages+=(nodejs npm)
./scripts/install_missing.sh setup-web "${packages[@]}"

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# apt-get source needs deb-src entries: the same mirrors and suites as the machine's deb ones.
if ! grep -rqs '^\(Types:.*deb-src\|deb-src \)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  src_list=/etc/apt/sources.list.d/outpost-deb-src.sources
  echo "setup-web: adding source entries in $src_list"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$src_list" >/dev/null
  else
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      $sudo tee /etc/apt/sources.list.d/outpost-deb-src.list >/dev/null
  fi
  $sudo apt-get update -q
fi

# Unpacks Debian's source of package $1 into $cache/src and prints its folder.
fetch_source() {
  local dir
  dir=$(find "$cache/src" -maxdepth 1 -type d -name "$1-*" | head -n 1)
  if [ -z "$dir" ]; then
    (cd "$cache/src" && apt-get source -q "$1" >&2)
    dir=$(find "$cache/src" -maxdepth 1 -type d -name "$1-*" | head -n 1)
  fi
  echo "$dir"
}

# Every object of the bundle must use WebAssembly's own exceptions, as the game does.
web_flags="-O2 -fwasm-exceptions"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# Configures the CMake project in $1 for the browser into build folder $2, with options $3...
web_cmake() {
  local src="$1" build="$2"
  shift 2
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS="$web_flags" -DCMAKE_C_FLAGS="$web_flags" "$@" >/dev/null
}

if [ ! -f "$prefix/lib/libsqlite3.a" ]; then
  dir=$(fetch_source sqlite3)
  echo "setup-web: building SQLite from $dir"
  build="$cache/build/sqlite3"
  mkdir -p "$build"
  # The single-file form is made from the source tree by its own native tools (and tclsh).
  if [ ! -f "$build/sqlite3.c" ]; then
    (cd "$build" && "$dir/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c sqlite3.h >/dev/null)
  fi
  amalgamation="$build/sqlite3.c"
  header="$build/sqlite3.h"
  emcc $web_flags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c "$amalgamation" -o "$build/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$build/sqlite3.o"
  cp "$header" "$prefix/include/"
fi

if [ ! -f "$prefix/lib/libBulletCollision.a" ]; then
  dir=$(fetch_source bullet)
  echo "setup-web: building Bullet from $dir"
  build="$cache/build/bullet"
  web_cmake "$dir" "$build" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_SHARED_LIBS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=OFF
  cmake --build "$build" -j "$jobs" --target BulletCollision LinearMath
  mkdir -p "$prefix/include/bullet"
  (cd "$dir/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
  find "$build" -name 'libBulletCollision.a' -exec cp {} "$prefix/lib/" \;
  find "$build" -name 'libLinearMath.a' -exec cp {} "$prefix/lib/" \;
fi

if [ ! -f "$prefix/lib/libSDL2.a" ]; then
  dir=$(fetch_source libsdl2)
  echo "setup-web: building SDL2 from $dir"
  build="$cache/build/sdl2"
  # Its configure checks' results are known for this emscripten: without them the configure
  # alone took 4 to 25 minutes.
  web_cmake "$dir" "$build" -C "$PWD/cmake/web/sdl2_configure_checks.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF -DSDL_TEST=OFF
  cmake --build "$build" -j "$jobs"
  cmake --install "$build" >/dev/null
fi

# Navigation in the browser is the library's WebAssembly build from npm, pinned; it goes into
# build/npm (ignored by git), and the bundle carries a copy of its two files.
if [ ! -f build/npm/node_modules/@recast-navigation/wasm/dist/recast-navigation.wasm.js ]; then
  npm install --prefix build/npm --no-save --no-audit --no-fund --loglevel=error --fetch-retries=2 \
    @recast-navigation/wasm@0.43.1
fi

# Header-only libraries come from Debian's packages; emscripten must not see the rest of
# /usr/include, so only their folders are linked into the prefix.
for d in glm nlohmann CLI stb; do
  [ -e "$prefix/include/$d" ] || ln -s "/usr/include/$d" "$prefix/include/$d"
done

cmake --preset web -DOUTPOST_WEB_PREFIX="$prefix" >/dev/null
cmake --build --preset web -j "$jobs"
