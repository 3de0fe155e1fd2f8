/*
 * Builds the store lists offered by the screens and loads the head-office exchange data of store
 * 1. The code in the first three characters of an item is the link between list and store:
 * ItemLoja writes it, ExibirCodigoLoja and SelecionarLoja read it back. Both PopulaLoja forms also
 * write to the shared TMDIdentity, so filling a list can change the current store.
 * ConsCodiServInfoSite fills the server fields of the same object.
 */
#include "core/store/TMDLojas.h"

#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/store/CodigosSite.h"

TMDLojas::TMDLojas(TMDDatabase &db, TMDIdentity &id) : m_db(db), m_id(id) {}

TMDLojas::~TMDLojas() = default;

QString TMDLojas::ItemLoja(int codigo, const QString &fantasia)
{
    // Code 7 with " Centro " gives "007 - Centro". The padding matters, because the readers of the
    // item take exactly three characters as the code.
    return QStringLiteral("%1 - %2").arg(codigo, 3, 10, QLatin1Char('0')).arg(fantasia.trimmed());
}

bool TMDLojas::PopulaLoja(QStringList &cbxLoja, const QString &USU_NOME, const QString &NomeForm)
{
    // The queries compare with UPPER(P.PRG_FORM), so the name is brought to capitals once here,
    // for the permission hook as well.
    const QString form = NomeForm.toUpper();
    if (aoVerificarPermissao && !aoVerificarPermissao(USU_NOME, form)) {
        m_id.bMultiLoja = false;
        return false;
    }
    DataSetPtr ds;
    if (m_db.Consultar(QStringLiteral("SELECT COALESCE(PER_CODIGO, 0) PER_CODIGO FROM CADUSUARIO WHERE USU_NOME = :USU_NOME"),
                       ds, TMDDatabase::ibtAuxiliar, {{"USU_NOME", USU_NOME}})
        != TMDDatabase::rsOk)
        return false;
    // A null profile is read as 0, and 0 selects the branch that uses the permissions given to the
    // user directly. The profile branch is bound to the current iLOJ_CODIGO, so it can offer no
    // other store; the user branch has no such limit and may return several.
    const int perfil = int(ds->FieldByName(QStringLiteral("PER_CODIGO")).asInteger());
    DataSetPtr lojas;
    quint8 r;
    if (perfil > 0)
        r = m_db.Consultar(QStringLiteral("SELECT DISTINCT L.LOJ_CODIGO, L.LOJ_FANTASIA FROM CADPERFILPERMISSAO P "
                                          "JOIN CADLOJA L ON L.LOJ_CODIGO = P.LOJ_CODIGO "
                                          "JOIN CADPERFIL F ON F.LOJ_CODIGO = P.LOJ_CODIGO AND F.PER_CODIGO = P.PER_CODIGO "
                                          "WHERE P.LOJ_CODIGO = :LOJ_CODIGO AND P.PER_CODIGO = :PER_CODIGO "
                                          "AND UPPER(P.PRG_FORM) = :PRG_FORM AND F.PER_ATIVO = 'S' AND P.PER_TIPOACESSO > 0 "
                                          "ORDER BY L.LOJ_CODIGO"),
                           lojas, TMDDatabase::ibtAuxiliar,
                           {{"LOJ_CODIGO", m_id.iLOJ_CODIGO}, {"PER_CODIGO", perfil}, {"PRG_FORM", form}});
    else
        r = m_db.Consultar(QStringLiteral("SELECT DISTINCT L.LOJ_CODIGO, L.LOJ_FANTASIA FROM CADPERMISSAO P "
                                          "JOIN CADLOJA L ON L.LOJ_CODIGO = P.LOJ_CODIGO "
                                          "WHERE P.USU_NOME = :USU_NOME AND UPPER(P.PRG_FORM) = :PRG_FORM "
                                          "AND P.PER_TIPOACESSO > 0 ORDER BY L.LOJ_CODIGO"),
                           lojas, TMDDatabase::ibtAuxiliar, {{"USU_NOME", USU_NOME}, {"PRG_FORM", form}});
    // The caller's list is cleared only after this point, so a failed query leaves its items as
    // they were.
    if (r != TMDDatabase::rsOk)
        return false;
    cbxLoja.clear();
    for (lojas->First(); !lojas->Eof(); lojas->Next())
        cbxLoja << ItemLoja(int(lojas->FieldByName(QStringLiteral("LOJ_CODIGO")).asInteger()),
                            lojas->FieldByName(QStringLiteral("LOJ_FANTASIA")).asString());
    if (lojas->RecordCount() == 1) {
        m_id.bMultiLoja = false;
        // The loop above left the cursor past the last row; it must go back before the code is
        // read.
        lojas->First();
        m_id.iLOJ_CODIGO = int(lojas->FieldByName(QStringLiteral("LOJ_CODIGO")).asInteger());
    } else if (lojas->RecordCount() > 1) {
        m_id.bMultiLoja = true;
    }
    return true;
}

bool TMDLojas::PopulaLoja(QStringList &cbxLoja)
{
    DataSetPtr ds;
    if (m_db.Consultar(QStringLiteral("SELECT LOJ_CODIGO, LOJ_FANTASIA FROM CADLOJA WHERE LOJ_CODIGO = :LOJ_CODIGO"), ds,
                       TMDDatabase::ibtAuxiliar, {{"LOJ_CODIGO", m_id.iLOJ_CODIGO}})
        != TMDDatabase::rsOk)
        return false;
    // Here the list is emptied before the row is checked: a current store that is not in CADLOJA
    // gives false and an empty list, with the identity unchanged.
    cbxLoja.clear();
    if (ds->IsEmpty())
        return false;
    cbxLoja << ItemLoja(int(ds->FieldByName(QStringLiteral("LOJ_CODIGO")).asInteger()),
                        ds->FieldByName(QStringLiteral("LOJ_FANTASIA")).asString());
    m_id.bMultiLoja = false;
    m_id.iLOJ_CODIGO = int(ds->FieldByName(QStringLiteral("LOJ_CODIGO")).asInteger());
    return true;
}

int TMDLojas::ExibirCodigoLoja(const QString &Loja)
{
    bool ok = false;
    // "007 - Centro" gives 7; an empty text or "abc" fails the conversion and gives 0.
    const int c = Loja.left(3).trimmed().toInt(&ok);
    return ok ? c : 0;
}

int TMDLojas::SelecionarLoja(int Codigo, const QStringList &cbxLoja)
{
    for (int i = 0; i < cbxLoja.size(); ++i) {
        bool ok = false;
        // A failed conversion also yields 0, so without the test of ok a search for code 0 would
        // stop at an item that has no number.
        if (cbxLoja[i].left(3).toInt(&ok) == Codigo && ok)
            return i;
    }
    return -1;
}

bool TMDLojas::ConsCodiServInfoSite()
{
    // The left join keeps the store's row when it names no server; the server columns then come as
    // empty texts and zeros instead of the whole lookup failing.
    const QString sql = QStringLiteral(
        "SELECT COALESCE(L.SER_CODIGO, 0) SER_CODIGO, COALESCE(L.LOJ_CODFRSITE, '0') LOJ_CODFRSITE, "
        "COALESCE(L.LOJ_CODLJSITE, '0') LOJ_CODLJSITE, L.LOJ_COM_USUARIO, L.LOJ_COM_SENHA, "
        "COALESCE(S.SER_ENDERECOCOMUPRIN, '') SER_ENDERECOCOMUPRIN, "
        "COALESCE(S.SER_ENDERECOCOMUSECU, '') SER_ENDERECOCOMUSECU, COALESCE(S.SER_PORTA, 0) SER_PORTA "
        "FROM CADLOJA L LEFT JOIN CADSERVIDOR S ON S.SER_CODIGO = L.SER_CODIGO WHERE L.LOJ_CODIGO = 1");
    DataSetPtr ds;
    if (m_db.Consultar(sql, ds, TMDDatabase::ibtAuxiliar) != TMDDatabase::rsOk || ds->IsEmpty())
        return false;
    // The hook is asked only while the store has no server. A positive answer is saved in CADLOJA
    // and the same query runs again, since the address and port come from the joined server row.
    // If the update fails, the first reading is used, with server 0.
    if (ds->FieldByName(QStringLiteral("SER_CODIGO")).asInteger() == 0 && aoServidorComunicador) {
        const int servidor = aoServidorComunicador();
        if (servidor > 0
            && m_db.ExecutarSQL(QStringLiteral("UPDATE CADLOJA SET SER_CODIGO = :SER WHERE LOJ_CODIGO = 1"), 3,
                                TMDDatabase::ibtAuxiliar, {{"SER", servidor}})
                   == TMDDatabase::rsOk) {
            if (m_db.Consultar(sql, ds, TMDDatabase::ibtAuxiliar) != TMDDatabase::rsOk || ds->IsEmpty())
                return false;
        }
    }
    auto t = [&](const char *c) { return ds->FieldByName(QLatin1String(c)).asString().trimmed(); };
    // Nothing in the identity changes before this line, so the false returns above keep the
    // earlier values. A franchise "12" becomes "012", "000000012" for the POS form, and the
    // integer 12.
    DefinirCodigosSite(m_id, t("LOJ_CODFRSITE"), t("LOJ_CODLJSITE"));
    m_id.gi_CodiServ = int(ds->FieldByName(QStringLiteral("SER_CODIGO")).asInteger());
    m_id.gs_UsuaComu = t("LOJ_COM_USUARIO");
    m_id.gs_SenhComu = t("LOJ_COM_SENHA");
    m_id.sSockets_IP = t("SER_ENDERECOCOMUPRIN");
    m_id.sSockets_IPAlternativo = t("SER_ENDERECOCOMUSECU");
    bool ok = false;
    const int porta = t("SER_PORTA").toInt(&ok);
    m_id.iSockets_Porta = ok ? porta : 0;
    return true;
}

int TMDLojas::RetoCodiServEnviEnde(const QString &endereco)
{
    DataSetPtr ds;
    // When several servers share the address, the lowest code wins, so the answer does not depend
    // on the row order.
    if (m_db.Consultar(QStringLiteral("SELECT FIRST 1 SER_CODIGO FROM CADSERVIDOR "
                                      "WHERE UPPER(SER_ENDERECOCOMUPRIN) = UPPER(:ENDERECO) ORDER BY SER_CODIGO"),
                       ds, TMDDatabase::ibtAuxiliar, {{"ENDERECO", endereco.trimmed()}})
        != TMDDatabase::rsOk)
        return 0;
    return int(ds->FieldByName(QStringLiteral("SER_CODIGO")).asInteger());
}

namespace {
// The index is the position in the combo, so the order must match the screen's items: position 4
// is code 6 and position 5 is code 999. Both functions below repeat the size 6 and have to change
// along with the table.
constexpr int ServidoresCombo[] = {1, 2, 3, 4, 6, 999};
}

int TMDLojas::RetoPosiCombBox(int codigoServidor)
{
    for (int i = 0; i < 6; ++i)
        if (ServidoresCombo[i] == codigoServidor)
            return i;
    return -1;
}

int TMDLojas::RetoCodiServ(int posicao)
{
    // The -1 that RetoPosiCombBox gives for an unknown code falls outside the range and comes back
    // as 0.
    return (posicao >= 0 && posicao < 6) ? ServidoresCombo[posicao] : 0;
}
