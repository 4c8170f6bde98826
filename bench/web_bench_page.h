#pragma once
// The recording's page as the web benches serve it: one meter, "bench", in volts, a sample every
// 100 ms so far, on this computer.
#include "store/clock.h"
#include "web/live_recording.h"
#include "web/web_server.h"

#include <cstdio>

namespace kal::bench {

struct BenchPage {
    store::SteadyClock clock;
    web::LiveRecording live{clock};
    web::WebServer server{live};

    /// Shows `samples` (with `marks`), as many as are stored, and serves them on `port` (any when 0);
    /// false, with why on stderr, when it cannot listen.
    bool serve(const store::SampleStore &samples, const store::SampleMarks &marks, quint16 port = 0)
    {
        live.setMeters({QStringLiteral("bench")});
        live.keep(0, &samples, &marks, QStringLiteral("V"));
        live.noteStarted(QDateTime::currentDateTime(), samples.count() * 0.1 / store::SecondsPerDay);
        web::WebAddress address;
        address.port = port;
        if (const QString fault = server.listen(address); !fault.isEmpty()) {
            std::fprintf(stderr, "%s\n", fault.toUtf8().constData());
            return false;
        }
        return true;
    }
};

} // namespace kal::bench
