// The product movement of a period: with the cost worked out from the technical sheets and the
// period's stock figures, and by cash operator.
#include "reports/Controle.h"
#include "reports/ControleOperador.h"
#include "reports/EscritaTexto.h"

#include "printing/Untfuncoes_cabecalho.h"
#include "sale/model/ValorItemSql.h"

#include <algorithm>
#include <map>

namespace Controle {

QString CondicoesItens(const FiltroMovimento &f, SqlParams &p)
{
    QString w = QStringLiteral("WHERE V.LOJ_CODIGO = :LOJ AND V.VEN_SITUACAO = 'F' AND I.VIT_CANCELADO = 'N' "
                               "AND COALESCE(NF.VNE_TIPONF, 'V') = 'V' AND V.CAI_DATA BETWEEN :INI AND :FIM");
    p = {{QStringLiteral("LOJ"), f.loja}, {QStringLiteral("INI"), f.inicial}, {QStringLiteral("FIM"), f.final}};
    auto filtro = [&](int valor, const char *condicao, const char *nome) {
        if (valor < 0)
            return;
        w += QStringLiteral(" AND ") + QString::fromLatin1(condicao);
        p.push_back({QString::fromLatin1(nome), valor});
    };
    filtro(f.grupo, "P.GRP_CODIGO = :GRP", "GRP");
    filtro(f.produto, "I.PRO_CODIGO = :PRO", "PRO");
    filtro(f.tipoVenda > 0 ? f.tipoVenda : -1, "V.VEN_TIPOVENDA = :TIPO", "TIPO");
    filtro(f.pdvFechamento, "V.PDV_CODIGO = :PDVF", "PDVF");
    filtro(f.aberturaFechamento, "V.CAI_ABERTURA = :ABEF", "ABEF");
    filtro(f.pdvLancamento, "COALESCE(I.PDV_CODIGO, 0) = :PDVL", "PDVL");
    filtro(f.aberturaLancamento, "COALESCE(I.CAI_ABERTURA, 0) = :ABEL", "ABEL");
    filtro(f.operador, "CX.CAI_OPERADOR = :OPE", "OPE");
    return w;
}

namespace {

// The net unit price of an item: its price less its automatic discount spread over its quantity.
const char *const kLiquido =
    "CAST(I.VIT_VLRUNIT - COALESCE(COALESCE(I.VIT_VLRDESCTOAUTO, 0) / NULLIF(I.VIT_QTDE, 0), 0) AS NUMERIC(10,2))";
// The value the items were sold for: their stored values (what the printer registered) less the
// automatic discount. Quantity times the price before that discount would count money the
// customer never paid, and would not match the net unit price printed beside it.
const QString kValor = QStringLiteral("COALESCE(CAST(SUM(%1) AS NUMERIC(11,2)), 0)").arg(ValorItemSql::Liquido(QStringLiteral("I")));


const char *const kJuntasItens =
    "FROM VENDAITEM I JOIN VENDA V ON V.LOJ_CODIGO = I.LOJ_CODIGO AND V.CAI_DATA = I.CAI_DATA AND V.VEN_CONTROLE = I.VEN_CONTROLE "
    "JOIN CADPRODUTO P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO "
    "LEFT JOIN VENDANFE NF ON NF.LOJ_CODIGO = V.LOJ_CODIGO AND NF.CAI_DATA = V.CAI_DATA AND NF.VEN_CONTROLE = V.VEN_CONTROLE ";

void definir(Relatorios::Tabela &t, int linha, const QString &campo, const SqlValue &v)
{
    int c = t.indice(campo);
    if (c < 0) {
        t.acrescentar(campo, [](int) { return SqlValue(); });
        c = t.indice(campo);
    }
    t.linhas[size_t(linha)][size_t(c)] = v;
}

// The cost set and the technical sheet, indexed once per consult.
struct Custos
{
    std::map<qint64, double> custoItem;                            // stock item -> its cost
    std::map<std::pair<qint64, qint64>, std::vector<std::pair<qint64, double>>> ficha; // (product, level) -> (item, quantity)

    Custos(const Relatorios::Tabela &fichaTecnica, const Relatorios::Tabela &custos)
    {
        for (int i = 0; i < custos.registros(); ++i) {
            // The period's receipts at their average price; without them the stock counts' average
            // value; without those the item's current value.
            const double media = custos.valor(i, QStringLiteral("MEDIA")).asFloat();
            const double civalor = custos.valor(i, QStringLiteral("CIVALOR")).asFloat();
            const double ciqtdes = custos.valor(i, QStringLiteral("CIQTDES")).asFloat();
            const double custo = media != 0 ? media : civalor != 0 && ciqtdes != 0 ? civalor / ciqtdes : custos.valor(i, QStringLiteral("VALORATUAL")).asFloat();
            custoItem[custos.inteiro(i, QStringLiteral("ITE_CODIGO"))] = custo;
        }
        for (int i = 0; i < fichaTecnica.registros(); ++i)
            ficha[{fichaTecnica.inteiro(i, QStringLiteral("PRO_CODIGO")), fichaTecnica.inteiro(i, QStringLiteral("PNI_NIVEL"))}].push_back(
                {fichaTecnica.inteiro(i, QStringLiteral("ITE_CODIGO")), fichaTecnica.valor(i, QStringLiteral("FCT_QTDE")).asFloat()});
    }
    double unitario(qint64 produto, qint64 nivel) const
    {
        const auto f = ficha.find({produto, nivel});
        if (f == ficha.end())
            return 0;
        double custo = 0;
        for (const auto &[item, qtde] : f->second) {
            const auto c = custoItem.find(item);
            if (c != custoItem.end())
                custo += c->second * qtde;
        }
        return custo;
    }
};

bool sim(const QString &s)
{
    return s.trimmed().toUpper() == QLatin1String("S");
}

} // namespace

Relatorios::Consulta ItensMovimento(const FiltroMovimento &f)
{
    Relatorios::Consulta c;
    const QString onde = CondicoesItens(f, c.parametros);
    c.sql = QStringLiteral("SELECT I.LOJ_CODIGO, I.PRO_CODIGO, COALESCE(I.PNI_NIVEL, 0) AS PNI_NIVEL, "
                           "COALESCE(P.PRO_DESCRICAO, '0') AS PRO_DESCRICAO, COALESCE(P.PRO_UNIDADE, '0') AS PRO_UNIDADE, "
                           "COALESCE(N.PNI_DESCRICAO, '0') AS PNI_DESCRICAO, CAST(0 AS NUMERIC(15,4)) AS CUSTO, "
                           "CAST(0 AS NUMERIC(15,4)) AS VALORCUSTO, CAST(0 AS NUMERIC(15,2)) AS PERCUSTO, CAST(0 AS NUMERIC(15,2)) AS PERVENDA, "
                           "CAST(0 AS NUMERIC(15,2)) AS LUCROBRUTO, %1 AS VIT_VLRUNIT, R.PRO_BALANCA, R.PRO_QTDEFRACIONADA, "
                           "SUM(I.VIT_QTDE) AS QTDE, %2 AS VIT_SUBTOTAL, COUNT(*) AS N_LAN ")
                .arg(QLatin1String(kLiquido), kValor) +
            QLatin1String(kJuntasItens) +
            QStringLiteral("LEFT JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = I.LOJ_CODIGO AND N.PRO_CODIGO = I.PRO_CODIGO "
                           "AND N.PNI_NIVEL = COALESCE(I.PNI_NIVEL, 0) "
                           "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = I.LOJ_CODIGO AND R.PRO_CODIGO = I.PRO_CODIGO ") +
            onde +
            QStringLiteral(" GROUP BY I.LOJ_CODIGO, I.PRO_CODIGO, COALESCE(I.PNI_NIVEL, 0), P.PRO_DESCRICAO, P.PRO_UNIDADE, N.PNI_DESCRICAO, %1, "
                           "R.PRO_BALANCA, R.PRO_QTDEFRACIONADA")
                .arg(QLatin1String(kLiquido));
    return c;
}

Relatorios::Consulta CustoItens(int loja, const QDate &inicial, const QDate &final, JanelaContagem contagem)
{
    const bool porMes = contagem == JanelaContagem::Meses;
    // By months: the counts of the period's own months, from the first day of the initial date's
    // month to the last day of the final date's. Bounding the month and the year apart (the month
    // between the two months, the year between the two years) would take no month at all from a
    // period that crosses a year end (November to February: no month lies between 11 and 2), or
    // with the two months swapped, months of both years outside the period.
    const QString janela = porMes ? QStringLiteral("E.CTI_REFERENCIA BETWEEN :MESI AND :MESF")
                                  : QStringLiteral("E.CTI_REFERENCIA BETWEEN :INI AND :FIM");
    Relatorios::Consulta c{
        QStringLiteral(
            "SELECT C.ITE_CODIGO, "
            "COALESCE((SELECT R.ITE_VALOR FROM RCADITEMESTOQUE R WHERE R.LOJ_CODIGO = C.LOJ_CODIGO AND R.ITE_CODIGO = C.ITE_CODIGO), 0) AS VALORATUAL, "
            "COALESCE((SELECT CAST(SUM(E.CTI_QTDE * E.CTI_VALOR) AS NUMERIC(18,4)) FROM ESTCONTAGEMINICIAL E WHERE E.LOJ_CODIGO = C.LOJ_CODIGO "
            "AND E.ITE_CODIGO = C.ITE_CODIGO AND %1), 0) AS CIVALOR, "
            "COALESCE((SELECT SUM(E.CTI_QTDE) FROM ESTCONTAGEMINICIAL E WHERE E.LOJ_CODIGO = C.LOJ_CODIGO AND E.ITE_CODIGO = C.ITE_CODIGO "
            "AND %1), 0) AS CIQTDES, "
            // Receipts whose quantities add up to nothing have no average: the counts decide.
            "COALESCE((SELECT CAST(CAST(SUM(RI.RCI_QTDE * RI.RCI_VALOR) AS DOUBLE PRECISION) / NULLIF(SUM(RI.RCI_QTDE), 0) AS NUMERIC(18,4)) "
            "FROM ESTRECEBIMENTOITEM RI WHERE RI.LOJ_CODIGO = C.LOJ_CODIGO AND RI.ITE_CODIGO = C.ITE_CODIGO "
            "AND RI.REC_DATA BETWEEN :INI AND :FIM), 0) AS MEDIA "
            "FROM CADITEMESTOQUE C WHERE C.LOJ_CODIGO = :LOJ AND C.ITE_COMPOE = 'S' ORDER BY C.ITE_CODIGO")
            .arg(janela),
        {{QStringLiteral("LOJ"), loja}, {QStringLiteral("INI"), inicial}, {QStringLiteral("FIM"), final}}};
    if (porMes)
        c.parametros.insert(c.parametros.end(), {{QStringLiteral("MESI"), QDate(inicial.year(), inicial.month(), 1)},
                                                 {QStringLiteral("MESF"), QDate(final.year(), final.month(), final.daysInMonth())}});
    return c;
}

Relatorios::Consulta FichaTecnica(const FiltroMovimento &f)
{
    Relatorios::Consulta c;
    c.sql = QStringLiteral("SELECT FT.PRO_CODIGO, FT.PNI_NIVEL, FT.ITE_CODIGO, FT.FCT_QTDE FROM FICHATECNICA FT "
                           "JOIN CADPRODUTO P ON P.LOJ_CODIGO = FT.LOJ_CODIGO AND P.PRO_CODIGO = FT.PRO_CODIGO WHERE FT.LOJ_CODIGO = :LOJ");
    c.parametros.push_back({QStringLiteral("LOJ"), f.loja});
    if (f.grupo >= 0) {
        c.sql += QStringLiteral(" AND P.GRP_CODIGO = :GRP");
        c.parametros.push_back({QStringLiteral("GRP"), f.grupo});
    }
    if (f.produto >= 0) {
        c.sql += QStringLiteral(" AND FT.PRO_CODIGO = :PRO");
        c.parametros.push_back({QStringLiteral("PRO"), f.produto});
    }
    c.sql += QStringLiteral(" ORDER BY FT.PRO_CODIGO, FT.PNI_NIVEL, FT.ITE_CODIGO");
    return c;
}

double CustoUnitario(const Relatorios::Tabela &ficha, const Relatorios::Tabela &custos, qint64 produto, qint64 nivel)
{
    return Custos(ficha, custos).unitario(produto, nivel);
}

std::optional<Relatorios::Tabela> MovimentoComCusto(const FiltroMovimento &f, TotaisMovimento &totais, Relatorios::Consulta *consulta)
{
    totais = {};
    const std::optional<Relatorios::Tabela> custos = Relatorios::Ler(CustoItens(f.loja, f.inicial, f.final));
    if (!custos)
        return std::nullopt;
    const std::optional<Relatorios::Tabela> ficha = Relatorios::Ler(FichaTecnica(f));
    if (!ficha)
        return std::nullopt;
    const Relatorios::Consulta c = ItensMovimento(f);
    if (consulta)
        *consulta = c;
    std::optional<Relatorios::Tabela> t = Relatorios::Ler(c);
    if (!t)
        return t;
    const Custos indice(*ficha, *custos);
    Relatorios::Tabela &r = *t;
    for (int i = 0; i < r.registros(); ++i) {
        const double unitario = indice.unitario(r.inteiro(i, QStringLiteral("PRO_CODIGO")), r.inteiro(i, QStringLiteral("PNI_NIVEL")));
        const double qtde = r.valor(i, QStringLiteral("QTDE")).asFloat();
        const double valorCusto = qtde * unitario;
        const Currency subtotal = r.dinheiro(i, QStringLiteral("VIT_SUBTOTAL"));
        const Currency venda = Centavos(subtotal), custo = Centavos(valorCusto);
        const Currency lucro = venda - custo;
        const bool positivo = subtotal > Currency(0);
        definir(r, i, QStringLiteral("CUSTO"), Currency::fromDouble(unitario));
        definir(r, i, QStringLiteral("VALORCUSTO"), Currency::fromDouble(valorCusto));
        definir(r, i, QStringLiteral("PERCUSTO"), positivo ? Centavos(valorCusto / subtotal.toDouble() * 100) : Currency());
        definir(r, i, QStringLiteral("PERVENDA"), positivo ? Centavos(lucro.toDouble() / subtotal.toDouble() * 100) : Currency());
        definir(r, i, QStringLiteral("LUCROBRUTO"), lucro);
        definir(r, i, QStringLiteral("SUBTOTAL"), subtotal);
        definir(r, i, QStringLiteral("PRODUTONIVEL"), DescricaoNivel(r.texto(i, QStringLiteral("PRO_DESCRICAO")), r.texto(i, QStringLiteral("PNI_DESCRICAO"))));
        const qint64 lancamentos = std::max<qint64>(1, r.inteiro(i, QStringLiteral("N_LAN")));
        const bool fracionado = sim(r.texto(i, QStringLiteral("PRO_BALANCA"))) || sim(r.texto(i, QStringLiteral("PRO_QTDEFRACIONADA")));
        definir(r, i, QStringLiteral("NUM_LAN"), fracionado ? SqlValue(lancamentos) : SqlValue());
        definir(r, i, QStringLiteral("MEDIALAN"), fracionado ? SqlValue(Currency::fromDouble(qtde / double(lancamentos)).roundTo(3, Currency::Rounding::HalfUp)) : SqlValue());
        totais.venda += venda;
        totais.custo += custo;
        totais.lucro += lucro;
    }
    OrdenarMovimento(r, 1);
    return t;
}

void OrdenarMovimento(Relatorios::Tabela &t, int ordem)
{
    const int codigo = t.indice(QStringLiteral("PRO_CODIGO")), descricao = t.indice(QStringLiteral("PRO_DESCRICAO")),
              nivel = t.indice(QStringLiteral("PNI_DESCRICAO")), qtde = t.indice(QStringLiteral("QTDE")), valor = t.indice(QStringLiteral("VIT_SUBTOTAL"));
    if (codigo < 0 || descricao < 0 || nivel < 0 || qtde < 0 || valor < 0)
        return;
    auto chave = [&](const std::vector<SqlValue> &l) -> std::pair<double, QString> {
        switch (ordem) {
        case 0: return {double(l[size_t(codigo)].asInteger()), {}};
        case 2:
        case 3: return {l[size_t(qtde)].asFloat(), {}};
        case 4:
        case 5: return {l[size_t(valor)].asFloat(), {}};
        default: return {0, l[size_t(descricao)].asString() + QChar(1) + l[size_t(nivel)].asString()};
        }
    };
    const bool decrescente = ordem == 3 || ordem == 5;
    std::stable_sort(t.linhas.begin(), t.linhas.end(), [&](const auto &a, const auto &b) {
        return decrescente ? chave(b) < chave(a) : chave(a) < chave(b);
    });
}

QString OrdemMovimentoSql(int ordem)
{
    static const char *const ordens[] = {" ORDER BY 2", " ORDER BY 4, 6", " ORDER BY 15", " ORDER BY 15 DESC", " ORDER BY 16", " ORDER BY 16 DESC"};
    return QString::fromLatin1(ordens[std::clamp(ordem, 0, 5)]);
}

namespace {

QString tipoVendaTexto(int tipo)
{
    static const char *const nomes[] = {"TODAS ", "VENDA BALCAO ", "VENDA DELIVERY ", "VENDA MESA ", "VENDA CARTAO ", "NF. MANUAL ", "NF-E "};
    return QStringLiteral("Tipo Venda: ") + QString::fromLatin1(nomes[std::clamp(tipo, 0, 6)]);
}

QString quantidade(const SqlValue &v, int n)
{
    return D(Currency::fromDouble(v.asFloat()).format(QStringLiteral("##0.000")), n);
}

QString mediaLan(const SqlValue &v, int n)
{
    return v.isNull() ? Br(n) : D(v.asCurrency().format(QStringLiteral("##0.000")), n);
}

} // namespace

void TextoMovimento(ArquivoImpressao &F, const tImpressora &imp, const Cabecalho &c, const FiltroMovimento &f, const Relatorios::Tabela &t,
                    bool separador)
{
    if (imp.TipoColuna < 1 || imp.TipoColuna > 3)
        return;
    Escrita e{F};
    const int w = imp.TipoColuna == 1 ? 40 : imp.TipoColuna == 2 ? 48 : 80;
    const QString titulo80 = QStringLiteral("Consulta Movimentacao de Produtos de Venda");
    const QString titulos80 = QStringLiteral(" Cod. Descricao                Nivel Un  Vlr Unt     Qtd N.Lan Med.Lan Sub.Total");
    if (w == 40)
        Untfuncoes::Cabecalho40Col(c.loja, QStringLiteral("Cons. Mov. de Produtos de Venda por Data"), F, e.linha, c.momento);
    else if (w == 48)
        Untfuncoes::Cabecalho48Col(c.loja, titulo80, F, e.linha, c.momento);
    else
        Untfuncoes::Cabecalho80Col(c.loja, titulo80, e.pagina, F, e.linha, c.momento);
    e.nova(QStringLiteral("Periodo.: ") + E(DataCurta(f.inicial), 10) + QStringLiteral(" a ") + E(DataCurta(f.final), 10));
    e.regua(w);
    e.nova(tipoVendaTexto(f.tipoVenda));
    e.regua(w);
    if (w == 40) {
        e.nova(QStringLiteral(" Cod. Descricao \t\t        Nivel Un"));
        e.nova(QStringLiteral(" Vlr.Unt     Qtd N.L. Med.Lan  Sub.Total"));
        e.regua(40);
    } else if (w == 48) {
        e.nova(E(QStringLiteral("Codigo"), 7) + E(QStringLiteral("Descricao"), 30));
        e.nova(QStringLiteral("Nivel Un  Vlr.Unt     Qtd N.L. Med.Lan Sub.Total"));
    } else {
        e.nova(titulos80);
    }
    Currency total;
    QString anterior = QStringLiteral(" ");
    for (int i = 0; i < t.registros(); ++i) {
        auto tx = [&](const char *campo) { return t.texto(i, QString::fromLatin1(campo)); };
        const Currency subtotal = t.dinheiro(i, QStringLiteral("VIT_SUBTOTAL"));
        total += Centavos(subtotal);
        const QString numLan = t.valor(i, QStringLiteral("NUM_LAN")).isNull() ? QString() : tx("NUM_LAN");
        if (w == 40) {
            e.nova(D(tx("PRO_CODIGO"), 5) + Br(1) + E(tx("PRO_DESCRICAO"), 25) + Br(1) + E(tx("PNI_DESCRICAO"), 5) + Br(1) + E(tx("PRO_UNIDADE"), 2));
            e.nova(D(M(t.dinheiro(i, QStringLiteral("VIT_VLRUNIT")), "#,##0.00"), 8) + quantidade(t.valor(i, QStringLiteral("QTDE")), 8) +
                   D(Br(1) + numLan, 5) + mediaLan(t.valor(i, QStringLiteral("MEDIALAN")), 8) + Br(1) + D(M(subtotal, "##,##0.00"), 10));
            if (separador)
                e.regua(40);
        } else if (w == 48) {
            if (tx("PRO_DESCRICAO") != anterior) {
                e.nova(D(tx("PRO_CODIGO"), 5) + Br(2) + E(tx("PRO_DESCRICAO"), 40));
                anterior = tx("PRO_DESCRICAO");
            }
            e.nova(E(tx("PNI_DESCRICAO"), 5) + Br(1) + E(tx("PRO_UNIDADE"), 2) + D(M(t.dinheiro(i, QStringLiteral("VIT_VLRUNIT")), "###,##0.00"), 9) +
                   quantidade(t.valor(i, QStringLiteral("QTDE")), 8) + D(Br(1) + numLan, 5) + mediaLan(t.valor(i, QStringLiteral("MEDIALAN")), 8) +
                   D(Br(1) + M(subtotal, "###,##0.00"), 10));
        } else {
            e.nova(D(tx("PRO_CODIGO"), 5) + E(Br(1) + tx("PRO_DESCRICAO"), 25) + Br(1) + E(tx("PNI_DESCRICAO"), 5) + Br(1) + E(tx("PRO_UNIDADE"), 3) +
                   D(M(t.dinheiro(i, QStringLiteral("VIT_VLRUNIT")), "###,##0.00"), 8) + Br(1) + quantidade(t.valor(i, QStringLiteral("QTDE")), 7) + Br(1) +
                   D(numLan, 5) + mediaLan(t.valor(i, QStringLiteral("MEDIALAN")), 8) + Br(1) + D(M(subtotal, "###,##0.00"), 9));
            if (e.linha > 62) {
                e.quebrarPagina();
                Untfuncoes::Cabecalho80Col(c.loja, titulo80, e.pagina, F, e.linha, c.momento);
                e.nova(titulos80);
            }
        }
    }
    if (w != 40 || !separador)
        e.regua(w);
    if (w == 40)
        e.nova(QStringLiteral("                 Total.......:") + D(M(total, "###,##0.00"), 10));
    else if (w == 48)
        e.nova(QStringLiteral("                 Total...............:") + D(M(total, "###,##0.00"), 10));
    else
        e.nova(Br(61) + QStringLiteral("Total...:") + D(M(total, "###,##0.00"), 10));
    e.regua(w);
    if (w == 80) {
        e.mesma(Br(2));
    } else if (imp.Termica == QLatin1String("S")) {
        for (int i = 1; i <= imp.AjusteBobina; ++i)
            e.nova(i == imp.AjusteBobina ? QStringLiteral(".") : QStringLiteral(" "));
    } else {
        Untfuncoes::Say(e.linha + 4, 0, e.linha, F, QStringLiteral(" "));
    }
    e.guilhotina(imp);
}

// ---- By operator -----------------------------------------------------------------------------

Relatorios::Consulta MovimentoOperador(const FiltroMovimento &f, bool porData)
{
    Relatorios::Consulta c;
    const bool porProduto = f.produto >= 0;
    const QString onde = CondicoesItens(f, c.parametros);
    const QString nivel = porProduto ? QString() : QStringLiteral("COALESCE(I.PNI_NIVEL, 0), %1, ").arg(QLatin1String(kLiquido));
    const QString data = porData ? QStringLiteral("CX.CAI_DATA, ") : QString();
    c.sql = QStringLiteral("SELECT V.LOJ_CODIGO, I.PRO_CODIGO, P.GRP_CODIGO, ") +
            (porProduto ? QString() : QStringLiteral("COALESCE(I.PNI_NIVEL, 0) AS PNI_NIVEL, %1 AS VIT_VLRUNIT, ").arg(QLatin1String(kLiquido))) + data +
            QStringLiteral("CX.CAI_OPERADOR, COALESCE(F.FUN_NOME, '') AS OPERADOR, P.PRO_DESCRICAO, P.PRO_UNIDADE, ") +
            (porProduto ? QString() : QStringLiteral("COALESCE(N.PNI_DESCRICAO, ' ') AS PNI_DESCRICAO, ")) +
            QStringLiteral("SUM(I.VIT_QTDE) AS QTDE, %1 AS SUBTOTAL ").arg(kValor) + QLatin1String(kJuntasItens) +
            QStringLiteral("JOIN CAIXA CX ON CX.LOJ_CODIGO = V.LOJ_CODIGO AND CX.CAI_DATA = V.CAI_DATA AND CX.PDV_CODIGO = V.PDV_CODIGO "
                           "AND CX.CAI_ABERTURA = V.CAI_ABERTURA "
                           "LEFT JOIN CADFUNCIONARIO F ON F.LOJ_CODIGO = V.LOJ_CODIGO AND F.FUN_CODIGO = CX.CAI_OPERADOR ") +
            (porProduto ? QString()
                        : QStringLiteral("LEFT JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = I.LOJ_CODIGO AND N.PRO_CODIGO = I.PRO_CODIGO "
                                         "AND N.PNI_NIVEL = COALESCE(I.PNI_NIVEL, 0) ")) +
            onde + QStringLiteral(" GROUP BY V.LOJ_CODIGO, I.PRO_CODIGO, P.GRP_CODIGO, ") + nivel + data +
            QStringLiteral("CX.CAI_OPERADOR, F.FUN_NOME, P.PRO_DESCRICAO, P.PRO_UNIDADE") +
            (porProduto ? QString() : QStringLiteral(", N.PNI_DESCRICAO")) + QStringLiteral(" ORDER BY V.LOJ_CODIGO, ") + data +
            QStringLiteral("CX.CAI_OPERADOR, I.PRO_CODIGO, P.GRP_CODIGO") +
            (porProduto ? QString() : QStringLiteral(", COALESCE(I.PNI_NIVEL, 0), %1").arg(QLatin1String(kLiquido)));
    return c;
}

void CabecalhoLargura(Escrita &e, int w, const Cabecalho &c, const QString &titulo80, const QString &titulo48, const QString &titulo40)
{
    if (w == 80)
        Untfuncoes::Cabecalho80Col(c.loja, titulo80, e.pagina, e.F, e.linha, c.momento);
    else if (w == 48)
        Untfuncoes::Cabecalho48Col(c.loja, titulo48, e.F, e.linha, c.momento);
    else
        Untfuncoes::Cabecalho40Col(c.loja, titulo40, e.F, e.linha, c.momento);
}

QString TotalOperador(int w, bool porProduto, const QString &rotulo, double qtde, Currency valor, const char *mascara)
{
    auto fit = [&](int a, int b) { return rotulo + D(Currency::fromDouble(qtde).format(QStringLiteral("##,##0.000")), a) + D(M(valor, mascara), b); };
    if (w == 80)
        return porProduto ? fit(45, 15) : fit(37, 23);
    if (w == 48)
        return porProduto ? fit(19, 15) : fit(15, 19);
    return fit(11, 15);
}

void LinhasOperador(Escrita &e, int w, bool porProduto, const Relatorios::Tabela &t, int i, int descricao40)
{
    auto tx = [&](const char *campo) { return t.texto(i, QString::fromLatin1(campo)); };
    const QString operador = tx("CAI_OPERADOR") + QStringLiteral(" - ") + tx("OPERADOR");
    const QString q = Currency::fromDouble(t.valor(i, QStringLiteral("QTDE")).asFloat()).format(QStringLiteral("##0.000"));
    const QString s = M(t.dinheiro(i, QStringLiteral("SUBTOTAL")), "###,##0.00");
    const QString u = M(t.dinheiro(i, QStringLiteral("VIT_VLRUNIT")), "##,##0.00");
    const QString descricao = DescricaoNivel(tx("PRO_DESCRICAO"), porProduto ? QString() : tx("PNI_DESCRICAO"));
    if (porProduto) {
        if (w == 80)
            e.nova(E(operador, 45) + D(q, 20) + D(s, 15));
        else if (w == 48)
            e.nova(E(operador, 24) + D(q, 9) + D(s, 15));
        else {
            e.nova(E(operador, 40));
            e.nova(D(q, 25) + D(s, 15));
        }
    } else if (w == 80) {
        e.nova(D(tx("PRO_CODIGO"), 6) + Br(1) + E(descricao, 37) + Br(2) + E(tx("PRO_UNIDADE"), 2) + Br(2) + D(q, 7) + Br(2) + D(u, 8) + Br(3) + D(s, 10));
    } else if (w == 48) {
        e.nova(D(tx("PRO_CODIGO"), 6) + Br(1) + E(descricao, 40));
        e.nova(E(tx("PRO_UNIDADE"), 2) + D(u, 12) + D(q, 15) + D(s, 19));
    } else {
        e.nova(D(tx("PRO_CODIGO"), 6) + Br(1) + E(descricao, descricao40));
        e.nova(E(tx("PRO_UNIDADE"), 2) + D(u, 10) + D(q, 13) + D(s, 15));
    }
}

void TextoMovimentoOperador(ArquivoImpressao &F, const tImpressora &imp, const CabecalhoOperador &c, int largura, bool impressora,
                            bool porProduto, const Relatorios::Tabela &t)
{
    Escrita e{F};
    const int w = largura == 40 || largura == 48 ? largura : 80;
    auto filtros = [&] {
        e.nova(Untfuncoes::PadC(QStringLiteral("Periodo: ") + c.inicial + QStringLiteral(" a ") + c.final, w));
        for (const QString &l : c.filtros)
            e.nova(Untfuncoes::PadC(l, w));
    };
    auto titulos = [&] {
        if (w == 80)
            e.nova(porProduto ? QStringLiteral("Operador                                                    Qtde.          Total")
                              : QStringLiteral("Codigo Produto                                Un    Qtde.   Vlr.Unt     SubTotal"));
        else if (w == 48 && porProduto)
            e.nova(QStringLiteral("Operador                    Qtde.          Total"));
        else if (w == 48) {
            e.nova(QStringLiteral("Codigo  Produto                                 "));
            e.nova(QStringLiteral("Un     Vlr.Unt          Qtde.           SubTotal"));
        } else if (porProduto)
            e.nova(QStringLiteral("Operador \t\t\tQtde.          Total"));
        else {
            e.nova(QStringLiteral("Codigo  Produto                  \t\t"));
            e.nova(QStringLiteral("Un   Vlr.Unt        Qtde.\t    SubTotal"));
        }
    };
    CabecalhoLargura(e, w, c.base, QStringLiteral("MOVIMENTACAO DE PRODUTO POR OPERADOR - RESUMIDO"),
                     QStringLiteral("MOVIM. DE PRODUTO P/ OPERADOR - RESUMIDO"), QStringLiteral("MOV. DE PROD. P/ OPERADOR - RESUMIDO"));
    filtros();
    e.regua(w);
    titulos();
    e.regua(w);
    auto operador = [&](int i) { return t.texto(i, QStringLiteral("CAI_OPERADOR")) + QStringLiteral(" - ") + t.texto(i, QStringLiteral("OPERADOR")); };
    if (!porProduto && t.registros() > 0) {
        e.nova(E(QStringLiteral("Operador: ") + operador(0), w));
        e.regua(w);
    }
    auto totalLinha = [&](const QString &rotulo, double qtde, Currency valor, const char *mascara) {
        return TotalOperador(w, porProduto, rotulo, qtde, valor, mascara);
    };
    double qtdeOperador = 0, qtdeGeral = 0;
    Currency valorOperador, valorGeral;
    qint64 anterior = t.registros() > 0 ? t.inteiro(0, QStringLiteral("CAI_OPERADOR")) : 0;
    for (int i = 0; i < t.registros(); ++i) {
        const qint64 op = t.inteiro(i, QStringLiteral("CAI_OPERADOR"));
        if (op != anterior) {
            if (!porProduto) {
                e.regua(w);
                e.nova(totalLinha(w == 80 ? QStringLiteral("Total do Operador..:") : QStringLiteral("Tot. Operador:"), qtdeOperador, valorOperador,
                                  "#,###,##0.00"));
                e.nova(QStringLiteral(" "));
                e.nova(E(QStringLiteral("Operador: ") + operador(i), w));
                e.regua(w);
                titulos();
                e.regua(w);
            }
            qtdeOperador = 0;
            valorOperador = Currency();
            anterior = op;
        }
        const Currency valor = Centavos(t.dinheiro(i, QStringLiteral("SUBTOTAL")));
        const double qtde = t.valor(i, QStringLiteral("QTDE")).asFloat();
        valorOperador += valor;
        valorGeral += valor;
        qtdeOperador += qtde;
        qtdeGeral += qtde;
        LinhasOperador(e, w, porProduto, t, i, 33);
        if (w == 80 && impressora && e.linha > 58) {
            e.quebrarPagina();
            Untfuncoes::Cabecalho80Col(c.base.loja, QStringLiteral("RELATORIO DE MOVIMENTACAO DE PRODUTOS POR OPERADOR - RESUMIDO"), e.pagina, F,
                                       e.linha, c.base.momento);
            filtros();
            e.regua(w);
            e.nova(porProduto ? QStringLiteral("Operador \t\t\t\t\t\t\t\t\t\t            Qtde.          Total")
                              : QStringLiteral("Codigo Produto                  \t\t\t  Un \tQtde.\tVlr.Unt \tSubTotal"));
            e.regua(w);
        }
    }
    e.regua(w);
    if (!porProduto) {
        e.nova(totalLinha(w == 80 ? QStringLiteral("Total do Operador..:") : QStringLiteral("Tot. Operador:"), qtdeOperador, valorOperador, "#,###,##0.00"));
        e.regua(w);
    }
    e.nova(totalLinha(w == 80 ? QStringLiteral("Total Geral........:") : QStringLiteral("Tot. Geral...:"), qtdeGeral, valorGeral, "##,###,##0.00"));
    e.regua(w);
    if (imp.TipoColuna == 1 || imp.TipoColuna == 2)
        for (int i = 0; i < imp.AjusteBobina; ++i)
            e.nova(QStringLiteral(" "));
    e.guilhotina(imp);
}

} // namespace Controle
