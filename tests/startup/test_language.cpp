// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "boardfixture.h"
#include "common/filedialog.h"
#include "common/language.h"
#include "common/messages.h"
#include "dialogs/aboutbox.h"
#include "dialogs/helpview.h"
#include "dialogs/helpwindow.h"
#include "dialogs/namedialog.h"
#include "formparts.h"
#include "inlanguage.h"
#include "mainwindow/mainwindow.h"
#include "sound/soundplayer.h"
#include "startup/splashlogo.h"
#include "startup/splashwindow.h"
#include "startup/startup.h"
#include "testmode/testwindow.h"

namespace {
// The letters of Czech that English lacks, and the Czech words of the
// program's texts that are written without them.
const QString CzechLetters = QStringLiteral("áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ„");
// Whole words in either case: "Hra" is found, while "hrad" is not, and the English "type" does not
// count as "typ".
const QRegularExpression CzechWords(
    QStringLiteral("\\b(hra|hry|hru|konec|znovu|velikost|typ|vzhled|zobrazit|zvuk|informace|"
                   "odkazy|automaticky|testovat|logika|logiky|inicializace|okno|okna|soubor|"
                   "tah|tahy|predloha|nejvyssi|mistr)\\b"),
    QRegularExpression::CaseInsensitiveOption);

// What is still Czech in a text: its Czech letters and words.
QString czechIn(const QString& text)
{
    // The letters come first, then each word after a space: "Nová hra" gives "á hra". An empty
    // result means that nothing Czech was found.
    QString found;
    for (const QChar c : text)
        if (CzechLetters.contains(c)) found += c;
    for (auto match = CzechWords.globalMatch(text); match.hasNext();)
        found += QLatin1Char(' ') + match.next().captured();
    return found;
}

// Every text that the window, its components, its menus and its actions show
// or hold for a tooltip.
QStringList textsOf(const QWidget& window)
{
    // findChildren returns descendants only, so the window's own title and tooltip are put in
    // here.
    QStringList texts{window.windowTitle(), window.toolTip()};
    // The casts are separate tests and not a chain of alternatives, so a widget adds the texts of
    // every listed class it derives from.
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        texts << w->windowTitle() << w->toolTip() << w->statusTip() << w->whatsThis();
        if (const auto* label = qobject_cast<const QLabel*>(w)) texts << label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(w)) texts << button->text();
        if (const auto* edit = qobject_cast<const QLineEdit*>(w)) texts << edit->text();
        if (const auto* memo = qobject_cast<const QPlainTextEdit*>(w)) texts << memo->toPlainText();
        if (const auto* view = qobject_cast<const QTextBrowser*>(w))
            texts << view->documentTitle() << view->toPlainText();
        if (const auto* menu = qobject_cast<const QMenu*>(w)) texts << menu->title();
        if (const auto* combo = qobject_cast<const QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
    }
    // Actions are no widgets and the search above misses them. An action without an icon text of
    // its own derives it from its text, so one label can be listed twice.
    for (const QAction* action : window.findChildren<QAction*>())
        texts << action->text() << action->iconText() << action->toolTip() << action->statusTip();
    // A null QString equals an empty one, so this drops both. A list that ends up empty means that
    // the window showed no text.
    texts.removeAll(QString());
    return texts;
}

struct WindowCase {
    const char* name;
    // A factory and not a window, because the texts may be set during construction: the language
    // has to be installed before this is called.
    std::function<std::unique_ptr<QWidget>()> make;
};

// The test library uses this to name the parameter in its output.
void PrintTo(const WindowCase& c, std::ostream* os)
{
    *os << c.name;
}

// This table is built before main runs, when no QApplication exists yet and no widget may be made,
// so it holds only functions that make one later. The names become parts of test names and must
// keep to letters, digits and underscores.
const WindowCase Windows[] = {
    {"MainWindow", [] { return std::make_unique<TForm1>(); }},
    {"TestWindow", [] { return std::make_unique<TForm6>(); }},
    {"Splash", [] { return std::make_unique<TForm2>(); }},
    {"AboutBox", [] { return std::make_unique<TForm3>(); }},
    {"HelpWindow", [] { return std::make_unique<TForm5>(); }},
    {"NameDialog", [] { return std::make_unique<TForm7>(); }},
};

std::string windowName(const testing::TestParamInfo<WindowCase>& info)
{
    return info.param.name;
}

// The window made and shown with the texts of a language.
struct Made {
    // Kept alive with the results because FitTest goes on to measure the window's components.
    std::unique_ptr<QWidget> window;
    QStringList texts;
    QImage picture;
    QSize size;
};

Made make(const WindowCase& c, Language language)
{
    // Installed before the window is made and gone when this function returns. The texts, the
    // picture and the size are therefore all taken here, while the language is in effect.
    const InstalledLanguage installed(language);
    Made made;
    made.window = c.make();
    made.window->show();
    // The picture must not be taken before the window is on the screen. EXPECT and not ASSERT,
    // since ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(made.window.get()));
    made.texts = textsOf(*made.window);
    made.picture = made.window->grab().toImage();
    made.size = made.window->size();
    return made;
}

class EveryWindow : public testing::TestWithParam<WindowCase> {};

TEST_P(EveryWindow, InEnglishShowsNoCzechText)
{
    const Made english = make(GetParam(), Language::English);
    // Without any text the loop below would pass without checking anything.
    ASSERT_FALSE(english.texts.isEmpty());
    for (const QString& text : english.texts)
        EXPECT_EQ(czechIn(text).toStdString(), "") << text.toStdString();
    // The test sees Czech where there is some.
    const Made czech = make(GetParam(), Language::Czech);
    EXPECT_NE(czechIn(czech.texts.join(QLatin1Char('\n'))).toStdString(), "");
}

// Czech, the C locale and a language without a translation all show the
// program as it has always been: the same pixels.
TEST_P(EveryWindow, LooksTheSameUnderCzechCAndUntranslatedLocales)
{
    const Made czech = make(GetParam(), languageFor(QLocale(QStringLiteral("cs_CZ"))));
    for (const char* locale : {"C", "POSIX", "de_DE", "sk_SK"}) {
        SCOPED_TRACE(locale);
        const Made other = make(GetParam(), languageFor(QLocale(QString::fromLatin1(locale))));
        // The lists are compared in order, so a text that moved to another component counts as a
        // difference too.
        EXPECT_EQ(other.texts, czech.texts);
        // Compared with == inside EXPECT_TRUE, so that a failure does not try to print two images.
        EXPECT_TRUE(other.picture == czech.picture);
    }
    const Made english = make(GetParam(), languageFor(QLocale(QStringLiteral("en_US"))));
    // Guards the comparisons above: if the pictures were equal in all languages, they would prove
    // nothing.
    EXPECT_FALSE(english.picture == czech.picture) << "the English window shows other texts";
}

TEST_P(EveryWindow, KeepsItsSizeInEnglish)
{
    // Each call makes its own window under its own language, and only the copied size outlives the
    // call. Together with FitTest this asks that the English texts fit into windows of the Czech
    // size.
    EXPECT_EQ(make(GetParam(), Language::English).size, make(GetParam(), Language::Czech).size);
}

INSTANTIATE_TEST_SUITE_P(Windows, EveryWindow, testing::ValuesIn(Windows), windowName);

// Every text fits its component, in both languages.
class FitTest : public testing::TestWithParam<std::tuple<WindowCase, Language>> {};

TEST_P(FitTest, EveryTextFitsItsComponent)
{
    const auto& [window, language] = GetParam();
    // made must stay in scope for the whole test, as it owns the components that the loops below
    // point to.
    const Made made = make(window, language);
    for (const QLabel* label : made.window->findChildren<QLabel*>()) {
        // Each line is measured by itself, since the widest one decides whether the label is wide
        // enough; measured in one piece, the lines would add up. Only widths are checked, not
        // heights.
        for (const QString& line : label->text().split(QLatin1Char('\n'))) {
            EXPECT_LE(label->fontMetrics().horizontalAdvance(line), label->width())
                << label->objectName().toStdString() << ": " << line.toStdString();
        }
    }
    for (const QPushButton* button : made.window->findChildren<QPushButton*>()) {
        // Room for the button's frame on either side.
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 8, button->width())
            << button->objectName().toStdString();
    }
    // The size hint already includes the tick box and the gap next to it, so nothing is added by
    // hand.
    for (const QCheckBox* box : made.window->findChildren<QCheckBox*>())
        EXPECT_LE(box->sizeHint().width(), box->width()) << box->objectName().toStdString();
    for (const QComboBox* combo : made.window->findChildren<QComboBox*>()) {
        // All items are measured and not just the current one, because any of them can be chosen.
        // An item 50 pixels wide needs a combo box of at least 74.
        for (int i = 0; i < combo->count(); ++i) {
            // Room for the arrow.
            EXPECT_LE(combo->fontMetrics().horizontalAdvance(combo->itemText(i)) + 24,
                      combo->width())
                << combo->objectName().toStdString();
        }
    }
}

// Six windows in two languages make twelve tests.
INSTANTIATE_TEST_SUITE_P(Windows, FitTest,
                         testing::Combine(testing::ValuesIn(Windows),
                                          testing::Values(Language::Czech, Language::English)),
                         [](const testing::TestParamInfo<FitTest::ParamType>& row) {
                             // Test names must be unique within the suite, and each window occurs
                             // twice, so the language has to be part of the name.
                             return std::string(std::get<0>(row.param).name) +
                                    nameOf(std::get<1>(row.param));
                         });

// The language of the windows follows the locale's language alone.
struct LocaleCase {
    const char* name;
    Language language;
};

class LanguageForLocale : public testing::TestWithParam<LocaleCase> {};

TEST_P(LanguageForLocale, IsEnglishOnlyForEnglish)
{
    // The country plays no part: en_US, en_GB, en_IE and plain "en" all give English. Whatever is
    // not English gives Czech, such as fr_CA, although English is spoken in Canada as well.
    EXPECT_EQ(languageFor(QLocale(QString::fromLatin1(GetParam().name))), GetParam().language);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LanguageForLocale,
    testing::Values(LocaleCase{"cs_CZ", Language::Czech}, LocaleCase{"cs", Language::Czech},
                    LocaleCase{"C", Language::Czech}, LocaleCase{"POSIX", Language::Czech},
                    LocaleCase{"de_DE", Language::Czech}, LocaleCase{"sk_SK", Language::Czech},
                    LocaleCase{"fr_CA", Language::Czech}, LocaleCase{"en_US", Language::English},
                    LocaleCase{"en_GB", Language::English}, LocaleCase{"en_IE", Language::English},
                    LocaleCase{"en", Language::English}),
    [](const testing::TestParamInfo<LocaleCase>& row) { return std::string(row.param.name); });

// The Cancel button of Qt's own file dialog.
QString fileDialogCancel()
{
    QFileDialog dialog;
    // Only Qt's own dialog is built of widgets that can be searched; a native one would have no
    // button box to find.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The dialog is made anew in each call, so its button is lettered by the translations
    // installed at that moment. It is never shown.
    for (const QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
        if (const QPushButton* cancel = box->button(QDialogButtonBox::Cancel))
            return cancel->text();
    // An empty text equals none of the expected captions, so a missing button fails the test
    // instead of crashing it.
    return {};
}

TEST(InstalledLanguage, CzechInstallsOnlyQtsCzechTexts)
{
    const InstalledLanguage czech(Language::Czech);
    EXPECT_EQ(czech.catalogues(), QStringList{QStringLiteral("qtbase_cs")})
        << "none of our own: the sources hold the Czech texts";
    EXPECT_EQ(currentLanguage(), Language::Czech);
    // With no catalogue for the context, translate returns the source text, which is the Czech
    // one.
    EXPECT_EQ(QCoreApplication::translate("TForm1", "Nová hra"), QStringLiteral("Nová hra"));
    EXPECT_EQ(fileDialogCancel(), QStringLiteral("Zrušit"));
}

TEST(InstalledLanguage, EnglishInstallsOurCatalogueAndLeavesQtInEnglish)
{
    {
        // The block ends the object's life before the checks that follow it, which look at the
        // state it leaves behind.
        const InstalledLanguage english(Language::English);
        EXPECT_EQ(english.catalogues(), QStringList{QStringLiteral("tumbrik_en")});
        EXPECT_EQ(currentLanguage(), Language::English);
        EXPECT_EQ(QCoreApplication::translate("TForm1", "Nová hra"), QStringLiteral("New Game"));
        EXPECT_EQ(fileDialogCancel(), QStringLiteral("Cancel"));
    }
    // Czech is also the answer when no language is installed.
    EXPECT_EQ(currentLanguage(), Language::Czech) << "gone with the object";
    EXPECT_EQ(QCoreApplication::translate("TForm1", "Nová hra"), QStringLiteral("Nová hra"));
}

TEST(InstalledLanguage, SplashLogoIsLetteredInTheLanguage)
{
    QImage czech;
    QImage english;
    {
        // The two languages are installed one after the other in blocks of their own, so they
        // never overlap. Each logo is made while its language is in effect.
        const InstalledLanguage installed(Language::Czech);
        czech = splashLogo();
    }
    {
        const InstalledLanguage installed(Language::English);
        english = splashLogo();
    }
    EXPECT_FALSE(czech == english);
}

// The messages the windows show, in English.
class EnglishMessages : public testing::Test, private InLanguage<Language::English> {
protected:
    // The language comes in as a base class, so its object exists before this body runs and
    // outlives the destructor's body.
    EnglishMessages()
    {
        Messages::setHandler([this](const MessageRequest& r) { boxes.push_back(r); });
    }
    ~EnglishMessages() override
    {
        // All three handlers are global and outlive a test. They may refer to this fixture or to
        // locals of a test body, so each is taken off, whether or not the test had set it.
        Messages::setHandler({});
        TFileDialog::setHandler({});
        HelpView::setExternalOpener({});
    }

    void expectEnglish()
    {
        // A test that raised no box must not pass as one whose boxes are all in English.
        ASSERT_FALSE(boxes.empty());
        for (const MessageRequest& box : boxes) {
            EXPECT_EQ(czechIn(box.title).toStdString(), "") << box.title.toStdString();
            EXPECT_EQ(czechIn(box.text).toStdString(), "") << box.text.toStdString();
        }
    }

    std::vector<MessageRequest> boxes;
};

TEST_F(EnglishMessages, EndOfGameBoxAndTurnLine)
{
    TForm1 form;
    form.show();
    partsOf(form).clvscl->trigger();
    partsOf(form).Novhra1->trigger();
    EXPECT_EQ(partsOf(form).StaticText3->text(), QStringLiteral("Player 1 to move"));
    // Player 1 plays (2, 0) and takes (1, 0): a draw, and neither side can move.
    setPosition(form.game(), {"12......", "........", "........", "........", "........",
                              "........", "......22", ".......2"});
    // The position was written straight into the game. Player 1 has one stone and player 2 has
    // four; the move adds a stone and turns (1, 0), which leaves three each and so the draw.
    form.UpdateStatus();
    const int cell = form.game().CellSize;
    // The middle of column 2 in row 0, in pixels: were a cell 40 wide, the click would land at
    // (100, 20).
    QTest::mouseClick(partsOf(form).Image1, Qt::LeftButton, {},
                      QPoint(2 * cell + cell / 2, cell / 2));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Confirm"));
    EXPECT_EQ(boxes[0].text, QStringLiteral("Game over. The final result:\rDraw"));
    expectEnglish();
}

TEST_F(EnglishMessages, TestWindowRefusesAnUnreadableCount)
{
    TForm1 form1;
    TForm6 form6;
    form6.setMainWindow(&form1);
    // Two ways to be wrong, each with its own message: "abc" is no number at all, while 70000 is
    // one but lies above 65535.
    for (const char* count : {"abc", "70000"}) {
        partsOf(form6).Edit1->setText(QString::fromLatin1(count));
        form6.Button1Click();
    }
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Invalid value!"));
    EXPECT_EQ(boxes[1].text,
              QStringLiteral("The test count must be a whole number from 1 to 65535."));
    expectEnglish();
}

TEST_F(EnglishMessages, ErrorBoxes)
{
    try {
        throw 42;
    } catch (...) {
        // The call takes no argument and works on the exception being handled, so it has to stand
        // inside the catch block.
        Messages::showCaughtError();
    }
    HelpView view;
    // Returning false plays the part of a system without a browser. It is set before setSource,
    // which is what asks for the page.
    HelpView::setExternalOpener([](const QUrl&) { return false; });
    view.setSource(QUrl(QStringLiteral("https://example.org/")));
    const std::unique_ptr<SoundPlayer> sound = makeSoundPlayer();
    sound->FileName = QStringLiteral("/nonexistent/chime.wav");
    // The file does not exist, so Open fails and showingErrors turns the failure into the third
    // box. The order of these three steps is the order of the boxes below.
    showingErrors(nullptr, [&] { sound->Open(); });
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Tumbrik V.1.0"));
    EXPECT_EQ(boxes[0].text, QStringLiteral("Unknown error."));
    EXPECT_EQ(boxes[1].text, QStringLiteral("The link https://example.org/ cannot be opened: no "
                                            "web browser is available."));
    // Only the beginning is compared; expectEnglish searches the rest for Czech.
    EXPECT_TRUE(boxes[2].text.startsWith(QStringLiteral("The sound file ")))
        << boxes[2].text.toStdString();
    expectEnglish();
}

TEST_F(EnglishMessages, MissingHelpPage)
{
    // A fresh directory is empty, so the page asked for below cannot be there.
    QTemporaryDir pages;
    HelpView view;
    view.setPageDirectory(pages.path());
    view.navigate(QStringLiteral("help.htm"));
    EXPECT_EQ(view.documentTitle(), QStringLiteral("Page not found"));
    // The message is the page itself and no box is raised, so expectEnglish, which demands at
    // least one, is of no use here.
    EXPECT_EQ(czechIn(view.toPlainText()).toStdString(), "") << view.toPlainText().toStdString();
}

TEST_F(EnglishMessages, FileDialogsOfTheRecordAndTheReport)
{
    std::vector<QString> seen;
    // Answers in place of a dialog. The empty optional means that no file was chosen, so the test
    // needs none on the disk.
    TFileDialog::setHandler([&](const TFileDialog& d) -> std::optional<QString> {
        seen.push_back(d.Title + QLatin1Char('/') + d.Filter);
        return std::nullopt;
    });
    TForm1 form1;
    TForm6 form6;
    // The expected list below follows the order of these three calls.
    partsOf(form1).Uloitzznam1->trigger();
    partsOf(form1).Nastzznam1->trigger();
    form6.Button2Click();
    EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("Save As/Text file|tumbrik*.txt"),
                                          QStringLiteral("Open/Text file|tumbrik*.txt"),
                                          QStringLiteral("Save As/Text file|*.txt")}));
}

TEST_F(EnglishMessages, SplashShowsTheStartUpInEnglish)
{
    QStringList statuses;
    Startup::Options options;
    // Long enough that the timer should not step in while the status lines are being collected.
    options.timerInterval = 60000;
    std::unique_ptr<Startup> startup;
    options.created = [&](const QString&) {
        // The callback can run while make_unique is still at work, when startup is null, or before
        // there is a splash window. Such calls are skipped.
        if (startup && startup->Form2()) statuses << partsOf(*startup->Form2()).StaticText1->text();
    };
    startup = std::make_unique<Startup>(options);
    startup->start();
    // Read once more after start, because the last status is set after the last callback. Of the
    // seven texts below, six come from the callback and "Press a key" from this line.
    statuses << partsOf(*startup->Form2()).StaticText1->text();
    EXPECT_EQ(statuses,
              (QStringList{QStringLiteral("Initializing..."), QStringLiteral("Initializing..."),
                           QStringLiteral("Initializing the \"Success Rate Test\" window"),
                           QStringLiteral("Initializing the \"About...\" window"),
                           QStringLiteral("Initializing the main window..."),
                           QStringLiteral("Initializing the \"Help Viewer\" window"),
                           QStringLiteral("Press a key")}));
    EXPECT_EQ(partsOf(*startup->Form5()).WebBrowser1->documentTitle(),
              QStringLiteral("Tumbrik – help"));
}
} // namespace
