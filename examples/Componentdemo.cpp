// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Componentdemo.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace kel::examples {

using namespace components;

TComponentDemo::TComponentDemo(QWidget* parent)
    : QWidget(parent), Finder(new TFileFinder(this)), FolderEd(new QLineEdit(QDir::currentPath())),
      MaskEd(new QLineEdit(QStringLiteral("*.*"))), FileList(new QListWidget), DropPanel(new TFileDropPanel),
      DropLog(new QPlainTextEdit), Graph(new TRatioGraph)
{
    setWindowTitle(QStringLiteral("KELWARE components"));

    auto* browse = new QPushButton(QStringLiteral("Browse..."));
    auto* list = new QPushButton(QStringLiteral("List"));
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(FolderEd);
    folderRow->addWidget(browse);
    auto* finderForm = new QFormLayout;
    finderForm->addRow(QStringLiteral("Folder"), folderRow);
    finderForm->addRow(QStringLiteral("Mask"), MaskEd);
    finderForm->addRow(list);
    finderForm->addRow(FileList);
    auto* finderBox = new QGroupBox(QStringLiteral("TFileFinder"));
    finderBox->setLayout(finderForm);

    auto* dropHint = new QLabel(QStringLiteral("Drop files here"), DropPanel);
    dropHint->setAlignment(Qt::AlignCenter);
    auto* dropInner = new QVBoxLayout(DropPanel);
    dropInner->addWidget(dropHint);
    DropPanel->setMinimumHeight(80);
    DropPanel->SetOnFileDrop(TFileDropEvent(this, &TComponentDemo::FileDropped));
    DropLog->setReadOnly(true);
    auto* dropLayout = new QVBoxLayout;
    dropLayout->addWidget(DropPanel);
    dropLayout->addWidget(DropLog);
    auto* dropBox = new QGroupBox(QStringLiteral("TFileDropPanel"));
    dropBox->setLayout(dropLayout);

    auto* functions = new QComboBox;
    functions->addItems({QStringLiteral("V = T"), QStringLiteral("wave"), QStringLiteral("parabola"),
                         QStringLiteral("steps"), QStringLiteral("(none)")});
    auto* directions = new QComboBox;
    directions->addItems({QStringLiteral("fdHorizon"), QStringLiteral("fdHorizonReverse"),
                          QStringLiteral("fdVertical"), QStringLiteral("fdVerticalReverse")});
    Graph->setFixedSize(160, 120);
    auto* graphLayout = new QVBoxLayout;
    graphLayout->addWidget(functions);
    graphLayout->addWidget(directions);
    graphLayout->addWidget(Graph, 0, Qt::AlignHCenter);
    graphLayout->addStretch();
    auto* graphBox = new QGroupBox(QStringLiteral("TRatioGraph"));
    graphBox->setLayout(graphLayout);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(finderBox, 3);
    layout->addWidget(dropBox, 3);
    layout->addWidget(graphBox, 2);

    connect(browse, &QPushButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(this, QString(), FolderEd->text());
        if (!folder.isEmpty()) {
            FolderEd->setText(folder);
            ListFolder();
        }
    });
    connect(list, &QPushButton::clicked, this, &TComponentDemo::ListFolder);
    connect(MaskEd, &QLineEdit::returnPressed, this, &TComponentDemo::ListFolder);
    connect(functions, &QComboBox::activated, this, &TComponentDemo::FunctionChosen);
    connect(directions, &QComboBox::activated, this, &TComponentDemo::DirectionChosen);
    FunctionChosen(0);
    ListFolder();
}

void TComponentDemo::ListFolder()
{
    Finder->SetDirectory(FolderEd->text());
    Finder->SetMask(MaskEd->text());
    Finder->Refresh();
    FileList->clear();
    for (int i = 0; i < Finder->GetFiles().GetCount(); ++i) {
        const TEnumeratedFileItem* item = Finder->GetFiles().GetItems(i);
        FileList->addItem(QStringLiteral("%1  (%2 bytes)").arg(item->GetDisplayName()).arg(item->GetSize()));
    }
}

void TComponentDemo::FileDropped(QObject*, int index, int count, const QByteArray& fileName, int x, int y)
{
    DropLog->appendPlainText(QStringLiteral("%1/%2 at (%3, %4): %5")
                                 .arg(index + 1)
                                 .arg(count)
                                 .arg(x)
                                 .arg(y)
                                 .arg(QFile::decodeName(fileName)));
}

void TComponentDemo::Linear(QObject*, double& v, double t) { v = t; }
void TComponentDemo::Wave(QObject*, double& v, double t) { v = 0.5 + 0.4 * std::sin(t * 4 * std::numbers::pi); }
void TComponentDemo::Parabola(QObject*, double& v, double t) { v = 4 * t * (1 - t); }

void TComponentDemo::FunctionChosen(int index)
{
    switch (index) {
    case 0: Graph->SetOnFunction(TRatioFunctionEvent(this, &TComponentDemo::Linear)); break;
    case 1: Graph->SetOnFunction(TRatioFunctionEvent(this, &TComponentDemo::Wave)); break;
    case 2: Graph->SetOnFunction(TRatioFunctionEvent(this, &TComponentDemo::Parabola)); break;
    // Any callable will do, a capturing lambda too.
    case 3: Graph->SetOnFunction([steps = 8](QObject*, double& v, double t) { v = std::floor(t * steps) / steps; }); break;
    default: Graph->SetOnFunction({}); break;
    }
}

void TComponentDemo::DirectionChosen(int index)
{
    Graph->SetFuncDirection(static_cast<TRatioGraph::TFuncDirection>(index));
}

}  // namespace kel::examples

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kel::examples::TComponentDemo demo;
    demo.resize(900, 420);
    demo.show();
    return app.exec();
}
