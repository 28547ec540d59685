#!/usr/bin/env bash
# Builds the libraries the browser edition links (AdPlug, libbinio, zlib, libpng) with emscripten,
# from Debian's source packages of the versions the native build uses, into PREFIX (include/, lib/
# and pkg-config files). The sources come through a private apt configuration of deb-src entries
# for the machine's own Debian mirror; the system's apt configuration is left as it is.
#
#   scripts/build-web-deps.sh PREFIX
set -euo pipefail
prefix=$(realpath -m "${1:?usage: build-web-deps.sh PREFIX}")
jobs=${JOBS:-$(nproc)}
[ "$jobs" -gt 6 ] && jobs=6
stamp="$prefix/.complete"
version_of() { dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null || true; }
want="adplug=$(version_of libadplug-dev) libbinio=$(version_of libbinio-dev)"
want+=" zlib=$(version_of zlib1g-dev) libpng1.6=$(version_of libpng-dev) adplug-parts=hsc-woody"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then
  exit 0
fi
command -v emcc >/dev/null || { echo "build-web-deps: emcc is missing (scripts/setup-web.sh installs it)" >&2; exit 1; }

work="$prefix/src"
rm -rf "$prefix"
mkdir -p "$work" "$prefix/include" "$prefix/lib/pkgconfig"

# The private apt: deb-src twins of the machine's deb entries, lists and cache of its own.
apt_dir="$work/apt"
mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
: >"$apt_dir/empty.list"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  awk 'BEGIN { RS = ""; FS = "\n" }
       $0 ~ /(^|\n)Types:[^\n]*deb/ && $0 !~ /(^|\n)Enabled: *no/ {
         for (i = 1; i <= NF; i++) {
           if ($i ~ /^Types:/) print "Types: deb-src"; else if ($i !~ /^#/) print $i
         }
         print ""
       }' "$f" >>"$apt_dir/parts/velk-src.sources"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] || continue
  sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$apt_dir/parts/velk-src.list"
done
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/empty.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
  -o "APT::Sandbox::User=$(id -un)" -o "Debug::NoLocking=1")
apt-get "${apt_opts[@]}" -qq update

# The installed version when the mirror still has it, else the newest of the same upstream version
# (the mirror keeps only the latest security update).
fetch() {
  local name=$1 version=$2 upstream
  (cd "$work" && apt-get "${apt_opts[@]}" -qq source "$name=$version" >/dev/null 2>&1) && return 0
  upstream=${version%-*}
  for v in $(apt-cache "${apt_opts[@]}" showsrc "$name" | sed -n 's/^Version: //p' | sort -rV); do
    [ "${v%-*}" = "$upstream" ] || continue
    echo "build-web-deps: $name $version is no longer on the mirror; using $v"
    (cd "$work" && apt-get "${apt_opts[@]}" -qq source "$name=$v" >/dev/null 2>&1) && return 0
  done
  echo "build-web-deps: cannot fetch the source of $name $version" >&2
  exit 1
}
for pair in $want; do
  [ "${pair%%=*}" = adplug-parts ] || fetch "${pair%%=*}" "${pair#*=}"
done

flags=(-O2 -fexceptions)
# Compiles the given sources in parallel into PREFIX/lib/NAME.a.
archive() {
  local name=$1 lang=$2
  shift 2
  local objs="$work/obj-$name"
  mkdir -p "$objs"
  printf '%s\n' "$@" | xargs -P "$jobs" -I{} sh -c \
    'src="$1"; shift; o="$0/$(basename "$src").o"; exec "$@" -c "$src" -o "$o"' \
    "$objs" {} "$lang" "${flags[@]}" "${cflags[@]}"
  rm -f "$prefix/lib/$name.a"
  emar rcs "$prefix/lib/$name.a" "$objs"/*.o
}

# zlib
z=$(echo "$work"/zlib-*/)
cp "$z"/zlib.h "$z"/zconf.h "$prefix/include/"
cflags=(-DHAVE_UNISTD_H -DHAVE_STDARG_H)
archive libz emcc "$z"{adler32,compress,crc32,deflate,gzclose,gzlib,gzread,gzwrite,infback,inffast,inflate,inftrees,trees,uncompr,zutil}.c
zv=$(sed -n 's/^#define ZLIB_VERSION "\(.*\)"/\1/p' "$z/zlib.h")

# libpng, with its stock configuration
p=$(echo "$work"/libpng1.6-*/)
cp "$p/scripts/pnglibconf.h.prebuilt" "$p/pnglibconf.h"
cp "$p"/png.h "$p"/pngconf.h "$p"/pnglibconf.h "$prefix/include/"
cflags=(-I"$p" -I"$prefix/include" -DPNG_ARM_NEON_OPT=0 -DPNG_INTEL_SSE_OPT=0)
archive libpng16 emcc "$p"{png,pngerror,pngget,pngmem,pngpread,pngread,pngrio,pngrtran,pngrutil,pngset,pngtrans,pngwio,pngwrite,pngwtran,pngwutil}.c
pv=$(sed -n 's/^#define PNG_LIBPNG_VER_STRING "\(.*\)"/\1/p' "$p/png.h")

# libbinio, configured as Debian configures it
b=$(echo "$work"/libbinio-*/)
mkdir -p "$prefix/include/libbinio"
sed -e 's/@ENABLE_STRING@/1/; s/@ENABLE_IOSTREAM@/1/; s/@ISO_STDLIB@/1/; s/@WITH_MATH@/1/' \
  -e 's/@TYPE_INT@/long long/; s/@TYPE_FLOAT@/long double/' "$b/src/binio.h.in" \
  >"$prefix/include/libbinio/binio.h"
cp "$b"/src/{binfile,binstr,binwrap}.h "$prefix/include/libbinio/"
cflags=(-I"$prefix/include/libbinio")
archive libbinio em++ "$b"src/{binio,binfile,binstr,binwrap}.cpp
bv=$(sed -n 's/^AC_INIT(binio,\([^,]*\),.*/\1/p' "$b/configure.ac")

# AdPlug: the parts the magazine plays with, the HSC player and the Woody OPL emulator. The
# player's base class names the library's database; the rest of the library (its table of every
# format's player) stays out, which keeps about a third of the page's program away.
a=$(echo "$work"/adplug-*/)
av=$(sed -n 's/^AC_INIT(\[adplug\],\[\([^]]*\)\].*/\1/p; s/^AC_INIT(adplug, *\([^,)]*\).*/\1/p' "$a/configure.ac" | head -1)
[ -n "$av" ] || av=$(ls -d "$work"/adplug-* | sed 's/.*adplug-\([0-9.]*\).*/\1/')
mkdir -p "$prefix/include/adplug"
cp "$a"/src/*.h "$prefix/include/adplug/"
sed "s/@VERSION@/$av/g" "$a/src/version.h.in" >"$prefix/include/adplug/version.h"
printf '#include "adplug.h"\n\nCAdPlugDatabase *CAdPlug::database = 0;\n' >"$work/adplug_database.cpp"
cflags=(-Dstricmp=strcasecmp -I"$prefix/include/adplug" -I"$prefix/include/libbinio" -w)
archive libadplug-c emcc "$a"src/debug.c
archive libadplug em++ "$a"src/{hsc,player,fprovide,woodyopl}.cpp "$work/adplug_database.cpp"
emar rcs "$prefix/lib/libadplug.a" "$work/obj-libadplug-c"/*.o
rm -f "$prefix/lib/libadplug-c.a"

# pkg-config files in the form Debian's have, so the build finds them as it finds the system's.
pc() {
  cat >"$prefix/lib/pkgconfig/$1.pc" <<EOF
prefix=$prefix
includedir=\${prefix}/include
libdir=\${prefix}/lib
Name: $1
Description: $1 for the browser (emscripten)
Version: $2
Requires: $3
Cflags: $4
Libs: $5
EOF
}
pc zlib "$zv" "" "-I\${includedir}" "-L\${libdir} -lz"
pc libpng "$pv" "zlib" "-I\${includedir}" "-L\${libdir} -lpng16"
pc libbinio "$bv" "" "-I\${includedir}/libbinio" "-L\${libdir} -lbinio"
pc adplug "$av" "libbinio" "-I\${includedir} -I\${includedir}/libbinio" "-L\${libdir} -ladplug"

rm -rf "$work"
echo "$want" >"$stamp"
echo "build-web-deps: AdPlug $av, libbinio $bv, zlib $zv, libpng $pv in $prefix"
