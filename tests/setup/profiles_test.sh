#!/usr/bin/env bash
# profiles_test.sh SOURCE_DIR WORK_DIR
# The profiles of the real lists, then the reading of the lists on a small
# made-up set of them.
set -uo pipefail
src=$1
work=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

list() { "$1/scripts/install-deps" --list "${@:2}"; }

# A player's profiles add no second architecture.
for profile in play windows deb; do
    if list "$src" $profile | grep -q ':i386'; then
        fail "$profile adds the i386 architecture: $(list "$src" $profile | grep ':i386')"
    fi
done

# `make test` can run every command but the benchmarks, so its profile takes
# everything the others take (what they only unpack, it may install).
test_list=$(list "$src" test)
for profile in play windows deb fuzz; do
    for pkg in $(list "$src" $profile | sed 's/ (unpacked)$//'); do
        grep -qx "$pkg" <<<"$test_list" || fail "test lacks $pkg of $profile"
    done
done

# No list of packages that no profile takes.
for file in "$src"/scripts/deps/*.txt; do
    group=$(basename "$file" .txt)
    [ "$group" = profiles ] && continue
    grep -qE "^[a-z]+:([[:space:]]+unpack)?[[:space:]]+$group[[:space:]]*(#.*)?$" \
        "$src/scripts/deps/profiles.txt" || fail "no profile takes scripts/deps/$group.txt"
done

# The reading itself, on a copy of the script with lists of its own: groups
# gathered over several lines, comments, a group named but absent, a group one
# profile installs and another only unpacks, an unknown profile.
rm -rf "$work"
mkdir -p "$work/scripts/deps"
cp "$src/scripts/install-deps" "$work/scripts/"
cat >"$work/scripts/deps/profiles.txt" <<'LISTS'
# comment
one: tools
one: unpack headers   # only the headers
one: absent
two: tools
two: headers
LISTS
printf '# tools\ncc\nmake  # build\n\n' >"$work/scripts/deps/tools.txt"
printf 'libfoo-dev\ncc\n' >"$work/scripts/deps/headers.txt"

check() {
    local want=$1 got
    shift
    got=$(list "$work" "$@" 2>&1 | tr '\n' ' ')
    [ "$got" = "$want" ] || fail "--list $*: got '$got', want '$want'"
}
check "cc make libfoo-dev (unpacked) " one
check "cc libfoo-dev make " two
check "cc libfoo-dev make " one two
"$work/scripts/install-deps" --list three >/dev/null 2>&1
[ $? -eq 2 ] || fail "an unknown profile is not refused"

[ $failures -eq 0 ] && echo "profiles: all checks hold"
exit $((failures > 0))
