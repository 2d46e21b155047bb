#!/usr/bin/env bash
# Runs a command on a virtual X server of its own under the window manager
# openbox, as a desktop would run the viewer: the manager, not Qt, decides
# which window has the focus as dialogs come and go.
# Usage: sous-openbox.sh COMMAND [ARGUMENTS...]
set -euo pipefail
echec() { echo "FAIL: $*" >&2; exit 1; }
for outil in Xvfb openbox xprop; do
    command -v "$outil" >/dev/null || echec "$outil is missing (scripts/setup --tests installs it)"
done

# shellcheck source=EcranPrive.sh
source "$(dirname "$0")/EcranPrive.sh"
mkdir -p "$tmp/home" "$tmp/config"
export HOME=$tmp/home XDG_RUNTIME_DIR=$tmp/run XDG_CONFIG_HOME=$tmp/config
unset WAYLAND_DISPLAY SESSION_MANAGER

DemarreXvfb

openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
processus+=("$!")
# the manager has taken the screen once it names itself on the root window
gere() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
attend 10 gere || { cat "$tmp/openbox.log"; echec "openbox did not start"; }

# Under LeakSanitizer, the D-Bus connection that Qt's platform opens, which
# libdbus allocates and Qt's D-Bus thread closes, is at times still there at
# exit: libdbus's, not the program's, so not reported.
echo "leak:libdbus-1.so" >"$tmp/fuites-dbus"
export LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$tmp/fuites-dbus
QT_QPA_PLATFORM=xcb "$@"
