// The editor in another language: every text the user meets goes through
// Qt's translators, lupdate finds each of them in the sources, and a
// translation file for the user's locale is picked up without a change to
// the program.

#include "editordriver.h"
#include "editorsession.h"

#include "aircraftmodel.h"
#include "appresource.h"
#include "cataloguetexts.h"
#include "checkpane.h"
#include "commandids.h"
#include "commandline.h"
#include "derivedpane.h"
#include "editresource.h"
#include "mainframe.h"
#include "modaldriver.h"
#include "modelfixtures.h"
#include "modelreport.h"
#include "prompt.h"
#include "resource.h"
#include "translations.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPaintEngine>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextItem>
#include <QToolBar>
#include <QTranslator>
#include <QTreeWidget>
#include <QXmlStreamReader>

#include <utility>

using namespace driver;

namespace {

using Message = std::pair<QString, QString>;

// Every text comes back in brackets, "[&File]", and every question is noted.
class CBracketTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* pszContext, const char* pszSource, const char* /*disambiguation*/,
        int /*n*/) const override
    {
        if (!pszSource || !*pszSource)
            return QString();
        m_asked.insert({ QString::fromUtf8(pszContext), QString::fromUtf8(pszSource) });
        return u'[' + QString::fromUtf8(pszSource) + u']';
    }

    mutable QSet<Message> m_asked;
};

bool IsBracketed(const QString& strText)
{
    return strText.startsWith(u'[') && strText.endsWith(u']');
}

// The context and source of every message of a .ts file.
QSet<Message> ReadMessages(const QString& strPath)
{
    QSet<Message> messages;
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString strContext;
    QStringList path;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            path.append(xml.name().toString());
            if (path == QStringList { "TS", "context", "name" })
                strContext = xml.readElementText();
            else if (path == QStringList { "TS", "context", "message", "source" })
                messages.insert({ strContext, xml.readElementText() });
            else
                continue;
            path.removeLast();
        } else if (xml.isEndElement()) {
            path.removeLast();
        }
    }
    return xml.hasError() ? QSet<Message>() : messages;
}

// Qt's own texts are Qt's translators' business.
bool IsOurs(const Message& message)
{
    return !(message.first.size() > 1 && message.first[0] == u'Q' && message.first[1].isUpper());
}

// The words of a text that no translator saw: those outside every bracket,
// numbers aside.
QStringList UntranslatedWords(const QString& strText)
{
    QString strOutside;
    int nDepth = 0;
    for (const QChar c : strText) {
        if (c == u'[')
            ++nDepth;
        else if (c == u']')
            nDepth = std::max(0, nDepth - 1);
        else if (nDepth == 0)
            strOutside += c;
    }
    static const QRegularExpression kBetweenWords(QStringLiteral("[\\s(),{}:;]+"));
    QStringList words;
    for (const QString& strWord : strOutside.split(kBetweenWords, Qt::SkipEmptyParts)) {
        bool bNumber = false;
        strWord.toDouble(&bNumber);
        if (!bNumber && std::any_of(strWord.begin(), strWord.end(), [](QChar c) { return c.isLetter(); }))
            words.append(strWord);
    }
    return words;
}

// A page that keeps the texts painted on it and where each went.
class CTextPage : public QPaintDevice
{
public:
    struct Text
    {
        QPointF at;
        QString strText;
    };

    CTextPage()
        : m_engine(this)
    {
    }
    QPaintEngine* paintEngine() const override { return &m_engine; }
    std::vector<Text> m_texts;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return 1654; // A4 at 200 dpi
        case PdmHeight:
            return 2339;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 200;
        case PdmWidthMM:
            return 210;
        case PdmHeightMM:
            return 297;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    class CEngine : public QPaintEngine
    {
    public:
        explicit CEngine(CTextPage* pPage)
            : QPaintEngine(QPaintEngine::AllFeatures)
            , m_pPage(pPage)
        {
        }
        bool begin(QPaintDevice* /*device*/) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override
        {
            if (state.state() & DirtyTransform)
                m_transform = state.transform();
        }
        void drawPixmap(const QRectF& /*r*/, const QPixmap& /*pm*/, const QRectF& /*sr*/) override { }
        void drawPolygon(const QPointF* /*points*/, int /*pointCount*/, PolygonDrawMode /*mode*/) override { }
        void drawPath(const QPainterPath& /*path*/) override { }
        void drawTextItem(const QPointF& p, const QTextItem& textItem) override
        {
            m_pPage->m_texts.push_back({ m_transform.map(p), textItem.text() });
        }
        Type type() const override { return User; }

    private:
        CTextPage* m_pPage;
        QTransform m_transform;
    };
    mutable CEngine m_engine;
};

} // namespace

class TestTranslation : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyTextGoesThroughTheTranslator();
    void catalogueTextsOnScreenAndInTheReport();
    void languageFoundByTheLocale_data();
    void languageFoundByTheLocale();
    void commandLineInTheUsersLanguage();

private:
    // Opens the value dialog of "maxG [g]" and hands it to step.
    void InValueDialog(const std::function<void(QDialog*)>& step);

    CEditorSession m_session;
};

void TestTranslation::init()
{
    QVERIFY(m_session.Prepare());
}

void TestTranslation::cleanup()
{
    m_session.Stop();
    // A translator leaves the application as it is deleted.
    qDeleteAll(qApp->findChildren<QTranslator*>());
}

void TestTranslation::InValueDialog(const std::function<void(QDialog*)>& step)
{
    PressKey(Qt::Key_N, Qt::ControlModifier);
    QVERIFY(ActiveFrame());
    DRIVE(SelectSection(Tree(), SectionNameText(SECTION_PERFORMANCE)));
    bool bDone = false;
    modal::Drive([&](QDialog* pDialog) {
        step(pDialog);
        bDone = true;
        modal::ClickButton(pDialog, IDCANCEL);
    });
    DoubleClickCell(List(), 0, 0);
    QTRY_VERIFY(bDone);
}

void TestTranslation::everyTextGoesThroughTheTranslator()
{
    auto* pTranslator = new CBracketTranslator;
    pTranslator->setParent(qApp);
    QCoreApplication::installTranslator(pTranslator);
    QVERIFY(m_session.Start());
    CMainFrame* pFrame = MainFrame();

    // Every title and item of the menus, the recent-file placeholder too.
    const QList<QAction*> titles = pFrame->menuBar()->actions();
    QCOMPARE(titles.size(), 5);
    for (QAction* pTitle : titles) {
        QVERIFY2(IsBracketed(pTitle->text()), qPrintable(pTitle->text()));
        for (QAction* pItem : pTitle->menu()->actions()) {
            if (!pItem->isSeparator() && pItem->isVisible())
                QVERIFY2(IsBracketed(pItem->text()), qPrintable(pItem->text()));
        }
    }
    // The idle text comes from the string table, the prompts and the tips from the command table.
    QVERIFY(IsBracketed(pFrame->GetMessageText()));
    QCOMPARE(pFrame->FindCommandAction(ID_FILE_NEW)->statusTip(), QStringLiteral("[Create a new document]"));
    QCOMPARE(pFrame->FindCommandAction(ID_FILE_NEW)->toolTip(), QStringLiteral("[New]"));

    // The document window: its system menu keeps its prompts under Qt's
    // translated names, and the panes their names and headings.
    PressKey(Qt::Key_N, Qt::ControlModifier);
    QVERIFY(ActiveFrame());
    int nPrompts = 0;
    for (QAction* pItem : ActiveFrame()->systemMenu()->actions())
        nPrompts += !pItem->statusTip().isEmpty();
    QCOMPARE(nPrompts, 6);
    QVERIFY(IsBracketed(Tree()->accessibleName()));
    QVERIFY(IsBracketed(List()->accessibleName()));
    QVERIFY(IsBracketed(List()->GetColumnHeading(0)));
    DRIVE(ChooseMenuItem(ID_FILE_CLOSE));

    // A dialog's title, labels and buttons, and the names they give their fields.
    DRIVE(InValueDialog([](QDialog* pDialog) {
        QVERIFY(IsBracketed(pDialog->windowTitle()));
        for (auto* pLabel : pDialog->findChildren<QLabel*>()) {
            if (!pLabel->text().isEmpty())
                QVERIFY2(IsBracketed(pLabel->text()), qPrintable(pLabel->text()));
        }
        for (auto* pButton : pDialog->findChildren<QPushButton*>())
            QVERIFY2(IsBracketed(pButton->text()), qPrintable(pButton->text()));
        QCOMPARE(modal::Control<QWidget>(pDialog, IDC_VALUE_NAME)->accessibleName(),
            QStringLiteral("[Value name:]"));
    }));

    // The file dialogs' filter is read as a text; the extension stays the file type's.
    CPromptSeam::QueueFileName(QString());
    DRIVE(ChooseMenuItem(ID_FILE_OPEN));
    const std::vector<CPromptSeam::Prompt> prompts = CPromptSeam::TakePrompts();
    QCOMPARE(prompts.size(), std::size_t(1));
    QCOMPARE(prompts.front().strFilter, QStringLiteral("[Skyloom Files (*.slm)]"));

    // The command line's help, read before any window, and its usage line naming the program.
    const CCommandLine help
        = ParseCommandLine({ QStringLiteral("/usr/bin/skyloom"), QStringLiteral("--help") }, "1");
    QVERIFY2(
        help.strText.contains(QStringLiteral("[Edits aircraft flight models.]")), qPrintable(help.strText));
    QVERIFY2(
        help.strText.contains(QStringLiteral("[Model files (.slm) to open.]")), qPrintable(help.strText));
    QVERIFY2(!help.strText.contains(QStringLiteral("/usr/bin")), qPrintable(help.strText));
    // Every word of it, Qt's headings too, but the options and the argument as typed.
    QStringList helpWords;
    for (const QString& strWord : UntranslatedWords(help.strText)) {
        if (!strWord.startsWith(u'-') && !strWord.startsWith(u'<') && strWord != QLatin1String("files"))
            helpWords.append(strWord);
    }
    QVERIFY2(helpWords.isEmpty(), qPrintable(helpWords.join(u' ') + u'\n' + help.strText));

    // lupdate found every text the editor asked for where the program asks for it.
    const QSet<Message> templateMessages = ReadMessages(QStringLiteral(SKYLOOM_TRANSLATION_TEMPLATE));
    QVERIFY(templateMessages.contains({ QStringLiteral("CMainFrame"), QStringLiteral("&File") }));
    int nOurs = 0;
    for (const Message& asked : std::as_const(pTranslator->m_asked)) {
        if (!IsOurs(asked))
            continue;
        ++nOurs;
        QVERIFY2(templateMessages.contains(asked), qPrintable(asked.first + u'/' + asked.second));
    }
    QVERIFY(nOurs > 50);
}

// What the tree, the list and the report show of the catalogue and the model
// is translated; the labels, the parameters' names, and the numbers are not.
void TestTranslation::catalogueTextsOnScreenAndInTheReport()
{
    auto* pTranslator = new CBracketTranslator;
    pTranslator->setParent(qApp);
    QCoreApplication::installTranslator(pTranslator);
    QVERIFY(m_session.Start());
    PressKey(Qt::Key_N, Qt::ControlModifier);
    QVERIFY(ActiveFrame());
    DRIVE(ChooseMenuItem(ID_VIEW_ADVANCE_MODE));
    CSkyloomDoc* pDoc = Tree()->GetDocument();
    QVERIFY(pDoc);
    // A choice and both booleans among the rows, and a load factor range the check finds upside down.
    pDoc->m_pModel->fixedGears.SetValue(1);
    pDoc->m_pModel->isThrustvector.SetValue(0);
    pDoc->m_pModel->minG.SetValue(3);
    pDoc->m_pModel->maxG.SetValue(2);
    // Enough for every derived figure: a loading, a stall speed, a margin.
    pDoc->m_pModel->weightEmpty.SetValue(2000.0F);
    pDoc->m_pModel->wingArea.SetValue(150.0F);
    pDoc->m_pModel->wingSpan.SetValue(30.0F);
    pDoc->m_pModel->cl0.SetCell(0, 0, 1.5F);
    pDoc->m_pModel->clAlpha.SetCell(0, 0, 5.0F);
    pDoc->m_pModel->cmAlpha.SetCell(0, 0, -0.5F);

    QStringList untranslated;
    const auto note = [&untranslated](const QString& strWhere, const QString& strText) {
        const QStringList words = UntranslatedWords(strText);
        if (!words.isEmpty())
            untranslated.append(strWhere + QStringLiteral(": \"") + strText + QStringLiteral("\" (")
                + words.join(u' ') + u')');
    };

    QTreeWidgetItem* pRoot = ExpandRoot(Tree());
    QVERIFY(pRoot);
    QCOMPARE(pRoot->childCount(), 12);
    int nRows = 0;
    for (int i = 0; i < pRoot->childCount(); ++i) {
        QTreeWidgetItem* pSection = pRoot->child(i);
        note(QStringLiteral("tree"), pSection->text(0));
        DRIVE(SelectSection(Tree(), pSection->text(0)));
        CSkyloomList* pList = List();
        QVERIFY(pList->GetItemCount() > 0);
        for (int nRow = 0; nRow < pList->GetItemCount(); ++nRow) {
            for (int nCol = 1; nCol < pList->GetColumnCount(); ++nCol)
                note(QStringLiteral("list, ") + pList->GetItemText(nRow, 0), pList->GetItemText(nRow, nCol));
        }
        nRows += pList->GetItemCount();
    }
    QVERIFY(nRows > 100);

    // Where the Check pane says a finding belongs.
    DRIVE(ChooseMenuItem(ID_VIEW_CHECK_MODEL));
    QVERIFY(MainFrame()->GetCheckPane());
    QTreeWidget* pFindings = MainFrame()->GetCheckPane()->GetFindingList();
    QTRY_VERIFY(pFindings->topLevelItemCount() > 0);
    for (int i = 0; i < pFindings->topLevelItemCount(); ++i)
        note(QStringLiteral("Check pane"), pFindings->topLevelItem(i)->text(CCheckPane::COLUMN_SECTION));

    // The derived figures: their names, values with their unit words, and formulas.
    DRIVE(ChooseMenuItem(ID_VIEW_DERIVED_FIGURES));
    QVERIFY(MainFrame()->GetDerivedPane());
    QTreeWidget* pFigures = MainFrame()->GetDerivedPane()->GetFigureList();
    QTRY_VERIFY(pFigures->topLevelItemCount() > 20);
    for (int i = 0; i < pFigures->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* pFigure = pFigures->topLevelItem(i);
        for (int nCol :
            { CDerivedPane::COLUMN_FIGURE, CDerivedPane::COLUMN_VALUE, CDerivedPane::COLUMN_STATED })
            note(QStringLiteral("Derived Figures"), pFigure->text(nCol));
        note(QStringLiteral("Derived Figures, tip"), pFigure->toolTip(CDerivedPane::COLUMN_FIGURE));
    }

    // The choices a value dialog offers.
    DRIVE(SelectSection(Tree(), SectionNameText(SECTION_ENGINE)));
    bool bOffered = false;
    modal::Drive([&](QDialog* pDialog) {
        auto* pChoices = modal::Control<QComboBox>(pDialog, IDC_VALUE_CHOICE);
        for (int i = 0; i < pChoices->count(); ++i)
            note(QStringLiteral("Engine Type dialog"), pChoices->itemText(i));
        bOffered = pChoices->count() > 1;
        modal::ClickButton(pDialog, IDCANCEL);
    });
    DoubleClickCell(List(), RowOf(List(), QStringLiteral("Engine Type")), 0);
    QTRY_VERIFY(bOffered);

    // Every page as painted, each text by the block it lies in; the labels
    // and the file name are left out.
    const QString strFileName = pDoc->GetTitle();
    CModelReport report(*pDoc->m_pModel, strFileName);
    CTextPage page;
    report.Layout(page);
    QVERIFY(report.GetPageCount() > 1);
    int nBlocksRead = 0;
    for (int nPage = 0; nPage < report.GetPageCount(); ++nPage) {
        page.m_texts.clear();
        {
            QPainter painter(&page);
            report.PaintPage(painter, nPage);
        }
        QString strFooter;
        for (const CModelReport::Block& block : report.GetBlocks()) {
            if (block.nPage != nPage)
                continue;
            // A derived figure's name is a text of ours, not a parameter's.
            const bool bFigure = block.kind == CModelReport::ValueRow && block.section == SECTION_NONE;
            const bool bRow
                = !bFigure && (block.kind == CModelReport::ValueRow || block.kind == CModelReport::TableRow);
            QStringList shown;
            for (const CTextPage::Text& text : page.m_texts) {
                if (!block.rect.contains(text.at) || text.strText == strFileName
                    || (bRow && block.strLabel.contains(text.strText)))
                    continue;
                // The grid's headers and the plot's places are the table dialog's column letters.
                if ((block.kind == CModelReport::TableRow || block.kind == CModelReport::TablePlot)
                    && QRegularExpression(QStringLiteral("^[A-Z]{1,2}$")).match(text.strText).hasMatch())
                    continue;
                shown.append(text.strText);
            }
            const QString strWhere = QStringLiteral("page %1, %2").arg(nPage + 1).arg(block.strLabel);
            if (!bRow)
                QVERIFY2(!shown.isEmpty(), qPrintable(strWhere));
            note(strWhere, shown.join(u' '));
            ++nBlocksRead;
        }
        for (const CTextPage::Text& text : page.m_texts) {
            if (report.GetFooterRect().contains(text.at) && text.strText != strFileName)
                strFooter += text.strText + u' ';
        }
        QVERIFY(!strFooter.isEmpty());
        note(QStringLiteral("page %1, footer").arg(nPage + 1), strFooter);
    }
    QVERIFY(nBlocksRead > 100);

    // Each on its own line: one message would be cut short.
    for (const QString& strText : std::as_const(untranslated))
        qWarning().noquote() << "untranslated:" << strText;
    QVERIFY2(untranslated.isEmpty(), "texts no translator saw, listed above");
}

void TestTranslation::languageFoundByTheLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("translated");
    QTest::newRow("Dutch") << QLocale(QLocale::Dutch, QLocale::Netherlands) << true;
    QTest::newRow("Dutch of Belgium") << QLocale(QLocale::Dutch, QLocale::Belgium) << true;
    QTest::newRow("Finnish, untranslated") << QLocale(QLocale::Finnish) << false;
}

// What a translator adds, skyloom_nl.qm in the editor's translations folder,
// turns the editor Dutch for a Dutch user; the texts it leaves out and every
// other language stay English.
void TestTranslation::languageFoundByTheLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(bool, translated);

    const QString strFolder = QStringLiteral(SKYLOOM_TEST_TRANSLATIONS);
    const QStringList loaded
        = InstallTranslations(locale, { QStringLiteral("/nonexistent/translations"), strFolder });
    QCOMPARE(loaded.contains(QDir(strFolder).filePath(QStringLiteral("skyloom_nl.qm"))), translated);
    QVERIFY(m_session.Start());
    CMainFrame* pFrame = MainFrame();

    const auto choose = [translated](const char* pszDutch, const char* pszEnglish) {
        return QString::fromUtf8(translated ? pszDutch : pszEnglish);
    };
    QCOMPARE(pFrame->menuBar()->actions().at(0)->text(), choose("&Bestand", "&File"));
    QCOMPARE(pFrame->FindCommandAction(ID_FILE_NEW)->text(), choose("&Nieuw", "&New"));
    QCOMPARE(pFrame->FindCommandAction(ID_FILE_OPEN)->text(), QStringLiteral("&Open..."));
    QCOMPARE(pFrame->GetMessageText(), choose("Gereed", "Ready"));
    QCOMPARE(pFrame->FindCommandAction(ID_FILE_NEW)->statusTip(),
        choose("Een nieuw document maken", "Create a new document"));
    QCOMPARE(pFrame->FindCommandAction(ID_FILE_NEW)->toolTip(), choose("Nieuw", "New"));

    DRIVE(InValueDialog([&](QDialog* pDialog) {
        QCOMPARE(pDialog->windowTitle(), choose("Kommagetal wijzigen", "Edit float"));
        QCOMPARE(modal::Control<QLabel>(pDialog, IDC_STATIC_NAME)->text(), choose("&Naam:", "Value &name:"));
        QCOMPARE(modal::Control<QPushButton>(pDialog, IDCANCEL)->text(), choose("Annuleren", "Cancel"));
        QCOMPARE(modal::Control<QPushButton>(pDialog, IDOK)->text(), QStringLiteral("OK"));
        // The field is named in the user's language, and its label's mnemonic works in it.
        QWidget* pValue = modal::Control<QWidget>(pDialog, IDC_VALUE_FLOAT);
        QCOMPARE(pValue->accessibleName(), choose("Waarde", "Value data"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget(), modal::Control<QWidget>(pDialog, IDC_VALUE_NAME));
        QTest::keyClick(QApplication::focusWidget(), translated ? Qt::Key_W : Qt::Key_V, Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget(), pValue);
    }));
    QCOMPARE(Tree()->accessibleName(), choose("Secties", "Sections"));
    QStringList sections;
    for (int i = 0; i < ExpandRoot(Tree())->childCount(); ++i)
        sections.append(ExpandRoot(Tree())->child(i)->text(0));
    QVERIFY2(sections.contains(choose("Motorgegevens", "Engine data")), qPrintable(sections.join(u',')));
}

// The program itself, with no display: its help and its report in the
// language of the user, from the translations beside it.
void TestTranslation::commandLineInTheUsersLanguage()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strProgram = dir.filePath(QStringLiteral("skyloom"));
    QVERIFY(QFile::copy(QStringLiteral(SKYLOOM_PATH), strProgram));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("translations")));
    QVERIFY(
        QFile::copy(QDir(QStringLiteral(SKYLOOM_TEST_TRANSLATIONS)).filePath(QStringLiteral("skyloom_nl.qm")),
            dir.filePath(QStringLiteral("translations/skyloom_nl.qm"))));
    CAircraftModel model;
    model.engineType.SetValue(1);
    QVERIFY(fixtures::WriteModelFile(dir.filePath(QStringLiteral("jet.slm")).toStdString(), model));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* pszName : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_MESSAGES" })
        environment.remove(QString::fromLatin1(pszName));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("nl_NL.UTF-8"));
    const auto run = [&](const QStringList& arguments) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(dir.path());
        process.start(strProgram, arguments);
        const bool bFinished = process.waitForFinished(60000);
        return std::make_pair(
            bFinished && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError()));
    };

    const auto [nHelpExit, strHelp] = run({ QStringLiteral("--help") });
    QCOMPARE(nHelpExit, 0);
    QVERIFY2(
        strHelp.contains(QStringLiteral("Bewerkt vluchtmodellen van vliegtuigen.")), qPrintable(strHelp));

    const auto [nExportExit, strExport]
        = run({ QStringLiteral("--export-pdf"), QStringLiteral("jet.slm"), QStringLiteral("jet.pdf") });
    QVERIFY2(nExportExit == 0, qPrintable(strExport));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), { dir.filePath(QStringLiteral("jet.pdf")), QStringLiteral("-") });
    QVERIFY(text.waitForFinished(60000));
    const QString strReport = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* pszDutch : { "Motorgegevens", "Straalmotor (1)", "Pagina 1 van" })
        QVERIFY2(strReport.contains(QString::fromUtf8(pszDutch)), pszDutch);
}

QTEST_MAIN(TestTranslation)
#include "tst_translation.moc"
