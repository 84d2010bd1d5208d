// Asks for the base name of a new target file.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kel {

class TSaveAsDlg : public QDialog {
    Q_OBJECT

public:
    explicit TSaveAsDlg(QWidget* owner);

    // True when a file name was chosen; FileName and Overwrite hold it then.
    bool Execute();
    const QString& GetFileName() const { return FileName; }
    bool GetOverwrite() const { return Overwrite; }

    QLineEdit* NameEd;
    QPushButton* SaveBtn;
    QPushButton* Button2;

private:
    QString FileName;
    bool Overwrite = false;
};

}  // namespace kel
