/*
 * Builds the common parts of windows and adjusts grids and read-only edits. BitmapTool() describes
 * a button as a ToolButtonSpec, and MakeToolRow() turns a list of these into buttons through
 * MakeToolButton(), which MakeBitmapButton() uses too. The widgets belong to the parent passed in,
 * while the rows are returned without a parent for the caller to place in a layout.
 * GiveReadOnlyLook() attaches an event filter that recolours the edit whenever its read-only state
 * changes.
 */
#include "platform/kit/WindowParts.h"

#include <algorithm>

#include "platform/kit/Bitmaps.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

QString TitledToolTip(const QString& text, const QString& title)
{
    // Both parts are escaped because the tip is rich text: an ampersand or angle bracket shows as
    // typed. The two-argument arg() fills both places in one pass, so a "%2" inside the title
    // stays as it is.
    return QStringLiteral("<b>%1</b><br>%2").arg(title.toHtmlEscaped(), text.toHtmlEscaped());
}

QLabel* MakeBanner(QWidget* parent, const QString& text)
{
    auto* banner = new QLabel(text, parent);
    banner->setObjectName(QStringLiteral("banner"));
    QFont font = banner->font();
    font.setPointSize(14);
    font.setBold(true);
    banner->setFont(font);
    return banner;
}

QToolButton* MakeToolButton(QWidget* parent, const QString& objectName, const QIcon& icon, const QString& toolTip,
                            const QString& fallbackText)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(icon);
    // The text stands in for a missing picture, so the button is not left blank.
    if (icon.isNull())
        button->setText(fallbackText);
    button->setIconSize(QSize(24, 24));
    button->setToolTip(toolTip);
    return button;
}

QToolButton* MakeBitmapButton(QWidget* parent, const QString& objectName, const QString& bitmap, const QString& toolTip,
                              const QString& fallbackText)
{
    return MakeToolButton(parent, objectName, Bitmap(bitmap), toolTip,
                          fallbackText.isEmpty() ? BitmapCaption(bitmap) : fallbackText);
}

QPushButton* MakeCaptionButton(QWidget* parent, const QString& objectName, const QString& caption,
                               const QString& bitmap, const QString& toolTip)
{
    auto* button = new QPushButton(Bitmap(bitmap), caption, parent);
    button->setObjectName(objectName);
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
    return button;
}

ToolButtonSpec BitmapTool(const QString& objectName, const QString& bitmap, const QString& toolTip,
                          std::function<void()> run, const QString& fallbackText)
{
    return {objectName, Bitmap(bitmap), TitledToolTip(toolTip), std::move(run),
            fallbackText.isEmpty() ? BitmapCaption(bitmap) : fallbackText};
}

QHBoxLayout* MakeToolRow(QWidget* parent, const QList<ToolButtonSpec>& tools, QList<QToolButton*>* made)
{
    auto* row = new QHBoxLayout;
    for (const ToolButtonSpec& tool : tools) {
        QToolButton* button = MakeToolButton(parent, tool.objectName, tool.icon, tool.toolTip, tool.fallbackText);
        // A tool without an action gets no connection; the caller can still wire its button
        // through `made`. With the parent as context, the action is no longer called once the
        // parent is gone.
        if (tool.run)
            QObject::connect(button, &QToolButton::clicked, parent, tool.run);
        row->addWidget(button);
        if (made)
            made->append(button);
    }
    // The stretch takes the spare width after the buttons and keeps them together at the start of
    // the row.
    row->addStretch();
    return row;
}

QHBoxLayout* MakeButtonRow(std::initializer_list<QWidget*> buttons)
{
    auto* row = new QHBoxLayout;
    // Here the stretch comes first and pushes the buttons to the end of the row.
    row->addStretch();
    for (QWidget* button : buttons)
        row->addWidget(button);
    return row;
}

QGroupBox* MakeGroup(QWidget* parent, const QString& caption, bool blue)
{
    auto* group = new QGroupBox(caption, parent);
    if (blue)
        group->setStyleSheet(QStringLiteral("QGroupBox::title { color: rgb(0, 0, 255); }"));
    return group;
}

void FitColumnsToContents(QTableView* grid, int maxChars)
{
    if (!grid || !grid->model())
        return;
    QHeaderView* header = grid->horizontalHeader();
    // The limit is an estimate from the average character: 7 pixels wide and 40 characters give
    // 280.
    const int cap = grid->fontMetrics().averageCharWidth() * maxChars;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        // QTableView hides the view's public sizeHintForColumn.
        const int wanted =
            std::max(header->sectionSizeHint(c), static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(c));
        // The limit gives way to the heading, which is not cut. With a limit of 280, content of
        // 500 gets 280 under a heading of 90, but 300 under a heading of 300.
        grid->setColumnWidth(c, std::min(wanted, std::max(cap, header->sectionSizeHint(c))));
    }
}

namespace {

class ReadOnlyLook : public QObject {
public:
    // Being a child of the edit, the filter is destroyed with it. Applying at once covers an edit
    // that is read-only already.
    explicit ReadOnlyLook(QLineEdit* edit) : QObject(edit), m_edit(edit) { apply(); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_edit && event->type() == QEvent::ReadOnlyChange)
            apply();
        // The event is only observed; returning false lets the edit handle it as well.
        return false;
    }

private:
    void apply()
    {
        QPalette palette = m_edit->palette();
        // The usual colours come from the application's palette, since the edit's own Base may be
        // the grey set here earlier and could not restore the normal look.
        const QPalette usual = QApplication::palette(m_edit);
        palette.setColor(QPalette::Base,
                         m_edit->isReadOnly() ? usual.color(QPalette::Window) : usual.color(QPalette::Base));
        m_edit->setPalette(palette);
    }

    QLineEdit* m_edit;
};

}  // namespace

void GiveReadOnlyLook(QLineEdit* edit)
{
    static const char* const kMark = "talmiraReadOnlyLook";
    // The property marks an edit already treated, so a repeated call does not stack a second
    // filter.
    if (!edit || edit->property(kMark).toBool())
        return;
    edit->setProperty(kMark, true);
    edit->installEventFilter(new ReadOnlyLook(edit));
}
