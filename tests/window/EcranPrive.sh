# Sourced by the scripts that run a program on an X server of their own: a
# scratch folder, removed at the end with every process started there, a
# bounded wait, and the virtual X server. The script defines echec first.

tmp=$(mktemp -d)
processus=()
fin() {
    for pid in "${processus[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${processus[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$tmp"
}
trap fin EXIT
mkdir -m 700 "$tmp/run"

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

# Xvfb on a display number that no other X server holds, DISPLAY set once
# it listens.
DemarreXvfb() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/ecran" >"$tmp/xvfb.log" 2>&1 &
    processus+=("$!")
    attend 5 test -s "$tmp/ecran" || { cat "$tmp/xvfb.log"; echec "Xvfb did not start"; }
    DISPLAY=:$(head -n 1 "$tmp/ecran")
    export DISPLAY
}
