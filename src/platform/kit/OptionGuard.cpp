/*
 * Ties a launcher's enabled state to the life of a form: the constructor switches it off, and
 * release switches it back on at the first of the form's closed and destroyed signals.
 */
#include "platform/kit/OptionGuard.h"

#include "platform/kit/TForm.h"

// The guard is a child of the form. Qt emits destroyed before it deletes children, so release can
// still run then.
OptionGuard::OptionGuard(TForm* form, TMdiFrame* frame, std::function<void(bool)> setEnabled)
    : QObject(form), m_frame(frame), m_setEnabled(std::move(setEnabled))
{
    if (m_setEnabled)
        m_setEnabled(false);
    if (m_frame)
        m_frame->SetProductLabelVisible(false);
    connect(form, &TForm::closed, this, &OptionGuard::release);
    // A window destroyed without closing still gives its launcher back.
    connect(form, &QObject::destroyed, this, &OptionGuard::release);
}

OptionGuard* OptionGuard::Attach(TForm* form, OptionRef launcher)
{
    TMdiFrame* frame = form->Frame();
    QPointer<TMdiFrame> guardedFrame(frame);
    return new OptionGuard(form, frame, [guardedFrame, launcher](bool enabled) {
        if (guardedFrame)
            guardedFrame->SetOptionEnabled(launcher, enabled);
    });
}

OptionGuard* OptionGuard::Attach(TForm* form, std::function<void(bool)> setEnabled)
{
    return new OptionGuard(form, form->Frame(), std::move(setEnabled));
}

void OptionGuard::release()
{
    // Closing and destruction can both arrive; only the first acts.
    if (m_released)
        return;
    m_released = true;
    if (m_setEnabled)
        m_setEnabled(true);
    if (m_frame && m_frame->MdiChildCount() == 0)
        m_frame->SetProductLabelVisible(true);
}
