/*
 * Sends the store's sales to a SOAP service, one call for each sale, and keeps the outcome in
 * VENDA.VEN_EXPORTADOVEDEZADI. The constructor prepares the HTTP request once;
 * ExportarVendasPendentes lists the sales still at 'N' or null and hands them to ExportarVenda,
 * which builds the sale from the database and the invoice's XML file, then sends it. The mark goes
 * to 'E' just before the call, then to 'S' when the service accepts, back to 'N' when it refuses
 * or was not reached, and stays 'E' when the outcome is unknown. Sales left at 'E' wait for
 * VendasInterrompidas and ResolverInterrompida, where the operator decides.
 */
#include "sync/ExportacaoVEDezadi.h"

#include "core/TMDIdentity.h"
#include "core/Untfuncoes_validation.h"
#include "core/U_cipher.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/log/TMDLogs.h"
#include "core/net/HttpExchange.h"
#include "core/security/Segredo.h"
#include "core/settings/TMDSettings.h"
#include "core/xml/PeerXmlReader.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMap>
#include <QUrl>
#include <QXmlStreamWriter>

namespace VEDezadi {

namespace {

// The SOAP 1.1 envelope namespace. It goes together with the text/xml content type set in
// GetIntegration: SOAP 1.2 uses another namespace and another content type, so the two change
// together.
const QString kSoap = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
// The log name shared by the exporter's messages and the operator's decisions in
// ResolverInterrompida. The requests themselves are logged apart, under LogXML_VEDezadi.
const QString kTag = QStringLiteral("ExpVEDezadi");

// Amounts go out with a decimal point through this one. The item's quantity and the taxes'
// taxValue are already text with a decimal comma, made by textoLocal when the sale is built, so
// the same request carries both forms: 12.50 here is 12,50 there.
QString numero(Currency c) { return c.toString(); }
// A number as the machine's Brazilian locale writes it: a decimal comma.
QString textoLocal(Currency c) { return c.toString().replace(QLatin1Char('.'), QLatin1Char(',')); }

void texto(QXmlStreamWriter &w, const char *nome, const QString &valor) { w.writeTextElement(QString::fromLatin1(nome), valor); }
// Takes the int fields as well, which widen to qint64. A bool would also convert to a number here
// and come out as 1 or 0.
void texto(QXmlStreamWriter &w, const char *nome, qint64 valor) { texto(w, nome, QString::number(valor)); }

// Writes the content of one sale, for the request and for its log copy alike; the caller has
// already opened the element around it. Within each group the elements go out in alphabetical
// order of name, and so do the groups themselves, so a new element has its place by its name.
// Lists have no element around them: their entry element is repeated, and an empty list writes
// nothing.
void escrever(QXmlStreamWriter &w, const VendaIntegracao &v)
{
    const Identificacao &i = v.identification;
    w.writeStartElement(QStringLiteral("identification"));
    // Spelled out as true or false because the numeric overload of texto would write 1 or 0.
    texto(w, "franchise", i.franchise ? QStringLiteral("true") : QStringLiteral("false"));
    texto(w, "operationDate", i.operationDate);
    texto(w, "operationType", i.operationType);
    texto(w, "pdvNumber", i.pdvNumber);
    // An optional field without a value leaves its element out altogether, instead of sending it
    // empty or as zero. The same goes for icms, taxQuantity, taxStatus and digContrNfe below.
    if (i.restaurantId)
        texto(w, "restaurantId", *i.restaurantId);
    texto(w, "saleMethod", i.saleMethod);
    texto(w, "systemId", i.systemId);
    texto(w, "transactionNumber", i.transactionNumber);
    w.writeEndElement();

    const Venda &s = v.pdvSale;
    w.writeStartElement(QStringLiteral("pdvSale"));
    texto(w, "currencyCode", s.currencyCode);
    texto(w, "document", s.document);
    texto(w, "grossValue", numero(s.grossValue));
    texto(w, "idConsumer", s.idConsumer);
    texto(w, "netValue", numero(s.netValue));
    texto(w, "nfe", s.nfe);
    texto(w, "nfeSerie", s.nfeSerie);
    texto(w, "operationTime", s.operationTime);
    texto(w, "operatorId", s.operatorId);
    texto(w, "operatorName", s.operatorName);
    texto(w, "tpDocument", s.tpDocument);
    texto(w, "version", s.version);
    w.writeEndElement();

    for (const Cor &c : v.pdvSaleColors) {
        w.writeStartElement(QStringLiteral("pdvSaleColorList"));
        texto(w, "id", c.id);
        texto(w, "name", c.name);
        w.writeEndElement();
    }
    for (const Item &it : v.pdvSaleItems) {
        w.writeStartElement(QStringLiteral("pdvSaleItemList"));
        texto(w, "cfop", it.cfop);
        texto(w, "comboNumber", it.comboNumber);
        if (it.icms)
            texto(w, "icms", *it.icms);
        texto(w, "itemNumber", it.itemNumber);
        // The taxes sit inside the item, between itemNumber and itemType, and repeat the item's
        // number. MontarVenda gives an item one entry or three, by its tax situation.
        for (const Imposto &t : it.itemTaxs) {
            w.writeStartElement(QStringLiteral("itemTaxs"));
            texto(w, "anotherBase", numero(t.anotherBase));
            texto(w, "baseValue", numero(t.baseValue));
            texto(w, "excludedValue", numero(t.excludedValue));
            texto(w, "itemNumber", t.itemNumber);
            texto(w, "taxPercentage", numero(t.taxPercentage));
            texto(w, "taxType", t.taxType);
            texto(w, "taxValue", t.taxValue);
            w.writeEndElement();
        }
        texto(w, "itemType", it.itemType);
        texto(w, "observation", it.observation);
        texto(w, "quantity", it.quantity);
        texto(w, "skuId", it.skuId);
        if (it.taxQuantity)
            texto(w, "taxQuantity", *it.taxQuantity);
        if (it.taxStatus)
            texto(w, "taxStatus", *it.taxStatus);
        texto(w, "unity", it.unity);
        texto(w, "value", numero(it.value));
        w.writeEndElement();
    }
    const Nota &n = v.pdvSaleNfe;
    w.writeStartElement(QStringLiteral("pdvSaleNfe"));
    texto(w, "accessId", n.accessId);
    texto(w, "cnpj", n.cnpj);
    texto(w, "codStatusNfe", n.codStatusNfe);
    if (n.digContrNfe)
        texto(w, "digContrNfe", *n.digContrNfe);
    texto(w, "month", n.month);
    texto(w, "nfeModelId", n.nfeModelId);
    texto(w, "nfeSerie", n.nfeSerie);
    texto(w, "nfeVersion", n.nfeVersion);
    texto(w, "number", n.number);
    texto(w, "randomNumber", n.randomNumber);
    texto(w, "region", n.region);
    texto(w, "year", n.year);
    w.writeEndElement();
    for (const Pagamento &p : v.pdvSalePayments) {
        w.writeStartElement(QStringLiteral("pdvSalePaymentList"));
        texto(w, "authId", p.authId);
        texto(w, "bankRefNumber", p.bankRefNumber);
        texto(w, "change", numero(p.change));
        texto(w, "finId", p.finId);
        texto(w, "instId", p.instId);
        texto(w, "paymentApplication", p.paymentApplication);
        texto(w, "paymentDate", p.paymentDate);
        texto(w, "paymentTime", p.paymentTime);
        texto(w, "value", numero(p.value));
        w.writeEndElement();
    }
    // The invoice document travels as text, not as child elements: writeTextElement escapes it, so
    // its "<" becomes "&lt;" and the service gets the document back as one string.
    texto(w, "xml", v.xml);
}

} // namespace

QString Namespace() { return QStringLiteral("http://integracao.qzoffice.com.br/"); }

// Builds the bytes that are posted. Envelope, Body and the operation carry a namespace;
// pdvSaleIntegrationList and everything escrever writes carry none, since they are started by
// their plain name and no default namespace is declared.
QByteArray Requisicao(const VendaIntegracao &v)
{
    QByteArray corpo;
    QXmlStreamWriter w(&corpo);
    w.writeStartDocument();
    // A namespace declared before any element is open lands on the next one started, here the
    // Envelope, so the prefixes soap and ns hold for the whole document.
    w.writeNamespace(kSoap, QStringLiteral("soap"));
    w.writeNamespace(Namespace(), QStringLiteral("ns"));
    w.writeStartElement(kSoap, QStringLiteral("Envelope"));
    w.writeStartElement(kSoap, QStringLiteral("Body"));
    w.writeStartElement(Namespace(), QStringLiteral("pdvSaleIntegration"));
    w.writeStartElement(QStringLiteral("pdvSaleIntegrationList"));
    escrever(w, v);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return corpo;
}

// A readable, indented copy for the log, not the bytes sent: it has other prefixes, no Body, no
// pdvSaleIntegrationList, and the operation is named pdvSalesIntegration. Only the content written
// by escrever is common to both. On a writer error the returned text says so, and the sending goes
// on regardless.
QString RequisicaoParaLog(const VendaIntegracao &v)
{
    QByteArray corpo;
    QXmlStreamWriter w(&corpo);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeNamespace(kSoap, QStringLiteral("soapenv"));
    w.writeNamespace(Namespace(), QStringLiteral("soap"));
    w.writeStartElement(kSoap, QStringLiteral("Envelope"));
    w.writeStartElement(Namespace(), QStringLiteral("pdvSalesIntegration"));
    escrever(w, v);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    if (w.hasError())
        return QStringLiteral("Erro ao converter objeto em XML. | Mensagem de Erro = falha na escrita do documento");
    return QString::fromUtf8(corpo);
}

// Reads the service's answer: status and description are looked for once a "return" element has
// begun, by local name, so the prefix the service uses does not matter. lida tells whether a
// status was found at all, which lets enviar tell a refusal from an answer that says nothing.
Resposta LerResposta(const QByteArray &corpo)
{
    Resposta r;
    PeerXmlReader x(corpo);
    bool dentro = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("return"))
            dentro = true;
        else if (dentro && x.isStartElement() && x.name() == QLatin1String("status")) {
            r.lida = true;
            // Only the text "true", in lower case and with blanks around it ignored, is an
            // acceptance; any other status text counts as a refusal.
            r.status = x.readElementText().trimmed() == QLatin1String("true");
        } else if (dentro && x.isStartElement() && x.name() == QLatin1String("description"))
            r.description = x.readElementText();
    }
    // A document that breaks off after its status is not believed: with lida false the caller
    // treats it as unreadable, even if the status already read was true.
    if (x.hasError())
        r.lida = false;
    return r;
}

// Maps the item's tax code to the status, group and quantity code the service expects. Both code
// families arrive here: two-digit CST and three-digit CSOSN, chosen by the items query from the
// invoice's VNE_CRT. The text must match exactly once trimmed, so "0" is not "00".
SituacaoTributaria Situacao(const QString &cst)
{
    const QString c = cst.trimmed();
    if (c == QLatin1String("00") || c == QLatin1String("101") || c == QLatin1String("102") || c == QLatin1String("103"))
        return {QStringLiteral("0"), QStringLiteral("IC0"), 3};
    if (c == QLatin1String("40") || c == QLatin1String("41") || c == QLatin1String("300") || c == QLatin1String("400"))
        return {QStringLiteral("4"), QStringLiteral("IC4"), 1};
    if (c == QLatin1String("60") || c == QLatin1String("500"))
        return {QStringLiteral("6"), QStringLiteral("IC6"), 1};
    // A code outside the lists, 20 for example, gets no situation: the icms, taxStatus and
    // taxQuantity elements are left out and the item's ICMS bases go as zero.
    return {};
}

// The percentage reducao of value times quantity. With 10.00, 2 and 50 it gives 20.00 * 50 / 100 =
// 10.00; a reduction of zero gives zero.
Currency ValorExcluido(Currency valor, Currency quantidade, Currency reducao)
{
    return (valor * quantidade) * reducao / 100;
}

// Cuts the text of the first element with this name by plain search, without parsing. The opening
// tag must be bare: one with attributes or a prefix is not found. An absent or unclosed tag gives
// an empty text.
QString ValorTag(const QString &xml, const QString &tag)
{
    const QString abre = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString fecha = QStringLiteral("</") + tag + QLatin1Char('>');
    const qsizetype i = xml.indexOf(abre);
    if (i < 0)
        return {};
    const qsizetype j = xml.indexOf(fecha, i);
    // In <cDV>7</cDV> the opening tag starts at 0 and is 5 long and the closing one starts at 6,
    // so the cut begins at 5 and takes 6 - 0 - 5 = 1 character, the 7.
    return j < 0 ? QString() : xml.mid(i + abre.size(), j - i - abre.size());
}

// The service's client is built with the exporter: an address or an account it cannot use stops
// the export before any sale is read, its reason going to the caller (the export screen's "Erro: "
// line) as well as to the log.
TExportacaoVEDezadi::TExportacaoVEDezadi(TMDCore &md)
    : m_md(md), m_loja(MDIdentity(md).iLOJ_CODIGO), m_cliente(std::make_unique<QNetworkRequest>(GetIntegration()))
{
}

TExportacaoVEDezadi::~TExportacaoVEDezadi() = default;

void TExportacaoVEDezadi::log(const QString &texto) { MDLogs(m_md).GravarLogPDVTXT(kTag, texto); }

// Runs through the pending sales in order of cash day and control number. A sale that fails does
// not stop the others: ExportarVenda reports it as false and it gets a line in memo, which may be
// null. A failure to read the list itself ends the run with one general line, its detail in the
// log.
void TExportacaoVEDezadi::ExportarVendasPendentes(QStringList *memo)
{
    ub_Sucesso = false;
    try {
        DataSetPtr ds;
        // A null mark counts as 'N', so sales never touched by the export are included. Sales at
        // 'S' and at 'E' are left out: the first are done, and the second may already be with the
        // service, so sending them again on their own could register them twice.
        if (MDDatabase(m_md).Consultar(
                QStringLiteral("SELECT V.VEN_CONTROLE, V.CAI_DATA, N.VNE_NUMERO FROM VENDA V JOIN VENDANFE N ON N.LOJ_CODIGO = V.LOJ_CODIGO "
                               "AND N.CAI_DATA = V.CAI_DATA AND N.VEN_CONTROLE = V.VEN_CONTROLE WHERE V.LOJ_CODIGO = :L AND V.VEN_SITUACAO = 'F' "
                               "AND N.VNE_STATUS IN ('T', 'E') AND COALESCE(V.VEN_EXPORTADOVEDEZADI, 'N') = 'N' "
                               "ORDER BY V.CAI_DATA, V.VEN_CONTROLE"),
                ds, TMDDatabase::ibtAuxiliar, {{"L", m_loja}})
            != TMDDatabase::rsOk)
            throw std::runtime_error("falha ao ler as vendas pendentes");
        for (ds->First(); !ds->Eof(); ds->Next()) {
            const int controle = int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
            const QDate data = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
            // The operator's list holds only the sales that did not go through, including one for
            // which MontarVenda found nothing to send.
            if (ExportarVenda(controle, data))
                continue;
            if (memo)
                *memo << QStringLiteral("Transação ") + ds->FieldByName(QStringLiteral("VNE_NUMERO")).asString() + QStringLiteral(" | Dt. Caixa ")
                        + data.toString(QStringLiteral("dd/MM/yy")) + QStringLiteral(" | Ctrl. Int. ") + QString::number(controle);
        }
    } catch (const ECancelaGeracao &) {
    } catch (const std::exception &e) {
        log(QStringLiteral("ExportarVendasPendentes | Erro = ") + QString::fromStdString(e.what()));
        if (memo)
            *memo << QStringLiteral("Problema na exportação. Verifique o Log.");
    }
}

// Writes the export mark in a transaction of its own, confirmed before returning, so the mark
// outlives whatever happens next in the run. It uses ibtAuxiliar2, while the sales are read
// through ibtAuxiliar. On a refusal by the database it returns before confirmar. The number of
// rows changed is not checked.
bool TExportacaoVEDezadi::AtualizarStatusVenda(int VEN_CONTROLE, const QDate &CAI_DATA, const QString &situacao)
{
    TransacaoEscopo tr(m_md, TMDDatabase::ibtAuxiliar2);
    if (MDDatabase(m_md).ExecutarSQL(QStringLiteral("UPDATE VENDA SET VEN_EXPORTADOVEDEZADI = :S WHERE LOJ_CODIGO = :L AND CAI_DATA = :D "
                                                    "AND VEN_CONTROLE = :C"),
                                     0, tr.componente(), {{"S", situacao}, {"L", m_loja}, {"D", CAI_DATA}, {"C", VEN_CONTROLE}})
        != TMDDatabase::rsOk)
        return false;
    tr.confirmar();
    return true;
}

// Gathers one sale from the database and the invoice's XML file, changing nothing. Whatever it
// throws comes before the mark is set to 'E', so a sale that cannot be built keeps its mark and is
// tried again on the next run.
VendaIntegracao TExportacaoVEDezadi::MontarVenda(int VEN_CONTROLE, const QDate &CAI_DATA)
{
    TMDDatabase &db = MDDatabase(m_md);
    const SqlParams chave{{"L", m_loja}, {"D", CAI_DATA}, {"C", VEN_CONTROLE}};
    DataSetPtr venda, itens, pagamentos, cores;
    // Repeats the conditions of the pending list, because ExportarVenda can be called for a given
    // sale directly. Apart from the consumer's document these are inner joins: a sale without its
    // invoice, cash opening or operator yields no row and ends as having nothing to export.
    if (db.Consultar(QStringLiteral(
                         "SELECT V.PDV_CODIGO, V.VEN_VLRTOTAL, V.VEN_TROCO, V.VEN_VLRDOACAO, L.LOJ_LOJAPROPRIA, L.LOJ_CODINTEGRACAO, L.LOJ_CNPJ, "
                         "N.VNE_NUMERO, N.VNE_MODELODOC, N.VNE_SERIE, N.VNE_HORAEMISSAO, N.VNE_DATAEMISSAO, N.VNE_CHAVENFE, N.VNE_CRT, "
                         "D.DOC_DOCUMENTO, X.CAI_DATA AS DATA_CAIXA, F.FUN_CODIGO, F.FUN_NOME "
                         "FROM VENDA V JOIN CADLOJA L ON L.LOJ_CODIGO = V.LOJ_CODIGO "
                         "JOIN VENDANFE N ON N.LOJ_CODIGO = V.LOJ_CODIGO AND N.CAI_DATA = V.CAI_DATA AND N.VEN_CONTROLE = V.VEN_CONTROLE "
                         "LEFT JOIN CADDOCCONSUMIDOR D ON D.LOJ_CODIGO = V.LOJ_CODIGO AND D.DOC_CODIGO = V.DOC_CODIGO "
                         "JOIN CAIXA X ON X.LOJ_CODIGO = V.LOJ_CODIGO AND X.PDV_CODIGO = V.PDV_CODIGO AND X.CAI_ABERTURA = V.CAI_ABERTURA "
                         "AND X.CAI_DATA = V.CAI_DATA "
                         "JOIN CADFUNCIONARIO F ON F.LOJ_CODIGO = X.LOJ_CODIGO AND F.FUN_CODIGO = X.CAI_OPERADOR "
                         "WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA = :D AND V.VEN_CONTROLE = :C AND V.VEN_SITUACAO = 'F' "
                         "AND N.VNE_STATUS IN ('T', 'E')"),
                     venda, TMDDatabase::ibtAuxiliar, chave)
        != TMDDatabase::rsOk)
        throw std::runtime_error("falha ao ler a venda");
    if (venda->IsEmpty())
        throw ECancelaGeracao("Sem venda para exportação.");
    // Cancelled items are left out unless their cancellation has CCI_MOMENTO 'D'. An item without
    // its VENDAITEMNFE row is dropped by the inner join. CST_CSOSN takes the CSOSN when VNE_CRT is
    // 1 and the CST otherwise, so Situacao gets one code whatever the regime.
    if (db.Consultar(QStringLiteral("SELECT I.VIT_NUMLANCTO, I.VIT_NUMLANCTOPRINCIPAL, I.VIT_QTDE, I.VIT_SUBTOTAL, I.PRO_CODIGO, "
                                    "R.PRO_CODBARRA, P.PRO_UNIDADE, P.PRO_CODIGOINTEGRACAO3, T.CFO_CODIGO, T.VIN_VLRDESCTO, T.VIN_BCICMS, "
                                    "T.VIN_ALIQICMSREDBC, T.VIN_ALIQICMS, T.VIN_VLRICMS, T.VIN_BCPIS, T.VIN_ALIQPISPERC, T.VIN_VLRPIS, "
                                    "T.VIN_BCCOFINS, T.VIN_ALIQCOFINSPERC, T.VIN_VLRCOFINS, "
                                    "CASE WHEN N.VNE_CRT = 1 THEN T.CSO_CODIGO ELSE T.ICM_CST END AS CST_CSOSN "
                                    "FROM VENDAITEM I "
                                    "JOIN VENDANFE N ON N.LOJ_CODIGO = I.LOJ_CODIGO AND N.CAI_DATA = I.CAI_DATA AND N.VEN_CONTROLE = I.VEN_CONTROLE "
                                    "JOIN RCADPRODUTO R ON R.LOJ_CODIGO = I.LOJ_CODIGO AND R.PRO_CODIGO = I.PRO_CODIGO "
                                    "JOIN CADPRODUTO P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO "
                                    "JOIN VENDAITEMNFE T ON T.LOJ_CODIGO = I.LOJ_CODIGO AND T.CAI_DATA = I.CAI_DATA "
                                    "AND T.VEN_CONTROLE = I.VEN_CONTROLE AND T.VIT_NUMLANCTO = I.VIT_NUMLANCTO "
                                    "LEFT JOIN CANCVENDAITEM K ON K.LOJ_CODIGO = I.LOJ_CODIGO AND K.CAI_DATA = I.CAI_DATA "
                                    "AND K.VEN_CONTROLE = I.VEN_CONTROLE AND K.VIT_NUMLANCTO = I.VIT_NUMLANCTO "
                                    "WHERE I.LOJ_CODIGO = :L AND I.CAI_DATA = :D AND I.VEN_CONTROLE = :C "
                                    "AND (COALESCE(I.VIT_CANCELADO, 'N') = 'N' OR K.CCI_MOMENTO = 'D') ORDER BY I.VIT_NUMLANCTO"),
                     itens, TMDDatabase::ibtAuxiliar, chave)
            != TMDDatabase::rsOk
        || db.Consultar(QStringLiteral("SELECT F.VFI_NUMFINA, F.VFI_VALOR, C.FIN_CODIGOINTEGRACAO, C.FIN_CODIGOINTEGRACAO2, "
                                       "C.FIN_CODIGOINTEGRACAO3, T.VFT_AUTORIZACAO FROM VENDAFINAL F "
                                       "JOIN CADFINALIZADOR C ON C.LOJ_CODIGO = F.LOJ_CODIGO AND C.FIN_CODIGO = F.FIN_CODIGO "
                                       "LEFT JOIN VENDAFINALTEF T ON T.LOJ_CODIGO = F.LOJ_CODIGO AND T.CAI_DATA = F.CAI_DATA "
                                       "AND T.VEN_CONTROLE = F.VEN_CONTROLE AND T.VFI_NUMFINA = F.VFI_NUMFINA "
                                       "WHERE F.LOJ_CODIGO = :L AND F.CAI_DATA = :D AND F.VEN_CONTROLE = :C ORDER BY F.VFI_NUMFINA"),
                        pagamentos, TMDDatabase::ibtAuxiliar, chave)
            != TMDDatabase::rsOk
        || db.Consultar(QStringLiteral("SELECT DISTINCT C.PRC_CODIGO, C.PRC_DESCRICAO FROM CADPRODUTOCOMPL C WHERE C.LOJ_CODIGO = :L "
                                       "AND C.PRO_CODIGO IN (SELECT I.PRO_CODIGO FROM VENDAITEM I WHERE I.LOJ_CODIGO = :L AND I.CAI_DATA = :D "
                                       "AND I.VEN_CONTROLE = :C)"),
                        cores, TMDDatabase::ibtAuxiliar, chave)
            != TMDDatabase::rsOk)
        throw std::runtime_error("falha ao ler os itens, pagamentos ou cores da venda");

    // Reads a field of the sale's single row by name; the loops below define a similar c for the
    // current row of their own data set.
    auto f = [&venda](const char *c) { return venda->FieldByName(QString::fromLatin1(c)); };
    VendaIntegracao v;
    const int modelo = int(f("VNE_MODELODOC").asInteger());
    const QDate emissao = f("VNE_DATAEMISSAO").asDate();
    const QString hora = f("VNE_HORAEMISSAO").asTime().toString(QStringLiteral("hh:mm:ss"));
    // The flag is the opposite of the column: a store not marked as its own, or with no mark, is
    // sent as a franchise.
    v.identification.franchise = f("LOJ_LOJAPROPRIA").isNull() || f("LOJ_LOJAPROPRIA").asString().trimmed() == QLatin1String("N");
    v.identification.operationDate = f("DATA_CAIXA").asDate().toString(QStringLiteral("yyyyMMdd"));
    v.identification.operationType = modelo == 59 ? 20 : modelo == 65 ? 10 : 1;
    v.identification.pdvNumber = int(f("PDV_CODIGO").asInteger());
    bool ok = false;
    const qint64 restaurante = f("LOJ_CODINTEGRACAO").asString().trimmed().toLongLong(&ok);
    // An integration code that is empty or not a whole number leaves restaurantId without a value,
    // so the element is not sent, rather than sent as 0.
    if (ok)
        v.identification.restaurantId = restaurante;
    v.identification.transactionNumber = f("VNE_NUMERO").asInteger();

    const QString documento = f("DOC_DOCUMENTO").asString();
    // A CPF has 11 characters and a CNPJ 14, so more than 13 means a company. A sale without a
    // document counts as a person, "F" and "1".
    const bool juridica = Untfuncoes::DocumentoSemMascara(documento).size() > 13; // an alphanumeric CNPJ too
    v.pdvSale.document = documento;
    v.pdvSale.grossValue = v.pdvSale.netValue = f("VEN_VLRTOTAL").asCurrency();
    v.pdvSale.idConsumer = juridica ? QStringLiteral("J") : QStringLiteral("F");
    v.pdvSale.tpDocument = juridica ? QStringLiteral("2") : QStringLiteral("1");
    // The series goes as a number here, and a series that is not numeric becomes 0. The invoice
    // group further down keeps the same series as text.
    v.pdvSale.nfeSerie = modelo == 59 ? 1 : int(f("VNE_SERIE").asString().trimmed().toInt());
    v.pdvSale.operationTime = hora;
    v.pdvSale.operatorId = int(f("FUN_CODIGO").asInteger());
    v.pdvSale.operatorName = f("FUN_NOME").asString();

    for (cores->First(); !cores->Eof(); cores->Next())
        v.pdvSaleColors << Cor{cores->FieldByName(QStringLiteral("PRC_CODIGO")).asString(), cores->FieldByName(QStringLiteral("PRC_DESCRICAO")).asString()};

    // Filled by the main items and read by their components in the same pass, so it relies on the
    // query's order by VIT_NUMLANCTO: a component met before its main item would find no code.
    QMap<int, qint64> combos; // main item -> its combo code
    for (itens->First(); !itens->Eof(); itens->Next()) {
        auto c = [&itens](const char *n) { return itens->FieldByName(QString::fromLatin1(n)); };
        Item it;
        it.cfop = c("CFO_CODIGO").asString().trimmed() + QStringLiteral("/AA");
        it.itemNumber = int(c("VIT_NUMLANCTO").asInteger());
        const Currency qtde = c("VIT_QTDE").asCurrency();
        it.quantity = textoLocal(qtde);
        // A bar code as a whole number of up to 18 digits (an EAN-13 is wider than 32 bits).
        bool barraOk = false;
        // An empty, non-numeric or negative bar code, or one longer than 18 characters, stops this
        // whole sale, not just the item. Nothing has been sent by then, and the log names the
        // product to correct.
        const QString textoBarra = c("PRO_CODBARRA").asString().trimmed();
        const qint64 barra = textoBarra.toLongLong(&barraOk);
        if (!barraOk || barra < 0 || textoBarra.size() > 18)
            throw std::runtime_error(("código de barras inválido do produto " + c("PRO_CODIGO").asString()).toStdString());
        // Padded with zeros on the left to 18 digits: 7891234567895 becomes 000007891234567895.
        it.skuId = QStringLiteral("%1").arg(barra, 18, 10, QLatin1Char('0'));
        it.unity = c("PRO_UNIDADE").asString();
        // The item's value is net of its discount, a null discount counting as zero: 20.00 less
        // 2.50 is 17.50. The bases set to it.value below use this net figure.
        it.value = c("VIT_SUBTOTAL").asCurrency() - (c("VIN_VLRDESCTO").isNull() ? Currency() : c("VIN_VLRDESCTO").asCurrency());
        it.comboNumber = QStringLiteral("0");
        const int principal = c("VIT_NUMLANCTOPRINCIPAL").asString().trimmed().toInt();
        // A component takes the combo code of its main item. If item 1 has code 55, item 2 with
        // main item 1 is sent with 55. When the main item is not in the list, or its code is
        // empty, zero or not a number, the component keeps "0".
        if (principal != 0) {
            if (combos.value(principal) > 0)
                it.comboNumber = QString::number(combos.value(principal));
        } else {
            // A main item sends its own code as stored, even when it is not a number, and an empty
            // text when there is none; only the numeric reading is kept for its components.
            it.comboNumber = c("PRO_CODIGOINTEGRACAO3").isNull() ? QString() : c("PRO_CODIGOINTEGRACAO3").asString().trimmed();
            combos[it.itemNumber] = it.comboNumber.toLongLong();
        }
        const SituacaoTributaria s = Situacao(c("CST_CSOSN").asString());
        it.taxStatus = s.taxStatus;
        it.icms = s.icms;
        it.taxQuantity = s.taxQuantity;
        Imposto icm;
        icm.taxType = QStringLiteral("ICM3");
        icm.itemNumber = it.itemNumber;
        const QString ic = s.icms.value_or(QString());
        // Where the item's value goes depends on the group. IC0 uses the base calculated on the
        // invoice, IC4 the item's net value, and IC6 leaves this base at zero and puts the net
        // value in anotherBase. With no group both bases are zero.
        icm.baseValue = ic == QLatin1String("IC0") ? c("VIN_BCICMS").asCurrency() : ic == QLatin1String("IC4") ? it.value : Currency();
        icm.anotherBase = ic == QLatin1String("IC6") ? it.value : Currency();
        icm.excludedValue = ValorExcluido(it.value, qtde, c("VIN_ALIQICMSREDBC").asCurrency());
        icm.taxPercentage = c("VIN_ALIQICMS").asCurrency();
        icm.taxValue = textoLocal(c("VIN_VLRICMS").asCurrency());
        it.itemTaxs << icm;
        // Only group IC0 carries the entries for PIS and COFINS; other items go with the ICMS
        // entry alone.
        if (ic == QLatin1String("IC0")) {
            // Filled by position, so the values must follow the order of Imposto's members: other
            // base, base, excluded value, item number, percentage, type and tax value. The two
            // empty braces are amounts left at their default.
            it.itemTaxs << Imposto{{}, c("VIN_BCPIS").asCurrency(), {}, it.itemNumber, c("VIN_ALIQPISPERC").asCurrency(), QStringLiteral("IPS3"),
                                   textoLocal(c("VIN_VLRPIS").asCurrency())};
            it.itemTaxs << Imposto{{}, c("VIN_BCCOFINS").asCurrency(), {}, it.itemNumber, c("VIN_ALIQCOFINSPERC").asCurrency(),
                                   QStringLiteral("ICN3"), textoLocal(c("VIN_VLRCOFINS").asCurrency())};
        }
        v.pdvSaleItems << it;
    }

    for (pagamentos->First(); !pagamentos->Eof(); pagamentos->Next()) {
        auto c = [&pagamentos](const char *n) { return pagamentos->FieldByName(QString::fromLatin1(n)); };
        Pagamento p;
        p.authId = c("VFT_AUTORIZACAO").asString();
        // A payment type without a numeric integration code goes as 0 and does not stop the sale.
        p.finId = c("FIN_CODIGOINTEGRACAO").asString().trimmed().toInt();
        p.instId = c("FIN_CODIGOINTEGRACAO2").asString();
        p.paymentApplication = c("FIN_CODIGOINTEGRACAO3").asString();
        // Payments carry the date and time of the invoice's issue, the same for all of them, while
        // the sale's operationDate is the cash day; the two may differ for a sale made after
        // midnight.
        p.paymentDate = emissao.toString(QStringLiteral("yyyyMMdd"));
        p.paymentTime = hora;
        p.value = c("VFI_VALOR").asCurrency();
        v.pdvSalePayments << p;
    }
    // Change belongs to the sale, not to a payment, so it is put once, on the last one: with
    // payments of 30.00 and 20.00, change of 4.50 and a donation of 0.50, the second goes with
    // change 5.00 and the first with none.
    if (!v.pdvSalePayments.isEmpty())
        v.pdvSalePayments.last().change = f("VEN_TROCO").asCurrency() + f("VEN_VLRDOACAO").asCurrency();

    // The invoice's XML, where the invoice pipeline files it: <year>/<month name>/<key>.xml.
    const QString chaveNfe = f("VNE_CHAVENFE").asString().trimmed();
    // The month name is asked of the Brazilian Portuguese locale explicitly, not of the machine's,
    // since the folder name must be the same on a computer set to another language.
    const QString arquivo = QDir(MDIdentity(m_md).sPathNFeXML)
                                .filePath(QString::number(emissao.year()) + QLatin1Char('/')
                                          + QLocale(QLocale::Portuguese, QLocale::Brazil).monthName(emissao.month()) + QLatin1Char('/')
                                          + chaveNfe + QStringLiteral(".xml"));
    QFile x(arquivo);
    // The key becomes a file name, so an empty one, or one with a slash that would lead to another
    // folder, is refused before the file is opened. A sale whose XML is not there is not sent and
    // keeps its mark.
    if (chaveNfe.isEmpty() || chaveNfe.contains(QLatin1Char('/')) || !x.open(QIODevice::ReadOnly))
        throw std::runtime_error("XML não encontrado");
    v.xml = QString::fromUtf8(x.readAll());
    Nota &n = v.pdvSaleNfe;
    n.accessId = chaveNfe;
    n.cnpj = Untfuncoes::DocumentoArquivo(f("LOJ_CNPJ").asString());
    n.nfeModelId = modelo;
    n.nfeSerie = modelo == 59 ? QStringLiteral("1") : f("VNE_SERIE").asString().trimmed();
    n.number = f("VNE_NUMERO").asInteger();
    // The last two digits of the year, 2031 giving "31"; the month next to it has no leading zero,
    // March being "3".
    n.year = QString::number(emissao.year()).right(2);
    n.month = QString::number(emissao.month());
    bool dvOk = false;
    // The check digit, the random number and the state code are read from the XML file, not from
    // the database. Without a numeric cDV the digit stays unset and its element is left out, while
    // a missing cNF or cUF goes as an empty text.
    const qint64 dv = ValorTag(v.xml, QStringLiteral("cDV")).trimmed().toLongLong(&dvOk);
    if (dvOk)
        n.digContrNfe = dv;
    n.randomNumber = ValorTag(v.xml, QStringLiteral("cNF"));
    n.region = ValorTag(v.xml, QStringLiteral("cUF"));
    return v;
}

namespace {

bool enderecoHttp(const QUrl &url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

// The address of the port "IntegrationPort" of the service "IntegrationService" in the service's
// description; empty when the description names none.
QString enderecoDaPorta(const QByteArray &descricao)
{
    // Walks the description keeping two flags, inside the wanted service and inside its wanted
    // port, and returns the location of the first address met with both. Names are compared
    // without prefix, so the address may belong to any binding's namespace. If the document breaks
    // before that point the loop ends and the result is empty.
    PeerXmlReader x(descricao);
    bool noServico = false, naPorta = false;
    while (!x.atEnd()) {
        const QXmlStreamReader::TokenType t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            const QString nome = x.attributes().value(QStringLiteral("name")).toString();
            if (x.name() == QLatin1String("service"))
                noServico = nome == QLatin1String("IntegrationService");
            else if (x.name() == QLatin1String("port"))
                naPorta = noServico && nome == QLatin1String("IntegrationPort");
            else if (naPorta && x.name() == QLatin1String("address"))
                return x.attributes().value(QStringLiteral("location")).toString().trimmed();
        } else if (t == QXmlStreamReader::EndElement) {
            // Leaving the service clears both flags, so an address in a later service or port is
            // not taken for the wanted one.
            if (x.name() == QLatin1String("service"))
                noServico = naPorta = false;
            else if (x.name() == QLatin1String("port"))
                naPorta = false;
        }
    }
    return {};
}

} // namespace

// The service's client from the settings: its address (an address ending exactly in "?wsdl" is
// where the service's description is read, and the call goes to the address the description gives
// the port "IntegrationPort" of the service "IntegrationService") and its account. A failure is
// written to the log and goes on to the caller.
QNetworkRequest TExportacaoVEDezadi::GetIntegration()
{
    try {
        const QString endereco = MDSettings(m_md).LerConfiguracao(QStringLiteral("CFG_WSVEDEZADI")).trimmed();
        QUrl url(endereco);
        if (endereco.isEmpty() || !enderecoHttp(url))
            throw std::runtime_error("endereço do serviço do QZ-Office inválido (CFG_WSVEDEZADI)");
        if (endereco.endsWith(QLatin1String("?wsdl"))) {
            // The description is fetched without the account: the Authorization header is added
            // further down, to the call's own request. The wait is limited to 15 seconds and the
            // answer to 512 KiB.
            const HttpExchange::Resultado d =
                HttpExchange::enviar(HttpExchange::requisicao(url), "GET", {}, {.prazoMs = 15000, .limiteResposta = 512 * 1024});
            if (!d.ok() || d.status != 200)
                throw std::runtime_error(("descrição do serviço do QZ-Office não obtida: "
                                          + HttpExchange::paraLog(d.erro.isEmpty() ? QString::number(d.status) : d.erro))
                                             .toStdString());
            const QUrl configurado = url;
            // A description without the wanted port gives an empty address here, which the check
            // that follows refuses.
            url = QUrl(enderecoDaPorta(d.corpo));
            if (!enderecoHttp(url))
                throw std::runtime_error("a descrição do serviço do QZ-Office não dá o endereço do IntegrationPort");
            // The account goes only to the server the store configured: a description that names
            // another host, or plain HTTP for an HTTPS service, is refused.
            if (url.host().compare(configurado.host(), Qt::CaseInsensitive) != 0
                || (configurado.scheme() == QLatin1String("https") && url.scheme() != QLatin1String("https")))
                throw std::runtime_error("o endereço do IntegrationPort não é do servidor configurado (CFG_WSVEDEZADI)");
        }
        QNetworkRequest req = HttpExchange::requisicao(url);
        // The charset matches the body, since QXmlStreamWriter writes UTF-8 into the byte array.
        req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/xml; charset=utf-8"));
        req.setRawHeader("SOAPAction", "\"\"");
        // Basic authentication always: the stored account, or the program's own where a setting
        // is empty.
        QString usuario = MDSettings(m_md).LerConfiguracao(QStringLiteral("CFG_WSVEDEZADIUSUARIO")).trimmed();
        // User and password fall back separately: a store with only one of them set uses the
        // program's value for the other.
        if (usuario.isEmpty())
            usuario = QString::fromLatin1(kUsuarioPadrao);
        const QString guardada = MDSettings(m_md).LerConfiguracao(QStringLiteral("CFG_WSVEDEZADISENHA")).trimmed();
        // Starts as the program's password and is replaced only by a stored one that deciphers to
        // a non-empty text. One that cannot be deciphered stops the export, so the service is not
        // called with a password other than the one the store set.
        QString senha = QString::fromLatin1(kSenhaPadrao);
        if (!guardada.isEmpty()) {
            // Kept under the secrets' key (a value saved before, under the old text cipher, still reads).
            const std::optional<QString> aberta = Segredo::decifrarTextoAntigo(guardada, U_cipher::cipherKey(U_cipher::CipherKey::StringBasica));
            if (!aberta)
                throw std::runtime_error("a senha do serviço do QZ-Office não pôde ser decifrada com a chave atual (CFG_WSVEDEZADISENHA)");
            if (!aberta->isEmpty())
                senha = *aberta;
        }
        req.setRawHeader("Authorization", "Basic " + (usuario + QLatin1Char(':') + senha).toUtf8().toBase64());
        return req;
    } catch (const std::exception &e) {
        // Logged here and thrown on unchanged: the constructor then fails too, and no exporter
        // exists without a usable request.
        log(QStringLiteral("GetIntegration | Erro = ") + QString::fromStdString(e.what()));
        throw;
    }
}

// Sends the sale and settles its mark by the answer; any outcome but an acceptance is thrown. It
// marks the sale held in m_controle and m_data, which ExportarVenda sets first, so v must be that
// same sale.
void TExportacaoVEDezadi::enviar(const VendaIntegracao &v)
{
    const QByteArray corpo = Requisicao(v);
    // The request for the log, without the invoice's XML (which is the document itself).
    VendaIntegracao semXml = v;
    // The log copy shows only the size of the XML, in UTF-8 bytes. The body to send was built
    // above from the untouched sale, so what is hidden here is still sent.
    semXml.xml = QStringLiteral("[%1 bytes]").arg(v.xml.toUtf8().size());
    if (!semXml.pdvSale.document.isEmpty())
        semXml.pdvSale.document = QStringLiteral("***"); // the consumer's document stays out of the logs
    // Written before the call, so a run that dies while waiting still leaves a trace of what it
    // was about to send.
    MDLogs(m_md).GravarLogPDVTXT(QStringLiteral("LogXML_VEDezadi"), RequisicaoParaLog(semXml));

    const QNetworkRequest &req = *m_cliente;

    // The intent first: a sale at 'E' is never sent again without the operator's word.
    if (!AtualizarStatusVenda(m_controle, m_data, QStringLiteral("E")))
        throw std::runtime_error("falha ao registrar o envio da venda");
    // The limits are 30 seconds and 64 KiB. From here until the mark is settled the sale is at
    // 'E', so a run cut during the wait leaves it for the operator, not for the next automatic
    // run.
    const HttpExchange::Resultado r = HttpExchange::enviar(req, "POST", corpo, {.prazoMs = 30000, .limiteResposta = 64 * 1024, .umaVez = true});
    // The service may have taken the sale although no answer came, so the mark is not touched and
    // stays 'E'.
    if (!r.ok() && r.talvezRecebido)
        throw std::runtime_error(("sem resposta do serviço; a venda fica para confirmação: " + HttpExchange::paraLog(r.erro)).toStdString());
    const Resposta resp = r.ok() ? LerResposta(r.corpo) : Resposta{};
    if (!r.ok() || !resp.lida) {
        // Status 200 without a readable answer is also an unknown outcome and keeps 'E'. Past this
        // point, a failed exchange or another status with no readable answer counts as not
        // received. If writing 'N' back fails, the sale stays at 'E' and falls to the operator.
        if (r.ok() && r.status == 200)
            throw std::runtime_error("resposta ilegível do serviço; a venda fica para confirmação");
        (void)AtualizarStatusVenda(m_controle, m_data, QStringLiteral("N")); // not received: it goes on the next run
        throw std::runtime_error(
            ("serviço indisponível: " + HttpExchange::paraLog(r.erro.isEmpty() ? QString::number(r.status) : r.erro)).toStdString());
    }
    if (!resp.status) {
        (void)AtualizarStatusVenda(m_controle, m_data, QStringLiteral("N")); // refused: it goes again on the next run
        // The service's own words for the refusal, which ExportarVenda writes to the log with the
        // sale's day and number.
        throw std::runtime_error(resp.description.toStdString());
    }
    ub_Sucesso = true;
}

// Exports one sale and tells whether the service accepted it; errors end in the log and not with
// the caller. The two members are set before enviar, which uses them to write the marks. A sale
// with nothing to export returns false without a log line.
bool TExportacaoVEDezadi::ExportarVenda(int VEN_CONTROLE, const QDate &CAI_DATA)
{
    ub_Sucesso = false;
    m_controle = VEN_CONTROLE;
    m_data = CAI_DATA;
    try {
        enviar(MontarVenda(VEN_CONTROLE, CAI_DATA));
    } catch (const ECancelaGeracao &) {
    } catch (const std::exception &e) {
        log(QStringLiteral("Data = ") + CAI_DATA.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" Venda = ") + QString::number(VEN_CONTROLE)
            + QStringLiteral(" | Erro = ") + QString::fromStdString(e.what()));
    }
    // The final mark is written only after an acceptance. If that fails the result is still true,
    // because the service has the sale; the mark remains 'E', which keeps the next run from
    // sending it twice.
    if (ub_Sucesso && !AtualizarStatusVenda(VEN_CONTROLE, CAI_DATA, QStringLiteral("S")))
        log(QStringLiteral("Venda %1 aceita mas não marcada; fica para confirmação").arg(VEN_CONTROLE));
    return ub_Sucesso;
}

// Lists the sales whose sending began and was not settled, whatever the state of their invoice
// now. The list is also empty when the database refuses the query.
QList<Interrompida> VendasInterrompidas(TMDCore &md, int loja)
{
    QList<Interrompida> r;
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT V.VEN_CONTROLE, V.CAI_DATA, N.VNE_NUMERO FROM VENDA V JOIN VENDANFE N "
                                                "ON N.LOJ_CODIGO = V.LOJ_CODIGO AND N.CAI_DATA = V.CAI_DATA AND N.VEN_CONTROLE = V.VEN_CONTROLE "
                                                "WHERE V.LOJ_CODIGO = :L AND V.VEN_EXPORTADOVEDEZADI = 'E' ORDER BY V.CAI_DATA, V.VEN_CONTROLE"),
                                 ds, TMDDatabase::ibtAuxiliar, {{"L", loja}})
        != TMDDatabase::rsOk)
        return r;
    for (ds->First(); !ds->Eof(); ds->Next())
        r << Interrompida{int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()), ds->FieldByName(QStringLiteral("CAI_DATA")).asDate(),
                          ds->FieldByName(QStringLiteral("VNE_NUMERO")).asInteger()};
    return r;
}

// Applies the operator's decision: 'N' puts the sale back among the pending ones, 'S' closes it as
// already received by the service.
bool ResolverInterrompida(TMDCore &md, int loja, const Interrompida &v, bool reenviar)
{
    TransacaoEscopo tr(md, TMDDatabase::ibtAuxiliar2);
    // The condition on 'E' limits the change to a sale still undecided: one settled meanwhile, by
    // another screen for example, keeps its mark.
    if (MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE VENDA SET VEN_EXPORTADOVEDEZADI = :S WHERE LOJ_CODIGO = :L AND CAI_DATA = :D "
                                                  "AND VEN_CONTROLE = :C AND VEN_EXPORTADOVEDEZADI = 'E'"),
                                   0, tr.componente(),
                                   {{"S", reenviar ? QStringLiteral("N") : QStringLiteral("S")}, {"L", loja}, {"D", v.CAI_DATA}, {"C", v.VEN_CONTROLE}})
        != TMDDatabase::rsOk)
        return false;
    tr.confirmar();
    // Logged after the confirmation, so a decision the database refused does not appear in the log
    // as taken.
    MDLogs(md).GravarLogPDVTXT(kTag, QStringLiteral("Venda %1 de %2 interrompida: %3")
                                        .arg(v.VEN_CONTROLE)
                                        .arg(v.CAI_DATA.toString(QStringLiteral("dd/MM/yyyy")),
                                             reenviar ? QStringLiteral("será reenviada") : QStringLiteral("confirmada pelo operador")));
    return true;
}

} // namespace VEDezadi
