// The NF-e (model 55) written by hand: the spread of the sale's discount and charges over its lines,
// the document built from the invoice rows, its transmission through the fiscal middleware, its
// DANFE and its cancellation, each step that reaches the middleware journalled first.
#include "fiscal/invoice/nota/TMDNFe.h"

#include "core/ArquivoAtomico.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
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
#include "fiscal/invoice/nota/NFCeOperacoes.h"
#include "fiscal/invoice/nota/TGerarNotaNFCE.h"
#include "fiscal/invoice/qfx/ImprimirNota.h"
#include "fiscal/invoice/qfx/RetornoNFCe.h"
#include "fiscal/invoice/qfx/Untqfxnfce.h"
#include "printing/ArquivoImpressao.h"
#include "core/net/EnvioEmail.h"
#include "core/security/Segredo.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>

#include <QDir>

namespace Nfce {

namespace {

// total × line / gross in cents, rounded once with halves away from zero.
Currency parcela(Currency total, Currency linha, Currency bruto)
{
    // The raw values count ten-thousandths, so the product of two of them can pass 64 bits and is
    // held in 128. The extra 100 in the divisor brings the quotient to cents, and adding half a
    // divisor with the sign of the product before the truncating division rounds halves away from
    // zero. For 10.00 × 1.00 / 3.00, num is 1,000,000,000 and den 3,000,000, which gives 333
    // cents, or 3.33. The gross must not be zero; RatearValores returns before calling with one.
    const __int128 num = __int128(total.raw()) * linha.raw();
    const __int128 den = __int128(bruto.raw()) * 100;
    __int128 centavos = (2 * num + (num < 0 ? -den : den)) / (2 * den);
    return Currency::fromRaw(qint64(centavos * 100));
}

QString digitos(const QString &t) { return Untfuncoes::ApenasNumerosStr(t); }

// A whole number of the text; false when it is not one.
bool inteiro(const QString &texto, int &valor)
{
    // The base is ten, so leading zeros are harmless: "060" gives 60 and "00" gives 0. On blank or
    // non-numeric text toInt leaves 0 in valor, which is also a valid CST, so callers must test
    // the result and not the value.
    bool ok = false;
    valor = texto.trimmed().toInt(&ok);
    return ok;
}

// Ties the waiting notice to a scope: the constructor shows it and the destructor makes the
// closing call with the same text. Every early return of the method that holds one therefore ends
// the notice without a call of its own.
struct Aguarde
{
    QString texto;
    explicit Aguarde(QString t) : texto(std::move(t)) { Untfuncoes::Mensagem(kAtencao, texto, false, false); }
    ~Aguarde() { Untfuncoes::Mensagem(kAtencao, texto, false, false, false); }
};

// 100 is an authorised invoice and 150 one authorised after the deadline; both count as issued.
// The comparison is exact, so the status has to arrive trimmed.
bool autorizada(const QString &cStat) { return cStat == QLatin1String("100") || cStat == QLatin1String("150"); }
// 101 is the status of a cancelled invoice, and 135 that of an event registered and linked to its
// invoice, which is how a cancellation sent as an event is accepted.
bool cancelada(const QString &cStat) { return cStat == QLatin1String("101") || cStat == QLatin1String("135"); }
// The authority has not decided yet (no answer, still processing, out of service): the intent stays.
bool semDecisao(const QString &cStat)
{
    // A status outside this list counts as a decision, and tratarQuedaNFe then drops the intent
    // when it is neither an authorisation nor a cancellation. A code added here keeps the intent
    // waiting for another start.
    return cStat.isEmpty() || cStat == QLatin1String("105") || cStat == QLatin1String("108") || cStat == QLatin1String("109");
}

// An earlier request of this kind for the sale whose outcome is not settled yet: sending another
// could issue or cancel the invoice twice. Told, with the way to settle it.
bool pedidoEmAberto(TMDCore &md, char tipo, int venda, const QDate &data)
{
    // A journal that cannot be read counts as an open request: both callers stop before they write
    // an intent or reach the middleware, because a duplicate could not be ruled out.
    QList<Operacoes::Intencao> lista;
    if (!Operacoes::LerIntencoes(md, lista)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível ler as operações pendentes da NF-e."));
        return true;
    }
    // The kind, the sale number and the date must all match, since the number identifies a sale
    // only together with its date. A transmission looks for 'T' and a cancellation for 'X'.
    for (const Operacoes::Intencao &i : lista)
        if (i.tipo == tipo && i.venda == venda && i.data == data) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("O envio anterior desta NF-e ainda não teve resposta da SEFAZ. "
                                                          "A NF-e será conferida ao reiniciar o programa."));
            return true;
        }
    return false;
}

} // namespace

// Overwrites the four shares of each live line from the sale's own totals, so running it again
// after a change to the sale replaces the earlier split instead of adding to it. True also covers
// the cases with nothing to spread; false means a read or an update failed and no share was
// changed.
bool TMDNFe::RatearValores(int iNumControle, const QDate &dVenData)
{
    TMDDatabase &db = MDDatabase(m_md);
    // Store, date and control number together identify the sale, and each statement below uses the
    // same three parameters.
    const SqlParams chave{{"L", MDIdentity(m_md).iLojaPadrao}, {"D", dVenData}, {"V", iNumControle}};
    DataSetPtr ds;
    if (db.Consultar(QStringLiteral("SELECT V.VEN_VLRBRUTO, V.VEN_VLRDESCTO, N.VNE_VLRFRETE, N.VNE_VLRSEGURO, N.VNE_OUTRASDESPESAS FROM VENDA V "
                                    "JOIN VENDANFE N ON N.LOJ_CODIGO = V.LOJ_CODIGO AND N.CAI_DATA = V.CAI_DATA AND N.VEN_CONTROLE = "
                                    "V.VEN_CONTROLE WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA = :D AND V.VEN_CONTROLE = :V"),
                     ds, TMDDatabase::ibtAuxiliar, chave)
        != TMDDatabase::rsOk)
        return false;
    if (ds->IsEmpty())
        return true;
    // The order is discount, freight, insurance, other expenses, and the indexes of partes and the
    // parameters of the UPDATE follow it. Field 0, the sale's gross, is left out because the
    // divisor is the sum of the lines read next.
    const Currency totais[4] = {ds->Field(1).asCurrency(), ds->Field(2).asCurrency(), ds->Field(3).asCurrency(),
                                ds->Field(4).asCurrency()};
    // Only the lines the document carries share the values, in proportion to their own sum.
    if (db.Consultar(QStringLiteral("SELECT VIT_NUMLANCTO, VIT_SUBTOTAL FROM VENDAITEM WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND "
                                    "VEN_CONTROLE = :V AND COALESCE(VIT_CANCELADO, 'N') = 'N' ORDER BY VIT_SUBTOTAL, VIT_NUMLANCTO"),
                     ds, TMDDatabase::ibtAuxiliar, chave)
        != TMDDatabase::rsOk)
        return false;
    // The rows come sorted by subtotal, so the last one is the largest line and takes the rounding
    // remainder, where a cent or two weighs least. The line number breaks ties, which keeps the
    // split the same from one run to the next.
    QList<QPair<int, Currency>> linhas;
    Currency bruto;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        linhas << qMakePair(int(ds->Field(0).asInteger()), ds->Field(1).asCurrency());
        bruto += linhas.last().second;
    }
    // Covers both a sale with no live lines and one whose lines add up to nothing. It keeps
    // parcela from dividing by zero and leaves the stored shares as they are.
    if (bruto <= Currency())
        return true;
    // Amount already handed out of each total, from which the last line's share is worked out.
    Currency dados[4];
    TransacaoEscopo tr(db, TMDDatabase::ibtPrincipal);
    for (qsizetype n = 0; n < linhas.size(); ++n) {
        Currency partes[4];
        for (int k = 0; k < 4; ++k) {
            // The last line gets what is left rather than a rounded share, so the shares add up to
            // the total to the cent. A discount of 10.00 over three lines of 1.00 gives 3.33, 3.33
            // and 10.00 - 6.66 = 3.34. Freight of 0.05 over two equal lines gives 0.03, since 2.5
            // cents round up, and then 0.02.
            partes[k] = n + 1 < linhas.size() ? parcela(totais[k], linhas.at(n).second, bruto) : totais[k] - dados[k];
            dados[k] += partes[k];
        }
        SqlParams p = chave;
        p.push_back({"N", linhas.at(n).first});
        p.push_back({"DESC", partes[0]});
        p.push_back({"FRETE", partes[1]});
        p.push_back({"SEG", partes[2]});
        p.push_back({"OUT", partes[3]});
        if (db.ExecutarSQL(QStringLiteral("UPDATE VENDAITEMNFE SET VIN_VLRDESCTO = :DESC, VIN_VLRFRETE = :FRETE, VIN_VLRSEGURO = :SEG, "
                                          "VIN_VLROUTRASDESPESAS = :OUT WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V AND "
                                          "VIT_NUMLANCTO = :N"),
                           0, TMDDatabase::ibtPrincipal, p)
            != TMDDatabase::rsOk)
            return false; // rolled back by the scope
    }
    // Confirmed once, after the last line, so the stored shares never mix a new split with an old
    // one.
    tr.confirmar();
    return true;
}

// Fills nfe from the database in the order header, references, issuer, recipient, items, totals
// and complementary text. A true result does not mean the document can be sent: it is also
// returned for a sale with no matching row and for one without items, so the caller has to check
// gerado and det. On false, erro holds the reason and the contents of nfe must not be used. The
// amounts are copied from the stored rows; no tax is calculated here.
bool TMDNFe::GerarNFe(int iNumControle, const QDate &dVenData, TNFe &nfe, QString &erro)
{
    // The spread comes before any reading because the item query further down picks up the shares
    // it writes to VENDAITEMNFE. Built the other way round, the items would carry the shares of an
    // earlier run.
    nfe.Limpar();
    if (!RatearValores(iNumControle, dVenData)) {
        erro = QStringLiteral("Não foi possível ratear os valores da nota entre os itens.");
        return false;
    }
    TMDDatabase &db = MDDatabase(m_md);
    const TMDIdentity &id = MDIdentity(m_md);
    const SqlParams chave{{"L", id.iLojaPadrao}, {"D", dVenData}, {"V", iNumControle}};
    DataSetPtr v;
    // The customer and both cities are inner joins, so an invoice without one of them returns no
    // row and ends as an empty document, not as an error. CADCIDADE is joined twice, for the store
    // and for the customer, hence the LOJ and CLI endings of the aliases. A document found in
    // CADDOCCONSUMIDOR takes the place of the one in the customer's record under the same name
    // CLI_CPFCNPJ.
    if (db.Consultar(QStringLiteral("SELECT L.LOJ_CNPJ, L.LOJ_RAZAOSOCIAL, L.LOJ_FANTASIA, L.LOJ_ENDERECO, L.LOJ_ENDNUM, L.LOJ_COMPL, "
                                    "L.LOJ_BAIRRO, CL.CID_NOME AS CID_NOMELOJ, CL.CID_CODIBGE AS CID_CODIBGELOJ, L.LOJ_UF, L.LOJ_CEP, L.LOJ_FONE, "
                                    "L.LOJ_IE, L.LOJ_IM, L.LOJ_CNAE, L.LOJ_CRT, V.VEN_VLRBRUTO, V.VEN_VLRDESCTO, V.VEN_VLRTOTAL, N.VNE_VLRFRETE, "
                                    "N.VNE_VLRSEGURO, N.VNE_OUTRASDESPESAS, N.VNE_TOTBCICMS, N.VNE_TOTICMS, N.VNE_TOTBCICMSST, N.VNE_TOTICMSST, "
                                    "N.VNE_TOTIPI, N.VNE_TOTPIS, N.VNE_TOTCOFINS, N.VNE_CHAVENFE, N.VNE_SERIE, N.VNE_NUMERO, N.NOP_CODIGO, "
                                    "N.VNE_TIPONF, COALESCE(DC.DOC_DOCUMENTO, C.CLI_CPFCNPJ) AS CLI_CPFCNPJ, C.CLI_NOME, C.CLI_ENDERECO, COALESCE(C.CLI_ENDNUM, 0) AS CLI_ENDNUM, "
                                    "C.CLI_COMPL, C.CLI_BAIRRO, CC.CID_NOME AS CID_NOMECLI, CC.CID_CODIBGE AS CID_CODIBGECLI, CC.CID_UF AS CLI_UF, "
                                    "C.CLI_CEP, C.CLI_FONE, C.CLI_EMAIL, C.CLI_IE, C.CLI_CODSUFRAMA FROM VENDA V "
                                    "JOIN CADLOJA L ON L.LOJ_CODIGO = V.LOJ_CODIGO "
                                    "JOIN VENDANFE N ON N.LOJ_CODIGO = V.LOJ_CODIGO AND N.CAI_DATA = V.CAI_DATA AND N.VEN_CONTROLE = V.VEN_CONTROLE "
                                    "JOIN CADCLIENTE C ON C.LOJ_CODIGO = V.LOJ_CODIGO AND C.CLI_CODIGO = N.CLI_CODIGO "
                                    "LEFT JOIN CADDOCCONSUMIDOR DC ON DC.LOJ_CODIGO = C.LOJ_CODIGO AND DC.DOC_CODIGO = C.DOC_CODIGO "
                                    "JOIN CADCIDADE CL ON CL.CID_CODIGO = L.CID_CODIGO JOIN CADCIDADE CC ON CC.CID_CODIGO = C.CID_CODIGO "
                                    "WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA = :D AND V.VEN_CONTROLE = :V"),
                     v, TMDDatabase::ibtAuxiliar, chave)
        != TMDDatabase::rsOk) {
        erro = QStringLiteral("Não foi possível ler a venda da NF-e.");
        return false;
    }
    if (v->IsEmpty())
        return true; // nothing to build: the document stays empty
    // These helpers read v, the sale's row, and are used down to the totals. The later queries go
    // into ds so that this row stays current.
    auto c = [&](const char *nome) { return v->FieldByName(QLatin1String(nome)); };
    auto t = [&](const char *nome) { return c(nome).asString().trimmed(); };
    const TMDSettings &cfg = MDSettings(m_md);
    // The type stored with the invoice wins over the one given by GetTipoNFe. 'E' gives tpNF 0 and
    // the entry CFOP of the settings. 'S' gives tpNF 1, the exit CFOP of the settings and stock
    // items. Another value gives tpNF 1 with sale products and each line's own CFOP.
    const QString tipo = t("VNE_TIPONF").isEmpty() ? GetTipoNFe() : t("VNE_TIPONF");

    TNFeIde &ide = nfe.ide;
    ide.cUF = TGerarNotaNFCE::CodigoUF(t("LOJ_UF"));
    ide.natOp = TGerarNotaNFCE(m_md).BuscarNaturezaOP(int(c("NOP_CODIGO").asInteger()));
    if (!inteiro(t("VNE_SERIE"), ide.serie)) {
        erro = QStringLiteral("Série da NF-e inválida: %1").arg(t("VNE_SERIE"));
        return false;
    }
    ide.nNF = int(c("VNE_NUMERO").asInteger());
    // The clock is read once, so the issue date, the exit date and the exit time cannot fall on
    // different sides of midnight.
    const QDateTime agora = QDateTime::currentDateTime();
    ide.dEmi = ide.dSaiEnt = agora.date().toString(QStringLiteral("yyyy-MM-dd"));
    ide.hSaiEnt = agora.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    ide.tpNF = tipo == QLatin1String("E") ? 0 : 1;
    // The municipality codes of the document are the cities' IBGE codes (CADCIDADE.CID_CODIBGE).
    ide.cMunFG = int(c("CID_CODIBGELOJ").asInteger());
    ide.tpImp = int(cfg.LerConfiguracaoInt(QStringLiteral("CFG_NFETIPOIMP"), 1));
    // The emission form of the store's setting ("1" normal, "3" SCAN contingency); a value that is
    // no emission form keeps the normal one.
    const qint64 emissao = cfg.LerConfiguracaoInt(QStringLiteral("CFG_NFETIPOEMISSAO"), 1);
    ide.tpEmis = emissao >= 1 && emissao <= 9 ? int(emissao) : 1;
    // The setting and the document number the environments differently: 0 becomes tpAmb 1,
    // production, and 1 becomes tpAmb 2, the test environment. With the setting absent or holding
    // another value, tpAmb is not assigned here.
    const qint64 ambiente = cfg.LerConfiguracaoInt(QStringLiteral("CFG_NFEAMBIENTE"), -1);
    if (ambiente == 0 || ambiente == 1)
        ide.tpAmb = ambiente == 0 ? 1 : 2;
    ide.verProc = MDConfigFiscal(m_md).gs_VersPAF;

    DataSetPtr ds;
    if (db.Consultar(QStringLiteral("SELECT VDR_TIPODOC, VDR_CHAVENFEREF, VDR_NUMECF, VDR_COO FROM VENDANFEDOCREF WHERE LOJ_CODIGO = :L AND "
                                    "CAI_DATA = :D AND VEN_CONTROLE = :V ORDER BY VDR_SEQUENCIA"),
                     ds, TMDDatabase::ibtAuxiliar, chave)
        != TMDDatabase::rsOk) {
        erro = QStringLiteral("Não foi possível ler os documentos referenciados.");
        return false;
    }
    for (ds->First(); !ds->Eof(); ds->Next()) {
        TNFeRef r;
        // Type 1 refers to another NF-e by its access key. Type 2 refers to a coupon by the number
        // of the ECF and the COO, where a COO that is not a number becomes 0. Rows of other types
        // are skipped without an error.
        const int tipoDoc = int(ds->Field(0).asInteger());
        if (tipoDoc == 1) {
            r.refNFe = ds->Field(1).asString().trimmed();
        } else if (tipoDoc == 2) {
            r.mod = QStringLiteral("2D"); // every coupon is referenced as an ECF coupon
            r.nECF = int(ds->Field(2).asInteger());
            r.nCOO = ds->Field(3).asString().trimmed().toInt();
        } else {
            continue;
        }
        nfe.NFref.push_back(r);
    }

    // The store's and the recipient's CPF/CNPJ as stored (an alphanumeric CNPJ with its letters),
    // only when they pass their check digits: the authority would refuse the document.
    const std::optional<QString> emitente = Untfuncoes::DocumentoValidado(t("LOJ_CNPJ"));
    // The store must be a company, so a valid CPF of 11 characters is refused here as well. The
    // length is compared on the validated text, in which the letters of a CNPJ count as
    // characters.
    if (!emitente || (!emitente->isEmpty() && emitente->size() != 14)) {
        erro = QStringLiteral("CNPJ da loja inválido: %1").arg(t("LOJ_CNPJ"));
        return false;
    }
    // Only a document that fails validation stops the build. An empty one passes and ends up in
    // the CPF field, since the choice further down goes by length.
    const std::optional<QString> destinatario = Untfuncoes::DocumentoValidado(t("CLI_CPFCNPJ"));
    if (!destinatario) {
        erro = QStringLiteral("CPF/CNPJ do destinatário inválido: %1").arg(t("CLI_CPFCNPJ"));
        return false;
    }
    TNFeEmit &e = nfe.emitente;
    e.CNPJ = *emitente;
    e.xNome = t("LOJ_RAZAOSOCIAL");
    e.xFant = t("LOJ_FANTASIA");
    e.xLgr = t("LOJ_ENDERECO");
    e.nro = t("LOJ_ENDNUM");
    e.xCpl = t("LOJ_COMPL");
    e.xBairro = t("LOJ_BAIRRO");
    e.cMun = int(c("CID_CODIBGELOJ").asInteger());
    e.xMun = t("CID_NOMELOJ");
    e.UF = t("LOJ_UF");
    // The document holds the CEP as a number, so a leading zero is lost: 01001-000 becomes
    // 1001000. A CEP without digits leaves the field unassigned instead of converting empty text.
    if (!digitos(t("LOJ_CEP")).isEmpty())
        e.CEP = digitos(t("LOJ_CEP")).toInt();
    e.fone = digitos(t("LOJ_FONE"));
    e.IE = digitos(t("LOJ_IE"));
    e.IM = digitos(t("LOJ_IM"));
    e.CNAE = digitos(t("LOJ_CNAE"));
    e.CRT = int(c("LOJ_CRT").asInteger());

    TNFeDest &d = nfe.destinatario;
    const QString doc = *destinatario;
    // A validated CPF has 11 characters and a CNPJ 14, so the length alone tells them apart,
    // including when the CNPJ has letters.
    if (doc.size() > 11)
        d.CNPJ = doc;
    else
        d.CPF = doc;
    d.xNome = t("CLI_NOME");
    // The layout of the NF-e limits the street to 60 characters, and a longer one would have the
    // document refused.
    d.xLgr = t("CLI_ENDERECO").left(60);
    d.nro = QString::number(c("CLI_ENDNUM").asInteger());
    d.xCpl = TGerarNotaNFCE::RemoverCaracterEspecial(t("CLI_COMPL"));
    d.xBairro = t("CLI_BAIRRO");
    d.cMun = int(c("CID_CODIBGECLI").asInteger());
    d.xMun = t("CID_NOMECLI");
    d.UF = t("CLI_UF");
    if (!digitos(t("CLI_CEP")).isEmpty())
        d.CEP = digitos(t("CLI_CEP")).toInt();
    d.fone = t("CLI_FONE");
    if (doc.size() > 11) {
        // Only a company gets a state registration and a SUFRAMA code; for a person both stay
        // unassigned. A company with no registration on file is declared as ISENTO.
        d.IE = t("CLI_IE").isEmpty() ? QStringLiteral("ISENTO") : digitos(t("CLI_IE"));
        d.ISUF = digitos(t("CLI_CODSUFRAMA"));
    }
    d.email = t("CLI_EMAIL");
    // Set once header, issuer and recipient are complete, before the items are read. A document
    // with gerado true can therefore still have no items, which is why EnviarNFe tests both.
    nfe.gerado = true;

    const bool saida = tipo == QLatin1String("S");
    // An exit invoice carries stock items: their bar code is the item's own, their NCM its store row's.
    const QString produto = saida ? QStringLiteral("LEFT JOIN CADITEMESTOQUE P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.ITE_CODIGO = N.ITE_CODIGO "
                                                   "LEFT JOIN RCADITEMESTOQUE R ON R.LOJ_CODIGO = I.LOJ_CODIGO AND R.ITE_CODIGO = N.ITE_CODIGO ")
                                  : QStringLiteral("LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO "
                                                   "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = I.LOJ_CODIGO AND R.PRO_CODIGO = I.PRO_CODIGO ");
    // Both variants give their columns the same five names, so the loop over the items does not
    // need to know which tables they came from. A column added to one variant has to be added to
    // the other.
    const QString colunas = saida ? QStringLiteral("N.ITE_CODIGO AS CODIGO, P.ITE_DESCRICAO AS DESCRICAO, P.ITE_UNIDADE AS UNIDADE, "
                                                   "P.ITE_CODBARRA AS CODBARRA, R.ITE_NCM AS NCM")
                                  : QStringLiteral("I.PRO_CODIGO AS CODIGO, P.PRO_DESCRICAO AS DESCRICAO, P.PRO_UNIDADE AS UNIDADE, "
                                                   "R.PRO_CODBARRA AS CODBARRA, R.PRO_NCM AS NCM");
    // Cancelled lines are left out by the same condition as in RatearValores; with a different one
    // the shares in the document would no longer add up to its totals. The second placeholder sits
    // right against WHERE, so each text put there must end in a space. The joins to the product
    // tables are outer, so a line whose product is gone stays in the document with empty
    // descriptive fields.
    if (db.Consultar(QStringLiteral("SELECT I.VIT_NUMLANCTO, I.VIT_QTDE, I.VIT_VLRUNIT, I.VIT_SUBTOTAL, %1, N.* FROM VENDAITEM I JOIN VENDAITEMNFE N "
                                    "ON N.LOJ_CODIGO = I.LOJ_CODIGO AND N.CAI_DATA = I.CAI_DATA AND N.VEN_CONTROLE = I.VEN_CONTROLE AND "
                                    "N.VIT_NUMLANCTO = I.VIT_NUMLANCTO %2WHERE I.LOJ_CODIGO = :L AND I.CAI_DATA = :D AND I.VEN_CONTROLE = :V "
                                    "AND COALESCE(I.VIT_CANCELADO, 'N') = 'N' ORDER BY I.VIT_NUMLANCTO")
                         .arg(colunas, produto),
                     ds, TMDDatabase::ibtAuxiliar, chave)
        != TMDDatabase::rsOk) {
        erro = QStringLiteral("Não foi possível ler os itens da NF-e.");
        return false;
    }
    // The totals and the complementary text are skipped too, so temTotais is not set for a
    // document without items.
    if (ds->IsEmpty())
        return true; // header, issuer and recipient only
    const int cfopEntrada = int(cfg.LerConfiguracaoInt(QStringLiteral("CFG_NFECFOPENTRADA"), 0));
    const int cfopSaida = int(cfg.LerConfiguracaoInt(QStringLiteral("CFG_NFECFOPSAIDA"), 0));
    for (ds->First(); !ds->Eof(); ds->Next()) {
        auto f = [&](const char *nome) { return ds->FieldByName(QLatin1String(nome)); };
        // The item is handed to nfe.det only at the end of the pass, so one that fails a CST check
        // is never added to the document.
        auto di = std::make_unique<TNFeDet>();
        TNFeDet &it = *di;
        it.nItem = int(f("VIT_NUMLANCTO").asInteger());
        it.cProd = QString::number(f("CODIGO").asInteger());
        it.cEAN = it.cEANTrib = f("CODBARRA").asString().trimmed();
        it.xProd = TGerarNotaNFCE::RemoverCaracterEspecial(f("DESCRICAO").asString().trimmed());
        it.NCM = digitos(f("NCM").asString());
        it.CFOP = tipo == QLatin1String("E") ? cfopEntrada : saida ? cfopSaida : int(f("CFO_CODIGO").asInteger());
        // The commercial and the taxable unit are taken to be the same, so unit, quantity, unit
        // price and bar code are each written to both sets of fields.
        it.uCom = it.uTrib = f("UNIDADE").asString().trimmed();
        it.qCom = it.qTrib = f("VIT_QTDE").asCurrency();
        it.vUnCom = it.vUnTrib = f("VIT_VLRUNIT").asCurrency();
        it.vProd = f("VIT_SUBTOTAL").asCurrency();
        it.vFrete = f("VIN_VLRFRETE").asCurrency();
        it.vSeg = f("VIN_VLRSEGURO").asCurrency();
        it.vDesc = f("VIN_VLRDESCTO").asCurrency();
        it.vOutro = f("VIN_VLROUTRASDESPESAS").asCurrency();

        // The column is text, so "00" has to be told from a value that is no number. A bad code
        // rejects the whole document and clears it, with the line number in the message so that
        // the operator can find the item.
        int cst = 0;
        if (!inteiro(f("ICM_CST").asString(), cst)) {
            erro = QStringLiteral("CST de ICMS inválido no item %1: %2").arg(it.nItem).arg(f("ICM_CST").asString().trimmed());
            nfe.Limpar();
            return false;
        }
        it.orig = int(f("OCS_CODIGO").asInteger());
        // The store's own ICMS: base, rate and amount as stored. The reduction of the base is
        // filled only for the codes that provide for one, and the caller says which.
        auto icmsProprio = [&](bool reducao) {
            it.modBC = int(f("CMI_CODIGO").asInteger());
            if (reducao)
                it.pRedBC = f("VIN_ALIQICMSREDBC").asCurrency();
            it.vBC = f("VIN_BCICMS").asCurrency();
            it.pICMS = f("VIN_ALIQICMS").asCurrency();
            it.vICMS = f("VIN_VLRICMS").asCurrency();
        };
        // ICMS by substitution, likewise as stored. The added-value margin is sent as zero because
        // it is not read from the line.
        auto icmsST = [&] {
            it.modBCST = int(f("CMS_CODIGO").asInteger());
            it.pMVAST = Currency();
            it.pRedBCST = f("VIN_ALIQICMSREDBCST").asCurrency();
            it.vBCST = f("VIN_BCICMSST").asCurrency();
            it.pICMSST = f("VIN_ALIQICMSST").asCurrency();
            it.vICMSST = f("VIN_VLRICMSST").asCurrency();
        };
        // The code decides which groups of values the item carries: own ICMS for 00, 20 and 51,
        // substitution for 30, both for 10, 70 and 90. 40, 41 and 50 carry no amounts, and 60 only
        // what was withheld earlier in the chain. Columns that do not belong to the code are not
        // copied even when the row has values in them. A number outside the table leaves CST
        // unassigned and the build goes on.
        switch (cst) {
        case 0: icmsProprio(false); break;
        case 10: icmsProprio(false); icmsST(); break;
        case 20: case 51: icmsProprio(true); break;
        case 30: icmsST(); break;
        case 40: case 41: case 50: break;
        case 60:
            it.vBCSTRet = f("VIN_BCICMSSTRET").asCurrency();
            it.vICMSSTRet = f("VIN_VLRICMSSTRET").asCurrency();
            break;
        case 70: case 90: icmsProprio(true); icmsST(); break;
        default: cst = -1; break;
        }
        // Padded back to two digits, so 0 is written as "00" and 60 as "60".
        if (cst >= 0)
            it.CST = QStringLiteral("%1").arg(cst, 2, 10, QLatin1Char('0'));

        // PIS and COFINS by the same table on their own columns.
        struct Contribuicao
        {
            // The column names to read, followed by references to the fields of the current item,
            // so writing through an entry writes to the item itself. The references hold only
            // while that item exists, and the table is built anew for each one.
            const char *cst, *bc, *aliq, *qtde, *aliqValor, *valor, *grupo, *grupoST;
            QString &grupoDet, &cstDet;
            Dinheiro<2> &vBC, &p;
            Dinheiro<4> &q, &vAliq;
            Dinheiro<2> &v;
        };
        // The values are matched to the members by position, so both rows must keep the order of
        // the declaration. Two neighbours of the same type swapped by mistake would compile and
        // send one value in the place of another.
        Contribuicao contribs[] = {
            {"PIS_CST", "VIN_BCPIS", "VIN_ALIQPISPERC", "VIN_QTDEBCPIS", "VIN_ALIQPISVALOR", "VIN_VLRPIS", "PIS", "PISST", it.grupoPIS,
             it.CST_PIS, it.vBC_PIS, it.pPIS, it.qBCProd_PIS, it.vAliqProd_PIS, it.vPIS},
            {"COF_CST", "VIN_BCCOFINS", "VIN_ALIQCOFINSPERC", "VIN_QTDEBCCOFINS", "VIN_ALIQCOFINSVALOR", "VIN_VLRCOFINS", "COFINS", "COFINSST",
             it.grupoCOFINS, it.CST_COFINS, it.vBC_COFINS, it.pCOFINS, it.qBCProd_COFINS, it.vAliqProd_COFINS, it.vCOFINS},
        };
        for (Contribuicao &k : contribs) {
            int cc = 0;
            if (!inteiro(f(k.cst).asString(), cc)) {
                erro = QStringLiteral("CST de %1 inválido no item %2: %3")
                           .arg(QLatin1String(k.grupo)).arg(it.nItem).arg(f(k.cst).asString().trimmed());
                nfe.Limpar();
                return false;
            }
            const QString codigo = QStringLiteral("%1").arg(cc, 2, 10, QLatin1Char('0'));
            // 01 and 02 are charged by percentage, 03 by quantity, and 05 and 99 may use either,
            // so both sets are filled for them. 04 and 06 to 09 carry the code alone. With 01, for
            // instance, base, percentage and amount are copied and the quantity fields stay
            // unassigned.
            const bool percentual = cc == 1 || cc == 2, quantidade = cc == 3, tudo = cc == 5 || cc == 99;
            const bool semValores = cc == 4 || (cc >= 6 && cc <= 9);
            // Codes outside the table, such as 49, add no group for this contribution; the other
            // one and the item itself are still processed.
            if (!percentual && !quantidade && !tudo && !semValores)
                continue;
            // Code 05 goes to the substitution group, PISST or COFINSST, which has no CST field in
            // the layout, so the code itself is not written.
            k.grupoDet = QLatin1String(cc == 5 ? k.grupoST : k.grupo);
            if (cc != 5)
                k.cstDet = codigo;
            if (percentual || tudo) {
                k.vBC = f(k.bc).asCurrency();
                k.p = f(k.aliq).asCurrency();
            }
            if (quantidade || tudo) {
                k.q = f(k.qtde).asCurrency();
                k.vAliq = f(k.aliqValor).asCurrency();
            }
            if (!semValores)
                k.v = f(k.valor).asCurrency();
        }
        nfe.det.push_back(std::move(di));
    }

    // The totals are the stored ones of the sale and of the invoice, not sums over the items. For
    // discount, freight, insurance and other expenses the two agree because RatearValores gives
    // the remainder to the last line; dropping that rule would let them drift by cents.
    TNFeTotal &tot = nfe.total;
    tot.vBC = c("VNE_TOTBCICMS").asCurrency();
    tot.vICMS = c("VNE_TOTICMS").asCurrency();
    tot.vBCST = c("VNE_TOTBCICMSST").asCurrency();
    tot.vST = c("VNE_TOTICMSST").asCurrency();
    tot.vProd = c("VEN_VLRBRUTO").asCurrency();
    tot.vFrete = c("VNE_VLRFRETE").asCurrency();
    tot.vSeg = c("VNE_VLRSEGURO").asCurrency();
    tot.vDesc = c("VEN_VLRDESCTO").asCurrency();
    tot.vII = Currency();
    tot.vIPI = c("VNE_TOTIPI").asCurrency();
    tot.vPIS = c("VNE_TOTPIS").asCurrency();
    tot.vCOFINS = c("VNE_TOTCOFINS").asCurrency();
    tot.vOutro = c("VNE_OUTRASDESPESAS").asCurrency();
    tot.vNF = c("VEN_VLRTOTAL").asCurrency();
    nfe.temTotais = true;
    // 9 is the layout's code for an operation without transport, and it is written whatever the
    // freight amount is.
    nfe.modFrete = 9;

    // The text starts with the MD5 line, and each complementary description follows with "; "
    // before it. Two descriptions A and B give "MD-5:...", a line break, then "; A; B". The order
    // by INF_CODIGO keeps the text the same each time the document is built.
    QString inf = QStringLiteral("MD-5:") + Untpafecf::ObterMD5RELACAOTXT() + QStringLiteral("\r\n");
    if (db.Consultar(QStringLiteral("SELECT C.INF_DESCRICAO FROM VENDAINFCOMPLEMENTAR V LEFT JOIN CADINFCOMPLEMENTAR C ON C.LOJ_CODIGO = "
                                    "V.LOJ_CODIGO AND C.INF_CODIGO = V.INF_CODIGO WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA = :D AND "
                                    "V.VEN_CONTROLE = :V ORDER BY V.INF_CODIGO"),
                     ds, TMDDatabase::ibtAuxiliar, {{"L", id.iLOJ_CODIGO}, {"D", dVenData}, {"V", iNumControle}})
        != TMDDatabase::rsOk) {
        erro = QStringLiteral("Não foi possível ler as informações complementares.");
        nfe.Limpar();
        return false;
    }
    for (ds->First(); !ds->Eof(); ds->Next())
        inf += QStringLiteral("; ") + ds->Field(0).asString().trimmed();
    // The text is also kept in the object, beyond the life of nfe; EnviarNFe clears it on its way
    // out.
    nfe.infCpl = sInfAdicionaMD5 = inf;
    nfe.infAdFisco.clear();
    return true;
}

// The writing of the XML, the DANFE and the e-mail all find the file through this one rule. A
// change to the folder or to the "-nfe.xml" ending would leave the files already stored out of
// reach, and their DANFE could no longer be printed.
QString TMDNFe::ArquivoXmlNFe(const QString &chave) const
{
    QString pasta = MDIdentity(m_md).sPathNFeXML;
    if (pasta.isEmpty())
        pasta = QDir(MDIdentity(m_md).sPathExecApli).filePath(QStringLiteral("NFe")) + QLatin1Char('/');
    return QDir(pasta).filePath(chave + QStringLiteral("-nfe.xml"));
}

// Called right after a transmission and also by tratarQuedaNFe for one whose outcome was learnt
// later, so it relies only on the answer in q and on the sale's key. The rows and the intent
// change together: on false nothing is stored and the intent is still there for the next start.
bool TMDNFe::registrarAutorizacaoNFe(int venda, const QDate &data, const TQfxNFCe &q, int intencao)
{
    TMDDatabase &db = MDDatabase(m_md);
    const TMDIdentity &id = MDIdentity(m_md);
    const TRetorno &ret = q.Retorno;
    // The access key comes from the answer and not from the stored row, since the row gets its key
    // only in the update below.
    const QString chaveNF = ret.chNFe.trimmed();
    // The program files' MD5 text as the sale's complementary information (registered when new).
    const int codigoMD5 = VerificaMD5InfComplementar(Untpafecf::ObterMD5RELACAOTXT());
    const QDateTime agora = QDateTime::currentDateTime();
    const SqlParams chave{{"L", id.iLojaPadrao}, {"D", data}, {"V", venda}};
    SqlParams p = chave;
    p.push_back({"CH", chaveNF});
    p.push_back({"PROT", ret.nProt.trimmed().left(15)});
    p.push_back({"REC", ret.ID.trimmed().left(15)});
    p.push_back({"DE", agora.date()});
    p.push_back({"HE", agora.time()});
    SqlParams pv = chave;
    // The sale is moved to the cash opening and terminal that record the authorisation, which
    // after a recovery need not be the ones that sent it.
    pv.push_back({"AB", id.iCAI_ABERTURA});
    pv.push_back({"PDV", id.iPDV_CODIGO});
    TransacaoEscopo tr(db, TMDDatabase::ibtPrincipal);
    // Situation 'F' is what stops a second transmission, as EnviarNFe accepts only 'A'. It is
    // written in the same transaction as the key and the protocol, so a sale never shows as issued
    // without them.
    bool ok = db.ExecutarSQL(QStringLiteral("UPDATE VENDANFE SET VNE_CHAVENFE = :CH, VNE_PROTOCOLO = :PROT, VNE_RECIBO = :REC, VNE_DATAENVIO = :DE, "
                                            "VNE_HORAENVIO = :HE, VNE_STATUS = 'T' WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
                             0, TMDDatabase::ibtPrincipal, p)
                  == TMDDatabase::rsOk
              && db.ExecutarSQL(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'F', CAI_ABERTURA = :AB, PDV_CODIGO = :PDV WHERE LOJ_CODIGO = :L "
                                               "AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
                                0, TMDDatabase::ibtPrincipal, pv)
                     == TMDDatabase::rsOk;
    // The link is skipped when no code was obtained for the MD5 text. UPDATE OR INSERT with all
    // four columns in MATCHING lets the same link be written again without a duplicate key error.
    if (ok && codigoMD5 > 0) {
        SqlParams pi = chave;
        pi.push_back({"I", codigoMD5});
        ok = db.ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO VENDAINFCOMPLEMENTAR (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, INF_CODIGO) "
                                           "VALUES (:L, :D, :V, :I) MATCHING (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, INF_CODIGO)"),
                            0, TMDDatabase::ibtPrincipal, pi)
             == TMDDatabase::rsOk;
    }
    // Removed before the commit: if the removal fails, the method returns without confirming and
    // the updates above are rolled back with it.
    if (ok && intencao > 0)
        ok = Operacoes::ApagarIntencao(m_md, intencao, 0);
    if (!ok)
        return false;
    // From here on the invoice is recorded as authorised. The XML is written afterwards, and a
    // failure there is only logged, because a file problem must not undo an authorisation the
    // authority has already given.
    tr.confirmar();
    QByteArray xml;
    QString erro;
    if (!ret.XmlCompactado.isEmpty()) {
        const QString arquivo = ArquivoXmlNFe(chaveNF);
        QDir().mkpath(QFileInfo(arquivo).absolutePath());
        if (!TEnviarNotaNFCE::DescompactarXml(ret.XmlCompactado, xml, erro) || !gravarArquivoAtomico(arquivo, xml, erro))
            MDLogs(m_md).GravarLogPDVTXT(QStringLiteral("QFX_NFC"), QStringLiteral("XML da NF-e %1 não arquivado: %2").arg(chaveNF, erro));
    }
    return true;
}

// Runs in a fixed order: check that the sale is pending, build the document, look for an open
// request, journal the intent, transmit, record the answer, then print and e-mail. True means
// authorised and recorded, whatever becomes of the printing and the e-mail. On false the sale
// stays pending in the database, but a remaining intent may still block a new transmission.
bool TMDNFe::EnviarNFe(int iNumControle, const QDate &dVenData)
{
    Aguarde aguarde(QStringLiteral("Aguarde a transmissão da NF-e..."));
    // Clears the text that GerarNFe leaves in the object, on every way out, so that it does not
    // carry over to the next invoice.
    struct Limpeza
    {
        TMDNFe &m;
        ~Limpeza() { m.sInfAdicionaMD5.clear(); }
    } limpeza{*this};
    if (iNumControle <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Controle da NF-e inválido."));
        return false;
    }
    TMDDatabase &db = MDDatabase(m_md);
    const TMDIdentity &id = MDIdentity(m_md);
    DataSetPtr ds;
    if (db.Consultar(QStringLiteral("SELECT V.VEN_SITUACAO, N.VNE_SERIE, N.VNE_NUMERO FROM VENDA V JOIN VENDANFE N ON N.LOJ_CODIGO = "
                                    "V.LOJ_CODIGO AND N.CAI_DATA = V.CAI_DATA AND N.VEN_CONTROLE = V.VEN_CONTROLE WHERE V.LOJ_CODIGO = :L "
                                    "AND V.CAI_DATA = :D AND V.VEN_CONTROLE = :V"),
                     ds, TMDDatabase::ibtAuxiliar, {{"L", id.iLojaPadrao}, {"D", dVenData}, {"V", iNumControle}})
            != TMDDatabase::rsOk
        || ds->IsEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Controle da NF-e inválido."));
        return false;
    }
    if (ds->Field(0).asString().trimmed().toUpper() != QLatin1String("A")) {
        // Only a pending invoice goes out: an authorised one is never sent again.
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("É necessário selecionar uma NF-e TRANSMISSÃO PENDENTE."));
        return false;
    }
    // Series and number go into the journal with the intent, so the request can be identified
    // without building the document again.
    const QString serie = ds->Field(1).asString().trimmed();
    const int numero = int(ds->Field(2).asInteger());

    // The component is configured first and GerarNFe then fills the document it holds, so the one
    // transmitted below is exactly the one built here.
    TQfxNFCe q(MDLogs(m_md), id.iPDV_CODIGO);
    TGerarNotaNFCE(m_md).ConfiguraNFCeSAT(q);
    QString erro;
    if (!GerarNFe(iNumControle, dVenData, q.NFe, erro)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Erro ao transmitir a NF-e. Retorno: ") + erro);
        return false;
    }
    // GerarNFe reports success for a sale whose joins found no row or that has no live lines, so
    // the missing data is caught here, before anything is journalled.
    if (!q.NFe.gerado || q.NFe.det.empty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Erro ao transmitir a NF-e. Retorno: ")
                                        + QStringLiteral("a venda não tem os dados da NF-e (cliente, cidade ou itens)."));
        return false;
    }
    // Has to come before the intent is written; after that this very transmission would be found
    // as the open one.
    if (pedidoEmAberto(m_md, 'T', iNumControle, dVenData))
        return false;
    // Journal first: the intent ('T', an NF-e on its way) is committed before the request goes out.
    Operacoes::Intencao envioNFe = Operacoes::Cancelamento(dVenData, iNumControle, serie, numero, QStringLiteral("A"), -1, id.sUSU_NOME);
    // The helper builds a cancellation record, so the type is replaced. Without this line a
    // restart would treat the record as a cancellation, as tratarQuedaNFe does with each type
    // other than 'T'.
    envioNFe.tipo = 'T';
    const int intencao = Operacoes::GravarIntencao(m_md, envioNFe);
    // Without a journal record nothing is sent, because an answer lost on the way would leave no
    // trace to follow up.
    if (intencao <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Erro ao transmitir a NF-e. Retorno: ") + QStringLiteral("falha ao registrar a transmissão."));
        return false;
    }
    // The two marks enclose the request, the stretch in which the authority may already have the
    // invoice while the database still shows it as pending.
    PontoQueda::Marcar("nfe.transmissao.intencao");
    const ResultadoQfx envio = q.EnviarNFe();
    PontoQueda::Marcar("nfe.transmissao.enviado");
    const QString cStat = envio.ok() ? q.Retorno.cStat.trimmed() : QString();
    if (!envio.ok()) {
        // These three kinds mean that the request did not go out, so the operator may try again at
        // once. For other failures the invoice may have been authorised with the answer lost; the
        // intent stays, and pedidoEmAberto refuses another transmission until it is settled.
        if (envio.falha == ResultadoQfx::Falha::Rede || envio.falha == ResultadoQfx::Falha::Disco
            || envio.falha == ResultadoQfx::Falha::Dados)
            (void)Operacoes::ApagarIntencao(m_md, intencao, 3); // never left: nothing to settle
        // Otherwise the intent stays: the next start asks the middleware what became of it.
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Erro ao transmitir a NF-e. Retorno: ") + envio.mensagem);
        return false;
    }
    if (!autorizada(cStat)) {
        (void)Operacoes::ApagarIntencao(m_md, intencao, 3); // refused: the invoice stays pending
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Erro ao transmitir a NF-e. Retorno: ") + q.Retorno.xMotivo);
        return false;
    }
    // The authorisation exists but its rows were rolled back, so the sale still reads as pending.
    // The intent that survived the rollback is what prevents a second transmission until the next
    // start records the result.
    if (!registrarAutorizacaoNFe(iNumControle, dVenData, q, intencao)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("A NF-e foi autorizada, mas não foi possível registrar a autorização. "
                                                   "Ela será consultada na próxima inicialização."));
        return false;
    }
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Transmissão realizada com sucesso.\rAutorizado o uso da NF-e pelo SEFAZ!"));
    (void)ImprimirNFe(iNumControle, dVenData);
    // The customer's copy by e-mail: a failure is told and undoes nothing.
    if (const QString email = q.NFe.destinatario.email.trimmed(); !email.isEmpty())
        (void)EnviarEmailNFe(iNumControle, dVenData, email, q.Retorno.chNFe.trimmed(), QDate::currentDate());
    return true;
}

// Marks the invoice, the sale and its lines as cancelled in one transaction. An internal
// cancellation wipes key, protocol and receipt, while one accepted by the authority keeps them,
// because that invoice still exists there and can be looked up by its key.
bool TMDNFe::registrarCancelamentoNFe(int venda, const QDate &data, bool interno, const QString &protocolo, int intencao)
{
    TMDDatabase &db = MDDatabase(m_md);
    const QDateTime agora = QDateTime::currentDateTime();
    const SqlParams chave{{"L", MDIdentity(m_md).iLojaPadrao}, {"D", data}, {"V", venda}};
    SqlParams p = chave;
    p.push_back({"DC", agora.date()});
    p.push_back({"HC", agora.time()});
    p.push_back({"PC", protocolo});
    // Only these two fixed texts ever enter the statement through the placeholder; the values
    // themselves go in as parameters.
    const QString sets = interno ? QStringLiteral("VNE_CHAVENFE = NULL, VNE_PROTOCOLO = NULL, VNE_RECIBO = NULL, VNE_PROTOCOLOCANC = :PC")
                                 : QStringLiteral("VNE_PROTOCOLOCANC = :PC, VNE_STATUS = 'T'");
    TransacaoEscopo tr(db, TMDDatabase::ibtPrincipal);
    // The statements are chained, so the first failure skips the rest and the scope rolls back
    // those already done. An intent of 0, as the internal cancellation passes, means there is no
    // journal record to remove.
    const bool ok =
        db.ExecutarSQL(QStringLiteral("UPDATE VENDANFE SET %1, VNE_DATACANC = :DC, VNE_HORACANC = :HC WHERE LOJ_CODIGO = :L AND CAI_DATA = :D "
                                      "AND VEN_CONTROLE = :V").arg(sets),
                       0, TMDDatabase::ibtPrincipal, p)
            == TMDDatabase::rsOk
        && db.ExecutarSQL(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'C' WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"), 0,
                          TMDDatabase::ibtPrincipal, chave)
               == TMDDatabase::rsOk
        && db.ExecutarSQL(QStringLiteral("UPDATE VENDAITEM SET VIT_CANCELADO = 'S' WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
                          0, TMDDatabase::ibtPrincipal, chave)
               == TMDDatabase::rsOk
        && (intencao <= 0 || Operacoes::ApagarIntencao(m_md, intencao, 0));
    if (!ok)
        return false;
    tr.confirmar();
    return true;
}

// The internal route changes only the database: it asks for no justification, writes no intent and
// does not contact the middleware. The other route settles the justification first, then journals,
// transmits and records. True is returned only once the cancellation is stored.
bool TMDNFe::CancelarNFe(const QString &sChave, const QString &sProtocolo, int iNumControle, const QDate &dVenData, bool boCancInterno,
                         const QString &justificativa)
{
    if (boCancInterno) {
        if (!registrarCancelamentoNFe(iNumControle, dVenData, true, QString(), 0)) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Erro ao cancelar o lançamento."));
            return false;
        }
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Cancelamento do lançamento realizado com sucesso!"));
        return true;
    }
    QString texto = justificativa.trimmed();
    if (texto.isEmpty()) {
        // The justification is asked for only when the caller gave none, through a hook installed
        // by the interface. With no hook there is no one to ask, and the cancellation stops with a
        // message.
        const auto &pedir = Ganchos::instancia().pedirJustificativa;
        if (!pedir) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("A justificativa do cancelamento não está disponível."));
            return false;
        }
        if (!pedir(texto) || texto.trimmed().isEmpty())
            return false; // given up: nothing written, nothing said
        texto = texto.trimmed();
    }
    // Measured after trimming, so spaces around the text do not count towards the minimum. It
    // applies alike to a text from the caller and to one typed by the operator.
    if (texto.size() < kTamanhoMinimoJustificativa) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("A justificativa deve ter no mínimo %1 caracteres.").arg(kTamanhoMinimoJustificativa));
        return false;
    }
    const TMDIdentity &id = MDIdentity(m_md);
    TMDDatabase &db = MDDatabase(m_md);
    DataSetPtr ds;
    // Read for the journal record written further down, so ds has to keep this row until then.
    if (db.Consultar(QStringLiteral("SELECT VNE_SERIE, VNE_NUMERO FROM VENDANFE WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"), ds,
                     TMDDatabase::ibtAuxiliar, {{"L", id.iLojaPadrao}, {"D", dVenData}, {"V", iNumControle}})
            != TMDDatabase::rsOk
        || ds->IsEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Erro ao transmitir o Cancelamento da NF-e."));
        return false;
    }
    TQfxNFCe q(MDLogs(m_md), id.iPDV_CODIGO);
    TGerarNotaNFCE(m_md).ConfiguraNFCeSAT(q);
    const QDateTime agora = QDateTime::currentDateTime();
    q.CancelaNota.chNFe = sChave;
    // The event needs its time with the offset from UTC. The offset is worked out for the store's
    // state from the same moment as the time itself, so the two always belong together.
    q.CancelaNota.dhEvento = agora.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + TGerarNotaNFCE::FusoHorarioUF(id.sLOJ_UF, agora);
    q.CancelaNota.xJust = texto;
    // 110111 is the event type of a cancellation in the NF-e standard, and 1 the sequence number
    // of the first event of that type for the invoice.
    q.CancelaNota.tpEvento = QStringLiteral("110111");
    q.CancelaNota.nSeqEvento = QStringLiteral("1");
    // The protocol of the authorisation being cancelled; the one of the cancellation itself comes
    // back in the answer and is stored separately.
    q.CancelaNota.protocolo = sProtocolo;
    q.CancelaNota.CNPJDest = Untfuncoes::DocumentoArquivo(id.sLOJ_CNPJ);

    if (pedidoEmAberto(m_md, 'X', iNumControle, dVenData))
        return false;
    // Passed with 'F', the situation registrarAutorizacaoNFe gives to an issued sale, where
    // EnviarNFe passes 'A' for a pending one.
    Operacoes::Intencao i = Operacoes::Cancelamento(dVenData, iNumControle, ds->Field(0).asString().trimmed(),
                                                    int(ds->Field(1).asInteger()), QStringLiteral("F"), -1, id.sUSU_NOME);
    i.tipo = 'X';
    // Kept with the intent, so the reason given by the operator is not lost if the program stops
    // before the answer arrives.
    i.justificativa_texto = texto;
    const int intencao = Operacoes::GravarIntencao(m_md, i);
    if (intencao <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Erro ao transmitir o Cancelamento da NF-e."));
        return false;
    }
    // Created only now, so the notice is not up while the justification is being asked for or when
    // a check above ends the method.
    Aguarde aguarde(QStringLiteral("Aguarde, processando..."));
    PontoQueda::Marcar("nfe.cancelamento.intencao");
    const ResultadoQfx envio = q.CancelarNFe();
    PontoQueda::Marcar("nfe.cancelamento.enviado");
    const QString cStat = envio.ok() ? q.Retorno.cStat.trimmed() : QString();
    if (envio.ok() && cancelada(cStat)) {
        // If this fails the authority has cancelled the invoice while the sale still shows as
        // issued. The rollback keeps the intent, and the next start picks the matter up from
        // there.
        if (!registrarCancelamentoNFe(iNumControle, dVenData, false, q.Retorno.nProt.trimmed().left(60), intencao)) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("O cancelamento foi aceito, mas não foi possível registrá-lo. "
                                                       "Ele será consultado na próxima inicialização."));
            return false;
        }
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Cancelamento de NF-e realizado com sucesso!"));
        return true;
    }
    // Any other failure leaves the outcome unknown, so the intent remains and pedidoEmAberto turns
    // down a second cancellation of the same sale in the meantime.
    if (envio.ok() || envio.falha == ResultadoQfx::Falha::Rede)
        (void)Operacoes::ApagarIntencao(m_md, intencao, 3); // answered (refused) or never sent: nothing to settle
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Erro ao transmitir o Cancelamento da NF-e."));
    return false;
}

// Settles one journal record from the status the authority gives for its invoice, without sending
// anything. True means the record is gone, either with the result stored or because there was
// nothing to store. False keeps it for another attempt.
bool TMDNFe::tratarQuedaNFe(const Operacoes::Intencao &i, const TQfxNFCe &q, const QString &cStat)
{
    if (i.tipo == 'T') {
        // With 100 the lost authorisation is recorded as if the answer had just arrived. With 105
        // the record waits. With 217, an invoice unknown to the authority, the record is dropped
        // and the sale can be transmitted again.
        if (autorizada(cStat))
            return registrarAutorizacaoNFe(i.venda, i.data, q, i.id);
        if (semDecisao(cStat))
            return false; // asked again at the next start; never sent again meanwhile
        // Not at the authority: the invoice stays pending, to be transmitted again by the operator.
        return Operacoes::ApagarIntencao(m_md, i.id, 3);
    }
    // Any type other than 'T' is handled as a cancellation from here on. A status of 100 at this
    // point says the invoice is still in force: the request had no effect, the record is dropped
    // and the sale stays issued.
    if (cancelada(cStat))
        return registrarCancelamentoNFe(i.venda, i.data, false, q.Retorno.nProt.trimmed().left(60), i.id);
    if (semDecisao(cStat))
        return false;
    return Operacoes::ApagarIntencao(m_md, i.id, 3);
}

// Only asks and shows the answer: status and reason when the middleware replied, its error text
// otherwise. It neither reads nor changes a sale, so it can be called at any time.
void TMDNFe::VerificaStatusSEFAZ()
{
    TQfxNFCe q(MDLogs(m_md), MDIdentity(m_md).iPDV_CODIGO);
    TGerarNotaNFCE(m_md).ConfiguraNFCeSAT(q);
    const ResultadoQfx r = q.StatusNFe();
    Untfuncoes::Mensagem(kAtencao, r.ok() ? q.Retorno.cStat.trimmed() + QStringLiteral(" - ") + q.Retorno.xMotivo.trimmed() : r.mensagem);
}

// Produces the text of the DANFE for both the printer and the PDF, which differ only in the number
// of columns. It is taken from the stored rows, not from the XML. On false the output must not be
// used; a message is shown here only when the XML is missing, and the other failures are left to
// the caller.
bool TMDNFe::LinhasDanfeNFe(int iNumControle, const QDate &dVenData, int colunas, QStringList &linhas, QString &chaveNF)
{
    linhas.clear();
    chaveNF.clear();
    TMDDatabase &db = MDDatabase(m_md);
    const TMDIdentity &id = MDIdentity(m_md);
    DataSetPtr ds;
    if (db.Consultar(QStringLiteral("SELECT N.VNE_CHAVENFE, N.VNE_PROTOCOLO, N.VNE_NUMERO, N.VNE_SERIE, N.VNE_DATAENVIO, N.VNE_HORAENVIO, "
                                    "V.VEN_NOMECLI, V.VEN_CPFCNPJ, V.VEN_VLRBRUTO, V.VEN_VLRDESCTO, V.VEN_VLRTOTAL, N.VNE_TOTICMS, "
                                    "N.VNE_TOTICMSST, N.VNE_VLRFRETE, N.VNE_VLRSEGURO, N.VNE_OUTRASDESPESAS FROM VENDANFE N JOIN VENDA V ON "
                                    "V.LOJ_CODIGO = N.LOJ_CODIGO AND V.CAI_DATA = N.CAI_DATA AND V.VEN_CONTROLE = N.VEN_CONTROLE WHERE "
                                    "N.LOJ_CODIGO = :L AND N.CAI_DATA = :D AND N.VEN_CONTROLE = :V"),
                     ds, TMDDatabase::ibtAuxiliar, {{"L", id.iLojaPadrao}, {"D", dVenData}, {"V", iNumControle}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    // Both helpers read whatever ds holds at the moment of the call, and they are still used for
    // the totals after the items have been written.
    auto t = [&](const char *c) { return ds->FieldByName(QLatin1String(c)).asString().trimmed(); };
    auto m = [&](const char *c) { return ds->FieldByName(QLatin1String(c)).asCurrency().format(QStringLiteral("#,##0.00")); };
    chaveNF = t("VNE_CHAVENFE");
    const QString arquivo = ArquivoXmlNFe(chaveNF);
    // The archived XML is required although nothing is read from it: the DANFE only accompanies
    // the electronic document. The empty key is tested as well because the path built from it
    // would be just "-nfe.xml".
    if (chaveNF.isEmpty() || !QFileInfo::exists(arquivo)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Erro ao imprimir a NF-e.\rNão encontrado o arquivo XML: ") + arquivo);
        return false;
    }
    // A separate set, because loading the items into ds would pull the invoice's row from under
    // the helpers above.
    DataSetPtr itens;
    // One query serves both kinds of invoice by taking the product's description or, failing that,
    // the stock item's. Lines marked as cancelled are not filtered out: registrarCancelamentoNFe
    // marks every line, and a filter would leave the DANFE of a cancelled invoice without items.
    if (db.Consultar(QStringLiteral("SELECT I.VIT_NUMLANCTO, COALESCE(P.PRO_DESCRICAO, E.ITE_DESCRICAO), I.VIT_QTDE, I.VIT_VLRUNIT, I.VIT_SUBTOTAL, "
                                    "N.CFO_CODIGO, N.ICM_CST FROM VENDAITEM I JOIN VENDAITEMNFE N ON N.LOJ_CODIGO = I.LOJ_CODIGO AND N.CAI_DATA = "
                                    "I.CAI_DATA AND N.VEN_CONTROLE = I.VEN_CONTROLE AND N.VIT_NUMLANCTO = I.VIT_NUMLANCTO LEFT JOIN CADPRODUTO P "
                                    "ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO LEFT JOIN CADITEMESTOQUE E ON E.LOJ_CODIGO = "
                                    "I.LOJ_CODIGO AND E.ITE_CODIGO = N.ITE_CODIGO WHERE I.LOJ_CODIGO = :L AND I.CAI_DATA = :D AND "
                                    "I.VEN_CONTROLE = :V ORDER BY I.VIT_NUMLANCTO"),
                     itens, TMDDatabase::ibtAuxiliar, {{"L", id.iLojaPadrao}, {"D", dVenData}, {"V", iNumControle}})
        != TMDDatabase::rsOk)
        return false;
    auto linha = [&](const QString &texto) { linhas << texto.left(colunas); };
    auto valor = [&](const QString &rotulo, const QString &v) {
        // Puts the label on the left and the amount on the right edge. With 40 columns, "Frete"
        // and an amount of 5 characters get 30 spaces between them. At least one space is kept
        // when they do not fit, and the cut to the width then falls on the end of the amount, so
        // labels should stay short.
        linha(rotulo + QString(qMax(1, colunas - int(rotulo.size()) - int(v.size())), QLatin1Char(' ')) + v);
    };
    const QString tracos(colunas, QLatin1Char('-'));
    linha(QStringLiteral("DANFE - Documento Auxiliar da Nota Fiscal Eletrônica"));
    linha(id.sLOJ_RAZAOSOCIAL.isEmpty() ? id.sLOJ_FANTASIA : id.sLOJ_RAZAOSOCIAL);
    linha(QStringLiteral("CNPJ: ") + id.sLOJ_CNPJ);
    linha(QStringLiteral("NF-e Nº %1  Série %2").arg(t("VNE_NUMERO"), t("VNE_SERIE")));
    linha(tracos);
    linha(QStringLiteral("Destinatário: ") + t("VEN_NOMECLI"));
    linha(QStringLiteral("CPF/CNPJ: ") + t("VEN_CPFCNPJ"));
    linha(tracos);
    for (itens->First(); !itens->Eof(); itens->Next()) {
        // The line number is padded to three digits, so 7 prints as 007 and the descriptions stay
        // aligned.
        linha(QStringLiteral("%1 %2").arg(itens->Field(0).asInteger(), 3, 10, QLatin1Char('0')).arg(itens->Field(1).asString().trimmed()));
        valor(QStringLiteral("   %1 x %2  CFOP %3 CST %4")
                  .arg(itens->Field(2).asCurrency().format(QStringLiteral("0.###")),
                       itens->Field(3).asCurrency().format(QStringLiteral("#,##0.00")), itens->Field(5).asString().trimmed(),
                       itens->Field(6).asString().trimmed()),
              itens->Field(4).asCurrency().format(QStringLiteral("#,##0.00")));
    }
    linha(tracos);
    valor(QStringLiteral("Valor dos produtos"), m("VEN_VLRBRUTO"));
    valor(QStringLiteral("Frete"), m("VNE_VLRFRETE"));
    valor(QStringLiteral("Seguro"), m("VNE_VLRSEGURO"));
    valor(QStringLiteral("Outras despesas"), m("VNE_OUTRASDESPESAS"));
    valor(QStringLiteral("Desconto"), m("VEN_VLRDESCTO"));
    valor(QStringLiteral("Valor do ICMS"), m("VNE_TOTICMS"));
    valor(QStringLiteral("Valor do ICMS ST"), m("VNE_TOTICMSST"));
    valor(QStringLiteral("VALOR TOTAL DA NOTA"), m("VEN_VLRTOTAL"));
    linha(tracos);
    linha(QStringLiteral("Chave de acesso:"));
    QString grupos;
    // Splits the key into groups of four with a space between them and none at the end. A key of
    // 44 characters becomes 11 groups and 10 spaces, 54 characters in all.
    for (int k = 0; k < chaveNF.size(); k += 4)
        grupos += chaveNF.mid(k, 4) + (k + 4 < chaveNF.size() ? QStringLiteral(" ") : QString());
    // Added directly instead of through linha, because the cut to the width would drop the last
    // groups on a narrow printer and leave the key useless.
    linhas << grupos;
    linha(QStringLiteral("Protocolo de autorização: ") + t("VNE_PROTOCOLO"));
    return true;
}

bool TMDNFe::ImprimirNFe(int iNumControle, const QDate &dVenData)
{
    // The lines are composed inside the callback because the number of columns is known only once
    // the printer has been chosen. A result without text means success; a text given back by the
    // callback ends up in the message below.
    const ResultadoExtrato r = TNFCeDanfe::ImprimirNoRelatorio(
        TImprimirNota::RelatorioDanfe, QStringLiteral("Nenhuma impressora configurada para o DANFE."),
        QStringLiteral("Não foi possível abrir a impressora do DANFE."), [&](ArquivoImpressao &F, int colunas) {
            QStringList linhas;
            QString chave;
            if (!LinhasDanfeNFe(iNumControle, dVenData, colunas, linhas, chave))
                return ResultadoExtrato{QStringLiteral("os dados da NF-e não puderam ser lidos.")};
            for (const QString &l : linhas)
                F.escrever(l + QLatin1Char('\n'));
            // Leaves blank lines after the protocol so that the text does not end right at the
            // edge of the paper.
            F.escrever(QStringLiteral("\n\n\n"));
            return ResultadoExtrato{};
        });
    if (!r.ok()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("DANFE da NF-e não impresso: ") + r.erro);
        return false;
    }
    return true;
}

// Builds the file anew on each call, under the access key, so a repeated call replaces the earlier
// PDF. An empty path means failure; the reason goes to the log when the file could not be written,
// and EnviarEmailNFe relies on the empty path to give up the sending.
QString TMDNFe::GerarPdfNFe(int iNumControle, const QDate &dVenData)
{
    QStringList linhas;
    QString chave;
    if (!LinhasDanfeNFe(iNumControle, dVenData, 80, linhas, chave))
        return {};
    QString pasta = MDIdentity(m_md).sPathNFePDF;
    if (pasta.isEmpty())
        pasta = QDir(MDIdentity(m_md).sPathExecApli).filePath(QStringLiteral("NFe/PDF")) + QLatin1Char('/');
    const QString arquivo = QDir(pasta).filePath(chave + QStringLiteral(".pdf"));
    // Declared outside the inner block on purpose: the painter and the writer finish the PDF when
    // they are destroyed at its end, in that order. Read any earlier, the bytes would be an
    // incomplete file.
    QByteArray pdf;
    {
        // The DANFE's lines on A4 pages in a fixed-pitch font, 80 columns to the line.
        QBuffer b(&pdf);
        b.open(QIODevice::WriteOnly);
        QPdfWriter w(&b);
        w.setPageSize(QPageSize(QPageSize::A4));
        w.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        // Page, margins and resolution are set before the painter starts, because the font is
        // measured in the writer's units. At 300 dots per inch 8.5 points are about 35 units. With
        // a character about 0.6 of that wide, 80 columns take some 1700 of the roughly 2126 units
        // between the margins.
        w.setResolution(300);
        w.setTitle(QStringLiteral("NF-e ") + chave);
        QPainter p(&w);
        QFont f(QStringLiteral("Monospace"));
        f.setStyleHint(QFont::TypeWriter);
        f.setPointSizeF(8.5);
        p.setFont(f);
        const int altura = p.fontMetrics().lineSpacing();
        // drawText takes the baseline, so the first line starts one line height down; at 0 it
        // would lie above the printable area.
        int y = altura;
        for (const QString &l : linhas) {
            // Tested before drawing, so a new page is opened only when there is a line to put on
            // it and the file never ends with a blank one.
            if (y > w.height()) {
                w.newPage();
                y = altura;
            }
            p.drawText(0, y, l);
            y += altura;
        }
    }
    QString erro;
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    if (pdf.isEmpty() || !gravarArquivoAtomico(arquivo, pdf, erro)) {
        MDLogs(m_md).GravarLogPDVTXT(QStringLiteral("QFX_NFC"), QStringLiteral("PDF da NF-e %1 não gravado: %2").arg(chave, erro));
        return {};
    }
    return arquivo;
}

// Takes the key separately from the sale: it selects the XML and appears in the message, while the
// PDF is built from the sale's rows. Both are expected to refer to the same invoice.
bool TMDNFe::EnviarEmailNFe(int iNumControle, const QDate &dVenData, const QString &email, const QString &chave, const QDate &emissao)
{
    Aguarde aguarde(QStringLiteral("Enviando arquivos da NF-e por E-mail..."));
    const TMDSettings &cfg = MDSettings(m_md);
    const QString pdf = GerarPdfNFe(iNumControle, dVenData);
    const QString xml = ArquivoXmlNFe(chave);
    // Empty when the stored password cannot be decrypted, which then counts as a failed sending
    // like the other cases.
    const std::optional<QString> senha = Segredo::decifrar(cfg.LerConfiguracao(QStringLiteral("CFG_EMAILSENHA")));
    const TMDIdentity &id = MDIdentity(m_md);
    // The order matters: the conditions are evaluated from left to right, so the password is
    // dereferenced only after it is known to exist, and no connection is tried unless both
    // attachments are there. All the failures share one message, since the operator's remedy is
    // the same.
    const bool ok = !pdf.isEmpty() && QFileInfo::exists(xml) && senha
                    && Untfuncoes::EnviaEmail(cfg.LerConfiguracao(QStringLiteral("CFG_EMAILSMTP")), cfg.LerConfiguracao(QStringLiteral("CFG_EMAILUSUARIO")),
                                              *senha, cfg.LerConfiguracao(QStringLiteral("CFG_EMAILAUTENTICA")),
                                              QStringLiteral("NF-e ") + id.sLOJ_RAZAOSOCIAL + QStringLiteral(" Emissão: ")
                                                  + emissao.toString(QStringLiteral("dd/MM/yyyy")),
                                              QStringLiteral("Segue anexo arquivos da NF-e chave de acesso: ") + chave, email,
                                              int(cfg.LerConfiguracaoInt(QStringLiteral("CFG_EMAILSMTPPORTA"), 25)), {pdf, xml});
    if (!ok)
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Erro ao enviar E-mail, tente o envio manualmente."));
    return ok;
}

} // namespace Nfce
