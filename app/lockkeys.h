#pragma once

#include <QObject>

#include <array>

// The state of Caps Lock, Num Lock and Scroll Lock for the status bar.
// On X11 it is read from the keyboard extension, so it is right from the
// start and follows changes made in other programs. Elsewhere it is counted
// from the lock keys this program sees, starting from off. A platform
// without a keyboard (offscreen) has no state: all three stay off.
class CLockKeyState : public QObject
{
    Q_OBJECT

public:
    enum Source {
        NoKeyboard,
        XkbIndicators,
        KeyEvents,
    };
    enum Key {
        CapsLock,
        NumLock,
        ScrollLock,
    };

    explicit CLockKeyState(QObject* pParent = nullptr);
    ~CLockKeyState() override;

    // The best source the running platform offers.
    static Source PlatformSource();

    Source GetSource() const { return m_source; }
    // Starts again from the new source's state.
    void SetSource(Source source);
    bool IsOn(Key key) const { return m_state[key]; }

    // Reads the state again where it can be read.
    void Refresh();

signals:
    void changed();

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void SetState(const std::array<bool, 3>& state);

    Source m_source = NoKeyboard;
    std::array<bool, 3> m_state {};
    void* m_pOwnDisplay = nullptr;
};
