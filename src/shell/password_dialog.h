#pragma once

// The welcome dialog: a club member logs in with the password, or a new
// player chooses a name and a password, typed twice.

#include <QDialog>
#include <QLineEdit>

#include <QLabel>

#include "shell/lan_table.h"
#include "store/club.h"
#include "table/cards_button.h"

namespace rovan::shell {

class TFormPassword : public QDialog {
    Q_OBJECT

public:
    // `slot` 1..5 logs in the member of that club line; 6 is a new player.
    TFormPassword(const ClubFile& club, int slot, QWidget* parent = nullptr);
    // With the multiplayer club: the LAN fields too, which read and write the
    // address and the port of `settings`.
    TFormPassword(const ClubFile& club, int slot, Settings& settings, QWidget* parent = nullptr);

    // Valid once the dialog was accepted.
    const MemberLogin& Login() const { return Result; }

    QLineEdit* NameEdit() const { return Name; }
    QLineEdit* PasswordEdit() const { return Password; }
    QLineEdit* AgainEdit() const { return Again; }  // null for a member
    table::TVokCardsButton* OkButton() const { return Ok; }
    LanFields* Lan() const { return LanPart; }  // null outside the multiplayer club
    QLabel* MessageLine() const { return Message; }
    // Says which typed character the files cannot keep (refused as typed).
    QLabel* RefusedLine() const { return Refused; }

private:
    void OkClicked();

    const ClubFile& Club;
    int Slot;
    MemberLogin Result;
    QLineEdit* Name = nullptr;
    QLineEdit* Password = nullptr;
    QLineEdit* Again = nullptr;
    table::TVokCardsButton* Ok = nullptr;
    LanFields* LanPart = nullptr;
    QLabel* Message = nullptr;
    QLabel* Refused = nullptr;
};

}  // namespace rovan::shell
