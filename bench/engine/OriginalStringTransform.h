// The tax authority's published original-string transform run by public libraries: the XSLT
// stylesheet (with its relative includes) compiled once by libxslt, then applied to a CFDI's XML
// text, giving the original string the stylesheet makes of it. bench_engine times it, with one
// signature, as the pipeline a developer would build from public parts.
#pragma once

#include <optional>
#include <string>

struct _xsltStylesheet;

class OriginalStringTransform {
public:
    explicit OriginalStringTransform(const std::string& stylesheetPath);
    ~OriginalStringTransform();
    OriginalStringTransform(const OriginalStringTransform&) = delete;
    OriginalStringTransform& operator=(const OriginalStringTransform&) = delete;

    bool isValid() const { return m_stylesheet != nullptr; }
    // Parses the XML text, applies the stylesheet and returns its result as a string; nothing
    // when the text is not well formed or the transform fails.
    std::optional<std::string> apply(const std::string& xmlText) const;
    // What libxml2 and libxslt said while compiling the stylesheet or in the last failed apply().
    const std::string& messages() const { return m_messages; }

private:
    _xsltStylesheet* m_stylesheet = nullptr;
    mutable std::string m_messages;
};
