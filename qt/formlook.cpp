// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formlook.h"

#include "answerbutton.h"
#include "barshade.h"
#include "bitmap.h"
#include "formcontrols.h"
#include "formscale.h"

#include <QImage>
#include <QPainter>
#include <QProgressBar>
#include <QWidget>

FormLook::FormLook(QWidget *form)
    : m_form(form)
{}

void FormLook::applySystemColors(const FormControls &controls)
{
    const QPalette pal = m_form->palette();
    for (AnswerButton *button : controls.answers()) {
        button->setForeColor(pal.color(QPalette::ButtonText));
        button->setBackColor(pal.color(QPalette::Button));
        button->setBackColorOnMouse(pal.color(QPalette::Button));
    }
    // The bar's fill would be the background's colour: see barShade.
    const QColor background = pal.color(QPalette::Active, QPalette::Highlight);
    const Rgb shade = barShade({background.red(), background.green(), background.blue()});
    const QColor fill(shade.red, shade.green, shade.blue);
    QProgressBar *progress = controls.progressBar();
    QPalette barPalette = progress->palette();
    barPalette.setColor(QPalette::Highlight, fill);
    progress->setPalette(barPalette);
}

const QPixmap &FormLook::backdrop()
{
    // The bitmap closest to the screen's density and the form's scale; Qt scales it to the
    // picture's place.
    const QSize client = m_form->size();
    const double scale = formLayout::fillScale({client.width(), client.height()}).factor();
    const int wanted = m_form->devicePixelRatioF() * scale > 1 ? 2 : 1;
    if (m_backdrop.isNull() || m_backdrop.devicePixelRatio() != wanted) {
        m_backdrop = QPixmap::fromImage(readBitmap(wanted == 2 ? QStringLiteral(":/backdrop@2x.bmp")
                                                               : QStringLiteral(":/backdrop.bmp")));
        m_backdrop.setDevicePixelRatio(wanted);
    }
    return m_backdrop;
}

void FormLook::paint()
{
    QPainter painter(m_form);
    // Highlight is the palette's nearest kin of the active title bar's colour. Always the active
    // one: the window keeps its colour while a box above it has the focus.
    painter.fillRect(m_form->rect(),
                     m_form->palette().color(QPalette::Active, QPalette::Highlight));
    const QSize client = m_form->size();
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
