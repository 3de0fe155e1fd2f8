/*
 * Loads a store's products with their ICMS rate and tax burdens as editable text, changes many of
 * them at once and writes back the rows that differ. PopulaAliquota keeps the rate and burdens of
 * a Linha as shown text, as a copy of that text and as stored amounts. AlterarTodas changes the
 * shown text alone; SalvarDados turns it back into a letter and numbers and compares these with
 * the stored amounts. The indices given to both must fit the order of the vector passed with them.
 * Reads use the auxiliary component and the save the main one, with the copies to following
 * products made after the commit.
 */
#include "backoffice/catalogue/ConfigAliquotaGeral.h"

#include "backoffice/catalogue/Untfuncoes_catalogo.h"
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TransacaoEscopo.h"

#include <QSet>

namespace ConfigAliquotaGeral {

namespace {

// Outer spaces go and a comma becomes a point, so " 18,50 " gives "18.50". Derivar and lerNumero
// both start from this, which makes the two separators equal when typed.
QString textoSql(const QString &t)
{
    return t.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
}

// A tax burden typed: empty is 0; ok false when it is not a number.
Currency lerNumero(const QString &texto, bool *ok)
{
    const QString t = textoSql(texto);
    // TributoExibido shows a burden of 0 as empty text, so an empty cell has to read back as 0 and
    // not as an error.
    if (t.isEmpty()) {
        *ok = true;
        return Currency();
    }
    return Currency::fromString(t, ok);
}

} // namespace

void EncerrarLeitura(TMDCore &md)
{
    // Cancelling while a caller has work open on this component would throw that work away. The
    // queries made here before this call only read, so ending them loses nothing.
    if (!MDDatabase(md).TrabalhoAberto(TMDDatabase::ibtAuxiliar))
        MDDatabase(md).CancelarTransacao(TMDDatabase::ibtAuxiliar);
}

// Passes on just those codes that some product of the store holds in PRO_CODIGOREFERENCIA: of 10,
// 20 and 30, with only 20 named as a reference, the replication gets "20". No match counts as
// success; a failed query gives false.
bool CopiarReferencias(int loja, const QStringList &codigos)
{
    TMDCore &md = ModuloAtual();
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT DISTINCT PRO_CODIGOREFERENCIA FROM CADPRODUTO WHERE LOJ_CODIGO = :LOJ "
                                    "AND PRO_CODIGOREFERENCIA IS NOT NULL"),
                     ds, TMDDatabase::ibtAuxiliar, {{QStringLiteral("LOJ"), loja}})
        != TMDDatabase::rsOk)
        return false;
    QSet<QString> referenciados;
    for (ds->First(); !ds->Eof(); ds->Next())
        referenciados.insert(QString::number(ds->FieldByName(QStringLiteral("PRO_CODIGOREFERENCIA")).asInteger()));
    ds->Close();
    ConfigAliquotaGeral::EncerrarLeitura(md);
    QStringList copiar;
    for (const QString &c : codigos)
        if (referenciados.contains(c))
            copiar << c;
    if (copiar.isEmpty())
        return true;
    return Untfuncoes::ReplDadoProdRefeAguarde(copiar.join(QLatin1Char(',')));
}

// The comparison is exact after trimming: "T" with "00" gives "N", while "T" with "20" or with an
// empty CST gives "S".
QString ErroCST(const QString &PRO_ST, const QString &PRO_CST)
{
    const QString letra = PRO_ST.trimmed().left(1).toUpper();
    const QString cst = PRO_CST.trimmed();
    QString esperado;
    if (letra == QLatin1String("T"))
        esperado = QStringLiteral("00");
    else if (letra == QLatin1String("I"))
        esperado = QStringLiteral("40");
    else if (letra == QLatin1String("N"))
        esperado = QStringLiteral("41");
    else if (letra == QLatin1String("F"))
        esperado = QStringLiteral("60");
    else
        return {};
    return cst == esperado ? QStringLiteral("N") : QStringLiteral("S");
}

QString TributoExibido(Currency valor)
{
    return valor.isZero() ? QString() : valor.format(QStringLiteral("00.00"));
}

// The whole trimmed text must be the letter, where ErroCST looks at the first character only. A
// letter such as "X" shows empty even when a rate is stored. The doubled letter reads back through
// Derivar as the single one.
QString AliquotaExibida(const QString &PRO_ST, Currency PRO_ALIQUOTA)
{
    const QString letra = PRO_ST.trimmed().toUpper();
    if (letra == QLatin1String("F") || letra == QLatin1String("I") || letra == QLatin1String("N"))
        return letra + letra;
    if (letra.isEmpty() || letra == QLatin1String("T"))
        return TributoExibido(PRO_ALIQUOTA);
    return {};
}

// Reads back what AliquotaExibida shows or a user types. "18,5" gives "T", texto "18.5" and that
// rate; "ff" gives "F" and "0". A typed "0" gives "T" with rate 0, unlike an empty cell, which
// gives no letter.
Situacao Derivar(const QString &textoAliquota)
{
    Situacao s;
    const QString t = textoSql(textoAliquota).toUpper();
    s.texto = QStringLiteral("0");
    if (t.isEmpty())
        return s;
    const QChar c = t.at(0);
    if (c == QLatin1Char('F') || c == QLatin1Char('I') || c == QLatin1Char('N')) {
        s.letra = QString(c);
        return s;
    }
    if (c.isDigit()) {
        s.letra = QStringLiteral("T");
        s.texto = t;
        s.aliquota = Currency::fromString(t, &s.valido);
    }
    return s;
}

std::vector<Linha> PopulaAliquota(int loja, int grupo, bool porDescricao)
{
    TMDCore &md = ModuloAtual();
    // R is a left join, so a product without its store row is still listed; its code comes back as
    // RPRO to tell that case apart. The NOT EXISTS drops a product that an active product names as
    // its principal. F only supplies the reference product's description.
    QString sql = QStringLiteral(
        "SELECT P.PRO_CODIGO, P.PRO_DESCRICAO, P.GRP_CODIGO, P.PRO_UNIDADE, R.PRO_CODIGO AS RPRO, R.PRO_ST, R.PRO_ALIQUOTA, "
        "R.PRO_CODBARRA, R.PRO_ALIQTRIBUTOEST, R.PRO_ALIQTRIBUTOSMUN, R.PRO_ALIQTRIBUTOSFED, R.PRO_CST, "
        "P.PRO_CODIGOREFERENCIA, F.PRO_DESCRICAO AS PRO_REFERENCIADESCRICAO "
        "FROM CADPRODUTO P LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO "
        "LEFT JOIN CADPRODUTO F ON F.LOJ_CODIGO = P.LOJ_CODIGO AND F.PRO_CODIGO = P.PRO_CODIGOREFERENCIA "
        "WHERE P.LOJ_CODIGO = :LOJ AND P.PRO_ATIVO = 'S' AND NOT EXISTS (SELECT 1 FROM CADPRODUTO S WHERE "
        "S.LOJ_CODIGO = P.LOJ_CODIGO AND S.PRO_ATIVO = 'S' AND S.PRO_CODIGOPRINCIPAL = P.PRO_CODIGO)");
    SqlParams params{{QStringLiteral("LOJ"), loja}};
    if (grupo > 0) {
        sql += QStringLiteral(" AND P.GRP_CODIGO = :GRP");
        params.push_back({QStringLiteral("GRP"), grupo});
    }
    sql += porDescricao ? QStringLiteral(" ORDER BY P.PRO_DESCRICAO") : QStringLiteral(" ORDER BY P.PRO_CODIGO");
    DataSetPtr ds;
    std::vector<Linha> linhas;
    if (MDDatabase(md).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, params) != TMDDatabase::rsOk)
        return linhas;
    linhas.reserve(size_t(ds->RecordCount()));
    for (ds->First(); !ds->Eof(); ds->Next()) {
        Linha l;
        l.PRO_CODIGO = int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
        l.PRO_DESCRICAO = ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString();
        l.PRO_UNIDADE = ds->FieldByName(QStringLiteral("PRO_UNIDADE")).asString();
        l.GRP_CODIGO = int(ds->FieldByName(QStringLiteral("GRP_CODIGO")).asInteger());
        // Null means the join found no RCADPRODUTO row. SalvarDados skips such a product, as its
        // UPDATE would have no row to change.
        l.temRegistroLoja = !ds->FieldByName(QStringLiteral("RPRO")).isNull();
        l.PRO_CODBARRA = ds->FieldByName(QStringLiteral("PRO_CODBARRA")).asString().trimmed();
        if (l.PRO_CODBARRA.isEmpty())
            l.PRO_CODBARRA = QString::number(l.PRO_CODIGO);
        // SalvarDados compares this directly with the upper-case letter from Derivar; a stored "f
        // " left as it is would count as a change.
        l.PRO_ST = ds->FieldByName(QStringLiteral("PRO_ST")).asString().trimmed().toUpper();
        l.aliquotaGravada = ds->FieldByName(QStringLiteral("PRO_ALIQUOTA")).asCurrency();
        l.estGravado = ds->FieldByName(QStringLiteral("PRO_ALIQTRIBUTOEST")).asCurrency();
        l.fedGravado = ds->FieldByName(QStringLiteral("PRO_ALIQTRIBUTOSFED")).asCurrency();
        l.munGravado = ds->FieldByName(QStringLiteral("PRO_ALIQTRIBUTOSMUN")).asCurrency();
        l.PRO_ALIQUOTA = AliquotaExibida(l.PRO_ST, l.aliquotaGravada);
        l.PRO_ALIQTRIBUTOEST = TributoExibido(l.estGravado);
        l.PRO_ALIQTRIBUTOSFED = TributoExibido(l.fedGravado);
        l.PRO_ALIQTRIBUTOSMUN = TributoExibido(l.munGravado);
        // These copies must not follow the edits: SalvarDados derives the former rate and letter
        // for the audit from PRO_ALIQUOTA_FILTER.
        l.PRO_ALIQUOTA_FILTER = l.PRO_ALIQUOTA;
        l.PRO_ALIQTRIBUTOEST_FILTER = l.PRO_ALIQTRIBUTOEST;
        l.PRO_ALIQTRIBUTOSFED_FILTER = l.PRO_ALIQTRIBUTOSFED;
        l.PRO_ALIQTRIBUTOSMUN_FILTER = l.PRO_ALIQTRIBUTOSMUN;
        l.PRO_CST = ds->FieldByName(QStringLiteral("PRO_CST")).asString().trimmed();
        l.ERROCST = ErroCST(l.PRO_ST, l.PRO_CST);
        l.PRO_CODIGOREFERENCIA = int(ds->FieldByName(QStringLiteral("PRO_CODIGOREFERENCIA")).asInteger());
        l.PRO_REFERENCIADESCRICAO = ds->FieldByName(QStringLiteral("PRO_REFERENCIADESCRICAO")).asString();
        linhas.push_back(std::move(l));
    }
    ds->Close();
    ConfigAliquotaGeral::EncerrarLeitura(md);
    return linhas;
}

// An unset value leaves its column alone, while a set but empty one clears the cell, which the
// save reads as 0. A bad number is not noticed until SalvarDados. An index outside the list throws
// from at().
void AlterarTodas(std::vector<Linha> &linhas, const std::vector<int> &indices, const ValoresTodos &v)
{
    for (int i : indices) {
        Linha &l = linhas.at(size_t(i));
        if (v.aliquota)
            l.PRO_ALIQUOTA = v.aliquota->trimmed();
        if (v.estaduais)
            l.PRO_ALIQTRIBUTOEST = v.estaduais->trimmed();
        if (v.municipais)
            l.PRO_ALIQTRIBUTOSMUN = v.municipais->trimmed();
        if (v.federais)
            l.PRO_ALIQTRIBUTOSFED = v.federais->trimmed();
    }
}

// One pass inside one transaction: parse the row, skip it when unchanged, update it, and note the
// product when its rate or letter changed. The early returns leave before confirmar(), so no
// update made up to then is kept. The audit and the reference copies wait for the commit, so they
// never describe a change that was rolled back.
ResultadoGravacao SalvarDados(int loja, const std::vector<Linha> &linhas, const std::vector<int> &indices,
                              const Progresso &progresso)
{
    TMDCore &md = ModuloAtual();
    static const QString sql = QStringLiteral(
        "UPDATE RCADPRODUTO SET PRO_ALIQUOTA = :ALIQ, PRO_ST = :ST, PRO_ALIQTRIBUTOEST = :EST, "
        "PRO_ALIQTRIBUTOSMUN = :MUN, PRO_ALIQTRIBUTOSFED = :FED WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO");
    const auto erro = [] {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Erro ao gravar configuração."));
        return ResultadoGravacao::Erro;
    };
    QStringList auditoria;
    QStringList referencias;
    const int total = int(indices.size());
    {
        TransacaoEscopo tr(md, TMDDatabase::ibtPrincipal);
        int feito = 0;
        for (int i : indices) {
            const Linha &l = linhas.at(size_t(i));
            // Skipped rows count too, so with 600 rows the calls report 0, 250, 500 and, after the
            // loop, 600.
            if (progresso && feito % 250 == 0 && !progresso(feito, total))
                return ResultadoGravacao::Interrompido;
            ++feito;
            const Situacao nova = Derivar(l.PRO_ALIQUOTA);
            bool ok1 = false, ok2 = false, ok3 = false;
            const Currency est = lerNumero(l.PRO_ALIQTRIBUTOEST, &ok1);
            const Currency mun = lerNumero(l.PRO_ALIQTRIBUTOSMUN, &ok2);
            const Currency fed = lerNumero(l.PRO_ALIQTRIBUTOSFED, &ok3);
            // The database refuses a text that is not a number: the whole save with it.
            if (!nova.valido || !ok1 || !ok2 || !ok3)
                return erro();
            if (!l.temRegistroLoja)
                continue;
            // A row that would write what the database holds is left alone.
            if (nova.letra == l.PRO_ST && nova.aliquota == l.aliquotaGravada && est == l.estGravado
                && mun == l.munGravado && fed == l.fedGravado)
                continue;
            if (MDDatabase(md).ExecutarSQL(sql, 0, tr.componente(),
                               {{QStringLiteral("ALIQ"), nova.aliquota},
                                {QStringLiteral("ST"), nova.letra},
                                {QStringLiteral("EST"), est},
                                {QStringLiteral("MUN"), mun},
                                {QStringLiteral("FED"), fed},
                                {QStringLiteral("LOJ"), loja},
                                {QStringLiteral("PRO"), l.PRO_CODIGO}})
                != TMDDatabase::rsOk)
                return erro();
            // Both texts go through Derivar, so "18.00" typed over "18,00" is no change, while
            // "FF" to "II" is one by its letter although both rates read "0".
            const Situacao antiga = Derivar(l.PRO_ALIQUOTA_FILTER);
            if (antiga.texto != nova.texto || antiga.letra != nova.letra) {
                auditoria << QStringLiteral("LOJ: %1 - PROD: %2 - ALIQ ANT: %3 - ALIQ: %4")
                                 .arg(loja).arg(l.PRO_CODIGO).arg(antiga.texto, nova.texto);
                referencias << QString::number(l.PRO_CODIGO);
            }
        }
        if (progresso && !progresso(total, total))
            return ResultadoGravacao::Interrompido;
        tr.confirmar();
    }
    MDLogs(md).GravarLogBDLote(MDIdentity(md).iLojaPadrao, 10, 2, auditoria);
    // Products that others name as their reference pass the change on to them.
    if (!referencias.isEmpty())
        (void)CopiarReferencias(loja, referencias);
    return ResultadoGravacao::Gravado;
}

} // namespace ConfigAliquotaGeral
