#!/usr/bin/env bash
# The Debian package passes lintian: no error and no warning but those that
# packaging/lintian-overrides lists with their reasons. Usage: lintian-test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
command -v lintian >/dev/null || { echo "lintian is not installed (./test.sh installs it): skipped" >&2; exit 77; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/deb" >/dev/null)
lintian --fail-on error,warning --tag-display-limit 0 "$scratch"/deb/*.deb 2>&1 |
    grep -v 'running with root privileges' || true
lintian --fail-on error,warning "$scratch"/deb/*.deb >/dev/null 2>&1
