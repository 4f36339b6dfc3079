# Shared by ./run and ./test: install what is missing, then configure and build.
# Sourced, not executed; expects to run from the repository's top folder.

vorkan_install_packages() {
  local wanted=() missing=() pkg
  mapfile -t wanted < <(grep -v -E '^\s*(#|$)' scripts/debian-packages.txt)
  for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq || return 1
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" || return 1
}

# vorkan_build DIR [extra cmake options...]: a Release build in DIR; CI treats warnings as errors.
vorkan_build() {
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
  cmake --build "$dir" -- -j"$(nproc)" || return 1
}
