#include "meter/live_reading.h"

#include "meter/indicator_rules.h"
#include "meter/reader_thread.h"
#include "meter/receive_window.h"
#include "meter/reply_parser.h"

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
    if (reply.kind == ReplyKind::Overload) {
        emit overloaded();
        return;
    }
    if (reply.kind == ReplyKind::NoLine)
        return;
    if (const auto heading = meter::quantityHeading(reply.unit, reply.alternating))
        emit headingChanged(*heading, *meter::meterCaption(reply.unit, reply.alternating));
    // A field that does not convert changes the headings only; the next line is read as usual.
    if (reply.kind == ReplyKind::Unconvertible)
        return;
    currentValue_ = reply.value;
    emit readingChanged(reply.value, reply.field);
}

} // namespace kal::meter
