// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Factorylist.h"

#include "app/core/Boxeditor.h"
#include "Sjistext.h"

namespace kel {

TFactoryListModel::TFactoryListModel(const TItemBoxEditor& editor, QObject* parent)
    : QAbstractListModel(parent), Editor(editor)
{
}

void TFactoryListModel::Refresh()
{
    beginResetModel();
    Rows = Editor.GetItemCount();
    endResetModel();
}

int TFactoryListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Rows;
}

QVariant TFactoryListModel::data(const QModelIndex& index, int role) const
{
    // A row the catalogue lost since the last refresh paints empty, never
    // reads past the catalogue's end.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= Editor.GetItemCount())
        return {};
    return FromSjis(Editor.GetFactoryCaption(index.row()));
}

}  // namespace kel
