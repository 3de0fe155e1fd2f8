/*
 * Builds the text lines of a day's sales as a 65-column table and hands them to GerarPorDia to be
 * written one day at a time. Confirmar checks the screen's input, then calls GerarArquivoPelmont,
 * which passes LinhasDia as the source of the lines and NomeArquivo as the source of the name.
 * LinhasDia reads the day with four queries, groups payments and items by sale, and relies on
 * GruposPagamento and DescontoLinhas for the amounts that need splitting. The functions keep no
 * state between calls, and a refused query ends the day with nullopt instead of a partial list.
 */
#include "exports/diarios/ExportacaoPelmont.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "reports/Tabela.h"
#include "sale/model/ValorItemSql.h"


#include <QDir>

namespace ExportacaoPelmont {

using namespace ArquivoDiario;
using Relatorios::Ler;

namespace {

// Shared by the money columns of the sale lines. The closing line uses its own mask with four
// decimals.
const QString kValorPelmont = QStringLiteral("######0.00");
// Must agree with Cabecalho, which names eight sets of five product columns. Changing one without
// the other shifts the columns that follow the products.
constexpr int kItensLinha = 8;

} // namespace

// The order of the names is the order in which LinhasDia appends its fields: 11 for the sale, 40
// for the products, 1 observation, 9 for payments and 4 closing ones, 65 together. A column added
// here needs its field at the same place there.
QString Cabecalho()
{
    return QStringLiteral("STATUS;TOTAL _ITENS;LOJA;CODIGO_DA_VENDA;DATA_EMISSAO_NF;HORA_DIGITACAO;CAIXA;NUM_VENDEDOR;NOME;NUM_NF;TOTAL_NF;"
                          "CODIGO_PRODUTO_1;PRODUTO_1;QTDE_1;VALOR_1;DESCONTO_1;CODIGO_PRODUTO_2;PRODUTO_2;QTDE_2;VALOR_2;DESCONTO_2;"
                          "CODIGO_PRODUTO_3;PRODUTO_3;QTDE_3;VALOR_3;DESCONTO_3;CODIGO_PRODUTO_4;PRODUTO_4;QTDE_4;VALOR_4;DESCONTO_4;"
                          "CODIGO_PRODUTO_5;PRODUTO_5;QTDE_5;VALOR_5;DESCONTO_5;CODIGO_PRODUTO_6;PRODUTO_6;QTDE_6;VALOR_6;DESCONTO_6;"
                          "CODIGO_PRODUTO_7;PRODUTO_7;QTDE_7;VALOR_7;DESCONTO_7;CODIGO_PRODUTO_8;PRODUTO_8;QTDE_8;VALOR_8;DESCONTO_8;"
                          "OBSERVACAO;FORMA_PAGTO_1;NUM_PARCELAS_1;VALOR_PAGTO_1;FORMA_PAGTO_2;NUM_PARCELAS_2;VALOR_PAGTO_2;"
                          "FORMA_PAGTO_3;NUM_PARCELAS_3;VALOR_PAGTO_3;SOBRA_DE_CAIXA;CPF_CLIENTE;NUM_CARTAO_CLIENTE;DESCONTO_NF");
}

// The year-first date makes the files of one store sort by day when listed by name.
QString NomeArquivo(const QString &CodLoja, const QString &CodFranquia, const QDate &Dia, const QString &Fantasia)
{
    return CodLoja + QLatin1Char('_') + CodFranquia + QLatin1Char('_') + Dia.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_') + Fantasia
         + QStringLiteral(".csv");
}

// Returns one share per total, in the same order, because LinhasDia reads the result with the
// index of the line. A discount of 15,00 over totals of 10,00 and 20,00 gives 9,99 and 5,01: the
// first line cannot cover 15,00, so it takes 9,99 and leaves 5,01, which the second line covers.
std::vector<Currency> DescontoLinhas(Currency Desconto, const std::vector<Currency> &Totais)
{
    std::vector<Currency> partes;
    Currency resto = Desconto;
    for (const Currency &total : Totais) {
        // Equality counts as covering, so a line of 10,00 with 10,00 left takes the full amount
        // and ends at zero.
        if (total >= resto) {
            partes.push_back(resto);
            // With nothing left, a later line with a total of zero or more passes the test above
            // and receives a zero share, which keeps the result as long as Totais.
            resto = {};
        } else {
            // The line keeps one cent, so a line of 10,00 is written with a net value of 0,01
            // instead of zero.
            const Currency parte = total - Currency::fromString(QStringLiteral("0.01"));
            partes.push_back(parte);
            resto -= parte;
        }
    }
    return partes;
}

// Walks the payments once. Cash waits in pendente while the other methods fill the slots in the
// order they arrive, since the slot for cash depends on how many of them there are. The result has
// three groups, and those left without a name are written as empty columns.
std::vector<Grupo> GruposPagamento(const std::vector<Pagamento> &Pagamentos, Currency Troco)
{
    std::vector<Grupo> g(3);
    const QString dinheiro = QStringLiteral("DINHEIRO");
    bool haDinheiro = false, trocoTomado = false;
    Currency pendente;
    int outros = 0;
    // Change is taken out a single time, from the amount being handled when the first payment
    // arrives; trocoTomado stops later payments from losing it again. With change of 5,00, cash of
    // 50,00 counts as 45,00, and a sale paid without cash loses the 5,00 from its first method.
    auto tomarTroco = [&](Currency &valor) {
        if (Troco > Currency() && !trocoTomado) {
            valor -= Troco;
            trocoTomado = true;
        }
    };
    for (const Pagamento &p : Pagamentos) {
        if (p.finalizador == 1) {
            haDinheiro = true;
            // Several cash rows add up into one amount, so they take a single group.
            pendente += p.valor;
            tomarTroco(pendente);
        } else if (++outros <= 3) {
            g[size_t(outros - 1)] = {p.nome, p.valor};
            tomarTroco(g[size_t(outros - 1)].valor);
        } else if (haDinheiro) {
            g[0].nome = dinheiro;
            g[0].valor += p.valor + pendente;
            pendente = {};
            haDinheiro = false;
        } else {
            g[2].nome = dinheiro;
            g[2].valor += p.valor;
        }
    }
    // The count of other methods is also the index of the first free slot, so cash goes after
    // them. Cash of 50,00 with change of 5,00 and a card of 20,00 gives the card in slot 0 and
    // DINHEIRO with 45,00 in slot 1.
    if (haDinheiro && outros < 3)
        g[size_t(outros)] = {dinheiro, pendente};
    return g;
}

std::optional<QStringList> LinhasDia(int Loja, const QDate &Dia)
{
    const auto loja = Ler({QStringLiteral("SELECT LOJ_CODIGO, LOJ_RAZAOSOCIAL, LOJ_FANTASIA, LOJ_CODLJSITE, LOJ_CODFRSITE FROM CADLOJA "
                                          "WHERE LOJ_CODIGO = :L"),
                           {{"L", Loja}}});
    if (!loja)
        return std::nullopt;
    const QString codLoja = loja->texto(0, QStringLiteral("LOJ_CODLJSITE"));
    // Finished sales alone are read. Both joins are inner, so a sale without its cash opening or
    // without the operator's employee row does not appear in the file or in the day's total.
    const auto vendas = Ler({QStringLiteral("SELECT V.LOJ_CODIGO, V.VEN_SITUACAO, V.VEN_CONTROLE, V.CAI_DATA, V.VEN_HORACF, V.VEN_VLRDESCTO, "
                                            "V.PDV_CODIGO, V.VEN_GORJETA, C.CAI_OPERADOR, F.FUN_NOME, V.VEN_CPFCNPJ, V.VEN_TROCO FROM VENDA V "
                                            "JOIN CAIXA C ON C.LOJ_CODIGO = V.LOJ_CODIGO AND C.PDV_CODIGO = V.PDV_CODIGO "
                                            "AND C.CAI_DATA = V.CAI_DATA AND C.CAI_ABERTURA = V.CAI_ABERTURA "
                                            "JOIN CADFUNCIONARIO F ON F.LOJ_CODIGO = C.LOJ_CODIGO AND F.FUN_CODIGO = C.CAI_OPERADOR "
                                            "WHERE V.LOJ_CODIGO = :L AND V.VEN_SITUACAO = 'F' AND V.CAI_DATA = :D "
                                            "ORDER BY V.CAI_DATA, V.VEN_COO, V.VEN_CONTROLE"),
                             {{"L", Loja}, {"D", Dia}}});
    if (!vendas)
        return std::nullopt;
    QStringList linhas{Cabecalho()};
    Currency totalDia;
    // The payments and items of the whole day, read once and taken sale by sale.
    const auto pagsDia = Ler({QStringLiteral("SELECT VF.VEN_CONTROLE, VF.FIN_CODIGO, FN.FIN_NOME, VF.VFI_VALOR FROM VENDAFINAL VF "
                                             "JOIN CADFINALIZADOR FN ON FN.LOJ_CODIGO = VF.LOJ_CODIGO AND FN.FIN_CODIGO = VF.FIN_CODIGO "
                                             "WHERE VF.LOJ_CODIGO = :L AND VF.CAI_DATA = :D ORDER BY VF.VEN_CONTROLE, VF.FIN_CODIGO, VF.VFI_NUMFINA"),
                              {{"L", Loja}, {"D", Dia}}});
    // Cancelled items are left out here, so they count neither for the line split nor for the
    // totals. COALESCE is needed on both discounts because in SQL a null added to a number gives
    // null, which would lose the other discount.
    const auto itensDia = Ler({QStringLiteral("SELECT VI.VEN_CONTROLE, VI.PRO_CODIGO, P.PRO_DESCRICAO, VI.VIT_QTDE, VI.VIT_VLRUNIT, "
                                              "VI.VIT_OBSERVACAO, COALESCE(VI.VIT_VLRDESCTOAUTO, 0) + COALESCE(VI.VIT_VLRDESCTO, 0) AS VALOR_DESCONTOITEM, ")
                                   + ValorItemSql::Bruto(QStringLiteral("VI"))
                                   + QStringLiteral(" AS VIT_SUBTOTAL FROM VENDAITEM VI JOIN CADPRODUTO P ON P.LOJ_CODIGO = VI.LOJ_CODIGO AND P.PRO_CODIGO = VI.PRO_CODIGO "
                                              "WHERE VI.LOJ_CODIGO = :L AND VI.CAI_DATA = :D AND VI.VIT_CANCELADO = 'N' "
                                              "ORDER BY VI.VEN_CONTROLE, VI.VIT_NUMLANCTO"),
                               {{"L", Loja}, {"D", Dia}}});
    // Both results must be present before they are dereferenced for the grouping below.
    if (!pagsDia || !itensDia)
        return std::nullopt;
    // The groups hold row numbers of pagsDia and itensDia, not the rows themselves, so a number
    // taken from one table must not be used to read the other.
    const GruposVenda pagsVenda = PorVenda(*pagsDia), itensVenda = PorVenda(*itensDia);
    for (int v = 0; v < vendas->registros(); ++v) {
        const qint64 controle = vendas->inteiro(v, QStringLiteral("VEN_CONTROLE"));
        const std::vector<int> &pags = DaVenda(pagsVenda, controle);
        const std::vector<int> &itens = DaVenda(itensVenda, controle);
        std::vector<Pagamento> pagamentos;
        for (const int p : pags)
            pagamentos.push_back({int(pagsDia->inteiro(p, QStringLiteral("FIN_CODIGO"))), pagsDia->texto(p, QStringLiteral("FIN_NOME")),
                                  pagsDia->dinheiro(p, QStringLiteral("VFI_VALOR"))});
        const std::vector<Grupo> grupos = GruposPagamento(pagamentos, vendas->dinheiro(v, QStringLiteral("VEN_TROCO")));
        const int n = int(itens.size());
        // Division rounded up: 17 items give (17 + 7) / 8 = 3 lines, and 8 items give 1. A sale
        // without items gives 0 lines, so it writes nothing and adds nothing to the day's total.
        const int nLinhas = (n + kItensLinha - 1) / kItensLinha;
        // The totals of the sale's lines are gathered before a line is written, because the split
        // of the discount passes what is left from one line to the next.
        std::vector<Currency> totais;
        for (int l = 0; l < nLinhas; ++l) {
            Currency t;
            for (int k = l * kItensLinha; k < std::min(n, (l + 1) * kItensLinha); ++k)
                t += itensDia->dinheiro(itens[size_t(k)], QStringLiteral("VIT_SUBTOTAL"));
            totais.push_back(t);
        }
        const std::vector<Currency> partes = DescontoLinhas(vendas->dinheiro(v, QStringLiteral("VEN_VLRDESCTO")), totais);
        for (int l = 0; l < nLinhas; ++l) {
            // With 10 items, the second line starts at 8 and ends at 10, so its item count is 2.
            const int inicio = l * kItensLinha, fim = std::min(n, inicio + kItensLinha);
            const QString numero = QString::number(l + 1);
            // Net value of the line: its gross items less its share of the sale discount. The same
            // figure goes to TOTAL_NF and to the day's total, so the closing line agrees with the
            // lines above it.
            const Currency liquido = totais[size_t(l)] - partes[size_t(l)];
            totalDia += liquido;
            QStringList c{QStringLiteral("ATIVA - ") + numero,
                          QString::number(fim - inicio),
                          codLoja,
                          vendas->texto(v, QStringLiteral("VEN_CONTROLE")).rightJustified(3, QLatin1Char('0')) + QStringLiteral(" - ") + numero,
                          Data(vendas->valor(v, QStringLiteral("CAI_DATA")), QStringLiteral("dd/MM/yyyy")),
                          Hora(vendas->valor(v, QStringLiteral("VEN_HORACF"))),
                          vendas->texto(v, QStringLiteral("PDV_CODIGO")),
                          vendas->texto(v, QStringLiteral("CAI_OPERADOR")),
                          vendas->texto(v, QStringLiteral("FUN_NOME")),
                          QStringLiteral("0"),
                          Mascara(liquido, kValorPelmont)};
            // Runs over eight positions even when the line has fewer items. Five empty fields
            // stand for a missing item, which keeps the observation and the payments under their
            // column names.
            for (int k = inicio; k < inicio + kItensLinha; ++k) {
                if (k < fim)
                    c << itensDia->texto(itens[size_t(k)], QStringLiteral("PRO_CODIGO")) << itensDia->texto(itens[size_t(k)], QStringLiteral("PRO_DESCRICAO"))
                      << Mascara(itensDia->dinheiro(itens[size_t(k)], QStringLiteral("VIT_QTDE")), QStringLiteral("######0"))
                      << Mascara(itensDia->dinheiro(itens[size_t(k)], QStringLiteral("VIT_VLRUNIT")), kValorPelmont)
                      << Mascara(itensDia->dinheiro(itens[size_t(k)], QStringLiteral("VALOR_DESCONTOITEM")), kValorPelmont);
                else
                    c << QString() << QString() << QString() << QString() << QString();
            }
            // The observation of the row the reading stands on once the line's items are written.
            c << itensDia->texto(itens[size_t(fim < n ? fim : n - 1)], QStringLiteral("VIT_OBSERVACAO"));
            // Payments belong to the sale, not to the line, so they are written on its first line;
            // repeating them would count them again for a sale of more than eight items. The other
            // lines and the unnamed groups get three empty fields to hold the columns in place.
            for (int g = 0; g < 3; ++g) {
                const Grupo &grupo = grupos[size_t(g)];
                if (l == 0 && !grupo.nome.isEmpty())
                    c << grupo.nome << QString::number(g + 1) << Mascara(grupo.valor, kValorPelmont);
                else
                    c << QString() << QString() << QString();
            }
            // The tip is the sale's own, written on every line of every sale: a sale without
            // payment rows that comes before the first one with them keeps its tip too (an empty
            // field there would drop a tip the sale holds from the day's file).
            c << Mascara(vendas->dinheiro(v, QStringLiteral("VEN_GORJETA")), kValorPelmont) << vendas->texto(v, QStringLiteral("VEN_CPFCNPJ"))
              << QString() << Mascara(partes[size_t(l)], kValorPelmont);
            linhas << c.join(QLatin1Char(';')) + QLatin1Char(';');
        }
    }
    // Written for a day without sales too, which then consists of the header and a total of zero.
    linhas << QStringLiteral("Franquia N: ") + codLoja + QStringLiteral(" - ") + loja->texto(0, QStringLiteral("LOJ_FANTASIA"))
                  + QStringLiteral(";;;;;;;;;;") + Mascara(totalDia, QStringLiteral("######0.0000")) + QLatin1Char(';');
    return linhas;
}

bool GerarArquivoPelmont(int Loja, const QDate &Inicial, const QDate &Final, const QString &Pasta)
{
    // The column list must contain the columns that the naming lambda reads from the store row, so
    // a new part in the file name has to be added in both places.
    return GerarPorDia(Loja, Inicial, Final, Pasta, QStringLiteral("LOJ_FANTASIA, LOJ_CODLJSITE, LOJ_CODFRSITE"),
                       [&](const QDate &dia) { return LinhasDia(Loja, dia); },
                       [](const Relatorios::Tabela &loja, const QDate &dia) {
                           return NomeArquivo(loja.texto(0, QStringLiteral("LOJ_CODLJSITE")), loja.texto(0, QStringLiteral("LOJ_CODFRSITE")), dia,
                                              loja.texto(0, QStringLiteral("LOJ_FANTASIA")));
                       });
}

// The returned Foco tells the caller which input was refused. Foco::Nenhum covers the other
// endings: a failed query, a "no" to the question, and a run that was carried out, whatever its
// outcome.
Foco Confirmar(const QString &Data, const QString &Pasta)
{
    const QDate dia = QDate::fromString(Data.trimmed(), QStringLiteral("dd/MM/yyyy"));
    // Catches text that does not fit the format as well as impossible days such as 31/02.
    if (!dia.isValid()) {
        Avisos::aviso(QStringLiteral("Data inválida."));
        return Foco::Inicial;
    }
    if (Pasta.trimmed().isEmpty()) {
        Avisos::aviso(QStringLiteral("Informe o diretório para exportação do arquivo."));
        return Foco::Arquivo;
    }
    const int loja = MDIdentity(ModuloAtual()).iLojaPadrao;
    const auto aberto = Ler({QStringLiteral("SELECT C.CAI_DATA FROM CAIXASITUACAO C WHERE C.LOJ_CODIGO = :L AND C.CAI_DATA = :D "
                                            "AND C.CAI_ABERTO = 'S'"),
                             {{"L", loja}, {"D", dia}}});
    if (!aberto)
        return Foco::Nenhum;
    // A row here means that the day is still marked open, and its sales could change after the
    // export. A day with no row in CAIXASITUACAO passes this check.
    if (!aberto->vazia()) {
        Avisos::aviso(QStringLiteral("O Dia selecionado está aberto."));
        return Foco::Inicial;
    }
    // Asked after the checks, so the user is not asked to confirm a run that would then be
    // refused.
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma geração?")))
        return Foco::Nenhum;
    // The same day is given as start and end, which makes a period of one day.
    AvisarGeracao(GerarArquivoPelmont(loja, dia, dia, Pasta));
    return Foco::Nenhum;
}

} // namespace ExportacaoPelmont
