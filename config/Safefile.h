// Replaces a file only by a complete new version: the bytes go to a temporary
// file beside it, which is flushed to disk and then renamed over the old one.
// Until Commit succeeds the old file stays whole.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace kel {

class TSafeFileWriter {
public:
    // Raises Exception naming the file when the temporary file cannot be made.
    explicit TSafeFileWriter(std::string fileName);
    ~TSafeFileWriter();
    TSafeFileWriter(const TSafeFileWriter&) = delete;
    TSafeFileWriter& operator=(const TSafeFileWriter&) = delete;

    void Write(std::string_view bytes);
    // Raises Exception naming the file when anything failed; the temporary
    // file is removed then.
    void Commit();

private:
    [[noreturn]] void Fail(int error);

    std::string FileName;
    std::string TempName;
    std::FILE* Stream = nullptr;
    int FirstError = 0;
};

// One-shot form for a whole image.
void WriteFileSafely(const std::string& fileName, std::string_view bytes);

// The message for a file that could not be written, with the reason.
std::string WriteErrorMessage(const std::string& fileName, int error);
std::string ReadErrorMessage(const std::string& fileName, int error);

}  // namespace kel
