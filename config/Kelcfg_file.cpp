#include "Kelcfg_file.h"

#include "Filelayer.h"
#include "Safefile.h"
#include "Sysutils.h"

#include <vector>

namespace kel {

namespace {

const char* const TempValueName = "--KELConfigFile_LoadFromFile_TempValue--";
const char* const TempElementCaption = "--KELConfigFile_LoadFromFile_TempElement--";
constexpr int EndOfFile = -1;
// Far deeper than any catalogue; a hostile file would otherwise exhaust the stack.
constexpr int MaxDepth = 1000;

// The bytes of a source one at a time, every carriage return dropped. The
// first block is fetched at construction, so a source that fails at once
// fails before the load touches the tree.
class TTextByteStream : public TByteStream {
public:
    explicit TTextByteStream(TBlockSource& source) : Source(source), Block(source.NextBlock()) {}

    int ReadByte() override
    {
        for (;;) {
            if (Block.empty()) {
                if (AtEnd)
                    return EndOfFile;
                Block = Source.NextBlock();
                if (Block.empty()) {
                    AtEnd = true;
                    return EndOfFile;
                }
            }
            const auto c = static_cast<unsigned char>(Block.front());
            Block.remove_prefix(1);
            if (c != '\r')
                return c;
        }
    }

private:
    TBlockSource& Source;
    std::string_view Block;
    bool AtEnd = false;
};

class TConfigReader {
public:
    // unfinished follows the innermost element being read.
    TConfigReader(TByteStream& stream, TKELConfigElement*& unfinished)
        : Stream(stream), Unfinished(unfinished)
    {
    }

    int SkipBlanks()
    {
        for (;;) {
            int c = Stream.ReadByte();
            if (c == ' ' || c == '\t' || c == '\n')
                continue;
            if (c != '#')
                return c;
            do
                c = Stream.ReadByte();
            while (c != '\n' && c != EndOfFile);
            if (c == EndOfFile)
                return EndOfFile;
        }
    }

    void ReadElement(int c, TKELConfigElement* element, int depth = 0)
    {
        if (c != '[')
            return;
        Unfinished = element;
        if (depth >= MaxDepth)
            throw Exception("TKELConfigFile: LoadFromFile " + Sjis("要素の入れ子が深すぎます。"));
        element->SetCaption(ReadToken(Stream, ']'));
        ReadItems(element, depth);
        Unfinished = element->GetParent();
    }

private:
    void ReadItems(TKELConfigElement* element, int depth)
    {
        if (SkipBlanks() != '{')
            return;
        int c = SkipBlanks();
        for (;;) {
            if (c == EndOfFile || c == '}')
                return;
            if (c == '<') {
                static const std::string NoText = Sjis("(なし)");
                TKELConfigValue* value = element->AddValue(TempValueName, NoText);
                c = ReadValue(c, value);
                continue;
            }
            if (c == '[') {
                ReadElement(c, element->AddElement(TempElementCaption), depth + 1);
            }
            c = SkipBlanks();
        }
    }

    int ReadValue(int c, TKELConfigValue* value)
    {
        if (c != '<')
            return EndOfFile;
        value->SetName(ReadToken(Stream, '>'));
        if (SkipBlanks() != '"')
            return EndOfFile;
        std::string text = ReadToken(Stream, '"');
        for (c = SkipBlanks(); c == '"'; c = SkipBlanks())
            text += ReadToken(Stream, '"');
        value->SetText(std::move(text));
        return c;
    }

    TByteStream& Stream;
    TKELConfigElement*& Unfinished;
};

// A file's blocks, read through the file layer.
class TFileBlockSource : public TBlockSource {
public:
    explicit TFileBlockSource(const std::string& fileName) : File(fileName), Buffer(1 << 16) {}

    std::string_view NextBlock() override
    {
        return std::string_view(Buffer.data(), File.Read(Buffer.data(), Buffer.size()));
    }

private:
    TReadFile File;
    std::vector<char> Buffer;
};

class TConfigWriter {
public:
    TConfigWriter(TTextSink& sink, bool formatted) : Sink(sink), Formatted(formatted) {}

    void WriteElement(const TKELConfigElement* element, const std::string& indent)
    {
        Sink.Write(indent);
        Sink.Write("[");
        Sink.Write(EscapeText(element->GetCaption(), "[]"));
        Sink.Write(Formatted ? "] {\n" : "]{");
        const std::string inner = Formatted ? indent + "  " : indent;
        for (std::int32_t i = 0; i < element->GetValueCount(); ++i)
            WriteValue(element->GetValues(i), inner);
        for (std::int32_t i = 0; i < element->GetElementCount(); ++i)
            WriteElement(element->GetElements(i), inner);
        Sink.Write(indent);
        Sink.Write(Formatted ? "}\n" : "}");
    }

private:
    void WriteValue(const TKELConfigValue* value, const std::string& indent)
    {
        Sink.Write(indent);
        Sink.Write("<");
        Sink.Write(EscapeText(value->GetName(), "<>"));
        Sink.Write(">");
        const std::string& text = value->GetText();
        if (!Formatted) {
            WriteQuoted(text);
            return;
        }
        // Each line of the text becomes a piece line of its own.
        std::string::size_type start = 0;
        bool wrotePieces = false;
        for (auto lf = text.find('\n'); lf != std::string::npos; lf = text.find('\n', start)) {
            if (!wrotePieces)
                Sink.Write("\n");
            WritePieceLine(indent, std::string_view(text).substr(start, lf + 1 - start));
            wrotePieces = true;
            start = lf + 1;
        }
        if (start < text.size() || !wrotePieces) {
            const std::string_view rest = std::string_view(text).substr(start);
            if (wrotePieces) {
                WritePieceLine(indent, rest);
            } else {
                Sink.Write(" ");
                WriteQuoted(rest);
                Sink.Write("\n");
            }
        }
    }

    void WritePieceLine(const std::string& indent, std::string_view piece)
    {
        Sink.Write(indent);
        Sink.Write("  ");
        WriteQuoted(piece);
        Sink.Write("\n");
    }

    void WriteQuoted(std::string_view text)
    {
        Sink.Write("\"");
        Sink.Write(EscapeText(text, "\""));
        Sink.Write("\"");
    }

    TTextSink& Sink;
    bool Formatted;
};

// Stores every line feed as CR LF, gathering the small pieces of the writer
// into large writes.
class TCrLfFileSink : public TTextSink {
public:
    explicit TCrLfFileSink(TSafeFileWriter& writer) : Writer(writer) { Buffer.reserve(Capacity + 2); }
    ~TCrLfFileSink() override = default;

    void Write(std::string_view text) override
    {
        for (const char c : text) {
            if (c == '\n')
                Buffer += '\r';
            Buffer += c;
        }
        if (Buffer.size() >= Capacity)
            Flush();
    }

    void Flush()
    {
        Writer.Write(Buffer);
        Buffer.clear();
    }

private:
    static constexpr std::size_t Capacity = 1 << 16;
    TSafeFileWriter& Writer;
    std::string Buffer;
};

}  // namespace

TKELConfigFile::TKELConfigFile() : Top(std::make_unique<TKELConfigElement>(nullptr, "TOP")) {}

TKELConfigFile::~TKELConfigFile() = default;

void TKELConfigFile::Clear()
{
    Unfinished = nullptr;
    Top.reset();
    Top = std::make_unique<TKELConfigElement>(nullptr, "TOP");
}

void TKELConfigFile::LoadFromFile(const std::string& fileName)
{
    TFileBlockSource source(fileName);
    LoadFromStream(source);
}

void TKELConfigFile::LoadFromStream(TBlockSource& source)
{
    TTextByteStream stream(source);
    Clear();
    // From here on a failure leaves a partial tree: the root is unfinished
    // until the reader says otherwise.
    Unfinished = Top.get();
    TConfigReader reader(stream, Unfinished);
    const int first = reader.SkipBlanks();
    Unfinished = nullptr;
    reader.ReadElement(first, Top.get());
}

void TKELConfigFile::SaveToFile(const std::string& fileName, bool formatted)
{
    TSafeFileWriter writer(fileName);
    TCrLfFileSink sink(writer);
    SaveToSink(sink, formatted);
    sink.Flush();
    writer.Commit();
}

void TKELConfigFile::SaveToSink(TTextSink& sink, bool formatted)
{
    Formatted = formatted;
    TConfigWriter(sink, formatted).WriteElement(Top.get(), std::string());
}

}  // namespace kel
