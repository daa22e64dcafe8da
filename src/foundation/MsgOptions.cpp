/*
 * Offers a row of buttons and returns the position of the one clicked. All widths are computed
 * first from the application font, then the form is laid out by fixed coordinates. A click, real
 * or made by the timer, records the position and closes the form, which ends ShowModal.
 */
#include "foundation/MsgOptions.h"

#include "foundation/WaitWindow.h"
#include "platform/kit/TForm.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

OptionsGeometry MsgOptionsGeometry(const QString& prompt, const QString& title, const QStringList& captions,
                                   bool withBitmap)
{
    const QFontMetrics fm(QApplication::font());
    OptionsGeometry g;
    int widest = 0;
    for (const QString& caption : captions)
        widest = qMax(widest, fm.horizontalAdvance(caption.trimmed()));
    g.buttonWidth = widest + 7;
    g.rowWidth = int(captions.size()) * (g.buttonWidth + 10);
    int promptWidth = fm.horizontalAdvance(title);
    for (const QString& line : WaitTextLines(prompt))
        promptWidth = qMax(promptWidth, fm.horizontalAdvance(line));
    promptWidth += 60 + 10;
    g.dialogWidth = qMax(g.rowWidth + 15, promptWidth + 20) + (withBitmap ? 45 : 0);
    // Each button counts 10 for the gap after it, so the last gap is surplus and half of it is
    // added back to centre the row. With two buttons 50 wide, the row is 120; in a dialog of 190
    // it starts at 40, the buttons stand at 40 and 100, and 40 remain at the right.
    g.rowStart = (g.dialogWidth - g.rowWidth) / 2 + 5;
    return g;
}

int MSGOPTIONS(const QString& prompt, const QString& title, const QString& bitmap, const QStringList& options,
               int defaultOption, int seconds)
{
    const OptionsGeometry g = MsgOptionsGeometry(prompt, title, options, !bitmap.isEmpty());
    TForm form(nullptr, FormKind::Modal);
    form.setObjectName(QStringLiteral("MsgOptions"));
    form.setWindowTitle(title);
    form.setFixedSize(g.dialogWidth, 155);
    const int left = bitmap.isEmpty() ? 10 : 55;
    if (!bitmap.isEmpty()) {
        auto* picture = new QLabel(&form);
        picture->setPixmap(Bitmap(bitmap).pixmap(40, 40));
        picture->setGeometry(10, 20, 40, 40);
    }
    auto* label = new QLabel(prompt, &form);
    label->setObjectName(QStringLiteral("prompt"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setGeometry(left, 10, g.dialogWidth - left - 10, 80);

    // Stays 0 unless a button is clicked, which is how closing the window is told apart from a
    // choice.
    int chosen = 0;
    QPushButton* defaultButton = nullptr;
    for (int i = 0; i < options.size(); ++i) {
        auto* button = new QPushButton(options[i].trimmed(), &form);
        button->setObjectName(QStringLiteral("option%1").arg(i + 1));
        button->setGeometry(g.rowStart + i * (g.buttonWidth + 10), 105, g.buttonWidth, 30);
        QObject::connect(button, &QPushButton::clicked, &form, [&form, &chosen, i] {
            chosen = i + 1;
            form.Close();
        });
        // A default position outside 1 to the number of options matches no button; then nothing is
        // preselected and the timer below is not started.
        if (i + 1 == defaultOption)
            defaultButton = button;
    }
    if (defaultButton) {
        form.SetDefaultButton(defaultButton);
        defaultButton->setFocus();
    }
    QTimer timer;
    if (seconds > 0 && defaultButton) {
        timer.setSingleShot(true);
        // The timer clicks the button instead of setting the result, so both ways of choosing run
        // the same code. Being local, it cannot fire once the function has returned.
        QObject::connect(&timer, &QTimer::timeout, defaultButton, &QPushButton::click);
        timer.start(seconds * 1000);
    }
    form.ShowModal();
    return chosen;
}
