#include "core/settings/TMDConfigFiscal.h"

#include "core/TMDIdentity.h"
#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/Untmd.h"

#include <cmath>

namespace Untmd {
bool gb_VendBalcFisc = false;
bool gb_VendDeliFisc = false;
bool gb_VendMesaFisc = false;
bool gb_VendCartFisc = false;
bool gb_VendMesaConfFisc = false;
bool gb_VendCartConfFisc = false;
bool gb_SangFisc = false;
bool gb_SuprFisc = false;
}

namespace {
const QString ChaveDigest = QStringLiteral("CFG_MD5MENDROCFG");

using U_cipher::chaveBasica;

bool sim(const QMap<QString, QString> &v, const char *campo)
{
    return v.value(QLatin1String(campo)).trimmed().toUpper() == QLatin1String("S");
}

// Stores the switches' digest, enciphered, in the store's settings (ExecutarSQL transaction rule).
bool gravarDigest(TMDDatabase &db, int loja, const QString &digest, quint8 transacao)
{
    return db.ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) "
                                         "VALUES (:LOJ, :CHAVE, :VALOR) MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                          transacao, TMDDatabase::ibtAuxiliar,
                          {{"LOJ", loja}, {"CHAVE", ChaveDigest}, {"VALOR", Untfuncoes::Criptografar(digest, chaveBasica())}})
        == TMDDatabase::rsOk;
}
}

const QStringList &TMDConfigFiscal::camposMendroCfg()
{
    static const QStringList campos{
        QStringLiteral("DCF_MODOF"),          QStringLiteral("DCF_VERSAOPAF"),
        QStringLiteral("DCF_HOMOLOGACAO"),    QStringLiteral("DCF_HOMOLOGACAOTEF"),
        QStringLiteral("DCF_SINCRONISMO"),    QStringLiteral("DCF_VENDABALCAOF"),
        QStringLiteral("DCF_VENDADELIVERYF"), QStringLiteral("DCF_VENDAMESAF"),
        QStringLiteral("DCF_VENDACARTAOF"),   QStringLiteral("DCF_CONFVENDAMESAF"),
        QStringLiteral("DCF_CONFVENDACARTAOF"), QStringLiteral("DCF_SANGRIAF"),
        QStringLiteral("DCF_SUPRIMENTOF"),    QStringLiteral("DCF_TIPOCUPOMNF"),
        QStringLiteral("DCF_TIPOCUPOMNFVDBALCAO")};
    return campos;
}

TMDConfigFiscal::TMDConfigFiscal(TMDDatabase &db, TMDIdentity &id) : m_db(db), m_id(id) {}

TMDConfigFiscal::~TMDConfigFiscal() = default;

QMap<QString, QString> TMDConfigFiscal::LerMendroCfg(bool *ok)
{
    QMap<QString, QString> out;
    DataSetPtr ds;
    const bool lido = m_db.Consultar(QStringLiteral("SELECT DCF_CAMPO, DCF_VALOR FROM MENDROCFG WHERE LOJ_CODIGO = :LOJ"),
                                     ds, TMDDatabase::ibtAuxiliar, {{"LOJ", m_id.iLojaPadrao}})
                   == TMDDatabase::rsOk;
    if (ok)
        *ok = lido;
    if (!lido)
        return out;
    for (ds->First(); !ds->Eof(); ds->Next())
        out.insert(ds->FieldByName(QStringLiteral("DCF_CAMPO")).asString().trimmed().toUpper(),
                   Untfuncoes::Descriptografar(ds->FieldByName(QStringLiteral("DCF_VALOR")).asString(), chaveBasica()));
    return out;
}

QString TMDConfigFiscal::digest(const QMap<QString, QString> &valores) const
{
    QString texto = QString::number(m_id.iLojaPadrao);
    for (const QString &c : camposMendroCfg())
        texto += QLatin1Char(';') + c + QLatin1Char('=') + valores.value(c).trimmed();
    return U_cipher::MD5Hash(texto);
}

QString TMDConfigFiscal::digestGravado(bool *ok)
{
    DataSetPtr ds;
    *ok = m_db.Consultar(QStringLiteral("SELECT CFG_VALOR FROM CONFIGGERAL WHERE LOJ_CODIGO = :LOJ AND CFG_HABILITACAO = :CHAVE"),
                         ds, TMDDatabase::ibtAuxiliar, {{"LOJ", m_id.iLojaPadrao}, {"CHAVE", ChaveDigest}})
        == TMDDatabase::rsOk;
    if (!*ok || ds->IsEmpty())
        return {};
    return Untfuncoes::Descriptografar(ds->FieldByName(QStringLiteral("CFG_VALOR")).asString().trimmed(), chaveBasica());
}

bool TMDConfigFiscal::GeraMD5CFG(bool gravar)
{
    bool ok = false;
    const auto valores = LerMendroCfg(&ok);
    if (!ok)
        return false;
    const QString d = digest(valores);
    if (!gravar) {
        const QString gravado = digestGravado(&ok);
        if (!ok)
            return false;
        // A store that never had fiscal switches has neither rows nor digest (nor a fiscal printer).
        if (valores.isEmpty() && gravado.isEmpty())
            return !temImpressoraFiscal().value_or(true);
        return gravado == d;
    }
    return gravarDigest(m_db, m_id.iLojaPadrao, d, 3);
}

bool TMDConfigFiscal::GravarMendroCfg(const QMap<QString, QString> &valores)
{
    for (auto it = valores.begin(); it != valores.end(); ++it)
        if (!camposMendroCfg().contains(it.key().toUpper()))
            return false;
    const quint8 c = TMDDatabase::ibtAuxiliar;
    m_db.IniciarTransacao(c);
    QMap<QString, QString> todos = LerMendroCfg();
    for (auto it = valores.begin(); it != valores.end(); ++it) {
        todos[it.key().toUpper()] = it.value().trimmed();
        if (m_db.ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO MENDROCFG (LOJ_CODIGO, DCF_CAMPO, DCF_VALOR) "
                                            "VALUES (:LOJ, :CAMPO, :VALOR) MATCHING (LOJ_CODIGO, DCF_CAMPO)"),
                             0, c,
                             {{"LOJ", m_id.iLojaPadrao}, {"CAMPO", it.key().toUpper()},
                              {"VALOR", Untfuncoes::Criptografar(it.value().trimmed(), chaveBasica())}})
            != TMDDatabase::rsOk) {
            m_db.CancelarTransacao(c);
            return false;
        }
    }
    if (!gravarDigest(m_db, m_id.iLojaPadrao, digest(todos), 2)) {
        m_db.CancelarTransacao(c);
        return false;
    }
    return true;
}

void TMDConfigFiscal::aplicar(const QMap<QString, QString> &v)
{
    gb_ModoFiscal = sim(v, "DCF_MODOF");
    gs_VersPAF = v.value(QStringLiteral("DCF_VERSAOPAF")).trimmed();
    bool ok = false;
    const double versao = QString(gs_VersPAF).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    gr_VersSistPAF = (gb_ModoFiscal && ok) ? versao : 2.0;
    const double v1 = std::round(gr_VersSistPAF * 10.0) / 10.0;
    gb_ExibMenuFisc = gb_ModoFiscal && v1 > 2.0 && v1 < 5.4;
    gb_SISTHMLG = sim(v, "DCF_HOMOLOGACAO");
    gb_SISTHMLGTEF = sim(v, "DCF_HOMOLOGACAOTEF");
    gb_Sincronismo = sim(v, "DCF_SINCRONISMO");
    gs_TipoCupoNaoFisc = v.value(QStringLiteral("DCF_TIPOCUPOMNF")).trimmed().toUpper();
    gs_VendBalcTipoCupo = v.value(QStringLiteral("DCF_TIPOCUPOMNFVDBALCAO")).trimmed().toUpper();
    Untmd::gb_VendBalcFisc = gb_ModoFiscal && sim(v, "DCF_VENDABALCAOF");
    Untmd::gb_VendDeliFisc = gb_ModoFiscal && sim(v, "DCF_VENDADELIVERYF");
    Untmd::gb_VendMesaFisc = gb_ModoFiscal && sim(v, "DCF_VENDAMESAF");
    Untmd::gb_VendCartFisc = gb_ModoFiscal && sim(v, "DCF_VENDACARTAOF");
    Untmd::gb_VendMesaConfFisc = gb_ModoFiscal && sim(v, "DCF_CONFVENDAMESAF");
    Untmd::gb_VendCartConfFisc = gb_ModoFiscal && sim(v, "DCF_CONFVENDACARTAOF");
    Untmd::gb_SangFisc = gb_ModoFiscal && sim(v, "DCF_SANGRIAF");
    Untmd::gb_SuprFisc = gb_ModoFiscal && sim(v, "DCF_SUPRIMENTOF");
}

std::optional<bool> TMDConfigFiscal::temImpressoraFiscal()
{
    DataSetPtr ds;
    if (m_db.Consultar(QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE "
                                      "EXISTS (SELECT 1 FROM CADPDV WHERE LOJ_CODIGO = :LOJ AND PDV_ECF > 0) "
                                      "OR EXISTS (SELECT 1 FROM CADECF WHERE LOJ_CODIGO = :LOJ)"),
                       ds, TMDDatabase::ibtAuxiliar, {{"LOJ", m_id.iLojaPadrao}})
        != TMDDatabase::rsOk)
        return std::nullopt;
    return !ds->IsEmpty();
}

TMDConfigFiscal::ResultadoCfg TMDConfigFiscal::CarrConfMndrCFG()
{
    bool ok = false;
    const auto valores = LerMendroCfg(&ok);
    if (!ok) {
        aplicar({});
        return ResultadoCfg::Erro;
    }
    const QString gravado = digestGravado(&ok);
    if (!ok) {
        aplicar({});
        return ResultadoCfg::Erro;
    }
    if (!(valores.isEmpty() && gravado.isEmpty()) && gravado != digest(valores)) {
        aplicar({});
        return ResultadoCfg::Alterado;
    }
    if (valores.isEmpty() && gravado.isEmpty()) {
        // Neither switches nor digest is right only for a store that never had a fiscal printer:
        // deleting both rows must not turn fiscal mode off unseen.
        const auto impressora = temImpressoraFiscal();
        if (!impressora) {
            aplicar({});
            return ResultadoCfg::Erro;
        }
        if (*impressora) {
            aplicar({});
            return ResultadoCfg::Alterado;
        }
    }
    aplicar(valores);
    gb_SintRegiEntr = true;
    return ResultadoCfg::Ok;
}
