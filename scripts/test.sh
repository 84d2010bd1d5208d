#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and runs every test twice: a plain build, then one under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

# Messages are tested under Japanese locales, in UTF-8 and in EUC-JP.
for codeset in UTF-8 EUC-JP; do
  if ! locale -a 2>/dev/null | grep -qix "ja_JP.$(echo $codeset | tr -d -)"; then
    if [ "$(id -u)" -eq 0 ]; then
      localedef -i ja_JP -f $codeset ja_JP.$codeset
    else
      echo "The locale ja_JP.$codeset is missing. Run once as root: localedef -i ja_JP -f $codeset ja_JP.$codeset"
      exit 1
    fi
  fi
done

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
jobs=$(nproc)

# The store and the editor's core built for 64-bit Windows and tested under
# wine, in a wine prefix of the build's own.
windows_tests() {
  local dir=build/test-windows
  export WINEPREFIX=$PWD/build/wine-prefix WINEDEBUG=-all
  echo "== windows build"
  cmake -S . -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DKEL_WITHOUT_QT=ON \
        -DCMAKE_BUILD_TYPE=Debug >/dev/null
  # One wine server for the whole run: the build lists each test program's
  # tests under wine and every test is a process of its own.
  source tests/wine/Wine_server.sh
  start_wine_server
  trap stop_wine_server EXIT
  local result=0
  if cmake --build "$dir" -j "$jobs"; then
    echo "== windows tests (under wine)"
    # Now and then wine fails to start a program at all (no output, a few
    # milliseconds); such a test gets one more run. The Linux runs above
    # give none, so a test that fails by itself still shows there.
    ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 300 --repeat until-pass:2 || result=1
  else
    result=1
  fi
  stop_wine_server
  trap - EXIT
  return $result
}

# The whole Windows program under wine, driven from the keyboard, where a Qt
# for Windows is at hand: in the cache scripts/windows.sh builds, or given as
# KEL_WINDOWS_QT. It takes the sample maker from the plain build.
windows_editor_test() {
  local cache=${KEL_WINDOWS_CACHE:-${HOME:-$PWD/build}/.cache/grimvault2-windows}
  if [ -z "${KEL_WINDOWS_QT:-}" ] && [ ! -f "$cache/qt-6.4.2-mingw/lib/cmake/Qt6/Qt6Config.cmake" ]; then
    echo "== windows editor under wine: NOT RUN, no Qt for Windows in $cache (bash scripts/windows.sh builds it)"
    return 0
  fi
  echo "== windows editor under wine"
  # Called with ||, where set -e stops nothing: each step says itself.
  bash scripts/windows.sh || return 1
  # The windows in Windows' own frames and styles, and the program that
  # holds a file open as a game does: built beside the program.
  cmake --build build/windows -j "$jobs" --target windows_gui_tests hold-file || return 1
  local result=0
  bash tests/wine/Under_wine_screen.sh build/windows/bin/windows_gui_tests.exe || result=1
  # Again on a screen at 150 %, as Windows' display scale sets it.
  echo "== windows gui at 150 % (under wine)"
  bash tests/wine/Under_wine_screen.sh --dpi 144 build/windows/bin/windows_gui_tests.exe || result=1
  # The scenarios leave screenshots of what failed, and paste what another
  # program put on the clipboard.
  bash scripts/deps.sh imagemagick xclip || return 1
  bash tests/wine/Editor_under_wine.sh dist/windows/grimvault2-editor-*/ build/test-plain/tools/make-demo-folder \
       build/windows/bin/hold-file.exe build/wine-editor-check || result=1
  return $result
}

status=0
echo "== workflows"
bash scripts/lint-workflows.sh || status=1
echo "== licences"
reuse lint >/dev/null || { reuse lint | tail -n 40; status=1; }
for variant in plain sanitize; do
  dir=build/test-$variant
  sanitize=OFF
  [ $variant = sanitize ] && sanitize=ON
  echo "== $variant build"
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKEL_SANITIZE=$sanitize -DKEL_BUILD_DESIGNER=ON >/dev/null
  cmake --build "$dir" -j "$jobs"
  echo "== $variant tests"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 300 || status=1
done
windows_tests || status=1
windows_editor_test || status=1
exit $status
