// The movement export: every query read to its end first, then the lines built in section order
// and written in one step.
#include "exports/MovimentoExportacao.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/log/TMDLogs.h"
#include "exports/ExportacaoComum.h"

#include <utility>
#include <vector>

namespace Exportacao {

namespace {

struct Chave
{
    const char *coluna;
    int largura;
    bool texto; // trimmed text of that width; otherwise a code
};

// A sale type with a table of its own: its section name, table, key fields K (the first of them
// orders the sales where the order number does not), extra amounts E and whether its items carry
// the waiter.
struct TipoVenda
{
    const char *nome;
    const char *tabela;
    std::vector<Chave> chaves;
    bool ordemSoPrimeira;
    std::vector<const char *> extras;
    bool garcom;
};

const std::vector<TipoVenda> &tipos()
{
    static const std::vector<TipoVenda> t{
        {"Balcao", "VENDABALCAO", {{"VBA_CONTROLE", 6, false}, {"VBA_CTRLALEAT", 6, false}}, true, {}, false},
        {"Delivery", "VENDADELIVERY", {{"VDE_NUMPEDIDO", 8, false}}, false, {"VDE_VLRTXENTR"}, false},
        {"Mesa", "VENDAMESA", {{"VME_CONTROLE", 6, false}, {"MES_CODIGO", 4, false}}, true,
         {"VME_VLRTXSERV", "VME_TOTCOUVERT", "VME_TOTESTACIONA"}, true},
        {"Cartao", "VENDACARTAO", {{"VCA_CONTROLE", 6, false}, {"CAR_CODIGO", 13, false}}, true,
         {"VCA_VLRPORTARIA", "VCA_CONSUMACAOREAL", "VCA_TOTMESA"}, true},
        {"Manual", "VENDAMANUAL", {{"VMA_NUMERO", 6, false}, {"VMA_SERIE", 3, true}, {"VMA_SUBSERIE", 2, true}}, false, {}, false},
    };
    return t;
}

QString lista(const TipoVenda &t, bool soOrdem)
{
    QStringList c;
    for (const Chave &k : t.chaves) {
        c << QStringLiteral("T.") + QLatin1String(k.coluna);
        if (soOrdem && t.ordemSoPrimeira)
            break;
    }
    return c.join(QStringLiteral(", "));
}

QString juncao(const TipoVenda &t, const char *de)
{
    return QStringLiteral(" INNER JOIN VENDA V ON V.LOJ_CODIGO = %1.LOJ_CODIGO AND V.CAI_DATA = %1.CAI_DATA "
                          "AND V.VEN_CONTROLE = %1.VEN_CONTROLE INNER JOIN %2 T ON T.LOJ_CODIGO = V.LOJ_CODIGO "
                          "AND T.CAI_DATA = V.CAI_DATA AND T.VEN_CONTROLE = V.VEN_CONTROLE")
        .arg(QLatin1String(de), QLatin1String(t.tabela));
}

// The three fields every sale line starts with, then K.
QString inicio(const Relatorios::Tabela &r, int i, const TipoVenda &t)
{
    QString l = Data(r.valor(i, QStringLiteral("CAI_DATA")).asDate()) + QLatin1Char('|') + Codigo(r.valor(i, QStringLiteral("PDV_CODIGO")), 3)
              + QLatin1Char('|') + Codigo(r.valor(i, QStringLiteral("CAI_ABERTURA")), 2) + QLatin1Char('|');
    for (const Chave &k : t.chaves) {
        const SqlValue v = r.valor(i, QLatin1String(k.coluna));
        l += (k.texto ? Texto(v.asString().trimmed(), k.largura) : Codigo(v, k.largura)) + QLatin1Char('|');
    }
    return l;
}

struct DadosTipo
{
    Relatorios::Tabela vendas, itens, pagamentos;
};

} // namespace

Resultado LinhasMovimento(int Loja, const QDate &Inicio, const QDate &Fim, QStringList &Linhas)
{
    Linhas.clear();
    const SqlParams p{{"L", Loja}, {"I", Inicio}, {"F", Fim}};
    const auto caixas = Ler(QStringLiteral(
        "SELECT C.CAI_DATA, C.PDV_CODIGO, C.CAI_ABERTURA, C.CAI_HRABERTURA, C.CAI_HRREDUCAO, C.CAI_VLRINICIAL, "
        "(SELECT SUM(S.SAN_VLRTOTAL) FROM SANGRIA S WHERE S.LOJ_CODIGO = C.LOJ_CODIGO AND S.CAI_DATA = C.CAI_DATA "
        "AND S.PDV_CODIGO = C.PDV_CODIGO AND S.CAI_ABERTURA = C.CAI_ABERTURA AND S.SAN_CANCELADA = 'N') AS SANGRIA, "
        "(SELECT SUM(U.SUP_VALOR) FROM SUPRIMENTO U WHERE U.LOJ_CODIGO = C.LOJ_CODIGO AND U.CAI_DATA = C.CAI_DATA "
        "AND U.PDV_CODIGO = C.PDV_CODIGO AND U.CAI_ABERTURA = C.CAI_ABERTURA AND U.SUP_CANCELADO = 'N') AS SUPRIMENTO, "
        // the count's difference read with its opening, not by a statement of its own for each
        "(SELECT SUM(T.CTG_VLRMANUAL) - SUM(T.CTG_VLRSISTEMA) FROM CONTAGEM T WHERE T.LOJ_CODIGO = C.LOJ_CODIGO "
        "AND T.CAI_DATA = C.CAI_DATA AND T.PDV_CODIGO = C.PDV_CODIGO AND T.CAI_ABERTURA = C.CAI_ABERTURA) AS DIFERENCA, "
        "O.FUN_CODIGO AS OPERADOR, O.FUN_NOME AS NOMEOPERADOR, G.FUN_CODIGO AS GERENTE, G.FUN_NOME AS NOMEGERENTE "
        "FROM CAIXA C LEFT JOIN CADFUNCIONARIO G ON G.LOJ_CODIGO = C.LOJ_CODIGO AND G.FUN_CODIGO = C.CAI_GERENTE "
        "LEFT JOIN CADFUNCIONARIO O ON O.LOJ_CODIGO = C.LOJ_CODIGO AND O.FUN_CODIGO = C.CAI_OPERADOR "
        "WHERE C.LOJ_CODIGO = :L AND C.CAI_DATA BETWEEN :I AND :F AND C.CAI_SITUACAO = 'F' "
        "ORDER BY C.CAI_DATA, C.PDV_CODIGO, C.CAI_ABERTURA"), p);
    if (!caixas)
        return Resultado::FalhaConsulta;

    std::vector<DadosTipo> dados;
    bool algumaVenda = false;
    for (const TipoVenda &t : tipos()) {
        QString extras;
        for (const char *e : t.extras)
            extras += QStringLiteral(", T.") + QLatin1String(e);
        const QString chaves = lista(t, false);
        const auto vendas = Ler(QStringLiteral("SELECT T.CAI_DATA, V.PDV_CODIGO, V.CAI_ABERTURA, %1, "
                                               "V.VEN_VLRDESCTO + COALESCE(V.VEN_VLRDESCTOITEM, 0) + COALESCE(V.VEN_VLRDESCTOITEMAUTO, 0) AS DESCONTO, "
                                               "V.VEN_TROCO, V.VEN_GORJETA, V.VEN_VLRCVALE%2, V.VEN_SITUACAO FROM %3 T "
                                               "INNER JOIN VENDA V ON V.LOJ_CODIGO = T.LOJ_CODIGO AND V.CAI_DATA = T.CAI_DATA "
                                               "AND V.VEN_CONTROLE = T.VEN_CONTROLE WHERE T.LOJ_CODIGO = :L AND T.CAI_DATA BETWEEN :I AND :F "
                                               "AND V.VEN_SITUACAO IN ('F', 'C') ORDER BY T.CAI_DATA, V.PDV_CODIGO, V.CAI_ABERTURA, %4")
                                    .arg(chaves, extras, QLatin1String(t.tabela), lista(t, true)),
                                p);
        if (!vendas)
            return Resultado::FalhaConsulta;
        const auto itens = Ler(QStringLiteral("SELECT VI.CAI_DATA, V.PDV_CODIGO, V.CAI_ABERTURA, %1, VI.VIT_NUMLANCTO, VI.PRO_CODIGO, VI.PNI_NIVEL, "
                                              "VI.VIT_VLRUNIT, VI.VIT_QTDE, VI.VIT_HORA, VI.VIT_OBSERVACAO, VI.GAR_CODIGO, VI.VIT_CANCELADO, "
                                              "CI.CCI_MOMENTO, V.VEN_SITUACAO FROM VENDAITEM VI%2 "
                                              "LEFT JOIN CANCVENDAITEM CI ON CI.LOJ_CODIGO = VI.LOJ_CODIGO AND CI.CAI_DATA = VI.CAI_DATA "
                                              "AND CI.VEN_CONTROLE = VI.VEN_CONTROLE AND CI.VIT_NUMLANCTO = VI.VIT_NUMLANCTO "
                                              "WHERE VI.LOJ_CODIGO = :L AND VI.CAI_DATA BETWEEN :I AND :F AND V.VEN_SITUACAO IN ('F', 'C') "
                                              "ORDER BY VI.CAI_DATA, V.PDV_CODIGO, V.CAI_ABERTURA, %1, VI.VIT_NUMLANCTO")
                                   .arg(chaves, juncao(t, "VI")),
                               p);
        if (!itens)
            return Resultado::FalhaConsulta;
        const auto pagamentos = Ler(QStringLiteral("SELECT VF.CAI_DATA, V.PDV_CODIGO, V.CAI_ABERTURA, %1, VF.VFI_NUMFINA, VF.FIN_CODIGO, VF.VFI_VALOR "
                                                   "FROM VENDAFINAL VF%2 WHERE VF.LOJ_CODIGO = :L AND VF.CAI_DATA BETWEEN :I AND :F "
                                                   "AND V.VEN_SITUACAO = 'F' ORDER BY VF.CAI_DATA, V.PDV_CODIGO, V.CAI_ABERTURA, %1, VF.VFI_NUMFINA")
                                        .arg(chaves, juncao(t, "VF")),
                                    p);
        if (!pagamentos)
            return Resultado::FalhaConsulta;
        algumaVenda = algumaVenda || !vendas->vazia();
        // the tables moved in, not copied row by row
        dados.push_back({std::move(*vendas), std::move(*itens), std::move(*pagamentos)});
    }
    const auto produtos = Ler(QStringLiteral(
        "SELECT DISTINCT VI.PRO_CODIGO, VI.PNI_NIVEL, P.PRO_DESCRICAO, N.PNI_DESCRICAO FROM VENDAITEM VI "
        "INNER JOIN VENDA V ON V.LOJ_CODIGO = VI.LOJ_CODIGO AND V.CAI_DATA = VI.CAI_DATA AND V.VEN_CONTROLE = VI.VEN_CONTROLE "
        "INNER JOIN CAIXA C ON C.LOJ_CODIGO = V.LOJ_CODIGO AND C.PDV_CODIGO = V.PDV_CODIGO AND C.CAI_DATA = V.CAI_DATA "
        "AND C.CAI_ABERTURA = V.CAI_ABERTURA "
        "INNER JOIN CADPRODUTO P ON P.LOJ_CODIGO = VI.LOJ_CODIGO AND P.PRO_CODIGO = VI.PRO_CODIGO "
        "INNER JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = VI.LOJ_CODIGO AND N.PRO_CODIGO = VI.PRO_CODIGO AND N.PNI_NIVEL = VI.PNI_NIVEL "
        "WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA BETWEEN :I AND :F AND V.VEN_SITUACAO IN ('F', 'C') "
        "ORDER BY VI.PRO_CODIGO, VI.PNI_NIVEL"), p);
    if (!produtos)
        return Resultado::FalhaConsulta;
    const auto garcons = Ler(QStringLiteral(
        "SELECT F.FUN_CODIGO, F.FUN_NOME FROM CADFUNCIONARIO F WHERE F.LOJ_CODIGO = :L AND F.FUN_CODIGO IN "
        "(SELECT DISTINCT VI.GAR_CODIGO FROM VENDAITEM VI INNER JOIN VENDA V ON V.LOJ_CODIGO = VI.LOJ_CODIGO "
        "AND V.CAI_DATA = VI.CAI_DATA AND V.VEN_CONTROLE = VI.VEN_CONTROLE WHERE VI.LOJ_CODIGO = :L "
        "AND VI.CAI_DATA BETWEEN :I AND :F AND V.VEN_SITUACAO IN ('F', 'C') AND VI.GAR_CODIGO > 0) ORDER BY F.FUN_CODIGO"), p);
    if (!garcons)
        return Resultado::FalhaConsulta;
    if (!algumaVenda)
        return Resultado::SemMovimento;

    if (!caixas->vazia())
        Linhas << QStringLiteral("|AberturaCaixa|");
    for (int i = 0; i < caixas->registros(); ++i) {
        const Relatorios::Tabela &c = *caixas;
        Linhas << Data(c.valor(i, QStringLiteral("CAI_DATA")).asDate()) + QLatin1Char('|') + Codigo(c.valor(i, QStringLiteral("PDV_CODIGO")), 3)
                      + QLatin1Char('|') + Codigo(c.valor(i, QStringLiteral("CAI_ABERTURA")), 2) + QLatin1Char('|')
                      + Hora(c.valor(i, QStringLiteral("CAI_HRABERTURA")).asTime()) + QLatin1Char('|')
                      + Hora(c.valor(i, QStringLiteral("CAI_HRREDUCAO")).asTime()) + QLatin1Char('|')
                      + Valor(c.valor(i, QStringLiteral("CAI_VLRINICIAL"))) + QLatin1Char('|') + Valor(c.valor(i, QStringLiteral("DIFERENCA")))
                      + QLatin1Char('|') + Valor(c.valor(i, QStringLiteral("SANGRIA"))) + QLatin1Char('|')
                      + Valor(c.valor(i, QStringLiteral("SUPRIMENTO"))) + QLatin1Char('|') + Codigo(c.valor(i, QStringLiteral("OPERADOR")), 6)
                      + QLatin1Char('|') + Texto(c.texto(i, QStringLiteral("NOMEOPERADOR")), 40) + QLatin1Char('|')
                      + Codigo(c.valor(i, QStringLiteral("GERENTE")), 6) + QLatin1Char('|') + Texto(c.texto(i, QStringLiteral("NOMEGERENTE")), 40)
                      + QLatin1Char('|');
    }

    for (size_t n = 0; n < tipos().size(); ++n) {
        const TipoVenda &t = tipos()[n];
        const DadosTipo &d = dados[n];
        if (d.vendas.vazia())
            continue;
        const QString nome = QLatin1String(t.nome);
        Linhas << QStringLiteral("|Venda") + nome + QLatin1Char('|');
        for (int i = 0; i < d.vendas.registros(); ++i) {
            QString l = inicio(d.vendas, i, t);
            for (const char *c : {"DESCONTO", "VEN_TROCO", "VEN_GORJETA", "VEN_VLRCVALE"})
                l += Valor(d.vendas.valor(i, QLatin1String(c))) + QLatin1Char('|');
            for (const char *e : t.extras)
                l += Valor(d.vendas.valor(i, QLatin1String(e))) + QLatin1Char('|');
            l += (d.vendas.texto(i, QStringLiteral("VEN_SITUACAO")).trimmed() == QLatin1String("C") ? QStringLiteral("S") : QStringLiteral("N"))
               + QLatin1Char('|');
            Linhas << l;
        }
        Linhas << QStringLiteral("|ItensVenda") + nome + QLatin1Char('|');
        for (int i = 0; i < d.itens.registros(); ++i) {
            const QString situacao = d.itens.texto(i, QStringLiteral("VEN_SITUACAO")).trimmed();
            const QString cancelado = d.itens.texto(i, QStringLiteral("VIT_CANCELADO")).trimmed();
            const bool vale = (situacao == QLatin1String("F") && cancelado == QLatin1String("N"))
                           || (situacao == QLatin1String("C") && cancelado == QLatin1String("S")
                               && d.itens.texto(i, QStringLiteral("CCI_MOMENTO")).trimmed() == QLatin1String("D"));
            if (!vale)
                continue;
            const QString unitario = Valor(d.itens.valor(i, QStringLiteral("VIT_VLRUNIT")));
            QString l = inicio(d.itens, i, t) + Codigo(d.itens.valor(i, QStringLiteral("VIT_NUMLANCTO")), 4) + QLatin1Char('|')
                      + Codigo(d.itens.valor(i, QStringLiteral("PRO_CODIGO")), 6) + QLatin1Char('|')
                      + Codigo(d.itens.valor(i, QStringLiteral("PNI_NIVEL")), 2) + QLatin1Char('|') + unitario + QLatin1Char('|') + unitario
                      + QLatin1Char('|') + Quantidade(d.itens.valor(i, QStringLiteral("VIT_QTDE"))) + QLatin1Char('|')
                      + Hora(d.itens.valor(i, QStringLiteral("VIT_HORA")).asTime()) + QLatin1Char('|')
                      + Texto(d.itens.texto(i, QStringLiteral("VIT_OBSERVACAO")).trimmed(), 40) + QLatin1Char('|');
            if (t.garcom)
                l += Codigo(d.itens.valor(i, QStringLiteral("GAR_CODIGO")), 3) + QLatin1Char('|');
            Linhas << l;
        }
        Linhas << QStringLiteral("|FinalizadoresVenda") + nome + QLatin1Char('|');
        for (int i = 0; i < d.pagamentos.registros(); ++i)
            Linhas << inicio(d.pagamentos, i, t) + Codigo(d.pagamentos.valor(i, QStringLiteral("VFI_NUMFINA")), 2) + QLatin1Char('|')
                          + Codigo(d.pagamentos.valor(i, QStringLiteral("FIN_CODIGO")), 3) + QLatin1Char('|')
                          + Valor(d.pagamentos.valor(i, QStringLiteral("VFI_VALOR"))) + QLatin1Char('|');
    }

    Linhas << QStringLiteral("|ProdutosVendidos|");
    for (int i = 0; i < produtos->registros(); ++i)
        Linhas << Codigo(produtos->valor(i, QStringLiteral("PRO_CODIGO")), 6) + QLatin1Char('|')
                      + Codigo(produtos->valor(i, QStringLiteral("PNI_NIVEL")), 2) + QLatin1Char('|')
                      + Texto(produtos->texto(i, QStringLiteral("PRO_DESCRICAO")).trimmed(), 40) + QLatin1Char('|')
                      + Texto(produtos->texto(i, QStringLiteral("PNI_DESCRICAO")).trimmed(), 5) + QLatin1Char('|');
    if (!garcons->vazia())
        Linhas << QStringLiteral("|Garcons|");
    for (int i = 0; i < garcons->registros(); ++i)
        Linhas << Codigo(garcons->valor(i, QStringLiteral("FUN_CODIGO")), 3) + QLatin1Char('|')
                      + Texto(garcons->texto(i, QStringLiteral("FUN_NOME")).trimmed(), 40) + QLatin1Char('|');
    return Resultado::Gerado;
}

Resultado ExportarMovimento(int Loja, const QDate &Inicio, const QDate &Fim, const QString &Arquivo)
{
    const Resultado r = Executar([&](QStringList &l) { return LinhasMovimento(Loja, Inicio, Fim, l); }, Arquivo,
                                 QStringLiteral("Período sem movimentação."), AvisoGerado::Sistema, AvisoGerado::Sistema);
    if (r == Resultado::Gerado)
        MDLogs->GravarLogBD(MDIdentity->iLojaPadrao, 129, 4, TextoAuditoria(Inicio, Fim, Arquivo));
    return r;
}

} // namespace Exportacao
