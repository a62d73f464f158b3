/*
 * Builds the club's top ten dialog: a heading chosen by the multiplayer flag, a header row, then
 * one name label and one score label for each place 1 to 10, taken from the club's records. The
 * labels are kept in Names and Scores so the accessors can read the shown text back.
 */
#include "shell/top_ten_window.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "engine/cp1251.h"
#include "lang/qt_language.h"
#include "lang/qword.h"
#include "shell/prompts.h"
#include "table/cards_button.h"

namespace rovan::shell {

TFormTopTen::TFormTopTen(const ClubFile& club, bool multiplayer, QWidget* parent) : QDialog(parent) {
    using lang::W;
    setWindowTitle(W("Top Ten"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);

    HeadingLabel = new QLabel(W(TopTenHeading(multiplayer)), this);
    QFont headingFont = HeadingLabel->font();
    headingFont.setBold(true);
    headingFont.setPointSize(headingFont.pointSize() + 2);
    HeadingLabel->setFont(headingFont);
    HeadingLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(HeadingLabel);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(30);
    QFont bold = font();
    bold.setBold(true);
    auto* titleName = new QLabel(W("Top Ten"), this);
    auto* titleScore = new QLabel(W("Score"), this);
    titleName->setFont(bold);
    titleScore->setFont(bold);
    titleScore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(titleName, 0, 0);
    grid->addWidget(titleScore, 0, 1);

    // Rows use a bold typewriter face so the names line up. LanguageFont derives that face from
    // Courier New.
    QFont rowFont = lang::LanguageFont(QFont(QStringLiteral("Courier New")));
    rowFont.setStyleHint(QFont::TypeWriter);
    rowFont.setBold(true);
    for (int place = 1; place <= 10; ++place) {
        // Records is indexed by the place itself, so only indices 1 to 10 are read here.
        const RecordLine& record = club.Records[place];
        std::string name = record.Name();
        while (!name.empty() && name.back() == ' ') name.pop_back();
        // An empty record shows "###" in place of a score.
        const QString score = record.Empty() ? QStringLiteral("###") : QString::number(record.Score());
        auto* n =
            new QLabel(QString::number(place) + QLatin1Char('.') + QString::fromStdString(Cp1251ToUtf8(name)), this);
        auto* s = new QLabel(score, this);
        s->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The first three places in red, the others in dark blue.
        const QString colour = place <= 3 ? QStringLiteral("#d00000") : QStringLiteral("#000080");
        for (QLabel* l : {n, s}) {
            l->setFont(rowFont);
            l->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
        }
        // Place p sits in grid row p below the header in row 0, and in array slot p-1.
        Names[place - 1] = n;
        Scores[place - 1] = s;
        grid->addWidget(n, place, 0);
        grid->addWidget(s, place, 1);
    }
    layout->addLayout(grid);

    auto* ok = MakeOkButton(this);
    layout->addSpacing(8);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace rovan::shell
