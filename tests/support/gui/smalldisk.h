// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

// A real file system of 64 KiB (a tmpfs mounted on a fresh folder) that the
// test fills to the last byte. Mounting needs root; where it fails, whyNot()
// says why and the test skips.
class SmallDisk {
public:
    static constexpr int Size = 64 * 1024;

    SmallDisk()
    {
        const QByteArray where = QFile::encodeName(folder_.path());
        const std::string options = "size=" + std::to_string(Size) + ",mode=0755";
        if (::mount("tmpfs", where.constData(), "tmpfs", 0, options.c_str()) == 0)
            mounted_ = true;
        else
            whyNot_ = QStringLiteral("a tmpfs cannot be mounted here: ") +
                      QString::fromLocal8Bit(std::strerror(errno));
    }
    ~SmallDisk()
    {
        if (mounted_) ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const QString& whyNot() const { return whyNot_; }

    QString path(const QString& name) const { return folder_.filePath(name); }

    bool put(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
    }

    // Writes a filler file until the disk refuses more, then gives back
    // `left` bytes (whole pages), so that exactly that much is free.
    bool fill(qint64 left = 0) const
    {
        const int fd = ::open(QFile::encodeName(path(QStringLiteral("filler"))).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        const QByteArray page(4096, 'f');
        qint64 size = 0;
        for (;;) {
            const ssize_t n = ::write(fd, page.constData(), std::size_t(page.size()));
            if (n <= 0) break;
            size += n;
        }
        const bool full = errno == ENOSPC;
        const bool given = ::ftruncate(fd, size > left ? size - left : 0) == 0;
        ::close(fd);
        return full && given;
    }

    QStringList entries() const
    {
        return QDir(folder_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    }

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
    QString whyNot_;
};
