#pragma once
// One order of the online-ordering platform as it arrives (one JSON object of the reply to the
// request for available orders): the order, its customer and address, its items and payments with
// their card data. The record lives for the handling of one order.
#include "core/Currency.h"

#include <QDate>
#include <QJsonObject>
#include <QString>
#include <QTime>
#include <vector>

struct TCliente
{
    int iClieCodi = 0;
    QString sClieNome, sClieFoneCome, sClieFoneResi, sClieCPFCNPJ;
    QDate dClieCada;
    bool bClieBloq = false;
    QString sClieHist, sClieObse;
    bool bCliePermSMS = false;
    QString sClieCeluSMS, sClieEmail, sDotNome, sClieIE;
};

struct TEndereco
{
    QString sEndeLogr, sCidaNome, sEstaNome, sEstaSigl, sEndeBair, sEndeComp;
    int iEndeNume = 0;
    int iCidaCodiIbge = 0;
    QString sPaisNome;
    int iPaisCodiBacen = 0;
    QString sEndeRefe, sEndeCep, sEndeTipo;
};

struct TVendaItem
{
    int iCodiProd = 0;
    QString sObservacao;
    Currency rValoUnit;
    int iQtde = 0;
    QTime tHora;
    Currency rSubtotal;
    QString sCancelado;
    int iCombinado = 0;
    int iQtdeCombinacao = 0;
    int iComposto = 0;
    QString sCompostoPrincipal;
    int iCodiComp = -1;
    int iNumLanctoPrincipal = 0;
    QString sVOObrigatoria;
    int iNumeLanc = 0;
};

struct TVendaFinalTef
{
    QDate dData;
    int iCodiTran = 0;
    qint64 iNsu = 0;
    qint64 iAutorizacao = 0;
    int iQtdeParc = 0;
    QString sChave;
};

struct TVendaFinal
{
    int iCodiFina = 0;
    Currency rValor;
    TVendaFinalTef vendaFinalTef; // always there, empty without card data
};

struct TVenda
{
    qint64 iNumePedi = 0;
    Currency rValoBrut, rValoTota, rValoDesc, rValoTaxaEntr, rValoTroc, rValoPago;
    QString sCPFCNPJ, sDotNome;
    QDate dDataPedi;
    QTime tHoraPedi, tHoraAgen;
    QDate dDataAgen; // null: not scheduled
    QTime tHoraInicVend, tHoraInicPagt, tHoraFimVend;
    int iAppCodi = 0;
    int iTipoEntr = 0; // 1 take-out, 2 delivery
    QString sObseDeli;
    int iTipoVendSite = 0;
    int iQtdeItem = 0, iQtdeFina = 0;
    int iLengArrayItem = 0, iLengArrayFina = 0;
    TCliente oCliente;
    TEndereco oEndereco;
    std::vector<TVendaItem> aVendaItem;
    std::vector<TVendaFinal> aVendaFinal;
};

namespace PedidoOnline {

// The reply text read as a JSON object; false for an empty text or one that is not an object
// (`Erro` then holds the parser's text).
[[nodiscard]] bool MontJsonVend(const QString &Texto, QJsonObject &Json, QString &Erro);
// The orders of a parsed reply: the elements of the array that is the first member's value (the
// first in `Texto`, the reply's text, when it has several); false when that member is not an
// array.
[[nodiscard]] bool Pedidos(const QJsonObject &Json, std::vector<QJsonObject> &Lista, const QString &Texto = {});
// Fills `Venda` from one order object; false with the reason in `Erro` (a mandatory key missing,
// an item number that is not a whole number). What was read so far stays in `Venda`.
// `TipoVendaSite`: the head-office sale type of an app take-out (1) or delivery (any other).
[[nodiscard]] bool JsonParaObje(const QJsonObject &Json, TVenda &Venda, QString &Erro, int TipoVendaSiteTakeOut, int TipoVendaSiteDelivery);

// The member's text: a missing member, a member of a missing object, null, an object or an array
// read as the empty text.
QString Texto(const QJsonObject &o, const char *chave);
// A decimal number of the platform (point or comma as the decimal separator); 0 when not one.
Currency Dinheiro(const QString &texto);
// The date and the time of a "yyyy-mm-ddThh:nn:ss" text; null when invalid.
QDate Data(const QString &texto);
QTime Hora(const QString &texto);

} // namespace PedidoOnline
