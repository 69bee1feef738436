/*
 * Keeps three on/off flags for the lock keys and signals when they change. An event filter on the
 * application watches the key events; depending on the source, a lock key either prompts a fresh
 * read of the X server's indicators or flips the stored flag. Both ways end in SetState, the one
 * place that writes the flags after construction and emits changed.
 */
#include "lockkeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#ifdef SKYLOOM_HAVE_XKB
#include "lockkeysxkb.h"

#include <QtGui/qguiapplication_platform.h>
#endif

namespace {

// An index into the state array, or -1 for a key that is not a lock key.
int KeyIndex(int nQtKey)
{
    switch (nQtKey) {
    case Qt::Key_CapsLock:
        return CLockKeyState::CapsLock;
    case Qt::Key_NumLock:
        return CLockKeyState::NumLock;
    case Qt::Key_ScrollLock:
        return CLockKeyState::ScrollLock;
    default:
        return -1;
    }
}

// The focus widget, or the window when nothing has the focus, gets a key first.
bool IsFirstReceiver(QObject* pWatched)
{
    if (!pWatched->isWidgetType())
        return false;
    auto* pWidget = static_cast<QWidget*>(pWatched);
    QWidget* pFocus = QApplication::focusWidget();
    return pFocus ? pWidget == pFocus : pWidget->isWindow();
}

} // namespace

CLockKeyState::CLockKeyState(QObject* pParent)
    : QObject(pParent)
{
    if (QCoreApplication* pApp = QCoreApplication::instance())
        pApp->installEventFilter(this);
    SetSource(PlatformSource());
}

CLockKeyState::~CLockKeyState()
{
#ifdef SKYLOOM_HAVE_XKB
    xkb::CloseDisplay(m_pOwnDisplay);
#endif
}

CLockKeyState::Source CLockKeyState::PlatformSource()
{
    const QString strPlatform = QGuiApplication::platformName();
    if (strPlatform.isEmpty() || strPlatform == QLatin1String("offscreen")
        || strPlatform == QLatin1String("minimal"))
        return NoKeyboard;
#ifdef SKYLOOM_HAVE_XKB
    if (strPlatform == QLatin1String("xcb"))
        return XkbIndicators;
#endif
    return KeyEvents;
}

void CLockKeyState::SetSource(Source source)
{
    m_source = source;
    // All off first, for a source that cannot be read. With a lock on before and after, listeners
    // hear changed twice: off, then on.
    SetState({});
    Refresh();
}

void CLockKeyState::Refresh()
{
#ifdef SKYLOOM_HAVE_XKB
    if (m_source != XkbIndicators)
        return;
    void* pDisplay = nullptr;
    if (auto* pX11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        pDisplay = pX11->display();
    if (!pDisplay) {
        // Qt talks to the server through xcb alone; a connection of our own asks instead.
        if (!m_pOwnDisplay)
            m_pOwnDisplay = xkb::OpenDisplay();
        pDisplay = m_pOwnDisplay;
    }
    // A read that fails leaves the flags as they were.
    if (const auto state = xkb::ReadLockKeys(pDisplay))
        SetState(*state);
#endif
}

void CLockKeyState::SetState(const std::array<bool, 3>& state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit changed();
}

bool CLockKeyState::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    switch (pEvent->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* pKeyEvent = static_cast<QKeyEvent*>(pEvent);
        const int nIndex = KeyIndex(pKeyEvent->key());
        // A key event passes the filter once for each widget it travels
        // through; only its first receiver counts.
        if (nIndex < 0 || !IsFirstReceiver(pWatched))
            break;
        if (m_source == XkbIndicators) {
            Refresh();
        } else if (m_source == KeyEvents && pEvent->type() == QEvent::KeyPress
            && !pKeyEvent->isAutoRepeat()) {
            std::array<bool, 3> state = m_state;
            // One press flips the flag: off, press, on; the release changes nothing and the next
            // press turns it off. A held key's repeats are left out above, or they would flip it
            // again and again.
            state[static_cast<std::size_t>(nIndex)] = !state[static_cast<std::size_t>(nIndex)];
            SetState(state);
        }
        break;
    }
    case QEvent::ApplicationActivate:
        // Another program may have changed the state meanwhile.
        Refresh();
        break;
    default:
        break;
    }
    return QObject::eventFilter(pWatched, pEvent);
}
