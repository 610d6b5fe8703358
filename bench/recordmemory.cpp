// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAction>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/filedialog.h"
#include "common/messages.h"
#include "mainwindow/mainwindow.h"
#include "startup/application.h"

// What loading and saving back a record of the largest size costs in memory:
// the main window's own commands, "Načíst záznam" and "Uložit záznam", on a
// file of 16 MiB of line ends alone, the worst case of many short lines.
// Usage: tumbrik-recordmemory [lf|cr|crlf]
namespace {
constexpr qint64 Size = 16 * 1024 * 1024;

// The resident and peak resident memory of this process in KiB.
std::pair<unsigned long, unsigned long> residentKiB()
{
    std::pair<unsigned long, unsigned long> kib{0, 0};
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return kib;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        std::sscanf(line, "VmRSS: %lu", &kib.first);
        std::sscanf(line, "VmHWM: %lu", &kib.second);
    }
    std::fclose(f);
    return kib;
}

void run(TForm1& form, const char* item, const QString& file)
{
    TFileDialog::presetAnswer(file);
    form.findChild<QAction*>(QLatin1String(item))->trigger();
}
} // namespace

int main(int argc, char** argv)
{
    const std::string end = argc > 1 ? argv[1] : "lf";
    const QByteArray lineEnd = end == "cr" ? "\r" : end == "crlf" ? "\r\n" : "\n";
    if (end != "lf" && end != "cr" && end != "crlf") {
        std::fprintf(stderr, "usage: tumbrik-recordmemory [lf|cr|crlf]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    bool failed = false;
    Messages::setHandler([&failed](const MessageRequest& r) {
        std::fprintf(stderr, "message: %s\n", r.text.toUtf8().constData());
        failed = true;
    });
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("tumbrik-in.txt"));
    const QString out = dir.filePath(QStringLiteral("tumbrik-out.txt"));
    {
        QFile file(in);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(lineEnd.repeated(Size / lineEnd.size())) != Size)
            return 1;
    }
    TForm1 form;
    const auto before = residentKiB();
    run(form, "Nastzznam1", in);
    const auto loaded = residentKiB();
    run(form, "Uloitzznam1", out);
    const auto saved = residentKiB();
    if (failed) return 1;
    const qint64 lines = Size / lineEnd.size();
    std::printf("record end=%s bytes=%lld lines=%zu rss_kib_before=%lu rss_kib_loaded=%lu "
                "peak_kib_loaded=%lu peak_kib_saved=%lu saved_bytes=%lld saved_ok=%d\n",
                end.c_str(), Size, form.game().GameRecord.size(), before.first, loaded.first,
                loaded.second, saved.second, QFileInfo(out).size(),
                QFileInfo(out).size() == 2 * lines);
    return 0;
}
