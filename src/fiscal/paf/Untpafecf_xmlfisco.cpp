/*
 * Builds the signed XML documents for the tax authority, one for each Z reduction and one for each
 * monthly stock, and sends the pending ones. A run lists the pending rows, builds and signs each
 * document, keeps it in a file, transmits it and marks its row, stopping at the first one that
 * fails. Each transmission is covered by a row in PAFENVIOFISCO, written before sending and
 * settled after the answer, so an interrupted run can be recognised by the next. Both kinds share
 * the header, the signing and the sending; only their queries, texts and marking UPDATE differ.
 */
#include "fiscal/paf/Untpafecf_xmlfisco.h"

#include "core/ArquivoAtomico.h"
#include "core/Currency.h"
#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_day.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_text.h"
#include "core/Untfuncoes_validation.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/journal/OperacaoJournal.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/ecf/Untpafecf_registros.h"
#include "fiscal/paf/Untpafecf_estoque.h"
#include "fiscal/paf/Untpafecf_recepcao.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QXmlStreamWriter>

#include <map>
#include <mutex>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <xmlsec/crypto.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

namespace Untpafecf {

MENDRO_REGISTRO_GANCHOS(GanchosFisco)

namespace {

const QString kTituloFisco = QStringLiteral("ATENÇÃO");
const QString kDsig = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");

// Quantities pass through here as well as amounts, so 0.125 of a unit is written as 0.13.
QString valorXml(const Currency &c)
{
    // the document's numbers: two decimals, a point as the separator
    return c.roundTo(2, Currency::Rounding::HalfUp).toString(2);
}

QString digitos(const QString &t)
{
    return Untfuncoes::ApenasNumerosStr(t);
}

// A document written one element a line.
struct Documento
{
    // The writer below is built with the address of this text, so the text has to be declared
    // first and the object must stay where it is.
    QString texto;
    QXmlStreamWriter w{&texto};
    Documento()
    {
        // With an indent of zero each element starts its line without blanks. The line breaks are
        // text inside the root and so part of what is signed.
        w.setAutoFormatting(true);
        w.setAutoFormattingIndent(0);
    }
    void elemento(const QString &n, const QString &v) { w.writeTextElement(n, v); }
    void abrir(const QString &n) { w.writeStartElement(n); }
    void fechar() { w.writeEndElement(); }
    // The empty XML-Signature skeleton the signing fills, then the root closed.
    QString concluir()
    {
        // Called with only the root still open: the Signature becomes the root's last child and
        // the final two closings end the Signature and the root. A caller that left Mensagem open
        // would get the signature inside it.
        w.writeStartElement(QStringLiteral("Signature"));
        w.writeDefaultNamespace(kDsig);
        w.writeStartElement(QStringLiteral("SignedInfo"));
        w.writeEmptyElement(QStringLiteral("CanonicalizationMethod"));
        w.writeAttribute(QStringLiteral("Algorithm"), QStringLiteral("http://www.w3.org/TR/2001/REC-xml-c14n-20010315"));
        w.writeEmptyElement(QStringLiteral("SignatureMethod"));
        w.writeAttribute(QStringLiteral("Algorithm"), kDsig + QStringLiteral("rsa-sha1"));
        w.writeStartElement(QStringLiteral("Reference"));
        // An empty URI refers to the whole document. The enveloped-signature transform takes the
        // Signature element out of the digest; without it the digest would cover the values that
        // the signing itself fills in.
        w.writeAttribute(QStringLiteral("URI"), QString());
        w.writeStartElement(QStringLiteral("Transforms"));
        w.writeEmptyElement(QStringLiteral("Transform"));
        w.writeAttribute(QStringLiteral("Algorithm"), kDsig + QStringLiteral("enveloped-signature"));
        w.writeEndElement();
        w.writeEmptyElement(QStringLiteral("DigestMethod"));
        w.writeAttribute(QStringLiteral("Algorithm"), kDsig + QStringLiteral("sha1"));
        // DigestValue, and below it SignatureValue and X509Certificate, are left empty as places
        // for the signing to fill.
        w.writeTextElement(QStringLiteral("DigestValue"), QString());
        w.writeEndElement(); // Reference
        w.writeEndElement(); // SignedInfo
        w.writeTextElement(QStringLiteral("SignatureValue"), QString());
        w.writeStartElement(QStringLiteral("KeyInfo"));
        w.writeStartElement(QStringLiteral("X509Data"));
        w.writeTextElement(QStringLiteral("X509Certificate"), QString());
        w.writeEndElement();
        w.writeEndElement();
        w.writeEndElement(); // Signature
        w.writeEndElement(); // root
        w.writeEndDocument();
        // The declaration is put in front by hand, as the writer is never asked to start a
        // document; trimming keeps the root on the line right after it. An XML parser reads CR LF
        // as a single LF, so these line ends belong to the unsigned text only.
        QString t = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n") + texto.trimmed();
        return t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    }
};

// The root, Mensagem, Estabelecimento and PafEcf. Acentos: the program's and its developer's names
// keep their accents (the stock document).
bool cabecalho(Documento &d, const QString &Raiz, bool Acentos)
{
    // Everything is read and checked before the first element is written, so a false answer leaves
    // the document untouched. On success the root and Mensagem are still open: the caller adds its
    // own part, closes Mensagem and lets concluir close the root.
    DataSetPtr loja;
    if (MDDatabase->Consultar(QStringLiteral("SELECT LOJ_CNPJ, LOJ_IE, LOJ_RAZAOSOCIAL FROM CADLOJA WHERE LOJ_CODIGO = :LOJ"), loja,
                              TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}}) != TMDDatabase::rsOk)
        return false;
    // A store without a row gives empty texts for all its fields rather than an error.
    const auto campo = [&](const char *n) { return loja->IsEmpty() ? QString() : loja->FieldByName(QLatin1String(n)).asString().trimmed(); };
    const tDadosPAF_ECF &paf = MDIdentity->dDadosPAF_ECF;
    const auto nome = [Acentos](const QString &t) { return Acentos ? t.trimmed() : Untfuncoes::TiraAcento(t.trimmed()); };
    // The store's and the developer's CNPJ as stored (an alphanumeric one with its letters), only
    // when they pass their check digits: the authority refuses a document with any other.
    const std::optional<QString> cnpj = Untfuncoes::DocumentoValidado(campo("LOJ_CNPJ"));
    const std::optional<QString> desenvolvedor = Untfuncoes::DocumentoValidado(paf.PAF_CNPJ);
    // A number that passes the check but is not 14 characters long is refused, which keeps an
    // 11-digit CPF out of a CNPJ element. An empty one that the validation accepts goes through as
    // an empty element.
    if (!cnpj || !desenvolvedor || (!cnpj->isEmpty() && cnpj->size() != 14) || (!desenvolvedor->isEmpty() && desenvolvedor->size() != 14)) {
        MDLogs->GravarLogTXT(QStringLiteral("Documento ao fisco não gerado: CNPJ inválido (loja: %1, desenvolvedor: %2).")
                                 .arg(campo("LOJ_CNPJ"), paf.PAF_CNPJ.trimmed()));
        return false;
    }
    d.abrir(Raiz);
    d.w.writeAttribute(QStringLiteral("Versao"), QStringLiteral("1.0"));
    d.abrir(QStringLiteral("Mensagem"));
    d.abrir(QStringLiteral("Estabelecimento"));
    d.elemento(QStringLiteral("Ie"), digitos(campo("LOJ_IE")));
    d.elemento(QStringLiteral("Cnpj"), *cnpj);
    d.elemento(QStringLiteral("NomeEmpresarial"), Untfuncoes::TiraAcento(campo("LOJ_RAZAOSOCIAL")));
    d.fechar();
    d.abrir(QStringLiteral("PafEcf"));
    d.elemento(QStringLiteral("NumeroCredenciamento"), kNumeroCredenciamento);
    d.elemento(QStringLiteral("NomeComercial"), nome(paf.PAF_NOMEPAF));
    d.elemento(QStringLiteral("Versao"), paf.PAF_VERSAOPAF.trimmed());
    d.elemento(QStringLiteral("CnpjDesenvolvedor"), *desenvolvedor);
    d.elemento(QStringLiteral("NomeEmpresarialDesenvolvedor"), nome(paf.PAF_RAZAOSOCIAL));
    d.fechar();
    return true;
}

bool homologacao()
{
    return MDConfigFiscal->gb_SISTHMLG;
}

// The item's tax code as the Z totals name it, and the totaliser's name in the document.
void codigoTributario(const QString &Aliquota, QString &Chave, QString &Nome)
{
    QString c = Aliquota.trimmed();
    c.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
    if (c == QLatin1String("FF")) {
        Chave = QStringLiteral("F1");
        Nome = QStringLiteral("F1");
    } else if (c == QLatin1String("II")) {
        Chave = QStringLiteral("I");
        Nome = QStringLiteral("I1");
    } else if (c == QLatin1String("NN")) {
        Chave = QStringLiteral("N");
        Nome = QStringLiteral("N1");
    } else {
        Chave = c;
        Nome = QStringLiteral("T") + c;
    }
}

} // namespace

// The ".." is resolved on the text alone, without looking at the disk: "/dados/Fisco/ReducaoZ"
// gives "/dados/Fisco/Certificados". The folder moves along with the reductions' folder.
QString PastaCertificados()
{
    // beside the documents' folders: <data>/Fisco/Certificados
    return QDir::cleanPath(MDIdentity->gs_PathArqRedZ + QStringLiteral("/../Certificados"));
}

// Reads the reduction, its printer, its totals per tax code and its items, then writes them as one
// document. The items are grouped under the totaliser of their tax code, with the total taken from
// the Z and not added up from the items. On false Xml stays empty; a failed query, a reduction
// that is not found and a refused header all end that way.
bool MontarReducaoZ(QString &Xml, const QString &NumSerie, int NumeroECF, int CRZ, const QDate &Data)
{
    Xml.clear();
    TMDDatabase &db = *MDDatabase;
    const int loja = MDIdentity->iLojaPadrao;
    // The mode decides both the value bound to :IMP and the column it is compared with in three
    // queries. The choices must agree: a number in one mode, a serial in the other.
    const bool hmlg = homologacao();
    // the printer: by its number in homologation, else by its serial
    const SqlValue impressora = hmlg ? SqlValue(NumeroECF) : SqlValue(NumSerie.trimmed());
    // the reduction's row: one captured from the printer before one typed by hand
    DataSetPtr z;
    // Rows flagged as belonging to a broken printer are skipped; a null or blank flag counts as
    // not broken.
    if (db.Consultar(QStringLiteral("SELECT FIRST 1 ARM_CONTROLE, ARM_DATA, ARM_COOFIM, ARM_CRO, ARM_VENDABRUTA, ARM_GTFIM, ARM_AT, ARM_OPNF "
                                    "FROM ARQMAGM WHERE LOJ_CODIGO = :LOJ AND ARM_CRZ = :CRZ AND ARM_DATA = :DATA AND ")
                         + (hmlg ? QStringLiteral("ARM_ECF = :IMP") : QStringLiteral("ARM_NUMSERIE = :IMP"))
                         + QStringLiteral(" AND COALESCE(ARM_ECFQUEBRADO, 'N') IN ('N', '') ORDER BY ARM_MANUAL"),
                     z, TMDDatabase::ibtAuxiliar,
                     {{"LOJ", loja}, {"CRZ", CRZ}, {"DATA", Data}, {"IMP", impressora}})
        != TMDDatabase::rsOk)
        return false;
    if (z->IsEmpty())
        return false;
    // The control number is the key under which the reduction's totals are stored.
    const qint64 controle = z->FieldByName(QStringLiteral("ARM_CONTROLE")).asInteger();

    DataSetPtr ecf;
    // A printer missing from the register does not stop the document: its make, model and version
    // go out blank.
    if (db.Consultar(QStringLiteral("SELECT FIRST 1 E.ECF_CODIGO, E.ECF_VERSAOSB, MO.ECF_DESCRICAOMODELO FROM CADECF E "
                                    "LEFT JOIN CADECFMODELO MO ON MO.ECF_CODIGO = E.ECF_CODIGO WHERE E.LOJ_CODIGO = :LOJ AND ")
                         + (hmlg ? QStringLiteral("E.ECF_ECF = :IMP") : QStringLiteral("E.ECF_NUMSERIE = :IMP")),
                     ecf, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"IMP", impressora}})
        != TMDDatabase::rsOk)
        return false;
    const QString marca = ecf->IsEmpty() ? QString() : NomeFabricanteECF(int(ecf->FieldByName(QStringLiteral("ECF_CODIGO")).asInteger()));

    // the Z totals per tax code
    DataSetPtr totais;
    if (db.Consultar(QStringLiteral("SELECT ARA_ALIQUOTA, ARA_VALOR FROM ARQMAGA WHERE LOJ_CODIGO = :LOJ AND ARM_CONTROLE = :C"), totais,
                     TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"C", controle}})
        != TMDDatabase::rsOk)
        return false;
    // Keyed by the stored code, which codigoTributario has to reproduce for an item to find its
    // total. The map also holds the DESC and CANC totals, looked up at the end.
    std::map<QString, Currency> porCodigo;
    for (totais->First(); !totais->Eof(); totais->Next())
        porCodigo[totais->FieldByName(QStringLiteral("ARA_ALIQUOTA")).asString().trimmed()] = totais->FieldByName(QStringLiteral("ARA_VALOR")).asCurrency();

    // the fiscal items of the reduction, summed by product, tax code and unit price
    DataSetPtr itens;
    // One row for each product, tax code and unit price, so a product sold at two prices on the
    // day gives two Produto elements. Description, unit and bar code are not in the grouping and
    // need an aggregate, hence the MAX. Cancelled items and items not marked fiscal stay out,
    // while a sale whose own flag is blank is accepted.
    if (db.Consultar(QStringLiteral("SELECT I.PRO_CODIGO, I.VIT_ALIQUOTA, I.VIT_VLRUNIT, SUM(I.VIT_QTDE) AS QTDE, MAX(P.PRO_DESCRICAO) AS DESCRICAO, "
                                    "MAX(P.PRO_UNIDADE) AS UNIDADE, MAX(R.PRO_CODBARRA) AS BARRAS FROM VENDA V "
                                    "JOIN VENDAITEM I ON I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA AND I.VEN_CONTROLE = V.VEN_CONTROLE "
                                    "JOIN CADPRODUTO P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO "
                                    "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = I.LOJ_CODIGO AND R.PRO_CODIGO = I.PRO_CODIGO "
                                    "WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :DATA AND I.VIT_CANCELADO = 'N' "
                                    "AND COALESCE(V.VEN_CF, '') IN ('S', '') AND I.VIT_CF = 'S' AND V.VEN_CRZ = :CRZ AND ")
                         + (hmlg ? QStringLiteral("V.VEN_ECF = :IMP") : QStringLiteral("V.VEN_NUMSERIE = :IMP"))
                         + QStringLiteral(" GROUP BY I.PRO_CODIGO, I.VIT_ALIQUOTA, I.VIT_VLRUNIT"),
                     itens, TMDDatabase::ibtAuxiliar,
                     {{"LOJ", loja}, {"DATA", Data}, {"CRZ", CRZ}, {"IMP", impressora}})
        != TMDDatabase::rsOk)
        return false;
    // The total is the Z total of the line's tax code, repeated in each line of the group, not the
    // value of the item. It is written once, when the group opens, and must not be summed over the
    // lines.
    struct Linha { QString chave, nome, descricao, codigo, unidade; Currency qtde, unitario, total; };
    std::vector<Linha> linhas;
    for (itens->First(); !itens->Eof(); itens->Next()) {
        Linha l;
        codigoTributario(itens->FieldByName(QStringLiteral("VIT_ALIQUOTA")).asString(), l.chave, l.nome);
        const auto t = porCodigo.find(l.chave);
        if (t == porCodigo.end())
            continue; // no Z total for its tax code
        l.total = t->second;
        l.descricao = Untfuncoes::TiraAcento(itens->FieldByName(QStringLiteral("DESCRICAO")).asString().trimmed());
        const QString barras = itens->FieldByName(QStringLiteral("BARRAS")).asString().trimmed();
        // The bar code when there is one, otherwise the product code.
        l.codigo = barras.isEmpty() ? itens->FieldByName(QStringLiteral("PRO_CODIGO")).asString().trimmed() : barras;
        l.unidade = itens->FieldByName(QStringLiteral("UNIDADE")).asString().trimmed();
        l.qtde = itens->FieldByName(QStringLiteral("QTDE")).asCurrency();
        l.unitario = itens->FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency();
        linhas.push_back(l);
    }
    // The key comes first so that the lines of one totaliser stand together; the writing loop
    // opens a new group whenever the name changes and would repeat a totaliser if they were
    // scattered. Description and price only settle the order inside a group.
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha &a, const Linha &b) {
        if (a.chave != b.chave)
            return a.chave < b.chave;
        return a.descricao != b.descricao ? a.descricao < b.descricao : a.unitario < b.unitario;
    });

    Documento d;
    if (!cabecalho(d, QStringLiteral("ReducaoZ"), false))
        return false;
    d.abrir(QStringLiteral("Ecf"));
    d.elemento(QStringLiteral("NumeroFabricacao"), NumSerie.trimmed());
    // Tipo is seven characters wide in both cases, the blank after ECF-IF included, and Marca is
    // padded or cut to exactly 20.
    d.elemento(QStringLiteral("Tipo"), marca.isEmpty() ? QString(7, QLatin1Char(' ')) : QStringLiteral("ECF-IF "));
    d.elemento(QStringLiteral("Marca"), marca.leftJustified(20, QLatin1Char(' '), true));
    d.elemento(QStringLiteral("Modelo"), ecf->IsEmpty() ? QString() : ecf->FieldByName(QStringLiteral("ECF_DESCRICAOMODELO")).asString().trimmed());
    d.elemento(QStringLiteral("Versao"), ecf->IsEmpty() ? QString() : ecf->FieldByName(QStringLiteral("ECF_VERSAOSB")).asString().trimmed());
    d.elemento(QStringLiteral("Caixa"), QString::number(NumeroECF));
    d.abrir(QStringLiteral("DadosReducaoZ"));
    d.elemento(QStringLiteral("DataReferencia"), z->FieldByName(QStringLiteral("ARM_DATA")).asDate().toString(QStringLiteral("yyyy-MM-dd")));
    d.elemento(QStringLiteral("CRZ"), QString::number(CRZ));
    // the reduction's own COO: the stored final COO is the Z's, the last document of the day, as
    // the printer's roll, its master report, C405, R02 and 60M give it
    d.elemento(QStringLiteral("COO"), QString::number(z->FieldByName(QStringLiteral("ARM_COOFIM")).asInteger()));
    d.elemento(QStringLiteral("CRO"), QString::number(z->FieldByName(QStringLiteral("ARM_CRO")).asInteger()));
    d.elemento(QStringLiteral("VendaBrutaDiaria"), valorXml(z->FieldByName(QStringLiteral("ARM_VENDABRUTA")).asCurrency()));
    d.elemento(QStringLiteral("GT"), valorXml(z->FieldByName(QStringLiteral("ARM_GTFIM")).asCurrency()));
    d.abrir(QStringLiteral("TotalizadoresParciais"));
    // With Fechar false, TotalizadorParcial and ProdutosServicos stay open for the products and
    // the caller owes two closings. With true the totaliser is complete, with an empty product
    // list.
    const auto totalizador = [&d](const QString &Nome, const Currency &Valor, bool Fechar) {
        d.abrir(QStringLiteral("TotalizadorParcial"));
        d.elemento(QStringLiteral("Nome"), Nome);
        d.elemento(QStringLiteral("Valor"), valorXml(Valor));
        d.abrir(QStringLiteral("ProdutosServicos"));
        if (Fechar) {
            d.fechar();
            d.fechar();
        }
    };
    // Also reached when there were items but none of them had a Z total for its tax code, since
    // those were left out of the lines.
    if (linhas.empty()) {
        // a day without fiscal sales
        totalizador(QStringLiteral("CANC"), Currency(0), true);
    } else {
        QString grupo;
        for (const Linha &l : linhas) {
            if (l.nome != grupo) {
                // The two closings end the products and the totaliser of the previous group. The
                // first group has none before it, and the last one is closed after the loop.
                if (!grupo.isEmpty()) {
                    d.fechar();
                    d.fechar();
                }
                grupo = l.nome;
                totalizador(l.nome, l.total, false);
            }
            d.abrir(QStringLiteral("Produto"));
            d.elemento(QStringLiteral("Descricao"), l.descricao);
            d.elemento(QStringLiteral("Codigo"), l.codigo);
            d.elemento(QStringLiteral("CodigoTipo"), QStringLiteral("GTIN"));
            d.elemento(QStringLiteral("Quantidade"), valorXml(l.qtde));
            d.elemento(QStringLiteral("Unidade"), l.unidade);
            d.elemento(QStringLiteral("ValorUnitario"), valorXml(l.unitario));
            d.fechar();
        }
        d.fechar();
        d.fechar();
        const auto desc = porCodigo.find(QStringLiteral("DESC"));
        const auto canc = porCodigo.find(QStringLiteral("CANC"));
        // Either total is enough to bring in AT and OPNF, while CAN_T and DT appear only with
        // their own. With a CANC of 5.00 and no DESC the document gets AT, OPNF and CAN_T of 5.00.
        if (desc != porCodigo.end() || canc != porCodigo.end()) {
            totalizador(QStringLiteral("AT"), z->FieldByName(QStringLiteral("ARM_AT")).asCurrency(), true);
            totalizador(QStringLiteral("OPNF"), z->FieldByName(QStringLiteral("ARM_OPNF")).asCurrency(), true);
            if (canc != porCodigo.end())
                totalizador(QStringLiteral("CAN_T"), canc->second, true);
            if (desc != porCodigo.end())
                totalizador(QStringLiteral("DT"), desc->second, true);
        }
    }
    d.fechar(); // TotalizadoresParciais
    d.fechar(); // DadosReducaoZ
    d.fechar(); // Ecf
    d.fechar(); // Mensagem
    Xml = d.concluir();
    return true;
}

// Writes the stock count of one reference date, one Produto for each counted item. The joins are
// inner ones, so an item without a row in RCADITEMESTOQUE is left out. A count without items still
// gives a document, with an empty Produtos, and the answer is true. On false Xml stays empty.
bool MontarEstoque(QString &Xml, const QDate &Referencia)
{
    Xml.clear();
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT I.ITE_CODIGO, I.ITE_DESCRICAO, I.ITE_CODBARRA, I.ITE_UNIDADE, I.ITE_ST, I.ITE_ALIQUOTA, "
                                             "I.ITE_IAT, I.ITE_IPPT, R.ITE_VALOR, C.CTI_QTDE FROM ESTCONTAGEMINICIAL C "
                                             "JOIN CADITEMESTOQUE I ON I.LOJ_CODIGO = C.LOJ_CODIGO AND I.ITE_CODIGO = C.ITE_CODIGO "
                                             "JOIN RCADITEMESTOQUE R ON R.LOJ_CODIGO = C.LOJ_CODIGO AND R.ITE_CODIGO = C.ITE_CODIGO "
                                             "WHERE C.LOJ_CODIGO = :LOJ AND C.CTI_REFERENCIA = :REF ORDER BY I.ITE_DESCRICAO"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"REF", Referencia}})
        != TMDDatabase::rsOk)
        return false;
    Documento d;
    if (!cabecalho(d, QStringLiteral("Estoque"), true))
        return false;
    // The period is the whole month before the reference: any day of March gives 1 February to the
    // last day of February. Going to the first day of the month before stepping back makes the day
    // of the reference irrelevant, and the end is one day before the first of the next month,
    // which takes care of month lengths.
    const QDate inicio = QDate(Referencia.year(), Referencia.month(), 1).addMonths(-1);
    d.abrir(QStringLiteral("DadosEstoque"));
    d.elemento(QStringLiteral("DataReferenciaInicial"), inicio.toString(QStringLiteral("yyyy-MM-dd")));
    d.elemento(QStringLiteral("DataReferenciaFinal"), inicio.addMonths(1).addDays(-1).toString(QStringLiteral("yyyy-MM-dd")));
    d.abrir(QStringLiteral("Produtos"));
    const auto s = [&ds](const char *n) { return ds->FieldByName(QLatin1String(n)).asString().trimmed(); };
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const Currency qtde = ds->FieldByName(QStringLiteral("CTI_QTDE")).asCurrency();
        const QString st = s("ITE_ST");
        d.abrir(QStringLiteral("Produto"));
        d.elemento(QStringLiteral("Descricao"), ds->FieldByName(QStringLiteral("ITE_DESCRICAO")).asString());
        d.elemento(QStringLiteral("Codigo"), s("ITE_CODBARRA").isEmpty() ? s("ITE_CODIGO") : s("ITE_CODBARRA"));
        d.elemento(QStringLiteral("CodigoTipo"), QStringLiteral("GTIN"));
        // The quantity goes without its sign, which SituacaoEstoque carries instead: a count of -3
        // is written as 3.00 and Negativo. Zero counts as Positivo.
        d.elemento(QStringLiteral("Quantidade"), valorXml(qtde.abs()));
        d.elemento(QStringLiteral("Unidade"), s("ITE_UNIDADE"));
        d.elemento(QStringLiteral("ValorUnitario"), valorXml(ds->FieldByName(QStringLiteral("ITE_VALOR")).asCurrency()));
        d.elemento(QStringLiteral("SituacaoTributaria"), st == QLatin1String("F")   ? QStringLiteral("Substituicao tributaria")
                                                         : st == QLatin1String("I") ? QStringLiteral("Isento")
                                                         : st == QLatin1String("N") ? QStringLiteral("Nao tributado")
                                                                                    : QStringLiteral("Tributado pelo ICMS"));
        d.elemento(QStringLiteral("Aliquota"), valorXml(ds->FieldByName(QStringLiteral("ITE_ALIQUOTA")).asCurrency()));
        d.elemento(QStringLiteral("IsArredondado"), s("ITE_IAT") == QLatin1String("A") ? QStringLiteral("true") : QStringLiteral("false"));
        d.elemento(QStringLiteral("Ippt"), s("ITE_IPPT") == QLatin1String("P") ? QStringLiteral("Proprio") : QStringLiteral("Terceiros"));
        d.elemento(QStringLiteral("SituacaoEstoque"), qtde.isNegative() ? QStringLiteral("Negativo") : QStringLiteral("Positivo"));
        d.fechar();
    }
    d.fechar(); // Produtos
    d.fechar(); // DadosEstoque
    d.fechar(); // Mensagem
    Xml = d.concluir();
    return true;
}

namespace {

// One usable PEM file. The signing reads the file again through arquivo, because only the serial
// and the description are kept here and no key material.
struct Certificado
{
    QString arquivo;
    QString serie;     // hexadecimal, upper case, no leading zeros
    QString descricao; // subject and serial, for the choice
};

// Brings a serial from the settings and one from a certificate to the same form, so they can be
// compared as text: "00:a1:b2" and "A1B2" both give A1B2. The last digit survives, so "00" gives
// "0", and an empty text stays empty, which the signing takes as no certificate configured.
QString serieNormalizada(const QString &t)
{
    QString s = t.trimmed().toUpper();
    s.remove(QLatin1Char(':')).remove(QLatin1Char(' '));
    while (s.size() > 1 && s.startsWith(QLatin1Char('0')))
        s.remove(0, 1);
    return s;
}

} // namespace
} // namespace Untpafecf

#include <openssl/bn.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

namespace Untpafecf {

namespace {

// Lists the certificates of the folder in file name order, which is also the order the operator
// chooses from. Files that are too large, cannot be opened or hold no readable certificate are
// passed over without a message, so a bad file does not hide the others.
std::vector<Certificado> certificados()
{
    std::vector<Certificado> r;
    const QDir pasta(PastaCertificados());
    for (const QString &nome : pasta.entryList({QStringLiteral("*.pem")}, QDir::Files, QDir::Name)) {
        QFile f(pasta.filePath(nome));
        if (f.size() > 256 * 1024 || !f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray pem = f.readAll();
        // The memory BIO reads from pem without copying it, so the bytes have to live until the
        // BIO is freed.
        BIO *bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
        // Reads the first certificate in the file and passes over PEM blocks of other kinds, which
        // lets the private key sit in the same file.
        X509 *x = bio ? PEM_read_bio_X509(bio, nullptr, nullptr, nullptr) : nullptr;
        if (x) {
            // The number and its hexadecimal text are both allocated by OpenSSL and released below
            // with its own functions, which accept null, so the failure paths need no branch.
            BIGNUM *bn = ASN1_INTEGER_to_BN(X509_get_serialNumber(x), nullptr);
            char *hex = bn ? BN_bn2hex(bn) : nullptr;
            // The subject is written into a fixed buffer with its terminator, so a longer one is
            // cut; this affects only the text shown in the choice.
            char sujeito[256] = {0};
            X509_NAME_oneline(X509_get_subject_name(x), sujeito, sizeof sujeito - 1);
            if (hex)
                r.push_back({f.fileName(), serieNormalizada(QString::fromLatin1(hex)),
                             QString::fromUtf8(sujeito) + QStringLiteral(" (") + serieNormalizada(QString::fromLatin1(hex)) + QLatin1Char(')')});
            OPENSSL_free(hex);
            BN_free(bn);
            X509_free(x);
        }
        BIO_free(bio);
    }
    return r;
}

bool iniciarXmlsec(QString &Erro)
{
    // The libraries are started once in the process, even with several threads signing. The result
    // is remembered as well: after a failure each later call answers false with the same message,
    // without another attempt until the program restarts.
    static std::once_flag uma;
    static bool pronto = false;
    std::call_once(uma, [] {
        xmlInitParser();
        // The order matters: the core library, its version check, the crypto library behind it,
        // then the crypto layer that registers the algorithms. The chain stops at the first step
        // that fails.
        pronto = xmlSecInit() >= 0 && xmlSecCheckVersion() == 1 && xmlSecCryptoAppInit(nullptr) >= 0 && xmlSecCryptoInit() >= 0;
    });
    if (!pronto)
        Erro = QStringLiteral("biblioteca de assinatura XML indisponível");
    return pronto;
}

} // namespace

// Picks the certificate, signs the skeleton left in the XML and returns the signed bytes in UTF-8.
// On false Assinado is empty and Erro says why; nothing is shown or logged here, that is up to the
// caller.
bool AssinarXMLFisco(const QString &Xml, QByteArray &Assinado, QString &Erro)
{
    Assinado.clear();
    const std::vector<Certificado> certs = certificados();
    const QString serie = serieNormalizada(MDSettings->LerConfiguracao(QStringLiteral("CFG_PAFFISCOCERTIFICADO")));
    const Certificado *escolhido = nullptr;
    // Without a serial in the settings the operator is asked to choose, and the choice is not
    // kept: a run of several documents asks for each of them.
    if (serie.isEmpty()) {
        QStringList descricoes;
        for (const Certificado &c : certs)
            descricoes << c.descricao;
        int i = -1;
        const auto r = chamarOuAvisar(GanchosFisco::instancia().escolherCertificado, {true, QStringLiteral("A escolha do certificado digital")},
                                      descricoes, i);
        // A dialog that is not available, a refusal and an index outside the list all end the same
        // way. The index has to be checked before it is used on the list.
        if (!r.value_or(false) || i < 0 || i >= int(certs.size())) {
            Erro = QStringLiteral("nenhum certificado digital escolhido");
            return false;
        }
        escolhido = &certs[size_t(i)];
    } else {
        // The pointer refers to an element of certs, which therefore must not change before the
        // signing ends. If two files share the serial, the last by name is used.
        for (const Certificado &c : certs)
            if (c.serie == serie)
                escolhido = &c;
        if (!escolhido) {
            Erro = QStringLiteral("certificado digital de número de série %1 não encontrado").arg(serie);
            return false;
        }
    }
    if (!iniciarXmlsec(Erro))
        return false;
    QFile f(escolhido->arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        Erro = QStringLiteral("certificado ilegível: ") + escolhido->arquivo;
        return false;
    }
    const QByteArray pem = f.readAll();
    const QByteArray dados = Xml.toUtf8();
    // Nothing is fetched from the network while parsing. From here each step needs the one before
    // it and is null when that failed; the message at the end is chosen from the first null.
    xmlDocPtr doc = xmlReadMemory(dados.constData(), int(dados.size()), "documento.xml", nullptr, XML_PARSE_NONET);
    xmlNodePtr no = doc ? xmlSecFindNode(xmlDocGetRootElement(doc), xmlSecNodeSignature, xmlSecDSigNs) : nullptr;
    xmlSecDSigCtxPtr ctx = no ? xmlSecDSigCtxCreate(nullptr) : nullptr;
    bool ok = false;
    if (ctx) {
        // The key is handed to the context, which releases it when destroyed, so it must not be
        // freed here.
        ctx->signKey = xmlSecCryptoAppKeyLoadMemory(reinterpret_cast<const xmlSecByte *>(pem.constData()), static_cast<xmlSecSize>(pem.size()),
                                                    xmlSecKeyDataFormatPem, nullptr, nullptr, nullptr);
        // The same PEM bytes are read twice, first for the private key and now for the
        // certificate, so the file must hold both. Attaching the certificate to the key is what
        // allows the X509Certificate element to be filled.
        if (ctx->signKey
            && xmlSecCryptoAppKeyCertLoadMemory(ctx->signKey, reinterpret_cast<const xmlSecByte *>(pem.constData()), static_cast<xmlSecSize>(pem.size()),
                                                xmlSecKeyDataFormatPem) >= 0
            && xmlSecDSigCtxSign(ctx, no) >= 0) {
            xmlChar *saida = nullptr;
            int tamanho = 0;
            xmlDocDumpMemoryEnc(doc, &saida, &tamanho, "utf-8");
            if (saida) {
                // Copied into the byte array before the buffer, which libxml2 allocated, is given
                // back to it.
                Assinado = QByteArray(reinterpret_cast<const char *>(saida), tamanho);
                xmlFree(saida);
                ok = true;
            }
        }
    }
    if (!ok)
        Erro = !doc ? QStringLiteral("documento XML inválido") : !no ? QStringLiteral("documento sem o elemento Signature")
                                                               : QStringLiteral("falha na assinatura com o certificado ") + escolhido->serie;
    // Released on success and on failure alike, the context before the document whose nodes it
    // worked on.
    if (ctx)
        xmlSecDSigCtxDestroy(ctx);
    if (doc)
        xmlFreeDoc(doc);
    return ok;
}

// Builds and signs one reduction. Only a signing error is logged here, as the building gives no
// reason for its failure. The parameter hides the struct of the same name, so inside this function
// Documento means the bytes.
bool GeraArquReduZ(QByteArray &Documento, const QString &NumSerie, int NumeroECF, int CRZ, const QDate &Data)
{
    Documento.clear();
    QString xml, erro;
    if (!MontarReducaoZ(xml, NumSerie, NumeroECF, CRZ, Data))
        return false;
    if (!AssinarXMLFisco(xml, Documento, erro)) {
        MDLogs->GravarLogPDVTXT(QStringLiteral("XML_REDUCAO"), QStringLiteral("GeraArquReduZ() | Exception = ") + erro);
        return false;
    }
    return true;
}

// The same two steps for the stock of one reference, logged under its own category.
bool GeraArquReduEsto(QByteArray &Documento, const QDate &Referencia)
{
    Documento.clear();
    QString xml, erro;
    if (!MontarEstoque(xml, Referencia))
        return false;
    if (!AssinarXMLFisco(xml, Documento, erro)) {
        MDLogs->GravarLogPDVTXT(QStringLiteral("XML_ESTOQUE"), QStringLiteral("GeraArquEsto() | Exception = ") + erro);
        return false;
    }
    return true;
}

namespace {

// With both flags on, this installation has nothing to send: the runs answer true at once and the
// stock count answers that nothing is pending.
bool nfceSemFisco()
{
    return MDIdentity->gb_PDVTrabNotaFiscCons && MDIdentity->gb_NFCSAT;
}

// The wait message lives as long as the object: shown when it is built and taken down by the
// destructor on every way out, early returns and exceptions included. The run calls mostrar again
// after each document, since other messages have been shown meanwhile.
struct CaixaEspera
{
    QString texto;
    explicit CaixaEspera(QString t) : texto(std::move(t)) { mostrar(); }
    void mostrar() const { Untfuncoes::Mensagem(kTituloFisco, texto, false, false); }
    ~CaixaEspera() { Untfuncoes::Mensagem(kTituloFisco, QString(), false, false, false); }
};

// Writes a document or an answer in the folder: the text and a line break (a file of that name
// is appended to).
bool gravarDocumento(const QString &Arquivo, const QByteArray &Dados)
{
    QFile f(Arquivo);
    QDir().mkpath(QFileInfo(Arquivo).path());
    if (!f.open(QIODevice::Append))
        return false;
    // A short write counts as a failure: the size has to be the data plus the two bytes of the
    // line break, and the flush has to succeed too.
    return f.write(Dados + "\r\n") == Dados.size() + 2 && f.flush();
}

QString reciboDe(const QString &Arquivo)
{
    // Puts the mark before the last four characters: "Estoque_1.xml" gives "Estoque_1_RECIBO.xml".
    // The name has to end in a dot and three letters.
    QString r = Arquivo;
    return r.insert(r.size() - 4, QStringLiteral("_RECIBO"));
}

enum class Desfecho { Enviado, Parar };

// One document to the service, under its intent. Marcar: marks the document sent with the
// receipt (an empty one: marked without transmission), on the given transaction component
// (committed by the caller); Recusa: the text for an answer other than "received".
Desfecho enviarDocumento(TEnviaArquivoPAF &Envio, const QString &Tipo, const QString &Chave, const QString &Descricao,
                         const QByteArray &Documento, const QString &Arquivo, const QString &Categoria,
                         const std::function<bool(const QString &Recibo)> &Marcar, const std::function<QString(const QString &)> &Recusa,
                         const QString &Sucesso)
{
    // The row in PAFENVIOFISCO goes through two states: 'P' from just before the transmission and
    // 'R' once the receipt is stored with the document's own mark. A 'P' found at the start
    // therefore means an earlier attempt whose outcome is unknown. A failed query or update before
    // the transmission stops the run with nothing sent.
    TMDDatabase &db = *MDDatabase;
    // The same three values find, write, remove and settle the row; the later statements only add
    // their own parameters to a copy.
    const SqlParams chave{{"LOJ", MDIdentity->iLOJ_CODIGO}, {"TIPO", Tipo}, {"CHAVE", Chave}};
    DataSetPtr aberta;
    if (db.Consultar(QStringLiteral("SELECT PEF_MOMENTO FROM PAFENVIOFISCO WHERE LOJ_CODIGO = :LOJ AND PEF_TIPO = :TIPO AND PEF_CHAVE = :CHAVE "
                                    "AND PEF_SITUACAO = 'P'"),
                     aberta, TMDDatabase::ibtAuxiliar, chave) != TMDDatabase::rsOk)
        return Desfecho::Parar;
    if (!aberta->IsEmpty()) {
        // sent before without an answer: the service may hold it already
        const QString quando = aberta->FieldByName(QStringLiteral("PEF_MOMENTO")).asDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
        if (!Untfuncoes::Confirmar(Descricao + QStringLiteral(" foi enviado ao fisco em ") + quando
                                   + QStringLiteral(" e a resposta não chegou; o fisco pode já tê-lo recebido. Enviar novamente?"),
                                   false, 2))
            return Desfecho::Parar;
    }
    SqlParams intencao = chave;
    intencao.push_back({"MOMENTO", QDateTime::currentDateTime()});
    intencao.push_back({"ARQ", Arquivo});
    // Written before anything is transmitted, so that an interruption at any later moment leaves a
    // trace. Sending again reuses the row of the same key, with a new moment and file and no
    // receipt.
    if (db.ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO PAFENVIOFISCO (LOJ_CODIGO, PEF_TIPO, PEF_CHAVE, PEF_SITUACAO, PEF_MOMENTO, "
                                      "PEF_RECIBO, PEF_ARQUIVO) VALUES (:LOJ, :TIPO, :CHAVE, 'P', :MOMENTO, NULL, :ARQ) "
                                      "MATCHING (LOJ_CODIGO, PEF_TIPO, PEF_CHAVE)"),
                       3, TMDDatabase::ibtAuxiliar, intencao) != TMDDatabase::rsOk)
        return Desfecho::Parar;
    PontoQueda::Marcar("fisco.intencao");
    const auto desfazer = [&] {
        // nothing reached the service: the intent goes
        (void)db.ExecutarSQL(QStringLiteral("DELETE FROM PAFENVIOFISCO WHERE LOJ_CODIGO = :LOJ AND PEF_TIPO = :TIPO AND PEF_CHAVE = :CHAVE"), 3,
                             TMDDatabase::ibtAuxiliar, chave);
    };
    TRetornoPAF retorno;
    if (!Envio.enviarArquivo(QString::fromUtf8(Documento), retorno)) {
        // The intent is removed only when the service cannot have received the document. If it may
        // have, the row stays at 'P' and the next run asks the operator before repeating the
        // transmission.
        if (!Envio.talvezRecebido())
            desfazer();
        Untfuncoes::Mensagem(kTituloFisco, QStringLiteral("Erro no webService."));
        return Desfecho::Parar;
    }
    PontoQueda::Marcar("fisco.resposta");
    // Code 2 is the only answer taken as received. After any other one the service has answered,
    // so the outcome is known and the intent goes; the next run sends the document again without a
    // question. The refused document is logged in full next to the reason.
    if (retorno.codigo != 2) {
        desfazer();
        const QString texto = Recusa(retorno.mensagem);
        Untfuncoes::Mensagem(kTituloFisco, texto);
        MDLogs->GravarLogPDVTXT(Categoria, texto);
        MDLogs->GravarLogPDVTXT(Categoria, QString::fromUtf8(Documento));
        return Desfecho::Parar;
    }
    // A receipt file that cannot be written is only logged: the document has already been received
    // and the receipt number still goes to the database.
    if (!gravarDocumento(reciboDe(Arquivo), retorno.XML.toUtf8()))
        MDLogs->GravarLogTXT(QStringLiteral("Recibo do fisco não gravado: ") + reciboDe(Arquivo));
    SqlParams fim = chave;
    fim.push_back({"RECIBO", retorno.recibo});
    // Both updates stand or fall together. A document marked sent with its intent still at 'P', or
    // the reverse, would mislead the next run.
    TransacaoEscopo tr(db, TMDDatabase::ibtAuxiliar);
    if (!Marcar(retorno.recibo)
        || db.ExecutarSQL(QStringLiteral("UPDATE PAFENVIOFISCO SET PEF_SITUACAO = 'R', PEF_RECIBO = :RECIBO WHERE LOJ_CODIGO = :LOJ "
                                         "AND PEF_TIPO = :TIPO AND PEF_CHAVE = :CHAVE"),
                          0, TMDDatabase::ibtAuxiliar, fim) != TMDDatabase::rsOk) {
        // Rolled back before the message is shown, so the transaction does not wait for the
        // operator.
        tr.cancelar();
        // received, but not marked: the open intent makes the next run ask before sending again
        Untfuncoes::Mensagem(kTituloFisco, Descricao + QStringLiteral(" foi recebido pelo fisco (recibo ") + retorno.recibo
                                           + QStringLiteral("), mas não foi possível marcá-lo como enviado."));
        return Desfecho::Parar;
    }
    tr.confirmar();
    Untfuncoes::Mensagem(kTituloFisco, Sucesso);
    return Desfecho::Enviado;
}

// Writes the document's file; an empty address with pending files not blocking marks it sent
// without transmission (true in Enviado).
bool semTransmissao()
{
    // Both conditions are needed. With an empty address but blocking switched on, the document
    // takes the normal sending path instead of being marked.
    return MDSettings->LerConfiguracao(QStringLiteral("CFG_URLTRANSMISSAOARQUIVOSPAF")).trimmed().isEmpty()
        && !MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_ARQREDZBLOQSIST"));
}

QString agora()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyhhmmss"));
}

// At the end of a run: the warning of the documents still waiting, when there are some.
void avisarPendentes(bool (*Contar)(int &, QString &))
{
    // The count alone decides. It starts at zero, so a counter that fails before setting it gives
    // no warning.
    int qtde = 0;
    QString texto;
    (void)Contar(qtde, texto);
    if (qtde > 0)
        Untfuncoes::Mensagem(kTituloFisco, texto);
}

// A document waiting to be sent: its kind and key in the intents, how the operator knows it, its log
// category, the messages of a refusal and of its receipt, and the UPDATE that marks it sent (with
// :HOJE and :RECIBO, null when marked without transmission) with the parameters of its key.
struct Pendente
{
    QString tipo, chave, descricao, categoria, sucesso;
    std::function<QString(const QString &Mensagem)> recusa;
    QString marcar;
    SqlParams parametros;
};

// Keeps the document in its file, then marks it without transmission (no address, pending files
// not blocking) or sends it. False stops the run.
bool tratar(TEnviaArquivoPAF &Envio, const CaixaEspera &Espera, const QByteArray &Documento, const QString &Arquivo, const Pendente &P)
{
    // The document is kept before it is marked or sent, so the file exists whatever comes next.
    // Failing to write it is logged and does not stop the sending.
    if (!gravarDocumento(Arquivo, Documento))
        MDLogs->GravarLogTXT(QStringLiteral("Documento ao fisco não gravado: ") + Arquivo);
    // Works on a copy of the key parameters, so the document's record stays reusable. An empty
    // receipt is stored as null.
    const auto marcar = [&P](const SqlValue &Hoje, const QString &Recibo, quint8 Transacao) {
        SqlParams m = P.parametros;
        m.push_back({"HOJE", Hoje});
        m.push_back({"RECIBO", Recibo.isEmpty() ? SqlValue() : SqlValue(Recibo)});
        return MDDatabase->ExecutarSQL(P.marcar, Transacao, TMDDatabase::ibtAuxiliar, m) == TMDDatabase::rsOk;
    };
    if (semTransmissao()) {
        // Date and receipt both stay null, which distinguishes a document marked without
        // transmission from one really received.
        if (!marcar(SqlValue(), QString(), 3))
            return false;
        Espera.mostrar();
        return true;
    }
    // The marking runs inside the transaction that enviarDocumento opens, hence the 0 where the
    // path above passes 3. The date is taken when the receipt arrives, not when the run starts.
    const Desfecho d = enviarDocumento(
        Envio, P.tipo, P.chave, P.descricao, Documento, Arquivo, P.categoria,
        [&marcar](const QString &Recibo) { return marcar(SqlValue(QDate::currentDate()), Recibo, 0); }, P.recusa, P.sucesso);
    if (d == Desfecho::Parar)
        return false;
    Espera.mostrar();
    return true;
}

} // namespace

namespace {

// The run itself; the wait box is closed when it returns. Without the service's address (and
// without blocking) each document is marked sent as it is reached, in quiet runs too.
bool enviarReducoes(bool Silencioso)
{
    TMDDatabase &db = *MDDatabase;
    const int loja = MDIdentity->iLOJ_CODIGO;
    const bool hmlg = homologacao();
    bool resultado = false;
    {
        CaixaEspera espera(QStringLiteral("Aguarde, enviando arquivo de Redução Z..."));
        TEnviaArquivoPAF envio;
        // Follows the mode: by printer number in homologation, otherwise by the serials of the
        // printers registered for this terminal. The value bound to :IMP in the parameters below
        // is chosen by the same test.
        const QString filtroImpressora = hmlg ? QStringLiteral("ARM_ECF = :IMP")
                                              : QStringLiteral("ARM_NUMSERIE IN (SELECT ECF_NUMSERIE FROM CADECF WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :IMP)");
        const SqlParams p{{"LOJ", loja}, {"PDV", MDIdentity->iPDV_CODIGO}};
        const SqlParams pendentes{{"LOJ", loja}, {"IMP", hmlg ? MDIdentity->iNumeroECF : MDIdentity->iPDV_CODIGO}};
        // a reduction never captured between the last sent and the first pending stops the run
        DataSetPtr lacuna;
        // For each printer of the terminal, the lowest pending reduction number and the highest
        // one sent, with 0 where there is none. The check below reads the first row.
        if (db.Consultar(QStringLiteral("SELECT (SELECT COALESCE(MIN(ARM_CRZ), 0) FROM ARQMAGM A WHERE A.LOJ_CODIGO = :LOJ AND A.ARM_NUMSERIE = E.ECF_NUMSERIE "
                                        "AND COALESCE(A.ARM_PAFENVIADO, 'N') IN ('N', '')) AS PENDENTE, (SELECT COALESCE(MAX(ARM_CRZ), 0) FROM ARQMAGM A "
                                        "WHERE A.LOJ_CODIGO = :LOJ AND A.ARM_NUMSERIE = E.ECF_NUMSERIE AND A.ARM_PAFENVIADO = 'S') AS ENVIADO "
                                        "FROM CADECF E WHERE E.LOJ_CODIGO = :LOJ AND E.PDV_CODIGO = :PDV"),
                         lacuna, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
            return false;
        const qint64 enviado = lacuna->IsEmpty() ? 0 : lacuna->FieldByName(QStringLiteral("ENVIADO")).asInteger();
        const qint64 pendente = lacuna->IsEmpty() ? 0 : lacuna->FieldByName(QStringLiteral("PENDENTE")).asInteger();
        // With 10 sent, a first pending of 11 follows on and the difference is 1; a first pending
        // of 12 means that 11 is not there, and the run stops with false. Before the first
        // reduction is sent there is nothing to compare with, and without pending ones the
        // difference is not positive.
        if (enviado >= 1 && pendente - enviado >= 2) {
            Untfuncoes::Mensagem(kTituloFisco, QStringLiteral("Existe Redução Z não capturada, favor lançar antes de enviar os arquivos da Redução Z."));
        } else {
            DataSetPtr ds;
            if (db.Consultar(QStringLiteral("SELECT DISTINCT ARM_CRZ, ARM_NUMSERIE, ARM_ECF, ARM_DATA, ARM_CONTROLE FROM ARQMAGM WHERE LOJ_CODIGO = :LOJ "
                                            "AND COALESCE(ARM_PAFENVIADO, 'N') IN ('N', '') AND ")
                                 + filtroImpressora + QStringLiteral(" ORDER BY ARM_ECF, ARM_CRZ"),
                             ds, TMDDatabase::ibtAuxiliar, pendentes) != TMDDatabase::rsOk)
                return false;
            if (ds->IsEmpty()) {
                if (!Silencioso)
                    Untfuncoes::Mensagem(kTituloFisco, QStringLiteral("Não há Reduções Z pendente de envio."));
                // Nothing to send counts as success, in quiet runs too, where only the message is
                // left out.
                resultado = true;
            } else {
                resultado = true;
                // The reductions go printer by printer in rising number, and the first failure
                // ends the loop, so a later one is not sent over one that failed. Those already
                // sent keep their mark.
                for (ds->First(); !ds->Eof(); ds->Next()) {
                    const QString serie = ds->FieldByName(QStringLiteral("ARM_NUMSERIE")).asString().trimmed();
                    const int crz = int(ds->FieldByName(QStringLiteral("ARM_CRZ")).asInteger());
                    const QDate data = ds->FieldByName(QStringLiteral("ARM_DATA")).asDate();
                    const QString dia = data.toString(QStringLiteral("dd/MM/yyyy"));
                    QByteArray doc;
                    if (!GeraArquReduZ(doc, serie, int(ds->FieldByName(QStringLiteral("ARM_ECF")).asInteger()), crz, data)) {
                        Untfuncoes::Mensagem(kTituloFisco, QStringLiteral("Erro na geração do arquivo XML."));
                        resultado = false;
                        break;
                    }
                    const QString arquivo = QDir(MDIdentity->gs_PathArqRedZ).filePath(
                        QStringLiteral("ReducaoZ_%1_%2_%3.xml").arg(serie).arg(crz).arg(agora()));
                    // The key joins serial and number, such as "ABC|12", since the number alone
                    // repeats from printer to printer. It has to be built the same way in each
                    // run, or an open intent would not be found.
                    const Pendente z{QStringLiteral("REDZ"), serie + QLatin1Char('|') + QString::number(crz),
                                     QStringLiteral("O arquivo da Redução Z do dia ") + dia, QStringLiteral("XML_REDUCAO"),
                                     QStringLiteral("Arquivo com Informações da Redução Z do PAF-ECF transmitido com sucesso. Movimento do dia %1.").arg(dia),
                                     [dia](const QString &Mensagem) { return QStringLiteral("Redução Z do dia %1 retornou erro: %2").arg(dia, Mensagem); },
                                     QStringLiteral("UPDATE ARQMAGM SET ARM_PAFDATAENVIO = :HOJE, ARM_PAFRECIBO = :RECIBO, ARM_PAFENVIADO = 'S' "
                                                    "WHERE LOJ_CODIGO = :LOJ AND ARM_CRZ = :CRZ AND ARM_NUMSERIE = :SERIE"),
                                     {{"LOJ", loja}, {"CRZ", crz}, {"SERIE", serie}}};
                    if (!tratar(envio, espera, doc, arquivo, z)) {
                        resultado = false;
                        break;
                    }
                }
            }
        }
    }
    return resultado;
}

} // namespace

// Counts the stock documents still to be sent and prepares the warning. With the feature off or a
// failed query the count is 0 and the text empty; otherwise the text is filled even when nothing
// is pending, so the count is what callers must test.
bool ArqEstoquePendenteEnvio(int &Quantidade, QString &Mensagem)
{
    Quantidade = 0;
    Mensagem.clear();
    if (nfceSemFisco())
        return false;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT COUNT(*) AS QTD, MAX(CTI_PAFDATAGERACAO) AS GERACAO FROM EXPESTCONTAGEMINICIAL "
                                             "WHERE LOJ_CODIGO = :LOJ AND COALESCE(CTI_PAFENVIADO, 'N') IN ('N', '')"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}}) != TMDDatabase::rsOk)
        return false;
    Quantidade = ds->IsEmpty() ? 0 : int(ds->FieldByName(QStringLiteral("QTD")).asInteger());
    qint64 dias = 0;
    if (Quantidade > 0) {
        // The age runs from the latest generation among the pending documents to the next cash
        // day: generated on the 1st with the next cash day on the 11th makes 10 days, which is
        // enough for the added sentence.
        const QDate caixa = Untfuncoes::DataProximoCaixa(ModuloAtual());
        dias = ds->FieldByName(QStringLiteral("GERACAO")).asDate().daysTo(caixa);
    }
    Mensagem = QStringLiteral("HÁ UM ARQUIVO COM INFORMAÇÕES DO ESTOQUE MENSAL DO ESTABELECIMENTO PENDENTE DE TRANSMISSÃO AO FISCO. O "
                              "CONTRIBUINTE PODE TRANSMITIR O ARQUIVO PELO MENU FISCAL POR MEIO DO COMANDO ‘Envio ao FISCO-ESTOQUE’.");
    if (dias >= 10)
        Mensagem += QStringLiteral(" VERIFIQUE COM O FORNECEDOR DO PROGRAMA A SOLUÇÃO DA PENDÊNCIA.");
    return Quantidade > 0;
}

namespace {

// Sends the pending months from the oldest on and stops at the first that fails. An empty list
// skips the loop and answers true. The pending rows come from EXPESTCONTAGEMINICIAL, while the
// document's content is read from ESTCONTAGEMINICIAL by the same reference date.
bool enviarEstoques(bool Silencioso)
{
    TMDDatabase &db = *MDDatabase;
    const int loja = MDIdentity->iLOJ_CODIGO;
    bool resultado = true;
    {
        CaixaEspera espera(QStringLiteral("Aguarde, enviando arquivo de Estoque Mensal..."));
        TEnviaArquivoPAF envio;
        DataSetPtr ds;
        if (db.Consultar(QStringLiteral("SELECT CTI_REFERENCIA, DPE_CODIGO FROM EXPESTCONTAGEMINICIAL WHERE LOJ_CODIGO = :LOJ "
                                        "AND COALESCE(CTI_PAFENVIADO, 'N') IN ('N', '') ORDER BY CTI_REFERENCIA"),
                         ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}}) != TMDDatabase::rsOk)
            return false;
        if (ds->IsEmpty() && !Silencioso)
            Untfuncoes::Mensagem(kTituloFisco, QStringLiteral("Não há arquivo de Estoque pendente de envio."));
        for (ds->First(); !ds->Eof(); ds->Next()) {
            const QDate ref = ds->FieldByName(QStringLiteral("CTI_REFERENCIA")).asDate();
            QByteArray doc;
            if (!GeraArquReduEsto(doc, ref)) {
                Untfuncoes::Mensagem(kTituloFisco, QStringLiteral("Erro na geração do arquivo XML."));
                resultado = false;
                break;
            }
            const QString arquivo = QDir(MDIdentity->gs_PathArqEstoque).filePath(
                QStringLiteral("Estoque_%1_%2.xml").arg(ref.toString(QStringLiteral("MMyyyy")), agora()));
            const QString mes = ref.toString(QStringLiteral("MM/yyyy"));
            // The intent's key is the full reference date, while the file name and the messages
            // show only its month and year.
            const Pendente e{QStringLiteral("ESTOQUE"), ref.toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("O arquivo de Estoque do mês ") + mes,
                             QStringLiteral("XML_ESTOQUE"),
                             QStringLiteral("Arquivo com Informações do Estoque Mensal do Estabelecimento transmitido com sucesso."),
                             [mes](const QString &Mensagem) { return QStringLiteral("Arquivo de Estoque do mês %1 retornou erro: %2").arg(mes, Mensagem); },
                             QStringLiteral("UPDATE EXPESTCONTAGEMINICIAL SET CTI_PAFDATAENVIO = :HOJE, CTI_PAFRECIBO = :RECIBO, CTI_PAFENVIADO = 'S' "
                                            "WHERE LOJ_CODIGO = :LOJ AND CTI_REFERENCIA = :REF"),
                             {{"LOJ", loja}, {"REF", ref}}};
            if (!tratar(envio, espera, doc, arquivo, e)) {
                resultado = false;
                break;
            }
        }
    }
    return resultado;
}

// A database error on the way ends the run: logged with its category and told, the rows as they
// were at that moment.
bool semExcecao(const QString &Categoria, const QString &Rotina, const std::function<bool()> &Envio)
{
    // By the time the handler runs, leaving the run has already destroyed the wait box, so the
    // error message is not shown behind it. Documents marked before the error stay marked, as each
    // was settled on its own.
    try {
        return Envio();
    } catch (const std::exception &e) {
        const QString texto = QString::fromUtf8(e.what());
        MDLogs->GravarLogPDVTXT(Categoria, Rotina + QStringLiteral(" | Exception: ") + texto);
        Untfuncoes::Mensagem(kTituloFisco, QStringLiteral("Erro no envio dos arquivos ao fisco:\r") + texto);
        return false;
    }
}

} // namespace

// Whatever the run's outcome (a refusal, a stop, an error), the documents still pending are
// told at its end.
bool EnviarArquivoReducaoZ(bool Silencioso)
{
    if (nfceSemFisco())
        return true;
    // The run is finished before the count is made, so the warning covers only what is left after
    // it. It is shown in quiet runs too; Silencioso only reaches the message about an empty list.
    const bool r =
        semExcecao(QStringLiteral("XML_REDUCAO"), QStringLiteral("EnviarArquivoReducaoZ()"), [Silencioso] { return enviarReducoes(Silencioso); });
    avisarPendentes(ReducaoZPendenteEnvio);
    return r;
}

// Follows the same order as the reductions: run under the exception guard, then the warning, then
// the run's own answer, which the warning does not change.
bool EnviarArquivoEstoque(bool Silencioso)
{
    if (nfceSemFisco())
        return true;
    const bool r =
        semExcecao(QStringLiteral("XML_ESTOQUE"), QStringLiteral("EnviarArquivoEstoque()"), [Silencioso] { return enviarEstoques(Silencioso); });
    avisarPendentes(ArqEstoquePendenteEnvio);
    return r;
}

} // namespace Untpafecf
