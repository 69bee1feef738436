#pragma once

#include <QProxyStyle>

// The application's style for a main window's toolbar, drawing the bar's
// bevel in pieces. Fusion draws the bevel as lines the length of the bar, a
// span per pixel, and Qt's raster engine hands a run of spans that long to
// its thread pool and waits for it: at the first paint that wait was most of
// what the editor's start-up took beyond a bare window's. A piece narrower
// than such a run is drawn on the painting thread, and clipping leaves every
// pixel as the whole bar's drawing makes it.
class CToolBarStyle : public QProxyStyle
{
public:
    // Spans in one run that the raster engine keeps on the painting thread.
    static constexpr int kPieceLength = 64;

    CToolBarStyle();

    void drawControl(ControlElement element, const QStyleOption* pOption, QPainter* pPainter,
        const QWidget* pWidget = nullptr) const override;
};
