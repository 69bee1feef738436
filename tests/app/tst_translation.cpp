// The editor in another language: every text the user meets goes through
// Qt's translators, lupdate finds each of them in the sources, and a
// translation file for the user's locale is picked up without a change to
// the program.

#include "editordriver.h"

#include "commandids.h"
#include "commandline.h"
#include "editresource.h"
#include "mainframe.h"
#include "modaldriver.h"
#include "prompt.h"
#include "skyloomapp.h"
#include "testapp.h"
#include "translations.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>
#include <QTranslator>
#include <QXmlStreamReader>

#include <memory>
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

} // namespace

class TestTranslation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyTextGoesThroughTheTranslator();
    void languageFoundByTheLocale_data();
    void languageFoundByTheLocale();

private:
    testapp::CPrivateProfile m_profile;
    void StartApp();
    // Opens the value dialog of "maxG [g]" and hands it to step.
    void InValueDialog(const std::function<void(QDialog*)>& step);

    std::unique_ptr<CSkyloomApp> m_pApp;
};

void TestTranslation::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestTranslation::init()
{
    CPromptSeam::Reset();
    CPromptSeam::SetStrict(true);
    testapp::ClearProfile();
}

void TestTranslation::cleanup()
{
    CloseMenus();
    if (m_pApp) {
        m_pApp->ExitInstance();
        m_pApp.reset();
    }
    // A translator leaves the application as it is deleted.
    qDeleteAll(qApp->findChildren<QTranslator*>());
    CPromptSeam::Reset();
}

void TestTranslation::StartApp()
{
    m_pApp = std::make_unique<CSkyloomApp>();
    QVERIFY(m_pApp->InitInstance());
    MainFrame()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(MainFrame()));
}

void TestTranslation::InValueDialog(const std::function<void(QDialog*)>& step)
{
    PressKey(Qt::Key_N, Qt::ControlModifier);
    QVERIFY(ActiveFrame());
    DRIVE(SelectSection(Tree(), QStringLiteral("Performance data")));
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
    DRIVE(StartApp());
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
    DRIVE(StartApp());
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
}

QTEST_MAIN(TestTranslation)
#include "tst_translation.moc"
