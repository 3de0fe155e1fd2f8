/*
 * Builds a fixed-width text report of the current promotion options that point at a product code
 * kept as unregistered or at an inactive product. VeriProdOpcaProm runs two queries with the same
 * column order, and Linha turns each row into a line. The lines gather in a local list and reach
 * the caller, under Cabecalho, only when both queries have succeeded.
 */
#include "loyalty/Untmensprodprominva.h"

#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"

namespace PromocaoOpcao {

namespace {

// Cuts as well as pads, so a long name cannot push the later columns: width 5 gives "Pizza" for
// "Pizzaiolo" and "Sal  " for "Sal".
QString esquerda(const QString &t, int largura) { return t.left(largura).leftJustified(largura, QLatin1Char(' ')); }

} // namespace

QString Cabecalho()
{
    // The column starts match the widths used in Linha, so the two must change together.
    return QStringLiteral(" Produto Situação                Opção de Promoção  Promoção            Início     Término");
}

QString Linha(int Produto, const QString &Situacao, const QString &Opcao, const QString &Promocao, const QDate &Inicio,
              const QDate &Fim)
{
    return QString::number(Produto).rightJustified(8, QLatin1Char(' ')) + QLatin1Char(' ') + esquerda(Situacao, 23)
           + QLatin1Char(' ') + esquerda(Opcao, 17) + QStringLiteral("  ") + esquerda(Promocao, 18) + QStringLiteral("  ")
           + Inicio.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + Fim.toString(QStringLiteral("dd/MM/yyyy"));
}

bool VeriProdOpcaProm(TMDCore &m, const QDate &DataCaixa, QStringList &Linhas)
{
    Linhas.clear();
    const SqlParams p{{"LOJ", MDIdentity(m).iLOJ_CODIGO}, {"DATA", DataCaixa}};
    // A promotion is current from four days before its first day to its last day, both included.
    const QString comum = QStringLiteral(
        "FROM CADPROMOCAOOPCAO OP INNER JOIN CADPROMOCAO PR ON (PR.LOJ_CODIGO = OP.LOJ_CODIGO) AND (PR.PRM_CONTROLE = OP.PRM_CONTROLE) ");
    // With a first day of 10 May the range opens on 6 May.
    const QString vigente = QStringLiteral("AND PR.PRM_ATIVO = 'S' AND CAST(:DATA AS DATE) BETWEEN (PR.PRM_DTINI - 4) AND PR.PRM_DTVAL ");
    // Both selects must keep fields 0 to 4 in the order the loop reads them. A null PRO_ATIVO
    // counts as inactive.
    const struct
    {
        QString sql;
        QString situacao;
    } consultas[] = {
        {QStringLiteral("SELECT OP.POP_CODPRODUTONCAD, PR.PRM_NOME, PR.PRM_DTINI, PR.PRM_DTVAL, OP.POP_DESCRICAO ") + comum
             + QStringLiteral("WHERE OP.LOJ_CODIGO = :LOJ AND OP.POP_CODPRODUTONCAD IS NOT NULL ") + vigente
             + QStringLiteral("ORDER BY OP.PRM_CONTROLE, OP.POP_CONTROLE"),
         QStringLiteral("Produto não cadastrado")},
        {QStringLiteral("SELECT OP.PRO_CODIGO, PR.PRM_NOME, PR.PRM_DTINI, PR.PRM_DTVAL, OP.POP_DESCRICAO ") + comum
             + QStringLiteral("INNER JOIN CADPRODUTO P ON (P.LOJ_CODIGO = OP.LOJ_CODIGO) AND (P.PRO_CODIGO = OP.PRO_CODIGO) "
                              "WHERE OP.LOJ_CODIGO = :LOJ AND COALESCE(P.PRO_ATIVO, 'N') = 'N' ")
             + vigente + QStringLiteral("ORDER BY OP.PRM_CONTROLE, OP.POP_CONTROLE"),
         QStringLiteral("Produto inativo")},
    };
    QStringList linhas;
    for (const auto &c : consultas) {
        DataSetPtr ds;
        if (MDDatabase(m).Consultar(c.sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
            return false;
        for (ds->First(); !ds->Eof(); ds->Next()) {
            const QString l = Linha(int(ds->Field(0).asInteger()), c.situacao, ds->Field(4).asString(), ds->Field(1).asString(),
                                    ds->Field(2).asDate(), ds->Field(3).asDate());
            // Equal lines are listed once; as names are cut, options that differ only past the cut
            // merge too.
            if (!linhas.contains(l))
                linhas << l;
        }
    }
    if (!linhas.isEmpty())
        Linhas << Cabecalho() << QString(93, QLatin1Char('-')) << linhas;
    return true;
}

} // namespace PromocaoOpcao
