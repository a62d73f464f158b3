/*
 * Draws the title screen as a grey fill under the title picture stretched across the whole widget,
 * with the version text centred near its foot in 760×500 picture units. It emits Left when the
 * left mouse button is released, or when any key is released outside auto-repeat.
 */
#include "shell/title_screen.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "table/menu_pictures.h"

namespace rovan::shell {

TitleScreen::TitleScreen(QWidget* parent) : QWidget(parent) {
    // Strong focus lets the widget receive the key releases that leave the screen.
    setFocusPolicy(Qt::StrongFocus);
    // The grey fill covers every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TitleScreen::SetLanguageSuffix(const QString& suffix) {
    Suffix = suffix;
    update();
}

void TitleScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect all = rect();
    p.fillRect(all, QColor(0xC0, 0xC0, 0xC0));
    // The title picture fills the window; the version stands under it.
    p.drawPixmap(all, menu::Picture("TitleScreen", QSize(760, 500)));
    // The version text keeps the 760×500 aspect ratio, centred: a 1520×500 window gives scale 1
    // and a horizontal offset of 380.
    const double scale = std::min(width() / 760.0, height() / 500.0);
    p.translate((width() - 760 * scale) / 2, (height() - 500 * scale) / 2);
    p.scale(scale, scale);
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setBold(true);
    font.setPixelSize(22);
    p.setFont(font);
    const QRect version(0, 440, 760, 40);
    // A translucent black copy is drawn 2 units down and right first, as a shadow under the light
    // yellow text.
    p.setPen(QColor(0, 0, 0, 140));
    p.drawText(version.translated(2, 2), Qt::AlignCenter, QString::fromLatin1(VersionText));
    p.setPen(QColor(0xFF, 0xF0, 0xA0));
    p.drawText(version, Qt::AlignCenter, QString::fromLatin1(VersionText));
}

void TitleScreen::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit Left();
}

void TitleScreen::keyReleaseEvent(QKeyEvent* event) {
    // A held key sends auto-repeat releases; only the real release at the end counts.
    if (!event->isAutoRepeat()) emit Left();
}

}  // namespace rovan::shell
