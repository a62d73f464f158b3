#pragma once

// The table's dialogs: the order dialog of the ordered mode (TFormRovan), the
// game information (TFormCount), the end-of-series window (TFormEndGame), the
// speed dialog and the enlarged view of one card. Their texts are words of
// the catalogue. Each can be shown with open() so that nothing waits on the
// UI thread; TFormEndGame may also be exec()'d by the shell.

#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <array>
#include <functional>

#include "engine/game_end.h"

class QLabel;
class QSlider;
class QTimer;
class QMovie;

namespace rovan::table {

class TVokCardsButton;

// The look every auxiliary window of the table shares.
void StyleDialog(QDialog* dialog);
TVokCardsButton* MakeDialogButton(const QString& caption, QWidget* parent);

// The human orders the round's contract: button k (1..8) is enabled when
// contract k is still open. The dialog cannot be closed without a choice.
class TFormRovan : public QDialog {
    Q_OBJECT

public:
    TFormRovan(const std::array<bool, 8>& enabled, QWidget* parent = nullptr);
    int OrderChoice() const { return Choice; }
    TVokCardsButton* Button(int k) const { return Buttons[k - 1]; }

signals:
    void Ordered(int contract);

public slots:
    void reject() override;  // refused while nothing is chosen

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::array<TVokCardsButton*, 8> Buttons{};
    int Choice = 0;
};

// "General score": seven figures of the game so far.
class TFormCount : public QDialog {
    Q_OBJECT

public:
    TFormCount(const QString& profileName, const TCount& count, QWidget* parent = nullptr);
};

// What the end-of-series window shows.
struct EndGameInfo {
    int SeriesPlace = 0;  // 1..10 a top-ten place, 0 none, above 10 an account's place
    int SeriesScore = 0;
    int SeriesBonus = 0;   // account games: Voks credited
    int Kind = LocalGame;  // LocalGame, AccountGame, ServerGame, LanGame
    int AccountState = NotLoggedIn;
};
// The sound the window plays as it opens: "WFiBest", "WFiGood" or "WFiBads".
const char* EndGameSound(int seriesPlace);

class TFormEndGame : public QDialog {
    Q_OBJECT

public:
    // `playSound` is called with the window's sound as it opens (may be empty).
    TFormEndGame(const EndGameInfo& info, std::function<void(const QString&)> playSound = {},
                 QWidget* parent = nullptr);
    // The texts shown, top to bottom (for tests and the screenshot tool).
    QStringList Texts() const { return Lines; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QStringList Lines;
    QString Sound;
    std::function<void(const QString&)> PlaySound;
};

// "Choice of speed": a track bar 1..6 that sets the speed at once, and a
// sample card that keeps flying at the chosen pace.
class SpeedDialog : public QDialog {
    Q_OBJECT

public:
    SpeedDialog(int speed, const QPixmap& sampleCard, QWidget* parent = nullptr);
    int Speed() const;
    QSlider* TrackBar() const { return Track; }
    // The sample flight's step interval at each speed, in milliseconds.
    static int SampleStepMs(int speed);

signals:
    void SpeedChanged(int speed);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSlider* Track = nullptr;
    QTimer* Sample = nullptr;
    QPixmap Card;
    QRect Lane;
    int SampleX = 0;
    int SampleDirection = 1;
};

// The enlarged picture of one card; any click closes it.
class CardView : public QWidget {
    Q_OBJECT

public:
    CardView(const QImage& face, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage Face;
};

}  // namespace rovan::table
