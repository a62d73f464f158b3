#pragma once

// The web account of this run: who is logged in, whether the game on the
// table counts for the account, the remembered login in "VokUser.vok", and
// the one set of web services every window calls through.

#include <QObject>
#include <QString>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/game_state.h"
#include "web/services.h"

namespace rovan::shell {

// The remembered login: the file's three lines are "Vok User File", the nick
// and the password in the program's enciphered form.
struct UserFile {
    std::string Nick;
    std::string PwC;
};
inline constexpr char UserFileHeader[] = "Vok User File";

// None when the file is missing, unreadable, has another first line or no
// nick and password.
std::optional<UserFile> ReadUserFile(const std::filesystem::path& path);
// Written whole, readable by its owner alone (it holds a password).
bool WriteUserFile(const std::filesystem::path& path, const UserFile& file);
bool DeleteUserFile(const std::filesystem::path& path);

std::string EncipherAccountPassword(const std::string& plain);
// The plain password of `pwc` as the start-up sends it: every blank, "#"
// and "$" becomes "-". None when `pwc` is no enciphered text.
std::optional<std::string> DecipherAccountPassword(const std::string& pwc);

// The grades of a field while it is typed: 1 invalid, 2 valid with Cyrillic
// letters, 3 valid. Nick, city, password and e-mail have their limits.
enum class AccountField { Nick, City, Password, EMail };
int FieldGrade(const QString& text, AccountField field);

class AccountSession : public QObject {
    Q_OBJECT

public:
    AccountSession(web::WebServices& services, std::filesystem::path userFile, QObject* parent = nullptr);

    web::WebServices& Services() { return Web; }
    const std::filesystem::path& UserFilePath() const { return UserFileAt; }

    int State() const { return StateValue; }
    void SetState(int state);
    bool IsLoggedIn() const { return StateValue != NotLoggedIn; }
    const web::TVokUser& User() const { return Current; }
    web::TVokUser& User() { return Current; }
    // The account's record of this game, as last read.
    const std::optional<web::TVokGame>& GameRecord() const { return Record; }
    void SetGameRecord(std::optional<web::TVokGame> record) { Record = std::move(record); }

    // A successful log-in: the account's record as the service returned it.
    void Accept(const web::TVokUser& user);
    // "Sign out": no request, the counters cleared.
    void LogOut();

    // The start-up's log-in from the user file; silent on every failure.
    void AutoLogin();

signals:
    void StateChanged(int state);

private:
    web::WebServices& Web;
    std::filesystem::path UserFileAt;
    int StateValue = NotLoggedIn;
    web::TVokUser Current;
    std::optional<web::TVokGame> Record;
};

}  // namespace rovan::shell
