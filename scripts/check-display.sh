#!/usr/bin/env bash
# Exits 1 with a one-line reason when the desktop program would find no display to open on.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "run.sh gui: the window needs an X11 or Wayland display and none is set (DISPLAY, WAYLAND_DISPLAY); without a screen, run: xvfb-run ./run.sh gui (xvfb-run is in the package xvfb: apt-get install xvfb)" >&2
    exit 1
fi
