/*
 * Builds the LAN-game pieces of the shell: the address and port panel, the waiting dialog, the
 * chat box, and two helpers. LanFields writes the shared Settings as the user types, so the last
 * port and client address persist. Callers run Check, which returns an empty text on success,
 * before reading Choice. TFormWaiting only listens to a LanLink: for a host, GuestJoined enables
 * OK; for a guest, Seated closes it and a one-second timer reports WaitError. ChatBox emits Sent
 * for typed lines and paints received lines with ChatColour.
 */
#include "shell/lan_table.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QNetworkInterface>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include "lang/qword.h"
#include "table/words.h"

namespace rovan::shell {

using lang::W;

using table::FromCp1251;
using table::ToCp1251;

bool AddressLooksRight(const QString& address) {
    if (address.count('.') != 3 || address.endsWith('.')) return false;
    for (const QString& group : address.split('.'))
        if (group.isEmpty() || group.size() > 3) return false;
    return true;
}

// Players 1 to 4 each get their own colour; any other number, including 0, is drawn in black.
QColor ChatColour(int player) {
    switch (player) {
        case 1: return QColor(128, 0, 0);    // maroon
        case 2: return QColor(0, 0, 128);    // navy
        case 3: return QColor(0, 128, 0);    // green
        case 4: return QColor(128, 128, 0);  // olive
        default: return Qt::black;
    }
}

// ---------------------------------------------------------------- LanFields

LanFields::LanFields(Settings& settings, QWidget* parent) : QWidget(parent), S(settings) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* roles = new QGroupBox(W("Server / Client"), this);
    auto* roleLayout = new QVBoxLayout(roles);
    Server = new QRadioButton(W("Server create the game"), roles);
    Client = new QRadioButton(W("Client enters to game"), roles);
    Server->setObjectName(QStringLiteral("RadioServer"));
    Client->setObjectName(QStringLiteral("RadioClient"));
    roleLayout->addWidget(Server);
    roleLayout->addWidget(Client);
    layout->addWidget(roles);

    layout->addWidget(new QLabel(W("Enter IP of server:"), this));
    Address = new QLineEdit(this);
    Address->setObjectName(QStringLiteral("EditAddress"));
    // Only digits and dots are taken; anything else leaves the last text.
    Address->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), Address));
    Address->setMaxLength(15);
    layout->addWidget(Address);
    layout->addWidget(new QLabel(W("Enter Port of server:"), this));
    // The port starts from the stored setting; the address is filled later by RoleChanged,
    // according to the role.
    Port = new QLineEdit(FromCp1251(S.LanPort), this);
    Port->setObjectName(QStringLiteral("EditPort"));
    Port->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), Port));
    layout->addWidget(Port);
    // The number of games belongs to the server's tables; a LAN table plays
    // one game at a time, so the field shows but takes nothing.
    layout->addWidget(new QLabel(W("Number games:"), this));
    auto* games = new QSpinBox(this);
    games->setObjectName(QStringLiteral("EditNumberGames"));
    games->setRange(1, 1);
    games->setEnabled(false);
    layout->addWidget(games);

    Addresses = new QPushButton(W("To receive the IP-addresses"), this);
    Addresses->setObjectName(QStringLiteral("ButtonAddresses"));
    RouterHelp = new QPushButton(QStringLiteral("?"), this);
    RouterHelp->setObjectName(QStringLiteral("ButtonRouterHelp"));
    // Width set to the button's height keeps the help button square.
    RouterHelp->setFixedWidth(RouterHelp->sizeHint().height());
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Addresses, 1);
    buttons->addWidget(RouterHelp);
    layout->addLayout(buttons);
    // The help callback may be unset, so it is tested before being called.
    connect(RouterHelp, &QPushButton::clicked, this, [this] {
        if (OpenRouterHelp) OpenRouterHelp();
    });
    auto* grid = new QGridLayout;
    // Two fields per grid row: index i goes to row i/2, column i%2, e.g. index 3 to row 1, column
    // 1. The fields stay hidden until FillAddresses gives them text.
    for (std::size_t i = 0; i < Own.size(); ++i) {
        Own[i] = new QLineEdit(this);
        Own[i]->setReadOnly(true);
        Own[i]->hide();
        grid->addWidget(Own[i], static_cast<int>(i / 2), static_cast<int>(i % 2));
    }
    layout->addLayout(grid);

    // Checking Server before connecting toggled means no slot fires, hence the explicit
    // RoleChanged call to set the address field.
    Server->setChecked(true);
    RoleChanged();
    connect(Server, &QRadioButton::toggled, this, &LanFields::RoleChanged);
    connect(Address, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Saved only for a client with non-empty text, so RoleChanged clearing the field for a
        // server does not wipe the stored address.
        if (Client->isChecked() && !text.isEmpty()) S.LanAddress = ToCp1251(text);
    });
    // Saved on every edit, an empty port included.
    connect(Port, &QLineEdit::textChanged, this, [this](const QString& text) { S.LanPort = ToCp1251(text); });
    connect(Addresses, &QPushButton::clicked, this, &LanFields::FillAddresses);
}

void LanFields::RoleChanged() {
    const bool client = Client->isChecked();
    Address->setEnabled(client);
    // Switching to client restores the stored address; its textChanged then writes the same value
    // back.
    Address->setText(client ? FromCp1251(S.LanAddress) : QString());
}

// Addresses beyond the number of fields are dropped; since the loopback comes last, it is the
// first to be dropped.
void LanFields::FillAddresses() {
    // The machine's own IPv4 addresses, then the loopback. Nothing outside
    // the machine is asked.
    QStringList found;
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) found << a.toString();
    found << QStringLiteral("127.0.0.1");
    for (std::size_t i = 0; i < Own.size(); ++i) {
        if (static_cast<qsizetype>(i) >= found.size()) break;
        Own[i]->setText(found[static_cast<qsizetype>(i)]);
        Own[i]->setToolTip(found[static_cast<qsizetype>(i)] == QStringLiteral("127.0.0.1") ? W("Loop") : QString());
        Own[i]->show();
    }
}

// Checks run in field order and the first failure focuses its field; the address is checked only
// for a client, and the port always. The validator allows five digits, so values such as 0 or
// 99999 are caught by the range test.
QString LanFields::Check() {
    if (Client->isChecked() && !AddressLooksRight(Address->text())) {
        Address->setFocus();
        return W("Incorrect IP-address!");
    }
    if (Port->text().isEmpty() || Port->text().toInt() < 1 || Port->text().toInt() > 65535) {
        Port->setFocus();
        return W("Incorrect Port!");
    }
    return {};
}

// Host is true for a server, whose address text is empty; an empty port reads as 0, which is why
// Check comes first.
LanChoice LanFields::Choice() const {
    LanChoice c;
    c.Host = Server->isChecked();
    c.Address = Address->text().toStdString();
    c.Port = Port->text().toInt();
    return c;
}

// ---------------------------------------------------------------- TFormWaiting

TFormWaiting::TFormWaiting(lan::LanLink& link, bool host, QWidget* parent) : QDialog(parent) {
    setWindowTitle(W("Please, wait..."));
    setObjectName(QStringLiteral("TFormWaiting"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    StatusLine =
        new QLabel(host ? W("Expectation of connection of other players...") : W("Expectation of game..."), this);
    StatusLine->setObjectName(QStringLiteral("LabelStatus"));
    layout->addWidget(StatusLine);
    const char* joined[3] = {"The second player was connected...", "The third player was connected...",
                             "The fourth player was connected..."};
    for (std::size_t k = 0; k < 3; ++k) {
        JoinedLines[k] = new QLabel(W(joined[k]), this);
        JoinedLines[k]->hide();
        layout->addWidget(JoinedLines[k]);
    }
    auto* buttons = new QHBoxLayout;
    Ok = new QPushButton(W("OK"), this);
    Cancel = new QPushButton(W("Cancel"), this);
    Ok->setObjectName(QStringLiteral("ButtonOk"));
    Cancel->setObjectName(QStringLiteral("ButtonCancel"));
    // OK stays disabled until a guest joins; only the host's connection enables it.
    Ok->setEnabled(false);
    buttons->addWidget(Ok);
    buttons->addWidget(Cancel);
    layout->addLayout(buttons);
    connect(Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);

    if (host) {
        connect(&link, &lan::LanLink::GuestJoined, this, [this](int count, const QString&) {
            // Shows as many joined lines as the count says, capped at three; e.g. count 2 shows
            // the second- and third-player lines.
            for (int k = 0; k < count && k < 3; ++k) JoinedLines[static_cast<std::size_t>(k)]->show();
            // Once a guest has joined, the host can only start.
            Ok->setEnabled(true);
            Cancel->setEnabled(false);
        });
    } else {
        // Being seated closes the dialog as accepted, with no click needed.
        connect(&link, &lan::LanLink::Seated, this, &QDialog::accept);
        // The error only sets a flag; the timer below shows the message, so it appears up to a
        // second later.
        connect(&link, &lan::LanLink::WaitError, this, [this] { WaitError = true; });
        Second.setInterval(1000);
        connect(&Second, &QTimer::timeout, this, [this] {
            if (WaitError) StatusLine->setText(W("There are no accessible games"));
        });
        Second.start();
    }
    setMinimumWidth(380);
}

// ---------------------------------------------------------------- ChatBox

ChatBox::ChatBox(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ChatBox"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF0, 0xE8, 0xC8));
    setPalette(pal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(0);
    for (auto& line : Lines) {
        line = new QLabel(this);
        layout->addWidget(line);
    }
    auto* input = new QHBoxLayout;
    InputLine = new QLineEdit(this);
    InputLine->setObjectName(QStringLiteral("EditChat"));
    // A typed chat line is limited to 15 characters.
    InputLine->setMaxLength(15);
    Send = new QPushButton(W("Send"), this);
    Send->setObjectName(QStringLiteral("ButtonSend"));
    input->addWidget(InputLine);
    input->addWidget(Send);
    layout->addLayout(input);
    connect(InputLine, &QLineEdit::returnPressed, this, &ChatBox::SendLine);
    connect(Send, &QPushButton::clicked, this, &ChatBox::SendLine);
    // The filter watches key presses on the Send button, for the sequence handled in eventFilter.
    Send->installEventFilter(this);
}

void ChatBox::SendLine() {
    const QString text = InputLine->text();
    // Empty input sends nothing; the field is cleared before Sent is emitted, so receivers see the
    // text only through the signal.
    if (text.isEmpty()) return;
    InputLine->clear();
    emit Sent(text);
}

void ChatBox::ShowLine(int player, const QString& text) {
    // Shortened from its end, by at most 12 characters, while it is wider
    // than the box's line; "..." marks a cut.
    QString shown = text;
    const QFontMetrics metrics(Lines[0]->font());
    // The room is the box width less 16 pixels, at least 40; e.g. a 200-pixel box gives 184.
    const int room = std::max(40, width() - 16);
    int cut = 0;
    while (cut < 12 && shown.size() > 1 && metrics.horizontalAdvance(shown) > room) {
        shown.chop(1);
        ++cut;
    }
    if (cut > 0) shown += QStringLiteral("...");
    // Uses the first empty label; when all are filled, the lines scroll up, each label taking the
    // next one's text and colour, and the last label is reused.
    std::size_t free = Lines.size();
    for (std::size_t j = 0; j < Lines.size(); ++j)
        if (Lines[j]->text().isEmpty()) {
            free = j;
            break;
        }
    if (free == Lines.size()) {
        for (std::size_t j = 0; j + 1 < Lines.size(); ++j) {
            Lines[j]->setText(Lines[j + 1]->text());
            Lines[j]->setPalette(Lines[j + 1]->palette());
        }
        free = Lines.size() - 1;
    }
    QPalette pal = Lines[free]->palette();
    // The player's colour is set through the label's WindowText palette role, which the scroll
    // above copies along with the text.
    pal.setColor(QPalette::WindowText, ChatColour(player));
    Lines[free]->setPalette(pal);
    Lines[free]->setText(shown);
}

void ChatBox::ClearLines() {
    // Emptying every label makes all lines free, so the next ShowLine starts at the top.
    for (QLabel* line : Lines) line->clear();
    InputLine->clear();
}

void ChatBox::SetInputEnabled(bool on) {
    InputLine->setEnabled(on);
    Send->setEnabled(on);
}

bool ChatBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Send) {
        // A focus change on Send starts the buffer afresh.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) RevealKeys.clear();
        if (event->type() == QEvent::KeyPress) {
            RevealKeys += static_cast<QKeyEvent*>(event)->text();
            // The whole buffer must equal the sequence, so a stray key typed first blocks a match
            // until focus leaves and returns.
            if (RevealKeys == QStringLiteral("48517")) {
                RevealKeys.clear();
                emit RevealKeysTyped();
            }
            // Past 16 characters, only the last five are kept.
            if (RevealKeys.size() > 16) RevealKeys = RevealKeys.right(5);
        }
    }
    // The base filter decides the result, so the key presses still reach the button.
    return QWidget::eventFilter(watched, event);
}

}  // namespace rovan::shell
