#pragma once
// The head office's web service "ruZE" (SOAP 1.1 through Qt's XML classes, over HttpExchange: one
// deadline, a capped answer, no redirects) and the report of the menu version the store works
// with (`InfoCardapioAtualPDV`), which the main menu's timer calls every minute.
#include <QByteArray>
#include <QString>

#include <optional>

class TMDCore;

namespace Ruze {

// "http://" + the server's address without blanks around it + "/ruZE.ASMX".
QString Endereco(const QString &servidor);
// The SOAP request of InfoCardapioAtualPDV (franchise, store, menu code, menu sequence).
QByteArray RequisicaoInfoCardapio(int franquia, int loja, int cardapio, int sequencia);
// The Boolean of the answer; empty when the answer holds no result (a fault, another document).
std::optional<bool> LerRespostaInfoCardapio(const QByteArray &corpo);

} // namespace Ruze

namespace Untcomunicador {

// While CFG_CARDAPIOENVIOWS is "N", reports CFG_CODCARDAPIO and CFG_SEQCARDAPIO to the head
// office; an answer (true or false) turns the setting to "S". Any failure is only logged: the
// setting stays "N" and the next call tries again. Shows nothing.
void EnviInfoAtuaCardWeb(TMDCore &md);

} // namespace Untcomunicador
