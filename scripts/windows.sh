#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the editor for 64-bit Windows from Debian's own packages and puts a
# portable folder, its zip and an installer in dist/windows/, the same bytes
# from the same commit: times come from SOURCE_DATE_EPOCH (by default the
# commit's), and no build path or link time goes into the programs.
#
#   bash scripts/windows.sh [--qt DIR-OR-TARBALL]
#   bash scripts/windows.sh --qt-source DIR
#
# Qt base for Windows (Core, Gui, Widgets, the Windows platform plugin) is
# built once from Debian's qt6-base source, static, into a cache outside the
# checkout that later runs reuse: $KEL_WINDOWS_CACHE, by default
# ~/.cache/grimvault2-windows. That takes an hour or more on two cores. A Qt
# for Windows built the same way can be given instead, as an unpacked
# prefix or its .tar.xz, with --qt or $KEL_WINDOWS_QT.
#
# --qt-source builds nothing: it puts in DIR the source of that Qt, as the
# release carries it: the Debian source package's files (its patches in
# the .debian.tar.xz) and qt6-base-windows-build.txt, how it is configured.
set -euo pipefail
cd "$(dirname "$0")/.."

usage="Usage: bash scripts/windows.sh [--qt DIR-OR-TARBALL] | --qt-source DIR"
given_qt=${KEL_WINDOWS_QT:-}
source_out=
while [ $# -gt 0 ]; do
  case "$1" in
    --qt) given_qt=${2:?--qt needs a folder or a .tar.xz}; shift 2 ;;
    --qt=*) given_qt=${1#--qt=}; shift ;;
    --qt-source) source_out=${2:?--qt-source needs a folder}; shift 2 ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done

bash scripts/deps.sh nsis zip dpkg-dev qt6-base-dev-tools
source scripts/project.sh
source scripts/windows-qt.sh
host_qt_version=$(dpkg-query -W -f='${source:Version}' libqt6core6)
if [ "$host_qt_version" != "$qt_source_version" ]; then
  # A release must carry the source it was built from; a test build only
  # needs tools of the same Qt, which a Debian point release keeps.
  echo "Debian's Qt here is $host_qt_version, not $qt_source_version: set qt_source_version in scripts/windows-qt.sh to it." >&2
  if [ -n "$source_out" ] || [ -n "${KEL_RELEASE:-}" ]; then exit 1; fi
fi

cache=${KEL_WINDOWS_CACHE:-${HOME:-$PWD/build}/.cache/grimvault2-windows}
qt_prefix=$cache/qt-6.4.2-mingw
toolchain=$PWD/cmake/mingw-w64.cmake
host_qt=(-DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
jobs=$(nproc)
mkdir -p "$cache"
echo "Qt for Windows is kept in $qt_prefix (remove $cache to build it again)."

have_qt() { [ -f "$qt_prefix/lib/cmake/Qt6/Qt6Config.cmake" ]; }

# A ready Qt: an unpacked prefix, or a tarball whose one top folder is one.
take_given_qt() {
  local staging=$cache/unpacking
  rm -rf "$staging" && mkdir -p "$staging"
  if [ -d "$given_qt" ]; then
    cp -a "$given_qt/." "$staging/"
  else
    echo "Unpacking $given_qt"
    tar -xJf "$given_qt" -C "$staging"
    local top=("$staging"/*)
    if [ ${#top[@]} -eq 1 ] && [ -d "${top[0]}/lib/cmake/Qt6" ]; then
      mv "${top[0]}" "$staging.top" && rm -rf "$staging" && mv "$staging.top" "$staging"
    fi
  fi
  [ -f "$staging/lib/cmake/Qt6/Qt6Config.cmake" ] || { echo "$given_qt holds no Qt 6 for Windows" >&2; exit 1; }
  rm -rf "$qt_prefix" && mv "$staging" "$qt_prefix"
}

# apt-get source needs deb-src entries: the machine's own sources, as
# source entries, so that no address is written here.
add_source_entries() {
  apt-get source --print-uris qt6-base >/dev/null 2>&1 && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Debian's source packages are not reachable: add deb-src entries for your apt sources, or run this as root." >&2
    exit 1
  fi
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    sed -e 's/^Types:.*$/Types: deb-src/' "$file" > "/etc/apt/sources.list.d/kel-src-$(basename "$file")"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > /etc/apt/sources.list.d/kel-src.list || true
  fi
  apt-get update -qq
}

# The source package's files, fetched once into the cache: apt checks them
# against Debian's signed lists.
source_dir=$cache/source
fetch_qt_source() {
  mkdir -p "$source_dir"
  [ -f "$source_dir/qt6-base_$qt_source_version.dsc" ] && return 0
  add_source_entries
  (cd "$source_dir" && apt-get source --download-only "qt6-base=$qt_source_version")
}
# The names of the source package's files: the .dsc and those it lists.
qt_source_files() {
  local dsc=qt6-base_$qt_source_version.dsc
  echo "$dsc"
  sed -n '/^Files:/,/^[^ ]/{s/^ [0-9a-f]* [0-9]* //p}' "$source_dir/$dsc"
}

# How that Qt is built, from its unpacked source, as a release tells it.
write_build_notes() {
  cat <<NOTES
Qt base in the Windows program of the GRIM VAULT 2 Item Box Editor $project_version
How it is built, and how to link the program with another Qt.

Source: Debian 12's qt6-base source package $qt_source_version, the files
$(qt_source_files | sed 's/^/  /')
with the patches Debian applies (debian/patches, in the .debian.tar.xz) and
no others. Unpack it with dpkg-source (package dpkg-dev), which checks the
files against the .dsc and applies the patches:

  dpkg-source -x qt6-base_$qt_source_version.dsc

Configured and built on Debian 12 with the mingw-w64 cross compiler
(g++-mingw-w64-x86-64-posix) and the host's Qt tools of the same version
(qt6-base-dev-tools), static, without what the editor does not use.
Debian's source leaves out the Wintab header (tablet events), and with
OpenGL off the Windows plugin builds only without dynamic GL:

  cmake -S qt6-base-${qt_source_version%-*} -B qt-build -G Ninja \\
    -DCMAKE_TOOLCHAIN_FILE=SOURCE/cmake/mingw-w64.cmake -DCMAKE_INSTALL_PREFIX=PREFIX \\
    ${host_qt[*]} \\
$(printf '    %s \\\n' "${qt_configure[@]}" | sed '$ s/ \\$//')
  cmake --build qt-build
  cmake --install qt-build

SOURCE is the editor's source (grimvault2-editor-$project_version.tar.gz),
PREFIX the folder Qt is installed into. The editor's cmake/mingw-w64.cmake
is this toolchain file:

$(sed -n '/^[^#]/p' cmake/mingw-w64.cmake | sed 's/^/  /')

The editor's scripts/windows.sh does all of this and then builds the
program against that Qt; to link the program with a Qt of your own, built
as above, give it: bash scripts/windows.sh --qt PREFIX
NOTES
}

if [ -n "$source_out" ]; then
  fetch_qt_source
  mkdir -p "$source_out"
  qt_source_files | while read -r file; do cp "$source_dir/$file" "$source_out/"; done
  write_build_notes > "$source_out/qt6-base-windows-build.txt"
  echo "The source of Qt for Windows in $source_out: $(qt_source_files | tr '\n' ' ')qt6-base-windows-build.txt"
  exit 0
fi

build_qt() {
  fetch_qt_source
  local build_dir=$cache/qt-build
  if ! ls -d "$source_dir"/qt6-base-*/ >/dev/null 2>&1; then
    (cd "$source_dir" && dpkg-source -x "qt6-base_$qt_source_version.dsc")
  fi
  local qt_source
  qt_source=$(ls -d "$source_dir"/qt6-base-*/ | head -1)
  # Static, without what the editor does not use (scripts/windows-qt.sh).
  cmake -S "$qt_source" -B "$build_dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$qt_prefix" "${host_qt[@]}" "${qt_configure[@]}"
  echo "Building Qt for Windows: about 1,100 steps, shown as [done/all]."
  cmake --build "$build_dir" -j "$jobs"
  cmake --install "$build_dir"
}

if ! have_qt; then
  if [ -n "$given_qt" ]; then take_given_qt; else build_qt; fi
fi

echo "== The editor for Windows"
build=build/windows
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DKEL_WINDOWS_QT="$qt_prefix" -DCMAKE_PREFIX_PATH="$qt_prefix" "${host_qt[@]}" \
  -DKEL_QT_SOURCE_VERSION="$qt_source_version" \
  -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$PWD/=" \
  -DCMAKE_EXE_LINKER_FLAGS=-Wl,--no-insert-timestamp -DCMAKE_SHARED_LINKER_FLAGS=-Wl,--no-insert-timestamp \
  -DKEL_BUILD_TESTS=ON -DKEL_BUILD_DESIGNER=OFF >/dev/null
WINEDEBUG=-all cmake --build "$build" -j "$jobs" --target grimvault2-editor

version=$project_version
dist=dist/windows
name=grimvault2-editor-$version
folder=$dist/$name
zip=$dist/$name-windows-x64.zip
setup=$dist/$name-windows-x64-setup.exe
rm -rf "$folder" "$zip" "$setup"
cmake --install "$build" --component Editor --prefix "$folder" --strip >/dev/null
# The zip and the installer keep each file's time: the commit's, for all.
find "$folder" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +
# Entries in one order, with DOS times read in UTC and no extra fields
# (Unix times, owners).
(cd "$dist" && find "$name" -print | LC_ALL=C sort | TZ=UTC zip -qX "$(basename "$zip")" -@)
# The installer's files named one by one, in the same order: makensis would
# take a folder in the order the file system lists it.
files=$PWD/$build/installer-files.nsh
(cd "$folder" && find . -type f -printf '%P\n' | LC_ALL=C sort | while read -r file; do
  sub=$(dirname "$file")
  [ "$sub" = . ] && sub= || sub=\\${sub//\//\\}
  printf 'SetOutPath "$INSTDIR%s"\nFile "%s"\n' "$sub" "$PWD/$file"
done) > "$files"
makensis -V2 -DVERSION="$version" -DFILES="$files" -DLICENSE="$PWD/$folder/licenses/GPL-3.0.txt" \
  -DOUTFILE="$PWD/$setup" packaging/windows/installer.nsi
echo "Done:"
echo "  $folder/grimvault2-editor.exe  (portable: copy the folder anywhere and run it)"
echo "  $zip"
echo "  $setup  (installer; /S installs silently)"
