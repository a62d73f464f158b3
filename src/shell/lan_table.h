#pragma once

// The windows of a LAN table: the welcome dialog's LAN fields, the waiting
// dialog, and the chat box over the table.

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <array>
#include <functional>
#include <string>

#include "net/lan/lan_link.h"
#include "store/settings.h"

namespace rovan::shell {

// What the user chose in the welcome dialog's LAN fields.
struct LanChoice {
    bool Host = true;
    std::string Address;  // the guest's host, as typed
    int Port = 0;
};

// The welcome dialog's LAN fields: the role, the host's address, the port,
// and the machine's own addresses to tell the other players.
class LanFields : public QWidget {
    Q_OBJECT

public:
    LanFields(Settings& settings, QWidget* parent = nullptr);

    // The role's checks on OK: an empty text when the choice is good, else
    // the message to show (the field concerned has the focus).
    QString Check();
    LanChoice Choice() const;

    QRadioButton* ServerChoice() const { return Server; }
    QRadioButton* ClientChoice() const { return Client; }
    QLineEdit* AddressEdit() const { return Address; }
    QLineEdit* PortEdit() const { return Port; }
    QPushButton* AddressesButton() const { return Addresses; }
    QPushButton* RouterHelpButton() const { return RouterHelp; }
    // What "?" opens: the help on setting up a router for a game.
    void SetRouterHelp(std::function<void()> open) { OpenRouterHelp = std::move(open); }
    const std::array<QLineEdit*, 6>& AddressFields() const { return Own; }

private:
    void RoleChanged();
    void FillAddresses();

    Settings& S;
    QRadioButton* Server = nullptr;
    QRadioButton* Client = nullptr;
    QLineEdit* Address = nullptr;
    QLineEdit* Port = nullptr;
    QPushButton* Addresses = nullptr;
    QPushButton* RouterHelp = nullptr;
    std::function<void()> OpenRouterHelp;
    std::array<QLineEdit*, 6> Own{};
};

// Whether the welcome dialog takes `address` for a host: three dots, four
// groups of one to three characters, not ending with a dot.
bool AddressLooksRight(const QString& address);

// "Please, wait...": the host waits for its guests (OK starts the game once
// one has come; Cancel only before), a guest for its seat.
class TFormWaiting : public QDialog {
    Q_OBJECT

public:
    TFormWaiting(lan::LanLink& link, bool host, QWidget* parent = nullptr);

    QLabel* Status() const { return StatusLine; }
    const std::array<QLabel*, 3>& Joined() const { return JoinedLines; }
    QPushButton* OkButton() const { return Ok; }
    QPushButton* CancelButton() const { return Cancel; }

private:
    QLabel* StatusLine = nullptr;
    std::array<QLabel*, 3> JoinedLines{};
    QPushButton* Ok = nullptr;
    QPushButton* Cancel = nullptr;
    QTimer Second;
    bool WaitError = false;
};

// The chat box: four lines in the colours of their senders, the input line
// (15 characters) and the send button. Typing 48517 while the send button has
// the focus shows or hides the other hands.
class ChatBox : public QWidget {
    Q_OBJECT

public:
    explicit ChatBox(QWidget* parent = nullptr);

    void ShowLine(int player, const QString& text);
    void ClearLines();
    void SetInputEnabled(bool on);
    QLineEdit* Input() const { return InputLine; }
    QPushButton* SendButton() const { return Send; }
    QString LineText(int j) const { return Lines[static_cast<std::size_t>(j - 1)]->text(); }

signals:
    void Sent(QString text);
    void RevealKeysTyped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SendLine();

    std::array<QLabel*, 4> Lines{};
    QLineEdit* InputLine = nullptr;
    QPushButton* Send = nullptr;
    QString RevealKeys;
};

// The colour of a chat line by its sender's player number.
QColor ChatColour(int player);

}  // namespace rovan::shell
