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

# Every profile of the real lists reads.
for profile in play windows deb web test bench fuzz; do
    list "$src" $profile >/dev/null || fail "the profile $profile does not read"
done

# A player's profiles add no second architecture.
for profile in play windows deb; do
    if list "$src" $profile | grep -q ':i386'; then
        fail "$profile adds the i386 architecture: $(list "$src" $profile | grep ':i386')"
    fi
done

# `make test` can run every command but the benchmarks, so its profile takes
# everything the others take.
test_list=$(list "$src" test)
for profile in play windows deb web fuzz; do
    for pkg in $(list "$src" $profile); do
        grep -qx "$pkg" <<<"$test_list" || fail "test lacks $pkg of $profile"
    done
done

# No list of packages that no profile takes.
for file in "$src"/scripts/deps/*.txt; do
    group=$(basename "$file" .txt)
    [ "$group" = profiles ] && continue
    grep -qE "^[a-z]+:[[:space:]]+$group[[:space:]]*(#.*)?$" \
        "$src/scripts/deps/profiles.txt" || fail "no profile takes scripts/deps/$group.txt"
done

# The reading itself, on a copy of the script with lists of its own: groups
# gathered over several lines, comments, a group named but absent, a package
# in two groups, an unknown profile, a line of more than one group (as the
# lists once had "PROFILE: unpack GROUP").
rm -rf "$work"
mkdir -p "$work/scripts/deps"
cp "$src/scripts/install-deps" "$work/scripts/"
cat >"$work/scripts/deps/profiles.txt" <<'LISTS'
# comment
one: tools
one: headers   # the headers
one: absent
two: tools
three: tools
three: unpack headers
LISTS
printf '# tools\ncc\nmake  # build\n\n' >"$work/scripts/deps/tools.txt"
printf 'libfoo-dev\ncc\n' >"$work/scripts/deps/headers.txt"

check() {
    local want=$1 got
    shift
    got=$(list "$work" "$@" 2>&1 | tr '\n' ' ')
    [ "$got" = "$want" ] || fail "--list $*: got '$got', want '$want'"
}
check "cc libfoo-dev make " one
check "cc make " two
check "cc libfoo-dev make " one two
"$work/scripts/install-deps" --list four >/dev/null 2>&1
[ $? -eq 2 ] || fail "an unknown profile is not refused"
out=$("$work/scripts/install-deps" --list three 2>&1)
status=$?
[ $status -eq 2 ] || fail "a line of two groups is not refused (exit $status)"
grep -q "not one group in scripts/deps/profiles.txt: 'three: unpack headers'" <<<"$out" ||
    fail "a line of two groups: got '$out'"

[ $failures -eq 0 ] && echo "profiles: all checks hold"
exit $((failures > 0))
