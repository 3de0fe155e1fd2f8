/*
 * Loads the store's settings from the database into the shared TMDIdentity: store record, fiscal
 * printer, card payment, customer display and identification documents. Loyalty programmes, their
 * options and the display driver list stay in datasets of this object. The loaders read by the
 * identity's own keys (iLojaPadrao, iPDV_CODIGO, iPDV_DISPROTOCOLO), so those must be set before
 * the calls. A false return means a query failed or, for the store record, that the row is
 * missing.
 */
#include "core/store/TMDStore.h"

#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/store/CodigosSite.h"
#include "core/store/TabelaExiste.h"

#include <algorithm>

TMDStore::TMDStore(TMDDatabase &db, TMDIdentity &id) : m_db(db), m_id(id) {}

TMDStore::~TMDStore() = default;

bool TMDStore::CarregarLoja()
{
    // The identity is written only once the row has been found, so a failure leaves the previous
    // store's data whole. The key is iLojaPadrao, not the iLOJ_CODIGO that the store lists may
    // change.
    DataSetPtr ds;
    if (m_db.Consultar(QStringLiteral("SELECT * FROM CADLOJA WHERE LOJ_CODIGO = :LOJ_CODIGO"), ds,
                       TMDDatabase::ibtAuxiliar, {{"LOJ_CODIGO", m_id.iLojaPadrao}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    auto t = [&](const char *c) { return ds->FieldByName(QLatin1String(c)).asString().trimmed(); };
    auto i = [&](const char *c) { return int(ds->FieldByName(QLatin1String(c)).asInteger()); };
    TMDIdentity &d = m_id;
    d.sLOJ_FANTASIA = t("LOJ_FANTASIA");
    d.sLOJ_RAZAOSOCIAL = t("LOJ_RAZAOSOCIAL");
    // Taken as stored, without the trimming that the texts around it get.
    d.sLOJ_CNPJ = ds->FieldByName(QStringLiteral("LOJ_CNPJ")).asString();
    d.sLOJ_ENDERECO = t("LOJ_ENDERECO");
    d.sLOJ_COMPL = t("LOJ_COMPL");
    d.sLOJ_BAIRRO = t("LOJ_BAIRRO");
    d.sLOJ_CIDADE = t("LOJ_CIDADE");
    d.sLOJ_FONE = t("LOJ_FONE");
    d.sLOJ_UF = t("LOJ_UF");
    d.sLOJ_IE = t("LOJ_IE");
    d.sLOJ_IM = t("LOJ_IM");
    d.sLOJ_IDENTPJEX = t("LOJ_IDENTPJEX");
    d.sLOJ_IDENTPJEXLEGENDA = t("LOJ_IDENTPJEXLEGENDA");
    d.iLOJ_NRESTABELECIMENTO = i("LOJ_NRESTABELECIMENTO");
    d.sLOJ_NRESTABLEGENDA = t("LOJ_NRESTABLEGENDA");
    d.iLOJ_CRT = i("LOJ_CRT");
    d.iLOJ_PARTIMBNUMERO = i("LOJ_PARTIMBNUMERO");
    d.dtLOJ_PARTIMBDATAINI = ds->FieldByName(QStringLiteral("LOJ_PARTIMBDATAINI")).asDate();
    d.dtLOJ_PARTIMBDATAFIM = ds->FieldByName(QStringLiteral("LOJ_PARTIMBDATAFIM")).asDate();
    d.iLOJ_ANGFATNUMATUAL = i("LOJ_ANGFATNUMATUAL");
    d.iLOJ_MOEDACUPOM = i("LOJ_MOEDACUPOM");
    d.iLOJ_CALLCODIGO = i("LOJ_CALLCODIGO");
    d.sLOJ_EMPCALLCODIGO = t("LOJ_EMPCALLCODIGO");
    // Derived, not stored: any positive call-centre code turns it on, while null or 0 leaves it
    // off.
    d.gb_CallCent = d.iLOJ_CALLCODIGO > 0;
    DefinirCodigosSite(d, t("LOJ_CODFRSITE"), t("LOJ_CODLJSITE"));
    d.gi_CodiServ = i("SER_CODIGO");
    return true;
}

bool TMDStore::CarregarECF()
{
    DataSetPtr ds;
    // A terminal may have several printers on record. The one with the latest ECF_DATAINSTSB is
    // taken, rows without that date come last, and the serial number settles ties so that the
    // choice is stable.
    if (m_db.Consultar(QStringLiteral("SELECT FIRST 1 ECF_ECF, ECF_CNPJ, ECF_IE, ECF_DATAMOVIMENTO FROM CADECF "
                                      "WHERE LOJ_CODIGO = :LOJ_CODIGO AND PDV_CODIGO = :PDV_CODIGO "
                                      "ORDER BY ECF_DATAINSTSB DESC NULLS LAST, ECF_NUMSERIE"),
                       ds, TMDDatabase::ibtAuxiliar,
                       {{"LOJ_CODIGO", m_id.iLojaPadrao}, {"PDV_CODIGO", m_id.iPDV_CODIGO}})
        != TMDDatabase::rsOk)
        return false;
    m_id.iNumeroECF = int(ds->FieldByName(QStringLiteral("ECF_ECF")).asInteger());
    m_id.sECF_CNPJ = ds->FieldByName(QStringLiteral("ECF_CNPJ")).asString().trimmed();
    m_id.sECF_IE = ds->FieldByName(QStringLiteral("ECF_IE")).asString().trimmed();
    const QDate mov = ds->FieldByName(QStringLiteral("ECF_DATAMOVIMENTO")).asDate();
    // The column holds a date only, so the movement starts at midnight; a missing date becomes a
    // null QDateTime, which callers can tell from a real one.
    m_id.dtDataMovimentoECF = mov.isValid() ? QDateTime(mov, QTime(0, 0)) : QDateTime();
    return true;
}

bool TMDStore::CarregarTEF()
{
    DataSetPtr ds;
    if (m_db.Consultar(QStringLiteral("SELECT * FROM TEFCONFIG WHERE LOJ_CODIGO = :LOJ_CODIGO"), ds,
                       TMDDatabase::ibtAuxiliar, {{"LOJ_CODIGO", m_id.iLojaPadrao}})
        != TMDDatabase::rsOk)
        return false;
    auto s = [&](const char *c) { return flagS(ds->FieldByName(QLatin1String(c))); };
    auto t = [&](const char *c) { return ds->FieldByName(QLatin1String(c)).asString().trimmed(); };
    // Folder paths get a closing slash so that a file name can be appended directly: "C:/TEF/REQ"
    // becomes "C:/TEF/REQ/", and one ending in either kind of slash stays. An empty path stays
    // empty, as a lone "/" would point to the root.
    auto pasta = [&](const char *c) {
        const QString p = t(c);
        return (p.isEmpty() || p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\'))) ? p : p + QLatin1Char('/');
    };
    TMDIdentity &d = m_id;
    // A store without a TEFCONFIG row is not an error: the method goes on and returns true. This
    // flag keeps the missing row from passing for integration type 0, so all three type marks
    // become "N" and bSistemaTEF false.
    const bool tem = !ds->IsEmpty();
    const int tipo = int(ds->FieldByName(QStringLiteral("TEF_TIPOINTEGRACAO")).asInteger());
    // 0 the file exchange with the card management program, 1 the dedicated library, 2 SiTef
    d.sTEF_GP = (tem && tipo == 0) ? QStringLiteral("S") : QStringLiteral("N");
    d.sTEF_DTEF = (tem && tipo == 1) ? QStringLiteral("S") : QStringLiteral("N");
    d.sTEF_SITEF = (tem && tipo == 2) ? QStringLiteral("S") : QStringLiteral("N");
    d.bSistemaTEF = tem;
    d.bTEF_DEDICADO = s("TEF_DEDICADO");
    d.bTEF_CAPTURACPFPINPAD = s("TEF_CAPTURACPFPINPAD");
    d.bTEF_CAPTURACPFFIDELIDADEPINPAD = s("TEF_CAPTURACPFFIDELIDADEPINPAD");
    d.bTEF_CONFIRMTOTVENDAPINPAD = s("TEF_CONFIRMTOTVENDAPINPAD");
    d.bTEF_TRABCREDITO = s("TEF_TRABCREDITO");
    d.bTEF_TRABCREDITOPARC = s("TEF_TRABCREDITOPARC");
    d.bTEF_TRABDEBITO = s("TEF_TRABDEBITO");
    d.bTEF_TRABDEBITOPREDATADO = s("TEF_TRABDEBITOPREDATADO");
    d.bTEF_TRABVOUCHER = s("TEF_TRABVOUCHER");
    d.bTEF_TRABCARTAODIGITADO = s("TEF_TRABCARTAODIGITADO");
    d.bTEF_IMPAPENASVIACLIENTE = s("TEF_IMPAPENASVIACLIENTE");
    d.sTEF_REQ = pasta("TEF_REQ");
    d.sTEF_RESP = pasta("TEF_RESP");
    d.sTEF_TBREQ = pasta("TEF_TBREQ");
    d.sTEF_TBRESP = pasta("TEF_TBRESP");
    d.sTEF_HCREQ = pasta("TEF_HCREQ");
    d.sTEF_HCRESP = pasta("TEF_HCRESP");
    const int linhas = int(ds->FieldByName(QStringLiteral("TEF_QTDELINHAESPACAMENTO")).asInteger());
    // Zero, null and negative spacing fall back to 7 lines; a stored 3 stays 3.
    d.iTEF_QTDELINHAESPACAMENTO = linhas < 1 ? 7 : linhas;
    d.iTEF_NUMVIAS = int(ds->FieldByName(QStringLiteral("TEF_NUMVIAS")).asInteger());
    d.sTEF_DTEFCUPOM = t("TEF_DTEFCUPOM");
    d.sTEF_CODIGOLOJA = t("TEF_CODIGOLOJA");
    d.sTEF_ENDERECOSERVIDOR = t("TEF_ENDERECOSERVIDOR");
    return true;
}

bool TMDStore::ConfigurarDisplay()
{
    // Cleared before the first return, so that a terminal without a display, or one whose query
    // fails, does not keep the commands of an earlier configuration.
    m_id.bDISOPOS = false;
    m_id.sDIS_LIMPATEXTO.clear();
    m_id.sDIS_POSICIONALINHA1.clear();
    m_id.sDIS_POSICIONALINHA2.clear();
    if (m_id.iPDV_DISPROTOCOLO <= 0)
        return true;
    DataSetPtr ds;
    if (m_db.Consultar(QStringLiteral("SELECT DIS_LIMPARTEXTO, DIS_POSLINHA1, DIS_POSLINHA2, DIS_DRIVE FROM CADDISPLAY "
                                      "WHERE LOJ_CODIGO = :LOJ_CODIGO AND DIS_CODIGO = :DIS_CODIGO"),
                       ds, TMDDatabase::ibtAuxiliar,
                       {{"LOJ_CODIGO", m_id.iLojaPadrao}, {"DIS_CODIGO", m_id.iPDV_DISPROTOCOLO}})
        != TMDDatabase::rsOk)
        return false;
    // A protocol with no CADDISPLAY row counts as no display, not as a failure; the fields stay
    // cleared.
    if (ds->IsEmpty())
        return true;
    // Command texts are comma-separated, and a doubled comma would leave an empty element between
    // two codes: "27,,64" becomes "27,64".
    auto comando = [&](const char *c) {
        return ds->FieldByName(QLatin1String(c)).asString().trimmed().replace(QStringLiteral(",,"), QStringLiteral(","));
    };
    m_id.bDISOPOS = ds->FieldByName(QStringLiteral("DIS_DRIVE")).asInteger() == 1;
    // An OPOS display is driven through its own driver, so the three command texts stay empty and
    // only the port is opened: port 3 gives "COM3". Without the hook the flag is still set, but
    // nothing is opened.
    if (m_id.bDISOPOS) {
        if (aoAbrirDisplayOpos)
            aoAbrirDisplayOpos(QStringLiteral("COM%1").arg(m_id.iPDV_DISPORTA), 1000);
        return true;
    }
    // With no decoder registered, the command text is kept as it stands in the table.
    auto decodificar = [this](const QString &t) { return aoDecodificarComandoDisplay ? aoDecodificarComandoDisplay(t) : t; };
    m_id.sDIS_LIMPATEXTO = decodificar(comando("DIS_LIMPARTEXTO"));
    m_id.sDIS_POSICIONALINHA1 = decodificar(comando("DIS_POSLINHA1"));
    m_id.sDIS_POSICIONALINHA2 = decodificar(comando("DIS_POSLINHA2"));
    return true;
}

bool TMDStore::CarregarProgramaFidelidade()
{
    // This result is kept as a member because the loyalty checks walk it later to find a given
    // programme; the options are read apart, into a local dataset.
    if (m_db.Consultar(QStringLiteral("SELECT FID_CODIGO, FID_NOME FROM CADPROGRAMAFIDELIDADE "
                                      "WHERE LOJ_CODIGO = :LOJ_CODIGO AND FID_ATIVO = 'S' ORDER BY FID_CODIGO"),
                       cdsProgramaFidelidade, TMDDatabase::ibtAuxiliar, {{"LOJ_CODIGO", m_id.iLojaPadrao}})
        != TMDDatabase::rsOk)
        return false;
    DataSetPtr ds;
    // The join drops options whose programme is inactive. For the option's own CPF_ATIVO a null
    // counts as active, so only an explicit other value switches it off.
    if (m_db.Consultar(QStringLiteral("SELECT C.CPF_HABILITACAO, C.CPF_VALOR FROM CONFIGPROGRAMAFIDELIDADE C "
                                      "JOIN CADPROGRAMAFIDELIDADE P ON P.LOJ_CODIGO = C.LOJ_CODIGO AND P.FID_CODIGO = C.FID_CODIGO "
                                      "WHERE C.LOJ_CODIGO = :LOJ_CODIGO AND P.FID_ATIVO = 'S' "
                                      "AND COALESCE(C.CPF_ATIVO, 'S') = 'S' ORDER BY C.FID_CODIGO"),
                       ds, TMDDatabase::ibtAuxiliar, {{"LOJ_CODIGO", m_id.iLojaPadrao}})
        != TMDDatabase::rsOk)
        return false;
    std::vector<TConfiguracoes::Campo> campos;
    // Rows of all active programmes are merged into one field per option name. If programme 1 has
    // an option as "N" and programme 2 has it as "S", the result is "S"; in the opposite order the
    // later "N" is ignored.
    for (ds->First(); !ds->Eof(); ds->Next()) {
        // Trimmed and in capitals, so that spellings differing only in case or outer spaces merge
        // into one option.
        const QString nome = ds->FieldByName(QStringLiteral("CPF_HABILITACAO")).asString().trimmed().toUpper();
        const SqlValue v = ds->FieldByName(QStringLiteral("CPF_VALOR"));
        // An option set by any active programme counts.
        auto it = std::find_if(campos.begin(), campos.end(), [&](const auto &c) { return c.nome == nome; });
        // The first row creates the field even when its value is off, so the option exists by
        // name. The value and its original are set alike, here and below, so a freshly loaded
        // option does not look edited.
        if (it == campos.end())
            campos.push_back({nome, v, v});
        else if (flagS(v))
            it->valor = it->original = v;
    }
    // The options are replaced in one go after both queries have succeeded; until then the earlier
    // set stays in use.
    cdsCfgProgFidelidade.carregar(std::move(campos));
    return true;
}

bool TMDStore::OpcaoFidelidade(const QString &nome) const
{
    return flagS(cdsCfgProgFidelidade.FieldByName(nome));
}

bool TMDStore::CarregarConfigDocIdentificacao(const QString &paisCodigo)
{
    // Emptied first: a database without the table gives an empty list and true, not the documents
    // of a previous load.
    m_id.aDocIdentificacao.clear();
    // The table comes with the customers' part of the schema.
    if (!TabelaExiste(m_db, QStringLiteral("CADDOCIDENTIFICACAO")))
        return true;
    // Both flags are needed for the consumer invoice column; if either is off, the documents
    // marked for the DOI_CF column are loaded.
    const bool nfce = m_id.gb_NFCSAT && m_id.gb_PDVTrabNotaFiscCons;
    const QString marca = nfce ? QStringLiteral("DOI_NFCE") : QStringLiteral("DOI_CF");
    DataSetPtr ds;
    // A column name cannot be a bound parameter, so it is put into the text; it can only be one of
    // the two literals above. A null or blank DOI_ATIVO counts as active. A country code that is
    // not a number is bound as 0.
    if (m_db.Consultar(QStringLiteral("SELECT DOI_CODIGO, DOI_CODVALIDACAO, DOI_NOME, DOI_MASCARA FROM CADDOCIDENTIFICACAO "
                                      "WHERE PAI_CODIGO = :PAI AND COALESCE(DOI_ATIVO, 'S') IN ('S', '') AND %1 = 'S' "
                                      "ORDER BY DOI_PRIORIDADE").arg(marca),
                       ds, TMDDatabase::ibtAuxiliar, {{"PAI", paisCodigo.toInt()}})
        != TMDDatabase::rsOk)
        return false;
    // The list keeps the DOI_PRIORIDADE order of the query, so the first element is the one with
    // the lowest priority number.
    for (ds->First(); !ds->Eof(); ds->Next())
        m_id.aDocIdentificacao.push_back({int(ds->FieldByName(QStringLiteral("DOI_CODIGO")).asInteger()),
                                          int(ds->FieldByName(QStringLiteral("DOI_CODVALIDACAO")).asInteger()),
                                          ds->FieldByName(QStringLiteral("DOI_NOME")).asString().trimmed(),
                                          ds->FieldByName(QStringLiteral("DOI_MASCARA")).asString()});
    return true;
}

void TMDStore::DriversDisplay()
{
    std::vector<FieldDef> campos{{QStringLiteral("iVersion"), FieldType::Integer, 0, 0},
                                 {QStringLiteral("sVersion"), FieldType::String, 40, 0},
                                 {QStringLiteral("iDriver"), FieldType::Integer, 0, 0}};
    std::vector<DataSet::Row> linhas;
    // Direct serial communication heads the list whatever the hook answers, so there is at least
    // one driver to choose. iDriver is 0 here and 1 for the versions added below.
    linhas.push_back({SqlValue(0), SqlValue(QStringLiteral("Comunicação Serial Direta")), SqlValue(0)});
    QStringList versoes;
    if (aoListarVersoesDisplay && aoListarVersoesDisplay(versoes)) {
        for (const QString &v : versoes) {
            bool ok = false;
            // The first two characters are the version number and the text starts at the fourth:
            // "12-Modelo A" gives 12 and "Modelo A". An entry that does not start with a number is
            // left out. The text is cut at 40 characters, the size declared for sVersion.
            const int numero = v.left(2).toInt(&ok);
            if (!ok)
                continue;
            linhas.push_back({SqlValue(numero), SqlValue(v.mid(3).trimmed().left(40)), SqlValue(1)});
        }
    }
    // The dataset is built anew and replaces the old one, so a second call does not add the rows
    // twice.
    cdsDriverDisplay = std::make_unique<DataSet>(std::move(campos), std::move(linhas));
}
