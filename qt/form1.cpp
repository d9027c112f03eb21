// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form1.h"

#include "answerbutton.h"
#include "answertexts.h"
#include "barshade.h"
#include "bitmap.h"
#include "buttonkeys.h"
#include "commandbutton.h"
#include "countdown.h"
#include "dismissfilter.h"
#include "formscale.h"
#include "formscaler.h"
#include "participantname.h"
#include "quizaccessibility.h"
#include "quizfont.h"
#include "quizmessagebox.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QDialog>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <utility>

Form1::Form1(int tickMilliseconds, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(formLayout::title));
    resize(formLayout::clientWidth, formLayout::clientHeight);
    const formLayout::Size smallest = formLayout::formSize(formLayout::minimumScale);
    setMinimumSize(smallest.width, smallest.height);
    // The size that fits the screen is chosen as the window shows.
    new FormScaler(this);
    installQuizAccessibility();
    createControls(tickMilliseconds);
    applySystemColors();

    for (int n = 1; n <= formLayout::answerCount; ++n)
        connect(m_answers.at(n - 1), &QAbstractButton::clicked, this,
                [this, n] { m_controller.onAnswer(static_cast<std::int16_t>(n)); });
    connect(m_start, &QAbstractButton::clicked, this, [this] { m_controller.onStart(); });
    connect(m_stop, &QAbstractButton::clicked, this, [this] { m_controller.onStop(); });
    connect(m_countdown, &Countdown::tick, this, [this] { m_controller.onTick(); });

    // Load: question 0 and its countdown are there before the window first shows.
    m_controller.onLoad();
}

Form1::~Form1() = default;

void Form1::createControls(int tickMilliseconds)
{
    // The answers' group for screen readers: it spans the window, so that the buttons keep
    // their places, and lies below every other control; it draws nothing.
    m_answerGroup = new QWidget(this);
    m_answerGroup->setObjectName(QStringLiteral("Answers"));
    m_answerGroup->setGeometry(rect());

    // Space and both Enter keys press the buttons, once a press.
    new ButtonKeys(this);
    QWidget *previous = nullptr;
    auto placed = m_placed.begin();
    for (const formLayout::Control &place : formLayout::controls) {
        QWidget *control = createControl(place);
        *placed++ = control;
        control->setObjectName(QLatin1String(place.name));
        if (control->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }

    layOut();

    m_countdown = new Countdown(tickMilliseconds, this);
    m_countdown->setObjectName(QStringLiteral("Timer1"));
    // Not started here: the controller switches the countdown on at load.
}

QWidget *Form1::createControl(const formLayout::Control &place)
{
    switch (place.kind) {
    case formLayout::Kind::AnswerButton: {
        // The answers come in their numbers' order.
        const auto made = std::count_if(m_answers.begin(), m_answers.end(),
                                        [](const AnswerButton *b) { return b != nullptr; });
        auto *button = new AnswerButton(m_answerGroup);
        m_answers.at(static_cast<std::size_t>(made)) = button;
        // Its place among the answers, heard after its caption.
        button->setAccessibleDescription(
            QString::fromStdString(answerPlace(static_cast<int>(made) + 1)));
        button->setClickSeries(&m_clickSeries);
        return button;
    }
    case formLayout::Kind::CommandButton: {
        // Start, then stop.
        QPushButton *&command = m_start ? m_stop : m_start;
        command = new CommandButton(QString::fromUtf8(place.text), this);
        return command;
    }
    case formLayout::Kind::Label:
        m_label = new QLabel(this);
        m_label->setFrameStyle(QFrame::Box | QFrame::Plain);
        m_label->setAlignment(Qt::AlignCenter);
        m_label->setWordWrap(true);
        m_label->setTextFormat(Qt::PlainText);
        m_label->setAutoFillBackground(true);
        return m_label;
    case formLayout::Kind::ProgressBar:
        m_progress = new QProgressBar(this);
        m_progress->setRange(0, formLayout::progressMaximum);
        m_progress->setValue(0);
        m_progress->setTextVisible(false);
        return m_progress;
    }
    Q_UNREACHABLE();
}

void Form1::applySystemColors()
{
    const QPalette pal = QWidget::palette();
    for (AnswerButton *button : m_answers) {
        button->setForeColor(pal.color(QPalette::ButtonText));
        button->setBackColor(pal.color(QPalette::Button));
        button->setBackColorOnMouse(pal.color(QPalette::Button));
    }
    // The bar's fill would be the background's colour: see barShade.
    const QColor background = pal.color(QPalette::Active, QPalette::Highlight);
    const Rgb shade = barShade({background.red(), background.green(), background.blue()});
    const QColor fill(shade.red, shade.green, shade.blue);
    QPalette barPalette = m_progress->palette();
    barPalette.setColor(QPalette::Highlight, fill);
    m_progress->setPalette(barPalette);
}

void Form1::layOut()
{
    const QSize client = size();
    const formLayout::Scale scale = formLayout::fillScale({client.width(), client.height()});
    const int ring = formLayout::focusRingWidth(scale);
    m_answerGroup->setGeometry(rect());
    for (std::size_t i = 0; i < m_placed.size(); ++i) {
        const formLayout::Control &place = formLayout::controls[i];
        const formLayout::Rect at =
            formLayout::controlPlace(place, scale, {client.width(), client.height()});
        QWidget *control = m_placed.at(i);
        control->setGeometry(at.left, at.top, at.width, at.height);
        if (place.points > 0)
            control->setFont(quizFont(place.points * scale.factor()));
        if (auto *answer = qobject_cast<AnswerButton *>(control))
            answer->setFocusRingWidth(ring);
        else if (auto *command = qobject_cast<CommandButton *>(control))
            command->setFocusRingWidth(ring);
    }
}

void Form1::resizeEvent(QResizeEvent *event)
{
    layOut();
    QWidget::resizeEvent(event);
}

void Form1::changeEvent(QEvent *event)
{
    // Follow the desktop when its theme changes; the base class repaints.
    if (event->type() == QEvent::PaletteChange)
        applySystemColors();
    QWidget::changeEvent(event);
}

void Form1::closeEvent(QCloseEvent *event)
{
    // A window that has gone delivers no more ticks.
    m_countdown->stop();
    QWidget::closeEvent(event);
}

const QPixmap &Form1::backdrop()
{
    // The bitmap closest to the screen's density and the form's scale; Qt scales it to the
    // picture's place.
    const QSize client = size();
    const double scale = formLayout::fillScale({client.width(), client.height()}).factor();
    const int wanted = devicePixelRatioF() * scale > 1 ? 2 : 1;
    if (m_backdrop.isNull() || m_backdrop.devicePixelRatio() != wanted) {
        m_backdrop = QPixmap::fromImage(readBitmap(wanted == 2 ? QStringLiteral(":/backdrop@2x.bmp")
                                                               : QStringLiteral(":/backdrop.bmp")));
        m_backdrop.setDevicePixelRatio(wanted);
    }
    return m_backdrop;
}

void Form1::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Highlight is the palette's nearest kin of the active title bar's colour. Always the active
    // one: the window keeps its colour while a box above it has the focus.
    painter.fillRect(rect(), palette().color(QPalette::Active, QPalette::Highlight));
    const QSize client = size();
    const formLayout::Scale scale = formLayout::fillScale({client.width(), client.height()});
    const formLayout::Rect form = formLayout::formPlace(scale, {client.width(), client.height()});
    if (scale == formLayout::Scale{1, 1}) {
        painter.drawPixmap(form.left, form.top, backdrop());
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(form.left, form.top, scale.of(formLayout::pictureWidth),
                             scale.of(formLayout::pictureHeight)),
                       backdrop());
}

void Form1::showQuestionText(const std::string &text)
{
    const QString question = QString::fromStdString(text);
    m_label->setText(question);
    m_answerGroup->setAccessibleName(question);
    // Announces the new question to a screen reader (nothing is sent while none listens).
    // Not when focus comes back to an answer from the time-out box: the answers' group then
    // says the question itself, and it would be heard twice.
    const bool heardWithFocus =
        std::exchange(m_boxClosed, false) && m_answerGroup->isAncestorOf(focusWidget());
    if (!heardWithFocus) {
        QAccessibleEvent shown(m_label, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
}

void Form1::setAnswerCaption(std::int16_t n, const std::string &text)
{
    m_answers.at(n - 1)->setCaption(QString::fromStdString(text));
}

void Form1::setTimerEnabled(bool enabled)
{
    if (enabled)
        m_countdown->start();
    else
        m_countdown->stop();
}

void Form1::setProgress(float value)
{
    m_progress->setValue(qRound(value));
}

void Form1::showMessage(const std::string &text, const std::string &title)
{
    QuizMessageBox box(QString::fromStdString(text), QString::fromStdString(title), this);
    box.exec();
    m_boxClosed = true;
}

std::string Form1::askText(const std::string &prompt, const std::string &title)
{
    QInputDialog dialog(this);
    dialog.setWindowTitle(QString::fromStdString(title));
    dialog.setLabelText(QString::fromStdString(prompt));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(QString());
    // A quick double press on "Начнём!" does not submit an empty name.
    new DismissFilter(&dialog, DismissFilter::Kind::Prompt);
    // Room for the whole title where the window frame is drawn by the program itself, as on
    // Wayland, beside the frame's buttons. The dialog sizes itself to its layout, so the room
    // is given to the field.
    if (auto *field = dialog.findChild<QLineEdit *>()) {
        field->setMinimumWidth(dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()) * 2 +
                               120);
        field->setMaxLength(nameMaxLength);
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.textValue().toStdString();
}

void Form1::closeWindow()
{
    // This may run inside the name prompt's nested loop, when the countdown ran out while the
    // prompt was open. Dismiss the prompt so its loop ends, and close without deleting: the
    // controller's handler is still on the stack and returns to a live object.
    for (QDialog *dialog : findChildren<QDialog *>()) {
        if (dialog->isVisible())
            dialog->reject();
    }
    close();
}
