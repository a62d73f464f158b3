#pragma once

// The title screen: the table background with the caption picture, the
// title picture and the version text. A click or the release of any key
// leaves it.

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace rovan::shell {

inline constexpr const char* VersionText = "V 5.7f";

class TitleScreen : public QWidget {
    Q_OBJECT

public:
    explicit TitleScreen(QWidget* parent = nullptr);
    // The caption picture of the language ("Cap" + suffix).
    void SetLanguageSuffix(const QString& suffix);

signals:
    void Left();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QString Suffix = QStringLiteral("Eng");
};

}  // namespace rovan::shell
