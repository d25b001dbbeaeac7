#!/usr/bin/env bash
# A throwaway PostgreSQL cluster on 127.0.0.1 for the tests.
#   pg-test-server.sh start DIR   creates and starts it, writes DIR/env (variables for the tests)
#   pg-test-server.sh stop DIR    stops it and removes DIR
set -euo pipefail
cmd=${1:?start or stop}
dir=${2:?folder}
bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$bindir/initdb" ] || { echo "PostgreSQL server binaries not found" >&2; exit 1; }

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "$cmd" in
start)
  mkdir -p "$dir"
  [ "$(id -u)" -eq 0 ] && chown postgres:postgres "$dir"
  password="zelvan-test-$(date +%s%N | sha256sum | cut -c1-16)"
  pwfile="$dir/pw"
  echo "$password" > "$pwfile"
  [ "$(id -u)" -eq 0 ] && chown postgres:postgres "$pwfile"
  as_owner "$bindir/initdb" -D "$dir/data" -U zelvan --pwfile="$pwfile" -E UTF8 --locale=C.UTF-8 \
    --auth-local=trust --auth-host=scram-sha-256 >"$dir/initdb.log" 2>&1
  rm -f "$pwfile"
  # Ports below the kernel's range for outgoing connections (32768 and up),
  # whose client sockets could hold the port the check found free. Another
  # program may still take it between the check and the start: then the next.
  port=${ZELVAN_PG_PORT:-25432}
  started=false
  for _ in 1 2 3 4 5; do
    while (echo > "/dev/tcp/127.0.0.1/$port") 2>/dev/null; do port=$((port + 1)); done
    if as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
      -o "-c listen_addresses=127.0.0.1 -c port=$port -c unix_socket_directories=$dir -c fsync=off -c max_connections=200" \
      start >/dev/null; then
      started=true
      break
    fi
    grep -q "could not bind\|already in use" "$dir/server.log" 2>/dev/null || break
    port=$((port + 1))
  done
  if [ "$started" != true ]; then
    echo "PostgreSQL test server did not start; its log:" >&2
    tail -n 20 "$dir/server.log" >&2 2>/dev/null || true
    exit 1
  fi
  cat > "$dir/env" <<ENV
export ZELVAN_TEST_PG_HOST=127.0.0.1
export ZELVAN_TEST_PG_PORT=$port
export ZELVAN_TEST_PG_USER=zelvan
export ZELVAN_TEST_PG_PASSWORD=$password
export ZELVAN_TEST_PG_DATA=$dir/data
export ZELVAN_TEST_PG_BIN=$bindir
ENV
  echo "PostgreSQL test server on 127.0.0.1:$port"
  ;;
stop)
  if [ -d "$dir/data" ]; then
    as_owner "$bindir/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
  ;;
*)
  echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
