#pragma once

// The welcome dialog: a club member logs in with the password, or a new
// player chooses a name and a password, typed twice.

#include <QDialog>
#include <QLineEdit>

#include "store/club.h"
#include "table/cards_button.h"

namespace rovan::shell {

class TFormPassword : public QDialog {
    Q_OBJECT

public:
    // `slot` 1..5 logs in the member of that club line; 6 is a new player.
    TFormPassword(const ClubFile& club, int slot, QWidget* parent = nullptr);

    // Valid once the dialog was accepted.
    const MemberLogin& Login() const { return Result; }

    QLineEdit* NameEdit() const { return Name; }
    QLineEdit* PasswordEdit() const { return Password; }
    QLineEdit* AgainEdit() const { return Again; }  // null for a member
    table::TVokCardsButton* OkButton() const { return Ok; }

private:
    void OkClicked();

    const ClubFile& Club;
    int Slot;
    MemberLogin Result;
    QLineEdit* Name = nullptr;
    QLineEdit* Password = nullptr;
    QLineEdit* Again = nullptr;
    table::TVokCardsButton* Ok = nullptr;
};

}  // namespace rovan::shell
