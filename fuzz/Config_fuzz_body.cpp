#include "Config_fuzz_body.h"

#include "config/Kelcfg.h"

#include <cstdio>
#include <memory>
#include <string>

namespace kel::fuzz {

namespace {

class TStringSink : public TTextSink {
public:
    void Write(std::string_view text) override { Bytes.append(text); }
    std::string Bytes;
};

struct TFileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

void RunConfigInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    TKELConfigFile file;
    // Through the same text stream that files use, CR dropping included.
    std::unique_ptr<std::FILE, TFileCloser> stream(
        fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb"));
    if (stream) {
        TTextFileStream input(stream.get());
        try {
            file.LoadFromStream(input);
        } catch (const Exception&) {
            // Duplicate names end a load; the partial tree is still written below.
        }
    }
    for (bool formatted : {true, false}) {
        TStringSink sink;
        file.SaveToSink(sink, formatted);
    }
    if (!bytes.empty()) {
        for (bool doubleByte : {true, false}) {
            TMemoryByteStream tokens(std::string_view(bytes).substr(1));
            while (tokens.GetPosition() < bytes.size() - 1)
                ReadToken(tokens, bytes[0], doubleByte);
            (void)EscapeText(bytes, "[]<>\"", doubleByte);
        }
    }
}

}  // namespace kel::fuzz
