#pragma once
// A scrollable view of one page of a prepared report at a zoom factor; the preview window and
// the designer's live preview both use it.
#include "platform/report/PreparedReport.h"

#include <QScrollArea>

class QLabel;

class ReportPageView : public QScrollArea {
    Q_OBJECT
public:
    explicit ReportPageView(QWidget* parent = nullptr);

    void SetReport(const PreparedReport& report);
    const PreparedReport& Report() const { return report_; }
    int PageCount() const { return report_.pageCount(); }
    int CurrentPage() const { return page_; }  // from 0
    void SetPage(int page);
    double Zoom() const { return zoom_; }  // 1.0 = actual size
    void SetZoom(double zoom);
    void FitWidth();
    void FitPage();

    // The point of the page (mm) under a position of the view's page image.
    QPointF PagePoint(const QPoint& imagePosition) const;

signals:
    void pageChanged(int page);
    // A click on the page: the item under it (nullptr when none).
    void itemClicked(const PreparedItem* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Render();

    PreparedReport report_;
    QLabel* label_;
    int page_ = 0;
    double zoom_ = 1.0;
};
