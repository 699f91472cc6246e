# Sourced by the scripts: Wine prefixes of the project's own and a persistent wineserver.
WINE64=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver64
[ -x "$WINESERVER" ] || WINESERVER=/usr/lib/wine/wineserver

# The settings every prefix gets; a base made with older ones is made again.
TV_PREFIX_SETTINGS=4

_wine_env() { # <prefix>
  export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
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
    # The faces the programs name, mapped to installed fonts. WenQuanYi Micro Hei, not Zen Hei:
    # Wine draws Zen Hei's small sizes (13 px) without some strokes. DFPhonetic is replaced only
    # until the disc's own font is installed (a real font of that name wins over the entry).
    local face
    for face in 宋体 新宋体 华文楷体 楷体 黑体 'MS Sans Serif' Tahoma; do
      "$WINE64" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d 'WenQuanYi Micro Hei' /f >/dev/null 2>&1
    done
    "$WINE64" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Times New Roman' /d 'DejaVu Serif' /f >/dev/null 2>&1
    "$WINE64" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v DFPhonetic /d 'DejaVu Sans' /f >/dev/null 2>&1
    # Chinese text in a Latin face falls back to a Chinese font, as Windows' font linking does.
    for face in 'DejaVu Serif' 'DejaVu Sans' DFPhonetic; do
      "$WINE64" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v "$face" \
        /t REG_MULTI_SZ /d 'wqy-microhei.ttc,WenQuanYi Micro Hei' /f >/dev/null 2>&1
    done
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
