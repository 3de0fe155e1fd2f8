#include "reports/MapaVendas.h"

#include "printing/Untfuncoes_cabecalho.h"
#include "sale/model/ValorItemSql.h"

#include <map>

namespace MapaVendas {

namespace {

void acrescentar(QString &s, SqlParams &p, const QString &condicao, const QString &nome, int valor)
{
    if (valor <= 0)
        return;
    s += condicao;
    p.emplace_back(nome, valor);
}

// The filters typed, on the aliases of the cash row, the sale and the item (P: the product).
void filtrosOpcionais(QString &s, SqlParams &p, const Filtro &f, const QString &caixa, const QString &venda, const QString &item)
{
    acrescentar(s, p, QStringLiteral(" AND %1.CAI_ABERTURA = :ABERTURA").arg(caixa), QStringLiteral("ABERTURA"), f.abertura);
    acrescentar(s, p, QStringLiteral(" AND %1.CAI_OPERADOR = :OPERADOR").arg(caixa), QStringLiteral("OPERADOR"), f.operador);
    acrescentar(s, p, QStringLiteral(" AND %1.VEN_TIPOVENDA = :TIPO").arg(venda), QStringLiteral("TIPO"), f.tipoVenda);
    acrescentar(s, p, QStringLiteral(" AND %1.PRO_CODIGO = :PRODUTO").arg(item), QStringLiteral("PRODUTO"), f.produto);
    acrescentar(s, p, QStringLiteral(" AND P.GRP_CODIGO = :GRUPO"), QStringLiteral("GRUPO"), f.grupo);
}

// "IN (:T0, :T1, ...)" over the terminals, each bound.
QString listaTerminais(const QList<int> &terminais, SqlParams &p)
{
    QStringList nomes;
    for (int i = 0; i < terminais.size(); ++i) {
        nomes << QStringLiteral(":T%1").arg(i);
        p.emplace_back(QStringLiteral("T%1").arg(i), terminais[i]);
    }
    return QStringLiteral(" IN (") + nomes.join(QStringLiteral(", ")) + QLatin1Char(')');
}

const QString kDescricoes = QStringLiteral(
    "MAX(P.PRO_DESCRICAO) AS PRO_DESCRICAO, MAX(P.PRO_UNIDADE) AS PRO_UNIDADE, MAX(PN.PNI_DESCRICAO) AS PNI_DESCRICAO");

QString juntarProduto(const QString &item)
{
    return QStringLiteral(" LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = %1.LOJ_CODIGO AND P.PRO_CODIGO = %1.PRO_CODIGO "
                          "LEFT JOIN CADPRODUTONIVEL PN ON PN.LOJ_CODIGO = %1.LOJ_CODIGO AND PN.PRO_CODIGO = %1.PRO_CODIGO "
                          "AND PN.PNI_NIVEL = %1.PNI_NIVEL")
        .arg(item);
}

// The kept items of finished sales at the listed terminals, per product and level: the value and
// the quantity of each terminal column.
Relatorios::Consulta vendidos(const Filtro &f, const QList<int> &terminais, const std::array<int, 5> &pdv)
{
    SqlParams p{{QStringLiteral("LOJA"), f.loja}, {QStringLiteral("INI"), f.inicial}, {QStringLiteral("FIM"), f.final}};
    QString s = QStringLiteral("SELECT VI.LOJ_CODIGO, VI.PRO_CODIGO, VI.PNI_NIVEL, ") + kDescricoes +
                QStringLiteral(", CAST(SUM(%1) AS NUMERIC(18,4)) AS VIT_VLRUNIT").arg(ValorItemSql::Liquido(QStringLiteral("VI")));
    for (int n = 0; n < 5; ++n) {
        if (pdv[size_t(n)] == 0) {
            s += QStringLiteral(", CAST(0 AS NUMERIC(15,4)) AS PDV%1").arg(n + 1);
            continue;
        }
        s += QStringLiteral(", CAST(SUM(CASE WHEN V.PDV_CODIGO = :PDV%1 THEN VI.VIT_QTDE ELSE 0 END) AS NUMERIC(15,4)) AS PDV%1").arg(n + 1);
        p.emplace_back(QStringLiteral("PDV%1").arg(n + 1), pdv[size_t(n)]);
    }
    s += QStringLiteral(" FROM VENDAITEM VI JOIN VENDA V ON V.LOJ_CODIGO = VI.LOJ_CODIGO AND V.CAI_DATA = VI.CAI_DATA "
                        "AND V.VEN_CONTROLE = VI.VEN_CONTROLE "
                        "JOIN CAIXA CX ON CX.LOJ_CODIGO = V.LOJ_CODIGO AND CX.PDV_CODIGO = V.PDV_CODIGO AND CX.CAI_DATA = V.CAI_DATA "
                        "AND CX.CAI_ABERTURA = V.CAI_ABERTURA "
                        "LEFT JOIN VENDANFE VN ON VN.LOJ_CODIGO = V.LOJ_CODIGO AND VN.CAI_DATA = V.CAI_DATA AND VN.VEN_CONTROLE = V.VEN_CONTROLE") +
         juntarProduto(QStringLiteral("VI")) +
         QStringLiteral(" WHERE VI.LOJ_CODIGO = :LOJA AND V.VEN_SITUACAO = 'F' AND VI.VIT_CANCELADO = 'N' "
                        "AND COALESCE(VN.VNE_TIPONF, 'V') = 'V' AND VI.CAI_DATA BETWEEN :INI AND :FIM AND V.PDV_CODIGO") +
         listaTerminais(terminais, p);
    filtrosOpcionais(s, p, f, QStringLiteral("CX"), QStringLiteral("V"), QStringLiteral("VI"));
    s += QStringLiteral(" GROUP BY VI.LOJ_CODIGO, VI.PRO_CODIGO, VI.PNI_NIVEL ORDER BY VI.PRO_CODIGO, VI.PNI_NIVEL");
    return {s, p};
}

// The items cancelled after production in cancelled sales, per product and level. `listados`: the
// rows a product only cancelled is listed with (its cash row and a sale invoice required), else
// the quantities counted.
Relatorios::Consulta cancelados(const Filtro &f, const QList<int> &terminais, bool listados)
{
    SqlParams p{{QStringLiteral("LOJA"), f.loja}, {QStringLiteral("INI"), f.inicial}, {QStringLiteral("FIM"), f.final}};
    QString s = QStringLiteral("SELECT VIC.LOJ_CODIGO, VIC.PRO_CODIGO, VIC.PNI_NIVEL, ") + kDescricoes +
                QStringLiteral(", CAST(COALESCE(SUM(VIC.VIT_QTDE), 0) AS NUMERIC(15,4)) AS CANC "
                               "FROM VENDAITEM VIC JOIN VENDA VDC ON VDC.LOJ_CODIGO = VIC.LOJ_CODIGO AND VDC.CAI_DATA = VIC.CAI_DATA "
                               "AND VDC.VEN_CONTROLE = VIC.VEN_CONTROLE "
                               "JOIN CANCVENDAITEM CVI ON CVI.LOJ_CODIGO = VIC.LOJ_CODIGO AND CVI.CAI_DATA = VIC.CAI_DATA "
                               "AND CVI.VEN_CONTROLE = VIC.VEN_CONTROLE AND CVI.VIT_NUMLANCTO = VIC.VIT_NUMLANCTO");
    if (listados || f.abertura > 0 || f.operador > 0)
        s += QStringLiteral(" JOIN CAIXA CXC ON CXC.LOJ_CODIGO = VDC.LOJ_CODIGO AND CXC.PDV_CODIGO = VDC.PDV_CODIGO "
                            "AND CXC.CAI_DATA = VDC.CAI_DATA AND CXC.CAI_ABERTURA = VDC.CAI_ABERTURA");
    if (listados)
        s += QStringLiteral(" LEFT JOIN VENDANFE VN ON VN.LOJ_CODIGO = VDC.LOJ_CODIGO AND VN.CAI_DATA = VDC.CAI_DATA "
                            "AND VN.VEN_CONTROLE = VDC.VEN_CONTROLE");
    s += juntarProduto(QStringLiteral("VIC")) +
         QStringLiteral(" WHERE VIC.LOJ_CODIGO = :LOJA AND VDC.VEN_SITUACAO = 'C' AND VIC.VIT_CANCELADO = 'S' AND CVI.CCI_MOMENTO = 'D' "
                        "AND VIC.CAI_DATA BETWEEN :INI AND :FIM AND VDC.PDV_CODIGO") +
         listaTerminais(terminais, p);
    if (listados)
        s += QStringLiteral(" AND COALESCE(VN.VNE_TIPONF, 'V') = 'V'");
    filtrosOpcionais(s, p, f, QStringLiteral("CXC"), QStringLiteral("VDC"), QStringLiteral("VIC"));
    s += QStringLiteral(" GROUP BY VIC.LOJ_CODIGO, VIC.PRO_CODIGO, VIC.PNI_NIVEL");
    return {s, p};
}

const QStringList kCampos{QStringLiteral("LOJ_CODIGO"),    QStringLiteral("PRO_CODIGO"),  QStringLiteral("PNI_NIVEL"),
                          QStringLiteral("PRO_DESCRICAO"), QStringLiteral("PRO_UNIDADE"), QStringLiteral("PNI_DESCRICAO"),
                          QStringLiteral("VIT_VLRUNIT"),   QStringLiteral("PDV1"),        QStringLiteral("PDV2"),
                          QStringLiteral("PDV3"),          QStringLiteral("PDV4"),        QStringLiteral("PDV5"),
                          QStringLiteral("CANC")};

} // namespace

Relatorios::Consulta Terminais(const Filtro &f)
{
    SqlParams p{{QStringLiteral("LOJA"), f.loja}, {QStringLiteral("INI"), f.inicial}, {QStringLiteral("FIM"), f.final}};
    QString s = QStringLiteral("SELECT DISTINCT V.PDV_CODIGO FROM VENDA V LEFT JOIN VENDANFE VN ON VN.LOJ_CODIGO = V.LOJ_CODIGO "
                               "AND VN.CAI_DATA = V.CAI_DATA AND VN.VEN_CONTROLE = V.VEN_CONTROLE "
                               "WHERE V.LOJ_CODIGO = :LOJA AND V.CAI_DATA BETWEEN :INI AND :FIM AND COALESCE(VN.VNE_TIPONF, 'V') = 'V'");
    acrescentar(s, p, QStringLiteral(" AND V.VEN_TIPOVENDA = :TIPO"), QStringLiteral("TIPO"), f.tipoVenda);
    acrescentar(s, p, QStringLiteral(" AND V.CAI_ABERTURA = :ABERTURA"), QStringLiteral("ABERTURA"), f.abertura);
    s += QStringLiteral(" ORDER BY V.PDV_CODIGO");
    return {s, p};
}

std::optional<Mapa> Montar(const Filtro &f)
{
    const std::optional<Relatorios::Tabela> pdvs = Relatorios::Ler(Terminais(f));
    if (!pdvs)
        return std::nullopt;
    Mapa m;
    if (pdvs->vazia()) {
        m.semMovimento = true;
        return m;
    }
    // The five lowest terminals get a column; the others still count in the value and the
    // cancellations.
    QList<int> terminais;
    for (int i = 0; i < pdvs->registros(); ++i)
        terminais << int(pdvs->inteiro(i, QStringLiteral("PDV_CODIGO")));
    for (int n = 0; n < 5 && n < terminais.size(); ++n)
        m.pdv[size_t(n)] = terminais[n];

    const std::optional<Relatorios::Tabela> vendas = Relatorios::Ler(vendidos(f, terminais, m.pdv));
    if (!vendas)
        return std::nullopt;
    const std::optional<Relatorios::Tabela> canc = Relatorios::Ler(cancelados(f, terminais, false));
    if (!canc)
        return std::nullopt;
    const std::optional<Relatorios::Tabela> soCanc = Relatorios::Ler(cancelados(f, terminais, true));
    if (!soCanc)
        return std::nullopt;

    // Rows by product and level: the sold ones, then those only cancelled, with zeros.
    std::map<std::pair<qint64, qint64>, std::vector<SqlValue>> linhas;
    auto chave = [](const Relatorios::Tabela &t, int i) {
        return std::pair{t.inteiro(i, QStringLiteral("PRO_CODIGO")), t.inteiro(i, QStringLiteral("PNI_NIVEL"))};
    };
    for (int i = 0; i < vendas->registros(); ++i) {
        std::vector<SqlValue> l;
        for (const QString &c : kCampos)
            l.push_back(c == QLatin1String("CANC") ? SqlValue(Currency()) : vendas->valor(i, c));
        linhas[chave(*vendas, i)] = std::move(l);
    }
    for (int i = 0; i < soCanc->registros(); ++i) {
        if (linhas.count(chave(*soCanc, i)))
            continue;
        std::vector<SqlValue> l;
        for (const QString &c : kCampos) {
            const bool zero = c == QLatin1String("VIT_VLRUNIT") || c == QLatin1String("CANC") || c.startsWith(QLatin1String("PDV"));
            l.push_back(zero ? SqlValue(Currency()) : soCanc->valor(i, c));
        }
        linhas[chave(*soCanc, i)] = std::move(l);
    }
    Relatorios::Tabela &t = m.tabela;
    t.campos = kCampos;
    for (auto &[k, l] : linhas)
        t.linhas.push_back(std::move(l));

    // The whole cancelled quantity of a product goes to its first row, whatever the level.
    std::map<qint64, Currency> cancPorProduto;
    for (int i = 0; i < canc->registros(); ++i)
        cancPorProduto[canc->inteiro(i, QStringLiteral("PRO_CODIGO"))] += canc->dinheiro(i, QStringLiteral("CANC"));
    const int iCanc = t.indice(QStringLiteral("CANC"));
    for (const auto &[produto, qtde] : cancPorProduto)
        for (int i = 0; i < t.registros(); ++i)
            if (t.inteiro(i, QStringLiteral("PRO_CODIGO")) == produto) {
                t.linhas[size_t(i)][size_t(iCanc)] = SqlValue(qtde);
                break;
            }

    t.acrescentar(QStringLiteral("QTDE"), [&](int i) {
        Currency q;
        for (int n = 1; n <= 5; ++n)
            q += t.dinheiro(i, QStringLiteral("PDV%1").arg(n));
        return SqlValue(q);
    });
    t.acrescentar(QStringLiteral("PRODUTONIVEL"), [&](int i) {
        const QString nivel = t.texto(i, QStringLiteral("PNI_DESCRICAO")).trimmed();
        const QString d = t.texto(i, QStringLiteral("PRO_DESCRICAO")).trimmed();
        return SqlValue(nivel.isEmpty() ? d : d + QLatin1Char('/') + nivel);
    });
    for (int n = 0; n < 5; ++n)
        m.totalPdv[size_t(n)] = t.soma(QStringLiteral("PDV%1").arg(n + 1));
    m.totalCanc = t.soma(QStringLiteral("CANC"));
    m.totalQtde = t.soma(QStringLiteral("QTDE"));
    m.totalValor = t.soma(QStringLiteral("VIT_VLRUNIT"));
    auto parte = [](Currency v, Currency total) {
        return total > Currency() ? SqlValue(Currency::productRounded({v, Currency(100)}, 1, 4, Currency::Rounding::HalfUp) / total) : SqlValue();
    };
    t.acrescentar(QStringLiteral("PERCQTDE"), [&](int i) { return parte(t.dinheiro(i, QStringLiteral("QTDE")), m.totalQtde); });
    t.acrescentar(QStringLiteral("PERCVALOR"), [&](int i) { return parte(t.dinheiro(i, QStringLiteral("VIT_VLRUNIT")), m.totalValor); });
    return m;
}

void Escrever80(Controle::Escrita &e, const Mapa &m, const Cabecalho &c, const tImpressora &imp)
{
    using namespace Controle;
    QString cabPdv;
    for (int n = 0; n < 5; ++n)
        if (m.colunaVisivel(n))
            cabPdv += (n == 0 ? QStringLiteral("   ") : QStringLiteral("    ")) + m.rotulo(n);
    const int w = 81 - int(cabPdv.size());
    const QString colunas = QStringLiteral("Cod   ") + E(QStringLiteral("Descricao"), w) + QStringLiteral(" Un ") + cabPdv +
                            QStringLiteral("    Canc Qtd Total     Valor");
    auto cabecalhoPagina = [&] {
        Untfuncoes::Cabecalho80Col(c.loja, QStringLiteral("Mapa de Vendas"), e.pagina, e.F, e.linha);
    };
    static const char *const tipos[] = {"Tipo Venda: TODAS ",      "Tipo Venda: VENDA BALCAO ", "Tipo Venda: VENDA DELIVERY ",
                                        "Tipo Venda: VENDA MESA ", "Tipo Venda: VENDA CARTAO ", "Tipo Venda: NF. MANUAL ",
                                        "Tipo Venda: NF-E "};
    e.nova(imp.DComprimido);
    cabecalhoPagina();
    e.nova(QStringLiteral("Periodo.: ") + E(c.inicial, 10) + QStringLiteral(" a ") + E(c.final, 10));
    e.nova(QString::fromLatin1(tipos[c.tipoVenda >= 0 && c.tipoVenda <= 6 ? c.tipoVenda : 0]));
    e.regua(80);
    e.nova(imp.AComprimido + colunas);
    const Relatorios::Tabela &t = m.tabela;
    auto quantidades = [&](auto valor) {
        QString s;
        for (int n = 0; n < 5; ++n)
            if (m.colunaVisivel(n))
                s += D(M(valor(n), "###0.000"), n == 0 ? 8 : 9);
        return s;
    };
    for (int i = 0; i < t.registros(); ++i) {
        e.nova(imp.AComprimido + E(t.texto(i, QStringLiteral("PRO_CODIGO")), 6) + E(t.texto(i, QStringLiteral("PRODUTONIVEL")), w) +
               C(t.texto(i, QStringLiteral("PRO_UNIDADE")), 4) +
               quantidades([&](int n) { return t.dinheiro(i, QStringLiteral("PDV%1").arg(n + 1)); }) +
               D(M(t.dinheiro(i, QStringLiteral("CANC")), "###0.000"), 8) + D(M(t.dinheiro(i, QStringLiteral("QTDE")), "#####0.000"), 10) +
               D(M(t.dinheiro(i, QStringLiteral("VIT_VLRUNIT")), "###,##0.00"), 10));
        if (e.linha > 62) {
            e.quebrarPagina();
            e.nova(imp.DComprimido);
            cabecalhoPagina();
            e.nova(imp.AComprimido + colunas);
        }
    }
    e.nova(imp.DComprimido + QString(80, QLatin1Char('-')));
    e.nova(imp.AComprimido + E(QStringLiteral("Totalizacao:"), 12) + Br(w - 2) +
           quantidades([&](int n) { return m.totalPdv[size_t(n)]; }) + D(M(m.totalCanc, "###0.000"), 8) +
           D(M(m.totalQtde, "#####0.000"), 10) + D(M(m.totalValor, "###,##0.00"), 10));
    e.nova(imp.DComprimido + QString(80, QLatin1Char('-')));
}

} // namespace MapaVendas
