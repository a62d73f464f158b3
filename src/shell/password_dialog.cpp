/*
 * A login dialog for a club member or a new player, with an optional LAN part for the multiplayer
 * club. The base constructor builds the name and password edits, a repeat edit for the guest slot,
 * the refusal label and the Ok button. The settings constructor delegates to it and then inserts
 * the LAN fields and a message label above the last two layout items. OkClicked converts the texts
 * to Windows-1251 and checks them with LoginMember, then checks the LAN fields. It stores the
 * login only when both checks pass.
 */
#include "shell/password_dialog.h"

#include <QLabel>
#include <QProxyStyle>
#include <QVBoxLayout>

#include "engine/cp1251.h"
#include "lang/qword.h"
#include "shell/name_input.h"
#include "shell/prompts.h"

namespace rovan::shell {

namespace {

// Passwords show as "#", one for each character typed.
class HashPasswordStyle : public QProxyStyle {
public:
    // Only the password-character hint is changed; every other hint falls through to the base
    // style. The style is set only on the secret edits.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return '#';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// One style object is created on the first call and shared by all secret edits. setStyle does not
// take ownership, so the object is never deleted.
QStyle* PasswordStyle() {
    static HashPasswordStyle* style = new HashPasswordStyle;
    return style;
}

// Removes trailing spaces only, leaving leading ones, then converts the Windows-1251 bytes to
// UTF-8 for QString.
QString TrimmedName(const std::string& stored) {
    std::string name = stored;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return QString::fromStdString(Cp1251ToUtf8(name));
}

}  // namespace

TFormPassword::TFormPassword(const ClubFile& club, int slot, Settings& settings, QWidget* parent)
    : TFormPassword(club, slot, parent) {
    LanPart = new LanFields(settings, this);
    auto* box = static_cast<QVBoxLayout*>(layout());
    // The last two layout items are the spacing and the Ok button. The LAN fields, and then the
    // message label, therefore land between the refusal label and Ok, in that order.
    box->insertWidget(box->count() - 2, LanPart);
    Message = new QLabel(this);
    Message->setObjectName(QStringLiteral("LabelMessage"));
    Message->setStyleSheet(QStringLiteral("color: #a00000"));
    box->insertWidget(box->count() - 2, Message);
}

TFormPassword::TFormPassword(const ClubFile& club, int slot, QWidget* parent)
    : QDialog(parent), Club(club), Slot(slot) {
    using lang::W;
    setWindowTitle(W("Welcome!"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(6);

    auto field = [&](const char* word, int maxLength, bool secret) {
        layout->addWidget(new QLabel(W(word), this));
        auto* edit = new QLineEdit(this);
        edit->setMaxLength(maxLength);
        if (secret) {
            edit->setEchoMode(QLineEdit::Password);
            edit->setStyle(PasswordStyle());
        }
        layout->addWidget(edit);
        return edit;
    };
    Name = field("Enter Your name:", 20, false);
    Password = field("Enter Your password:", 5, true);
    // A new player gets the repeat field and a preset name that is selected, so typing replaces
    // it. A member's name comes from the club line and is read-only, and focus goes to the
    // password.
    if (Slot == GuestSlot) {
        Again = field("And once again for check...", 5, true);
        Name->setText(W("Mr.X"));
        Name->selectAll();
        Name->setFocus();
    } else {
        Name->setText(TrimmedName(Club.Members[Slot].Name()));
        Name->setReadOnly(true);
        Password->setFocus();
    }

    // Names and passwords are kept in Windows-1251: what it lacks is refused as typed.
    Refused = new QLabel(this);
    Refused->setObjectName(QStringLiteral("LabelRefused"));
    Refused->setStyleSheet(QStringLiteral("color: #a00000"));
    Refused->setWordWrap(true);
    layout->addWidget(Refused);
    // Again is null for a member, so it is skipped.
    for (QLineEdit* edit : {Name, Password, Again})
        if (edit) GuardCp1251(edit, Refused);

    Ok = MakeOkButton(this);
    layout->addSpacing(6);
    layout->addWidget(Ok, 0, Qt::AlignHCenter);
    connect(Ok, &QPushButton::clicked, this, &TFormPassword::OkClicked);
    setFixedWidth(320);
}

// The login is checked before the LAN fields, so a failed login is reported in a message box and
// the LAN check never runs. When the LAN check passes, the message line is cleared. Result is set
// only when both pass, so Login() keeps its previous value after a refusal.
void TFormPassword::OkClicked() {
    const std::string name = Utf8ToCp1251(Name->text().toStdString());
    const std::string password = Utf8ToCp1251(Password->text().toStdString());
    const std::string again = Again ? Utf8ToCp1251(Again->text().toStdString()) : std::string();
    MemberLogin login = LoginMember(Club, Slot, name, password, again);
    if (login.Result != LoginResult::Ok) {
        ShowError(this, MessageText(login.Message));
        return;
    }
    if (LanPart) {
        const QString refused = LanPart->Check();
        Message->setText(refused);
        if (!refused.isEmpty()) return;
    }
    Result = std::move(login);
    accept();
}

}  // namespace rovan::shell
