# Sourced by the scripts in this folder: moves to the project root and offers the steps they share.
set -euo pipefail
cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.."

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs those of the named packages that are missing.
install_packages() {
    local package missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

install_dependencies() {
    local packages
    mapfile -t packages < <(grep -vE '^(#|$)' scripts/packages.txt)
    install_packages "${packages[@]}"
}

# A CI run builds from nothing, so that no object cached by another checkout on the same machine can stand in.
[ -z "${CI:-}" ] || export CCACHE_DISABLE=1

# build <preset> [target...]
build() {
    local preset=$1
    shift
    [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" --log-level=WARNING
    cmake --build --preset "$preset" ${1:+--target "$@"}
}

list_sources() {
    find src tests bench -name '*.h' -o -name '*.cpp'
}
