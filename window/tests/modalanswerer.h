#ifndef MODALANSWERER_H
#define MODALANSWERER_H

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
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
                static_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
            }
            return true;
        };
    }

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
        Seen seen{};
        if (auto *dialog = qobject_cast<QInputDialog *>(box)) {
            seen = {true, dialog->windowTitle(), dialog->labelText(), Qt::PlainText, false, true};
        } else if (auto *message = qobject_cast<QMessageBox *>(box)) {
            seen = {false,
                    message->windowTitle(),
                    message->text(),
                    message->textFormat(),
                    message->standardButtons() == QMessageBox::Ok,
                    message->icon() == QMessageBox::NoIcon};
        } else {
            return;
        }
        m_seen.push_back(seen);
        m_left = m_policy(box, seen) ? nullptr : box;
    }

    Policy m_policy;
    QTimer m_poll;
    QPointer<QWidget> m_left;
    std::vector<Seen> m_seen;
};

#endif
