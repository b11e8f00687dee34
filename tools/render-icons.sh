#!/bin/sh
# Renders the pictures in resources/svg to the PNG files the forms use
# (resources/res). The PNGs are kept in the repository; run this after
# changing a drawing.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
svg="$root/resources/svg"
res="$root/resources/res"
mkdir -p "$res"

render() {
    # name width height
    rsvg-convert -w "$2" -h "$3" -o "$res/$1.png" "$svg/$1.svg"
    echo "res/$1.png ${2}x$3"
}

# Alert icons sit in 40 x 40 labels; drawn at twice the size, scaled down.
render icon_alert_warn 80 80
render icon_alert_error 80 80
render icon_alert_club 80 80
render icon_close 30 30
render icon_main_window_close_pressed 30 30
render icon_logo 64 64
render logo3 64 64
render icon_bg_login 400 300

# Placeholder of the image label while a picture is missing or loading.
render moren 183 120
# Circle cut of round pictures: black outside the inscribed circle.
render mask 140 140

# The listing detail window: QR and map buttons, the chosen-photo mark, the
# stand-by pictures of the description strip and the tag button.
render twocode 20 20
render icon_map 16 16
render icon_select 20 20
render icon_no_photo 90 60
render icon_photo_edit 85 60
render add_biaoq 40 40
render add_biaoq_light 40 40

# The program's icon: one ICO file holding the sizes the desktop asks for.
ico_tmp=$(mktemp -d)
trap 'rm -rf "$ico_tmp"' EXIT
for size in 16 32 48 256; do
    rsvg-convert -w "$size" -h "$size" -o "$ico_tmp/app-$size.png" "$svg/app.svg"
done
python3 "$root/tools/pack-ico.py" "$res/app.ico" \
    "$ico_tmp/app-16.png" "$ico_tmp/app-32.png" "$ico_tmp/app-48.png" "$ico_tmp/app-256.png"

# Further pictures, listed per widget group as "name width height" lines.
for list in "$svg"/*.sizes; do
    [ -e "$list" ] || continue
    while read -r name width height; do
        case "$name" in ''|'#'*) continue ;; esac
        render "$name" "$width" "$height"
    done < "$list"
done

# The house book's busy spinner: the drawing turned in twelve steps, on the
# white of the bar (GIF has no soft edges), as a looping animation.
spin_tmp=$(mktemp -d)
rsvg-convert -w 22 -h 22 -o "$spin_tmp/base.png" "$svg/timg22.svg"
frames=""
for step in 0 1 2 3 4 5 6 7 8 9 10 11; do
    convert "$spin_tmp/base.png" -background none -distort SRT $((step * 30)) \
        -background white -alpha remove "$spin_tmp/f$step.png"
    frames="$frames $spin_tmp/f$step.png"
done
# shellcheck disable=SC2086
convert -delay 8 -loop 0 $frames "$res/timg22.gif"
rm -rf "$spin_tmp"
echo "res/timg22.gif 22x22, 12 frames"

# The micro website: the home banner, the carousel tile and the fifteen
# footer samples of the style page.
render icon_microwebsite_ad 1200 234
render mircro_website_11_press 120 120
for n in $(seq 1 15); do
    render mircroWebSite_bottomicon_$n 48 64
done

# Pictures the demo stand-in serves: the app icons of the workbench's left bar
# (shown at 44 x 44, drawn at twice the size) and the posters of its notices.
www="$root/standin/www"
for drawing in "$www"/appicon/*.svg; do
    rsvg-convert -w 88 -h 88 -o "${drawing%.svg}.png" "$drawing"
    echo "www/appicon/$(basename "${drawing%.svg}").png 88x88"
done
for drawing in "$www"/notice/*.svg; do
    rsvg-convert -w 800 -h 210 -o "${drawing%.svg}.png" "$drawing"
    echo "www/notice/$(basename "${drawing%.svg}").png 800x210"
done

# The push app's listing tiles: before the estate and the layout lines.
render c_one_icon 30 30
render c_two_icon 30 30
# The app centre: the pay-type marks of the payment choices.
render icon_alipay 113 32
render icon_weChatPay 113 32
render icon_select_time 65 35

# The invite form: the required-field star, the main button's backgrounds
# and the picture of how a coupon is earned.
render icon_tag_star 8 8
render icon_bg_btn 170 35
render icon_bg_btn_seleted 170 35
render icon_tag_invite_user_instruction 277 219

# The calculators' help mark beside their notes; drawn at twice its 20 px.
render icon_question 40 40

# The panorama address tutorial of the listing description editor. Qt reads
# pictures by their content, so the PNG stands under the name the page uses
# (res/vr_tutorial.jpg, an alias in detail.qrc).
render vr_tutorial 600 310
# The QR placeholder of the e-contract templates' auto-filled code field.
render auto_entry_code 120 120
# The switch button's pictures for its picture style (aliases under image/).
render btncheckoff1 50 26
render btncheckon1 50 26
