#include "web/calls.h"

#include "web/service.h"

#include <QFile>
#include <QRegularExpression>

namespace rovan::services {

namespace {

// The address the caller used to reach us, when it is a plain host[:port];
// anything else (a forged Host header with "#" or "=") is not echoed.
QByteArray BaseAddress(const Service& service, const Request& request) {
    static const QRegularExpression plainHost(
        QStringLiteral("^[A-Za-z0-9.\\-]{1,200}(:[0-9]{1,5})?$|^\\[[0-9a-fA-F:.]{2,60}\\](:[0-9]{1,5})?$"));
    QByteArray host = request.Host;
    if (!plainHost.match(QString::fromLatin1(host)).hasMatch())
        host = "127.0.0.1:" + QByteArray::number(service.Port());
    return (service.Options().TlsCert.isEmpty() ? "http://" : "https://") + host;
}

}  // namespace

void RegisterDirectoryCalls(Service& service) {
    // The directory: where the world, statistics and accounts services live.
    // A key's value runs from after its "=" to the next "#".
    service.AddGet("/directory.txt", [&service](const Request& request) {
        Reply reply;
        reply.ContentType = "text/plain; charset=utf-8";
        if (!service.Options().DirectoryFile.isEmpty()) {
            QFile file(service.Options().DirectoryFile);
            if (!file.open(QIODevice::ReadOnly)) return Reply::Refuse(503, "directory unavailable");
            reply.Body = file.read(64 * 1024);
            return reply;
        }
        const QByteArray base = BaseAddress(service, request);
        reply.Body = "WTGamesPatt=" + base + "/world#\r\nStatPath=" + base + "/stat#\r\nAccPath=" + base + "/acc#\r\n";
        return reply;
    });
    // The caller's public address, as this service sees it.
    service.AddGet("/get_ip.php", [](const Request& request) {
        Reply reply;
        reply.ContentType = "text/plain; charset=utf-8";
        reply.Body = request.Client;
        return reply;
    });
}

}  // namespace rovan::services
