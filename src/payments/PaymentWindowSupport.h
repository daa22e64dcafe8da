#pragma once
// What both payment windows do the same way: the SPEI dialog over the window's four SPEI members.
#include <QString>

class QWidget;

// Opens the SPEI dialog over the four values and takes back what it returns.
void EditSpei(QWidget* opener, QString& file, QString& certificate, QString& chain, QString& seal);
