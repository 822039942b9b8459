#!/usr/bin/env bash
# Renders a report page to PNG with headless Chromium, to look at what a browser shows.
#   tools/tessig-run/screenshot-report.sh demo/energy-report.html demo/energy-report.png
set -euo pipefail
html=${1:?usage: screenshot-report.sh REPORT.html OUT.png}
png=${2:-${html%.html}.png}
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
  echo "screenshot-report.sh: needs chromium (apt-get install chromium)" >&2
  exit 2
fi
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
"$browser" --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
  --disable-background-networking --disable-component-update --disable-sync \
  --user-data-dir="$profile" --window-size=1000,1400 --hide-scrollbars \
  --screenshot="$(realpath -m "$png")" "file://$(realpath "$html")" >/dev/null 2>&1
echo "$png"
