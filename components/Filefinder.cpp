#include "Filefinder.h"

#include "Filefinder_search.h"
#include "Kelerrors.h"

#include "config/Sjiscodec.h"

#include <QDir>
#include <QFile>

#include <climits>

namespace kel::components {

TEnumeratedFileItem::TEnumeratedFileItem(TEnumeratedFiles* owner, const ffblk& record)
    : Owner(owner), Size(record.ff_fsize), Attributes(record.ff_attrib), Time(record.ff_ftime),
      Date(record.ff_fdate), Name(record.ff_name)
{
}

QString TEnumeratedFileItem::GetDisplayName() const
{
    return QString::fromStdString(FileNameToUtf8(Name.toStdString()));
}

QByteArray TEnumeratedFileItem::GetFullName() const
{
    return QFile::encodeName(Owner->GetFinder()->NormalisedDirectory()) + Name;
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
    Attribute = value;
    Refresh();
}

void TFileFinder::SetDirectory(const QString& value)
{
    if (value == Directory)
        return;
    Directory = value;
    Refresh();
}

void TFileFinder::SetMask(const QString& value)
{
    if (value == Mask)
        return;
    Mask = value;
    Refresh();
}

void TFileFinder::Loaded()
{
    Refresh();
}

QString TFileFinder::NormalisedDirectory() const
{
    if (Directory.isEmpty())
        return QString();
    QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(Directory));
    // A path the platform cannot name is a folder that does not exist.
    if (QFile::encodeName(absolute).size() >= PATH_MAX)
        return QString();
    if (!absolute.endsWith(QLatin1Char('/')))
        absolute += QLatin1Char('/');
    return absolute;
}

void TFileFinder::Refresh()
{
    const QString directory = NormalisedDirectory();
    Files->Clear();
    if (directory.isEmpty() && !Directory.isEmpty())
        return;
    SearchFiles(directory + Mask, Attribute.GetByte(), [this](const ffblk& record) { Files->Add(record); });
}

}  // namespace kel::components
