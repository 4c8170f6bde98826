#pragma once
// Windows of one user that start and stop their recordings together. They meet on a local socket:
// the first window serves, the others connect, and when the serving window goes another one takes
// over. A start is one instant on the wall clock, a little ahead, that every window starts on; a stop
// is one as well, clear of the samples' ticks, so that every window keeps the same number of samples.
#include <QList>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;
class QTimer;

namespace kal::together {

class StartTogether : public QObject {
    Q_OBJECT
public:
    /// How far ahead a start is set, so that every window has it before it is due.
    static constexpr int LeadMs = 400;
    /// How far ahead a stop is set at the least: enough for the line to reach every window.
    static constexpr int StopLeadMs = 20;
    /// How far from any tick a stop falls, at most half an interval.
    static constexpr int StopClearanceMs = 100;

    /// The instant, from `nowMs` on, at which windows that started at `startMs` and sample every
    /// `intervalMs` stop: clear of their ticks, so that a window that hears of it a little later
    /// than another has not taken one more sample.
    static qint64 stopInstant(qint64 nowMs, qint64 startMs, int intervalMs);

    /// The socket of the user's windows; tests give one of their own.
    static QString defaultServerName();
    explicit StartTogether(const QString &serverName = defaultServerName(), QObject *parent = nullptr);
    ~StartTogether() override;

    /// Joins the group as `name` sampling every `intervalMs`, or leaves it.
    void setJoined(bool joined, const QString &name, int intervalMs);
    void setInterval(int intervalMs);
    bool isJoined() const { return joined_; }
    /// Whether this window is the one the others connect to.
    bool isServing() const { return server_ != nullptr; }
    /// The windows in the group, this one included, as the serving window knows them; 0 elsewhere.
    int memberCount() const { return static_cast<int>(members_.size()); }

    /// Asks every window of the group to start; refused() when their intervals differ.
    void requestStart();
    void requestStop();

signals:
    /// Start at this instant (milliseconds since the epoch, wall clock).
    void startAt(qint64 epochMs);
    /// Stop now: the group's stop instant has come.
    void stopped();
    /// The start was refused; the text says why.
    void refused(const QString &text);

private:
    struct Member {
        QLocalSocket *socket; ///< null for the serving window itself
        QString name;
        int intervalMs;
    };

    void connectOrServe();
    bool serve();
    void takeConnection();
    void readFromServer();
    void readFromMember(QLocalSocket *socket);
    /// What the serving window does with a line from a member (or from itself, `from` null).
    void handle(QLocalSocket *from, const QString &line);
    void start(QLocalSocket *from);
    /// What every window does with a line from the serving window.
    void apply(const QString &line);
    void broadcast(const QByteArray &line);
    void send(const QString &line);
    void leave();

    QString serverName_;
    QString name_;
    int intervalMs_ = 0;
    bool joined_ = false;
    QLocalServer *server_ = nullptr;
    QLocalSocket *socket_ = nullptr;
    QList<Member> members_;
    /// The group's last start, as every window heard it, so that a window taking over can place a stop.
    qint64 startEpochMs_ = 0;
    QTimer *stopTimer_;
};

} // namespace kal::together
