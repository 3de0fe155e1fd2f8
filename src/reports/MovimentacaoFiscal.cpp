// The fiscal movement by tax rate, printed on the receipt printer of report 92.
#include "reports/MovimentacaoFiscal.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "printing/Untfuncoes_cabecalho.h"
#include "reports/EscritaTexto.h"

#include <map>

namespace Controle {

namespace {

// The date a document counts on, and the documents that count: authorised (or extemporaneous) of
// a sale that stands finished.
const char *const DataFiscal = "COALESCE(VN.VNE_DATAEMISSAO, VN.VNE_DATAENVIO, V.CAI_DATA)";
const char *const Contados = "VN.VNE_STATUS IN ('T', 'E') AND (V.VEN_SITUACAO = 'F' OR VN.VNE_SITUACAOF = 'F')";

struct Bloco
{
    QDate data; // invalid in the summary
    qint64 numInicial = 0, numFinal = 0;
    Currency bruta, cancelamento, desconto, acrescimo;
};

QString Valor(Currency v)
{
    return M(v, "#,##0.00");
}

QString Numero(qint64 n)
{
    return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

std::optional<std::vector<Bloco>> Blocos(const FiltroMovFiscal &f)
{
    QString sql = QStringLiteral(
        "SELECT %1 SUM(COALESCE(V.VEN_VLRTOTAL, 0) + COALESCE(V.VEN_VLRDESCTO, 0)) AS BRUTA, "
        "MIN(VN.VNE_NUMERO) AS NUM_INICIAL, MAX(VN.VNE_NUMERO) AS NUM_FINAL, "
        "SUM(CASE WHEN V.VEN_SITUACAO = 'C' AND COALESCE(VN.VNE_SITUACAOF, '') <> 'F' THEN COALESCE(V.VEN_VLRTOTAL, 0) ELSE 0 END) AS CANC_ICMS, "
        "SUM(CASE WHEN COALESCE(VN.VNE_SITUACAOF, V.VEN_SITUACAO) = 'F' THEN COALESCE(V.VEN_VLRDESCTO, 0) ELSE 0 END) AS DESC_ICMS, "
        "SUM(CASE WHEN V.VEN_VLRTOTAL > V.VEN_VLRBRUTO THEN V.VEN_VLRTOTAL - V.VEN_VLRBRUTO ELSE 0 END) AS ACRES_ICMS "
        "FROM VENDA V INNER JOIN VENDANFE VN ON VN.LOJ_CODIGO = V.LOJ_CODIGO AND VN.CAI_DATA = V.CAI_DATA AND VN.VEN_CONTROLE = V.VEN_CONTROLE "
        "WHERE V.LOJ_CODIGO = :L AND %2 BETWEEN :I AND :F AND (V.VEN_SITUACAO IN ('F', 'C') OR VN.VNE_SITUACAOF = 'F') "
        "AND VN.VNE_STATUS IN ('T', 'E')");
    const QString data = QString::fromLatin1(DataFiscal);
    if (f.resumido)
        sql = sql.arg(QString(), data);
    else
        sql = sql.arg(data + QStringLiteral(" AS DATAFISCAL,"), data) + QStringLiteral(" GROUP BY 1 ORDER BY 1");
    const std::optional<Relatorios::Tabela> t =
        Relatorios::Ler({sql, {{QStringLiteral("L"), f.loja}, {QStringLiteral("I"), f.inicial}, {QStringLiteral("F"), f.final}}});
    if (!t)
        return std::nullopt;
    std::vector<Bloco> r;
    for (int i = 0; i < t->registros(); ++i) {
        Bloco b;
        if (!f.resumido)
            b.data = t->valor(i, QStringLiteral("DATAFISCAL")).asDate();
        b.numInicial = t->inteiro(i, QStringLiteral("NUM_INICIAL"));
        b.numFinal = t->inteiro(i, QStringLiteral("NUM_FINAL"));
        b.bruta = t->dinheiro(i, QStringLiteral("BRUTA"));
        b.cancelamento = t->dinheiro(i, QStringLiteral("CANC_ICMS"));
        b.desconto = t->dinheiro(i, QStringLiteral("DESC_ICMS"));
        b.acrescimo = t->dinheiro(i, QStringLiteral("ACRES_ICMS"));
        r.push_back(b);
    }
    return r;
}

struct Itens
{
    std::map<Currency, std::pair<Currency, Currency>> aliquotas; // rate: base, tax
    std::map<QString, Currency> naoTributados;                   // "II", "NN", "FF"
    qint64 pendentes = 0;
};

std::optional<Itens> LerItens(const FiltroMovFiscal &f, const QDate &ini, const QDate &fim)
{
    const bool normal = f.crt == 3;
    const QString sql =
        QStringLiteral("SELECT %1 AS SITUACAO, %2 AS ALIQ, SUM(COALESCE(N.%3, 0)) AS IMPOSTO, "
                       "SUM(COALESCE(I.VIT_SUBTOTAL, 0) - COALESCE(N.VIN_VLRDESCTO, 0) + COALESCE(N.VIN_VLROUTRASDESPESAS, 0)) AS BASE_CALC "
                       "FROM VENDAITEMNFE N "
                       "INNER JOIN VENDA V ON V.LOJ_CODIGO = N.LOJ_CODIGO AND V.CAI_DATA = N.CAI_DATA AND V.VEN_CONTROLE = N.VEN_CONTROLE "
                       "INNER JOIN VENDANFE VN ON VN.LOJ_CODIGO = V.LOJ_CODIGO AND VN.CAI_DATA = V.CAI_DATA AND VN.VEN_CONTROLE = V.VEN_CONTROLE "
                       "INNER JOIN VENDAITEM I ON I.LOJ_CODIGO = N.LOJ_CODIGO AND I.CAI_DATA = N.CAI_DATA AND I.VEN_CONTROLE = N.VEN_CONTROLE "
                       "  AND I.VIT_NUMLANCTO = N.VIT_NUMLANCTO "
                       "WHERE N.LOJ_CODIGO = :L AND %4 BETWEEN :I AND :F AND %5 AND COALESCE(I.VIT_CANCELADO, 'N') = 'N' "
                       "GROUP BY 1, 2")
            .arg(normal ? QStringLiteral("N.ICM_CST") : QStringLiteral("N.CSO_CODIGO"),
                 normal ? QStringLiteral("N.VIN_ALIQICMS") : QStringLiteral("N.VIN_ALIQSIMPLES"),
                 normal ? QStringLiteral("VIN_VLRICMS") : QStringLiteral("VIN_VLRICMSSIMPLES"), QString::fromLatin1(DataFiscal),
                 QString::fromLatin1(Contados));
    const SqlParams p{{QStringLiteral("L"), f.loja}, {QStringLiteral("I"), ini}, {QStringLiteral("F"), fim}};
    const std::optional<Relatorios::Tabela> t = Relatorios::Ler({sql, p});
    if (!t)
        return std::nullopt;
    Itens r;
    for (int i = 0; i < t->registros(); ++i) {
        const QString tipo = TipoNaoTributado(t->texto(i, QStringLiteral("SITUACAO")), normal);
        const Currency base = t->dinheiro(i, QStringLiteral("BASE_CALC"));
        if (!tipo.isEmpty()) {
            r.naoTributados[tipo] += base;
            continue;
        }
        auto &a = r.aliquotas[t->dinheiro(i, QStringLiteral("ALIQ"))];
        a.first += base;
        a.second += t->dinheiro(i, QStringLiteral("IMPOSTO"));
    }
    // Documents still rejected or in contingency, by their sale's cash date.
    const std::optional<Relatorios::Tabela> n = Relatorios::Ler(
        {QStringLiteral("SELECT COUNT(*) AS N FROM VENDANFE VN INNER JOIN VENDA V ON V.LOJ_CODIGO = VN.LOJ_CODIGO AND V.CAI_DATA = VN.CAI_DATA "
                        "AND V.VEN_CONTROLE = VN.VEN_CONTROLE WHERE VN.LOJ_CODIGO = :L AND VN.VNE_STATUS IN ('R', 'O') AND V.VEN_SITUACAO = 'F' "
                        "AND V.CAI_DATA BETWEEN :I AND :F"),
         p});
    if (!n)
        return std::nullopt;
    r.pendentes = n->inteiro(0, QStringLiteral("N"));
    return r;
}

// "T07,00%": the rate with two decimals, at least two digits before the comma.
QString DescricaoAliquota(Currency aliquota)
{
    return QStringLiteral("T") + (QStringLiteral("0") + M(aliquota, "0.00")).right(5) + QStringLiteral("%");
}

} // namespace

QString TipoNaoTributado(const QString &situacao, bool regimeNormal)
{
    bool ok = false;
    const int s = situacao.trimmed().toInt(&ok);
    if (!ok)
        return {};
    if (regimeNormal)
        return s == 30 || s == 40 ? QStringLiteral("II") : s == 41 ? QStringLiteral("NN") : s == 60 ? QStringLiteral("FF") : QString();
    return s == 300 ? QStringLiteral("II") : s == 400 ? QStringLiteral("NN") : s == 500 ? QStringLiteral("FF") : QString();
}

std::optional<QStringList> LinhasMovimentacaoFiscal(const FiltroMovFiscal &f, int largura)
{
    const int w = largura;
    QStringList l;
    const auto centro = [&](const QString &t) { l << C(t, w); };
    const auto caixa = [&](const QString &t) { l << QStringLiteral("*") + C(t, w - 2) + QStringLiteral("*"); };
    const auto rotulo = [&](const QString &r, const QString &v) { l << r + D(v, w - int(r.size())); };
    const auto regua = [&](QChar c) { l << QString(w, c); };
    const auto traco18 = [&] { l << D(QString(18, QLatin1Char('-')), w); };

    const std::optional<std::vector<Bloco>> blocos = Blocos(f);
    if (!blocos)
        return std::nullopt;
    centro(f.resumido ? QStringLiteral("Tipo: Resumido") : QStringLiteral("Tipo: Detalhado"));
    centro(QStringLiteral("Periodo Mov.: ") + DataCurta(f.inicial) + QStringLiteral(" a ") + DataCurta(f.final));
    l << QString();
    regua(QLatin1Char('*'));
    for (const char *t : {" ESTE RELATORIO NAO DEVE SER COMPARADO ", " COM O RELATORIO DE VENDAS/MOVIMENTO ", " DE PRODUTO, POIS A DATA FISCAL PODE ",
                          " SER DIFERENTE DA DATA OPERACIONAL "})
        caixa(QString::fromLatin1(t));
    regua(QLatin1Char('*'));
    caixa(QStringLiteral(" NAO SAO CONTABILIZADOS DOCUMENTOS "));
    caixa(QStringLiteral(" REJEITADOS OU EM CONTINGENCIA "));
    regua(QLatin1Char('*'));
    regua(QLatin1Char('-'));
    for (const Bloco &b : *blocos) {
        const QDate ini = f.resumido ? f.inicial : b.data;
        const QDate fim = f.resumido ? f.final : b.data;
        const std::optional<Itens> itens = LerItens(f, ini, fim);
        if (!itens)
            return std::nullopt;
        if (!f.resumido) {
            rotulo(QStringLiteral("DATA DE MOVIMENTO: "), DataCurta(b.data));
            regua(QLatin1Char('-'));
        }
        rotulo(QStringLiteral("Numero inicial de doc. fiscal: "), Numero(b.numInicial));
        rotulo(QStringLiteral("Numero final de doc. fiscal: "), Numero(b.numFinal));
        l << QString();
        centro(QStringLiteral("TOTALIZADORES"));
        rotulo(f.resumido ? QStringLiteral("VENDA BRUTA: ") : QStringLiteral("VENDA BRUTA DIARIA: "), Valor(b.bruta));
        rotulo(QStringLiteral("CANCELAMENTO ICMS: "), Valor(b.cancelamento));
        rotulo(QStringLiteral("DESCONTO ICMS: "), Valor(b.desconto));
        traco18();
        rotulo(QStringLiteral("VENDA LIQUIDA: "), Valor(b.bruta - b.cancelamento - b.desconto));
        rotulo(QStringLiteral("ACRESCIMO ICMS: "), Valor(b.acrescimo));
        l << QString();
        centro(QStringLiteral("ICMS"));
        const QString titulo = QStringLiteral("Totalizador Base Cal. (R$)");
        const int coluna = int(titulo.size()); // the bases end under the end of this heading
        l << titulo + D(QStringLiteral("Imposto (R$)"), w - coluna);
        Currency totBase, totImposto;
        for (const auto &[aliquota, valores] : itens->aliquotas) {
            const QString d = DescricaoAliquota(aliquota);
            l << d + D(Valor(valores.first), coluna - int(d.size())) + D(Valor(valores.second), w - coluna);
            totBase += valores.first;
            totImposto += valores.second;
        }
        traco18();
        const QString total = QStringLiteral("Total ICMS: ");
        l << total + D(Valor(totBase), coluna - int(total.size())) + D(Valor(totImposto), w - coluna);
        l << QString();
        const QString nt = QStringLiteral("Nao Tributados");
        l << nt + D(QStringLiteral("Valor Acumulado (R$)"), w - int(nt.size()));
        for (const auto &[rot, tipo] : {std::pair{"F  = ", "FF"}, std::pair{"I  = ", "II"}, std::pair{"N  = ", "NN"}}) {
            const auto it = itens->naoTributados.find(QString::fromLatin1(tipo));
            rotulo(QString::fromLatin1(rot), Valor(it == itens->naoTributados.end() ? Currency() : it->second));
        }
        if (itens->pendentes > 0) {
            l << QString();
            regua(QLatin1Char('*'));
            caixa((f.resumido ? QStringLiteral(" NESTE PERIODO EXISTE(M) ") : QStringLiteral(" NESTA DATA EXISTE(M) ")) + QString::number(itens->pendentes));
            caixa(QStringLiteral(" DOCUMENTO(S) EM CONTINGENCIA OU "));
            caixa(QStringLiteral(" REJEITADO(S) QUE NAO ESTA(AO) "));
            caixa(QStringLiteral(" CONTABILIZADO(S) NOS VALORES ACIMA "));
            regua(QLatin1Char('*'));
        }
        regua(QLatin1Char('-'));
    }
    return l;
}

} // namespace Controle

namespace Untfuncoes {

ResultadoMovFiscal RelatorioTotalizacaoAliquota(bool Resumido, const QDate &Inicial, const QDate &Final)
{
    if (Inicial.daysTo(Final) > 31) {
        Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Período maior que 31 dias."));
        return ResultadoMovFiscal::PeriodoLongo;
    }
    tImpressora imp;
    DadosImpressora(92, imp);
    if (!imp.ImpressoraSelecionada)
        return ResultadoMovFiscal::SemImpressora;
    if (imp.Porta.trimmed().isEmpty()) {
        Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("A porta de impressão não está definida."));
        return ResultadoMovFiscal::SemPorta;
    }
    const TMDIdentity &id = MDIdentity(ModuloAtual());
    Controle::FiltroMovFiscal f;
    f.loja = id.iLOJ_CODIGO;
    f.inicial = Inicial;
    f.final = Final;
    f.resumido = Resumido;
    f.crt = id.iLOJ_CRT;
    const int largura = imp.TipoColuna == 1 ? 40 : 48;
    const std::optional<QStringList> linhas = Controle::LinhasMovimentacaoFiscal(f, largura);
    if (!linhas)
        return ResultadoMovFiscal::FalhaConsulta;
    ArquivoImpressao F;
    if (!AbrirImpressao(F, imp.Porta, true, imp.Verificacao))
        return ResultadoMovFiscal::FalhaImpressao;
    Controle::Escrita e{F};
    if (largura == 40)
        Cabecalho40Col(id.sLOJ_FANTASIA, QStringLiteral("MOVIMENTACAO FISCAL"), F, e.linha);
    else
        Cabecalho48Col(id.sLOJ_FANTASIA, QStringLiteral("MOVIMENTACAO FISCAL"), F, e.linha);
    for (const QString &t : *linhas)
        e.nova(t);
    if (!Empty(imp.CMDGuilhotina)) {
        for (int k = 0; k < imp.AjusteBobina; ++k)
            e.nova(QString());
        e.guilhotina(imp);
    }
    FecharImpressao(F);
    return ResultadoMovFiscal::Impresso;
}

} // namespace Untfuncoes
