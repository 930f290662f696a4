#include "regularfile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace melodra {

int openRegularFile(const std::string& path, FileError& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = fileErrorOf(errno);
        return -1;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
        error = fileErrorOf(errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(opened.st_mode)) {
        error = S_ISDIR(opened.st_mode) ? fileErrorOf(EISDIR) : notRegularFile(path);
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

FileContent readRegularFile(const std::string& path, std::size_t maxBytes, Longer longer) {
    FileContent content;
    FileError error;
    int fd = openRegularFile(path, error);
    if (fd < 0) {
        content.error = error;
        return content;
    }
    struct stat opened {};
    if (longer == Longer::Refused && ::fstat(fd, &opened) == 0 &&
        static_cast<std::size_t>(opened.st_size) > maxBytes) {
        ::close(fd);
        content.error = fileErrorOf(EFBIG);
        return content;
    }
    char buffer[65536];
    while (content.bytes.size() < maxBytes || longer == Longer::Refused) {
        std::size_t wanted = longer == Longer::Cut
                                 ? std::min(sizeof buffer, maxBytes - content.bytes.size())
                                 : sizeof buffer;
        ssize_t got = ::read(fd, buffer, wanted);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 || content.bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
            content.error = fileErrorOf(got < 0 ? errno : EFBIG);
            content.bytes.clear();
            break;
        }
        if (got == 0) {
            break;
        }
        content.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return content;
}

} // namespace melodra
