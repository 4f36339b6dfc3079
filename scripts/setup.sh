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
