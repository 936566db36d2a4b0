# shellcheck shell=bash
# Shared by the tests of the Windows packages: a private Wine prefix inside the test's own
# folder. HOME points there too, so that the folders Wine links the Windows user's folders to
# (Documents, Desktop) are the test's; Wine's menu builder is off, so that installing writes no
# menu entries or file types into the real desktop.
wine_prefix() {  # wine_prefix FOLDER: a new prefix in FOLDER/prefix, HOME in FOLDER/home
  export HOME="$1/home" WINEPREFIX="$1/prefix" WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_DOCUMENTS_DIR WINEPATH
  mkdir -p "$HOME"
  DISPLAY='' wineboot --init >/dev/null 2>&1 || true
  wineserver -w
  # Qt under Debian's Wine finds no fonts of its own.
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  if [ ! -d "$WINEPREFIX/drive_c/windows/system32" ]; then
    echo "FAIL: Wine could not make a prefix in $WINEPREFIX" >&2
    exit 1
  fi
}

wine_stop() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}
