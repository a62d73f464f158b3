#include "shell/history_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>

#include "engine/cp1251.h"
#include "lang/qword.h"
#include "shell/prompts.h"
#include "store/history.h"
#include "table/cards_button.h"

namespace rovan::shell {

namespace {

// What one run remembers between openings: the file chosen (0 before the
// first opening) and the grid row that was current.
int ChosenFile = 0;

QString Text(const std::string& bytes) { return QString::fromStdString(Cp1251ToUtf8(bytes)).trimmed(); }

struct KindShown {
    char Tag;
    const char* Word;
    QColor Colour;
};
const KindShown& KindOf(char tag) {
    static const KindShown kinds[] = {
        {'L', "Local", QColor(Qt::black)},
        {'N', "Net", QColor(0, 128, 0)},
        {'A', "Account", QColor(200, 0, 0)},
        {'T', "Tourney", QColor(0, 0, 200)},
    };
    for (const KindShown& k : kinds)
        if (k.Tag == tag) return k;
    return kinds[0];
}

}  // namespace

void TFHistory::ForgetChoice() { ChosenFile = 0; }

TFHistory::TFHistory(const std::filesystem::path& dataFolder, QWidget* parent) : QDialog(parent), Folder(dataFolder) {
    using lang::W;
    setWindowTitle(W("History of games"));
    setFixedSize(770, 530);
    auto* outer = new QVBoxLayout(this);
    auto* inner = new QHBoxLayout;
    Files = new QListWidget(this);
    Rows = new QTableWidget(this);
    inner->addWidget(Files);
    inner->addWidget(Rows, 1);
    outer->addLayout(inner, 1);

    Rows->setColumnCount(7);
    Rows->setHorizontalHeaderLabels(
        {W("Time"), W("Date"), W("Player"), W("Games"), W("Result"), W("Rating"), W("Type")});
    Rows->verticalHeader()->hide();
    // The columns are narrow: the grid writes in a small face.
    QFont small = Rows->font();
    small.setPointSize(8);
    Rows->setFont(small);
    Rows->horizontalHeader()->setFont(small);
    Rows->verticalHeader()->setDefaultSectionSize(18);
    Rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Rows->setSelectionBehavior(QAbstractItemView::SelectRows);
    Rows->setSelectionMode(QAbstractItemView::SingleSelection);
    Rows->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: #30305a; color: #ffffc8; font-weight: bold;"
                       " font-size: 8pt; padding: 1px; }"));
    // The date takes a few pixels more than its classic 65 so that all ten
    // characters show in our face; the name column gives them up.
    const int widths[7] = {45, 72, 203, 45, 55, 55, 80};
    for (int c = 0; c < 7; ++c) Rows->setColumnWidth(c, widths[c]);

    auto* ok = MakeOkButton(this);
    outer->addWidget(ok, 0, Qt::AlignHCenter);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    FillFiles();
    connect(Files, &QListWidget::currentRowChanged, this, &TFHistory::ShowFile);
    if (!Numbers.empty()) {
        // The first opening shows the last file; later ones the file chosen
        // before, or the last one when that is gone.
        int row = static_cast<int>(Numbers.size()) - 1;
        for (std::size_t i = 0; i < Numbers.size(); ++i)
            if (ChosenFile != 0 && Numbers[i] == ChosenFile) row = static_cast<int>(i);
        Files->setCurrentRow(row);
        ShowFile(row);
    }
}

int TFHistory::FileNumberAt(int row) const {
    return row >= 0 && row < static_cast<int>(Numbers.size()) ? Numbers[row] : 0;
}

void TFHistory::FillFiles() {
    Numbers.clear();
    Files->clear();
    // Every valid file: one that is damaged or missing hides none after it.
    for (const int number : ListHistoryFiles(Folder)) {
        const HistoryFileCheck check = CheckHistoryFile(Folder, number);
        if (!check.Valid) continue;
        Numbers.push_back(number);
        Files->addItem(lang::W("File ") + QStringLiteral("I%1 ").arg(number, 4, 10, QLatin1Char('0')) +
                       QString::fromStdString(check.Date));
    }
    if (Numbers.empty()) {
        Files->addItem(lang::W("No History Files"));
        Files->setEnabled(false);
    }
    Files->setFixedWidth(Numbers.size() <= 16 ? 180 : 193);
}

void TFHistory::ShowFile(int row) {
    const int number = FileNumberAt(row);
    Rows->setRowCount(0);
    if (number == 0) return;
    ChosenFile = number;
    const HistoryFileCheck check = CheckHistoryFile(Folder, number);
    Rows->setRowCount(static_cast<int>(check.DataLines.size()));
    int r = 0;
    for (const std::string& line : check.DataLines) {
        const HistoryRow parsed = ParseHistoryLine(line);
        const KindShown& kind = KindOf(parsed.Kind);
        const QString cells[7] = {Text(parsed.Time),   Text(parsed.Date),   Text(parsed.Name), Text(parsed.Games),
                                  Text(parsed.Result), Text(parsed.Rating), lang::W(kind.Word)};
        for (int c = 0; c < 7; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(c == 2 ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::Alignment(Qt::AlignCenter));
            item->setForeground(kind.Colour);
            Rows->setItem(r, c, item);
        }
        ++r;
    }
    // The name column gives way to the scroll bar when the rows do not fit.
    Rows->setColumnWidth(2, Rows->verticalScrollBar()->isVisible() || r > 22 ? 183 : 203);
    // The current row is highlighted only when there is a choice of rows.
    if (r > 1) {
        Rows->setCurrentCell(r - 1, 0);
        Rows->scrollToBottom();
    } else {
        Rows->clearSelection();
        Rows->setCurrentCell(-1, -1);
    }
}

}  // namespace rovan::shell
