#include "fileerror.h"

#include <cerrno>
#include <cstring>

namespace melodra {

FileFault FileError::fault() const {
    switch (number) {
    case 0:
        return FileFault::None;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return FileFault::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY:
    case ETXTBSY:
        return FileFault::AccessDenied;
    default:
        return FileFault::Other;
    }
}

bool FileError::missing() const {
    return number == ENOENT || number == ENOTDIR;
}

FileError fileErrorOf(int number) {
    return FileError{number, std::strerror(number)};
}

FileError notRegularFile(const std::string& path) {
    return FileError{EINVAL, path + " is not a regular file"};
}

} // namespace melodra
