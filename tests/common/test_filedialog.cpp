// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>
#include <QByteArray>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>

#include "common/filedialog.h"

namespace {
class FileDialogTest : public testing::Test {
protected:
    // The handler is set for the whole class, and one set by a test holds references to that
    // test's locals, so it must not outlive the test. The tests of the real dialog also need it
    // gone.
    void TearDown() override { TFileDialog::setHandler({}); }
};

TEST_F(FileDialogTest, FilterPairsBecomeQtFilters)
{
    // The filter is a row of description and pattern pairs parted by bars; the pattern moves into
    // brackets behind its description.
    EXPECT_EQ(TFileDialog::qtFilter(QStringLiteral("Textový soubor|tumbrik*.txt")),
              QStringLiteral("Textový soubor (tumbrik*.txt)"));
    // Semicolons inside a pattern become spaces and pairs are joined by two semicolons, the form
    // QFileDialog expects.
    EXPECT_EQ(TFileDialog::qtFilter(QStringLiteral("Texty|*.txt;*.log|Vše|*.*")),
              QStringLiteral("Texty (*.txt *.log);;Vše (*.*)"));
    EXPECT_EQ(TFileDialog::qtFilter(QString()), QString());
}

TEST_F(FileDialogTest, ChosenNameIsKeptAndOfferedNextTime)
{
    QStringList offered;
    QStringList answers{QStringLiteral("/tmp/tumbrik1.txt"), QStringLiteral("/tmp/tumbrik2.txt")};
    // The handler answers in place of a dialog and sees FileName as it stands before the answer is
    // stored, which is what a user would be offered.
    TFileDialog::setHandler([&](const TFileDialog& dialog) -> std::optional<QString> {
        offered << dialog.FileName;
        return answers.takeFirst();
    });
    TFileDialog dialog(TFileDialog::Mode::Save);
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, QStringLiteral("/tmp/tumbrik1.txt"));
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, QStringLiteral("/tmp/tumbrik2.txt"));
    // Empty on the first run, then the first answer: the second answer is stored too late to be
    // offered.
    EXPECT_EQ(offered, (QStringList{QString(), QStringLiteral("/tmp/tumbrik1.txt")}));
}

TEST_F(FileDialogTest, CancelKeepsTheLastName)
{
    TFileDialog dialog(TFileDialog::Mode::Open);
    TFileDialog::presetAnswer(QStringLiteral("/tmp/tumbrik.txt"));
    ASSERT_TRUE(dialog.Execute());
    // An answer without a value stands for a cancelled dialog.
    TFileDialog::presetAnswer(std::nullopt);
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, QStringLiteral("/tmp/tumbrik.txt"));
}

// Runs the real dialog and, once it is up, hands it to check and then to finish.
void whenDialogOpens(const std::function<void(QFileDialog&)>& check)
{
    // Must be called before Execute(), which blocks in the modal dialog: the timer fires only once
    // that dialog's event loop runs. check is copied because this function has returned by then.
    QTimer::singleShot(0, [check] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        check(*dialog);
    });
}

TEST_F(FileDialogTest, SaveDialogAsksNothingBeforeOverwritingAndAddsNoExtension)
{
    QTemporaryDir dir;
    TFileDialog dialog(TFileDialog::Mode::Save);
    dialog.Filter = QStringLiteral("Textový soubor|tumbrik*.txt");
    dialog.FileName = dir.filePath("tumbrik-old.txt");
    whenDialogOpens([&](QFileDialog& d) {
        EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_TRUE(d.testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(d.defaultSuffix(), QString());
        EXPECT_EQ(d.nameFilters(), QStringList{QStringLiteral("Textový soubor (tumbrik*.txt)")});
        EXPECT_EQ(d.directory().absolutePath(), dir.path());
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Uložit jako"));
        // The name has no extension although the filter asks for .txt; it must come back from
        // Execute() just as it is.
        d.selectFile(dir.filePath("tumbrik-new"));
        // QFileDialog::accept() is protected but public in QDialog; the call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog&>(d).accept();
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, dir.filePath("tumbrik-new"));
}

TEST_F(FileDialogTest, OpenDialogTakesANameThatDoesNotExist)
{
    QTemporaryDir dir;
    TFileDialog dialog(TFileDialog::Mode::Open);
    dialog.FileName = dir.filePath("tumbrik.txt");
    whenDialogOpens([&](QFileDialog& d) {
        EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptOpen);
        // With ExistingFile, Qt would refuse to accept a name that is not there.
        EXPECT_EQ(d.fileMode(), QFileDialog::AnyFile);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Otevřít"));
        static_cast<QDialog&>(d).accept();
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, dir.filePath("tumbrik.txt"));
}

// Points HOME at a folder of the test's own while it lives.
class TemporaryHome {
public:
    // Both members are ready before the body runs, so saved_ holds the old HOME. The destructor
    // puts it back before dir removes the folder.
    TemporaryHome() : saved_(qgetenv("HOME")) { qputenv("HOME", dir.path().toLocal8Bit()); }
    ~TemporaryHome() { qputenv("HOME", saved_); }
    QTemporaryDir dir;

private:
    QByteArray saved_;
};

// Where the dialog looks when it opens: the documents folder once it exists,
// the home folder before; the last name's folder after a choice.
TEST_F(FileDialogTest, OpensInTheDocumentsFolderOrHomeFirstThenWhereTheUserChose)
{
    TemporaryHome home;
    QTemporaryDir elsewhere;
    const QString documents = home.dir.filePath("Documents");
    QStringList opened;
    // Picks the same file outside the home folder each time, so a later opening there can come
    // only from the remembered name.
    const auto record = [&](QFileDialog& d) {
        opened << d.directory().absolutePath();
        d.selectFile(elsewhere.filePath("tumbrik-1.txt"));
        static_cast<QDialog&>(d).accept();
    };
    for (const TFileDialog::Mode mode : {TFileDialog::Mode::Save, TFileDialog::Mode::Open}) {
        TFileDialog dialog(mode);
        whenDialogOpens(record);
        ASSERT_TRUE(dialog.Execute());
        ASSERT_TRUE(QDir().mkpath(documents));
        // A second dialog is needed because the first one already remembers a name and would open
        // in that name's folder.
        TFileDialog another(mode);
        whenDialogOpens(record);
        ASSERT_TRUE(another.Execute());
        whenDialogOpens(record);
        ASSERT_TRUE(another.Execute());
        // Without the documents folder the next mode starts from home again, and so does
        // firstFolder() at the end.
        ASSERT_TRUE(QDir(documents).removeRecursively());
    }
    const QStringList once{home.dir.path(), documents, elsewhere.path()};
    // Three openings for each of the two modes, in the order home, documents, chosen folder.
    EXPECT_EQ(opened, once + once);
    EXPECT_EQ(TFileDialog::firstFolder(), home.dir.path());
}

// Qt's dialog would save its history into QtProject.conf among the user's settings.
TEST_F(FileDialogTest, KeepsNoHistoryInTheUsersSettings)
{
    // The second place is where QStandardPaths puts settings in its test mode.
    QStringList places{QDir::home().filePath(".config/QtProject.conf"),
                       QDir::home().filePath(".qttest/config/QtProject.conf")};
    if (!qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"))
        places << qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/QtProject.conf");
    // A missing file reads as "(none)", so a file that is newly created shows as a difference just
    // as a changed one does.
    const auto contents = [&] {
        std::string found;
        for (const QString& place : places) {
            QFile file(place);
            found += place.toStdString() + ": " +
                     (file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "(none)") +
                     "\n";
        }
        return found;
    };
    const std::string before = contents();
    QTemporaryDir dir;
    {
        // The dialog is destroyed before the second reading, so anything written on its
        // destruction would show as well.
        TFileDialog dialog(TFileDialog::Mode::Save);
        whenDialogOpens([&](QFileDialog& d) {
            d.selectFile(dir.filePath("tumbrik-history.txt"));
            static_cast<QDialog&>(d).accept();
        });
        ASSERT_TRUE(dialog.Execute());
    }
    EXPECT_EQ(contents(), before);
}

TEST_F(FileDialogTest, RealDialogCancelled)
{
    TFileDialog dialog(TFileDialog::Mode::Open);
    whenDialogOpens([](QFileDialog& d) { static_cast<QDialog&>(d).reject(); });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, QString());
}
} // namespace
