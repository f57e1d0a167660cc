#!/bin/sh
# Offscreen smoke test of the program, which tovran-smoke starts as the program starts for a
# user (the same start-up, front end and windows) and then drives without one: it starts, lays
# out and paints its main window at the designed size with a project caption, opens its load,
# classes, buckling, Setup, formula, psi-category, result and explanatory windows and its help,
# saves and reopens a project, and ends cleanly when the window is closed.
# Then it runs twice more on a 1920 x 1080 screen scaled to 150 % and to 200 %, as laptops are,
# where the designed sizes do not fit: every window opens wholly on the screen.
#   smoke.sh SMOKE_BINARY OUTDIR
set -u
bin=${1:?usage: smoke.sh SMOKE_BINARY OUTDIR}
out=${2:?usage: smoke.sh SMOKE_BINARY OUTDIR}
fail() { echo "smoke: FAIL: $*" >&2; exit 1; }

rm -rf "$out" && mkdir -p "$out" || fail "cannot create $out"
# A virtual screen of the given size for the offscreen platform.
screen() {  # screen FILE WIDTH HEIGHT
    printf '{ "screens": [ { "name": "smoke", "x": 0, "y": 0, "width": %s, "height": %s, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] }\n' \
        "$2" "$3" >"$1"
}
run() {  # run OUTDIR SCREEN_FILE [SCALE]
    mkdir -p "$1" || fail "cannot create $1"
    QT_SCALE_FACTOR=${3:-1} QT_QPA_PLATFORM="offscreen:configfile=$2" timeout 60 "$bin" "$1" \
        >"$1/stdout.txt" 2>"$1/stderr.txt"
    rc=$?
    [ "$rc" -eq 0 ] || { cat "$1/stderr.txt" >&2; fail "the program ($1) ended with exit code $rc"; }
    [ -s "$1/smoke.txt" ] || fail "no report $1/smoke.txt"
}
# First on a screen with room for every window at its designed size.
screen "$out/screen_large.json" 1920 1200
run "$out" "$out/screen_large.json"

report="$out/smoke.txt"
cat "$report"
value() { sed -n "s/^$1 = //p" "$report" | head -n 1; }

caption=$(value caption)
case "$caption" in
    Tovran*" : "*) ;;
    *) fail "caption '$caption' is not 'Tovran... : <file>'" ;;
esac

near() {  # near NAME ACTUAL EXPECTED: within one pixel
    case "$2" in ''|*[!0-9]*) fail "$1 '$2' is not a number of pixels" ;; esac
    d=$(( $2 - $3 ))
    [ "$d" -ge -1 ] && [ "$d" -le 1 ] || fail "$1 is $2 pixels, expected $3"
}
near width "$(value width)" 1024
near height "$(value height)" 741

# The load windows are fixed dialogs: a title bar, no close box, no resizing.
for w in frm_T_egenlast frm_T_nyttelast frm_T_nyttelast_2; do
    [ "$(value "$w.fixed_dialog")" = 1 ] || fail "$w is not a fixed dialog"
    [ "$(value "$w.close_box")" = 0 ] || fail "$w has a close box"
    [ "$(value "$w.title_bar")" = 1 ] || fail "$w has no title bar"
    [ "$(value "$w.resizable")" = 0 ] || fail "$w can be resized"
    [ -f "$out/$w.png" ] || fail "no screenshot of $w"
done

# Screenshots of the windows opened along the way, for a look at the layout.
for shot in frm_T_egenlast_again Frm_Tovran_fak_klass frm_Tovran_vipp_input main_window_5_spans main_window_nor main_window_every_load \
    frm_Tovran_default_ec frm_Tovran_default_norway frm_Tovran_default_sweden frm_Tovran_default_user \
    frm_Tovran_default_norway_nor \
    Frm_Tovran_loadcomb_ec Frm_Tovran_loadcomb_no frm_Tovran_loadcomb_sw \
    frm_Tovran_cat_ec frm_Tovran_cat_no frm_Tovran_cat_sw \
    frm_T_grid_mom_Shear_disp_comb frm_Tovran_detailedresult frm_T_comb1 frm_T_comb2 \
    frm_T_grid_mom_Shear_disp_comb_5_spans frm_Tovran_detailedresult_5_spans frm_T_comb1_5_spans \
    frm_T_comb2_5_spans frm_T_grid_mom_Shear_disp_comb_every_load frm_Tovran_detailedresult_every_load \
    main_window_opened_project file_menu; do
    [ -s "$out/$shot.png" ] || fail "no screenshot $shot.png"
done

# The explanatory windows in both languages, and one help window in each language.
for w in frm_Tovran_klima frm_Tovran_lastvarighet frm_Tovran_vipp frm_Tovran_opplegg; do
    for l in eng nor; do
        [ -s "$out/${w}_$l.png" ] || fail "no screenshot ${w}_$l.png"
    done
    [ "$(value "$w.close_box")" = 1 ] || fail "$w has no close box"
    [ "$(value "$w.resizable")" = 0 ] || fail "$w can be resized"
done
for l in eng nor; do
    [ "$(value "help_$l.windows")" = 1 ] || fail "Help > Contents ($l) shows $(value "help_$l.windows") help windows"
    [ -s "$out/help_$l.png" ] || fail "no screenshot help_$l.png"
done
[ "$(value help_nor.title)" = "Tovran: Hjelp" ] || fail "the help window in Norwegian is titled '$(value help_nor.title)'"

# A project saved and opened again.
[ "$(value project_saved)" = 1 ] || fail "the project was not saved"
[ "$(value project_opened)" = 1 ] || fail "the saved project did not open"
[ "$(wc -c <"$out/smoke.tvrn")" -eq 2676 ] || fail "the saved project is not 2676 bytes"

# Frames: the main window can be minimised, not maximised; no other window has a minimise or a
# maximise box; every window keeps its size, and lies wholly on the screen at its designed size.
[ "$(value main_window.min_box)" = 1 ] || fail "the main window cannot be minimised"
grep -q '\.max_box = 1$' "$report" && fail "a window has a maximise box: $(grep '\.max_box = 1$' "$report" | head -n 1)"
grep '\.min_box = 1$' "$report" | grep -v '^main_window' && fail "a dialog has a minimise box"
grep -q '\.fixed_size = 0$' "$report" && fail "a window can be resized: $(grep '\.fixed_size = 0$' "$report" | head -n 1)"
grep -q '\.on_screen = 0$' "$report" && fail "a window lies off the screen: $(grep '\.on_screen = 0$' "$report" | head -n 1)"
grep -q '\.scrolled = 1$' "$report" && fail "a window is scrolled on a screen with room for it"

# A 1920 x 1080 laptop screen at 150 % and at 200 %: the windows that have no room scroll, and
# every window lies wholly inside the screen, title bar included.
screen "$out/screen_laptop.json" 1920 1080
for scale in 1.5 2; do
    dir="$out/scale_$scale"
    run "$dir" "$out/screen_laptop.json" "$scale"
    shots=$(grep -c '\.on_screen = ' "$dir/smoke.txt")
    [ "$shots" -gt 30 ] || fail "at $scale only $shots windows were shown"
    grep -q '\.on_screen = 0$' "$dir/smoke.txt" &&
        fail "at $scale a window lies off the screen: $(grep '\.on_screen = 0$' "$dir/smoke.txt" | head -n 1)"
    [ "$(sed -n 's/^main_window.scrolled = //p' "$dir/smoke.txt")" = 1 ] || fail "at $scale the main window is not scrolled"
done

png="$out/main_window.png"
[ -f "$png" ] || fail "no screenshot $png"
# A PNG of one flat colour compresses to a few hundred bytes; a painted window does not.
size=$(wc -c <"$png")
[ "$size" -gt 8000 ] || fail "the screenshot is only $size bytes: the window looks blank"
echo "smoke: OK (screenshot $size bytes)"
