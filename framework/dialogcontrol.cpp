/*
 * Binds handles to a dialog's widgets, checking the widget's type first, and passes calls on to
 * the widget while it exists.
 */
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

bool CEdit::Attach(QWidget* pWidget)
{
    // A refused widget, null included, leaves the earlier attachment in place.
    if (!qobject_cast<QLineEdit*>(pWidget))
        return false;
    return CDialogControl::Attach(pWidget);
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

int CComboBox::SetCurSel(int nSelect)
{
    QComboBox* combo = GetComboBox();
    if (!combo)
        return -1;
    // With three entries, 2 selects the last, while 3 or -5 becomes -1 and clears the selection.
    combo->setCurrentIndex(nSelect >= 0 && nSelect < combo->count() ? nSelect : -1);
    return combo->currentIndex();
}
