#pragma once

// The calls of the web services on the one client: accounts and profiles,
// account game records, world lists, statistics and the service directory.
// Each call returns at once with its `WebCall`; its typed answer arrives
// later on the user-interface thread, unless the context went first. A
// failed transport and a reply without what the call looks for give the
// same failure value.

#include <QImage>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "web/records.h"
#include "web/web_client.h"

namespace rovan::web {

// The address all built-in service addresses start with: a service on this
// machine (rovan-services --port 8680) unless changed. Tests and tools point
// it at their own service before the first `ServiceAddresses` is made.
QString ServiceBase();
void SetServiceBase(const QString& base);

// Where the services are. The defaults hang under `ServiceBase`; the
// settings and the directory may point elsewhere.
struct ServiceAddresses {
    QString Acc = ServiceBase() + QStringLiteral("/acc");
    QString World = ServiceBase() + QStringLiteral("/world");
    QString Stat = ServiceBase() + QStringLiteral("/stat");
    QString Avatar = ServiceBase() + QStringLiteral("/avatar/");
    QString PhotoUpload = ServiceBase() + QStringLiteral("/acc/photo");
    QString Directory = ServiceBase() + QStringLiteral("/directory.txt");
    QString Tables = ServiceBase() + QStringLiteral("/tables");
    bool WorldTopTenOpen = true;  // false when the directory pauses the world top ten
    bool TablesPaused = false;    // the directory pauses the game-server tables
};

// What the directory text changes: the world service (unless paused), the
// statistics and the accounts addresses, and the two pause marks.
void ApplyDirectory(const std::string& text, ServiceAddresses& addresses);

class WebServices : public QObject {
    Q_OBJECT

public:
    explicit WebServices(QObject* parent = nullptr);

    WebClient& Client() { return Web; }
    ServiceAddresses& Addresses() { return Where; }
    const ServiceAddresses& Addresses() const { return Where; }

    template <typename T>
    using Done = std::function<void(const T&)>;

    // ---- Accounts ----
    WebCall Register(const TVokUser& user, QObject* context, Done<int> done);  // 0 created, 1 taken, 2 failed
    WebCall LogIn(const std::string& nick, const std::string& pw, QObject* context, Done<std::optional<TVokUser>> done);
    WebCall ReadProfile(const std::string& nick, QObject* context, Done<std::optional<TInfo14>> done);
    WebCall SaveProfile(const std::string& nick, const TInfo14& info, QObject* context, Done<bool> done);
    WebCall AccountCount(QObject* context, Done<int> done);  // -1 on failure
    WebCall ReadBalance(const std::string& nick, QObject* context, Done<std::optional<int>> done);
    // The photo as a picture; none when missing or not a picture.
    WebCall Photo(const std::string& nick, QObject* context, Done<std::optional<QImage>> done);
    // Sends a JPEG file's bytes as the logged-in account's photo.
    WebCall UploadPhoto(const std::string& nick, const QByteArray& jpeg, QObject* context, Done<bool> done);

    // ---- Account game records ----
    WebCall ReadAccountRecord(const std::string& nick, const std::string& pw, QObject* context,
                              Done<std::optional<TVokGame>> done);
    WebCall SaveAccountRecord(const std::string& nick, const std::string& pw, const TVokGame& game, QObject* context,
                              Done<bool> done);
    WebCall RatingPlace(double rating, QObject* context, Done<int> done);  // -1 on failure
    WebCall AccountTopTen(QObject* context, Done<std::optional<std::vector<TVokTop10>>> done);

    // ---- World lists ----
    WebCall WorldList(int gid, QObject* context, Done<std::optional<std::vector<TVokRecord>>> done);
    WebCall WorldGamesCount(int gid, QObject* context, Done<int> done);
    WebCall OwnPlace(int gid, const std::string& nick, const std::string& city, QObject* context,
                     Done<std::optional<std::vector<TVokRecord>>> done);
    WebCall SendWorldResult(const WorldResult& result, QObject* context, Done<int> done);  // place or -1

    // ---- Statistics ----
    WebCall Installation(int gid, bool firstReport, QObject* context, Done<bool> done);
    WebCall Like(int gid, const std::string& nick, QObject* context, Done<bool> done);
    WebCall GameStatisticsReport(int gid, const std::array<int, 13>& r, QObject* context, Done<bool> done);
    WebCall ReadStatistics(int gid, QObject* context, Done<std::optional<TVokStat>> done);

    // ---- The directory ----
    // Reads the directory and applies it; `done` gets whether it was read.
    WebCall ReadDirectory(QObject* context, Done<bool> done);

private:
    WebCall Call(const QString& address, BodyStyle style, const KeyValues& pairs, QObject* context,
                 std::function<void(const WebResult&)> done, bool longRead = false);

    WebClient Web;
    ServiceAddresses Where;
};

}  // namespace rovan::web
