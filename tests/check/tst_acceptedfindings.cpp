/*
 * Tests the text that lists accepted findings and the sidecar file, named after the model plus
 * ".check", that stores it. One group feeds texts to ParseAcceptedFindings, which returns the
 * entries or throws std::invalid_argument, and reads formatted text back. The other goes through
 * the disk, each run in a temporary folder of its own: reading reports trouble in a field of its
 * result, while a failed write throws CFileException and must leave the old sidecar as it was. A
 * last test holds the rule explanations to a form.
 */
#include "acceptedfindings.h"
#include "aircraftmodel.h"
#include "modelfile.h"
#include "ruleexplanations.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The span borrows the array's memory and does not copy it, so the array must outlive every use of
// the span.
std::span<const std::uint8_t> bytesOf(const QByteArray& text)
{
    // The size travels along, so a NUL inside the text does not end it. The cast is needed because
    // braces refuse the narrowing from Qt's signed size.
    return { reinterpret_cast<const std::uint8_t*>(text.constData()), std::size_t(text.size()) };
}

// Gives one "RULE MEMBER" string per entry, in the order GetEntries has them, so comparing two
// lists also catches a changed order or a repeated entry.
QStringList entriesOf(const CAcceptedFindings& accepted)
{
    QStringList entries;
    for (const AcceptedFinding& entry : accepted.GetEntries())
        entries.append(QString::fromStdString(entry.rule) + ' ' + MemberName(entry.member));
    return entries;
}

// A file that cannot be opened gives a marker text instead of an empty array, so that it cannot
// pass for an empty file in a comparison.
QByteArray readAll(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A failed check in here returns from this helper only: the test is marked as failed, but the
// caller runs on.
void writeAll(const QString& strPath, const QByteArray& bytes)
{
    QFile file(strPath);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name.
class TestAcceptedFindings : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void writtenTextReadsBack();
    void readsTheModelsSidecar_data();
    void readsTheModelsSidecar();
    void writeReplacesOrRemoves();
    void failedWriteKeepsTheOldSidecar_data();
    void failedWriteKeepsTheOldSidecar();
    void everyRuleIsExplained();
};

// The rows up to "the same twice" are to be read, the later ones refused. For a refused row the
// entries column is not compared, since the parser throws before there is a list.
void TestAcceptedFindings::parse_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("entries");
    // Empty where the text is read; the refusal otherwise.
    QTest::addColumn<QString>("problem");

    QTest::newRow("empty") << QByteArray() << QStringList() << "";
    QTest::newRow("header only") << QByteArray("skyloom-check 1\n") << QStringList() << "";
    // A comment may stand before the header and a blank line after it, and the last entry counts
    // although no newline ends it.
    QTest::newRow("two, comments, CRLF and no last newline")
        << QByteArray("# accepted\r\nskyloom-check 1\r\n\naccept damping-pitch cmq\r\naccept finite cm0")
        << QStringList { "damping-pitch cmq", "finite cm0" } << "";
    QTest::newRow("the same twice") << QByteArray(
        "skyloom-check 1\naccept dihedral CLBeta\naccept dihedral CLBeta\n")
                                    << QStringList { "dihedral CLBeta" } << "";

    QTest::newRow("no header") << QByteArray("accept dihedral CLBeta\n") << QStringList()
                               << "line 1 is not \"skyloom-check 1\"";
    // Comment lines are passed over in the search for the header, so this text runs out without
    // one and the message has no line to name.
    QTest::newRow("comments only") << QByteArray("# nothing\n") << QStringList()
                                   << "it holds no \"skyloom-check 1\" line";
    QTest::newRow("another version") << QByteArray("skyloom-check 2\n") << QStringList()
                                     << "line 1 is not \"skyloom-check 1\"";
    QTest::newRow("unknown rule") << QByteArray("skyloom-check 1\n\naccept dihedrals CLBeta\n")
                                  << QStringList() << "line 3 names no rule of the check";
    QTest::newRow("member in another case") << QByteArray("skyloom-check 1\naccept dihedral clbeta\n")
                                            << QStringList() << "line 2 names no member of the model";
    // The expected message blames the member and not the form of the line, unlike the next row,
    // where a word is missing.
    QTest::newRow("a third word") << QByteArray("skyloom-check 1\naccept dihedral CLBeta x\n")
                                  << QStringList() << "line 2 names no member of the model";
    QTest::newRow("no member") << QByteArray("skyloom-check 1\naccept dihedral\n") << QStringList()
                               << "line 2 is not \"accept RULE MEMBER\"";
    QTest::newRow("another verb") << QByteArray("skyloom-check 1\nignore dihedral CLBeta\n") << QStringList()
                                  << "line 2 is not \"accept RULE MEMBER\"";
    // The bytes FF and FE occur in no UTF-8 text. The message gives the line number without
    // quoting the bytes, so it stays readable. The space after \xfe also ends the hex escape.
    QTest::newRow("bytes that are no UTF-8") << QByteArray("skyloom-check 1\naccept \xff\xfe cmq\n")
                                             << QStringList() << "line 2 names no rule of the check";
    // The length is passed because the constructor would otherwise stop at the NUL and leave
    // "cm0", a valid member name.
    QTest::newRow("a NUL in the name") << QByteArray("skyloom-check 1\naccept finite cm0\0x\n", 37)
                                       << QStringList() << "line 2 names no member of the model";
    // 16 bytes of header and 65536 newlines make 65552. The lines themselves are all allowed, so
    // only the length can be the reason for the refusal.
    QTest::newRow("too long") << QByteArray("skyloom-check 1\n") + QByteArray(64 * 1024, '\n')
                              << QStringList() << "it is longer than 65536 bytes";
}

void TestAcceptedFindings::parse()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, entries);
    QFETCH(QString, problem);
    try {
        const CAcceptedFindings accepted = ParseAcceptedFindings(bytesOf(text));
        // Reached only if nothing was thrown, so a row that names a problem fails here.
        QVERIFY2(problem.isEmpty(), "read text it should refuse");
        QCOMPARE(entriesOf(accepted), entries);
    } catch (const std::invalid_argument& e) {
        // The whole message is compared. A row that should be read has an empty problem, so an
        // unexpected refusal fails here as well.
        QCOMPARE(QString::fromUtf8(e.what()), problem);
    }
}

void TestAcceptedFindings::writtenTextReadsBack()
{
    CAcceptedFindings accepted;
    accepted.Add({ "stall-speed", MemberId::stallSpeed });
    accepted.Add({ "damping-yaw", MemberId::cnr });
    // Adding an entry a second time must not list it twice: three calls give two entries, in the
    // order they first came.
    accepted.Add({ "stall-speed", MemberId::stallSpeed });
    const std::string text = FormatAcceptedFindings(accepted);
    const QByteArray bytes = QByteArray::fromStdString(text);
    QCOMPARE(entriesOf(ParseAcceptedFindings(bytesOf(bytes))),
        (QStringList { "stall-speed stallSpeed", "damping-yaw cnr" }));
    // The entry to remove is found by its rule and member; the one passed in is a new object.
    accepted.Remove({ "damping-yaw", MemberId::cnr });
    QCOMPARE(entriesOf(accepted), QStringList { "stall-speed stallSpeed" });
}

void TestAcceptedFindings::readsTheModelsSidecar_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("problem");
    // Having no sidecar is the normal state of a model without accepted findings, so it reads as
    // an empty list without a problem.
    QTest::newRow("missing") << QByteArray() << false << QStringList() << "";
    QTest::newRow("one") << QByteArray("skyloom-check 1\naccept trim-g trimGFactor\n") << false
                         << QStringList { "trim-g trimGFactor" } << "";
    QTest::newRow("malformed") << QByteArray("skyloom-check 1\naccept trim-g\n") << false << QStringList()
                               << "line 2 is not \"accept RULE MEMBER\"";
    // 16 + 70000 = 70016 bytes, nearly all of them one comment line, so again only the length is
    // at fault.
    QTest::newRow("longer than the limit") << QByteArray("skyloom-check 1\n") + QByteArray(70000, '#')
                                           << false << QStringList() << "it is longer than 65536 bytes";
    QTest::newRow("a folder") << QByteArray() << true << QStringList() << "not a regular file";
}

void TestAcceptedFindings::readsTheModelsSidecar()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, folder);
    QFETCH(QStringList, entries);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The model file is never created; its path is enough to find the sidecar.
    const QString strModel = dir.filePath("plane.slm");
    if (folder)
        QVERIFY(QDir(dir.path()).mkdir("plane.slm.check"));
    else if (!content.isEmpty())
        writeAll(strModel + ".check", content);
    // Nothing is caught here: unlike the parser, this call hands back a malformed or unreadable
    // sidecar as a problem text, together with an empty list.
    const AcceptedFindingsRead read = ReadAcceptedFindings(strModel.toStdString());
    QCOMPARE(entriesOf(read.accepted), entries);
    // Only part of the problem is compared, which leaves room for other words around the reason.
    if (problem.isEmpty())
        QCOMPARE(QString::fromStdString(read.problem), QString());
    else
        QVERIFY2(QString::fromStdString(read.problem).contains(problem), read.problem.c_str());
}

void TestAcceptedFindings::writeReplacesOrRemoves()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string model = dir.filePath("plane.slm").toStdString();
    const QString strSidecar = dir.filePath("plane.slm.check");
    CAcceptedFindings accepted;
    accepted.Add({ "dihedral", MemberId::CLBeta });
    WriteAcceptedFindings(model, accepted);
    QCOMPARE(entriesOf(ReadAcceptedFindings(model).accepted), QStringList { "dihedral CLBeta" });
    // The file holds the formatted text byte for byte, with nothing added before or after it.
    QCOMPARE(readAll(strSidecar), QByteArray::fromStdString(FormatAcceptedFindings(accepted)));

    // Nothing accepted leaves no file behind, and removing none is no failure.
    WriteAcceptedFindings(model, {});
    QVERIFY(!QFile::exists(strSidecar));
    WriteAcceptedFindings(model, {});
    QVERIFY(!QFile::exists(strSidecar));
}

void TestAcceptedFindings::failedWriteKeepsTheOldSidecar_data()
{
    QTest::addColumn<bool>("readOnly");
    // Root writes into a read-only folder; a second hard link stops anyone.
    if (::geteuid() != 0)
        QTest::newRow("read-only folder") << true;
    QTest::newRow("hard-linked sidecar") << false;
}

void TestAcceptedFindings::failedWriteKeepsTheOldSidecar()
{
    QFETCH(bool, readOnly);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string model = dir.filePath("plane.slm").toStdString();
    const QString strSidecar = dir.filePath("plane.slm.check");
    // It differs from the entry written below, so a write that went through would show in the last
    // comparison.
    const QByteArray old("skyloom-check 1\naccept dihedral CLBeta\n");
    writeAll(strSidecar, old);
    const QByteArray folder = dir.path().toLocal8Bit();
    // Mode 0555 stops entries of the folder from being created, renamed or removed but leaves the
    // sidecar's own mode alone. In the other row a second name for the same file must stop the
    // write.
    if (readOnly)
        QVERIFY(::chmod(folder.constData(), 0555) == 0);
    else
        QVERIFY(::link(strSidecar.toLocal8Bit().constData(), dir.filePath("other").toLocal8Bit().constData())
            == 0);
    CAcceptedFindings accepted;
    accepted.Add({ "damping-yaw", MemberId::cnr });
    QVERIFY_THROWS_EXCEPTION(CFileException, WriteAcceptedFindings(model, accepted));
    // An empty list means removing the sidecar, which takes write permission on the folder too.
    // The hard-link row does not test removal.
    if (readOnly)
        QVERIFY_THROWS_EXCEPTION(CFileException, WriteAcceptedFindings(model, {}));
    // The folder must be writable again before QTemporaryDir goes out of scope, or its contents
    // could not be deleted.
    QVERIFY(::chmod(folder.constData(), 0755) == 0);
    QCOMPARE(readAll(strSidecar), old);
}

// Each rule's explanation gives the reason and where to read about it.
void TestAcceptedFindings::everyRuleIsExplained()
{
    for (const CheckRule& rule : CheckRules()) {
        // Decoded first, so the length below counts characters of text and not UTF-8 bytes.
        const QString text = QString::fromUtf8(RuleExplanation(rule.id));
        QVERIFY2(text.size() > 80 && !text.contains('\n'), rule.id);
    }
    // An unknown rule gives an empty text, not an error.
    QCOMPARE(QString::fromUtf8(RuleExplanation("no-such-rule")), QString());
}

// No application object is created, so the code under test must do without one.
QTEST_APPLESS_MAIN(TestAcceptedFindings)
#include "tst_acceptedfindings.moc"
