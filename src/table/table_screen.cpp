#include "table/table_screen.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QFutureWatcher>
#include <QHelpEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QToolTip>
#include <QtConcurrent/QtConcurrentRun>
#include <deque>
#include <random>

#include "policies.h"
#ifdef ROVAN_HAVE_AI
#include "ai/pimc_player.h"
#endif
#include "table/card_images.h"
#include "table/cards_button.h"
#include "table/dialogs.h"
#include "table/flights.h"
#include "table/panels.h"
#include "table/pictures.h"
#include "table/sound_player.h"
#include "table/words.h"

namespace rovan::table {

namespace {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

QString FromStd(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The names the engine gives the seats are Windows-1251 bytes; shown as Unicode.
QString SeatNameText(const std::string& bytes) {
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    for (unsigned char c : bytes) {
        if (c < 0x80) out += QChar(c);
        else if (c >= 0xC0) out += QChar(0x0410 + (c - 0xC0));  // А..я
        else if (c == 0xA8) out += QChar(0x0401);                 // Ё
        else if (c == 0xB8) out += QChar(0x0451);                 // ё
        else out += QChar(c);
    }
    return out;
}

#ifdef ROVAN_HAVE_AI
// The computer player's clock for its time limit.
class SteadyClock : public ai::Clock {
public:
    SteadyClock() { Started.start(); }
    std::int64_t NowMs() const override { return Started.elapsed(); }

private:
    QElapsedTimer Started;
};

// The computer player's progress, reported from its worker thread.
class ProgressForwarder : public ai::DecisionListener {
public:
    ProgressReporter Report;
    void ShowProgress(int percent) override {
        if (Report) Report(percent);
    }
};
#endif

}  // namespace

struct TableScreen::Impl : EngineListener {
    explicit Impl(TableScreen* q) : Q(q), RandomSeats(std::random_device{}()) {
#ifdef ROVAN_HAVE_AI
        Computer = std::make_unique<ai::PimcPlayer>(std::random_device{}(), std::max(1, QThread::idealThreadCount()));
        Computer->SetClock(&ComputerClock);
        Computer->SetListener(&ComputerProgress);
#endif
    }

    // The computer player of seats 1..3 unless one was set from outside.
    SeatPolicy* OwnComputer() {
#ifdef ROVAN_HAVE_AI
        return Computer.get();
#else
        return &RandomSeats;
#endif
    }
    SeatPolicy* ComputerPolicy() { return Policy ? Policy : OwnComputer(); }

    // ---- Parts and options ----
    TableScreen* Q;
    TableOptions Options;
    TableLayout Layout;
    CardImages Cards;
    SoundPlayer Sounds;
    FontRoles Fonts;
    Engine GameEngine;
    arena::RandomPolicy RandomSeats;
#ifdef ROVAN_HAVE_AI
    SteadyClock ComputerClock;
    ProgressForwarder ComputerProgress;
    std::unique_ptr<ai::PimcPlayer> Computer;
#endif
    SeatPolicy* Policy = nullptr;
    TVokCardsButton* Button7 = nullptr;
    TVokCardsButton* Button8 = nullptr;
    int ButtonFontSize = 20;
    bool Instant = false;

    // ---- What the table shows (driven by the played events only) ----
    struct ShownHandState {
        HandView Cards;
        int Size = 0;
        bool FaceUp = false;
        FanRow X{};
    };
    bool TableVisible = false;
    Array1<ShownHandState, 4> Hands;
    Array1<CardCode, 4> Places;  // by seat
    Array1<SeatPanelState, 4> Panels;
    Array1<PlateState, 4> Plates;
    RoundPanelState Round;
    int TooltipGames = 0;
    int TooltipSeries = 20;

    // ---- The animation queue ----
    std::deque<EngineEvent> Queue;
    bool Holding = false;
    bool Running = false;
    QTimer HoldTimer;

    struct Sprite {
        CardCode Card;
        FlightLine Line;
        QPoint Pos;
    };
    std::vector<Sprite> Sprites;
    int FlightSteps = 0;
    QElapsedTimer FlightClock;
    QTimer FrameTimer;
    std::function<void()> FlightDone;

    // ---- The turn driver and the computer's worker ----
    QTimer TurnTimer;
    QFutureWatcher<int> Worker;
    bool Thinking = false;
    int ThinkingSeat = 0;
    int Generation = 0;  // raised when a game is abandoned: late answers are dropped

    QPointer<TFormRovan> OrderDialog;
    QPointer<QMessageBox> Message;
    QPointer<CardView> View;
    CardCode ViewCard = EmptyCard;

    void OnEvent(const EngineEvent& event) override { Queue.push_back(event); }

    bool Busy() const { return Holding || !Queue.empty() || Thinking; }

    // ---- Options, pictures and layout ----

    void ApplyOptions(bool reloadPictures) {
        Fonts.Decor = Options.DecorFont;
        Fonts.DecorScale = Options.DecorScale;
        Fonts.Serif = Options.SerifFont;
        Fonts.SerifScale = Options.SerifScale;
        Sounds.SetEnabled(Options.SoundOn);
        GameEngine.SetSoundOn(Options.SoundOn);
        GameEngine.SetFlyCards(Options.FlyCards);
        Layout.SetWindowSize(Options.WindowSize, Options.FullScreenClient);
        Layout.SetWideFaceSet(IsWideFaceSet(Options.CardFaceSet));
        Q->setFixedSize(Layout.TableWidth, Layout.TableHeight);
        if (reloadPictures) LoadPictures();
    }

    // Faces, backs and background for the current size; a missing pack gives
    // its notice and the built-in design.
    void LoadPictures() {
        const TableOptions before = Options;
        QStringList missing;
        Cards.LoadCardFaces(Options.CardFaceSet, Options.DeckBack, Layout.CardSizeMode, missing);
        Layout.SetWideFaceSet(IsWideFaceSet(Options.CardFaceSet));
        Cards.LoadTableBackground(Options.TableDesign == 1, Options.TableDesign, Options.Background,
                                  Options.BackgroundColour, Layout.WindowSize == SmallWindow,
                                  QSize(Layout.TableWidth, Layout.TableHeight), missing);
        Cards.ChooseDealBack(Options.SameDeck, Options.DeckBack);
        missing.removeDuplicates();
        for (const QString& file : missing) ShowNotice(W("Can`t find the file") + QLatin1Char(' ') + file);
        if (Options.CardFaceSet != before.CardFaceSet || Options.DeckBack != before.DeckBack ||
            Options.TableDesign != before.TableDesign || Options.Background != before.Background ||
            Options.BackgroundColour != before.BackgroundColour)
            emit Q->OptionsChanged(Options);
    }

    void ShowNotice(const QString& text) {
        if (Instant) return;
        auto* box = new QMessageBox(QMessageBox::Information, W("Rovan-Tessel"), text, QMessageBox::Ok, Q);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    }

    // Places every element for the current size and colours the two buttons.
    void LayoutTable() {
        Layout.SetWindowSize(Options.WindowSize, Options.FullScreenClient);
        Layout.SetWideFaceSet(IsWideFaceSet(Options.CardFaceSet));
        const bool purple = Options.TableDesign == 1;
        const int fontSize =
            RoundEven(Fonts.ScaledFontSize(20, "decor") * Layout.Scale * (Layout.WindowSize == SmallWindow ? 1.0 : 0.9));
        // Right of the human's hand, under the right seat's panel.
        const std::array<QRect, 2> places = {Layout.Element(548, 412, 200, 30), Layout.Element(548, 452, 200, 30)};
        int i = 0;
        for (TVokCardsButton* b : {Button7, Button8}) {
            b->SetColorSB(purple ? DCards : DRed);
            b->SetFontColor(purple ? QColor(FromBgr(0x32AFC8)) : QColor(Qt::white));
            b->SetLightFont(true);
            b->SetColorMouse(QColor(FromBgr(0x00FFFF)));
            // A disabled button must read as such: one way forward at a time.
            b->SetGrayDis(true);
            b->SetNata(Options.NewButtons);
            b->setGeometry(places[static_cast<std::size_t>(i++)]);
        }
        ButtonFontSize = std::max(8, fontSize);
        FitButtonFont(Button7);
        FitButtonFont(Button8);
        for (int s = 1; s <= 4; ++s) Hands[s].X = Layout.HandPositions(Hands[s].Size);
    }

    // ---- Playing the queue ----

    void Run() {
        if (Running) return;
        Running = true;
        while (!Holding && !Queue.empty()) {
            EngineEvent e = std::move(Queue.front());
            Queue.pop_front();
            Play(e);
        }
        Running = false;
        if (!Busy()) {
            UpdateHover();
            if (Instant && TurnTimer.isActive()) TurnTimer.start(0);
        }
    }

    void Hold() { Holding = true; }
    void Resume() {
        Holding = false;
        Run();
    }
    // Holds the queue for `ms` milliseconds on a timer.
    void HoldFor(int ms) {
        if (Instant || ms <= 0) return;
        Hold();
        HoldTimer.start(ms);
    }

    void Play(const EngineEvent& event) {
        std::visit(Overloaded{
                       [this](const rovan::MenuCommandsChanged& e) {
                           emit Q->MenuCommandsChanged(e.ExitToMenu, e.GeneralScore, e.ChangeName);
                       },
                       [this](const ButtonsChanged& e) {
                           SetButton(Button7, e.Button7);
                           SetButton(Button8, e.Button8);
                       },
                       [this](const TableShown&) { ShowTable(); },
                       [this](const TableHidden&) { HideTable(); },
                       [this](const HandDrawn& e) {
                           ShownHandState& h = Hands[e.Seat];
                           h.Cards = e.Cards;
                           h.Size = e.Size;
                           h.FaceUp = e.FaceUp;
                           h.X = Layout.HandPositions(e.Size);
                           Q->update(Layout.HandArea(e.Seat));
                       },
                       [this](const SeatNamesDrawn& e) {
                           for (int s = 1; s <= 4; ++s) SetPlate(s, SeatNameText(e.Names[s]), 'y');
                       },
                       [this](const SeatPanelsDrawn& e) { DrawPanels(e); },
                       [this](const RoundPanelDrawn& e) {
                           Round.RoundNo = e.RoundNo;
                           Round.Contract = e.Contract;
                           Q->update(Layout.RoundPanel());
                       },
                       [this](const RoundPanelTooltip& e) {
                           TooltipGames = e.GamesPlayed;
                           TooltipSeries = e.SeriesLength;
                       },
                       [this](const SoundCue& e) {
                           if (Instant) return;
                           const int length = Sounds.Play(FromStd(e.Name));
                           if (e.Wait) HoldFor(length);
                       },
                       [this](const Pause& e) { HoldFor(e.Milliseconds); },
                       [this](const CardPlayed& e) { PlayedCard(e); },
                       [this](const TrickCollected& e) { CollectedTrick(e); },
                       [this](const MessageShown& e) { ShowMessage(W(e.Word), {}); },
                       [this](const AttentionShown& e) { ShowMessage(W(e.Text), W(e.SecondText)); },
                       [this](const OrderAsked& e) { AskOrder(e); },
                       [this](const ContractOrdered& e) { SetPlate(e.Seat, W(e.Name), 'b'); },
                       [this](const TurnTimerChanged& e) {
                           if (e.Running) TurnTimer.start(Instant ? 0 : e.IntervalMs);
                           else TurnTimer.stop();
                       },
                       [this](const RoundEnded& e) {
                           for (int s = 1; s <= 4; ++s) {
                               ApplySeatPanel(Panels[s], 2, false, KeepValue, e.GameTotal[s]);
                               Q->update(Layout.SeatPanel(s));
                           }
                       },
                       [this](const GameEnded& e) { emit Q->GameFinished(e.Values); },
                       [this](const rovan::ReturnedToMenu&) {
                           HideTable();
                           emit Q->ReturnedToMenu();
                       },
                       // Network games, the move clocks and the recorder come with their own screens.
                       [](const auto&) {},
                   },
                   event);
    }

    // The buttons' font; a caption longer than the button (a long word of
    // some language) is written smaller rather than cut.
    void FitButtonFont(TVokCardsButton* b) {
        QFont f(Fonts.Decor);
        f.setBold(true);
        const int room = b->width() - 2 * DesignOfHeight(b->height()).CapWidth - 6;
        for (int size = ButtonFontSize; size >= 8; --size) {
            f.setPixelSize(size);
            if (QFontMetrics(f).horizontalAdvance(b->text()) <= room) break;
        }
        b->setFont(f);
    }

    void SetButton(TVokCardsButton* b, const TableButton& state) {
        b->setText(W(state.Caption));
        FitButtonFont(b);
        b->setEnabled(state.Enabled);
        b->setVisible(state.Visible && TableVisible);
    }

    void SetPlate(int seat, const QString& text, char colour) {
        Plates[seat] = {text, colour};
        Q->update(Layout.SpeechPlate(seat));
    }

    void DrawPanels(const SeatPanelsDrawn& e) {
        bool allMarked = true;
        for (int s = 1; s <= 4; ++s) allMarked = allMarked && e.Marked[s];
        for (int s = 1; s <= 4; ++s) {
            const int mark = e.Marked[s] ? 1 : 2;
            if (e.Shows == PanelValues::GameTotal)
                ApplySeatPanel(Panels[s], mark, true, allMarked ? ClearValue : 0, e.Values[s]);
            else
                ApplySeatPanel(Panels[s], mark, false, e.Values[s], KeepValue);
            Q->update(Layout.SeatPanel(s));
        }
    }

    void ShowTable() {
        LayoutTable();
        Cards.ChooseDealBack(Options.SameDeck, Options.DeckBack);
        TableVisible = true;
        for (int s = 1; s <= 4; ++s) Places[s] = EmptyCard;
        Q->update();
    }

    void HideTable() {
        TableVisible = false;
        TurnTimer.stop();
        Button7->hide();
        Button8->hide();
        if (View) View->close();
        Q->update();
    }

    // ---- Flights ----

    void PlayedCard(const CardPlayed& e) {
        const QPoint start = e.Seat == 4 ? Layout.HumanCardStart(e.Place, e.HandSizeBefore) : Layout.HandMiddleStart(e.Seat);
        const QPoint end = Layout.TablePlaceInWindow(e.Seat);
        const int seat = e.Seat;
        const CardCode card = e.Card;
        if (!e.Fly || Instant || start == end) {
            Places[seat] = card;
            Q->update(QRect(end, CardSize()));
            return;
        }
        Fly({{card, {start, end}, start}}, [this, seat, card] {
            Places[seat] = card;
            Q->update(QRect(Layout.TablePlaceInWindow(seat), CardSize()));
        });
    }

    void CollectedTrick(const TrickCollected& e) {
        std::vector<Sprite> sprites;
        for (int k = 1; k <= 4; ++k) {
            const int seat = SeatAtPosition(e.Leader, k);
            if (!IsEmptyCard(Places[seat]) || !IsEmptyCard(e.Cards[k])) {
                const QPoint from = Layout.TablePlaceInWindow(seat);
                const CardCode card = IsEmptyCard(Places[seat]) ? e.Cards[k] : Places[seat];
                sprites.push_back({card, {from, Layout.TrickExit(e.Winner)}, from});
            }
            Places[seat] = EmptyCard;
        }
        Q->update(Layout.TableArea());
        if (!e.Fly || Instant || sprites.empty()) return;
        Fly(std::move(sprites), [] {});
    }

    QSize CardSize() const { return {Layout.CardWidth, Layout.CardHeight}; }

    QRect SpritesBox(int margin) const {
        QRect box;
        for (const Sprite& s : Sprites) box = box.united(QRect(s.Pos, CardSize()));
        return box.adjusted(-margin, -margin, margin, margin);
    }

    void Fly(std::vector<Sprite> sprites, std::function<void()> done) {
        Sprites = std::move(sprites);
        std::vector<FlightLine> lines;
        for (const Sprite& s : Sprites) lines.push_back(s.Line);
        FlightSteps = GroupSteps(lines);
        FlightDone = std::move(done);
        FlightClock.start();
        Hold();
        // One frame per refresh of the display.
        const QScreen* screen = Q->screen();
        const double hz = screen && screen->refreshRate() > 1 ? screen->refreshRate() : 60.0;
        FrameTimer.start(std::max(4, static_cast<int>(1000.0 / hz)));
        Q->update(SpritesBox(2));
    }

    void FlightFrame() {
        const int k = std::min(FlightSteps, StepsReached(double(FlightClock.nsecsElapsed()) / 1e6, Options.Speed));
        const QRect before = SpritesBox(Sprites.size() > 1 ? 10 : 2);
        for (Sprite& s : Sprites) s.Pos = s.Line.At(k);
        Q->update(before.united(SpritesBox(Sprites.size() > 1 ? 10 : 2)));
        if (k < FlightSteps) return;
        FrameTimer.stop();
        Sprites.clear();
        Q->update(before);
        if (FlightDone) {
            auto done = std::move(FlightDone);
            FlightDone = nullptr;
            done();
        }
        Resume();
    }

    // ---- Dialogs ----

    void ShowMessage(const QString& text, const QString& second) {
        if (Instant) return;
        Hold();
        auto* box = new QMessageBox(QMessageBox::Information, W("Rovan-Tessel"), text, QMessageBox::Ok, Q);
        if (!second.isEmpty()) box->setInformativeText(second);
        box->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(box, &QDialog::finished, Q, [this] { Resume(); });
        Message = box;
        box->open();
    }

    void AskOrder(const OrderAsked& e) {
        Hold();
        std::array<bool, 8> enabled{};
        for (int k = 1; k <= 8; ++k) enabled[static_cast<std::size_t>(k - 1)] = e.Enabled[k];
        auto* dialog = new TFormRovan(enabled, Q);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        ApplyNewButtons(dialog, Options.NewButtons);
        QObject::connect(dialog, &TFormRovan::Ordered, Q, [this](int k) {
            GameEngine.ChooseOrder(k);
            Resume();
        });
        OrderDialog = dialog;
        if (!Instant) Sounds.Play(QStringLiteral("WOpenFo"));
        dialog->open();
    }

    // ---- Turn driver ----

    void TurnTick() {
        if (Busy()) return;
        const int seat = GameEngine.ComputerSeatDue();
        if (seat == 0) return;
        SeatPolicy* policy = ComputerPolicy();
        const GameState copy = GameEngine.State();
        Thinking = true;
        ThinkingSeat = seat;
        if (copy.HandSize[seat] >= 3) {
            static const QImage wait(QStringLiteral(":/cursors/CURWAIT.png"));
            Q->setCursor(Options.OwnCursor && !wait.isNull() ? QCursor(QPixmap::fromImage(wait), 16, 16)
                                                             : QCursor(Qt::WaitCursor));
        }
        Worker.setFuture(QtConcurrent::run([policy, copy, seat] { return policy->ChooseCard(copy, seat); }));
        const int generation = Generation;
        QObject::disconnect(&Worker, &QFutureWatcher<int>::finished, nullptr, nullptr);
        QObject::connect(&Worker, &QFutureWatcher<int>::finished, Q, [this, generation] {
            Thinking = false;
            Round.Progress = -1;
            Q->update(Layout.RoundPanel());
            UpdateHover();
            if (generation != Generation || Worker.isCanceled()) return;
            GameEngine.PlayComputerCard(Worker.result());
            Run();
        });
    }

    void Command(const std::function<void()>& command) {
        command();
        Run();
    }

    // ---- Input ----

    int CardAt(int seat, int x) const {
        const ShownHandState& h = Hands[seat];
        const int rel = x - Layout.HandArea(seat).left();
        for (int i = h.Size; i >= 1; --i) {
            const int left = h.X[static_cast<std::size_t>(i - 1)];
            const int right = i == h.Size ? left + Layout.CardWidth : h.X[static_cast<std::size_t>(i)];
            if (rel >= left && rel < right) return IsEmptyCard(h.Cards[i]) ? 0 : i;
        }
        return 0;
    }

    void UpdateHover() {
        const QPoint pos = Q->mapFromGlobal(QCursor::pos());
        Hover(pos);
    }

    void Hover(QPoint pos) {
        if (Thinking && GameEngine.State().HandSize[ThinkingSeat] >= 3) return;
        bool plays = false;
        if (!Busy() && TableVisible && Layout.HandArea(4).contains(pos))
            plays = GameEngine.HandHoverPlays(CardAt(4, pos.x()));
        if (plays) {
            static const QImage hand(QStringLiteral(":/cursors/CURHAND.png"));
            Q->setCursor(Options.OwnCursor && !hand.isNull() ? QCursor(QPixmap::fromImage(hand), 9, 1)
                                                             : QCursor(Qt::PointingHandCursor));
        } else {
            Q->unsetCursor();
        }
    }

    void ShowCardView(CardCode card, QPoint at) {
        if (IsEmptyCard(card)) return;
        if (View) View->close();
        const QImage face = Cards.LargeFace(card);
        QSize size = face.size();
        const QSize minimum(RoundEven(Layout.CardWidth * 1.6), RoundEven(Layout.CardHeight * 1.6));
        if (size.width() < minimum.width()) size = face.size().scaled(minimum, Qt::KeepAspectRatio);
        size += QSize(6, 6);
        auto* view = new CardView(face, Q);
        QRect r(QPoint(0, 0), size);
        r.moveCenter(at);
        r.moveLeft(std::clamp(r.left(), 0, std::max(0, Q->width() - r.width())));
        r.moveTop(std::clamp(r.top(), 0, std::max(0, Q->height() - r.height())));
        view->setGeometry(r);
        QObject::connect(view, &QObject::destroyed, Q, [this] { ViewCard = EmptyCard; });
        View = view;
        ViewCard = card;
        view->show();
        view->raise();
    }

    // Right release: the enlarged card under the pointer, or the pop-up menu.
    void RightClick(QPoint pos, QPoint global) {
        const GameState& g = GameEngine.State();
        if (TableVisible && g.GameActive && !Busy()) {
            for (int s = 1; s <= 4; ++s) {
                if (!Layout.HandArea(s).contains(pos)) continue;
                if (s == 4 || g.TurnState > 5) {
                    const int place = CardAt(s, pos.x());
                    if (place > 0 && (s == 4 || Hands[s].FaceUp)) ShowCardView(Hands[s].Cards[place], pos);
                }
                return;
            }
            // A place on the table: from its left edge over one card width and
            // below its top edge; where two places qualify the lower one is meant.
            int best = 0;
            for (int s = 1; s <= 4; ++s) {
                const QPoint place = Layout.TablePlaceInWindow(s);
                if (pos.x() >= place.x() && pos.x() < place.x() + Layout.CardWidth && pos.y() >= place.y() &&
                    Layout.TableArea().contains(pos) &&
                    (best == 0 || place.y() > Layout.TablePlaceInWindow(best).y()))
                    best = s;
            }
            if (best != 0) {
                const int position = PositionOfSeat(g.TableTrickLeader, best);
                const CardCode card = g.TurnState >= 1 && g.TurnState <= 4 ? g.TableCard[position] : g.LastTrick[position];
                ShowCardView(card, pos);
                return;
            }
        }
        emit Q->PopupRequested(global);
    }

    // ---- Painting ----

    void Paint(QPainter& p, const QRect& area) {
        const QImage& bg = Cards.Background();
        p.drawImage(area, bg, area);
        if (!TableVisible) return;
        const QSize cs = CardSize();
        const int mode = Layout.CardSizeMode;
        for (int s = 1; s <= 4; ++s) {
            const QRect hand = Layout.HandArea(s);
            if (!area.intersects(hand.adjusted(0, 0, cs.width(), 0))) continue;
            const ShownHandState& h = Hands[s];
            for (int i = 1; i <= h.Size; ++i) {
                if (IsEmptyCard(h.Cards[i])) continue;
                const int x = hand.left() + h.X[static_cast<std::size_t>(i - 1)];
                if (h.FaceUp || (s != 4 && GameEngine.State().RevealHands)) Cards.DrawCard(p, x, hand.top(), h.Cards[i], cs, mode);
                else Cards.DrawCardBack(p, x, hand.top(), cs, mode);
            }
        }
        for (int s = 1; s <= 4; ++s) {
            const QPoint at = Layout.TablePlaceInWindow(s);
            if (!IsEmptyCard(Places[s]) && area.intersects(QRect(at, cs))) Cards.DrawCard(p, at.x(), at.y(), Places[s], cs, mode);
        }
        for (int s = 1; s <= 4; ++s) {
            const QRect panel = Layout.SeatPanel(s);
            if (area.intersects(panel)) {
                p.save();
                p.translate(panel.topLeft());
                DrawSeatPanel(p, Layout, s, Panels[s], Fonts);
                p.restore();
            }
            const QRect plate = Layout.SpeechPlate(s);
            if (area.intersects(plate)) {
                p.save();
                p.translate(plate.topLeft());
                p.setClipRect(QRect(QPoint(0, 0), plate.size()));
                DrawSpeechPlate(p, Layout, Plates[s], Fonts);
                p.restore();
            }
        }
        const QRect round = Layout.RoundPanel();
        if (area.intersects(round)) {
            p.save();
            p.translate(round.topLeft());
            DrawRoundPanel(p, Layout, Round, Fonts);
            p.restore();
        }
        for (const Sprite& s : Sprites) Cards.DrawCard(p, s.Pos.x(), s.Pos.y(), s.Card, cs, mode);
    }
};

TableScreen::TableScreen(QWidget* parent) : QWidget(parent), D(std::make_unique<Impl>(this)) {
    InitProgramResources();
    qRegisterMetaType<rovan::GameEndValues>();
    qRegisterMetaType<rovan::table::TableOptions>();
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    D->GameEngine.SetListener(D.get());
    D->Button7 = new TVokCardsButton(this);
    D->Button8 = new TVokCardsButton(this);
    D->Button7->setObjectName(QStringLiteral("Button7"));
    D->Button8->setObjectName(QStringLiteral("Button8"));
    D->Button7->hide();
    D->Button8->hide();
    connect(D->Button7, &QPushButton::clicked, this, [this] {
        if (D->Busy()) return;
        D->Command([this] { D->GameEngine.ContinueCommand(); });
    });
    connect(D->Button8, &QPushButton::clicked, this, [this] {
        if (D->Busy()) return;
        D->Command([this] { D->GameEngine.ExitCommand(); });
    });
    D->HoldTimer.setSingleShot(true);
    connect(&D->HoldTimer, &QTimer::timeout, this, [this] { D->Resume(); });
    D->FrameTimer.setTimerType(Qt::PreciseTimer);
    connect(&D->FrameTimer, &QTimer::timeout, this, [this] { D->FlightFrame(); });
    connect(&D->TurnTimer, &QTimer::timeout, this, [this] { D->TurnTick(); });
    D->ApplyOptions(true);
#ifdef ROVAN_HAVE_AI
    D->ComputerProgress.Report = Progress();
#endif
}

TableScreen::~TableScreen() {
    ++D->Generation;
    D->Worker.waitForFinished();
    D->GameEngine.SetListener(nullptr);
    // The dialogs and views hold handlers on the table's state: they go first.
    D->Worker.disconnect();
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void TableScreen::SetOptions(const TableOptions& options) {
    const TableOptions old = D->Options;
    D->Options = options;
    const bool reload = old.WindowSize != options.WindowSize || old.FullScreenClient != options.FullScreenClient ||
                        old.CardFaceSet != options.CardFaceSet || old.DeckBack != options.DeckBack ||
                        old.SameDeck != options.SameDeck || old.Background != options.Background ||
                        old.BackgroundColour != options.BackgroundColour || old.TableDesign != options.TableDesign;
    D->ApplyOptions(reload);
    if (D->TableVisible) D->LayoutTable();
    ApplyNewButtons(this, options.NewButtons);
    update();
}

const TableOptions& TableScreen::Options() const { return D->Options; }
QSize TableScreen::TableSize() const { return {D->Layout.TableWidth, D->Layout.TableHeight}; }
const TableLayout& TableScreen::Layout() const { return D->Layout; }
void TableScreen::SetComputerPolicy(SeatPolicy* policy) {
    D->Policy = policy;
    for (int s = 1; s <= 3; ++s) D->GameEngine.SetPolicy(s, D->ComputerPolicy());
}

ProgressReporter TableScreen::Progress() {
    QPointer<TableScreen> self(this);
    return [self](int percent) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, percent] {
                if (!self || !self->D->Thinking) return;
                self->D->Round.Progress = std::clamp(percent, 0, 100);
                self->update(self->D->Layout.RoundPanel());
            },
            Qt::QueuedConnection);
    };
}

void TableScreen::StartGame(const CareerValues& career, int profileSlot, const GameOptions& options) {
    ++D->Generation;
    D->Queue.clear();
    D->Holding = false;
    D->HoldTimer.stop();
    D->FrameTimer.stop();
    D->Sprites.clear();
    GameState& g = D->GameEngine.State();
    g.OrderedMode = options.OrderedMode;
    g.EralashOn = options.EralashOn;
    g.LongMatch = options.LongMatch;
    g.AccountState = options.AccountState;
    g.ProfileSlot = profileSlot;
    // A guest's name comes from the login; a member's from the career record.
    g.ProfileName = career.Name;
    g.LanMode = false;
    g.ServerMode = false;
    for (int s = 1; s <= 3; ++s) D->GameEngine.SetPolicy(s, D->ComputerPolicy());
    D->GameEngine.SetCareer(career);
    D->Command([this] { D->GameEngine.DealRound(false); });
}

bool TableScreen::GameActive() const { return D->GameEngine.State().GameActive; }
bool TableScreen::Busy() const { return D->Busy(); }

void TableScreen::ShowGeneralScore() {
    const GameState& g = D->GameEngine.State();
    if (!g.GameActive) return;
    if (!D->Instant) D->Sounds.Play(QStringLiteral("WOpenFo"));
    auto* dialog = new TFormCount(SeatNameText(g.ProfileName), D->GameEngine.ShowGameInfo(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    ApplyNewButtons(dialog, D->Options.NewButtons);
    dialog->open();
}

void TableScreen::ShowSpeedDialog() {
    const QPixmap sample = D->Cards.CardPixmap(CardCode{RankChars[7], Spades}, {71, 96}, 1);
    auto* dialog = new SpeedDialog(D->Options.Speed, sample, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    ApplyNewButtons(dialog, D->Options.NewButtons);
    connect(dialog, &SpeedDialog::SpeedChanged, this, [this](int speed) {
        D->Options.Speed = speed;
        emit OptionsChanged(D->Options);
    });
    dialog->open();
}

void TableScreen::QuitToMenu() {
    ++D->Generation;
    D->Queue.clear();
    D->Holding = false;
    D->HoldTimer.stop();
    D->FrameTimer.stop();
    D->Sprites.clear();
    D->TurnTimer.stop();
    if (D->OrderDialog) {
        D->OrderDialog->hide();
        D->OrderDialog->deleteLater();
    }
    if (D->Message) D->Message->deleteLater();
    GameState& g = D->GameEngine.State();
    g.GameActive = false;
    g.OrderPending = false;
    g.TurnTimerRunning = false;
    g.Button7 = {};
    g.Button8 = {};
    D->HideTable();
    emit MenuCommandsChanged(false, false, false);
    emit ReturnedToMenu();
}

Engine& TableScreen::GameEngine() { return D->GameEngine; }
TVokCardsButton* TableScreen::ContinueButton() const { return D->Button7; }
TVokCardsButton* TableScreen::ExitButton() const { return D->Button8; }
int TableScreen::CardAt(int seat, int x) const { return seat >= 1 && seat <= 4 ? D->CardAt(seat, x) : 0; }
void TableScreen::SetInstantPlay(bool on) { D->Instant = on; }
CardCode TableScreen::ShownCardView() const { return D->View ? D->ViewCard : EmptyCard; }
HandView TableScreen::ShownHand(int seat) const { return D->Hands[seat].Cards; }
CardCode TableScreen::ShownTableCard(int seat) const { return D->Places[seat]; }
int TableScreen::ShownProgress() const { return D->Round.Progress; }

void TableScreen::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    D->Paint(p, event->rect());
}

void TableScreen::mousePressEvent(QMouseEvent* event) {
    if (D->View) D->View->close();
    QWidget::mousePressEvent(event);
}

void TableScreen::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        D->RightClick(pos, event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton || !D->TableVisible || D->Busy()) return;
    if (!D->Layout.HandArea(4).contains(pos)) return;
    const int place = D->CardAt(4, pos.x());
    if (place == 0) return;
    D->Command([this, place] { D->GameEngine.HandClick(place); });
    D->Hover(pos);
}

void TableScreen::mouseMoveEvent(QMouseEvent* event) { D->Hover(event->position().toPoint()); }

bool TableScreen::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (D->TableVisible && D->Layout.RoundPanel().contains(help->pos())) {
            QToolTip::showText(help->globalPos(), W("Game") + QStringLiteral(": ") + QString::number(D->TooltipGames) +
                                                      QStringLiteral(" / ") + QString::number(D->TooltipSeries),
                               this);
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QWidget::event(event);
}

}  // namespace rovan::table
