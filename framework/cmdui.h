#pragma once

#include <QString>

// The user-interface state of one command, as an update handler sets it:
// enabled, checked, and (for entries such as the recent files) text,
// status-bar prompt and visibility. A field the handler leaves alone keeps the action's state.
class CCmdUI
{
public:
    explicit CCmdUI(int nID)
        : m_nID(nID)
    {
    }

    void Enable(bool bOn = true)
    {
        m_bEnabled = bOn;
        m_bEnableChanged = true;
    }
    // 0 unchecked, 1 checked.
    void SetCheck(int nCheck = 1)
    {
        m_nCheck = nCheck;
        m_bCheckChanged = true;
    }
    void SetText(const QString& strText)
    {
        m_strText = strText;
        m_bTextChanged = true;
    }
    // An empty prompt gives the command its own prompt back.
    void SetStatusTip(const QString& strTip)
    {
        m_strStatusTip = strTip;
        m_bStatusTipChanged = true;
    }
    void Show(bool bShow = true)
    {
        m_bVisible = bShow;
        m_bVisibleChanged = true;
    }

    int m_nID;

    bool m_bEnabled = true;
    bool m_bEnableChanged = false;
    int m_nCheck = 0;
    bool m_bCheckChanged = false;
    QString m_strText;
    bool m_bTextChanged = false;
    QString m_strStatusTip;
    bool m_bStatusTipChanged = false;
    bool m_bVisible = true;
    bool m_bVisibleChanged = false;
};
