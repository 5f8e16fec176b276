#!/usr/bin/env bash
# The Windows desktop program under Wine, on Xvfb with openbox, in a fresh Wine prefix of its own:
# installs build-windows' setup program silently, checks what it installed, opens the sample
# (copied under a Japanese list name) through the .lst association, drives the windows and the
# build with build-windows' vzi_screenshots.exe beside the installed program, compares the built
# files with vzi build on Linux, uninstalls and checks what is left. Writes
# docs/windows-<scene>-ja.png and docs/windows-<scene>-en.png; prints one line a check.
# Usage: tools/screenshots-windows.sh [linux-build-dir [windows-build-dir]]
#        (environment: VZI_SHOT_DISPLAY, default :92)
# Needs the Windows build with the desktop program (./run.sh package-windows makes it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
linux=${1:-$root/build}
build=${2:-$root/build-windows}
display=${VZI_SHOT_DISPLAY:-:92}

"$root/scripts/setup.sh" --packages shots wine winshots installer
cmake --build "$build" --target windows_installer vzi_screenshots >/dev/null
cmake --build "$linux" --target vzi >/dev/null
setup=$(ls "$build"/vexa-zedudad-ivuve-*-windows-x86_64-setup.exe)

work=${TMPDIR:-/tmp}/vzi-screenshots-windows
rm -rf "$work"
mkdir -p "$work"
xvfb="" wm=""
cleanup() {
    WINEPREFIX=$work/prefix /usr/lib/wine/wineserver -k 2>/dev/null || true
    [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
ok() { echo "ok: $*"; }
# has TEXT COMMAND...: whether the command's output holds the text (read whole: with pipefail, a
# grep -q that stops early would fail the pipe).
has() {
    local text=$1 out
    shift
    out=$("$@" 2>/dev/null) || true
    [[ $out == *"$text"* ]]
}

export WINEPREFIX=$work/prefix WINEDEBUG=-all DISPLAY=$display
wine=/usr/lib/wine/wine64
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -S "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm=$!
"$wine" wineboot --init >/dev/null 2>&1
# Wine's own dialogs draw Japanese with a Japanese font (else boxes).
for font in "MS Shell Dlg" "MS Shell Dlg 2" "Tahoma" "MS UI Gothic"; do
    "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$font" /d IPAPGothic /f >/dev/null 2>&1
done

"$wine" "$setup" /S
/usr/lib/wine/wineserver -w
dir="$WINEPREFIX/drive_c/Program Files/Vexa Zedudad Ivuve"
for f in vexa-zedudad-ivuve.exe vzi.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll \
    platforms/qwindows.dll styles/qwindowsvistastyle.dll translations/qtbase_ja.qm Uninstall.exe; do
    [ -f "$dir/$f" ] || fail "the setup program did not install $f"
done
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Vexa Zedudad Ivuve"
[ -f "$menu/Vexa Zedudad Ivuve.lnk" ] || fail "no Start-menu entry"
has vexa-zedudad-ivuve.exe "$wine" reg query 'HKCR\VexaZedudadIvuve.List\shell\open\command' ||
    fail "no .lst association"
ok "silent install (/S): $(cd "$dir" && find . -type f | wc -l) files, Start-menu entry, .lst association"

# The sample under a Japanese folder and list name.
sample="$WINEPREFIX/drive_c/キャラ"
mkdir -p "$sample"
while IFS= read -r name; do
    mkdir -p "$sample/$(dirname "$name")"
    cp "$root/examples/sample/$name" "$sample/$name"
done <"$root/examples/sample-files.txt"
mv "$sample/BMP1.LST" "$sample/歩き.lst"
cp -r "$sample" "$work/linux"
windows_list='C:\キャラ\歩き.lst'

# The installed program opened on the list through the association.
"$wine" start "$windows_list" >/dev/null 2>&1 &
for _ in $(seq 100); do
    has "歩き.lst - Vexa Zedudad Ivuve" xwininfo -root -tree && break
    sleep 0.3
done
has "歩き.lst - Vexa Zedudad Ivuve" xwininfo -root -tree ||
    fail "the installed program did not open the list from its association"
sleep 2
import -window root "$root/docs/windows-start-ja.png"
ok "started through the .lst association on $windows_list"
"$wine" taskkill /im vexa-zedudad-ivuve.exe >/dev/null 2>&1 || true
/usr/lib/wine/wineserver -w
has LastFile "$wine" reg query 'HKCU\Software\Ostrel\VexaZedudadIvuve\Options' ||
    fail "no settings in HKCU\\Software\\Ostrel\\VexaZedudadIvuve"
ok "settings in the registry: HKCU\\Software\\Ostrel\\VexaZedudadIvuve\\Options"

# shoot LANGUAGE SCENES: the windows driven beside the installed program (with the Qt DLL the
# driver needs besides), the files it asks for photographed.
shoot() {
    local language=$1 scenes=$2 line file scene
    cp "$build/tools/screenshots/vzi_screenshots.exe" "$("$root/scripts/windows-qt.sh" --prefix)/bin/Qt6Test.dll" "$dir/"
    VZI_SHOT_ASK=1 VZI_SHOT_SCENES=$scenes "$wine" "$dir/vzi_screenshots.exe" "$windows_list" \
        "Z:$work/shot" 2>/dev/null | while IFS= read -r line; do
        line=${line%$'\r'} # Wine's console ends lines with CR LF
        file=${line#shoot Z:}
        scene=$(basename "$file" .png)
        import -window root "$work/part.png"
        convert "$work/part.png" -strip "$root/docs/windows-${scene#shot-}-$language.png"
        mv "$work/part.png" "$file" # the driver goes on
        echo "$root/docs/windows-${scene#shot-}-$language.png"
    done
    rm "$dir/vzi_screenshots.exe" "$dir/Qt6Test.dll"
}
shoot ja main,align,settings,progress
for f in PPATTERN.PPT PCHARA.BMP; do
    [ -f "$sample/$f" ] || fail "the build in the window wrote no $f"
done
"$linux/src/cli/vzi" build --quiet "$work/linux/歩き.lst" >/dev/null
cmp "$sample/PPATTERN.PPT" "$work/linux/PPATTERN.PPT" && cmp "$sample/PCHARA.BMP" "$work/linux/PCHARA.BMP" ||
    fail "the build under Wine differs from vzi build on Linux"
ok "built in the window: PPATTERN.PPT and PCHARA.BMP byte-identical to vzi build on Linux"

"$wine" reg add 'HKCU\Software\Ostrel\VexaZedudadIvuve\Options' /v Language /d en /f >/dev/null 2>&1
shoot en main,settings

"$wine" "$dir/Uninstall.exe" /S
/usr/lib/wine/wineserver -w
sleep 2
/usr/lib/wine/wineserver -w
[ ! -e "$dir" ] || fail "left after uninstall: $(cd "$dir" && find . | tr '\n' ' ')"
[ ! -e "$menu" ] || fail "the Start-menu entry is left after uninstall"
! "$wine" reg query 'HKCR\VexaZedudadIvuve.List' >/dev/null 2>&1 || fail "the association is left"
! "$wine" reg query 'HKCU\Software\Ostrel\VexaZedudadIvuve' >/dev/null 2>&1 || fail "the settings are left"
[ -f "$sample/歩き.lst" ] && [ -f "$sample/PCHARA.BMP" ] || fail "the uninstaller touched the user's files"
ok "silent uninstall: program folder, Start-menu entry, association and settings gone; the user's list and build kept"
