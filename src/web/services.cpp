/*
 * Ties the pure request and reply functions of records.h and reply.h to the network through the
 * Web member. Each method builds its key list, posts or gets it at an address held in Where, and
 * turns the WebResult into the value passed to the caller's done callback. ApplyDirectory rewrites
 * Where when ReadDirectory succeeds, so calls made after that use the addresses from the
 * directory. The service base address is one process-wide value kept in a function-local static.
 */
#include "web/services.h"

#include <QBuffer>
#include <QImageReader>
#include <QUrl>
#include <QUrlQuery>

namespace rovan::web {

namespace {

// A failed call reads as empty text, so the marker, counter and status checks below report failure
// without looking at the body.
std::string_view View(const WebResult& r) { return r.Ok ? std::string_view(r.Body) : std::string_view(); }

// StrictMode leaves the QUrl invalid for an address with bad characters instead of correcting it.
QUrl AddressUrl(const QString& address) { return QUrl(address, QUrl::StrictMode); }

// The largest photo the program shows; a picture that says it is larger is
// refused before it is decoded.
constexpr int MaxPhotoSide = 2048;

// A function-local static is built on first use, so it exists before any caller reads or sets it.
QString& Base() {
    static QString base = QStringLiteral("http://127.0.0.1:8680");
    return base;
}

}  // namespace

QString ServiceBase() { return Base(); }
// Overwrites the shared value that ServiceBase returns.
void SetServiceBase(const QString& base) { Base() = base; }

void ApplyDirectory(const std::string& text, ServiceAddresses& a) {
    // An address changes only when its key is present with a non-empty value; the bytes are read
    // as UTF-8 and trimmed.
    auto take = [&](const char* key, QString& address) {
        if (const auto value = DirectoryValue(text, key); value && !value->empty())
            address = QString::fromUtf8(value->data(), static_cast<qsizetype>(value->size())).trimmed();
    };
    // A WTGamesPause entry closes the world top ten and leaves the World address as it was; this
    // function only ever clears WorldTopTenOpen.
    if (text.find("WTGamesPause") != std::string::npos) a.WorldTopTenOpen = false;
    else take("WTGamesPatt", a.World);
    // TablesPaused is set on every directory read, true or false, by whether CTGamesPause appears.
    a.TablesPaused = text.find("CTGamesPause") != std::string::npos;
    take("StatPath", a.Stat);
    take("AccPath", a.Acc);
}

// Web is made with this object as its parent.
WebServices::WebServices(QObject* parent) : QObject(parent), Web(this) {}

WebCall WebServices::Call(const QString& address, BodyStyle style, const KeyValues& pairs, QObject* context,
                          std::function<void(const WebResult&)> done, bool longRead) {
    // Long reads (world list, own place and statistics) raise the read timeout on Web before
    // posting.
    if (longRead) Web.SetReadTimeout(LongReadTimeoutMs);
    return Web.Post(AddressUrl(address), style, pairs, context, std::move(done));
}

WebCall WebServices::Register(const TVokUser& user, QObject* context, Done<int> done) {
    // A failed call gives 2, the same code RegisterResult uses for failure.
    return Call(Where.Acc, BodyStyle::Plain, RegisterRequest(user), context,
                [done](const WebResult& r) { done(r.Ok ? RegisterResult(r.Body) : 2); });
}

WebCall WebServices::LogIn(const std::string& nick, const std::string& pw, QObject* context,
                           Done<std::optional<TVokUser>> done) {
    // nick and pw are copied into the callback because ParseLogin writes them into the returned
    // record.
    return Call(Where.Acc, BodyStyle::List, LoginRequest(nick, pw), context,
                [done, nick, pw](const WebResult& r) { done(r.Ok ? ParseLogin(r.Body, nick, pw) : std::nullopt); });
}

WebCall WebServices::ReadProfile(const std::string& nick, QObject* context, Done<std::optional<TInfo14>> done) {
    return Call(Where.Acc, BodyStyle::List, ReadProfileRequest(nick), context,
                [done](const WebResult& r) { done(r.Ok ? ParseProfile(r.Body) : std::nullopt); });
}

WebCall WebServices::SaveProfile(const std::string& nick, const TInfo14& info, QObject* context, Done<bool> done) {
    // Success is an "ok" in the reply head; a failed call gives false through View.
    return Call(Where.Acc, BodyStyle::Plain, SaveProfileRequest(nick, info), context,
                [done](const WebResult& r) { done(HasMarker(View(r), "ok")); });
}

WebCall WebServices::AccountCount(QObject* context, Done<int> done) {
    // -1 stands for no counter, whether the call failed or the reply had no digits after its last
    // "$".
    return Call(Where.Acc, BodyStyle::Plain, AccountCountRequest(), context,
                [done](const WebResult& r) { done(Counter(View(r)).value_or(-1)); });
}

WebCall WebServices::ReadBalance(const std::string& nick, QObject* context, Done<std::optional<int>> done) {
    return Call(Where.Acc, BodyStyle::Plain, ReadBalanceRequest(nick), context,
                [done](const WebResult& r) { done(r.Ok ? ParseBalance(r.Body) : std::nullopt); });
}

WebCall WebServices::Photo(const std::string& nick, QObject* context, Done<std::optional<QImage>> done) {
    // The nick is percent-encoded as raw bytes and placed after Where.Avatar, then ".jpg" is
    // added.
    const QUrl url = AddressUrl(
        Where.Avatar +
        QString::fromLatin1(QUrl::toPercentEncoding(QByteArray(nick.data(), static_cast<qsizetype>(nick.size())))) +
        QStringLiteral(".jpg"));
    return Web.Get(
        url, context,
        [done](const WebResult& r) {
            if (!r.Ok) return done(std::nullopt);
            QByteArray bytes(r.Body.data(), static_cast<qsizetype>(r.Body.size()));
            QBuffer buffer(&bytes);
            QImageReader reader(&buffer, "jpeg");
            // QImageReader::size reads only the header, so a picture with no readable size or
            // claiming more than MaxPhotoSide on either side is refused before decoding.
            const QSize size = reader.size();
            if (!size.isValid() || size.width() > MaxPhotoSide || size.height() > MaxPhotoSide)
                return done(std::nullopt);
            QImage image = reader.read();
            if (image.isNull()) return done(std::nullopt);
            done(std::move(image));
        },
        MaxPictureBytes);
}

WebCall WebServices::UploadPhoto(const std::string& nick, const QByteArray& jpeg, QObject* context, Done<bool> done) {
    QUrl url = AddressUrl(Where.PhotoUpload);
    QUrlQuery query;
    // fromLatin1 maps each byte to one character, so every byte of the nick becomes one character
    // of the query value.
    query.addQueryItem(QStringLiteral("nick"), QString::fromLatin1(nick.data(), static_cast<qsizetype>(nick.size())));
    url.setQuery(query);
    // The JPEG bytes are the body with content type image/jpeg; success is an "ok" in the head.
    return Web.PostBytes(url, jpeg, QByteArrayLiteral("image/jpeg"), context,
                         [done](const WebResult& r) { done(HasMarker(View(r), "ok")); });
}

WebCall WebServices::ReadAccountRecord(const std::string& nick, const std::string& pw, QObject* context,
                                       Done<std::optional<TVokGame>> done) {
    return Call(Where.Acc, BodyStyle::List, ReadAccountRecordRequest(nick, pw), context,
                [done](const WebResult& r) { done(r.Ok ? ParseAccountRecord(r.Body) : std::nullopt); });
}

WebCall WebServices::SaveAccountRecord(const std::string& nick, const std::string& pw, const TVokGame& game,
                                       QObject* context, Done<bool> done) {
    return Call(Where.Acc, BodyStyle::Plain, SaveAccountRecordRequest(nick, pw, game), context,
                [done](const WebResult& r) { done(HasMarker(View(r), "ok")); });
}

WebCall WebServices::RatingPlace(double rating, QObject* context, Done<int> done) {
    return Call(Where.Acc, BodyStyle::Plain, RatingPlaceRequest(rating), context,
                [done](const WebResult& r) { done(Counter(View(r)).value_or(-1)); });
}

WebCall WebServices::AccountTopTen(QObject* context, Done<std::optional<std::vector<TVokTop10>>> done) {
    return Call(Where.Acc, BodyStyle::List, AccountTopTenRequest(), context, [done](const WebResult& r) {
        // Here "no" means no list, so the caller gets none, unlike OwnPlace, where "no" gives an
        // empty list.
        if (!r.Ok || HasMarker(r.Body, "no")) return done(std::nullopt);
        done(ParseTopTen(r.Body));
    });
}

WebCall WebServices::WorldList(int gid, QObject* context, Done<std::optional<std::vector<TVokRecord>>> done) {
    return Call(
        Where.World, BodyStyle::List, WorldListRequest(gid), context,
        [done](const WebResult& r) {
            // As with the top ten, a failed call or a "no" head gives none; otherwise the records
            // are parsed.
            if (!r.Ok || HasMarker(r.Body, "no")) return done(std::nullopt);
            done(ParseWorldList(r.Body));
        },
        true);
}

WebCall WebServices::WorldGamesCount(int gid, QObject* context, Done<int> done) {
    return Call(Where.World, BodyStyle::List, WorldGamesCountRequest(gid), context,
                [done](const WebResult& r) { done(Counter(View(r)).value_or(-1)); });
}

WebCall WebServices::OwnPlace(int gid, const std::string& nick, const std::string& city, QObject* context,
                              Done<std::optional<std::vector<TVokRecord>>> done) {
    return Call(
        Where.World, BodyStyle::List, OwnPlaceRequest(gid, nick, city), context,
        [done](const WebResult& r) {
            if (!r.Ok) return done(std::nullopt);
            // "no": the nick has no entry in that list, which is an answer.
            if (HasMarker(r.Body, "no")) return done(std::vector<TVokRecord>{});
            done(ParseWorldList(r.Body));
        },
        true);
}

WebCall WebServices::SendWorldResult(const WorldResult& result, QObject* context, Done<int> done) {
    // The reply's counter is passed on, or -1 when there is none.
    return Call(Where.World, BodyStyle::Plain, SendWorldResultRequest(result), context,
                [done](const WebResult& r) { done(Counter(View(r)).value_or(-1)); });
}

WebCall WebServices::Installation(int gid, bool firstReport, QObject* context, Done<bool> done) {
    // Statistics calls succeed only when StatusOk finds "ok" after the last "$"; failed calls read
    // as empty and give false.
    return Call(Where.Stat, BodyStyle::Plain, InstallationRequest(gid, firstReport), context,
                [done](const WebResult& r) { done(StatusOk(View(r))); });
}

WebCall WebServices::Like(int gid, const std::string& nick, QObject* context, Done<bool> done) {
    return Call(Where.Stat, BodyStyle::Plain, LikeRequest(gid, nick), context,
                [done](const WebResult& r) { done(StatusOk(View(r))); });
}

WebCall WebServices::GameStatisticsReport(int gid, const std::array<int, 13>& fields, QObject* context,
                                          Done<bool> done) {
    return Call(Where.Stat, BodyStyle::Plain, GameStatisticsRequest(gid, fields), context,
                [done](const WebResult& r) { done(StatusOk(View(r))); });
}

WebCall WebServices::ReadStatistics(int gid, QObject* context, Done<std::optional<TVokStat>> done) {
    return Call(
        Where.Stat, BodyStyle::List, ReadStatisticsRequest(gid), context,
        [done](const WebResult& r) { done(r.Ok ? ParseStatistics(r.Body) : std::nullopt); }, true);
}

WebCall WebServices::ReadDirectory(QObject* context, Done<bool> done) {
    // this is captured, so the callback must not outlive this object. Where is updated before done
    // runs, so done sees the new addresses, and an empty done is skipped.
    return Web.Get(AddressUrl(Where.Directory), context, [this, done](const WebResult& r) {
        if (r.Ok) ApplyDirectory(r.Body, Where);
        if (done) done(r.Ok);
    });
}

}  // namespace rovan::web
