/*
 * Runs the world tournament's table window and its top ten. TFTour4 keeps a copy of the ten
 * tables, and each refresh (every ten seconds, or on "Refresh") reads the table list and then the
 * server state before ApplyTables redraws all forty seat buttons from Tables, the own seat,
 * ServerOn and Busy. Taking a seat first reads the earlier seats one by one to compare addresses,
 * then registers and connects the ServerLink. A connection error only sets a flag, which a
 * one-second timer turns into a message and a release of the seat. GameStarted ends the dialog
 * with accept. TFormTourTop reads a top ten list and then the own place, and paints both.
 */
#include "shell/tournament_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>

#include "lang/catalogue.h"
#include "lang/qword.h"
#include "shell/countries.h"
#include "table/pictures.h"
#include "table/words.h"

namespace rovan::shell {

using lang::W;
using table::FromCp1251;

namespace {

// Text from the service arrives in CP1251.
QString FromWire(const std::string& text) { return FromCp1251(text); }

// The table's options as a hint: name ": " value, items joined by `between`.
QString RulesText(int table, const QString& between) {
    // With `between` "; " and options A=x and B=y, the result is "A: x; B: y", each name and value
    // passed through W.
    QStringList items;
    for (const auto& [name, value] : server::TableRules(table))
        items << W(name.c_str()) + QStringLiteral(": ") + W(value.c_str());
    return items.join(between);
}

QPixmap ServerPixmap(bool on) {
    // Falls back from the tournament pictures to the lamp pictures, and then to a drawn 24×24
    // green or red disc.
    QImage picture = table::FindPicture(on ? QStringLiteral("GTourOn") : QStringLiteral("GTourOff"));
    if (picture.isNull()) picture = table::FindPicture(on ? QStringLiteral("LampG24") : QStringLiteral("LampR24"));
    if (!picture.isNull()) return QPixmap::fromImage(picture);
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(on ? QColor(0, 170, 0) : QColor(190, 0, 0));
    p.drawEllipse(2, 2, 20, 20);
    return pm;
}

}  // namespace

// ---------------------------------------------------------------- TFTour4

TFTour4::TFTour4(server::TableService& service, server::ServerLink& link, const TournamentPlayer& player,
                 std::function<NewGame()> newGame, QWidget* parent)
    : QDialog(parent), Service(service), Link(link), NewGameOf(std::move(newGame)) {
    setObjectName(QStringLiteral("TFTour4"));
    setWindowTitle(W("WORLD ONLINE TOURNAMENT"));
    // Empty fields become "X", and the sex is cut to its first letter ("Female" gives "F", empty
    // gives "M").
    OwnClient.Nick = player.Nick;
    OwnClient.Country = player.Country.empty() ? "X" : player.Country;
    OwnClient.City = player.City.empty() ? "X" : player.City;
    OwnClient.Sex = player.Sex.empty() ? "M" : player.Sex.substr(0, 1);
    OwnClient.IP = player.IP.empty() ? "X" : player.IP;

    auto* layout = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    auto* cup = new QLabel(this);
    const QImage cupPicture = table::FindPicture(QStringLiteral("GTour"));
    if (!cupPicture.isNull()) cup->setPixmap(QPixmap::fromImage(cupPicture));
    header->addWidget(cup);
    auto* title = new QLabel(W("WORLD ONLINE TOURNAMENT"), this);
    QFont titleFont = title->font();
    titleFont.setPixelSize(22);
    titleFont.setBold(true);
    title->setFont(titleFont);
    header->addWidget(title, 1);
    ServerLamp = new QLabel(this);
    ServerLamp->setObjectName(QStringLiteral("ServerPicture"));
    header->addWidget(ServerLamp);
    layout->addLayout(header);
    Welcome = new QLabel(this);
    Welcome->setObjectName(QStringLiteral("WelcomeLine"));
    Welcome->setWordWrap(true);
    layout->addWidget(Welcome);

    auto* middle = new QHBoxLayout;
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    // Table t takes grid row t-1, with its caption in column 0 and seats 1 to 4 in columns 1 to 4.
    for (int t = 1; t <= 10; ++t) {
        auto* label = new QPushButton(W("Table") + QStringLiteral(" № ") + QString::number(t), this);
        // The table button serves only as a caption carrying the rules hint.
        label->setEnabled(false);
        label->setToolTip(RulesText(t, QStringLiteral("; ")));
        TableLabels[static_cast<std::size_t>(t - 1)] = label;
        grid->addWidget(label, t - 1, 0);
        for (int s = 1; s <= 4; ++s) {
            auto* b = new QPushButton(this);
            b->setObjectName(QStringLiteral("Seat%1_%2").arg(t).arg(s));
            b->setMinimumWidth(150);
            // The balloon "Rules" with the table's options, one a line.
            b->setToolTip(QStringLiteral("<b>%1</b><br>%2").arg(W("Rules"), RulesText(t, QStringLiteral("<br>"))));
            // t and s are captured by value, so each button reports its own table and seat.
            connect(b, &QPushButton::clicked, this, [this, t, s] { SeatClicked(t, s); });
            Seats[static_cast<std::size_t>(t - 1)][static_cast<std::size_t>(s - 1)] = b;
            grid->addWidget(b, t - 1, s);
        }
    }
    middle->addLayout(grid, 1);

    auto* results = new QGroupBox(W("My results"), this);
    auto* resultGrid = new QGridLayout(results);
    // Results slot 0 is the nick, 1 the score, 2 the place, 3 the rating, 4 the games and 5 the
    // city. ReadResults fills slots 1 to 4.
    const char* rows[6] = {"Nick", "Your score", "Your place", "Rating", "Game", "City"};
    for (int i = 0; i < 6; ++i) {
        resultGrid->addWidget(new QLabel(W(rows[i]) + QLatin1Char(':'), results), i, 0);
        Results[static_cast<std::size_t>(i)] = new QLabel(results);
        resultGrid->addWidget(Results[static_cast<std::size_t>(i)], i, 1);
    }
    Results[0]->setText(FromWire(OwnClient.Nick));
    Results[5]->setText(FromWire(OwnClient.City));
    middle->addWidget(results);
    layout->addLayout(middle, 1);

    // The operator's field for the game server's address.
    if (server::IsOperator(OwnClient.Nick)) {
        // When this field is not empty, TakeSeat connects to its address in place of the table's
        // address.
        OperatorAddress = new QLineEdit(QStringLiteral("127.0.0.1"), this);
        OperatorAddress->setToolTip(
            W("Enter the loop-back or a local address when playing on the server's own machine or network, else "
              "leave it empty"));
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(W("Game server address"), this));
        row->addWidget(OperatorAddress);
        layout->addLayout(row);
    }

    auto* buttons = new QHBoxLayout;
    RefreshBtn = new QPushButton(W("Refresh"), this);
    CloseBtn = new QPushButton(W("Close"), this);
    TopTenBtn = new QPushButton(W("Top 10"), this);
    RefreshBtn->setObjectName(QStringLiteral("ButtonRefresh"));
    CloseBtn->setObjectName(QStringLiteral("ButtonClose"));
    TopTenBtn->setObjectName(QStringLiteral("ButtonTopTen"));
    buttons->addWidget(RefreshBtn);
    buttons->addStretch(1);
    buttons->addWidget(TopTenBtn);
    buttons->addWidget(CloseBtn);
    layout->addLayout(buttons);
    connect(RefreshBtn, &QPushButton::clicked, this, &TFTour4::Refresh);
    connect(CloseBtn, &QPushButton::clicked, this, &TFTour4::reject);
    connect(TopTenBtn, &QPushButton::clicked, this, [this] {
        // The dialog keeps its own copy of the standing as it is now, and runs modally.
        TFormTourTop top(Service, OwnClient, this);
        top.exec();
    });

    // The error is only flagged here. CheckConnectionError handles it on the next second's tick.
    connect(&Link, &server::ServerLink::ConnectionError, this, [this] { WaitError = true; });
    connect(&Link, &server::ServerLink::GameStarted, this, &TFTour4::GameStarted);

    // Drawing before the first reply gives every button a text and state at once.
    ApplyTables();
    Refresh();
    TenSeconds.setInterval(10'000);
    connect(&TenSeconds, &QTimer::timeout, this, &TFTour4::Refresh);
    TenSeconds.start();
    OneSecond.setInterval(1000);
    connect(&OneSecond, &QTimer::timeout, this, &TFTour4::CheckConnectionError);
    OneSecond.start();
}

QPushButton* TFTour4::SeatButtonAt(int table, int seat) const {
    // There is no range check: table must be 1..10 and seat 1..4.
    return Seats[static_cast<std::size_t>(table - 1)][static_cast<std::size_t>(seat - 1)];
}

void TFTour4::Tell(const QString& text) {
    Notice = text;
    // Notice is always updated, so Quiet hides only the box.
    if (!Quiet) QMessageBox::information(this, W("WORLD ONLINE TOURNAMENT"), text);
}

void TFTour4::Sound(const QString& name) {
    if (PlaySound) PlaySound(name);
}

void TFTour4::Refresh() {
    ReadResults();
    // The list, then the server's state; the buttons follow both.
    Service.ReadTables(this, [this](const std::optional<server::TableList>& list) {
        ListOk = list.has_value();
        if (list) Tables = *list;
        Service.ReadServerInfo(this, [this](const std::optional<server::ServerInfo>& info) {
            InfoOk = info.has_value();
            if (info) WelcomeText = info->WelcomeText;
            ServerOn = ListOk && InfoOk && info->ServerOn == 'Y';
            ApplyTables();
            ++RefreshCount;
            emit Refreshed();
        });
    });
}

void TFTour4::ApplyTables() {
    if (!ServerOn && SeatedT != 0) {
        // The server went off: the own registration goes too.
        Service.RegisterSeat(3, SeatedS, SeatedT, 0, server::EmptyClient(), this, [](int) {});
        SeatedT = SeatedS = 0;
        Link.Close();
    }
    // A list that shows the own table's first seat free has dropped us.
    if (ServerOn && SeatedT != 0 && Tables[static_cast<std::size_t>(SeatedT - 1)].SeatFree(1)) SeatedT = SeatedS = 0;
    for (int t = 1; t <= 10; ++t) {
        const server::TVokTable_4& table = Tables[static_cast<std::size_t>(t - 1)];
        for (int s = 1; s <= 4; ++s) {
            const server::SeatButton b = server::SeatButtonOf(table, t, s, SeatedT, SeatedS, ServerOn);
            QPushButton* button = SeatButtonAt(t, s);
            switch (b.Shows) {
                case server::SeatButton::LogOff: button->setText(W("Log off")); break;
                case server::SeatButton::Held:
                    button->setText(FromWire(b.Nick) + QStringLiteral(" : ") + QString::number(b.Score));
                    break;
                case server::SeatButton::Take: button->setText(W("Take the place of")); break;
                case server::SeatButton::Free: button->setText(W("Free")); break;
                case server::SeatButton::Off: button->setText(W("Server Off")); break;
            }
            // While a seat call is pending, every seat button is disabled whatever SeatButtonOf
            // says.
            button->setEnabled(b.Enabled && !Busy);
        }
    }
    ServerLamp->setPixmap(ServerPixmap(ServerOn));
    ServerLamp->setToolTip(QStringLiteral("<b>%1</b><br>%2").arg(W("Server"), W(ServerOn ? "On" : "Off")));
    // The welcome line: its font shrinks with its length.
    QString welcome = InfoOk ? FromWire(WelcomeText) : W("No Connect");
    QFont f = Welcome->font();
    // The size steps down by length: 39 characters give 28 px, 45 give 24, and 60 give 20.
    f.setPixelSize(welcome.size() > 54 ? 20 : welcome.size() > 39 ? 24 : 28);
    Welcome->setFont(f);
    Welcome->setText(welcome);
    // While a seat is held on a live server, Refresh, Close and Top 10 stay disabled.
    const bool locked = SeatedT != 0 && ServerOn;
    RefreshBtn->setEnabled(!locked);
    CloseBtn->setEnabled(!locked);
    TopTenBtn->setEnabled(!locked);
}

void TFTour4::ReadResults() {
    Service.ReadStanding(OwnClient.Nick, this, [this](const server::Standing& s) {
        // A negative score marks a failed read.
        if (s.Score < 0) return;  // the numbers of the last success stay
        OwnClient.Score = s.Score;
        OwnClient.Kon = s.Kon;
        OwnClient.Rating = s.Rating;
        Results[1]->setText(QString::number(s.Score));
        Results[3]->setText(QString::number(s.Rating));
        Results[4]->setText(QString::number(s.Kon));
        // The place is read for the score just received, so it is asked only after the standing
        // arrives.
        Service.ReadPlace('s', s.Score, this, [this](int place) {
            // A negative place means the read failed.
            Results[2]->setText(place < 0 ? W("No Connect") : QString::number(place));
        });
    });
}

void TFTour4::SeatClicked(int table, int seat) {
    // Clicks are ignored while a call is pending or outside the 10×4 grid.
    if (Busy || table < 1 || table > 10 || seat < 1 || seat > 4) return;
    if (table == SeatedT && seat == SeatedS) {
        // A click on the own seat releases it only for seats 1 to 3. A click on the own fourth
        // seat does nothing.
        if (seat <= 3) LeaveSeat();
        return;
    }
    // Only one seat may be held, so other seats do nothing while seated.
    if (SeatedT != 0) return;
    TakeSeat(table, seat, 0);
}

// The seats before the chosen one are read one after another: a player with
// the same address may not sit at the same table twice.
void TFTour4::TakeSeat(int table, int seat, int checkedBefore) {
    Busy = true;
    const std::string serverAddress = Tables[static_cast<std::size_t>(table - 1)].IP;
    const bool exempt = serverAddress == "127.0.0.1" || server::IsOperator(OwnClient.Nick);
    if (!exempt && checkedBefore + 1 < seat) {
        Service.ReadSeat(checkedBefore + 1, table, this,
                         [this, table, seat, checkedBefore](const server::TVokClient& c) {
                             // Only a known address (not empty and not "X") equal to ours blocks
                             // the seat.
                             if (!c.IP.empty() && c.IP != "X" && c.IP == OwnClient.IP) {
                                 Busy = false;
                                 ApplyTables();
                                 Tell(W("This table is already occupied by a player with your IP!"));
                                 return;
                             }
                             TakeSeat(table, seat, checkedBefore + 1);
                         });
        return;
    }
    // Request 4 with flag 1 takes the seat. A result of 0 means success, and any other value plays
    // the error cue and leaves the seat untaken.
    Service.RegisterSeat(4, seat, table, 1, OwnClient, this, [this, table, seat](int result) {
        Busy = false;
        if (result != 0) {
            Sound(QStringLiteral("WWrongs"));
            ApplyTables();
            return;
        }
        SeatedT = table;
        SeatedS = seat;
        const server::TVokTable_4& t = Tables[static_cast<std::size_t>(table - 1)];
        QString address = QString::fromStdString(t.IP);
        if (OperatorAddress && !OperatorAddress->text().isEmpty()) address = OperatorAddress->text();
        ServerTableSeat at;
        at.ServerSeat = seat;
        at.ServerTable = table;
        // NamesByPlayer is indexed by seat 1..4. "X" marks a free seat and becomes an empty name,
        // and our own nick fills our seat.
        for (int p = 1; p <= 4; ++p) at.NamesByPlayer[p] = t.Seat(p).Nick == "X" ? std::string() : t.Seat(p).Nick;
        at.NamesByPlayer[seat] = OwnClient.Nick;
        // The flag is cleared before connecting, so only this attempt's failure is reported, by
        // the next CheckConnectionError.
        WaitError = false;
        // The table's port is clamped to 0..65535 so the conversion to quint16 cannot wrap.
        if (!Link.Connect(address, static_cast<quint16>(std::clamp(t.Port, 0, 65535)), at, NewGameOf()))
            WaitError = true;
        Refresh();
    });
    // Redraws with Busy set, disabling the seat buttons until the registration replies.
    ApplyTables();
}

void TFTour4::ClearSeats(int table, int from, int to, const std::string& sex) {
    // Each seat gets request 4 with flag 0 and an empty client of the given sex. The replies are
    // ignored.
    for (int s = from; s <= to; ++s) Service.RegisterSeat(4, s, table, 0, server::EmptyClient(sex), this, [](int) {});
}

void TFTour4::LeaveSeat() {
    // Table and seat are copied so the reply handler does not depend on SeatedT and SeatedS, which
    // may change before it runs.
    const int table = SeatedT, seat = SeatedS;
    Busy = true;
    ApplyTables();
    Service.RegisterSeat(4, seat, table, 2, server::EmptyClient(), this, [this, table, seat](int result) {
        Busy = false;
        if (result != 0) {
            Sound(QStringLiteral("WWrongs"));
            ApplyTables();
            return;
        }
        // The players after the leaving one have no table to wait at.
        if (seat == 1) ClearSeats(table, 2, 3, "X");
        if (seat == 2) ClearSeats(table, 3, 3, "X");
        SeatedT = SeatedS = 0;
        Link.Leave();
        Refresh();
    });
}

void TFTour4::CheckConnectionError() {
    if (!WaitError) return;
    // The flag is consumed even when no seat is held, so a stale error is not reported later.
    WaitError = false;
    if (SeatedT == 0) return;
    Tell(W("Server connection error!"));
    // Clears every seat from ours through seat 4 before the link closes.
    ClearSeats(SeatedT, SeatedS, 4, "M");
    SeatedT = SeatedS = 0;
    Link.Close();
    Refresh();
}

void TFTour4::GameStarted() {
    // The registration ends with the first deal; the game is on the table.
    SeatedT = SeatedS = 0;
    TenSeconds.stop();
    OneSecond.stop();
    accept();
}

void TFTour4::reject() {
    // Escape and Close do nothing while a seat is held.
    if (SeatedT != 0) return;  // not while a seat is held
    TenSeconds.stop();
    OneSecond.stop();
    QDialog::reject();
}

void TFTour4::closeEvent(QCloseEvent* event) {
    // A held seat blocks closing unless the dialog was accepted.
    if (SeatedT != 0 && result() != QDialog::Accepted) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// ---------------------------------------------------------------- TFormTourTop

TFormTourTop::TFormTourTop(server::TableService& service, const server::TVokClient& own, QWidget* parent)
    : QDialog(parent), Service(service), OwnClient(own) {
    setObjectName(QStringLiteral("TFormTourTop"));
    setWindowTitle(W("Tournament Top Ten"));
    auto* layout = new QVBoxLayout(this);
    Choice = new QComboBox(this);
    // The item order matches Categories in Read: score 's', rating 'r', games 'k'.
    Choice->addItems({W("Score"), W("Rating"), W("Games")});
    layout->addWidget(Choice);
    layout->addStretch(1);
    auto* ok = new QPushButton(W("Ok"), this);
    layout->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Each change of category starts a new read.
    connect(Choice, &QComboBox::currentIndexChanged, this, &TFormTourTop::Read);
    setFixedSize(560, 330);
    // The list is painted into this fixed area of the fixed-size dialog.
    ListArea = QRect(12, 48, 536, 236);
    Read();
}

void TFormTourTop::Read() {
    static constexpr char Categories[3] = {'s', 'r', 'k'};
    // The index is clamped so a -1 (no current item) reads the score list.
    const int index = std::clamp(Choice->currentIndex(), 0, 2);
    const char category = Categories[index];
    // The own value for the chosen category is what the place is asked for.
    const int own = category == 's' ? OwnClient.Score : category == 'r' ? OwnClient.Rating : OwnClient.Kon;
    Service.ReadTopTen(category, this, [this, category, own](const auto& list) {
        // A failed read leaves the list empty. Entries whose nick is "#" are dropped as blank.
        Failure = !list.has_value();
        Entries.clear();
        if (list)
            for (const server::TopTenEntry& e : *list)
                if (e.Nick != "#") Entries.push_back(e);
        // The place is reset to -1 so nothing shows in the corner until its own reply repaints.
        Place = -1;
        update();
        Service.ReadPlace(category, own, this, [this](int place) {
            Place = place;
            // ReadCount and Shown advance only after both replies.
            ++ReadCount;
            update();
            emit Shown();
        });
    });
}

void TFormTourTop::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter p(this);
    p.fillRect(ListArea, QColor(0xF4, 0xEE, 0xD8));
    p.setPen(QColor(0x80, 0x60, 0x30));
    p.drawRect(ListArea.adjusted(0, 0, -1, -1));
    QFont f = font();
    f.setPixelSize(14);
    p.setFont(f);
    p.setPen(Qt::black);
    // On failure only "No Connect" is drawn, with no corner place.
    if (Failure) {
        p.drawText(ListArea, Qt::AlignCenter, W("No Connect"));
        return;
    }
    const QImage man = table::FindPicture(QStringLiteral("FaceMan16"));
    const QImage woman = table::FindPicture(QStringLiteral("FaceWoman16"));
    // Rows are 20 px apart from 8 px below the top. The columns are the place, the country elided
    // to 108 px, the face at +150, the nick, the city and the value.
    int y = ListArea.top() + 8;
    for (const server::TopTenEntry& e : Entries) {
        const int x = ListArea.left() + 8;
        p.drawText(QRect(x, y, 30, 18), Qt::AlignRight | Qt::AlignVCenter, QString::number(e.Place) + '.');
        p.drawText(QRect(x + 36, y, 110, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(CountryShown(e.Country, lang::CurrentLanguage()), Qt::ElideRight, 108));
        // Any sex other than "M" gets the woman's face.
        const QImage& face = e.Sex == "M" ? man : woman;
        if (!face.isNull()) {
            p.drawImage(QRect(x + 150, y + 1, 16, 16), face);
        } else {
            p.save();
            p.setPen(e.Sex == "M" ? QColor(0x20, 0x40, 0xa0) : QColor(0xb0, 0x20, 0x60));
            p.drawText(QRect(x + 150, y, 16, 18), Qt::AlignCenter,
                       e.Sex == "M" ? QStringLiteral("♂") : QStringLiteral("♀"));
            p.restore();
        }
        p.drawText(QRect(x + 172, y, 120, 18), Qt::AlignLeft | Qt::AlignVCenter, FromWire(e.Nick));
        p.drawText(QRect(x + 296, y, 100, 18), Qt::AlignLeft | Qt::AlignVCenter, FromWire(e.City));
        p.drawText(QRect(x + 396, y, 50, 18), Qt::AlignRight | Qt::AlignVCenter, QString::number(e.Value));
        y += 20;
    }
    // The own place: a medal in the top ten, else the number.
    const QRect corner(ListArea.right() - 70, ListArea.top() + 8, 62, 80);
    if (Place >= 1 && Place <= 10) {
        const QImage medal = table::FindPicture(QStringLiteral("GMedal"));
        // Place 7 looks up "GPlace07", drawn centred on the medal.
        const QImage number = table::FindPicture(QStringLiteral("GPlace%1").arg(Place, 2, 10, QLatin1Char('0')));
        if (!medal.isNull()) p.drawImage(corner.topLeft(), medal.scaled(corner.size(), Qt::KeepAspectRatio));
        if (!number.isNull()) p.drawImage(corner.center() - QPoint(number.width() / 2, number.height() / 2), number);
    } else if (Place >= 0) {
        p.drawText(corner, Qt::AlignHCenter | Qt::AlignTop,
                   W("Your place") + QStringLiteral(":\n") + QString::number(Place));
    }
}

}  // namespace rovan::shell
