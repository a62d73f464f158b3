/*
 * Builds the program's small dialogs on one shared look. StyleDialog sets the background colours,
 * Text makes labels in the language font, and MakeDialogButton makes the card-style buttons. The
 * order dialog can end only through one of its enabled buttons. The end-game dialog picks its
 * lines, picture, medal and sound from the series place and game kind. The speed dialog bounces a
 * sample card across a lane at the interval for the chosen speed. CardView shows one card face and
 * closes on a click.
 */
#include "table/dialogs.h"

#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include "table/cards_button.h"
#include "table/pictures.h"
#include "table/words.h"

namespace rovan::table {

namespace {

QString Num(std::int64_t v) { return QString::number(v); }

// Every label uses the language variant of the same base font, at a pixel size that does not
// follow system font scaling.
QLabel* Text(const QString& text, QWidget* parent, int pixelSize = 15, bool bold = false,
             Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new QLabel(text, parent);
    QFont f = LanguageFont(QFont(QStringLiteral("Comic Sans MS")));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    label->setFont(f);
    label->setAlignment(align);
    return label;
}

// A 24 x 24 status mark beside an order button: a green tick for an open
// contract, a grey cross for one already ordered.
QPixmap StatusMark(bool open) {
    // A picture supplied by the build wins and is scaled into 24 x 24 with its aspect kept.
    // Otherwise the mark is drawn here.
    const QImage given = FindPicture(open ? QStringLiteral("GOrderOpen") : QStringLiteral("GOrderUsed"));
    if (!given.isNull()) return QPixmap::fromImage(given.scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x40, 0x30, 0x10), 1.5));
    p.setBrush(open ? QColor(0x4c, 0xb0, 0x50) : QColor(0xa0, 0xa0, 0xa0));
    p.drawEllipse(QRectF(1.5, 1.5, 21, 21));
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (open) {
        p.drawPolyline(QPolygonF({QPointF(7, 12.5), QPointF(10.5, 16), QPointF(17, 8)}));
    } else {
        p.drawLine(QPointF(8, 8), QPointF(16, 16));
        p.drawLine(QPointF(16, 8), QPointF(8, 16));
    }
    return pm;
}

// The medal of a top-ten place: the program's "GMedal" with the place picture
// over it, or a drawn gold medal with the number.
QPixmap MedalPicture(int place) {
    const QImage medal = FindPicture(QStringLiteral("GMedal"));
    // The place is written in two digits, so place 3 looks for "GPlace03". Both pictures must
    // exist, or the drawn 72 x 96 medal is used.
    const QImage number = FindPicture(QStringLiteral("GPlace%1").arg(place, 2, 10, QLatin1Char('0')));
    if (!medal.isNull() && !number.isNull()) {
        QPixmap pm = QPixmap::fromImage(medal);
        QPainter p(&pm);
        p.drawImage((pm.width() - number.width()) / 2, (pm.height() - number.height()) / 2, number);
        return pm;
    }
    QPixmap pm(72, 96);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xb0, 0x20, 0x30));
    p.drawPolygon(QPolygonF({QPointF(22, 0), QPointF(50, 0), QPointF(44, 40), QPointF(28, 40)}));
    QRadialGradient gold(QPointF(30, 58), 34);
    gold.setColorAt(0, QColor(0xff, 0xee, 0x99));
    gold.setColorAt(1, QColor(0xc8, 0x8a, 0x10));
    p.setBrush(gold);
    p.setPen(QPen(QColor(0x8a, 0x5a, 0x00), 2));
    p.drawEllipse(QRectF(8, 32, 56, 56));
    QFont f = LanguageFont(QFont(QStringLiteral("Comic Sans MS")));
    f.setPixelSize(28);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x6a, 0x3a, 0x00));
    p.drawText(QRectF(8, 32, 56, 56), Qt::AlignCenter, QString::number(place));
    return pm;
}

}  // namespace

void StyleDialog(QDialog* dialog) {
    // Without auto-fill the palette's Window colour would not paint the dialog background.
    dialog->setAutoFillBackground(true);
    QPalette pal = dialog->palette();
    pal.setColor(QPalette::Window, QColor(0xe6, 0xe0, 0xcf));
    pal.setColor(QPalette::WindowText, QColor(0x30, 0x20, 0x10));
    dialog->setPalette(pal);
}

TVokCardsButton* MakeDialogButton(const QString& caption, QWidget* parent) {
    auto* b = new TVokCardsButton(caption, parent);
    QFont f = LanguageFont(QFont(QStringLiteral("Comic Sans MS")));
    f.setPixelSize(17);
    f.setBold(true);
    b->setFont(f);
    b->SetFontColor(Qt::white);
    b->SetLightFont(true);
    b->SetColorMouse(QColor(FromBgr(0x00FFFF)));
    b->SetGrayDis(true);
    // The font is set before sizeHint is read, so the minimum width fits the bold 17-pixel
    // caption.
    b->setMinimumSize(b->sizeHint().width(), 30);
    b->setFixedHeight(30);
    return b;
}

// ---- TFormRovan ----

TFormRovan::TFormRovan(const std::array<bool, 8>& enabled, QWidget* parent) : QDialog(parent) {
    StyleDialog(this);
    // The close button is removed, and reject and closeEvent below also refuse to end the dialog
    // before a choice.
    setWindowTitle(W("The order of game"));
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 14, 18, 16);
    column->setSpacing(6);
    column->addWidget(Text(W("Order game:"), this, 19, true, Qt::AlignCenter));
    static const char* const Captions[8] = {"To not take tricks", "To not take boys",  "To not take girls",
                                            "To not take hearts", "To not take Rovan", "To not take two last",
                                            "Take tricks",        "Take tricks"};
    // Orders are numbered 1 to 8, so Choice 0 means none yet. Order k reads enabled[k - 1], and a
    // closed order's button is disabled.
    for (int k = 1; k <= 8; ++k) {
        const bool open = enabled[k - 1];
        auto* row = new QHBoxLayout;
        auto* mark = new QLabel(this);
        mark->setPixmap(StatusMark(open));
        mark->setFixedSize(24, 24);
        auto* button = MakeDialogButton(W(Captions[k - 1]), this);
        button->setMinimumWidth(250);
        button->setEnabled(open);
        row->addWidget(mark);
        row->addWidget(button, 1);
        column->addLayout(row);
        Buttons[k - 1] = button;
        // The click stores the order before accept, so reject and closeEvent see a non-zero
        // Choice.
        connect(button, &QPushButton::clicked, this, [this, k] {
            Choice = k;
            emit Ordered(k);
            accept();
        });
    }
}

void TFormRovan::reject() {
    // Escape and other rejects do nothing until an order is chosen.
    if (Choice != 0) QDialog::reject();
}

void TFormRovan::closeEvent(QCloseEvent* event) {
    if (Choice == 0) event->ignore();
    else QDialog::closeEvent(event);
}

// ---- TFormCount ----

TFormCount::TFormCount(const QString& profileName, const TCount& count, QWidget* parent) : QDialog(parent) {
    StyleDialog(this);
    setWindowTitle(W("Player") + QStringLiteral(":  ") + profileName.trimmed());
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(20, 14, 20, 16);
    grid->setHorizontalSpacing(18);
    grid->addWidget(Text(W("Information about game"), this, 20, true, Qt::AlignCenter), 0, 0, 1, 2);
    // Each row pairs a label with a pointer to the count's text field. The value is trimmed and
    // right-aligned in the second column.
    const std::pair<const char*, const std::string*> rows[] = {
        {"General number of game:", &count.Count_KonAll}, {"Number of round in a current cycle:", &count.Count_KonCur},
        {"The initial score:", &count.Count_ScoBeg},      {"The current score:", &count.Count_ScoCur},
        {"The general score:", &count.Count_ScoAll},      {"The initial rating:", &count.Count_ReiBeg},
        {"The current rating:", &count.Count_ReiCur},
    };
    int r = 1;
    for (const auto& [label, value] : rows) {
        grid->addWidget(Text(W(label), this), r, 0);
        grid->addWidget(
            Text(QString::fromStdString(*value).trimmed(), this, 16, true, Qt::AlignRight | Qt::AlignVCenter), r, 1);
        ++r;
    }
    auto* ok = MakeDialogButton(W("Ok"), this);
    ok->setFixedWidth(120);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    grid->addWidget(ok, r, 0, 1, 2, Qt::AlignCenter);
    ok->setDefault(true);
}

// ---- TFormEndGame ----

const char* EndGameSound(int seriesPlace) {
    // Any place other than 1 to 10, including zero or negative ones, takes the third sound.
    if (seriesPlace == 1) return "WFiBest";
    if (seriesPlace >= 2 && seriesPlace <= 10) return "WFiGood";
    return "WFiBads";
}

TFormEndGame::TFormEndGame(const EndGameInfo& info, std::function<void(const QString&)> playSound, QWidget* parent)
    : QDialog(parent), Sound(QString::fromLatin1(EndGameSound(info.SeriesPlace))), PlaySound(std::move(playSound)) {
    StyleDialog(this);
    setWindowTitle(W("The completion of game"));
    const int place = info.SeriesPlace;
    const QString result = W("Result: ") + Num(info.SeriesScore);
    QString animation;
    if (place == 1) {
        animation = QStringLiteral("GEndBest");
        Lines = {W("CONGRATULATIONS!!!"), W("Your result - the best!"), result};
        // Only these three kinds of game add the title line, and for a local game only when not
        // logged in.
        if (info.Kind == AccountGame) Lines << W("You become the Vice-President of the order!");
        else if (info.Kind == LanGame) Lines << W("You become a Bachelor of the Order!");
        else if (info.Kind == LocalGame && info.AccountState == NotLoggedIn)
            Lines << W("You become a Master of the Order!");
    } else if (place >= 2 && place <= 10) {
        animation = QStringLiteral("GEndGood");
        Lines = {W("CONGRATULATIONS!!!"), W("Good result!"), result, W("You have hitted in top ten players!")};
    } else {
        animation = QStringLiteral("GEndBads");
        // The place itself is shown only above 10. A place of zero or below shows the result
        // alone.
        const QString shown = place > 10 ? result + QStringLiteral(" ; ") + W("Place: ") + Num(place) : result;
        Lines = {W("Our regrets..."), W("Your result keeps to wish best"), shown,
                 W("You have not hitted in ten best players...")};
    }
    // Bonus Voks are announced only for account games with a positive bonus.
    if (info.Kind == AccountGame && info.SeriesBonus > 0)
        Lines << W("You get") + QLatin1Char(' ') + Num(info.SeriesBonus) + QLatin1Char(' ') + W("Voks") +
                     QStringLiteral("!!!");

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(22, 16, 22, 18);
    auto* top = new QHBoxLayout;
    // An animated picture among the resources is preferred, then a still picture. With neither,
    // the row has only the texts and the medal.
    const QString gif = QStringLiteral(":/pictures/%1.gif").arg(animation);
    if (QFile::exists(gif)) {
        auto* picture = new QLabel(this);
        auto* movie = new QMovie(gif, {}, picture);
        picture->setMovie(movie);
        movie->start();
        top->addWidget(picture, 0, Qt::AlignTop);
    } else if (const QImage still = FindPicture(animation); !still.isNull()) {
        auto* picture = new QLabel(this);
        picture->setPixmap(QPixmap::fromImage(still));
        top->addWidget(picture, 0, Qt::AlignTop);
    }
    auto* texts = new QVBoxLayout;
    for (int i = 0; i < Lines.size(); ++i)
        texts->addWidget(Text(Lines[i], this, i == 0 ? 24 : 17, i == 0, Qt::AlignCenter));
    top->addLayout(texts, 1);
    if (place >= 1 && place <= 10) {
        auto* medal = new QLabel(this);
        medal->setPixmap(MedalPicture(place));
        top->addWidget(medal, 0, Qt::AlignTop);
    }
    column->addLayout(top);
    auto* ok = MakeDialogButton(W("Ok"), this);
    ok->setFixedWidth(120);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(ok, 0, Qt::AlignCenter);
}

void TFormEndGame::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The sound plays each time the dialog is shown, and only when a player function was given.
    if (PlaySound) PlaySound(Sound);
}

// ---- SpeedDialog ----

int SpeedDialog::SampleStepMs(int speed) {
    // Speed is clamped to 1..6, and a higher speed gives a shorter step. At 5 pixels a step, speed
    // 1 moves about 45 pixels a second and speed 6 moves 200.
    static constexpr std::array<int, 6> Steps = {110, 95, 80, 65, 40, 25};
    return Steps[std::clamp(speed, 1, 6) - 1];
}

SpeedDialog::SpeedDialog(int speed, const QPixmap& sampleCard, QWidget* parent) : QDialog(parent), Card(sampleCard) {
    StyleDialog(this);
    setWindowTitle(W("Choice of speed"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 14, 20, 16);
    column->addWidget(Text(W("Select a flight speed of cards:"), this, 17, true));
    // The spacing only reserves room in the layout. The lane itself is painted directly at Lane,
    // 20 pixels in and 40 down.
    const int laneHeight = Card.isNull() ? 40 : Card.height() + 8;
    column->addSpacing(laneHeight);
    Track = new QSlider(Qt::Horizontal, this);
    Track->setRange(1, 6);
    Track->setPageStep(1);
    Track->setTickPosition(QSlider::TicksBelow);
    Track->setTickInterval(1);
    Track->setValue(std::clamp(speed, 1, 6));
    column->addWidget(Track);
    auto* labels = new QHBoxLayout;
    for (int i = 1; i <= 6; ++i) {
        labels->addWidget(Text(QString::number(i), this, 14, true, Qt::AlignCenter));
        if (i < 6) labels->addStretch(1);
    }
    column->addLayout(labels);
    auto* ok = MakeDialogButton(W("Ok"), this);
    ok->setFixedWidth(120);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(ok, 0, Qt::AlignCenter);
    setMinimumWidth(380);
    Lane = QRect(20, 40, 340, laneHeight);

    Sample = new QTimer(this);
    Sample->setInterval(SampleStepMs(speed));
    connect(Sample, &QTimer::timeout, this, [this] {
        // The sample card crosses the lane five pixels a step, back and forth.
        const int travel = std::max(0, Lane.width() - Card.width());
        SampleX += 5 * SampleDirection;
        if (SampleX >= travel) {
            SampleX = travel;
            SampleDirection = -1;
        }
        if (SampleX <= 0) {
            SampleX = 0;
            SampleDirection = 1;
        }
        update(Lane);
    });
    connect(Track, &QSlider::valueChanged, this, [this](int v) {
        // The sample speed and the signal follow the slider while it moves, before the dialog is
        // accepted.
        Sample->setInterval(SampleStepMs(v));
        emit SpeedChanged(v);
    });
    Sample->start();
}

int SpeedDialog::Speed() const { return Track->value(); }

void SpeedDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter p(this);
    // The lane width follows the dialog width less 20 on each side. The timer's travel uses the
    // width last set here.
    Lane.setWidth(width() - 40);
    p.fillRect(Lane, QColor(0x1d, 0x6b, 0x38));
    // The card sits 4 pixels below the lane top, which leaves 4 below it in the card height + 8
    // lane.
    if (!Card.isNull()) p.drawPixmap(Lane.left() + SampleX, Lane.top() + 4, Card);
}

// ---- CardView ----

CardView::CardView(const QImage& face, QWidget* parent) : QWidget(parent), Face(face) {
    // The view deletes itself once closed, so whoever shows it must not keep using the pointer
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
}

void CardView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 0, 160), 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    // The face is scaled into the frame's inside, 3 pixels in from each edge.
    p.drawImage(rect().adjusted(3, 3, -3, -3), Face);
}

// Any mouse press closes the view and, through WA_DeleteOnClose, deletes it.
void CardView::mousePressEvent(QMouseEvent*) { close(); }

}  // namespace rovan::table
