#!/usr/bin/env bash
# The built Debian package as Debian's own checker and a user see it: lintian at its default
# level finds nothing; the manual pages, the copyright file and the changelog are in it; the
# pages render without a warning; the binaries are stripped, with their debug symbols in the
# zolt-dbgsym package; both programs print the project's version, and `zolt --version` needs
# no display and makes no working directory.
# Usage: lintian_test.sh BUILD_DIR VERSION SOURCE_DIR
set -euo pipefail
build=$(realpath "$1")
version=$2
source_dir=$(realpath "$3")
source "$(dirname "$0")/../../scripts/locale.sh"

arch=$(dpkg --print-architecture)
deb="$build/zolt_${version}_${arch}.deb"
ddeb="$build/zolt-dbgsym_${version}_${arch}.ddeb"
for f in "$deb" "$ddeb"; do
  [ -f "$f" ] || { echo "no $f: the package fixture did not build it" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# Any tag lintian shows by default (errors and warnings) fails. The package ships no override:
# a tag is mended at its cause.
if ! lintian --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1 ||
  grep -q '^[EW]: ' "$work/lintian.txt"; then
  cat "$work/lintian.txt" >&2
  fail "lintian has something to say about $(basename "$deb")"
fi

dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$work/files.txt"
for f in /usr/share/man/man1/zolt.1.gz /usr/share/man/man1/zolt-run.1.gz \
  /usr/share/doc/zolt/copyright /usr/share/doc/zolt/changelog.gz; do
  grep -qx "$f" "$work/files.txt" || fail "$f is not in the package"
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"
# The description as written: CPack turns an apostrophe into "&apos;", which lintian lets pass.
dpkg-deb -f "$deb" Description | tail -n +2 | sed 's/^ //; s/^\.$//' >"$work/description.txt"
diff -u "$source_dir/packaging/description.txt" "$work/description.txt" >&2 ||
  fail "the package's description is not packaging/description.txt"

root="$work/root"
dpkg-deb -x "$deb" "$root"
for page in zolt zolt-run; do
  # man's own warnings and groff's go to stderr; a page that renders cleanly gives none.
  if ! MANWIDTH=80 man --warnings -E UTF-8 -l "$root/usr/share/man/man1/$page.1.gz" \
    >"$work/$page.txt" 2>"$work/$page.err" || [ -s "$work/$page.err" ]; then
    cat "$work/$page.err" >&2
    fail "the manual page of $page does not render cleanly"
  fi
  grep -q "^NAME" "$work/$page.txt" || fail "the manual page of $page has no NAME section"
done

# Stripped, with the symbols kept apart: each binary's build ID names a file of zolt-dbgsym.
dpkg-deb -c "$ddeb" | awk '{print $NF}' | sed 's|^\./|/|' >"$work/debug-files.txt"
for binary in usr/bin/zolt-run usr/libexec/zolt/zolt; do
  file "$root/$binary" | grep -q ', stripped' || fail "$binary is not stripped"
  id=$(readelf -n "$root/$binary" | sed -n 's/.*Build ID: \([0-9a-f]*\).*/\1/p')
  [ -n "$id" ] || { fail "$binary has no build ID"; continue; }
  grep -qx "/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" "$work/debug-files.txt" ||
    fail "zolt-dbgsym has no debug symbols for $binary"
done

home="$work/home"
mkdir "$home"
run_version=$(env -i HOME="$home" PATH=/usr/bin:/bin "$root/usr/bin/zolt-run" --version)
[ "$run_version" = "zolt-run $version" ] || fail "zolt-run --version printed '$run_version'"
# Through the launcher, as users start it, with no DISPLAY at all.
zolt_version=$(env -i HOME="$home" PATH=/usr/bin:/bin "$root/usr/bin/zolt" --version)
[ "$zolt_version" = "zolt $version" ] || fail "zolt --version printed '$zolt_version'"
[ -z "$(ls -A "$home")" ] || fail "zolt --version made files in HOME: $(ls -A "$home")"
zolt_help=$(env -i HOME="$home" PATH=/usr/bin:/bin "$root/usr/bin/zolt" --help)
grep -q '^Запуск: zolt \[ПРОЕКТ\]' <<<"$zolt_help" || fail "zolt --help printed '$zolt_help'"
[ -z "$(ls -A "$home")" ] || fail "zolt --help made files in HOME: $(ls -A "$home")"

[ "$failed" -eq 0 ] && echo "lintian: clean; pages, copyright, changelog, symbols and versions: ok"
exit "$failed"
