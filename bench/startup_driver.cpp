#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

// Starts each program many times and prints the median time from process
// start to its main window's first paint.
namespace {

long long monotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

double medianStartMs(const QString& program, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const long long start = monotonicNs();
        process.start(program, {});
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            return -1;
        const QByteArray out = process.readAllStandardOutput();
        const qsizetype at = out.indexOf("shown ");
        if (at < 0)
            return -1;
        const long long shown = out.mid(at + 6).trimmed().toLongLong();
        times.push_back(double(shown - start) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: startup_driver RUNS PROGRAM...\n");
        return 2;
    }
    const int runs = args[1].toInt();
    for (qsizetype i = 2; i < args.size(); ++i) {
        const double ms = medianStartMs(args[i], runs);
        if (ms < 0) {
            std::fprintf(stderr, "%s did not start cleanly\n", qPrintable(args[i]));
            return 1;
        }
        std::printf("%-40s median of %d: %7.1f ms to the first paint\n", qPrintable(args[i].section('/', -1)),
            runs, ms);
    }
    return 0;
}
