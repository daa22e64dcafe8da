#pragma once
// What both payment windows do the same way with their controls: lists reloaded keeping the
// choice, the receipt's folio proposal, the SPEI dialog over the window's four SPEI members, and
// the focus sent to the control a refusal names.
#include <QString>
#include <QStringList>

class DataSource;
class QWidget;
class TComboBox;
struct PipelineEnvironment;

// Replaces the list's items; the item chosen before stays chosen when it is still offered.
void ReloadKeepingChoice(TComboBox* list, const QStringList& items);
// The folio the receipt's folio field proposes for `series` (0: none can be told).
qint64 ProposeReceiptFolio(DataSource& db, const PipelineEnvironment& env, const QString& series);
// Opens the SPEI dialog over the four values and takes back what it returns.
void EditSpei(QWidget* opener, QString& file, QString& certificate, QString& chain, QString& seal);
// Gives the focus to `target` (the edit of a date field), when it can take it.
void FocusControl(QWidget* target);
