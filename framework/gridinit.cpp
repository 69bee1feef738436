#include "gridinit.h"

#include "dialog.h"

#include <QWidget>

namespace {
bool s_bInitialized = false;
}

void GXInit()
{
    if (s_bInitialized)
        return;
    // The dialog makes a stand-in for the grid control; the dialog's grid
    // object takes its place when it is attached.
    CDialog::RegisterControlClass(
        QStringLiteral("GXWND"), [](QWidget* pParent) { return new QWidget(pParent); });
    s_bInitialized = true;
}

bool GXIsInitialized()
{
    return s_bInitialized;
}
