#pragma once
// The data a report is given: user datasets fed by callbacks and typed variables.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// A dataset the report walks through callbacks: first, next, prior, end test and the value of
// a field of the current record (the field's name as the field list spells it).
struct frUserDataSet {
    QString name;
    QStringList fields;
    std::function<void()> first;
    std::function<void()> next;
    std::function<void()> prior;
    std::function<bool()> eof;
    std::function<QVariant(const QString& field)> value;

    // A field list written "A;B;C;" (the trailing ";" is optional; blanks around names are kept).
    static QStringList SplitFields(const QString& fieldList);
    // A dataset over rows held in memory: field k of the list is element k of each row.
    static frUserDataSet FromRows(const QString& name, const QString& fieldList, QList<QVariantList> rows);
};

struct ReportVariable {
    QString category;
    QString name;
    QVariant value;  // QString, a number (int, double, Decimal), QDate or QDateTime
};
