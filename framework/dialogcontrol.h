#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QComboBox;

// A handle on one control of a running dialog. It does not own the control
// and reads as detached once the dialog has destroyed its controls.
class CDialogControl
{
public:
    CDialogControl() = default;
    CDialogControl(const CDialogControl&) = delete;
    CDialogControl& operator=(const CDialogControl&) = delete;
    virtual ~CDialogControl() = default;

    // False when the widget is not of the control's kind.
    virtual bool Attach(QWidget* pWidget);
    bool IsAttached() const { return m_pWidget != nullptr; }
    QWidget* GetWidget() const { return m_pWidget; }

    void ShowWindow(bool bShow);

protected:
    QPointer<QWidget> m_pWidget;
};

// A single-line edit box.
class CEdit : public CDialogControl
{
public:
    bool Attach(QWidget* pWidget) override;
};

// A drop-down list. Indices run from 0; -1 means no selection.
class CComboBox : public CDialogControl
{
public:
    bool Attach(QWidget* pWidget) override;
    QComboBox* GetComboBox() const;

    // Index of the new entry, or -1 when detached.
    int AddString(const QString& text);
    // An index outside the list clears the selection; returns the new selection.
    int SetCurSel(int nSelect);
};
