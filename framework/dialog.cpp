/*
 * Builds a dialog's controls from its template for each modal run, converts their positions from
 * dialog units to pixels, and tears them down when the run ends. DoModal sets the order: font,
 * size, controls, OnInitDialog, mnemonics, focus, position, then the event loop. The controls
 * stand in m_controls in template order, which gives both the tab order and the table for looking
 * up ids, so outside a run a lookup finds nothing. Values pass through UpdateData, which runs the
 * virtual DoDataExchange and turns a refusal into false; OnOK closes the dialog only when that
 * succeeds.
 */
#include "dialog.h"

#include "ddx.h"
#include "prompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

// A static inside the function is made on first use, so a class can be registered from another
// file's static initialiser, whatever order those run in.
QHash<QString, CDialog::ControlFactory>& ControlClasses()
{
    static QHash<QString, CDialog::ControlFactory> classes;
    return classes;
}

// Rounds to the nearest integer, halves away from zero, for a positive denominator: 7 * 6 / 4 is
// 10.5 and gives (42 + 2) / 4 = 11, and -7 gives -11. The product is formed in 64 bits so that it
// cannot overflow before the division.
int MulDiv(int value, int numerator, int denominator)
{
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

// "Value &name:" without its mnemonic marker, for a label that has no buddy.
QString StripMnemonic(const QString& text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The character after a marker is copied unseen, so "&&" leaves one "&". A lone "&" at the
        // very end has nothing to mark and stays.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        plain.append(text[i]);
    }
    return plain;
}

bool HasMnemonic(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == u'&') {
            if (text[i + 1] != u'&')
                return true;
            // Steps over both halves of "&&"; otherwise the second "&" in "A &&B" would be taken
            // for a marker on B.
            ++i;
        }
    }
    return false;
}

} // namespace

// The template is held by reference and each control points at its item in it, so the template
// must outlive the dialog and its item list must not change during a run.
CDialog::CDialog(const CDialogTemplate& dialogTemplate, QWidget* pParentWnd)
    : QDialog(pParentWnd)
    , m_template(dialogTemplate)
    , m_pParentWnd(pParentWnd)
{
    // A modal frame with a caption and a system menu: no resizing, no
    // minimise or maximise, no help button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint);
    // Untranslated for now: during construction metaObject() does not yet know the derived class,
    // whose name is the translation context. DoModal sets the translated title.
    setWindowTitle(QString::fromUtf8(m_template.pszTitle));
    setObjectName(QStringLiteral("dialog%1").arg(m_template.nId));
}

CDialog::~CDialog()
{
    // Must come before the base destructor, which deletes all child widgets and would take those
    // lent through ReplaceDlgItem with them.
    DestroyControls();
}

void CDialog::RegisterControlClass(const QString& className, const ControlFactory& factory)
{
    ControlClasses().insert(className, factory);
}

bool CDialog::IsControlClassRegistered(const QString& className)
{
    return ControlClasses().contains(className);
}

QRect CDialog::MapDialogRect(const QRect& rect) const
{
    // The dialog manager's base units: the mean width of the letters and
    // the height of the dialog font; one unit is a quarter and an eighth.
    const QFontMetrics fm(font());
    const int letters
        = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Halves the mean width of an upper and lower case pair, rounding up: 364 pixels for the 52
    // letters give (14 + 1) / 2 = 7. A width of 50 units is then 50 * 7 / 4 = 87.5, rounded to 88
    // pixels.
    const int baseX = (letters / 26 + 1) / 2;
    const int baseY = fm.height();
    return QRect(MulDiv(rect.x(), baseX, 4), MulDiv(rect.y(), baseY, 8), MulDiv(rect.width(), baseX, 4),
        MulDiv(rect.height(), baseY, 8));
}

int CDialog::DoModal()
{
    // CreateControls appends to m_controls, so the list has to start empty.
    DestroyControls();

    QWidget* owner = m_pParentWnd ? m_pParentWnd->window() : AfxGetDialogOwner();
    if (owner == this)
        owner = nullptr;
    // The flags are passed along because setParent without them would turn the dialog into a plain
    // child widget inside its owner.
    if (owner != parentWidget())
        setParent(owner, windowFlags());

    // The font comes before the size and the controls, since MapDialogRect measures with it.
    setFont(QApplication::font());
    setWindowTitle(TemplateText(m_template.pszTitle));
    setFixedSize(MapDialogRect(QRect(0, 0, m_template.cx, m_template.cy)).size());
    setResult(0);

    // A failure part way leaves the controls made so far in the list; they are destroyed here
    // because the cleanup guard does not exist yet.
    if (!CreateControls()) {
        DestroyControls();
        return -1;
    }

    // The controls go, whatever way the modal loop ends.
    struct Cleanup
    {
        CDialog* pDlg;
        ~Cleanup() { pDlg->DestroyControls(); }
    } cleanup { this };

    const bool bFocusFirst = OnInitDialog();
    ResolveMnemonics();
    if (bFocusFirst) {
        // Asks isHidden rather than isVisible: the dialog itself is not shown yet, so no child
        // counts as visible, while isHidden tells which ones were hidden on purpose.
        for (const Control& control : m_controls) {
            if (control.pWidget && (control.pItem->nStyle & CDialogItem::TabStop)
                && !control.pWidget->isHidden() && control.pWidget->isEnabled()) {
                control.pWidget->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }

    if (m_template.nStyle & CDialogTemplate::Center) {
        const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            // In an available area of 1920 by 1040 at the origin, a 400 by 300 dialog is centred
            // on (959, 519) and its corner lands at (760, 370).
            QRect frame(QPoint(0, 0), size());
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }

    const int nResult = exec();
    // A result other than IDOK reads as IDCANCEL, which keeps -1 for a dialog that could not be
    // built.
    return nResult == IDOK ? IDOK : IDCANCEL;
}

bool CDialog::CreateControls()
{
    m_controls.reserve(m_template.items.size());
    for (const CDialogItem& item : m_template.items) {
        QWidget* widget = CreateControl(item);
        if (!widget) {
            qWarning("Dialog %d: cannot create control %d of window class \"%s\"", m_template.nId, item.nId,
                item.pszClassName ? item.pszClassName : "");
            return false;
        }
        m_controls.push_back(Control { &item, widget, true });
        PlaceControl(m_controls.back());
    }
    ApplyTabOrder();
    return true;
}

QWidget* CDialog::CreateControl(const CDialogItem& item)
{
    const QString text = TemplateText(item.pszText);
    switch (item.nClass) {
    case CDialogItem::Button: {
        auto* button = new QPushButton(text, this);
        button->setAutoDefault(true);
        button->setDefault(item.nStyle & CDialogItem::DefPushButton);
        if (item.nId == IDOK)
            connect(button, &QPushButton::clicked, this, &CDialog::accept);
        else if (item.nId == IDCANCEL)
            connect(button, &QPushButton::clicked, this, &CDialog::reject);
        return button;
    }
    case CDialogItem::Edit: {
        auto* edit = new QLineEdit(text, this);
        edit->setReadOnly(item.nStyle & CDialogItem::ReadOnly);
        edit->setFrame(item.nStyle & CDialogItem::Border);
        return edit;
    }
    case CDialogItem::Static: {
        auto* label = new QLabel(text, this);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setTextFormat(Qt::PlainText);
        return label;
    }
    case CDialogItem::ComboBox: {
        auto* combo = new QComboBox(this);
        combo->setEditable(!(item.nStyle & CDialogItem::DropDownList));
        return combo;
    }
    case CDialogItem::Custom: {
        const auto it
            = ControlClasses().constFind(QString::fromUtf8(item.pszClassName ? item.pszClassName : ""));
        if (it == ControlClasses().constEnd())
            return nullptr;
        // A factory may ignore the parent it is given; the widget is then adopted, since its
        // geometry is relative to the dialog.
        QWidget* widget = (*it)(this);
        if (widget && widget->parentWidget() != this)
            widget->setParent(this);
        return widget;
    }
    }
    return nullptr;
}

void CDialog::PlaceControl(const Control& control)
{
    const CDialogItem& item = *control.pItem;
    QWidget* widget = control.pWidget;
    widget->setObjectName(QStringLiteral("control%1").arg(item.nId));
    widget->setProperty("dialogControlId", item.nId);

    QRect rect = MapDialogRect(QRect(item.x, item.y, item.cx, item.cy));
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // The template's height includes the dropped list; the closed box
        // keeps the height of its font.
        const int closed = combo->sizeHint().height();
        const int item = combo->fontMetrics().height() + 2;
        // What the closed box leaves of the template's height is divided into rows. With 100
        // pixels in all, 24 for the box and 18 a row, 76 / 18 shows 4 entries; at least one is
        // always allowed.
        combo->setMaxVisibleItems(qMax(1, (rect.height() - closed) / qMax(1, item)));
        rect.setHeight(closed);
    }
    widget->setGeometry(rect);

    // Line edits take their frame when made; other framed controls here.
    if (auto* frame = qobject_cast<QFrame*>(widget)) {
        if (item.nStyle & CDialogItem::Border)
            frame->setFrameShape(qobject_cast<QLabel*>(widget) ? QFrame::Box : QFrame::StyledPanel);
        else
            frame->setFrameShape(QFrame::NoFrame);
    }

    // A control that takes focus but is no tab stop can still be clicked into. One that takes
    // none, such as a label, is left alone unless the template makes it a tab stop.
    if (widget->focusPolicy() != Qt::NoFocus)
        widget->setFocusPolicy((item.nStyle & CDialogItem::TabStop) ? Qt::StrongFocus : Qt::ClickFocus);
    else if (item.nStyle & CDialogItem::TabStop)
        widget->setFocusPolicy(Qt::StrongFocus);

    if (item.nStyle & CDialogItem::Visible)
        widget->show();
    else
        widget->hide();
}

// Links each tab stop to the one before it in template order. Hidden and disabled ones are linked
// too, so they have their place if they are shown or enabled later.
void CDialog::ApplyTabOrder()
{
    QWidget* previous = nullptr;
    for (const Control& control : m_controls) {
        if (!control.pWidget || !(control.pItem->nStyle & CDialogItem::TabStop))
            continue;
        if (previous)
            QWidget::setTabOrder(previous, control.pWidget);
        previous = control.pWidget;
    }
}

const CDialog::Control* CDialog::FieldLabelledBy(const Control& label) const
{
    // The nearest shown field under the label that it overlaps sideways, or
    // on its line to its right: where a reader's eye goes from the label.
    const QRect labelRect = label.pWidget->geometry();
    const Control* pNearest = nullptr;
    int nNearest = 0;
    for (const Control& control : m_controls) {
        const CDialogItem::Class nClass = control.pItem->nClass;
        if (!control.pWidget || nClass == CDialogItem::Static || nClass == CDialogItem::Button
            || control.pWidget->isHidden())
            continue;
        const QRect rect = control.pWidget->geometry();
        // For a label spanning x 10 to 59 and y 10 to 21, a field below starting at y 24 is 3 away
        // and one to the right starting at x 64 is 5 away, so the lower one wins. Negative means
        // no candidate, and on a tie the earlier item in the template stays.
        int nDistance = -1;
        if (rect.top() > labelRect.center().y() && rect.left() <= labelRect.right()
            && rect.right() >= labelRect.left())
            nDistance = rect.top() - labelRect.bottom();
        else if (rect.left() > labelRect.center().x() && rect.top() <= labelRect.bottom()
            && rect.bottom() >= labelRect.top())
            nDistance = rect.left() - labelRect.right();
        if (nDistance >= 0 && (!pNearest || nDistance < nNearest)) {
            pNearest = &control;
            nNearest = nDistance;
        }
    }
    return pNearest;
}

void CDialog::ResolveMnemonics()
{
    // A label with a mnemonic belongs to the field it stands over or before:
    // the mnemonic moves the focus there, and a screen reader names the field
    // by the label. Runs once the dialog has shown, hidden and moved its
    // controls, as the user will see them.
    for (const Control& control : m_controls) {
        auto* label = qobject_cast<QLabel*>(control.pWidget.data());
        if (!label || control.pItem->nClass != CDialogItem::Static)
            continue;
        const QString text = TemplateText(control.pItem->pszText);
        if (!HasMnemonic(text))
            continue;
        const Control* pField = FieldLabelledBy(control);
        QWidget* field = pField ? pField->pWidget.data() : nullptr;
        label->setTextFormat(Qt::PlainText);
        // Without a buddy a label would show the "&" itself, so the marker is taken out when no
        // field was found.
        label->setText(field ? text : StripMnemonic(text));
        label->setBuddy(field);
        // Item views and combo boxes take no name from a buddy; every field is
        // given it, without the colon that only separates it on the screen.
        if (field && field->accessibleName().isEmpty()) {
            QString name = StripMnemonic(text).trimmed();
            if (name.endsWith(u':'))
                name.chop(1);
            field->setAccessibleName(name);
        }
    }
}

QString CDialog::TemplateText(const char* pszText) const
{
    // Marked in the templates with QT_TRANSLATE_NOOP under the dialog's class.
    if (!pszText || !*pszText)
        return QString();
    // The context is the most derived class that has Q_OBJECT; a dialog without the macro would be
    // looked up under its base class's name.
    return QCoreApplication::translate(metaObject()->className(), pszText);
}

// Widgets the dialog made are deleted; those put in by ReplaceDlgItem are hidden and unparented,
// so they outlive it. A widget already deleted elsewhere reads as null through its QPointer and is
// skipped.
void CDialog::DestroyControls()
{
    for (Control& control : m_controls) {
        QWidget* widget = control.pWidget;
        if (!widget)
            continue;
        if (control.bOwned) {
            delete widget;
        } else {
            widget->hide();
            widget->setParent(nullptr);
        }
    }
    m_controls.clear();
}

// Where several items share an id, the first in the template is found.
CDialog::Control* CDialog::FindControl(int nID)
{
    for (Control& control : m_controls) {
        if (control.pItem->nId == nID)
            return &control;
    }
    return nullptr;
}

const CDialog::Control* CDialog::FindControl(int nID) const
{
    return const_cast<CDialog*>(this)->FindControl(nID);
}

QWidget* CDialog::GetDlgItem(int nID) const
{
    const Control* control = FindControl(nID);
    return control ? control->pWidget.data() : nullptr;
}

QString CDialog::GetDlgItemText(int nID) const
{
    QWidget* widget = GetDlgItem(nID);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentText();
    return QString();
}

// An unknown id does nothing, as does a combo box that is a pure list: its text follows from the
// selected entry.
void CDialog::SetDlgItemText(int nID, const QString& text)
{
    QWidget* widget = GetDlgItem(nID);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->isEditable())
        combo->setEditText(text);
}

void CDialog::GotoDlgCtrl(QWidget* pWidget)
{
    if (!pWidget)
        return;
    pWidget->setFocus(Qt::OtherFocusReason);
    // With the whole text selected, the user's next keystroke replaces the refused value.
    if (auto* edit = qobject_cast<QLineEdit*>(pWidget))
        edit->selectAll();
}

bool CDialog::ReplaceDlgItem(int nID, QWidget* pWidget)
{
    Control* control = FindControl(nID);
    if (!control || !pWidget)
        return false;
    QWidget* placeholder = control->pWidget;
    // Without this check the widget would be deleted further down as its own placeholder.
    if (placeholder == pWidget)
        return true;

    // Has to precede PlaceControl: changing the parent hides a widget, and PlaceControl shows it
    // again if the template says so.
    pWidget->setParent(this);
    control->pWidget = pWidget;
    control->bOwned = false;
    PlaceControl(*control);
    if (placeholder)
        delete placeholder;
    // The new widget joined the focus chain at its end, so the chain is linked again.
    ApplyTabOrder();
    return true;
}

void CDialog::EndDialog(int nResult)
{
    done(nResult);
}

// Only a refusal is caught here; other exceptions from the exchange pass on to the caller.
bool CDialog::UpdateData(bool bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        // The exchange has shown its message and put the focus back.
        return false;
    }
    return true;
}

// Fills the controls from the dialog's members. An override that does not call this must do so
// itself, or they keep their template texts.
bool CDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void CDialog::DoDataExchange(CDataExchange*)
{
}

void CDialog::OnOK()
{
    if (!UpdateData(true))
        return;
    // Ends through done rather than accept, which would lead back into OnOK.
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

// Goes through OnOK instead of QDialog's accept, so that the values are checked and a derived
// class's override runs before the dialog closes.
void CDialog::accept()
{
    OnOK();
}

void CDialog::reject()
{
    OnCancel();
}
