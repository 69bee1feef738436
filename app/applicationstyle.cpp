#include "applicationstyle.h"

#include <QIconEngine>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>

#include <optional>

namespace {

// A standard icon made by the style the first time it is drawn, measured or
// asked whether it is null; afterwards every call goes to that icon.
class CDeferredIconEngine : public QIconEngine
{
public:
    CDeferredIconEngine(const QStyle* pStyle, QStyle::StandardPixmap standardIcon,
        const QStyleOption* pOption, const QWidget* pWidget)
        // Held to be asked only; QPointer watches non-const objects.
        : m_pStyle(const_cast<QStyle*>(pStyle))
        , m_standardIcon(standardIcon)
        , m_pWidget(const_cast<QWidget*>(pWidget))
    {
        if (pOption) {
            m_option = *pOption;
            // Only the option's own values are kept, not the object it was taken from.
            m_option->styleObject = nullptr;
        }
    }

    void paint(QPainter* pPainter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(pPainter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal dScale) override
    {
        return Icon().pixmap(size, dScale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    bool isNull() override { return Icon().isNull(); }
    QString key() const override { return QStringLiteral("CDeferredIconEngine"); }
    QIconEngine* clone() const override { return new CDeferredIconEngine(*this); }

private:
    const QIcon& Icon()
    {
        if (!m_bMade) {
            // A style that went with the application leaves nothing to draw.
            if (m_pStyle)
                m_icon = m_pStyle->standardIcon(m_standardIcon, m_option ? &*m_option : nullptr, m_pWidget);
            m_bMade = true;
        }
        return m_icon;
    }

    QPointer<QStyle> m_pStyle;
    QStyle::StandardPixmap m_standardIcon;
    QPointer<QWidget> m_pWidget;
    std::optional<QStyleOption> m_option;
    bool m_bMade = false;
    QIcon m_icon;
};

// What the bars and the document windows ask for as they are built.
bool IsDeferred(QStyle::StandardPixmap standardIcon)
{
    switch (standardIcon) {
    case QStyle::SP_ToolBarHorizontalExtensionButton:
    case QStyle::SP_ToolBarVerticalExtensionButton:
    case QStyle::SP_TitleBarMenuButton:
    case QStyle::SP_TitleBarMinButton:
    case QStyle::SP_TitleBarMaxButton:
    case QStyle::SP_TitleBarCloseButton:
    case QStyle::SP_TitleBarNormalButton:
        return true;
    default:
        return false;
    }
}

} // namespace

QIcon CApplicationStyle::standardIcon(
    StandardPixmap standardIcon, const QStyleOption* pOption, const QWidget* pWidget) const
{
    // A plain option is kept as it is; one of a derived kind would lose its
    // own part in the copy, so its icon is made now.
    if (!IsDeferred(standardIcon) || (pOption && pOption->type != QStyleOption::SO_Default))
        return QProxyStyle::standardIcon(standardIcon, pOption, pWidget);
    return QIcon(new CDeferredIconEngine(baseStyle(), standardIcon, pOption, pWidget));
}
