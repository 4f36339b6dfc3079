#!/usr/bin/env bash
# One file of the page's tests: node's test runner, Playwright and Debian's Chromium, against the
# page in VORKAN_WEB_DIR and vorkan-chart in VORKAN_BUILD_DIR.
# Usage: run.sh TEST_FILE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
test_file=${1:?usage: run.sh TEST_FILE}

# Skipped only where the browser or its compiler cannot be installed (scripts/debian-web-packages.txt).
if [ ! -x /usr/bin/chromium ] || ! command -v emcc >/dev/null || ! command -v node >/dev/null; then
  echo "web: Chromium, emscripten or Node.js is not installed here: the page's tests are skipped"
  exit 77
fi
if [ ! -d "$here/node_modules/playwright-core" ]; then
  echo "web: playwright-core is missing from tests/web/node_modules: ./test installs it (npm ci in tests/web)" >&2
  exit 1
fi
if [ ! -f "${VORKAN_WEB_DIR:?}/vorkan-ellipse.wasm" ]; then
  echo "web: the page is not built in $VORKAN_WEB_DIR: ./test or ./run --web builds it" >&2
  exit 1
fi
exec node --test --test-reporter=spec "$test_file"
