// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/helpwindow.h"

#include "common/centre.h"
#include "ui_helpwindow.h"

#include <QGuiApplication>
#include <QHideEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWindowStateChangeEvent>

// Loads the help page during construction and keeps the window's normal place in normalPlace_
// through hiding, minimising and maximising. The first showEvent sets it, and hideEvent and
// changeEvent renew it as the window leaves its normal state. On a return from maximised or full
// screen, changeEvent puts the window back there.
TForm5::TForm5(QWidget* parent, Progress startupProgress) : QDialog(parent), ui(new Ui::TForm5)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    FormCreate(startupProgress);
}

TForm5::~TForm5()
{
    delete ui;
}

void TForm5::FormCreate(const Progress& startupProgress)
{
    if (startupProgress) startupProgress(50);
    Go(QStringLiteral("help.htm"));
}

void TForm5::Go(const QString& page)
{
    ui->WebBrowser1->navigate(page);
}

bool TForm5::inNormalState() const
{
    return !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

void TForm5::showEvent(QShowEvent* event)
{
    if (!placed_) {
        placed_ = true;
        if (inNormalState()) {
            centreOnPrimaryScreen(*this);
            normalPlace_ = geometry();
        } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // First shown maximised, the window is not moved; the centred place is only worked out
            // and kept for the later restore.
            normalPlace_ = QRect(centredPosition(screen->availableGeometry(), size()), size());
        }
    }
    QDialog::showEvent(event);
}

void TForm5::hideEvent(QHideEvent* event)
{
    // In any other state geometry() is not the normal place and must not overwrite it.
    if (inNormalState()) normalPlace_ = geometry();
    QDialog::hideEvent(event);
}

void TForm5::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    const Qt::WindowStates was = static_cast<QWindowStateChangeEvent*>(event)->oldState();
    const bool wasLarge = was & (Qt::WindowMaximized | Qt::WindowFullScreen);
    // Only a step straight out of the normal state saves: from maximised to minimised neither
    // branch runs, and normalPlace_ stays.
    if (!wasLarge && !(was & Qt::WindowMinimized) && !inNormalState()) {
        const QRect normal = normalGeometry();
        if (normal.isValid()) normalPlace_ = normal;
    } else if (wasLarge && inNormalState() && normalPlace_.isValid()) {
        // After the window system has applied its own idea of the restored size.
        QTimer::singleShot(0, this, [this] {
            // The state may have changed again before the event loop gets here, so it is tested
            // afresh.
            if (inNormalState()) setGeometry(normalPlace_);
        });
    }
}
