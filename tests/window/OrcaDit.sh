#!/usr/bin/env bash
# What the screen reader Orca says when a user chooses, with the Down arrow,
# a refused file and then a picture: each entry's name, then the refusal or
# the size that the window shows, while the focus stays in the list. First,
# Space chooses the entry that already has the focus, which moves nothing
# Orca would read: the window's notice tells its size.
# Everything runs on its own: a virtual X server, a private D-Bus session bus
# (with the accessibility bus that it starts), Orca with its debug log, and
# the viewer. Orca speaks to its log only: no speech server is started.
# Usage: OrcaDit.sh path/to/dessin
# Ends with 77 (skipped) only where Orca cannot start at all; every wait is
# bounded, all of them together within a minute.
set -euo pipefail
dessin=$(realpath "$1")
sautee=77
echec() { echo "FAIL: $*" >&2; exit 1; }
saute() { echo "SKIPPED: $*" >&2; exit "$sautee"; }

command -v orca >/dev/null || saute "Orca is not installed (scripts/setup --tests installs it)"
for outil in Xvfb dbus-daemon xdotool; do
    command -v "$outil" >/dev/null || echec "$outil is missing (scripts/setup --tests installs it)"
done
# Orca runs once per user and would only offer to replace the one running,
# which would take a user's screen reader away
if autre=$(pgrep -u "$(id -u)" -x orca); then
    saute "Orca already runs for this user (pid $autre), and a second one does not start"
fi

tmp=$(mktemp -d)
processus=()
fin() {
    for pid in "${processus[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${processus[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$tmp"
}
trap fin EXIT

# A private session, away from the user's: home, settings, runtime folder.
mkdir -m 700 "$tmp/run"
mkdir -p "$tmp/home" "$tmp/config/speech-dispatcher" "$tmp/orca" "$tmp/images"
echo DisableAutoSpawn >"$tmp/config/speech-dispatcher/speechd.conf"
export HOME=$tmp/home XDG_RUNTIME_DIR=$tmp/run XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/home/.local/share
export GSETTINGS_BACKEND=memory
export LC_ALL=C.UTF-8 LANGUAGE= # Orca's own words ("notification") in English
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SESSION_MANAGER

# Waits up to $1 seconds for command $2... to succeed.
attend() {
    local secondes=$1
    shift
    for _ in $(seq $((secondes * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# a display number that no other X server holds, written once it listens
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/ecran" >"$tmp/xvfb.log" 2>&1 &
processus+=("$!")
attend 5 test -s "$tmp/ecran" || { cat "$tmp/xvfb.log"; echec "Xvfb did not start"; }
DISPLAY=:$(head -n 1 "$tmp/ecran")
export DISPLAY

dbus-daemon --session --nofork --print-address=4 4>"$tmp/bus" >"$tmp/dbus.log" 2>&1 &
processus+=("$!")
attend 5 test -s "$tmp/bus" || { cat "$tmp/dbus.log"; echec "dbus-daemon did not start"; }
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$tmp/bus")
export DBUS_SESSION_BUS_ADDRESS

# Orca, with its debug log written line by line (Python would keep the
# latest 8 KiB of it in memory), so that the log can be followed as it goes
journal=$tmp/orca.log
programme=$(command -v orca)
interprete=$(sed -n '1s/^#! *//p' "$programme")
$interprete - "$programme" --debug-file="$journal" --user-prefs="$tmp/orca" >"$tmp/orca.out" 2>&1 <<'EOF' &
import builtins, runpy, sys
ouvre = builtins.open
journal = sys.argv[2].partition("=")[2]
builtins.open = lambda nom, mode="r", tampon=-1, *autres, **nommes: ouvre(
    nom, mode, 1 if nom == journal else tampon, *autres, **nommes)
sys.argv = sys.argv[1:]
runpy.run_path(sys.argv[0], run_name="__main__")
EOF
orca=$!
processus+=("$orca")
# what Orca has said, one utterance a line: "SPEECH OUTPUT: 'text'" then the voice
dit() {
    grep -o "SPEECH OUTPUT: .*" "$journal" 2>/dev/null \
        | sed -e "s/^SPEECH OUTPUT: '//" -e "s/' *\( voice=[a-z]*\)\?{.*}$//" || true
}
a_dit() { dit | grep -qxF -- "$1"; }
pret() { a_dit "Screen reader on." || ! kill -0 "$orca" 2>/dev/null; }
attend 15 pret || true
if ! a_dit "Screen reader on."; then
    cat "$tmp/orca.out"
    if ! kill -0 "$orca" 2>/dev/null; then
        saute "Orca could not start"
    fi
    echec "Orca did not say it is on within 15 s"
fi

# Three entries in French order; the list stands on the first, unchosen:
# Space chooses it, then the Down arrow the second and the third.
bmp24() { # width height: a black 24-bit bitmap, rows padded to 4 bytes
    local largeur=$1 hauteur=$2 ligne taille
    ligne=$(((3 * largeur + 3) / 4 * 4))
    taille=$((54 + ligne * hauteur))
    le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
    printf "BM$(le32 "$taille")\\0\\0\\0\\0$(le32 54)$(le32 40)$(le32 "$largeur")$(le32 "$hauteur")\\x01\\0\\x18\\0"
    head -c 24 /dev/zero
    head -c $((ligne * hauteur)) /dev/zero
}
bmp24 2 1 >"$tmp/images/a-debut.bmp"
printf 'GIF89a\1\0\1\0\0\0\0;' >"$tmp/images/b-refus.gif"
bmp24 4 3 >"$tmp/images/c-image.bmp"

# Under LeakSanitizer, the accessibility bus's connection, which libdbus
# allocates and Qt's D-Bus thread closes, is at times still there at exit
# (one run in eight here): libdbus's, not the program's, so not reported.
echo "leak:libdbus-1.so" >"$tmp/fuites-dbus"
export LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$tmp/fuites-dbus
# within a bound of its own (timeout hands it the SIGTERM of the end)
(cd "$tmp/images" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb exec timeout -s KILL 50 "$dessin") \
    </dev/null >"$tmp/dessin.out" 2>&1 &
visionneuse=$!
processus+=("$visionneuse")
fenetre=$(timeout 10 xdotool search --sync --name "BitMap 24 bits 250 x 250" | head -n 1) || true
[[ -n $fenetre ]] || { cat "$tmp/dessin.out"; echec "the window did not show"; }
xdotool windowfocus --sync "$fenetre"

entend() { # text: waits for Orca to say it
    attend 8 a_dit "$1" || { dit; cat "$tmp/dessin.out"; echec "Orca did not say « $1 »"; }
}
entend "Fichiers du dossier."
xdotool key space
entend "notification 2 x 1."
xdotool key Down
entend "Ce n'est pas un fichier Bitmap."
xdotool key Down
entend "4 x 3."

echo "== Orca said:"
dit
# each entry's name, then at once what the window shows of it
dit | grep -A1 -xF "b-refus.gif." | tail -n 1 | grep -qxF "Ce n'est pas un fichier Bitmap." \
    || echec "the refusal was not said after the refused entry's name"
dit | grep -A1 -xF "c-image.bmp." | tail -n 1 | grep -qxF "4 x 3." \
    || echec "the size was not said after the picture's name"
echo "== the refusal and the size, each after its entry's name"

# The cross over the drawn picture: Tab brings the focus from the list to
# the drawing area, whose description tells the point under the cross, and
# the Right arrow moves the cross to the next point, which Orca says as a
# notice (Qt tells a new description as an object, which Orca cannot say).
# The 4 x 3 picture is black, every channel off: the rows, bottom first,
# are 12 bytes long from byte 54, so the top row starts at byte 78.
croix_dite() {
    xdotool key Tab
    entend "x 0, y 0 — octets 78 à 80 du fichier : B 0, V 0, R 0 — affiché : R 0, V 0, B 0."
    xdotool key Right
    entend "notification x 1, y 0 — octets 81 à 83 du fichier : B 0, V 0, R 0 — affiché : R 0, V 0, B 0."
    echo "== the point under the cross, as it moves"
}
croix_dite

# the viewer ends as at logout, and cleanly (under the sanitizers too)
kill -TERM "$visionneuse"
statut=0
wait "$visionneuse" || statut=$?
[[ $statut -eq 0 ]] || { cat "$tmp/dessin.out"; echec "the viewer ended with status $statut"; }
