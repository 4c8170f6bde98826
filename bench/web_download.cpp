// What a download of a long recording from its page costs the recording: N samples kept, one more
// every 20 ms as a recording would take them, and the CSV or the measurement file fetched by curl, a
// process of its own as a browser would be. Prints the bytes, how long they took, and the longest
// pause between two of the recording's ticks while they went.
//
//     kalintor_bench_web_download N csv|mmt
#include "web_bench_page.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int TickMs = 20;

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3 || (arguments[2] != QLatin1String("csv") && arguments[2] != QLatin1String("mmt"))) {
        std::fprintf(stderr, "usage: kalintor_bench_web_download SAMPLES csv|mmt\n");
        return 1;
    }
    const auto count = arguments[1].toUInt();
    kal::store::SampleStore samples(count + 1'000'000);
    kal::store::SampleMarks marks;
    const auto append = [&] {
        const double seconds = samples.count() * 0.1;
        samples.append({seconds / kal::store::SecondsPerDay, 1.2 + 0.05 * std::sin(seconds / 3600)});
    };
    for (std::uint32_t i = 0; i < count; ++i)
        append();

    kal::bench::BenchPage page;
    if (!page.serve(samples, marks))
        return 1;

    std::vector<qint64> pauses;
    QElapsedTimer sinceTick;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        pauses.push_back(sinceTick.restart());
        append();
        page.live.noteSample(kal::store::SampleMark::None);
    });

    QProcess curl;
    curl.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(&curl, &QProcess::finished, &application, [&] {
        ticker.stop();
        const QList<QByteArray> figures = curl.readAllStandardOutput().split(' ');
        const double bytes = figures.value(0).toDouble();
        const double seconds = figures.value(1).toDouble();
        std::sort(pauses.begin(), pauses.end());
        const auto percentile = [&](double p) {
            return pauses.empty() ? 0 : pauses[static_cast<std::size_t>(p * static_cast<double>(pauses.size() - 1))];
        };
        std::printf("%u samples as %s: %.0f MB in %.2f s (%.0f MB/s); %zu ticks of %d ms, pause median %lld ms, "
                    "99th percentile %lld ms, longest %lld ms\n",
                    count, qPrintable(arguments[2]), bytes / 1e6, seconds, bytes / 1e6 / seconds, pauses.size(),
                    TickMs, percentile(0.5), percentile(0.99), percentile(1));
        QCoreApplication::exit(curl.exitCode());
    });
    ticker.start(TickMs);
    sinceTick.start();
    curl.start(QStringLiteral("curl"), {QStringLiteral("-sS"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                                        QStringLiteral("-w"), QStringLiteral("%{size_download} %{time_total}"),
                                        page.server.pageAddress() + QStringLiteral("download/recording.") + arguments[2]});
    return QCoreApplication::exec();
}
