// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' own texts: one table, so a message is worded in one place.
#pragma once

#include "app/core/Boxeditor.h"
#include "app/core/Catalogue.h"
#include "app/core/Catalogueload.h"
#include "app/core/Savenames.h"
#include "app/core/Versions.h"

#include <QString>

namespace kel {

struct TMessageText {
    QString Title;
    QString Text;
};

// What the item dialog says when a draft breaks rule.
const TMessageText& ItemRuleText(TItemRule rule);
// Why SAVE AS refuses a typed name.
const TMessageText& SaveNameFaultText(TSaveNameFault fault);
// What the window says at start of a catalogue that is read-only for the run.
QString CatalogueProblemText(const TCatalogueProblem& problem);
// What a run that ended without a clean end left, as the restore question says it.
QString RecoveryOfferText(const TRecoveryOffer& offer);
// A kept version's row in the versions window: when, and how it differs.
QString KeptVersionRow(const TKeptVersion& version, bool catalogue);
// What the window says of the version selected: why it cannot come back,
// that it is like what is open, or what bringing it back does.
QString VersionStatusText(const TKeptVersion& version, bool catalogue);

namespace Texts {

inline const TMessageText ItemAlreadyCatalogued = {QStringLiteral("アイテムの重複"),
                                                   QStringLiteral("このアイテムは、すでに登録されています。")};

inline const QString TargetNotOpenedTitle = QStringLiteral("セーブデータを開けません");
inline const QString TargetNotListed =
    QStringLiteral("%1 は、このフォルダのセーブデータの一覧にないため、開けませんでした。\n"
                   "ファイルが移動または削除されていないか確かめてください。");

inline const QString OverwriteTitle = QStringLiteral("ファイルの上書き確認");
inline const QString OverwriteQuestion = QStringLiteral("%1 ←このファイルは、既に存在します。\n上書きしますか？");

// Questions and notices about the user's files.

inline const QString UnsavedTitle = QStringLiteral("アイテムボックスの変更");
inline const QString UnsavedQuestion =
    QStringLiteral("'%1' のアイテムボックスは変更されています。\n変更を保存しますか？");

inline const QString SaveChangedTitle = QStringLiteral("セーブデータの変更");
inline const QString SaveChangedQuestion =
    QStringLiteral("'%1' は、開いた後にほかのプログラムが書き換えています。\n"
                   "このエディタの内容で上書きしますか？\n\n"
                   "「いいえ」を選ぶと何も書き込まず、編集はそのまま残ります。");
inline const QString SaveChangedWhileEditing =
    QStringLiteral("'%1' を、ほかのプログラムが書き換えました。\n"
                   "このエディタには保存していない編集があります。保存するときは、上書きする前に確認します。");

inline const QString CatalogueChangedTitle = QStringLiteral("Factory.cfg の変更");
inline const QString CatalogueChangedQuestion =
    QStringLiteral("Factory.cfg は、読み込んだ後にほかのプログラムが書き換えています。\n"
                   "このエディタのアイテム工場で置き換えますか？\n\n"
                   "「いいえ」を選ぶと、ほかのプログラムの Factory.cfg をそのまま残し、"
                   "このエディタのアイテム工場は別の場所に保存します。");
inline const QString CatalogueKeptAside =
    QStringLiteral("Factory.cfg はそのまま残しました。\nこのエディタのアイテム工場は、次のファイルに保存しました:\n%1");
inline const QString CatalogueNotSavedTitle = QStringLiteral("Factory.cfg を保存できません");
inline const QString CatalogueRetryOrClose =
    QStringLiteral("\n\n原因を取り除いてから「再試行」を押すと、もう一度保存します。"
                   "「変更を破棄」を押すと、アイテム工場の変更を保存せずに終了します。");
inline const QString CatalogueRetryOrStay =
    QStringLiteral("\n\n原因を取り除いてから「再試行」を押すと、もう一度保存します。"
                   "「キャンセル」を押すと、フォルダーを移らずに、今のフォルダーで編集を続けます。");

// Another folder (Ctrl+O).

inline const QString OpenFolderMenuItem = QStringLiteral("別のフォルダーを開く...");
inline const QString FolderNotOpenedTitle = QStringLiteral("フォルダーを開く");
inline const QString FolderNotOpened =
    QStringLiteral("このフォルダーには移れません。今のフォルダーで編集を続けます。\n\n%1");
inline const QString DropRefusedTitle = QStringLiteral("ドロップ");
inline const QString DropRefused =
    QStringLiteral("ここにドロップできるのは、次のどちらか 1 つです。\nセーブデータ（*%1）のファイル、またはフォルダー")
        .arg(QLatin1String(TargetExtension));

// Recovery of a run that ended without a clean end.

inline const QString RecoveryTitle = QStringLiteral("編集の復元");
inline const QString RestoreButton = QStringLiteral("復元(&R)");
inline const QString DiscardButton = QStringLiteral("破棄(&D)");
inline const QString LaterButton = QStringLiteral("後で(&L)");
inline const QString RecoveryKeptAside = QStringLiteral("戻せなかった編集は、次のファイルに残しました:\n%1");
// A recovery file that cannot be used: what went wrong, then where it is now.
inline const QString RecoveryDamaged =
    QStringLiteral("前回の編集を記録したファイルが壊れていて、読み取れませんでした。このファイルは使いません。");
inline const QString RecoveryFailed =
    QStringLiteral("前回の編集を戻せませんでした。エディタの内容は何も変わっていません。\n\n%1");
inline const QString RecoverySetAside =
    QStringLiteral("編集を記録したファイルは、次に起動したときにはたずねずに、次の場所に残しました:\n%1");
inline const QString RecoveryNotSetAside =
    QStringLiteral("編集を記録したファイルを移せませんでした（%1）。次に起動したときに、もう一度たずねます:\n%2");
inline const QString KeptForRecovery =
    QStringLiteral("保存していない編集は、次に起動したときに戻せるように残しました: %1");
inline const QString JournalFailedTitle = QStringLiteral("編集の記録");
inline const QString JournalFailed =
    QStringLiteral("編集を記録するファイルを書けません。エディタが強制終了すると、保存していない編集は戻せません。\n\n%1");

// The kept versions.

inline const QString VersionsMenuItem = QStringLiteral("以前の版...");
inline const QString KeptVersionsTitle = QStringLiteral("以前の版 - [%1]");
inline const QString KeptVersionsHeading = QStringLiteral("置き換える前に残した版（新しい順）");
inline const QString ThenHeading = QStringLiteral("この版");
inline const QString NowHeading = QStringLiteral("今の内容");
// Before each line of the two sides: where they differ, or not.
inline const QString DiffersMark = QStringLiteral("＊");
inline const QString SameMark = QStringLiteral("　");
inline const QString OpenFolderButton = QStringLiteral("フォルダーを開く");
inline const QString RestoreVersionButton = QStringLiteral("この版に戻す");
inline const QString CloseButton = QStringLiteral("閉じる");
inline const QString NoKeptVersions =
    QStringLiteral("以前の版はまだありません。保存するたびに、置き換える前の版がここに残ります。");

// The find field (Ctrl+F), over the list it searches.

inline const QString FindInSlots = QStringLiteral("アイテムボックスを名前で検索");
inline const QString FindInCatalogue = QStringLiteral("アイテム工場を名前で検索");
// The match selected among the rows that match.
inline const QString FoundPlace = QStringLiteral("%1/%2");
inline const QString FoundNothing = QStringLiteral("見つかりません");

}  // namespace Texts
}  // namespace kel
