/*
 * Shows one page of a report as an image in a label inside the scroll area, and turns clicks on it
 * into report items. Page and zoom changes end in Render, which rebuilds the image from report_,
 * page_ and zoom_, so those must be set before it runs.
 */
#include "platform/report/ReportPageView.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>

namespace {
constexpr double kScreenDpi = 96.0;
}

ReportPageView::ReportPageView(QWidget* parent) : QScrollArea(parent), label_(new QLabel)
{
    label_->setAlignment(Qt::AlignCenter);
    label_->setFrameShape(QFrame::Box);
    setWidget(label_);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
    setWidgetResizable(false);
    label_->installEventFilter(this);
}

QPointF ReportPageView::PagePoint(const QPoint& imagePosition) const
{
    // At zoom 1 this is 96 / 25.4, about 3.78 pixels a mm; the pixmap's size is taken in the same
    // logical pixels, whatever the screen's ratio.
    const double pixelsPerMm = kScreenDpi * zoom_ / 25.4;
    // the pixmap is centred in its label
    const QSize pixmap = label_->pixmap().deviceIndependentSize().toSize();
    const QPoint origin((label_->width() - pixmap.width()) / 2, (label_->height() - pixmap.height()) / 2);
    return QPointF(imagePosition - origin) / pixelsPerMm;
}

bool ReportPageView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == label_ && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        emit itemClicked(report_.itemAt(page_, PagePoint(mouse->position().toPoint())));
    }
    // The press is passed on, so the label still handles it.
    return QScrollArea::eventFilter(watched, event);
}

void ReportPageView::SetReport(const PreparedReport& report)
{
    // The page number survives a new report, cut to its last page; qMax keeps the range valid when
    // there are none. The signal goes out even for an unchanged number, as the page count may
    // differ.
    report_ = report;
    page_ = qBound(0, page_, qMax(0, report_.pageCount() - 1));
    Render();
    emit pageChanged(page_);
}

void ReportPageView::SetPage(int page)
{
    const int bounded = qBound(0, page, qMax(0, report_.pageCount() - 1));
    if (bounded == page_ && !label_->pixmap().isNull())
        return;
    page_ = bounded;
    Render();
    emit pageChanged(page_);
}

void ReportPageView::SetZoom(double zoom)
{
    zoom_ = qBound(0.1, zoom, 4.0);  // a Letter page at 4x is already 3,300 x 4,200 pixels
    Render();
}

void ReportPageView::FitWidth()
{
    const double pageWidth = report_.width / 25.4 * kScreenDpi;
    // With 840 pixels of viewport and a page 816 wide, (840 - 24) / 816 gives zoom 1. It is worked
    // out once, from the viewport's present size.
    SetZoom((viewport()->width() - 24) / pageWidth);
}

void ReportPageView::FitPage()
{
    const double w = report_.width / 25.4 * kScreenDpi, h = report_.height / 25.4 * kScreenDpi;
    SetZoom(qMin((viewport()->width() - 24) / w, (viewport()->height() - 24) / h));
}

void ReportPageView::Render()
{
    if (report_.pageCount() == 0) {
        label_->setPixmap(QPixmap());
        label_->setText(QStringLiteral("(sin páginas)"));
        label_->adjustSize();
        return;
    }
    const double ratio = devicePixelRatioF();
    // On a screen of ratio 2 the page is drawn at 192 dpi and shown at its 96 dpi size, so it
    // stays sharp.
    QImage image = report_.renderPage(page_, kScreenDpi * zoom_ * ratio);
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratio);
    label_->setPixmap(pixmap);
    // The scroll area does not resize its widget, so the label must take the new size itself.
    label_->adjustSize();
}
