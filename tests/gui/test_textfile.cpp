/*
 * Checks how TextFile splits bytes into lines, reads files and writes them back. SplitLines is
 * tested alone on a table of cases; the other tests work on files in a temporary folder, putting
 * bytes in place, calling ReadLines or WriteLines and comparing the result. Lines read from a file
 * stay raw bytes, so a round trip involves no encoding, while a QStringList is converted to
 * Windows-1250 on writing. Failures come as std::runtime_error, and their whole text or parts of
 * it are compared.
 */
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/textfile.h"
#include "tempfiles.h"

using Lines = std::vector<std::string>;

namespace {
// The size is passed on because QByteArray would otherwise stop at the first NUL, and some cases
// have one inside the text.
QByteArray bytesOf(const char* text, std::size_t size)
{
    return QByteArray(text, qsizetype(size));
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The bytes are a std::string because that can hold a NUL.
struct SplitCase {
    const char* name;
    std::string bytes;
    Lines lines;
};

// GoogleTest prints a parameter with this operator, so a failure shows the case's name and not a
// dump of its bytes.
std::ostream& operator<<(std::ostream& out, const SplitCase& c)
{
    return out << c.name;
}

class SplitLines : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitLines, GivesTheLinesOfTheText)
{
    const SplitCase& c = GetParam();
    EXPECT_EQ(TextFile::SplitLines(bytesOf(c.bytes.data(), c.bytes.size())), c.lines);
}

using namespace std::string_literals;

// CR LF together is one line end, while a CR or LF on its own is one too. In EmptyLinesKept the
// ends are LF, LF, CR, CR, CR LF and CR LF, which gives six empty lines. Bytes after the last end
// form a line only if there are some, and a NUL ends the text wherever it stands. Literals with a
// NUL need the s suffix, as without it the string would be cut there.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLines,
    testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"OneLineWithoutEnd", "abc", {"abc"}},
                    SplitCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                    SplitCase{"LoneLf", "a\nb\n", {"a", "b"}},
                    SplitCase{"LoneCr", "a\rb\r", {"a", "b"}},
                    SplitCase{"LastLineWithoutEnd", "a\r\nb", {"a", "b"}},
                    SplitCase{"MixedEnds", "a\nb\rc\r\nd", {"a", "b", "c", "d"}},
                    SplitCase{"OnlyALineEnd", "\r\n", {""}},
                    SplitCase{"EmptyLinesKept", "\n\n\r\r\r\n\r\n", {"", "", "", "", "", ""}},
                    SplitCase{"LfCrIsTwoEnds", "a\n\rb", {"a", "", "b"}},
                    SplitCase{"CrCrLfIsTwoEnds", "a\r\r\nb", {"a", "", "b"}},
                    SplitCase{"NulEndsTheText", "a\r\nb\0c\r\nd"s, {"a", "b"}},
                    SplitCase{"NulAfterLineEnd", "a\r\n\0b"s, {"a"}},
                    SplitCase{"NulFirst", "\0abc"s, {}},
                    SplitCase{"NulBetweenCrAndLf", "a\r\0\nb"s, {"a"}},
                    SplitCase{"BytesAbove127Kept",
                              "Z\xE1znam tah\xF9\r\n\xFF\x80\x9E",
                              {"Z\xE1znam tah\xF9", "\xFF\x80\x9E"}},
                    SplitCase{"BlanksKept", "  a \t\r\n ", {"  a \t", " "}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

class TextFileTest : public testing::Test, protected TempFiles {
protected:
    // The message the standard error box would show for a call that fails.
    template <typename F> static std::string messageOf(F call)
    {
        // Only std::runtime_error is turned into text; an exception of another type goes on and
        // fails the test.
        try {
            call();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "(no error)";
    }
};

TEST_F(TextFileTest, EmptyListGivesAnEmptyFile)
{
    TextFile::WriteLines(path("tumbrik.txt"), Lines{});
    EXPECT_TRUE(QFile::exists(path("tumbrik.txt")));
    EXPECT_EQ(contents("tumbrik.txt"), QByteArray());
}

TEST_F(TextFileTest, EveryLineEndsWithCrLfAndBytesStayAsTheyAre)
{
    TextFile::WriteLines(path("tumbrik.txt"), Lines{"Z\xE1znam", "", "10", "\xFF"});
    // The empty line leaves just its CR LF, and the last line gets one as well.
    EXPECT_EQ(contents("tumbrik.txt"), QByteArray("Z\xE1znam\r\n\r\n10\r\n\xFF\r\n"));
}

TEST_F(TextFileTest, TextLinesAreWrittenInWindows1250)
{
    TextFile::WriteLines(path("report.txt"), QStringList{QStringLiteral("Úspěšnost: 50 %"),
                                                         QStringLiteral("Záznam tahů")});
    EXPECT_EQ(contents("report.txt"),
              QByteArray("\xDAsp\xEC\x9Anost: 50 %\r\nZ\xE1znam tah\xF9\r\n"));
}

TEST_F(TextFileTest, AnExistingFileIsReplacedWithoutTrace)
{
    // The old content is far longer than the new three bytes, so a write without truncation would
    // leave 997 bytes of x behind them.
    put("tumbrik.txt", QByteArray(1000, 'x'));
    TextFile::WriteLines(path("tumbrik.txt"), Lines{"a"});
    EXPECT_EQ(contents("tumbrik.txt"), QByteArray("a\r\n"));
}

TEST_F(TextFileTest, RoundTripOfMixedLineEndsBytesAbove127AndNul)
{
    put("in.txt", raw("one\ntwo\rthree\r\n\xE8\xF8\xFD\n\nlast\0after\r\n"));
    const Lines loaded = TextFile::ReadLines(path("in.txt"));
    // The two LFs in a row give the empty line, and the NUL drops "after" together with the line
    // end behind it.
    EXPECT_EQ(loaded, (Lines{"one", "two", "three", "\xE8\xF8\xFD", "", "last"}));

    TextFile::WriteLines(path("out.txt"), loaded);
    EXPECT_EQ(contents("out.txt"),
              QByteArray("one\r\ntwo\r\nthree\r\n\xE8\xF8\xFD\r\n\r\nlast\r\n"));
    // The first write has made all line ends CR LF, so reading again gives the same lines.
    EXPECT_EQ(TextFile::ReadLines(path("out.txt")), loaded);
}

TEST_F(TextFileTest, EmptyFileGivesNoLines)
{
    put("empty.txt", QByteArray());
    EXPECT_EQ(TextFile::ReadLines(path("empty.txt")), Lines{});
}

TEST_F(TextFileTest, MissingFileCannotBeOpened)
{
    const QString name = path("missing.txt");
    EXPECT_EQ(messageOf([&] { TextFile::ReadLines(name); }),
              "Cannot open file " + name.toStdString());
}

TEST_F(TextFileTest, FolderCannotBeOpenedAsAFile)
{
    EXPECT_EQ(messageOf([&] { TextFile::ReadLines(dir.path()); }),
              "Cannot open file " + dir.path().toStdString());
}

TEST_F(TextFileTest, FileWithoutReadPermissionCannotBeOpened)
{
    // Permission bits do not stop root from reading, so the expected failure would not come.
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    put("locked.txt", "a\r\n");
    QFile::setPermissions(path("locked.txt"), QFileDevice::WriteOwner);
    EXPECT_EQ(messageOf([&] { TextFile::ReadLines(path("locked.txt")); }),
              "Cannot open file " + path("locked.txt").toStdString());
}

TEST_F(TextFileTest, FileInAMissingFolderCannotBeCreated)
{
    const QString name = path("no/such/folder/tumbrik.txt");
    EXPECT_EQ(messageOf([&] { TextFile::WriteLines(name, Lines{"a"}); }),
              "Cannot create file " + name.toStdString());
    // WriteLines does not create the folders on the way to the file.
    EXPECT_FALSE(QFile::exists(name));
}

TEST_F(TextFileTest, FolderCannotBeCreatedAsAFile)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    EXPECT_EQ(messageOf([&] { TextFile::WriteLines(path("sub"), Lines{"a"}); }),
              "Cannot create file " + path("sub").toStdString());
    EXPECT_TRUE(QFileInfo(path("sub")).isDir());
}

TEST_F(TextFileTest, FileOverTheLimitIsRefusedWithoutReadingIt)
{
    {
        // The inner block closes the file before it is read. Resizing gives it a length one byte
        // over the limit without writing the content out here.
        QFile file(path("big.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(TextFile::MaxSize + 1));
    }
    const std::string message = messageOf([&] { TextFile::ReadLines(path("big.txt")); });
    EXPECT_NE(message.find("příliš velký"), std::string::npos) << message;
    EXPECT_NE(message.find("16 MiB"), std::string::npos) << message;
    EXPECT_NE(message.find(path("big.txt").toStdString()), std::string::npos) << message;
}

TEST_F(TextFileTest, FileOfExactlyTheLimitIsRead)
{
    QByteArray bytes(TextFile::MaxSize, 'a');
    // The line end counts towards the limit: the last two bytes are CR LF, so a limit of 16 MiB
    // leaves 16,777,214 letters in the single line.
    bytes[TextFile::MaxSize - 2] = '\r';
    bytes[TextFile::MaxSize - 1] = '\n';
    put("limit.txt", bytes);
    const Lines lines = TextFile::ReadLines(path("limit.txt"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), std::size_t(TextFile::MaxSize - 2));
}

TEST_F(TextFileTest, EndlessDeviceIsRefusedAtTheLimit)
{
    if (!QFile::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero";
    // The device reports no useful size and never ends, so a check of the size before reading
    // cannot refuse it; the limit has to hold while the bytes come in.
    const std::string message = messageOf([] { TextFile::ReadLines("/dev/zero"); });
    EXPECT_NE(message.find("16 MiB"), std::string::npos) << message;
}
} // namespace
