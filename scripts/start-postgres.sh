#!/usr/bin/env bash
# Starts the local PostgreSQL cluster the test suite uses and makes sure the test
# role and its database exist. Prints the URI the tests connect with.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
cluster=$(pg_lsclusters -h 2>/dev/null | head -n 1 || true)
if [ -z "$cluster" ]; then
  version=$(ls /usr/lib/postgresql | sort -V | tail -n 1)
  $SUDO pg_createcluster "$version" main >/dev/null
  cluster=$(pg_lsclusters -h | head -n 1)
fi
read -r version name port status _ <<<"$cluster"
# Callers capture stdout for the URI; the cluster tools print notices there too.
if [ "$status" != "online" ]; then
  $SUDO pg_ctlcluster "$version" "$name" start >&2
fi
for _ in $(seq 1 30); do
  pg_isready -q -h localhost -p "$port" && break
  sleep 1
done
as_postgres() { $SUDO -u postgres "$@" 2>/dev/null || su postgres -c "$(printf '%q ' "$@")"; }
# The tests log in with a role and a database of their own; nothing of the cluster's
# own users (the superuser's password least of all) is changed.
role=vip_test
if ! as_postgres psql -p "$port" -tAc "SELECT 1 FROM pg_roles WHERE rolname = '$role'" | grep -q 1; then
  as_postgres psql -q -p "$port" -c "CREATE ROLE $role LOGIN PASSWORD '$role'" >&2
fi
if ! as_postgres psql -p "$port" -tAc "SELECT 1 FROM pg_database WHERE datname = '$role'" | grep -q 1; then
  as_postgres createdb -p "$port" -O "$role" "$role" >&2
fi
echo "postgresql://${role}:${role}@localhost:${port}/${role}"
