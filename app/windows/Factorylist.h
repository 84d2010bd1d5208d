// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The factory list's rows, read from the catalogue as the list paints them:
// a catalogue of any size costs the window only the rows in view.
#pragma once

#include <QAbstractListModel>

namespace kel {

class TItemBoxEditor;

class TFactoryListModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit TFactoryListModel(const TItemBoxEditor& editor, QObject* parent = nullptr);

    // Takes the catalogue's rows as they are now; until the next call the
    // list keeps the row count it had, as a filled list box would.
    void Refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const TItemBoxEditor& Editor;
    int Rows = 0;
};

}  // namespace kel
