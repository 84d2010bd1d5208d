#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the editor for 64-bit Windows from Debian's own packages and puts a
# portable folder, its zip and an installer in dist/windows/, the same bytes
# from the same commit: times come from SOURCE_DATE_EPOCH (by default the
# commit's), and no build path or link time goes into the programs.
#
#   bash scripts/windows.sh [--qt DIR-OR-TARBALL]
#
# Qt base for Windows (Core, Gui, Widgets, the Windows platform plugin) is
# built once from Debian's qt6-base source, static, into a cache outside the
# checkout that later runs reuse: $KEL_WINDOWS_CACHE, by default
# ~/.cache/grimvault2-windows. That takes an hour or more on two cores. A Qt
# for Windows built the same way can be given instead, as an unpacked
# prefix or its .tar.xz, with --qt or $KEL_WINDOWS_QT.
set -euo pipefail
cd "$(dirname "$0")/.."

given_qt=${KEL_WINDOWS_QT:-}
while [ $# -gt 0 ]; do
  case "$1" in
    --qt) given_qt=${2:?--qt needs a folder or a .tar.xz}; shift 2 ;;
    --qt=*) given_qt=${1#--qt=}; shift ;;
    *) echo "Usage: bash scripts/windows.sh [--qt DIR-OR-TARBALL]" >&2; exit 2 ;;
  esac
done

bash scripts/deps.sh nsis zip dpkg-dev qt6-base-dev-tools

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

build_qt() {
  add_source_entries
  local source_dir=$cache/source build_dir=$cache/qt-build
  mkdir -p "$source_dir"
  if ! ls -d "$source_dir"/qt6-base-*/ >/dev/null 2>&1; then
    (cd "$source_dir" && apt-get source qt6-base)
  fi
  local qt_source
  qt_source=$(ls -d "$source_dir"/qt6-base-*/ | head -1)
  # Static, without what the editor does not use. Debian's source leaves out
  # the Wintab header (tablet events), and with OpenGL off the Windows
  # plugin builds only without dynamic GL.
  cmake -S "$qt_source" -B "$build_dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$qt_prefix" "${host_qt[@]}" \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF \
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_testlib=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_dynamicgl=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
  echo "Building Qt for Windows: about 1,100 steps, shown as [done/all]."
  cmake --build "$build_dir" -j "$jobs"
  cmake --install "$build_dir"
}

if ! have_qt; then
  if [ -n "$given_qt" ]; then take_given_qt; else build_qt; fi
fi

echo "== The editor for Windows"
source scripts/project.sh
build=build/windows
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DKEL_WINDOWS_QT="$qt_prefix" -DCMAKE_PREFIX_PATH="$qt_prefix" "${host_qt[@]}" \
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
makensis -V2 -DVERSION="$version" -DFILES="$files" -DOUTFILE="$PWD/$setup" packaging/windows/installer.nsi
echo "Done:"
echo "  $folder/grimvault2-editor.exe  (portable: copy the folder anywhere and run it)"
echo "  $zip"
echo "  $setup  (installer; /S installs silently)"
