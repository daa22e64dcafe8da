#pragma once
// A refusal of a capture window's document is data: the box, its text and title and the control
// that takes the focus, so that the window can focus it and tests can read it. Every capture
// window and the document pipeline refuse through it.
#include "platform/kit/MessageService.h"

#include <QString>

enum class CaptureFocus {
    None,
    Series,        // series list
    Folio,         // folio edit
    Template,      // template list (its items reloaded first)
    Date,          // date edit
    Rfc,           // receiver RFC edit
    AddLine,       // add-line button
    Currency,      // currency list
    ExchangeRate,  // exchange-rate edit
    Name,          // receiver name edit
    Discount,      // discount percentage edit
    SatData,       // the "Datos del SAT" button
    Line,          // a cell of the lines grid (row, column), or the grid itself (row -1)
    IvaRate,       // the IVA rate edit
    Field,         // a field of the road's own, numbered by its captured value (`field`)
};

struct CaptureRefusal {
    MsgKind box = MsgKind::Stop;
    QString text;
    QString title;
    CaptureFocus focus = CaptureFocus::None;
    int row = -1;     // Line: the line, from 0
    int column = -1;  // Line: the grid column, as the window numbers its columns
    int field = 0;    // Field: the road's number of the field (0: none)
};

// Shows the refusal's box through the message service.
void ShowRefusal(const CaptureRefusal& refusal);
// Shows a box of any kind through the message service; a question's answer (else true).
bool ShowMessage(const MsgRecord& message);
