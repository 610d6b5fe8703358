// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "files/savefile.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
constexpr std::size_t Piece = 64 * 1024;

// Closes a descriptor on every way out, keeping errno for the caller.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        const int saved = errno;
        if (fd_ >= 0) ::close(fd_);
        errno = saved;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file that a name leads to through its symbolic links, also when that
// file does not exist yet.
bool followLinks(std::string& path)
{
    for (int depth = 0; depth < 40; ++depth) {
        struct stat node {};
        if (::lstat(path.c_str(), &node) != 0 || !S_ISLNK(node.st_mode)) return true;
        std::vector<char> target(std::size_t(node.st_size > 0 ? node.st_size : 255) + 2);
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0) return false;
        if (std::size_t(n) >= target.size()) {
            errno = ENAMETOOLONG;
            return false;
        }
        std::string next(target.data(), std::size_t(n));
        path = next[0] == '/' ? next : folderOf(path) + "/" + next;
    }
    errno = ELOOP;
    return false;
}

bool writeAll(int fd, const char* bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= std::size_t(n);
    }
    return true;
}

// Writes the whole source at the descriptor's position.
bool writeSource(int fd, files::ByteSource& source)
{
    std::vector<char> buffer(Piece);
    std::uint64_t written = 0;
    for (;;) {
        const std::size_t n = source.read(buffer.data(), buffer.size());
        if (n == 0) break;
        if (!writeAll(fd, buffer.data(), n)) return false;
        written += n;
    }
    if (written == source.size()) return true;
    errno = EIO;
    return false;
}

// A new file beside `target`, made with the mode that a new file gets here
// (the umask applies), or -1 when none can be made.
int makeFileBeside(const std::string& target, std::string& name)
{
    std::mt19937_64 random(
        std::random_device{}() ^
        std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + ".";
        for (int i = 0; i < 6; ++i)
            name += Letters[random() % (sizeof Letters - 1)];
        const int fd =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Gives the new file the owner, group and mode of the one it replaces, as far
// as the user may: only root gives a file away, a user his own groups.
bool takeOverOwnership(int fd, const struct stat& old)
{
    struct stat made {};
    if (::fstat(fd, &made) != 0) return false;
    const bool same = made.st_uid == old.st_uid && made.st_gid == old.st_gid;
    if (!same && ::fchown(fd, old.st_uid, old.st_gid) != 0 && made.st_gid != old.st_gid &&
        ::fchown(fd, uid_t(-1), old.st_gid) != 0) {
        // Not even the group: the new file is the user's own, as a new file is.
    }
    // After fchown, which clears the set-user-ID and set-group-ID bits.
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes the new file whole and renames it over the target.
bool writeAndRename(Descriptor& file, const std::string& name, const std::string& target,
                    files::ByteSource& source)
{
    const bool done = writeSource(file.get(), source) && ::fsync(file.get()) == 0 && file.close() &&
                      ::rename(name.c_str(), target.c_str()) == 0;
    if (!done) {
        const int saved = errno;
        ::unlink(name.c_str());
        errno = saved;
        return false;
    }
    // So that the new name survives a crash as the new bytes do.
    syncFolder(folderOf(target));
    return true;
}

// Makes sure that `size` bytes from the start of the file have room on the
// disk, without changing the file.
bool reserve(int fd, std::uint64_t size, off_t oldSize)
{
    if (size == 0) return true;
#ifdef FALLOC_FL_KEEP_SIZE
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(size)) == 0) return true;
    if (errno != EOPNOTSUPP && errno != ENOSYS) return false;
#endif
    // The C library's way writes a zero byte into every block past the end
    // of the file, and so may leave the file longer when it fails.
    const int error = ::posix_fallocate(fd, 0, off_t(size));
    if (error == 0) return true;
    if (::ftruncate(fd, oldSize) != 0) return false;
    errno = error;
    return false;
}

bool writeInPlace(const std::string& target, files::ByteSource& source)
{
    Descriptor file(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.valid()) return false;
    struct stat node {};
    if (::fstat(file.get(), &node) != 0) return false;
    if (!S_ISREG(node.st_mode)) {
        errno = EINVAL;
        return false;
    }
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return false;
    const std::uint64_t size = source.size();
    return reserve(file.get(), size, node.st_size) && writeSource(file.get(), source) &&
           ::ftruncate(file.get(), off_t(size)) == 0 && ::fsync(file.get()) == 0 && file.close();
}
} // namespace

bool files::saveFile(const char* path, ByteSource& source)
{
    std::string target = path;
    if (!followLinks(target)) return false;
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return false;
    if (exists) {
        if (!S_ISREG(old.st_mode)) {
            errno = EINVAL;
            return false;
        }
        // A file the user may not write stays as it is, as an overwrite would leave it.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return false;
    }
    // A replacement would leave the other names of the file with the old text.
    if (exists && old.st_nlink > 1) return writeInPlace(target, source);
    std::string name;
    Descriptor file(makeFileBeside(target, name));
    if (!file.valid()) return exists && writeInPlace(target, source);
    if (!exists || takeOverOwnership(file.get(), old))
        return writeAndRename(file, name, target, source);
    file.close();
    ::unlink(name.c_str());
    return writeInPlace(target, source);
}
