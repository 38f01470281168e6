#!/usr/bin/env bash
# The web build: the game compiled to WebAssembly with Debian's Emscripten.
#
#   scripts/web.sh           build the libraries (once, cached) and the game into build/web/
#   scripts/web.sh --deps    build only the libraries
#   scripts/web.sh --serve   build, then serve build/web/ on http://127.0.0.1:PORT/ (PORT=8080)
#   scripts/web.sh --test    build, then run the phone-emulation browser tests (their screenshots
#                            go to build/web-test/screens/) and the store's tests
#   scripts/web.sh --shots   the same browser tests, writing their screenshots over the committed
#                            ones in docs/screens/
#   scripts/web.sh --bench   build, then measure the CPU a still level and a dragged chain cost the
#                            browser (SECONDS_EACH=5 per figure)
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
LINK_OUT=$GAME_BUILD/out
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
        (cd "$SRC" && dpkg-source -q -x "$dsc" >/dev/null 2>>"$DEPS/logs/sources.log")
        dir=$(find "$SRC" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -n1)
    fi
    [ -n "$dir" ] || die "no source folder for $pkg"
    echo "$dir"
}

# Configures, builds and installs one CMake project into $PREFIX, unless it is built already.
build_cmake_lib() {
    local name=$1 pkg=$2
    shift 2
    # A library is built again when its recipe (these options) has changed.
    local stamp=$DEPS/stamps/$name
    [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$*" ] && return
    local src
    src=$(fetch_source "$pkg")
    [ "$name" = freetype ] && choose_freetype_modules "$src"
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
    echo "$*" >"$stamp"
}

# The game draws one TrueType font: freetype's other font formats would only add to the download.
FREETYPE_MODULES="autofit_module_class tt_driver_class sfnt_module_class ft_smooth_renderer_class psnames_module_class"
choose_freetype_modules() {
    local header=$1/include/freetype/config/ftmodule.h module
    [ -f "$header.debian" ] || cp "$header" "$header.debian"
    {
        echo "/* written by scripts/web.sh: the modules of the web build */"
        for module in $FREETYPE_MODULES; do
            grep "FT_USE_MODULE( *[A-Za-z_]*, *$module *)" "$header.debian" || die "freetype has no $module"
        done
    } >"$header"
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

# A static-only SDL2_image, _ttf or _mixer names its target NAME::NAME-static; the game links
# NAME::NAME as with Debian's packages. SDL2 itself adds such a name; give the add-ons one too.
add_plain_target_names() {
    local name config
    for name in SDL2_image SDL2_ttf SDL2_mixer; do
        config=$PREFIX/lib/cmake/$name/${name}Config.cmake
        grep -q 'linklings: plain target name' "$config" && continue
        cat >>"$config" <<EOF

# linklings: plain target name for the static-only build
if(TARGET $name::$name-static AND NOT TARGET $name::$name)
    add_library($name::$name INTERFACE IMPORTED)
    set_target_properties($name::$name PROPERTIES INTERFACE_LINK_LIBRARIES "$name::$name-static")
endif()
EOF
    done
}

build_deps() {
    mkdir -p "$DEPS/logs" "$DEPS/stamps" "$PREFIX" "$SRC"
    [ -d "$SRC" ] && [ -n "$(ls -A "$SRC")" ] || ensure_source_line

    build_zlib
    build_cmake_lib libpng libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
        -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF -DZLIB_ROOT="$PREFIX" \
        -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include" -DM_LIBRARY=
    # Freetype takes our zlib (without it, it compiles a copy of its own that clashes with ours).
    build_cmake_lib freetype freetype -DLINKLINGS_FREETYPE_MODULES="$FREETYPE_MODULES" -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$PREFIX/lib/libz.a" \
        -DZLIB_INCLUDE_DIR="$PREFIX/include" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    # libogg measures its integer types by running probes, which CMake cannot read back from an
    # Emscripten build: give it wasm32's sizes.
    build_cmake_lib ogg libogg -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF $(type_sizes \
        INT16_SIZE=2 UINT16_SIZE=2 U_INT16_SIZE=2 INT32_SIZE=4 UINT32_SIZE=4 U_INT32_SIZE=4 \
        INT64_SIZE=8 SHORT_SIZE=2 INT_SIZE=4 LONG_SIZE=4 LONG_LONG_SIZE=8)
    build_cmake_lib vorbis libvorbis -DOGG_ROOT="$PREFIX" -DBUILD_TESTING=OFF

    # Only what a touch game in a browser uses: no joysticks, haptics, sensors, power or locale
    # queries, link opening, desktop OpenGL or disk and offscreen drivers.
    build_cmake_lib SDL2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_TESTS=OFF -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF \
        -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF \
        -DSDL_OPENGL=OFF -DSDL_DISKAUDIO=OFF -DSDL_OFFSCREEN=OFF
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
    add_plain_target_names
    say "libraries built into $PREFIX"
}

build_game() {
    say "building the game into $OUT"
    mkdir -p "$GAME_BUILD" "$OUT"
    emcmake cmake -S "$ROOT" -B "$GAME_BUILD" -G "Unix Makefiles" \
        -DCMAKE_BUILD_TYPE=MinSizeRel \
        -DCMAKE_CXX_FLAGS_MINSIZEREL="-Oz -DNDEBUG" \
        -DLINKLINGS_TESTS=OFF \
        -DCMAKE_PREFIX_PATH="$PREFIX" \
        -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
        -DLINKLINGS_WEB_OUT="$LINK_OUT" >"$GAME_BUILD.configure.log" 2>&1 ||
        { tail -n 30 "$GAME_BUILD.configure.log" >&2; die "configuring the game failed: see $GAME_BUILD.configure.log"; }
    cmake --build "$GAME_BUILD" --target linklings-web -j"$JOBS" 2>&1 | grep -v '^\[' || true
    [ "${PIPESTATUS[0]}" -eq 0 ] && [ -f "$LINK_OUT/linklings.wasm" ] || die "building the game failed"
    # Files named by their content, their .gz twins, the page and service worker with the list.
    python3 "$ROOT/web/stage.py" "$LINK_OUT" "$ROOT/assets" "$OUT" || die "laying out the site failed"
    report_sizes
}

# What a browser downloads: the page and a start-up picture first; the script, the wasm and the
# data before the game's first frame; the sounds after it. Sent gzip-compressed where the server
# sends the .gz twins.
report_sizes() (
    local file raw gz total=0 totalgz=0 first=0
    cd "$OUT"
    say "sizes (bytes, raw / as sent):"
    for file in index.html linklings.*.js linklings.*.wasm linklings.*.data sounds/*; do
        raw=$(stat -c %s "$file")
        if [ -f "$file.gz" ]; then gz=$(stat -c %s "$file.gz"); else gz=$raw; fi
        case $file in
            sounds/*.gz) continue ;;
            sounds/*) ;;
            *) printf 'web:   %-36s %9d / %9d\n' "$file" "$raw" "$gz"; first=$((first + gz)) ;;
        esac
        case $file in *.wasm|*.data|sounds/*) total=$((total + raw)); totalgz=$((totalgz + gz)) ;; esac
    done
    printf 'web:   %-36s %9d\n' "a start-up picture" "$(stat -c %s LoadingPicture-0.*.svg.gz)"
    printf 'web:   %-36s %9d\n' "before the game's first frame" "$first"
    printf 'web:   %-36s %9d\n' "the sounds, after it" "$(cat sounds/* | wc -c)"
    printf 'web:   %-36s %9d / %9d  (limit 5 MB = 5242880)\n' "wasm + data + sounds" "$total" "$totalgz"
    [ "$total" -le 5242880 ] || die "wasm + data + sounds is over 5 MB"
)

serve() {
    local host=${HOST:-127.0.0.1} port=${PORT:-8080}
    say "serving $OUT at http://$host:$port/ (Ctrl-C stops; HOST=0.0.0.0 to reach it from a phone on this network)"
    exec python3 "$ROOT/web/serve.py" --bind "$host" --port "$port" "$OUT"
}

# The phone-emulation test drives Debian's chromium through npm's playwright-core, installed once
# into build/web-test/ (the driver only: it never downloads a browser of its own).
run_browser_test() {
    local shots=$1
    local dir=$ROOT/build/web-test
    local driver=playwright-core@1.66.1
    command -v chromium >/dev/null || die "chromium not found (scripts/setup.sh web installs it)"
    if ! command -v npm >/dev/null; then
        apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends npm >/dev/null ||
            die "npm is missing and could not be installed"
    fi
    mkdir -p "$dir"
    if [ ! -f "$dir/node_modules/playwright-core/package.json" ] ||
        [ "$(node -p "require('$dir/node_modules/playwright-core/package.json').version")" != "${driver#*@}" ]; then
        say "installing $driver into $dir"
        PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --prefix "$dir" --no-save --no-audit --no-fund \
            --loglevel=error "$driver" >/dev/null || die "npm install $driver failed"
    fi
    mkdir -p "$shots"
    local test status=0
    for test in "$ROOT"/web/test/phone-test.js "$ROOT"/web/test/app-test.js; do
        say "$(basename "$test")"
        NODE_PATH=$dir/node_modules CHROMIUM=$(command -v chromium) WEB_OUT=$OUT SHOTS=$shots \
            LINK_OUT=$LINK_OUT ASSETS=$ROOT/assets WORK=$dir node "$test" || status=1
    done
    return $status
}

# What a still level and a dragged chain cost the browser, with WebGL and without (the driver is
# the one run_browser_test installs).
run_browser_bench() {
    [ -f "$ROOT/build/web-test/node_modules/playwright-core/package.json" ] || die "run scripts/web.sh --test once first"
    NODE_PATH=$ROOT/build/web-test/node_modules CHROMIUM=$(command -v chromium) WEB_OUT=$OUT \
        node "$ROOT/web/test/cpu-bench.js"
}

# Saved progress in the browser: the store as this build compiles it, run by node, then two pages
# of the game on one store (web/test/store-test.js).
run_store_tests() {
    cmake --build "$GAME_BUILD" --target linklings-store-node -j"$JOBS" 2>&1 | grep -v '^\[' || true
    node "$GAME_BUILD/linklings-store-node.js" || die "the store failed under node"
    NODE_PATH=$ROOT/build/web-test/node_modules CHROMIUM=$(command -v chromium) WEB_OUT=$OUT \
        node "$ROOT/web/test/store-test.js"
}

mode=build
case "${1:-}" in
    "") ;;
    --deps) mode=deps ;;
    --serve) mode=serve ;;
    --test) mode=test ;;
    --shots) mode=shots ;;
    --bench) mode=bench ;;
    -h|--help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) die "unknown option '$1' (try --help)" ;;
esac

setup_packages
build_deps
[ "$mode" = deps ] && exit 0
build_game
case $mode in
    serve) serve ;;
    test) run_browser_test "$ROOT/build/web-test/screens" && run_store_tests ;;
    shots) run_browser_test "$ROOT/docs/screens" ;;
    bench) run_browser_bench ;;
esac
