#include "platform/report/ReportLayout.h"

#include "platform/kit/Paths.h"
#include "platform/report/ReportFormat.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <algorithm>
#include <numeric>
#include <tuple>

namespace {
constexpr int kMaxRecords = 1000000;  // a dataset whose end test never comes true stops here
// Slack for comparing sums of millimetres, so that rounding does not push out a band that ends
// exactly at the footer.
constexpr double kEpsilon = 0.01;     // mm
}  // namespace

// The three arguments are kept by reference and must outlive the layout. The template must also
// stay unchanged, since parsed_ is keyed by the addresses of its bands and objects.
ReportLayout::ReportLayout(const ReportTemplate& tpl, const QList<ReportVariable>& variables,
                           const QHash<QString, frUserDataSet>& datasets)
    : tpl_(tpl), variables_(variables), datasets_(datasets)
{}

QString ReportLayout::Located(const ReportBand& band, const QString& what) const
{
    return QStringLiteral("Plantilla %1, banda %2 (línea %3): %4")
        .arg(tpl_.name, BandTypeName(band.type))
        .arg(band.sourceLine)
        .arg(what);
}

// Parses each expression once, before any page exists, so a syntax error stops the report early
// and records are evaluated from the parsed segments.
bool ReportLayout::ParseAll(QString* error)
{
    for (const ReportPage& page : tpl_.pages) {
        for (const ReportBand& band : page.bands) {
            Parsed pb;
            if (!ReportExpression::ParseText(band.printIf, &pb.printIf, error)) {
                *error = Located(band, *error);
                return false;
            }
            totalPagesInside_ = totalPagesInside_ || ReportExpression::UsesTotalPages(pb.printIf);
            parsed_.insert(&band, pb);
            for (const ReportObject& o : band.objects) {
                Parsed p;
                QString err;
                if (!ReportExpression::ParseText(o.text, &p.text, &err) ||
                    !ReportExpression::ParseText(o.source, &p.source, &err) ||
                    !ReportExpression::ParseText(o.printIf, &p.printIf, &err)) {
                    *error = Located(band, QStringLiteral("objeto de la línea %1: %2").arg(o.sourceLine).arg(err));
                    return false;
                }
                usesTotalPages_ = usesTotalPages_ || ReportExpression::UsesTotalPages(p.text);
                totalPagesInside_ = totalPagesInside_ || ReportExpression::UsesTotalPagesWithin(p.text) ||
                                    ReportExpression::UsesTotalPages(p.source) ||
                                    ReportExpression::UsesTotalPages(p.printIf);
                // Measure uses fit for just these objects, so its test for a stretched text must
                // stay in step with this one. The metrics are held by a cache of the current
                // thread.
                if (o.kind == ObjectKind::Text && o.stretch)
                    p.fit = &ReportLineFit::For(o.style);
                parsed_.insert(&o, p);
            }
        }
    }
    return true;
}

// An exact spelling wins over one that differs in case, and a value passed in wins over the
// template's default. With both "Total" and "TOTAL" passed, [TOTAL] takes the second; among equal
// names the first in the list is taken.
bool ReportLayout::variable(const QString& name, QVariant* value) const
{
    for (const ReportVariable& v : variables_)
        if (v.name == name) {
            *value = v.value;
            return true;
        }
    for (const ReportVariable& v : variables_)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0) {
            *value = v.value;
            return true;
        }
    for (const DeclaredVariable& v : tpl_.variables)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0) {
            *value = v.defaultValue;
            return true;
        }
    return false;
}

// The names are resolved once per spelling and kept in fieldSlots_; the value is asked for on each
// call, because it belongs to the dataset's current record. Failed lookups are not kept.
bool ReportLayout::field(const QString& dataset, const QString& field, QVariant* value, QString* error) const
{
    QHash<QString, FieldSlot>& byField = fieldSlots_[dataset];
    auto slot = byField.constFind(field);
    if (slot == byField.constEnd()) {
        const auto it = datasets_.constFind(dataset.toLower());
        if (it == datasets_.constEnd()) {
            *error = QStringLiteral("dataset desconocido \"%1\"").arg(dataset);
            return false;
        }
        // The slot stores the field as the dataset spells it, which is the name its value function
        // is then given.
        const auto named = std::find_if(it->fields.cbegin(), it->fields.cend(),
                                        [&](const QString& f) { return f.compare(field, Qt::CaseInsensitive) == 0; });
        if (named == it->fields.cend()) {
            *error = QStringLiteral("el dataset \"%1\" no tiene el campo \"%2\"").arg(dataset, field);
            return false;
        }
        slot = byField.insert(field, {&*it, *named});
    }
    *value = slot->dataset->value ? slot->dataset->value(slot->field) : QVariant();
    return true;
}

QVariant ReportLayout::system(const QString& name) const
{
    if (name.compare("Page#", Qt::CaseInsensitive) == 0)
        return pageNumber_;
    // Still zero while the first pass runs.
    if (name.compare("TotalPages#", Qt::CaseInsensitive) == 0)
        return totalPages_;
    if (name.compare("Line#", Qt::CaseInsensitive) == 0)
        return line_;
    if (name.compare("Date", Qt::CaseInsensitive) == 0)
        return QDate::currentDate();
    if (name.compare("Time", Qt::CaseInsensitive) == 0)
        return QTime::currentTime().toString("HH:mm:ss");
    return {};
}

// Builds the printed text from literals and formatted references. `single` serves the conditions:
// a lone reference hands over its value with its own type, so a zero is tested as a number, while
// several segments hand over the joined text.
bool ReportLayout::Evaluate(const QList<TextSegment>& segments, const QString& format, QString* text, QVariant* single,
                            QString* error, QList<PageTotalMark>* totals) const
{
    text->clear();
    for (const TextSegment& s : segments) {
        if (!s.isReference) {
            *text += s.literal;
            continue;
        }
        if (totals && ReportExpression::IsTotalPages(s.expr)) {
            // Laid out with the pages counted so far; the total replaces it at the end.
            const QString standIn = ReportFormat::Format(pageNumber_, format);
            totals->append({text->size(), standIn.size(), format});
            *text += standIn;
            continue;
        }
        QVariant v;
        if (!ReportExpression::Evaluate(s.expr, *this, &v, error)) {
            *error = QStringLiteral("%1: %2").arg(s.literal, *error);
            return false;
        }
        if (single)
            *single = v;
        *text += ReportFormat::Format(v, format);
    }
    if (single && segments.size() != 1)
        *single = *text;
    return true;
}

QPair<QImage, QByteArray> ReportLayout::Picture(const QString& path)
{
    const auto it = pictures_.constFind(path);
    if (it != pictures_.constEnd())
        return *it;
    // A file that cannot be opened or decoded leaves a null image, and that result is stored too,
    // so it is not read again for each record.
    QPair<QImage, QByteArray> picture;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        picture.first = QImage::fromData(bytes);
        // A JPEG goes into a PDF as it is.
        if (!picture.first.isNull() && bytes.startsWith("\xFF\xD8\xFF"))
            picture.second = bytes;
    }
    pictures_.insert(path, picture);
    return picture;
}

// Evaluates a band for the current record without touching the page. False means an error; a band
// whose condition is empty or zero succeeds with *printed false and height 0. The height is at
// least the designed one.
bool ReportLayout::Measure(const ReportBand& band, double width, Placed* placed, bool* printed, QString* error)
{
    placed->items.clear();
    placed->totals.clear();
    placed->height = band.height;
    *printed = true;
    // ParseAll has already entered the bands and objects, so these lookups insert nothing and the
    // references stay valid.
    const Parsed& pb = parsed_[&band];
    if (!pb.printIf.isEmpty()) {
        QString t;
        QVariant v;
        if (!Evaluate(pb.printIf, {}, &t, &v, error)) {
            *error = Located(band, *error);
            return false;
        }
        if (ReportFormat::IsEmptyOrZero(v)) {
            *printed = false;
            placed->height = 0;
            return true;
        }
    }
    // These lists run parallel to placed->items. An object left out by its condition is added to
    // none of them, which keeps the indexes aligned.
    QList<bool> toBand;
    QList<double> designed;  // each item's height in the template
    placed->items.reserve(band.objects.size());
    placed->totals.reserve(band.objects.size());
    toBand.reserve(band.objects.size());
    designed.reserve(band.objects.size());
    for (const ReportObject& o : band.objects) {
        const Parsed& p = parsed_[&o];
        QString err;
        if (!p.printIf.isEmpty()) {
            QString t;
            QVariant v;
            if (!Evaluate(p.printIf, {}, &t, &v, &err)) {
                *error = Located(band, QStringLiteral("objeto de la línea %1: %2").arg(o.sourceLine).arg(err));
                return false;
            }
            if (ReportFormat::IsEmptyOrZero(v))
                continue;
        }
        PreparedItem item;
        item.sourceLine = o.sourceLine;
        item.kind = o.kind;
        item.style = o.style;
        item.frame = o.frame;
        item.frameWidth = o.frameWidth;
        item.frameColor = o.frameColor;
        item.fill = o.fill;
        // A width of 0 means up to the right edge of the band: in a band of 190, an object at 30
        // gets 160. A line keeps its 0, which makes it vertical.
        double w = o.width > 0 || o.kind == ObjectKind::Line ? o.width : width - o.left;
        double h = o.height;
        QList<PageTotalMark> totals;
        if (o.kind == ObjectKind::Text) {
            // Without a totals list, Evaluate treats [TotalPages#] like any other reference
            // instead of leaving a mark.
            if (!Evaluate(p.text, o.format, &item.text, nullptr, &err, totalPagesInside_ ? nullptr : &totals)) {
                *error = Located(band, QStringLiteral("objeto de la línea %1: %2").arg(o.sourceLine).arg(err));
                return false;
            }
            // A text whose height its characters tell (ReportLineFit), or whose page total is still
            // to come, is shaped when it is drawn.
            if (o.stretch && !item.text.isEmpty()) {
                // Height gives 0 when it cannot tell. The result can only enlarge the object:
                // designed 5 and told 12 gives 12, told 3 leaves 5.
                const double told = p.fit->Height(item.text, w);
                item.told = told > 0;
                h = qMax(h, told > 0           ? told
                            : totals.isEmpty() ? ReportTextBox::Height(item.text, o.style, w, &item.shaped)
                                               : ReportTextBox::MeasureHeight(item.text, o.style, w));
            }
        } else if (o.kind == ObjectKind::Picture) {
            // An expression takes precedence over a fixed file, even when it comes out blank. With
            // no path the item is still placed, without an image.
            QString path;
            if (!p.source.isEmpty()) {
                if (!Evaluate(p.source, {}, &path, nullptr, &err)) {
                    *error = Located(band, QStringLiteral("imagen de la línea %1: %2").arg(o.sourceLine).arg(err));
                    return false;
                }
                // Stored paths may be Windows-style (".\Pagos\x.xml.png").
                path = path.trimmed().isEmpty() ? QString() : ResolvePath(path.trimmed());
            } else if (!o.file.isEmpty()) {
                path = ResolvePath(o.file, tpl_.folder);
            }
            if (!path.isEmpty())
                std::tie(item.image, item.jpeg) = Picture(path);
        }
        item.rect = QRectF(o.left, o.top, w, h);
        placed->items.append(std::move(item));
        placed->totals.append(totals);
        toBand.append(o.stretchToBand);
        designed.append(o.height);
    }
    // The order matters: the shifts settle where the objects end, those ends settle the band's
    // height, and only then can objects be stretched down to it. Stretching first would count as
    // growth and push what lies below.
    ShiftBelowStretched(&placed->items, designed);
    for (const PreparedItem& item : placed->items)
        if (item.kind != ObjectKind::Line)
            placed->height = qMax(placed->height, item.rect.bottom());
    // Moves the bottom edge alone, so an object that was shifted keeps its new top.
    for (qsizetype i = 0; i < placed->items.size(); ++i)
        if (toBand[i])
            placed->items[i].rect.setBottom(placed->height);
    return true;
}

void ReportLayout::ShiftBelowStretched(QList<PreparedItem>* items, const QList<double>& designed)
{
    // An object that stands below another one (starting at or under its designed bottom, with
    // some horizontal overlap) moves down by as much as that one grew or moved, so a long text
    // pushes what follows it instead of running over it.
    QList<qsizetype> order(items->size());
    // Going from top to bottom means the shift of whatever stands above is final when an object is
    // reached. Indexes are sorted rather than items, which must keep their order for the parallel
    // lists.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return (*items)[a].rect.top() < (*items)[b].rect.top(); });
    // Shifts are gathered here and applied at the end, so the comparisons below see the designed
    // tops throughout.
    QList<double> shift(items->size(), 0.0);
    QList<double> growth(items->size(), 0.0);
    for (qsizetype i = 0; i < items->size(); ++i)
        growth[i] = qMax(0.0, (*items)[i].rect.height() - designed[i]);
    for (qsizetype k = 0; k < order.size(); ++k) {
        const qsizetype i = order[k];
        const QRectF& r = (*items)[i].rect;
        // The largest push counts, not the sum. A text at 0, designed 5 high and grown to 12,
        // pushes an object at 5 by 7; one at 10 under both is pushed 7 by each and moves to 17,
        // not 24.
        for (qsizetype m = 0; m < k; ++m) {
            const qsizetype j = order[m];
            const QRectF& above = (*items)[j].rect;
            const double push = shift[j] + growth[j];
            // (a line, designed 0 high, only pushes what starts under it)
            const bool below = above.top() + qMax(designed[j], 2 * kEpsilon) <= r.top() + kEpsilon;
            // Touching edges do not count as overlap. A vertical line has no width to share, so it
            // overlaps when it stands strictly between the other's sides.
            const bool overlaps = qMax(above.left(), r.left()) < qMin(above.right(), r.right()) - kEpsilon ||
                                  (r.width() <= kEpsilon && r.left() > above.left() && r.left() < above.right());
            if (push > 0 && below && overlaps)
                shift[i] = qMax(shift[i], push);
        }
    }
    for (qsizetype i = 0; i < items->size(); ++i)
        (*items)[i].rect.translate(0, shift[i]);
}

// Measures a band, breaks the page if it does not fit, and appends its items at the cursor.
// Headers and footers of the page pass flow as false, so they neither break it nor count as
// content.
bool ReportLayout::Place(const ReportBand& band, bool flow, QString* error, double keepWith)
{
    Placed placed;
    bool printed = false;
    if (!Measure(band, page_->printableWidth(), &placed, &printed, error))
        return false;
    // A band that is not printed takes no room and causes no page break.
    if (!printed)
        return true;
    // With y_ 270, height 6, keepWith 5 and the footer at 279, 281 does not fit and the page
    // breaks; without keepWith, 276 would. A page with no flow band yet is never broken, so a band
    // taller than the page is placed there instead of leaving it blank.
    if (flow && pageHasFlow_ && y_ + placed.height + keepWith > footerTop_ + kEpsilon) {
        if (!FinishPage(error) || !StartPage(error))
            return false;
        // Repeated without flow, so a record too tall for the page still finds it without content
        // and is placed under the header.
        if (repeatHeader_ && repeatHeader_ != &band && !Place(*repeatHeader_, false, error))
            return false;
    }
    // Taken after the break, since StartPage appends a page and the items belong to the new last
    // one.
    QList<PreparedItem>& pageItems = out_->pages.last().items;
    for (qsizetype i = 0; i < placed.items.size(); ++i) {
        if (!placed.totals[i].isEmpty())
            pendingTotals_.append({int(out_->pages.size()) - 1, pageItems.size(), placed.totals[i]});
        pageItems.append(std::move(placed.items[i]));
        pageItems.last().rect.translate(page_->marginLeft, y_);
    }
    y_ += placed.height;
    if (flow)
        pageHasFlow_ = true;
    return true;
}

// Opens a page and sets the cursor. The page number goes up before the bands are measured, so that
// they print the new one.
bool ReportLayout::StartPage(QString* error)
{
    // A page holds about as many items as the one before it.
    const qsizetype expected = out_->pages.isEmpty() ? 0 : out_->pages.last().items.size();
    out_->pages.append(PreparedPage());
    out_->pages.last().items.reserve(expected);
    ++pageNumber_;
    y_ = page_->marginTop;
    pageHasFlow_ = false;
    // The page footer's room is reserved from the start so that flow bands stop above it.
    double footer = 0;
    for (const ReportBand& band : page_->bands) {
        if (band.type != BandType::PageFooter)
            continue;
        Placed placed;
        bool printed = false;
        if (!Measure(band, page_->printableWidth(), &placed, &printed, error))
            return false;
        // A footer that is not printed measures 0 and reserves nothing.
        footer += placed.height;
    }
    // A page 297 high with a bottom margin of 10 and a footer of 8 leaves flow bands room down to
    // 279.
    footerTop_ = page_->height - page_->marginBottom - footer;
    for (const ReportBand& band : page_->bands)
        if (band.type == BandType::PageHeader && !Place(band, false, error))
            return false;
    return true;
}

// Lends the cursor to the footer bands, which stack downwards from the reserved top in template
// order, and then gives it back.
bool ReportLayout::FinishPage(QString* error)
{
    const double saved = y_;
    y_ = footerTop_;
    for (const ReportBand& band : page_->bands)
        if (band.type == BandType::PageFooter && !Place(band, false, error))
            return false;
    y_ = saved;
    return true;
}

// Prints the band once per record. The dataset needs first, next and eof; its value function may
// be absent, and its fields are then invalid.
bool ReportLayout::RunMasterData(const ReportBand& band, const ReportBand* header, QString* error)
{
    const auto it = datasets_.constFind(band.dataset.toLower());
    if (it == datasets_.constEnd()) {
        *error = Located(band, QStringLiteral("dataset desconocido \"%1\"").arg(band.dataset));
        return false;
    }
    const frUserDataSet& ds = *it;
    if (!ds.first || !ds.next || !ds.eof) {
        *error = Located(band, QStringLiteral("el dataset \"%1\" no tiene sus funciones de recorrido").arg(ds.name));
        return false;
    }
    // Moved to the first record, with its number set, before anything is measured, because the
    // header's keepWith comes from evaluating that record.
    ds.first();
    line_ = 1;
    if (header) {
        // The header goes where the first record goes: never alone at the foot of a page.
        Placed first;
        bool printed = false;
        if (!ds.eof() && !Measure(band, page_->printableWidth(), &first, &printed, error))
            return false;
        if (!Place(*header, true, error, printed ? first.height : 0))
            return false;
    }
    // Set after the header's own placement, so a page break caused by the header does not print it
    // twice.
    repeatHeader_ = header;
    for (; !ds.eof(); ds.next(), ++line_) {
        // Record 1000000 is still printed; one more ends the report with an error.
        if (line_ > kMaxRecords) {
            *error = Located(band, QStringLiteral("el dataset \"%1\" no termina").arg(ds.name));
            return false;
        }
        if (!Place(band, true, error))
            return false;
    }
    // Three records leave the loop with line_ at 4, which becomes 3; an empty dataset goes from 1
    // to 0.
    --line_;  // after the data, [Line#] is the number of records printed
    // Bands after the data may break the page too, and must not bring this header with them.
    repeatHeader_ = nullptr;
    return true;
}

// Lays out the whole template from page 1, discarding the pages and pending totals of an earlier
// pass.
bool ReportLayout::Pass(PreparedReport* out, QString* error)
{
    out_ = out;
    out->pages.clear();
    pendingTotals_.clear();
    pageNumber_ = 0;
    for (const ReportPage& page : tpl_.pages) {
        page_ = &page;
        out->width = page.width;
        out->height = page.height;
        if (!StartPage(error))
            return false;
        const ReportBand* header = nullptr;
        for (const ReportBand& band : page.bands) {
            switch (band.type) {
            case BandType::PageHeader:
            case BandType::PageFooter:
                continue;
            case BandType::MasterData:
                if (!RunMasterData(band, header, error))
                    return false;
                // Used up, so a later data band does not repeat a header that belongs to this one.
                header = nullptr;
                continue;
            case BandType::Header:
                // The next band is reached by stepping the pointer, which works because QList
                // stores its elements contiguously; the test for the last band must come first.
                header = &band;
                // placed by the MasterData band that follows it, together with its first record
                if (&band != &page.bands.last() && (&band)[1].type == BandType::MasterData)
                    continue;
                break;
            default:
                header = nullptr;
                break;
            }
            if (!Place(band, true, error))
                return false;
        }
        if (!FinishPage(error))
            return false;
    }
    return true;
}

void ReportLayout::ResolvePageTotals(PreparedReport* out) const
{
    for (const PendingTotal& pending : pendingTotals_) {
        PreparedItem& item = out->pages[pending.page].items[pending.item];
        for (qsizetype i = pending.marks.size() - 1; i >= 0; --i) {
            const PageTotalMark& mark = pending.marks[i];
            item.text.replace(mark.start, mark.length, ReportFormat::Format(out->pageCount(), mark.format));
        }
        item.shaped.reset();
    }
}

// The entry point. On failure it returns false with *error set, and *out may hold the pages laid
// out so far.
bool ReportLayout::Run(PreparedReport* out, QString* error)
{
    if (!ParseAll(error))
        return false;
    out->title = tpl_.name;
    totalPages_ = 0;
    if (!Pass(out, error))
        return false;
    if (usesTotalPages_ && totalPagesInside_) {
        // Second pass, now that the number of pages is known.
        totalPages_ = out->pageCount();
        if (!Pass(out, error))
            return false;
    }
    ResolvePageTotals(out);
    return true;
}
