#pragma once
// The head office's promotional-coupon web service (SOAP 1.2, document/literal): one operation,
// F000001, that answers a coupon code with its promotion, options and coupons as three XML texts;
// and the on-line import of a code the store database lacks into the store's promotion tables.
#include "core/Gancho.h"

#include <QByteArray>
#include <QString>

class TMDCore;

namespace WsCupomPromocional {

// The service's description and end-point addresses from the head office's server setting.
struct Enderecos
{
    QString descricao; // ".../wsCupomPromocional.asmx?wsdl"
    QString servico;   // ".../wsCupomPromocional.asmx"
};
Enderecos MontarEnderecos(const QString &CFG_FOLENDSERVIDOR);

// The request: the store's head-office franchise and store codes and the coupon code.
struct F000001_v1
{
    int p1 = 0;
    int p2 = 0;
    QString p3;
};
// The answer: found, the promotions, options and coupons texts, the service's message.
struct F000001Response
{
    bool F000001Result = false;
    QString p4, p5, p6, p7;
};

// The SOAP 1.2 envelope of a request in the service namespace.
QByteArray Requisicao(const F000001_v1 &Req, const QString &Namespace);
// Reads an answer envelope; false with the reason when it is no answer of the operation.
[[nodiscard]] bool LerResposta(const QByteArray &Xml, F000001Response &Resp, QString &Erro);

// The three imports: each "REGISTRO" of the text written to its table with UPDATE OR INSERT, a
// transaction per row; false with the table's error text at the first failure (earlier rows stay).
[[nodiscard]] bool InseCadaProm(TMDCore &m, const QString &Xml, QString &Erro);
[[nodiscard]] bool InseCadaPromOpca(TMDCore &m, const QString &Xml, QString &Erro);
[[nodiscard]] bool InseCadaPromCupo(TMDCore &m, const QString &Xml, QString &Erro);

// The wait notice shown while the service is consulted: for the screen type `ps_TipoTela` ("AA"
// the kiosk, which takes its grid colour), or only closed (Exibir false). Filled by the coupon
// screens; without them the prompter's wait box with the same lines.
struct Ganchos
{
    static constexpr const char *Registro = "WsCupomPromocional::Ganchos";
    Gancho<void(const QString &ps_TipoTela, bool Exibir)> aguarde;
    Ganchos();
    static Ganchos &instancia();
};

// The head office's server answers the service's address (any HTTP answer).
[[nodiscard]] bool ServidorResponde(TMDCore &m);
// Fetches a coupon code from the head office and imports it; false with the text to show. The wait
// notice is the one of the screen type `TipoTela` ("AA" the kiosk).
[[nodiscard]] bool ConsCupoKirtFa(TMDCore &m, const QString &Codigo, QString &Erro, const QString &TipoTela = {});
// The coupon programme (FID_CODIGO 1) is among the store's active programmes.
bool VeriTrabProgKirtFa(TMDCore &m);

} // namespace WsCupomPromocional
