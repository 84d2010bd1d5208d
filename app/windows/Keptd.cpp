// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Keptd.h"

#include "Controls.h"
#include "Formutil.h"
#include "Kelutil.h"
#include "Modalseam.h"
#include "Sjistext.h"
#include "Windowtexts.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace kel {

namespace {

QListWidget* MakeList(QWidget* dialog, const char* name, const QRect& geometry)
{
    auto* list = new QListWidget(dialog);
    list->setObjectName(QLatin1String(name));
    list->setGeometry(geometry);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    list->setItemDelegate(new TFixedRowDelegate(12, list));
    return list;
}

QLabel* MakeLabel(QWidget* dialog, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, dialog);
    label->setGeometry(geometry);
    return label;
}

// The lines of one side, those that differ marked.
void ShowLines(QListWidget* list, const std::vector<TVersionLine>& lines)
{
    list->clear();
    for (const TVersionLine& line : lines)
        list->addItem((line.Differs ? Texts::DiffersMark : Texts::SameMark) + FromSjis(line.Text));
}

}  // namespace

TKeptVersionsDlg::TKeptVersionsDlg(QWidget* owner, TKind kind, const QString& name, std::vector<TKeptVersion> versions,
                                   QString folder)
    : QDialog(owner), Kind(kind), Versions(std::move(versions)), Folder(std::move(folder))
{
    setObjectName(QStringLiteral("KeptVersionsDlg"));
    MakeFixedDialog(this, 520, 404);
    setWindowTitle(Texts::KeptVersionsTitle.arg(name));
    MakeLabel(this, Texts::KeptVersionsHeading, {8, 8, 504, 14});
    VersionList = MakeList(this, "VersionList", {8, 24, 504, 112});
    ThenLabel = MakeLabel(this, Texts::ThenHeading, {8, 144, 248, 14});
    ThenList = MakeList(this, "ThenList", {8, 160, 248, 180});
    NowLabel = MakeLabel(this, Texts::NowHeading, {264, 144, 248, 14});
    NowList = MakeList(this, "NowList", {264, 160, 248, 180});
    StatusLabel = MakeLabel(this, {}, {8, 344, 504, 26});
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    StatusLabel->setWordWrap(true);
    StatusLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    OpenFolderBtn = Place<QPushButton>(this, 8, 372, 120, 25, Texts::OpenFolderButton);
    RestoreBtn = Place<QPushButton>(this, 300, 372, 124, 25, Texts::RestoreVersionButton);
    CloseBtn = Place<QPushButton>(this, 432, 372, 80, 25, Texts::CloseButton);
    RestoreBtn->setDefault(true);
    OpenFolderBtn->setEnabled(!Folder.isEmpty());
    setTabOrder(VersionList, ThenList);
    setTabOrder(ThenList, NowList);
    setTabOrder(NowList, RestoreBtn);
    setTabOrder(RestoreBtn, CloseBtn);
    setTabOrder(CloseBtn, OpenFolderBtn);

    for (const TKeptVersion& version : Versions)
        VersionList->addItem(KeptVersionRow(version, Kind == TKind::Catalogue));
    // A save's two sides are the same 64 slots: they scroll as one.
    if (Kind == TKind::Save) {
        connect(ThenList->verticalScrollBar(), &QScrollBar::valueChanged, NowList->verticalScrollBar(),
                &QScrollBar::setValue);
        connect(NowList->verticalScrollBar(), &QScrollBar::valueChanged, ThenList->verticalScrollBar(),
                &QScrollBar::setValue);
    }
    connect(VersionList, &QListWidget::currentRowChanged, this, &TKeptVersionsDlg::ShowSelected);
    connect(RestoreBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(OpenFolderBtn, &QPushButton::clicked, this, [this] { Modal().ShowFolder(Folder); });
    if (!Versions.empty())
        VersionList->setCurrentRow(0);
    ShowSelected();
    VersionList->setFocus();
    CentreAtShow(this);
}

void TKeptVersionsDlg::ShowSelected()
{
    const int row = VersionList->currentRow();
    const TKeptVersion* version = row >= 0 && row < static_cast<int>(Versions.size()) ? &Versions[static_cast<std::size_t>(row)] : nullptr;
    ShowLines(ThenList, version != nullptr ? version->Then : std::vector<TVersionLine>{});
    ShowLines(NowList, version != nullptr ? version->Now : std::vector<TVersionLine>{});
    // Why it cannot come back, or that there is nothing to bring back.
    const QString status = version == nullptr ? Texts::NoKeptVersions : VersionStatusText(*version, Kind == TKind::Catalogue);
    StatusLabel->setText(status);
    StatusLabel->setToolTip(status);
    RestoreBtn->setEnabled(version != nullptr && version->CanComeBack() && !version->IsLikeNow());
}

std::optional<int> TKeptVersionsDlg::Execute()
{
    if (Modal().Exec(this) != QDialog::Accepted || !RestoreBtn->isEnabled())
        return std::nullopt;
    return VersionList->currentRow();
}

}  // namespace kel
