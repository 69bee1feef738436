/*
 * Checks slm's float text, JSON text and assignment code in-process, without starting the tool.
 * Each _data slot fills a table, and the slot named after it runs once for each row. Round trips
 * are judged by bit patterns or by the model's stored bytes, so a zero that loses its sign counts
 * as a failure. Failures are expected to arrive as slm::Error, and their text is compared.
 */
#include "modelfixtures.h"
#include "slmassign.h"
#include "slmformat.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <random>
#include <stdexcept>

namespace {

// The length of the shortest "%g" text that reads back, at any precision.
std::size_t shortestPrintfLength(float value)
{
    std::size_t shortest = 64;
    // The loop does not stop at the first precision that reads back, because a higher one can give
    // a shorter text: 100 is "1e+02" at precision 1 but "100" at precision 3. Nine digits are
    // enough for any finite float.
    for (int precision = 1; precision <= 9; ++precision) {
        char buffer[64];
        const int length = std::snprintf(buffer, sizeof buffer, "%.*g", precision, double(value));
        if (std::strtof(buffer, nullptr) == value)
            shortest = std::min(shortest, std::size_t(length));
    }
    return shortest;
}

} // namespace

Q_DECLARE_METATYPE(std::function<void()>)

class TestSlmFormat : public QObject
{
    Q_OBJECT

private slots:
    void failuresNameTheFile_data();
    void failuresNameTheFile();
    void floatTextIsShortestAndExact();
    void jsonTextRoundTrip_data();
    void jsonTextRoundTrip();
    void jsonZeroKeepsItsSign_data();
    void jsonZeroKeepsItsSign();
    void manyTargetsAreCheckedForOverlapQuickly();
};

void TestSlmFormat::failuresNameTheFile_data()
{
    QTest::addColumn<std::function<void()>>("failure");
    QTest::addColumn<QString>("message");
    QTest::newRow("error") << std::function<void()>([] { throw slm::Error("cannot read"); })
                           << "in.slm: cannot read";
    QTest::newRow("out of memory") << std::function<void()>([] { throw std::bad_alloc(); })
                                   << "in.slm: out of memory";
    QTest::newRow("other exception") << std::function<void()>([] { throw std::logic_error("odd"); })
                                     << "in.slm: unexpected failure: odd";
    QTest::newRow("no exception class")
        << std::function<void()>([] { throw 3; }) << "in.slm: unexpected failure";
}

void TestSlmFormat::failuresNameTheFile()
{
    QFETCH(std::function<void()>, failure);
    QFETCH(QString, message);
    QString caught;
    try {
        try {
            failure();
        } catch (...) {
            // Runs inside the handler, while the exception is still current. If it returned
            // instead of throwing, caught would stay empty and the comparison would fail.
            slm::RethrowNaming("in.slm");
        }
    } catch (const slm::Error& e) {
        caught = QString::fromUtf8(e.what());
    }
    QCOMPARE(caught, message);
}

void TestSlmFormat::floatTextIsShortestAndExact()
{
    std::mt19937 rng(20240611);
    for (int i = 0; i < 300000; ++i) {
        // The first 4096 rounds walk the top twelve bits, which hold the sign, the exponent and
        // three mantissa bits: i = 0x3f8 gives 0x3f800000, which is 1. Zeros, denormals and
        // infinities are met this way whatever the generator yields.
        const std::uint32_t bits = i < 4096 ? std::uint32_t(i) << 20 : std::uint32_t(rng());
        const float value = std::bit_cast<float>(bits);
        const std::string text = slm::ExactFloatText(value);
        if (std::isnan(value)) {
            // One text stands for every NaN, so there are no bits to compare after reading it
            // back.
            QCOMPARE(text, std::string("nan"));
            continue;
        }
        float back = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
        if (std::isinf(value)) {
            QCOMPARE(text, std::string(value < 0 ? "-inf" : "inf"));
            continue;
        }
        QVERIFY2(result.ec == std::errc() && result.ptr == text.data() + text.size(), text.c_str());
        // Compares bits, since -0 and 0 are equal as values.
        QVERIFY2(std::bit_cast<std::uint32_t>(back) == bits, text.c_str());
        QVERIFY2(text.size() <= shortestPrintfLength(value), text.c_str());
    }
}

void TestSlmFormat::jsonTextRoundTrip_data()
{
    QTest::addColumn<int>("engines");
    for (int engines = 1; engines <= 6; ++engines)
        QTest::addRow("%d engines", engines) << engines;
}

// Many models through the JSON text and back, to the same bytes.
void TestSlmFormat::jsonTextRoundTrip()
{
    QFETCH(int, engines);
    for (unsigned seed = 0; seed < 40; ++seed) {
        CAircraftModel model;
        // The factor 31 exceeds the six engine counts, so no two pairs of seed and count share a
        // fill seed.
        fixtures::FillArbitrary(model, seed * 31u + unsigned(engines), engines, fixtures::Bits::Textual);
        const std::string text = slm::JsonText(slm::ToJson(model));
        CAircraftModel rebuilt;
        slm::FromJson(slm::ParseJson(text), rebuilt);
        QVERIFY2(fixtures::StoreModel(rebuilt) == fixtures::StoreModel(model), text.c_str());
    }
}

void TestSlmFormat::jsonZeroKeepsItsSign_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("negative");
    // With neither fraction nor exponent this looks like an integer, which has no negative zero,
    // so the sign is easily lost here.
    QTest::newRow("-0") << QByteArray("-0") << true;
    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("-0.0") << QByteArray("-0.0") << true;
    QTest::newRow("-0e5") << QByteArray("-0e5") << true;
    QTest::newRow("-1") << QByteArray("-1") << true;
}

// A float member and a table cell keep the sign the text gives a zero.
void TestSlmFormat::jsonZeroKeepsItsSign()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, negative);
    const std::string text = "{\"wingSpan\": " + json.toStdString() + ", \"cd0\": [[0, 0, 0], [0, "
        + json.toStdString() + ", 0], [0, 0, 0]]}";
    CAircraftModel model;
    slm::FromJson(slm::ParseJson(text), model);
    QCOMPARE(std::signbit(model.wingSpan.GetValue()), negative);
    QCOMPARE(std::signbit(model.cd0.GetCell(1, 1)), negative);
    QCOMPARE(std::signbit(model.cd0.GetCell(0, 1)), false);
    // An integer member takes -0 as plain 0.
    CAircraftModel counted;
    slm::FromJson(slm::ParseJson("{\"engineType\": -0}"), counted);
    QCOMPARE(counted.engineType.GetValue(), 0);
}

// 100 000 distinct targets: pairwise, 5e9 comparisons; by lookup, a moment.
// The last one repeats an early cell and must still be found, naming the
// first assignment it overlaps.
void TestSlmFormat::manyTargetsAreCheckedForOverlapQuickly()
{
    std::vector<slm::Assignment> assignments;
    const int n = 100000;
    assignments.reserve(std::size_t(n) + 1);
    for (int i = 0; i < n; ++i)
        assignments.push_back(
            slm::ParseAssignment("cd0[" + std::to_string(3 + i / 3) + "][" + std::to_string(i % 3) + "]=1"));
    // Row numbers start at 3, past the three rows of cd0, so the overlap must be reported before
    // any complaint about range. Row 5 comes from i = 6 to 8, and cd0[5][0] is the first of them.
    assignments.push_back(slm::ParseAssignment("cd0[5]=[1,2,3]"));
    // Started after the parsing, so only ApplyAssignments is timed.
    QElapsedTimer timer;
    timer.start();
    QString message;
    CAircraftModel model;
    try {
        slm::ApplyAssignments(assignments, model);
    } catch (const slm::Error& e) {
        message = QString::fromUtf8(e.what());
    }
    QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed()) + " ms"));
    QCOMPARE(message, QString(R"("cd0[5]=[1,2,3]": cd0[5] is assigned before, by "cd0[5][0]=1")"));
}

QTEST_APPLESS_MAIN(TestSlmFormat)
#include "tst_slmformat.moc"
