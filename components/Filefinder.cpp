// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Filefinder.h"

#include "Filefinder_search.h"
#include "Kelerrors.h"

#include "sjis/Sjiscodec.h"
#include "Qtfilenames.h"

#include <QFile>

namespace kel::components {

TEnumeratedFileItem::TEnumeratedFileItem(TEnumeratedFiles* owner, const ffblk& record)
    : Owner(owner), Size(record.ff_fsize), FileSize(record.ff_fsize64), Attributes(record.ff_attrib), Time(record.ff_ftime),
      Date(record.ff_fdate), Name(record.ff_name)
{
}

QString TEnumeratedFileItem::GetDisplayName() const
{
    return QString::fromStdString(FileNameToUtf8(Name.toStdString()));
}

QByteArray TEnumeratedFileItem::GetFullName() const
{
    const TFileFinder* finder = Owner->GetFinder();
    return finder->NormalisedDirectory() + finder->MaskDirectory() + Name;
}

TEnumeratedFileItem* TEnumeratedFiles::GetItems(int index) const
{
    if (index < 0 || index >= GetCount())
        throw EListError(QStringLiteral("リストのインデックスが範囲を超えています (%1)").arg(index));
    return Items[static_cast<std::size_t>(index)].get();
}

void TEnumeratedFiles::Add(const ffblk& record)
{
    Items.push_back(std::make_unique<TEnumeratedFileItem>(this, record));
}

TFileFinder::TFileFinder(QObject* owner) : QObject(owner), Files(std::make_unique<TEnumeratedFiles>(this)) {}

TFileFinder::~TFileFinder() = default;

void TFileFinder::SetAttribute(TEnumFileAttributes value)
{
    if (value == Attribute)
        return;
    if (!value.IsValid()) {
        qWarning("TFileFinder::SetAttribute: 0x%02X holds no attribute set; ignored", value.GetByte());
        return;
    }
    Attribute = value;
    Refresh();
    emit AttributeChanged(Attribute.GetByte());
}

void TFileFinder::SetAttributeByte(uint value)
{
    // A wider value must not pass as its low byte.
    SetAttribute(TEnumFileAttributes::FromByte(value > 0xFF ? 0xFF : static_cast<std::uint8_t>(value)));
}

QString TFileFinder::GetDirectory() const
{
    return FileNameText(Directory);
}

void TFileFinder::SetDirectory(const QString& value)
{
    SetDirectoryBytes(FileNameBytes(value));
}

void TFileFinder::SetDirectoryBytes(const QByteArray& value)
{
    if (value == Directory)
        return;
    Directory = value;
    Refresh();
    emit DirectoryChanged(GetDirectory());
}

void TFileFinder::SetMask(const QString& value)
{
    if (value == Mask)
        return;
    Mask = value;
    Refresh();
    emit MaskChanged(Mask);
}

QByteArray TFileFinder::MaskDirectory() const
{
    const QByteArray mask = FileNameBytes(Mask);
    QByteArray folder = mask.left(FolderPartLength(mask));
    if constexpr (SystemPathRules == TPathRules::Windows)
        folder.replace('/', '\\');  // full names in the system's own form
    return folder;
}

void TFileFinder::Loaded()
{
    Refresh();
}

QByteArray TFileFinder::NormalisedDirectory() const
{
    if (Directory.isEmpty())
        return QByteArray();
    QByteArray working;
    if (!IsFullPath(Directory)) {
        working = WorkingFolder();
        if (working.isEmpty())
            return QByteArray();
    }
    return ResolveFolder(Directory, working);
}

void TFileFinder::Refresh()
{
    const QByteArray directory = NormalisedDirectory();
    Files->Clear();
    if (directory.isEmpty() && !Directory.isEmpty()) {
        ListError = leNotFound;
        return;
    }
    ListError = SearchFiles(directory + FileNameBytes(Mask), Attribute.GetByte(),
                            [this](const ffblk& record) { Files->Add(record); });
}

}  // namespace kel::components
