#include "dialogcontrol.h"

#include <QComboBox>
#include <QLineEdit>

bool CDialogControl::Attach(QWidget* pWidget)
{
    m_pWidget = pWidget;
    return pWidget != nullptr;
}

void CDialogControl::ShowWindow(bool bShow)
{
    if (m_pWidget)
        m_pWidget->setVisible(bShow);
}

bool CDialogControl::IsWindowVisible() const
{
    return m_pWidget && !m_pWidget->isHidden();
}

bool CEdit::Attach(QWidget* pWidget)
{
    if (!qobject_cast<QLineEdit*>(pWidget))
        return false;
    return CDialogControl::Attach(pWidget);
}

QLineEdit* CEdit::GetLineEdit() const
{
    return qobject_cast<QLineEdit*>(m_pWidget.data());
}

QString CEdit::GetWindowText() const
{
    QLineEdit* edit = GetLineEdit();
    return edit ? edit->text() : QString();
}

void CEdit::SetWindowText(const QString& text)
{
    if (QLineEdit* edit = GetLineEdit())
        edit->setText(text);
}

void CEdit::SetSel(int nStart, int nEnd)
{
    QLineEdit* edit = GetLineEdit();
    if (!edit)
        return;
    if (nStart == 0 && nEnd == -1)
        edit->selectAll();
    else
        edit->setSelection(nStart, nEnd - nStart);
}

bool CComboBox::Attach(QWidget* pWidget)
{
    if (!qobject_cast<QComboBox*>(pWidget))
        return false;
    return CDialogControl::Attach(pWidget);
}

QComboBox* CComboBox::GetComboBox() const
{
    return qobject_cast<QComboBox*>(m_pWidget.data());
}

int CComboBox::AddString(const QString& text)
{
    QComboBox* combo = GetComboBox();
    if (!combo)
        return -1;
    combo->addItem(text);
    return combo->count() - 1;
}

int CComboBox::GetCount() const
{
    QComboBox* combo = GetComboBox();
    return combo ? combo->count() : 0;
}

int CComboBox::GetCurSel() const
{
    QComboBox* combo = GetComboBox();
    return combo ? combo->currentIndex() : -1;
}

int CComboBox::SetCurSel(int nSelect)
{
    QComboBox* combo = GetComboBox();
    if (!combo)
        return -1;
    combo->setCurrentIndex(nSelect >= 0 && nSelect < combo->count() ? nSelect : -1);
    return combo->currentIndex();
}

void CComboBox::ResetContent()
{
    if (QComboBox* combo = GetComboBox())
        combo->clear();
}
