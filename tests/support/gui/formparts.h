// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <gtest/gtest.h>

#include "common/gauge.h"
#include "dialogs/aboutbox.h"
#include "dialogs/helpview.h"
#include "dialogs/helpwindow.h"
#include "dialogs/namedialog.h"
#include "mainwindow/boardimage.h"
#include "mainwindow/delaydialog.h"
#include "mainwindow/mainwindow.h"
#include "startup/linklabel.h"
#include "startup/splashwindow.h"
#include "testmode/testwindow.h"

// The components of the program's windows as a test reaches them: by the
// object names that the forms give them, not through a window's private form
// class. A name that the form lacks fails the test that asks for it.
template <typename T> T* findPart(const QObject& form, const char* name)
{
    // The search covers the form's whole subtree and needs both the exact name and a class that is
    // T or derives from it, so a part of another class under the right name counts as missing too.
    T* part = form.findChild<T*>(QString::fromLatin1(name));
    // ADD_FAILURE records the failure without ending the test, so the caller carries on with a
    // null pointer.
    if (!part) ADD_FAILURE() << form.objectName().toStdString() << " has no " << name;
    return part;
}

// Base of the parts structs below. As a base it is built first, so form_ is already bound when the
// derived members' initialisers call find.
class FormParts {
public:
    explicit FormParts(const QObject& form) : form_(form) {}

protected:
    template <typename T> T* find(const char* name) const { return findPart<T>(form_, name); }

private:
    // Not owned: the form must outlive the lookups, and the pointers they yield last only as long
    // as its components.
    const QObject& form_;
};

// Declares a component of the form by its name.
#define TUMBRIK_PART(Type, name) Type* const name = find<Type>(#name)

// TForm1, the main window.
struct MainWindowParts : FormParts {
    using FormParts::FormParts;
    // Expands to TBoardImage* const Image1 = find<TBoardImage>("Image1"). Every member is looked
    // up while the struct is built, so one missing name fails any test that builds it, even a test
    // that never uses that part.
    TUMBRIK_PART(TBoardImage, Image1);
    TUMBRIK_PART(QLabel, Image2);
    TUMBRIK_PART(QLabel, Image3);
    TUMBRIK_PART(QLabel, StaticText1);
    TUMBRIK_PART(QLabel, StaticText2);
    TUMBRIK_PART(QLabel, StaticText3);
    TUMBRIK_PART(TGauge, Gauge1);
    TUMBRIK_PART(QMenu, Hra1);
    TUMBRIK_PART(QMenu, FirstPlayer);
    TUMBRIK_PART(QMenu, Skill1);
    TUMBRIK_PART(QMenu, Skill2);
    TUMBRIK_PART(QMenu, Zpsobpotvrzen1);
    TUMBRIK_PART(QMenu, Pravidla1);
    // An action is found through its QObject parent, so it must be owned somewhere below the form;
    // being listed in a menu is not enough.
    TUMBRIK_PART(QAction, Novhra1);
    TUMBRIK_PART(QAction, Zpttah1);
    TUMBRIK_PART(QAction, Znovu1);
    TUMBRIK_PART(QAction, Koprovatzpis1);
    TUMBRIK_PART(QAction, Vloitzpis1);
    TUMBRIK_PART(QAction, N8x8);
    TUMBRIK_PART(QAction, N10x10);
    TUMBRIK_PART(QAction, N12x12);
    TUMBRIK_PART(QAction, clvscl);
    TUMBRIK_PART(QAction, clvspc);
    TUMBRIK_PART(QAction, pcvspc);
    TUMBRIK_PART(QAction, ClStart);
    TUMBRIK_PART(QAction, PcStart);
    TUMBRIK_PART(QAction, RandomStart);
    TUMBRIK_PART(QAction, Konec1);
    TUMBRIK_PART(QAction, Zaznam1);
    TUMBRIK_PART(QAction, Nastzznam1);
    TUMBRIK_PART(QAction, Uloitzznam1);
    TUMBRIK_PART(QAction, Uloitpartii1);
    TUMBRIK_PART(QAction, Nastpartii1);
    TUMBRIK_PART(QAction, Testovat1);
    TUMBRIK_PART(QAction, Predloha1);
    TUMBRIK_PART(QAction, Predloha2);
    TUMBRIK_PART(QAction, Predloha3);
    TUMBRIK_PART(QAction, PossibleCur);
    TUMBRIK_PART(QAction, PossibleOpp);
    TUMBRIK_PART(QAction, Vyznaitposledntah1);
    TUMBRIK_PART(QAction, nzk1);
    TUMBRIK_PART(QAction, stedn1);
    TUMBRIK_PART(QAction, vysok1);
    TUMBRIK_PART(QAction, nejvy1);
    TUMBRIK_PART(QAction, mistr1);
    TUMBRIK_PART(QAction, nzk2);
    TUMBRIK_PART(QAction, stedn2);
    TUMBRIK_PART(QAction, vysok2);
    TUMBRIK_PART(QAction, nejvy2);
    TUMBRIK_PART(QAction, mistr2);
    TUMBRIK_PART(QAction, Automaticky1);
    TUMBRIK_PART(QAction, Klvesa1);
    TUMBRIK_PART(QAction, Poasovprodlev1);
    // The member's name is also the search string. Changing its spelling here but not in the form
    // still compiles and fails only at run time.
    TUMBRIK_PART(QAction, Koneckdyhrnemethnout1);
    TUMBRIK_PART(QAction, Turnajovpravidla1);
    TUMBRIK_PART(QAction, Zvuk1);
    TUMBRIK_PART(QAction, Uloitnastaven1);
    TUMBRIK_PART(QAction, Obnovitvchoznastaven1);
    // Names are compared whole, so Pravidlahry1, Pravidlahry2 and the menu Pravidla1 cannot be
    // mistaken for one another.
    TUMBRIK_PART(QAction, Pravidlahry1);
    TUMBRIK_PART(QAction, Pravidlahry2);
    TUMBRIK_PART(QAction, Odkazy1);
    TUMBRIK_PART(QAction, Oprogramu1);
};

// TForm6, the test window.
struct TestWindowParts : FormParts {
    using FormParts::FormParts;
    // Names need to be distinct only within one form: Edit1 and Button1 recur in the dialogs'
    // structs, each searched for under its own form.
    TUMBRIK_PART(QLineEdit, Edit1);
    TUMBRIK_PART(QCheckBox, CheckBox1);
    TUMBRIK_PART(QComboBox, ComboBox1);
    TUMBRIK_PART(QComboBox, ComboBox2);
    TUMBRIK_PART(QPushButton, Button1);
    TUMBRIK_PART(QPushButton, Button2);
    TUMBRIK_PART(QPushButton, Button3);
    TUMBRIK_PART(QPlainTextEdit, Memo1);
    TUMBRIK_PART(TGauge, Gauge2);
};

// TForm2, the splash.
struct SplashParts : FormParts {
    using FormParts::FormParts;
    TUMBRIK_PART(QLabel, Image1);
    TUMBRIK_PART(QLabel, StaticText1);
    TUMBRIK_PART(QLabel, StaticText2);
    TUMBRIK_PART(QLabel, StaticText3);
    TUMBRIK_PART(QLabel, StaticText5);
    // Asked for as LinkLabel, so a plain QLabel of this name would be reported as missing.
    TUMBRIK_PART(LinkLabel, StaticText6);
    TUMBRIK_PART(QPushButton, Button1);
    TUMBRIK_PART(TGauge, Gauge1);
    TUMBRIK_PART(QTimer, Timer1);
};

// TForm5, the help viewer.
struct HelpWindowParts : FormParts {
    using FormParts::FormParts;
    // The class requested is HelpView, whatever the object name suggests.
    TUMBRIK_PART(HelpView, WebBrowser1);
};

// TForm3, the about box.
struct AboutBoxParts : FormParts {
    using FormParts::FormParts;
    TUMBRIK_PART(QLabel, Image1);
    TUMBRIK_PART(QLabel, StaticText1);
    TUMBRIK_PART(QPlainTextEdit, Memo1);
    TUMBRIK_PART(QPushButton, Button1);
};

// TForm7, the player-name dialog.
struct NameDialogParts : FormParts {
    using FormParts::FormParts;
    TUMBRIK_PART(QLabel, Label1);
    TUMBRIK_PART(QLineEdit, Edit1);
    TUMBRIK_PART(QPushButton, Button1);
};

// The dialog of "Po časové prodlevě...".
struct DelayDialogParts : FormParts {
    using FormParts::FormParts;
    TUMBRIK_PART(QLabel, Label1);
    TUMBRIK_PART(QLineEdit, Edit1);
    TUMBRIK_PART(QPushButton, Button1);
    TUMBRIK_PART(QPushButton, Button2);
};

#undef TUMBRIK_PART

// The overloads pick the parts struct from the form's static type, so a reference to a mere base
// such as QObject does not compile. Each call repeats all the lookups; a test that needs several
// parts can keep the result. The pointers stay valid after the returned struct is gone, because
// they point to the form's own components.
inline MainWindowParts partsOf(const TForm1& form)
{
    // The inherited constructor is explicit, so the struct has to be named here; returning form
    // alone would not compile.
    return MainWindowParts(form);
}
inline TestWindowParts partsOf(const TForm6& form)
{
    return TestWindowParts(form);
}
inline SplashParts partsOf(const TForm2& form)
{
    return SplashParts(form);
}
inline HelpWindowParts partsOf(const TForm5& form)
{
    return HelpWindowParts(form);
}
inline AboutBoxParts partsOf(const TForm3& form)
{
    return AboutBoxParts(form);
}
inline NameDialogParts partsOf(const TForm7& form)
{
    return NameDialogParts(form);
}
inline DelayDialogParts partsOf(const DelayDialog& form)
{
    return DelayDialogParts(form);
}
