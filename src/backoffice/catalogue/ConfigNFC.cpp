/*
 * Loads the invoice tax settings of a store's products, changes many at once, checks them and
 * saves them. CarregarDados keeps each field twice, as current and as loaded text, indexed by
 * Campo, and the difference decides which rows are written. SalvarDados loads the code lists
 * afresh, runs ValidarDados over the rows given and only then writes CADPRODUTO and RCADPRODUTO in
 * one transaction. Products that have a reference product are skipped by the bulk change and by
 * the save; CopiarReferencias brings them the new values after the commit.
 */
#include "backoffice/catalogue/ConfigNFC.h"

#include "backoffice/catalogue/ConfigAliquotaGeral.h"
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/db/TMDDatabase.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TransacaoEscopo.h"

namespace ConfigNFC {

namespace {

// Indexed by Campo, so the order must match that enumeration; a swapped pair would load one column
// into the other's field. Each name must also be a result column of the query in CarregarDados.
const char *const Nomes[QuantidadeCampos] = {"OCS_CODIGO", "PRO_CST",    "PRO_CFOP",    "PRO_CEST", "PRO_NCM",
                                             "CMI_CODIGO", "CMS_CODIGO", "PRO_REDBC",   "PRO_REDBCST", "MDI_CODIGO",
                                             "CSO_CODIGO", "PIS_CST",    "COF_CST",     "PRO_CODBARRA"};

bool contem(const QVector<Codigo> &lista, const QString &codigo)
{
    for (const Codigo &c : lista)
        if (c.codigo == codigo)
            return true;
    return false;
}

// The query has to name its columns CODIGO and DESCRICAO. When it fails the list is empty, and
// ValidarDados then refuses any filled field checked against it. Codes are trimmed because contem
// compares them exactly.
QVector<Codigo> ler(TMDCore &md, const QString &sql)
{
    QVector<Codigo> v;
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(sql, ds, TMDDatabase::ibtAuxiliar) == TMDDatabase::rsOk)
        for (ds->First(); !ds->Eof(); ds->Next())
            v.push_back({ds->FieldByName(QStringLiteral("CODIGO")).asString().trimmed(),
                         ds->FieldByName(QStringLiteral("DESCRICAO")).asString()});
    ConfigAliquotaGeral::EncerrarLeitura(md);
    return v;
}

QString reducao(const QString &t)
{
    return t.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
}

} // namespace

QString NomeCampo(Campo c)
{
    return QString::fromLatin1(Nomes[c]);
}

// The texts are compared, not their values: "10.5" typed over "10,5" counts as a change and the
// row is written.
bool Linha::alterada() const
{
    for (int i = 0; i < QuantidadeCampos; ++i)
        if (valor[i] != original[i])
            return true;
    return false;
}

// Looks at the loaded values, not the edited ones, so the answer stays the same while the user
// types. One empty field among these nine is enough; CEST, the two base reductions, MDI_CODIGO and
// the bar code do not count.
bool Linha::semConfiguracao() const
{
    for (Campo c : {OCS_CODIGO, CSO_CODIGO, PIS_CST, COF_CST, CMI_CODIGO, CMS_CODIGO, PRO_CST, PRO_CFOP, PRO_NCM})
        if (original[c].isEmpty())
            return true;
    return false;
}

const QVector<Codigo> &Codigos::vazia()
{
    static const QVector<Codigo> v;
    return v;
}

// The list returned belongs to this object and is valid only while it lives. Fields without a list
// of their own give the shared empty one, PRO_CST included, as its codes are kept in cstIcms.
const QVector<Codigo> &Codigos::de(Campo c) const
{
    switch (c) {
    case OCS_CODIGO: return origem;
    case CSO_CODIGO: return csosn;
    case PIS_CST: return pis;
    case COF_CST: return cofins;
    case CMI_CODIGO: return modbc;
    case CMS_CODIGO: return modbcst;
    case MDI_CODIGO: return motdeson;
    default: return vazia();
    }
}

Codigos CarregarCodigos()
{
    TMDCore &md = ModuloAtual();
    Codigos c;
    c.origem = ler(md, QStringLiteral("SELECT OCS_CODIGO AS CODIGO, OCS_DESCRICAO AS DESCRICAO FROM CADORIGEMCST"));
    c.csosn = ler(md, QStringLiteral("SELECT CSO_CODIGO AS CODIGO, CSO_DESCRICAO AS DESCRICAO FROM CADCSOSN"));
    c.modbc = ler(md, QStringLiteral("SELECT CMI_CODIGO AS CODIGO, CMI_DESCRICAO AS DESCRICAO FROM CADMODBCICMS"));
    c.modbcst = ler(md, QStringLiteral("SELECT CMS_CODIGO AS CODIGO, CMS_DESCRICAO AS DESCRICAO FROM CADMODBCICMSST"));
    // Only active COFINS and PIS codes are loaded, so ValidarDados refuses a product that still
    // holds a deactivated one.
    c.cofins = ler(md, QStringLiteral("SELECT COF_CST AS CODIGO, COF_CSTDESCRICAO AS DESCRICAO FROM CADCSTCOFINS WHERE COF_ATIVO = 'S'"));
    c.pis = ler(md, QStringLiteral("SELECT PIS_CST AS CODIGO, PIS_CSTDESCRICAO AS DESCRICAO FROM CADCSTPIS WHERE PIS_ATIVO = 'S'"));
    c.motdeson = ler(md, QStringLiteral("SELECT MDI_CODIGO AS CODIGO, MDI_DESCRICAO AS DESCRICAO FROM CADMOTIVODESONICMS"));
    // The codes are joined with blanks, as in "00 20 40 ", and ValidarDados splits them again.
    // ICM_CST is selected twice because ler reads both columns.
    for (const Codigo &cst : ler(md, QStringLiteral("SELECT ICM_CST AS CODIGO, ICM_CST AS DESCRICAO FROM CADCSTICMS")))
        c.cstIcms += cst.codigo + QLatin1Char(' ');
    return c;
}

std::vector<Linha> CarregarDados(int loja, int grupo, const QString &descricao, bool porDescricao)
{
    TMDCore &md = ModuloAtual();
    // The inner join leaves out products without an RCADPRODUTO row, unlike the list of
    // PopulaAliquota, so both updates of SalvarDados have a row to change. The NOT EXISTS drops a
    // product that an active product names as its principal.
    QString sql = QStringLiteral(
        "SELECT P.PRO_CODIGO, P.PRO_DESCRICAO, P.GRP_CODIGO, P.OCS_CODIGO, P.CSO_CODIGO, P.PIS_CST, P.COF_CST, P.CMI_CODIGO, "
        "P.CMS_CODIGO, P.PRO_REDBC, P.PRO_REDBCST, P.MDI_CODIGO, P.PRO_CEST, R.PRO_CST, R.PRO_CFOP, R.PRO_NCM, R.PRO_CODBARRA, "
        "R.PRO_ST, R.PRO_ALIQUOTA, P.PRO_CODIGOREFERENCIA, F.PRO_DESCRICAO AS PRO_REFERENCIADESCRICAO "
        "FROM CADPRODUTO P INNER JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO "
        "LEFT JOIN CADPRODUTO F ON F.LOJ_CODIGO = P.LOJ_CODIGO AND F.PRO_CODIGO = P.PRO_CODIGOREFERENCIA "
        "WHERE P.LOJ_CODIGO = :LOJ AND P.PRO_ATIVO = 'S' AND NOT EXISTS (SELECT 1 FROM CADPRODUTO S WHERE "
        "S.LOJ_CODIGO = P.LOJ_CODIGO AND S.PRO_ATIVO = 'S' AND S.PRO_CODIGOPRINCIPAL = P.PRO_CODIGO)");
    SqlParams params{{QStringLiteral("LOJ"), loja}};
    if (grupo > 0) {
        sql += QStringLiteral(" AND P.GRP_CODIGO = :GRP");
        params.push_back({QStringLiteral("GRP"), grupo});
    }
    if (!descricao.trimmed().isEmpty()) {
        // CONTAINING is Firebird's substring match that ignores case, so "caf" finds "CAFE".
        sql += QStringLiteral(" AND P.PRO_DESCRICAO CONTAINING :DESCR");
        params.push_back({QStringLiteral("DESCR"), descricao.trimmed()});
    }
    sql += porDescricao ? QStringLiteral(" ORDER BY P.PRO_DESCRICAO") : QStringLiteral(" ORDER BY P.PRO_CODIGO");
    std::vector<Linha> linhas;
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, params) != TMDDatabase::rsOk)
        return linhas;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        Linha l;
        l.PRO_CODIGO = int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
        l.PRO_DESCRICAO = ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString();
        l.GRP_CODIGO = int(ds->FieldByName(QStringLiteral("GRP_CODIGO")).asInteger());
        for (int i = 0; i < QuantidadeCampos; ++i) {
            const SqlValue v = ds->FieldByName(NomeCampo(Campo(i)));
            QString t;
            // Null stays empty text, which semConfiguracao counts as not configured; the two base
            // reductions are numbers and get two decimals.
            if (!v.isNull())
                t = (i == PRO_REDBC || i == PRO_REDBCST) ? v.asCurrency().format(QStringLiteral("0.00")) : v.asString().trimmed();
            l.valor[i] = l.original[i] = t;
        }
        const QString st = ds->FieldByName(QStringLiteral("PRO_ST")).asString().trimmed().toUpper();
        l.ALIQUOTA = ConfigAliquotaGeral::AliquotaExibida(st, ds->FieldByName(QStringLiteral("PRO_ALIQUOTA")).asCurrency());
        l.ERROCST = ConfigAliquotaGeral::ErroCST(st, l.valor[PRO_CST]);
        l.PRO_CODIGOREFERENCIA = int(ds->FieldByName(QStringLiteral("PRO_CODIGOREFERENCIA")).asInteger());
        l.PRO_REFERENCIADESCRICAO = ds->FieldByName(QStringLiteral("PRO_REFERENCIADESCRICAO")).asString();
        linhas.push_back(std::move(l));
    }
    ds->Close();
    ConfigAliquotaGeral::EncerrarLeitura(md);
    return linhas;
}

// Gives the first failure with the field it belongs to; an empty mensagem means the row passed.
// Empty fields pass, so a product can be saved half filled in, except for the base reduction that
// CST "20" demands.
Falha ValidarDados(const Linha &l, const Codigos &c)
{
    const auto v = [&](Campo k) { return l.valor[k].trimmed(); };
    if (!v(OCS_CODIGO).isEmpty() && !contem(c.origem, v(OCS_CODIGO)))
        return {QStringLiteral("Indicador de Origem inválido."), OCS_CODIGO};
    if (!v(CSO_CODIGO).isEmpty()) {
        if (!contem(c.csosn, v(CSO_CODIGO)))
            return {QStringLiteral("Indicador de CSOSN inválido."), CSO_CODIGO};
        // Being registered is not enough: a registered "201" is refused here.
        if (!QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103"), QStringLiteral("300"),
                         QStringLiteral("400"), QStringLiteral("500")}.contains(v(CSO_CODIGO)))
            return {QStringLiteral("Indicador de CSOSN do Produto não permitido para NFC-e."), CSO_CODIGO, true};
    }
    if (!v(PIS_CST).isEmpty() && !contem(c.pis, v(PIS_CST)))
        return {QStringLiteral("Indicador de CST PIS inválido."), PIS_CST};
    if (!v(COF_CST).isEmpty() && !contem(c.cofins, v(COF_CST)))
        return {QStringLiteral("Indicador de CST COFINS inválido."), COF_CST};
    if (!v(CMI_CODIGO).isEmpty() && !contem(c.modbc, v(CMI_CODIGO)))
        return {QStringLiteral("Indicador de Base de Calculo de ICMS inválido."), CMI_CODIGO};
    if (!v(CMS_CODIGO).isEmpty() && !contem(c.modbcst, v(CMS_CODIGO)))
        return {QStringLiteral("Indicador de Base de Calculo de ICMS ST inválido."), CMS_CODIGO};
    if (!v(PRO_CST).isEmpty()) {
        // The text is split into whole codes first; a search inside the joined text would also
        // accept a fragment such as "0".
        if (!c.cstIcms.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(v(PRO_CST)))
            return {QStringLiteral("C.S.T do Produto não cadastrado."), PRO_CST};
        if (!QStringList{QStringLiteral("00"), QStringLiteral("20"), QStringLiteral("40"), QStringLiteral("41"),
                         QStringLiteral("60"), QStringLiteral("90")}.contains(v(PRO_CST)))
            return {QStringLiteral("C.S.T do Produto não permitido para NFC-e."), PRO_CST};
        bool ok = false;
        // For CST "20", "10,5" reads as 10.5 and passes, while an empty text or "0" is refused.
        // The failure names PRO_REDBC, the field to be filled, rather than PRO_CST.
        const double red = reducao(v(PRO_REDBC)).toDouble(&ok);
        if (v(PRO_CST) == QLatin1String("20") && (!ok || red <= 0))
            return {QStringLiteral("C.S.T do Produto necessita que seja informado o valor da Redução de Base."), PRO_REDBC};
    }
    if (!v(PRO_NCM).isEmpty() && v(PRO_NCM).size() < 8)
        return {QStringLiteral("NCM do Produto inválido. Deve conter 8 dígitos."), PRO_NCM};
    return {};
}

void AlterarTodos(std::vector<Linha> &linhas, const std::vector<int> &indices, const Valores &v)
{
    for (int i : indices) {
        Linha &l = linhas.at(size_t(i));
        // A product with a reference takes its settings from that one, and SalvarDados skips it
        // too, so a value set here would not be written.
        if (l.PRO_CODIGOREFERENCIA > 0)
            continue;
        for (const auto &[campo, valor] : v)
            l.valor[campo] = valor.trimmed();
    }
}

// The first pass checks and the second writes. The check covers unchanged rows as well, so a
// stored code that is no longer accepted refuses the whole save. Rows with a reference product are
// left out of both passes.
ResultadoGravacao SalvarDados(int loja, const std::vector<Linha> &linhas, const std::vector<int> &indices,
                              const Progresso &progresso, int *linhaRecusada, Falha *falha)
{
    TMDCore &md = ModuloAtual();
    const Codigos codigos = CarregarCodigos();
    // Every row is checked before anything is written.
    for (size_t k = 0; k < indices.size(); ++k) {
        const Linha &l = linhas.at(size_t(indices[k]));
        if (l.PRO_CODIGOREFERENCIA > 0)
            continue;
        const Falha f = ValidarDados(l, codigos);
        if (!f.mensagem.isEmpty()) {
            // This is the position within indices, not the index into linhas: with indices {4, 9,
            // 2} and row 9 refused, it is 1.
            if (linhaRecusada)
                *linhaRecusada = int(k);
            if (falha)
                *falha = f;
            Untfuncoes::Mensagem(kAtencao, f.mensagem);
            return ResultadoGravacao::Recusado;
        }
    }
    static const QString sqlProduto = QStringLiteral(
        "UPDATE CADPRODUTO SET OCS_CODIGO = :OCS, CSO_CODIGO = :CSO, PIS_CST = :PIS, COF_CST = :COF, CMI_CODIGO = :CMI, "
        "CMS_CODIGO = :CMS, PRO_REDBC = :REDBC, PRO_REDBCST = :REDBCST, MDI_CODIGO = :MDI, PRO_CEST = :CEST "
        "WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO");
    static const QString sqlLoja = QStringLiteral(
        "UPDATE RCADPRODUTO SET PRO_CST = :CST, PRO_CFOP = :CFOP, PRO_NCM = :NCM, PRO_CODBARRA = :BARRA "
        "WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO");
    const auto numero = [](const QString &t) -> SqlValue {
        bool ok = false;
        const qint64 n = t.trimmed().toLongLong(&ok);
        return ok ? SqlValue(n) : SqlValue();
    };
    // Kept as text so that the leading zero of a CST such as "00" survives; numero would turn it
    // into 0. Blank becomes null in both.
    const auto texto = [](const QString &t) -> SqlValue { return t.trimmed().isEmpty() ? SqlValue() : SqlValue(t.trimmed()); };
    const auto red = [](const QString &t) {
        bool ok = false;
        const Currency c = Currency::fromString(reducao(t), &ok);
        return ok ? c : Currency();
    };
    QStringList alterados;
    const int total = int(indices.size());
    {
        TransacaoEscopo tr(md, TMDDatabase::ibtAuxiliar);
        int feito = 0;
        for (int i : indices) {
            const Linha &l = linhas.at(size_t(i));
            // Asked at every 250th row, with skipped ones counted because feito rises before they
            // are left out. A false returns before confirmar(), and nothing is kept.
            if (progresso && feito % 250 == 0 && !progresso(feito, total))
                return ResultadoGravacao::Interrompido;
            ++feito;
            if (l.PRO_CODIGOREFERENCIA > 0 || !l.alterada())
                continue;
            const SqlValue pro = l.PRO_CODIGO;
            // The settings lie in two tables. The second UPDATE runs only when the first worked,
            // and both share the transaction, so a product is never left half changed.
            if (MDDatabase(md).ExecutarSQL(sqlProduto, 0, tr.componente(),
                               {{QStringLiteral("OCS"), numero(l.valor[OCS_CODIGO])},
                                {QStringLiteral("CSO"), numero(l.valor[CSO_CODIGO])},
                                {QStringLiteral("PIS"), texto(l.valor[PIS_CST])},
                                {QStringLiteral("COF"), texto(l.valor[COF_CST])},
                                {QStringLiteral("CMI"), numero(l.valor[CMI_CODIGO])},
                                {QStringLiteral("CMS"), numero(l.valor[CMS_CODIGO])},
                                {QStringLiteral("REDBC"), red(l.valor[PRO_REDBC])},
                                {QStringLiteral("REDBCST"), red(l.valor[PRO_REDBCST])},
                                {QStringLiteral("MDI"), numero(l.valor[MDI_CODIGO])},
                                {QStringLiteral("CEST"), numero(l.valor[PRO_CEST])},
                                {QStringLiteral("LOJ"), loja},
                                {QStringLiteral("PRO"), pro}})
                    != TMDDatabase::rsOk
                || MDDatabase(md).ExecutarSQL(sqlLoja, 0, tr.componente(),
                                  {{QStringLiteral("CST"), texto(l.valor[PRO_CST])},
                                   {QStringLiteral("CFOP"), texto(l.valor[PRO_CFOP])},
                                   {QStringLiteral("NCM"), texto(l.valor[PRO_NCM])},
                                   {QStringLiteral("BARRA"), texto(l.valor[PRO_CODBARRA])},
                                   {QStringLiteral("LOJ"), loja},
                                   {QStringLiteral("PRO"), pro}})
                    != TMDDatabase::rsOk) {
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("Erro ao gravar configuração."));
                return ResultadoGravacao::Erro;
            }
            alterados << QString::number(l.PRO_CODIGO);
        }
        if (progresso && !progresso(total, total))
            return ResultadoGravacao::Interrompido;
        // The commit and the end of this scope come before CopiarReferencias, which queries on the
        // same auxiliary component.
        tr.confirmar();
    }
    // Only products actually written are passed on. The copy's result is ignored because the
    // settings are already committed, so the save still ends as Gravado.
    if (!alterados.isEmpty())
        (void)ConfigAliquotaGeral::CopiarReferencias(loja, alterados);
    return ResultadoGravacao::Gravado;
}

} // namespace ConfigNFC
