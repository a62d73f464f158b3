/*
 * Shows an animated spark over a window at a point, using a strip of frames read from a resource
 * pack found in given folders. The strip is loaded once and kept for later calls. Each call makes
 * a small overlay widget that advances one frame per timer tick and deletes itself after the last
 * frame.
 */
#include "table/click_effect.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QResource>
#include <QTimer>
#include <QWidget>

namespace rovan::table {

namespace {

constexpr int FrameSize = 100;
constexpr int Frames = 30;
constexpr int FrameMs = 12;

// The strip is read once from the pack, which is then let go again.
QImage Strip(const QStringList& packFolders) {
    // A function-local static holds the strip. A failed search leaves it null, so the folders are
    // searched again on the next call.
    static QImage strip;
    if (!strip.isNull()) return strip;
    for (const QString& folder : packFolders)
        for (const QString& name : {QStringLiteral("VokCGraph1.dll"), QStringLiteral("VokCGraph1.rcc")}) {
            const QString file = QDir(folder).absoluteFilePath(name);
            if (!QFileInfo(file).isFile()) continue;
            const QString root = QStringLiteral("/vokclick");
            // The pack is registered under a fixed root only long enough to load the picture.
            // QImage keeps its own pixels, so the pack can be unregistered right after.
            if (!QResource::registerResource(file, root)) continue;
            strip.load(QStringLiteral(":/vokclick/GTouch.png"));
            QResource::unregisterResource(file, root);
            // The strip must be at least 30 frames of 100 pixels wide (3000 x 100). Otherwise it
            // is cleared and the next file is tried.
            if (strip.width() >= FrameSize * Frames && strip.height() >= FrameSize) return strip;
            strip = QImage();
        }
    return strip;
}

class Spark : public QWidget {
public:
    Spark(QWidget* parent, QImage strip) : QWidget(parent), Picture(std::move(strip)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFixedSize(FrameSize, FrameSize);
        connect(&Tick, &QTimer::timeout, this, [this] {
            // After the 30th tick (about 360 ms) the widget schedules its deletion. The timer is a
            // member, so it is destroyed with the widget.
            if (++Frame >= Frames) deleteLater();
            else update();
        });
        Tick.start(FrameMs);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, Picture, Frame * FrameSize, 0, FrameSize, FrameSize);
    }

private:
    QImage Picture;
    QTimer Tick;
    int Frame = 0;
};

}  // namespace

bool ClickEffect(QWidget* window, QPoint at, const QStringList& packFolders) {
    if (!window) return false;
    const QImage strip = Strip(packFolders);
    if (strip.isNull()) return false;
    auto* spark = new Spark(window, strip);
    // Offsetting by half a frame centres the 100 x 100 overlay on the point.
    spark->move(at - QPoint(FrameSize / 2, FrameSize / 2));
    spark->show();
    spark->raise();
    return true;
}

}  // namespace rovan::table
