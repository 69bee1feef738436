/*
 * Shows the About box from a constant template and puts the running version into its text as the
 * dialog starts. The template names the icon control's class by kIconClassName and the constructor
 * registers a factory under that same name, so the two must stay in step. OnInitDialog then
 * completes the version line.
 */
#include "aboutdlg.h"

#include "appresource.h"
#include "imagefileicon.h"

#include <QIcon>
#include <QPainter>
#include <QWidget>

const char* const CAboutDlg::kIconClassName = "SkyloomIcon";

namespace {

constexpr int IDC_STATIC = -1;
constexpr int IDC_VERSION = 1000;

// A static icon control: the application icon, drawn to the control's size.
class CIconControl : public QWidget
{
public:
    explicit CIconControl(QWidget* pParent)
        : QWidget(pParent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_icon.paint(&painter, rect());
    }

private:
    // Its own, with the large sizes the windows' icon leaves out.
    const QIcon m_icon = ApplicationIcon(256);
};

const CDialogTemplate& AboutTemplate()
{
    // Handed out by reference, so it has to be static; it is built at the first call.
    // QT_TRANSLATE_NOOP only marks the texts for translators and leaves them as written.
    static const CDialogTemplate dialogTemplate {
        IDD_ABOUTBOX,
        QT_TRANSLATE_NOOP("CAboutDlg", "About Skyloom"),
        235,
        55,
        0,
        {
            { IDC_STATIC, CDialogItem::Custom, CAboutDlg::kIconClassName, "", 11, 17, 20, 20,
                CDialogItem::Visible },
            // The one version the build names, as --version gives it.
            { IDC_VERSION, CDialogItem::Static, nullptr, QT_TRANSLATE_NOOP("CAboutDlg", "Skyloom Version %1"),
                40, 10, 119, 8, CDialogItem::Visible },
            { IDC_STATIC, CDialogItem::Static, nullptr,
                QT_TRANSLATE_NOOP("CAboutDlg", "(C) 2026 Skyloom developers"), 40, 25, 119, 8,
                CDialogItem::Visible },
            { IDC_STATIC, CDialogItem::Static, nullptr,
                QT_TRANSLATE_NOOP("CAboutDlg", "Released under the MIT licence"), 40, 37, 119, 8,
                CDialogItem::Visible },
            { IDOK, CDialogItem::Button, nullptr, QT_TRANSLATE_NOOP("CAboutDlg", "OK"), 178, 7, 50, 14,
                CDialogItem::Visible | CDialogItem::TabStop | CDialogItem::Group
                    | CDialogItem::DefPushButton },
        },
    };
    return dialogTemplate;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* pParent)
    : CDialog(AboutTemplate(), pParent)
{
    // Asked first, so that a name already registered is left alone when the box is opened again.
    if (!IsControlClassRegistered(QString::fromUtf8(kIconClassName)))
        RegisterControlClass(QString::fromUtf8(kIconClassName),
            [](QWidget* pParentWnd) { return new CIconControl(pParentWnd); });
}

CAboutDlg::~CAboutDlg() = default;

bool CAboutDlg::OnInitDialog()
{
    const bool bFocusFirst = CDialog::OnInitDialog();
    // The base runs first so that the label has its text to read back. arg replaces %1, so a
    // version of 2.5 gives "Skyloom Version 2.5"; a translation must keep the %1.
    SetDlgItemText(IDC_VERSION, GetDlgItemText(IDC_VERSION).arg(QStringLiteral(SKYLOOM_VERSION)));
    return bFocusFirst;
}
