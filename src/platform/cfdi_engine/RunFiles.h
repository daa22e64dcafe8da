// The files of one processing run (stamped XML, QR image, log), each made on the background thread
// as soon as it can be, so that the run's own thread mostly signs: the log is opened as the run
// starts and written whole at its end; a file without a name is made for the stamped XML, which
// is named only once written whole; the QR image is drawn and written while the stamp is signed,
// where no file is at its path (one already there is replaced only once the XML is written, and
// an image made for a run that is then refused is removed).
#pragma once

#include "BackgroundWork.h"
#include "EngineFiles.h"

#include <string>

namespace cfdi {

class RunFiles {
public:
    RunFiles(std::string xmlPath, std::string logPath);
    // Waits for the work given to the background thread.
    ~RunFiles() = default;
    RunFiles(const RunFiles&) = delete;
    RunFiles& operator=(const RunFiles&) = delete;

    // Opens the log and, for a target that is not there (xmlTargetExists false), the XML's file.
    void start(bool xmlTargetExists);
    // Draws the QR image of the verification address and writes it where no file is at its path.
    void startQrImage(std::string address);

    // Writes the stamped XML as writeFileReplacing does.
    bool writeXml(const std::string& xml, Existing existing, std::string& error);
    // The QR image once the XML's fate is known: beside an XML not written, an image already there
    // may belong to another document and stays; false when no image could be written.
    bool finishQrImage(bool xmlWritten);
    // A refused run leaves no image: one it wrote ahead is removed.
    void dropQrImage();
    // Writes the log whole (replacing an earlier one); nothing when no log path was given.
    bool writeLog(const std::string& text);

    std::string qrPath() const { return m_xmlPath + ".png"; }

private:
    std::string m_xmlPath, m_logPath;
    OpenFile m_log, m_xml;
    Made m_logMade = Made::Unsupported;
    std::string m_png;
    Made m_qrMade = Made::Unsupported;
    bool m_qrOwn = false;  // the image at qrPath() is the one this run made
    // Last, so that they are waited for before the members their work sets go.
    BackgroundJob m_started, m_drawn;
};

}  // namespace cfdi
