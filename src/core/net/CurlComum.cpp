#include "core/net/CurlComum.h"

#include <QByteArray>
#include <QtGlobal>

#include <mutex>

namespace CurlComum {

void iniciar()
{
    static std::once_flag uma;
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void opcoes(CURL *h, const char *protocolos, int prazoMs, char *erro)
{
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, protocolos);
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, protocolos);
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(prazoMs));
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(prazoMs));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // Read anew for each exchange; libcurl copies the text.
    const QByteArray autoridades = qgetenv("CURL_CA_BUNDLE");
    if (!autoridades.isEmpty())
        curl_easy_setopt(h, CURLOPT_CAINFO, autoridades.constData());
}

} // namespace CurlComum
