#pragma once
// A label drawn with a soft shadow (the product label of the main window).
#include <QLabel>

class TLabelShadow : public QLabel {
    Q_OBJECT
public:
    explicit TLabelShadow(const QString& text = {}, QWidget* parent = nullptr);
};
