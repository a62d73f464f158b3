#include "table/table_screen.h"

#include <QMouseEvent>
#include <QPainter>

#include "table/cards_button.h"

namespace rovan::table {

struct TableScreen::Impl {
    TableOptions Options;
    TableLayout Layout;
    Engine GameEngine;
    SeatPolicy* Policy = nullptr;
    TVokCardsButton* Button7 = nullptr;
    TVokCardsButton* Button8 = nullptr;
    bool Instant = false;
};

TableScreen::TableScreen(QWidget* parent) : QWidget(parent), D(std::make_unique<Impl>()) {
    D->Button7 = new TVokCardsButton(this);
    D->Button8 = new TVokCardsButton(this);
    D->Button7->hide();
    D->Button8->hide();
    setFixedSize(TableSize());
}

TableScreen::~TableScreen() = default;

void TableScreen::SetOptions(const TableOptions& options) {
    D->Options = options;
    D->Layout.SetWindowSize(options.WindowSize, options.FullScreenClient);
    setFixedSize(TableSize());
}
const TableOptions& TableScreen::Options() const { return D->Options; }
QSize TableScreen::TableSize() const { return {D->Layout.TableWidth, D->Layout.TableHeight}; }
const TableLayout& TableScreen::Layout() const { return D->Layout; }
void TableScreen::SetComputerPolicy(SeatPolicy* policy) { D->Policy = policy; }
ProgressReporter TableScreen::Progress() { return [](int) {}; }
void TableScreen::StartGame(const CareerValues&, int, const GameOptions&) {}
bool TableScreen::GameActive() const { return D->GameEngine.State().GameActive; }
bool TableScreen::Busy() const { return false; }
void TableScreen::ShowGeneralScore() {}
void TableScreen::ShowSpeedDialog() {}
void TableScreen::QuitToMenu() { emit ReturnedToMenu(); }
Engine& TableScreen::GameEngine() { return D->GameEngine; }
TVokCardsButton* TableScreen::ContinueButton() const { return D->Button7; }
TVokCardsButton* TableScreen::ExitButton() const { return D->Button8; }
int TableScreen::CardAt(int, int) const { return 0; }
void TableScreen::SetInstantPlay(bool on) { D->Instant = on; }

void TableScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x1f, 0x5e, 0x2e));
}
void TableScreen::mouseReleaseEvent(QMouseEvent*) {}
void TableScreen::mouseMoveEvent(QMouseEvent*) {}
void TableScreen::contextMenuEvent(QContextMenuEvent*) {}

}  // namespace rovan::table
