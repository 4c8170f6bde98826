#include "unit/hid_meter.h"

#include "unit/cable.h"
#include "unit/display_frame.h"
#include "unit/frame.h"

#include <QVector>

#include <hidapi.h>

#include <cerrno>
#include <chrono>

namespace kal::unit {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int RetryMs = 1000;  // a missing cable or a silent meter is looked for again
constexpr int RequestMs = 400; // the family updates its display two to three times a second
constexpr int AnswerMs = 1000; // a request not answered in this time is not answered
constexpr int SliceMs = 100;   // the longest a read keeps the thread from a stop or a command
constexpr int SilentRequests = 2;
constexpr int ReportBufferSize = 65; // a report number and 64 bytes
// The CH9329 also offers keyboard and mouse interfaces (generic desktop page): never the meter's.
constexpr unsigned short GenericDesktopPage = 0x0001;

// hidapi's set-up, enumeration and opening keep global state; several meters take turns.
std::mutex &hidMutex()
{
    static std::mutex mutex;
    return mutex;
}

void initialiseHid()
{
    static std::once_flag once;
    std::call_once(once, [] { hid_init(); });
}

struct Candidate {
    CableKind kind;
    QByteArray path;
    QString serial;
};

QVector<Candidate> findCables(const QString &port)
{
    QVector<Candidate> found;
    for (const CableId &id : cableIds()) {
        hid_device_info *list = hid_enumerate(id.vendorId, id.productId);
        for (hid_device_info *info = list; info; info = info->next) {
            if (id.kind == CableKind::Ch9329 && info->usage_page == GenericDesktopPage)
                continue;
            Candidate candidate{id.kind, QByteArray(info->path),
                                info->serial_number ? QString::fromWCharArray(info->serial_number) : QString()};
            if (port.isEmpty() || port == QString::fromLocal8Bit(candidate.path)
                || (!candidate.serial.isEmpty() && port == candidate.serial))
                found.append(candidate);
        }
        hid_free_enumeration(list);
    }
    return found;
}

int elapsedMs(Clock::time_point since)
{
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

QString notFoundText(const QString &port)
{
    if (port.isEmpty())
        return QStringLiteral("Прибор UNI-T UT61E+ не найден: подключите его кабель USB.");
    return QStringLiteral("Прибор UNI-T UT61E+ не найден на порту %1.").arg(port);
}

QString accessDeniedText(const QString &path)
{
    return QStringLiteral("Нет доступа к прибору %1. Установите правило udev 70-kalintor-uni-t.rules "
                          "(его ставит пакет; иначе скопируйте его в /etc/udev/rules.d), "
                          "затем отключите кабель и подключите снова.")
        .arg(path);
}

} // namespace

struct HidMeter::Link {
    hid_device *device = nullptr;
    CableKind kind = CableKind::Cp2110;
    QString path;
    FrameReader reader;
    int droppedSeen = 0;

    bool write(const QByteArray &bytes) const
    {
        const QByteArray report = outputReport(kind, bytes);
        return hid_write(device, reinterpret_cast<const unsigned char *>(report.constData()), size_t(report.size()))
               >= 0;
    }
    void close()
    {
        if (device)
            hid_close(device);
        device = nullptr;
        reader.reset();
    }
};

HidMeter::HidMeter(QObject *parent) : QObject(parent) {}

HidMeter::~HidMeter()
{
    stop();
}

QString HidMeter::noAnswerText()
{
    return QStringLiteral("Прибор UNI-T UT61E+ не отвечает: включите прибор и его режим передачи.");
}

void HidMeter::start(const QString &port)
{
    stop();
    stopping_ = false;
    lastProblem_.clear();
    answered_ = false;
    thread_.reset(QThread::create([this, port] { run(port); }));
    thread_->setObjectName(QStringLiteral("kal-meter"));
    thread_->start();
}

void HidMeter::stop()
{
    if (!thread_)
        return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        commands_.clear();
    }
    wake_.notify_all();
    thread_->wait();
    thread_.reset();
}

void HidMeter::send(quint8 command)
{
    {
        const std::lock_guard lock(mutex_);
        commands_.push_back(command);
    }
    wake_.notify_all();
}

bool HidMeter::pause(int ms)
{
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_ || !commands_.empty(); });
    return !stopping_;
}

void HidMeter::announceProblem(const QString &message)
{
    if (answered_ || message == lastProblem_)
        return;
    lastProblem_ = message;
    emit notFound(message);
}

void HidMeter::run(QString port)
{
    {
        const std::lock_guard lock(hidMutex());
        initialiseHid();
    }
    Link link;
    while (true) {
        {
            const std::lock_guard lock(mutex_);
            if (stopping_)
                break;
        }
        if (connectCable(port, link)) {
            poll(link);
            link.close();
        }
        if (!pause(RetryMs)) {
            // A command queued while no meter answers is dropped: it would surprise on return.
            break;
        }
        const std::lock_guard lock(mutex_);
        commands_.clear();
    }
    link.close();
}

// Tries each cable found until one has a meter behind it that answers a display request.
bool HidMeter::connectCable(const QString &port, Link &link)
{
    QVector<Candidate> candidates;
    {
        const std::lock_guard lock(hidMutex());
        candidates = findCables(port);
    }
    if (candidates.isEmpty()) {
        announceProblem(notFoundText(port));
        return false;
    }
    QString denied;
    for (const Candidate &candidate : std::as_const(candidates)) {
        hid_device *device = nullptr;
        {
            const std::lock_guard lock(hidMutex());
            errno = 0;
            device = hid_open_path(candidate.path.constData());
            if (!device && (errno == EACCES || errno == EPERM))
                denied = QString::fromLocal8Bit(candidate.path);
        }
        if (!device)
            continue;
        link.device = device;
        link.kind = candidate.kind;
        link.path = QString::fromLocal8Bit(candidate.path);
        bool setUp = true;
        for (const QByteArray &report : setupReports(candidate.kind)) {
            setUp = setUp
                    && hid_send_feature_report(device, reinterpret_cast<const unsigned char *>(report.constData()),
                                               size_t(report.size()))
                           >= 0;
        }
        if (setUp && link.write(commandFrame(Command::ModelName)) && link.write(commandFrame(Command::ReadDisplay))) {
            const Clock::time_point asked = Clock::now();
            while (elapsedMs(asked) < AnswerMs) {
                const int answer = readAnswers(link);
                if (answer < 0)
                    break;
                if (answer > 0) {
                    answered_ = true;
                    emit connected(link.path);
                    return true;
                }
                const std::lock_guard lock(mutex_);
                if (stopping_)
                    break;
            }
        }
        link.close();
    }
    announceProblem(denied.isEmpty() ? noAnswerText() : accessDeniedText(denied));
    return false;
}

// Reads for one slice; what it completes is announced. 1 when the meter answered with a whole frame,
// 0 when nothing came, -1 when the cable is gone.
int HidMeter::readAnswers(Link &link)
{
    unsigned char buffer[ReportBufferSize];
    const int count = hid_read_timeout(link.device, buffer, sizeof buffer, SliceMs);
    if (count < 0)
        return -1;
    if (count == 0)
        return 0;
    const QByteArray bytes = reportBytes(QByteArray(reinterpret_cast<const char *>(buffer), count));
    const QVector<QByteArray> payloads = link.reader.feed(bytes);
    for (const QByteArray &payload : payloads) {
        if (std::optional<measure::Reading> shown = decodeDisplay(payload)) {
            shown->stampNs =
                std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
            emit reading(*shown);
        } else if (const QString name = modelNameOf(payload); !name.isEmpty()) {
            emit modelNamed(name);
        }
    }
    dropped_ += link.reader.droppedFrames() - link.droppedSeen;
    link.droppedSeen = link.reader.droppedFrames();
    // Any whole frame is the meter answering, a display with nothing to read on it included (dashes
    // while the rotary switch moves): only silence counts as gone.
    return payloads.isEmpty() ? 0 : 1;
}

// Asks for the display at the meter's pace, with the queued commands first, until the cable goes
// or the source stops. A meter that stops answering is announced once and asked again each second.
void HidMeter::poll(Link &link)
{
    int unanswered = 0;
    while (true) {
        std::deque<quint8> commands;
        {
            const std::lock_guard lock(mutex_);
            if (stopping_)
                return;
            commands.swap(commands_);
        }
        for (const quint8 command : commands) {
            if (!link.write(commandFrame(command))) {
                emit lost();
                return;
            }
        }
        if (!link.write(commandFrame(Command::ReadDisplay))) {
            emit lost();
            return;
        }
        const Clock::time_point asked = Clock::now();
        bool answered = false;
        while (!answered && elapsedMs(asked) < AnswerMs) {
            const int answer = readAnswers(link);
            if (answer < 0) {
                emit lost();
                return;
            }
            answered = answer > 0;
            const std::lock_guard lock(mutex_);
            if (stopping_)
                return;
        }
        if (answered) {
            if (unanswered >= SilentRequests)
                emit connected(link.path);
            unanswered = 0;
        } else if (++unanswered == SilentRequests) {
            emit lost();
        }
        if (const int rest = RequestMs - elapsedMs(asked); rest > 0 && !pause(rest))
            return;
    }
}

} // namespace kal::unit
