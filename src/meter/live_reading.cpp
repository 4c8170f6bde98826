#include "meter/live_reading.h"

#include "meter/indicator_rules.h"
#include "meter/reader_thread.h"
#include "meter/receive_window.h"
#include "meter/reply_parser.h"

#include <chrono>

namespace kal::meter {

using meter::ReplyKind;

LiveReading::LiveReading(QObject *parent) : QObject(parent) {}

LiveReading::~LiveReading()
{
    shutdown();
}

void LiveReading::start()
{
    reader_ = new meter::ReaderThread(
        this, [this] { parseStep(); }, this);
    // Named, so that a look at the process tells the meter's threads from the rest.
    reader_->setObjectName(QStringLiteral("kal-meter"));
    reader_->start(QThread::LowPriority);
    reader_->resume();
}

void LiveReading::shutdown()
{
    if (!reader_)
        return;
    reader_->suspend();
    reader_->stop();
}

void LiveReading::suspend()
{
    reader_->suspend();
}

void LiveReading::resume()
{
    reader_->resume();
}

void LiveReading::receive(const QByteArray &chunk)
{
    meter::appendToReceiveWindow(receiveWindow_, chunk.constData(), chunk.size());
    requestStep();
}

void LiveReading::requestStep()
{
    if (reader_)
        reader_->notifyChanged();
}

void LiveReading::parseStep()
{
    const meter::Reply reply = meter::parseReply(receiveWindow_);
    const qint64 now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    if (reply.kind == ReplyKind::Overload) {
        measure::Reading overload = last_;
        overload.overload = true;
        overload.stampNs = now;
        emit readingArrived(overload);
        return;
    }
    if (reply.kind == ReplyKind::NoLine)
        return;
    const auto quantity = meter::quantityOfReply(reply.unit, reply.alternating);
    if (quantity && (quantity->quantity != last_.quantity || quantity->flags != last_.flags)) {
        last_.quantity = quantity->quantity;
        last_.unit = quantity->unit;
        last_.exponent = quantity->exponent;
        last_.flags = quantity->flags;
        emit quantityChanged(last_);
    }
    // A field that does not convert changes the headings only; the next line is read as usual.
    if (reply.kind == ReplyKind::Unconvertible)
        return;
    currentValue_ = reply.value;
    last_.value = reply.value;
    last_.digits = QString(reply.field).replace(QLatin1Char(','), QLatin1Char('.')).toLatin1();
    last_.overload = false;
    last_.stampNs = now;
    emit readingArrived(last_);
}

} // namespace kal::meter
