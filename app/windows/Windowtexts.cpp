// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Windowtexts.h"

#include "Sjistext.h"

#include "sjis/Sjiscodec.h"

#include <QStringList>

namespace kel {

const TMessageText& ItemRuleText(TItemRule rule)
{
    static const TMessageText nameMissing{
        QStringLiteral("名前がない"),
        QStringLiteral("名無しのアイテムは許されていません。最低１文字以上の名前を入力してください。")};
    static const TMessageText notANumber{QStringLiteral("数値変換エラー"),
                                         QStringLiteral("数値の書き方が間違えているようです。もう一度かきなおしてください。")};
    static const TMessageText kindRange{
        QStringLiteral("数値指定エラー"),
        QStringLiteral("コード番号は、1～２５５までです。この数値の範囲を超えた数値の指定は、許されていません。")};
    static const TMessageText subTypeRange{
        QStringLiteral("数値指定エラー"),
        QStringLiteral("サブタイプは、０～２５５までです。この数値の範囲を超えた数値の指定は、許されていません。")};
    static const TMessageText codesTaken{QStringLiteral("アイテムの重複"),
                                         QStringLiteral("このアイテムと同じ種類のものが、すでに登録されています。")};
    static const TMessageText notShiftJis{
        QStringLiteral("名前に使えない文字"),
        QStringLiteral("名前に Shift-JIS で書けない文字が含まれています。別の文字で入力してください。")};
    static const TMessageText nameTaken{QStringLiteral("名前が既に使われている"),
                                        QStringLiteral("名前が他のものと重なっているようです。別の名前を入力してください。")};
    static const TMessageText none{};
    switch (rule) {
    case TItemRule::NameMissing: return nameMissing;
    case TItemRule::CodeNotANumber: return notANumber;
    case TItemRule::KindOutOfRange: return kindRange;
    case TItemRule::SubTypeOutOfRange: return subTypeRange;
    case TItemRule::CodesTaken: return codesTaken;
    case TItemRule::NameNotShiftJis: return notShiftJis;
    case TItemRule::NameTaken: return nameTaken;
    case TItemRule::Valid: break;
    }
    return none;
}

const TMessageText& SaveNameFaultText(TSaveNameFault fault)
{
    static const QString unusable = QStringLiteral("使えない名前");
    static const TMessageText empty{QStringLiteral("名前がない"), QStringLiteral("名前を入力してください！")};
    static const TMessageText blank{unusable, QStringLiteral("空白だけの名前は使えません！")};
    static const TMessageText slash{unusable,
                                    QStringLiteral("名前に「/」は使えません！\nセーブデータは、このフォルダーに保存されます。")};
    static const TMessageText nul{unusable, QStringLiteral("名前に NUL 文字は使えません！")};
    static const TMessageText dot{unusable, QStringLiteral("「.」で始まる名前は使えません！")};
    static const TMessageText tooLong{
        unusable, QStringLiteral("名前が長すぎます！\nセーブデータのファイル名は、「.GRIMVAULT2」を含めて 255 バイトまでです。")};
    static const TMessageText none{};
    switch (fault) {
    case TSaveNameFault::Empty: return empty;
    case TSaveNameFault::Blank: return blank;
    case TSaveNameFault::Slash: return slash;
    case TSaveNameFault::Nul: return nul;
    case TSaveNameFault::Dot: return dot;
    case TSaveNameFault::TooLong: return tooLong;
    case TSaveNameFault::None: break;
    }
    return none;
}

QString CatalogueProblemText(const TCatalogueProblem& problem)
{
    QString text;
    switch (problem.Kind) {
    case TCatalogueProblemKind::HeldByAnotherEditor:
        text = QStringLiteral("ほかのエディタが、このフォルダのアイテム工場 (Factory.cfg) を開いています。");
        if (!problem.Detail.empty())
            text += QLatin1Char('\n') + FromSjis(problem.Detail);
        break;
    case TCatalogueProblemKind::Unreadable:
    case TCatalogueProblemKind::NotUnderstood:
        text = FromSjis(problem.Detail);
        break;
    case TCatalogueProblemKind::NotWritable:
        text = QStringLiteral("ファイル 'Factory.cfg' に書き込めないため、アイテム工場を保存できません。（") +
               FromSjis(problem.Detail) + QStringLiteral("）");
        break;
    }
    text += QStringLiteral("\n\n");
    if (problem.Partial)
        text += QStringLiteral("アイテム工場には、読み込めたアイテムだけを表示します。");
    return text + QStringLiteral("この実行中はアイテム工場を変更できません。ファイルはそのまま残します。");
}

namespace {

// Captions for the question: the first few, then how many more.
QString CaptionList(const std::vector<std::string>& captions)
{
    constexpr std::size_t Shown = 8;
    QStringList names;
    for (std::size_t i = 0; i < captions.size() && i < Shown; ++i)
        names << FromSjis(captions[i]);
    QString list = names.join(QStringLiteral("、"));
    if (captions.size() > Shown)
        list += QStringLiteral(" ほか %1 件").arg(captions.size() - Shown);
    return list;
}

QString MisfitText(TRecoveryMisfit misfit, const QString& saveName)
{
    switch (misfit) {
    case TRecoveryMisfit::SaveMissing:
        return QStringLiteral("セーブデータ '%1' はフォルダーにないため、その編集は戻せません。").arg(saveName);
    case TRecoveryMisfit::SaveChanged:
        return QStringLiteral("セーブデータ '%1' は、その後ほかのプログラムが書き換えたため、その編集は戻せません。")
            .arg(saveName);
    case TRecoveryMisfit::SaveBusy:
        return QStringLiteral("セーブデータ '%1' の編集は、ほかのセーブデータの編集を開いているため戻せません。")
            .arg(saveName);
    case TRecoveryMisfit::CatalogueChanged:
        return QStringLiteral("Factory.cfg は、その後ほかのプログラムが書き換えたため、アイテム工場の編集は戻せません。");
    case TRecoveryMisfit::CatalogueReadOnly:
        return QStringLiteral("アイテム工場はこの実行中は変更できないため、その編集は戻せません。");
    case TRecoveryMisfit::CatalogueUnreadable:
        return QStringLiteral("アイテム工場の編集の記録が読み取れないため、戻せません。");
    case TRecoveryMisfit::SaveUnlistable:
        return QStringLiteral("セーブデータ '%1' のスロットに、アイテム工場のコードのないアイテムのため名前を付けられず、"
                              "その編集は戻せません。")
            .arg(saveName);
    case TRecoveryMisfit::CatalogueUnlistable:
        return QStringLiteral("アイテム工場の編集を戻すと、コードのないアイテムのためセーブデータのスロットに名前を付けられなくなるので、"
                              "アイテム工場の編集は戻せません。");
    case TRecoveryMisfit::None:
        break;
    }
    return {};
}

}  // namespace

QString RecoveryOfferText(const TRecoveryOffer& offer)
{
    QStringList lines;
    lines << QStringLiteral("前回、このフォルダーでエディタが保存せずに終了しました。そのときの編集が残っています。")
          << QString();
    const QString saveName = QString::fromStdString(FileNameToUtf8(TargetBaseName(offer.SaveFileName)));
    bool misfit = false;
    if (!offer.SaveFileName.empty()) {
        if (offer.SaveMisfit == TRecoveryMisfit::None)
            lines << QStringLiteral("セーブデータ '%1': %2 か所のスロットの編集").arg(saveName).arg(offer.SlotCount);
        else
            lines << MisfitText(offer.SaveMisfit, saveName);
        misfit = misfit || offer.SaveMisfit != TRecoveryMisfit::None;
    }
    if (offer.CatalogueMisfit != TRecoveryMisfit::None) {
        lines << MisfitText(offer.CatalogueMisfit, saveName);
        misfit = true;
    } else if (!offer.Added.empty() || !offer.Changed.empty() || !offer.Removed.empty()) {
        lines << QStringLiteral("アイテム工場: 追加 %1 件、変更 %2 件、削除 %3 件")
                     .arg(offer.Added.size())
                     .arg(offer.Changed.size())
                     .arg(offer.Removed.size());
        const std::pair<QString, const std::vector<std::string>*> kinds[] = {
            {QStringLiteral("追加"), &offer.Added}, {QStringLiteral("変更"), &offer.Changed}, {QStringLiteral("削除"), &offer.Removed}};
        for (const auto& [kind, captions] : kinds)
            if (!captions->empty())
                lines << QStringLiteral("    %1: %2").arg(kind, CaptionList(*captions));
    }
    // What is set aside while the rest comes back.
    if (!offer.ItemsSetAside.empty()) {
        lines << QStringLiteral("コードが読み取れないため戻せないアイテム: %1")
                     .arg(CaptionList(offer.ItemsSetAside));
        misfit = true;
    }
    if (!offer.SlotsSetAside.empty()) {
        QStringList rows;
        for (const int slot : offer.SlotsSetAside)
            rows << QString::number(slot + 1);
        lines << QStringLiteral("コードのないアイテムのため名前を付けられず、戻せないスロット: %1 番目")
                     .arg(rows.join(QStringLiteral("、")));
        misfit = true;
    }
    lines << QString();
    if (misfit)
        lines << QStringLiteral("戻せない編集は、バックアップのフォルダーに残します。");
    lines << QStringLiteral("「復元」を押すと、これらの編集を保存していない編集として戻します。「破棄」を押すと、捨てます。"
                            "「後で」を押すと、何もせずに残し、次に起動したときにもう一度たずねます。");
    return lines.join(QLatin1Char('\n'));
}

QString KeptVersionRow(const TKeptVersion& version, bool catalogue)
{
    const QString time = QString::fromStdString(version.Time) + QStringLiteral("　");
    if (version.Refusal == TVersionRefusal::Missing)
        return time + QStringLiteral("ファイルがありません");
    if (version.Refusal == TVersionRefusal::Unreadable)
        return time + QStringLiteral("読み込めません");
    if (version.Refusal == TVersionRefusal::NotUnderstood)
        return time + QStringLiteral("一部を読み取れません");
    if (version.IsLikeNow())
        return time + QStringLiteral("今と同じ内容");
    if (catalogue)
        return time + QStringLiteral("この版だけ %1 件、変更 %2 件、今だけ %3 件")
                          .arg(version.ItemsOnlyThen)
                          .arg(version.ItemsChanged)
                          .arg(version.ItemsOnlyNow);
    QString row = time + QStringLiteral("%1 スロットが違います").arg(version.SlotsDiffering);
    if (version.OtherBytesDiffer)
        row += version.SlotsDiffering > 0 ? QStringLiteral("、ほかのバイトも違います")
                                          : QStringLiteral("（ほかのバイトが違います）");
    return row;
}

QString VersionStatusText(const TKeptVersion& version, bool catalogue)
{
    switch (version.Refusal) {
    case TVersionRefusal::Missing:
        return QStringLiteral("この版のファイルは、一覧を読んだ後に消えたか、リンク先がないため、戻せません。");
    case TVersionRefusal::Unreadable:
        return QStringLiteral("この版は読み込めないため、戻せません: ") + FromSjis(version.Detail);
    case TVersionRefusal::NotUnderstood:
        return QStringLiteral("この版には読み取れない部分があるため、戻せません: ") + FromSjis(version.Detail);
    case TVersionRefusal::CatalogueReadOnly:
        return QStringLiteral("アイテム工場を読み取り専用で開いているため、この版には戻せません。");
    case TVersionRefusal::None:
        break;
    }
    if (version.IsLikeNow())
        return QStringLiteral("この版は、今の内容と同じです。");
    return catalogue ? QStringLiteral("「この版に戻す」を押すと、アイテム工場をこの版にします。Ctrl+Z で元に戻せます。"
                                      "アイテム工場は、エディタを閉じるときに保存します。")
                     : QStringLiteral("「この版に戻す」を押すと、この版を保存していない編集として戻します。"
                                      "Ctrl+Z で元に戻せます。書き込むのは SAVE を押したときです。");
}

}  // namespace kel
