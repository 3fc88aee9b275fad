#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the release preset, creates the demo server file (once)
# and runs the main job: the demo host loads libentrega.so and shows the delivery screen. With a
# display it opens the screen for a person; without one (or with ENTREGA_DEMO_HEADLESS=1) it
# plays examples/load-requisition.txt headless, prints the requisition's items and writes a
# screenshot to build/demo/shots. The demo keeps its site settings (generated passwords) in its
# own owner-only file under build/demo unless ENTREGA_CONFIG says otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target entrega-host entrega entrega-admin \
  entrega_server_extension  # with it, all that `cmake --install build/default` installs

demo_dir="${ENTREGA_DEMO_DIR:-$PWD/build/demo}"
mkdir -p "$demo_dir"
export ENTREGA_CONFIG="${ENTREGA_CONFIG:-$demo_dir/entrega.conf}"
host=build/default/apps/host/entrega-host
db="$demo_dir/demo.db"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${ENTREGA_DEMO_HEADLESS:-}" ]; then
  exec "$host" --db "$db" --demo
fi
exec "$host" --db "$db" --demo --script examples/load-requisition.txt --out "$demo_dir/shots"
