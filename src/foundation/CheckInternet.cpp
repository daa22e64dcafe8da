/*
 * Tests whether a host can be reached, with a single libcurl attempt that blocks the calling
 * thread until it connects, fails or times out.
 */
#include "foundation/CheckInternet.h"

#include <curl/curl.h>

bool CHECKINTERNET(const QString& address)
{
    const QByteArray url = address.trimmed().toUtf8();
    if (url.isEmpty())
        return false;
    CURL* curl = curl_easy_init();
    if (!curl)
        return false;
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    // Keeps libcurl from using signals for its timeouts, which matters in a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    return result == CURLE_OK;
}
