/*
 * Wraps each call of the table service in the same way: it builds the call's key list with the
 * request functions, posts it to the stored address through the shared web client, and reads the
 * reply in the completion callback into the call's record. A failed transport ends differently per
 * call. The table list and the top ten give no value. The seat, standing and server-info reads
 * parse an empty reply instead. Registration gives 1, and the place gives -1.
 */
#include "net/server/table_service.h"

#include <QUrl>

namespace rovan::server {

namespace {

// A failed result becomes an empty view, so each parser takes its own failure path: for example,
// ParseSeat gives the empty record and Counter gives no value.
std::string_view View(const web::WebResult& r) { return r.Ok ? std::string_view(r.Body) : std::string_view(); }

}  // namespace

web::WebCall TableService::Post(web::BodyStyle style, const web::KeyValues& pairs, QObject* context,
                                std::function<void(const web::WebResult&)> done) {
    // The address is read when each call is posted, so SetAddress changes only the calls that
    // start after it.
    return Client.Post(QUrl(Address), style, pairs, context, std::move(done));
}

web::WebCall TableService::ReadTables(QObject* context, Done<std::optional<TableList>> done) {
    // The long time-out is set on the shared client before posting; nothing in this file sets it
    // back for later calls.
    Client.SetReadTimeout(web::LongReadTimeoutMs);
    return Post(web::BodyStyle::List, ReadTablesRequest(), context, [done](const web::WebResult& r) {
        // Returning here keeps a failed body away from ParseTables, so the caller can tell a
        // failure from a list of default tables.
        if (!r.Ok) return done(std::nullopt);
        done(ParseTables(r.Body));
    });
}

web::WebCall TableService::ReadServerInfo(QObject* context, Done<std::optional<ServerInfo>> done) {
    return Post(web::BodyStyle::List, ServerInfoRequest(), context,
                [done](const web::WebResult& r) { done(ParseServerInfo(View(r))); });
}

web::WebCall TableService::ReadSeat(int seat, int table, QObject* context, Done<TVokClient> done) {
    return Post(web::BodyStyle::List, ReadSeatRequest(seat, table), context,
                [done](const web::WebResult& r) { done(ParseSeat(View(r))); });
}

web::WebCall TableService::RegisterSeat(int form, int seat, int table, int code, const TVokClient& record,
                                        QObject* context, Done<int> done) {
    // A transport failure gives 1, the same value as a reply that holds neither "ok" nor "is".
    return Post(web::BodyStyle::Plain, RegisterSeatRequest(form, seat, table, code, record), context,
                [done](const web::WebResult& r) { done(r.Ok ? RegisterSeatResult(r.Body) : 1); });
}

web::WebCall TableService::ReadStanding(const std::string& nick, QObject* context, Done<Standing> done) {
    return Post(web::BodyStyle::Plain, ReadStandingRequest(nick), context,
                [done](const web::WebResult& r) { done(ParseStanding(View(r))); });
}

web::WebCall TableService::ReadPlace(char category, int value, QObject* context, Done<int> done) {
    return Post(web::BodyStyle::Plain, ReadPlaceRequest(category, value), context,
                [done](const web::WebResult& r) { done(web::Counter(View(r)).value_or(-1)); });
}

web::WebCall TableService::ReadTopTen(char category, QObject* context,
                                      Done<std::optional<std::vector<TopTenEntry>>> done) {
    Client.SetReadTimeout(web::LongReadTimeoutMs);
    return Post(web::BodyStyle::List, ReadTopTenRequest(category), context, [done](const web::WebResult& r) {
        // As with the table list, a failure gives no value rather than an empty top ten.
        if (!r.Ok) return done(std::nullopt);
        done(ParseTopTen(r.Body));
    });
}

}  // namespace rovan::server
