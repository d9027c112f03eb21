// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QT_TESTS_MODALANSWERER_H
#define QT_TESTS_MODALANSWERER_H

#include "quizmessagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

// Watches for modal boxes as the participant would see them, notes each one's kind, title and
// text, and answers it as the test's policy says. It polls from the event loop, so it also
// reaches boxes opened inside other boxes' nested loops.
class ModalAnswerer
{
public:
    struct Seen
    {
        bool prompt; // the name prompt; otherwise a message box
        QString title;
        QString text;
        Qt::TextFormat format;
        bool onlyOk;
        bool noIcon;
        QStringList buttons; // the texts of the box's buttons, in order
        int textLines;       // how many lines the text takes in the box as laid out
    };

    // Returns whether the box was answered; a box left unanswered stays open and is not seen
    // again until another box has been on top of it.
    using Policy = std::function<bool(QWidget *box, const Seen &seen)>;

    explicit ModalAnswerer(Policy policy)
        : m_policy(std::move(policy))
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start(2);
    }

    // Accepts message boxes; answers prompts with the given name, or cancels them when empty.
    static Policy acceptingWithName(const QString &name)
    {
        return [name](QWidget *box, const Seen &seen) {
            if (seen.prompt) {
                auto *dialog = static_cast<QInputDialog *>(box);
                dialog->setTextValue(name);
                name.isEmpty() ? dialog->reject() : dialog->accept();
            } else {
                pressOk(box);
            }
            return true;
        };
    }

    // Dismisses the quiz's message box with its OK.
    static void pressOk(QWidget *box) { static_cast<QuizMessageBox *>(box)->okButton()->click(); }

    const std::vector<Seen> &seen() const { return m_seen; }
    std::vector<QString> messageTexts() const
    {
        std::vector<QString> texts;
        for (const Seen &s : m_seen)
            if (!s.prompt)
                texts.push_back(s.text);
        return texts;
    }

private:
    void poll()
    {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || box == m_left)
            return;
        const bool prompt = qobject_cast<QInputDialog *>(box);
        if (!prompt && !qobject_cast<QuizMessageBox *>(box))
            return;
        m_seen.push_back(read(box, prompt));
        m_left = m_policy(box, m_seen.back()) ? nullptr : box;
    }

    // What the participant sees of the box, read off its widgets.
    static Seen read(QWidget *box, bool prompt)
    {
        Seen seen{prompt, box->windowTitle(), {}, Qt::AutoText, false, true, {}, 0};
        for (QLabel *label : box->findChildren<QLabel *>()) {
            if (!label->pixmap().isNull() && label->isVisible())
                seen.noIcon = false;
            if (!label->text().isEmpty() && seen.text.isEmpty()) {
                seen.text = label->text();
                seen.format = label->textFormat();
                const QFontMetrics metrics(label->font());
                const QRect room(0, 0, label->contentsRect().width(), 1 << 20);
                seen.textLines =
                    qRound(metrics.boundingRect(room, Qt::TextWordWrap, seen.text).height() /
                           double(metrics.lineSpacing()));
            }
        }
        if (auto *buttonBox = box->findChild<QDialogButtonBox *>()) {
            for (QAbstractButton *button : buttonBox->buttons())
                seen.buttons << button->text();
            seen.onlyOk =
                buttonBox->buttons().size() == 1 &&
                buttonBox->standardButton(buttonBox->buttons()[0]) == QDialogButtonBox::Ok;
        }
        return seen;
    }

    Policy m_policy;
    QTimer m_poll;
    QPointer<QWidget> m_left;
    std::vector<Seen> m_seen;
};

#endif
