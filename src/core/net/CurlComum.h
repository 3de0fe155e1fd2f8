#pragma once
// What every libcurl client of ours sets the same way: the library started once, only the
// protocols named, nothing followed elsewhere, no signals, no chatter, the failure's text in
// `erro` and one deadline for the whole exchange. A TLS peer's certificate and name are always
// verified, against the system's authorities or, when CURL_CA_BUNDLE names a file (as for the
// curl tool), against the authorities of that file.
#include <curl/curl.h>

namespace CurlComum {

void iniciar();
void opcoes(CURL *h, const char *protocolos, int prazoMs, char *erro);

} // namespace CurlComum
