#include "core/settings/TMDSettings.h"

#include "core/TMDIdentity.h"
#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "core/Untfuncoes_number.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/settings/Untmd.h"

TMDSettings::TMDSettings(TMDDatabase &db, TMDIdentity &id) : m_db(db), m_id(id) {}

TMDSettings::~TMDSettings() = default;

QString TMDSettings::LerConfiguracao(const QString &chave, const QString &padrao) const
{
    const QString v = cdsConfiguracoes.FieldByName(chave).asString();
    return v.trimmed().isEmpty() ? padrao : v;
}

qint64 TMDSettings::LerConfiguracaoInt(const QString &chave, qint64 padrao) const
{
    bool ok = false;
    const qint64 v = LerConfiguracao(chave).trimmed().toLongLong(&ok);
    return ok ? v : padrao;
}

Currency TMDSettings::LerConfiguracaoCurrency(const QString &chave, Currency padrao) const
{
    QString t = LerConfiguracao(chave).trimmed();
    if (t.isEmpty())
        return padrao;
    // Stored as typed: "1.234,56" or "1234.56".
    if (t.contains(QLatin1Char(',')))
        t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const Currency c = Currency::fromString(t, &ok);
    return ok ? c : padrao;
}

QString TMDSettings::LerConfiguracaoCifrada(const QString &chave, const QString &padrao) const
{
    const QString v = LerConfiguracao(chave).trimmed();
    if (v.isEmpty())
        return padrao;
    return Untfuncoes::Descriptografar(v, U_cipher::cipherKey(U_cipher::CipherKey::StringBasica));
}

bool TMDSettings::ConfiguracaoAtiva(const QString &chave) const
{
    return flagS(cdsConfiguracoes.FieldByName(chave));
}

bool TMDSettings::ConfiguracaoCifradaAtiva(const QString &chave) const
{
    const QString v = LerConfiguracao(chave).trimmed().toUpper();
    if (v.isEmpty())
        return false;
    const QString claro = LerConfiguracaoCifrada(chave).toUpper();
    return claro == QLatin1String("S") || (v == QLatin1String("S") && claro != QLatin1String("N"));
}

bool TMDSettings::CarregarConfigGeral()
{
    DataSetPtr ds;
    if (m_db.Consultar(QStringLiteral("SELECT CFG_HABILITACAO, CFG_VALOR FROM CONFIGGERAL "
                                      "WHERE LOJ_CODIGO = :LOJ_CODIGO ORDER BY CFG_HABILITACAO"),
                       ds, TMDDatabase::ibtAuxiliar, {{"LOJ_CODIGO", m_id.iLOJ_CODIGO}})
        != TMDDatabase::rsOk)
        return false;
    std::vector<TConfiguracoes::Campo> campos;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const QString nome = ds->FieldByName(QStringLiteral("CFG_HABILITACAO")).asString().trimmed();
        const SqlValue v = ds->FieldByName(QStringLiteral("CFG_VALOR"));
        campos.push_back({nome, v, v});
    }
    cdsConfiguracoes.carregar(std::move(campos));
    carregarFlagsConfiguracao();
    AtualizarVO();
    return true;
}

void TMDSettings::AtualizarVO()
{
    DataSetPtr ds;
    m_id.bCFGVO = m_db.Consultar(QStringLiteral("SELECT FIRST 1 1 AS EXISTE FROM CONFIGVENDAORIENTADA V "
                                                "JOIN CADGRUPOTOUCH G ON G.LOJ_CODIGO = V.LOJ_CODIGO AND G.GRT_CODIGO = V.GRT_CODIGO "
                                                "JOIN CADPRODUTO P ON P.LOJ_CODIGO = V.LOJ_CODIGO AND P.PRO_CODIGO = V.PRO_CODIGO "
                                                "WHERE V.LOJ_CODIGO = :LOJ AND G.GRT_ATIVO = 'S' AND P.PRO_ATIVO = 'S'"),
                                 ds, TMDDatabase::ibtAuxiliar, {{"LOJ", m_id.iLOJ_CODIGO}})
                      == TMDDatabase::rsOk
                  && !ds->Eof();
}

bool TMDSettings::SalvarConfigGeral()
{
    if (cdsConfiguracoes.emEdicao())
        cdsConfiguracoes.Post();
    const auto alterados = cdsConfiguracoes.alterados();
    if (alterados.empty())
        return true;
    const quint8 c = TMDDatabase::ibtAuxiliar;
    TransacaoEscopo tr(m_db, c);
    for (const auto &campo : alterados) {
        const SqlParams p{{"LOJ_CODIGO", m_id.iLOJ_CODIGO}, {"CHAVE", campo.nome},
                          {"VALOR", campo.valor.isNull() ? SqlValue() : SqlValue(campo.valor.asString())}};
        if (m_db.ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) "
                                            "VALUES (:LOJ_CODIGO, :CHAVE, :VALOR) MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                             0, c, p)
            != TMDDatabase::rsOk)
            return false; // rolled back by the scope
    }
    try {
        tr.confirmar();
    } catch (const FbError &e) {
        // Shown and logged here; the settings stay unsaved (rolled back by the scope) and the
        // screen keeps them for another try.
        (void)m_db.TratarErro(e, QStringLiteral("SalvarConfigGeral"), QString());
        return false;
    }
    cdsConfiguracoes.marcarGravado();
    carregarFlagsConfiguracao();
    return true;
}

void TMDSettings::carregarFlagsConfiguracao()
{
    bCFG_TRIBUTOSCF = ConfiguracaoAtiva(QStringLiteral("CFG_EXIBIRTRIBUTOSCF"));
    bCFG_GRUPOVOFUNCESPECIFICA = ConfiguracaoAtiva(QStringLiteral("CFG_GRUPOVOTRABFUNCESPECIFICA"));
    bCFG_SINCREGRADESCTO = ConfiguracaoAtiva(QStringLiteral("CFG_SINCALTREGRADESCTO"));
    bCFG_SINCALTPRECO = ConfiguracaoCifradaAtiva(QStringLiteral("CFG_SINCALTPRECO"));
    bCFG_DOTZABRIRAUTO = ConfiguracaoAtiva(QStringLiteral("CFG_DOTZABRIRAUTO"));
    bCFG_EXPCUPOMVENDA = ConfiguracaoAtiva(QStringLiteral("CFG_EXPCUPOMVENDA"));
    sCFG_EXPCUPOMVENDAPATH = LerConfiguracao(QStringLiteral("CFG_EXPCUPOMVENDAPATH"));
    gs_MomeImprCupoVendDeli = LerConfiguracao(QStringLiteral("CFG_MOMENTOIMPRESSAOCUPOMDELIVERY"));
    m_id.sECFTipoQtde = LerConfiguracaoInt(QStringLiteral("CFG_QTDECASASDEC")) > 0 ? QStringLiteral("F")
                                                                                   : QStringLiteral("I");
}

bool TMDSettings::CarregarConfigSistema()
{
    DataSetPtr ds;
    if (m_db.Consultar(QStringLiteral("SELECT P.*, M.ECF_CODIGO AS M_CODIGO, M.ECF_MODELO AS M_MODELO, "
                                      "M.ECF_DESCRICAOMODELO, M.ECF_TERMICA, M.ECF_MFD, M.ECF_ARREDONDAMENTO "
                                      "FROM CADPDV P LEFT JOIN CADECFMODELO M ON M.ECF_CODIGO = P.ECF_MODELO "
                                      "WHERE P.LOJ_CODIGO = :LOJ_CODIGO AND P.PDV_CODIGO = :PDV_CODIGO"),
                       ds, TMDDatabase::ibtAuxiliar,
                       {{"LOJ_CODIGO", m_id.iLojaPadrao}, {"PDV_CODIGO", m_id.iPDV_CODIGO}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    auto s = [&](const char *c) { return flagS(ds->FieldByName(QLatin1String(c))); };
    auto t = [&](const char *c) { return ds->FieldByName(QLatin1String(c)).asString().trimmed(); };
    auto i = [&](const char *c) { return int(ds->FieldByName(QLatin1String(c)).asInteger()); };
    TMDIdentity &d = m_id;

    d.sPDV_DESCRICAO = t("PDV_DESCRICAO");
    d.bPDV_VDBALCAO = s("PDV_VDBALCAO");
    d.bPDV_VDMESA = s("PDV_VDMESA");
    d.bPDV_VDCARTAO = s("PDV_VDCARTAO");
    d.bPDV_VDDELIVERY = s("PDV_VDDELIVERY");
    d.bPDV_VDMANUAL = s("PDV_VDMANUAL");
    d.bPDV_TOUCHVDBALCAO = s("PDV_TOUCHVDBALCAO");
    d.bPDV_TOUCHVDMESA = s("PDV_TOUCHVDMESA");
    d.bPDV_TOUCHVDCARTAO = s("PDV_TOUCHVDCARTAO");
    d.bPDV_TOUCHVDDELIVERY = s("PDV_TOUCHVDDELIVERY");
    d.bPDV_TOUCHVDMANUAL = s("PDV_TOUCHVDMANUAL");
    d.bPDV_TOUCHOPERACIONAL = s("PDV_TOUCHOPERACIONAL");
    d.bPDV_TOUCHSANGRIA = s("PDV_TOUCHSANGRIA");
    d.bPDV_TOUCHSUPRIMENTO = s("PDV_TOUCHSUPRIMENTO");
    d.bPDV_TOUCHLOGIN = s("PDV_TOUCHLOGIN");
    d.bPDV_TEF = s("PDV_TEF");
    d.bPDV_TEFPADRAO = s("PDV_TEFPADRAO");
    d.bPDV_TEFTECBAN = s("PDV_TEFTECBAN");
    d.bPDV_TEFHIPERCARD = s("PDV_TEFHIPERCARD");
    d.sPDV_TEFPORTAPINPAD = t("PDV_TEFPORTAPINPAD");
    d.bPDV_CVALEFISCAL = s("PDV_CVALEFISCAL");
    d.iPDV_CVALEFISCAL_TIPO = i("PDV_CVALEFISCAL_TIPO");
    d.bPDV_TRABCALLCENTER = s("PDV_TRABCALLCENTER");
    d.bPDV_DOTZMAGNETICO = s("PDV_DOTZMAGNETICO");
    d.bPDV_PAGER = s("PDV_PAGER");
    d.iPDV_TRP = i("PDV_TRP");
    d.bPDV_DISPLAY = s("PDV_DISPLAY");
    d.iPDV_DISPROTOCOLO = i("PDV_DISPROTOCOLO");
    d.iPDV_DISPORTA = i("PDV_DISPORTA");
    d.iPDV_DISVELOCIDADE = i("PDV_DISVELOCIDADE");
    d.iPDV_DISPARIDADE = i("PDV_DISPARIDADE");
    d.iPDV_DISBITSDADOS = i("PDV_DISBITSDADOS");
    d.iPDV_DISBITSPARADA = i("PDV_DISBITSPARADA");
    d.sPDV_ABERGAVETA = t("PDV_ABERGAVETA");
    d.iIMP_CODIGOGaveta = i("IMP_CODIGO");
    const QString balanca = t("PDV_BALANCA").toUpper();
    d.bPDV_BALANCA = balanca.isEmpty() || balanca == QLatin1String("S");
    d.iPDV_PESOBALANCA = i("PDV_PESOBALANCA");
    d.bPDV_PAUSAIMPRESSAO = s("PDV_PAUSAIMPRESSAO");
    d.gb_PDVTrabNotaFiscCons = s("PDV_NOTAFISCALCONSUMIDOR");
    // The store issues NFC-e or SAT documents (switched by the invoice menu for as long as it is open).
    d.gb_NFCSAT = ConfiguracaoAtiva(QStringLiteral("CFG_EMITIRNFC"));
    if (d.gb_NFCSAT && d.gb_PDVTrabNotaFiscCons) {
        // This terminal's sales go out as NFC-e or SAT documents, never as fiscal coupons.
        Untmd::gb_VendBalcFisc = false;
        Untmd::gb_VendDeliFisc = false;
        Untmd::gb_VendMesaFisc = false;
        Untmd::gb_VendCartFisc = false;
    }
    d.iPDV_TIPOEMISSAOQFX = i("PDV_TIPOEMISSAOQFX");
    d.bPDV_TRABCONFESPEC = s("PDV_TRABCONFESPEC");
    d.sPDV_NFEQFXENDERECO = t("PDV_NFEQFXENDERECO");
    d.sPDV_NFEQFXPORTA = t("PDV_NFEQFXPORTA");
    d.sPDV_BALTERMAUTOATENDIMENTO = t("PDV_BALTERMAUTOATENDIMENTO").toUpper();
    d.bPDV_BALEXIBIRCODPRODUTO = s("PDV_BALEXIBIRCODPRODUTO");
    d.bPDV_BALEXIBIRPRODTELASEC = s("PDV_BALEXIBIRPRODTELASEC");
    d.iPDV_BALCODFINAAUTOATEND = i("FIN_CODIGOBALAUTOATEND");
    d.bPDV_BALFINALIZACAODIRETA = d.iPDV_BALCODFINAAUTOATEND > 0;
    const QString auto_ = t("PDV_AUTOATENDIMENTO").toUpper();
    d.bPDV_AUTOATENDIMENTOFECHATO = auto_ == QLatin1String("F");
    d.bPDV_AUTOATENDIMENTOLANCTO = auto_ == QLatin1String("L");
    d.bPDV_MESNAOPERMITIRFECHATO = s("PDV_MESNAOPERMITIRFECHATO");
    d.bPDV_MESNAOPERMITIRFECHPARCIAL = s("PDV_MESNAOPERMITIRFECHPARCIAL");
    d.bPDV_CARNAOFECHAR = s("PDV_CARNAOFECHAR");
    d.bPDV_CARSELECIONARSETOR = s("PDV_CARSELECIONARSETOR");
    d.iPDV_PARNUMFATINI = i("PDV_PARNUMFATINI");
    d.iPDV_PARNUMFATFIM = i("PDV_PARNUMFATFIM");
    d.iPDV_PARNUMFATATUAL = i("PDV_PARNUMFATATUAL");
    d.gi_CodiVendSiteBalc = i("PDV_TVSBALCAO");
    d.gi_CodiVendSiteMesa = i("PDV_TVSMESA");
    d.gi_CodiVendSiteCart = i("PDV_TVSCARTAO");
    d.gi_CodiVendSiteDeli = i("PDV_TVSDELIVERY");
    d.gi_CodiVendSiteBalcManu = i("PDV_TVSMANBALCAO");
    d.gi_CodiVendSiteMesaManu = i("PDV_TVSMANMESA");
    d.gi_CodiVendSiteCartManu = i("PDV_TVSMANCARTAO");
    d.gi_CodiVendSiteDeliManu = i("PDV_TVSMANDELIVERY");
    d.gi_CodiVendSiteAppDeli = i("PDV_TVSAPPDELIVERY");
    d.gi_CodiVendSiteAppTake = i("PDV_TVSAPPTAKEOUT");

    d.iECF = i("PDV_ECF");
    d.dDadosECF = tECFModelo();
    if (!ds->FieldByName(QStringLiteral("M_CODIGO")).isNull()) {
        d.dDadosECF.ECF_CODIGO = i("M_CODIGO");
        d.dDadosECF.ECF_MODELO = i("M_MODELO");
        d.dDadosECF.ECF_DESCRICAOMODELO = t("ECF_DESCRICAOMODELO");
        d.dDadosECF.ECF_TERMICA = s("ECF_TERMICA");
        d.dDadosECF.ECF_MFD = s("ECF_MFD");
        d.dDadosECF.ECF_ARREDONDAMENTO = i("ECF_ARREDONDAMENTO");
    }
    // Every amount rounded as the printer rounds follows the terminal's printer model.
    Untfuncoes::setRoundingMode(d.dDadosECF.ECF_ARREDONDAMENTO);

    d.bPDV_TERMINALGARCOM = s("PDV_TERMINALGARCOM");
    d.bPDV_TERMINALGARCOMTOUCH = s("PDV_TERMINALGARCOMTOUCH");
    d.bPDV_TLGCARTAO = s("PDV_TLGCARTAO");
    d.bPDV_TLGCARTAOTOUCH = s("PDV_TLGCARTAOTOUCH");

    carregarFlagsConfiguracao();
    CarregarConfigLoja24Horas();
    return carregarMoedaCupom();
}

void TMDSettings::CarregarConfigLoja24Horas()
{
    bCFG_LOJA24H = LerConfiguracaoCifrada(QStringLiteral("CFG_LOJA24H")).toUpper() == QLatin1String("S");
    if (!bCFG_LOJA24H)
        return;
    DataSetPtr ds;
    // A failed count keeps the setting off (the error was shown): one open day is the safe reading.
    bCFG_LOJA24H = m_db.Consultar(QStringLiteral("SELECT COUNT(*) AS QTD FROM CAIXASITUACAO WHERE LOJ_CODIGO = :LOJ "
                                                 "AND CAI_ABERTO = 'S'"),
                                  ds, TMDDatabase::ibtAuxiliar, {{"LOJ", m_id.iLojaPadrao}})
                       == TMDDatabase::rsOk
                   && !ds->IsEmpty() && ds->FieldByName(QStringLiteral("QTD")).asInteger() > 1;
}

bool TMDSettings::carregarMoedaCupom()
{
    // The default currency is the store's lowest active code; the coupon's is LOJ_MOEDACUPOM.
    DataSetPtr ds;
    if (m_db.Consultar(QStringLiteral("SELECT MOE_CODIGO, MOE_NOME, MOE_SIMBOLO FROM CADMOEDA "
                                      "WHERE LOJ_CODIGO = :LOJ_CODIGO AND COALESCE(MOE_ATIVO, 'S') = 'S' "
                                      "ORDER BY MOE_CODIGO"),
                       ds, TMDDatabase::ibtAuxiliar, {{"LOJ_CODIGO", m_id.iLojaPadrao}})
        != TMDDatabase::rsOk)
        return false;
    m_id.sMOE_SIMBOLO.clear();
    m_id.sMOE_NOME.clear();
    if (!ds->IsEmpty()) {
        ds->First();
        m_id.sMOE_SIMBOLO = ds->FieldByName(QStringLiteral("MOE_SIMBOLO")).asString().trimmed();
        m_id.sMOE_NOME = ds->FieldByName(QStringLiteral("MOE_NOME")).asString().trimmed();
    }
    m_id.sMOE_SIMBOLOcupom = m_id.sMOE_SIMBOLO;
    m_id.sMOE_NOMEcupom = m_id.sMOE_NOME;
    if (m_id.iLOJ_MOEDACUPOM > 0
        && ds->Locate(QStringLiteral("MOE_CODIGO"), {SqlValue(m_id.iLOJ_MOEDACUPOM)})) {
        m_id.sMOE_SIMBOLOcupom = ds->FieldByName(QStringLiteral("MOE_SIMBOLO")).asString().trimmed();
        m_id.sMOE_NOMEcupom = ds->FieldByName(QStringLiteral("MOE_NOME")).asString().trimmed();
    }
    return true;
}

void TMDSettings::ConfigurarUtilizaTEF()
{
    m_id.bUtilizaTEF = false;
    if (!ConfiguracaoAtiva(QStringLiteral("CFG_TEF")))
        return;
    DataSetPtr ds;
    if (m_db.Consultar(QStringLiteral("SELECT FIRST 1 1 FROM CADFINALIZADOR WHERE LOJ_CODIGO = :LOJ_CODIGO "
                                      "AND COALESCE(TRIM(FIN_TEF), '') <> ''"),
                       ds, TMDDatabase::ibtAuxiliar, {{"LOJ_CODIGO", m_id.iLojaPadrao}})
        == TMDDatabase::rsOk)
        m_id.bUtilizaTEF = !ds->IsEmpty();
}

bool TMDSettings::LojaUtilAPPZuntFood() const
{
    return ConfiguracaoAtiva(QStringLiteral("CFG_ZUNTFOODAPP"))
        && (ConfiguracaoAtiva(QStringLiteral("CFG_ZFDAPPDELIVERY"))
            || ConfiguracaoAtiva(QStringLiteral("CFG_ZFDAPPTAKEOUT")));
}
