/*
 * Builds the in-memory fiscal document of one finished sale from the database. GerarNFCe drives
 * it: lerVenda loads the sale's joined row into m_venda, then the gerar... steps fill the Nota in
 * turn with heading, issuer, consumer, items, totals and payments. The order matters, because the
 * totals add up the items' approximate taxes and the payments compare themselves with the total.
 * m_venda lives for the length of that run only, while the access key, protocol, key fields and
 * amount paid stay in members for the caller. A step that fails ends the run with a warning and a
 * false result.
 */
#include "fiscal/invoice/nota/TGerarNotaNFCE.h"
#include "core/startup/Pastas.h"


#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_text.h"
#include "core/Untfuncoes_validation.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/invoice/nota/RegrasNFCe.h"
#include "fiscal/invoice/nota/TributosAproximados.h"
#include "fiscal/invoice/qfx/Untqfxnfce.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"

#include <QDateTime>
#include <QDir>
#include <QTimeZone>
#include <map>
#include <vector>

namespace {

const QString kTagNota = QStringLiteral("GERAÇÃO_NOTA");
// These two texts stand in for the consumer's name and the first item's description in the test
// environment. They are assigned directly, without RemoverCaracterEspecial, which would turn their
// hyphens into blanks.
const QString kHomologacaoDest = QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
const QString kHomologacaoItem = QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
const QString kEnderecoFabricante = QStringLiteral("www.zunt.com.br");

// A one-character text is written twice (the layout asks for two at least).
QString doisCaracteres(const QString &t)
{
    // "A" becomes "AA", while an empty text stays empty, so this never invents content for a
    // missing name.
    return t.size() == 1 ? t + t : t;
}

} // namespace

// The row read by lerVenda, with readers that tolerate a dataset not yet loaded. Each run of
// GerarNFCe gets a new one and drops it at the end.
struct TGerarNotaNFCE::Venda
{
    DataSetPtr dtsNFCe;
    // Also checks that the column exists, because the address columns are in the query only for
    // some sale types. The other two readers have no such check, so they are for columns the query
    // is known to have.
    QString campo(const char *nome) const
    {
        return dtsNFCe && dtsNFCe->hasField(QLatin1String(nome)) ? dtsNFCe->FieldByName(QLatin1String(nome)).asString().trimmed()
                                                                  : Nfce::textoNulo();
    }
    Currency valor(const char *nome) const
    {
        return dtsNFCe ? dtsNFCe->FieldByName(QLatin1String(nome)).asCurrency() : Currency();
    }
    qint64 inteiro(const char *nome) const { return dtsNFCe ? dtsNFCe->FieldByName(QLatin1String(nome)).asInteger() : 0; }
};

TGerarNotaNFCE::TGerarNotaNFCE(TMDCore &md) : m_md(md) {}

void TGerarNotaNFCE::log(const QString &texto)
{
    MDLogs(m_md).GravarLogPDVTXT(kTagNota, texto);
}

// Setting value 1 means the test environment here, while the document's tpAmb uses 2 for it;
// configurar makes that conversion. The answer also changes the consumer's name, the first item's
// description and the cAdmC of SAT payments.
bool TGerarNotaNFCE::homologacao() const
{
    return MDSettings(m_md).LerConfiguracaoInt(QStringLiteral("CFG_NFCEAMBIENTE")) == 1;
}

// Brings free text down to what the document's text items receive. Slashes, backslashes and
// hyphens each become one blank and inner blanks are not merged: "PAO-DE/LO" gives "PAO DE LO",
// and a lone "-" ends up empty after the trim.
QString TGerarNotaNFCE::RemoverCaracterEspecial(const QString &Texto)
{
    // The trip through Latin-1 comes first, so the accent removal sees only characters of that
    // set; a character outside it does not survive.
    QString t = Untfuncoes::TiraAcentoAnsi(QString::fromLatin1(Texto.toLatin1()));
    for (QChar &c : t)
        if (c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char('-'))
            c = QLatin1Char(' ');
    return t.trimmed();
}

// Gives the IBGE code of a state, which opens the access key. Blanks and case do not matter (" sp"
// gives 35); an unknown or empty state gives 0, so a caller can test for it.
int TGerarNotaNFCE::CodigoUF(const QString &UF)
{
    static const std::map<QString, int> codigos{
        {QStringLiteral("RO"), 11}, {QStringLiteral("AC"), 12}, {QStringLiteral("AM"), 13}, {QStringLiteral("RR"), 14},
        {QStringLiteral("PA"), 15}, {QStringLiteral("AP"), 16}, {QStringLiteral("TO"), 17}, {QStringLiteral("MA"), 21},
        {QStringLiteral("PI"), 22}, {QStringLiteral("CE"), 23}, {QStringLiteral("RN"), 24}, {QStringLiteral("PB"), 25},
        {QStringLiteral("PE"), 26}, {QStringLiteral("AL"), 27}, {QStringLiteral("SE"), 28}, {QStringLiteral("BA"), 29},
        {QStringLiteral("MG"), 31}, {QStringLiteral("ES"), 32}, {QStringLiteral("RJ"), 33}, {QStringLiteral("SP"), 35},
        {QStringLiteral("PR"), 41}, {QStringLiteral("SC"), 42}, {QStringLiteral("RS"), 43}, {QStringLiteral("MS"), 50},
        {QStringLiteral("MT"), 51}, {QStringLiteral("GO"), 52}, {QStringLiteral("DF"), 53}};
    const auto it = codigos.find(UF.trimmed().toUpper());
    return it == codigos.end() ? 0 : it->second;
}

// Gives the offset that closes the emission time, such as "-03:00", for the state at the given
// moment.
QString TGerarNotaNFCE::FusoHorarioUF(const QString &UF, const QDateTime &momento)
{
    // The states west of Brasília's time; Brazil keeps no summer time since 2019.
    static const std::map<QString, const char *> zonas{
        {QStringLiteral("AC"), "America/Rio_Branco"}, {QStringLiteral("AM"), "America/Manaus"},
        {QStringLiteral("RR"), "America/Boa_Vista"},  {QStringLiteral("RO"), "America/Porto_Velho"},
        {QStringLiteral("MT"), "America/Cuiaba"},     {QStringLiteral("MS"), "America/Campo_Grande"}};
    // A state that is not in the map, an empty one included, takes the São Paulo zone.
    const auto it = zonas.find(UF.trimmed().toUpper());
    const QTimeZone zona(it == zonas.end() ? QByteArray("America/Sao_Paulo") : QByteArray(it->second));
    // Without the zone in the system's time zone data the offset falls back to three hours behind
    // UTC, even for the states in the map.
    int segundos = zona.isValid() ? zona.offsetFromUtc(momento) : -3 * 3600;
    // The sign is taken before the absolute value. For -10800 seconds it is "-", then 10800 / 3600
    // = 3 hours and 0 minutes give "-03:00"; dividing the negative number would put a second sign
    // inside the padded digits.
    const QChar sinal = segundos < 0 ? QLatin1Char('-') : QLatin1Char('+');
    segundos = qAbs(segundos);
    return QStringLiteral("%1%2:%3").arg(sinal).arg(segundos / 3600, 2, 10, QLatin1Char('0')).arg((segundos % 3600) / 60, 2, 10, QLatin1Char('0'));
}

// A failed query and a nature that is not registered both give an empty text, so the caller cannot
// tell them apart.
QString TGerarNotaNFCE::BuscarNaturezaOP(int iNOP_CODIGO)
{
    DataSetPtr ds;
    // The result is tested before the dataset is touched: ds is looked at only once the query has
    // answered rsOk.
    if (MDDatabase(m_md).Consultar(QStringLiteral("SELECT NOP_DESCRICAO FROM CADNATUREZAOP WHERE LOJ_CODIGO = :L AND NOP_CODIGO = :N"), ds,
                                   TMDDatabase::ibtAuxiliar, {{"L", MDIdentity(m_md).iLOJ_CODIGO}, {"N", iNOP_CODIGO}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return {};
    // The nature is registered with up to 250 characters; the invoice's field takes 60: a longer
    // description would make the invoice refused by its schema.
    return ds->FieldByName(QStringLiteral("NOP_DESCRICAO")).asString().trimmed().left(60).trimmed();
}

// Fills the tags of a registered message with the data of the sale open in TMDVenda, not with the
// row in m_venda. For a delivery whose VDE_NUMPEDIDO is 57, "Pedido <VDE_NUMPEDIDO>" becomes
// "Pedido 57". Without an open sale the message comes back as it was given, tags included.
QString TGerarNotaNFCE::MontarMensagemInfCpl(const QString &sMSG, bool pb_ChamMetoPDV)
{
    Q_UNUSED(pb_ChamMetoPDV);
    TMDVenda &v = MDVenda(m_md);
    if (!v.cdsVenda.Active())
        return sMSG;
    QString t = sMSG;
    auto texto = [](const ClientDataSet &ds, const char *c) { return ds.FieldByName(QLatin1String(c)).asString().trimmed(); };
    auto trocar = [&](const char *tag, const QString &valor) { t.replace(QLatin1String(tag), valor); };
    const bool preVenda = v.cdsVendaImpPreVenda.Active() && !v.cdsVendaImpPreVenda.IsEmpty();
    // A sale imported from a pre-sale, with the setting at "P", takes its numbers from the
    // pre-sale's dataset and returns at once. None of the tags of the sale types below are
    // replaced on this path.
    if (preVenda && MDSettings(m_md).LerConfiguracao(QStringLiteral("CFG_BALPREVENDAIMPTRP")) == QLatin1String("P")) {
        if (v.cdsVendaImpPreVenda.FieldByName(QStringLiteral("OIM_CONTROLE")).asInteger() > 0)
            trocar("<OIM_CONTROLE>", texto(v.cdsVendaImpPreVenda, "OIM_CONTROLE"));
        if (v.cdsVenda.FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger() == 1)
            trocar("<PRV_CTRLALEAT>", texto(v.cdsVendaImpPreVenda, "PRV_CTRLALEAT"));
        return t;
    }
    // Each sale type's tags and where their values are.
    struct Marca
    {
        const char *tag;
        const ClientDataSet *ds;
        const char *coluna;
    };
    // The datasets are held by address, which is enough because they belong to TMDVenda and the
    // list is gone when the method returns. A sale type without a branch leaves the list empty and
    // the text unchanged.
    std::vector<Marca> marcas;
    const int tipoVenda = int(v.cdsVenda.FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger());
    if (tipoVenda == 1)
        marcas = {{"<OIM_CONTROLE>", &v.cdsVendaBalcao, "OIM_CONTROLE"}, {"<VBA_CTRLALEAT>", &v.cdsVendaBalcao, "VBA_CTRLALEAT"}};
    else if (tipoVenda == 2)
        marcas = {{"<OIM_CONTROLE>", &v.cdsVendaDelivery, "OIM_CONTROLE"}, {"<VDE_NUMPEDIDO>", &v.cdsVendaDelivery, "VDE_NUMPEDIDO"},
                  {"<VDE_PREPEDIDO>", &v.cdsVendaDelivery, "VDE_PREPEDIDO"}};
    else if (tipoVenda == 4)
        marcas = {{"<CAR_CODIGO>", &v.cdsVendaCartao, "CAR_CODIGO"}, {"<VCA_CONTROLE>", &v.cdsVendaCartao, "VCA_CONTROLE"},
                  {"<VCA_AREA>", &v.cdsVendaCartao, "VCA_AREA"}};
    else if (tipoVenda == 3)
        marcas = {{"<MES_CODIGO>", &v.cdsVendaMesa, "MES_CODIGO"}, {"<MESA_AREA>", &v.cdsVendaMesa, "VME_AREA"},
                  {"<VME_CONTROLE>", &v.cdsVendaMesa, "VME_CONTROLE"}};
    // Table sales (type 3) are left out here, so this tag stays as written in their text.
    if (tipoVenda == 1 || tipoVenda == 2 || tipoVenda == 4)
        marcas.push_back({"<VEN_INFADICIONAL>", &v.cdsVenda, "VEN_INFADICIONAL"});
    // Each column is read even when the text does not have its tag; the replacement then simply
    // finds nothing. A tag that appears more than once is replaced everywhere.
    for (const Marca &m : marcas)
        trocar(m.tag, texto(*m.ds, m.coluna));
    // A table's or tab card's text names the site sale type of the current item.
    if ((tipoVenda == 3 || tipoVenda == 4) && t.contains(QLatin1String("<VIT_TIPOVENDASITE>"))) {
        // -1 stands for "no site type": no item open, or an item whose field is null. The name
        // lookup still runs with it, so the tag does not remain in the text.
        int site = -1;
        if (v.cdsVendaItem.Active() && !v.cdsVendaItem.IsEmpty()
            && !v.cdsVendaItem.FieldByName(QStringLiteral("VIT_TIPOVENDASITE")).isNull())
            site = int(v.cdsVendaItem.FieldByName(QStringLiteral("VIT_TIPOVENDASITE")).asInteger());
        trocar("<VIT_TIPOVENDASITE>", Untfuncoes::TiraAcento(Untfuncoes::ObterNomeTipoVendaSite(site, tipoVenda, 0)));
    }
    // A counter sale's text that still asks for a pre-sale number is not its own.
    if (tipoVenda == 1 && t.contains(QLatin1String("PRV_CTRLALEAT")))
        t.clear();
    return t;
}

namespace {

// The joins that give sale V (of the :L, :D, :V parameters) its account customer C, the customer
// of the sale's mode row (the delivery's, the table's, the tab card's or the counter's), and that
// customer's document DCC; empty when the sale's type cannot be read.
std::optional<QString> juncoesCliente(TMDCore &md, const SqlParams &p, bool *comEndereco = nullptr)
{
    // The sale type has to be known before the main query can be written, because it decides which
    // table the customer is joined through.
    DataSetPtr tipo;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT VEN_TIPOVENDA FROM VENDA WHERE LOJ_CODIGO = :L AND CAI_DATA = :D "
                                                "AND VEN_CONTROLE = :V"),
                                 tipo, TMDDatabase::ibtAuxiliar, p)
        != TMDDatabase::rsOk)
        return std::nullopt;
    // With an INNER JOIN (types 2, 8 and 4) a sale without its mode row gives no row at all, and
    // the callers then treat it as not found. With a LEFT JOIN (types 1 and 3) the sale still
    // comes, only without a customer.
    QString modo;
    switch (int(tipo->FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger())) {
    case 1: modo = QStringLiteral("LEFT JOIN VENDABALCAO V2"); break;
    case 2:
    case 8: modo = QStringLiteral("INNER JOIN VENDADELIVERY V2"); break;
    case 3: modo = QStringLiteral("LEFT JOIN VENDAMESA V2"); break;
    case 4: modo = QStringLiteral("INNER JOIN VENDACARTAO V2"); break;
    default: break;
    }
    // Tells lerVenda that there is a mode row to reach a customer through, so that it can also ask
    // for the address.
    if (comEndereco)
        *comEndereco = !modo.isEmpty();
    // Other sale types compare with a typed NULL, which matches no customer. C and DCC therefore
    // exist in the statement in every case, and the columns that callers select from them are
    // simply null.
    const QString cliente = modo.isEmpty() ? QStringLiteral("CAST(NULL AS INTEGER)") : QStringLiteral("V2.CLI_CODIGO");
    const QString juncaoModo = modo.isEmpty() ? QString()
                                              : modo + QStringLiteral(" ON V2.LOJ_CODIGO = V.LOJ_CODIGO AND V2.CAI_DATA = V.CAI_DATA "
                                                                      "AND V2.VEN_CONTROLE = V.VEN_CONTROLE ");
    // The fragment expects the sale to be aliased V before it and ends in a blank, so a caller can
    // append its own joins or the WHERE directly.
    return juncaoModo + QStringLiteral("LEFT JOIN CADCLIENTE C ON C.LOJ_CODIGO = V.LOJ_CODIGO AND C.CLI_CODIGO = ") + cliente
           + QStringLiteral(" LEFT JOIN CADDOCCONSUMIDOR DCC ON DCC.LOJ_CODIGO = C.LOJ_CODIGO AND DCC.DOC_CODIGO = C.DOC_CODIGO ");
}

// A registered customer's document wins even when it is null: the one typed on the sale (DC)
// counts only when there is no customer. The statement that uses this must join DC itself, since
// juncoesCliente gives only C and DCC.
const QString kDocumentoDestinatario =
    QStringLiteral("CASE WHEN C.CLI_CODIGO IS NOT NULL THEN DCC.DOC_DOCUMENTO ELSE DC.DOC_DOCUMENTO END");

} // namespace

// Finds the consumer's document with the same joins and the same CASE as the full read in
// lerVenda, so both agree on whose document it is. The text comes back as stored, without the
// validation that gerarDest applies.
std::optional<QString> TGerarNotaNFCE::DocumentoDestinatario(TMDCore &md, int iNumControle, const QDate &dDataVenda)
{
    const SqlParams p{{"L", MDIdentity(md).iLOJ_CODIGO}, {"D", dDataVenda}, {"V", iNumControle}};
    const std::optional<QString> juncoes = juncoesCliente(md, p);
    // No value means that the sale could not be read or does not exist. A sale that was found
    // always returns a text, so the caller can tell the two cases apart.
    if (!juncoes)
        return std::nullopt;
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT ") + kDocumentoDestinatario
                                     + QStringLiteral(" AS DEST_CPFCNPJ FROM VENDA V "
                                                      "LEFT JOIN CADDOCCONSUMIDOR DC ON DC.LOJ_CODIGO = V.LOJ_CODIGO AND DC.DOC_CODIGO = V.DOC_CODIGO ")
                                     + *juncoes + QStringLiteral("WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA = :D AND V.VEN_CONTROLE = :V"),
                                 ds, TMDDatabase::ibtAuxiliar, p)
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return std::nullopt;
    return ds->FieldByName(QStringLiteral("DEST_CPFCNPJ")).asString();
}

// Loads everything about the sale except items, payments and messages into one row. True means
// only that the query ran: a sale without its VENDANFE row is cut by the INNER JOIN and gives an
// empty dataset, which GerarNFCe tests for next.
bool TGerarNotaNFCE::lerVenda(int iNumControle, const QDate &dDataVenda)
{
    m_venda = std::make_shared<Venda>();
    // The fragments from juncoesCliente and the statement below share these three parameter names,
    // so one set serves all of them.
    const SqlParams p{{"L", MDIdentity(m_md).iLOJ_CODIGO}, {"D", dDataVenda}, {"V", iNumControle}};
    bool comEndereco = false;
    const std::optional<QString> juncoes = juncoesCliente(m_md, p, &comEndereco);
    if (!juncoes)
        return false;
    // The sale modes with a customer row also give the customer's address: the registered street
    // when the store works with its delivery area, else the one typed.
    QString endereco, juncoesEndereco;
    if (comEndereco) {
        const bool area = MDSettings(m_md).LerConfiguracao(QStringLiteral("CFG_DELTRABAREAATUACAO")).trimmed() == QLatin1String("S");
        // Both forms return the two street columns and leave the unused one blank, so gerarDest
        // can ask for LGR_LOGRADOURO first and then CLI_ENDERECO without knowing the setting.
        endereco = (area ? QStringLiteral("LG.LGR_LOGRADOURO AS LGR_LOGRADOURO, CAST('' AS VARCHAR(40)) AS CLI_ENDERECO, ")
                         : QStringLiteral("CAST('' AS VARCHAR(60)) AS LGR_LOGRADOURO, C.CLI_ENDERECO AS CLI_ENDERECO, "))
                   + QStringLiteral("COALESCE(C.CLI_ENDNUM, 0) AS NUMEROCLI, C.CLI_COMPL AS COMPLEMENTOCLI, C.CLI_BAIRRO AS BAIRROCLI, "
                                    "CC.CID_CODIBGE AS CMUNICIPIOCLI, CC.CID_NOME AS MUNICIPIOCLI, CC.CID_UF AS ESTADOCLI, "
                                    "CC.CID_CODPAIS AS CPAISCLI, PA.PAI_NOME AS PAISCLI, C.CLI_IM AS INSCMUNICIPALCLI, "
                                    "C.CLI_CODIGO AS CLI_CODIGO_DEST, ");
        // These joins hang from C, so they must come after the fragment from juncoesCliente. CC is
        // the customer's city, apart from CL, the store's. The country code is cast because the
        // city keeps it as text.
        juncoesEndereco = QStringLiteral("LEFT JOIN CADLOGRADOURO LG ON LG.LOJ_CODIGO = C.LOJ_CODIGO AND LG.LGR_CODIGO = C.LGR_CODIGO "
                                         "LEFT JOIN CADCIDADE CC ON CC.CID_CODIGO = C.CID_CODIGO "
                                         "LEFT JOIN CADPAIS PA ON CAST(PA.PAI_CODIGO AS VARCHAR(5)) = CC.CID_CODPAIS ");
    }
    // The pieces fit together by their punctuation: endereco ends in a comma and can be empty, and
    // every join ends in a blank. The name falls back from the registered customer to the one
    // typed on the sale, whereas a registered customer's e-mail is taken as it is, even when null.
    const QString sql =
        QStringLiteral("SELECT L.LOJ_CNPJ, L.LOJ_RAZAOSOCIAL, L.LOJ_FANTASIA, L.LOJ_ENDERECO, L.LOJ_ENDNUM, L.LOJ_COMPL, L.LOJ_BAIRRO, "
                       "L.LOJ_CRT, CL.CID_NOME AS CID_NOMELOJ, L.LOJ_UF, L.LOJ_CEP, L.LOJ_FONE, L.LOJ_IE, L.LOJ_IM, L.LOJ_CNAE, "
                       "V.VEN_VLRBRUTO, V.VEN_VLRDESCTO, V.VEN_TROCO, V.VEN_GORJETA, V.VEN_VLRTOTAL, V.VEN_VLRPAGO, V.VEN_TIPOVENDA, "
                       "V.VEN_CONTROLE, V.CAI_DATA, V.VEN_VLRCVALE, V.VEN_VLRTRANSFCTACL, "
                       "N.VNE_VLRFRETE, N.VNE_VLRSEGURO, N.VNE_OUTRASDESPESAS, N.VNE_TOTBCICMS, N.VNE_TOTICMS, N.VNE_TOTBCICMSST, "
                       "N.VNE_TOTICMSST, N.VNE_TOTIPI, N.VNE_TOTPIS, N.VNE_TOTCOFINS, N.VNE_CHAVENFE, N.VNE_PROTOCOLO, "
                       "N.VNE_DATAEMISSAO, N.VNE_HORAEMISSAO, N.VNE_DIGVAL, N.VNE_IDTOKEN, N.VNE_HASHQRCODE, N.VNE_SERIE, "
                       "N.NOP_CODIGO, N.VNE_TIPOIMPDANFE, N.VNE_TIPOEMISSAO, N.VNE_FINALIDADE, N.VNE_NUMERO, N.VNE_DATACONTING, "
                       "N.VNE_HORACONTING, N.VNE_SATPROTOCOLO, N.VNE_VLRICMSDESON, N.VNE_MODELODOC, J.JUS_DESCRICAO, ")
        + endereco + QStringLiteral("C.CLI_CEP AS CEPCLI, C.CLI_FONE AS FONECLI, ") + kDocumentoDestinatario + QStringLiteral(" AS DEST_CPFCNPJ, "
                       "CASE WHEN C.CLI_CODIGO IS NOT NULL THEN DCC.DOI_CODIGO ELSE DC.DOI_CODIGO END AS CODIGO_DOI, "
                       "COALESCE(C.CLI_NOME, V.VEN_NOMECLI) AS DEST_NOME, "
                       "CASE WHEN C.CLI_CODIGO IS NOT NULL THEN C.CLI_EMAIL ELSE COALESCE(E.CEM_DESCRICAO, V.CEM_DESCRICAO) END AS DEST_EMAIL "
                       "FROM VENDA V LEFT JOIN CADLOJA L ON L.LOJ_CODIGO = V.LOJ_CODIGO "
                       "INNER JOIN VENDANFE N ON N.LOJ_CODIGO = V.LOJ_CODIGO AND N.CAI_DATA = V.CAI_DATA AND N.VEN_CONTROLE = V.VEN_CONTROLE "
                       "LEFT JOIN CADCIDADE CL ON CL.CID_CODIGO = L.CID_CODIGO "
                       "LEFT JOIN CADJUSTIFICATIVA J ON J.LOJ_CODIGO = V.LOJ_CODIGO AND J.JUS_CODIGO = N.JUS_CODIGOCONTING "
                       "LEFT JOIN CADEMAIL E ON E.LOJ_CODIGO = V.LOJ_CODIGO AND E.CEM_CODIGO = V.CEM_CODIGO "
                       "LEFT JOIN CADDOCCONSUMIDOR DC ON DC.LOJ_CODIGO = V.LOJ_CODIGO AND DC.DOC_CODIGO = V.DOC_CODIGO ")
        + *juncoes + juncoesEndereco + QStringLiteral("WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA = :D AND V.VEN_CONTROLE = :V");
    // The answer is kept in m_venda, where the gerar... steps read it.
    return MDDatabase(m_md).Consultar(sql, m_venda->dtsNFCe, TMDDatabase::ibtAuxiliar, p) == TMDDatabase::rsOk;
}

// Sets what depends on the configuration and not on the sale, so both GerarNFCe and
// ConfiguraNFCeSAT use it. It also leaves the service's address and port in the members EnderecoIP
// and Porta.
void TGerarNotaNFCE::configurar(Nfce::TNotaFiscal &Nota)
{
    Nfce::TNota &n = Nota.Nota();
    n.GeraDanfe = true;
    n.DevolveXml = true;
    n.tpAmb = homologacao() ? 2 : 1;
    n.versao = QStringLiteral("3.10");
    n.tpDANFE = QStringLiteral("2");
    const TMDIdentity &id = MDIdentity(m_md);
    // A point of sale with its own configuration uses its own address and port; the others share
    // those in the settings. The two values always come from the same source.
    if (id.bPDV_TRABCONFESPEC) {
        EnderecoIP = id.sPDV_NFEQFXENDERECO;
        Porta = id.sPDV_NFEQFXPORTA;
    } else {
        EnderecoIP = MDSettings(m_md).LerConfiguracao(QStringLiteral("CFG_NFEQFXENDERECO"));
        Porta = MDSettings(m_md).LerConfiguracao(QStringLiteral("CFG_NFEQFXPORTA"));
    }
}

// Prepares the whole service object, so that queries, cancellations and number voidings go to the
// same environment, with the same version, as the invoice itself.
void TGerarNotaNFCE::ConfiguraNFCeSAT(Nfce::TQfxNFCe &q)
{
    // Has to run first: the address, the port and the values copied below are set by it.
    configurar(q.NotaFiscal);
    q.EnderecoIP = EnderecoIP;
    q.Porta = Porta;
    const Nfce::TNota &n = q.NotaFiscal.Nota();
    q.ConsultaNota.tpAmb = q.CancelaNota.tpAmb = q.InutilizaNotas.tpAmb = n.tpAmb;
    q.ConsultaNota.versao = q.CancelaNota.versao = q.InutilizaNotas.versao = n.versao;
    q.ConsultaNota.tpDANFE = n.tpDANFE;
    // The copies of the requests and answers are kept in the data folder.
    q.sPastaCopias = Pastas::gravacao(MDIdentity(m_md), QStringLiteral("JsonQFX"));
}

// Fills the heading: numbering, emission time, print and emission types and the complementary
// text. Nothing here stops the invoice; a nature, message or MD5 that cannot be read is just left
// empty.
void TGerarNotaNFCE::gerarIde(int iNumControle, const QDate &dDataVenda, Nfce::TNotaFiscal &Nota)
{
    // One reading of the clock serves both the time and its offset, so the two parts of dhEmi
    // belong to the same moment.
    const QDateTime agora = QDateTime::currentDateTime();
    const Venda &v = *m_venda;
    Nfce::TNota &n = Nota.Nota();
    n.natOp = BuscarNaturezaOP(int(v.inteiro("NOP_CODIGO")));
    n.serie = v.campo("VNE_SERIE").toInt();
    n.nNF = int(v.inteiro("VNE_NUMERO"));
    n.dhEmi = agora.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")) + FusoHorarioUF(v.campo("LOJ_UF"), agora);
    // Only 5 selects the electronic message and, on the next line, only 9 selects offline
    // contingency. Any other stored value, a missing one included, falls to the usual choice.
    n.tpImp = v.inteiro("VNE_TIPOIMPDANFE") == 5 ? Nfce::TTipoImpressao::tiMensagemElet : Nfce::TTipoImpressao::tiDanfeNFCe;
    n.tpEmis = v.inteiro("VNE_TIPOEMISSAO") == 9 ? Nfce::TTipoEmissao::teContingenciaOffline : Nfce::TTipoEmissao::teNormal;
    n.finNFe = Nfce::TFinalidadeNFe::fnNormal;
    n.indPres = Nfce::TIndicadorPres::ipPresencial;

    QString texto;
    DataSetPtr inf;
    if (MDDatabase(m_md).Consultar(QStringLiteral("SELECT C.INF_CODIGO, I.INF_DESCRICAO FROM VENDAINFCOMPLEMENTAR C LEFT JOIN "
                                                  "CADINFCOMPLEMENTAR I ON I.LOJ_CODIGO = C.LOJ_CODIGO AND I.INF_CODIGO = C.INF_CODIGO "
                                                  "WHERE C.LOJ_CODIGO = :L AND C.CAI_DATA = :D AND C.VEN_CONTROLE = :V ORDER BY C.INF_CODIGO"),
                                   inf, TMDDatabase::ibtAuxiliar,
                                   {{"L", MDIdentity(m_md).iLOJ_CODIGO}, {"D", dDataVenda}, {"V", iNumControle}})
        == TMDDatabase::rsOk)
        for (inf->First(); !inf->Eof(); inf->Next())
            texto = MontarMensagemInfCpl(inf->FieldByName(QStringLiteral("INF_DESCRICAO")).asString(), true);
    // The separator is added only when there is a message, so the text does not begin with an
    // empty line.
    if (!texto.isEmpty())
        texto += QLatin1Char('\r');
    // Stays empty when the row is missing or the read fails; the "MD5:" label is written all the
    // same.
    QString md5;
    DataSetPtr paf;
    if (MDDatabase(m_md).Consultar(QStringLiteral("SELECT PAF_MD5EXEPRINCIPAL FROM DADOSPAF WHERE PAF_CODIGO = 1"), paf,
                                   TMDDatabase::ibtAuxiliar)
            == TMDDatabase::rsOk
        && !paf->IsEmpty())
        md5 = paf->FieldByName(QStringLiteral("PAF_MD5EXEPRINCIPAL")).asString().trimmed();
    texto += QStringLiteral("Sistema Zunt Mendro\r") + kEnderecoFabricante + QStringLiteral("\rMD5:") + md5;
    log(QStringLiteral("InfCpl = ") + texto);
    // The bold marks are for printing and become blanks in the document. They are removed from a
    // copy, after the log has received the text with them.
    n.InfCpl = QString(texto).replace(QLatin1String("<b>"), QLatin1String(" ")).replace(QLatin1String("</b>"), QLatin1String(" ")).trimmed();

    // The three emission types that involve SAT also carry the register's number and the SAT
    // protocol stored with the sale. Others leave both untouched.
    const int tipo = MDIdentity(m_md).iPDV_TIPOEMISSAOQFX;
    if (tipo == emSAT || tipo == emNFC_SAT || tipo == emSAT_NFC) {
        n.numerocaixa = MDIdentity(m_md).iPDV_CODIGO;
        n.Protocolo = v.campo("VNE_SATPROTOCOLO");
    }
}

// Fills the store's identification. On false, motivo holds the text that GerarNFCe shows to the
// user.
bool TGerarNotaNFCE::gerarEmit(Nfce::TNotaFiscal &Nota, QString &motivo)
{
    log(QStringLiteral("Inicio Gerando Emitente"));
    log(QStringLiteral("Preenchendo nfedados"));
    // The store's CNPJ as stored, an alphanumeric one with its letters.
    const std::optional<QString> cnpj = Untfuncoes::DocumentoValidado(m_venda->campo("LOJ_CNPJ"));
    // A document can be valid and still not be a CNPJ: one with the 11 characters of a CPF is
    // refused here by its length. An empty one goes through as empty.
    if (!cnpj || (!cnpj->isEmpty() && cnpj->size() != 14)) {
        motivo = QStringLiteral("CNPJ da loja inválido: %1").arg(m_venda->campo("LOJ_CNPJ"));
        return false;
    }
    Nota.Nota().CNPJ = *cnpj;
    Nota.Nota().xNome = m_venda->campo("LOJ_RAZAOSOCIAL");
    log(QStringLiteral("Fim Gerando Emitente"));
    return true;
}

// Fills the consumer: document, name, e-mail and, for a registered customer, the address. The only
// thing that refuses the invoice is a document that fails validation; other missing data is left
// out.
bool TGerarNotaNFCE::gerarDest(Nfce::TNotaFiscal &Nota, QString &motivo)
{
    const Venda &v = *m_venda;
    Nfce::TNota &n = Nota.Nota();
    // The type is set before the document because it decides below how the document is read. An
    // unlisted code, as on a sale without a document, leaves the type as the Nota had it.
    switch (v.inteiro("CODIGO_DOI")) {
    case 2: n.TIPOIDCONS = Nfce::TTipoDocumento::tdCPF; break;
    case 1: n.TIPOIDCONS = Nfce::TTipoDocumento::tdCNPJ; break;
    case 5: n.TIPOIDCONS = Nfce::TTipoDocumento::tdEstrangeiro; break;
    default: break;
    }
    // A consumer's CPF or CNPJ as typed, an alphanumeric CNPJ with its letters; a foreigner's
    // document by its digits, as before.
    QString doc;
    if (n.TIPOIDCONS == Nfce::TTipoDocumento::tdEstrangeiro) {
        doc = Untfuncoes::ApenasNumerosStr(v.campo("DEST_CPFCNPJ"));
    } else {
        const std::optional<QString> valido = Untfuncoes::DocumentoValidado(v.campo("DEST_CPFCNPJ"));
        if (!valido) {
            motivo = QStringLiteral("CPF/CNPJ do consumidor inválido: %1").arg(v.campo("DEST_CPFCNPJ"));
            return false;
        }
        doc = *valido;
    }
    // A consumer who gave no document leaves IDCONS untouched instead of writing an empty text
    // into it.
    if (!doc.isEmpty())
        n.IDCONS = doc;
    // In the test environment the fixed text replaces the name, even when the sale has no consumer
    // name.
    n.xNome = homologacao() ? kHomologacaoDest : doisCaracteres(RemoverCaracterEspecial(v.campo("DEST_NOME")));
    n.email = RemoverCaracterEspecial(v.campo("DEST_EMAIL"));
    // The customer's address, for the sale modes whose query gives it and a sale with a registered
    // customer; an item left empty there stays absent.
    if (!v.dtsNFCe->hasField(QStringLiteral("CLI_CODIGO_DEST")) || v.dtsNFCe->FieldByName(QStringLiteral("CLI_CODIGO_DEST")).isNull())
        return true;
    // The registered street is tried first. The query fills at most one of the two columns, so
    // this order also covers the stores that type the address.
    QString rua = v.campo("LGR_LOGRADOURO");
    if (rua.isEmpty())
        rua = v.campo("CLI_ENDERECO");
    // A one-character street is doubled, "A" to "AA", and a longer one is cut to 60. The cut comes
    // after the cleaning, so it counts the characters that really go into the document.
    if (!rua.isEmpty())
        n.xLgr = rua.size() == 1 ? RemoverCaracterEspecial(rua + rua) : RemoverCaracterEspecial(rua).left(60);
    // Writes only when something is left after the cleaning: a field holding just "-" counts as
    // empty and the item stays absent.
    const auto texto = [&](const char *coluna, QString &item) {
        const QString t = RemoverCaracterEspecial(v.campo(coluna));
        if (!t.isEmpty())
            item = t;
    };
    // The query turns a missing number into 0, so 0 means "no number" and is not written.
    if (v.inteiro("NUMEROCLI") > 0)
        n.nro = QString::number(v.inteiro("NUMEROCLI"));
    texto("COMPLEMENTOCLI", n.xCpl);
    texto("MUNICIPIOCLI", n.xMun);
    texto("ESTADOCLI", n.UF);
    texto("INSCMUNICIPALCLI", n.IM);
    texto("PAISCLI", n.xPais);
    const QString bairro = RemoverCaracterEspecial(v.campo("BAIRROCLI"));
    if (!bairro.isEmpty())
        n.xBairro = doisCaracteres(bairro);
    // Keeps the digits only, so "55-0100" gives 550100. The limit of 18 digits keeps the
    // conversion inside 64 bits; a longer run would overflow, convert to 0 and be dropped as
    // absent.
    const auto numero = [&](const char *coluna, double &item) {
        const qint64 valor = Untfuncoes::ApenasNumerosStr(v.campo(coluna)).left(18).toLongLong();
        if (valor > 0)
            item = double(valor);
    };
    numero("CMUNICIPIOCLI", n.cMun);
    numero("CPAISCLI", n.cPais);
    numero("FONECLI", n.fone);
    // Kept as text, so a leading zero survives: "01000-000" gives "01000000".
    const QString cep = v.campo("CEPCLI").remove(QLatin1Char('-'));
    if (!cep.isEmpty())
        n.CEP = cep;
    return true;
}

// Adds one product to the Nota for each item that has fiscal data, in launch order. False means
// only that the query failed; a sale without such items returns true and adds nothing.
bool TGerarNotaNFCE::gerarProd(int iNumControle, const QDate &dDataVenda, Nfce::TNotaFiscal &Nota)
{
    log(QStringLiteral("SQL - Gerando dados dos Produtos"));
    DataSetPtr itens;
    // The fiscal row N drives the query, and the joins are all INNER: an item missing from either
    // product table does not come. Bar code and NCM are read from RCADPRODUTO, description, unit
    // and CEST from CADPRODUTO.
    if (MDDatabase(m_md).Consultar(
            QStringLiteral("SELECT N.*, I.PRO_CODIGO, R.PRO_CODBARRA, P.PRO_DESCRICAO, R.PRO_NCM, P.PRO_UNIDADE, I.VIT_QTDE, "
                           "I.VIT_VLRUNIT, I.VIT_SUBTOTAL, P.PRO_CEST FROM VENDAITEMNFE N "
                           "INNER JOIN VENDAITEM I ON I.LOJ_CODIGO = N.LOJ_CODIGO AND I.VIT_NUMLANCTO = N.VIT_NUMLANCTO "
                           "AND I.CAI_DATA = N.CAI_DATA AND I.VEN_CONTROLE = N.VEN_CONTROLE "
                           "INNER JOIN CADPRODUTO P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO "
                           "INNER JOIN RCADPRODUTO R ON R.LOJ_CODIGO = I.LOJ_CODIGO AND R.PRO_CODIGO = I.PRO_CODIGO "
                           "WHERE N.LOJ_CODIGO = :L AND N.CAI_DATA = :D AND N.VEN_CONTROLE = :V ORDER BY N.VIT_NUMLANCTO"),
            itens, TMDDatabase::ibtAuxiliar, {{"L", MDIdentity(m_md).iLOJ_CODIGO}, {"D", dDataVenda}, {"V", iNumControle}})
        != TMDDatabase::rsOk)
        return false;
    const bool homolog = homologacao();
    const bool nfe = MDSettings(m_md).LerConfiguracao(QStringLiteral("CFG_NFCEENVIARCODBARRACAMPOINTERNO")) == QLatin1String("S");
    const int tipo = MDIdentity(m_md).iPDV_TIPOEMISSAOQFX;
    const int crt = int(m_venda->inteiro("LOJ_CRT"));
    // Only the first item takes the test environment's text; the following ones keep their own
    // descriptions.
    bool primeiro = true;
    for (itens->First(); !itens->Eof(); itens->Next()) {
        // These readers always look at the row the loop is on, so they must not be kept beyond the
        // iteration.
        auto texto = [&](const char *c) { return itens->FieldByName(QLatin1String(c)).asString().trimmed(); };
        auto valor = [&](const char *c) { return itens->FieldByName(QLatin1String(c)).asCurrency(); };
        auto inteiro = [&](const char *c) { return int(itens->FieldByName(QLatin1String(c)).asInteger()); };
        log(QStringLiteral("Gerando Produtos"));
        Nfce::TProdutos &p = Nota.NovoProduto();
        p.xProd = homolog && primeiro ? kHomologacaoItem : RemoverCaracterEspecial(texto("PRO_DESCRICAO"));
        primeiro = false;
        p.nItem = inteiro("VIT_NUMLANCTO");
        const QString barra = texto("PRO_CODBARRA");
        // With the setting on, a bar code shorter than 13 characters is sent as the product's own
        // code: "789" goes to cProd and cEAN gets the null text. A code of 13 or more, or an empty
        // one, takes the other path, with PRO_CODIGO as the product's code.
        if (nfe && !barra.isEmpty() && barra.size() < 13) {
            p.cProd = RemoverCaracterEspecial(barra);
            p.cEAN = Nfce::textoNulo();
        } else {
            p.cProd = RemoverCaracterEspecial(texto("PRO_CODIGO"));
            p.cEAN = RemoverCaracterEspecial(barra);
        }
        p.NCM = Untfuncoes::ApenasNumerosStr(texto("PRO_NCM"));
        p.CFOP = inteiro("CFO_CODIGO");
        p.uCom = texto("PRO_UNIDADE");
        p.qCom = valor("VIT_QTDE");
        p.vUnCom = valor("VIT_VLRUNIT");
        p.vProd = valor("VIT_SUBTOTAL");
        p.vDesc = valor("VIN_VLRDESCTO");
        p.vOutro = valor("VIN_VLROUTRASDESPESAS");
        const QString cest = texto("PRO_CEST");
        // "0" counts as not registered. The padding restores leading zeros lost in the
        // registration: "100100" becomes "0100100", seven digits.
        if (!cest.isEmpty() && cest != QLatin1String("0")) {
            const QString sete = cest.rightJustified(7, QLatin1Char('0'));
            if (tipo == emNFC)
                p.CEST = sete;
            else if (tipo == emSAT) {
                // For SAT the code travels as an observation on the item, as a label and a value,
                // instead of in the CEST field used for NFC.
                Nfce::TObsFiscoDetList &obs = p.NovaObsFisco();
                obs.xCampoDet = QStringLiteral("Cod. CEST");
                obs.xTextoDet = sete;
            }
        }
        // Starts at zero, so a calculation that fails adds nothing when gerarTotais sums the
        // items.
        Currency tributo;
        (void)TributosAproximados::CalcularTributosProduto(m_md, iNumControle, dDataVenda, p.nItem, QStringLiteral("A"), Currency(),
                                                           valor("VIT_SUBTOTAL"), tributo); // false leaves 0: no approximate tax shown
        p.vTotTrib = tributo;
        p.indRegra = QStringLiteral("T");

        log(QStringLiteral("Gerando Impostos"));
        (void)p.CST_PIS.atribuir(texto("PIS_CST")); // a blank situation stays blank
        (void)p.CST_COF.atribuir(texto("COF_CST"));
        // PIS and COFINS are copied in both forms, by percentage and by quantity, without choosing
        // between them here.
        p.vBC_PIS = valor("VIN_BCPIS");
        p.vBC_COF = valor("VIN_BCCOFINS");
        p.pPIS = valor("VIN_ALIQPISPERC");
        p.pCOFINS = valor("VIN_ALIQCOFINSPERC");
        p.vPIS = valor("VIN_VLRPIS");
        p.vCOFINS = valor("VIN_VLRCOFINS");
        p.qBCProd_PIS = valor("VIN_QTDEBCPIS");
        p.qBCProd_COF = valor("VIN_QTDEBCCOFINS");
        p.vAliqProd_PIS = valor("VIN_ALIQPISVALOR");
        p.vAliqProd_COF = valor("VIN_ALIQCOFINSVALOR");
        p.orig = inteiro("OCS_CODIGO");
        auto codigo = [&](const QString &c) { (void)p.CST_CSOSN.atribuir(c); };
        // The store's tax regime decides which code the item carries: CST with its ICMS values for
        // the normal regime, CSOSN when LOJ_CRT is 1 (Simples Nacional). The two branches read
        // different columns.
        if (crt != 1) {
            // The ICMS of a taxed item: base, rate and value, with its modality and base reduction where the code has them.
            auto tributado = [&](bool modalidade, bool reducao) {
                if (modalidade)
                    p.modBC = inteiro("CMI_CODIGO");
                if (reducao)
                    p.pRedBC = valor("VIN_ALIQICMSREDBC");
                p.vBC = valor("VIN_BCICMS");
                p.pICMS = valor("VIN_ALIQICMS");
                p.vICMS = valor("VIN_VLRICMS");
            };
            const int cst = inteiro("ICM_CST");
            static const QList<int> conhecidos{0, 10, 20, 30, 40, 41, 50, 51, 60, 70, 90};
            // A code outside the list is not assigned, so the situation stays blank instead of
            // carrying a value the document does not know.
            if (conhecidos.contains(cst))
                codigo(QString::number(cst));
            // Each situation fills only its own group of values: 0 and 51 send modality, base,
            // rate and value; 20 adds the base reduction; 90 sends the reduction without the
            // modality.
            switch (cst) {
            case 0:
            case 51: tributado(true, false); break;
            case 20: tributado(true, true); break;
            case 90: tributado(false, true); break;
            case 40:
            case 41:
            case 50:
                // -1 marks an exemption without a registered reason, which keeps it apart from a
                // reason stored as 0.
                p.motDesICMS = itens->FieldByName(QStringLiteral("MDI_CODIGO")).isNull() ? -1 : inteiro("MDI_CODIGO");
                p.vICMS = valor("VIN_VLRICMS");
                break;
            case 60:
                // Situation 60 is tax already withheld earlier in the chain, so it carries the
                // withheld base and value and no rate of its own.
                p.modBC = inteiro("CMI_CODIGO");
                p.vBCSTRet = valor("VIN_BCICMSSTRET");
                p.vICMSSTRet = valor("VIN_VLRICMSSTRET");
                break;
            default: break;
            }
        } else {
            const int cso = inteiro("CSO_CODIGO");
            static const QList<int> conhecidos{101, 102, 103, 201, 202, 203, 300, 400, 500, 900};
            if (conhecidos.contains(cso))
                codigo(QString::number(cso));
            // The tax substitution values go into the same fields that the other branch uses for
            // the item's own ICMS; here their columns are the ones ending in ST.
            if (cso == 201 || cso == 202) {
                p.modBC = inteiro("CMS_CODIGO");
                p.pRedBC = valor("VIN_ALIQICMSREDBCST");
                p.vBC = valor("VIN_BCICMSST");
                p.vICMS = valor("VIN_VLRICMSST");
            }
            // The tests are separate because 201 belongs to two groups: it gets the substitution
            // values above and the credit here. 101 gets only the credit, 202 only the
            // substitution, and 102 neither.
            if (cso == 101 || cso == 201) {
                p.pCredSN = valor("VIN_ALIQSIMPLES");
                p.vCredICMSSN = valor("VIN_VLRICMSSIMPLES");
            }
            if (cso == 500) {
                p.vBCSTRet = valor("VIN_BCICMSSTRET");
                p.vICMSSTRet = valor("VIN_VLRICMSSTRET");
            }
        }
        log(QStringLiteral("Produto Adicionado"));
    }
    return true;
}

// Fills the invoice's totals, mostly from the values stored with the sale. It must run after
// gerarProd, whose items it adds up, and before gerarPagto, which needs vNF to find the change.
void TGerarNotaNFCE::gerarTotais(int iNumControle, const QDate &dDataVenda, Nfce::TNotaFiscal &Nota)
{
    const Venda &v = *m_venda;
    Nfce::TNota &n = Nota.Nota();
    // The approximate tax is summed from the items already in the Nota, so the total matches what
    // they show: items with 1.10 and 2.25 give 3.35.
    Currency tributos;
    for (int i = 0; i < Nota.ProdutosCount(); ++i)
        tributos += Nota.ObterProduto(i)->vTotTrib;
    n.vTotTrib = tributos;
    n.vBC = v.valor("VNE_TOTBCICMS");
    n.vICMS = v.valor("VNE_TOTICMS");
    n.vProd = v.valor("VEN_VLRBRUTO");
    // The discount is worked out from the gross value and the final total rather than taken from
    // the sale's own discount column.
    n.vDesc = Nfce::TQfxNFCe::GerarDescontoAcrescimo(v.valor("VEN_VLRBRUTO"), v.valor("VEN_VLRTOTAL"), QStringLiteral("D"));
    n.vIPI = v.valor("VNE_TOTIPI");
    n.vPIS = v.valor("VNE_TOTPIS");
    n.vCOFINS = v.valor("VNE_TOTCOFINS");
    n.vOutro = v.valor("VNE_OUTRASDESPESAS");
    n.vNF = v.valor("VEN_VLRTOTAL");
    n.vICMSDeson = v.valor("VNE_VLRICMSDESON");
    log(QStringLiteral("Totais -> vProd = ") + n.vProd.valor().toString(2) + QStringLiteral("   vDesc = ") + n.vDesc.valor().toString(2)
        + QStringLiteral("   vOutro = ") + n.vOutro.valor().toString(2) + QStringLiteral("   vNF = ") + n.vNF.valor().toString(2));
    // Needed only as an output of the call; what is kept is the message.
    Currency tributoVenda;
    QString mensagem;
    (void)TributosAproximados::CalcularTributosVendaItem(m_md, MDIdentity(m_md).iLOJ_CODIGO, dDataVenda, iNumControle,
                                                         QStringLiteral("A"), Currency(), n.vProd, tributoVenda,
                                                         mensagem); // false leaves no text: none is shown
    // Shared with the rest of the program through TMDIdentity. It is assigned even when empty, so
    // the text of an earlier sale does not remain for this one.
    MDIdentity(m_md).sMsgTributos = mensagem;
}

// Turns the sale's payments into the document's. With a total of 90, a tip of 5 and 100 in cash,
// the payment goes as 95 and the change as 5. False means that one of the two main payment queries
// failed.
bool TGerarNotaNFCE::gerarPagto(int iNumControle, const QDate &dDataVenda, Nfce::TNotaFiscal &Nota)
{
    const Venda &v = *m_venda;
    TMDDatabase &db = MDDatabase(m_md);
    const int loja = MDIdentity(m_md).iLOJ_CODIGO;
    const SqlParams p{{"L", loja}, {"D", dDataVenda}, {"V", iNumControle}};
    // What the customer handed over that the document does not take as a payment: the tip and the
    // credit voucher issued. The change stays in the payment that brought it (the amount handed
    // over is the payment) and the document carries it as its change, the difference to the total.
    Currency resto = v.valor("VEN_GORJETA") + v.valor("VEN_VLRCVALE");
    log(QStringLiteral("SQL - Gerando dados de Pagamento"));

    // One payment before the deductions, whichever of the three sources it came from. integrado is
    // 1 for a card payment made through TEF and 2 otherwise.
    struct Linha
    {
        int fnf = 0;
        Currency valor;
        int integrado = 2;
        QString cnpj, autorizacao;
        int bandeira = 0;
    };
    std::vector<Linha> linhas;
    DataSetPtr ds;
    // A TEF row numbered 0 serves any payment of the sale, the others only the payment with their
    // number. An NSU that is present and not empty is what marks the payment as integrated. The
    // administrator comes from the TEF row and, without one there, from the payment method.
    if (db.Consultar(QStringLiteral("SELECT F.FNF_CODIGO, COALESCE(VF.VFI_VALOR, 0) AS VFI_VALOR, VF.VFI_NUMFINA, "
                                    "CASE WHEN T.VFT_NSU IS NOT NULL AND T.VFT_NSU <> '' THEN 1 ELSE 2 END AS TEF_INTEGRADO, "
                                    "A.ADM_CPFCNPJ AS TEF_CNPJ, F.BND_CODIGO AS TEF_BANDEIRA, T.VFT_AUTORIZACAO AS TEF_AUTORIZACAO "
                                    "FROM VENDAFINAL VF INNER JOIN CADFINALIZADOR F ON F.LOJ_CODIGO = VF.LOJ_CODIGO AND F.FIN_CODIGO = VF.FIN_CODIGO "
                                    "INNER JOIN CADFINALIZADORNFCE FN ON FN.LOJ_CODIGO = F.LOJ_CODIGO AND FN.FNF_CODIGO = F.FNF_CODIGO "
                                    "LEFT JOIN VENDAFINALTEF T ON T.LOJ_CODIGO = VF.LOJ_CODIGO AND T.CAI_DATA = VF.CAI_DATA "
                                    "AND T.VEN_CONTROLE = VF.VEN_CONTROLE AND T.VFI_NUMFINA IN (VF.VFI_NUMFINA, 0) "
                                    "LEFT JOIN CADADMINISTRADORA A ON A.LOJ_CODIGO = VF.LOJ_CODIGO AND A.ADM_CODIGO = COALESCE(T.ADM_CODIGO, F.ADM_CODIGO) "
                                    "WHERE VF.LOJ_CODIGO = :L AND VF.CAI_DATA = :D AND VF.VEN_CONTROLE = :V"),
                     ds, TMDDatabase::ibtAuxiliar, p)
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next())
        linhas.push_back({int(ds->FieldByName(QStringLiteral("FNF_CODIGO")).asInteger()),
                          ds->FieldByName(QStringLiteral("VFI_VALOR")).asCurrency(),
                          int(ds->FieldByName(QStringLiteral("TEF_INTEGRADO")).asInteger()),
                          ds->FieldByName(QStringLiteral("TEF_CNPJ")).asString(),
                          ds->FieldByName(QStringLiteral("TEF_AUTORIZACAO")).asString(),
                          int(ds->FieldByName(QStringLiteral("TEF_BANDEIRA")).asInteger())});
    DataSetPtr cr;
    // Credit sales have no TEF data, so their lines always go as not integrated and without an
    // authorization.
    if (db.Consultar(QStringLiteral("SELECT F.FNF_CODIGO, COALESCE(C.VCR_VALOR, 0) AS VCR_VALOR, A.ADM_CPFCNPJ, F.BND_CODIGO "
                                    "FROM VENDACREDITO C INNER JOIN CADFINALIZADOR F ON F.LOJ_CODIGO = C.LOJ_CODIGO AND F.FIN_CODIGO = C.FIN_CODIGO "
                                    "INNER JOIN CADFINALIZADORNFCE FN ON FN.LOJ_CODIGO = F.LOJ_CODIGO AND FN.FNF_CODIGO = F.FNF_CODIGO "
                                    "LEFT JOIN CADADMINISTRADORA A ON A.LOJ_CODIGO = C.LOJ_CODIGO AND A.ADM_CODIGO = F.ADM_CODIGO "
                                    "WHERE C.LOJ_CODIGO = :L AND C.CAI_DATA = :D AND C.VEN_CONTROLE = :V"),
                     cr, TMDDatabase::ibtAuxiliar, p)
        != TMDDatabase::rsOk)
        return false;
    for (cr->First(); !cr->Eof(); cr->Next())
        linhas.push_back({int(cr->FieldByName(QStringLiteral("FNF_CODIGO")).asInteger()), cr->FieldByName(QStringLiteral("VCR_VALOR")).asCurrency(),
                          2, cr->FieldByName(QStringLiteral("ADM_CPFCNPJ")).asString(), QString(),
                          int(cr->FieldByName(QStringLiteral("BND_CODIGO")).asInteger())});
    // A transfer to the customer's account has no payment row of its own, so the payment code is
    // looked up through the method named in the settings. When the lookup finds nothing, no line
    // is added and the invoice goes on.
    if (v.valor("VEN_VLRTRANSFCTACL") > Currency()) {
        DataSetPtr conta;
        if (db.Consultar(QStringLiteral("SELECT FNF_CODIGO FROM CADFINALIZADOR WHERE LOJ_CODIGO = :L AND FIN_CODIGO = :F"), conta,
                         TMDDatabase::ibtAuxiliar,
                         {{"L", loja}, {"F", int(MDSettings(m_md).LerConfiguracaoInt(QStringLiteral("CFG_FINACTACLIENTE")))}})
                == TMDDatabase::rsOk
            && !conta->IsEmpty())
            linhas.push_back({int(conta->FieldByName(QStringLiteral("FNF_CODIGO")).asInteger()), v.valor("VEN_VLRTOTAL"), 2, QString(),
                              QString(), 0});
    }
    // The order decides which payments absorb the deduction below: the lowest code first and,
    // within a code, the smallest amount. Equal lines keep the order in which they were read.
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha &a, const Linha &b) {
        return a.fnf != b.fnf ? a.fnf < b.fnf : a.valor < b.valor;
    });

    const int tipo = MDIdentity(m_md).iPDV_TIPOEMISSAOQFX;
    const bool sat = tipo == emSAT || tipo == emNFC_SAT || tipo == emSAT_NFC;
    // The comparison uses the cash register's current date, not the date of the sale received as a
    // parameter.
    const bool cartaoObrigatorio = MDIdentity(m_md).dCAI_DATA >= RegrasNFCe::DataObrigatoriedade(m_md);
    for (const Linha &l : linhas) {
        // A payment that fits whole in the deduction disappears from the document. With 12 to
        // deduct, a first payment of 10 is dropped and leaves 2, and the next one, of 50, goes as
        // 48. Testing with "<=" also keeps payments of zero out.
        if (l.valor <= resto) {
            resto -= l.valor;
            continue;
        }
        log(QStringLiteral("Gerando Forma de Pagto"));
        Nfce::TFormaPagtos &f = Nota.NovaFormaPagto();
        Nfce::TTipoPagamento kind = Nfce::TTipoPagamento::tpOutros;
        // The result is checked because the table's code is free data; the substitute keeps the
        // payment's amount in the document.
        if (!Nfce::IntToTipoPagamento(l.fnf, kind))
            kind = Nfce::TTipoPagamento::tpOutros; // a code outside the list goes as "other"
        f.tPag = kind;
        f.vPag = l.valor - resto;
        if (sat)
            f.cAdmC = homologacao() ? 1 : 999;
        static const QList<int> cartoes{3, 4, 10, 11, 12, 13};
        // The card group is filled only from the mandatory date on and for the listed codes. The
        // test uses the stored code, not the converted type.
        if (cartaoObrigatorio && cartoes.contains(l.fnf)) {
            Nfce::TPagtoCartao &c = f.PagtoCartao();
            c.tpIntegra = l.integrado;
            c.CNPJ = Untfuncoes::DocumentoArquivo(l.cnpj);
            c.tBand = l.bandeira;
            // Only an integrated payment has an authorization to show; the others send "0".
            c.cAut = l.integrado == 1 ? l.autorizacao.trimmed() : QStringLiteral("0");
        }
        log(QStringLiteral("Adicionado Forma de Pagto"));
        // The deduction was spent on this payment, so the following ones go with their full
        // amounts.
        resto = Currency();
    }
    // Summed from the payments as written to the document, already without the tip and the
    // voucher, so that neither is counted as change.
    Currency pago;
    for (int i = 0; i < Nota.FormaPagtosCount(); ++i)
        pago += Nota.ObterFormaPagto(i)->vPag.valor();
    const Currency total = Nota.Nota().vNF.valor();
    // Never negative: payments that only reach the total, or fall short of it, give a change of
    // zero.
    Nota.Nota().vTroco = pago > total ? pago - total : Currency();
    return true;
}

// Builds the whole document into the Nota received. On false the user has already been warned and
// the Nota may hold the parts filled before the failure, so it must not be used.
bool TGerarNotaNFCE::GerarNFCe(int iNumControle, const QDate &dDataVenda, Nfce::TNotaFiscal &Nota, bool pb_VendNFCE)
{
    log(QStringLiteral("GerarNFCe()  iNumControle = ") + QString::number(iNumControle) + QStringLiteral("  dDataVenda = ")
        + dDataVenda.toString(QStringLiteral("dd/MM/yyyy")));
    ub_VendNFCE = pb_VendNFCE;
    // The single way out for errors: it warns, logs the reason, drops the sale's data and returns
    // false, so that each step can simply return its result.
    auto falhar = [&](const QString &motivo) {
        Avisos::aviso(motivo);
        log(QStringLiteral("Erro na Geração = ") + motivo);
        m_venda.reset();
        return false;
    };
    log(QStringLiteral("SQL - Gerando dados da Nota"));
    // The steps below dereference m_venda without testing it, so the sale must be read before any
    // of them.
    if (!lerVenda(iNumControle, dDataVenda))
        return falhar(QStringLiteral("Não foi possível ler a venda da nota."));
    // A sale without its invoice rows has no document to build (they are written first).
    if (m_venda->dtsNFCe->IsEmpty())
        return falhar(QStringLiteral("A venda %1 não tem os dados da nota.").arg(iNumControle));
    log(QStringLiteral("Configurando Parâmetros da Nota"));
    // Runs before the sale's data goes in and sets the environment and version in the same Nota.
    configurar(Nota);
    log(QStringLiteral("Gerando Cabeçalho"));
    gerarIde(iNumControle, dDataVenda, Nota);
    log(QStringLiteral("Gerando Emitente"));
    QString motivo;
    if (!gerarEmit(Nota, motivo))
        return falhar(motivo);
    log(QStringLiteral("Gerando Destinatario"));
    if (!gerarDest(Nota, motivo))
        return falhar(motivo);
    log(QStringLiteral("Gerando Produtos[]"));
    if (!gerarProd(iNumControle, dDataVenda, Nota))
        return falhar(QStringLiteral("Não foi possível ler os produtos da nota."));
    log(QStringLiteral("Gerando Total da Nota"));
    gerarTotais(iNumControle, dDataVenda, Nota);
    log(QStringLiteral("Gerando Formas de Pagto[]"));
    if (!gerarPagto(iNumControle, dDataVenda, Nota))
        return falhar(QStringLiteral("Não foi possível ler os pagamentos da nota."));
    log(QStringLiteral("Gerando Outros Dados"));
    // A reference into m_venda, valid only until the reset near the end; everything still needed
    // from the sale is copied out before that.
    const Venda &v = *m_venda;
    fVlrPago = v.valor("VEN_VLRPAGO");
    ChaveNFCe = v.dtsNFCe->FieldByName(QStringLiteral("VNE_CHAVENFE")).asString().trimmed();
    ProtocoloNFCe = v.dtsNFCe->FieldByName(QStringLiteral("VNE_PROTOCOLO")).asString().trimmed();
    // The key takes the year and month of the stored emission date; a sale without a valid one
    // uses today's.
    const QDate emissao = v.dtsNFCe->FieldByName(QStringLiteral("VNE_DATAEMISSAO")).asDate();
    // Gathers the parts of the access key without composing it here. Issuer, series, number and
    // emission type come from the Nota, so the key cannot differ from the document. The control
    // number is reduced to its last eight digits: 123456789 gives 23456789.
    CamposChave = Nfce::CamposChaveAcesso{
        .cUF = CodigoUF(v.campo("LOJ_UF")),
        .ano = emissao.isValid() ? emissao.year() : QDate::currentDate().year(),
        .mes = emissao.isValid() ? emissao.month() : QDate::currentDate().month(),
        .CNPJ = Nota.Nota().CNPJ,
        .modelo = pb_VendNFCE ? 65 : 59,
        .serie = Nota.Nota().serie,
        .nNF = Nota.Nota().nNF,
        .tpEmis = Nota.Nota().tpEmis == Nfce::TTipoEmissao::teContingenciaOffline ? 9 : 1,
        .cNF = iNumControle % 100000000,
    };
    // The sale's data is released on success too, so nothing of it is left for the next invoice.
    m_venda.reset();
    log(QStringLiteral("Gerado com Sucesso"));
    return true;
}
