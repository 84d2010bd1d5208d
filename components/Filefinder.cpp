#include "Filefinder.h"

#include "Filefinder_search.h"
#include "Kelerrors.h"

#include "config/Sjiscodec.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

#include <climits>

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
    return QFile::decodeName(Directory);
}

void TFileFinder::SetDirectory(const QString& value)
{
    SetDirectoryBytes(QFile::encodeName(value));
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
    const QByteArray mask = QFile::encodeName(Mask);
    return mask.left(mask.lastIndexOf('/') + 1);
}

void TFileFinder::Loaded()
{
    Refresh();
}

QByteArray TFileFinder::NormalisedDirectory() const
{
    if (Directory.isEmpty())
        return QByteArray();
    QByteArray absolute = Directory;
    if (!absolute.startsWith('/')) {
        // The working folder's name as the system holds it: through a
        // QString, bytes that are not UTF-8 (a folder from a Japanese
        // archive) would be lost.
        char working[PATH_MAX];
        if (::getcwd(working, sizeof working) == nullptr)
            return QByteArray();  // too long to name, or gone
        absolute = QByteArray(working) + '/' + absolute;
    }
    // Latin-1 gives each byte a character of its own and back, so cleaning
    // the path as text keeps every byte of every name.
    absolute = QDir::cleanPath(QString::fromLatin1(absolute)).toLatin1();
    // A path the platform cannot name is a folder that does not exist.
    if (absolute.size() >= PATH_MAX)
        return QByteArray();
    if (!absolute.endsWith('/'))
        absolute += '/';
    return absolute;
}

void TFileFinder::Refresh()
{
    const QByteArray directory = NormalisedDirectory();
    Files->Clear();
    if (directory.isEmpty() && !Directory.isEmpty()) {
        ListError = leNotFound;
        return;
    }
    ListError = SearchFiles(directory + QFile::encodeName(Mask), Attribute.GetByte(),
                            [this](const ffblk& record) { Files->Add(record); });
}

}  // namespace kel::components
