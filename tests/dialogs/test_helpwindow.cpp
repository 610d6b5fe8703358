// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "centred.h"
#include "common/gauge.h"
#include "common/messages.h"
#include "dialogs/helpview.h"
#include "dialogs/helpwindow.h"
#include "formparts.h"
#include "inlanguage.h"
#include "pipewatchdog.h"

namespace {
// Truncating lets a test replace a page it wrote earlier. A failed ASSERT leaves just this helper:
// the test is marked as failed, but the caller carries on.
void writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    file.write(text);
}

// The title goes into both the title element and the first paragraph, so a page can be recognised
// by either. The body is inserted as raw HTML. Both values are filled in by one arg() call, so a
// percent sequence inside the title or body is not taken for a placeholder.
QByteArray page(const QString& title, const QString& body = {})
{
    return QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" "
                          "content=\"text/html; charset=utf-8\"><title>%1</title></head>"
                          "<body><p>%1</p>%2</body></html>")
        .arg(title, body)
        .toUtf8();
}

QString programDir()
{
    return QCoreApplication::applicationDirPath();
}

// The help viewer pointed at a page directory of our own, so a test decides
// which pages exist; the outside directory holds pages no link may reach.
class HelpWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("pages/sub")));
        pages = root.filePath(QStringLiteral("pages"));
        writeFile(pages + "/help.htm", page(QStringLiteral("Úvod")));
        writeFile(pages + "/pravidla.htm", page(QStringLiteral("Pravidla")));
        writeFile(pages + "/sub/inner.htm", page(QStringLiteral("Vnořená")));
        writeFile(pages + "/notes.txt", "poznámky");
        writeFile(root.filePath(QStringLiteral("outside.htm")), page(QStringLiteral("Venku")));
        // By its name this page lies beside the others, but it resolves to a file outside the page
        // directory. The symlink_leading_out case clicks it.
        QFile::link(root.filePath(QStringLiteral("outside.htm")), pages + "/link.htm");
        // The form is a member and was built before SetUp, so the view has to be redirected here
        // before a test calls Go.
        view()->setPageDirectory(pages);
    }

    // The opener is static and outlives the form, while tests install lambdas that refer to their
    // own locals. Clearing it keeps such a lambda from reaching the next test.
    void TearDown() override { HelpView::setExternalOpener({}); }

    HelpView* view() { return partsOf(form).WebBrowser1; }
    QScrollBar* scrollBar() { return view()->verticalScrollBar(); }

    // Puts the link on the start page and clicks it as a user would.
    void clickLink(const QString& href)
    {
        // Overwrites the start page from SetUp, so the Go below has to read the file again for the
        // link to appear.
        writeFile(pages + "/help.htm",
                  page(QStringLiteral("Úvod"),
                       QStringLiteral("<p>text <a href=\"%1\">odkaz</a></p>").arg(href)));
        form.show();
        form.Go(QStringLiteral("help.htm"));
        const QTextCursor found = view()->document()->find(QStringLiteral("odkaz"));
        ASSERT_FALSE(found.isNull());
        QTextCursor inside(view()->document());
        // Two characters into "odkaz", between 'd' and 'k', so the click lands well inside the
        // link rather than on its edge.
        inside.setPosition(found.selectionStart() + 2);
        const QPoint at = view()->cursorRect(inside).center();
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, at);
    }
    // Dropping the fragment lets a jump within a page compare equal to the plain file path:
    // help.htm#konec gives the path of help.htm.
    QString shownPath() { return view()->source().adjusted(QUrl::RemoveFragment).toLocalFile(); }
    QString title() { return view()->documentTitle(); }

    QTemporaryDir root;
    QString pages;
    // Declared after root so that it is destroyed first, while the page directory still exists.
    TForm5 form;
};

TEST(HelpWindow, WindowIsTheResizableHelpCaption)
{
    TForm5 form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Nápověda"));
    EXPECT_EQ(form.size(), QSize(503, 370));
    // A fixed window would have equal limits, as the about box does.
    EXPECT_NE(form.minimumSize(), form.maximumSize());
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    form.show();
    form.resize(700, 500);
    EXPECT_EQ(partsOf(form).WebBrowser1->size(), QSize(700, 500)) << "the view follows the window";
}

TEST(HelpWindow, CentredWhenFirstShownThenKeepsItsPlace)
{
    TForm5 form;
    form.show();
    EXPECT_EQ(form.pos(), centredOnPrimary(form));
    // The first showing centres the window; a later one must leave it where the user put it, here
    // at (12, 34).
    form.move(12, 34);
    form.hide();
    form.show();
    EXPECT_EQ(form.pos(), QPoint(12, 34));
}

// The program's own pages, in each language: the Czech ones beside the
// program, the English ones in its folder "en".
struct PageLanguage {
    Language language;
    const char* folder; // inside the program's directory
    const char* lang;   // the pages' lang attribute
    const char* helpTitle;
    const char* rulesTitle;
};

// GoogleTest finds this by argument lookup and prints the language in failure messages instead of
// the bytes of the struct.
void PrintTo(const PageLanguage& c, std::ostream* os)
{
    *os << c.language;
}

// The order matters: TranslatedPage takes entry 0 as the Czech original and entry 1 as the English
// translation.
const PageLanguage PageLanguages[] = {
    {Language::Czech, "", "cs", "Tumbrik – nápověda", "Tumbrik – pravidla hry"},
    {Language::English, "/en", "en", "Tumbrik – help", "Tumbrik – game rules"},
};

const char* const ProgramPages[] = {"help.htm", "pravidla.htm", "odkazy.htm"};

// The folder brings its own leading slash, so an empty one adds nothing: help.htm becomes
// "<dir>/help.htm" for Czech and "<dir>/en/help.htm" for English.
QString pagePath(const PageLanguage& c, const QString& page)
{
    return programDir() + QString::fromLatin1(c.folder) + QLatin1Char('/') + page;
}

QString pageText(const QString& path)
{
    QFile file(path);
    // ASSERT works only in functions returning void, so this records the failure and goes on; the
    // caller then gets an empty string.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
    return QString::fromUtf8(file.readAll());
}

// Everything the regular expression's first group matches, in order.
QStringList allOf(const QString& pattern, const QString& text)
{
    QStringList found;
    for (auto m = QRegularExpression(pattern).globalMatch(text); m.hasNext();)
        found << m.next().captured(1);
    return found;
}

// SetUp constructs the language object and TearDown destroys it, so it is in place before a test
// body creates its TForm5. The optional is what allows construction to wait until the parameter is
// read in SetUp.
class ProgramPagesTest : public testing::TestWithParam<PageLanguage> {
protected:
    void SetUp() override { language.emplace(GetParam().language); }
    void TearDown() override { language.reset(); }
    std::optional<InstalledLanguage> language;
};

TEST_P(ProgramPagesTest, CreationMovesTheStartupGaugeAndLoadsTheHelpPageOfTheLanguage)
{
    TGauge gauge;
    // The form reports its progress through this callback while it is being constructed. The gauge
    // is declared first, so it outlives the form that refers to it.
    TForm5 form(nullptr, [&gauge](int percent) { gauge.SetProgress(percent); });
    EXPECT_EQ(gauge.Progress(), 50);
    EXPECT_EQ(partsOf(form).WebBrowser1->source(),
              QUrl::fromLocalFile(pagePath(GetParam(), QStringLiteral("help.htm"))));
    EXPECT_EQ(partsOf(form).WebBrowser1->documentTitle(), QString::fromUtf8(GetParam().helpTitle));
}

TEST_P(ProgramPagesTest, ProgramDirectoryIsUsedWhateverTheWorkingDirectory)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    ASSERT_TRUE(QDir(elsewhere.path()).mkpath(QStringLiteral("en")));
    // Decoys with the same names as the real pages, for both languages. A lookup relative to the
    // working directory would open one of them and show the title "Cizí".
    for (const char* name : {"help.htm", "pravidla.htm", "en/help.htm", "en/pravidla.htm"})
        writeFile(elsewhere.filePath(QString::fromLatin1(name)), page(QStringLiteral("Cizí")));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    ASSERT_NE(QDir::currentPath(), programDir());

    TForm5 form;
    form.Go(QStringLiteral("pravidla.htm"));
    const QString shown = partsOf(form).WebBrowser1->documentTitle();
    const QUrl source = partsOf(form).WebBrowser1->source();
    // The working directory belongs to the whole process, so it is put back as soon as the title
    // and source are captured, and before the temporary directory is deleted.
    QDir::setCurrent(previous);

    EXPECT_EQ(source, QUrl::fromLocalFile(pagePath(GetParam(), QStringLiteral("pravidla.htm"))));
    EXPECT_EQ(shown, QString::fromUtf8(GetParam().rulesTitle));
}

TEST_P(ProgramPagesTest, AreCopiedBesideTheProgram)
{
    for (const char* name : ProgramPages) {
        TForm5 form;
        form.Go(QString::fromLatin1(name));
        const QString title = partsOf(form).WebBrowser1->documentTitle();
        // The three pages share this start of the title in both languages, so it shows that a page
        // of the program was loaded.
        EXPECT_TRUE(title.startsWith(QStringLiteral("Tumbrik")))
            << name << ": " << qPrintable(title);
        // The lang attribute is checked in the file itself, which also proves that the file is in
        // the folder of that language.
        const QString html = pageText(pagePath(GetParam(), QString::fromLatin1(name)));
        EXPECT_TRUE(html.contains(
            QStringLiteral("<html lang=\"%1\">").arg(QString::fromLatin1(GetParam().lang))))
            << name;
    }
}

// Every link between the pages leads to a page of the same language and to an
// anchor that page has.
TEST_P(ProgramPagesTest, LinksBetweenThePagesReachTheirAnchors)
{
    for (const char* name : ProgramPages) {
        const QString html = pageText(pagePath(GetParam(), QString::fromLatin1(name)));
        for (const QString& href : allOf(QStringLiteral("<a href=\"([^\"]*)\""), html)) {
            // Web addresses are skipped, so the test needs no network.
            if (href.startsWith(QLatin1String("https://"))) continue;
            // "pravidla.htm#urovne" splits into the page "pravidla.htm" and the anchor "urovne".
            // "#urovne" alone gives an empty page, which stands for the page being read, and a
            // link without '#' gives an empty anchor.
            const QString target = href.section(QLatin1Char('#'), 0, 0);
            const QString anchor = href.section(QLatin1Char('#'), 1);
            const QString targetPage = target.isEmpty() ? QString::fromLatin1(name) : target;
            // Adds the page and the link to any failure reported in this pass of the loop, since
            // the checks below don't name them.
            SCOPED_TRACE(std::string(name) + " -> " + href.toStdString());
            ASSERT_TRUE(QFile::exists(pagePath(GetParam(), targetPage)));
            if (!anchor.isEmpty()) {
                const QString targetHtml = pageText(pagePath(GetParam(), targetPage));
                EXPECT_TRUE(targetHtml.contains(QStringLiteral("<a name=\"%1\">").arg(anchor)));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ProgramPagesTest, testing::ValuesIn(PageLanguages),
                         [](const testing::TestParamInfo<PageLanguage>& row) {
                             // The suffix becomes part of the test's name, so it must be unique
                             // and made of letters, digits or underscores.
                             return std::string(nameOf(row.param.language));
                         });

// The English pages are the Czech ones translated: the same elements in the
// same order, the same anchors and the same links, and no Czech left.
class TranslatedPage : public testing::TestWithParam<const char*> {};

TEST_P(TranslatedPage, HasTheStructureAnchorsAndLinksOfTheCzechPage)
{
    const QString czech = pageText(pagePath(PageLanguages[0], QString::fromLatin1(GetParam())));
    const QString english = pageText(pagePath(PageLanguages[1], QString::fromLatin1(GetParam())));
    // Captures the element name with the slash of a closing tag and ignores attributes: <p
    // class="x"> gives "p" and </p> gives "/p". Translated attribute values therefore don't count
    // as a difference in structure.
    const QString tags = QStringLiteral("<(/?[a-zA-Z0-9]+)");
    const QString anchors = QStringLiteral("<a name=\"([^\"]*)\"");
    const QString links = QStringLiteral("<a href=\"([^\"]*)\"");
    // Two empty lists would compare equal, so this makes sure the pattern really found tags before
    // the lists are compared. The check for links below does the same.
    EXPECT_GT(allOf(tags, czech).size(), 20);
    EXPECT_EQ(allOf(tags, english), allOf(tags, czech));
    EXPECT_EQ(allOf(anchors, english), allOf(anchors, czech));
    EXPECT_FALSE(allOf(links, czech).isEmpty());
    EXPECT_EQ(allOf(links, english), allOf(links, czech));
    // Besides the accented letters, the list ends with the low opening quotation mark used in
    // Czech.
    for (const QChar c : QStringLiteral("áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ„"))
        EXPECT_FALSE(english.contains(c)) << QString(c).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Pages, TranslatedPage, testing::ValuesIn(ProgramPages),
    [](const testing::TestParamInfo<const char*>& row) {
        // Cuts the name at the first dot, "help.htm" to "help", because a dot is not allowed in a
        // test name.
        return QString::fromLatin1(row.param).section(QLatin1Char('.'), 0, 0).toStdString();
    });

TEST_F(HelpWindowTest, SecondGoShowsItsOwnPage)
{
    form.Go(QStringLiteral("help.htm"));
    form.Go(QStringLiteral("pravidla.htm"));
    EXPECT_EQ(shownPath(), pages + "/pravidla.htm");
    EXPECT_EQ(title(), QStringLiteral("Pravidla"));
    form.Go(QStringLiteral("help.htm"));
    EXPECT_EQ(title(), QStringLiteral("Úvod"));
}

TEST_F(HelpWindowTest, GoReadsThePageAgainEvenWhenItIsShown)
{
    form.Go(QStringLiteral("help.htm"));
    // The address stays the same and only the file changes, so a view that skipped reloading its
    // current source would still show "Úvod".
    writeFile(pages + "/help.htm", page(QStringLiteral("Změněno")));
    form.Go(QStringLiteral("help.htm"));
    EXPECT_EQ(title(), QStringLiteral("Změněno"));
}

TEST_F(HelpWindowTest, GoAfterTheUserJumpedToAnAnchorShowsThePageFromItsTop)
{
    form.Go(QStringLiteral("help.htm"));
    // A bare fragment is resolved against the current page, as when the user clicks a link within
    // it. The ASSERT confirms the fragment was recorded, so that the later check for an empty one
    // means something.
    view()->setSource(QUrl(QStringLiteral("#dole")));
    ASSERT_EQ(view()->source().fragment(), QStringLiteral("dole"));
    form.Go(QStringLiteral("help.htm"));
    EXPECT_TRUE(view()->source().fragment().isEmpty());
    EXPECT_EQ(shownPath(), pages + "/help.htm");
}

TEST_F(HelpWindowTest, MissingPageIsReportedInsideTheViewAndTheWindowOpens)
{
    // SetUp writes no odkazy.htm, so this page is missing from the test's directory.
    form.Go(QStringLiteral("odkazy.htm"));
    const QString text = view()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("odkazy.htm"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("nepodařilo otevřít"))) << qPrintable(text);
    form.show();
    EXPECT_TRUE(form.isVisible());

    form.Go(QStringLiteral("help.htm"));
    EXPECT_EQ(title(), QStringLiteral("Úvod")) << "the next Go is not stuck on the message";
    // Asks for the missing page a second time, to show that its message comes back after a good
    // page was shown in between.
    form.Go(QStringLiteral("odkazy.htm"));
    EXPECT_TRUE(view()->toPlainText().contains(QStringLiteral("odkazy.htm")));
}

// A named pipe where a page, a picture or a linked page should be: reading it
// would wait for a writer, and the window with it.
TEST_F(HelpWindowTest, NamedPipeIsReportedInsideTheViewWithoutWaiting)
{
    // The pipes cover three ways in: a page opened by Go, a linked page, and a picture inside a
    // page. Where pipes can't be made the test is skipped, not failed.
    for (const char* name : {"odkazy.htm", "roura.htm", "obrazek.png"})
        if (!makeNamedPipe(pages + "/" + name)) GTEST_SKIP() << "no named pipe here";
    writeFile(pages + "/help.htm",
              page(QStringLiteral("Úvod"), QStringLiteral("<img src=\"obrazek.png\">"
                                                          "<a href=\"roura.htm\">odkaz</a>")));
    // Declared outside the block so that the checks can run after the watchdogs are gone.
    QString missing, linked;
    QString start;
    bool released = false;
    {
        // Inside this block the name page means the watchdog and hides the helper function page(),
        // so the start page has to be written before it.
        const PipeWatchdog page(pages + "/odkazy.htm");
        const PipeWatchdog link(pages + "/roura.htm");
        const PipeWatchdog picture(pages + "/obrazek.png");
        form.Go(QStringLiteral("odkazy.htm"));
        missing = view()->toPlainText();
        form.Go(QStringLiteral("help.htm"));
        start = title();
        view()->setSource(QUrl(QStringLiteral("roura.htm")));
        linked = view()->toPlainText();
        form.show();
        // Read while the watchdogs still exist, and after show(), so that loading set off by
        // showing the window counts too.
        released = page.released() || link.released() || picture.released();
    }
    EXPECT_FALSE(released) << "the view waited for a writer";
    EXPECT_TRUE(missing.contains(QStringLiteral("odkazy.htm"))) << qPrintable(missing);
    EXPECT_TRUE(missing.contains(QStringLiteral("nepodařilo otevřít"))) << qPrintable(missing);
    EXPECT_EQ(start, QStringLiteral("Úvod"));
    EXPECT_TRUE(linked.contains(QStringLiteral("roura.htm"))) << qPrintable(linked);
    EXPECT_TRUE(form.isVisible());
}

// Followed means the view moves to the target. External means the address goes to the opener and
// the page stays. Refused means neither happens.
enum class Outcome { Followed, External, Refused };

struct LinkCase {
    const char* name;
    // May contain $ROOT, since the table is built before the temporary directory exists; the test
    // puts the real path in.
    QString href;
    Outcome outcome;
    QString target; // the page shown, or the web address handed on
};

std::ostream& operator<<(std::ostream& out, const LinkCase& c)
{
    return out << c.name;
}

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class HelpLinkTest : public HelpWindowTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(HelpLinkTest, LinkPolicy)
{
    const LinkCase c = GetParam();
    QList<QUrl> opened;
    // Has to be installed before the click. It records the address instead of starting a browser,
    // and returning true reports that the link was opened.
    HelpView::setExternalOpener([&](const QUrl& url) {
        opened.append(url);
        return true;
    });
    QString href = c.href;
    href.replace(QStringLiteral("$ROOT"), root.path());
    clickLink(href);

    switch (c.outcome) {
    case Outcome::Followed:
        // A missing page counts as followed too: the source moves to its path and the view shows a
        // message there.
        EXPECT_EQ(shownPath(), pages + c.target);
        EXPECT_TRUE(opened.isEmpty());
        break;
    case Outcome::External:
        EXPECT_EQ(shownPath(), pages + "/help.htm");
        // ASSERT, because first() must not be called on an empty list.
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened.first(), QUrl(c.target));
        break;
    case Outcome::Refused:
        EXPECT_EQ(shownPath(), pages + "/help.htm");
        // The title shows that the page's content is still there as well as its address.
        EXPECT_EQ(title(), QStringLiteral("Úvod"));
        EXPECT_TRUE(opened.isEmpty());
        break;
    }
}

// The refused targets outside.htm, link.htm and notes.txt are set up by the fixture, so a refusal
// there can't be put down to a missing file. chybi.htm does not exist but lies within the page
// directory, so it is followed.
INSTANTIATE_TEST_SUITE_P(
    Links, HelpLinkTest,
    ::testing::Values(
        LinkCase{"page_beside", "pravidla.htm", Outcome::Followed, "/pravidla.htm"},
        LinkCase{"page_in_subdirectory", "sub/inner.htm", Outcome::Followed, "/sub/inner.htm"},
        LinkCase{"anchor_on_same_page", "#konec", Outcome::Followed, "/help.htm"},
        LinkCase{"missing_page_beside", "chybi.htm", Outcome::Followed, "/chybi.htm"},
        LinkCase{"http", "http://example.org/a", Outcome::External, "http://example.org/a"},
        LinkCase{"https", "https://example.org/b?c=1", Outcome::External,
                 "https://example.org/b?c=1"},
        LinkCase{"parent_directory", "../outside.htm", Outcome::Refused, {}},
        LinkCase{"absolute_path", "$ROOT/outside.htm", Outcome::Refused, {}},
        LinkCase{"file_url", "file://$ROOT/outside.htm", Outcome::Refused, {}},
        LinkCase{"system_file", "file:///etc/hostname", Outcome::Refused, {}},
        LinkCase{"symlink_leading_out", "link.htm", Outcome::Refused, {}},
        LinkCase{"not_a_page", "notes.txt", Outcome::Refused, {}},
        LinkCase{"mail", "mailto:hrac@example.org", Outcome::Refused, {}},
        LinkCase{"ftp", "ftp://example.org/", Outcome::Refused, {}}),
    [](const ::testing::TestParamInfo<LinkCase>& row) { return std::string(row.param.name); });

TEST_F(HelpWindowTest, MissingPageReachedByALinkNamesThatPage)
{
    writeFile(pages + "/help.htm",
              page(QStringLiteral("Úvod"), QStringLiteral("<a href=\"chybi.htm\">odkaz</a>")));
    form.Go(QStringLiteral("help.htm"));
    // Sets the relative address directly, as following the link would, so no mouse click or
    // visible window is needed.
    view()->setSource(QUrl(QStringLiteral("chybi.htm")));
    EXPECT_TRUE(view()->toPlainText().contains(QStringLiteral("chybi.htm")));
}
TEST_F(HelpWindowTest, WebLinkWithoutABrowserIsReportedInCzech)
{
    std::vector<MessageRequest> boxes;
    Messages::setHandler([&](const MessageRequest& r) { boxes.push_back(r); });
    // Returning false stands for a system that could not open the address.
    HelpView::setExternalOpener([](const QUrl&) { return false; });
    clickLink(QStringLiteral("https://example.org/reversi"));
    // Removed before the checks: a failing ASSERT returns at once and would leave a handler that
    // refers to the destroyed vector. A failed ASSERT inside clickLink returns only from
    // clickLink, so this line is still reached.
    Messages::setHandler({});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, MessageKind::Warning);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Tumbrik V.1.0"));
    EXPECT_EQ(boxes[0].text, QStringLiteral("Odkaz https://example.org/reversi nelze otevřít: není "
                                            "k dispozici žádný webový prohlížeč."));
    EXPECT_EQ(shownPath(), pages + "/help.htm") << "the page stays";
}

// How the user left the page that the next menu command opens again.
struct LeftAt {
    const char* name;
    // Brings the view to a place below the top of pravidla.htm; the test starts it from help.htm.
    std::function<void(HelpView&)> leave;
};

void PrintTo(const LeftAt& c, std::ostream* os)
{
    *os << c.name;
}

class PageFromItsTop : public HelpWindowTest, public ::testing::WithParamInterface<LeftAt> {};

TEST_P(PageFromItsTop, MenuCommandShowsThePageFromItsTop)
{
    QString rules = QStringLiteral("<h1>Pravidla</h1>");
    // Enough paragraphs to make the page far taller than the window, so that both the anchor at
    // its end and the bottom of the scroll range lie well below the top.
    for (int i = 0; i < 200; ++i)
        rules += QStringLiteral("<p>Odstavec %1</p>").arg(i);
    rules += QStringLiteral("<h2><a name=\"urovne\">Úrovně</a></h2><p>konec</p>");
    writeFile(pages + "/pravidla.htm", page(QStringLiteral("Pravidla"), rules));
    form.show();
    // Waits until the window is really on screen, so the page is laid out at its true size before
    // the scroll position is relied on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.Go(QStringLiteral("help.htm"));
    GetParam().leave(*view());
    // Without this a view that had stayed at the top would pass the final check for 0.
    ASSERT_GT(scrollBar()->value(), 0) << "the view was further down";
    form.hide();

    form.Go(QStringLiteral("pravidla.htm"));
    form.show();
    // Lets queued events run first, so a late scroll back to the old place would be seen by the
    // check.
    QCoreApplication::processEvents();
    EXPECT_EQ(scrollBar()->value(), 0);
    EXPECT_TRUE(view()->source().fragment().isEmpty());
    EXPECT_EQ(shownPath(), pages + "/pravidla.htm");
}

// The cases differ in what the view remembers: a page and fragment loaded in one step, a fragment
// added to a page already open, and a plain scroll position with no fragment at all.
INSTANTIATE_TEST_SUITE_P(
    Left, PageFromItsTop,
    ::testing::Values(LeftAt{"AtAnAnchorReachedFromAnotherPage",
                             [](HelpView& v) {
                                 v.setSource(QUrl(QStringLiteral("pravidla.htm#urovne")));
                             }},
                      LeftAt{"AtAnAnchorOfThePage",
                             [](HelpView& v) {
                                 v.setSource(QUrl(QStringLiteral("pravidla.htm")));
                                 v.setSource(QUrl(QStringLiteral("#urovne")));
                             }},
                      LeftAt{"ScrolledDown",
                             [](HelpView& v) {
                                 v.setSource(QUrl(QStringLiteral("pravidla.htm")));
                                 v.verticalScrollBar()->setValue(v.verticalScrollBar()->maximum());
                             }}),
    [](const ::testing::TestParamInfo<LeftAt>& row) { return std::string(row.param.name); });

// Shows the viewer modally, runs what the user does there, and closes it.
void showModally(TForm5& form, std::function<void()> inside = {})
{
    // Queued before exec(), which blocks until the form closes. A failed ASSERT in the callback
    // leaves only the callback, so close() still runs and exec() returns.
    QTimer::singleShot(0, &form, [&form, inside] {
        if (inside) inside();
        form.close();
    });
    form.exec();
}

TEST(HelpWindow, RestoredAfterShowingsMaximisedComesBackToItsNormalSize)
{
    TForm5 form;
    // As the splash's link does, before the first showing.
    form.setWindowState(form.windowState() | Qt::WindowMaximized);
    // Two complete maximised showings come before the restore, so a normal size overwritten by the
    // maximised one on closing or reopening would show up below.
    showModally(form);
    showModally(form);
    QSize restored;
    QPoint place;
    showModally(form, [&] {
        EXPECT_TRUE(form.isMaximized());
        // Clears just the maximised bit and keeps the other state flags.
        form.setWindowState(form.windowState() & ~Qt::WindowMaximized);
        // Gives the window system time to apply the new state; the size and place read straight
        // away could still be the maximised ones.
        QTest::qWait(20);
        restored = form.size();
        place = form.pos();
    });
    EXPECT_EQ(restored, QSize(503, 370));
    // Allows a total offset of 40 pixels, adding both directions: 25 across and 10 down make 35
    // and pass, while 30 and 15 make 45 and fail.
    EXPECT_LE((place - centredOnPrimary(form)).manhattanLength(), 40) << "about the middle";
}

TEST(HelpWindow, RestoredAfterMaximisingKeepsTheSizeTheUserGaveIt)
{
    TForm5 form;
    QSize restored;
    // The size is changed in an ordinary showing, so it has to survive a close before the window
    // is maximised in the next one.
    showModally(form, [&] { form.resize(640, 420); });
    showModally(form, [&] {
        form.setWindowState(form.windowState() | Qt::WindowMaximized);
        QTest::qWait(20);
        // Proves that maximising changed the size; otherwise finding 640 by 420 at the end would
        // say nothing about restoring.
        ASSERT_NE(form.size(), QSize(640, 420));
    });
    showModally(form, [&] {
        form.setWindowState(form.windowState() & ~Qt::WindowMaximized);
        QTest::qWait(20);
        restored = form.size();
    });
    EXPECT_EQ(restored, QSize(640, 420));
}
} // namespace
