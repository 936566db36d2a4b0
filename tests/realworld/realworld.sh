#!/usr/bin/env bash
# Files written by others, and damaged copies made from them, through the program's readers:
# task pictures, settings files and project files. Each must be shown (or read) or refused
# with a clear message; nothing may crash, hang or be reported as shown when it is not.
# Usage: realworld.sh INPUT_CHECK ZOLT_RUN [REPORT]   (REPORT: where to write the table)
set -euo pipefail
check=$(realpath "$1")
run=$(realpath "$2")
report=${3:-/dev/null}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Seeds that Debian packages of the build ship for sure; the forms below are made from them.
jpeg_seed=/usr/share/qt6/doc/global/template/images/Qt-header-bg.jpg
gif_seed=/usr/share/doc/cmake-data/CMakeLogo.gif
mkdir -p pic
cp "$jpeg_seed" pic/qt-header.jpg
convert "$gif_seed" -background white -flatten pic/seed.png
# Forms other programs write.
convert pic/seed.png -quality 90 pic/baseline.jpg
convert pic/seed.png -interlace JPEG pic/progressive.jpg
convert pic/seed.png -colorspace Gray pic/gray.jpeg
convert pic/seed.png -colorspace CMYK pic/cmyk.jpg
convert pic/seed.png -sampling-factor 4:2:0 -quality 40 pic/subsampled.JPG
convert pic/seed.png -type Palette -colors 2 BMP3:pic/bits1.bmp
convert pic/seed.png -type Palette -colors 16 BMP3:pic/bits4.bmp
convert pic/seed.png -type Palette -colors 256 BMP3:pic/bits8.bmp
convert pic/seed.png -define bmp:subtype=RGB565 BMP:pic/bits16.bmp
convert pic/seed.png -type TrueColor BMP3:pic/bits24.bmp
convert pic/seed.png -type TrueColorAlpha BMP:pic/bits32.BMP
convert pic/seed.png -resize 32x32 pic/small.ico
convert pic/seed.png -resize 256x256! pic/large.ico
convert -size 4000x3000 xc:white pic/big-but-allowed.jpg
convert -size 9000x10 xc:white pic/too-wide.bmp
shown_expected=$(cd pic && ls)
# Pictures that other installed packages happen to ship: which ones differs from machine to
# machine, so they must only be shown or refused cleanly.
i=0
while IFS= read -r f; do
  i=$((i + 1))
  ext=${f##*.}
  cp "$f" "pic/system$i.$ext"
done < <(find /usr/share -xdev -type f \( -iname '*.jpg' -o -iname '*.jpeg' -o -iname '*.bmp' -o -iname '*.ico' \) 2>/dev/null | head -n 40)

# Damage: truncated copies, huge declared sizes, a wrong extension, empty files, noise.
for f in baseline.jpg progressive.jpg bits8.bmp bits24.bmp small.ico; do
  size=$(stat -c %s "pic/$f")
  for part in 1 10 50 90; do
    head -c $((size * part / 100)) "pic/$f" > "pic/cut$part-$f"
  done
done
patch_at() {  # patch_at FILE OFFSET HEXBYTES
  printf "$(echo "$3" | sed 's/\(..\)/\\x\1/g')" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}
cp pic/baseline.jpg pic/huge-declared.jpg
sof=$(LC_ALL=C grep -obUaP '\xFF\xC0' pic/huge-declared.jpg | head -n 1 | cut -d: -f1)
patch_at pic/huge-declared.jpg $((sof + 5)) fde8fde8  # 65000 x 65000
cp pic/bits24.bmp pic/huge-declared.bmp
patch_at pic/huge-declared.bmp 18 ffffff7fffffff7f   # 2^31-1 x 2^31-1
cp pic/bits24.bmp pic/negative-height.bmp
patch_at pic/negative-height.bmp 22 00000080        # -2^31 rows
cp pic/small.ico pic/huge-declared.ico
patch_at pic/huge-declared.ico 6 0000               # 256 x 256 entry over a 32 x 32 image
cp pic/baseline.jpg pic/jpeg-named.bmp
cp pic/bits24.bmp pic/bitmap-named.jpg
: > pic/empty.jpg
: > pic/empty.bmp
head -c 5000 /dev/urandom > pic/noise.jpg
head -c 5000 /dev/urandom > pic/noise.ico
printf 'GIF89a' > pic/picture.gif
cp pic/seed.png pic/no-extension

"$check" picture pic/* > pictures.txt || fail "the picture loader reported a fault"
while IFS=$'\t' read -r file result; do
  name=${file#pic/}
  if grep -qxF "$name" <<<"$shown_expected" && [[ $name != too-wide.bmp && $name != seed.png ]]; then
    [[ $result == shown* ]] || fail "$name should be shown: $result"
  fi
  case $name in
    cut*|huge-declared.jpg|huge-declared.bmp|negative-height*|empty*|noise*|picture.gif|\
    no-extension|too-wide.bmp|seed.png)
      [[ $result == refused:* ]] || fail "$name should be refused: $result" ;;
  esac
done < pictures.txt

# Settings files.
mkdir -p ini
printf '25 1' > ini/plain.ini
printf '25\r\n1\r\n' > ini/crlf.ini
printf '25\r1\r' > ini/cr.ini
printf '\xef\xbb\xbf25 1' > ini/bom.ini
printf '\xff\xfe2\x005\x00 \x001\x00' > ini/utf16.ini
printf '25\0 1' > ini/nul.ini
printf '\x1a25 1' > ini/eof-first.ini
printf '\xd1\x80\xd0\xb0\xd0\xb7\xd0\xbc\xd0\xb5\xd1\x80 25' > ini/utf8-text.ini
head -c 60000 /dev/zero | tr '\0' ' ' > ini/60kb-blanks.ini
printf '25 1' >> ini/60kb-blanks.ini
head -c 10000000 /dev/zero | tr '\0' ' ' > ini/10mb-blanks.ini
printf '25 1' >> ini/10mb-blanks.ini
head -c 10000000 /dev/urandom > ini/10mb-noise.ini
"$check" settings ini/* > settings.txt || fail "the settings reader reported a fault"
grep -q $'^ini/60kb-blanks.ini\tread 25 1$' settings.txt || fail "60 kB of blanks before the values"
grep -q $'^ini/10mb-blanks.ini\trefused: .*65536' settings.txt || fail "10 MB of blanks before the values"
grep -q $'^ini/bom.ini\tread 25 1$' settings.txt || fail "a byte-order mark before the values"
grep -q $'^ini/cr.ini\tread 25 1$' settings.txt || fail "CR line ends"

# Project files.
mkdir -p zlt
crlf() { sed 's/$/\r/'; }
printf '25 2 2\nпрограмма 1\nначало\nконец\n' | iconv -f UTF-8 -t CP1251 | crlf > zlt/crlf.zlt
printf '25 2 2\nпрограмма 1\nначало\nконец\n' | iconv -f UTF-8 -t CP1251 > zlt/lf.zlt
printf '25 2 2\rпрограмма 1\rначало\rшаг\rконец\r' | iconv -f UTF-8 -t CP1251 > zlt/cr.zlt
printf '\xef\xbb\xbf25 2 2\nпрограмма 1\nначало\nконец\n' > zlt/bom.zlt
printf '25 2 2\nпрограмма 1\nначало\nшаг\nконец\n' > zlt/utf8-text.zlt
printf '25 2 2\nпрограмма 1\nнач\0ало\nконец\n' | iconv -f UTF-8 -t CP1251 > zlt/nul.zlt
{ printf '10 2 70001\r\n'; printf 'программа длинная\r\nначало\r\n' | iconv -f UTF-8 -t CP1251
  head -n 69998 < <(yes "$(printf 'поворот' | iconv -f UTF-8 -t CP1251)") | crlf
  printf 'конец\r\n' | iconv -f UTF-8 -t CP1251; } > zlt/70000-lines.zlt
{ printf '10 2 0\r\n'; head -c 10000000 /dev/urandom; } > zlt/10mb-noise.zlt
{ printf '10 1 0\r\n'; head -c 10000000 < <(yes "$(printf 'шаг' | iconv -f UTF-8 -t CP1251)"); } > zlt/10mb-steps.zlt
{ printf '10 2 0\r\n'; head -c 20000000 /dev/zero | tr '\0' '\n'; } > zlt/20mb-breaks.zlt
{ printf '10 2 0\r\n'; head -c 2000000 < <(yes $'\r'); } > zlt/million-empty-lines.zlt
printf 'x 2 2\r\n' > zlt/letters.zlt
printf '0 2 2\r\n' > zlt/cell0.zlt
: > zlt/empty.zlt
: > zlt/report.txt
for f in zlt/*.zlt; do
  status=0
  out=$(timeout 60 "$run" "$f" 2>&1) || status=$?
  if [ "$status" -gt 2 ]; then fail "zolt-run on $f ended with status $status: $out"; fi
  printf '%s\texit %s\t%s\n' "$f" "$status" "$(printf '%s' "$out" | head -c 160 | tr '\n' ' ')" >> zlt/report.txt
done
grep -q $'^zlt/crlf.zlt\texit 0' zlt/report.txt || fail "a plain project"
grep -q $'^zlt/letters.zlt\texit 2' zlt/report.txt || fail "a header of letters"
grep -q $'^zlt/cell0.zlt\texit 2' zlt/report.txt || fail "a cell size of 0"
grep -q $'^zlt/70000-lines.zlt\texit 2.*65535' zlt/report.txt || fail "a program of 70,000 lines"
grep -q $'^zlt/10mb-steps.zlt\texit 2.*8388608' zlt/report.txt || fail "a program of 10 MB"
grep -q $'^zlt/20mb-breaks.zlt\texit 2.*8388608' zlt/report.txt || fail "20 MB of line breaks"
grep -q $'^zlt/million-empty-lines.zlt\texit 2.*65535' zlt/report.txt || fail "a million empty lines"

{ cat pictures.txt; cat settings.txt; cat zlt/report.txt; } > "$report"
cat pictures.txt settings.txt zlt/report.txt | sed 's/^/  /'
if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)" >&2
  exit 1
fi
echo "real-world inputs: ok"
