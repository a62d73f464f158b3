/*
 * Shows the account window: a form to log in, register, and remember or forget the login, plus a
 * results tab, a top-ten tab and a profile tab with a photo. After a log-in or a registration the
 * requests run as a chain, each started from the previous one's callback: record, rating place,
 * member count, photo, profile. A failed record read skips the place and goes on with the count.
 * The Filling flag marks changes made by the code itself, so they neither refill the countries nor
 * enable Save. UpdateControls derives every button's state from the session state, from whether a
 * request is awaited, and from the field grades.
 */
#include "shell/account_window.h"

#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "lang/qword.h"
#include "shell/countries.h"
#include "shell/profile_window.h"
#include "shell/prompts.h"
#include "table/cards_button.h"
#include "table/words.h"

namespace rovan::shell {

using lang::W;
using table::FromCp1251;
using table::ToCp1251;

namespace {

table::TVokCardsButton* CommandButton(const QString& caption, const char* name, QWidget* parent) {
    auto* b = new table::TVokCardsButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumWidth(170);
    return b;
}

QLineEdit* Edit(const char* name, int limit, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(limit);
    return e;
}

// Two decimals, so a rating of 1523.456 shows as "1523.46".
QString Number(double v) { return QString::number(v, 'f', 2); }

// The words of the profile fields, in the record's order.
constexpr std::array<const char*, 14> ProfileWords = {
    "First name", "Second name", "About me", "Telephone", "Public e-mail", "Web site",  "Skype",
    "OK",         "VK",          "Telegram", "Facebook",  "Twitter",       "Instagram", "YouTube"};

}  // namespace

// The pointers point into `i`, in ProfileWords' order, and stay valid only while `i` lives.
std::array<std::string*, 14> ProfileFields(web::TInfo14& i) {
    return {&i.Name1, &i.Name2, &i.About,    &i.Telephone, &i.EMailO,  &i.WebSite,    &i.Skype,
            &i.OK,    &i.VK,    &i.Telegram, &i.FaceBook,  &i.Twitter, &i.Instagramm, &i.YouTube};
}

const std::array<const char*, 14>& ProfileFieldWords() { return ProfileWords; }

TFAcc1::TFAcc1(AccountSession& account, int language, QWidget* parent)
    : WebWindow(parent), Account(account), Language(language) {
    setWindowTitle(W("Account"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Star = new QLabel(this);
    Star->setObjectName(QStringLiteral("Star"));
    QFont starFont = Star->font();
    starFont.setPointSize(22);
    Star->setFont(starFont);
    top->addWidget(Star);
    Members = new QLabel(this);
    top->addWidget(Members, 1);
    layout->addLayout(top);
    TabsWidget = new QTabWidget(this);
    TabsWidget->setObjectName(QStringLiteral("Tabs"));
    layout->addWidget(TabsWidget, 1);
    layout->addWidget(Status());
    // The tabs are added in this order, which makes index 2 the top-ten tab that TabChosen checks.
    BuildAccountTab();
    BuildResultsTab();
    BuildTopTab();
    BuildAboutTab();
    connect(TabsWidget, &QTabWidget::currentChanged, this, &TFAcc1::TabChosen);

    // The form, the results and the profile show what the session already holds before any request
    // goes out.
    ShowUser();
    ShowRecord();
    ShowProfile();
    UpdateControls();
    resize(560, 520);

    // Logged in already (the start-up): the profile and the records come now.
    if (Account.IsLoggedIn()) ReadRecord();
}

void TFAcc1::BuildAccountTab() {
    auto* page = new QWidget(TabsWidget);
    auto* form = new QFormLayout(page);
    Nick = Edit("EditNick", 12, page);
    Password = Edit("EditPassword", 12, page);
    City = Edit("EditCity", 15, page);
    EMail = Edit("EditEMail", 30, page);
    Continent = new QComboBox(page);
    Continent->setObjectName(QStringLiteral("ComboContinent"));
    // Continents are numbered from 1, the combo's index from 0.
    for (int c = 1; c <= ContinentCount; ++c) Continent->addItem(W(ContinentWord(c)));
    Country = new QComboBox(page);
    Country->setObjectName(QStringLiteral("ComboCountry"));
    Sex = new QComboBox(page);
    Sex->setObjectName(QStringLiteral("ComboSex"));
    // The item data "M" or "W" is what FromFields stores as the sex.
    Sex->addItem(W("Male"), QStringLiteral("M"));
    Sex->addItem(W("Female"), QStringLiteral("W"));
    form->addRow(W("Nick"), Nick);
    form->addRow(W("Password"), Password);
    form->addRow(W("City"), City);
    form->addRow(W("Continent"), Continent);
    form->addRow(W("Country"), Country);
    form->addRow(W("Sex"), Sex);
    form->addRow(W("E-mail"), EMail);
    PlayRating = new QCheckBox(W("Play global rating"), page);
    PlayRating->setObjectName(QStringLiteral("CheckRating"));
    HidePassword = new QCheckBox(W("Hide password"), page);
    HidePassword->setObjectName(QStringLiteral("CheckHide"));
    form->addRow(PlayRating);
    form->addRow(HidePassword);
    auto* buttons = new QGridLayout;
    BLogin = CommandButton(W("Login to account"), "ButtonLogin", page);
    BCreate = CommandButton(W("Create an account"), "ButtonCreate", page);
    BSave = CommandButton(W("Save"), "ButtonSave", page);
    BDelete = CommandButton(W("Delete"), "ButtonDelete", page);
    buttons->addWidget(BLogin, 0, 0);
    buttons->addWidget(BCreate, 0, 1);
    buttons->addWidget(BSave, 1, 0);
    buttons->addWidget(BDelete, 1, 1);
    form->addRow(buttons);
    TabsWidget->addTab(page, W("My account"));

    // Keys outside the allowed set are refused as they are typed.
    for (QLineEdit* e : {Nick, Password, City, EMail}) {
        e->installEventFilter(this);
        // textEdited fires for typing only, not for setText, so filling the form leaves Save as it
        // is.
        connect(e, &QLineEdit::textEdited, this, &TFAcc1::FieldsChanged);
    }
    // A continent chosen by hand lists its countries from the first one; while Filling is set,
    // ShowUser refills them itself with the stored country.
    connect(Continent, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!Filling) FillCountries(index + 1, 0);
        FieldsChanged();
    });
    connect(Country, &QComboBox::currentIndexChanged, this, [this] { FieldsChanged(); });
    connect(Sex, &QComboBox::currentIndexChanged, this, [this] { FieldsChanged(); });
    connect(HidePassword, &QCheckBox::toggled, this,
            [this](bool on) { Password->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal); });
    connect(PlayRating, &QCheckBox::toggled, this, &TFAcc1::RatingToggled);
    connect(BLogin, &QPushButton::clicked, this, &TFAcc1::LoginClicked);
    connect(BCreate, &QPushButton::clicked, this, &TFAcc1::CreateClicked);
    connect(BSave, &QPushButton::clicked, this, &TFAcc1::SaveClicked);
    connect(BDelete, &QPushButton::clicked, this, &TFAcc1::DeleteClicked);
}

void TFAcc1::BuildResultsTab() {
    auto* page = new QWidget(TabsWidget);
    auto* form = new QFormLayout(page);
    const std::array<const char*, 7> words = {"Games played",   "Best result", "Rating", "Cycles played",
                                              "Games in cycle", "Score",       "Place"};
    for (std::size_t i = 0; i < words.size(); ++i) {
        ResultValues[i] = new QLabel(page);
        // The object names Result1 to Result7 follow the labels' order, which is also the order
        // Results returns.
        ResultValues[i]->setObjectName(QStringLiteral("Result%1").arg(i + 1));
        form->addRow(W(words[i]), ResultValues[i]);
    }
    TabsWidget->addTab(page, W("My results"));
}

void TFAcc1::BuildTopTab() {
    TopTable = new QTableWidget(0, 5, TabsWidget);
    TopTable->setObjectName(QStringLiteral("TableTop"));
    TopTable->setHorizontalHeaderLabels({W("Place"), W("Nick"), W("Country"), W("City"), W("Rating")});
    TopTable->verticalHeader()->hide();
    TopTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TopTable->horizontalHeader()->setStretchLastSection(true);
    TabsWidget->addTab(TopTable, W("Top 10"));
}

void TFAcc1::BuildAboutTab() {
    auto* page = new QWidget(TabsWidget);
    auto* row = new QHBoxLayout(page);
    auto* form = new QFormLayout;
    for (std::size_t i = 0; i < ProfileValues.size(); ++i) {
        ProfileValues[i] = new QLabel(page);
        ProfileValues[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(W(ProfileWords[i]), ProfileValues[i]);
    }
    row->addLayout(form, 1);
    auto* side = new QVBoxLayout;
    Photo = new QLabel(page);
    Photo->setObjectName(QStringLiteral("Photo"));
    Photo->setFixedSize(128, 160);
    Photo->setFrameShape(QFrame::Box);
    Photo->setAlignment(Qt::AlignCenter);
    side->addWidget(Photo);
    BProfile = CommandButton(W("Edit profile"), "ButtonProfile", page);
    BProfile->setMinimumWidth(128);
    side->addWidget(BProfile);
    side->addStretch(1);
    row->addLayout(side);
    TabsWidget->addTab(page, W("About me"));
    connect(BProfile, &QPushButton::clicked, this, &TFAcc1::ProfileClicked);
}

QStringList TFAcc1::Results() const {
    QStringList values;
    for (const QLabel* l : ResultValues) values << l->text();
    return values;
}

void TFAcc1::FillCountries(int continent, int number) {
    Filling = true;
    Country->clear();
    // Numbers run from 0 to HighestCountry inclusive.
    for (int n = 0; n <= HighestCountry(continent); ++n) {
        const std::string_view name = CountryName(CountryOf(continent, n), Language);
        Country->addItem(QString::fromUtf8(name.data(), qsizetype(name.size())));
    }
    // The wanted number is clamped into the list: 40 with 12 countries selects index 11.
    Country->setCurrentIndex(std::clamp(number, 0, Country->count() - 1));
    Filling = false;
}

void TFAcc1::ShowUser() {
    const web::TVokUser& u = Account.User();
    // A stored field of "#" shows as empty.
    auto shown = [](const std::string& field) { return field == "#" ? QString() : FromCp1251(field); };
    Nick->setText(FromCp1251(u.Nick));
    Password->setText(FromCp1251(u.Pw));
    City->setText(shown(u.City));
    EMail->setText(shown(u.EMail));
    int continent = 1, number = 0;
    // A code that cannot be split falls back to the first continent's first country.
    if (!SplitCountryCode(u.Country2, continent, number)) continent = 1, number = 0;
    // Filling keeps the continent handler from refilling the list with country 0 before the stored
    // number is applied.
    Filling = true;
    Continent->setCurrentIndex(continent - 1);
    Filling = false;
    FillCountries(continent, number);
    Sex->setCurrentIndex(u.Sex == "W" ? 1 : 0);
    // The check mirrors whether the game counts; its toggle goes through RatingToggled, which sets
    // the same state again.
    PlayRating->setChecked(Account.State() == AccountGameOn);
    // A remembered login fills the empty fields.
    if (u.Nick.empty())
        if (const auto file = ReadUserFile(Account.UserFilePath())) {
            // Runs only when the session holds no nick: it fills in the file's nick, and the
            // password when it deciphers.
            Nick->setText(FromCp1251(file->Nick));
            if (const auto pw = DecipherAccountPassword(file->PwC)) Password->setText(FromCp1251(*pw));
        }
    // Filling the form by code counts as no change to save.
    BSave->setEnabled(false);
}

void TFAcc1::ShowRecord() {
    const auto& r = Account.GameRecord();
    if (!r) {
        for (QLabel* l : ResultValues) l->setText(QStringLiteral("-"));
        return;
    }
    // A place of 0 or less shows "-" as well.
    const QStringList values = {QString::number(r->Kon),
                                QString::number(r->Best),
                                Number(r->Rating),
                                QString::number(r->Sessions),
                                QString::number(r->KonL),
                                QString::number(r->Score),
                                r->Place > 0 ? QString::number(r->Place) : QStringLiteral("-")};
    for (std::size_t i = 0; i < ResultValues.size(); ++i) ResultValues[i]->setText(values[qsizetype(i)]);
}

void TFAcc1::ShowProfile() {
    // A copy, because ProfileFields needs a non-const record.
    web::TInfo14 info = Account.User().Info;
    const auto fields = ProfileFields(info);
    for (std::size_t i = 0; i < ProfileValues.size(); ++i) ProfileValues[i]->setText(FromCp1251(*fields[i]));
    // The photo is scaled to the 128 by 160 frame, keeping its aspect.
    if (PhotoImage.isNull()) Photo->setText(W("No photo"));
    else
        Photo->setPixmap(
            QPixmap::fromImage(PhotoImage.scaled(Photo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TFAcc1::ShowStar() {
    // Red logged out, yellow logged in, green counted.
    const int state = Account.State();
    const QString colour = state == AccountGameOn ? QStringLiteral("#00A000")
                           : state == LoggedIn    ? QStringLiteral("#E0B000")
                                                  : QStringLiteral("#D00000");
    Star->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
    Star->setText(QString(QChar(0x2605)));
    Star->setToolTip(state == NotLoggedIn ? W("Not logged in") : FromCp1251(Account.User().Nick));
}

web::TVokUser TFAcc1::FromFields() const {
    web::TVokUser u;
    u.Nick = ToCp1251(Nick->text());
    u.Pw = ToCp1251(Password->text());
    u.City = ToCp1251(City->text());
    const int continent = Continent->currentIndex() + 1;
    // With no country selected (index -1), the first one is used.
    const int number = std::max(0, Country->currentIndex());
    u.Country1 = CountryOf(continent, number).Token;
    u.Country2 = CountryCode(continent, number);
    u.Sex = ToCp1251(Sex->currentData().toString());
    u.EMail = ToCp1251(EMail->text());
    return u;
}

void TFAcc1::UpdateControls() {
    // Does nothing until the account tab's buttons exist.
    if (!BLogin) return;
    const bool waiting = Waiting();
    const bool in = Account.IsLoggedIn();
    const int nick = FieldGrade(Nick->text(), AccountField::Nick);
    const int city = FieldGrade(City->text(), AccountField::City);
    const int pw = FieldGrade(Password->text(), AccountField::Password);
    const int mail = FieldGrade(EMail->text(), AccountField::EMail);
    // Nick and password allow no Cyrillic letters: grade 2 counts as invalid for them.
    BLogin->setText(in ? W("Sign out") : W("Login to account"));
    // When logged in, the button signs out and needs no valid fields.
    BLogin->setEnabled(!waiting && (in || (nick == 3 && pw == 3)));
    // Creating allows a Cyrillic city (grade 2) but needs the nick, password and e-mail at grade
    // 3.
    BCreate->setEnabled(!waiting && !in && nick == 3 && city > 1 && pw == 3 && mail == 3);
    PlayRating->setEnabled(!waiting && in);
    BProfile->setEnabled(!waiting && in);
    // The account fields stay locked while logged in or while a request is awaited.
    for (QWidget* w : std::initializer_list<QWidget*>{Nick, Password, City, EMail, Continent, Country, Sex})
        w->setEnabled(!waiting && !in);
    ShowStar();
    QString heading = Account.IsLoggedIn() ? FromCp1251(Account.User().Nick) : QString();
    // The member count is shown once a non-negative count has been read.
    if (MemberCount >= 0) heading += QStringLiteral("    ") + W("Club members: ") + QString::number(MemberCount);
    Members->setText(heading);
}

void TFAcc1::FieldsChanged() {
    // Changes made while Filling neither enable Save nor touch the controls.
    if (Filling) return;
    BSave->setEnabled(true);
    UpdateControls();
}

bool TFAcc1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Only printable keys are checked, so Backspace, arrows and shortcuts pass.
        if (!text.isEmpty() && text[0].isPrint()) {
            const bool password = watched == Password;
            for (QChar c : text) {
                // Cyrillic capital and small letters from А to я, plus Ё and ё.
                const bool cyrillic =
                    (c.unicode() >= 0x0410 && c.unicode() <= 0x044F) || c.unicode() == 0x0401 || c.unicode() == 0x0451;
                // Each character is judged by the city rules as a two-character string; a grade of
                // 1, or a Cyrillic letter in the password, swallows the key by returning true.
                if (FieldGrade(QString(2, c), AccountField::City) == 1 || (password && cyrillic)) return true;
            }
        }
    }
    return WebWindow::eventFilter(watched, event);
}

void TFAcc1::LoginClicked() {
    // A click while a request is awaited is ignored.
    if (Waiting()) return;
    if (Account.IsLoggedIn()) {
        // Signing out sends nothing; the unchecked rating and the cleared photo and profile take
        // the window back to its logged-out look.
        Account.LogOut();
        PlayRating->setChecked(false);
        PhotoImage = {};
        Account.User().Info = {};
        ShowRecord();
        ShowProfile();
        UpdateControls();
        return;
    }
    const web::TVokUser typed = FromFields();
    // The typed nick and password are sent as they stand; the grades in UpdateControls already
    // gate the button.
    Wait(Account.Services().LogIn(typed.Nick, typed.Pw, this, [this](const std::optional<web::TVokUser>& user) {
        Answered();
        if (!user) {
            ShowFailure(W("Login failed!"));
            return;
        }
        Account.Accept(*user);
        // ShowUser refills the form from the answer, then the request chain starts.
        ShowUser();
        ReadRecord();
    }));
}

void TFAcc1::CreateClicked() {
    if (Waiting() || Account.IsLoggedIn()) return;
    web::TVokUser u = FromFields();
    // The registration date is today as dd.MM.yyyy; R01 to R03 get "xxx", and R04 to R06 get 0.
    u.DateR = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString();
    u.R01 = u.R02 = u.R03 = "xxx";
    u.R04 = u.R05 = u.R06 = 0;
    Wait(Account.Services().Register(u, this, [this, u](int result) {
        Answered();
        // A result of 1 means the nick is taken; any other non-zero result is a general failure.
        if (result != 0) {
            // On failure, the session's registration date is set to "00.00.0000" and the state to
            // logged out.
            Account.User().DateR = "00.00.0000";
            Account.SetState(NotLoggedIn);
            ShowFailure(
                W(result == 1 ? "The club already has a player with the same Nick!" : "Could not create account!"));
            return;
        }
        ShowNote(W("Your account has been successfully created!"));
        // Accept moves the state to logged in, and the next line replaces that with the game
        // counted when the rating box is checked.
        Account.Accept(u);
        Account.SetState(PlayRating->isChecked() ? AccountGameOn : LoggedIn);
        // Log in again for the record as the service stored it.
        Wait(Account.Services().LogIn(u.Nick, u.Pw, this, [this](const std::optional<web::TVokUser>& user) {
            Answered();
            // A failed second log-in keeps the user built from the typed fields; the chain starts
            // either way.
            if (user) Account.Accept(*user);
            ShowNote(W("Your account has been successfully created!"));
            ReadRecord();
        }));
    }));
}

void TFAcc1::ReadRecord() {
    const web::TVokUser& u = Account.User();
    Wait(Account.Services().ReadAccountRecord(u.Nick, u.Pw, this, [this](const std::optional<web::TVokGame>& r) {
        Answered();
        if (!r) {
            // A failed read still goes on to the member count, skipping the place.
            ShowFailure(W("No Connect"));
            ReadCount();
            return;
        }
        Account.SetGameRecord(r);
        ShowRecord();
        ReadPlace();
    }));
}

void TFAcc1::ReadPlace() {
    // Called only after a record was stored, so GameRecord holds a value here.
    Wait(Account.Services().RatingPlace(Account.GameRecord()->Rating, this, [this](int place) {
        Answered();
        // A negative place is a failed request and leaves the record as it was.
        if (place >= 0 && Account.GameRecord()) {
            web::TVokGame r = *Account.GameRecord();
            r.Place = place;
            Account.SetGameRecord(r);
            ShowRecord();
        }
        ReadCount();
    }));
}

void TFAcc1::ReadCount() {
    Wait(Account.Services().AccountCount(this, [this](int count) {
        Answered();
        MemberCount = count;
        UpdateControls();
        ReadPhoto();
    }));
}

void TFAcc1::ReadPhoto() {
    Wait(Account.Services().Photo(Account.User().Nick, this, [this](const std::optional<QImage>& image) {
        Answered();
        // A missing photo leaves a null image, which ShowProfile shows as "No photo".
        PhotoImage = image ? *image : QImage();
        ReadProfile();
    }));
}

void TFAcc1::ReadProfile() {
    Wait(Account.Services().ReadProfile(Account.User().Nick, this, [this](const std::optional<web::TInfo14>& info) {
        Answered();
        // A failed profile read keeps the info already held, and the photo is shown either way.
        if (info) Account.User().Info = *info;
        ShowProfile();
    }));
}

void TFAcc1::ReadTopTen() {
    // Ignored while another request is awaited.
    if (Waiting()) return;
    Wait(Account.Services().AccountTopTen(this, [this](const std::optional<std::vector<web::TVokTop10>>& list) {
        Answered();
        // The table is emptied before each answer is handled, so a failure leaves it empty.
        TopTable->setRowCount(0);
        if (!list) {
            ShowFailure(W("No Connect"));
            return;
        }
        // TopRead is set only on success, so choosing the tab again after a failure asks again.
        TopRead = true;
        int row = 0;
        for (const web::TVokTop10& t : *list) {
            TopTable->insertRow(row);
            const QStringList cells = {QString::number(row + 1), FromCp1251(t.Nick), CountryShown(t.Country, Language),
                                       FromCp1251(t.City), Number(t.Rating)};
            // Each row fills five cells in the list's order, and the place is the row number
            // counted from 1; any sex other than "M" gets the woman's sign.
            for (int c = 0; c < cells.size(); ++c) TopTable->setItem(row, c, new QTableWidgetItem(cells[c]));
            // A man's or a woman's sign before the nick.
            TopTable->item(row, 1)->setText(QString(QChar(t.Sex == "M" ? 0x2642 : 0x2640)) + QLatin1Char(' ') +
                                            cells[1]);
            ++row;
        }
        TopTable->resizeColumnsToContents();
    }));
}

void TFAcc1::TabChosen(int index) {
    // Index 2 is the third tab added, the top ten, read once per window after a success.
    if (index == 2 && !TopRead) ReadTopTen();
}

void TFAcc1::SaveClicked() {
    const web::TVokUser u = FromFields();
    // The remembered login is the typed nick and the password in the enciphered form that
    // ReadUserFile and AutoLogin expect.
    if (!WriteUserFile(Account.UserFilePath(), {u.Nick, EncipherAccountPassword(u.Pw)})) {
        ShowFailure(W("Could not save the file!"));
        return;
    }
    // Only a successful write disables Save; after a failure it stays as it was, so the write can
    // be tried again.
    BSave->setEnabled(false);
}

void TFAcc1::DeleteClicked() {
    // The outcome is not checked; Save is enabled so the login can be remembered again.
    DeleteUserFile(Account.UserFilePath());
    BSave->setEnabled(true);
}

void TFAcc1::RatingToggled(bool on) {
    // Ignored when logged out, which is also when the box is disabled.
    if (!Account.IsLoggedIn()) return;
    Account.SetState(on ? AccountGameOn : LoggedIn);
    UpdateControls();
}

void TFAcc1::ProfileClicked() {
    if (!Account.IsLoggedIn()) return;
    // The profile dialog runs modally, and its photo is taken back afterwards.
    TFAcc2 profile(Account, PhotoImage, this);
    profile.exec();
    PhotoImage = profile.PhotoShown();
    ShowProfile();
}

}  // namespace rovan::shell
