# Shared by ./run and ./test: install what is missing, then configure and build.
# Sourced, not executed; expects to run from the repository's top folder.

# vorkan_install_packages [LIST]: the Debian packages of LIST (scripts/debian-packages.txt by
# default) that are not installed yet. A name with an architecture (libpng-dev:arm64) adds that
# architecture to dpkg first.
vorkan_install_packages() {
  local list="${1:-scripts/debian-packages.txt}"
  local wanted=() missing=() pkg arch
  mapfile -t wanted < <(grep -v -E '^\s*(#|$)' "$list")
  for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  for pkg in "${missing[@]}"; do
    [[ "$pkg" == *:* ]] || continue
    arch="${pkg##*:}"
    if [ "$arch" != "$(dpkg --print-architecture)" ] && ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
      $sudo dpkg --add-architecture "$arch" || return 1
    fi
  done
  $sudo apt-get update -qq || return 1
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" || return 1
}

# vorkan_configure DIR [extra cmake options...]: a Release build in DIR, configured (again
# only when the options changed); CI treats warnings as errors.
vorkan_configure() {
  local dir="$1"
  shift
  local werror=OFF
  [ "${CI:-}" = "true" ] && werror=ON
  local options=(-DCMAKE_BUILD_TYPE=Release -DVORKAN_WERROR=$werror "$@")
  local stamp="$dir/.vorkan-configure-options"
  if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$stamp" 2>/dev/null)" != "${options[*]}" ]; then
    cmake -S . -B "$dir" -G Ninja "${options[@]}" || return 1
    echo "${options[*]}" > "$stamp"
  fi
}

# vorkan_build DIR [extra cmake options...]: configured as above, then everything built.
vorkan_build() {
  vorkan_configure "$@" || return 1
  cmake --build "$1" -- -j"$(nproc)" || return 1
}

# The browser build's packages (scripts/debian-web-packages.txt). A package that Debian does not
# offer here is left out with one line, and what needs it is skipped; any other failure fails.
vorkan_install_web_packages() {
  local wanted=() missing=() offered=() pkg
  mapfile -t wanted < <(grep -v -E '^\s*(#|$)' scripts/debian-web-packages.txt)
  # npm installs Playwright; a Node.js of its own (these machines have one) brings it along.
  command -v npm >/dev/null || wanted+=(npm)
  for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq || return 1
  for pkg in "${missing[@]}"; do
    if apt-cache policy "$pkg" 2>/dev/null | grep -q -E 'Candidate: [^(]'; then
      offered+=("$pkg")
    else
      echo "Debian offers no package $pkg on this machine: the browser build or its tests are skipped."
    fi
  done
  [ ${#offered[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${offered[*]}"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${offered[@]}" || return 1
}

# Playwright for the page's tests, from the npm registry into tests/web/node_modules, as
# tests/web/package-lock.json pins it; it drives Debian's Chromium and downloads no browser.
vorkan_install_web_test_tools() {
  command -v npm >/dev/null && [ -x /usr/bin/chromium ] || return 0
  [ tests/web/node_modules/.package-lock.json -nt tests/web/package-lock.json ] && return 0
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error) || return 1
}

# The page, built by emscripten into build-web/ (see web/); nothing to do where it is not installed.
vorkan_build_web() {
  if ! command -v emcmake >/dev/null; then
    echo "emscripten is not installed: the browser build is skipped."
    return 0
  fi
  local dir=build-web werror=OFF
  [ "${CI:-}" = "true" ] && werror=ON
  local options=(-DCMAKE_BUILD_TYPE=Release -DVORKAN_WERROR=$werror)
  local stamp="$dir/.vorkan-configure-options"
  if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$stamp" 2>/dev/null)" != "${options[*]}" ]; then
    emcmake cmake -S . -B "$dir" -G Ninja "${options[@]}" || return 1
    echo "${options[*]}" > "$stamp"
  fi
  cmake --build "$dir" -- -j"$(nproc)" || return 1
}
