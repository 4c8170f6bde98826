#include "web/web_server.h"

#include "web/download.h"
#include "web/listening.h"
#include "web/live_clients.h"
#include "web/live_recording.h"
#include "web/page_access.h"
#include "web/series.h"
#include "web/state_json.h"
#include "web/wording.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>
#include <QWebSocket>

namespace kal::web {

namespace {

constexpr int DefaultPoints = 1000;
constexpr int RecordingPushMs = 250;

struct PageFile {
    const char *path;
    const char *resource;
    const char *type;
};

// The page's own files, the only ones served: no path names a file of the computer.
constexpr PageFile pageFiles[] = {
    {"/", ":/web/index.html", "text/html; charset=utf-8"},
    {"/page.js", ":/web/page.js", "text/javascript; charset=utf-8"},
    {"/page.css", ":/web/page.css", "text/css; charset=utf-8"},
    {"/uplot.iife.min.js", ":/web/uplot.iife.min.js", "text/javascript; charset=utf-8"},
    {"/uplot.min.css", ":/web/uplot.min.css", "text/css; charset=utf-8"},
};

// What every answer carries: the page runs only its own scripts and styles, and nothing is guessed
// from the bytes or shown inside another site.
const HttpHeaders guardHeaders{
    {"Content-Security-Policy", "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' data:; "
                                "connect-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'"},
    {"X-Content-Type-Options", "nosniff"},
    {"Referrer-Policy", "no-referrer"},
    {"X-Frame-Options", "DENY"},
};

HttpResponse answerWith(int status, const QByteArray &type, const QByteArray &body, bool live = true)
{
    HttpResponse response;
    response.status = status;
    response.headers = guardHeaders;
    response.addHeader("Content-Type", type);
    // The live parts change from one moment to the next; the page's files only with the program.
    response.addHeader("Cache-Control", live ? "no-store" : "no-cache");
    response.body = body;
    return response;
}

HttpResponse jsonAnswer(const QJsonObject &json, int status = 200)
{
    return answerWith(status, "application/json", QJsonDocument(json).toJson(QJsonDocument::Compact));
}

HttpResponse errorAnswer(int status, const QString &why)
{
    return jsonAnswer(QJsonObject{{QLatin1String("error"), why}}, status);
}

QByteArray compact(const QJsonObject &json)
{
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

QJsonObject typed(const char *type, QJsonObject json)
{
    json.insert(QLatin1String("type"), QLatin1String(type));
    return json;
}

// ?lang= where it names one of ours, else the browser's Accept-Language.
const Wording &wordingFor(const HttpRequest &request)
{
    const auto asked = text::languageFromCode(QUrlQuery(request.url).queryItemValue(QStringLiteral("lang")));
    return wordingOf(asked ? *asked : languageOfBrowser(request.header("Accept-Language")));
}

std::optional<double> numberParameter(const QUrlQuery &query, const QString &name, bool &valid)
{
    if (!query.hasQueryItem(name))
        return std::nullopt;
    bool ok = false;
    const double value = query.queryItemValue(name).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        valid = false;
    return value;
}

// "kalintor-20250203-140509.csv"; "-2" after the time for the second meter.
QByteArray downloadName(const LiveRecording &recording, int meter, bool csv)
{
    QByteArray name = "kalintor";
    if (recording.startTime().isValid())
        name += '-' + recording.startTime().toString(QStringLiteral("yyyyMMdd-HHmmss")).toLatin1();
    if (meter > 1)
        name += '-' + QByteArray::number(meter);
    return name + (csv ? ".csv" : ".mmt");
}

} // namespace

WebServer::WebServer(const LiveRecording &recording, const ServerLimits &limits, QObject *parent)
    : QObject(parent), recording_(recording), limits_(limits), series_(std::make_unique<SeriesIndex>(recording)),
      clients_(std::make_unique<LiveClients>(limits.maxQueuedBytes, limits.connections.idleMs))
{
    connect(&recording_, &LiveRecording::meterNoted, this, &WebServer::pushMeter);
    connect(&recording_, &LiveRecording::recordingNoted, this, &WebServer::pushRecording);
    connect(&recording_, &LiveRecording::metersNoted, this, &WebServer::pushState);
    connect(clients_.get(), &LiveClients::dropped, this, &WebServer::liveClientDropped);
    recordingPush_.setSingleShot(true);
    recordingPush_.setInterval(RecordingPushMs);
    connect(&recordingPush_, &QTimer::timeout, this, &WebServer::sendRecording);
}

WebServer::~WebServer()
{
    close();
}

QString WebServer::listen(const WebAddress &address, const QString &key)
{
    close();
    auto guard = std::make_unique<ConnectionGuard>(limits_.connections);
    if (!guard->listen(address.address, address.port))
        return listenFailureText(*guard, address);
    address_ = address;
    address_.port = guard->serverPort();
    key_ = address.isLoopback() ? QString() : key.isEmpty() ? randomKey() : key;
    front_ = std::make_unique<HttpFront>([this](const HttpRequest &request) { return answer(request); },
                                         [this](const HttpRequest &request) { return admitWebSocket(request); });
    connect(front_.get(), &HttpFront::webSocketOpened, this, &WebServer::openWebSocket);
    guard_ = guard.release();
    front_->serve(guard_);
    return {};
}

void WebServer::close()
{
    clients_->closeAll();
    front_.reset();
    guard_ = nullptr;
}

bool WebServer::isListening() const
{
    return guard_ && guard_->isListening();
}

quint16 WebServer::port() const
{
    return isListening() ? address_.port : 0;
}

QString WebServer::pageAddress() const
{
    if (!isListening())
        return {};
    QString address = QStringLiteral("http://%1:%2/").arg(shownHost(address_.address)).arg(address_.port);
    if (!key_.isEmpty())
        address += QStringLiteral("?key=") + key_;
    return address;
}

int WebServer::liveClientCount() const
{
    return clients_->count();
}

int WebServer::openConnections() const
{
    return guard_ ? guard_->openConnections() : 0;
}

std::optional<HttpResponse> WebServer::refusal(const HttpRequest &request) const
{
    const Access access = accessOf(request, address_, key_);
    if (access == Access::Allowed)
        return std::nullopt;
    return errorAnswer(403, access == Access::WrongHost
                                ? QStringLiteral("this page is reached by this computer's own address only")
                                : QStringLiteral("the page's key is missing or wrong"));
}

bool WebServer::admitWebSocket(const HttpRequest &request) const
{
    return request.method == "GET" && request.url.path() == QLatin1String("/live")
           && accessOf(request, address_, key_) == Access::Allowed && isSameOrigin(request);
}

HttpResponse WebServer::answer(const HttpRequest &request)
{
    if (request.method != "GET") {
        HttpResponse refused = errorAnswer(405, QStringLiteral("only GET is served"));
        refused.addHeader("Allow", "GET");
        return refused;
    }
    if (auto refused = refusal(request))
        return *refused;
    if (request.asksWebSocket())
        return errorAnswer(403, QStringLiteral("a WebSocket from another site"));

    const QString path = request.url.path(QUrl::FullyEncoded);
    const QUrlQuery query(request.url);
    for (const PageFile &file : pageFiles) {
        if (path == QLatin1String(file.path)) {
            QFile resource(QString::fromLatin1(file.resource));
            resource.open(QIODevice::ReadOnly);
            HttpResponse response = answerWith(200, file.type, resource.readAll(), false);
            if (!key_.isEmpty() && query.hasQueryItem(QStringLiteral("key")))
                response.addHeader("Set-Cookie", keyCookie(key_));
            return response;
        }
    }
    if (path == QLatin1String("/api/state"))
        return jsonAnswer(stateJson(recording_, wordingFor(request)));
    if (path == QLatin1String("/api/words")) {
        const Wording &wording = wordingFor(request);
        return jsonAnswer({{QLatin1String("language"), wording.code()},
                           {QLatin1String("decimalSign"), QString(wording.decimalSign())},
                           {QLatin1String("words"), wording.pageWords()}});
    }
    if (path == QLatin1String("/api/series")) {
        bool valid = true;
        const auto from = numberParameter(query, QStringLiteral("from"), valid);
        const auto to = numberParameter(query, QStringLiteral("to"), valid);
        const auto points = numberParameter(query, QStringLiteral("points"), valid);
        if (!valid || (points && (*points < 1 || *points > SeriesIndex::MaxPoints)))
            return errorAnswer(
                400,
                QStringLiteral("from and to are seconds, points a number from 1 to %1").arg(SeriesIndex::MaxPoints));
        return answerWith(200, "application/json",
                          series_->seriesJson(from, to, points ? static_cast<int>(*points) : DefaultPoints));
    }
    if (path == QLatin1String("/download/recording.csv") || path == QLatin1String("/download/recording.mmt"))
        return download(request, path.endsWith(QLatin1String(".csv")));
    if (path == QLatin1String("/live"))
        return errorAnswer(426, QStringLiteral("the live feed is a WebSocket"));
    return errorAnswer(404, QStringLiteral("no such page"));
}

HttpResponse WebServer::download(const HttpRequest &request, bool csv) const
{
    const QString meterText = QUrlQuery(request.url).queryItemValue(QStringLiteral("meter"));
    bool ok = true;
    const int meter = meterText.isEmpty() ? 1 : meterText.toInt(&ok);
    if (!ok || meter < 1 || static_cast<std::size_t>(meter) > recording_.meterCount()
        || !recording_.meter(static_cast<std::size_t>(meter - 1)).samples)
        return errorAnswer(404, QStringLiteral("no such meter's samples"));
    HttpResponse response = answerWith(200, csv ? "text/csv; charset=utf-8" : "application/octet-stream", {});
    response.pieces = downloadPieces(recording_, static_cast<std::size_t>(meter - 1), csv);
    response.addHeader("Content-Disposition", "attachment; filename=\"" + downloadName(recording_, meter, csv) + '"');
    return response;
}

void WebServer::openWebSocket(QWebSocket *socket)
{
    const auto asked = text::languageFromCode(QUrlQuery(socket->requestUrl()).queryItemValue(QStringLiteral("lang")));
    const text::Language language = asked ? *asked : text::Language::English;
    clients_->add(socket, language, compact(typed("state", stateJson(recording_, wordingOf(language)))));
}

void WebServer::pushMeter(std::size_t k)
{
    clients_->send([&](text::Language language) {
        return compact(typed("meter", meterJson(recording_, k, wordingOf(language))));
    });
}

void WebServer::pushRecording()
{
    if (!recordingPush_.isActive())
        recordingPush_.start();
}

void WebServer::sendRecording()
{
    clients_->send([&](text::Language language) {
        return compact(typed("recording", recordingJson(recording_, wordingOf(language))));
    });
}

void WebServer::pushState()
{
    clients_->send(
        [&](text::Language language) { return compact(typed("state", stateJson(recording_, wordingOf(language)))); });
}

} // namespace kal::web
