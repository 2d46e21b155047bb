#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a scratch root, checks that every
# file lands where a desktop looks for it, then starts the unpacked program the
# way a user does from a terminal and watches it read the folder it started in.
# Usage: verifie-paquet.sh path/to/cpack CPackConfig.cmake application-id
set -euo pipefail
cpack=$1
config=$2
id=$3

tmp=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$tmp"' EXIT
echec() { echo "FAIL: $*" >&2; exit 1; }

# The package, with its dependencies worked out from the linked libraries.
if ! "$cpack" --config "$config" -B "$tmp/cpack" >"$tmp/cpack.log" 2>&1; then
    cat "$tmp/cpack.log"
    echec "cpack"
fi
paquets=("$tmp"/cpack/*.deb)
[[ ${#paquets[@]} -eq 1 && -f ${paquets[0]} ]] || echec "not exactly one .deb: ${paquets[*]}"
deb=${paquets[0]}
echo "== $(basename "$deb")"
dpkg-deb --field "$deb" Package Version Architecture Section Depends
depends=$(dpkg-deb --field "$deb" Depends)
for bibliotheque in libc6 libstdc++6 libqt6core6 libqt6widgets6; do
    [[ $depends == *"$bibliotheque "* || $depends == *"$bibliotheque," || $depends == *"$bibliotheque" ]] \
        || echec "Depends lacks $bibliotheque"
done

# Exactly these files, nothing from the build or the tests.
racine=$tmp/racine
dpkg -x "$deb" "$racine"
attendus="./usr/bin/dessin
./usr/share/applications/$id.desktop
./usr/share/doc/dessin/copyright
./usr/share/icons/hicolor/scalable/apps/$id.svg
./usr/share/man/man1/dessin.1.gz
./usr/share/metainfo/$id.metainfo.xml"
presents=$(cd "$racine" && find . ! -type d | LC_ALL=C sort)
echo "== contents"
echo "$presents"
[[ $presents == "$attendus" ]] || { diff <(echo "$attendus") <(echo "$presents") || true; echec "package contents"; }
[[ -x $racine/usr/bin/dessin ]] || echec "usr/bin/dessin is not executable"
gzip -t "$racine/usr/share/man/man1/dessin.1.gz" || echec "manual page archive"
if readelf -d "$racine/usr/bin/dessin" | grep -E 'R(UN)?PATH'; then
    echec "the installed program keeps a run path into the build tree"
fi

# The entry, the icon and the metainfo name each other and the program.
bureau=$racine/usr/share/applications/$id.desktop
cle() { sed -n "s/^$1=//p" "$bureau"; }
[[ $(cle Exec) == dessin && $(cle TryExec) == dessin ]] || echec "Exec/TryExec is not dessin"
[[ $(cle Icon) == "$id" ]] || echec "Icon is not $id"
metainfo=$racine/usr/share/metainfo/$id.metainfo.xml
grep -q "<id>$id</id>" "$metainfo" || echec "metainfo id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || echec "metainfo launchable"
desktop-file-validate "$bureau"
appstreamcli validate --no-net "$metainfo"

# A folder such as a user keeps pictures in, name with a space and an accent.
dossier="$tmp/Mes images é"
mkdir -p "$dossier" "$tmp/home" "$tmp/run"
chmod 700 "$tmp/run"
bmp24() {  # width height: a black 24-bit bitmap, rows padded to 4 bytes
    local largeur=$1 hauteur=$2 ligne taille
    ligne=$(( (3 * largeur + 3) / 4 * 4 ))
    taille=$(( 54 + ligne * hauteur ))
    le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
    printf "BM$(le32 "$taille")\\0\\0\\0\\0$(le32 54)$(le32 40)$(le32 "$largeur")$(le32 "$hauteur")\\x01\\0\\x18\\0"
    head -c 24 /dev/zero
    head -c $(( ligne * hauteur )) /dev/zero
}
bmp24 2 2 >"$dossier/carre.bmp"
bmp24 3 5 >"$dossier/bande.bmp"
echo "notes" >"$dossier/notes.txt"
[[ $(stat -c %s "$dossier/carre.bmp") -eq 70 ]] || echec "fixture writer"

export PATH="$racine/usr/bin:$PATH" HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/run"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

# Starts "dessin ARGS..." in the picture folder, as typed in a terminal there.
lance() {
    ( cd "$dossier" && exec dessin "$@" ) >"$tmp/sortie" 2>"$tmp/erreurs" &
    programme=$!
}

# The folder is read through inotify from outside: an opened and read
# directory event on the watched folder itself has an empty name.
surveille() {
    : >"$tmp/evenements"
    inotifywait -m -e open -e access --format '%e|%f' "$dossier" \
        >"$tmp/evenements" 2>"$tmp/surveillance" &
    surveillant=$!
    for _ in $(seq 100); do
        grep -q 'Watches established' "$tmp/surveillance" && return
        sleep 0.1
    done
    echec "inotifywait did not start"
}

# Waits until the folder has been read, then checks the program is still up,
# then ends it with a signal, as nothing else can close it without a display.
lit_et_reste() {
    local cas=$1 statut
    for _ in $(seq 300); do
        grep -qx 'ACCESS,ISDIR|' "$tmp/evenements" && break
        kill -0 "$programme" 2>/dev/null || break
        sleep 0.1
    done
    grep -qx 'ACCESS,ISDIR|' "$tmp/evenements" || { cat "$tmp/erreurs"; echec "$cas: the folder was never read"; }
    sleep 1
    kill -0 "$programme" 2>/dev/null || { cat "$tmp/erreurs"; echec "$cas: the program quit on its own"; }
    kill -TERM "$programme"
    statut=0; wait "$programme" || statut=$?
    [[ $statut -eq 143 ]] || { cat "$tmp/erreurs"; echec "$cas: ended with status $statut, not by the signal"; }
    kill "$surveillant"; wait "$surveillant" 2>/dev/null || true
    if grep -E '\.bmp$' "$tmp/evenements"; then
        echec "$cas: a picture was opened before any was selected"
    fi
    echo "== $cas: read its folder and stayed up until sent SIGTERM"
}

surveille
QT_QPA_PLATFORM=offscreen lance
lit_et_reste "QT_QPA_PLATFORM=offscreen"

surveille
lance -platform offscreen -style fusion
lit_et_reste "-platform offscreen -style fusion"

# Anything else on the command line is refused, in French, with status 2.
for arguments in "carre.bmp" "--aide" "-platform offscreen bande.bmp"; do
    # shellcheck disable=SC2086
    statut=0; ( cd "$dossier" && QT_QPA_PLATFORM=offscreen exec timeout 60 dessin $arguments ) >"$tmp/sortie" 2>"$tmp/erreurs" || statut=$?
    [[ $statut -eq 2 ]] || { cat "$tmp/erreurs"; echec "dessin $arguments: status $statut, not 2"; }
    [[ -s $tmp/erreurs ]] || echec "dessin $arguments: nothing said on stderr"
    echo "== dessin $arguments: $(tail -n 1 "$tmp/erreurs")"
done
echo "== package verified"
