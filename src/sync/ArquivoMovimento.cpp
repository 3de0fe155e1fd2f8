#include "sync/ArquivoMovimento.h"

#include "core/ArquivoAtomico.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "core/Untfuncoes_text.h"
#include "core/db/TransacaoEscopo.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/db/FbClient.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "sync/AvisosComunicacao.h"
#include "sync/FormatoMovimento.h"
#include "sync/LeituraFatiada.h"
#include "sync/MovimentoCompleto.h"
#include "sync/MovimentoFiscal.h"
#include "sale/model/ValorItemSql.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>

namespace Movimento {

namespace {

// One failure of the writing: a query refused, a field that reads back as no number.
struct FalhaGeracao : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// The sums of the sales of an opening, kept for the openings query (one subquery per column).
QString somaVenda(const QString &expr, const QString &junta, bool contaCliente, bool soCartao = false)
{
    QString s = QStringLiteral("(SELECT SUM(") + expr + QStringLiteral(") FROM VENDA V ") + junta
              + QStringLiteral(" WHERE V.LOJ_CODIGO = C.LOJ_CODIGO AND V.CAI_DATA = C.CAI_DATA AND V.PDV_CODIGO = C.PDV_CODIGO "
                               "AND V.CAI_ABERTURA = C.CAI_ABERTURA AND V.VEN_SITUACAO = 'F'");
    if (contaCliente)
        s += QStringLiteral(" AND COALESCE(V.VCL_CONTROLE, 0) > 0");
    if (soCartao)
        s += QStringLiteral(" AND V.VEN_TIPOVENDA = 4");
    return s + QLatin1Char(')');
}

QString junta(const char *tabela, const char *alias)
{
    return QStringLiteral("JOIN %1 %2 ON %2.LOJ_CODIGO = V.LOJ_CODIGO AND %2.CAI_DATA = V.CAI_DATA AND %2.VEN_CONTROLE = V.VEN_CONTROLE")
        .arg(QLatin1String(tabela), QLatin1String(alias));
}

// The openings of the days with their totals, one row per opening.
QString sqlAberturas(const QString &condicao)
{
    const QString dlv = junta("VENDADELIVERY", "D");
    const QString mes = junta("VENDAMESA", "M");
    const QString car = junta("VENDACARTAO", "K");
    const QString debito = QStringLiteral(" JOIN CADFINALIZADOR FI ON FI.LOJ_CODIGO = V.LOJ_CODIGO AND FI.FIN_CODIGO = F.FIN_CODIGO AND FI.FIN_DEBITO = 'S'");
    const QString pagtoCliente = QStringLiteral(
        "FROM VENDACLIENTEPAGTO P WHERE P.LOJ_CODIGO = C.LOJ_CODIGO AND P.CAI_DATA = C.CAI_DATA AND P.PDV_CODIGO = C.PDV_CODIGO "
        "AND P.CAI_ABERTURA = C.CAI_ABERTURA AND COALESCE(P.VCP_CANCELADO, 'N') = 'N'");
    const QString cortesia =
        QStringLiteral("COALESCE((SELECT SUM(F.VFI_VALOR) FROM VENDA V ") + junta("VENDAFINAL", "F") + debito
        + QStringLiteral(" WHERE V.LOJ_CODIGO = C.LOJ_CODIGO AND V.CAI_DATA = C.CAI_DATA AND V.PDV_CODIGO = C.PDV_CODIGO "
                         "AND V.CAI_ABERTURA = C.CAI_ABERTURA AND V.VEN_SITUACAO = 'F' AND COALESCE(V.VCL_CONTROLE, 0) = 0), 0)"
                         " - COALESCE((SELECT SUM(F.SAF_VALOR) FROM SANGRIA S JOIN SANGRIAFINAL F ON F.LOJ_CODIGO = S.LOJ_CODIGO "
                         "AND F.CAI_DATA = S.CAI_DATA AND F.SAN_CONTROLE = S.SAN_CONTROLE JOIN CADFINALIZADOR FI ON FI.LOJ_CODIGO = S.LOJ_CODIGO "
                         "AND FI.FIN_CODIGO = F.FIN_CODIGO AND FI.FIN_DEBITO = 'S' WHERE S.LOJ_CODIGO = C.LOJ_CODIGO AND S.CAI_DATA = C.CAI_DATA "
                         "AND S.PDV_CODIGO = C.PDV_CODIGO AND S.CAI_ABERTURA = C.CAI_ABERTURA AND S.SAN_CANCELADA = 'N'), 0)"
                         " + COALESCE((SELECT SUM(F.VCR_VLRFIN) FROM VENDA V ")
        + junta("VENDACREDITO", "F") + debito
        + QStringLiteral(" WHERE V.LOJ_CODIGO = C.LOJ_CODIGO AND V.CAI_DATA = C.CAI_DATA AND V.PDV_CODIGO = C.PDV_CODIGO "
                         "AND V.CAI_ABERTURA = C.CAI_ABERTURA AND V.VEN_SITUACAO = 'F'), 0)"
                         " + COALESCE((SELECT SUM(F.VCF_VALOR) FROM VENDACLIENTEPAGTO P JOIN VENDACLIENTEPAGTOFINAL F ON F.LOJ_CODIGO = P.LOJ_CODIGO "
                         "AND F.VCL_CONTROLE = P.VCL_CONTROLE AND F.VCP_NUMPAGTO = P.VCP_NUMPAGTO JOIN CADFINALIZADOR FI ON FI.LOJ_CODIGO = P.LOJ_CODIGO "
                         "AND FI.FIN_CODIGO = F.FIN_CODIGO AND FI.FIN_DEBITO = 'S' WHERE P.LOJ_CODIGO = C.LOJ_CODIGO AND P.CAI_DATA = C.CAI_DATA "
                         "AND P.PDV_CODIGO = C.PDV_CODIGO AND P.CAI_ABERTURA = C.CAI_ABERTURA AND COALESCE(P.VCP_CANCELADO, 'N') = 'N'), 0)");
    QStringList col;
    col << QStringLiteral("C.CAI_DATA") << QStringLiteral("C.PDV_CODIGO") << QStringLiteral("C.CAI_ABERTURA")
        << QStringLiteral("C.CAI_HRABERTURA") << QStringLiteral("C.CAI_VLRINICIAL") << QStringLiteral("C.CAI_HRREDUCAO")
        << QStringLiteral("COALESCE(FO.FUN_NOME, '') AS OPERADOR") << QStringLiteral("COALESCE(FG.FUN_NOME, '') AS GERENTE")
        << QStringLiteral("C.CAI_EXPLICACAO")
        << somaVenda(QStringLiteral("D.VDE_VLRTXENTR"), dlv, false) + QStringLiteral(" AS TXENTREGA")
        << QStringLiteral("(SELECT COUNT(D.VDE_NUMPEDIDO) FROM VENDA V ") + dlv
               + QStringLiteral(" WHERE V.LOJ_CODIGO = C.LOJ_CODIGO AND V.CAI_DATA = C.CAI_DATA AND V.PDV_CODIGO = C.PDV_CODIGO "
                                "AND V.CAI_ABERTURA = C.CAI_ABERTURA AND V.VEN_SITUACAO = 'F') AS NUMENTREGA")
        << QLatin1Char('(') + cortesia + QStringLiteral(") AS CORTESIA")
        << somaVenda(QStringLiteral("M.VME_VLRTXSERV"), mes, false) + QStringLiteral(" AS TXSERVICOMESA")
        << somaVenda(QStringLiteral("M.VME_TOTCOUVERT"), mes, false) + QStringLiteral(" AS COUVERT")
        << somaVenda(QStringLiteral("M.VME_TOTESTACIONA"), mes, false) + QStringLiteral(" AS ESTACIONAMENTO")
        << somaVenda(QStringLiteral("M.VME_QTDECLI"), mes, false) + QStringLiteral(" AS TCVDMESA")
        << somaVenda(QStringLiteral("K.VCA_VLRPORTARIA"), car, false, true) + QStringLiteral(" AS PORTARIA")
        << somaVenda(QStringLiteral("K.VCA_TOTMESA"), car, false, true) + QStringLiteral(" AS TOTMESACARTAO")
        << somaVenda(QStringLiteral("COALESCE(K.VCA_CONSUMACAOREAL, 0)"), car, false, true) + QStringLiteral(" AS CONSUMACAO")
        << somaVenda(QStringLiteral("K.VCA_VLRCONSUMACAO"), car, false, true) + QStringLiteral(" AS CONSUMACAOGERAL")
        << QStringLiteral("(SELECT SUM(P.VCP_VLRCVALE) ") + pagtoCliente + QStringLiteral(") AS CVALEEMIT_PAGTOCLIENTE")
        << somaVenda(QStringLiteral("V.VEN_VLRBRUTO"), {}, true) + QStringLiteral(" AS CTACLI_VENDACLIENTE")
        << QStringLiteral("(SELECT SUM(P.VCP_VALOR) ") + pagtoCliente + QStringLiteral(") AS CTACLI_PAGTOCLIENTE")
        << somaVenda(QStringLiteral("D.VDE_VLRTXENTR"), dlv, true) + QStringLiteral(" AS CTACLI_TXENTREGA")
        << somaVenda(QStringLiteral("M.VME_VLRTXSERV"), mes, true) + QStringLiteral(" AS CTACLI_TXSERVICOMESA")
        << somaVenda(QStringLiteral("M.VME_TOTCOUVERT"), mes, true) + QStringLiteral(" AS CTACLI_COUVERT")
        << somaVenda(QStringLiteral("M.VME_TOTESTACIONA"), mes, true) + QStringLiteral(" AS CTACLI_ESTACIONAMENTO")
        << somaVenda(QStringLiteral("K.VCA_VLRPORTARIA"), car, true, true) + QStringLiteral(" AS CTACLI_PORTARIA")
        << somaVenda(QStringLiteral("K.VCA_TOTMESA"), car, true, true) + QStringLiteral(" AS CTACLI_TOTMESACARTAO")
        << somaVenda(QStringLiteral("COALESCE(K.VCA_CONSUMACAOREAL, 0)"), car, true, true) + QStringLiteral(" AS CTACLI_CONSUMACAO")
        << somaVenda(QStringLiteral("V.VEN_VLRDESCTO + COALESCE(V.VEN_VLRDESCTOITEM, 0) + COALESCE(V.VEN_VLRDESCTOITEMAUTO, 0)"), {}, true)
               + QStringLiteral(" AS CTACLI_DESCONTO")
        << somaVenda(QStringLiteral("COALESCE(K.VCA_VLRTXSERV, 0)"), car, true, true) + QStringLiteral(" AS CTACLI_VLRTXSERV")
        << somaVenda(QStringLiteral("COALESCE(K.VCA_TOTCOUVERT, 0)"), car, true, true) + QStringLiteral(" AS CTACLI_TOTCOUVERT")
        << somaVenda(QStringLiteral("COALESCE(K.VCA_TOTESTACIONA, 0)"), car, true, true) + QStringLiteral(" AS CTACLI_TOTESTACIONA")
        << somaVenda(QStringLiteral("COALESCE(K.VCA_VLRTXSERV, 0)"), car, false, true) + QStringLiteral(" AS VDCARTAOVLRTXSERV")
        << somaVenda(QStringLiteral("COALESCE(K.VCA_TOTCOUVERT, 0)"), car, false, true) + QStringLiteral(" AS VDCARTAOTOTCOUVERT")
        << somaVenda(QStringLiteral("COALESCE(K.VCA_TOTESTACIONA, 0)"), car, false, true) + QStringLiteral(" AS VDCARTAOTOTESTACIONA")
        << QStringLiteral("COALESCE(FO.FUN_CPF, '') AS FUN_CPF") << QStringLiteral("CS.CAI_SNHEMERG");
    return QStringLiteral("SELECT ") + col.join(QStringLiteral(", "))
         + QStringLiteral(" FROM CAIXA C JOIN CAIXASITUACAO CS ON CS.LOJ_CODIGO = C.LOJ_CODIGO AND CS.CAI_DATA = C.CAI_DATA "
                          "LEFT JOIN CADFUNCIONARIO FO ON FO.LOJ_CODIGO = C.LOJ_CODIGO AND FO.FUN_CODIGO = C.CAI_OPERADOR "
                          "LEFT JOIN CADFUNCIONARIO FG ON FG.LOJ_CODIGO = C.LOJ_CODIGO AND FG.FUN_CODIGO = C.CAI_GERENTE "
                          "WHERE C.LOJ_CODIGO = :LOJ AND ")
         + condicao + QStringLiteral(" ORDER BY C.CAI_DATA, C.PDV_CODIGO, C.CAI_ABERTURA");
}

// The head-office sale type of an item.
QString tipoVendaSite(bool doItem)
{
    return doItem ? QStringLiteral("COALESCE(VI.VIT_TIPOVENDASITE, V.VEN_TIPOVENDASITE, V.VEN_TIPOVENDA)")
                  : QStringLiteral("COALESCE(V.VEN_TIPOVENDASITE, V.VEN_TIPOVENDA)");
}

// An item of quantity zero keeps its unit price (the net price divides by the quantity).
const char *const kPrecoLiquido =
    "CASE WHEN VI.VIT_QTDE = 0 THEN VI.VIT_VLRUNIT ELSE VI.VIT_VLRUNIT - COALESCE(VI.VIT_VLRDESCTOAUTO, 0) / VI.VIT_QTDE END";

QString sqlItensVendidos(const QString &condicao, bool tipoDoItem)
{
    return QStringLiteral("SELECT L.LOJ_CODFRSITE, L.LOJ_CODLJSITE, V.CAI_DATA, V.PDV_CODIGO, V.CAI_ABERTURA, ")
         + tipoVendaSite(tipoDoItem) + QStringLiteral(" AS VEN_TIPOVENDA, VI.PRO_CODIGO, VI.PNI_NIVEL, ")
         + QLatin1String(kPrecoLiquido)
         + QStringLiteral(" AS VIT_VLRUNIT, SUM(VI.VIT_QTDE) AS QTDE FROM VENDA V "
                          "JOIN CADLOJA L ON L.LOJ_CODIGO = V.LOJ_CODIGO "
                          "JOIN VENDAITEM VI ON VI.LOJ_CODIGO = V.LOJ_CODIGO AND VI.CAI_DATA = V.CAI_DATA AND VI.VEN_CONTROLE = V.VEN_CONTROLE "
                          "LEFT JOIN CAIXASITUACAO C ON C.LOJ_CODIGO = V.LOJ_CODIGO AND C.CAI_DATA = V.CAI_DATA "
                          "WHERE V.LOJ_CODIGO = :LOJ AND V.VEN_SITUACAO = 'F' AND VI.VIT_CANCELADO = 'N' AND ")
         + condicao
         // The same days on the sales themselves: the days' table is joined on the outer side, so
         // its condition alone leaves the engine reading every sale of the store's history.
         + QStringLiteral(" AND ") + QString(condicao).replace(QStringLiteral("C.CAI_DATA"), QStringLiteral("V.CAI_DATA"))
         + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9 HAVING SUM(VI.VIT_QTDE) <> 0 ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9");
}

QString sqlTotaisVenda(const QString &condicao)
{
    return QStringLiteral("SELECT V.CAI_DATA, V.PDV_CODIGO, V.CAI_ABERTURA, SUM(IIF(") + ValorItemSql::VendaEhCupom(QStringLiteral("V"))
         + QStringLiteral(", 1, 0)) AS TC, "
                          "SUM(V.VEN_VLRDESCTO + COALESCE(V.VEN_VLRDESCTOITEM, 0) + COALESCE(V.VEN_VLRDESCTOITEMAUTO, 0)) AS DESCTO, "
                          "SUM(V.VEN_VLRCVALE) AS CVALEEMIT_VENDA, SUM(V.VEN_GORJETA) AS GORJETA "
                          "FROM VENDA V JOIN CAIXASITUACAO C ON C.LOJ_CODIGO = V.LOJ_CODIGO AND C.CAI_DATA = V.CAI_DATA "
                          "WHERE V.LOJ_CODIGO = :LOJ AND V.VEN_SITUACAO = 'F' "
                          "AND (COALESCE(V.VEN_CF, 'N') IN ('N', '') OR COALESCE(V.VEN_COO, '') <> '') AND ")
         + condicao + QStringLiteral(" GROUP BY V.CAI_DATA, V.PDV_CODIGO, V.CAI_ABERTURA ORDER BY V.CAI_DATA, V.PDV_CODIGO, V.CAI_ABERTURA");
}

QString sqlContagem(const QString &condicao)
{
    return QStringLiteral("SELECT C.CAI_DATA, C.PDV_CODIGO, C.CAI_ABERTURA, C.FIN_CODIGO, SUM(C.CTG_VLRSISTEMA) AS VLRSISTEMA, "
                          "SUM(C.CTG_VLRMANUAL) AS VLRMANUAL FROM CONTAGEM C WHERE C.LOJ_CODIGO = :LOJ AND ")
         + condicao
         + QStringLiteral(" GROUP BY C.CAI_DATA, C.PDV_CODIGO, C.CAI_ABERTURA, C.FIN_CODIGO "
                          "HAVING SUM(C.CTG_VLRSISTEMA) <> 0 OR SUM(C.CTG_VLRMANUAL) <> 0 "
                          "ORDER BY C.CAI_DATA, C.PDV_CODIGO, C.CAI_ABERTURA, C.FIN_CODIGO");
}

QString sqlSangrias(const QString &condicao)
{
    return QStringLiteral("SELECT C.CAI_DATA, C.PDV_CODIGO, C.CAI_ABERTURA, C.SAN_CONTROLE, C.SAN_HORA, C.SAN_HISTORICO, C.SAN_VLRTOTAL "
                          "FROM SANGRIA C WHERE C.LOJ_CODIGO = :LOJ AND C.SAN_CANCELADA = 'N' AND ")
         + condicao + QStringLiteral(" ORDER BY C.CAI_DATA, C.PDV_CODIGO, C.CAI_ABERTURA, C.SAN_CONTROLE");
}

QString sqlSangriaFinal(const QString &condicao)
{
    return QStringLiteral("SELECT C.CAI_DATA, C.SAN_CONTROLE, C.FIN_CODIGO, C.SAF_VALOR FROM SANGRIAFINAL C "
                          "JOIN SANGRIA S ON S.LOJ_CODIGO = C.LOJ_CODIGO AND S.CAI_DATA = C.CAI_DATA AND S.SAN_CONTROLE = C.SAN_CONTROLE "
                          "WHERE C.LOJ_CODIGO = :LOJ AND S.SAN_CANCELADA = 'N' AND ")
         + condicao + QStringLiteral(" ORDER BY C.CAI_DATA, C.SAN_CONTROLE, C.FIN_CODIGO");
}

QString sqlSuprimentos(const QString &condicao)
{
    return QStringLiteral("SELECT C.CAI_DATA, C.PDV_CODIGO, C.CAI_ABERTURA, C.SUP_CONTROLE, C.SUP_HORA, C.SUP_HISTORICO, C.SUP_VALOR "
                          "FROM SUPRIMENTO C WHERE C.LOJ_CODIGO = :LOJ AND C.SUP_CANCELADO = 'N' AND ")
         + condicao + QStringLiteral(" ORDER BY C.CAI_DATA, C.PDV_CODIGO, C.CAI_ABERTURA, C.SUP_CONTROLE");
}

// Sales by hour of each opening: gross sales, quantity, distinct products and the product count
// (a whole product by its quantity, a fractional one once per item). The tickets of each hour come
// from sqlTicketsHora.
QString sqlFaturamentoHora(const QString &condicao)
{
    return QStringLiteral(
               "SELECT X.CAI_DATA, X.PDV_CODIGO, X.CAI_ABERTURA, X.HORA, SUM(X.FB) AS FB, "
               "SUM(X.QTDE) AS TOTQTDE, COUNT(DISTINCT X.PRO_CODIGO) AS QTDEPRODDISTINTO, "
               "SUM(X.TCP) AS TC_PRODUTO FROM ("
               "SELECT C.CAI_DATA, V.PDV_CODIGO, V.CAI_ABERTURA, EXTRACT(HOUR FROM C.VIT_HORA) AS HORA, "
               "") + ValorItemSql::Liquido(QStringLiteral("C")) + QStringLiteral(" AS FB, C.VIT_QTDE AS QTDE, C.PRO_CODIGO, "
               "CASE WHEN P.PRO_PARTICIPATC = 'S' AND RP.PRO_QTDEFRACIONADA = 'N' THEN C.VIT_QTDE "
               "WHEN P.PRO_PARTICIPATC = 'S' AND RP.PRO_QTDEFRACIONADA = 'S' THEN 1 ELSE 0 END AS TCP "
               "FROM VENDAITEM C JOIN VENDA V ON V.LOJ_CODIGO = C.LOJ_CODIGO AND V.CAI_DATA = C.CAI_DATA AND V.VEN_CONTROLE = C.VEN_CONTROLE "
               "LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = C.LOJ_CODIGO AND P.PRO_CODIGO = C.PRO_CODIGO "
               "LEFT JOIN RCADPRODUTO RP ON RP.LOJ_CODIGO = C.LOJ_CODIGO AND RP.PRO_CODIGO = C.PRO_CODIGO "
               "WHERE C.LOJ_CODIGO = :LOJ AND C.VIT_CANCELADO = 'N' AND V.VEN_SITUACAO = 'F' AND ")
         + condicao
         + QStringLiteral(") X GROUP BY X.CAI_DATA, X.PDV_CODIGO, X.CAI_ABERTURA, X.HORA "
                          "ORDER BY X.CAI_DATA, X.PDV_CODIGO, X.CAI_ABERTURA, X.HORA");
}

// The finished sales of each opening by the hour they ended (the tickets of the hour), counted in
// one pass over the days' sales: a count per hour of sqlFaturamentoHora's rows read the opening's
// sales again for each of its hours.
QString sqlTicketsHora(const QString &condicao)
{
    return QStringLiteral("SELECT C.CAI_DATA, C.PDV_CODIGO, C.CAI_ABERTURA, EXTRACT(HOUR FROM C.HORA) AS HORA, COUNT(*) AS TC "
                          "FROM VTCHORA C WHERE C.LOJ_CODIGO = :LOJ AND ")
         + condicao + QStringLiteral(" GROUP BY 1, 2, 3, 4");
}

// Tickets by head-office sale type, with the product count of the type.
QString sqlTicketsTipo(const QString &condicao)
{
    return QStringLiteral(
               "SELECT X.CAI_DATA, X.PDV_CODIGO, X.CAI_ABERTURA, X.TIPOVENDA, COUNT(DISTINCT X.VEN_CONTROLE) AS TC, "
               "SUM(X.TCP) AS TC_PRODUTO FROM ("
               "SELECT V.CAI_DATA, V.PDV_CODIGO, V.CAI_ABERTURA, COALESCE(C.VIT_TIPOVENDASITE, V.VEN_TIPOVENDASITE) AS TIPOVENDA, "
               "C.VEN_CONTROLE, CASE WHEN V.VEN_TIPOVENDASITE = COALESCE(C.VIT_TIPOVENDASITE, V.VEN_TIPOVENDASITE) THEN "
               "CASE WHEN P.PRO_PARTICIPATC = 'S' AND RP.PRO_QTDEFRACIONADA = 'N' THEN C.VIT_QTDE "
               "WHEN P.PRO_PARTICIPATC = 'S' AND RP.PRO_QTDEFRACIONADA = 'S' THEN 1 ELSE 0 END ELSE 0 END AS TCP "
               "FROM VENDAITEM C JOIN VENDA V ON V.LOJ_CODIGO = C.LOJ_CODIGO AND V.CAI_DATA = C.CAI_DATA AND V.VEN_CONTROLE = C.VEN_CONTROLE "
               "LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = C.LOJ_CODIGO AND P.PRO_CODIGO = C.PRO_CODIGO "
               "LEFT JOIN RCADPRODUTO RP ON RP.LOJ_CODIGO = C.LOJ_CODIGO AND RP.PRO_CODIGO = C.PRO_CODIGO "
               "WHERE C.LOJ_CODIGO = :LOJ AND C.VIT_CANCELADO = 'N' AND V.VEN_SITUACAO = 'F' AND ")
         + condicao + QStringLiteral(") X GROUP BY X.CAI_DATA, X.PDV_CODIGO, X.CAI_ABERTURA, X.TIPOVENDA "
                                     "ORDER BY X.CAI_DATA, X.PDV_CODIGO, X.CAI_ABERTURA, X.TIPOVENDA");
}

// Cancelled items of finished and cancelled sales, with the number of the sale in its own mode.
QString sqlItensCancelados(const QString &condicao, bool tipoDoItem)
{
    auto modo = [](const char *tabela, const char *alias) {
        return QStringLiteral(" LEFT JOIN %1 %2 ON %2.LOJ_CODIGO = V.LOJ_CODIGO AND %2.CAI_DATA = V.CAI_DATA AND %2.VEN_CONTROLE = V.VEN_CONTROLE")
            .arg(QLatin1String(tabela), QLatin1String(alias));
    };
    return QStringLiteral("SELECT V.CAI_DATA, V.PDV_CODIGO, V.CAI_ABERTURA, V.VEN_TIPOVENDA AS TIPOVENDAINTERNO, ")
         + tipoVendaSite(tipoDoItem)
         + QStringLiteral(" AS VEN_TIPOVENDA, C.CCI_MOMENTO, VB.VBA_CTRLALEAT, VD.VDE_NUMPEDIDO, VM.VME_CONTROLE, VC.VCA_CONTROLE, "
                          "VN.VMA_NUMERO, VI.VIT_NUMLANCTO, VI.PRO_CODIGO, VI.PNI_NIVEL, VI.VIT_QTDE, ")
         + QLatin1String(kPrecoLiquido)
         + QStringLiteral(" AS VIT_VLRUNIT, C.CCI_HORA, C.CCI_USUOPERADOR, C.CCI_USUGERENTE, VN.VMA_SERIE, VN.VMA_SUBSERIE "
                          "FROM VENDA V JOIN VENDAITEM VI ON VI.LOJ_CODIGO = V.LOJ_CODIGO AND VI.CAI_DATA = V.CAI_DATA "
                          "AND VI.VEN_CONTROLE = V.VEN_CONTROLE JOIN CANCVENDAITEM C ON C.LOJ_CODIGO = VI.LOJ_CODIGO "
                          "AND C.CAI_DATA = VI.CAI_DATA AND C.VEN_CONTROLE = VI.VEN_CONTROLE AND C.VIT_NUMLANCTO = VI.VIT_NUMLANCTO")
         + modo("VENDABALCAO", "VB") + modo("VENDADELIVERY", "VD") + modo("VENDAMESA", "VM") + modo("VENDACARTAO", "VC")
         + modo("VENDAMANUAL", "VN")
         + QStringLiteral(" WHERE C.LOJ_CODIGO = :LOJ AND V.VEN_SITUACAO IN ('F', 'C') AND ") + condicao
         + QStringLiteral(" ORDER BY V.CAI_DATA, V.PDV_CODIGO, V.CAI_ABERTURA, V.VEN_TIPOVENDA, C.CCI_MOMENTO, VI.VEN_CONTROLE, VI.VIT_NUMLANCTO");
}

QString sqlPrePedidos(const QString &condicao)
{
    return QStringLiteral("SELECT V.CAI_DATA, V.PDV_CODIGO, V.CAI_ABERTURA, C.VDE_PPREPEDIDODATA, C.VDE_PREPEDIDO, V.VEN_SITUACAO "
                          "FROM VENDADELIVERY C JOIN VENDA V ON V.LOJ_CODIGO = C.LOJ_CODIGO AND V.CAI_DATA = C.CAI_DATA "
                          "AND V.VEN_CONTROLE = C.VEN_CONTROLE WHERE C.LOJ_CODIGO = :LOJ AND COALESCE(C.VDE_PREPEDIDO, '') <> '' AND ")
         + condicao + QStringLiteral(" ORDER BY V.CAI_DATA, V.PDV_CODIGO, V.CAI_ABERTURA, V.VEN_CONTROLE");
}

// The safe withdrawals of each opening, in the opening's order (each one in its own opening's block).
QString sqlRetiradasCofre(const QString &condicao)
{
    return QStringLiteral("SELECT C.CAI_DATA, C.PDV_CODIGO, C.CAI_ABERTURA, C.RCO_CODIGO, C.RCO_DTRETIRADA, C.RCO_HRRETIRADA, "
                          "C.RCO_CANCELADO, C.RCO_OBSERVACAO, C.RCO_CODIGOGERAL FROM RETIRADACOFRE C WHERE C.LOJ_CODIGO = :LOJ AND ")
         + condicao + QStringLiteral(" ORDER BY C.CAI_DATA, C.PDV_CODIGO, C.CAI_ABERTURA, C.RCO_CODIGO");
}

// The file while it is written: EXPORTA.TMP in the movement folder, created anew each run. Only
// its bytes are read back, into the finished file (through the atomic writer) or, after a failure,
// into ArqTempComErro.txt; it goes once they are in place. A run that could not keep its lines
// anywhere leaves it for whoever looks into the failure (the next run writes it again).
class ArquivoTrabalho
{
public:
    explicit ArquivoTrabalho(const QString &caminho) : m_arquivo(caminho) {}
    [[nodiscard]] bool abrir(QString &erro)
    {
        // Unbuffered: every slice is in the file when it is read back.
        if (!m_arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
            erro = m_arquivo.errorString();
            return false;
        }
        return true;
    }
    [[nodiscard]] bool escrever(const QByteArray &dados, QString &erro)
    {
        if (m_arquivo.write(dados) != dados.size()) {
            erro = m_arquivo.errorString();
            return false;
        }
        return true;
    }
    bool aberto() const { return m_arquivo.isOpen(); }
    QString caminho() const { return m_arquivo.fileName(); }
    void descartar()
    {
        m_arquivo.close();
        (void)m_arquivo.remove(); // gone already, or the next run writes it anew
    }

private:
    QFile m_arquivo;
};

class Escritor
{
public:
    Escritor(TMDCore &md, int loja, const Selecao &sel, QString pasta)
        : m_md(md), m_loja(loja), m_sel(sel), m_pasta(std::move(pasta)),
          m_chave(U_cipher::cipherKey(U_cipher::CipherKey::StringBasica2))
    {
    }

    Geracao::Situacao executar(Geracao &g);
    // The lines written put in place as `arquivo`, whole.
    [[nodiscard]] bool confirmar(const QString &arquivo, QString &erro);
    // After a failure: what was written so far goes to `arquivo`, and the file being written is
    // given up.
    [[nodiscard]] bool guardarFalha(const QString &arquivo, QString &erro);
    qint64 linhas() const { return m_gravadas; }

private:
    [[nodiscard]] bool copiarPara(const QString &arquivo, QString &erro);

private:
    // `passo`: the query is a step of the reading's progress (the hour's tickets go with the hour's sums).
    DataSetPtr consultar(const QString &sql, bool fiscal = false, bool passo = true)
    {
        DataSetPtr ds;
        SqlParams p = fiscal ? m_sel.paramsFiscais : m_sel.params;
        p.push_back({"LOJ", m_loja});
        if (MDDatabase(m_md).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
            throw FalhaGeracao("consulta recusada pelo banco de dados");
        if (passo)
            Sincronismo::AtualizarMensProgresso();
        return ds;
    }
    // A line of the file, enciphered on its own and ended by CR LF; the lines go to the file a
    // slice at a time, so the file is never held whole.
    void gravar(const QString &linha)
    {
        m_fatia += Untfuncoes::Criptografar(linha, m_chave).toLatin1();
        m_fatia += "\r\n";
        ++m_gravadas;
        if (m_fatia.size() >= kFatia)
            descarregar();
    }
    void descarregar()
    {
        QString erro;
        if (!m_saida)
            throw FalhaGeracao("arquivo de movimento não aberto");
        if (!m_saida->escrever(m_fatia, erro))
            throw FalhaGeracao(erro.toStdString());
        m_fatia.resize(0);
    }
    // The query left open to be read a slice at a time, on the day condition's values.
    std::unique_ptr<FbCursor> abrirLeitura(const QString &sql, const SqlParams &outros = {})
    {
        SqlParams p = m_sel.params;
        p.push_back({"LOJ", m_loja});
        p.insert(p.end(), outros.begin(), outros.end());
        std::unique_ptr<FbCursor> c = MDDatabase(m_md).AbrirLeitura(sql, p);
        if (!c)
            throw FalhaGeracao("consulta recusada pelo banco de dados");
        Sincronismo::AtualizarMensProgresso();
        return c;
    }
    void escrever(const QString &linha)
    {
        gravar(linha);
        ++m_contLinhas;
        Sincronismo::AtualizarMensProgresso();
    }
    void detalhe(const QString &linha)
    {
        escrever(linha);
        ++m_detalhes;
        ++m_detalhesAbertura;
    }
    // A field of the line just written, read back as a whole number.
    static qint64 campo(const QString &linha, int pos, int largura) { return CampoNumerico(linha, pos, largura); }
    // The rows of the set that belong to the opening (the set is ordered by its keys).
    template <class F> void grupo(DataSet &ds, const std::vector<SqlValue> &chave, F &&linha)
    {
        const size_t cData = size_t(ds.fieldIndex(QStringLiteral("CAI_DATA"))), cPdv = size_t(ds.fieldIndex(QStringLiteral("PDV_CODIGO"))),
                     cAbertura = size_t(ds.fieldIndex(QStringLiteral("CAI_ABERTURA")));
        const QDate data = chave[0].asDate();
        const qint64 pdv = chave[1].asInteger(), abertura = chave[2].asInteger();
        const auto daAbertura = [&](int i) {
            const DataSet::Row &r = ds.row(i);
            return r.at(cAbertura).asInteger() == abertura && r.at(cPdv).asInteger() == pdv && r.at(cData).asDate() == data;
        };
        // The openings come in the sets' order: the group usually starts where the previous one
        // ended, and a search from the first row is needed only when it does not.
        const int i = ds.RecNo() - 1;
        const bool aqui = !ds.Eof() && i >= 0 && daAbertura(i) && (i == 0 || !daAbertura(i - 1));
        if (!aqui && !ds.Locate(QStringLiteral("CAI_DATA;PDV_CODIGO;CAI_ABERTURA"), chave))
            return;
        while (!ds.Eof() && daAbertura(ds.RecNo() - 1)) {
            linha(ds);
            ds.Next();
        }
    }

    // The items sold of the opening, read on in step: the items come in the openings' order, so
    // the rows before the opening's (of a day with no opening) are passed over. Every row read
    // moves the file's last day on.
    template <class F> void grupoItens(const std::vector<SqlValue> &chave, F &&linha)
    {
        const auto posicao = [](const LeituraFatiada &d) {
            return std::make_tuple(d.FieldByName(QStringLiteral("CAI_DATA")).asDate(), d.FieldByName(QStringLiteral("PDV_CODIGO")).asInteger(),
                                   d.FieldByName(QStringLiteral("CAI_ABERTURA")).asInteger());
        };
        const auto alvo = std::make_tuple(chave[0].asDate(), chave[1].asInteger(), chave[2].asInteger());
        for (; !m_itens->Eof(); m_itens->Next()) {
            const auto p = posicao(*m_itens);
            if (!(p < alvo)) {
                if (p != alvo)
                    return;
                linha(m_itens->atual());
            }
            m_ultimoDia = std::get<0>(p);
        }
    }

    QString d001();
    QString d002();
    void cadastros();
    void abertura(DataSet &ab);
    // The store's registries, read with the store alone (they do not depend on the days sent).
    DataSetPtr consultarLoja(const QString &sql)
    {
        DataSetPtr ds;
        if (MDDatabase(m_md).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, {{"LOJ", m_loja}}) != TMDDatabase::rsOk)
            throw FalhaGeracao("consulta recusada pelo banco de dados");
        return ds;
    }
    // The selection's condition on the promotions' last import date instead of the cash date.
    QString condicaoPromocao(const QString &coluna) const
    {
        return QString(m_sel.condicao).replace(QStringLiteral("C.CAI_DATA"), coluna);
    }

    TMDCore &m_md;
    int m_loja;
    Selecao m_sel;
    QString m_pasta;
    QString m_chave;
    static constexpr qsizetype kFatia = 1 << 20;
    std::unique_ptr<ArquivoTrabalho> m_saida;
    QByteArray m_fatia;
    qint64 m_gravadas = 0;
    qint64 m_contLinhas = 0;
    qint64 m_detalhes = 0;
    qint64 m_detalhesAbertura = 0;
    qint64 m_aberturas = 0;
    double m_valor3A = 0;
    qint64 m_somaAuditoria = 0;
    QDate m_diaAuditoria;
    Currency m_auditoria;
    // The grand sums of the "5" lines, by the position of their field.
    std::map<int, qint64> m_grandes;
    std::unique_ptr<LeituraFatiada> m_itens;
    QDate m_ultimoDia;
    DataSetPtr m_totais, m_contagem, m_sangrias, m_sangriaFinal, m_suprimentos, m_hora, m_tickets, m_prePedidos, m_cofre, m_cancelados;
    // The tickets of each opening's hour: day, terminal, opening and hour.
    std::map<std::tuple<QDate, qint64, qint64, qint64>, qint64> m_ticketsHora;
};

QString Escritor::d001()
{
    // The packages' versions are those of the Windows installation; here they read as zeros.
    // Thousandths of a megabyte; a database that is not on this computer (kept on the server)
    // goes as -1000.
    auto tamanho = [](const QString &arquivo) -> qint64 {
        return ArredondarPar(static_cast<long double>(TamanhoArquivo(arquivo, QStringLiteral("MB"))) * 1000);
    };
    const QString banco = MDDatabase(m_md).parametrosConexao().database;
    const QString log = QFileInfo(banco).dir().filePath(QStringLiteral("MendroLog.fdb"));
    const QString ult = MDSettings(m_md).LerConfiguracao(QStringLiteral("CFG_ULTDATAPROGATUPROD")).trimmed();
    QDate dUlt = QDate::fromString(ult, QStringLiteral("dd/MM/yyyy"));
    if (!dUlt.isValid())
        dUlt = QDate::fromString(ult, Qt::ISODate);
    QString l = QStringLiteral("D001");
    for (int pacote = 0; pacote < 2; ++pacote)
        l += FormataNumero(0, 2) + FormataNumero(0, 2) + FormataNumero(0, 2) + FormataNumero(0, 3);
    l += FormataNumero(tamanho(banco), 9) + FormataNumero(tamanho(log), 9) + Data(dUlt);
    return l;
}

// The store's fiscal-mode settings as the head office keeps them: the MENDROCFG switches
// deciphered, the settings named after them, and the values this program always has.
// Empty when they could not be read.
QString Escritor::d002()
{
    bool lido = false;
    const QMap<QString, QString> dcf = MDConfigFiscal(m_md).LerMendroCfg(&lido);
    if (!lido)
        return {}; // the record is left out; the database layer told why, and the file goes on
    const TMDSettings &cfg = MDSettings(m_md);
    auto t = [](const QString &v) { return Texto(CorrigirTexto(v.trimmed()), 1); };
    auto d = [&](const char *campo) { return t(dcf.value(QLatin1String(campo))); };
    auto n = [&](const char *chave) { return FormataNumero(cfg.LerConfiguracaoInt(QLatin1String(chave)), 2); };
    const QString sim = t(QStringLiteral("S")), nao = t(QStringLiteral("N"));
    // The number after the mode has no source in this program: it goes as zero.
    return QStringLiteral("D002") + nao + FormataNumero(0, 6) + Texto(CorrigirTexto(dcf.value(QStringLiteral("DCF_VERSAOPAF")).trimmed()), 7)
         + d("DCF_SINCRONISMO") + (cfg.ConfiguracaoCifradaAtiva(QStringLiteral("CFG_SINCALTPRECO")) ? sim : nao) + nao + d("DCF_VENDABALCAOF")
         + d("DCF_VENDADELIVERYF") + d("DCF_VENDAMESAF") + d("DCF_VENDACARTAOF") + d("DCF_SANGRIAF") + d("DCF_SUPRIMENTOF") + nao + nao
         + nao + d("DCF_HOMOLOGACAO") + nao + nao + sim + sim + sim + sim + n("CFG_TVSBALCAO") + n("CFG_TVSDELIVERY") + n("CFG_TVSMESA")
         + n("CFG_TVSCARTAO") + d("DCF_TIPOCUPOMNFVDBALCAO") + t(cfg.LerConfiguracao(QStringLiteral("CFG_MOMENTOIMPRESSAOCUPOMDELIVERY")))
         + d("DCF_CONFVENDAMESAF") + d("DCF_CONFVENDACARTAOF") + d("DCF_HOMOLOGACAOTEF") + n("CFG_TVSMANUALBALCAO")
         + n("CFG_TVSMANUALDELIVERY") + n("CFG_TVSMANUALMESA") + n("CFG_TVSMANUALCARTAO") + d("DCF_TIPOCUPOMNF") + d("DCF_MODOF");
}

// The store's fiscal printers, operation natures, employees, justifications, the coupons of the
// promotions imported on the days sent, and discounts: one line per row, after "D002".
void Escritor::cadastros()
{
    const DataSetPtr ecf = consultarLoja(QStringLiteral(
        "SELECT E.ECF_NUMSERIE, E.ECF_MFADICIONAL, E.ECF_ECF, E.ECF_CODIGO, E.ECF_MODELO, E.ECF_VERSAOSB, E.PDV_CODIGO, "
        "COALESCE(P.PDV_ATIVO, 'S') AS PDV_ATIVO FROM CADECF E LEFT JOIN CADPDV P ON P.LOJ_CODIGO = E.LOJ_CODIGO AND P.PDV_CODIGO = E.PDV_CODIGO "
        "WHERE P.LOJ_CODIGO = :LOJ ORDER BY E.ECF_NUMSERIE"));
    const DataSetPtr naturezas =
        consultarLoja(QStringLiteral("SELECT NOP_CODIGO, NOP_DESCRICAO FROM CADNATUREZAOP WHERE LOJ_CODIGO = :LOJ ORDER BY NOP_CODIGO"));
    const DataSetPtr funcionarios = consultarLoja(QStringLiteral(
        "SELECT FUN_CODIGO, FUN_CPF, FUN_ATIVO, FUN_NOME, FUN_DTNASC, FUN_RG, FUN_ENDERECO, FUN_COMPL, FUN_BAIRRO, FUN_CEP, FUN_EMAIL, "
        "FUN_FONE, FUN_CELULAR, FUN_GERENTE, FUN_OPERADORCX, FUN_GARCOM, FUN_ENTREGADOR, CGO_CODIGO, FUN_OBSERVACAO, FUN_MATRICULA, "
        "FUN_CARTRABNUM, FUN_CARTRABSERIE, FUN_ESTADOCIVIL, FUN_NACIONALIDA, FUN_DTADIMISSAO, FUN_DTINATIVO, FUN_MOTIVOINAT, FUN_PDA, "
        "CID_CODIGO, FUN_LAYOUTVDCUPOM FROM CADFUNCIONARIO WHERE LOJ_CODIGO = :LOJ ORDER BY FUN_CODIGO"));
    const DataSetPtr justificativas = consultarLoja(QStringLiteral(
        "SELECT JUS_CODIGO, JUS_TIPO, JUS_ATIVO, JUS_DESCRICAO FROM CADJUSTIFICATIVA WHERE LOJ_CODIGO = :LOJ ORDER BY JUS_CODIGO"));
    const DataSetPtr cupons = consultar(
        QStringLiteral("SELECT P.PRM_DTULTIMPORTACAO, CP.PRM_CONTROLE, CP.POP_CONTROLE, COUNT(CP.CUP_CONTROLE) AS QTDE_CUPONS "
                       "FROM CADPROMOCAOCUPOM CP JOIN CADPROMOCAO P ON P.LOJ_CODIGO = CP.LOJ_CODIGO AND P.PRM_CONTROLE = CP.PRM_CONTROLE "
                       "JOIN CADPROMOCAOOPCAO O ON O.LOJ_CODIGO = CP.LOJ_CODIGO AND O.PRM_CONTROLE = CP.PRM_CONTROLE "
                       "AND O.POP_CONTROLE = CP.POP_CONTROLE AND O.POP_CODPRODUTONCAD IS NULL WHERE CP.LOJ_CODIGO = :LOJ AND ")
        + condicaoPromocao(QStringLiteral("P.PRM_DTULTIMPORTACAO"))
        + QStringLiteral(" GROUP BY P.PRM_DTULTIMPORTACAO, CP.PRM_CONTROLE, CP.POP_CONTROLE ORDER BY 1, 2, 3"));
    const DataSetPtr descontos = consultarLoja(QStringLiteral(
        "SELECT DSC_CODIGO, DSC_ATIVO, DSC_DESCRICAO, DSC_TIPO, DSC_VALOR, DSC_AUTGER FROM CADDESCONTO WHERE LOJ_CODIGO = :LOJ ORDER BY DSC_CODIGO"));

    const auto linhas = [this](DataSet &ds, const auto &montar) {
        for (ds.First(); !ds.Eof(); ds.Next())
            escrever(montar([&ds](const char *c) { return ds.FieldByName(QLatin1String(c)); }));
    };
    const auto inteiro = [](const SqlValue &v, int largura) { return FormataNumero(v.asInteger(), largura); };
    const auto texto = [](const SqlValue &v, int largura) { return Texto(v.asString(), largura); };
    const auto simples = [](const SqlValue &v, int largura) { return Texto(Untfuncoes::TiraAcento(v.asString().trimmed()), largura); };
    const auto corrigido = [](const SqlValue &v, int largura) { return Texto(CorrigirTexto(v.asString().trimmed()), largura); };
    const auto digitos = [](const SqlValue &v, int largura) { return Texto(ApenasNumero(v.asString()), largura); };

    linhas(*ecf, [&](const auto &v) {
        const bool ativo = v("PDV_CODIGO").asInteger() > 0 && v("PDV_ATIVO").asString().trimmed().toUpper() == QLatin1String("S");
        return QStringLiteral("D004") + corrigido(v("ECF_NUMSERIE"), 20) + (ativo ? QStringLiteral("S") : QStringLiteral("N"))
             + texto(v("ECF_MFADICIONAL"), 1) + NumeroTexto(v("ECF_ECF").asString(), 3) + NumeroTexto(v("ECF_CODIGO").asString(), 2)
             + NumeroTexto(v("ECF_MODELO").asString(), 2) + corrigido(v("ECF_VERSAOSB"), 10) + NumeroTexto(v("PDV_CODIGO").asString(), 2);
    });
    linhas(*naturezas, [&](const auto &v) {
        // The code twice: in its field, then as it is stored, with no filler.
        return QStringLiteral("D005") + inteiro(v("NOP_CODIGO"), 5) + v("NOP_CODIGO").asString() + simples(v("NOP_DESCRICAO"), 250);
    });
    linhas(*funcionarios, [&](const auto &v) {
        return QStringLiteral("D006") + inteiro(v("FUN_CODIGO"), 5) + digitos(v("FUN_CPF"), 14) + texto(v("FUN_ATIVO"), 1)
             + simples(v("FUN_NOME"), 40) + Data(v("FUN_DTNASC").asDate()) + texto(v("FUN_RG"), 14) + simples(v("FUN_ENDERECO"), 40)
             + simples(v("FUN_COMPL"), 20) + simples(v("FUN_BAIRRO"), 20) + digitos(v("FUN_CEP"), 10) + simples(v("FUN_EMAIL"), 50)
             + texto(v("FUN_FONE"), 20) + texto(v("FUN_CELULAR"), 20) + texto(v("FUN_GERENTE"), 1) + texto(v("FUN_OPERADORCX"), 1)
             + texto(v("FUN_GARCOM"), 1) + texto(v("FUN_ENTREGADOR"), 1) + inteiro(v("CGO_CODIGO"), 5) + simples(v("FUN_OBSERVACAO"), 40)
             + texto(v("FUN_MATRICULA"), 15) + texto(v("FUN_CARTRABNUM"), 10) + texto(v("FUN_CARTRABSERIE"), 10)
             + simples(v("FUN_ESTADOCIVIL"), 10) + simples(v("FUN_NACIONALIDA"), 20) + Data(v("FUN_DTADIMISSAO").asDate())
             + Data(v("FUN_DTINATIVO").asDate()) + simples(v("FUN_MOTIVOINAT"), 40) + texto(v("FUN_PDA"), 1) + inteiro(v("CID_CODIGO"), 5)
             + inteiro(v("FUN_LAYOUTVDCUPOM"), 5);
    });
    linhas(*justificativas, [&](const auto &v) {
        return QStringLiteral("D007") + inteiro(v("JUS_CODIGO"), 5) + digitos(v("JUS_TIPO"), 3) + texto(v("JUS_ATIVO"), 1)
             + simples(v("JUS_DESCRICAO"), 100);
    });
    linhas(*cupons, [&](const auto &v) {
        return QStringLiteral("D008") + Data(v("PRM_DTULTIMPORTACAO").asDate()) + inteiro(v("PRM_CONTROLE"), 9) + inteiro(v("POP_CONTROLE"), 9)
             + inteiro(v("QTDE_CUPONS"), 9);
    });
    linhas(*descontos, [&](const auto &v) {
        return QStringLiteral("D009") + inteiro(v("DSC_CODIGO"), 5) + texto(v("DSC_ATIVO"), 1)
             + Texto(Untfuncoes::TiraAcentoAnsi(v("DSC_DESCRICAO").asString()), 20) + texto(v("DSC_TIPO"), 1)
             + Centesimos(v("DSC_VALOR").asCurrency(), 12) + texto(v("DSC_AUTGER"), 1);
    });
}

void Escritor::abertura(DataSet &ab)
{
    auto v = [&](const char *c) { return ab.FieldByName(QLatin1String(c)); };
    auto cent = [&](const char *c) { return Centesimos(v(c).asCurrency(), 12); };
    const std::vector<SqlValue> chave{v("CAI_DATA"), v("PDV_CODIGO"), v("CAI_ABERTURA")};

    // The audit total of the day, read once per date.
    const QDate dia = v("CAI_DATA").asDate();
    if (dia != m_diaAuditoria) {
        m_diaAuditoria = dia;
        m_auditoria = Currency();
        MDLogs(m_md).LerValorAuditoria(dia, m_auditoria);
    }
    const QString um = QStringLiteral("1") + Data(v("CAI_DATA").asDate()) + NumeroTexto(v("PDV_CODIGO").asString(), 2)
                     + NumeroTexto(v("CAI_ABERTURA").asString(), 2) + Hora(v("CAI_HRABERTURA").asTime()) + cent("CAI_VLRINICIAL")
                     + Hora(v("CAI_HRREDUCAO").asTime()) + Texto(CorrigirTexto(v("OPERADOR").asString()), 40)
                     + Texto(CorrigirTexto(v("GERENTE").asString()), 40) + Texto(CorrigirTexto(v("CAI_EXPLICACAO").asString()), 40)
                     + Centesimos(m_auditoria, 12) + Texto(ApenasNumero(v("FUN_CPF").asString()), 14);
    escrever(um);
    ++m_aberturas;
    m_somaAuditoria += campo(um, 158, 12);
    m_detalhesAbertura = 0;

    qint64 qtde3A = 0, preco3A = 0, esperado3B = 0, contado3B = 0, sangrias = 0, suprimentos = 0;
    qint64 fb = 0, tc3F = 0, qtde3F = 0, distintos3F = 0, tc3H = 0, soma3G = 0;

    grupoItens(chave, [&](const DataSet &d) {
        const QString l = QStringLiteral("3A") + NumeroTexto(d.FieldByName(QStringLiteral("VEN_TIPOVENDA")).asString(), 3)
                        + NumeroTexto(d.FieldByName(QStringLiteral("PRO_CODIGO")).asString(), 13)
                        + NumeroTexto(d.FieldByName(QStringLiteral("PNI_NIVEL")).asString(), 2)
                        + DezMilesimos(d.FieldByName(QStringLiteral("QTDE")).asFloat(), 12)
                        + Centesimos(d.FieldByName(QStringLiteral("VIT_VLRUNIT")).asFloat(), 12);
        detalhe(l);
        const qint64 q = campo(l, 21, 12), p = campo(l, 33, 12);
        qtde3A += q;
        preco3A += p;
        m_valor3A += double(ArredondarPar(static_cast<long double>(q) * p / 100)) / 10000;
    });
    grupo(*m_contagem, chave, [&](DataSet &d) {
        const QString l = QStringLiteral("3B") + NumeroTexto(d.FieldByName(QStringLiteral("FIN_CODIGO")).asString(), 3)
                        + Centesimos(d.FieldByName(QStringLiteral("VLRSISTEMA")).asCurrency(), 12)
                        + Centesimos(d.FieldByName(QStringLiteral("VLRMANUAL")).asCurrency(), 12);
        detalhe(l);
        esperado3B += campo(l, 6, 12);
        contado3B += campo(l, 18, 12);
    });
    grupo(*m_sangrias, chave, [&](DataSet &d) {
        const QString controle = d.FieldByName(QStringLiteral("SAN_CONTROLE")).asString();
        const QString l = QStringLiteral("3CA") + NumeroTexto(controle, 6) + Hora(d.FieldByName(QStringLiteral("SAN_HORA")).asTime())
                        + Texto(CorrigirTexto(d.FieldByName(QStringLiteral("SAN_HISTORICO")).asString()), 40)
                        + Centesimos(d.FieldByName(QStringLiteral("SAN_VLRTOTAL")).asCurrency(), 12);
        escrever(l);
        sangrias += campo(l, 56, 12);
        DataSet &f = *m_sangriaFinal;
        const std::vector<SqlValue> cf{d.FieldByName(QStringLiteral("CAI_DATA")), d.FieldByName(QStringLiteral("SAN_CONTROLE"))};
        if (f.Locate(QStringLiteral("CAI_DATA;SAN_CONTROLE"), cf)) {
            while (!f.Eof() && f.FieldByName(QStringLiteral("CAI_DATA")).asDate() == cf[0].asDate()
                   && f.FieldByName(QStringLiteral("SAN_CONTROLE")).asInteger() == cf[1].asInteger()) {
                detalhe(QStringLiteral("3CB") + NumeroTexto(controle, 6) + NumeroTexto(f.FieldByName(QStringLiteral("FIN_CODIGO")).asString(), 3)
                        + Centesimos(f.FieldByName(QStringLiteral("SAF_VALOR")).asCurrency(), 12));
                f.Next();
            }
        }
        // The withdrawal counts as a detail line after its payment methods.
        ++m_detalhes;
        ++m_detalhesAbertura;
    });
    grupo(*m_suprimentos, chave, [&](DataSet &d) {
        const QString l = QStringLiteral("3D") + NumeroTexto(d.FieldByName(QStringLiteral("SUP_CONTROLE")).asString(), 6)
                        + Hora(d.FieldByName(QStringLiteral("SUP_HORA")).asTime())
                        + Texto(CorrigirTexto(d.FieldByName(QStringLiteral("SUP_HISTORICO")).asString()), 40)
                        + Centesimos(d.FieldByName(QStringLiteral("SUP_VALOR")).asCurrency(), 12);
        detalhe(l);
        suprimentos += campo(l, 55, 12);
    });
    double cancelados = 0;
    grupo(*m_cancelados, chave, [&](DataSet &d) {
        auto f = [&](const char *c) { return d.FieldByName(QLatin1String(c)); };
        // The sale's number in its own mode; a sale of another kind (an NF-e) writes zeros, so the
        // fields after it stay where the head office reads them.
        QString numero;
        switch (f("TIPOVENDAINTERNO").asInteger()) {
        case 1: numero = f("VBA_CTRLALEAT").asString(); break;
        case 2: numero = f("VDE_NUMPEDIDO").asString(); break;
        case 3: numero = f("VME_CONTROLE").asString(); break;
        case 4: numero = f("VCA_CONTROLE").asString(); break;
        case 5: numero = f("VMA_NUMERO").asString().right(6); break;
        default: break;
        }
        const QString l = QStringLiteral("3E") + NumeroTexto(f("VEN_TIPOVENDA").asString(), 3) + Texto(f("CCI_MOMENTO").asString(), 1)
                        + NumeroTexto(numero, 6) + NumeroTexto(f("VIT_NUMLANCTO").asString(), 6)
                        + NumeroTexto(f("PRO_CODIGO").asString(), 13) + NumeroTexto(f("PNI_NIVEL").asString(), 2)
                        + DezMilesimos(f("VIT_QTDE").asFloat(), 12) + Centesimos(f("VIT_VLRUNIT").asFloat(), 12)
                        + Hora(f("CCI_HORA").asDateTime().time()) + Texto(CorrigirTexto(f("CCI_USUOPERADOR").asString()), 20)
                        + Texto(CorrigirTexto(f("CCI_USUGERENTE").asString()), 20) + Texto(CorrigirTexto(f("VMA_SERIE").asString()), 3)
                        + Texto(CorrigirTexto(f("VMA_SUBSERIE").asString()), 2);
        detalhe(l);
        cancelados += double(ArredondarPar(static_cast<long double>(campo(l, 34, 12)) * campo(l, 46, 12) / 10000)) / 100;
    });
    grupo(*m_hora, chave, [&](DataSet &d) {
        const SqlValue &hora = d.FieldByName(QStringLiteral("HORA"));
        // An item without a time has no hour, and no sale ends in it.
        const auto tc = hora.isNull() ? m_ticketsHora.end()
                                      : m_ticketsHora.find({dia, chave[1].asInteger(), chave[2].asInteger(), hora.asInteger()});
        const QString l = QStringLiteral("3F") + NumeroTexto(hora.asString(), 2)
                        + Centesimos(d.FieldByName(QStringLiteral("FB")).asFloat(), 12)
                        + NumeroTexto(tc == m_ticketsHora.end() ? 0 : tc->second, 6)
                        + DezMilesimos(d.FieldByName(QStringLiteral("TOTQTDE")).asFloat(), 12)
                        + NumeroTexto(d.FieldByName(QStringLiteral("QTDEPRODDISTINTO")).asInteger(), 4)
                        + FormataNumero(ArredondarPar(d.FieldByName(QStringLiteral("TC_PRODUTO")).asFloat()), 6);
        detalhe(l);
        fb += campo(l, 5, 12);
        tc3F += campo(l, 17, 6);
        qtde3F += campo(l, 23, 12);
        distintos3F += campo(l, 35, 4);
    });

    // Account customers: only when one of the tested values is above zero.
    static const char *const cta[] = {"CTACLI_VENDACLIENTE", "CTACLI_PAGTOCLIENTE", "CTACLI_TXENTREGA", "CTACLI_TXSERVICOMESA",
                                      "CTACLI_COUVERT", "CTACLI_ESTACIONAMENTO", "CTACLI_PORTARIA", "CTACLI_TOTMESACARTAO",
                                      "CTACLI_CONSUMACAO", "CTACLI_DESCONTO", "CTACLI_VLRTXSERV", "CTACLI_TOTCOUVERT",
                                      "CTACLI_TOTESTACIONA"};
    bool algum = false;
    for (int i = 0; i < 10; ++i)
        algum = algum || cent(cta[i]).toLongLong() > 0; // above zero once rounded to two decimals
    if (algum) {
        QString l = QStringLiteral("3G");
        for (const char *c : cta)
            l += cent(c);
        detalhe(l);
        for (int i = 0; i < 13; ++i)
            soma3G += campo(l, 3 + 12 * i, 12);
    }
    grupo(*m_tickets, chave, [&](DataSet &d) {
        const QString l = QStringLiteral("3H") + NumeroTexto(d.FieldByName(QStringLiteral("TIPOVENDA")).asString(), 3)
                        + NumeroTexto(d.FieldByName(QStringLiteral("TC")).asInteger(), 6)
                        + FormataNumero(ArredondarPar(d.FieldByName(QStringLiteral("TC_PRODUTO")).asFloat()), 6);
        detalhe(l);
        tc3H += campo(l, 6, 6);
    });
    grupo(*m_prePedidos, chave, [&](DataSet &d) {
        detalhe(QStringLiteral("3I") + Data(d.FieldByName(QStringLiteral("VDE_PPREPEDIDODATA")).asDate())
                + Texto(CorrigirTexto(d.FieldByName(QStringLiteral("VDE_PREPEDIDO")).asString().trimmed()), 15)
                + Texto(d.FieldByName(QStringLiteral("VEN_SITUACAO")).asString(), 1));
    });
    grupo(*m_cofre, chave, [&](DataSet &d) {
        // The time is kept as text (hh:mm:ss).
        const QTime hora = QTime::fromString(d.FieldByName(QStringLiteral("RCO_HRRETIRADA")).asString().trimmed(), QStringLiteral("HH:mm:ss"));
        detalhe(QStringLiteral("3J") + FormataNumero(d.FieldByName(QStringLiteral("RCO_CODIGO")).asInteger(), 9)
                + Data(d.FieldByName(QStringLiteral("RCO_DTRETIRADA")).asDate()) + Hora(hora)
                + Texto(d.FieldByName(QStringLiteral("RCO_CANCELADO")).asString(), 1)
                + Texto(d.FieldByName(QStringLiteral("RCO_OBSERVACAO")).asString(), 40)
                + FormataNumero(d.FieldByName(QStringLiteral("RCO_CODIGOGERAL")).asInteger(), 9));
    });

    qint64 tc = 0;
    Currency descto, cvale, gorjeta;
    if (m_totais->Locate(QStringLiteral("CAI_DATA;PDV_CODIGO;CAI_ABERTURA"), chave)) {
        tc = m_totais->FieldByName(QStringLiteral("TC")).asInteger();
        descto = m_totais->FieldByName(QStringLiteral("DESCTO")).asCurrency();
        cvale = m_totais->FieldByName(QStringLiteral("CVALEEMIT_VENDA")).asCurrency();
        gorjeta = m_totais->FieldByName(QStringLiteral("GORJETA")).asCurrency();
    }
    cvale = cvale + v("CVALEEMIT_PAGTOCLIENTE").asCurrency();

    const QString cinco = QStringLiteral("5") + NumeroTexto(tc, 6) + Centesimos(descto, 12) + cent("CORTESIA") + cent("TXENTREGA")
                        + Centesimos(cvale, 12) + cent("TXSERVICOMESA") + cent("COUVERT") + cent("ESTACIONAMENTO")
                        + NumeroTexto(v("TCVDMESA").asInteger(), 6) + NumeroTexto(v("NUMENTREGA").asInteger(), 6)
                        + FormataNumero(qtde3A, 12) + FormataNumero(preco3A, 12) + FormataNumero(esperado3B, 12)
                        + FormataNumero(contado3B, 12) + FormataNumero(sangrias, 12) + FormataNumero(suprimentos, 12)
                        + Centesimos(cancelados, 12)
                        + FormataNumero(fb, 12) + NumeroTexto(tc3F, 6) + NumeroTexto(m_detalhesAbertura, 6) + cent("PORTARIA")
                        + cent("TOTMESACARTAO") + cent("CONSUMACAO") + cent("CONSUMACAOGERAL") + FormataNumero(soma3G, 12)
                        + Centesimos(gorjeta, 12) + NumeroTexto(tc3H, 6) + FormataNumero(qtde3F, 12) + FormataNumero(distintos3F, 5)
                        + cent("VDCARTAOVLRTXSERV") + cent("VDCARTAOTOTCOUVERT") + cent("VDCARTAOTOTESTACIONA")
                        + Texto(CorrigirTexto(v("CAI_SNHEMERG").asString()), 1);
    escrever(cinco);
    static const std::pair<int, int> somados[] = {{2, 6},    {8, 12},   {20, 12},  {32, 12},  {44, 12},  {56, 12},
                                                  {68, 12},  {80, 12},  {92, 6},   {98, 6},   {212, 12}, {224, 12},
                                                  {236, 12}, {248, 12}, {272, 12}, {307, 12}, {319, 12}, {331, 12}};
    for (const auto &[pos, larg] : somados)
        m_grandes[pos] += campo(cinco, pos, larg);
}

// "Aguarde, Gerando Arquivo de Movimento..." and the stage of three on the progress notice.
QString etapa(int n)
{
    return QStringLiteral("Aguarde, Gerando Arquivo de Movimento...\rEtapa: %1 / 3").arg(n);
}

Geracao::Situacao Escritor::executar(Geracao &g)
{
    // Reading: one step per query.
    Sincronismo::MensagemComProgresso(kAtencao, etapa(1), true, 27);
    const bool tipoDoItem = MDSettings(m_md).LerConfiguracao(QStringLiteral("CFG_TIPOVENDAPDV")).trimmed().toUpper() == QLatin1String("S");
    // The items are read as they are written, a slice at a time: a year of them is too many rows
    // to hold.
    {
        const QString sql = sqlItensVendidos(m_sel.condicao, tipoDoItem);
        m_itens = std::make_unique<LeituraFatiada>(abrirLeitura(sql), sql, [this](const FbError &erro, const QString &sql) {
            (void)MDDatabase(m_md).TratarErro(erro, QStringLiteral("Consultar"), sql);
        });
    }
    if (m_itens->Eof()) {
        // Days with nothing sold are not sent: the promotions imported on them lose that mark,
        // so their coupons are not waiting for a file that will never carry them.
        TransacaoEscopo tr(m_md, TMDDatabase::ibtPrincipal);
        SqlParams p = m_sel.params;
        p.push_back({"LOJ", m_loja});
        if (MDDatabase(m_md).ExecutarSQL(QStringLiteral("UPDATE CADPROMOCAO SET PRM_DTULTIMPORTACAO = NULL WHERE LOJ_CODIGO = :LOJ AND ")
                                             + condicaoPromocao(QStringLiteral("PRM_DTULTIMPORTACAO")),
                                         0, tr.componente(), p)
            != TMDDatabase::rsOk)
            throw FalhaGeracao("marcas das promoções não desfeitas");
        tr.confirmar();
        return Geracao::SemMovimento;
    }
    const QString franquia = m_itens->FieldByName(QStringLiteral("LOJ_CODFRSITE")).asString().trimmed();
    const QString lojaSite = m_itens->FieldByName(QStringLiteral("LOJ_CODLJSITE")).asString().trimmed();
    // The lines go to the work file EXPORTA.TMP in the movement folder as they are made; the file's
    // name takes the last day sold, known once every item is read.
    {
        QString erro;
        m_saida = std::make_unique<ArquivoTrabalho>(QDir(m_pasta).filePath(QStringLiteral("EXPORTA.TMP")));
        if (!m_saida->abrir(erro))
            throw FalhaGeracao(erro.toStdString());
    }

    DataSetPtr aberturas = consultar(sqlAberturas(m_sel.condicao));
    m_totais = consultar(sqlTotaisVenda(m_sel.condicao));
    m_contagem = consultar(sqlContagem(m_sel.condicao));
    m_sangrias = consultar(sqlSangrias(m_sel.condicao));
    m_sangriaFinal = consultar(sqlSangriaFinal(m_sel.condicao));
    m_suprimentos = consultar(sqlSuprimentos(m_sel.condicao));
    m_hora = consultar(sqlFaturamentoHora(m_sel.condicao));
    {
        const DataSetPtr tickets = consultar(sqlTicketsHora(m_sel.condicao), false, false);
        for (tickets->First(); !tickets->Eof(); tickets->Next()) {
            const SqlValue &hora = tickets->FieldByName(QStringLiteral("HORA"));
            if (!hora.isNull())
                m_ticketsHora[{tickets->FieldByName(QStringLiteral("CAI_DATA")).asDate(),
                               tickets->FieldByName(QStringLiteral("PDV_CODIGO")).asInteger(),
                               tickets->FieldByName(QStringLiteral("CAI_ABERTURA")).asInteger(), hora.asInteger()}] =
                    tickets->FieldByName(QStringLiteral("TC")).asInteger();
        }
    }
    m_tickets = consultar(sqlTicketsTipo(m_sel.condicao));
    m_cancelados = consultar(sqlItensCancelados(m_sel.condicao, tipoDoItem));
    m_prePedidos = consultar(sqlPrePedidos(m_sel.condicao));
    m_cofre = consultar(sqlRetiradasCofre(m_sel.condicao));

    // Writing: one step per line, the sets' rows and the fixed lines.
    int passos = 9;
    // The items are counted as they are read: the steps are those of the sets read whole.
    for (const DataSet *ds : {aberturas.get(), m_totais.get(), m_contagem.get(), m_sangrias.get(), m_sangriaFinal.get(),
                              m_suprimentos.get(), m_hora.get(), m_tickets.get(), m_cancelados.get(), m_prePedidos.get(), m_cofre.get()})
        passos += ds->RecordCount();
    Sincronismo::MensagemComProgresso(kAtencao, etapa(2), true, passos);

    const QDateTime agora = QDateTime::currentDateTime();
    escrever(QStringLiteral("0V001043") + NumeroTexto(franquia, 9) + NumeroTexto(lojaSite, 9) + Data(agora.date())
             + Hora(agora.time()) + QStringLiteral("V001000"));
    escrever(d001());
    // "D002" only when the fiscal-mode settings loaded: the head office takes the file without it.
    if (const QString cfg = d002(); !cfg.isEmpty())
        escrever(cfg);
    cadastros();
    for (aberturas->First(); !aberturas->Eof(); aberturas->Next()) {
        const QDate d = aberturas->FieldByName(QStringLiteral("CAI_DATA")).asDate();
        if (!g.dias.contains(d))
            g.dias << d;
        abertura(*aberturas);
    }
    // Items of days with no opening are not written, but their day still names the file.
    for (; !m_itens->Eof(); m_itens->Next())
        m_ultimoDia = m_itens->FieldByName(QStringLiteral("CAI_DATA")).asDate();
    m_itens.reset();
    g.arquivo = QDir(m_pasta).filePath(
        NomeArqExportacao(franquia.size() <= 3 ? Codigo3(franquia) : franquia, NumeroTexto(lojaSite, 9), m_ultimoDia));
    ++m_contLinhas; // the end record counts itself
    const auto gs = [&](int pos) { return FormataNumero(m_grandes[pos], 12); };
    const auto gn = [&](int pos) { return NumeroTexto(m_grandes[pos], 6); };
    gravar(QStringLiteral("9") + gn(2) + gs(8) + gs(20) + gs(32) + gs(44)
                    + FormataNumero(ArredondarPar(static_cast<long double>(m_valor3A) * 10000), 12) + gs(56) + gs(68) + gs(80)
                    + gn(92) + gn(98) + NumeroTexto(m_aberturas, 6) + NumeroTexto(m_detalhes, 6) + NumeroTexto(m_contLinhas, 6)
                    + gs(212) + gs(224) + gs(236) + gs(248) + gs(272) + FormataNumero(m_somaAuditoria, 12) + gs(307) + gs(319)
                    + gs(331));
    EscreverBlocoFiscal({.consultar = [this](const QString &sql, bool fiscal) { return consultar(sql, fiscal); },
                         .abrir = [this](const QString &sql) { return abrirLeitura(sql); },
                         .falhaLeitura = [this](const FbError &erro, const QString &sql) {
                             (void)MDDatabase(m_md).TratarErro(erro, QStringLiteral("Consultar"), sql);
                         },
                         .escrever = [this](const QString &l) { escrever(l); },
                         .condicao = m_sel.condicao,
                         .condicaoFiscal = m_sel.condicaoFiscal});
    Sincronismo::MensagemComProgresso(kAtencao, etapa(3), true, 0);
    EscreverBlocoCompleto({.abrir = [this](const QString &sql, const SqlParams &outros) { return abrirLeitura(sql, outros); },
                           .falhaLeitura = [this](const FbError &erro, const QString &sql) {
                               (void)MDDatabase(m_md).TratarErro(erro, QStringLiteral("Consultar"), sql);
                           },
                           .escrever = [this](const QString &l) { escrever(l); },
                           .condicao = m_sel.condicao,
                           .definirMaximo = [](qint64 m) { Sincronismo::DefinirMaximoMensProgresso(int(qMin<qint64>(m, std::numeric_limits<int>::max()))); },
                           .avancar = [] { Sincronismo::AtualizarMensProgresso(); }});
    descarregar();
    return Geracao::Gerado;
}

// The work file's bytes, then those not yet flushed to it, copied a slice at a time into `arquivo`
// through the atomic writer; the work file is given up once the copy is in place.
bool Escritor::copiarPara(const QString &arquivo, QString &erro)
{
    ArquivoAtomico destino(arquivo);
    if (!destino.abrir(erro))
        return false;
    if (m_saida && m_saida->aberto()) {
        QFile escrito(m_saida->caminho());
        if (!escrito.open(QIODevice::ReadOnly)) {
            erro = escrito.errorString();
            return false;
        }
        while (!escrito.atEnd()) {
            const QByteArray b = escrito.read(kFatia);
            if (b.isEmpty() && escrito.error() != QFileDevice::NoError) {
                erro = escrito.errorString();
                return false;
            }
            if (!destino.escrever(b, erro))
                return false;
        }
    }
    if (!destino.escrever(m_fatia, erro) || !destino.confirmar(erro))
        return false;
    // Only once the copy is in place: a copy that fails leaves the lines for the failure's file.
    if (m_saida)
        m_saida->descartar();
    m_fatia.clear();
    return true;
}

bool Escritor::confirmar(const QString &arquivo, QString &erro)
{
    if (!m_saida || !m_saida->aberto()) {
        erro = QStringLiteral("arquivo de movimento incompleto");
        return false;
    }
    return copiarPara(arquivo, erro);
}

bool Escritor::guardarFalha(const QString &arquivo, QString &erro)
{
    return copiarPara(arquivo, erro);
}

} // namespace

Selecao DiasPendentes(int loja, const QDate &hoje)
{
    Q_UNUSED(loja);
    Selecao s;
    s.condicao = QStringLiteral("C.CAI_DATA IN (SELECT CAI_DATA FROM CAIXASITUACAO WHERE LOJ_CODIGO = :LOJ AND CAI_ABERTO = 'N' "
                                "AND CAI_EXPORTADO = 'N')");
    s.condicaoFiscal = QStringLiteral("M.ARM_DATA IN (SELECT ARM_DATA FROM ARQMAGM WHERE LOJ_CODIGO = :LOJ AND COALESCE(ARM_EXPORTADO, 'N') = 'N' "
                                      "AND ARM_DATA >= :ZDE AND ARM_DATA <= :ZATE)");
    s.paramsFiscais = {{"ZDE", hoje.addDays(-3600)}, {"ZATE", hoje.addDays(360)}};
    s.pendentes = true;
    return s;
}

namespace {

// Up to this many days go to the statements as bound ranges of dates; beyond it the subqueries
// stay (scattered days bind two values a range, and a statement takes a bounded number).
constexpr int kMaximoDiasLista = 1000;

// The dates as ranges of consecutive days, `coluna BETWEEN :D0 AND :D1` (`coluna = :D0` for a
// day alone), joined by OR, their values appended to `params`; "1 = 0" for none. A range lets the
// engine read the date index from its first day to its last and test each row against two bounds,
// where a list of dates is tested value by value on every row (a year of days made the file cost
// the square of its period).
QString listaDatas(const QString &coluna, const QList<QDate> &dias, SqlParams &params)
{
    return FaixasDeDatas(coluna, dias, params);
}

} // namespace

QString FaixasDeDatas(const QString &coluna, const QList<QDate> &dias, SqlParams &params, const QString &prefixo)
{
    QList<QDate> ordem;
    for (const QDate &d : dias)
        if (d.isValid())
            ordem << d;
    std::sort(ordem.begin(), ordem.end());
    ordem.erase(std::unique(ordem.begin(), ordem.end()), ordem.end());
    if (ordem.isEmpty())
        return QStringLiteral("1 = 0");
    QStringList faixas;
    const auto marca = [&](const QDate &d) {
        const QString nome = prefixo + QString::number(params.size());
        params.push_back({nome, d});
        return QLatin1Char(':') + nome;
    };
    for (qsizetype i = 0; i < ordem.size();) {
        qsizetype fim = i;
        while (fim + 1 < ordem.size() && ordem[fim].daysTo(ordem[fim + 1]) == 1)
            ++fim;
        faixas << (fim == i ? coluna + QStringLiteral(" = ") + marca(ordem[i])
                            : coluna + QStringLiteral(" BETWEEN ") + marca(ordem[i]) + QStringLiteral(" AND ") + marca(ordem[fim]));
        i = fim + 1;
    }
    return faixas.size() == 1 ? faixas.front() : QLatin1Char('(') + faixas.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

namespace {

// The distinct dates of the column the statement reads, or false when it is refused or there are
// too many.
bool lerDias(TMDCore &md, const QString &sql, const QString &coluna, const SqlParams &params, QList<QDate> &dias)
{
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, params) != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        if (dias.size() == kMaximoDiasLista)
            return false;
        dias << ds->FieldByName(coluna).asDate();
    }
    return true;
}

// The pending days read once and bound as ranges of dates, which the engine reads from the date
// indexes (a subquery in a condition it tests row by row), so the file takes as long for a store
// with years of history as for a new one; every statement also sees the same days. A read
// refused, or too many days, keeps the subqueries.
Selecao diasLidos(TMDCore &md, int loja, const Selecao &selecao)
{
    if (!selecao.pendentes)
        return selecao;
    QList<QDate> caixa, fiscais;
    SqlParams paramsFiscais = selecao.paramsFiscais;
    paramsFiscais.push_back({"LOJ", loja});
    if (!lerDias(md, QStringLiteral("SELECT DISTINCT CAI_DATA FROM CAIXASITUACAO WHERE LOJ_CODIGO = :LOJ AND CAI_ABERTO = 'N' "
                                    "AND CAI_EXPORTADO = 'N'"),
                 QStringLiteral("CAI_DATA"), {{"LOJ", loja}}, caixa)
        || !lerDias(md, QStringLiteral("SELECT DISTINCT ARM_DATA FROM ARQMAGM WHERE LOJ_CODIGO = :LOJ AND COALESCE(ARM_EXPORTADO, 'N') = 'N' "
                                       "AND ARM_DATA >= :ZDE AND ARM_DATA <= :ZATE"),
                    QStringLiteral("ARM_DATA"), paramsFiscais, fiscais))
        return selecao;
    Selecao s;
    s.condicao = listaDatas(QStringLiteral("C.CAI_DATA"), caixa, s.params);
    s.condicaoFiscal = listaDatas(QStringLiteral("M.ARM_DATA"), fiscais, s.paramsFiscais);
    return s;
}

} // namespace

Selecao DiasEscolhidos(const QList<QDate> &dias)
{
    // The days as bound ranges: C.CAI_DATA BETWEEN :D0 AND :D1 OR ..., and the same for the reductions.
    Selecao s;
    s.condicao = listaDatas(QStringLiteral("C.CAI_DATA"), dias, s.params);
    s.condicaoFiscal = listaDatas(QStringLiteral("M.ARM_DATA"), dias, s.paramsFiscais);
    return s;
}

Geracao GerarArquivoMovimento(TMDCore &md, int loja, const Selecao &selecao)
{
    Geracao g;
    const QString pasta = MDIdentity(md).sCFG_PATHSINC;
    if (!QDir().mkpath(pasta)) {
        g.erro = QStringLiteral("Não foi possível criar a pasta ") + pasta;
        return g;
    }
    // With copies on, the copy folder is made before anything is written: a run that could not
    // keep its copy writes no file (the days stay due for the next one).
    const bool copiar = MDSettings(md).LerConfiguracao(QStringLiteral("CFG_COPIARARQMOV")).trimmed().toUpper() == QLatin1String("S");
    QString pastaCopia;
    if (copiar) {
        QDir base(pasta);
        base.cdUp();
        pastaCopia = base.filePath(QStringLiteral("ARQMOV"));
        if (!QDir().mkpath(pastaCopia)) {
            g.erro = QStringLiteral("Não foi possível criar a pasta ") + pastaCopia;
            return g;
        }
    }
    Escritor e(md, loja, diasLidos(md, loja, selecao), pasta);
    try {
        g.situacao = e.executar(g);
    } catch (const std::exception &ex) {
        g.situacao = Geracao::Erro;
        g.erro = QString::fromStdString(ex.what());
    }
    g.linhas = e.linhas();
    // The progress notice goes however the writing ended.
    Sincronismo::MensagemComProgresso({}, {}, false, 0);
    QString erro;
    if (g.situacao == Geracao::Erro) {
        // What was written so far stays for whoever looks into the failure.
        g.arquivo.clear();
        if (!e.guardarFalha(QDir(pasta).filePath(QStringLiteral("ArqTempComErro.txt")), erro))
            g.erro += QStringLiteral(" (") + erro + QLatin1Char(')');
        return g;
    }
    if (g.situacao == Geracao::SemMovimento)
        return g;
    if (!e.confirmar(g.arquivo, erro)) {
        g.situacao = Geracao::Erro;
        g.erro = erro;
        // What was written stays for whoever looks into the failure, as for any other failure, and
        // the caller tells the operator why no file went: a file that could not be put in place is
        // a failure to report, not a silent end with the lines left under the work file's name.
        QString erroCopia;
        if (!e.guardarFalha(QDir(pasta).filePath(QStringLiteral("ArqTempComErro.txt")), erroCopia))
            g.erro += QStringLiteral(" (") + erroCopia + QLatin1Char(')');
        return g;
    }
    // The store's earlier movement files go once the new one is in place: one file per store and
    // franchise stays.
    const QString nome = QFileInfo(g.arquivo).fileName();
    const QString prefixo = nome.left(4 + 9);
    const QString sufixo = nome.mid(nome.lastIndexOf(QLatin1Char('.')));
    for (const QString &antigo : QDir(pasta).entryList({prefixo + QStringLiteral("*") + sufixo}, QDir::Files))
        if (antigo != nome)
            QFile::remove(QDir(pasta).filePath(antigo));
    if (copiar) {
        const QString copia = NomeArqCopia(QDir(pastaCopia).filePath(nome));
        // A copy that cannot be made (all 99 names taken, a write refused) changes nothing: the
        // file is sent all the same.
        if (!copia.isEmpty() && !QFile::copy(g.arquivo, copia))
            MDLogs(md).GravarLogPDVTXT(QStringLiteral("SINCRONISMO"), QStringLiteral("Cópia do movimento não gravada: ") + copia);
    }
    return g;
}

QStringList LerArquivoMovimento(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString chave = U_cipher::cipherKey(U_cipher::CipherKey::StringBasica2);
    QStringList r;
    for (const QByteArray &l : f.readAll().split('\n')) {
        QByteArray t = l;
        if (t.endsWith('\r'))
            t.chop(1);
        if (!t.isEmpty())
            r << Untfuncoes::Descriptografar(QString::fromLatin1(t), chave);
    }
    return r;
}

} // namespace Movimento
