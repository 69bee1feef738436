# Sourced by run.sh and test.sh: installs the Debian packages the build
# needs, and only those that are missing.

SKYLOOM_PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-svg-dev libgl-dev
    # lupdate and lrelease, for the translations
    qt6-l10n-tools
    nlohmann-json3-dev libcli11-dev libbenchmark-dev
    # a virtual X server, for timing the start-up on X11 as well as offscreen
    xvfb xauth
    fonts-dejavu-core
    # pdftotext and pdftoppm read back the PDF report in its tests
    poppler-utils
    clang-format clang-tidy
    # dpkg-shlibdeps for the .deb's dependencies, and what checks the installed files
    dpkg-dev desktop-file-utils appstream shared-mime-info libxml2-utils groff-base git
    # what Debian's own checks say of the package
    lintian
)

skyloom_install_deps() {
    local missing=()
    if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
        echo "This is not a Debian system. Install these packages (or their equivalents) and run again:" >&2
        echo "  ${SKYLOOM_PACKAGES[*]}" >&2
        return 1
    fi
    local pkg
    for pkg in "${SKYLOOM_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "Need root or sudo to install: ${missing[*]}" >&2
            return 1
        fi
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -qq || return 1
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" || return 1
}
