#pragma once

#include "memberunits.h"

#include "sectioncatalogue.h"

#include <QDateTime>
#include <QFont>
#include <QRectF>
#include <QString>

#include <vector>

class CAircraftModel;
class CTableParam;
class QPageLayout;
class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

// The printed report of one model: a title block, then every section in the
// tree's order with every row Advance mode lists, each a label and its exact
// value; a table is a small grid with its plot beside or below it. Last come
// the members the engine type leaves out, so that every one is printed. Each page's footer
// names the file and numbers the page.
//
// Layout places everything on the pages of one device before anything is
// painted, so that pages break only between rows and a test can ask where
// each row landed. Paint on the device the report was laid out for.
class CModelReport
{
public:
    // A table's grid may go on over pages, a TableRow for each piece; its
    // plot is beside the last piece, or a TablePlot of its own under it.
    enum BlockKind { TitleBlock, SectionHeading, ValueRow, TableRow, TablePlot };

    // One piece of the report that never splits across pages.
    struct Block
    {
        BlockKind kind = ValueRow;
        // SECTION_NONE for the title block.
        ModelSection section = SECTION_NONE;
        // The row's label, the section's name, or the file name.
        QString strLabel;
        // A value row's exact text; a plot's caption.
        QString strValue;
        const CTableParam* pTable = nullptr;
        // A table row's cells from the stored unit to the shown one.
        UnitConversion conversion;
        // Counted from 0.
        int nPage = 0;
        // On its page, in the painter's coordinates of the device.
        QRectF rect;
        // A table row's grid and plot, inside rect; the grid's cells are
        // all one size, the headers' column as wide as its widest number.
        QRectF gridRect;
        QRectF plotRect;
        qreal gridHeaderWidth = 0;
        qreal gridCellWidth = 0;
        qreal gridCellHeight = 0;
        // Smaller than the other grids' where the grid would not fit the page.
        qreal gridPointSize = 0;
        // The table's rows this piece of the grid holds, under the header
        // row and the label (said to go on in a later piece).
        int nFirstGridRow = 0;
        int nGridRows = 0;
    };

    // The model is read by Layout and PaintPage, so it must outlive them.
    CModelReport(CAircraftModel& model, const QString& strFileName,
        const QDateTime& printed = QDateTime::currentDateTime());
    ~CModelReport();

    // The units the numbers and labels are given in; as stored unless set
    // before Layout.
    void SetUnits(UnitChoice units) { m_units = units; }

    // Places the blocks on pages the size of the device's paintable area,
    // measuring the text with the device's resolution.
    void Layout(const QPaintDevice& device);
    int GetPageCount() const { return m_nPageCount; }
    const std::vector<Block>& GetBlocks() const { return m_blocks; }
    // Where the blocks go on a page; the footer lies below.
    QRectF GetBodyRect() const { return m_bodyRect; }
    QRectF GetFooterRect() const { return m_footerRect; }
    QString GetFooterText(int nPage) const;

    void PaintPage(QPainter& painter, int nPage) const;
    // Lays out for the device and paints the pages of its page ranges, every
    // page when it has none. False when the device cannot be painted on or
    // takes no further page.
    bool Print(QPagedPaintDevice& device);

private:
    void PaintTitle(QPainter& painter, const Block& block) const;
    void PaintHeading(QPainter& painter, const Block& block) const;
    void PaintValueRow(QPainter& painter, const Block& block) const;
    void PaintTableRow(QPainter& painter, const Block& block) const;
    void PaintTablePlot(QPainter& painter, const Block& block) const;
    QStringList TitleLines() const;

    CAircraftModel& m_model;
    QString m_strFileName;
    QDateTime m_printed;
    UnitChoice m_units;

    std::vector<Block> m_blocks;
    int m_nPageCount = 0;
    QRectF m_bodyRect;
    QRectF m_footerRect;
    // Points in the device's pixels.
    qreal m_rPoint = 1;
    qreal m_rLabelWidth = 0;
    QFont m_titleFont;
    QFont m_headingFont;
    QFont m_bodyFont;
    QFont m_gridFont;
};

// Writes the report as a PDF with these pages to strPath, or to the file a
// symbolic link there points to. The pages go to a temporary file beside the
// target that takes its place only once complete, so a failure leaves an
// existing file as it was. Empty on success, else why it failed.
QString ExportReportPdf(CModelReport& report, const QString& strPath, const QPageLayout& pageLayout);

// The report of the model file at strModelPath, as PDF at strPdfPath, with
// A4 pages: what the command line's export does. Empty on success, else a
// message naming the file that failed and why.
QString ExportModelFileReport(const QString& strModelPath, const QString& strPdfPath);
