// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// A window that shows the three components at work.
#pragma once

#include "components/Fdroppnl.h"
#include "components/Filefinder.h"
#include "components/Rtogrph.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace kel::examples {

class TComponentDemo : public QWidget {
    Q_OBJECT

public:
    explicit TComponentDemo(QWidget* parent = nullptr);

private:
    void ListFolder();
    void FileDropped(QObject* sender, int index, int count, const QByteArray& fileName, int x, int y);
    void Linear(QObject* sender, double& v, double t);
    void Wave(QObject* sender, double& v, double t);
    void Parabola(QObject* sender, double& v, double t);
    void FunctionChosen(int index);
    void DirectionChosen(int index);

    components::TFileFinder* Finder;
    QLineEdit* FolderEd;
    QLineEdit* MaskEd;
    QListWidget* FileList;
    components::TFileDropPanel* DropPanel;
    QPlainTextEdit* DropLog;
    components::TRatioGraph* Graph;
};

}  // namespace kel::examples
