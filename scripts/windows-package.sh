#!/usr/bin/env bash
# Packages the installed Windows edition (scripts/windows.sh calls this after the build):
# copies the layout into a staging folder, strips the programs and DLLs, checks that every
# DLL they import ships with them or is Windows' own, and leaves in DIST:
#   zolt-VERSION-x64.msi         per-machine installer (packaging/windows/zolt.wxs, wixl)
#   zolt-VERSION-x64-portable.zip a copy that runs from a USB stick (portable.txt beside zolt.exe
#                                 keeps its working folder and settings beside itself)
# and the same two as zolt.msi and zolt-portable.zip, the names the README and tests use.
#
#   scripts/windows-package.sh INSTALLED DIST [VERSION]
# VERSION defaults to the project version of the build folder INSTALLED lies in.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/locale.sh"

if (($# < 2)); then
  echo "usage: $0 INSTALLED DIST [VERSION]" >&2
  exit 2
fi
installed=$(cd "$1" && pwd)
mkdir -p "$2"
dist=$(cd "$2" && pwd)
version=${3:-}
if [ -z "$version" ]; then
  cache="$installed/../CMakeCache.txt"
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$cache" 2>/dev/null || true)
fi
if ! [[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]]; then
  echo "windows-package: no project version (give it as the third argument, like 1.0.0)" >&2
  exit 2
fi
if [ ! -f "$installed/zolt.exe" ]; then
  echo "windows-package: $installed has no zolt.exe: install the Windows build there first" >&2
  exit 1
fi
strip=${ZOLT_MINGW_STRIP:-x86_64-w64-mingw32-strip}
objdump=${ZOLT_MINGW_OBJDUMP:-x86_64-w64-mingw32-objdump}
wine_dlls=${ZOLT_WINE_DLLS:-/usr/lib/x86_64-linux-gnu/wine/x86_64-windows}

work="$dist/.staging"
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
stage="$work/Zolt"
cp -a "$installed" "$stage"
# The portable marker belongs to the zip alone: an installed copy must never write beside itself.
rm -f "$stage/portable.txt"

mapfile -d '' binaries < <(find "$stage" -type f \( -iname '*.exe' -o -iname '*.dll' \) -print0)
for f in "${binaries[@]}"; do
  "$strip" --strip-unneeded "$f"
done

# Every import must be in the package (any folder: plugins import the DLLs beside zolt.exe)
# or a DLL of Windows itself, which Wine's own set of DLLs stands for here.
declare -A shipped=()
for f in "${binaries[@]}"; do
  name=$(basename "$f")
  shipped[${name,,}]=1
done
missing=()
for f in "${binaries[@]}"; do
  while read -r dll; do
    dll=${dll,,}
    [[ -n ${shipped[$dll]:-} || $dll == api-ms-win-* || $dll == ext-ms-* ]] && continue
    [ -f "$wine_dlls/$dll" ] && continue
    missing+=("${f#"$stage"/} needs $dll")
  done < <("$objdump" -p "$f" | sed -n 's/^[[:space:]]*DLL Name: //p')
done
if ((${#missing[@]})); then
  echo "windows-package: DLLs that are neither in the package nor part of Windows:" >&2
  printf '  %s\n' "${missing[@]}" >&2
  exit 1
fi

# The MSI's file list, every staged file but zolt.exe (zolt.wxs has it with its shortcut and
# association). Identifiers come from the path, so the same layout gives the same table; wixl
# derives each component's GUID from its path, so upgrades find the components again.
msi_id() { printf '%s' "$1" | md5sum | cut -c1-32; }
xml_text() { sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' -e 's/"/\&quot;/g' <<<"$1"; }
write_folder() {  # write_folder RELATIVE_DIR INDENT
  local rel=$1 indent=$2 path entry name
  path="$stage${rel:+/$rel}"
  while IFS= read -r -d '' entry; do
    name=$(basename "$entry")
    local child="${rel:+$rel/}$name"
    if [ -d "$entry" ]; then
      printf '%s<Directory Id="d%s" Name="%s">\n' "$indent" "$(msi_id "$child")" "$(xml_text "$name")"
      write_folder "$child" "$indent  "
      printf '%s</Directory>\n' "$indent"
    elif [ "$child" != zolt.exe ]; then
      local id
      id=$(msi_id "$child")
      printf '%s<Component Id="c%s" Guid="*" Win64="yes">\n' "$indent" "$id"
      printf '%s  <File Id="f%s" Name="%s" Source="$(var.SourceDir)/%s" KeyPath="yes"/>\n' \
        "$indent" "$id" "$(xml_text "$name")" "$(xml_text "$child")"
      printf '%s</Component>\n' "$indent"
      components+=("c$id")
    fi
  done < <(find "$path" -mindepth 1 -maxdepth 1 -print0 | LC_ALL=C sort -z)
}
components=()
# write_folder runs in this shell (a redirection, not a pipe), so it fills components.
write_folder "" "      " >"$work/files.wxs.part"
{
  echo '<?xml version="1.0" encoding="utf-8"?>'
  echo '<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">'
  echo '  <Fragment>'
  echo '    <DirectoryRef Id="INSTALLDIR">'
  cat "$work/files.wxs.part"
  echo '    </DirectoryRef>'
  echo '    <ComponentGroup Id="ProgramFiles">'
  for c in "${components[@]}"; do
    printf '      <ComponentRef Id="%s"/>\n' "$c"
  done
  echo '    </ComponentGroup>'
  echo '  </Fragment>'
  echo '</Wix>'
} >"$work/files.wxs"

msi="$dist/zolt-$version-x64.msi"
zip="$dist/zolt-$version-x64-portable.zip"
rm -f "$msi" "$zip" "$dist/zolt.msi" "$dist/zolt-portable.zip"
# wixl 0.101 garbles every non-ASCII text it puts into the tables (the database keeps code
# page 0 however the Product's Codepage is set), and "Задачи" must survive. So the sources
# go to wixl with each such name, description or value replaced by an ASCII token, and the tables holding tokens are
# imported back with the real texts after the database's code page was set to 1251; msibuild
# converts them then. A folder's or file's name becomes "TOKEN|name": the token, unique and
# 8.3, is the short name Windows Installer wants beside a long one.
cp "$root/packaging/windows/zolt.wxs" "$root/packaging/windows/zolt.ico" "$work/"
export TEXTS_MAP="$work/texts.map"
perl -i -pe '
  use Digest::MD5 qw(md5_hex);
  s{\b(Name|Description|Value)="([^"]*[\x80-\xff][^"]*)"}{
    my ($attribute, $text, $token) = ($1, $2, "Q" . substr(md5_hex($2), 0, 7));
    $text =~ s/&quot;/"/g; $text =~ s/&lt;/</g; $text =~ s/&gt;/>/g; $text =~ s/&amp;/&/g;
    open(my $map, ">>", $ENV{TEXTS_MAP}) or die; print $map "$token\t$text\n"; close $map;
    "$attribute=\"$token\"";
  }ge' "$work/zolt.wxs" "$work/files.wxs"
[ -s "$work/texts.map" ] || { echo "windows-package: the Cyrillic texts of the MSI's sources were not found" >&2; exit 1; }
# wixl looks files up relative to the folder it runs in.
(
  cd "$work"
  wixl -a x64 -D "Version=$version" -D SourceDir=Zolt -D IconFile=zolt.ico \
    -o "$msi" zolt.wxs files.wxs 2> >(grep -v 'builder.vala.*unimplemented' >&2)
  mkdir tables
  printf '\r\n\r\n1251\t_ForceCodepage\r\n' >tables/_ForceCodepage.idt
  (cd tables && msibuild "$msi" -i _ForceCodepage.idt)
  for table in $(msiinfo tables "$msi"); do
    [[ $table == _* ]] && continue
    msiinfo export "$msi" "$table" >"tables/$table.idt"
    grep -q 'Q[0-9a-f]\{7\}' "tables/$table.idt" || continue
    name_column=0
    [[ $table == Directory || $table == File ]] && name_column=1
    perl -i -pe '
      BEGIN { open(my $map, "<", $ENV{TEXTS_MAP}) or die;
              while (<$map>) { chomp; my ($t, $v) = split /\t/, $_, 2; $text{$t} = $v; } }
      next if $. <= 3;
      s{\b(Q[0-9a-f]{7})\b}{ exists $text{$1} ? ('"$name_column"' ? "$1|$text{$1}" : $text{$1}) : $1 }ge;
    ' "tables/$table.idt"
    (cd tables && msibuild "$msi" -i "$table.idt")
  done
  for table in $(msiinfo tables "$msi"); do
    if cut -f1 texts.map | grep -qFf - <(msiinfo export "$msi" "$table" | tail -n +4 | sed -E 's/Q[0-9a-f]{7}[|]//g'); then
      echo "windows-package: the MSI's table $table still holds a placeholder for a Cyrillic text" >&2
      exit 1
    fi
  done
)

# The portable copy: the same files in a folder "Zolt-VERSION", with the marker that keeps the
# pupil's work and settings beside the program.
portable="$work/Zolt-$version"
mv "$stage" "$portable"
cat >"$portable/portable.txt" <<'EOF'
Этот файл делает копию Zolt переносной: программа хранит папку с работами («Работы») и
настройки (zolt.ini) рядом с собой, например на флешке, и ничего не пишет на компьютер.
Удалите этот файл, чтобы программа хранила их в папке пользователя.
EOF
# zip wants the archive's names in UTF-8 with the flag that says so; -X leaves out Unix owners.
(cd "$work" && TZ=UTC zip -q -r -9 -X "$zip" "Zolt-$version")

ln -f "$msi" "$dist/zolt.msi"
ln -f "$zip" "$dist/zolt-portable.zip"
for f in "$msi" "$zip"; do
  printf '%s: %s bytes\n' "${f#"$dist"/}" "$(stat -c %s "$f")"
done
