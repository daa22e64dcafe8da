#include "OriginalStringTransform.h"

#include <libxml/parser.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>

namespace {

// Keeps the libraries' messages in a string instead of on stderr: the published stylesheets say
// version="2.0", so libxslt notes for each file that it runs them as XSLT 1.0 (forwards-compatible
// processing, which is all they need); those notes are noise unless the compile fails.
void collect(void* context, const char* format, ...)
{
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    static_cast<std::string*>(context)->append(text);
}

class Collecting {
public:
    explicit Collecting(std::string& into)
    {
        into.clear();
        xmlSetGenericErrorFunc(&into, collect);
        xsltSetGenericErrorFunc(&into, collect);
    }
    ~Collecting()
    {
        xmlSetGenericErrorFunc(nullptr, nullptr);
        xsltSetGenericErrorFunc(nullptr, nullptr);
    }
    Collecting(const Collecting&) = delete;
    Collecting& operator=(const Collecting&) = delete;
};

}  // namespace

OriginalStringTransform::OriginalStringTransform(const std::string& stylesheetPath)
{
    xmlInitParser();
    const Collecting collecting(m_messages);
    // The includes are found relative to the stylesheet's own path.
    m_stylesheet = xsltParseStylesheetFile(reinterpret_cast<const xmlChar*>(stylesheetPath.c_str()));
}

OriginalStringTransform::~OriginalStringTransform()
{
    if (m_stylesheet)
        xsltFreeStylesheet(m_stylesheet);
}

std::optional<std::string> OriginalStringTransform::apply(const std::string& xmlText) const
{
    if (!m_stylesheet)
        return std::nullopt;
    const Collecting collecting(m_messages);
    xmlDocPtr document = xmlReadMemory(xmlText.data(), static_cast<int>(xmlText.size()), "cfdi.xml", nullptr,
                                       XML_PARSE_NONET);
    if (!document)
        return std::nullopt;
    xmlDocPtr result = xsltApplyStylesheet(m_stylesheet, document, nullptr);
    std::optional<std::string> text;
    xmlChar* buffer = nullptr;
    int length = 0;
    if (result && xsltSaveResultToString(&buffer, &length, result, m_stylesheet) == 0)
        text.emplace(buffer ? reinterpret_cast<const char*>(buffer) : "", buffer ? static_cast<std::size_t>(length) : 0);
    xmlFree(buffer);
    xmlFreeDoc(result);
    xmlFreeDoc(document);
    return text;
}
