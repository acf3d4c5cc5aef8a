#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package as Debian builds its own: in a build folder of its own, configured
# with the compiler and linker flags of dpkg-buildflags with every hardening feature on (stack
# protector, fortify, PIE, full RELRO with BIND_NOW), warnings still errors; then CPack.
#   tools/package.sh [BUILD_DIR]    default: build-deb in the source tree; the .deb lands there
# Two runs of the same commit give the same bytes, wherever the tree is: the flags map the source
# folder to "." in the debug information, and SOURCE_DATE_EPOCH (the last commit's time) dates
# every file of the package; CPack adds the files in the order of their names. The files' modes
# do not depend on the builder's umask: the build runs under 022, as dpkg-buildpackage's does.
set -euo pipefail
umask 022

source=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath -m "${1:-$source/build-deb}")

# dpkg-buildflags maps the folder it runs in (-ffile-prefix-map=$PWD=.) in the debug information;
# that must be the source. The linker's build id hashes the debug information, so a path left in
# it changes the stripped program too: the paths moc writes from the build folder to the sources
# are relative, the same for every copy of the tree as long as the build folder sits at the same
# place in it.
cd "$source"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# CMake has no variable for preprocessor flags; Debian's own CMake builds add them to CXXFLAGS too.
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
# Outside a git checkout (a source tarball) the files carry a fixed date: 2026-12-21 00:00 UTC.
if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
    SOURCE_DATE_EPOCH=1797811200
    if [[ -e $source/.git ]]; then
        SOURCE_DATE_EPOCH=$(git -C "$source" log -1 --format=%ct 2>/dev/null || echo "$SOURCE_DATE_EPOCH")
    fi
fi
export SOURCE_DATE_EPOCH

# Build type None: the optimisation and debug flags are dpkg-buildflags' alone, as in Debian.
cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DCARDLIST_WERROR=ON -DBUILD_TESTING=OFF -DCARDLIST_BENCH=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
cmake --build "$build"
cd "$build"
cpack -G DEB
