# Sourced by the Windows tests: Wine with a prefix of the build's own, quiet, with no prompt to
# install Mono or Gecko (the program needs neither), and the network namespace's own wineserver.
# A wineserver started outside `unshare -n` keeps its sockets in the other namespace, so every
# test script enters a private namespace first (vontar_wine_namespace) and starts one there.
racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
construction="${VONTAR_BUILD_WINDOWS:-$racine/build-windows}"
export WINEPREFIX="$construction/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml="
export WINEARCH=win64

# Runs the calling script again inside a private network namespace with loopback up.
vontar_wine_namespace() {
  if [ -z "${VONTAR_ESPACE_RESEAU:-}" ]; then
    exec unshare -n env VONTAR_ESPACE_RESEAU=1 bash "$0" "$@"
  fi
  ip link set lo up
}

# The prefix, made once (about half a minute), then a persistent wineserver for this namespace.
vontar_wine_start() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot --init > /dev/null 2>&1 || true
    wineserver --wait
  fi
  wineserver --persistent
  trap 'wineserver --kill 2> /dev/null || true' EXIT
  # The first program of a session starts Wine's own services, which live on and would keep
  # any pipe they inherit open (a reader such as ctest's test discovery would never see its
  # end): they start here, away from any pipe.
  wine cmd /c exit < /dev/null > /dev/null 2>&1 || true
}

# The prefix's Windows user folder, as Linux sees it.
vontar_wine_user_folder() {
  echo "$WINEPREFIX/drive_c/users/$(id -un)"
}
