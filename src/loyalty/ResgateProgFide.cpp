/*
 * Holds the state of one point redemption, from the prizes on offer to the product lines handed to
 * the sale. CarregarPremios crosses the products in the consumer's lookup answer with the store's
 * registration; Escolher then works by index on that list, adding picks and the points they use.
 * Confirmar checks the minimum and passes the picks on through Transferir. The copy of the lookup
 * answer taken at construction gives the points available and the minimum, so a later lookup does
 * not change them here.
 */
#include "loyalty/ResgateProgFide.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"

#include <QMap>
#include <cmath>

// Rounds to thousandths and drops the zeros at the end. The three fixed decimals guarantee a
// point, so the loop cannot eat zeros of the whole part: 1500 goes "1500.000", "1500.", "1500",
// and 2.5 ends as "2,5".
QString ResgateProgFide::Numero(double v)
{
    QString t = QString::number(std::round(v * 1000) / 1000, 'f', 3);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Clears the prizes and the guided-sale state before anything can fail, so a false return leaves
// an empty list rather than an old one. The picks already made are not touched.
bool ResgateProgFide::CarregarPremios(TMDCore &m)
{
    m_premios.clear();
    m_unitarios = 0;
    m_multiNivel = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_GRUPOTOUCHMULTINIVEL")).trimmed().toUpper() == QLatin1String("S");
    m_qtdeVendaGuiada = 0;
    m_cores = {};
    {
        // The panels' guided-sale setting: product 21 of the store, and its touch group's colours.
        DataSetPtr vo;
        // A failure here does not stop the loading: the quantity stays 0 and the colours empty.
        // The LEFT JOIN keeps the quantity even when the setting's touch group does not exist.
        if (MDDatabase(m).Consultar(QStringLiteral("SELECT FIRST 1 V.CVO_QTDE, G.GRT_MCORFUNDO, G.GRT_MCORFUNDO2, G.GRT_MCORFONTEDESCRICAO, "
                                                   "G.GRT_MCORFONTECODIGO FROM CONFIGVENDAORIENTADA V "
                                                   "LEFT JOIN CADGRUPOTOUCH G ON G.LOJ_CODIGO = V.LOJ_CODIGO AND G.GRT_CODIGO = V.GRT_CODIGO "
                                                   "WHERE V.LOJ_CODIGO = :LOJ AND V.PRO_CODIGO = :PRO ORDER BY V.CVO_SEQUENCIA"),
                                    vo, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m).iLOJ_CODIGO}, {"PRO", 21}})
                == TMDDatabase::rsOk
            && !vo->Eof()) {
            m_qtdeVendaGuiada = int(vo->FieldByName(QStringLiteral("CVO_QTDE")).asCurrency().truncated());
            const auto cor = [&vo](const char *campo) { return vo->FieldByName(QString::fromLatin1(campo)).asString().trimmed(); };
            m_cores = {cor("GRT_MCORFUNDO"), cor("GRT_MCORFUNDO2"), cor("GRT_MCORFONTEDESCRICAO"), cor("GRT_MCORFONTECODIGO")};
        }
    }
    // Keyed by product: one offered twice keeps the last score and appears once in the query's
    // list.
    QMap<int, double> pontos;
    for (int i = 0; i < m_consulta.TotalProd(); ++i)
        pontos.insert(m_consulta.RetoProd(i)->ui_Prod, m_consulta.RetoProd(i)->ur_Pontuacao);
    // Without this return the query would end in "IN ()", which is not valid SQL. An empty offer
    // is no failure.
    if (pontos.isEmpty())
        return true;
    const TMDIdentity &id = MDIdentity(m);
    SqlParams p{{"LOJ", id.iLOJ_CODIGO}, {"DATA", id.dCAI_DATA}, {"DIA", id.iDiaSemana}};
    QStringList marcadores;
    int n = 0;
    for (auto it = pontos.cbegin(); it != pontos.cend(); ++it, ++n) {
        // Each product code is bound under its own name, P0, P1 and so on, matching the markers
        // joined into the IN list.
        const QString nome = QStringLiteral("P%1").arg(n);
        marcadores << QStringLiteral(":") + nome;
        p.emplace_back(nome, it.key());
    }
    // The setting only selects one of three fixed orders and is never put into the SQL itself; any
    // value but "C" or "P" orders by description.
    const QString ordem = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_TOUCH_ORDEMPRODUTO"));
    const QString ordenacao = ordem == QLatin1String("C")   ? QStringLiteral("P.PRO_CODIGO, N.PNI_DESCRICAO")
                              : ordem == QLatin1String("P") ? QStringLiteral("PRIORIDADE, P.PRO_DESCRICAO, N.PNI_DESCRICAO")
                                                            : QStringLiteral("P.PRO_DESCRICAO, N.PNI_DESCRICAO");
    DataSetPtr ds;
    // The join with the levels gives one row per active level, so a product with two levels
    // becomes two prizes with the same score. The price falls back to the level's when the
    // promotion procedure gives none.
    if (MDDatabase(m).Consultar(
            QStringLiteral(
                "SELECT P.PRO_CODIGO, R.PRO_MDESCRICAO, P.PRO_DESCRICAO, P.PRO_UNIDADE, N.PNI_NIVEL, N.PNI_DESCRICAO, N.PNI_VALOR, "
                "COALESCE((SELECT PPI_VALOR FROM PROC_PROMOCAOPRODUTOITEM(P.LOJ_CODIGO, "
                "CASE WHEN P.PRO_CONSIDVLRPRODPRINCIPAL = 'S' AND P.PRO_CODIGOPRINCIPAL IS NOT NULL THEN P.PRO_CODIGOPRINCIPAL "
                "ELSE P.PRO_CODIGO END, CAST(:DATA AS DATE), CAST(:DIA AS SMALLINT))), N.PNI_VALOR) AS PNI_VALORPO, "
                "P.PRO_IMAGEMVENDA, "
                "(SELECT MIN(T.PRO_PRIORIDADE) FROM CADPRODUTOGRUPOTOUCH T WHERE T.LOJ_CODIGO = P.LOJ_CODIGO "
                "AND T.PRO_CODIGO = P.PRO_CODIGO) AS PRIORIDADE "
                "FROM CADPRODUTO P "
                "JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO "
                "JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO AND N.PRO_CODIGO = P.PRO_CODIGO "
                "WHERE P.LOJ_CODIGO = :LOJ AND P.PRO_ATIVO = 'S' AND N.PNI_ATIVO = 'S' AND P.PRO_CODIGOPRINCIPAL IS NULL "
                "AND EXISTS (SELECT 1 FROM CADPRODUTOGRUPOTOUCH T WHERE T.LOJ_CODIGO = P.LOJ_CODIGO AND T.PRO_CODIGO = P.PRO_CODIGO) "
                "AND P.PRO_CODIGO IN (")
                + marcadores.join(QStringLiteral(", ")) + QStringLiteral(") ORDER BY ") + ordenacao,
            ds, TMDDatabase::ibtAuxiliar, p)
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        Premio pr;
        pr.PRO_CODIGO = int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
        const QString md = ds->FieldByName(QStringLiteral("PRO_MDESCRICAO")).asString();
        pr.Descricao = md.trimmed().isEmpty() ? ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString() : md;
        pr.PRO_UNIDADE = ds->FieldByName(QStringLiteral("PRO_UNIDADE")).asString();
        pr.PNI_NIVEL = int(ds->FieldByName(QStringLiteral("PNI_NIVEL")).asInteger());
        pr.PNI_DESCRICAO = ds->FieldByName(QStringLiteral("PNI_DESCRICAO")).asString();
        pr.PNI_VALORPO = ds->FieldByName(QStringLiteral("PNI_VALORPO")).asCurrency();
        pr.PRO_IMAGEMVENDA = ds->FieldByName(QStringLiteral("PRO_IMAGEMVENDA")).asString();
        pr.PONTUACAO = pontos.value(pr.PRO_CODIGO);
        m_premios.push_back(pr);
    }
    return true;
}

// Both refusals come before any change, so a refused pick leaves the quantity, the picks and the
// points as they were.
bool ResgateProgFide::Escolher(int Indice)
{
    if (Indice < 0 || Indice >= int(m_premios.size()))
        return false;
    const Premio &pr = m_premios[size_t(Indice)];
    const double escolha = iQtde * pr.PONTUACAO;
    // The small tolerance absorbs the rounding of doubles: picks of 0.1 and 0.2 add up to slightly
    // more than 0.3 and must still fit in 0.3 points.
    if (m_consumidos + escolha > disponiveis() + 1e-9) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("A pontuação total selecionada para o resgate é de ") + Numero(m_consumidos + escolha)
                                           + QStringLiteral(" pontos, não podendo ser maior que o total disponível que é de ")
                                           + Numero(disponiveis()) + QStringLiteral(" pontos. ") + QStringLiteral("Favor verificar."));
        return false;
    }
    if (ValidarLancamento && !ValidarLancamento(pr.PRO_CODIGO))
        return false; // told
    Escolhido e;
    e.PRO_CODIGO = pr.PRO_CODIGO;
    e.PRO_QTDE = iQtde;
    // The product code is padded to six digits, 21 showing as 000021.
    e.Linha1 = Numero(iQtde) + QStringLiteral("  ") + pr.PRO_UNIDADE + QLatin1Char(' ') + Numero(escolha) + QLatin1Char(' ')
               + QStringLiteral("%1").arg(pr.PRO_CODIGO, 6, 10, QLatin1Char('0')) + QLatin1Char(' ') + pr.Descricao;
    m_escolhidos.push_back(e);
    m_consumidos += escolha;
    // No observation is asked at the pick: the prize is not an item yet, and the dialog writes on
    // the sale's last item, another product's row. The prize's mandatory observation is asked
    // when its sale launches it as an item, on its own row.
    if (iQtde == 1)
        ++m_unitarios;
    // Reset only after the pick and the count above have used the quantity.
    iQtde = 1;
    // The callback comes last because it changes the sale's stack, so it must run only when the
    // other tests pass. With a guided quantity of 2, the first and second single prizes reach it;
    // the third makes the count 3 and does not.
    if (m_multiNivel && m_unitarios <= m_qtdeVendaGuiada && EmpilharVendaGuiada && EmpilharVendaGuiada(pr.PRO_CODIGO))
        Concluido = true;
    return true;
}

bool ResgateProgFide::Confirmar(THPadrao &ProdSele) const
{
    // The fraction of the points is dropped before the comparison: 99.9 counts as 99 and does not
    // reach a minimum of 100. A refusal leaves `ProdSele` untouched.
    if (qint64(m_consumidos) < minimo()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Para conseguir realizar o resgate de algum produto, deve atingir ao menos o "
                                                      "mínimo de pontuação.\r\n Favor verificar."));
        return false;
    }
    Transferir(ProdSele);
    return true;
}

void ResgateProgFide::Transferir(THPadrao &ProdSele) const
{
    // The list is emptied before the picks go in, so confirming twice does not double the lines. A
    // quantity of 3 is passed as 3000.
    ProdSele.LimparProd();
    for (const Escolhido &e : m_escolhidos)
        ProdSele.AddProd(e.PRO_CODIGO, QString(), int(e.PRO_QTDE) * 1000, 0, 0, QStringLiteral("1"));
}
