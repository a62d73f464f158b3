// rovan-lanshots: pictures of a LAN table without a display.
//
// Two main windows in one process, each with a data folder of its own, sit
// down at one LAN table on 127.0.0.1 through the welcome dialog's LAN fields
// and the waiting dialog, play a few tricks with clicks and chat. Saves
// lan-welcome.png, lan-waiting.png, lan-waiting-joined.png and lan-game.png
// (the host's and the guest's windows side by side, chat boxes included).

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "shell/lan_table.h"
#include "shell/main_window.h"
#include "shell/password_dialog.h"

namespace {

using namespace rovan;

// Runs `act` once `ready` holds, polling on a timer of its own, so that an
// act that opens a modal dialog does not stop the others.
void When(std::function<bool()> ready, std::function<void()> act) {
    auto* timer = new QTimer;
    timer->setInterval(30);
    QObject::connect(timer, &QTimer::timeout, [timer, ready, act] {
        if (!ready()) return;
        timer->stop();
        timer->deleteLater();
        act();
    });
    timer->start();
}

template <typename T>
T* Modal(QWidget& owner) {
    auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
    return w && w->parentWidget() == &owner ? w : nullptr;
}

bool Save(const QPixmap& picture, const QString& path) {
    const bool ok = picture.save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.toLocal8Bit().constData());
    return ok;
}

void Welcome(shell::TFormPassword* d, const QString& name, bool host, int port, const QString& out) {
    d->NameEdit()->setText(name);
    d->PasswordEdit()->setText(QStringLiteral("abc"));
    d->AgainEdit()->setText(QStringLiteral("abc"));
    if (host) {
        d->Lan()->ServerChoice()->setChecked(true);
        d->Lan()->AddressesButton()->click();
    } else {
        d->Lan()->ClientChoice()->setChecked(true);
        d->Lan()->AddressEdit()->setText(QStringLiteral("127.0.0.1"));
    }
    d->Lan()->PortEdit()->setText(QString::number(port));
    if (!out.isEmpty()) Save(d->grab(), out);
    d->OkButton()->click();
}

// One move of a window's own seat, by the mouse where a person would click.
void Move(shell::TForm1& w) {
    table::TableScreen* t = w.Table();
    const GameState& g = w.Game()->State();
    if (t->Busy()) return;
    if (t->ContinueButton()->isEnabled()) {
        QTest::mouseClick(t->ContinueButton(), Qt::LeftButton);
    } else if (g.OrderPending) {
        for (int k = 1; k <= 8; ++k)
            if (!g.OrderedSet[4].test(static_cast<std::size_t>(k))) {
                w.Game()->ChooseOrder(k);
                break;
            }
    } else if (g.RoundState == RoundInPlay && g.TurnState == 4) {
        for (int p = 1; p <= g.HandSize[4]; ++p)
            if (w.Game()->CheckMove(p) == MoveLegal) {
                const table::TableLayout& l = t->Layout();
                const QRect hand = l.HandArea(4);
                QTest::mouseClick(t, Qt::LeftButton, Qt::NoModifier,
                                  {hand.left() + l.HandPositions(g.HandSize[4])[p - 1] + 3, hand.center().y()});
                break;
            }
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString out = QStringLiteral(".");
    for (int i = 1; i < argc; ++i) {
        if (QString::fromLocal8Bit(argv[i]) == QStringLiteral("--out") && i + 1 < argc)
            out = QString::fromLocal8Bit(argv[++i]);
        else {
            std::puts("usage: rovan-lanshots [--out DIR]");
            return 2;
        }
    }
    QDir().mkpath(out);
    const QString base =
        QDir::tempPath() + QStringLiteral("/rovan-lanshots-%1").arg(QCoreApplication::applicationPid());
    int port = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        port = probe.serverPort();
    }

    shell::TForm1 host((base + QStringLiteral("/host")).toStdString());
    shell::TForm1 guest((base + QStringLiteral("/guest")).toStdString());
    for (shell::TForm1* w : {&host, &guest}) {
        w->show();
        w->FirstPaint();
        w->CurrentSettings().SoundOn = false;
        w->CurrentSettings().Multiplayer = true;
        w->Table()->SetInstantPlay(true);
        w->LeaveTitle();
    }

    When([&] { return Modal<shell::TFormPassword>(host) != nullptr; },
         [&] {
             Welcome(Modal<shell::TFormPassword>(host), QStringLiteral("Anna"), true, port, out + "/lan-welcome.png");
         });
    When([&] { return Modal<shell::TFormWaiting>(host) != nullptr; },
         [&] {
             Save(Modal<shell::TFormWaiting>(host)->grab(), out + "/lan-waiting.png");
             When([&] { return Modal<shell::TFormPassword>(guest) != nullptr; },
                  [&] { Welcome(Modal<shell::TFormPassword>(guest), QStringLiteral("Boris"), false, port, {}); });
             guest.NewPlayerCommand();  // returns once seated
         });
    When(
        [&] {
            auto* waiting = Modal<shell::TFormWaiting>(host);
            return waiting && waiting->OkButton()->isEnabled();
        },
        [&] {
            auto* waiting = Modal<shell::TFormWaiting>(host);
            Save(waiting->grab(), out + "/lan-waiting-joined.png");
            waiting->OkButton()->click();
        });
    host.NewPlayerCommand();

    // A few tricks, and a word from each side.
    QElapsedTimer clock;
    clock.start();
    bool chatted = false;
    while (clock.elapsed() < 20000) {
        QTest::qWait(5);
        const GameState& g = host.Game()->State();
        if (g.RoundNo == 2 && g.TrickNo == 4 && g.TrickPos == 3) break;
        if (!chatted && g.RoundNo == 2 && g.TrickNo >= 2) {
            host.Chat()->Input()->setText(QStringLiteral("Good luck!"));
            QTest::keyClick(host.Chat()->Input(), Qt::Key_Return);
            guest.Chat()->Input()->setText(QStringLiteral("Thanks, Anna"));
            guest.Chat()->SendButton()->click();
            chatted = true;
        }
        Move(host);
        Move(guest);
    }
    QTest::qWait(300);
    const QPixmap left = host.grab(), right = guest.grab();
    QPixmap both(left.width() + right.width() + 12, std::max(left.height(), right.height()));
    both.fill(QColor(0x40, 0x40, 0x40));
    QPainter p(&both);
    p.drawPixmap(0, 0, left);
    p.drawPixmap(left.width() + 12, 0, right);
    p.end();
    const bool ok = Save(both, out + "/lan-game.png");
    host.Lan()->Close();
    guest.Lan()->Close();
    QDir(base).removeRecursively();
    return ok ? 0 : 1;
}
