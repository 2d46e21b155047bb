#!/usr/bin/env bash
# Builds the Debian package, builds the same sources again in another folder
# and packs them too, and fails unless the two packages are the same bytes;
# has lintian check it, unpacks it into a scratch root, checks that every
# file lands where a desktop looks for it, then starts the unpacked program
# the ways a user does: from a terminal with no argument, a folder or a
# picture, and under a headless Wayland compositor.
# Usage: verifie-paquet.sh path/to/cpack CPackConfig.cmake application-id hardened(ON|OFF) "compiler flags" \
#        path/to/cmake sources cmake-configure-arguments...
set -euo pipefail
cpack=$1
config=$2
id=$3
durci=$4
drapeaux=$5
cmake=$6
sources=$7
shift 7
configuration=("$@")
construction=$(cd "$(dirname "$config")" && pwd)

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

# The same sources configured as this build was, built in a folder of another
# name and depth and packed a while later, configured, built and packed under
# the C locale: every byte the same, so no path, time, order or locale of this
# machine is in the package. The sanitizers' checks
# keep the full name of each source file they are in (GCC maps no prefix of
# those), the build folder's own among them, so a sanitized build is not
# compared.
sanitise=no
[[ " $drapeaux " == *" -fsanitize="* ]] && sanitise=yes
if [[ $sanitise == yes ]]; then
    echo "== built with the sanitizers, which name their source files in full: not built twice to compare"
else
    autre=$tmp/autre/dossier/construction
    if ! (export LC_ALL=C LANG=C
        cd "$sources" && "$cmake" -S "$sources" -B "$autre" "${configuration[@]}" \
            && "$cmake" --build "$autre" -j 4 && "$cpack" --config "$autre/CPackConfig.cmake" -B "$tmp/autre-cpack") \
        >"$tmp/autre.log" 2>&1; then
        tail -n 40 "$tmp/autre.log"
        echec "the second build in $autre"
    fi
    autres=("$tmp"/autre-cpack/*.deb)
    echo "== the package built twice, in $construction and in $autre"
    sha256sum "$deb" "${autres[0]}"
    cmp "$deb" "${autres[0]}" || echec "two builds of the same sources give two different packages"
fi
# its files in sorted order, not in the order a file system lists a folder
noms=$(dpkg-deb --fsys-tarfile "$deb" | tar -t)
[[ $noms == "$(LC_ALL=C sort <<<"$noms")" ]] || { echo "$noms"; echec "the files are not in sorted order"; }
dpkg-deb --field "$deb" Package Version Architecture Section Maintainer Depends Recommends
depends=$(dpkg-deb --field "$deb" Depends)
for bibliotheque in libc6 libstdc++6 libqt6core6 libqt6widgets6; do
    [[ $depends == *"$bibliotheque "* || $depends == *"$bibliotheque," || $depends == *"$bibliotheque" ]] \
        || echec "Depends lacks $bibliotheque"
done
[[ $(dpkg-deb --field "$deb" Recommends) == *qt6-wayland* ]] || echec "Recommends lacks qt6-wayland"

# Debian's own checker, every tag shown; an error or a warning fails. A build
# without the hardening flags (the sanitizers' debug build) cannot pass the
# hardening tags, so there they are left out, and said so.
lintian_options=(--no-cfg --display-info --pedantic --show-overrides)
if [[ $durci != ON ]]; then
    echo "== lintian: not a hardened build, hardening tags left out"
    lintian_options+=(--suppress-tags hardening-no-relro,hardening-no-bindnow,hardening-no-pie,hardening-no-fortify-functions)
fi
echo "== lintian ${lintian_options[*]}"
statut=0; lintian "${lintian_options[@]}" "$deb" >"$tmp/lintian" 2>&1 || statut=$?
grep -v 'running with root privileges' "$tmp/lintian" || true
[[ $statut -eq 0 ]] || echec "lintian ended with status $statut"
if grep -E '^[EW]: ' "$tmp/lintian" >/dev/null; then
    echec "lintian reports an error or a warning"
fi

# Exactly these files, nothing from the build or the tests.
racine=$tmp/racine
dpkg -x "$deb" "$racine"
echantillons=$(cd "$construction/echantillons" && find . -type f | sed 's|^\.|./usr/share/dessin/echantillons|')
[[ -n $echantillons ]] || echec "no sample pictures in $construction/echantillons"
attendus=$(LC_ALL=C sort <<EOF2
./usr/bin/dessin
./usr/share/applications/$id.desktop
./usr/share/doc/dessin/changelog.Debian.gz
./usr/share/doc/dessin/copyright
./usr/share/icons/hicolor/scalable/apps/$id.svg
./usr/share/lintian/overrides/dessin
./usr/share/man/man1/dessin.1.gz
./usr/share/metainfo/$id.metainfo.xml
$echantillons
EOF2
)
presents=$(cd "$racine" && find . ! -type d | LC_ALL=C sort)
echo "== contents"
echo "$presents"
[[ $presents == "$attendus" ]] || { diff <(echo "$attendus") <(echo "$presents") || true; echec "package contents"; }
[[ -x $racine/usr/bin/dessin ]] || echec "usr/bin/dessin is not executable"
for archive in man/man1/dessin.1.gz doc/dessin/changelog.Debian.gz; do
    gzip -t "$racine/usr/share/$archive" || echec "$archive"
done
[[ $(head -n 1 "$racine/usr/share/doc/dessin/copyright") == 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ]] \
    || echec "copyright is not in the machine-readable format"
changelog=$(zcat "$racine/usr/share/doc/dessin/changelog.Debian.gz")
[[ $changelog == "dessin ($(dpkg-deb --field "$deb" Version)) "* ]] || echec "changelog's latest entry is not this version"
programme=$racine/usr/bin/dessin
if readelf -d "$programme" | grep -E 'R(UN)?PATH'; then
    echec "the installed program keeps a run path into the build tree"
fi
if [[ $sanitise == no ]] && grep -rlF -e "$construction" -e "$sources" "$racine"; then
    echec "the build folder or the sources' path is written in the package"
fi

# The hardening, as readelf sees it in the program; fortify leaves no mark in
# a binary whose fortifiable calls were all checked at compile time, so it is
# read in the flags the build compiled with.
if [[ $durci == ON ]]; then
    # whole outputs first: grep -q would end a pipe early, and pipefail fail it
    entete=$(readelf -h "$programme")
    dynamique=$(readelf -d "$programme")
    segments=$(readelf -l "$programme")
    symboles=$(readelf --dyn-syms -W "$programme")
    grep -q 'Type:.*DYN' <<<"$entete" || echec "not a position-independent executable"
    grep -q 'FLAGS_1.*PIE' <<<"$dynamique" || echec "not flagged PIE"
    grep -q GNU_RELRO <<<"$segments" || echec "no read-only relocations (relro)"
    grep -Eq 'BIND_NOW|FLAGS_1.* NOW' <<<"$dynamique" || echec "symbols not bound at load (bindnow)"
    grep -q __stack_chk_fail <<<"$symboles" || echec "no stack protector"
    for drapeau in -D_FORTIFY_SOURCE=2 -fstack-protector-strong; do
        [[ " $drapeaux " == *" $drapeau "* ]] || echec "compiled without $drapeau: $drapeaux"
    done
    echo "== hardened: PIE, relro, bindnow, stack protector, built with -D_FORTIFY_SOURCE=2"
fi

# The entry, the icon and the metainfo name each other and the program.
bureau=$racine/usr/share/applications/$id.desktop
cle() { sed -n "s/^$1=//p" "$bureau"; }
[[ $(cle Exec) == "dessin --suivre %f" && $(cle TryExec) == dessin ]] ||
    echec "Exec is not 'dessin --suivre %f' or TryExec not dessin"
[[ $(cle MimeType) == "image/bmp;image/x-bmp;image/x-ms-bmp;" ]] || echec "MimeType: $(cle MimeType)"
[[ $(cle Icon) == "$id" ]] || echec "Icon is not $id"
metainfo=$racine/usr/share/metainfo/$id.metainfo.xml
grep -q "<id>$id</id>" "$metainfo" || echec "metainfo id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || echec "metainfo launchable"
[[ -z $(desktop-file-validate "$bureau" 2>&1) ]] || { desktop-file-validate "$bureau"; echec "desktop-file-validate"; }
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

# Starts "dessin ARGS..." from folder $1, as typed in a terminal there.
lance() {
    local depuis=$1
    shift
    ( cd "$depuis" && exec dessin "$@" ) >"$tmp/sortie" 2>"$tmp/erreurs" &
    programme=$!
}

# The folder is read through inotify from outside: an opened and read
# directory event on the watched folder itself has an empty name.
surveille() {
    surveille_dossier=$1
    : >"$tmp/evenements"
    inotifywait -m -e open -e access --format '%e|%f' "$surveille_dossier" \
        >"$tmp/evenements" 2>"$tmp/surveillance" &
    surveillant=$!
    for _ in $(seq 100); do
        grep -q 'Watches established' "$tmp/surveillance" && return
        sleep 0.1
    done
    echec "inotifywait did not start"
}

# Waits until the folder has been read (and the picture $2, if any, opened),
# checks the program is still up, then ends it with signal $3 (SIGTERM, as a
# desktop does at logout, unless told; not SIGINT, which a shell without job
# control has its background programs ignore): it closes its window and ends
# with status 0. No other picture may have been opened.
lit_et_reste() {
    local cas=$1 image=${2:-} signal=${3:-TERM} statut attendu='ACCESS,ISDIR|'
    [[ -n $image ]] && attendu="OPEN|$image"
    for _ in $(seq 300); do
        grep -qxF "$attendu" "$tmp/evenements" && break
        kill -0 "$programme" 2>/dev/null || break
        sleep 0.1
    done
    grep -qx 'ACCESS,ISDIR|' "$tmp/evenements" || { cat "$tmp/erreurs"; echec "$cas: the folder was never read"; }
    grep -qxF "$attendu" "$tmp/evenements" || { cat "$tmp/erreurs"; echec "$cas: $image was never opened"; }
    sleep 1
    kill -0 "$programme" 2>/dev/null || { cat "$tmp/erreurs"; echec "$cas: the program quit on its own"; }
    kill -"$signal" "$programme"
    statut=0; wait "$programme" || statut=$?
    [[ $statut -eq 0 ]] || { cat "$tmp/erreurs"; echec "$cas: ended with status $statut on SIG$signal, not 0"; }
    kill "$surveillant"; wait "$surveillant" 2>/dev/null || true
    if grep -E '\|.+' "$tmp/evenements" | grep -vxF "OPEN|$image" | grep -vxF "ACCESS|$image" \
        | grep -vxF "CLOSE_NOWRITE,CLOSE|$image" | grep -E '\.(bmp|txt)$'; then
        echec "$cas: a file was opened that was not chosen"
    fi
    echo "== $cas: read its folder${image:+, opened $image,} and ended with status 0 on SIG$signal"
}

surveille "$dossier"
QT_QPA_PLATFORM=offscreen lance "$dossier"
lit_et_reste "dessin, from the folder, QT_QPA_PLATFORM=offscreen"

surveille "$dossier"
lance "$dossier" -platform offscreen -style fusion
lit_et_reste "dessin -platform offscreen -style fusion"

surveille "$dossier"
lance "$tmp/home" -platform offscreen "$dossier"
lit_et_reste "dessin FOLDER, from another folder" "" HUP

surveille "$dossier"
lance "$tmp/home" -platform offscreen "$dossier/carre.bmp"
lit_et_reste "dessin PICTURE, from another folder" carre.bmp

surveille "$dossier"
lance "$tmp" -platform offscreen -reverse "Mes images é/notes.txt"
lit_et_reste "dessin -reverse FILE-NOT-LISTED, relative"

# as the desktop entry starts it, on a picture from the file manager
surveille "$dossier"
lance "$tmp/home" -platform offscreen --suivre "$dossier/carre.bmp"
lit_et_reste "dessin --suivre PICTURE, as the desktop entry" carre.bmp

samples=$racine/usr/share/dessin/echantillons
surveille "$samples"
lance "$tmp/home" -platform offscreen "$samples"
lit_et_reste "dessin on the installed samples"

# What the command line answers without a window: status, standard output,
# standard error. No display and no platform are set, as in a terminal away
# from any desktop: none of these needs one, but for an option that may be
# Qt's, which only Qt can take out.
repond() {  # expected-status expected-stdout-start expected-stderr-start arguments...
    local attendu=$1 sortie=$2 erreurs=$3 statut=0
    shift 3
    ( cd "$dossier" && exec timeout 60 dessin "$@" ) >"$tmp/sortie" 2>"$tmp/erreurs" || statut=$?
    [[ $statut -eq $attendu ]] || { cat "$tmp/erreurs"; echec "dessin $*: status $statut, not $attendu"; }
    [[ $(<"$tmp/sortie") == "$sortie"* ]] || { cat "$tmp/sortie"; echec "dessin $*: standard output"; }
    [[ -z $sortie && -s $tmp/sortie ]] && { cat "$tmp/sortie"; echec "dessin $*: something on standard output"; }
    [[ $(<"$tmp/erreurs") == "$erreurs"* ]] || { cat "$tmp/erreurs"; echec "dessin $*: standard error"; }
    [[ -z $erreurs && -s $tmp/erreurs ]] && { cat "$tmp/erreurs"; echec "dessin $*: something on standard error"; }
    echo "== dessin $*: status $statut; $(head -n 1 "$tmp/sortie")$(head -n 1 "$tmp/erreurs")"
}
repond 0 "Utilisation : dessin" "" --help
repond 0 "Utilisation : dessin" "" -h
repond 0 "dessin $(dpkg-deb --field "$deb" Version | sed 's/-[^-]*$//')" "" --version
[[ $(wc -l <"$tmp/sortie") -eq 1 ]] || echec "the version takes more than one line"
repond 2 "" "dessin : « $tmp/absent » n'existe pas" "$tmp/absent"
[[ $(wc -l <"$tmp/erreurs") -eq 1 ]] || echec "a missing path takes more than one line"
repond 2 "" "dessin : un seul dossier ou fichier à la fois"$'\n'"Utilisation : dessin" carre.bmp bande.bmp
QT_QPA_PLATFORM=offscreen repond 2 "" "dessin : option inconnue ou mal écrite « --aide »"$'\n'"Utilisation : dessin" --aide
repond 2 "" "dessin : option inconnue ou mal écrite « --aide »"$'\n'"Utilisation : dessin" --aide
repond 2 "" "dessin : option inconnue" -platform offscreen --aide
# with no display, the window cannot open: one line says so, where Qt would abort
sansEcran="dessin : aucun écran où ouvrir la fenêtre (ni DISPLAY ni WAYLAND_DISPLAY n'est défini)"
for arguments in "" carre.bmp "-style fusion"; do
    # shellcheck disable=SC2086 # the arguments are split on purpose
    repond 1 "" "$sansEcran" $arguments
    [[ $(<"$tmp/erreurs") == "$sansEcran" ]] || echec "dessin $arguments with no display: more than its one line"
done
# nor on a display named that does not answer
if ! grep -q '/.X11-unix/X987$' /proc/net/unix; then
    ecranMuet="dessin : aucun écran où ouvrir la fenêtre (l'écran « :987 » ne répond pas)"
    DISPLAY=:987 repond 1 "" "$ecranMuet" carre.bmp
    [[ $(<"$tmp/erreurs") == "$ecranMuet" ]] || echec "dessin on a display that does not answer: more than its one line"
fi

# Debian 12's default session is Wayland: the program runs there natively,
# through qt6-wayland, under weston's headless backend. The client's protocol
# log shows its window titled, given its id and a picture buffer attached.
wayland=$tmp/wayland
mkdir -m 700 "$wayland"
XDG_RUNTIME_DIR=$wayland weston --no-config --backend=headless-backend.so --socket=dessin-essai \
    --idle-time=0 >"$tmp/weston.log" 2>&1 &
weston=$!
for _ in $(seq 100); do
    [[ -S $wayland/dessin-essai ]] && break
    kill -0 "$weston" 2>/dev/null || break
    sleep 0.1
done
[[ -S $wayland/dessin-essai ]] || { cat "$tmp/weston.log"; echec "weston did not start"; }
# Built with the sanitizers, the program's own allocations are leak-checked
# by the runs above; here the Wayland client library and Qt's plugin for it
# leave some of theirs at exit, so the leak check is off for this run only.
surveille "$samples"
XDG_RUNTIME_DIR=$wayland WAYLAND_DISPLAY=dessin-essai QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0" lance "$tmp/home" "$samples/mire.bmp"
lit_et_reste "dessin PICTURE under Wayland" mire.bmp
for message in 'xdg_toplevel@[0-9]+\.set_title\("BitMap 24 bits 250 x 250"\)' \
    "xdg_toplevel@[0-9]+\\.set_app_id\\(\"$id\"\\)" 'wl_surface@[0-9]+\.attach\(wl_buffer@'; do
    grep -Eq -- "-> $message" "$tmp/erreurs" || { tail -n 20 "$tmp/erreurs"; echec "Wayland: no $message"; }
done
kill "$weston"; wait "$weston" 2>/dev/null || true
echo "== Wayland: window titled, given its id, buffer attached"
echo "== package verified"
