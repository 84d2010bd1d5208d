#include "Windowtexts.h"

#include "Sjistext.h"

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
    static const TMessageText none{};
    switch (fault) {
    case TSaveNameFault::Empty: return empty;
    case TSaveNameFault::Blank: return blank;
    case TSaveNameFault::Slash: return slash;
    case TSaveNameFault::Nul: return nul;
    case TSaveNameFault::Dot: return dot;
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

}  // namespace kel
