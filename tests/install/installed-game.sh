#!/usr/bin/env bash
# The installed game: installs a finished build into a fresh prefix (no rebuild) and checks it
# as a player's machine would see it. Usage: installed-game.sh BUILD_DIR SOURCE_DIR [CMAKE]
#  - played headless from another folder, under a prefix it was not built for, it finds its data;
#  - it takes its data from beside its real place, and a missing data folder is one line naming
#    where it looked, exit code 2;
#  - no path of the build machine is compiled in;
#  - the desktop entry, the AppStream metadata (appstreamcli and appstream-util) and the manual
#    page pass their checkers; the page, gzipped without a name or time, lists exactly the flags
#    of --help;
#  - the Debian package carries the same files and takes its library dependencies from the binary;
#    of a Release build it passes lintian without an error or a warning, its program has the
#    hardening of dpkg-buildflags (hardening-check), and two packages made one after the other
#    are the same bytes.
set -euo pipefail

build=$(readlink -f "$1")
source=$(readlink -f "$2")
cmake=${3:-cmake}
cpack="$(dirname "$cmake")/cpack"
[[ -x "$cpack" ]] || cpack=cpack
app_id=org.rescuedrive.RescueDrive

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "installed-game: FAIL: $*" >&2
    failures=$((failures + 1))
}

# The game must not write into the home of whoever runs the tests.
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config"
export XDG_CACHE_HOME="$work/home/cache" XDG_STATE_HOME="$work/home/state" SDL_AUDIODRIVER=dummy
mkdir -p "$HOME" "$work/elsewhere"

"$cmake" --install "$build" --prefix "$work/built-for" >"$work/install.log" ||
    { cat "$work/install.log" >&2; exit 1; }
# Moved after installing: the program must follow its own place, not the prefix it was given.
prefix="$work/moved/usr"
mkdir -p "$work/moved"
mv "$work/built-for" "$prefix"
game="$prefix/games/rescue-drive"
doc="$prefix/share/doc/rescue-drive"

for file in games/rescue-drive share/rescue-drive/CarSpecs/CarSpecsJson.json \
    "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
    share/icons/hicolor/scalable/apps/rescue-drive.svg share/man/man6/rescue-drive.6.gz \
    share/doc/rescue-drive/copyright share/doc/rescue-drive/changelog.gz; do
    [[ -e "$prefix/$file" ]] || fail "the install has no $file"
done

# --- Played from another folder: a result line, and no complaint about missing data. ---
run() { (cd "$work/elsewhere" && "$game" "$@"); }
status=0
run --headless --autoplay --seed 7 --data-dir "$work/data" >"$work/out" 2>"$work/err" || status=$?
if ((status != 0)); then
    fail "the installed game's autoplay run ended with exit code $status: $(cat "$work/err")"
fi
tail -n 1 "$work/out" | grep -q '^{"result":"won"' ||
    fail "the installed game printed no won result line: $(tail -n 2 "$work/out")"
if grep -q 'Resources' "$work/err"; then fail "the installed game missed data: $(cat "$work/err")"; fi

# --- The data came from the moved prefix, the place it says at info level. ---
run --headless --frames 2 --log-level info --data-dir "$work/data" >/dev/null 2>"$work/err" || true
grep -qF "Game data from $prefix/share/rescue-drive" "$work/err" ||
    fail "the game did not take its data from $prefix/share/rescue-drive: $(cat "$work/err")"

# --- No data folder at all: one line naming both places, exit code 2, nothing written. ---
mv "$prefix/share/rescue-drive" "$work/data-away"
status=0
run --headless --autoplay --data-dir "$work/no-data" >"$work/out" 2>"$work/err" || status=$?
((status == 2)) || fail "with no data folder the exit code was $status, not 2"
[[ $(wc -l <"$work/err") -eq 1 ]] || fail "with no data folder stderr was not one line: $(cat "$work/err")"
for place in "$prefix/games/assets" "$prefix/share/rescue-drive"; do
    grep -qF "$place" "$work/err" || fail "the no-data line does not name $place: $(cat "$work/err")"
done
[[ ! -s "$work/out" ]] || fail "with no data folder something went to stdout: $(cat "$work/out")"
[[ ! -e "$work/no-data" ]] || fail "with no data folder the data folder was still made"
mv "$work/data-away" "$prefix/share/rescue-drive"

# --- Nothing of the build machine compiled in. ---
if grep -qF "$source/assets" "$game"; then fail "the program holds the path $source/assets"; fi

# --- Desktop entry: valid, and it starts the installed program with an installed icon. ---
desktop="$prefix/share/applications/$app_id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate refused $desktop"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[[ -x "$prefix/games/$exec_name" ]] || fail "the desktop entry starts '$exec_name', not an installed program"
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
compgen -G "$prefix/share/icons/hicolor/*/apps/$icon_name.*" >/dev/null ||
    fail "the desktop entry's icon '$icon_name' is not installed"

# --- AppStream metadata: valid alone and together with the desktop entry it launches. ---
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" >"$work/as.log" 2>&1 ||
    fail "appstreamcli validate refused the metadata: $(cat "$work/as.log")"
appstreamcli validate-tree --no-net "$prefix" >"$work/as.log" 2>&1 ||
    fail "appstreamcli validate-tree refused the install: $(cat "$work/as.log")"
# Offline: the screenshot's address is the project's home page, not reachable from every build.
appstream-util validate --nonet "$prefix/share/metainfo/$app_id.metainfo.xml" >"$work/as.log" 2>&1 ||
    fail "appstream-util validate refused the metadata: $(cat "$work/as.log")"
grep -q '<project_license>MIT</project_license>' "$prefix/share/metainfo/$app_id.metainfo.xml" ||
    fail "the metadata does not name the MIT licence"

# --- Copyright and changelog: the licence of the game and of what it carries, the release notes. ---
for licence in 'Files: \*' 'License: Expat' 'License: BSD-3-Clause' 'CLI11' 'nlohmann-json' \
    'stb_image_write' 'SDL2' 'SQLite' 'libcurl' 'DejaVu' 'cpp-httplib'; do
    grep -q "$licence" "$doc/copyright" || fail "the copyright file does not name $licence"
done
grep -qF 'Copyright: 2026 The Rescue Drive developers' "$doc/copyright" ||
    fail "the copyright file does not hold the game's copyright line"
version=$("$game" --version | awk '{print $NF}')
zcat "$doc/changelog.gz" | head -n 1 | grep -qF "rescue-drive ($version)" ||
    fail "the changelog's first entry is not version $version: $(zcat "$doc/changelog.gz" | head -n 1)"

# A gzip header with no name and no time (bytes 3 to 7 zero): the same bytes every build.
for gz in "$prefix/share/man/man6/rescue-drive.6.gz" "$doc/changelog.gz"; do
    [[ $(od -An -tx1 -j3 -N5 "$gz" | tr -d ' \n') == 0000000000 ]] ||
        fail "$gz has a name or a time in its gzip header"
done

# --- Manual page: clean roff, and the same flags as --help. ---
man_page="$work/rescue-drive.6"
zcat "$prefix/share/man/man6/rescue-drive.6.gz" >"$man_page"
groff -man -ww -z "$man_page" 2>"$work/groff.log" || true
[[ ! -s "$work/groff.log" ]] || fail "groff warns about the manual page: $(cat "$work/groff.log")"
for name in XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_STATE_HOME SDL_AUDIODRIVER \
    LP_NUM_THREADS services.json reminders.json rescue-drive.lock; do
    sed -n '/^\.SH ENVIRONMENT/,/^\.SH EXIT/p; /^\.SH FILES/,/^\.SH ENVIRONMENT/p' "$man_page" |
        sed 's/\\-/-/g' | grep -qF "$name" || fail "the manual page's FILES and ENVIRONMENT leave out $name"
done
# An option's line starts two spaces in; a wrapped description may begin a line with a flag.
"$game" --help | grep -oE '^  (-[a-z],)?--[a-z][a-z-]*' | sed 's/.*--//' | sort >"$work/help-flags"
grep -A1 '^\.TP' "$man_page" | sed 's/\\-/-/g' | grep -oE '\\fB--[a-z][a-z-]*' | sed 's/.*--//' |
    sort >"$work/man-flags"
[[ -s "$work/help-flags" ]] || fail "no flags read from --help"
diff "$work/help-flags" "$work/man-flags" >"$work/flags.diff" ||
    fail "the manual page and --help list different flags (< help, > page): $(cat "$work/flags.diff")"

# What a distribution asks of the package of a Release build: no lintian error or warning (an
# override would need its reason beside it), the hardening of dpkg-buildflags, and the same bytes
# from two packagings at different moments (SOURCE_DATE_EPOCH defaults to the last commit's).
check_release_package() {
    local deb=$1
    lintian --fail-on error,warning -I -E --pedantic "$deb" >"$work/lintian.log" 2>&1 ||
        fail "lintian found errors or warnings in the package: $(grep -v 'root privileges' "$work/lintian.log")"
    mkdir -p "$work/unpacked"
    dpkg-deb -x "$deb" "$work/unpacked"
    # Control-flow protection is not among dpkg-buildflags' flags on Debian 12 (stack-clash
    # protection neither, which hardening-check only reports).
    hardening-check --nocfprotection "$work/unpacked/usr/games/rescue-drive" \
        >"$work/hardening.log" 2>&1 ||
        fail "the packaged program lacks hardening: $(cat "$work/hardening.log")"
    sleep 1
    (unset SOURCE_DATE_EPOCH && "$cpack" -G DEB --config "$build/CPackConfig.cmake" \
        -B "$work/package-again" >"$work/cpack.log" 2>&1) ||
        fail "the second cpack -G DEB failed: $(cat "$work/cpack.log")"
    cmp "$deb" "$work/package-again/$(basename "$deb")" >/dev/null ||
        fail "two packages of the same build differ"
}

# --- The Debian package, when dpkg-shlibdeps is there to work out its dependencies. ---
if command -v dpkg-shlibdeps >/dev/null && command -v dpkg-deb >/dev/null; then
    (unset SOURCE_DATE_EPOCH && "$cpack" -G DEB --config "$build/CPackConfig.cmake" \
        -B "$work/package" >"$work/cpack.log" 2>&1) ||
        fail "cpack -G DEB failed: $(cat "$work/cpack.log")"
    deb=$(compgen -G "$work/package/rescue-drive_*.deb" || true)
    if [[ -z "$deb" ]]; then
        fail "cpack made no rescue-drive_*.deb"
    else
        depends=$(dpkg-deb -f "$deb" Depends)
        for library in libsdl2-2.0-0 libsqlite3-0 libc6; do
            grep -q "$library" <<<"$depends" || fail "the package does not depend on $library: $depends"
        done
        (cd "$prefix" && find . -type f | sed 's|^\./|./usr/|' | sort) >"$work/installed-files"
        dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sort >"$work/packaged-files"
        diff "$work/installed-files" "$work/packaged-files" >"$work/files.diff" ||
            fail "the package holds other files than the install (< install, > package): $(cat "$work/files.diff")"
        recommends=$(dpkg-deb -f "$deb" Recommends)
        for program in libnotify-bin systemd; do
            grep -qw "$program" <<<"$recommends" || fail "the package does not recommend $program: $recommends"
        done
        if grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$build/CMakeCache.txt"; then
            check_release_package "$deb"
        fi
    fi
fi

if ((failures > 0)); then
    echo "installed-game: $failures check(s) failed" >&2
    exit 1
fi
echo "installed-game: the installed game plays from $prefix and its desktop files check out"
