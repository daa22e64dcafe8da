#include "platform/kit/FilterHeader.h"

#include <QLineEdit>

FilterHeader::FilterHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    connect(this, &QHeaderView::sectionResized, this, &FilterHeader::PlaceEdits);
    connect(this, &QHeaderView::sectionMoved, this, &FilterHeader::PlaceEdits);
}

int FilterHeader::editHeight() const
{
    // Measured on a temporary edit, so the height follows the current style and font.
    return QLineEdit().sizeHint().height();
}

QSize FilterHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    if (m_visible)
        size.setHeight(size.height() + editHeight());
    return size;
}

void FilterHeader::SetFilterBarVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    updateGeometries();
    emit geometriesChanged();  // the grid makes room for the taller header
}

void FilterHeader::SetFilterSections(const QList<int>& logicalSections)
{
    for (auto it = m_edits.begin(); it != m_edits.end();) {
        if (!logicalSections.contains(it.key())) {
            delete it.value();
            it = m_edits.erase(it);
        } else {
            ++it;
        }
    }
    for (int logical : logicalSections) {
        if (m_edits.contains(logical))
            continue;
        auto* edit = new QLineEdit(this);
        edit->setClearButtonEnabled(false);
        // A column's logical index stays the same when the user moves it, so the captured number
        // remains right.
        connect(edit, &QLineEdit::editingFinished, this, [this, logical] { emit filterEdited(logical); });
        m_edits.insert(logical, edit);
    }
    PlaceEdits();
}

void FilterHeader::updateGeometries()
{
    setViewportMargins(0, 0, 0, m_visible ? editHeight() : 0);
    QHeaderView::updateGeometries();
    PlaceEdits();
}

void FilterHeader::PlaceEdits()
{
    const int h = editHeight();
    const int top = height() - h;
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it) {
        QLineEdit* edit = it.value();
        const int logical = it.key();
        // An edit beyond the model's columns is hidden, not deleted, and keeps its text.
        if (!m_visible || logical >= count() || isSectionHidden(logical)) {
            edit->hide();
            continue;
        }
        edit->setGeometry(sectionViewportPosition(logical), top, sectionSize(logical), h);
        edit->show();
    }
}
