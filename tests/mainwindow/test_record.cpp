// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAction>
#include <QFile>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "closedfolder.h"
#include "common/filedialog.h"
#include "common/messages.h"
#include "formparts.h"
#include "inlanguage.h"
#include "mainwindow/mainwindow.h"
#include "smalldisk.h"
#include "tempfiles.h"

using Lines = RecordLines;

namespace {
// Tests work the form through its menu actions, with the file dialog answered in advance, and then
// check three things: the bytes on disk, the GameRecord list and the messages caught on the way.
class RecordTest : public testing::Test, protected TempFiles {
protected:
    void SetUp() override
    {
        // The handler captures this fixture, so it must not outlive it. The form is a member and
        // is built before SetUp runs, so a message sent from its constructor would not be
        // collected.
        Messages::setHandler([this](const MessageRequest& r) { messages.push_back(r); });
    }
    void TearDown() override
    {
        // Both handlers are static state shared by all tests. The message handler points into this
        // fixture, and a dialog handler may refer to locals of a test body that has already
        // returned.
        Messages::setHandler({});
        TFileDialog::setHandler({});
    }

    void save(const QString& name)
    {
        // The answer has to be in place before the trigger, because the action asks the dialog
        // while it runs.
        TFileDialog::presetAnswer(path(name));
        partsOf(form).Uloitzznam1->trigger();
    }

    void load(const QString& name)
    {
        TFileDialog::presetAnswer(path(name));
        partsOf(form).Nastzznam1->trigger();
    }

    // Gives a reference, so a test can seed the list directly without playing a recorded game.
    Lines& record() { return form.game().GameRecord; }

    // Copies the board column by column into a flat list, so that a later state can be compared
    // with this one by a single ==.
    std::vector<Cell> cells()
    {
        std::vector<Cell> all;
        const TGame& g = form.game();
        for (unsigned x = 0; x < g.BoardSize; ++x)
            for (unsigned y = 0; y < g.BoardSize; ++y)
                all.push_back(g.Board(x, y));
        return all;
    }

    TForm1 form;
    // The save's one box, the older file byte for byte, and nothing left beside it.
    void expectRefusedAndKept(const SmallDisk& disk, const QString& name, const QByteArray& older)
    {
        // A failed ASSERT leaves only this helper. The calling test goes on with its next line.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].kind, MessageKind::Error);
        EXPECT_EQ(messages[0].text, "Cannot create file " + name + ".");
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), older);
        // The whole folder listing is compared, so a temporary file left behind by the failed save
        // would show up as a third entry.
        EXPECT_EQ(disk.entries(),
                  (QStringList{QStringLiteral("filler"), QStringLiteral("tumbrik.txt")}));
    }

    std::vector<MessageRequest> messages;
};

// The two escapes are single Windows-1250 bytes; in UTF-8 each letter would take two. A hex escape
// runs on through any hex digits, so a letter from a to f must not directly follow one.
const QByteArray Title = "Z\xE1znam tah\xF9 hry Tumbrik";

TEST_F(RecordTest, RecordingIsOffAtStartAndSavingWritesAnEmptyFile)
{
    EXPECT_FALSE(partsOf(form).Zaznam1->isChecked());
    partsOf(form).Novhra1->trigger();
    put("tumbrik.txt", "old contents\r\n");
    save("tumbrik.txt");
    EXPECT_EQ(contents("tumbrik.txt"), QByteArray()) << "replaced without a question";
    EXPECT_TRUE(messages.empty());
}

TEST_F(RecordTest, NewGameWritesTheHeaderInWindows1250)
{
    // The choices come before Novhra1, since the header is made when the new game starts.
    partsOf(form).N10x10->trigger();
    partsOf(form).clvspc->trigger();
    partsOf(form).PcStart->trigger();
    partsOf(form).Zaznam1->trigger();
    partsOf(form).Novhra1->trigger();
    save("tumbrik.txt");

    // Splitting at LF leaves the CR on each piece, and the LF that ends the eighth line yields an
    // empty ninth piece.
    const QList<QByteArray> lines = contents("tumbrik.txt").split('\n');
    ASSERT_EQ(lines.size(), 9) << "eight lines, each ended by CR LF";
    EXPECT_EQ(lines[0], Title + '\r');
    EXPECT_TRUE(lines[1].startsWith("; "));
    EXPECT_EQ(lines[2], "10\r");
    EXPECT_EQ(lines[3], "1\r");
    EXPECT_EQ(lines[4], "1\r");
    EXPECT_EQ(lines[5], "2\r");
    EXPECT_EQ(lines[8], "");
}

TEST_F(RecordTest, CheckMarkCountsOnlyAtTheNextNewGame)
{
    partsOf(form).Zaznam1->trigger();
    save("before.txt");
    EXPECT_EQ(contents("before.txt"), QByteArray()) << "nothing until the next new game";

    partsOf(form).Novhra1->trigger();
    ASSERT_EQ(record().size(), 8u);
    const Lines header = record();
    // This second trigger switches recording off again. A header written for the following game
    // would carry the size 12, and the comparison would reveal it.
    partsOf(form).Zaznam1->trigger();
    partsOf(form).N12x12->trigger();
    partsOf(form).Novhra1->trigger();
    EXPECT_EQ(record(), header) << "recording off keeps the earlier header";
}

TEST_F(RecordTest, LoadingThenSavingGivesTheSameLinesEndedByCrLf)
{
    // LF, CR and CR LF each end a line, a blank line is kept, and a NUL drops the rest of its
    // line, so "last\0ignored" becomes "last". The final CR LF adds no empty line after it.
    put("in.txt", raw("first\nsecond\rthird\r\n\xE8\xF8\xFD\n\nlast\0ignored\r\n"));
    load("in.txt");
    EXPECT_EQ(record(), (Lines{"first", "second", "third", "\xE8\xF8\xFD", "", "last"}));
    save("out.txt");
    EXPECT_EQ(contents("out.txt"),
              QByteArray("first\r\nsecond\r\nthird\r\n\xE8\xF8\xFD\r\n\r\nlast\r\n"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(RecordTest, LoadingChangesNothingButTheList)
{
    partsOf(form).Zaznam1->trigger();
    partsOf(form).Novhra1->trigger();
    // Press and release fall on the same point, (105, 55). The assertion below makes sure this
    // counted as a move, so the board compared later is not simply that of a fresh game.
    form.Image1MouseDown(Qt::LeftButton, QPoint(4 * 25 + 5, 2 * 25 + 5));
    form.Image1MouseUp(Qt::LeftButton, QPoint(4 * 25 + 5, 2 * 25 + 5));
    ASSERT_EQ(form.game().CurrentPlayer, 2) << "a move was made";
    const std::vector<Cell> board = cells();
    const std::uint8_t player = form.game().CurrentPlayer;
    put("in.txt", "anything\r\n");
    load("in.txt");
    EXPECT_EQ(record(), Lines{"anything"});
    EXPECT_EQ(cells(), board);
    EXPECT_EQ(form.game().CurrentPlayer, player);
    EXPECT_TRUE(form.game().Recording);
    EXPECT_TRUE(partsOf(form).Zaznam1->isChecked());
}

TEST_F(RecordTest, LoadingAnEmptyFileEmptiesTheList)
{
    // Seeded first, as a list that was empty from the start would pass even if loading did
    // nothing.
    record() = {"a", "b"};
    put("empty.txt", QByteArray());
    load("empty.txt");
    EXPECT_TRUE(record().empty());
}

TEST_F(RecordTest, FileThatCannotBeOpenedShowsTheErrorAndKeepsTheList)
{
    record() = {"kept"};
    load("missing.txt");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Error);
    EXPECT_EQ(messages[0].text, "Cannot open file " + path("missing.txt") + ".");
    EXPECT_EQ(record(), Lines{"kept"});
}

TEST_F(RecordTest, FileOverTheLimitIsRefusedAndKeepsTheList)
{
    record() = {"kept"};
    {
        QFile file(path("big.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // That is 16,777,217 bytes, one more than 16 MiB. The surrounding block closes the file
        // before it is loaded.
        ASSERT_TRUE(file.resize(16 * 1024 * 1024 + 1));
    }
    load("big.txt");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("16 MiB")))
        << messages[0].text.toStdString();
    EXPECT_EQ(record(), Lines{"kept"});
}

TEST_F(RecordTest, FileThatCannotBeCreatedShowsTheError)
{
    record() = {"kept"};
    save("no/such/folder/tumbrik.txt");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Cannot create file " + path("no/such/folder/tumbrik.txt") + ".");
    EXPECT_EQ(record(), Lines{"kept"});
}

TEST_F(RecordTest, FullDiskShowsTheErrorAndKeepsTheOlderRecord)
{
    SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNot().toStdString();
    const QByteArray older = Title + "\r\n; older\r\n8\r\n0\r\n1\r\n1\r\n1\r\n1\r\n";
    ASSERT_TRUE(disk.put(QStringLiteral("tumbrik.txt"), older));
    // Filling comes after the older record is stored, which needs room itself.
    ASSERT_TRUE(disk.fill());
    partsOf(form).Zaznam1->trigger();
    partsOf(form).Novhra1->trigger();
    ASSERT_EQ(record().size(), 8u);
    const Lines header = record();

    // The save() helper would resolve the name with the fixture's own path(), so the dialog is
    // answered here with the path on the small disk.
    const QString name = disk.path(QStringLiteral("tumbrik.txt"));
    TFileDialog::presetAnswer(name);
    partsOf(form).Uloitzznam1->trigger();

    expectRefusedAndKept(disk, name, older);
    EXPECT_EQ(record(), header);
}

// With no new file allowed beside it, the record is written into the old file,
// and only once the room for it is sure.
TEST_F(RecordTest, FullDiskInAClosedFolderShowsTheErrorAndKeepsTheOlderRecord)
{
    SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNot().toStdString();
    const QString name = disk.path(QStringLiteral("tumbrik.txt"));
    const QByteArray older = Title + "\r\n; older\r\n8\r\n0\r\n1\r\n1\r\n1\r\n1\r\n";
    ASSERT_TRUE(disk.put(QStringLiteral("tumbrik.txt"), older));
    // The file itself stays writable, so that only the folder stands in the way of creating
    // another one.
    ASSERT_EQ(::chmod(QFile::encodeName(name).constData(), 0666), 0);
    ASSERT_TRUE(disk.fill());
    record() = Lines{};
    // With CR LF this is 1000 lines of 47 bytes, 47,000 in all, against 52 in the older record. A
    // short record might still fit in the space the old file already occupies.
    for (int i = 0; i < 1000; ++i)
        record().push_back("a line longer than the room the disk has left");

    {
        // The folder is closed for the save alone. The guard ends with this block, before the
        // checks open the file and list the folder.
        const ClosedFolder closed(disk.path(QString()));
        TFileDialog::presetAnswer(name);
        partsOf(form).Uloitzznam1->trigger();
    }

    expectRefusedAndKept(disk, name, older);
}

TEST_F(RecordTest, CancelDoesNothing)
{
    record() = {"kept"};
    put("tumbrik.txt", "old\r\n");
    // An empty optional is the cancelled dialog, and this one preset answers both the save and the
    // load.
    TFileDialog::presetAnswer(std::nullopt);
    partsOf(form).Uloitzznam1->trigger();
    partsOf(form).Nastzznam1->trigger();
    EXPECT_EQ(contents("tumbrik.txt"), QByteArray("old\r\n"));
    EXPECT_EQ(record(), Lines{"kept"});
    EXPECT_TRUE(messages.empty());
}

TEST_F(RecordTest, DialogsOfferTheirFilterAndTheLastChosenName)
{
    // Holds copies, because the dialog is only lent to the handler for the length of the call.
    struct Seen {
        TFileDialog::Mode mode;
        QString filter, defaultExt, offered;
    };
    std::vector<Seen> seen;
    TFileDialog::setHandler([&](const TFileDialog& d) -> std::optional<QString> {
        seen.push_back({d.mode(), d.Filter, d.DefaultExt, d.FileName});
        return path("saved");
    });
    // Two saves and then a load: the second save shows that the name is remembered, the load that
    // it is not shared between the dialogs.
    partsOf(form).Uloitzznam1->trigger();
    partsOf(form).Uloitzznam1->trigger();
    partsOf(form).Nastzznam1->trigger();
    ASSERT_EQ(seen.size(), 3u);
    for (const Seen& s : seen) {
        EXPECT_EQ(s.filter, QStringLiteral("Textový soubor|tumbrik*.txt"));
        EXPECT_EQ(s.defaultExt, QString());
    }
    EXPECT_EQ(seen[0].mode, TFileDialog::Mode::Save);
    EXPECT_EQ(seen[0].offered, QString()) << "no name the first time";
    EXPECT_EQ(seen[1].offered, path("saved"));
    EXPECT_EQ(seen[2].mode, TFileDialog::Mode::Open);
    EXPECT_EQ(seen[2].offered, QString()) << "each dialog keeps its own name";
    EXPECT_EQ(contents("saved"), QByteArray()) << "the name is used as typed, no extension added";
}

// The record is a data format: its lines are Czech in every language, so the
// English program writes the very same file, and loads it back byte for byte.
class RecordInEveryLanguage : public testing::Test, protected TempFiles {
protected:
    // These tests install no message handler, so only the dialog's has to be reset.
    ~RecordInEveryLanguage() override { TFileDialog::setHandler({}); }

    // Saves a fresh header, loads it back and saves it again under a second name. The second file
    // is thus written from the loaded lines, and comparing the two checks the round trip.
    QByteArray recordedIn(Language language)
    {
        // Declared before the form, so the language is in place when the form is built and
        // outlasts it, locals being destroyed in reverse order.
        const InstalledLanguage installed(language);
        TForm1 form;
        const QString name = QStringLiteral("%1.txt").arg(QString::fromLatin1(nameOf(language)));
        partsOf(form).N12x12->trigger();
        partsOf(form).pcvspc->trigger();
        partsOf(form).nejvy1->trigger();
        partsOf(form).Zaznam1->trigger();
        partsOf(form).Novhra1->trigger();
        TFileDialog::presetAnswer(path(name));
        partsOf(form).Uloitzznam1->trigger();
        partsOf(form).Nastzznam1->trigger();
        TFileDialog::presetAnswer(path(QStringLiteral("again-") + name));
        partsOf(form).Uloitzznam1->trigger();
        EXPECT_EQ(contents(QStringLiteral("again-") + name), contents(name));
        return contents(name);
    }
};

TEST_F(RecordInEveryLanguage, IsTheSameFile)
{
    const QByteArray czech = recordedIn(Language::Czech);
    const QByteArray english = recordedIn(Language::English);
    // Equality alone would also hold if both files had the same wrong title, so the Czech bytes
    // are checked on their own.
    EXPECT_TRUE(czech.startsWith(Title + "\r\n")) << czech.toStdString();
    EXPECT_EQ(czech.count('\n'), 8);
    EXPECT_EQ(english.toStdString(), czech.toStdString());
}
} // namespace
