#include "toolbarstyle.h"

#include <QPainter>
#include <QStyleOption>

// The platform's style, as the application's is.
CToolBarStyle::CToolBarStyle() = default;

void CToolBarStyle::drawControl(
    ControlElement element, const QStyleOption* pOption, QPainter* pPainter, const QWidget* pWidget) const
{
    if (element != CE_ToolBar || !pOption || !pPainter) {
        QProxyStyle::drawControl(element, pOption, pPainter, pWidget);
        return;
    }
    // Along the bar: across a toolbar at the left or right edge, down it.
    const QRect rect = pOption->rect;
    const bool bAcross = rect.width() >= rect.height();
    const int nLength = bAcross ? rect.width() : rect.height();
    for (int nFrom = 0; nFrom < nLength; nFrom += kPieceLength) {
        const QRect piece = bAcross ? QRect(rect.left() + nFrom, rect.top(), kPieceLength, rect.height())
                                    : QRect(rect.left(), rect.top() + nFrom, rect.width(), kPieceLength);
        pPainter->save();
        pPainter->setClipRect(piece, Qt::IntersectClip);
        QProxyStyle::drawControl(element, pOption, pPainter, pWidget);
        pPainter->restore();
    }
}
