# Sourced by the Windows test and bench scripts: an Xvfb screen and a scratch Wine prefix, both
# started here and stopped by process id when the sourcing script exits. The prefix's user
# folders (Pictures among them) are its own, never links to the user's home.
#   wine_session_start WORK_DIR   exports DISPLAY, WINEPREFIX, WINEDEBUG, WINEDLLOVERRIDES
#   wine_session_stop             (run by the EXIT trap this sets)
wine_session_xvfb=""

wine_session_stop() {
  wineserver -k 2>/dev/null
  if [ -n "$wine_session_xvfb" ]; then
    kill -TERM "$wine_session_xvfb" 2>/dev/null && wait "$wine_session_xvfb" 2>/dev/null
  fi
  wine_session_xvfb=""
}

wine_session_start() {
  local work=$1 started=$SECONDS
  trap wine_session_stop EXIT
  export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
  # No Mono or Gecko prompts, and nothing written into the desktop's menus.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  # One X server for every Wine process: wineserver keeps the display of the first one.
  Xvfb -displayfd 5 -screen 0 800x600x24 -nolisten tcp -noreset 5>"$work/display" \
    2>"$work/xvfb.log" &
  wine_session_xvfb=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  if [ ! -s "$work/display" ]; then
    echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
    return 1
  fi
  export DISPLAY=":$(head -n 1 "$work/display")"
  # A server that stays: each program would otherwise wait for the last one's to linger out.
  mkdir -p "$WINEPREFIX"
  wineserver -p || return 1
  # A new prefix links the user's Desktop, Documents, Pictures and the rest to the folders of the
  # home it finds, after reading its ~/.config/user-dirs.dirs: it is made with an empty home of
  # its own, and every such link then becomes a plain folder inside the prefix, so that nothing
  # a test writes or removes there reaches a folder of the user's.
  mkdir -p "$work/wine-home"
  HOME="$work/wine-home" XDG_CONFIG_HOME="$work/wine-home/.config" wineboot -i >/dev/null 2>&1
  local link
  for link in "$WINEPREFIX"/drive_c/users/*/*; do
    [ -L "$link" ] || continue
    rm "$link" && mkdir "$link" || return 1
  done
  if find "$WINEPREFIX/drive_c/users" -maxdepth 2 -type l | grep -q .; then
    echo "the prefix's user folders still lead out of it" >&2
    return 1
  fi
  # Without a window manager, Wine's managed windows take seconds to close; there is no sound
  # device, so no ALSA messages either.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d "" /f >/dev/null 2>&1
  echo "Wine prefix ready in $((SECONDS - started)) s ($(wine --version)), X on $DISPLAY"
}
