#pragma once
// MeterFeed: the live feed's view of a meter the program reads, kept up to date by its signals.
#include "scpi/meter_state.h"
#include "sources/meter_source.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace kal::scpi {

/// Follows a MeterSource: the value is its currentValue() at each question, the heading the last one
/// it announced (empty before the first, so CONFigure? answers "NONE" until then), and an overload
/// lasts until the next reading. Give `[&feed] { return feed.state(); }` to ScpiServer.
class MeterFeed : public QObject {
    Q_OBJECT
public:
    /// Follows `meter` (not null) from now on; `model` is what *IDN? names ("demo").
    MeterFeed(const sources::MeterSource *meter, QString model, QObject *parent = nullptr);

    /// The meter now; a value of 0 once the meter is gone.
    MeterState state() const;

private:
    QPointer<const sources::MeterSource> meter_;
    QString model_;
    bool overloaded_ = false;
};

} // namespace kal::scpi
