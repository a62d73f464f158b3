#pragma once

// The calls of the tournament's table service on the program's one web
// client. Each returns at once; its answer arrives on the user-interface
// thread unless `context` went first. A failed transport gives the call's
// failure value.

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "net/server/table_records.h"
#include "web/web_client.h"

namespace rovan::server {

class TableService {
public:
    TableService(web::WebClient& client, QString address) : Client(client), Address(std::move(address)) {}

    void SetAddress(const QString& address) { Address = address; }
    const QString& CurrentAddress() const { return Address; }

    template <typename T>
    using Done = std::function<void(const T&)>;

    // The table list (read time-out of the long reads); none on failure.
    web::WebCall ReadTables(QObject* context, Done<std::optional<TableList>> done);
    web::WebCall ReadServerInfo(QObject* context, Done<std::optional<ServerInfo>> done);
    web::WebCall ReadSeat(int seat, int table, QObject* context, Done<TVokClient> done);
    web::WebCall RegisterSeat(int form, int seat, int table, int code, const TVokClient& record, QObject* context,
                              Done<int> done);
    web::WebCall ReadStanding(const std::string& nick, QObject* context, Done<Standing> done);
    web::WebCall ReadPlace(char category, int value, QObject* context, Done<int> done);  // -1 on failure
    web::WebCall ReadTopTen(char category, QObject* context, Done<std::optional<std::vector<TopTenEntry>>> done);

private:
    web::WebCall Post(web::BodyStyle style, const web::KeyValues& pairs, QObject* context,
                      std::function<void(const web::WebResult&)> done);

    web::WebClient& Client;
    QString Address;
};

}  // namespace rovan::server
