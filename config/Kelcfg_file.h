// The configuration file: one tree and its text form.
#pragma once

#include "Kelcfg_text.h"
#include "Kelcfg_tree.h"

#include <cstdio>
#include <memory>
#include <string>

namespace kel {

// Reads a text file: every carriage return is dropped wherever it stands.
class TTextFileStream : public TByteStream {
public:
    explicit TTextFileStream(std::FILE* stream) : Stream(stream) {}
    int ReadByte() override
    {
        int c;
        do
            c = getc_unlocked(Stream);
        while (c == '\r');
        return c == EOF ? -1 : c;
    }

private:
    std::FILE* Stream;
};

// Receives the writer's text; the file form turns every line feed into CR LF.
class TTextSink {
public:
    virtual ~TTextSink() = default;
    virtual void Write(std::string_view text) = 0;
};

class TKELConfigFile {
public:
    TKELConfigFile();
    virtual ~TKELConfigFile();
    TKELConfigFile(const TKELConfigFile&) = delete;
    TKELConfigFile& operator=(const TKELConfigFile&) = delete;

    // Clear and the loads replace the root: fetch it again afterwards.
    TKELConfigElement* GetTop() const { return Top.get(); }
    bool GetFormatted() const { return Formatted; }
    const TKELConfigElement* GetUnfinishedElement() const { return nullptr; }

    void Clear();
    // Raises Exception naming the file when it cannot be opened; the tree is
    // then left as it was.
    void LoadFromFile(const std::string& fileName);
    void LoadFromStream(TByteStream& stream);
    // Replaces the file only by a complete new version; raises Exception
    // naming the file when that fails, leaving the old file whole.
    void SaveToFile(const std::string& fileName, bool formatted);
    void SaveToSink(TTextSink& sink, bool formatted);

private:
    std::unique_ptr<TKELConfigElement> Top;
    bool Formatted = true;
};

}  // namespace kel
