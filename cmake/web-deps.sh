#!/usr/bin/env bash
# Builds the C libraries of the web build (SDL2, SDL2_ttf, SDL2_image, SDL2_mixer, freetype,
# SQLite) to WebAssembly from Debian's own source packages, once, into PREFIX.
#
# The sources come through apt's ordinary client with a private configuration made here from
# the machine's own apt sources, their binary entries turned into source entries: no address
# lives in the project and the system's apt set-up is left as it is. Emscripten's ports are
# never used: the game links the libraries built here by path.
#
# usage: web-deps.sh OUT_DIR JOBS      (OUT_DIR/prefix receives include/ and lib/)
set -euo pipefail
out=$(realpath -m "$1")
jobs=${2:-3}
prefix=$out/prefix
stamp=$prefix/.complete
[ -f "$stamp" ] && exit 0

export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
apt_dir=$out/apt
src_dir=$out/src
build_dir=$out/build
mkdir -p "$apt_dir/none" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d" \
  "$src_dir" "$build_dir" "$prefix"

# A private apt: own lists, cache and source entries; keys and everything else as the system has.
: >"$apt_dir/sources.list"
rm -f "$apt_dir/sources.list.d/"*
shopt -s nullglob
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] || continue
  sed -n -E 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' "$f" >>"$apt_dir/sources.list"
done
for f in /etc/apt/sources.list.d/*.sources; do
  # deb822 stanzas: keep only those that serve binaries, and ask them for sources instead.
  awk 'BEGIN { RS = ""; ORS = "\n\n" }
       /(^|\n)Types:[^\n]*(^|[ \t])deb([ \t]|\n|$)/ {
         sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f" \
    >"$apt_dir/sources.list.d/$(basename "$f")"
done
shopt -u nullglob
cat >"$apt_dir/apt.conf" <<EOF
Dir::State::Lists "$apt_dir/lists";
Dir::State::status "/var/lib/dpkg/status";
Dir::Cache "$apt_dir/cache";
Dir::Etc::SourceList "$apt_dir/sources.list";
Dir::Etc::SourceParts "$apt_dir/sources.list.d";
Dir::Etc::Preferences "/dev/null";
Dir::Etc::PreferencesParts "$apt_dir/none";
APT::Sandbox::User "root";
EOF
export APT_CONFIG=$apt_dir/apt.conf

packages=(libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer freetype sqlite3)
need_fetch=0
for p in "${packages[@]}"; do
  compgen -G "$src_dir/$p-*/" >/dev/null || need_fetch=1
done
if [ $need_fetch -eq 1 ]; then
  echo "web-deps: fetching Debian sources: ${packages[*]}"
  apt-get -q -o Debug::NoLocking=1 update
  for p in "${packages[@]}"; do
    compgen -G "$src_dir/$p-*/" >/dev/null && continue
    (cd "$src_dir" && apt-get -q -o Debug::NoLocking=1 source "$p")
  done
fi
srcof() { compgen -G "$src_dir/$1-[0-9]*/" | head -n1; }

common_flags="-O2"
em_cmake() {  # NAME SRC [cmake args...]
  local name=$1 src=$2
  shift 2
  emcmake cmake -S "$src" -B "$build_dir/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$common_flags" "$@"
  cmake --build "$build_dir/$name" -j "$jobs"
  cmake --install "$build_dir/$name"
}

# SQLite: the amalgamation from the source package's own generator.
if [ ! -f "$prefix/lib/libsqlite3.a" ]; then
  s=$(srcof sqlite3)
  mkdir -p "$build_dir/sqlite3"
  (cd "$build_dir/sqlite3" && [ -f sqlite3.c ] || (cd "$build_dir/sqlite3" && "$s/configure" -q >/dev/null && make -j "$jobs" sqlite3.c >/dev/null))
  emcc $common_flags -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c "$build_dir/sqlite3/sqlite3.c" -o "$build_dir/sqlite3/sqlite3.o"
  mkdir -p "$prefix/lib" "$prefix/include"
  emar rcs "$prefix/lib/libsqlite3.a" "$build_dir/sqlite3/sqlite3.o"
  cp "$build_dir/sqlite3/sqlite3.h" "$s/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null ||
    cp "$build_dir/sqlite3/sqlite3.h" "$prefix/include/"
fi

[ -f "$prefix/lib/libSDL2.a" ] || em_cmake sdl2 "$(srcof libsdl2)" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF

[ -f "$prefix/lib/libfreetype.a" ] || em_cmake freetype "$(srcof freetype)" \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

[ -f "$prefix/lib/libSDL2_ttf.a" ] || em_cmake sdl2_ttf "$(srcof libsdl2-ttf)" \
  -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
  -DFreetype_DIR="$prefix/lib/cmake/freetype" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
  -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"

# Images: PNG through the library's own stb backend, so no libpng or zlib is needed.
[ -f "$prefix/lib/libSDL2_image.a" ] || em_cmake sdl2_image "$(srcof libsdl2-image)" \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"

# Sound: WAV built in, Ogg Vorbis through the library's own stb_vorbis.
[ -f "$prefix/lib/libSDL2_mixer.a" ] || em_cmake sdl2_mixer "$(srcof libsdl2-mixer)" \
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2"

touch "$stamp"
echo "web-deps: libraries ready in $prefix"
