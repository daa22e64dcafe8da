// Every window the main window can open, and every dialog those windows open with a button, on
// the demo company at their default sizes: no caption is cut, no control lies outside its
// window, and Tab from the first control reaches the last. A picture of each window is written
// to <build>/layout/ for people to look at.
#include "capture/TFCapturaDirecta.h"
#include "platform/kit/FocusHandlers.h"
#include "platform/kit/InstallationSettings.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/SpanishLanguage.h"
#include "platform/kit/TArrayBrowse.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/TForm.h"
#include "shell/AppData.h"
#include "shell/LoginDriver.h"
#include "shell/ShellWindows.h"
#include "shell/TFPrincipal.h"
#include "support/TestCompany.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>

void RegisterApplicationWindows();  // src/main.cpp

namespace {

QString Caption(QString text)
{
    // Doubled ampersands are parked as a control character while the single ones, which only mark
    // shortcut keys, are removed: "Altas && &Bajas" becomes "Altas & Bajas".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// A caption of several lines needs only the room of its longest line, so the result is the widest
// line and not the sum.
int TextWidth(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : Caption(text).split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Widgets inside a list or grid are placed and scrolled by it, so being cut off there is normal.
// The search stops at the window, whose own parents do not matter.
bool InsideItemView(QWidget* w, QWidget* window)
{
    for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p))
            return true;
    return false;
}

QString Describe(QWidget* w)
{
    QString text;
    if (auto* l = qobject_cast<QLabel*>(w))
        text = l->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        text = b->text();
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        text = g->title();
    QString name = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        name += QLatin1Char(' ') + w->objectName();
    // Line breaks become spaces so that each problem stays on one line of the test output.
    if (!text.isEmpty())
        name += QStringLiteral(" \"") + Caption(text).replace(QLatin1Char('\n'), QLatin1Char(' ')) + QLatin1Char('"');
    return name;
}

// Captions wider than the room their widget gives them.
void CheckCaptions(QWidget* window, QStringList& problems)
{
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || InsideItemView(w, window))
            continue;
        const QFontMetrics fm = w->fontMetrics();
        QStyle* style = w->style();
        int need = 0, room = 0;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty() || label->wordWrap() || !label->pixmap().isNull())
                continue;
            const QSize hint = label->minimumSizeHint();
            if (label->height() + 1 < hint.height())
                problems
                    << Describe(w) +
                           QStringLiteral(": %1 px high, its text needs %2").arg(label->height()).arg(hint.height());
            need = hint.width();
            room = label->width();
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            auto* b = static_cast<QAbstractButton*>(w);
            if (b->text().isEmpty())
                continue;
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = b->text();
            const bool check = qobject_cast<QCheckBox*>(w);
            room = style->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, b)
                       .width();
            need = TextWidth(fm, b->text()) + 2;
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            if (b->text().isEmpty())
                continue;
            need = TextWidth(fm, b->text()) + style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                   2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b) +
                   (b->icon().isNull() ? 0 : b->iconSize().width() + 4);
            room = b->width();
        } else if (auto* b = qobject_cast<QToolButton*>(w)) {
            // A button that shows neither a caption nor a picture tells the user nothing.
            const bool picture = !b->icon().pixmap(b->iconSize()).isNull() || b->arrowType() != Qt::NoArrow;
            if (b->text().isEmpty() && !picture)
                problems << Describe(w) + QStringLiteral(": shows neither a caption nor a picture");
            if (b->text().isEmpty() || b->toolButtonStyle() == Qt::ToolButtonIconOnly)
                continue;
            need = b->sizeHint().width();
            room = b->width();
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (g->title().isEmpty())
                continue;
            need = TextWidth(fm, g->title()) + 16 + (g->isCheckable() ? 20 : 0);
            room = g->width();
        } else {
            continue;
        }
        if (need > room + 1)
            problems << Describe(w) + QStringLiteral(": %1 px wide, its caption needs %2").arg(room).arg(need);
    }
}

bool IsControl(QWidget* w)
{
    if (auto* l = qobject_cast<QLabel*>(w))
        return !l->text().isEmpty() || !l->pixmap().isNull();
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
           qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractItemView*>(w) ||
           qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QGroupBox*>(w);
}

// Visible controls that their window (or a part of it that scrolls) cuts off.
void CheckPlacement(QWidget* window, QStringList& problems)
{
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || InsideItemView(w, window) || !IsControl(w))
            continue;
        if (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget()))
            continue;  // the edit of a drop-down is placed by it
        const QRect full(w->mapTo(window, QPoint(0, 0)), w->size());
        QRect shown = full & window->rect();
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            shown &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
        if (shown != full || full.isEmpty())
            problems << Describe(w) + QStringLiteral(": at %1,%2 %3x%4, only %5x%6 of it inside the window")
                                          .arg(full.x())
                                          .arg(full.y())
                                          .arg(full.width())
                                          .arg(full.height())
                                          .arg(shown.width())
                                          .arg(shown.height());
    }
}

// Focus may rest on an inner part of a compound control, so the search climbs to the parent that
// is in the Tab order. If none is, the focused widget itself is returned and still appears in the
// reported path.
QWidget* StopOf(QWidget* focus, const QList<QWidget*>& order)
{
    for (QWidget* w = focus; w; w = w->parentWidget())
        if (order.contains(w))
            return w;
    return focus;
}

// Tab from the first control reaches the last, visiting every control on the way.
void CheckTab(QWidget* window, QStringList& problems)
{
    LeaveChecksPaused paused;
    QList<QWidget*> order;
    for (QWidget* w : ReadingOrder(window)) {
        // Of a group of exclusive options Tab visits the chosen one; the arrow keys move among them.
        if (auto* radio = qobject_cast<QRadioButton*>(w); radio && radio->autoExclusive() && !radio->isChecked())
            continue;
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            order << w;
    }
    if (order.isEmpty())
        return;
    window->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(window->window(), 1000)) {
        problems << QStringLiteral("the window could not be activated for the Tab walk");
        return;
    }
    order.first()->setFocus(Qt::TabFocusReason);
    QList<QWidget*> visited;
    for (int step = 0; step <= order.size() + 1; ++step) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !window->isAncestorOf(focus))
            break;
        visited << StopOf(focus, order);
        if (visited.last() == order.last())
            break;
        QTest::keyClick(focus, Qt::Key_Tab);
        QApplication::processEvents();
    }
    if (!visited.contains(order.last())) {
        QStringList path;
        for (QWidget* w : visited)
            path << Describe(w);
        problems << QStringLiteral("Tab from the first control never reaches ") + Describe(order.last()) +
                        QStringLiteral("; it goes ") + path.join(QStringLiteral(" > "));
    }
    for (QWidget* w : order)
        if (!visited.contains(w) && visited.contains(order.last()))
            problems << QStringLiteral("Tab passes over ") + Describe(w);
}

QString PictureFolder()
{
    const QString folder = QStringLiteral(TALMIRA_BINARY_DIR "/layout");
    QDir().mkpath(folder);
    return folder;
}

// Closes whatever modal window opens while `body` runs; `inspect` (when set) sees each TForm first.
class ModalWatch {
public:
    explicit ModalWatch(std::function<void(TForm*)> inspect) : m_inspect(std::move(inspect))
    {
        m_timer.setInterval(20);
        // The lambda holds this object's address, so the watch must stay where it was created. The
        // connection ends with the timer, which is a member.
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start();
    }
    void SetInspect(std::function<void(TForm*)> inspect) { m_inspect = std::move(inspect); }

private:
    void tick()
    {
        QWidget* modal = QApplication::activeModalWidget();
        // Inspecting a form processes events, so this timer fires again meanwhile; the form being
        // inspected must then be left open.
        if (!modal || modal == m_current)
            return;
        auto* form = qobject_cast<TForm*>(modal);
        // A second modal window that appears during an inspection is closed without one, so
        // inspections never nest.
        if (form && m_inspect && !m_current) {
            m_current = form;
            // The form can be destroyed while it is inspected; the guarded pointer then becomes
            // null and Close() is not called on it.
            QPointer<TForm> guard(form);
            m_inspect(form);
            m_current = nullptr;
            if (guard)
                guard->Close();
            return;
        }
        if (form)
            form->Close();
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }

    QTimer m_timer;
    std::function<void(TForm*)> m_inspect;
    QPointer<TForm> m_current;
};

QList<TForm*> OpenForms()
{
    QList<TForm*> forms;
    // Looks through all widgets and not just top-level ones, so that forms embedded in the main
    // window are found.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* f = qobject_cast<TForm*>(w); f && f->isVisible() && !f->IsClosed())
            forms << f;
    return forms;
}

class WindowLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(company.IsValid()) << company.Error().toStdString();
        ASSERT_TRUE(company.FillDemoIssuer()) << company.LastSqlError().toStdString();
        company.WriteSettings();
        // The settings have just been written, so they are read again before anything uses them.
        InstallationSettings::Reload();
        company.EnterWorkDir();
        UseSpanishLanguage();
        RegisterApplicationWindows();
        // Arranged before the main window is created, so that the login finds its answer when it
        // appears.
        shelltest::WhenLoginShows([](TFClaveAcceso& login) {
            const auto settings = TestCompany::DefaultSettings();
            shelltest::LogIn(login, settings.value(QStringLiteral("first_run_user")),
                             settings.value(QStringLiteral("first_run_password")));
        });
        principal = std::make_unique<TFPrincipal>();
        principal->Show();
        ASSERT_TRUE(principal->isVisible()) << answers.texts().join(u'|').toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(principal.get()));
    }
    void TearDown() override
    {
        // TearDown also runs when an assertion in SetUp failed, and then there may be no main
        // window.
        if (principal)
            principal->close();
        principal.reset();
        // These registrations and the application data belong to classes, not to the fixture, and
        // would carry over into the next test.
        ShellWindows::ClearOpeners();
        AppData::Reset();
    }

    // Opens what the option (list, item) or the menu command opens, by its button as a user
    // does; returns the window, or nullptr when it opened none that stays open.
    TForm* Open(const std::function<void()>& click)
    {
        const QList<TForm*> before = OpenForms();
        // When the click opens a modal window it returns only after ModalWatch has closed it, so
        // that window is not found below and the result is nullptr.
        click();
        QApplication::processEvents();
        for (TForm* f : OpenForms())
            if (!before.contains(f))
                return f;
        return nullptr;
    }

    void Inspect(TForm* window, const QString& name)
    {
        // Lets pending layout and painting finish, so that the picture and the measurements show
        // the settled window.
        QApplication::processEvents();
        window->grab().save(PictureFolder() + QLatin1Char('/') + name + QStringLiteral(".png"));
        QStringList problems;
        const QRect screen = window->screen()->availableGeometry();
        QWidget* top = window->window();
        // Compares sizes only; a window that fits but stands partly off the screen is not reported
        // here.
        if (top->frameGeometry().width() > screen.width() || top->frameGeometry().height() > screen.height())
            problems << QStringLiteral("larger than the screen");
        CheckCaptions(window, problems);
        CheckPlacement(window, problems);
        CheckTab(window, problems);
        seen << name;
        for (const QString& p : problems)
            ADD_FAILURE() << name.toStdString() << ": " << p.toStdString();
    }

    // Clicks every button of the window that is no way out and inspects what each one opens.
    void OpenDialogsOf(TForm* window, const QString& name, ModalWatch& watch)
    {
        QPointer<TForm> guard(window);
        QList<QPointer<QAbstractButton>> buttons;
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (!InsideItemView(b, window) && !b->isCheckable() && !IsExitControl(b))
                buttons << b;
        // Buttons that remove something go last, so that what the others need is still there
        // (the customs dialog of the capture window needs the line that "Agregar" adds).
        std::stable_partition(buttons.begin(), buttons.end(), [](const QPointer<QAbstractButton>& b) {
            const QString what = (b->objectName() + b->text()).toLower();
            return !what.contains(QLatin1String("elimin")) && !what.contains(QLatin1String("emimin"));
        });
        for (const QPointer<QAbstractButton>& b : buttons) {
            if (!guard || guard->IsClosed())
                return;
            if (!b || !b->isVisible() || !b->isEnabled())
                continue;
            const QString dialog =
                name + QLatin1Char('-') + (b->objectName().isEmpty() ? Caption(b->text()) : b->objectName());
            watch.SetInspect([this, dialog](TForm* f) {
                Inspect(f, dialog + QLatin1Char('-') + QString::fromLatin1(f->metaObject()->className()));
            });
            TForm* opened = Open([&] { b->click(); });
            watch.SetInspect({});
            if (opened && opened != window) {
                Inspect(opened, dialog + QLatin1Char('-') + QString::fromLatin1(opened->metaObject()->className()));
                opened->Close();
                QApplication::processEvents();
            }
        }
    }

    // Members are destroyed in reverse order, so the company outlives the main window that works
    // on it.
    TestCompany company{QStringLiteral("EMPRESA DEMO"), QStringLiteral("DEMO.db")};
    ScriptedAnswerer answers;
    std::unique_ptr<TFPrincipal> principal;
    QStringList seen;
};

TEST_F(WindowLayout, EveryWindowAndItsDialogsShowTheirCaptionsKeepTheirControlsAndTabThroughThem)
{
    ModalWatch watch({});
    int windows = 0;
    auto visit = [&](const std::function<void()>& click, const QString& what) {
        watch.SetInspect([&](TForm* f) { Inspect(f, QString::fromLatin1(f->metaObject()->className())); });
        TForm* window = Open(click);
        watch.SetInspect({});
        if (!window)
            return;
        // Only windows that stay open are counted; a modal one was inspected by the watch and
        // closed before Open() returned.
        ++windows;
        const QString name = QString::fromLatin1(window->metaObject()->className());
        Inspect(window, name);
        OpenDialogsOf(window, name, watch);
        if (!window->IsClosed())
            window->Close();
        QApplication::processEvents();
        (void)what;
    };
    for (const OptionItem& item : ShellWindows::Items()) {
        QPushButton* option = principal->OptionButton(item.list, item.position);
        // Options that are hidden or disabled for this user are passed over, since a user could
        // not press them either.
        if (item.separator || !option || !option->isVisibleTo(principal.get()) || !option->isEnabled())
            continue;
        visit([option] { option->click(); }, item.caption);
    }
    for (const MenuCommand& command : ShellWindows::MenuCommands()) {
        if (!ShellWindows::MenuOpener(command.item))
            continue;
        for (QAction* action : principal->menuBar()->actions())
            if (action->text() == command.caption && action->isEnabled())
                visit([action] { action->trigger(); }, command.caption);
    }
    // Guards against passing with nothing inspected: had no option opened a window, the loops
    // would finish without a single failure.
    EXPECT_GE(windows, 5) << "windows opened: " << seen.join(u' ').toStdString();
    std::cout << "inspected: " << seen.join(u' ').toStdString() << std::endl;
}

template <class W>
W* OpenedBy(WindowLayout& test, TFPrincipal& principal, int list, int position)
{
    QPushButton* option = principal.OptionButton(list, position);
    if (!option)
        return nullptr;
    // No ModalWatch runs in the tests that call this, so the option must open a window that is not
    // modal; otherwise click() would not return.
    option->click();
    QApplication::processEvents();
    for (TForm* f : OpenForms())
        if (auto* w = qobject_cast<W*>(f))
            return w;
    return nullptr;
}

TEST_F(WindowLayout, CaptureShowsEightLinesAndTheFolioOfItsSeriesAndGrowsWithTheWindow)
{
    // Done before the window opens, because the folio is proposed at that moment.
    ASSERT_TRUE(company.Exec(QStringLiteral("update seriesfolios set FOLIOSIGUIENTE = 7 where SERIE = 'A'")))
        << company.LastSqlError().toStdString();
    auto* capture = OpenedBy<TFCapturaDirecta>(*this, *principal, 1, 1);
    ASSERT_TRUE(capture);
    EXPECT_EQ(capture->Serie()->Text(), QStringLiteral("A"));
    EXPECT_EQ(capture->Folio()->text(), QStringLiteral("7")) << "the folio of the series shown is proposed on opening";

    TArrayBrowse* grid = capture->Partidas();
    const int row = grid->verticalHeader()->defaultSectionSize();
    // Whole division counts only complete rows: 190 px with rows of 22 px gives 8, not 8.6.
    const int shown = grid->viewport()->height() / row;
    EXPECT_GE(shown, 8) << "lines shown at the default size";
    // The header's length is the sum of the column widths, so a single column made wider can break
    // this.
    EXPECT_LE(grid->horizontalHeader()->length(), grid->viewport()->width()) << "no line scrolls sideways";

    principal->resize(principal->width() + 100, principal->height() + 150);
    QApplication::processEvents();
    // Passes only if at least one more complete row fits, so the grid itself must receive enough
    // of the 150 px added.
    EXPECT_GT(grid->viewport()->height() / row, shown) << "the grid takes the height the window gains";
    capture->Close();
}

TEST_F(WindowLayout, ParametersShowFoldersAndMailAddressesWhole)
{
    QWidget* parameters = OpenedBy<TForm>(*this, *principal, 5, 6);
    ASSERT_TRUE(parameters);
    const struct {
        const char* field;
        const char* usual;
    } fields[] = {
        {"RUTA_SAT", "C:\\TALMIRA\\DATA1\\SAT\\"},      {"RUTA_TMP", "C:\\TALMIRA\\DATA1\\TMP\\"},
        {"RUTA_XML", "C:\\TALMIRA\\DATA1\\XML\\"},      {"RUTA_PDF", "C:\\TALMIRA\\DATA1\\PDF\\"},
        {"SERVIDOR_MAIL", "smtp.empresa.com.mx"},       {"USUARIO_MAIL", "facturas@empresa.mx"},
        {"DE_MAIL", "facturacion@empresa-demo.com.mx"}, {"ASUNTO_MAIL", "Comprobante Fiscal Digital"},
    };
    for (const auto& f : fields) {
        auto* edit = parameters->findChild<QLineEdit*>(QString::fromLatin1(f.field));
        ASSERT_TRUE(edit) << f.field;
        const int need = edit->fontMetrics().horizontalAdvance(QString::fromLatin1(f.usual)) + 8;
        EXPECT_GE(edit->width(), need) << f.field << " holds \"" << f.usual << "\"";
    }
    parameters->findChild<QPushButton*>(QStringLiteral("oBtnSalir"))->click();
}

}  // namespace
