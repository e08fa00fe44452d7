# shellcheck shell=bash
# Whole runs of the headless runner whose every screen, save file and exit
# code are kept as golden results in tests/golden/. Each scenario is a line:
#   NAME | SETUP | RUNNER OPTIONS | KEYS
# SETUP runs in the scenario's work directory before the game: it may leave
# a save file there (a scenario can start from the save another one left,
# with `from NAME`).

golden_scenarios() {
    cat <<'LIST'
title-esc          |                          |                   | ESC ENTER
play-and-save      |                          |                   | ENTER o RIGHT D RIGHT o RIGHT r DOWN DOWN KP6 KP2 KP4 KP8 t SPACE T T LEFT LEFT LEFT UP x 5 F1 HOME TAB ENTER BACKSPACE SLASH q BACKSLASH ENTER NUMLOCK KP6 KP2 NUMLOCK KP6 CAPSLOCK a LEFT DEL ESC Q Y ENTER
continue           | from play-and-save       |                   | ENTER X C LEFT z DOWN ESC N ENTER
renew              | from play-and-save       |                   | ENTER R RIGHT b ESC Y ENTER
save-empty-grid    |                          |                   | ENTER DOWN ESC Y ENTER
resume-empty-grid  | from save-empty-grid     |                   | ENTER RIGHT RIGHT ESC N ENTER
save-failed        | mkdir -p xword11.sav/in  |                   | ENTER A RIGHT B ESC Y ENTER ESC N ENTER
keys-run-out       |                          |                   | ENTER A RIGHT
quit-at-title-end  |                          |                   | ESC
locks-on           |                          | --status-byte 0x60 | ENTER KP6 a NUMLOCK KP6 KP8 CAPSLOCK b ESC N ENTER
locks-keypad-num   |                          | --status-byte 0x20 | ENTER KP6 KP3 KP9 KP1 KP7 KP0 KPPERIOD KP5 z ESC N ENTER
odd-save-cell      | odd_save 'ABC' ' 200 '   |                   | ENTER C RIGHT ESC N ENTER
fraction-save-cell | odd_save 'ABC' ' 2.6 '   |                   | ENTER C ESC N ENTER
short-save-record  | odd_save 'Q' ' 3 '       |                   | ENTER R UP ESC Y ENTER
no-line-2          | odd_save_one_line 'HELLO' |                  | ENTER C RIGHT ESC N ENTER
LIST
}

# A save file of two CR LF lines, the record and the cell line as given.
odd_save() {
    printf '%s\r\n%s\r\n' "$1" "$2" >xword11.sav
}

# A save file with the record line only.
odd_save_one_line() {
    printf '%s\r\n' "$1" >xword11.sav
}
