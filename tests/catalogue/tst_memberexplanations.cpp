// The explanations of the model's members: which member each one belongs
// to, and that each says what the label leaves out.

#include "memberexplanations.h"
#include "sectioncatalogue.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// Every member once with its label: the jet and the propeller model between
// them list all of them in advance mode.
struct Listed
{
    MemberId member;
    const char* label;
    ParamKind kind;
};

std::vector<Listed> EveryMemberWithItsLabel()
{
    std::vector<Listed> listed;
    QSet<int> seen;
    for (int engineType : { 1, 2 }) {
        CAircraftModel model;
        model.engineType.SetValue(engineType);
        const CAircraftModel::MemberList members = model.Members();
        for (ModelSection section : GetShownSections(true)) {
            for (const SectionRow& row : BuildSectionRows(section, model, true)) {
                for (std::size_t i = 0; i < members.size(); ++i) {
                    if (members[i].value == row.value && !seen.contains(int(i))) {
                        seen.insert(int(i));
                        listed.push_back({ MemberId(i), row.label, row.value->GetKind() });
                    }
                }
            }
        }
    }
    return listed;
}

// A label that names no unit, or says none applies without saying why.
bool LabelLacksUnit(const QString& label)
{
    static const QRegularExpression unit(QStringLiteral("\\[([^\\]]*)\\]"));
    const QRegularExpressionMatch match = unit.match(label);
    if (!match.hasMatch())
        return true;
    const QString text = match.captured(1).trimmed();
    return text.isEmpty() || text.compare(QLatin1String("n/a"), Qt::CaseInsensitive) == 0;
}

} // namespace

class TestMemberExplanations : public QObject
{
    Q_OBJECT

private slots:
    void everyValueFindsItsMembersExplanation();
    void rowsCarryTheirMembersExplanation();
    void explanationsAreDistinct();
    void explanationSaysWhatTheLabelLeavesOut_data();
    void explanationSaysWhatTheLabelLeavesOut();
};

// MemberId, the model's member list and the explanations must agree on
// which member is which.
void TestMemberExplanations::everyValueFindsItsMembersExplanation()
{
    for (int i = 0; i < CAircraftModel::kMemberCount; ++i) {
        const char* text = GetMemberExplanation(MemberId(i));
        QVERIFY(text && *text);
    }
    // An id outside the model has no explanation.
    QCOMPARE(GetMemberExplanation(MemberId(CAircraftModel::kMemberCount)), "");
}

void TestMemberExplanations::rowsCarryTheirMembersExplanation()
{
    for (int engineType : { 0, 2 }) {
        for (bool advanceMode : { false, true }) {
            CAircraftModel model;
            model.engineType.SetValue(engineType);
            for (ModelSection section : GetShownSections(true)) {
                for (const SectionRow& row : BuildSectionRows(section, model, advanceMode)) {
                    QCOMPARE(row.value, &model.GetMember(row.member));
                    QCOMPARE(row.explanation, GetMemberExplanation(row.member));
                }
            }
        }
    }
}

// A text copied to a neighbour and not adapted would explain the wrong member.
void TestMemberExplanations::explanationsAreDistinct()
{
    QHash<QString, int> memberOf;
    for (int i = 0; i < CAircraftModel::kMemberCount; ++i) {
        const QString text = QString::fromUtf8(GetMemberExplanation(MemberId(i)));
        QVERIFY2(!memberOf.contains(text),
            qPrintable(
                QStringLiteral("members %1 and %2 share: %3").arg(memberOf.value(text)).arg(i).arg(text)));
        memberOf.insert(text, i);
    }
}

void TestMemberExplanations::explanationSaysWhatTheLabelLeavesOut_data()
{
    QTest::addColumn<QString>("explanation");
    QTest::addColumn<bool>("needsUnit");
    QTest::addColumn<bool>("isTable");

    const std::vector<Listed> listed = EveryMemberWithItsLabel();
    QCOMPARE(int(listed.size()), CAircraftModel::kMemberCount);
    for (const Listed& member : listed) {
        const QString label = QString::fromUtf8(member.label);
        const bool numeric
            = member.kind == PARAM_FLOAT || member.kind == PARAM_INT || member.kind == PARAM_TABLE;
        QTest::newRow(member.label) << QString::fromUtf8(GetMemberExplanation(member.member))
                                    << (numeric && LabelLacksUnit(label)) << (member.kind == PARAM_TABLE);
    }
}

// A number whose label gives no unit gets one, or is said to be
// dimensionless or to have none given; a table says what its rows hold, or
// that the model does not say.
void TestMemberExplanations::explanationSaysWhatTheLabelLeavesOut()
{
    QFETCH(QString, explanation);
    QFETCH(bool, needsUnit);
    QFETCH(bool, isTable);

    QVERIFY(explanation.size() >= 20);
    if (needsUnit) {
        static const QRegularExpression unit(
            QStringLiteral(
                "\\[[^\\]]+\\]|dimensionless|no unit given|per rad|scaled rate|a count|multiples of g"),
            QRegularExpression::CaseInsensitiveOption);
        QVERIFY2(unit.match(explanation).hasMatch(), qPrintable(explanation));
    }
    if (isTable)
        QVERIFY2(explanation.contains(QLatin1String("row"), Qt::CaseInsensitive), qPrintable(explanation));
}

QTEST_APPLESS_MAIN(TestMemberExplanations)
#include "tst_memberexplanations.moc"
