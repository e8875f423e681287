# shellcheck shell=bash
# Tries the installed programs at work as their users do, under Wine in a Wine desktop in Xvfb,
# driven by keystrokes and clicks (xdotool): a kindergarten types its record into kgfill, saves
# it and exports its submission; the bureau imports that submission into kgsummary and gives it
# a verdict. The Linux build's tools (build/) then read what the programs wrote. Screenshots of
# each step in build-windows/setup/screens/work/. Sourced by try-setup.sh, after same-format.sh
# (its Linux tools); the steps in the desktop run in a shell of their own inside the display,
# which sources this file again.

# Each program's window puts its client area at (50, 50) of the desktop; the menu bar takes the
# first 27 pixels of it, so the panels, laid out in fixed pixels, start at (50, 77).
work_desktop=qinglan,1200x860
panel_left=50
panel_top=77

# The record the kindergarten types, field by field as the record file holds it.
work_district=甲区
work_name=青岚市实验幼儿园
work_code=370200123
work_licence=教民137020070000123号
work_children=(120 40 40 40)
work_address=青岚市甲区海滨路18号
work_representative=王丽华
work_telephone=0532-86000000
work_verdict=合格

work_shot() {
    import -window root "$work_screens/$1.png"
}

# Runs the test COMMAND every half second until it holds, for up to a minute; then tells of the
# FAILURE and fails.
wait_until() {
    local failure=$1 tries
    shift
    for ((tries = 0; tries < 120; tries++)); do
        "$@" && return 0
        sleep 0.5
    done
    echo "$failure" >&2
    return 1
}

# True when a shown window has a title that matches the extended regular expression.
window_shown() {
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1
}

window_gone() {
    ! window_shown "$1"
}

count_untitled_windows() {
    xdotool search --onlyvisible --name '^$' 2>/dev/null | wc -l
}

more_untitled_windows() {
    [ "$(count_untitled_windows)" -gt "$1" ]
}

wait_for_window() {
    wait_until "no window titled /$1/ appeared" window_shown "$1"
}

wait_for_no_window() {
    wait_until "the window titled /$1/ stayed" window_gone "$1"
}

# A message box of these programs has the title " ": waits for it, takes its screenshot and
# answers it with KEY (Return takes its default button). A key that comes while the box is still
# being made active is lost, so the key is pressed again while that same box stays.
answer_message() {
    local shot=$1 key=${2:-Return} box tries
    wait_for_window '^ $' || return 1
    box=$(xdotool search --onlyvisible --name '^ $' | tail -n 1)
    sleep 1
    work_shot "$shot"
    for ((tries = 0; tries < 40; tries++)); do
        ((tries % 8 == 0)) && xdotool key "$key"
        sleep 0.5
        xdotool search --onlyvisible --name '^ $' | grep -qx "$box" || return 0
    done
    echo "the message box of $shot stayed" >&2
    return 1
}

# Clicks the point X, Y of the window's panels.
click_panel() {
    xdotool mousemove $((panel_left + $1)) $((panel_top + $2)) click 1
    sleep 0.5
}

# Keys go to the box that has the focus. Wine gives every character outside the keyboard layout
# one and the same key, so that typed Chinese comes out as its first character repeated: Chinese
# text is pasted from the clipboard, as an input method hands it over; digits and Latin letters
# are typed key by key.
type_keys() {
    xdotool type --delay 60 "$1"
}

paste_text() {
    printf '%s' "$1" | xclip -selection clipboard -i >/dev/null 2>&1
    xdotool key ctrl+v
    sleep 0.3
}

# Chooses item ITEM (from 0, disabled items not counted) of menu MENU (from 0) with the keyboard:
# Alt puts the focus on the menu bar, Down opens the menu on its first item.
choose_menu_item() {
    local menu=$1 item=$2 i
    xdotool key alt
    sleep 0.3
    for ((i = 0; i < menu; i++)); do xdotool key Right; done
    xdotool key Down
    sleep 0.5
    for ((i = 0; i < item; i++)); do xdotool key Down; done
    xdotool key Return
    sleep 1
}

# Opens the drop-down at X, Y and takes item N (from 0) of its list, which opens on its first
# item.
choose_drop_down_item() {
    local i
    click_panel "$1" "$2"
    for ((i = 0; i < $3; i++)); do xdotool key Down; done
    xdotool key Return
    sleep 0.3
}

# Starts an installed PROGRAM as its start-menu entry does (in the installed folder, with
# --per-user), in the Wine desktop, and waits for its window titled TITLE.
start_in_desktop() {
    (cd "$WINEPREFIX/drive_c/Program Files/青岚年检" &&
        exec "$wine64" explorer /desktop="$work_desktop" "C:\\Program Files\\青岚年检\\$1.exe" \
            --per-user) &
    wait_for_window "$2" || return 1
    sleep 2
    xdotool mousemove 600 840
}

# Starts PROGRAM, takes the screenshot PNG of its first window and closes the window (Alt+F4),
# as a user ends it: a program killed leaves kgfill's lock file behind.
screenshot_and_close() {
    local shown=0
    start_in_desktop "$1" '^青岚市教育局' || shown=$?
    import -window root "$2"
    if [ "$shown" -eq 0 ]; then
        xdotool key alt+F4
        wait_for_no_window '^青岚市教育局' && return 0
    fi
    "$wineserver" -k
    return 1
}

# kgfill: 数据填报, the record typed in, 保存, 导出上报数据, 退出系统.
fill_in_kindergarten() {
    local title=幼儿园年检填报汇总系统
    start_in_desktop kgfill "$title" || return 1
    work_shot 01-kgfill
    choose_menu_item 0 1
    work_shot 02-kgfill-form
    # 幼儿园基础信息: the district (甲区, item 1 of its list), the name, the licence number and
    # the code.
    choose_drop_down_item 258 44 1
    click_panel 258 76
    paste_text "$work_name"
    click_panel 610 76
    paste_text "${work_licence%%[0-9]*}"
    type_keys "$(tr -cd 0-9 <<<"$work_licence")"
    paste_text "${work_licence##*[0-9]}"
    click_panel 258 108
    type_keys "$work_code"
    # 园所基本情况: 性质 事业办园 and 级别 市级示范幼儿园 (items 3 and 1 of their lists), the
    # children and the three classes.
    choose_drop_down_item 196 170 3
    choose_drop_down_item 196 202 1
    local row
    for row in 0 1 2 3; do
        click_panel 528 $((170 + 32 * row))
        type_keys "${work_children[row]}"
    done
    # 收费标准及其他: the address, the legal representative and the telephone.
    click_panel 617 431
    paste_text "$work_address"
    click_panel 617 465
    paste_text "$work_representative"
    click_panel 617 499
    type_keys "$work_telephone"
    work_shot 03-kgfill-typed
    click_panel 694 529
    answer_message 04-kgfill-saved || return 1
    choose_menu_item 2 2
    answer_message 05-kgfill-exported || return 1
    choose_menu_item 0 2
    answer_message 06-kgfill-exit-reminder || return 1
    answer_message 07-kgfill-exit-saved || return 1
    wait_for_no_window "$title"
}

# kgsummary: 数据导入 of the submission at the Windows path SUBMISSION, 年检操作 with a verdict and
# 确  认, then the window closed.
import_and_give_verdict() {
    local submission=$1 title=幼儿园年检汇总系统
    start_in_desktop kgsummary "$title" || return 1
    work_shot 11-kgsummary
    choose_menu_item 0 0
    # "是否清空以前的数据？": Return answers 否, keeping the (empty) summary.
    answer_message 12-kgsummary-empty-question || return 1
    work_shot 13-kgsummary-import-panel
    # Wine's file dialog has no title: it is the one more shown window without one.
    local untitled
    untitled=$(count_untitled_windows)
    click_panel 634 302
    wait_until "no file dialog appeared" more_untitled_windows "$untitled" || return 1
    sleep 1
    paste_text "$submission"
    work_shot 14-kgsummary-file-dialog
    xdotool key Return
    answer_message 15-kgsummary-imported || return 1
    choose_menu_item 0 1
    work_shot 16-kgsummary-record
    # 年检结果: 合格, item 0 of its list.
    choose_drop_down_item 610 108 0
    work_shot 17-kgsummary-verdict-chosen
    click_panel 682 544
    answer_message 18-kgsummary-verdict-stored || return 1
    work_shot 19-kgsummary-verdict-shown
    xdotool key alt+F4
    wait_for_no_window "$title"
}

# Ends the Wine session after a step that failed, its screenshot taken: a program left waiting
# for an answer would keep the session, and the display, open for ever.
end_failed_session() {
    work_shot failed-step
    "$wineserver" -k
    return 1
}

# The steps in the desktop, run inside the Xvfb display. The Chinese texts go through the
# clipboard, so xclip serves it until the display ends.
drive_programs_at_work() {
    fill_in_kindergarten && "$wineserver" -w && import_and_give_verdict "$1" || end_failed_session
}

# True when the record files, read by the Linux build's recordtool, each hold exactly one record
# with the typed fields, and the verdict fields as given.
# shellcheck disable=SC2317 # called through setup_check
holds_typed_record() {
    local verdict=$1 verdict_date=$2 file dump
    shift 2
    for file in "$@"; do
        dump=$(side_tool linux recordtool dump "$file") || return 1
        python3 - "$dump" "$verdict" "$verdict_date" "$work_district" "$work_name" "$work_code" \
            "$work_licence" "$work_address" "$work_representative" "$work_telephone" \
            "${work_children[@]}" <<'PYTHON' || return 1
import csv, io, sys
(dump, verdict, verdict_date, district, name, code, licence, address, representative, telephone,
 *children) = sys.argv[1:]
rows = list(csv.reader(io.StringIO(dump)))
expected = {1: district, 2: name, 3: code, 5: licence, 47: address, 48: representative,
            49: telephone, 50: verdict_date}
expected.update({24 + i: count for i, count in enumerate(children)})
# 性质 事业办园 and 级别 市级示范幼儿园 are flags among their groups; the verdict (合格 is the
# first of its three) likewise.
expected.update({12: "1", 16: "1"})
if verdict:
    expected[6] = "1"
record = rows[1] if len(rows) == 2 else []
fields = {n: record[n - 1] for n in range(1, 51)} if len(record) == 50 else {}
sys.exit(0 if fields == {n: expected.get(n, "") for n in range(1, 51)} else 1)
PYTHON
    done
}

# True when bureautool history, of the Linux build, lists the one verdict given.
# shellcheck disable=SC2317 # called through setup_check
holds_verdict_entry() {
    local folder=$1 verdict_date=$2 report=$windows_root/build-windows/setup/verdict-history.csv
    side_tool linux bureautool --dir "$folder" history --report "$report" >/dev/null || return 1
    python3 - "$report" "$work_district" "$work_name" "$work_code" "$work_verdict" \
        "$verdict_date" <<'PYTHON'
import csv, sys
report, district, name, code, verdict, verdict_date = sys.argv[1:]
rows = list(csv.DictReader(open(report, encoding="utf-8-sig")))
entry = {key: rows[0][key] for key in ("程序", "区县", "名称", "编码", "原结果", "新结果", "年检日期")} \
    if len(rows) == 1 else {}
sys.exit(0 if entry == {"程序": "kgsummary", "区县": district, "名称": name, "编码": code,
                        "原结果": "未年检", "新结果": verdict, "年检日期": verdict_date} else 1)
PYTHON
}

# The season's work in the installed programs, in the user's folders under PROFILE (the Unix
# path of %USERPROFILE%\青岚年检), each step a setup_check of try-setup.sh.
try_programs_at_work() {
    local profile=$1 screens=$windows_root/build-windows/setup/screens/work
    rm -rf "$screens"
    mkdir -p "$screens"
    # kgfill names the submission by the year and the kindergarten; Wine's clock is this one.
    local year submission
    year=$(date +%Y)
    submission="${year}年${work_name}上报数据库.edb"
    local windows_submission
    windows_submission="C:\\users\\$(id -un)\\青岚年检\\kgfill\\数据\\$submission"
    # shellcheck disable=SC2016 # the inner shell expands these
    setup_check "kgfill and kgsummary driven in the desktop (screenshots in $screens)" \
        run_in_xvfb bash -c 'wine64=$1 wineserver=$2 work_screens=$3 && source "$4" &&
            drive_programs_at_work "$5"' work "$wine64" "$wineserver" "$screens" \
        "$windows_scripts/try-at-work.sh" "$windows_submission"
    "$wineserver" -w
    setup_check "the Linux tools built" build_linux_tools
    local today
    today=$(date +%Y年%-m月%-d日)
    setup_check "kgfill saved the typed record, and exported it into 数据 and 历年数据" \
        holds_typed_record "" "" "$profile/kgfill/基础库.edb" "$profile/kgfill/数据/$submission" \
        "$profile/kgfill/历年数据/$submission"
    setup_check "kgsummary imported the submission and stored the verdict $work_verdict of today" \
        holds_typed_record "$work_verdict" "$today" "$profile/kgsummary/基础库.edb"
    setup_check "the verdict history holds the verdict" \
        holds_verdict_entry "$profile/kgsummary" "$today"
}
