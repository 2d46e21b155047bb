#!/usr/bin/env bash
# What the screen reader Orca says after each gesture of a keyboard user, as
# a table read from Orca's debug log: the entry in focus and what the window
# shows of the file chosen there, a switch's new caption, the brightness
# applied, and nothing at all where nothing moved the focus (F5 with the
# focus on a switch).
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

# shellcheck source=EcranPrive.sh
source "$(dirname "$0")/EcranPrive.sh"

# A private session, away from the user's: home, settings, runtime folder.
mkdir -p "$tmp/home" "$tmp/config/speech-dispatcher" "$tmp/orca" "$tmp/images"
echo DisableAutoSpawn >"$tmp/config/speech-dispatcher/speechd.conf"
export HOME=$tmp/home XDG_RUNTIME_DIR=$tmp/run XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/home/.local/share
export GSETTINGS_BACKEND=memory
export LC_ALL=C.UTF-8 LANGUAGE= # Orca's own words ("notification") in English
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SESSION_MANAGER

DemarreXvfb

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
mkdir "$tmp/autre" # the folder that Ctrl+O opens
bmp24 3 2 >"$tmp/autre/d-autre.bmp"

# Under LeakSanitizer, the accessibility bus's connection, which libdbus
# allocates and Qt's D-Bus thread closes, is at times still there at exit
# (one run in eight here): libdbus's, not the program's, so not reported.
echo "leak:libdbus-1.so" >"$tmp/fuites-dbus"
export LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$tmp/fuites-dbus
# within a bound of its own (timeout hands it the SIGTERM of the end)
(cd "$tmp/images" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb exec timeout -s KILL 50 "$dessin" --suivre) \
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

# what Orca said since utterance $1, and its log since line $2
dit_depuis() { dit | tail -n +$(($1 + 1)); }
journal_depuis() { tail -n +$(($1 + 1)) "$journal"; }
# whether the utterances $2... come in this order among those since $1
dit_dans_l_ordre() {
    local depuis=$1 attendu
    shift
    local -a dits
    mapfile -t dits < <(dit_depuis "$depuis")
    local i=0
    for attendu in "$@"; do
        while ((i < ${#dits[@]})) && [[ ${dits[i]} != "$attendu" ]]; do i=$((i + 1)); done
        ((i < ${#dits[@]})) || return 1
        i=$((i + 1))
    done
}
# the first entry's middle, in the window: the list's top row
premiere() { xdotool mousemove --window "$fenetre" 300 8 click 1; }

# gesture (xdotool keys, "premiere" for a click on the first entry,
# "tenue:KEY" for a key held down long enough to repeat, "efface:NAME" for
# that file of the folder deleted, which the viewer follows, or "tape:TEXT"
# for the text typed, then Return) |
# what Orca says after it, in this order (" / " between two utterances);
# nothing after the bar: Orca says nothing and tells no focus in the list.
# Tab from the list brings the focus to the drawing area, whose description
# tells the whole point under its cross; an arrow moves the cross, told as a
# notice in a few words (Qt tells a new description as an object, which Orca
# cannot say), Space tells the whole line, a key at an edge one word, a key
# held down its first step and where it stops; Shift+F10 opens the area's
# menu on its first entry. The 4 x 3 picture is black, every channel off: its
# rows, bottom first, are 12 bytes long from byte 54, so the top row starts
# at byte 78.
# Then the picture is copied and saved under the name offered (the dialog
# says its fields), the chosen file is deleted, and Ctrl+O opens a picture
# of another folder by its path: each told once by a notice. Last, Escape
# closes the completion's list that the dialog may leave open, and Ctrl+I
# opens that 3 x 2 picture's anatomy, whose table Orca reads a row at a
# time, each cell its part of the row's sentence; Tab goes to its bytes,
# each told as a notice as it becomes current (its rows are 9 bytes and 3
# of padding from byte 54), a point's byte moving the cross, and Shift+Tab
# back to the table, which then stands on the points' row.
table=(
    "space|notification 2 x 1."
    "premiere|notification 2 x 1."
    "Down|b-refus.gif. / Ce n'est pas un fichier Bitmap."
    "Down|c-image.bmp. / 4 x 3."
    "shift+Tab|Ajouter le bleu push button."
    "F5|"
    "space|notification Enlever le bleu."
    "Return|notification Ajouter le bleu."
    "Tab|Fichiers du dossier. / List with 3 items. / c-image.bmp. / 4 x 3."
    "Tab|Image choisie. / x 0, y 0 — octets 78 à 80 du fichier : B 0, V 0, R 0 — affiché : R 0, V 0, B 0."
    "Right|notification x 1, y 0 : rouge 0, vert 0, bleu 0."
    "space|notification x 1, y 0 — octets 81 à 83 du fichier : B 0, V 0, R 0 — affiché : R 0, V 0, B 0."
    "Left|notification x 0, y 0 : rouge 0, vert 0, bleu 0."
    "Left|notification Bord."
    "shift+F10|Copier l'image."
    "Escape tenue:Right|notification x 1, y 0 : rouge 0, vert 0, bleu 0. / notification x 3, y 0 : rouge 0, vert 0, bleu 0."
    "Tab|Luminosité slider 0."
    "Right Right Right|3"
    "Return|notification Luminosité +3 appliquée."
    "ctrl+c|notification Image copiée : 4 x 3."
    "ctrl+s|Enregistrer l'image sous dialog Voir dans : Fichiers de type : / Nom de fichier : text."
    "Return|notification Enregistrée dans « $tmp/images/c-image-noir+3.bmp »"
    "efface:c-image.bmp|notification c-image.bmp a disparu du dossier."
    "ctrl+o|Ouvrir un dossier ou une image dialog Voir dans : Fichiers de type : / Nom de fichier : text."
    "tape:$tmp/autre/d-autre.bmp|notification 3 x 2."
    "Escape ctrl+i|Anatomie de d-autre.bmp. / Champs du fichier."
    "Down|octets 2 à 5, / taille du fichier : / 78, / non examiné."
    "Down|octets 6 à 9, / réservé : / 0, / non examiné."
    "Tab|Octets du fichier. / octet 6 : 00, réservé."
    "ctrl+End|notification fin du fichier, après 78 octets."
    "Left|notification octet 77 : 00, remplissage de la rangée 0."
    "Left Left Left|notification octet 74 : 00, rouge du point x 2, y 0."
    "shift+Tab|Champs du fichier. / octets 54 à 77, / points : / 2 rangées de 9 octets, la rangée du bas d'abord, / lus."
)
for ligne in "${table[@]}"; do
    geste=${ligne%%|*}
    attendu=${ligne#*|}
    dits=$(dit | wc -l)
    lignes=$(wc -l <"$journal")
    for touche in $geste; do
        case $touche in
        premiere) premiere ;;
        tenue:*) # held down long enough for the keyboard to repeat it
            xdotool keydown "${touche#tenue:}"
            sleep 1.5
            xdotool keyup "${touche#tenue:}"
            ;;
        efface:*) rm "$tmp/images/${touche#efface:}" ;;
        tape:*)
            xdotool type "${touche#tape:}"
            xdotool key Return
            ;;
        *) xdotool key "$touche" ;;
        esac
    done
    if [[ -z $attendu ]]; then
        sleep 2
        nouveaux=$(dit_depuis "$dits")
        [[ -z $nouveaux ]] || echec "after « $geste » Orca said « $nouveaux », where nothing changed for the eye"
        ! journal_depuis "$lignes" | grep -E "(focus:|state-changed:focused) for \[list" \
            || echec "after « $geste » the list was told as focused"
        echo "== $geste: nothing"
        continue
    fi
    IFS=$'\n' read -r -d '' -a dites < <(sed 's| / |\n|g' <<<"$attendu" && printf '\0')
    attend 8 dit_dans_l_ordre "$dits" "${dites[@]}" \
        || { dit_depuis "$dits"; cat "$tmp/dessin.out"; echec "after « $geste » Orca did not say « $attendu »"; }
    echo "== $geste: $attendu"
done

echo "== Orca said:"
dit
# each entry's name, then at once what the window shows of it
dit | grep -A1 -xF "b-refus.gif." | tail -n 1 | grep -qxF "Ce n'est pas un fichier Bitmap." \
    || echec "the refusal was not said after the refused entry's name"
dit | grep -A1 -xF "c-image.bmp." | tail -n 1 | grep -qxF "4 x 3." \
    || echec "the size was not said after the picture's name"
# Qt's accessibility tells of nothing it cannot find in its tree, and of no
# object that a screen reader asks for after it is gone
! grep -E "QAccessible|Accessible invalid" "$tmp/dessin.out" || echec "Qt's accessibility warned"
echo "== each entry's name then what the window shows; no warning from Qt"

# the viewer ends as at logout, and cleanly (under the sanitizers too)
kill -TERM "$visionneuse"
statut=0
wait "$visionneuse" || statut=$?
[[ $statut -eq 0 ]] || { cat "$tmp/dessin.out"; echec "the viewer ended with status $statut"; }
