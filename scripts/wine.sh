# Sourced by the scripts: Wine prefixes of the project's own and a persistent wineserver.
WINE64=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver64
[ -x "$WINESERVER" ] || WINESERVER=/usr/lib/wine/wineserver

# ---- Locale ----
# The programs run as on a Chinese (PRC) Windows: Wine takes the user's locale and code page
# (936) from LANG/LC_ALL, so standard buttons, message boxes and the folder picker are Chinese.
# scripts/setup.sh generates the locale.
TV_WINE_LOCALE=zh_CN.UTF-8
wine_locale() { export LANG=$TV_WINE_LOCALE LC_ALL=$TV_WINE_LOCALE; }
# ----

# The settings every prefix gets; a base made with older ones is made again.
TV_PREFIX_SETTINGS=5

_wine_env() { # <prefix>
  # No debugger: a crash ends the program instead of waiting in winedbg (deleting the AeDebug
  # debugger is not enough under this Wine).
  export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
  wine_locale
}

# wine_font_settings: the prefix's font settings as a registry file (UTF-8, LF line ends).
wine_font_settings() {
  local face style link
  # REG_MULTI_SZ as the registry file spells it: UTF-16LE bytes, two terminating NULs.
  link=$(printf 'wqy-microhei.ttc,WenQuanYi Micro Hei\0\0' | iconv -f UTF-8 -t UTF-16LE | od -An -tx1 -v |
    tr -s ' \n' ',,' | sed 's/^,//; s/,$//')
  echo 'Windows Registry Editor Version 5.00'
  echo
  # The faces the programs name, mapped to installed fonts. WenQuanYi Micro Hei, not Zen Hei:
  # Wine draws Zen Hei's small sizes (13 px) without some strokes. SimSun is also the face that
  # Wine's dialogs (MS Shell Dlg) and Uniscribe's fallback for Chinese (edit controls) ask for.
  # "Times New Roman" gets Liberation Serif, which has its metrics. DFPhonetic has no entry: a
  # replacement would also win over the disc's font added by a program for itself.
  echo '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]'
  for face in 宋体 新宋体 华文楷体 楷体 黑体 SimSun NSimSun; do
    echo "\"$face\"=\"WenQuanYi Micro Hei\""
  done
  echo '"Times New Roman"="Liberation Serif"'
  # Entries of older settings: Wine's own Tahoma and MS Sans Serif are there now.
  echo '"DFPhonetic"=-'
  echo '"Tahoma"=-'
  echo '"MS Sans Serif"=-'
  echo
  # Chinese text in a Latin face falls back to a Chinese font, as Windows' font linking does.
  # Wine looks a link up by the full name of the face it picked ("Liberation Serif Bold"), so
  # every style needs its own entry; on a Chinese system every face also gets the links of
  # "Microsoft Sans Serif".
  echo '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink]'
  for face in 'Liberation Serif' DFPhonetic Tahoma 'MS Sans Serif' 'Microsoft Sans Serif'; do
    for style in '' ' Bold' ' Italic' ' Bold Italic'; do
      echo "\"$face$style\"=hex(7):$link"
    done
  done
}

# wine_base_prefix <dir>: the prefix all others are copied from, made once (wineboot takes
# 10-40 s; a copy takes well under one). Safe to call from several processes at once.
wine_base_prefix() {
  local base
  base=$(realpath -m "$1")  # Wine refuses a relative prefix
  mkdir -p "$(dirname "$base")"
  (
    flock 9
    [ "$(cat "$base/.tv-ready" 2>/dev/null)" = "$TV_PREFIX_SETTINGS" ] && exit 0
    rm -rf "$base"; mkdir -p "$base"
    _wine_env "$base"
    "$WINE64" wineboot -i >"$base.wineboot.log" 2>&1 </dev/null || true
    "$WINESERVER" -w
    # Crashes end the process instead of waiting in the debugger.
    "$WINE64" reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /f >/dev/null 2>&1 || true
    "$WINE64" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    # Wine's own fonts (fonts-wine: Marlett for the title-bar buttons, Tahoma, MS Sans Serif, ...):
    # this Wine build does not read its data folder's fonts, only the prefix's Fonts folder.
    cp -n /usr/share/wine/fonts/* "$base/drive_c/windows/Fonts/" 2>/dev/null || true
    # The font settings, imported at once (one Wine process instead of one per value).
    local reg=$base/tv-fonts.reg
    { printf '\xff\xfe'; wine_font_settings | sed 's/$/\r/' | iconv -f UTF-8 -t UTF-16LE; } >"$reg"
    "$WINE64" reg import "$reg" >/dev/null 2>&1
    rm -f "$reg"
    "$WINESERVER" -w
    echo "$TV_PREFIX_SETTINGS" >"$base/.tv-ready"
  ) 9>"$base.lock"
}

# wine_prefix <dir> <graphics: null|x11> <base dir> [fresh]: a prefix copied from the base (made
# first if needed), kept while the base is unchanged; with "fresh", copied anew every time, so
# that nothing one run leaves (registry, per-user files) reaches the next.
wine_prefix() {
  local prefix graphics=$2 base fresh=${4:-}
  prefix=$(realpath -m "$1")
  base=$(realpath -m "$3")
  wine_base_prefix "$base"
  _wine_env "$prefix"
  if [ -n "$fresh" ] || [ "$(cat "$prefix/.tv-ready" 2>/dev/null)" != "$TV_PREFIX_SETTINGS" ]; then
    rm -rf "$prefix"; mkdir -p "$(dirname "$prefix")"
    cp -a "$base" "$prefix"
    # Without a display: Wine's null graphics driver, set before the first program of the prefix.
    if [ "$graphics" = null ]; then
      "$WINE64" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
      "$WINESERVER" -w
    fi
  fi
}

# wine_server_start: one persistent wineserver for the run, warmed up so that later
# processes do not hand their output pipes to Wine's services.
wine_server_start() {
  "$WINESERVER" -p &
  WINESERVER_PID=$!
  "$WINE64" cmd /c exit >/dev/null 2>&1 </dev/null || true
}

wine_server_stop() {
  if [ -n "${WINESERVER_PID:-}" ]; then
    "$WINESERVER" -k >/dev/null 2>&1 || true
    kill "$WINESERVER_PID" 2>/dev/null || true
    wait "$WINESERVER_PID" 2>/dev/null || true
    WINESERVER_PID=
  fi
}
