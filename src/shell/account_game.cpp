/*
 * Runs one account visit of a game as a modal window. Run queues ReadRecord. At Start, its answer
 * charges the game and saves it with up to three tries. At End, its answer finishes the game and
 * saves it, then may send a completed series to the world list. Each request's callback calls
 * Answered before it picks the next step, and the window closes through accept or reject. Read
 * holds the record as it stood at the game's start, and Written holds the record sent.
 */
#include "shell/account_game.h"

#include <QMessageBox>
#include <QVBoxLayout>

#include "lang/qword.h"
#include "store/settings.h"

namespace rovan::shell {

using lang::W;

TFAccGame::TFAccGame(AccountSession& account, Step step, std::function<void(const QString&)> sound, QWidget* parent)
    : WebWindow(parent), Account(account), Which(step), Sound(std::move(sound)) {
    setWindowTitle(W("Account"));
    auto* layout = new QVBoxLayout(this);
    Text = new QLabel(W(step == Step::Start ? "The game is being registered in your account"
                                            : "The result is being written to your account"),
                      this);
    Text->setAlignment(Qt::AlignCenter);
    layout->addWidget(Text);
    layout->addWidget(Status());
    setMinimumWidth(380);
    // The default question is a Yes/No message box; SetAsker replaces it.
    Ask = [this](const QString& text) {
        return QMessageBox::question(this, W("Account"), text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
}

void TFAccGame::SetResult(int result, int seriesScore, bool worldList) {
    Result = result;
    SeriesScore = seriesScore;
    WorldList = worldList;
}

bool TFAccGame::Run() {
    // At the end, Read starts as the session's copy, which SaveCharge left as the record read at
    // the start, so FinishGame continues the series from there.
    if (Which == Step::End && Account.GameRecord()) Read = *Account.GameRecord();
    // Queued with no delay, so the first request goes out once exec's loop is running.
    QTimer::singleShot(0, this, &TFAccGame::ReadRecord);
    return exec() == QDialog::Accepted;
}

bool TFAccGame::AskRepeat() {
    if (Sound) Sound(QStringLiteral("WWrongs"));
    // With no asker, the answer is no.
    return Ask && Ask(W("Could not connect to server!") + QStringLiteral("\n\r") + W("Repeat?"));
}

void TFAccGame::ReadRecord() {
    const web::TVokUser& u = Account.User();
    Wait(Account.Services().ReadAccountRecord(u.Nick, u.Pw, this, [this](const std::optional<web::TVokGame>& r) {
        Answered();
        if (!r) {
            if (Which == Step::Start) {
                if (Sound) Sound(QStringLiteral("WWrongs"));
                QMessageBox::critical(this, W("Account"), W("Could not connect to server!"));
                return reject();
            }
            // At the end, a failed read offers the same retry as a failed save.
            if (AskRepeat()) return ReadRecord();
            return reject();
        }
        if (Which == Step::Start) {
            Read = *r;
            Written = web::ChargeGame(Read);
            SaveCharge(1);
        } else {
            // The refund and the result go onto the record as it is now; the
            // series goes on from where it stood when the game began.
            Written = web::FinishGame(*r, Read, Result, SeriesScore);
            SaveFinal();
        }
    }));
}

void TFAccGame::SaveCharge(int attempt) {
    const web::TVokUser& u = Account.User();
    Wait(Account.Services().SaveAccountRecord(u.Nick, u.Pw, Written, this, [this, attempt](bool ok) {
        Answered();
        if (ok) {
            // The local copy keeps the values read: the series as it stood.
            Account.SetGameRecord(Read);
            return accept();
        }
        if (Sound) Sound(QStringLiteral("WWrongs"));
        if (attempt >= 3) {
            QMessageBox::critical(this, W("Account"), W("Could not connect to server!"));
            return reject();
        }
        ShowFailure(W("No Connect"));
        // After attempt 1 fails, the pause is Pauses[0] (2000 ms) before attempt 2; after attempt
        // 2, Pauses[1] (3000 ms) before attempt 3; a failed attempt 3 ends the window.
        QTimer::singleShot(Pauses[static_cast<std::size_t>(attempt - 1)], this,
                           [this, attempt] { SaveCharge(attempt + 1); });
    }));
}

void TFAccGame::SaveFinal() {
    const web::TVokUser& u = Account.User();
    Wait(Account.Services().SaveAccountRecord(u.Nick, u.Pw, Written, this, [this](bool ok) {
        Answered();
        if (!ok) {
            // The record read at the start stays the local copy; try again from the read.
            if (AskRepeat()) return ReadRecord();
            return reject();
        }
        Account.SetGameRecord(Written);
        // A series goes to the world list only where the table allows it and when the saved KonL
        // is 0.
        if (WorldList && Written.KonL == 0) return SendSeries();
        accept();
    }));
}

void TFAccGame::SendSeries() {
    const web::TVokUser& u = Account.User();
    web::WorldResult result;
    result.Gid = web::ServiceGameId(GameId) + 300;
    result.Nick = u.Nick;
    result.City = u.City;
    result.Country = u.Country2;
    result.Sex = u.Sex;
    result.Score = SeriesScore;
    Wait(Account.Services().SendWorldResult(result, this, [this](int place) {
        Answered();
        // A negative place is a failed send.
        if (place < 0) {
            if (AskRepeat()) return SendSeries();
            return accept();  // the record is saved; only the world list missed the series
        }
        Place = place;
        // Place 1 earns 25, places 2 to 10 earn 10, and any other place earns 0; for example,
        // place 7 gives 10.
        Bonus = place == 1 ? 25 : place >= 2 && place <= 10 ? 10 : 0;
        accept();
    }));
}

}  // namespace rovan::shell
