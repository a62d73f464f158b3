/*
 * A profile window that shows the fourteen fields of the session's user record and the user's
 * photo. Edits are reached through the field pointers that ProfileFields returns. "Update info"
 * sends the edited record and, on success, reads the profile back so the edits show what the
 * service stored. "Refresh photo" sends a JPEG file and then fetches the photo again. Every
 * request goes through WebWindow's Wait and Answered pair; the click handlers return early while
 * Waiting(), and UpdateControls enables the buttons only when nothing is pending and the account
 * is logged in.
 */
#include "shell/profile_window.h"

#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QImageReader>
#include <QVBoxLayout>

#include "lang/qword.h"
#include "table/cards_button.h"
#include "table/words.h"

namespace rovan::shell {

using lang::W;
using table::FromCp1251;
using table::ToCp1251;

namespace {

// The limits of the profile fields: the two names and the telephone 20,
// "about" and the rest 50.
constexpr std::array<int, 14> Limits = {20, 20, 50, 20, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50};
// The largest photo file sent (the service takes no more); it re-encodes what it accepts.
constexpr qint64 MaxPhotoFile = 512 * 1024;

}  // namespace

// The edits are named EditInfo1..EditInfo14 and capped by Limits at the same index. The default
// photo chooser is a JPEG file dialog, which SetPhotoChooser can replace.
TFAcc2::TFAcc2(AccountSession& account, const QImage& photo, QWidget* parent)
    : WebWindow(parent), Account(account), PhotoImage(photo) {
    setWindowTitle(W("Profile"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* form = new QFormLayout;
    web::TInfo14 info = Account.User().Info;
    const auto fields = ProfileFields(info);
    for (std::size_t i = 0; i < Edits.size(); ++i) {
        Edits[i] = new QLineEdit(FromCp1251(*fields[i]), this);
        Edits[i]->setObjectName(QStringLiteral("EditInfo%1").arg(i + 1));
        Edits[i]->setMaxLength(Limits[i]);
        form->addRow(W(ProfileFieldWords()[i]), Edits[i]);
    }
    row->addLayout(form, 1);
    auto* side = new QVBoxLayout;
    Photo = new QLabel(this);
    Photo->setObjectName(QStringLiteral("Photo"));
    Photo->setFixedSize(128, 160);
    Photo->setFrameShape(QFrame::Box);
    Photo->setAlignment(Qt::AlignCenter);
    side->addWidget(Photo);
    BPhoto = new table::TVokCardsButton(W("Refresh photo"), this);
    BPhoto->setObjectName(QStringLiteral("ButtonPhoto"));
    side->addWidget(BPhoto);
    side->addStretch(1);
    row->addLayout(side);
    layout->addLayout(row);
    auto* note = new QLabel(W("This information may be visible to other club members."), this);
    note->setWordWrap(true);
    layout->addWidget(note);
    BUpdate = new table::TVokCardsButton(W("Update info"), this);
    BUpdate->setObjectName(QStringLiteral("ButtonUpdate"));
    layout->addWidget(BUpdate, 0, Qt::AlignHCenter);
    layout->addWidget(Status());
    connect(BUpdate, &QPushButton::clicked, this, &TFAcc2::UpdateClicked);
    connect(BPhoto, &QPushButton::clicked, this, &TFAcc2::PhotoClicked);
    ChoosePhoto = [this] {
        return QFileDialog::getOpenFileName(this, W("Refresh photo"), QString(), QStringLiteral("JPEG (*.jpg *.jpeg)"));
    };
    ShowPhoto();
    UpdateControls();
}

void TFAcc2::UpdateControls() {
    const bool ready = !Waiting() && Account.IsLoggedIn();
    BUpdate->setEnabled(ready);
    BPhoto->setEnabled(ready);
}

// A null image shows the text "No photo". Otherwise the image is scaled into the 128x160 label,
// keeping its aspect ratio.
void TFAcc2::ShowPhoto() {
    if (PhotoImage.isNull()) Photo->setText(W("No photo"));
    else
        Photo->setPixmap(
            QPixmap::fromImage(PhotoImage.scaled(Photo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// Ignored while a request is pending. The record is built from the edits alone. Each text has "~"
// replaced with "-" and "$" replaced with "S", so "a~b$" is sent as "a-bS". On failure the edits
// keep the typed text; on success ReadBack follows.
void TFAcc2::UpdateClicked() {
    if (Waiting()) return;
    web::TInfo14 info;
    const auto fields = ProfileFields(info);
    for (std::size_t i = 0; i < Edits.size(); ++i) {
        // The profile record separates its fields with "~" and ends at "$".
        QString text = Edits[i]->text();
        text.replace(QLatin1Char('~'), QLatin1Char('-')).replace(QLatin1Char('$'), QLatin1Char('S'));
        *fields[i] = ToCp1251(text);
    }
    Wait(Account.Services().SaveProfile(Account.User().Nick, info, this, [this](bool ok) {
        Answered();
        if (!ok) {
            ShowFailure(W("No Connect"));
            return;
        }
        ReadBack();
    }));
}

// The answer replaces the session's user info. The edits are refilled from a copy, because
// ProfileFields needs a record it can point into. The edits may therefore show values that differ
// from what was typed.
void TFAcc2::ReadBack() {
    Wait(Account.Services().ReadProfile(Account.User().Nick, this, [this](const std::optional<web::TInfo14>& info) {
        Answered();
        if (!info) {
            ShowFailure(W("No Connect"));
            return;
        }
        Account.User().Info = *info;
        web::TInfo14 copy = *info;
        const auto fields = ProfileFields(copy);
        for (std::size_t i = 0; i < Edits.size(); ++i) Edits[i]->setText(FromCp1251(*fields[i]));
        ShowNote(W("Saved"));
    }));
}

// An empty path, from a cancelled dialog or an empty chooser, does nothing. The file is refused if
// it cannot be opened or is larger than 524288 bytes. It must also be readable as "jpeg" by
// QImageReader and not be empty. After a successful upload, a second request fetches the photo; if
// that fetch fails, the old image is kept and shown again.
void TFAcc2::PhotoClicked() {
    if (Waiting()) return;
    const QString path = ChoosePhoto ? ChoosePhoto() : QString();
    if (path.isEmpty()) return;
    QFile file(path);
    // Only a JPEG picture of a sensible size goes; the old photo stays otherwise.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxPhotoFile) {
        ShowFailure(W("The photo could not be loaded!"));
        return;
    }
    const QByteArray bytes = file.readAll();
    QImageReader check(path, "jpeg");
    if (!check.canRead() || bytes.isEmpty()) {
        ShowFailure(W("The photo could not be loaded!"));
        return;
    }
    Wait(Account.Services().UploadPhoto(Account.User().Nick, bytes, this, [this](bool ok) {
        Answered();
        if (!ok) {
            ShowFailure(W("The photo could not be sent!"));
            return;
        }
        Wait(Account.Services().Photo(Account.User().Nick, this, [this](const std::optional<QImage>& image) {
            Answered();
            if (image) PhotoImage = *image;
            ShowPhoto();
        }));
    }));
}

}  // namespace rovan::shell
