/*
 * Splits a run's file work between two background jobs and the run's own thread. One job opens the
 * log and makes the XML's unnamed file; the other draws the QR image and writes it. The members a
 * job sets are read elsewhere only after await() on that job, which is what keeps the two threads
 * apart.
 */
#include "RunFiles.h"

#include "QrImage.h"

#include <cstdio>
#include <utility>

namespace cfdi {

RunFiles::RunFiles(std::string xmlPath, std::string logPath)
    : m_xmlPath(std::move(xmlPath)), m_logPath(std::move(logPath))
{}

void RunFiles::start(bool xmlTargetExists)
{
    m_started.start([this, xmlTargetExists] {
        if (!m_logPath.empty())
            m_log = createFile(m_logPath, Existing::Replace, m_logMade);
        if (!xmlTargetExists)
            m_xml = unnamedFileFor(m_xmlPath);
    });
}

void RunFiles::startQrImage(std::string address)
{
    m_drawn.start([this, address = std::move(address)] {
        try {
            m_png = qrPng(address);
        } catch (const std::bad_alloc&) {
            m_png.clear();
        }
        if (m_png.empty())
            return;
        OpenFile image = createFile(qrPath(), Existing::Keep, m_qrMade);
        // From here m_qrOwn says who made the file and m_qrMade how it went. A failed write turns
        // m_qrMade to Failed but leaves m_qrOwn set, so that finishQrImage can remove the partial
        // image before writing it again.
        m_qrOwn = m_qrMade == Made::Done;
        if (m_qrOwn) {
            const bool written = image.writeAll(m_png);
            if (!image.close() || !written)
                m_qrMade = Made::Failed;
        }
    });
}

bool RunFiles::writeXml(const std::string& xml, Existing existing, std::string& error)
{
    m_started.await();
    return writeFileReplacing(m_xmlPath, xml, &error, existing, &m_xml);
}

bool RunFiles::finishQrImage(bool xmlWritten)
{
    m_drawn.await();
    if (m_png.empty())
        return false;
    if (m_qrMade == Made::Done)
        return true;
    if (m_qrOwn)
        dropQrImage();  // cut short: written again below
    return xmlWritten ? writeFileDirectly(qrPath(), m_png)
                      : writeFileReplacing(qrPath(), m_png, nullptr, Existing::Keep);
}

void RunFiles::dropQrImage()
{
    m_drawn.await();
    if (m_qrOwn)
        std::remove(qrPath().c_str());
    m_qrOwn = false;
    m_qrMade = Made::Unsupported;
}

bool RunFiles::writeLog(const std::string& text)
{
    if (m_logPath.empty())
        return false;
    m_started.await();
    if (m_logMade == Made::Done && m_log.valid()) {
        const bool written = m_log.writeAll(text);
        // close() stands first so that it runs after a failed write too.
        return m_log.close() && written;
    }
    return writeFileDirectly(m_logPath, text);
}

}  // namespace cfdi
