// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QT_WRAPPINGLABEL_H
#define QT_WRAPPINGLABEL_H

#include <QLabel>

// A label of plain text that wraps between words, and inside a word only where the word is
// longer than the line: a name typed as one long word still fits the width it is given. Its
// text, and what a screen reader reads, stays the text as given.
class WrappingLabel : public QLabel
{
    Q_OBJECT

public:
    explicit WrappingLabel(const QString &text, QWidget *parent = nullptr);

    // Makes the label this wide (at least a few characters), as high as its text then needs.
    void fitToWidth(int width);

    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // How wide the text is on a single line.
    int naturalWidth() const;
    int textHeightForWidth(int width) const;
};

#endif
