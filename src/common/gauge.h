// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

// A horizontal progress gauge: the filled share and the truncated percentage
// in its middle, black on white in a single border. It repaints at once when
// its maximum or the percentage it shows changes, so it moves while the
// program works outside the event loop.
class TGauge : public QWidget {
    Q_OBJECT
public:
    explicit TGauge(QWidget* parent = nullptr);

    int MaxValue() const { return max_; }
    int Progress() const { return progress_; }
    // 100 * position / maximum, truncated; 0 while the maximum is 0.
    int PercentDone() const;

    void SetMaxValue(int max);
    // Kept within 0 ... maximum.
    void SetProgress(int progress);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void changed(int oldPercent, bool force);

    int max_ = 100;
    int progress_ = 0;
};
