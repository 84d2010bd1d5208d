// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelcfg_file.h"

#include "Fileexception.h"
#include "Kelcfg_files.h"
#include "Kelcfg_input.h"
#include "Sysutils.h"

#include <utility>
#include <vector>

namespace kel {

namespace {

const char* const TempValueName = "--KELConfigFile_LoadFromFile_TempValue--";
const char* const TempElementCaption = "--KELConfigFile_LoadFromFile_TempElement--";
constexpr int EndOfFile = TTextInput::EndOfFile;
// Far deeper than any catalogue; a hostile file would otherwise exhaust the stack.
constexpr int MaxDepth = 1000;

// The message for what a load found, or nothing.
std::string WarningFor(std::pair<TLoadFinding, std::int64_t> finding)
{
    const std::string line = IntToStr(finding.second);
    switch (finding.first) {
    case TLoadFinding::None:
        break;
    case TLoadFinding::ByteOrderMark:
        return Sjis("ファイルの先頭（1 行目）に UTF-8 のバイトオーダーマークがあります。");
    case TLoadFinding::Utf8Text:
        return Sjis("ファイルの文字が Shift-JIS ではなく UTF-8 で書かれています（最初の UTF-8 の文字は ") + line +
               Sjis(" 行目）。");
    case TLoadFinding::Skipped:
        return line + Sjis(" 行目に読み取れない記述があります。");
    case TLoadFinding::Unclosed:
        return Sjis("ファイルが ") + line + Sjis(" 行目で、閉じられていない要素の途中で終わっています。");
    case TLoadFinding::AfterEnd:
        return line + Sjis(" 行目は、最初の要素の終わりの「}」より後にあるため読み取れませんでした。");
    }
    return {};
}

// Reads each caption and name before it adds the node, and adds it under
// its final key. A failed load leaves a node under the temporary name or
// caption where adding under it first and renaming would have: when the
// nesting is too deep, when the token is a duplicate or holds a zero byte
// (the rename raises) or reading the token fails. A node that really has
// the temporary key is a node like any other: its later siblings load, and
// a failure beside it leaves no temporary node, so every tree this store
// writes loads back.
class TConfigReader {
public:
    // unfinished follows the innermost element being read.
    TConfigReader(TTextInput& input, TKELConfigElement*& unfinished)
        : Input(input), Unfinished(unfinished), CaptionStops(']', DoubleByteAware),
          NameStops('>', DoubleByteAware), TextStops('"', DoubleByteAware)
    {
    }

    void ReadRoot(int c, TKELConfigElement* top)
    {
        if (c != '[') {
            if (c != EndOfFile)
                Input.NoteSkipped();
            return;
        }
        Unfinished = top;
        Input.AppendToken(CaptionStops, Token);
        top->SetCaption(Token);
        ReadItems(top, 0);
        Unfinished = nullptr;
    }

private:
    // The node add makes, or null for a key the tree refuses (a duplicate or
    // a zero byte): the caller then adds it under the temporary key first,
    // so a failed load leaves the same tree either way.
    template <typename Add>
    static auto TryAdd(Add add) -> decltype(add())
    {
        try {
            return add();
        } catch (const Exception&) {
            return nullptr;
        }
    }

    // Which temporary keys a node added by this reader holds in the element
    // being read: the tree is new, so nothing else can hold them.
    struct TTempKeys {
        bool Name = false;
        bool Caption = false;
    };

    void ReadItems(TKELConfigElement* element, int depth)
    {
        if (!Expect('{'))
            return;
        TTempKeys taken;
        int c = Input.SkipBlanks();
        for (;;) {
            if (c == '}')
                return;
            if (c == EndOfFile) {
                // Also where a value ended its element early: it noted why first.
                Input.NoteUnclosed();
                return;
            }
            if (c == '<') {
                c = ReadValue(element, taken.Name);
                continue;
            }
            if (c == '[')
                ReadChild(element, depth + 1, taken.Caption);
            else
                Input.NoteSkipped();
            c = Input.SkipBlanks();
        }
    }

    // An error of the text, at the construct marked last.
    [[noreturn]] void RaiseAtMark(std::string message)
    {
        throw Exception(TErrorKind::Format, std::move(message), {}, Input.GetMarkedLine());
    }

    // The tree refuses a duplicate as a call against its rules; in a load it
    // is the text's fault.
    template <typename Call>
    void AtMarkedLine(Call call)
    {
        try {
            call();
        } catch (const Exception& e) {
            RaiseAtMark(e.GetMessage());
        }
    }

    // Whether the next byte that is not blank is expected; any other is
    // consumed and noted.
    bool Expect(char expected)
    {
        const int c = Input.SkipBlanks();
        if (c == expected)
            return true;
        if (c == EndOfFile)
            Input.NoteUnclosed();
        else
            Input.NoteSkipped();
        return false;
    }

    void ReadChild(TKELConfigElement* parent, int depth, bool& tempCaptionTaken)
    {
        Input.Mark();
        const auto leaveTemporary = [&] {
            if (!tempCaptionTaken)
                Unfinished = parent->AddElement(TempElementCaption);
        };
        if (depth >= MaxDepth) {
            leaveTemporary();
            RaiseAtMark("TKELConfigFile: LoadFromFile " + Sjis("要素の入れ子が深すぎます。"));
        }
        Token.clear();
        try {
            Input.AppendToken(CaptionStops, Token);
        } catch (...) {
            leaveTemporary();
            throw;
        }
        TKELConfigElement* child = TryAdd([&] { return parent->TryAddElement(Token); });
        if (child == nullptr) {
            // Raises the duplicate or the zero byte.
            AtMarkedLine([&] {
                if (tempCaptionTaken)
                    parent->AddElement(Token);
                Unfinished = parent->AddElement(TempElementCaption);
                Unfinished->SetCaption(Token);
            });
        }
        tempCaptionTaken = tempCaptionTaken || Token == TempElementCaption;
        Unfinished = child;
        ReadItems(child, depth);
        Unfinished = parent;
    }

    int ReadValue(TKELConfigElement* element, bool& tempNameTaken)
    {
        static const std::string NoText = Sjis("(なし)");
        Input.Mark();
        Token.clear();
        try {
            Input.AppendToken(NameStops, Token);
        } catch (...) {
            if (!tempNameTaken)
                element->AddValue(TempValueName, NoText);
            throw;
        }
        TKELConfigValue* value = TryAdd([&] { return element->TryAddValue(Token, NoText); });
        if (value == nullptr) {
            // Raises the duplicate or the zero byte.
            AtMarkedLine([&] {
                if (tempNameTaken)
                    element->AddValue(Token, NoText);
                element->AddValue(TempValueName, NoText)->SetName(Token);
            });
        }
        tempNameTaken = tempNameTaken || Token == TempValueName;
        if (!Expect('"'))
            return EndOfFile;
        Text.clear();
        Input.AppendToken(TextStops, Text);
        int c = Input.SkipBlanks();
        for (; c == '"'; c = Input.SkipBlanks())
            Input.AppendToken(TextStops, Text);
        AtMarkedLine([&] { value->SetText(Text); });  // raises a zero byte
        return c;
    }

    TTextInput& Input;
    TKELConfigElement*& Unfinished;
    const TTokenStops CaptionStops;
    const TTokenStops NameStops;
    const TTokenStops TextStops;
    // Reused for every token, so a node's strings are allocated once, at their size.
    std::string Token;
    std::string Text;
};

// The bytes a read got before it failed, then its error: a read error is
// never taken for the end of the file.
class TFailedReadSource : public TBlockSource {
public:
    TFailedReadSource(std::string_view bytes, Exception error) : Bytes(bytes), Error(std::move(error)) {}

    std::string_view NextBlock() override
    {
        if (Bytes.empty())
            throw Error;
        return std::exchange(Bytes, {});
    }
    bool HasMoreBlocks() const override { return true; }

private:
    std::string_view Bytes;
    Exception Error;
};

// Escapes straight into one output buffer, writes lineEnd wherever a line
// ends, and hands the buffer to the sink in large pieces.
class TConfigWriter {
public:
    TConfigWriter(TTextSink& sink, bool formatted, std::string_view lineEnd)
        : Sink(sink), Formatted(formatted), LineEnd(lineEnd), CaptionEscaper("[]", DoubleByteAware),
          NameEscaper("<>", DoubleByteAware), TextEscaper("\"", DoubleByteAware)
    {
        Out.reserve(Capacity + Capacity / 4);
    }

    void WriteElement(const TKELConfigElement* element)
    {
        Out += Indent;
        Out += '[';
        CaptionEscaper.AppendTo(Out, element->GetCaption());
        if (Formatted) {
            Out += "] {";
            Out += LineEnd;
            Indent += "  ";
        } else {
            Out += "]{";
        }
        for (std::int32_t i = 0; i < element->GetValueCount(); ++i)
            WriteValue(element->GetValues(i));
        for (std::int32_t i = 0; i < element->GetElementCount(); ++i)
            WriteElement(element->GetElements(i));
        if (Formatted)
            Indent.resize(Indent.size() - 2);
        Out += Indent;
        Out += '}';
        if (Formatted)
            Out += LineEnd;
        FlushWhenFull();
    }

    void Flush()
    {
        Sink.Write(Out);
        Out.clear();
    }

private:
    void WriteValue(const TKELConfigValue* value)
    {
        Out += Indent;
        Out += '<';
        NameEscaper.AppendTo(Out, value->GetName());
        Out += '>';
        const std::string_view text = value->GetText();
        if (!Formatted) {
            WriteQuoted(text);
            FlushWhenFull();
            return;
        }
        // Each line of the text becomes a piece line of its own.
        std::string_view::size_type start = 0;
        bool wrotePieces = false;
        for (auto lf = text.find('\n'); lf != std::string_view::npos; lf = text.find('\n', start)) {
            if (!wrotePieces)
                Out += LineEnd;
            WritePieceLine(text.substr(start, lf + 1 - start));
            wrotePieces = true;
            start = lf + 1;
        }
        if (start < text.size() || !wrotePieces) {
            const std::string_view rest = text.substr(start);
            if (wrotePieces) {
                WritePieceLine(rest);
            } else {
                Out += ' ';
                WriteQuoted(rest);
                Out += LineEnd;
            }
        }
        FlushWhenFull();
    }

    void WritePieceLine(std::string_view piece)
    {
        Out += Indent;
        Out += "  ";
        WriteQuoted(piece);
        Out += LineEnd;
    }

    void WriteQuoted(std::string_view text)
    {
        Out += '"';
        TextEscaper.AppendTo(Out, text);
        Out += '"';
    }

    void FlushWhenFull()
    {
        if (Out.size() >= Capacity)
            Flush();
    }

    static constexpr std::size_t Capacity = 1 << 16;
    TTextSink& Sink;
    const bool Formatted;
    const std::string_view LineEnd;
    const TEscaper CaptionEscaper;
    const TEscaper NameEscaper;
    const TEscaper TextEscaper;
    std::string Indent;
    std::string Out;
};

}  // namespace

TKELConfigFile::TKELConfigFile() : Top(TKELConfigElement::MakeRoot("TOP")) {}

TKELConfigFile::~TKELConfigFile() = default;

void TKELConfigFile::Clear()
{
    Unfinished = nullptr;
    LoadWarning.clear();
    Top = TKELConfigElement::MakeRoot("TOP");
}

void TKELConfigFile::LoadFromFile(const std::string& fileName)
{
    LoadConfigFile(*this, fileName, RealFileSystem());
}

void TKELConfigFile::LoadFromStream(TBlockSource& source)
{
    TTextInput input(source);
    Clear();
    // From here on a failure leaves a partial tree: the root is unfinished
    // until the reader says otherwise.
    Unfinished = Top.get();
    TConfigReader reader(input, Unfinished);
    const int first = input.SkipBlanks();
    Unfinished = nullptr;
    reader.ReadRoot(first, Top.get());
    input.CheckRest();
    LoadWarning = WarningFor(input.GetFinding());
}

const std::string& TKELConfigFile::GetLoadWarning() const
{
    return LoadWarning;
}

void TKELConfigFile::SaveToFile(const std::string& fileName, bool formatted)
{
    SaveConfigFile(*this, fileName, formatted, RealFileSystem());
}

std::string TKELConfigFile::SaveToBytes(bool formatted)
{
    struct TStringSink : TTextSink {
        std::string Bytes;
        void Write(std::string_view text) override { Bytes.append(text); }
    } sink;
    Save(sink, formatted, "\r\n");
    return std::move(sink.Bytes);
}

void TKELConfigFile::SaveToSink(TTextSink& sink, bool formatted)
{
    Save(sink, formatted, "\n");
}

void TKELConfigFile::Save(TTextSink& sink, bool formatted, std::string_view lineEnd)
{
    Formatted = formatted;
    TConfigWriter writer(sink, formatted, lineEnd);
    writer.WriteElement(Top.get());
    writer.Flush();
}

void LoadConfigFile(TKELConfigFile& file, const std::string& fileName, TFileSystem& files)
{
    TFileContent content;
    const TFileStatus read = files.Read(fileName, content);
    LoadFromRead(file, fileName, content, read);
}

void LoadFromRead(TKELConfigFile& file, const std::string& fileName, const TFileContent& content,
                  const TFileStatus& read)
{
    try {
        if (read.IsOk()) {
            TMemoryBlockSource source(content.Bytes);
            file.LoadFromStream(source);
        } else {
            TFailedReadSource source(content.Bytes, FileException(TFileOperation::Read, fileName, read));
            file.LoadFromStream(source);
        }
    } catch (const Exception& e) {
        // The read's own errors name the file already.
        if (e.GetKind() != TErrorKind::Format)
            throw;
        throw Exception(TErrorKind::Format, e.GetMessage(), fileName, e.GetLine());
    }
}

void SaveConfigFile(TKELConfigFile& file, const std::string& fileName, bool formatted, TFileSystem& files)
{
    const TFileStatus written = files.Replace(fileName, file.SaveToBytes(formatted));
    if (!written.IsOk())
        throw FileException(TFileOperation::Write, fileName, written);
}

}  // namespace kel
