#pragma once

#include "commandids.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class CDataExchange;

// One control of a dialog template. Geometry is in dialog units, which
// follow the dialog font, so a layout keeps its proportions on any font.
struct CDialogItem
{
    enum Class { Button, Edit, Static, ComboBox, Custom };

    // Group, AutoHScroll and VScroll are kept as the template gives them;
    // Qt has no control groups, and its line edits and list pop-ups always scroll.
    enum Style : unsigned {
        Visible = 1u << 0,
        TabStop = 1u << 1,
        Group = 1u << 2,
        Border = 1u << 3,
        DefPushButton = 1u << 4,
        ReadOnly = 1u << 5,
        AutoHScroll = 1u << 6,
        DropDownList = 1u << 7,
        VScroll = 1u << 8,
    };

    int nId;
    Class nClass;
    // Registered window class of a Custom control; empty otherwise.
    const char* pszClassName;
    const char* pszText;
    int x, y, cx, cy;
    unsigned nStyle;
};

// A dialog's template: title, size in dialog units, controls in tab order.
// Its texts are translated in the context of the dialog's class, so the
// template marks them with QT_TRANSLATE_NOOP("CMyDlg", "...").
struct CDialogTemplate
{
    enum Style : unsigned {
        Center = 1u << 0,
    };

    int nId;
    const char* pszTitle;
    int cx, cy;
    unsigned nStyle;
    std::vector<CDialogItem> items;
};

// A modal dialog built from a template. DoModal creates the controls, runs
// OnInitDialog and the modal loop, then destroys the controls again, so the
// same object can run more than once.
class CDialog : public QDialog
{
    Q_OBJECT

public:
    // Makes the widget for a Custom control of that class name.
    using ControlFactory = std::function<QWidget*(QWidget* pParent)>;

    explicit CDialog(const CDialogTemplate& dialogTemplate, QWidget* pParentWnd = nullptr);
    ~CDialog() override;

    // IDOK or IDCANCEL (commandids.h), or -1 when a control could not be created.
    virtual int DoModal();

    // Runs the data exchange; false when a value was refused.
    bool UpdateData(bool bSaveAndValidate = true);

    QWidget* GetDlgItem(int nID) const;
    QString GetDlgItemText(int nID) const;
    void SetDlgItemText(int nID, const QString& text);
    void SetWindowText(const QString& text) { setWindowTitle(text); }
    void GotoDlgCtrl(QWidget* pWidget);
    void EndDialog(int nResult);

    // Puts pWidget in place of control nID: its position, visibility and
    // place in the tab order. The dialog gives it back (unparented) at the
    // end of the modal loop and never deletes it.
    bool ReplaceDlgItem(int nID, QWidget* pWidget);

    // Dialog units to pixels, from the dialog font as the template wants.
    QRect MapDialogRect(const QRect& rect) const;
    const CDialogTemplate& GetTemplate() const { return m_template; }

    static void RegisterControlClass(const QString& className, const ControlFactory& factory);
    static bool IsControlClassRegistered(const QString& className);

protected:
    // True: the focus goes to the first tab stop; false: the dialog set it.
    virtual bool OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual void OnOK();
    virtual void OnCancel();

    // Enter, the OK button, Escape, Cancel and the close box all come here.
    void accept() override;
    void reject() override;

private:
    struct Control
    {
        const CDialogItem* pItem;
        QPointer<QWidget> pWidget;
        bool bOwned;
    };

    bool CreateControls();
    QWidget* CreateControl(const CDialogItem& item);
    void PlaceControl(const Control& control);
    void ApplyTabOrder();
    void ResolveMnemonics();
    const Control* FieldLabelledBy(const Control& label) const;
    // A text of the template in the user's language.
    QString TemplateText(const char* pszText) const;
    void DestroyControls();
    Control* FindControl(int nID);
    const Control* FindControl(int nID) const;

    const CDialogTemplate& m_template;
    QPointer<QWidget> m_pParentWnd;
    std::vector<Control> m_controls;
};
