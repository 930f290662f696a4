#include "wavfile.h"

#include "melodra/common/samplerate.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace melodra::wavexport {

namespace {

void putLe(std::uint8_t* at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

FileResult faultOf(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return {FileFault::DiskFull, std::strerror(error)};
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY:
    case ETXTBSY:
        return {FileFault::AccessDenied, std::strerror(error)};
    default:
        return {FileFault::Other, std::strerror(error)};
    }
}

// Closes the file and reports the first fault of the writes and the close.
FileResult finish(std::FILE* file, bool written) {
    int error = written ? 0 : errno;
    if (std::fclose(file) != 0 && error == 0) {
        error = errno;
    }
    return error == 0 ? FileResult{} : faultOf(error);
}

} // namespace

std::array<std::uint8_t, kWavHeaderBytes> wavHeader(std::uint32_t riffLength,
                                                    std::uint32_t dataLength) {
    std::array<std::uint8_t, kWavHeaderBytes> h{};
    std::memcpy(h.data(), "RIFF", 4);
    putLe(&h[4], riffLength, 4);
    std::memcpy(&h[8], "WAVEfmt ", 8);
    putLe(&h[16], 16, 4);
    putLe(&h[20], 1, 2);
    putLe(&h[22], 1, 2);
    putLe(&h[24], kSampleRate, 4);
    putLe(&h[28], 2 * kSampleRate, 4);
    putLe(&h[32], 2, 2);
    putLe(&h[34], 16, 2);
    std::memcpy(&h[36], "data", 4);
    putLe(&h[40], dataLength, 4);
    return h;
}

FileResult createWavFile(const std::string& path) {
    std::remove(path.c_str());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return faultOf(errno);
    }
    auto header = wavHeader(0, 0);
    bool written = std::fwrite(header.data(), 1, header.size(), file) == header.size();
    return finish(file, written);
}

FileResult fillWavSizes(const std::string& path, long long& length) {
    std::FILE* file = std::fopen(path.c_str(), "r+b");
    if (file == nullptr) {
        return faultOf(errno);
    }
    errno = 0;
    bool written = std::fseek(file, 0, SEEK_END) == 0;
    length = written ? std::ftell(file) : -1;
    written = written && length >= kWavHeaderBytes;
    std::uint8_t size[4];
    putLe(size, static_cast<std::uint32_t>(length - 8), 4);
    written = written && std::fseek(file, 4, SEEK_SET) == 0 && std::fwrite(size, 1, 4, file) == 4;
    putLe(size, static_cast<std::uint32_t>(length - kWavHeaderBytes), 4);
    written = written && std::fseek(file, 40, SEEK_SET) == 0 && std::fwrite(size, 1, 4, file) == 4;
    if (!written && errno == 0) {
        errno = EIO;
    }
    return finish(file, written);
}

} // namespace melodra::wavexport
