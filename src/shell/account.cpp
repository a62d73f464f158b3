/*
 * Keeps the remembered login file, the enciphered form of its password, the grades of account
 * fields as they are typed, and the session's log-in state. The file holds three lines: a header,
 * the nick and the enciphered password. AutoLogin reads it, deciphers the password and logs in
 * through the web services. A successful answer goes through Accept, which moves the state from
 * logged out to logged in by way of SetState, and SetState emits StateChanged only on a real
 * change.
 */
#include "shell/account.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shell/passport_dialog.h"
#include "store/file_io.h"
#include "store/settings.h"

namespace rovan::shell {

namespace {

// Takes one line off the front of `text` and moves `text` past it; with no newline left, the whole
// rest is the line and `text` ends empty. Trailing CR and LF are dropped, so "Vok User File\r\n"
// yields the header alone.
std::string Line(std::string_view& text) {
    const std::size_t end = text.find('\n');
    std::string line(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    return line;
}

}  // namespace

std::optional<UserFile> ReadUserFile(const std::filesystem::path& path) {
    const auto bytes = ReadWholeFile(path);
    if (!bytes || bytes->size() > 4096) return std::nullopt;
    std::string_view text = *bytes;
    if (Line(text) != UserFileHeader) return std::nullopt;
    UserFile file;
    file.Nick = Line(text);
    file.PwC = Line(text);
    if (file.Nick.empty() || file.PwC.empty()) return std::nullopt;
    return file;
}

bool WriteUserFile(const std::filesystem::path& path, const UserFile& file) {
    // A new file is made private before the password goes in; a replaced
    // one keeps its permissions, so it is made private too.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) ::close(fd);
    ::chmod(path.c_str(), 0600);
    const std::string text = std::string(UserFileHeader) + "\r\n" + file.Nick + "\r\n" + file.PwC + "\r\n";
    return WriteWholeFile(path, text);
}

bool DeleteUserFile(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return !ec;
}

std::string EncipherAccountPassword(const std::string& plain) { return EncipherAddress(plain); }

std::optional<std::string> DecipherAccountPassword(const std::string& pwc) {
    std::string plain;
    if (!DecipherAddress(pwc, plain)) return std::nullopt;
    for (char& c : plain)
        if (c == ' ' || c == '#' || c == '$') c = '-';
    return plain;
}

int FieldGrade(const QString& text, AccountField field) {
    const int limit = field == AccountField::Nick       ? 12
                      : field == AccountField::City     ? 15
                      : field == AccountField::Password ? 12
                                                        : 30;
    // The same characters as the passport's nick and city.
    const PassportGrade grade = JudgePassportText(text, limit);
    if (grade == PassportGrade::Red) return 1;
    // A password under 4 characters is invalid even when every character passes.
    if (field == AccountField::Password && text.size() < 4) return 1;
    if (field == AccountField::EMail) {
        // indexOf finds the first "@", or -1 when there is none, so "a@b" (at 1, length 3) passes
        // while "@b", "ab@" and "ab" fail.
        const qsizetype at = text.indexOf(QLatin1Char('@'));
        // "@" at a position from 2 to length - 1 (counting from 1).
        if (at < 1 || at > text.size() - 2) return 1;
    }
    // Yellow text gives 2, any other non-red grade gives 3.
    return grade == PassportGrade::Yellow ? 2 : 3;
}

AccountSession::AccountSession(web::WebServices& services, std::filesystem::path userFile, QObject* parent)
    : QObject(parent), Web(services), UserFileAt(std::move(userFile)) {}

void AccountSession::SetState(int state) {
    if (state == StateValue) return;
    StateValue = state;
    emit StateChanged(state);
}

void AccountSession::Accept(const web::TVokUser& user) {
    // The Info of the log-in answer is replaced: by the current one when the nick is the same, by
    // an empty one otherwise.
    const web::TInfo14 info = Current.Nick == user.Nick ? Current.Info : web::TInfo14{};
    Current = user;
    Current.Info = info;
    // A session already logged in keeps its state, whether or not the game is counted.
    if (StateValue == NotLoggedIn) SetState(rovan::LoggedIn);
}

void AccountSession::LogOut() {
    // Only the R04 to R06 counters are cleared; the rest of the user stays for the form.
    Current.R04 = Current.R05 = Current.R06 = 0;
    Record.reset();
    SetState(NotLoggedIn);
}

void AccountSession::AutoLogin() {
    const auto file = ReadUserFile(UserFileAt);
    if (!file) return;
    const auto pw = DecipherAccountPassword(file->PwC);
    if (!pw) return;
    Web.LogIn(file->Nick, *pw, this, [this](const std::optional<web::TVokUser>& user) {
        // A log-in finished by hand while this request was out wins: the answer is dropped unless
        // the session is still logged out.
        if (user && StateValue == NotLoggedIn) Accept(*user);
    });
}

}  // namespace rovan::shell
