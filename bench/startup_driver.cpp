#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

// Starts a floor program and the programs to compare with it, one run of
// each per round, round after round, so that a change in the machine's load
// reaches all of them alike. For each program it prints the median time from
// process start to the end of its main window's first paint, and the median
// and spread (the middle half, and the extremes) of its per-round ratio to
// the floor's time in the same round.
namespace {

long long monotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Milliseconds to the end of the first paint; negative when the program failed.
double startMs(const QString& program)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const long long start = monotonicNs();
    process.start(program, {});
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return -1;
    const QByteArray out = process.readAllStandardOutput();
    const qsizetype at = out.indexOf("shown ");
    if (at < 0)
        return -1;
    const long long shown = out.mid(at + 6).trimmed().toLongLong();
    return double(shown - start) / 1e6;
}

// The value at a fraction of the sorted values, interpolated.
double quantile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const double pos = fraction * double(values.size() - 1);
    const auto below = static_cast<std::size_t>(pos);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (pos - double(below));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3 || args[1].toInt() < 1) {
        std::fprintf(stderr, "usage: startup_driver ROUNDS FLOOR [PROGRAM...]\n");
        return 2;
    }
    const int rounds = args[1].toInt();
    const QStringList programs = args.mid(2);
    const auto count = static_cast<std::size_t>(programs.size());
    std::vector<std::vector<double>> times(count);
    std::vector<std::vector<double>> ratios(count);

    // One warm-up run of each fills the file cache before anything counts.
    for (const QString& program : programs) {
        if (startMs(program) < 0) {
            std::fprintf(stderr, "%s did not start cleanly\n", qPrintable(program));
            return 1;
        }
    }
    for (int round = 0; round < rounds; ++round) {
        // The order turns by one each round, so no program always runs first.
        std::vector<double> roundTimes(count);
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t i = (k + static_cast<std::size_t>(round)) % count;
            roundTimes[i] = startMs(programs[qsizetype(i)]);
            if (roundTimes[i] < 0) {
                std::fprintf(stderr, "%s did not start cleanly\n", qPrintable(programs[qsizetype(i)]));
                return 1;
            }
        }
        for (std::size_t i = 0; i < count; ++i) {
            times[i].push_back(roundTimes[i]);
            ratios[i].push_back(roundTimes[i] / roundTimes[0]);
        }
    }

    std::printf("%d rounds; ratio to %s in the same round: median [middle half] (extremes)\n", rounds,
        qPrintable(programs[0].section('/', -1)));
    for (std::size_t i = 0; i < count; ++i) {
        const std::vector<double>& r = ratios[i];
        std::printf("%-20s %7.1f ms   x%.3f [%.3f..%.3f] (%.3f..%.3f)\n",
            qPrintable(programs[qsizetype(i)].section('/', -1)), quantile(times[i], 0.5), quantile(r, 0.5),
            quantile(r, 0.25), quantile(r, 0.75), quantile(r, 0.0), quantile(r, 1.0));
    }
    return 0;
}
