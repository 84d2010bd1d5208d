// A non-visual component keeping the directory entries that match a folder,
// a file name mask and DOS-style attributes. It enumerates again whenever a
// setting changes and after loading; in between, the list is a snapshot.
#pragma once

#include "components/Kelcomponents_export.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace kel::components {

enum TEnumFileAttribute : std::uint8_t {
    efaReadOnly,
    efaHidden,
    efaSysFile,
    efaVolumeID,
    efaDirectory,
    efaArchive,
};

// A set of TEnumFileAttribute: element n is bit n, so the byte is the
// search's attribute mask itself.
class TEnumFileAttributes {
public:
    constexpr TEnumFileAttributes() = default;
    constexpr TEnumFileAttributes(std::initializer_list<TEnumFileAttribute> elements)
    {
        for (auto e : elements)
            Bits = static_cast<std::uint8_t>(Bits | (1u << e));
    }
    static constexpr TEnumFileAttributes FromByte(std::uint8_t bits)
    {
        TEnumFileAttributes set;
        set.Bits = static_cast<std::uint8_t>(bits & 0x3F);
        return set;
    }
    constexpr std::uint8_t GetByte() const { return Bits; }
    friend constexpr bool operator==(TEnumFileAttributes, TEnumFileAttributes) = default;

private:
    std::uint8_t Bits = 0;
};

// Attribute bits as the search reports them.
inline constexpr std::uint32_t faReadOnly = 0x01;
inline constexpr std::uint32_t faHidden = 0x02;
inline constexpr std::uint32_t faSysFile = 0x04;
inline constexpr std::uint32_t faVolumeID = 0x08;
inline constexpr std::uint32_t faDirectory = 0x10;
inline constexpr std::uint32_t faArchive = 0x20;

// One entry as the platform search reports it.
struct ffblk {
    std::int32_t ff_reserved = 0;
    std::int32_t ff_fsize = 0;
    std::uint32_t ff_attrib = 0;
    std::uint16_t ff_ftime = 0;
    std::uint16_t ff_fdate = 0;
    // The entry's name as the file system holds it: bytes, whatever their
    // encoding, so that it names the same file again.
    QByteArray ff_name;
};

class TFileFinder;
class TEnumeratedFiles;

class KELCOMPONENTS_EXPORT TEnumeratedFileItem {
public:
    TEnumeratedFileItem(TEnumeratedFiles* owner, const ffblk& record);
    virtual ~TEnumeratedFileItem() = default;

    TEnumeratedFiles* GetOwner() const { return Owner; }
    std::int32_t GetSize() const { return Size; }
    std::uint32_t GetAttributes() const { return Attributes; }
    std::uint16_t GetTime() const { return Time; }
    std::uint16_t GetDate() const { return Date; }
    // The name's bytes, as the file system holds them.
    const QByteArray& GetName() const { return Name; }
    // The name for a person to read: UTF-8, or Shift-JIS when it is not UTF-8.
    QString GetDisplayName() const;
    // The finder's folder as it resolves now, followed by the name: a path
    // that opens this entry.
    QByteArray GetFullName() const;

private:
    TEnumeratedFiles* const Owner;
    const std::int32_t Size;
    const std::uint32_t Attributes;
    const std::uint16_t Time;
    const std::uint16_t Date;
    const QByteArray Name;
};

class KELCOMPONENTS_EXPORT TEnumeratedFiles {
public:
    explicit TEnumeratedFiles(TFileFinder* finder) : Finder(finder) {}
    virtual ~TEnumeratedFiles() { Clear(); }
    TEnumeratedFiles(const TEnumeratedFiles&) = delete;
    TEnumeratedFiles& operator=(const TEnumeratedFiles&) = delete;

    TFileFinder* GetFinder() const { return Finder; }
    int GetCount() const { return static_cast<int>(Items.size()); }
    // Raises EListError for an index outside 0 .. Count - 1.
    TEnumeratedFileItem* GetItems(int index) const;
    virtual void Clear() { Items.clear(); }
    void Add(const ffblk& record);

private:
    TFileFinder* const Finder;
    std::vector<std::unique_ptr<TEnumeratedFileItem>> Items;
};

class KELCOMPONENTS_EXPORT TFileFinder : public QObject {
    Q_OBJECT
    Q_PROPERTY(uint Attribute READ GetAttributeByte WRITE SetAttributeByte)
    Q_PROPERTY(QString Directory READ GetDirectory WRITE SetDirectory)
    Q_PROPERTY(QString Mask READ GetMask WRITE SetMask)

public:
    explicit TFileFinder(QObject* owner = nullptr);
    ~TFileFinder() override;

    TEnumFileAttributes GetAttribute() const { return Attribute; }
    void SetAttribute(TEnumFileAttributes value);
    const QString& GetDirectory() const { return Directory; }
    void SetDirectory(const QString& value);
    const QString& GetMask() const { return Mask; }
    void SetMask(const QString& value);
    TEnumeratedFiles& GetFiles() { return *Files; }
    const TEnumeratedFiles& GetFiles() const { return *Files; }

    // Called once the properties have been set, as after a form was read.
    virtual void Loaded();
    void Refresh();

    // Directory made absolute against the working directory of this moment,
    // ending in "/"; empty when Directory is empty or the path is too long.
    // Bytes, as the system names the folders: the working folder's own name
    // may be in any encoding.
    QByteArray NormalisedDirectory() const;

private:
    uint GetAttributeByte() const { return Attribute.GetByte(); }
    void SetAttributeByte(uint value) { SetAttribute(TEnumFileAttributes::FromByte(static_cast<std::uint8_t>(value))); }

    TEnumFileAttributes Attribute;
    std::unique_ptr<TEnumeratedFiles> Files;
    QString Directory = QStringLiteral(".");
    QString Mask = QStringLiteral("*.*");
};

}  // namespace kel::components
