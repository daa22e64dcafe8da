#pragma once
// Lays a template out over its data: bands are placed down the page, master data bands repeat
// per record, pages break with their page header, the data header and the page footer repeated.
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportExpression.h"
#include "platform/report/ReportLineFit.h"

#include <QHash>

class ReportLayout : public ReportScope {
public:
    ReportLayout(const ReportTemplate& tpl, const QList<ReportVariable>& variables,
                 const QHash<QString, frUserDataSet>& datasets);
    bool Run(PreparedReport* out, QString* error);

    bool variable(const QString& name, QVariant* value) const override;
    bool field(const QString& dataset, const QString& field, QVariant* value, QString* error) const override;
    QVariant system(const QString& name) const override;

private:
    struct Parsed {
        QList<TextSegment> text, source, printIf;
        ReportLineFit::Metrics* fit = nullptr;  // a stretched text's style
    };
    // Where the page total stands in an item's text while its pages are laid out: a stand-in
    // of `length` characters at `start`, replaced by the total formatted with `format` once the
    // number of pages is known.
    struct PageTotalMark {
        qsizetype start = 0, length = 0;
        QString format;
    };
    struct PendingTotal {
        int page = 0;
        qsizetype item = 0;
        QList<PageTotalMark> marks;
    };
    struct Placed {
        QList<PreparedItem> items;           // rects relative to the band's top-left corner
        QList<QList<PageTotalMark>> totals;  // for each item
        double height = 0;
    };

    bool ParseAll(QString* error);
    bool Pass(PreparedReport* out, QString* error);
    bool Measure(const ReportBand& band, double width, Placed* placed, bool* printed, QString* error);
    static void ShiftBelowStretched(QList<PreparedItem>* items, const QList<double>& designed);
    // `totals`, when given, receives a mark for each [TotalPages#] of the text instead of its value.
    bool Evaluate(const QList<TextSegment>& segments, const QString& format, QString* text, QVariant* single,
                  QString* error, QList<PageTotalMark>* totals = nullptr) const;
    void ResolvePageTotals(PreparedReport* out) const;
    // `keepWith`: room (mm) that must be left below the band on the same page (a data header
    // stays with its first record).
    bool Place(const ReportBand& band, bool flow, QString* error, double keepWith = 0);
    bool StartPage(QString* error);
    bool FinishPage(QString* error);
    bool RunMasterData(const ReportBand& band, const ReportBand* header, QString* error);
    // A picture file, read once per layout: its pixels and, for a JPEG, the file itself.
    QPair<QImage, QByteArray> Picture(const QString& path);
    QString Located(const ReportBand& band, const QString& what) const;

    const ReportTemplate& tpl_;
    const QList<ReportVariable>& variables_;
    const QHash<QString, frUserDataSet>& datasets_;  // keys in lower case
    QHash<const void*, Parsed> parsed_;
    QHash<QString, QPair<QImage, QByteArray>> pictures_;
    // Each field reference met: its dataset and the field as the dataset spells it, by the names
    // the template writes (dataset, then field).
    struct FieldSlot {
        const frUserDataSet* dataset = nullptr;
        QString field;
    };
    mutable QHash<QString, QHash<QString, FieldSlot>> fieldSlots_;
    bool usesTotalPages_ = false;
    // The page total is needed while a text is evaluated (not only printed): two layout passes.
    bool totalPagesInside_ = false;

    // state of one pass
    PreparedReport* out_ = nullptr;
    const ReportPage* page_ = nullptr;
    double y_ = 0;
    double footerTop_ = 0;
    bool pageHasFlow_ = false;
    int pageNumber_ = 0;
    int totalPages_ = 0;
    int line_ = 0;
    const ReportBand* repeatHeader_ = nullptr;
    QList<PendingTotal> pendingTotals_;
};
