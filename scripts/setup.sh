# Shared by ./run and ./test: install what is missing, then configure and build into build/.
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

vorkan_build() {
  local werror=OFF
  [ "${CI:-}" = "true" ] && werror=ON
  if [ ! -f build/build.ninja ] || ! grep -q "VORKAN_WERROR:BOOL=$werror" build/CMakeCache.txt 2>/dev/null; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORKAN_WERROR=$werror || return 1
  fi
  cmake --build build -- -j"$(nproc)" || return 1
}
