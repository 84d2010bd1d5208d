#include "Kelcfg_file.h"

#include "Safefile.h"
#include "Sysutils.h"

#include <cerrno>

namespace kel {

namespace {

const char* const TempValueName = "--KELConfigFile_LoadFromFile_TempValue--";
const char* const TempElementCaption = "--KELConfigFile_LoadFromFile_TempElement--";
constexpr int EndOfFile = -1;
// Far deeper than any catalogue; a hostile file would otherwise exhaust the stack.
constexpr int MaxDepth = 1000;

class TConfigReader {
public:
    explicit TConfigReader(TByteStream& stream) : Stream(stream) {}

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
        if (depth >= MaxDepth)
            throw Exception("TKELConfigFile: LoadFromFile " + Sjis("要素の入れ子が深すぎます。"));
        element->SetCaption(ReadToken(Stream, ']'));
        if (SkipBlanks() != '{')
            return;
        c = SkipBlanks();
        for (;;) {
            if (c == EndOfFile || c == '}')
                return;
            if (c == '<') {
                static const std::string NoText = Sjis("(なし)");
                TKELConfigValue* value = element->AddValue(TempValueName, NoText);
                c = ReadValue(c, value);
                continue;
            }
            if (c == '[')
                ReadElement(c, element->AddElement(TempElementCaption), depth + 1);
            c = SkipBlanks();
        }
    }

private:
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

struct TFileCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};

}  // namespace

TKELConfigFile::TKELConfigFile() : Top(std::make_unique<TKELConfigElement>(nullptr, "TOP")) {}

TKELConfigFile::~TKELConfigFile() = default;

void TKELConfigFile::Clear()
{
    Top.reset();
    Top = std::make_unique<TKELConfigElement>(nullptr, "TOP");
}

void TKELConfigFile::LoadFromFile(const std::string& fileName)
{
    std::unique_ptr<std::FILE, TFileCloser> file(std::fopen(fileName.c_str(), "rb"));
    if (!file)
        throw Exception(ReadErrorMessage(fileName, errno));
    TTextFileStream stream(file.get());
    LoadFromStream(stream);
}

void TKELConfigFile::LoadFromStream(TByteStream& stream)
{
    Clear();
    TConfigReader reader(stream);
    reader.ReadElement(reader.SkipBlanks(), Top.get());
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
