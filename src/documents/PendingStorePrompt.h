#pragma once
// What a capture window asks before it closes while a document it stamped still waits to be
// stored: the document, its UUID and XML, and that leaving keeps it in the journal (default No);
// and, when nothing waits, before it throws away what was captured and not generated.
class DocumentPipeline;

// True when nothing waits, or the user chooses to leave (the pipeline then stops retrying it).
bool ConfirmLeavingPendingStore(DocumentPipeline* pipeline);
// True when nothing waits and nothing captured would be lost (`holdsCapture` false), or the user
// chooses to leave (default No).
bool ConfirmLeavingCapture(DocumentPipeline* pipeline, bool holdsCapture);
