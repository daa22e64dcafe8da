#pragma once
// TMdiFrame: the MDI frame the application's main window derives from. It hosts the MDI
// children (TForm of kind MdiChild) in its MDI area, knows the product label shown on its client
// area, and keeps the launchers (option-list items and menu items) by which child windows are
// opened, so that a child can disable its own launcher while it is open (OptionGuard).
//
// Like TForm, a derived frame builds itself in CreateForm() and initialises in OnInitialize(),
// both run by Show() once; OnInitialize() may close the frame, and Show() then shows nothing.
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <functional>

#include "platform/kit/OptionRef.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class TForm;

class TMdiFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit TMdiFrame(QWidget* parent = nullptr);
    ~TMdiFrame() override;

    // The application's main frame: the first frame built that still exists.
    static TMdiFrame* MainFrame();
    // The frame a window opened by `opener` belongs to: the opener's own window when it is a
    // frame, else the frame of the window that opened the opener, else the main frame.
    static TMdiFrame* FrameOf(QWidget* opener);

    QMdiArea* MdiArea() const { return m_area; }
    // The MDI children that are open (those closing are no longer counted).
    QList<TForm*> MdiChildren() const;
    int MdiChildCount() const { return int(MdiChildren().size()); }
    // Puts `form` into the MDI area and shows it; called by TForm::Show().
    QMdiSubWindow* AddMdiChild(TForm* form, bool maximized, bool closeBox);

    // A line of the status bar that tells what just happened (a stored document); without a panel
    // of its own the status bar's message shows it.
    void SetNoticePanel(QLabel* panel);
    void ShowNotice(const QString& text);
    QString Notice() const { return m_notice; }

    void SetProductLabel(QWidget* label);
    QWidget* ProductLabel() const { return m_productLabel; }
    void SetProductLabelVisible(bool visible);

    // Launchers. A registered setter is called on every change; the state is kept here as well,
    // so an unregistered launcher still answers IsOptionEnabled (true until disabled).
    void RegisterOption(OptionRef ref, std::function<void(bool enabled)> setEnabled);
    void RegisterOption(OptionRef ref, QAction* action);
    void SetOptionEnabled(OptionRef ref, bool enabled);
    bool IsOptionEnabled(OptionRef ref) const;

    void Show();
    bool IsCreated() const { return m_created; }

signals:
    void mdiChildOpened(TForm* form);
    void mdiChildClosed(TForm* form);

protected:
    virtual void CreateForm();
    virtual void OnInitialize();
    // Closing the frame closes its MDI children first; none of them can refuse.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeProductLabel();

    QMdiArea* m_area;
    QList<QPointer<QObject>> m_children;  // TForm children, checked by qobject_cast
    QPointer<QWidget> m_productLabel;
    QPointer<QLabel> m_noticePanel;
    QString m_notice;
    QHash<OptionRef, std::function<void(bool)>> m_setters;
    QHash<OptionRef, bool> m_enabled;
    bool m_created = false;
    bool m_closed = false;
};
