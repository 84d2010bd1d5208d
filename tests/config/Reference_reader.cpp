// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// A copy of the reader and writer before they were made fast; only the
// namespace, the entry points and two helpers' names changed, and the
// escape letters and token reading are the store's own (EscapeLetter,
// ReadToken): what this reader stands for is how it walks the text.
#include "Reference_reader.h"

#include "sjis/Jctype.h"
#include "config/Sysutils.h"

namespace kel::reference {

std::string EscapeText(std::string_view text, std::string_view specials, bool doubleByteAware)
{
    text = text.substr(0, text.find('\0'));
    std::string out;
    out.reserve(text.size() * 2 + 1);
    bool afterLead = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        const auto c = static_cast<unsigned char>(ch);
        const bool trailFollows = i + 1 < text.size() && IsTrailByte(static_cast<unsigned char>(text[i + 1]));
        if (doubleByteAware && afterLead && IsTrailByte(c)) {
            out += ch;
            afterLead = false;
        } else if (doubleByteAware && IsLeadByte(c) && trailFollows) {
            out += ch;
            afterLead = true;
        } else if (doubleByteAware && IsLeadByte(c)) {
            // Alone, it is escaped: the reader gives the escaped byte back as it is.
            out += '\\';
            out += ch;
        } else {
            afterLead = false;
            if (const char letter = EscapeLetter(c)) {
                out += '\\';
                out += letter;
            } else if (specials.find(ch) != std::string_view::npos) {
                out += '\\';
                out += ch;
            } else {
                out += ch;
            }
        }
    }
    return out;
}

namespace {

// Tokens are read by the store's own ReadToken: what this reader stands for
// is how the tree was built from them.
std::string TokenOf(TByteStream& stream, char terminator)
{
    return kel::ReadToken(stream, terminator);
}

std::string Escaped(std::string_view text, std::string_view specials)
{
    return reference::EscapeText(text, specials, DoubleByteAware);
}

const char* const TempValueName = "--KELConfigFile_LoadFromFile_TempValue--";
const char* const TempElementCaption = "--KELConfigFile_LoadFromFile_TempElement--";
constexpr int EndOfFile = -1;
constexpr int MaxDepth = 1000;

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
        element->SetCaption(TokenOf(Stream, ']'));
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
                // A value really named with the temporary name holds it: the
                // next one is added under its own name.
                if (element->FindValue(TempValueName) != nullptr)
                    c = ReadText(element->AddValue(TokenOf(Stream, '>'), NoText));
                else
                    c = ReadValue(c, element->AddValue(TempValueName, NoText));
                continue;
            }
            if (c == '[') {
                if (element->FindElement(TempElementCaption) != nullptr)
                    ReadElementBesideTemporary(element, depth + 1);
                else
                    ReadElement(c, element->AddElement(TempElementCaption), depth + 1);
            }
            c = SkipBlanks();
        }
    }

    // As ReadElement, where a child really captioned with the temporary
    // caption holds it: the child is added under its own caption.
    void ReadElementBesideTemporary(TKELConfigElement* parent, int depth)
    {
        if (depth >= MaxDepth)
            throw Exception("TKELConfigFile: LoadFromFile " + Sjis("要素の入れ子が深すぎます。"));
        TKELConfigElement* child = parent->AddElement(TokenOf(Stream, ']'));
        Unfinished = child;
        ReadItems(child, depth);
        Unfinished = parent;
    }

    int ReadValue(int c, TKELConfigValue* value)
    {
        if (c != '<')
            return EndOfFile;
        value->SetName(TokenOf(Stream, '>'));
        return ReadText(value);
    }

    int ReadText(TKELConfigValue* value)
    {
        if (SkipBlanks() != '"')
            return EndOfFile;
        std::string text = TokenOf(Stream, '"');
        int c = SkipBlanks();
        for (; c == '"'; c = SkipBlanks())
            text += TokenOf(Stream, '"');
        value->SetText(std::move(text));
        return c;
    }

    TByteStream& Stream;
    TKELConfigElement*& Unfinished;
};

class TConfigWriter {
public:
    TConfigWriter(TTextSink& sink, bool formatted) : Sink(sink), Formatted(formatted) {}

    void WriteElement(const TKELConfigElement* element, const std::string& indent)
    {
        Sink.Write(indent);
        Sink.Write("[");
        Sink.Write(Escaped(element->GetCaption(), "[]"));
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
        Sink.Write(Escaped(value->GetName(), "<>"));
        Sink.Write(">");
        const std::string& text = value->GetText();
        if (!Formatted) {
            WriteQuoted(text);
            return;
        }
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
        Sink.Write(Escaped(text, "\""));
        Sink.Write("\"");
    }

    TTextSink& Sink;
    bool Formatted;
};

class TStringSink : public TTextSink {
public:
    void Write(std::string_view text) override { Bytes.append(text); }
    std::string Bytes;
};

}  // namespace

void LoadFromStream(TBlockSource& source, TRootElement& top,
                    TKELConfigElement*& unfinished)
{
    TTextByteStream stream(source);
    top = TKELConfigElement::MakeRoot("TOP");
    unfinished = top.get();
    TConfigReader reader(stream, unfinished);
    const int first = reader.SkipBlanks();
    unfinished = nullptr;
    reader.ReadElement(first, top.get());
}

std::string SaveToText(const TKELConfigElement& top, bool formatted)
{
    TStringSink sink;
    TConfigWriter(sink, formatted).WriteElement(&top, std::string());
    return sink.Bytes;
}

std::string SaveToFileBytes(const TKELConfigElement& top, bool formatted)
{
    std::string bytes;
    for (const char c : SaveToText(top, formatted)) {
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    return bytes;
}

}  // namespace kel::reference
