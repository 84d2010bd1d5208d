// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Settings.h"

#include "components/Qtfilenames.h"

#include <QCoreApplication>

namespace kel {

namespace {

const QString FolderKey = QStringLiteral("LastFolder");

}  // namespace

std::unique_ptr<QSettings> UserSettings()
{
    // Beside the data folder's name: ~/.config/NAME/settings.conf, and the
    // registry's Software\NAME\settings.
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QCoreApplication::applicationName(), QStringLiteral("settings"));
}

std::optional<std::string> RememberedFolder(QSettings& settings)
{
    const QVariant value = settings.value(FolderKey);
    // As written: bytes where names are bytes, text where they are Unicode.
    // A text edited in by hand is read as a name typed would be.
    QByteArray bytes;
    if (value.typeId() == QMetaType::QByteArray)
        bytes = value.toByteArray();
    else if (value.typeId() == QMetaType::QString)
        bytes = FileNameBytes(value.toString());
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes.toStdString();
}

void RememberFolder(QSettings& settings, const std::string& folder)
{
    // Most starts work where the last one did: the store is not rewritten.
    if (RememberedFolder(settings) == folder)
        return;
    const QByteArray bytes = QByteArray::fromStdString(folder);
#ifdef _WIN32
    // Windows names are Unicode: kept as text, as the registry shows it.
    settings.setValue(FolderKey, FileNameText(bytes));
#else
    settings.setValue(FolderKey, bytes);
#endif
    // Written now: the run may end by a kill. A store that can't be written
    // is left as it is.
    settings.sync();
}

}  // namespace kel
