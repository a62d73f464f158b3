/*
 * Shows one of seven best-player lists in a table; the view is picked in a combo box whose index
 * is the view number minus one. ShowView clears the table and lines, then for a web view starts a
 * call through Wait and fills rows in its callback; the two club views are filled at once from the
 * club files. For views 2..4 the calls chain: the list's callback starts the games count, and that
 * callback starts the own-place read. Each step calls Wait again, so the combo stays disabled
 * until the last answer.
 */
#include "shell/world_lists_window.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include "lang/qword.h"
#include "shell/countries.h"
#include "shell/prompts.h"
#include "table/words.h"

namespace rovan::shell {

using lang::W;
using table::FromCp1251;

namespace {

// Indexed by view minus one; the combo rows, the banner and ShowView's range 1..7 all follow this
// order.
constexpr std::array<const char*, 7> ViewTitles = {"ACCOUNT. RATING. ALL GAMES",
                                                   "ACCOUNT. SCORE. GAMES IN CYCLE",
                                                   "WINDOWS. SCORE. GAMES IN CYCLE",
                                                   "ANDROID. SCORE. GAMES IN CYCLE",
                                                   "WINDOWS. ONLINE TOURNAMENT",
                                                   "WINDOWS. LOCAL GAMES WITH PC",
                                                   "WINDOWS. NET GAMES"};

// The world list of views 2..4: account results, Windows results, Android results.
int ListGid(int view) {
    const int gid = web::ServiceGameId(GameId);
    // Only views 2..4 reach here: view 2 and view 4 add different offsets to the service id, and
    // view 3 uses it unchanged.
    return view == 2 ? gid + 300 : view == 4 ? gid + 100 : gid;
}

}  // namespace

TFormServerRead::TFormServerRead(web::WebServices& services, server::TableService* tournament, const Settings& settings,
                                 const ClubFile& local, const ClubFile& net, int view, QWidget* parent)
    : WebWindow(parent), Web(services), Tournament(tournament), S(settings), Local(local), Net(net) {
    setWindowTitle(W("Top Ten"));
    auto* layout = new QVBoxLayout(this);
    Views = new QComboBox(this);
    Views->setObjectName(QStringLiteral("ComboView"));
    // Combo row i is view i + 1, matching the lambda below.
    for (const char* title : ViewTitles) Views->addItem(W(title));
    layout->addWidget(Views);
    Title = MakeBanner({});
    layout->addWidget(Title);
    List = new QTableWidget(0, 5, this);
    List->setObjectName(QStringLiteral("TableList"));
    List->verticalHeader()->hide();
    List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List->setSelectionMode(QAbstractItemView::NoSelection);
    List->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(List, 1);
    GamesLine = new QLabel(this);
    OwnLine = new QLabel(this);
    layout->addWidget(GamesLine);
    layout->addWidget(OwnLine);
    layout->addWidget(Status());
    auto* ok = MakeOkButton(this);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // activated is emitted only when the user picks a row, not by setCurrentIndex, so ShowView
    // setting the index never calls itself again.
    connect(Views, &QComboBox::activated, this, [this](int index) { ShowView(index + 1); });
    resize(600, 520);
    // A view outside 1..7 is ignored, leaving an empty table and ViewShown at 0.
    ShowView(view);
}

// While a call is on its way the view cannot change, because ShowView would ignore the choice
// anyway.
void TFormServerRead::UpdateControls() { Views->setEnabled(!Waiting()); }

void TFormServerRead::Row(int row, const QString& place, const QString& nick, const std::string& sex,
                          const QString& country, const QString& city, const QString& figure) {
    List->insertRow(row);
    // A man's or a woman's sign before the nick.
    const QString face = sex.empty() ? QString() : QString(QChar(sex == "M" ? 0x2642 : 0x2640)) + QLatin1Char(' ');
    const QStringList cells = {place, face + nick, country, city, figure};
    for (int c = 0; c < cells.size(); ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        // Place and figure are numbers and align right.
        if (c == 0 || c == 4) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        List->setItem(row, c, item);
    }
}

void TFormServerRead::ShowView(int view) {
    // A view chosen while a call is on its way is dropped, so an answer never lands in a table
    // cleared for another view.
    if (Waiting() || view < 1 || view > 7) return;
    ViewShown = view;
    // Keeps the combo in step when the view comes from the constructor or a caller.
    Views->setCurrentIndex(view - 1);
    Title->setText(W(ViewTitles[view - 1]));
    List->setRowCount(0);
    const bool rating = view == 1;
    List->setHorizontalHeaderLabels(
        {W("Place"), W("Nick"), W("Country"), W("City"), rating ? W("Rating") : W("Score")});
    GamesLine->clear();
    OwnLine->clear();
    Status()->clear();
    if (view == 1) {
        Wait(Web.AccountTopTen(this, [this](const std::optional<std::vector<web::TVokTop10>>& list) {
            // Answered comes first so that the failure text shown after it is not cleared.
            Answered();
            if (!list) return ShowFailure(W("No Connect"));
            int row = 0;
            // This list has no place field; the place is the row position plus one, and the rating
            // is shown with two decimals.
            for (const web::TVokTop10& t : *list) {
                Row(row, QString::number(row + 1), FromCp1251(t.Nick), t.Sex, CountryShown(t.Country, S.Language),
                    FromCp1251(t.City), QString::number(t.Rating, 'f', 2));
                ++row;
            }
            List->resizeColumnsToContents();
        }));
    } else if (view <= 4) {
        const int gid = ListGid(view);
        Wait(Web.WorldList(gid, this, [this, gid](const std::optional<std::vector<web::TVokRecord>>& list) {
            Answered();
            if (!list) return ShowFailure(W("No Connect"));
            ShowRecords(*list);
            // The games count is read only after the list arrived; on failure the games and own
            // lines stay empty.
            ReadGamesCount(gid);
        }));
    } else if (view == 5) {
        // The tournament's score list lives on the game server's table service.
        if (!Tournament) return ShowFailure(W("No Connect"));
        Wait(Tournament->ReadTopTen('s', this, [this](const std::optional<std::vector<server::TopTenEntry>>& list) {
            Answered();
            if (!list) return ShowFailure(W("No Connect"));
            int row = 0;
            // Entries whose nick is "#" take no row, and a city of "#" shows as empty; the place
            // shown is the entry's own, not the row number.
            for (const server::TopTenEntry& e : *list)
                if (e.Nick != "#")
                    Row(row++, QString::number(e.Place), FromCp1251(e.Nick), e.Sex, CountryShown(e.Country, S.Language),
                        FromCp1251(e.City == "#" ? std::string() : e.City), QString::number(e.Value));
            List->resizeColumnsToContents();
        }));
    } else {
        // The club files are already in memory, so these views need no Wait.
        ShowClub(view == 6 ? Local : Net);
    }
}

void TFormServerRead::ShowRecords(const std::vector<web::TVokRecord>& records) {
    int row = 0;
    for (const web::TVokRecord& r : records) {
        // The record's R07 goes where Row expects the sex.
        Row(row++, QString::number(r.Place), FromCp1251(r.Nick), r.R07, CountryShown(r.Country, S.Language),
            FromCp1251(r.City), QString::number(r.Score));
    }
    List->resizeColumnsToContents();
}

void TFormServerRead::ReadGamesCount(int gid) {
    Wait(Web.WorldGamesCount(gid, this, [this, gid](int count) {
        Answered();
        // A negative count shows "No Connect", yet the chain still goes on to the own place.
        GamesLine->setText(W("Number of games") + QStringLiteral(": ") +
                           (count >= 0 ? QString::number(count) : W("No Connect")));
        ReadOwnPlace(gid);
    }));
}

void TFormServerRead::ReadOwnPlace(int gid) {
    Wait(Web.OwnPlace(
        gid, S.PassportNick, S.PassportCity, this, [this](const std::optional<std::vector<web::TVokRecord>>& own) {
            Answered();
            if (!own) return ShowFailure(W("No Connect"));
            // An empty answer leaves the own line blank without a failure; only the first record
            // is shown.
            if (own->empty()) return;
            const web::TVokRecord& r = own->front();
            OwnLine->setText(W("Your place") + QStringLiteral(": ") + QString::number(r.Place) + QStringLiteral("   ") +
                             FromCp1251(r.Nick) + QStringLiteral("   ") + QString::number(r.Score));
        }));
}

void TFormServerRead::ShowClub(const ClubFile& club) {
    int row = 0;
    // Club records are numbered from 1 and empty ones are skipped, so the row index can fall
    // behind the place shown.
    for (int place = 1; place <= ClubRecords; ++place) {
        const RecordLine& record = club.Records[place];
        if (record.Empty()) continue;
        std::string name = record.Name();
        while (!name.empty() && name.back() == ' ') name.pop_back();
        // Club lines hold no sex, country or city.
        Row(row++, QString::number(place), FromCp1251(name), {}, {}, {}, QString::number(record.Score()));
    }
    List->resizeColumnsToContents();
}

}  // namespace rovan::shell
