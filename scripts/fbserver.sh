#!/usr/bin/env bash
# A private Firebird server for the tests, listening on 127.0.0.1 only, with its
# own root folder, security database, SYSDBA password and lock folder.
#
#   scripts/fbserver.sh start DIR PORT|auto   start it (auto: first free port from 30500)
#   scripts/fbserver.sh stop DIR              stop it (by its own pid only)
#
# DIR receives: firebird.conf, links to the installed engine files, a real copy of
# the character set library (intl/), a copy of the packaged security database,
# lock/ and tmp/, db/ (where the server creates databases), the files "pid",
# "port", "sysdba.password" (mode 600) and "server.log". A watcher process stops
# the server when the process that started it (CTest) ends, so an aborted test
# run leaves no server behind; a stale pid file is cleaned up by the next start.
set -euo pipefail

FBROOT=${KOVAN_FBROOT:-/usr/lib/x86_64-linux-gnu/firebird/3.0}
SERVER=${KOVAN_FBSERVER_BIN:-/usr/sbin/firebird}
MARK=.kovan-fbserver

die() { echo "fbserver: $*" >&2; exit 1; }

# True when pid runs our server binary with FIREBIRD pointing at dir.
is_our_server() {
  local pid=$1 dir=$2
  [ -n "$pid" ] && [ -r "/proc/$pid/cmdline" ] || return 1
  [ "$( { tr '\0' '\n' < "/proc/$pid/cmdline"; } 2>/dev/null | head -n1)" = "$SERVER" ] || return 1
  { tr '\0' '\n' < "/proc/$pid/environ"; } 2>/dev/null | grep -qxF "FIREBIRD=$dir"
}

# True when pid is this script's watcher for dir.
is_our_watcher() {
  local pid=$1 dir=$2
  [ -n "$pid" ] && [ -r "/proc/$pid/cmdline" ] || return 1
  { tr '\0' '\n' < "/proc/$pid/cmdline"; } 2>/dev/null | grep -qxF watch &&
    { tr '\0' '\n' < "/proc/$pid/cmdline"; } 2>/dev/null | grep -qxF "$dir"
}

# True while pid runs (a zombie does not count).
alive() {
  local state
  state=$(sed -n 's/^State:[[:space:]]*\([A-Z]\).*/\1/p' "/proc/$1/status" 2>/dev/null || true)
  [ -n "$state" ] && [ "$state" != Z ]
}

port_in_use() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# True when the process pid is the one listening on port (another test run may
# have started its own server on the same port a moment earlier).
listens_on() {
  local pid=$1 port=$2
  command -v ss >/dev/null || return 0
  ss -Hltnp "sport = :$port" 2>/dev/null | grep -q "pid=$pid,"
}

stop_server() {
  local dir=$1 pid wpid i
  wpid=$(cat "$dir/watcher.pid" 2>/dev/null || true)
  if is_our_watcher "$wpid" "$dir"; then kill "$wpid" 2>/dev/null || true; fi
  rm -f "$dir/watcher.pid"
  pid=$(cat "$dir/pid" 2>/dev/null || true)
  if is_our_server "$pid" "$dir"; then
    kill -TERM "$pid" 2>/dev/null || true
    for i in $(seq 1 100); do
      is_our_server "$pid" "$dir" || break
      sleep 0.1
    done
    if is_our_server "$pid" "$dir"; then kill -KILL "$pid" 2>/dev/null || true; fi
  fi
  rm -f "$dir/pid"
}

# The packaged security database (users and their SRP verifiers).
find_security_db() {
  local f
  for f in /var/lib/firebird/3.0/system/security3.fdb \
           $(dpkg -L firebird3.0-common firebird3.0-server firebird3.0-server-core 2>/dev/null | grep 'security3\.fdb$' || true); do
    [ -f "$f" ] && { echo "$f"; return 0; }
  done
  return 1
}

# Runs a command as the firebird user when we are root and it exists, else as ourselves.
as_server_user() {
  if [ "$(id -u)" = 0 ] && id firebird >/dev/null 2>&1; then
    setpriv --reuid=firebird --regid=firebird --init-groups "$@"
  else
    "$@"
  fi
}

start_server() {
  local dir=$1 want=$2 port pw sec pid i ok
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  stop_server "$dir"
  if [ -n "$(ls -A "$dir" 2>/dev/null)" ] && [ ! -e "$dir/$MARK" ]; then
    die "$dir is not empty and is not a test server folder"
  fi
  find "$dir" -mindepth 1 -delete
  touch "$dir/$MARK"
  mkdir -p "$dir/db" "$dir/lock" "$dir/tmp" "$dir/intl"
  local f
  for f in firebird.msg lib plugins UDF plugins.conf; do
    ln -s "$FBROOT/$f" "$dir/$f"
  done
  # A real folder: with a link the server finds no WIN1252 character set.
  cp "$FBROOT/intl/libfbintl.so" "$dir/intl/"
  cp -L "$FBROOT/intl/fbintl.conf" "$dir/intl/"
  # A copy of the packaged security database, or (when there is none) a new one.
  if [ "${KOVAN_FBSERVER_SECURITY_DB:-}" != create ] && sec=$(find_security_db); then
    cp "$sec" "$dir/security3.fdb"
  fi
  pw=$(head -c 32 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)
  (umask 077; printf '%s\n' "$pw" > "$dir/sysdba.password")

  if [ "$want" = auto ]; then port=30500; else port=$want; fi
  for i in $(seq 1 40); do
    while port_in_use "$port"; do
      [ "$want" = auto ] || die "port $port is in use"
      port=$((port + 1))
    done
    cat > "$dir/firebird.conf" <<EOF
RemoteBindAddress = 127.0.0.1
RemoteServicePort = $port
SecurityDatabase = $dir/security3.fdb
DatabaseAccess = Restrict $dir/db
AuthServer = Srp
UserManager = Srp
WireCrypt = Enabled
ServerMode = Super
TempDirectories = $dir/tmp
EOF
    if [ "$(id -u)" = 0 ] && id firebird >/dev/null 2>&1; then
      chown -R firebird:firebird "$dir"
      chown root "$dir/sysdba.password"
    fi
    if [ "$i" = 1 ]; then
      # Embedded isql with FIREBIRD=$dir: it reads our firebird.conf, so the user
      # goes into our own security database, never the system's.
      local target=("$dir/security3.fdb") create=
      if [ ! -f "$dir/security3.fdb" ]; then
        target=() create="create database '$dir/security3.fdb';"
      fi
      printf "%s\ncreate or alter user SYSDBA password '%s' using plugin Srp;\ncommit;\n" "$create" "$pw" |
        as_server_user env FIREBIRD="$dir" FIREBIRD_LOCK="$dir/lock" isql-fb -q -user SYSDBA "${target[@]}" \
        > "$dir/setup.log" 2>&1 || die "could not set the SYSDBA password (see $dir/setup.log)"
      grep -q . "$dir/setup.log" && die "could not set the SYSDBA password: $(head -n3 "$dir/setup.log")"
    fi
    # setsid and setpriv exec in place, so $! is the server's own pid.
    ( cd "$dir" && exec setsid $( [ "$(id -u)" = 0 ] && id firebird >/dev/null 2>&1 &&
        echo setpriv --reuid=firebird --regid=firebird --init-groups ) \
        env FIREBIRD="$dir" FIREBIRD_LOCK="$dir/lock" FIREBIRD_TMP="$dir/tmp" "$SERVER" \
        </dev/null >>"$dir/server.log" 2>&1 ) &
    pid=$!
    echo "$pid" > "$dir/pid"
    ok=
    for f in $(seq 1 150); do
      if ! alive "$pid"; then break; fi
      if port_in_use "$port"; then
        listens_on "$pid" "$port" && ok=1
        break
      fi
      sleep 0.2
    done
    if [ -n "$ok" ] && is_our_server "$pid" "$dir"; then
      echo "$port" > "$dir/port"
      # Stop the server when whoever started us goes away (a crashed or killed test run).
      setsid bash "$0" watch "$dir" "${KOVAN_FBSERVER_PARENT:-$PPID}" </dev/null >/dev/null 2>&1 &
      echo $! > "$dir/watcher.pid"
      echo "fbserver: listening on 127.0.0.1:$port (pid $pid, folder $dir)"
      return 0
    fi
    stop_server "$dir"
    [ "$want" = auto ] || die "the server did not start on port $port (see $dir/server.log)"
    port=$((port + 1))  # someone took the port meanwhile: try the next one
  done
  die "the server did not start (see $dir/server.log)"
}

watch_parent() {
  local dir=$1 parent=$2 pid
  pid=$(cat "$dir/pid" 2>/dev/null || true)
  while alive "$parent" && is_our_server "$pid" "$dir"; do
    sleep 2
  done
  if is_our_server "$pid" "$dir"; then
    rm -f "$dir/watcher.pid"
    stop_server "$dir"
  fi
}

case "${1:-}" in
  start)
    [ $# -ge 2 ] || die "usage: $0 start DIR [PORT|auto]"
    start_server "$2" "${3:-auto}"
    ;;
  stop)
    [ $# -ge 2 ] || die "usage: $0 stop DIR"
    [ -d "$2" ] || exit 0
    d=$(cd "$2" && pwd)
    stop_server "$d"
    rm -rf "${d:?}/db" "${d:?}/tmp" "${d:?}/lock"
    echo "fbserver: stopped"
    ;;
  watch)
    watch_parent "$2" "$3"
    ;;
  *)
    die "usage: $0 start DIR [PORT|auto] | stop DIR"
    ;;
esac
