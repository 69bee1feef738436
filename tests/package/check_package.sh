#!/usr/bin/env bash
# Installs the build into a scratch root and makes the Debian package, then
# checks what a desktop reads from them: the entry, the MIME type, the icons,
# the metainfo and the manual. The programs themselves are not run from there.
#   check_package.sh BUILD_DIR APP_ID VERSION SKYLOOM
set -euo pipefail
build=$1 id=$2 version=$3 skyloom=$4
mime_type=application/x-skyloom-model
mime_icon=application-x-skyloom-model

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

echo "== cmake --install into a scratch root"
DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log"
usr=$work/root/usr

expected=(
    bin/skyloom
    share/applications/$id.desktop
    share/mime/packages/$id.xml
    share/metainfo/$id.metainfo.xml
    share/man/man1/skyloom.1
    share/doc/skyloom/copyright
    share/doc/skyloom/changelog.gz
    share/icons/hicolor/scalable/apps/$id.svg
    share/icons/hicolor/scalable/mimetypes/$mime_icon.svg
)
sizes=(16 22 24 32 48 64 128 256)
for size in "${sizes[@]}"; do
    expected+=(share/icons/hicolor/${size}x${size}/apps/$id.png
        share/icons/hicolor/${size}x${size}/mimetypes/$mime_icon.png)
done
for path in "${expected[@]}"; do
    [ -f "$usr/$path" ] || fail "cmake --install does not put $path in place"
done
[ -x "$usr/bin/skyloom" ] || fail "bin/skyloom is not executable"

# A PNG's width and height are the big-endian words at bytes 16 and 20; an
# icon drawn at the wrong size is scaled by the desktop and looks blurred.
png_size() {
    local b
    read -r -a b < <(od -An -tu1 -j16 -N8 "$1")
    echo "$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))x$(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]))"
}
for size in "${sizes[@]}"; do
    for png in "$usr/share/icons/hicolor/${size}x${size}"/{apps/$id,mimetypes/$mime_icon}.png; do
        [ -f "$png" ] || continue
        [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
        [ "$(png_size "$png")" = "${size}x${size}" ] || fail "$png is $(png_size "$png"), not ${size}x${size}"
    done
done

echo "== desktop entry"
desktop=$usr/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $id.desktop"
for line in "Exec=skyloom %F" "MimeType=$mime_type;" "Icon=$id" "Type=Application"; do
    grep -qxF "$line" "$desktop" || fail "$id.desktop lacks the line '$line'"
done

echo "== MIME package"
xmllint --noout "$usr/share/mime/packages/$id.xml" || fail "$id.xml is not well-formed XML"
# Build a MIME database from the package alone, as update-mime-database does
# for the desktop, and look the glob up in it.
XDG_DATA_DIRS=$usr/share update-mime-database "$usr/share/mime" 2>"$work/mime.log" || fail "update-mime-database rejects $id.xml"
if [ -s "$work/mime.log" ]; then
    cat "$work/mime.log" >&2
    fail "update-mime-database complains about $id.xml"
fi
grep -qxF "50:$mime_type:*.slm" "$usr/share/mime/globs2" 2>/dev/null \
    || fail "the MIME database does not give *.slm the type $mime_type"

echo "== metainfo"
appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" || fail "appstreamcli rejects $id.metainfo.xml"
# The tree check also ties the metainfo to its desktop entry and its icons.
appstreamcli validate-tree --no-net "$work/root" || fail "appstreamcli rejects the installed tree"
grep -qF "<release version=\"$version\"" "$usr/share/metainfo/$id.metainfo.xml" \
    || fail "the metainfo's newest release is not $version"

echo "== manual page"
manual=$usr/share/man/man1/skyloom.1
groff -man -ww -z -Tutf8 "$manual" 2>"$work/man.log" || fail "groff cannot format skyloom.1"
if [ -s "$work/man.log" ]; then
    cat "$work/man.log" >&2
    fail "groff warns about skyloom.1"
fi
# Every option the program lists in its help is described in the manual.
ASAN_OPTIONS=detect_leaks=0 "$skyloom" --help >"$work/help.txt"
while read -r option; do
    grep -qF -- "\\-\\-${option#--}" "$manual" || fail "skyloom.1 does not describe $option"
done < <(grep -oE -- '--[a-z][a-z-]*' "$work/help.txt" | sort -u)

echo "== cpack -G DEB"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log" >&2; fail "cpack cannot make the package"; }
debs=("$work/deb"/skyloom_"$version"_*.deb)
if [ ! -f "${debs[0]}" ]; then
    fail "cpack made no skyloom_${version}_*.deb"
else
    deb=${debs[0]}
    dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./||' >"$work/contents.txt"
    for path in "${expected[@]}"; do
        # The package keeps the manual pages compressed.
        case $path in share/man/*) path=$path.gz ;; esac
        grep -qxF "usr/$path" "$work/contents.txt" || fail "the package lacks /usr/$path"
    done
    grep -qE '\.[1-9]$' "$work/contents.txt" && fail "the package has an uncompressed manual page"
    grep -qxF "License: Expat" "$usr/share/doc/skyloom/copyright" || fail "the copyright file does not give the MIT licence"
    grep -qF "<project_license>MIT</project_license>" "$usr/share/metainfo/$id.metainfo.xml" \
        || fail "the metainfo names no project licence"
    # Debian's own checks: no error and no warning.
    if command -v lintian >/dev/null 2>&1; then
        lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 \
            || { cat "$work/lintian.log" >&2; fail "lintian finds errors or warnings in the package"; }
    else
        echo "lintian is not installed: the package's Debian checks are left out"
    fi
    [ "$(dpkg-deb -f "$deb" Package)" = skyloom ] || fail "the package is not named skyloom"
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
    [ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "the package has no maintainer"
    [ -n "$(dpkg-deb -f "$deb" Section)" ] || fail "the package has no section"
    [ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "the package has no description"
    # dpkg-shlibdeps found the libraries the editor links.
    dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "the package does not depend on Qt Widgets"
    dpkg-deb -f "$deb" Homepage | grep -q . && fail "the package names a homepage"
    echo "$(basename "$deb"): $(wc -l <"$work/contents.txt") entries"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "The installed files and the package are complete."
