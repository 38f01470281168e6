#!/usr/bin/env bash
# The web build: the game compiled to WebAssembly with Debian's Emscripten.
#
#   scripts/web.sh           build the libraries (once, cached) and the game into build/web/
#   scripts/web.sh --deps    build only the libraries
#   scripts/web.sh --serve   build, then serve build/web/ on http://127.0.0.1:PORT/ (PORT=8080)
#   scripts/web.sh --test    build, then run the phone-emulation browser test
#
# SDL2, SDL2_image, SDL2_ttf, SDL2_mixer and what they need come from Debian's source packages and
# are built as static Emscripten libraries under build/web-deps/ (Emscripten's own ports would
# download at build time). Each library is built once; delete build/web-deps/ to start afresh.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

DEPS=$ROOT/build/web-deps
SRC=$DEPS/src
PREFIX=$DEPS/prefix
GAME_BUILD=$ROOT/build/web-cmake
OUT=$ROOT/build/web
JOBS=${JOBS:-4}

# Debian's emscripten runs its JavaScript tools with Debian's node modules (acorn).
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export EM_CACHE_QUIET=1

say() { echo "web: $*"; }
die() { echo "web: $*" >&2; exit 1; }

setup_packages() {
    scripts/setup.sh web >/dev/null
    command -v emcmake >/dev/null || die "emcmake not found (scripts/setup.sh web installs emscripten)"
}

# apt-get source needs a source line; ours is a file of its own so it is easy to see and remove.
ensure_source_line() {
    local list=/etc/apt/sources.list.d/linklings-deb-src.sources
    if grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        return
    fi
    [ "$(id -u)" -eq 0 ] || die "no deb-src line in /etc/apt/sources.list.d/: run as root once, or add one"
    say "adding Debian's source line ($list)"
    cat >"$list" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    apt-get -o DPkg::Lock::Timeout=600 update -qq
}

# Unpacks Debian's source package PKG (patches applied) into $SRC and prints its folder.
fetch_source() {
    local pkg=$1 dir
    dir=$(find "$SRC" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -n1)
    if [ -z "$dir" ]; then
        mkdir -p "$SRC"
        (cd "$SRC" && apt-get source -qq --download-only "$pkg" >/dev/null 2>&1) ||
            (cd "$SRC" && apt-get source -qq --download-only "$pkg" >/dev/null) ||
            die "apt-get source $pkg failed"
        local dsc
        dsc=$(ls -t "$SRC"/"${pkg}"_*.dsc | head -n1)
        (cd "$SRC" && dpkg-source -q -x "$dsc" >/dev/null)
        dir=$(find "$SRC" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -n1)
    fi
    [ -n "$dir" ] || die "no source folder for $pkg"
    echo "$dir"
}

# Configures, builds and installs one CMake project into $PREFIX, unless it is built already.
build_cmake_lib() {
    local name=$1 pkg=$2
    shift 2
    local stamp=$DEPS/stamps/$name
    [ -f "$stamp" ] && return
    local src
    src=$(fetch_source "$pkg")
    say "building $name from $(basename "$src")"
    local bdir=$DEPS/build/$name
    rm -rf "$bdir"
    emcmake cmake -S "$src" -B "$bdir" -G "Unix Makefiles" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$PREFIX" \
        -DCMAKE_PREFIX_PATH="$PREFIX" \
        -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
        -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
        -DCMAKE_C_FLAGS="-Oz" \
        "$@" >"$DEPS/logs/$name.configure.log" 2>&1 ||
        die "configuring $name failed: see $DEPS/logs/$name.configure.log"
    cmake --build "$bdir" -j"$JOBS" >"$DEPS/logs/$name.build.log" 2>&1 ||
        die "building $name failed: see $DEPS/logs/$name.build.log"
    cmake --install "$bdir" >"$DEPS/logs/$name.install.log" 2>&1 ||
        die "installing $name failed: see $DEPS/logs/$name.install.log"
    mkdir -p "$DEPS/stamps"
    touch "$stamp"
}

# zlib's CMake build wants a Windows resource file that Debian's source leaves out, and renames a
# header inside the source tree; its sources are few and plain, so compile them directly.
build_zlib() {
    local stamp=$DEPS/stamps/zlib
    [ -f "$stamp" ] && return
    local src
    src=$(fetch_source zlib)
    say "building zlib from $(basename "$src")"
    local bdir=$DEPS/build/zlib
    rm -rf "$bdir" && mkdir -p "$bdir" "$PREFIX/lib" "$PREFIX/include"
    local file
    for file in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast \
        inflate inftrees trees uncompr zutil; do
        emcc -Oz -DHAVE_UNISTD_H -c "$src/$file.c" -o "$bdir/$file.o" 2>>"$DEPS/logs/zlib.build.log" ||
            die "building zlib failed: see $DEPS/logs/zlib.build.log"
    done
    emar rcs "$PREFIX/lib/libz.a" "$bdir"/*.o
    cp "$src/zlib.h" "$PREFIX/include/"
    cp "$src/zconf.h" "$PREFIX/include/"
    touch "$stamp"
}

# CMake cache entries that answer check_type_size without a probe: NAME=SIZE ... 
type_sizes() {
    local pair
    for pair in "$@"; do
        echo "-D${pair%%=*}=${pair#*=} -DHAVE_${pair%%=*}=TRUE"
    done
}

build_deps() {
    mkdir -p "$DEPS/logs" "$DEPS/stamps" "$PREFIX"
    if [ -f "$DEPS/stamps/SDL2_mixer" ]; then
        say "libraries are built ($PREFIX)"
        return
    fi
    ensure_source_line

    build_zlib
    build_cmake_lib libpng libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
        -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF -DZLIB_ROOT="$PREFIX" \
        -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include" -DM_LIBRARY=
    build_cmake_lib freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    # libogg measures its integer types by running probes, which CMake cannot read back from an
    # Emscripten build: give it wasm32's sizes.
    build_cmake_lib ogg libogg -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF $(type_sizes \
        INT16_SIZE=2 UINT16_SIZE=2 U_INT16_SIZE=2 INT32_SIZE=4 UINT32_SIZE=4 U_INT32_SIZE=4 \
        INT64_SIZE=8 SHORT_SIZE=2 INT_SIZE=4 LONG_SIZE=4 LONG_LONG_SIZE=8)
    build_cmake_lib vorbis libvorbis -DOGG_ROOT="$PREFIX" -DBUILD_TESTING=OFF

    build_cmake_lib SDL2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_TESTS=OFF -DSDL2_DISABLE_SDL2MAIN=ON
    build_cmake_lib SDL2_image libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON \
        -DSDL2IMAGE_PNG_SHARED=OFF -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_GIF=OFF \
        -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
        -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
        -DPNG_PNG_INCLUDE_DIR="$PREFIX/include" -DPNG_LIBRARY="$PREFIX/lib/libpng16.a" \
        -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include"
    build_cmake_lib SDL2_ttf libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
        -DSDL2TTF_HARFBUZZ=OFF -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a" \
        -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2"
    build_cmake_lib SDL2_mixer libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
        -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
        -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVE=ON \
        -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF \
        -Dvorbisfile_LIBRARY="$PREFIX/lib/libvorbisfile.a" \
        -Dvorbisfile_INCLUDE_PATH="$PREFIX/include" \
        -Dvorbisfile_LINK_LIBRARIES="$PREFIX/lib/libvorbis.a;$PREFIX/lib/libogg.a"
    say "libraries built into $PREFIX"
}

mode=build
case "${1:-}" in
    "") ;;
    --deps) mode=deps ;;
    --serve) mode=serve ;;
    --test) mode=test ;;
    -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) die "unknown option '$1' (try --help)" ;;
esac

setup_packages
build_deps
[ "$mode" = deps ] && exit 0
