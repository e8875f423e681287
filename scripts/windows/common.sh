# shellcheck shell=bash
# What the Windows stages share: where the cache lives, how a long step reports its progress and
# its time, and how Debian's sources are fetched. Sourced, not run.

windows_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
windows_scripts=$windows_root/scripts/windows
windows_toolchain=$windows_root/cmake/mingw-w64.cmake
# The cache lives outside the clone, so that every clone (and a fresh one) reuses it.
windows_cache=${INSPECTION_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/qinglan-inspection/windows}
windows_jobs=${INSPECTION_WINDOWS_JOBS:-$(nproc)}
mingw_triplet=x86_64-w64-mingw32

say() { echo "windows: $*"; }

# Seconds as "1 min 05 s" or "42 s".
duration_text() {
    local seconds=${1%.*}
    if [ "$seconds" -ge 60 ]; then
        printf '%d min %02d s' $((seconds / 60)) $((seconds % 60))
    else
        printf '%d s' "$seconds"
    fi
}

# Copies a build's output into LOG and shows its progress: each tenth of a ninja build, and for
# other builds a line every minute, so that a long step is seen to move.
show_progress() {
    local label=$1 log=$2 line tenth last_tenth=-1 started=$SECONDS last_beat=$SECONDS
    while IFS= read -r line; do
        printf '%s\n' "$line" >>"$log"
        if [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
            last_beat=$SECONDS
            tenth=$((BASH_REMATCH[1] * 10 / BASH_REMATCH[2]))
            if [ "$tenth" -gt "$last_tenth" ]; then
                last_tenth=$tenth
                say "  $label: $((BASH_REMATCH[1] * 100 / BASH_REMATCH[2]))%" \
                    "(${BASH_REMATCH[1]}/${BASH_REMATCH[2]}) after $(duration_text $((SECONDS - started)))"
            fi
        elif [ $((SECONDS - last_beat)) -ge 60 ]; then
            last_beat=$SECONDS
            say "  $label: working, $(duration_text $((SECONDS - started))) so far"
        fi
    done
}

# Runs a command as one step: its output goes to LOG (shown in part by show_progress), and the
# step ends with its wall and CPU time, also kept in TIMES. On failure the end of the log shows
# why.
timed_step() {
    local label=$1 log=$2 times=$3
    shift 3
    say "$label ..."
    if ! /usr/bin/time -f '%e %U %S' -o "$times.raw" "$@" 2>&1 | show_progress "$label" "$log"; then
        say "$label failed; the end of $log:"
        tail -n 40 "$log" >&2
        return 1
    fi
    local wall user system
    read -r wall user system <"$times.raw"
    rm -f "$times.raw"
    local cpu
    cpu=$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%d", u + s }')
    printf '%s: %s s wall, %s s CPU\n' "$label" "${wall%.*}" "$cpu" >>"$times"
    say "$label done in $(duration_text "$wall") ($(duration_text "$cpu") CPU)"
}

# The version of Debian's source NAME to build: that of the installed PACKAGE, so that the
# Windows build uses the very sources of the Linux one, or, when the archive no longer holds it
# (a security update replaced it), the newest the archive holds.
source_version() {
    local name=$1 package=$2 installed version newest=
    installed=$(dpkg-query -W -f='${source:Version}' "$package")
    [ "$name" = - ] && { echo "$installed"; return; }
    for version in $(apt-cache showsrc --only-source "$name" | sed -n 's/^Version: //p'); do
        [ "$version" = "$installed" ] && { echo "$installed"; return; }
        if [ -z "$newest" ] || dpkg --compare-versions "$version" gt "$newest"; then
            newest=$version
        fi
    done
    if [ -z "$newest" ]; then
        say "apt knows no source of $name (is there a deb-src entry?)" >&2
        return 1
    fi
    echo "$newest"
}

# Unpacks Debian's source package NAME at VERSION (its patches applied) into DIR. The downloaded
# files are kept in the cache, so that a rebuild does not fetch them again.
unpack_debian_source() {
    local name=$1 version=$2 dir=$3
    local downloads=$windows_cache/sources/${name}_${version} log=$dir.log
    rm -rf "$dir"
    : >"$log"
    # The downloads folder may lie where apt's own user cannot write; apt then fetches as the
    # caller, which is what is wanted here.
    if { [ -e "$downloads/.complete" ] || {
        rm -rf "$downloads" && mkdir -p "$downloads" &&
            (cd "$downloads" && apt-get source --download-only -qq \
                -o APT::Sandbox::User="$(id -un)" "$name=$version") &&
            touch "$downloads/.complete"
    }; } >>"$log" 2>&1 &&
        dpkg-source --no-check -x "$downloads/${name}_${version#*:}.dsc" "$dir" >>"$log" 2>&1; then
        return
    fi
    cat "$log" >&2
    say "could not unpack Debian's source of $name $version"
    return 1
}
