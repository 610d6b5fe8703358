// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFile>
#include <QString>
#include <optional>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

// While it lives, root's calling thread has the file rights of "nobody", so
// that modes stop it as they stop a user; anyone else keeps their own rights.
class WithoutRootRights {
public:
    static constexpr uid_t Nobody = 65534;

    WithoutRootRights()
    {
        if (!root_) return;
        ::setfsgid(Nobody);
        ::setfsuid(Nobody);
    }
    ~WithoutRootRights()
    {
        if (!root_) return;
        ::setfsuid(0);
        ::setfsgid(0);
    }
    WithoutRootRights(const WithoutRootRights&) = delete;
    WithoutRootRights& operator=(const WithoutRootRights&) = delete;

private:
    const bool root_ = ::geteuid() == 0;
};

// While it lives, the calling thread's saves meet a folder that they may read
// but not write, as a user meets another's folder. The files in it must be
// open to others for root, who saves as "nobody" meanwhile.
class ClosedFolder {
public:
    explicit ClosedFolder(const QString& folder) : folder_(QFile::encodeName(folder))
    {
        ::chmod(folder_.constData(), ::geteuid() == 0 ? 0755 : 0555);
        rights_.emplace();
    }
    ~ClosedFolder()
    {
        rights_.reset();
        ::chmod(folder_.constData(), 0700);
    }
    ClosedFolder(const ClosedFolder&) = delete;
    ClosedFolder& operator=(const ClosedFolder&) = delete;

private:
    QByteArray folder_;
    std::optional<WithoutRootRights> rights_;
};
