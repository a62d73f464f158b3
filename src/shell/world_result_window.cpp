/*
 * Shows a finished score with the passport stored in the settings, and lets the player edit that
 * passport or send the score once. Send builds a WorldResult from the passport fields and the
 * score and passes the call to Wait. Its callback either shows a failure or stores the place
 * reached. A non-zero Place then keeps both buttons disabled through UpdateControls. EditPassport
 * edits the shared Settings in place and calls the save callback only when the dialog is accepted.
 */
#include "shell/world_result_window.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "lang/qword.h"
#include "shell/countries.h"
#include "shell/passport_dialog.h"
#include "shell/prompts.h"
#include "table/cards_button.h"
#include "table/words.h"

namespace rovan::shell {

using lang::W;
using table::FromCp1251;

TFormServerWrite::TFormServerWrite(web::WebServices& services, Settings& settings, int score,
                                   std::function<void()> save, QWidget* parent)
    : WebWindow(parent), Web(services), S(settings), Score(score), Save(std::move(save)) {
    setWindowTitle(W("Top Ten"));
    auto* layout = new QVBoxLayout(this);
    QLabel* result = MakeBanner(W("Result: ") + QString::number(score));
    result->setObjectName(QStringLiteral("LabelResult"));
    layout->addWidget(result);

    auto* form = new QFormLayout;
    // Captions in the order of Passport[0..3], which ShowPassport fills.
    constexpr std::array<const char*, 4> Rows = {"Nick", "Country", "City", "Sex"};
    for (std::size_t i = 0; i < Passport.size(); ++i) {
        Passport[i] = new QLabel(this);
        Passport[i]->setObjectName(QStringLiteral("Passport%1").arg(i));
        form->addRow(W(Rows[i]), Passport[i]);
    }
    layout->addLayout(form);
    layout->addWidget(Status());

    auto* buttons = new QHBoxLayout;
    BPassport = new table::TVokCardsButton(W("Passport"), this);
    BPassport->setObjectName(QStringLiteral("ButtonPassport"));
    BSend = new table::TVokCardsButton(W("Send"), this);
    BSend->setObjectName(QStringLiteral("ButtonSend"));
    auto* ok = MakeOkButton(this);
    // The cast gives the initializer list one element type.
    for (QPushButton* b : {BPassport, BSend, static_cast<QPushButton*>(ok)}) {
        b->setMinimumWidth(110);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(BPassport, &QPushButton::clicked, this, &TFormServerWrite::EditPassport);
    connect(BSend, &QPushButton::clicked, this, &TFormServerWrite::Send);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(380);
    ShowPassport();
    // Called here because the buttons it sets exist only now; a base-class constructor would not
    // reach this override.
    UpdateControls();
}

void TFormServerWrite::UpdateControls() {
    BSend->setEnabled(!Waiting() && Place == 0);
    BPassport->setEnabled(!Waiting() && Place == 0);
}

void TFormServerWrite::ShowPassport() {
    Passport[0]->setText(FromCp1251(S.PassportNick));
    Passport[1]->setText(CountryShown(S.PassportCountry, S.Language));
    Passport[2]->setText(FromCp1251(S.PassportCity));
    // Any value other than "W" shows as male.
    Passport[3]->setText(S.PassportSex == "W" ? W("Female") : W("Male"));
}

void TFormServerWrite::EditPassport() {
    // Also refuses calls that bypass the disabled button.
    if (Waiting() || Place != 0) return;
    TFormPassport passport(S, this);
    table::ApplyNewButtons(&passport, S.NewButtons);
    // The labels are refreshed whether the dialog was accepted or not; the save callback runs only
    // on accept and only if one was given.
    if (passport.exec() == QDialog::Accepted && Save) Save();
    ShowPassport();
}

void TFormServerWrite::Send() {
    if (Waiting() || Place != 0) return;
    web::WorldResult result;
    result.Gid = web::ServiceGameId(GameId);
    result.Nick = S.PassportNick;
    result.City = S.PassportCity;
    result.Country = S.PassportCountry;
    result.Sex = S.PassportSex;
    result.Score = Score;
    Wait(Web.SendWorldResult(result, this, [this](int place) {
        Answered();
        // A place below 1 is a failure; Place stays 0, so both buttons come back on for another
        // try.
        if (place < 1) return ShowFailure(W("Unable to write the result of the game!"));
        Place = place;
        ShowNote(W("Your place") + QStringLiteral(": ") + QString::number(place));
        // Answered already ran UpdateControls while Place was still 0, so it is needed again to
        // switch the buttons off.
        UpdateControls();
    }));
}

}  // namespace rovan::shell
