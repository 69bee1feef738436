// The catalogue's and the model's English texts in the user's language: the
// list lupdate reads holds exactly the texts the catalogue gives, and the
// helpers ask the translators for words but never for numbers.

#include "aircraftmodel.h"
#include "cataloguetexts.h"
#include "flightfigures.h"
#include "memberexplanations.h"
#include "paramvalue.h"
#include "sectioncatalogue.h"
#include "shownfigures.h"

#include <QCoreApplication>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <QTranslator>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Every text of the context "Catalogue" in brackets; other contexts untouched.
class CBracketTranslator : public QTranslator
{
public:
    // A QTranslator that has loaded no file calls itself empty. This one makes its texts in
    // translate, so it has to say otherwise.
    bool isEmpty() const override { return false; }
    // The brackets make each lookup visible: a text that went through the translator has one pair,
    // and one that did not has none. A null QString means no translation here, which leaves the
    // text of other contexts as it is.
    QString translate(const char* pszContext, const char* pszSource, const char* /*disambiguation*/,
        int /*n*/) const override
    {
        if (qstrcmp(pszContext, kCatalogueContext) != 0 || !pszSource || !*pszSource)
            return QString();
        return u'[' + QString::fromUtf8(pszSource) + u']';
    }
};

// What the catalogue and the model can show, found by walking them.
QSet<QString> TextsOfTheCatalogue()
{
    // A set, because the same text can turn up many times, such as a unit shared by several
    // figures.
    QSet<QString> texts;
    for (ModelSection section : GetShownSections(true))
        texts.insert(QString::fromUtf8(GetSectionName(section)));
    CAircraftModel model;
    for (const auto& member : model.Members()) {
        texts.insert(QString::fromUtf8(GetMemberExplanation(member.id)));
        // The kind has to be checked first, since the static_cast to CEnumParam checks nothing
        // itself.
        if (member.value->GetKind() == PARAM_ENUM) {
            const auto* pEnum = static_cast<const CEnumParam*>(member.value);
            for (int i = 0; i < pEnum->GetChoiceCount(); ++i)
                texts.insert(QString::fromUtf8(pEnum->GetChoiceName(i)));
        }
    }
    // One byte for each of the two words a boolean can show.
    for (std::uint8_t byte : { 0, 1 }) {
        CBoolParam flag;
        flag.SetValue(byte);
        texts.insert(QString::fromStdString(FormatValueText(flag)));
    }
    // The derived figures of a jet and of a propeller model, each with
    // enough to work out every figure.
    for (int nType : { 1, 2 }) {
        CAircraftModel figures;
        // The loop counts positions in the list of choices; GetChoiceValue turns a position into
        // the value that is stored.
        figures.engineType.SetValue(figures.engineType.GetChoiceValue(nType));
        figures.weightEmpty.SetValue(2000.0F);
        figures.wingArea.SetValue(150.0F);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column)
                figures.cl0.SetCell(column, row, 1.2F);
        }
        // Title, formula and unit are collected as texts to translate; the figures' numbers are
        // left out. An empty one is skipped, as it holds no words.
        for (const DerivedFigure& figure : DeriveFigures(figures)) {
            for (const std::string* pText : { &figure.title, &figure.formula, &figure.unit }) {
                if (!pText->empty())
                    texts.insert(QString::fromStdString(*pText));
            }
        }
    }
    return texts;
}

} // namespace

class TestCatalogueTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void listHoldsTheCatalogue();
    void wordsTranslatedNumbersNot_data();
    void wordsTranslatedNumbersNot();

private:
    // Owned here, because installTranslator does not take ownership; it has to outlive its time as
    // an installed translator.
    std::unique_ptr<CBracketTranslator> m_pTranslator;
};

// QTest runs this once before the test functions, so the brackets are in force for all of them.
void TestCatalogueTexts::initTestCase()
{
    m_pTranslator = std::make_unique<CBracketTranslator>();
    QCoreApplication::installTranslator(m_pTranslator.get());
}

// Takes the translator out before m_pTranslator deletes it along with the test object.
void TestCatalogueTexts::cleanupTestCase()
{
    QCoreApplication::removeTranslator(m_pTranslator.get());
}

// A text missing from the list is never offered to translators; one the
// catalogue no longer has is a translator's wasted work.
void TestCatalogueTexts::listHoldsTheCatalogue()
{
    QSet<QString> listed;
    for (const char* pszText : CatalogueSourceTexts())
        listed.insert(QString::fromUtf8(pszText));
    // The bracket translator is installed here too. The walk must still give plain English, since
    // a bracketed text would appear as missing from the list.
    const QSet<QString> shown = TextsOfTheCatalogue();
    // The two differences separate the two mistakes, so that each gets its own message. Both are
    // sorted because a QSet has no fixed order and the messages would otherwise vary between runs.
    QStringList missing = (shown - listed).values();
    QStringList stale = (listed - shown).values();
    missing.sort();
    stale.sort();
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("Not listed: ") + missing.join(u" | ")));
    QVERIFY2(
        stale.isEmpty(), qPrintable(QStringLiteral("Listed, not in the catalogue: ") + stale.join(u" | ")));
    // Finds texts listed twice, which the set hides: three entries with one repeated give a set of
    // two, and the sizes differ.
    QCOMPARE(listed.size(), qsizetype(CatalogueSourceTexts().size()));
}

using ValueText = std::function<QString()>;

// Each row holds a function instead of a finished text, so the text is made when the row is
// tested.
void TestCatalogueTexts::wordsTranslatedNumbersNot_data()
{
    QTest::addColumn<ValueText>("text");
    QTest::addColumn<QString>("expected");

    // Static because the functions in the rows run after this one has returned. A static is not
    // copied by [=], so all of them read this one model, and its values must be final before the
    // rows run.
    static CAircraftModel model;
    model.engineType.SetValue(model.engineType.GetChoiceValue(2));
    model.fixedGears.SetValue(1);
    model.maxG.SetValue(4.5F);
    model.wingSpan.SetValue(10.0F);
    const UnitChoice stored;
    QTest::newRow("section") << ValueText([] { return SectionNameText(SECTION_ENGINE); })
                             << QStringLiteral("[Engine data]");
    // No section gives an empty text, without even a pair of brackets.
    QTest::newRow("no section") << ValueText([] { return SectionNameText(SECTION_NONE); }) << QString();
    QTest::newRow("explanation") << ValueText([] { return ExplanationText(MemberId::maxG); })
                                 << u'[' + QString::fromUtf8(GetMemberExplanation(MemberId::maxG)) + u']';
    // The choice at position 2, set above, is shown by its name, and a name is a word to
    // translate.
    QTest::newRow("choice") << ValueText([=] {
        return ShownValueQText(model.engineType, MemberId::engineType, stored);
    }) << QStringLiteral("[Prop Engine]");
    QTest::newRow("boolean") << ValueText([=] {
        return ShownValueQText(model.fixedGears, MemberId::fixedGears, stored);
    }) << QStringLiteral("[true]");
    // A number is shown without brackets: it must not be offered to the translator.
    QTest::newRow("float") << ValueText([=] { return ShownValueQText(model.maxG, MemberId::maxG, stored); })
                           << QStringLiteral("4.5");
    // The span is stored in feet, so 10 becomes 10 · 0.3048 = 3.048, again without brackets.
    QTest::newRow("float in other units") << ValueText([=] {
        return ShownValueQText(model.wingSpan, MemberId::wingSpan, UnitChoice { UnitSystem::SI, false });
    }) << QStringLiteral("3.048");

    // A figure of a cell: its name and its cell put together in the user's
    // words; its unit a word, or a member's symbol once in other units.
    static const std::vector<DerivedFigure> figures = [] {
        CAircraftModel jet;
        jet.engineType.SetValue(jet.engineType.GetChoiceValue(1));
        jet.weightEmpty.SetValue(2000.0F);
        jet.wingArea.SetValue(150.0F);
        jet.stallSpeed.SetValue(60.0F);
        jet.cl0.SetCell(1, 0, 1.5F);
        return DeriveFigures(jet);
    }();
    // Looks a figure up by its full name, the cell included. An unknown name gives an empty
    // figure, so the row fails on its text instead of dereferencing the end of the list.
    const auto figure = [](const char* pszName) {
        const auto found = std::find_if(figures.begin(), figures.end(),
            [pszName](const DerivedFigure& candidate) { return candidate.name == pszName; });
        return found == figures.end() ? DerivedFigure {} : *found;
    };
    // Two pairs of brackets stand for two lookups: the inner one for the name, the outer one for
    // the text that joins the name to its row and column.
    QTest::newRow("figure of a cell")
        << ValueText([=] { return FigureNameText(figure("Static margin (row 1, column 2)")); })
        << QStringLiteral("[[Static margin] (row 1, column 2)]");
    QTest::newRow("figure of no cell")
        << ValueText([=] { return FigureNameText(figure("Span loading W/b")); })
        << QStringLiteral("[Span loading W/b]");
    // The value 0.25 is passed in, so the expected text does not depend on the margin worked out
    // for the jet. The unit is a word here and gets brackets, the number none.
    QTest::newRow("figure in a word") << ValueText([=] {
        const DerivedFigure margin = figure("Static margin (row 1, column 1)");
        return ShownFigureText(margin, 0.25, stored);
    }) << QStringLiteral("0.25 [chords]");
    // 2000 lb over 150 ft² is 13.33 lb/ft²; times 4.882 that is 65.1 kg/m². The symbol of the unit
    // stays without brackets, unlike the word above.
    QTest::newRow("figure in a member's unit") << ValueText([=] {
        const DerivedFigure loading = figure("Wing loading W/S");
        return ShownFigureText(loading, loading.value, UnitChoice { UnitSystem::SI, false });
    }) << QStringLiteral("65.1 kg/m\u00b2");
}

void TestCatalogueTexts::wordsTranslatedNumbersNot()
{
    QFETCH(ValueText, text);
    QFETCH(QString, expected);
    QCOMPARE(text(), expected);
}

// Translators are installed in a QCoreApplication, which this macro creates; the tests need no
// GUI.
QTEST_GUILESS_MAIN(TestCatalogueTexts)
#include "tst_cataloguetexts.moc"
