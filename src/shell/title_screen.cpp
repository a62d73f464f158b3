#include "shell/title_screen.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "table/menu_pictures.h"

namespace rovan::shell {

TitleScreen::TitleScreen(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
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
    p.drawPixmap(all, menu::Picture("FonG", QSize(760, 500)));

    // The design is 760 x 500; a larger window shows it scaled and centred.
    const double scale = std::min(width() / 760.0, height() / 500.0);
    p.translate((width() - 760 * scale) / 2, (height() - 500 * scale) / 2);
    p.scale(scale, scale);
    p.drawPixmap(QRect(180, 40, 400, 70), menu::Picture("Cap" + Suffix.toStdString(), QSize(400, 70)));
    p.drawPixmap(QRect(155, 140, 450, 180), menu::Picture("GTitle", QSize(450, 180)));

    QFont font(QStringLiteral("Comic Sans MS"));
    font.setBold(true);
    font.setPixelSize(22);
    p.setFont(font);
    const QRect version(0, 400, 760, 40);
    p.setPen(QColor(0, 0, 0, 140));
    p.drawText(version.translated(2, 2), Qt::AlignCenter, QString::fromLatin1(VersionText));
    p.setPen(QColor(0xFF, 0xF0, 0xA0));
    p.drawText(version, Qt::AlignCenter, QString::fromLatin1(VersionText));
}

void TitleScreen::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit Left();
}

void TitleScreen::keyReleaseEvent(QKeyEvent* event) {
    if (!event->isAutoRepeat()) emit Left();
}

}  // namespace rovan::shell
