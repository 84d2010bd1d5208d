#!/usr/bin/env bash
# EDIT, REMOVE and CREATE in the catalogue, written at the close.
# shellcheck source=SCRIPTDIR/../Wine_session.sh
. "$(dirname "$0")/../Wine_session.sh"
make_demo "$demo"
start_editor "$demo" SAMPLE.GRIMVAULT2
# The save box, the slots, SAVE AS, the catalogue; its first item;
# Enter edits it: the dialog opens on OK, Shift+Tab to the second subtype.
keys Tab Tab Tab Down Return
dialog=$(wait_window 'アイテムのプロパティ') || fail "Enter in the catalogue showed no EDIT dialog"
keys_to "$dialog" shift+Tab ctrl+a
type_text 3
keys Return
wait_no_window 'アイテムのプロパティ' || fail "the EDIT dialog stayed open after Enter"
# The second item removed with Delete.
keys Down Delete
# CREATE with Insert: the proposed name, code 7.
keys Insert
dialog=$(wait_window 'アイテムの新規作成') || fail "Insert showed no CREATE dialog"
keys_to "$dialog" shift+Tab shift+Tab shift+Tab ctrl+a
type_text 7
keys Return
wait_no_window 'アイテムの新規作成' || fail "the CREATE dialog stayed open after Enter"
close_editor "closing after catalogue edits"
# Written in the store's order: by the names' Shift-JIS bytes.
expected=$(cat <<'CFG'
[TOP] {
  [ロングソード] {
    <Kind> "36"
    <SubType1> "2"
    <SubType2> "0"
  }
  [回復の薬] {
    <Kind> "1"
    <SubType1> "0"
    <SubType2> "3"
  }
  [鋼の盾] {
    <Kind> "48"
    <SubType1> "0"
    <SubType2> "1"
  }
  [新しいアイテム] {
    <Kind> "7"
    <SubType1> "0"
    <SubType2> "0"
  }
  [表示の巻物] {
    <Kind> "72"
    <SubType1> "5"
    <SubType2> "0"
  }
}
CFG
)
actual=$(catalogue_text "$demo") || fail "Factory.cfg is not Shift-JIS"
[ "$actual" = "$expected" ] || fail "Factory.cfg after EDIT, REMOVE, CREATE and the close: $(diff <(echo "$expected") <(echo "$actual") | tr '\n' ' ')"
pass "EDIT, REMOVE and CREATE written to Factory.cfg at the close"
