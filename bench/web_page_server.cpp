// A recording of N samples served by the recording's page, for bench/web_page.py's opening figure:
// a slow sine with a little noise, one sample per 100 ms, as the recorder would have kept it.
//
//     kalintor_bench_web_page_server N PORT
#include "web_bench_page.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdio>
#include <random>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: kalintor_bench_web_page_server SAMPLES PORT\n");
        return 1;
    }
    const auto count = arguments[1].toUInt();
    kal::store::SampleStore samples(count);
    kal::store::SampleMarks marks;
    std::mt19937 random(1);
    std::normal_distribution<double> noise(0, 0.001);
    for (std::uint32_t i = 0; i < count; ++i) {
        const double seconds = i * 0.1;
        samples.append({seconds / kal::store::SecondsPerDay, 1.2 + 0.05 * std::sin(seconds / 3600) + noise(random)});
    }
    marks.mark(1, kal::store::SampleMark::None);

    kal::bench::BenchPage page;
    if (!page.serve(samples, marks, static_cast<quint16>(arguments[2].toUInt())))
        return 1;
    std::printf("%s\n", page.server.pageAddress().toUtf8().constData());
    std::fflush(stdout);
    return QCoreApplication::exec();
}
