/*
 * Loads product prices and automatic combo discounts into plain row lists, changes prices by a
 * percentage in memory, and writes the lists back. Price rows carry both the current and the
 * loaded value; SalvarPrecos compares the two to decide what to write, so code that edits a row
 * must leave valorAnt and valorComboAnt alone. A price save also reaches the sub-products that
 * follow a principal's price, and only after the commit come the audit rows, the price file and
 * the platform request. Combo rows take a simpler path: SalvarCombos writes the whole list and
 * then has the combo expansion rebuilt.
 */
#include "backoffice/catalogue/ConfigProdutoValor.h"

#include "backoffice/catalogue/Untfuncoes_catalogo.h"
#include "core/ExportacaoPreco.h"
#include "backoffice/catalogue/ConfigAliquotaGeral.h"
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/db/TransacaoEscopo.h"
#include "sale/composition/ComboAutomaticoAux.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

namespace ConfigProdutoValor {

// A level without a description shows the product name alone; otherwise the two are joined by a
// backslash, as in Pizza\Grande.
QString Linha::ProdutoNivel() const
{
    return PNI_DESCRICAO.trimmed().isEmpty() ? PRO_DESCRICAO : PRO_DESCRICAO + QLatin1Char('\\') + PNI_DESCRICAO;
}

// Gives one row per active level of an active product. A failed query returns an empty list, which
// the caller cannot tell from a filter that matched nothing.
std::vector<Linha> Carregar(int loja, const Filtro &f)
{
    TMDCore &md = ModuloAtual();
    // The last condition leaves out products that take their price from a principal: their price
    // is not edited here but arrives through SalvarPrecos when the principal changes.
    QString sql = QStringLiteral(
        "SELECT P.LOJ_CODIGO, P.PRO_CODIGO, P.PRO_DESCRICAO, COALESCE(P.PRO_MIXPRODUTO, 'N') AS PRO_MIXPRODUTO, "
        "N.PNI_NIVEL, N.PNI_DESCRICAO, N.PNI_VALORCOMBO, N.PNI_VALOR "
        "FROM CADPRODUTO P INNER JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO AND N.PRO_CODIGO = P.PRO_CODIGO "
        "WHERE P.LOJ_CODIGO = :LOJ AND P.PRO_ATIVO = 'S' AND N.PNI_ATIVO = 'S' "
        "AND NOT (P.PRO_CONSIDVLRPRODPRINCIPAL <> 'N' AND NOT P.PRO_CODIGOPRINCIPAL IS NULL)");
    SqlParams params{{QStringLiteral("LOJ"), loja}};
    // Any value other than 1 or 2 adds no condition. The filters below are joined by AND, so
    // asking for both semValor and semValorMix lists only rows that satisfy the two at once.
    if (f.mix == 1)
        sql += QStringLiteral(" AND P.PRO_MIXPRODUTO = 'S'");
    else if (f.mix == 2)
        sql += QStringLiteral(" AND P.PRO_MIXPRODUTO = 'N'");
    if (f.semValor)
        sql += QStringLiteral(" AND N.PNI_VALOR = 0");
    if (f.semValorMix)
        sql += QStringLiteral(" AND N.PNI_VALORCOMBO = 0 AND P.PRO_MIXPRODUTO = 'S'");
    if (f.grupo > 0) {
        // The parameter is added together with its placeholder, so the statement and the list
        // always match.
        sql += QStringLiteral(" AND P.GRP_CODIGO = :GRP");
        params.push_back({QStringLiteral("GRP"), f.grupo});
    }
    sql += f.porDescricao ? QStringLiteral(" ORDER BY P.PRO_DESCRICAO, N.PNI_NIVEL")
                          : QStringLiteral(" ORDER BY P.PRO_CODIGO, N.PNI_NIVEL");
    std::vector<Linha> linhas;
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, params) != TMDDatabase::rsOk)
        return linhas;
    linhas.reserve(size_t(ds->RecordCount()));
    for (ds->First(); !ds->Eof(); ds->Next()) {
        Linha l;
        l.LOJ_CODIGO = int(ds->FieldByName(QStringLiteral("LOJ_CODIGO")).asInteger());
        l.PRO_CODIGO = int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
        l.PRO_DESCRICAO = ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString();
        l.PRO_MIXPRODUTO = ds->FieldByName(QStringLiteral("PRO_MIXPRODUTO")).asString().trimmed().toUpper();
        l.PNI_NIVEL = int(ds->FieldByName(QStringLiteral("PNI_NIVEL")).asInteger());
        l.PNI_DESCRICAO = ds->FieldByName(QStringLiteral("PNI_DESCRICAO")).asString();
        // The loaded copy gets the same rounded value as the editable one. Were it kept unrounded,
        // a stored price with more than two decimals would look changed in SalvarPrecos and be
        // written without anyone having touched it.
        l.PNI_VALOR = l.valorAnt = Untfuncoes::Arredondar(ds->FieldByName(QStringLiteral("PNI_VALOR")).asCurrency(), 2);
        l.PNI_VALORCOMBO = l.valorComboAnt =
            Untfuncoes::Arredondar(ds->FieldByName(QStringLiteral("PNI_VALORCOMBO")).asCurrency(), 2);
        linhas.push_back(std::move(l));
    }
    ds->Close();
    ConfigAliquotaGeral::EncerrarLeitura(md);
    return linhas;
}

// Works on the rows named by indices, which are positions in linhas; at() throws on one that is
// out of range. Only PNI_VALOR moves, so the mix price stays and the save sees the row as changed.
// Each call starts from the current, already rounded price: 10.00 raised by 10 gives 11.00, and
// lowering that by 10 gives 9.90, not 10.00.
void AlterarPercentual(std::vector<Linha> &linhas, const std::vector<int> &indices, Currency percentual, bool incrementar)
{
    for (int i : indices) {
        Linha &l = linhas.at(size_t(i));
        const Currency delta = l.PNI_VALOR * percentual / qint64(100);
        l.PNI_VALOR = Untfuncoes::Arredondar(incrementar ? l.PNI_VALOR + delta : l.PNI_VALOR - delta, 2);
    }
}

// Runs in a fixed order: the homologation check, the map of sub-products, one transaction for
// prices and synchronisation marks, then the follow-up work. Nothing is written before the
// transaction, and its early returns all leave without confirmar(). Once it is confirmed the
// result is Gravado, whatever the later steps report.
ResultadoGravacao SalvarPrecos(int loja, const std::vector<Linha> &linhas, const std::vector<int> &indices,
                               const Progresso &progresso, int *linhaRecusada)
{
    TMDCore &md = ModuloAtual();
    static const QString sqlNivel = QStringLiteral(
        "UPDATE CADPRODUTONIVEL SET PNI_VALOR = :VALOR, PNI_VALORCOMBO = :COMBO "
        "WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO AND PNI_NIVEL = :NIVEL");
    static const QString sqlSubProduto = QStringLiteral(
        "UPDATE CADPRODUTONIVEL SET PNI_VALOR = :VALOR WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO");
    static const QString sqlEnviar = QStringLiteral(
        "UPDATE CADPRODUTO SET PRO_CALLSINCRONIZADO = 'N' WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO");
    const bool homologacao = MDConfigFiscal(md).gb_SISTHMLG;
    const bool plataforma = MDSettings(md).LojaUtilAPPZuntFood();
    const auto erro = [](const QString &texto) {
        Untfuncoes::Mensagem(kAtencao, texto);
        return ResultadoGravacao::Erro;
    };

    // In homologation mode no price may be 0 or less: refused before anything is written.
    if (homologacao) {
        // Every listed row is checked, changed or not, and the first bad one ends the save. The
        // position reported is the one within indices: with indices {4, 9} and a zero price in row
        // 9 of linhas, linhaRecusada receives 1.
        for (size_t k = 0; k < indices.size(); ++k)
            if (linhas.at(size_t(indices[k])).PNI_VALOR <= Currency()) {
                if (linhaRecusada)
                    *linhaRecusada = int(k);
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("Valor de produto inválido. Ele deve ser maior que zero."));
                return ResultadoGravacao::Recusado;
            }
    }

    // The sub-products that take their price from a principal product, by principal.
    QHash<int, QList<int>> subProdutos;
    {
        // Read in full and closed before the write transaction opens. The whole map is loaded once
        // so that the walks below need no query per product.
        DataSetPtr ds;
        if (MDDatabase(md).Consultar(QStringLiteral("SELECT PRO_CODIGO, PRO_CODIGOPRINCIPAL FROM CADPRODUTO WHERE LOJ_CODIGO = :LOJ "
                                        "AND COALESCE(PRO_CONSIDVLRPRODPRINCIPAL, 'N') = 'S' AND PRO_CODIGOPRINCIPAL IS NOT NULL"),
                         ds, TMDDatabase::ibtAuxiliar, {{QStringLiteral("LOJ"), loja}})
            != TMDDatabase::rsOk)
            return ResultadoGravacao::Erro;
        for (ds->First(); !ds->Eof(); ds->Next())
            subProdutos[int(ds->FieldByName(QStringLiteral("PRO_CODIGOPRINCIPAL")).asInteger())]
                << int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
        ds->Close();
        ConfigAliquotaGeral::EncerrarLeitura(md);
    }

    QStringList auditoria;
    QSet<int> enviar;
    const int total = int(indices.size());
    // The bar runs over the rows written and then their audit rows (at most two a row, the
    // number known once the rows are written: counted as one a row).
    const int passos = 2 * total;
    {
        TransacaoEscopo tr(md, TMDDatabase::ibtAuxiliar);
        // Carries a price down to the sub-products, depth first; a product met twice stops the walk.
        std::function<bool(int, Currency, QSet<int> &)> descer = [&](int principal, Currency valor, QSet<int> &vistos) {
            for (int sub : subProdutos.value(principal)) {
                // Skips just this product and goes on with its siblings. It is also what ends the
                // recursion when principals form a loop, such as 1 to 2 and back to 1.
                if (vistos.contains(sub))
                    continue;
                vistos.insert(sub);
                // The statement has no level in its WHERE, so the price goes to all levels of the
                // sub-product; its mix price is left as it was.
                if (MDDatabase(md).ExecutarSQL(sqlSubProduto, 0, tr.componente(),
                                   {{QStringLiteral("VALOR"), valor}, {QStringLiteral("LOJ"), loja}, {QStringLiteral("PRO"), sub}})
                        != TMDDatabase::rsOk
                    || !descer(sub, valor, vistos))
                    return false;
            }
            return true;
        };
        int feito = 0;
        for (int i : indices) {
            const Linha &l = linhas.at(size_t(i));
            // The callback is asked before the first row and then every 250 rows. A false answer
            // leaves before confirmar(), so the rows already updated are not committed.
            if (progresso && feito % 250 == 0 && !progresso(feito, passos))
                return ResultadoGravacao::Interrompido;
            // Counted before the unchanged rows are skipped; otherwise a long run of them would
            // leave the bar standing still and a cancel request unasked for.
            ++feito;
            // Only the rows changed on this list are written, and only they carry their price
            // down. The list is read when it opens and may stay open for long: writing every row
            // would put back, over a price another terminal saved meanwhile (and over what that
            // save carried down to the sub-products), the old price this list still holds, and
            // that terminal's change would be lost without a word.
            const bool mudouValor = l.PNI_VALOR != l.valorAnt;
            const bool mudouCombo = l.PNI_VALORCOMBO != l.valorComboAnt;
            if (!mudouValor && !mudouCombo)
                continue;
            if (MDDatabase(md).ExecutarSQL(sqlNivel, 0, tr.componente(),
                               {{QStringLiteral("VALOR"), l.PNI_VALOR},
                                {QStringLiteral("COMBO"), l.PNI_VALORCOMBO},
                                {QStringLiteral("LOJ"), loja},
                                {QStringLiteral("PRO"), l.PRO_CODIGO},
                                {QStringLiteral("NIVEL"), l.PNI_NIVEL}})
                != TMDDatabase::rsOk)
                return erro(QStringLiteral("Erro ao gravar configuração."));
            if (plataforma) {
                // The platform takes the price of each product from its own row: the
                // sub-products that follow this one's price are marked with it, all the way down.
                std::function<void(int)> marcar = [&](int p) {
                    if (enviar.contains(p))
                        return;
                    // Inserted before going down, so a loop among principals ends here. The set is
                    // shared by all rows of the save: a product already in it has had its
                    // sub-products visited too, and need not be walked again.
                    enviar.insert(p);
                    for (int sub : subProdutos.value(p))
                        marcar(sub);
                };
                marcar(l.PRO_CODIGO);
            }
            // Only collected here and written after the commit, so a save that is interrupted or
            // fails leaves no audit lines. A row with both prices changed adds two.
            if (mudouValor)
                auditoria << QStringLiteral("PROD: %1 - VLR ANT: %2 - VLR: %3")
                                 .arg(l.PRO_CODIGO).arg(l.valorAnt.toString(2), l.PNI_VALOR.toString(2));
            if (mudouCombo)
                auditoria << QStringLiteral("PROD: %1 - VLR MIX ANT: %2 - VLR MIX: %3")
                                 .arg(l.PRO_CODIGO).arg(l.valorComboAnt.toString(2), l.PNI_VALORCOMBO.toString(2));
            if (subProdutos.contains(l.PRO_CODIGO)) {
                // The principal itself counts as visited, so a loop that leads back to it cannot
                // overwrite its own levels with this one price. The set is new for each row
                // because every changed row has to carry its own price down.
                QSet<int> vistos{l.PRO_CODIGO};
                if (!descer(l.PRO_CODIGO, l.PNI_VALOR, vistos))
                    return erro(QStringLiteral("Falha na atualização dos sub-itens. Processo cancelado."));
            }
        }
        // Done after the rows so that a product reached from several of them is updated once, and
        // inside the same transaction so that a mark is never committed without its price.
        for (int p : std::as_const(enviar))
            if (MDDatabase(md).ExecutarSQL(sqlEnviar, 0, tr.componente(), {{QStringLiteral("LOJ"), loja}, {QStringLiteral("PRO"), p}})
                != TMDDatabase::rsOk)
                return erro(QStringLiteral("Erro ao gravar configuração."));
        // The last point at which the user can cancel; from here on the answers of the callback
        // are ignored.
        if (progresso && !progresso(total, passos))
            return ResultadoGravacao::Interrompido;
        tr.confirmar();
    }
    // The audit rows move the same bar on to its end (committed: no longer to be cancelled).
    MDLogs(md).GravarLogBDLote(MDIdentity(md).iLojaPadrao, 41, 2, auditoria, [&](int feito, int) {
        if (progresso)
            (void)progresso(total + feito * (passos - total) / std::max(1, int(auditoria.size())), passos);
    });
    // Takes the bar to its end even when there were no audit lines to move it.
    if (progresso)
        (void)progresso(passos, passos);
    Untfuncoes::AtualizarVersaoDados();
    (void)Untfuncoes::ConfigurarProdutoSincronizado(QStringLiteral("N"));
    // The prices are already committed, so a file that cannot be generated is only told to the
    // user and does not change the result.
    if (MDSettings(md).LerConfiguracao(QStringLiteral("CFG_EXPORTPRECOPRODUTO")).toUpper() == QLatin1String("S")) {
        const ArquivoPreco r =
            GerarArquivoPreco(md, MDSettings(md).LerConfiguracao(QStringLiteral("CFG_PATHEXPORTPRECOPRODUTO")), QDateTime::currentDateTime());
        if (!r.ok)
            Untfuncoes::Mensagem(kAtencao, r.erro);
    }
    if (plataforma) {
        QStringList resposta;
        (void)FilaPrecosZuntFood::EnviRequProdValo(resposta);
    }
    return ResultadoGravacao::Gravado;
}

// Returns one row per item of each active combo. An item may point to a product or to a group;
// both are LEFT JOINs, and the description is the product's when there is one, else the group's.
// As in Carregar, a failed query gives an empty list.
std::vector<LinhaCombo> CarregarCombos(int loja, int grupo)
{
    TMDCore &md = ModuloAtual();
    QString sql = QStringLiteral(
        "SELECT C.CBA_CODIGO, C.CBA_NOME, I.CBA_SEQUENCIA, I.PRO_CODIGO, I.GRP_CODIGO, I.CBI_TIPODESCTO, I.CBI_VLRDESCTO, "
        "COALESCE(P.PRO_DESCRICAO, G.GRP_DESCRICAO) AS DESCRICAO "
        "FROM COMBOAUTOMATICO C "
        "INNER JOIN COMBOAUTOMATICOITEM I ON I.LOJ_CODIGO = C.LOJ_CODIGO AND I.CBA_CODIGO = C.CBA_CODIGO "
        "LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = C.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO "
        "LEFT JOIN CADGRUPOPRODUTO G ON G.LOJ_CODIGO = C.LOJ_CODIGO AND G.GRP_CODIGO = I.GRP_CODIGO "
        "WHERE C.LOJ_CODIGO = :LOJ AND UPPER(C.CBA_ATIVO) = 'S'");
    SqlParams params{{QStringLiteral("LOJ"), loja}};
    // The group selects combos, not items: a combo with one item of group 2 and another of group 5
    // is listed with both rows when grupo is 2, so its discounts can be seen together.
    if (grupo > 0) {
        sql += QStringLiteral(" AND C.CBA_CODIGO IN (SELECT CBA_CODIGO FROM COMBOAUTOMATICOITEM WHERE LOJ_CODIGO = C.LOJ_CODIGO "
                              "AND GRP_CODIGO = :GRP)");
        params.push_back({QStringLiteral("GRP"), grupo});
    }
    sql += QStringLiteral(" ORDER BY I.CBA_CODIGO, I.CBA_SEQUENCIA");
    std::vector<LinhaCombo> linhas;
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, params) != TMDDatabase::rsOk)
        return linhas;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        LinhaCombo l;
        l.CBA_CODIGO = int(ds->FieldByName(QStringLiteral("CBA_CODIGO")).asInteger());
        l.CBA_NOME = ds->FieldByName(QStringLiteral("CBA_NOME")).asString();
        l.CBA_SEQUENCIA = int(ds->FieldByName(QStringLiteral("CBA_SEQUENCIA")).asInteger());
        l.PRO_CODIGO = int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
        l.GRP_CODIGO = int(ds->FieldByName(QStringLiteral("GRP_CODIGO")).asInteger());
        // Only "V" stands for an amount; anything else is shown as a percentage.
        l.TIPODESC = ds->FieldByName(QStringLiteral("CBI_TIPODESCTO")).asString().trimmed().toUpper() == QLatin1String("V")
                         ? QStringLiteral("$")
                         : QStringLiteral("%");
        l.CBI_VLRDESCTO = Untfuncoes::Arredondar(ds->FieldByName(QStringLiteral("CBI_VLRDESCTO")).asCurrency(), 2);
        l.DESCRICAO = ds->FieldByName(QStringLiteral("DESCRICAO")).asString().left(40);
        linhas.push_back(std::move(l));
    }
    ds->Close();
    ConfigAliquotaGeral::EncerrarLeitura(md);
    return linhas;
}

// Unlike SalvarPrecos, it keeps no loaded value to compare with, so each row given is written,
// changed or not. The rows share one transaction: either the full list is committed or none of it.
ResultadoGravacao SalvarCombos(int loja, const std::vector<LinhaCombo> &linhas, const Progresso &progresso)
{
    TMDCore &md = ModuloAtual();
    static const QString sql = QStringLiteral(
        "UPDATE COMBOAUTOMATICOITEM SET CBI_VLRDESCTO = :VALOR WHERE LOJ_CODIGO = :LOJ AND CBA_CODIGO = :CBA AND CBA_SEQUENCIA = :SEQ");
    ResultadoGravacao r = ResultadoGravacao::Gravado;
    {
        TransacaoEscopo tr(md, TMDDatabase::ibtAuxiliar);
        const int total = int(linhas.size());
        for (int i = 0; i < total && r == ResultadoGravacao::Gravado; ++i) {
            if (progresso && i % 250 == 0 && !progresso(i, total)) {
                r = ResultadoGravacao::Interrompido;
                break;
            }
            const LinhaCombo &l = linhas[size_t(i)];
            if (MDDatabase(md).ExecutarSQL(sql, 0, tr.componente(),
                               {{QStringLiteral("VALOR"), l.CBI_VLRDESCTO},
                                {QStringLiteral("LOJ"), loja},
                                {QStringLiteral("CBA"), l.CBA_CODIGO},
                                {QStringLiteral("SEQ"), l.CBA_SEQUENCIA}})
                != TMDDatabase::rsOk) {
                // Cancelled before the message, so the transaction does not stay open while the
                // dialog waits for the user. The new value of r then ends the loop and keeps
                // confirmar() from running.
                tr.cancelar();
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("Erro ao gravar configuração."));
                r = ResultadoGravacao::Erro;
            }
        }
        // The block closes right after this, so the rebuild below runs when the transaction scope
        // is already over.
        if (r == ResultadoGravacao::Gravado)
            tr.confirmar();
    }
    if (r == ResultadoGravacao::Interrompido)
        return r;
    // The sale-time combo check works from the expansion: rebuilt whether or not the save went through.
    (void)ComboAutomaticoAux::GerarComboAux(loja);
    // Reports the save alone; the outcome of the rebuild is discarded.
    return r;
}

} // namespace ConfigProdutoValor
