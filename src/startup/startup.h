// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <functional>
#include <memory>

class QWidget;
class TForm1;
class TForm2;
class TForm3;
class TForm5;
class TForm6;
class TForm7;

// The program's windows, one of each, created by Start in the fixed start-up
// order while the splash shows how far it has got, and kept until the end.
class Startup {
public:
    struct Options {
        int timerInterval = 5000;
        // Called right after each window has been created, with its name
        // ("Form2" ... "Form5"); tests watch the order and the splash here.
        std::function<void(const QString& window)> created;
        // Prints to stderr when the splash has been painted, when every window
        // exists and when the main window is shown, in milliseconds since the
        // process started.
        bool reportTimes = false;
    };

    Startup();
    explicit Startup(Options options);
    ~Startup();

    // Creates the windows and hands over to the game: either the splash waits
    // for its button, or (when its timer ticked during creation) the game has
    // already been played and closed when Start returns.
    void start();
    // The game's window has been closed and the splash with it: the program ends.
    bool isFinished() const;

    TForm2* Form2() const { return form2_.get(); }
    TForm7* Form7() const { return form7_.get(); }
    TForm6* Form6() const { return form6_.get(); }
    TForm3* Form3() const { return form3_.get(); }
    TForm1* Form1() const { return form1_.get(); }
    TForm5* Form5() const { return form5_.get(); }

private:
    template <typename Create>
    void createWindow(const QString& status, int gauge, const QString& name, Create create);
    void created(const QString& name);
    void showSplash();
    void connectWindows();
    void reportTime(const char* what) const;
    void reportWhenShown(QWidget* window, const char* what);

    Options options_;
    // In the order of creation: members are destroyed in reverse, so the later
    // windows, which know the earlier ones, go first.
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm7> form7_;
    std::unique_ptr<TForm6> form6_;
    std::unique_ptr<TForm3> form3_;
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm5> form5_;
};
