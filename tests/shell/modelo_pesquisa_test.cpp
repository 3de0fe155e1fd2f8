// The search dialog's rows: ordered by the chosen column, narrowed and widened again as the
// operator types and erases, numbers searched by value.
#include "kit/ModeloPesquisa.h"

#include "core/db/FbClient.h"

#include <gtest/gtest.h>

#include <QPersistentModelIndex>
#include <QSet>

#include <algorithm>
#include <numeric>

namespace {

DataSetPtr produtos()
{
    std::vector<FieldDef> campos{{QStringLiteral("PRO_CODIGO"), FieldType::Integer, 0, 0},
                                 {QStringLiteral("PRO_DESCRICAO"), FieldType::String, 40, 0},
                                 {QStringLiteral("PNI_VALOR"), FieldType::Numeric, 0, 4}};
    std::vector<DataSet::Row> linhas;
    const std::pair<int, const char *> dados[] = {{10, "Suco"}, {2, "Café"}, {100, "Chá"}, {21, "cerveja"},
                                                  {1, "Água"}, {12, "Café com leite"}};
    for (const auto &[codigo, nome] : dados)
        linhas.push_back({SqlValue(qint64(codigo)), SqlValue(QString::fromUtf8(nome)), SqlValue(Currency(codigo))});
    return std::make_unique<DataSet>(std::move(campos), std::move(linhas));
}

QStringList coluna(const ModeloPesquisa &m, int c)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.valor(r, c);
    return out;
}

TEST(ModeloPesquisa, OrdersByTheChosenColumnAndNarrowsAsTyped)
{
    ModeloPesquisa m(produtos(), {{"PRO_CODIGO", "Código"}, {"PRO_DESCRICAO", "Descrição"}, {"PNI_VALOR", "Preço", true}});
    ASSERT_EQ(m.columnCount(), 3);
    EXPECT_TRUE(m.numerica(0));
    EXPECT_FALSE(m.numerica(1));
    EXPECT_TRUE(m.numerica(2));

    m.ordenar(0); // numbers by value, not as text
    EXPECT_EQ(coluna(m, 0), (QStringList{"1", "2", "10", "12", "21", "100"}));
    EXPECT_EQ(m.data(m.index(0, 0), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(m.data(m.index(2, 2)).toString(), "10,00");

    m.ordenar(1);
    EXPECT_EQ(coluna(m, 1).first(), "Café");

    struct Caso { int coluna; const char *texto; QStringList esperado; };
    const Caso casos[] = {
        {1, "c", {"2", "12", "100", "21"}},   // any case, in the order shown
        {1, "ca", {"2", "12"}},                // narrowing the shown rows
        {1, "café c", {"12"}},
        {1, "x", {}},
        {1, "c", {"2", "12", "100", "21"}},   // erasing widens again
        {1, "", {"2", "12", "100", "10", "21", "1"}},
        {0, "2", {"2", "21"}},                 // a number: equal, or beginning with the digits
        {0, "12", {"12"}},
        {0, "abc", {}},
    };
    for (const Caso &c : casos) {
        m.filtrar(c.coluna, QString::fromUtf8(c.texto));
        EXPECT_EQ(coluna(m, 0), c.esperado) << c.texto;
    }
}

TEST(ModeloPesquisa, ReorderingKeepsWhatIsTyped)
{
    ModeloPesquisa m(produtos(), {{"PRO_DESCRICAO", "Descrição"}, {"PRO_CODIGO", "Código"}});
    m.ordenar(0);
    m.filtrar(0, QStringLiteral("C"));
    EXPECT_EQ(coluna(m, 1), (QStringList{"2", "12", "100", "21"}));
    m.ordenar(1);
    EXPECT_EQ(coluna(m, 1), (QStringList{"2", "12", "21", "100"}));
    EXPECT_EQ(m.valor(99, 0), QString());
}

TEST(ModeloPesquisa, WholeAndDecimalNumbersOrderByValueWithTheEmptyOnesFirst)
{
    std::vector<FieldDef> campos{{QStringLiteral("PRO_CODIGO"), FieldType::Integer, 0, 0},
                                 {QStringLiteral("PNI_VALOR"), FieldType::Numeric, 0, 4}};
    std::vector<DataSet::Row> linhas;
    linhas.push_back({SqlValue(qint64(5)), SqlValue(Currency::fromRaw(25000))});
    linhas.push_back({SqlValue(), SqlValue()});
    linhas.push_back({SqlValue(qint64(-3)), SqlValue(Currency(-1))});
    linhas.push_back({SqlValue(qint64(40)), SqlValue(Currency(10))});
    linhas.push_back({SqlValue(qint64(9)), SqlValue(Currency::fromRaw(2500))});
    ModeloPesquisa m(std::make_unique<DataSet>(std::move(campos), std::move(linhas)),
                     {{"PRO_CODIGO", "Código"}, {"PNI_VALOR", "Valor", true}});
    m.ordenar(0);
    EXPECT_EQ(coluna(m, 0), (QStringList{"", "-3", "5", "9", "40"}));
    m.ordenar(1);
    EXPECT_EQ(coluna(m, 0), (QStringList{"", "-3", "9", "5", "40"}));
}

// The search index against the plain rule, over enough rows that a keystroke may match a few of
// them or most of them: the rows kept are those whose text begins with the typed one in any case
// (a number column: also those equal to the typed number), in the order shown.
TEST(ModeloPesquisa, TheIndexKeepsExactlyTheRowsThePlainRuleKeeps)
{
    std::vector<FieldDef> campos{{QStringLiteral("PRO_CODIGO"), FieldType::Integer, 0, 0},
                                 {QStringLiteral("PRO_DESCRICAO"), FieldType::String, 40, 0}};
    const QStringList palavras{"Café", "café", "CAFÉ", "Chá", "cerveja", "Água", "água", " Suco", "suco ", "Ça", "ça", ""};
    std::vector<DataSet::Row> linhas;
    std::vector<std::pair<qint64, QString>> dados;
    for (int i = 0; i < 3000; ++i) {
        const qint64 codigo = (i * 7919) % 1201;
        const QString nome = palavras[i % palavras.size()] + QString::number(i % 37);
        dados.emplace_back(codigo, nome.trimmed());
        linhas.push_back({SqlValue(codigo), i % 97 == 0 ? SqlValue() : SqlValue(nome)});
        if (i % 97 == 0)
            dados.back().second.clear();
    }
    ModeloPesquisa m(std::make_unique<DataSet>(std::move(campos), std::move(linhas)),
                     {{"PRO_CODIGO", "Código"}, {"PRO_DESCRICAO", "Descrição"}});
    const auto esperado = [&](int coluna, const QString &texto, const std::vector<int> &ordem) {
        QStringList out;
        bool ok = false;
        const qint64 n = texto.toLongLong(&ok);
        for (int r : ordem) {
            const auto &[codigo, nome] = dados[size_t(r)];
            const bool fica = texto.isEmpty()
                || (coluna == 1 ? nome.toCaseFolded().startsWith(texto.toCaseFolded())
                                : (ok && codigo == n) || QString::number(codigo).startsWith(texto));
            if (fica)
                out << QString::number(codigo) + QLatin1Char('|') + nome;
        }
        return out;
    };
    const auto mostradas = [&] {
        QStringList out;
        for (int r = 0; r < m.rowCount(); ++r)
            out << m.valor(r, 0) + QLatin1Char('|') + m.valor(r, 1);
        return out;
    };
    for (int ordenarPor : {1, 0}) {
        m.ordenar(ordenarPor);
        // The order the model shows with nothing typed is the order every search keeps.
        m.filtrar(1, QString());
        std::vector<int> ordem(dados.size());
        std::iota(ordem.begin(), ordem.end(), 0);
        std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
            return ordenarPor == 1 ? dados[size_t(a)].second < dados[size_t(b)].second
                                   : dados[size_t(a)].first < dados[size_t(b)].first;
        });
        ASSERT_EQ(mostradas(), esperado(1, QString(), ordem));
        const std::pair<int, const char *> casos[] = {
            {1, "c"}, {1, "CAF"}, {1, "café1"}, {1, "ç"}, {1, "Ç"}, {1, "água3"}, {1, "suco"}, {1, "1"}, {1, "zz"},
            {0, "1"}, {0, "12"}, {0, "120"}, {0, "0"}, {0, "1200"}, {0, "x"},
        };
        for (const auto &[coluna, texto] : casos) {
            m.filtrar(coluna, QString::fromUtf8(texto));
            EXPECT_EQ(mostradas(), esperado(coluna, QString::fromUtf8(texto), ordem)) << texto << " ordered by " << ordenarPor;
        }
    }
}

// One fetched row as the cursor hands it over.
class LinhaLida final : public FbLinha
{
public:
    explicit LinhaLida(const DataSet::Row &r) : m_r(r) {}
    int campos() const override { return int(m_r.size()); }
    SqlValue valor(int campo) const override { return m_r[size_t(campo)]; }

private:
    const DataSet::Row &m_r;
};

// Rows as a search reads them: an id, repeated codes, descriptions in any case with blanks and
// empty ones, and, only past the middle, a text whose folding is longer than itself.
std::vector<FieldDef> camposLidos()
{
    return {{QStringLiteral("ID"), FieldType::Integer, 0, 0},
            {QStringLiteral("PRO_CODIGO"), FieldType::Integer, 0, 0},
            {QStringLiteral("PRO_DESCRICAO"), FieldType::String, 40, 0}};
}

std::vector<DataSet::Row> linhasLidas()
{
    const QStringList palavras{"Café", "café", "CAFÉ", "Chá", "cerveja", "Água", " Suco", "suco ", "Ça", ""};
    std::vector<DataSet::Row> linhas;
    for (int i = 0; i < 2400; ++i) {
        const QString nome = i > 1500 && i % 50 == 0 ? QStringLiteral("Straße") : palavras[i % palavras.size()] + QString::number(i % 37);
        linhas.push_back({SqlValue(qint64(i)), SqlValue(qint64((i * 7919) % 1201)), i % 97 == 0 ? SqlValue() : SqlValue(nome)});
    }
    return linhas;
}

QStringList mostradas(const ModeloPesquisa &m)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.valor(r, 0) + QLatin1Char('|') + m.valor(r, 1) + QLatin1Char('|') + m.valor(r, 2);
    return out;
}

// The list read in one go from the first `n` rows, ordered and narrowed as given.
QStringList deUmaVez(const std::vector<DataSet::Row> &linhas, size_t n, int ordem, int coluna, const QString &texto)
{
    ModeloPesquisa m(std::make_unique<DataSet>(camposLidos(), std::vector<DataSet::Row>(linhas.begin(), linhas.begin() + std::ptrdiff_t(n))),
                     {{"ID", "Id"}, {"PRO_CODIGO", "Código"}, {"PRO_DESCRICAO", "Descrição"}});
    m.ordenar(ordem);
    m.filtrar(coluna, texto);
    return mostradas(m);
}

// Read a slice at a time while the operator types, the list is at every step the one a read of
// the same rows in one go gives, whether the rows come in the list's order (only added at the
// end) or not (merged among those shown); a chosen row stays the same row wherever it moves.
TEST(ModeloPesquisa, ReadInSlicesWhileTypingTheListIsTheOneReadInOneGo)
{
    struct Digitado { size_t depoisDe; int coluna; const char *texto; };
    struct Caso { const char *nome; int ordem; bool naOrdem; size_t fatia; std::vector<Digitado> digitados; };
    const Caso casos[] = {
        {"by description, in order, nothing typed", 2, true, 300, {}},
        {"by description, in order, typed", 2, true, 300, {{600, 2, "c"}, {1200, 2, "CAF"}, {1800, 2, "str"}}},
        {"by description, fetched order, typed", 2, false, 250, {{500, 2, "ç"}, {1000, 2, ""}, {1600, 2, "stras"}}},
        {"by code, fetched order, typed", 1, false, 64, {{128, 1, "12"}, {1024, 1, "0"}, {2000, 2, "suco"}}},
        {"by code, in order, a number", 1, true, 500, {{0, 1, "1200"}}},
    };
    const std::vector<DataSet::Row> lidas = linhasLidas();
    for (const Caso &c : casos) {
        std::vector<DataSet::Row> linhas = lidas;
        if (c.naOrdem) {
            // As the query's ORDER BY gives them (the list's own order, ties in fetched order).
            ModeloPesquisa ordem(std::make_unique<DataSet>(camposLidos(), lidas), {{"ID", "Id"}});
            ordem.ordenar(0);
            ModeloPesquisa m(std::make_unique<DataSet>(camposLidos(), lidas),
                             {{"ID", "Id"}, {"PRO_CODIGO", "Código"}, {"PRO_DESCRICAO", "Descrição"}});
            m.ordenar(c.ordem);
            linhas.clear();
            for (int r = 0; r < m.rowCount(); ++r)
                linhas.push_back(lidas[size_t(m.valor(r, 0).toInt())]);
        }
        ModeloPesquisa m({{"ID", "Id"}, {"PRO_CODIGO", "Código"}, {"PRO_DESCRICAO", "Descrição"}});
        m.definirCampos(camposLidos());
        m.ordenar(c.ordem);
        m.prepararBusca(c.ordem);
        int coluna = c.ordem;
        QString texto;
        size_t lidos = 0;
        size_t proximo = 0;
        while (lidos < linhas.size()) {
            while (proximo < c.digitados.size() && c.digitados[proximo].depoisDe <= lidos) {
                coluna = c.digitados[proximo].coluna;
                texto = QString::fromUtf8(c.digitados[proximo].texto);
                m.filtrar(coluna, texto);
                ++proximo;
            }
            // The row chosen before this slice.
            const QPersistentModelIndex escolhida = m.rowCount() > 3 ? QPersistentModelIndex(m.index(3, 0)) : QPersistentModelIndex();
            const QString id = m.valor(3, 0);
            const size_t ate = std::min(linhas.size(), lidos + c.fatia);
            for (; lidos < ate; ++lidos)
                m.acrescentar(LinhaLida(linhas[lidos]));
            if (lidos < linhas.size())
                m.publicar();
            else
                m.concluir();
            ASSERT_EQ(mostradas(m).join('\n').toStdString(), deUmaVez(linhas, lidos, c.ordem, coluna, texto).join('\n').toStdString()) << c.nome << ", " << lidos << " rows read";
            if (escolhida.isValid()) {
                EXPECT_EQ(m.valor(escolhida.row(), 0), id) << c.nome << ", " << lidos << " rows read";
            }
        }
        // Typing after the reading ends still finds what the plain rule finds.
        for (const auto &[col, t] : {std::pair{2, "café"}, std::pair{1, "7"}, std::pair{2, "STRASSE"}}) {
            m.filtrar(col, QString::fromUtf8(t));
            EXPECT_EQ(mostradas(m).join('\n').toStdString(),
                      deUmaVez(linhas, linhas.size(), c.ordem, col, QString::fromUtf8(t)).join('\n').toStdString()) << c.nome << ", " << t;
        }
    }
}

// Typed while the reading is at its beginning, the rows an engine look-up brings (more than the
// typed text keeps, some of them already read) are shown at once, in the list's order; when the
// reading meets them they are not added twice, a chosen row stays chosen, and once read the list
// is the one read in one go, equal descriptions in the reading's order.
TEST(ModeloPesquisa, RowsLookedUpAheadOfTheReadingAreShownOnceAndTheEndIsTheListReadInOneGo)
{
    // Every description twice (ties broken by the reading's order); the rare ones at the end.
    std::vector<DataSet::Row> linhas;
    for (int i = 0; i < 2000; ++i) {
        const QString nome = i >= 1990 ? QStringLiteral("Zimbro %1").arg(i % 3) : QStringLiteral("Item %1").arg(i / 2);
        linhas.push_back({SqlValue(qint64(i)), SqlValue(qint64(i % 700)), SqlValue(nome)});
    }
    struct Caso { const char *nome; int ordem; int coluna; const char *texto; std::vector<int> achadas; };
    const Caso casos[] = {
        // The look-up's rows: the rare ones, one that the text does not keep, one already read.
        {"by description", 2, 2, "zim", {1991, 1990, 1995, 1992, 10, 3}},
        {"by description, typed in capitals", 2, 2, "ZIMBRO 1", {1990, 1993, 1996, 1999, 1991}},
        {"by code", 1, 1, "29", {729, 1990, 990, 29, 1429}},
        {"reading order", -1, 2, "zimbro", {1999, 1990, 5}},
    };
    const QVector<ModeloPesquisa::Coluna> colunas{{"ID", "Id"}, {"PRO_CODIGO", "Código"}, {"PRO_DESCRICAO", "Descrição"}};
    for (const Caso &c : casos) {
        ModeloPesquisa m(colunas);
        m.definirCampos(camposLidos());
        m.definirChave({"ID"});
        m.ordenar(c.ordem);
        size_t lidos = 0;
        const auto ler = [&](size_t n) {
            for (const size_t ate = std::min(linhas.size(), lidos + n); lidos < ate; ++lidos)
                m.acrescentar(LinhaLida(linhas[lidos]));
        };
        ler(300);
        m.publicar();
        m.filtrar(c.coluna, QString::fromUtf8(c.texto));
        for (int r : c.achadas)
            (void)m.acrescentarAchada(LinhaLida(linhas[size_t(r)]));
        m.publicar();
        // What the text keeps among the rows read and the rows looked up, in the list's order.
        QStringList esperado;
        {
            std::vector<int> vistas;
            for (int r : c.achadas)
                if (r >= 300 && std::find(vistas.begin(), vistas.end(), r) == vistas.end())
                    vistas.push_back(r);
            std::vector<DataSet::Row> porLeitura(linhas.begin(), linhas.begin() + 300);
            for (int r : vistas)
                porLeitura.push_back(linhas[size_t(r)]);
            ModeloPesquisa u(std::make_unique<DataSet>(camposLidos(), porLeitura), colunas);
            u.ordenar(c.ordem);
            u.filtrar(c.coluna, QString::fromUtf8(c.texto));
            esperado = mostradas(u);
        }
        ASSERT_EQ(mostradas(m).join('\n').toStdString(), esperado.join('\n').toStdString()) << c.nome;
        ASSERT_GT(m.rowCount(), 1) << c.nome;

        // The operator chooses the last row shown, one that came from the look-up.
        const QPersistentModelIndex escolhida(m.index(m.rowCount() - 1, 0));
        const QString id = m.valor(escolhida.row(), 0);
        while (lidos < linhas.size()) {
            ler(250);
            if (lidos < linhas.size())
                m.publicar();
            else
                m.concluir();
            ASSERT_TRUE(escolhida.isValid()) << c.nome << ", " << lidos << " rows read";
            EXPECT_EQ(m.valor(escolhida.row(), 0), id) << c.nome << ", " << lidos << " rows read";
        }
        const QStringList fim = mostradas(m);
        EXPECT_EQ(fim.join('\n').toStdString(),
                  deUmaVez(linhas, linhas.size(), c.ordem < 0 ? 0 : c.ordem, c.coluna, QString::fromUtf8(c.texto)).join('\n').toStdString())
            << c.nome;
        EXPECT_EQ(QSet<QString>(fim.begin(), fim.end()).size(), fim.size()) << c.nome;
        // Erased, the whole list, each row once.
        m.filtrar(c.coluna, QString());
        EXPECT_EQ(m.rowCount(), int(linhas.size())) << c.nome;
    }
}

// A row looked up that the reading never meets (gone from the table meanwhile) leaves the list
// when the reading ends: the list is what the reading gave.
TEST(ModeloPesquisa, ARowLookedUpThatTheReadingNeverMeetsLeavesTheList)
{
    const std::vector<DataSet::Row> linhas = linhasLidas();
    ModeloPesquisa m({{"ID", "Id"}, {"PRO_CODIGO", "Código"}, {"PRO_DESCRICAO", "Descrição"}});
    m.definirCampos(camposLidos());
    m.definirChave({"ID"});
    m.ordenar(2);
    for (size_t i = 0; i < 100; ++i)
        m.acrescentar(LinhaLida(linhas[i]));
    m.publicar();
    m.filtrar(2, QStringLiteral("Zebu"));
    EXPECT_EQ(m.rowCount(), 0);
    const DataSet::Row apagada{SqlValue(qint64(99999)), SqlValue(qint64(5)), SqlValue(QStringLiteral("Zebu"))};
    EXPECT_TRUE(m.acrescentarAchada(LinhaLida(apagada)));
    EXPECT_FALSE(m.acrescentarAchada(LinhaLida(apagada))); // once
    m.publicar();
    EXPECT_EQ(m.valor(0, 0), "99999");
    for (size_t i = 100; i < linhas.size(); ++i)
        m.acrescentar(LinhaLida(linhas[i]));
    m.concluir();
    EXPECT_EQ(m.rowCount(), 0);
    for (int coluna : {2, 1, 0}) {
        m.filtrar(coluna, QStringLiteral("9"));
        const QStringList fim = mostradas(m);
        EXPECT_EQ(fim.join('\n').toStdString(),
                  deUmaVez(linhas, linhas.size(), 2, coluna, QStringLiteral("9")).join('\n').toStdString());
    }
    m.filtrar(2, QString());
    EXPECT_EQ(m.rowCount(), int(linhas.size()));
}

} // namespace

namespace {
// What a view shows of a model, kept only from the model's signals: rows inserted and removed,
// rows changed, a new layout or a reset (the whole list read again).
class Espelho : public QObject
{
public:
    explicit Espelho(const ModeloPesquisa &m) : m_m(m)
    {
        lerTudo();
        connect(&m, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int de, int ate) {
            for (int r = de; r <= ate; ++r)
                linhas.insert(linhas.begin() + r, linha(r));
            ++sinais;
        });
        connect(&m, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int de, int ate) {
            linhas.erase(linhas.begin() + de, linhas.begin() + ate + 1);
            ++sinais;
        });
        connect(&m, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &de, const QModelIndex &ate) {
            for (int r = de.row(); r <= ate.row(); ++r)
                linhas[size_t(r)] = linha(r);
            ++sinais;
        });
        connect(&m, &QAbstractItemModel::layoutChanged, this, [this] {
            lerTudo();
            ++sinais;
        });
        connect(&m, &QAbstractItemModel::modelReset, this, [this] {
            lerTudo();
            ++resets;
        });
    }
    QStringList linha(int r) const
    {
        QStringList out;
        for (int c = 0; c < m_m.columnCount(); ++c)
            out << m_m.data(m_m.index(r, c)).toString();
        return out;
    }
    void lerTudo()
    {
        linhas.clear();
        for (int r = 0; r < m_m.rowCount(); ++r)
            linhas.push_back(linha(r));
    }
    std::vector<QStringList> linhas;
    int sinais = 0;
    int resets = 0;

private:
    const ModeloPesquisa &m_m;
};
} // namespace

// Each keystroke tells the view only what changed (rows added or taken at the end, the rows whose
// record changed) and nothing when the same rows stay, never a reset that would have the view lay
// out and draw again every row, its header and its scroll bars: what the view shows from those
// signals alone is the list.
TEST(ModeloPesquisa, AKeystrokeTellsTheViewOnlyWhatChanged)
{
    std::vector<DataSet::Row> linhas;
    for (int i = 0; i < 400; ++i)
        linhas.push_back({SqlValue(qint64(i)), SqlValue(i % 7 == 0 ? QStringLiteral("Pão %1").arg(i) : QStringLiteral("Produto %1").arg(i)),
                          SqlValue(Currency(i))});
    std::vector<FieldDef> campos{{QStringLiteral("PRO_CODIGO"), FieldType::Integer, 0, 0},
                                 {QStringLiteral("PRO_DESCRICAO"), FieldType::String, 40, 0},
                                 {QStringLiteral("PNI_VALOR"), FieldType::Numeric, 0, 4}};
    ModeloPesquisa m(std::make_unique<DataSet>(std::move(campos), std::move(linhas)),
                     {{"PRO_CODIGO", "Código"}, {"PRO_DESCRICAO", "Descrição"}, {"PNI_VALOR", "Preço", true}});
    m.ordenar(1);
    Espelho visto(m);
    struct Caso { int coluna; const char *texto; bool muda; };
    const Caso casos[] = {
        {1, "p", false},            // every row still: nothing to tell
        {1, "pr", true},            // the same first rows, the others taken at the end
        {1, "pro", false},          // the same rows: nothing to tell
        {1, "PROD", false},
        {1, "produto 1", true},
        {1, "produto 12", true},
        {1, "produto 123", true},
        {1, "produto 1234", true},  // none
        {1, "produto 1234", false},
        {1, "produto 12", true},    // erasing: rows back at the end
        {1, "pão", true},
        {1, "", true},
        {0, "3", true},             // another column, fewer rows
        {0, "31", true},
        {0, "", true},
        {2, "9", true},
    };
    for (const Caso &c : casos) {
        const int antes = visto.sinais;
        m.filtrar(c.coluna, QString::fromUtf8(c.texto));
        Espelho agora(m);
        EXPECT_EQ(visto.linhas, agora.linhas) << c.texto;
        EXPECT_EQ(visto.sinais != antes, c.muda) << c.texto;
    }
    // Reordering and the exact look-up of a code tell it the same way.
    m.ordenar(2);
    m.filtrarIgual({0}, QStringLiteral("21"));
    EXPECT_EQ(visto.linhas, Espelho(m).linhas);
    EXPECT_EQ(visto.linhas.size(), 1u);
    m.ordenar(0);
    m.filtrar(0, QString());
    EXPECT_EQ(visto.linhas, Espelho(m).linhas);
    EXPECT_EQ(visto.resets, 0);
}
