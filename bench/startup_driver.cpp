#include "processstats.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

// Starts a floor program and the programs to compare with it, one run of
// each per round, round after round, so that a change in the machine's load
// reaches all of them alike. For each program it prints the median time from
// process start to the end of its main window's first paint, and the median
// and spread (the middle half, and the extremes) of its per-round ratio to
// the floor's time in the same round, and the median resident set at the
// end of the first paint beside the floor's. A "--" starts another group
// with a floor of its own, so that one run sets each start beside the floor
// that does its work, under the same load.
namespace {

struct Run
{
    double ms = -1; // to the end of the first paint; negative when the program failed
    double mainMs = -1; // to main, where the probe reports it
    double rssKb = 0; // the resident set at the end of the first paint
};

// The number after a word of the probe's output, or -1.
long long probeValue(const QByteArray& out, const char* pszWord)
{
    const QByteArray word = QByteArray(pszWord) + ' ';
    const qsizetype at = out.indexOf(word);
    if (at < 0)
        return -1;
    const qsizetype end = out.indexOf('\n', at);
    bool bOk = false;
    const long long value = out.mid(at + word.size(), end < 0 ? -1 : end - at - word.size()).toLongLong(&bOk);
    return bOk ? value : -1;
}

// A program and its arguments, as one command line.
Run start(const QString& command)
{
    QStringList args = QProcess::splitCommand(command);
    const QString program = args.takeFirst();
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const long long begin = MonotonicNs();
    process.start(program, args);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return {};
    const QByteArray out = process.readAllStandardOutput();
    const long long shown = probeValue(out, "shown");
    if (shown < 0)
        return {};
    const long long main = probeValue(out, "main");
    return { double(shown - begin) / 1e6, main < 0 ? -1.0 : double(main - begin) / 1e6,
        double(probeValue(out, "rss")) };
}

// A command line's name for the table: its program's file name and its arguments' file names.
QString shortName(const QString& command)
{
    QStringList parts = QProcess::splitCommand(command);
    for (QString& part : parts)
        part = part.section('/', -1);
    return parts.join(' ');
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
    if (args.size() < 3 || args[1].toInt() < 1 || args.mid(2).contains(QString()) || args[2] == "--"
        || args.last() == "--") {
        std::fprintf(stderr,
            "usage: startup_driver ROUNDS FLOOR [PROGRAM...] [-- FLOOR [PROGRAM...]]...\n"
            "  (each one a command line: \"startup_editor model.slm\"; each program is\n"
            "  compared with the first of its group)\n");
        return 2;
    }
    const int rounds = args[1].toInt();
    QStringList programs;
    // Each program's floor: the first of its group.
    std::vector<std::size_t> floorOf;
    bool bGroupStarts = true;
    for (const QString& arg : args.mid(2)) {
        if (arg == QLatin1String("--")) {
            bGroupStarts = true;
            continue;
        }
        floorOf.push_back(bGroupStarts ? std::size_t(programs.size()) : floorOf.back());
        programs.append(arg);
        bGroupStarts = false;
    }
    const auto count = static_cast<std::size_t>(programs.size());
    std::vector<std::vector<double>> times(count);
    std::vector<std::vector<double>> ratios(count);
    std::vector<std::vector<double>> rss(count);
    std::vector<std::vector<double>> toMain(count);

    // One warm-up run of each fills the file cache before anything counts.
    for (const QString& program : programs) {
        if (start(program).ms < 0) {
            std::fprintf(stderr, "%s did not start cleanly\n", qPrintable(program));
            return 1;
        }
    }
    for (int round = 0; round < rounds; ++round) {
        // The order turns by one each round, so no program always runs first.
        std::vector<double> roundTimes(count);
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t i = (k + static_cast<std::size_t>(round)) % count;
            const Run run = start(programs[qsizetype(i)]);
            roundTimes[i] = run.ms;
            rss[i].push_back(run.rssKb);
            toMain[i].push_back(run.mainMs);
            if (roundTimes[i] < 0) {
                std::fprintf(stderr, "%s did not start cleanly\n", qPrintable(programs[qsizetype(i)]));
                return 1;
            }
        }
        for (std::size_t i = 0; i < count; ++i) {
            times[i].push_back(roundTimes[i]);
            ratios[i].push_back(roundTimes[i] / roundTimes[floorOf[i]]);
        }
    }

    std::printf("%d rounds; median time to the end of the first paint (and of it, before main);\n"
                "ratio to the floor above it in the same round: median [middle half] (extremes);\n"
                "resident set at the end of the first paint, median, and its ratio to the floor's\n",
        rounds);
    for (std::size_t i = 0; i < count; ++i) {
        const std::vector<double>& r = ratios[i];
        if (i > 0 && floorOf[i] == i)
            std::printf("\n");
        const double floorRss = quantile(rss[floorOf[i]], 0.5);
        const double medianRss = quantile(rss[i], 0.5);
        const double medianToMain = quantile(toMain[i], 0.5);
        std::printf("%-28s %7.1f ms", qPrintable(shortName(programs[qsizetype(i)])), quantile(times[i], 0.5));
        // A probe that does not report a figure leaves its column empty.
        if (medianToMain >= 0)
            std::printf(" (%5.1f)", medianToMain);
        else
            std::printf("        ");
        std::printf("   x%.3f [%.3f..%.3f] (%.3f..%.3f)", quantile(r, 0.5), quantile(r, 0.25),
            quantile(r, 0.75), quantile(r, 0.0), quantile(r, 1.0));
        if (medianRss > 0 && floorRss > 0)
            std::printf("   %6.0f kB  x%.3f", medianRss, medianRss / floorRss);
        std::printf("\n");
    }
    return 0;
}
