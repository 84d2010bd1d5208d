// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// A file's name between Qt's text and the bytes the file system takes: the
// locale's bytes on POSIX (any bytes a folder holds), UTF-8 on Windows,
// whose names are Unicode and whose ANSI code page would lose some.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace kel {

inline QByteArray FileNameBytes(const QString& name)
{
#ifdef _WIN32
    return name.toUtf8();
#else
    return QFile::encodeName(name);
#endif
}

inline QString FileNameText(const QByteArray& bytes)
{
#ifdef _WIN32
    return QString::fromUtf8(bytes);
#else
    return QFile::decodeName(bytes);
#endif
}

}  // namespace kel
