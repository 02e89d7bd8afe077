#!/usr/bin/env bash
# Builds the .deb, unpacks it into a temporary root, checks that everything is where a Linux
# desktop looks for it, validates the desktop file and metainfo, and starts the unpacked binary.
source "$(dirname "$0")/../e2e/xsession.sh"
build=$1
id=$2

cpack -G DEB -B "$work/pkg" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/pkg/karrow_*.deb)
dpkg -x "$deb" "$work/root"
dpkg-deb -f "$deb" Depends | grep -q 'qt6-qpa-plugins' || fail "no qt6-qpa-plugins in Depends"
dpkg-deb -f "$deb" Depends | grep -q 'fonts-liberation' || fail "no fonts-liberation in Depends"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "not in section games"

root=$work/root/usr
for file in bin/karrow share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
  share/icons/hicolor/scalable/apps/$id.svg; do
  [ -f "$root/$file" ] || fail "missing /usr/$file"
done
for size in 16 32 48 64 128 256; do
  icon=$root/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$icon" ] || fail "missing the ${size}px icon"
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "the ${size}px icon has the wrong size"
done
[ -x "$root/bin/karrow" ] || fail "the binary is not executable"
grep -qx "Icon=$id" "$root/share/applications/$id.desktop" || fail "the desktop file names another icon"
desktop-file-validate "$root/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" >"$work/as.log" 2>&1 ||
  { cat "$work/as.log"; fail "appstreamcli validate"; }

startx_session
start_karrow "$root/bin/karrow"
expect_board "         "
close_and_expect_clean_exit
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes: passed"
