#include "gridinit.h"

#include "dialog.h"

#include <QWidget>

namespace {
const QString kGridClass = QStringLiteral("GXWND");
}

void GXInit()
{
    if (GXIsInitialized())
        return;
    // The dialog makes a stand-in for the grid control; the dialog's grid
    // object takes its place when it is attached.
    CDialog::RegisterControlClass(kGridClass, [](QWidget* pParent) { return new QWidget(pParent); });
}

bool GXIsInitialized()
{
    return CDialog::IsControlClassRegistered(kGridClass);
}
