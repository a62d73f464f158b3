#pragma once

// The local champions: the ten best series scores of the active club.

#include <QDialog>
#include <QLabel>
#include <array>

#include "store/club.h"

namespace rovan::shell {

class TFormTopTen : public QDialog {
    Q_OBJECT

public:
    TFormTopTen(const ClubFile& club, bool multiplayer, QWidget* parent = nullptr);

    // The row of place 1..10 as shown: "n." + name, and the score.
    QString NameText(int place) const { return Names[place - 1]->text(); }
    QString ScoreText(int place) const { return Scores[place - 1]->text(); }
    QString Heading() const { return HeadingLabel->text(); }

private:
    QLabel* HeadingLabel = nullptr;
    std::array<QLabel*, 10> Names{};
    std::array<QLabel*, 10> Scores{};
};

}  // namespace rovan::shell
