#pragma once
// OptionGuard: the one-instance rule of the windows opened from the main frame.
//
// Attached when a window initialises, it disables the launcher that opened the window and
// hides the frame's product label; when the window closes it enables the launcher again and
// shows the product label once the frame holds no more MDI children. While the launcher is
// disabled the window cannot be opened a second time.
#include <QObject>
#include <QPointer>
#include <functional>

#include "platform/kit/TMdiFrame.h"

class TForm;

class OptionGuard : public QObject {
    Q_OBJECT
public:
    // The launcher is an option of the form's frame (TMdiFrame::SetOptionEnabled).
    static OptionGuard* Attach(TForm* form, OptionRef launcher);
    // The launcher is any control: `setEnabled(false)` now, `setEnabled(true)` on close.
    static OptionGuard* Attach(TForm* form, std::function<void(bool enabled)> setEnabled);

private:
    OptionGuard(TForm* form, TMdiFrame* frame, std::function<void(bool)> setEnabled);
    void release();

    QPointer<TMdiFrame> m_frame;
    std::function<void(bool)> m_setEnabled;
    bool m_released = false;
};
