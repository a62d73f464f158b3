/*
 * A statistics window that reads the game's statistics when it is built and shows them in ten bold
 * labels. It also offers a one-time "like" vote. The vote needs a nick other than "Incognito" and
 * marks LikeSent in the settings, after which the save callback runs. Requests go through
 * WebWindow's Wait and Answered pair, and UpdateControls disables the like button while waiting or
 * once the vote is sent.
 */
#include "shell/statistics_window.h"

#include <QFormLayout>
#include <QInputDialog>
#include <QVBoxLayout>

#include "lang/qword.h"
#include "shell/passport_dialog.h"
#include "shell/prompts.h"
#include "table/cards_button.h"
#include "table/words.h"

namespace rovan::shell {

using lang::W;
using table::FromCp1251;
using table::ToCp1251;

namespace {

// The row captions in display order; Read fills the labels in this same order.
constexpr std::array<const char*, 10> RowWords = {"Number of starts",
                                                  "Number of unique starts",
                                                  "Likes",
                                                  "Last Like",
                                                  "Games played with PC",
                                                  "Cycles played with PC",
                                                  "Winning people (game with PC)",
                                                  "Loss of people (game with PC)",
                                                  "Games played Net",
                                                  "Games played Online"};

}  // namespace

// Each label shows "-" until Read answers. Read is called last, once every label and button
// exists. AskNick defaults to a text input dialog.
TFStat::TFStat(web::WebServices& services, Settings& settings, std::function<void()> save, QWidget* parent)
    : WebWindow(parent), Web(services), S(settings), Save(std::move(save)) {
    setWindowTitle(W("Statistics"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    QFont bold = font();
    bold.setBold(true);
    for (std::size_t i = 0; i < Values.size(); ++i) {
        Values[i] = new QLabel(QStringLiteral("-"), this);
        Values[i]->setObjectName(QStringLiteral("Value%1").arg(i + 1));
        Values[i]->setFont(bold);
        Values[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        form->addRow(W(RowWords[i]), Values[i]);
    }
    layout->addLayout(form);
    auto* note = new QLabel(W("This statistic is maintained since version 5.2"), this);
    note->setStyleSheet(QStringLiteral("color: #606060;"));
    layout->addWidget(note);
    BLike = new table::TVokCardsButton(W("I like this game!"), this);
    BLike->setObjectName(QStringLiteral("ButtonLike"));
    BLike->setMinimumWidth(200);
    layout->addWidget(BLike, 0, Qt::AlignHCenter);
    layout->addWidget(Status());
    auto* ok = MakeOkButton(this);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(BLike, &QPushButton::clicked, this, &TFStat::LikeClicked);
    AskNick = [this] {
        return QInputDialog::getText(this, W("Statistics"), W("Enter Your name:"), QLineEdit::Normal, QString());
    };
    setMinimumWidth(420);
    Read();
}

void TFStat::UpdateControls() { BLike->setEnabled(!Waiting() && !S.LikeSent); }

// On failure the first value label shows "No Connect". A Stat4 of "#" is shown as empty.
// StatX[1]..StatX[6] fill rows 5..10. The like count is kept so a successful vote can raise it
// locally.
void TFStat::Read() {
    Wait(Web.ReadStatistics(web::ServiceGameId(GameId), this, [this](const std::optional<web::TVokStat>& stat) {
        Answered();
        if (!stat) {
            Values[0]->setText(W("No Connect"));
            ShowFailure(W("No Connect"));
            return;
        }
        ReadOk = true;
        Likes = stat->Stat3;
        const QStringList shown = {QString::number(stat->Stat1),    QString::number(stat->Stat2),
                                   QString::number(stat->Stat3),    FromCp1251(stat->Stat4 == "#" ? "" : stat->Stat4),
                                   QString::number(stat->StatX[1]), QString::number(stat->StatX[2]),
                                   QString::number(stat->StatX[3]), QString::number(stat->StatX[4]),
                                   QString::number(stat->StatX[5]), QString::number(stat->StatX[6])};
        for (std::size_t i = 0; i < Values.size(); ++i) Values[i]->setText(shown[qsizetype(i)]);
    }));
}

// Asks again while the stored nick is "Incognito". Cancelling stops the vote. An answer that is
// red, or is "Incognito" again, asks once more, up to ten asks in total. Example: answering "a"
// and then "Ivan" takes two asks and stores "Ivan". An accepted nick stays in the settings even if
// the vote then fails.
void TFStat::LikeClicked() {
    if (Waiting() || S.LikeSent) return;
    // The vote carries a nick: "Incognito" is asked for one until it is acceptable.
    for (int asked = 0; S.PassportNick == "Incognito"; ++asked) {
        if (asked >= 10) return;
        const QString nick = AskNick ? AskNick() : QString();
        if (nick.isNull()) return;  // cancelled
        if (JudgePassportText(nick, PassportNickLimit) != PassportGrade::Red && nick != QLatin1String("Incognito"))
            S.PassportNick = ToCp1251(nick);
    }
    // The nick is captured by value, so the label shows the nick that was actually sent.
    const std::string nick = S.PassportNick;
    Wait(Web.Like(web::ServiceGameId(GameId), nick, this, [this, nick](bool ok) {
        Answered();
        if (!ok) {
            ShowFailure(W("No Connect"));
            return;
        }
        // Save runs right after LikeSent is set, so the one-time vote is persisted. The count
        // shown is the one from Read plus one, with no new read.
        S.LikeSent = true;
        if (Save) Save();
        Values[2]->setText(QString::number(++Likes));
        Values[3]->setText(FromCp1251(nick));
        UpdateControls();
    }));
}

}  // namespace rovan::shell
