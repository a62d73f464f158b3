/*
 * Implements the table widget. Engine events from a GameSession are queued and played one at a
 * time into a TableScene, which paintEvent draws and the mouse handlers hit-test. An event that
 * takes time holds the queue until it ends: a card flight, a message box, the order dialog, a
 * waited-for sound or a pause. The scene therefore lags the live state; the turn marks and the
 * hover pointer are worked out from the session only once the queue runs dry. Clicks and keys
 * become session calls: HandClick, Continue, Exit and ChooseOrder. Instant play applies events at
 * once, without flights, sounds, pauses or message boxes.
 */
#include "table/table_screen.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

#include "table/card_images.h"
#include "table/cards_button.h"
#include "table/click_effect.h"
#include "table/dialogs.h"
#include "table/event_queue.h"
#include "table/flights.h"
#include "table/gif_recorder.h"
#include "table/panels.h"
#include "table/pictures.h"
#include "table/sound_player.h"
#include "table/sprite_flight.h"
#include "table/table_notice.h"
#include "table/table_scene.h"
#include "table/words.h"

namespace rovan::table {

namespace {

// Lets std::visit take one lambda per event type. The generic lambda at the end of Play catches
// every other type.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Reads the engine's text as UTF-8. The length is passed explicitly, so the view needs no
// terminator.
QString FromStd(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The program's own pointers with their hot spots, or the system's.
QCursor OwnCursor(bool own, const QString& resource, QPoint hotSpot, Qt::CursorShape fallback) {
    // Falls back to the system shape when the program's own pointers are switched off or the
    // picture cannot be loaded.
    if (!own) return QCursor(fallback);
    const QImage picture(resource);
    return picture.isNull() ? QCursor(fallback) : QCursor(QPixmap::fromImage(picture), hotSpot.x(), hotSpot.y());
}

}  // namespace

// The table's pieces: the queue that plays the session's events, the scene
// they leave behind (painted and hit-tested by table_scene), the flight of
// the sprites, and the dialogs an event opens.
struct TableScreen::Impl {
    // The queue calls Play for each event and QueueIdle when it runs dry. Both callbacks capture
    // this.
    explicit Impl(TableScreen* q) : Q(q), Queue([this](const EngineEvent& e) { Play(e); }, [this] { QueueIdle(); }) {}

    TableScreen* Q;
    // A guarded pointer that becomes null if the session is destroyed, which is why every use
    // checks it first.
    QPointer<session::GameSession> Session;

    // ---- Parts and options ----
    TableOptions Options;
    TableLayout Layout;
    CardImages Cards;
    SoundPlayer Sounds;
    FontRoles Fonts;
    // Made by the TableScreen constructor as child widgets. Button7's click calls Continue on the
    // session, and Button8's click calls Exit.
    TVokCardsButton* Button7 = nullptr;
    TVokCardsButton* Button8 = nullptr;
    int ButtonFontSize = 20;
    // In instant play, events change the scene at once. No flight, pause, waited sound or message
    // box holds the queue.
    bool Instant = false;

    // ---- What the table shows and the queue that changes it ----
    TableScene Scene;
    EventQueue Queue;

    // ---- The cards in the air ----
    SpriteFlight Flight{Q, Scene.Sprites};

    // ---- The computer thinking (told by the session) and the pointers ----
    bool LongThought = false;
    QCursor PlayPointer;
    QCursor WaitPointer;

    TableNotice* Notice = nullptr;

    QPointer<TFormRovan> OrderDialog;
    QPointer<QMessageBox> Message;

    // ---- Recording the game ----
    GifRecorder Recorder;
    QTimer RecordTimer;
    QPointer<QLabel> RecordNotice;
    QPointer<CardView> View;
    CardCode ViewCard = EmptyCard;

    // With no session, input counts as held while the queue still has events to play.
    bool InputHeld() const { return Session ? Session->InputHeld() : Queue.Busy(); }

    // ---- Options, pictures and layout ----

    void ApplyOptions(bool reloadPictures) {
        Fonts.Decor = Options.DecorFont;
        Fonts.DecorScale = Options.DecorScale;
        Fonts.Serif = Options.SerifFont;
        Fonts.SerifScale = Options.SerifScale;
        Sounds.SetEnabled(Options.SoundOn);
        if (Session) {
            Session->SetSoundOn(Options.SoundOn);
            Session->SetFlyCards(Options.FlyCards);
        }
        // The layout derives the table size from the window option, and the widget is fixed to
        // exactly that size.
        Layout.SetWindowSize(Options.WindowSize, Options.FullScreenClient);
        Layout.SetWideFaceSet(IsWideFaceSet(Options.CardFaceSet));
        Q->setFixedSize(Layout.TableWidth, Layout.TableHeight);
        PlayPointer =
            OwnCursor(Options.OwnCursor, QStringLiteral(":/cursors/CURHAND.png"), {9, 1}, Qt::PointingHandCursor);
        WaitPointer = OwnCursor(Options.OwnCursor, QStringLiteral(":/cursors/CURWAIT.png"), {16, 16}, Qt::WaitCursor);
        // Pictures reload only when asked, because LoadPictures rebuilds faces and background and
        // may raise notices for missing files.
        if (reloadPictures) LoadPictures();
    }

    // Faces, backs and background for the current size; a missing pack gives
    // its notice and the built-in design.
    void LoadPictures() {
        // A copy of the options as they stood before loading. OptionsChanged is emitted at the end
        // only if a picture option differs once loading is done.
        const TableOptions before = Options;
        QStringList missing;
        Cards.LoadCardFaces(Options.CardFaceSet, Options.DeckBack, Layout.CardSizeMode, missing);
        // Set again after the faces load, so the layout follows the face set option as it stands
        // then.
        Layout.SetWideFaceSet(IsWideFaceSet(Options.CardFaceSet));
        Cards.LoadTableBackground(Options.TableDesign == 1, Options.TableDesign, Options.Background,
                                  Options.BackgroundColour, Layout.WindowSize == SmallWindow,
                                  QSize(Layout.TableWidth, Layout.TableHeight), missing);
        Cards.ChooseDealBack(Options.SameDeck, Options.DeckBack);
        // A recorded game is drawn on the plain background of recordings.
        if (Options.GifSave) {
            const QImage plain = FindPicture(QStringLiteral("GIFBackGr"));
            if (!plain.isNull())
                Cards.SetBackground(plain.scaled(QSize(Layout.TableWidth, Layout.TableHeight), Qt::IgnoreAspectRatio,
                                                 Qt::SmoothTransformation));
        }
        // A file missing for several pictures is reported only once.
        missing.removeDuplicates();
        for (const QString& file : missing) ShowNotice(W("Can`t find the file") + QLatin1Char(' ') + file);
        if (Options.CardFaceSet != before.CardFaceSet || Options.DeckBack != before.DeckBack ||
            Options.TableDesign != before.TableDesign || Options.Background != before.Background ||
            Options.BackgroundColour != before.BackgroundColour)
            emit Q->OptionsChanged(Options);
    }

    void ShowNotice(const QString& text) {
        // The box is non-modal and deletes itself on close. Unlike ShowMessage, it does not hold
        // the queue.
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
        // The decor font's scaled size of 20 is multiplied by the layout scale, cut by a tenth
        // outside the small window, and rounded. The stored size is never under 8.
        const int fontSize = RoundEven(Fonts.ScaledFontSize(20, "decor") * Layout.Scale *
                                       (Layout.WindowSize == SmallWindow ? 1.0 : 0.9));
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
            b->setGeometry(places[i++]);
        }
        ButtonFontSize = std::max(8, fontSize);
        FitButtonFont(Button7);
        FitButtonFont(Button8);
        // Hand positions depend on the card size, so they are recomputed for every shown hand
        // after a layout change.
        for (int s = 1; s <= 4; ++s) Scene.Hands[s].X = Layout.HandPositions(Scene.Hands[s].Size);
    }

    // ---- Playing the events ----

    void QueueIdle() {
        // Runs once the last queued event has played. The pointer and the turn marks are taken
        // from the live state, and then the session hears that the display has caught up.
        UpdateHover();
        UpdateTurnMarks();
        if (Session) Session->DisplayIdle();
    }

    void HoldFor(int ms) {
        // In instant play, pauses and waited-for sounds hold nothing.
        if (!Instant) Queue.HoldFor(ms);
    }

    void Play(const EngineEvent& event) {
        // While events play the table shows what they bring, not whose move is due.
        ClearTurnMarks();
        std::visit(Overloaded{
                       [this](const rovan::MenuCommandsChanged& e) {
                           emit Q->MenuCommandsChanged(e.ExitToMenu, e.GeneralScore, e.ChangeName);
                       },
                       [this](const ButtonsChanged& e) {
                           SetButton(Button7, e.Button7);
                           SetButton(Button8, e.Button8);
                       },
                       [this](const TableShown& e) {
                           ShowTable();
                           // MoveClocks says whether this game shows clocks at all. Every clock
                           // stays hidden until one is given.
                           Scene.ClocksPlaced = e.MoveClocks;
                           Scene.Clocks.fill(-1);
                       },
                       [this](const MoveClockGiven& e) {
                           // A newly given clock hides every other clock. Later MoveClockDrawn
                           // events only update a count.
                           Scene.Clocks.fill(-1);
                           SetClock(e.Seat, e.Seconds);
                       },
                       [this](const MoveClockDrawn& e) { SetClock(e.Seat, e.Seconds); },
                       [this](const MoveClocksStopped&) {
                           Scene.Clocks.fill(-1);
                           for (int s = 1; s <= 4; ++s) Q->update(Layout.MoveClock(s));
                       },
                       [this](const ServerPeerGone& e) {
                           const QString name = FromCp1251(e.Name);
                           ShowMessage(W("Player") + QLatin1Char(' ') + name + QLatin1Char(' ') +
                                           W(e.TimeOut ? "time is up!" : "interrupted the game!"),
                                       W("You won!"));
                       },
                       [this](const TableHidden&) { HideTable(); },
                       [this](const HandDrawn& e) {
                           table::ShownHand& h = Scene.Hands[e.Seat];
                           h.Cards = e.Cards;
                           h.Size = e.Size;
                           h.FaceUp = e.FaceUp;
                           h.Revealed = e.RevealHands;
                           h.X = Layout.HandPositions(e.Size);
                           // When the hand shrinks under the keyboard highlight, the highlight is
                           // pulled back onto the last card.
                           if (e.Seat == 4 && Scene.KeyPlace > e.Size) Scene.KeyPlace = e.Size;
                           Q->update(Layout.HandArea(e.Seat).adjusted(0, 0, Layout.CardWidth, 0));
                       },
                       [this](const SeatNamesDrawn& e) {
                           // Each seat's plate gets its name in colour 'y'. An ordered contract
                           // later replaces the plate text in colour 'b'.
                           for (int s = 1; s <= 4; ++s) SetPlate(s, FromCp1251(e.Names[s]), 'y');
                       },
                       [this](const SeatPanelsDrawn& e) { DrawPanels(e); },
                       [this](const RoundPanelDrawn& e) {
                           Scene.Round.RoundNo = e.RoundNo;
                           Scene.Round.Contract = e.Contract;
                           Q->update(Layout.RoundPanel());
                       },
                       [this](const RoundPanelTooltip& e) {
                           Scene.TooltipGames = e.GamesPlayed;
                           Scene.TooltipSeries = e.SeriesLength;
                       },
                       [this](const SoundCue& e) {
                           if (Instant) return;
                           // The length is read from the file even without an audio device, so a
                           // waited-for cue holds the queue for as long as it would sound. An
                           // unknown name gives 0.
                           const int length = Sounds.Play(FromStd(e.Name));
                           if (e.Wait) HoldFor(length);
                       },
                       [this](const Pause& e) { HoldFor(e.Milliseconds); },
                       [this](const RoundDealt&) {
                           // A deal opens a fresh round: a recording frame becomes due, the trick
                           // is open, and the previous round's last trick can no longer be shown.
                           RecordSoon();
                           Scene.TrickInPlay = true;
                           Scene.RoundOver = false;
                           Scene.LastTrick.fill(EmptyCard);
                       },
                       [this](const CardPlayed& e) { PlayedCard(e); },
                       [this](const TrickWon& e) {
                           // TrickInPlay stays false until the trick is collected, so a right
                           // click on a place shows the trick just won. CollectedTrick sets it to
                           // true again.
                           Scene.TrickInPlay = false;
                           Scene.KeepLastTrick(e.Cards, e.Leader);
                       },
                       [this](const TrickCollected& e) { CollectedTrick(e); },
                       [this](const MessageShown& e) {
                           // A refused card speaks through the notice on the table.
                           if (!IsRefusalWord(e.Word)) ShowMessage(W(e.Word), {});
                       },
                       [this](const AttentionShown& e) { ShowMessage(W(e.Text), W(e.SecondText)); },
                       [this](const OrderAsked& e) { AskOrder(e); },
                       [this](const ContractOrdered& e) {
                           // The seat's plate now shows the contract instead of the name, and the
                           // moment is recorded.
                           SetPlate(e.Seat, W(e.Name), 'b');
                           RecordSoon();
                       },
                       [this](const RoundEnded& e) {
                           Scene.TrickInPlay = false;
                           Scene.RoundOver = true;
                           for (int s = 1; s <= 4; ++s) {
                               // At round end every panel gets mark 2, the value DrawPanels gives
                               // an unmarked seat. The panel takes the game total, and its other
                               // value is kept.
                               ApplySeatPanel(Scene.Panels[s], 2, false, KeepValue, e.GameTotal[s]);
                               Q->update(Layout.SeatPanel(s));
                           }
                       },
                       [this](const GameEnded& e) {
                           // The recording is finished before the result is announced, so the
                           // game's frames are written before any screen change that follows.
                           FinishRecording();
                           emit Q->GameFinished(e.Values);
                       },
                       [this](const rovan::ReturnedToMenu&) {
                           FinishRecording();
                           HideTable();
                           emit Q->ReturnedToMenu();
                       },
                       // The session runs the turn timer; network games, the move
                       // clocks and the recorder come with their own screens.
                       [](const auto&) {},
                   },
                   event);
    }

    // The buttons' font; a caption longer than the button (a long word of
    // some language) is written smaller rather than cut.
    void FitButtonFont(TVokCardsButton* b) {
        // Tries sizes from ButtonFontSize down to 8 and keeps the first whose caption fits the
        // room, which is the width less both caps and 6 pixels. For example, a width of 200 with
        // caps 20 wide gives a room of 154. If no size fits, 8 is kept, because the loop ends on
        // it.
        QFont f = LanguageFont(QFont(Fonts.Decor));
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
        // A button never shows while the table is hidden, whatever the event asks for.
        b->setVisible(state.Visible && Scene.Visible);
    }

    // A seat above 4 or 0 means the human's own clock.
    void SetClock(int seat, int seconds) {
        // Negative seats are treated the same way and also go to seat 4.
        if (seat < 1 || seat > 4) seat = 4;
        Scene.Clocks[seat] = seconds;
        Q->update(Layout.MoveClock(seat));
    }

    void SetPlate(int seat, const QString& text, char colour) {
        Scene.Plates[seat] = {text, colour};
        Q->update(Layout.SpeechPlate(seat));
    }

    void DrawPanels(const SeatPanelsDrawn& e) {
        // Marked seats get mark 1 and the others mark 2. When the panels show the game total, the
        // other value is cleared if every seat is marked, and set to 0 otherwise. For any other
        // display the value is written and the total is kept.
        bool allMarked = true;
        for (int s = 1; s <= 4; ++s) allMarked = allMarked && e.Marked[s];
        for (int s = 1; s <= 4; ++s) {
            const int mark = e.Marked[s] ? 1 : 2;
            if (e.Shows == PanelValues::GameTotal)
                ApplySeatPanel(Scene.Panels[s], mark, true, allMarked ? ClearValue : 0, e.Values[s]);
            else ApplySeatPanel(Scene.Panels[s], mark, false, e.Values[s], KeepValue);
            Q->update(Layout.SeatPanel(s));
        }
    }

    // ---- Recording ----

    // A frame once the events of this moment are drawn (a deal, an order).
    void RecordSoon() {
        // Recording starts with the first frame-worthy event. From then on a timer adds a frame
        // every GifDelay milliseconds, clamped to 10..5000; for example, a delay of 3 gives a 10
        // ms timer. This event's extra frame is taken from the event loop after the current event
        // has finished playing.
        if (!Options.GifSave) return;
        if (!Recorder.Recording()) {
            Recorder.Start(Options.GifDelay);
            RecordTimer.start(std::clamp(Options.GifDelay, 10, 5000));
        }
        QTimer::singleShot(0, Q, [this] { RecordFrame(); });
    }

    void RecordFrame() {
        if (!Recorder.Recording()) return;
        QImage frame;
        if (Options.GifSource == 2 && Q->screen()) {
            // The screen area the main window covers, as it shows there.
            QWidget* w = Q->window();
            const QRect area(w->mapToGlobal(QPoint(0, 0)), w->size());
            frame = Q->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
        }
        // The window renders itself when no screen grab was made, or when the grab differs in size
        // from the window.
        if (frame.isNull() || frame.size() != Q->window()->size()) frame = Q->window()->grab().toImage();
        Recorder.AddFrame(frame);
    }

    // An empty recording is cancelled and gives an empty string. Otherwise the file goes to the
    // GIFGame folder beside the executable, unless a folder is set, and Finish's result is
    // returned. The notice is hidden when the recorder emits Written.
    QString FinishRecording(bool notice = true) {
        RecordTimer.stop();
        if (!Recorder.Recording()) return {};
        if (Recorder.FrameCount() == 0) {
            Recorder.Cancel();
            return {};
        }
        if (notice && !Instant) {
            // "Creating a GIF..." in the middle of the window while it is written.
            if (!RecordNotice) {
                RecordNotice = new QLabel(Q);
                RecordNotice->setAlignment(Qt::AlignCenter);
                RecordNotice->setStyleSheet(
                    QStringLiteral("background: rgba(0,0,0,170); color: #ffff80; font-weight: bold; padding: 12px; "
                                   "border-radius: 6px;"));
            }
            RecordNotice->setText(W("Creating a GIF..."));
            RecordNotice->adjustSize();
            RecordNotice->move((Q->width() - RecordNotice->width()) / 2, (Q->height() - RecordNotice->height()) / 2);
            RecordNotice->show();
            RecordNotice->raise();
        }
        const QString folder = Options.RecordFolder.isEmpty()
                                   ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("GIFGame"))
                                   : Options.RecordFolder;
        return Recorder.Finish(folder, QDateTime::currentDateTime());
    }

    void ShowTable() {
        // Layout comes first, because the hand positions and the button places depend on the
        // current size.
        LayoutTable();
        // The keys go to the table: the buttons and the hand answer them.
        if (Q->isVisible()) Q->setFocus();
        Cards.ChooseDealBack(Options.SameDeck, Options.DeckBack);
        Scene.Visible = true;
        // A newly shown table has no trick cards lying on it. The hands keep what was last drawn
        // until a HandDrawn event replaces them.
        Scene.Places.fill(EmptyCard);
        Q->update();
    }

    void HideTable() {
        Scene.Visible = false;
        Scene.KeyPlace = 0;
        // Hiding the table also removes the notice, both buttons and any enlarged card, and drops
        // the keyboard highlight.
        Notice->Dismiss();
        Button7->hide();
        Button8->hide();
        if (View) View->close();
        Q->update();
    }

    // Everything not played yet is dropped: the game is replaced or left.
    void Clear() {
        // Events not yet played are dropped, and a flight is stopped without its done callback, so
        // cards in the air never land in the scene. The dialogs are deleted later rather than
        // closed.
        Queue.Clear();
        Flight.Stop();
        if (OrderDialog) {
            OrderDialog->hide();
            OrderDialog->deleteLater();
        }
        if (Message) Message->deleteLater();
    }

    // ---- Flights ----

    void PlayedCard(const CardPlayed& e) {
        // The human's card starts from its place in the hand as it was before the play; another
        // seat's card starts from the middle of its hand. The card is placed directly when flights
        // are off, in instant play, or when start and end coincide.
        const QPoint start =
            e.Seat == 4 ? Layout.HumanCardStart(e.Place, e.HandSizeBefore) : Layout.HandMiddleStart(e.Seat);
        const QPoint end = Layout.TablePlaceInWindow(e.Seat);
        const int seat = e.Seat;
        const CardCode card = e.Card;
        if (!e.Fly || Instant || start == end) {
            Scene.Places[seat] = card;
            Q->update(QRect(end, CardSize()));
            return;
        }
        // The seat and the card are captured by value, because the event reference is not kept
        // until landing. On landing, the place is taken from the layout again.
        Fly({{card, {start, end}, start}}, [this, seat, card] {
            Scene.Places[seat] = card;
            Q->update(QRect(Layout.TablePlaceInWindow(seat), CardSize()));
        });
    }

    // Each trick position with a card gives a sprite from that seat's place toward the winner's
    // exit. The sprite uses the card lying there, or the event's card when the place is empty.
    // Every place is emptied, and the next trick is open.
    void CollectedTrick(const TrickCollected& e) {
        std::vector<Sprite> sprites;
        for (int k = 1; k <= 4; ++k) {
            const int seat = SeatAtPosition(e.Leader, k);
            if (!IsEmptyCard(Scene.Places[seat]) || !IsEmptyCard(e.Cards[k])) {
                const QPoint from = Layout.TablePlaceInWindow(seat);
                const CardCode card = IsEmptyCard(Scene.Places[seat]) ? e.Cards[k] : Scene.Places[seat];
                sprites.push_back({card, {from, Layout.TrickExit(e.Winner)}, from});
            }
            Scene.Places[seat] = EmptyCard;
        }
        Scene.TrickInPlay = true;
        Q->update(Layout.TableArea());
        // Without a flight the cards simply vanish. With one, the sprites alone show the
        // collection, and the queue resumes on Landed.
        if (!e.Fly || Instant || sprites.empty()) return;
        Fly(std::move(sprites), [] {});
    }

    QSize CardSize() const { return {Layout.CardWidth, Layout.CardHeight}; }

    void Fly(std::vector<Sprite> sprites, std::function<void()> done) {
        // The queue is held before the flight starts, and the Landed connection made in the
        // constructor resumes it. A flight stopped with Stop emits no Landed.
        Queue.Hold();
        Flight.Start(std::move(sprites), Options.Speed, CardSize(), std::move(done));
    }

    // ---- Dialogs ----

    void ShowMessage(const QString& text, const QString& second) {
        // Holds the queue until the box is finished, whichever way it closes. Message keeps track
        // of the box so Clear can delete it.
        if (Instant) return;
        Queue.Hold();
        auto* box = new QMessageBox(QMessageBox::Information, W("Rovan-Tessel"), text, QMessageBox::Ok, Q);
        if (!second.isEmpty()) box->setInformativeText(second);
        box->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(box, &QDialog::finished, Q, [this] { Queue.Resume(); });
        Message = box;
        box->open();
    }

    // Engine flags 1..8 go to the dialog's 0-based array. The queue resumes in the Ordered
    // handler, after the choice has been passed to the session. The dialog opens in instant play
    // too; only its sound is skipped there.
    void AskOrder(const OrderAsked& e) {
        Queue.Hold();
        std::array<bool, 8> enabled{};
        for (int k = 1; k <= 8; ++k) enabled[k - 1] = e.Enabled[k];
        auto* dialog = new TFormRovan(enabled, Q);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        ApplyNewButtons(dialog, Options.NewButtons);
        QObject::connect(dialog, &TFormRovan::Ordered, Q, [this](int k) {
            if (Session) Session->ChooseOrder(k);
            Queue.Resume();
        });
        OrderDialog = dialog;
        if (!Instant) Sounds.Play(QStringLiteral("WOpenFo"));
        dialog->open();
    }

    // ---- The computer thinking ----

    void Thinking(bool thinking, bool longThought) {
        // The wait pointer shows only for a long thought. When thinking ends, the round panel's
        // progress is hidden with -1, and Hover works out the pointer again.
        LongThought = thinking && longThought;
        if (!thinking) {
            Scene.Round.Progress = -1;
            Q->update(Layout.RoundPanel());
        }
        if (LongThought) Q->setCursor(WaitPointer);
        else UpdateHover();
    }

    void ShowProgress(int percent) {
        Scene.Round.Progress = percent;
        Q->update(Layout.RoundPanel());
    }

    // ---- Whose move, the playable cards and the refusals ----

    static bool IsRefusalWord(std::string_view word) {
        // A message event carrying one of these words does not open a box.
        return word == "You cann`t to put heart!" || word == "Put Rovan!";
    }

    // Maps a HandClick result to the notice text, or to nullptr for a result that is not a
    // refusal.
    static const char* RefusalWord(int result) {
        switch (result) {
            case HeartLeadRefused: return "You cann`t to put heart!";
            case SuitNotFollowed: return "You must follow suit!";
            case RovanNotPut: return "Put Rovan!";
            default: return nullptr;
        }
    }

    void ClearTurnMarks() {
        // When no marks show, there is nothing to repaint.
        if (Scene.TurnSeat == 0 && Scene.Playable == 0) return;
        if (Scene.TurnSeat) Q->update(Layout.SpeechPlate(Scene.TurnSeat));
        if (Scene.Playable) Q->update(Layout.HandArea(4).adjusted(0, 0, Layout.CardWidth, 0));
        Scene.TurnSeat = 0;
        Scene.Playable = 0;
    }

    // Once the events have played, the scene shows the state: the seat whose
    // move is due and, on the human's turn, which cards may go.
    void UpdateTurnMarks() {
        int turn = 0;
        unsigned playable = 0;
        // Marks appear only once the queue is empty; while events still play, the scene is behind
        // the state.
        if (Session && Scene.Visible && !Queue.Busy()) {
            const GameState& g = Session->State();
            if (g.GameActive && g.RoundState == RoundInPlay && IsSeatToPlay(g.TurnState) && !g.OrderPending) {
                turn = g.TurnState;
                // The playable mask also requires the shown hand to hold as many cards as the
                // state's hand. A mask is therefore never laid over a hand that has not been
                // redrawn yet.
                if (turn == HumanSeat && Options.MarkPlayable && Scene.Hands[4].Size == g.HandSize[4])
                    playable = LegalPlaceMask(g, HumanSeat);
            }
        }
        // Unchanged marks cause no repaint.
        if (turn == Scene.TurnSeat && playable == Scene.Playable) return;
        ClearTurnMarks();
        Scene.TurnSeat = turn;
        Scene.Playable = playable;
        if (turn) Q->update(Layout.SpeechPlate(turn));
        if (playable) Q->update(Layout.HandArea(4).adjusted(0, 0, Layout.CardWidth, 0));
    }

    // The notice font is 15 pixels at scale 1, scaled with the layout and rounded.
    int NoticeFontPixels() const { return RoundEven(15 * Layout.Scale); }

    // The human's card at `place`: played, or refused with its words on the table.
    // Plays the human's card at hand place `place`; the engine's answer.
    int PlayPlace(int place) {
        // No session, or place 0, is ignored. A result that is neither a refusal nor legal leaves
        // the notice and the highlight as they were.
        if (!Session || place == 0) return MoveIgnored;
        const int result = Session->HandClick(place);
        if (const char* word = RefusalWord(result)) Notice->ShowText(W(word), Layout, NoticeFontPixels());
        else if (result == MoveLegal) {
            Notice->Dismiss();
            // The next arrow brings the highlight back, on the first card that may go.
            Scene.KeyPlace = 0;
        }
        return result;
    }

    // ---- The keyboard ----

    bool PressTableButton() {
        // Button7 is tried first, so when both buttons are enabled, Enter and Space continue.
        for (TVokCardsButton* b : {Button7, Button8}) {
            if (b->isVisible() && b->isEnabled()) {
                b->click();
                return true;
            }
        }
        return false;
    }

    // With no highlight, the first step lands on the first playable card. When no card is marked,
    // it lands on the first card for a step right and the last card for a step left. After that,
    // steps stop at both ends. For example, with 8 cards, playable bits 3 and 5 and no highlight,
    // a step left lands on place 3.
    void MoveKeyPlace(int step) {
        const int size = Scene.Hands[4].Size;
        if (!Scene.Visible || size == 0) return;
        int place = Scene.KeyPlace;
        if (place < 1 || place > size) {
            // The first step lands on the first card that may be played.
            place = step > 0 ? 1 : size;
            for (int i = 1; i <= size; ++i)
                if ((Scene.Playable >> i) & 1u) {
                    place = i;
                    break;
                }
        } else {
            place = std::clamp(place + step, 1, size);
        }
        Scene.KeyPlace = place;
        Q->update(Layout.HandArea(4).adjusted(0, 0, Layout.CardWidth, 0));
    }

    bool HumanToPlay() const {
        // Same conditions as UpdateTurnMarks, plus held input, but taken straight from the live
        // state.
        if (!Session || InputHeld()) return false;
        const GameState& g = Session->State();
        return g.GameActive && g.RoundState == RoundInPlay && g.TurnState == HumanSeat && !g.OrderPending;
    }

    // ---- Input ----

    void UpdateHover() { Hover(Q->mapFromGlobal(QCursor::pos())); }

    // During a long thought the wait pointer stays. Otherwise the play pointer shows only where
    // the session says the card under the pointer would be played; a place of 0 off the cards is
    // passed on as well.
    void Hover(QPoint pos) {
        if (LongThought) return;
        bool plays = false;
        if (Session && !InputHeld() && Scene.Visible && Layout.HandArea(4).contains(pos))
            plays = Session->HandHoverPlays(table::CardAt(Scene, Layout, 4, pos.x()));
        if (plays) Q->setCursor(PlayPointer);
        else Q->unsetCursor();
    }

    // The large face is scaled up, keeping its aspect ratio, when it is narrower than 1.6 card
    // widths. The view is 6 pixels larger each way, centred on the click and moved to stay inside
    // the widget. Any earlier view is closed first.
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
        // ViewCard is reset when the view is destroyed.
        QObject::connect(view, &QObject::destroyed, Q, [this] { ViewCard = EmptyCard; });
        View = view;
        ViewCard = card;
        view->show();
        view->raise();
        // The card's name is spoken too when the voice pack is installed.
        Sounds.SpeakCard(Cards.FindPack(QStringLiteral("VokCVoice3.dll")), CardImageName(card), Options.Language);
    }

    // Right release: the enlarged card under the pointer, or the pop-up menu.
    void RightClick(QPoint pos, QPoint global) {
        // A click inside any hand area ends there, even when it shows nothing. The table places
        // are tried only outside every hand. The pop-up menu comes only when neither applies, or
        // when the table is hidden or input is held.
        if (Scene.Visible && !InputHeld()) {
            for (int s = 1; s <= 4; ++s) {
                if (!Layout.HandArea(s).contains(pos)) continue;
                // The other hands only once the round is over, and only when open.
                if (s == 4 || Scene.RoundOver) {
                    const table::ShownHand& h = Scene.Hands[s];
                    const int place = table::CardAt(Scene, Layout, s, pos.x());
                    if (place > 0 && (s == 4 || h.FaceUp)) ShowCardView(h.Cards[place], pos);
                }
                return;
            }
            if (const int seat = TablePlaceAt(Layout, pos)) {
                ShowCardView(CardAtTablePlace(Scene, seat), pos);
                return;
            }
        }
        emit Q->PopupRequested(global);
    }
};

TableScreen::TableScreen(QWidget* parent) : QWidget(parent), D(std::make_unique<Impl>(this)) {
    InitProgramResources();
    // Registering the meta types lets these values travel in queued signal connections.
    qRegisterMetaType<rovan::GameEndValues>();
    qRegisterMetaType<rovan::table::TableOptions>();
    // PaintTable's background copy covers every repainted pixel, so Qt need not clear the widget
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    D->Button7 = new TVokCardsButton(this);
    D->Button8 = new TVokCardsButton(this);
    D->Button7->setObjectName(QStringLiteral("Button7"));
    D->Button8->setObjectName(QStringLiteral("Button8"));
    D->Button7->hide();
    D->Button8->hide();
    // The table keeps the keyboard: Enter and Space press the enabled button.
    D->Button7->setFocusPolicy(Qt::NoFocus);
    D->Button8->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);
    D->Notice = new TableNotice(this);
    connect(D->Button7, &QPushButton::clicked, this, [this] {
        if (D->Session) D->Session->Continue();
    });
    connect(D->Button8, &QPushButton::clicked, this, [this] {
        if (D->Session) D->Session->Exit();
    });
    // Every landed flight resumes the queue that Fly held.
    connect(&D->Flight, &SpriteFlight::Landed, this, [this] { D->Queue.Resume(); });
    connect(&D->RecordTimer, &QTimer::timeout, this, [this] { D->RecordFrame(); });
    connect(&D->Recorder, &GifRecorder::Written, this, [this](const QString&, bool) {
        if (D->RecordNotice) D->RecordNotice->hide();
    });
    // Options are applied last, with pictures loaded, once the buttons and the notice exist.
    D->ApplyOptions(true);
}

QString TableScreen::FinishRecording() { return D->FinishRecording(); }

void TableScreen::WaitForRecording() { D->Recorder.WaitForWriting(); }

int TableScreen::RecordedFrames() const { return D->Recorder.Recording() ? D->Recorder.FrameCount() : 0; }

TableScreen::~TableScreen() {
    // A game still being recorded is written before the table goes.
    D->FinishRecording(false);
    // Blocks until writing ends, because the recorder is destroyed together with Impl.
    D->Recorder.WaitForWriting();
    // The session is detached, so it no longer reports to this display or reaches its slots.
    if (D->Session) {
        D->Session->SetDisplay(nullptr);
        D->Session->disconnect(this);
    }
    // The dialogs and views hold handlers on the table's state: they go first.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

// The previous session is detached before the new one is attached. The new session takes the
// screen's instant, sound and flight settings at once.
void TableScreen::SetSession(session::GameSession* session) {
    if (D->Session) {
        D->Session->SetDisplay(nullptr);
        D->Session->disconnect(this);
    }
    D->Session = session;
    if (!session) return;
    session->SetDisplay(this);
    session->SetInstant(D->Instant);
    session->SetSoundOn(D->Options.SoundOn);
    session->SetFlyCards(D->Options.FlyCards);
    connect(session, &session::GameSession::ThinkingChanged, this,
            [this](int, bool thinking, bool longThought) { D->Thinking(thinking, longThought); });
    connect(session, &session::GameSession::ThinkingProgress, this, [this](int percent) { D->ShowProgress(percent); });
}

// Events are only queued here; Flush asks the queue to run them.
void TableScreen::OnEvent(const EngineEvent& event) { D->Queue.Push(event); }
void TableScreen::Flush() { D->Queue.Run(); }
void TableScreen::Reset() { D->Clear(); }
bool TableScreen::Busy() const { return D->Queue.Busy(); }

// Pictures reload only when a size, face, deck, background or design option changed. The layout is
// redone only while the table shows, because ShowTable lays it out anyway.
void TableScreen::SetOptions(const TableOptions& options) {
    const TableOptions old = D->Options;
    D->Options = options;
    const bool reload = old.WindowSize != options.WindowSize || old.FullScreenClient != options.FullScreenClient ||
                        old.CardFaceSet != options.CardFaceSet || old.DeckBack != options.DeckBack ||
                        old.SameDeck != options.SameDeck || old.Background != options.Background ||
                        old.BackgroundColour != options.BackgroundColour || old.TableDesign != options.TableDesign;
    D->ApplyOptions(reload);
    if (D->Scene.Visible) D->LayoutTable();
    D->UpdateTurnMarks();
    ApplyNewButtons(this, options.NewButtons);
    update();
}

const TableOptions& TableScreen::Options() const { return D->Options; }
QSize TableScreen::TableSize() const { return {D->Layout.TableWidth, D->Layout.TableHeight}; }
const TableLayout& TableScreen::Layout() const { return D->Layout; }

void TableScreen::ShowGeneralScore() {
    // Nothing opens without an active game.
    if (!D->Session || !D->Session->GameActive()) return;
    if (!D->Instant) D->Sounds.Play(QStringLiteral("WOpenFo"));
    auto* dialog = new TFormCount(FromCp1251(D->Session->State().ProfileName), D->Session->GameInfo(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    ApplyNewButtons(dialog, D->Options.NewButtons);
    dialog->open();
}

void TableScreen::ShowSpeedDialog() {
    const QPixmap sample = D->Cards.CardPixmap(CardCode{RankChars[7], Spades}, {71, 96}, 1);
    auto* dialog = new SpeedDialog(D->Options.Speed, sample, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    ApplyNewButtons(dialog, D->Options.NewButtons);
    // Each speed change is stored and announced at once, without waiting for the dialog to close.
    connect(dialog, &SpeedDialog::SpeedChanged, this, [this](int speed) {
        D->Options.Speed = speed;
        emit OptionsChanged(D->Options);
    });
    dialog->open();
}

TVokCardsButton* TableScreen::ContinueButton() const { return D->Button7; }
TVokCardsButton* TableScreen::ExitButton() const { return D->Button8; }
// A seat outside 1..4 gives 0 instead of indexing the scene.
int TableScreen::CardAt(int seat, int x) const {
    return seat >= 1 && seat <= 4 ? table::CardAt(D->Scene, D->Layout, seat, x) : 0;
}
void TableScreen::SetInstantPlay(bool on) {
    D->Instant = on;
    if (D->Session) D->Session->SetInstant(on);
}
// These read back the scene as it is painted, not the live game state.
CardCode TableScreen::ShownCardView() const { return D->View ? D->ViewCard : EmptyCard; }
HandView TableScreen::ShownHand(int seat) const { return D->Scene.Hands[seat].Cards; }
CardCode TableScreen::ShownTableCard(int seat) const { return D->Scene.Places[seat]; }
int TableScreen::ShownProgress() const { return D->Scene.Round.Progress; }
int TableScreen::ShownTurnSeat() const { return D->Scene.TurnSeat; }
unsigned TableScreen::ShownPlayable() const { return D->Scene.Playable; }
int TableScreen::ShownKeyPlace() const { return D->Scene.KeyPlace; }
QString TableScreen::ShownSeatName(int seat) const { return D->Scene.Plates[seat].Text; }
QString TableScreen::ShownNotice() const { return D->Notice->isVisible() ? D->Notice->text() : QString(); }
int TableScreen::ShownClock(int seat) const {
    return D->Scene.ClocksPlaced && seat >= 1 && seat <= 4 ? D->Scene.Clocks[seat] : -1;
}

void TableScreen::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    PaintTable(p, event->rect(), D->Scene, D->Layout, D->Cards, D->Fonts);
}

void TableScreen::mousePressEvent(QMouseEvent* event) {
    // Any press closes an enlarged card, so a view lasts only until the next click.
    if (D->View) D->View->close();
    QWidget::mousePressEvent(event);
}

void TableScreen::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        D->RightClick(pos, event->globalPosition().toPoint());
        return;
    }
    // A left release plays a card only when the table shows, a session is set and input is not
    // held.
    if (event->button() != Qt::LeftButton || !D->Scene.Visible || !D->Session || D->InputHeld()) return;
    if (!D->Layout.HandArea(4).contains(pos)) return;
    const int place = table::CardAt(D->Scene, D->Layout, 4, pos.x());
    if (place == 0) return;
    // The salute of a played card, when chosen.
    if (D->PlayPlace(place) == MoveLegal && D->Options.SaluteCards && !D->Instant)
        ClickEffect(this, pos, PackFoldersOf(QCoreApplication::applicationDirPath()));
    // Hover is worked out again, because the hand may have changed under the pointer.
    D->Hover(pos);
}

void TableScreen::keyPressEvent(QKeyEvent* event) {
    // While the table is hidden, every key goes to QWidget. When it shows, only the arrows, Enter,
    // Space and Escape are kept; other keys still go to QWidget.
    if (!D->Scene.Visible) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up: D->MoveKeyPlace(-1); break;
        case Qt::Key_Right:
        case Qt::Key_Down: D->MoveKeyPlace(+1); break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The highlighted card when it is the player's move, else the button.
            if (D->Scene.KeyPlace > 0 && D->HumanToPlay()) D->PlayPlace(D->Scene.KeyPlace);
            else D->PressTableButton();
            break;
        case Qt::Key_Space: D->PressTableButton(); break;
        // Escape opens the pop-up menu at the table's centre.
        case Qt::Key_Escape: emit PopupRequested(mapToGlobal(rect().center())); break;
        default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void TableScreen::mouseMoveEvent(QMouseEvent* event) { D->Hover(event->position().toPoint()); }

bool TableScreen::event(QEvent* event) {
    // Over the round panel, the tooltip shows the games played and the series length. Anywhere
    // else, any tooltip is hidden. The event is consumed in both cases.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (D->Scene.Visible && D->Layout.RoundPanel().contains(help->pos())) {
            QToolTip::showText(help->globalPos(),
                               W("Game") + QStringLiteral(": ") + QString::number(D->Scene.TooltipGames) +
                                   QStringLiteral(" / ") + QString::number(D->Scene.TooltipSeries),
                               this);
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QWidget::event(event);
}

}  // namespace rovan::table
