// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form1.h"

#include "answerbutton.h"
#include "barshade.h"
#include "formlayout.h"
#include "quizaccessibility.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QDialog>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QResource>
#include <QScreen>
#include <QTimer>

#include <utility>

namespace {

// The uncompressed 32-bit BMP files that the build makes of the pictures. Read here rather than
// by QImageReader, which loads image format plugins before it reads anything: at start-up that
// costs more than the picture itself. A file of any other form gives a null image.
QImage readBitmap(const QString &path)
{
    const QByteArray file = QResource(path).uncompressedData();
    const auto field = [&file](int at, int size) {
        quint32 value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = value << 8 | quint8(file[at + i]);
        return value;
    };
    if (file.size() < 54 || !file.startsWith("BM") || field(28, 2) != 32 || field(30, 4) != 0)
        return {};
    const auto offset = qsizetype(field(10, 4));
    const int width = int(field(18, 4));
    const int height = int(field(22, 4)); // positive: the rows stored bottom up
    const qsizetype stride = qsizetype(width) * 4;
    if (width <= 0 || height <= 0 || offset + stride * height > file.size())
        return {};
    const auto *rows = reinterpret_cast<const uchar *>(file.constData() + offset);
    // Blue, green, red and an opaque byte per pixel: the layout of Format_RGB32.
    return QImage(rows, width, height, stride, QImage::Format_RGB32).mirrored();
}

QFont quizFont(qreal points)
{
    // The classic face where it exists, else a free one with Cyrillic of similar proportions.
    // Only an installed family is named: a missing one costs a fontconfig search at start-up.
    // (families() rather than hasFamily(), which asks fontconfig to resolve aliases.)
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char *name : {"MS Sans Serif", "Liberation Sans", "DejaVu Sans"}) {
            if (installed.contains(QLatin1String(name)))
                return QString::fromLatin1(name);
        }
        return QString();
    }();
    QFont font;
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

} // namespace

Form1::Form1(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(formLayout::title));
    setFixedSize(formLayout::clientWidth, formLayout::clientHeight);
    installQuizAccessibility();
    createControls();
    applySystemColors();

    for (int n = 1; n <= 4; ++n)
        connect(m_answers[n - 1], &QAbstractButton::clicked, this,
                [this, n] { m_controller.onAnswer(static_cast<std::int16_t>(n)); });
    connect(m_start, &QAbstractButton::clicked, this, [this] { m_controller.onStart(); });
    connect(m_stop, &QAbstractButton::clicked, this, [this] { m_controller.onStop(); });
    connect(m_timer, &QTimer::timeout, this, [this] { m_controller.onTick(); });

    // Load: question 0 and its countdown are there before the window first shows.
    m_controller.onLoad();
}

Form1::~Form1() = default;

void Form1::createControls()
{
    // The answers' group for screen readers: it spans the window, so that the buttons keep
    // their places, and lies below every other control; it draws nothing.
    m_answerGroup = new QWidget(this);
    m_answerGroup->setObjectName(QStringLiteral("Answers"));
    m_answerGroup->setGeometry(rect());
    for (int n = 1; n <= 4; ++n) {
        auto *button = new AnswerButton(m_answerGroup);
        button->setObjectName(QStringLiteral("ARButton%1").arg(n));
        // Its place among the answers, heard after its caption.
        button->setAccessibleDescription(QStringLiteral("%1 из 4").arg(n));
        m_answers[n - 1] = button;
    }

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, formLayout::progressMaximum);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAutoFillBackground(true);

    m_start = new QPushButton(this);
    m_start->setObjectName(QStringLiteral("cmd1"));
    m_stop = new QPushButton(this);
    m_stop->setObjectName(QStringLiteral("cmd2"));

    QWidget *previous = nullptr;
    for (const formLayout::Control &place : formLayout::controls) {
        auto *control = findChild<QWidget *>(QLatin1String(place.name));
        control->setGeometry(place.left, place.top, place.width, place.height);
        if (place.points > 0)
            control->setFont(quizFont(place.points));
        if (auto *button = qobject_cast<QPushButton *>(control); button && *place.text)
            button->setText(QString::fromUtf8(place.text));
        if (control->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(QuizController::tickMilliseconds);
    // Precise, so that a hundred ticks take twenty seconds without drifting.
    m_timer->setTimerType(Qt::PreciseTimer);
    // Not started here: the controller switches the countdown on at load.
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
    m_timer->stop();
    QWidget::closeEvent(event);
}

const QPixmap &Form1::backdrop()
{
    // The bitmap closest to the screen's density; Qt scales it to 416 x 298 pixels.
    const int wanted = devicePixelRatioF() > 1 ? 2 : 1;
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
    painter.drawPixmap(0, 0, backdrop());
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
        m_timer->start();
    else
        m_timer->stop();
}

void Form1::setProgress(float value)
{
    m_progress->setValue(qRound(value));
}

void Form1::showMessage(const std::string &text, const std::string &title)
{
    QMessageBox box(this);
    box.setWindowTitle(QString::fromStdString(title));
    // Plain text: a name typed with markup is shown as typed, never rendered.
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(text));
    box.setIcon(QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    // Wide enough for the message on one line where the screen allows, so that the score is
    // never left alone on a line of its own.
    if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
        label->ensurePolished(); // the box's own font, which may not be the window's
        const QScreen *where = screen();
        const int room = where ? where->availableGeometry().width() - 120 : 800;
        label->setMinimumWidth(qMin(label->fontMetrics().horizontalAdvance(box.text()) + 2, room));
    }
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
    // Room for the whole title where the window frame is drawn by the program itself, as on
    // Wayland, beside the frame's buttons. The dialog sizes itself to its layout, so the room
    // is given to the field.
    if (auto *field = dialog.findChild<QLineEdit *>())
        field->setMinimumWidth(dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()) * 2 +
                               120);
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
