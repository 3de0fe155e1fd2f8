// The product movement by hour and its CSV file.
#include "reports/ControleHora.h"

#include "core/ArquivoAtomico.h"
#include "sale/model/ValorItemSql.h"

#include <QDir>
#include <algorithm>

namespace Controle {

namespace {

QString campoHora(int n)
{
    return QStringLiteral("HORA%1").arg(n);
}

} // namespace

QString LimiteHora(const FiltroHora &f)
{
    if (f.detalhado && f.movimento.inicial.daysTo(f.movimento.final) > 30)
        return QStringLiteral("Para o relatório detalhado, o intervalo máximo entre datas é de 31 dias.");
    return {};
}

Relatorios::Consulta ItensPorHora(const FiltroHora &f)
{
    Relatorios::Consulta c;
    const QString w = CondicoesItens(f.movimento, c.parametros);
    // The summary merges every date of the period into one row per product.
    const QString data = f.detalhado ? QStringLiteral("I.CAI_DATA") : QStringLiteral("CAST(NULL AS DATE)");
    c.sql = QStringLiteral("SELECT %1 AS CAI_DATA, I.PRO_CODIGO, COALESCE(I.PNI_NIVEL, 0) AS PNI_NIVEL, "
                           "EXTRACT(HOUR FROM I.VIT_HORA) AS VIT_HORA, MAX(P.PRO_DESCRICAO) AS PRO_DESCRICAO, MAX(P.PRO_UNIDADE) AS PRO_UNIDADE, "
                           "SUM(I.VIT_QTDE) AS QTDE, SUM(%2) AS VIT_SUBTOTAL "
                           "FROM VENDAITEM I JOIN VENDA V ON V.LOJ_CODIGO = I.LOJ_CODIGO AND V.CAI_DATA = I.CAI_DATA AND V.VEN_CONTROLE = I.VEN_CONTROLE "
                           "JOIN CADPRODUTO P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO "
                           "JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO "
                           "LEFT JOIN VENDANFE NF ON NF.LOJ_CODIGO = V.LOJ_CODIGO AND NF.CAI_DATA = V.CAI_DATA AND NF.VEN_CONTROLE = V.VEN_CONTROLE ")
                .arg(data, ValorItemSql::Bruto(QStringLiteral("I"))) +
            w +
            QStringLiteral(" GROUP BY 1, I.PRO_CODIGO, COALESCE(I.PNI_NIVEL, 0), EXTRACT(HOUR FROM I.VIT_HORA) ORDER BY %1I.PRO_CODIGO")
                .arg(f.detalhado ? QStringLiteral("1, ") : QString());
    return c;
}

Relatorios::Tabela MontarHoras(const Relatorios::Tabela &itens, bool porValor)
{
    Relatorios::Tabela t;
    t.campos << QStringLiteral("CAI_DATA") << QStringLiteral("PRO_CODIGO") << QStringLiteral("PRO_DESCRICAO") << QStringLiteral("PRO_UNIDADE");
    for (int n = 1; n <= 24; ++n)
        t.campos << campoHora(n);
    t.campos << QStringLiteral("SUBTOTALHORAS");
    const int subtotal = int(t.campos.size()) - 1;
    qint64 produto = -1;
    QDate data;
    for (int i = 0; i < itens.registros(); ++i) {
        const qint64 p = itens.inteiro(i, QStringLiteral("PRO_CODIGO"));
        const QDate d = itens.valor(i, QStringLiteral("CAI_DATA")).asDate();
        if (t.vazia() || p != produto || d != data) {
            std::vector<SqlValue> linha(size_t(t.campos.size()));
            linha[0] = d;
            linha[1] = p;
            linha[2] = itens.texto(i, QStringLiteral("PRO_DESCRICAO"));
            linha[3] = itens.texto(i, QStringLiteral("PRO_UNIDADE"));
            linha[size_t(subtotal)] = Currency();
            t.linhas.push_back(std::move(linha));
            produto = p;
            data = d;
        }
        const int hora = int(itens.inteiro(i, QStringLiteral("VIT_HORA")));
        const int slot = 4 + (hora == 0 ? 24 : hora) - 1;
        const Currency v = itens.dinheiro(i, porValor ? QStringLiteral("VIT_SUBTOTAL") : QStringLiteral("QTDE"));
        std::vector<SqlValue> &linha = t.linhas.back();
        linha[size_t(slot)] = linha[size_t(slot)].asCurrency() + v;
        linha[size_t(subtotal)] = linha[size_t(subtotal)].asCurrency() + v;
    }
    return t;
}

void OrdenarHoras(Relatorios::Tabela &t, bool detalhado, int ordem)
{
    const int data = t.indice(QStringLiteral("CAI_DATA"));
    const int chave = t.indice(ordem == 0 ? QStringLiteral("PRO_CODIGO") : QStringLiteral("PRO_DESCRICAO"));
    std::stable_sort(t.linhas.begin(), t.linhas.end(), [&](const std::vector<SqlValue> &a, const std::vector<SqlValue> &b) {
        if (detalhado && a[size_t(data)].asDate() != b[size_t(data)].asDate())
            return a[size_t(data)].asDate() < b[size_t(data)].asDate();
        if (ordem == 0)
            return a[size_t(chave)].asInteger() < b[size_t(chave)].asInteger();
        return a[size_t(chave)].asString() < b[size_t(chave)].asString();
    });
}

Currency TotalHoras(const Relatorios::Tabela &t)
{
    Currency total;
    for (int i = 0; i < t.registros(); ++i)
        total += t.dinheiro(i, QStringLiteral("SUBTOTALHORAS")).roundTo(2, Currency::Rounding::HalfUp);
    return total;
}

std::optional<Relatorios::Tabela> MovimentoPorHora(const FiltroHora &f, Relatorios::Consulta *consulta)
{
    const Relatorios::Consulta c = ItensPorHora(f);
    if (consulta)
        *consulta = c;
    const std::optional<Relatorios::Tabela> itens = Relatorios::Ler(c);
    if (!itens)
        return std::nullopt;
    Relatorios::Tabela t = MontarHoras(*itens, f.porValor);
    OrdenarHoras(t, f.detalhado, f.ordem);
    return t;
}

QByteArray CsvHoras(const Relatorios::Tabela &t, bool detalhado, bool porValor)
{
    const QString mascara = porValor ? QStringLiteral("#####0.00") : QStringLiteral("#####0.###");
    const QString fim = QStringLiteral("\r\n");
    QString out;
    if (detalhado)
        out += QStringLiteral("Data;");
    out += QStringLiteral("Código;Produto;UN;");
    for (int n = 1; n <= 24; ++n)
        out += QStringLiteral("%1:00;").arg(n, 2, 10, QLatin1Char('0'));
    out += QStringLiteral("Sub-Total;") + fim;
    for (int i = 0; i < t.registros(); ++i) {
        if (detalhado)
            out += t.valor(i, QStringLiteral("CAI_DATA")).asDate().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(';');
        out += QString::number(t.inteiro(i, QStringLiteral("PRO_CODIGO"))) + QLatin1Char(';') + t.texto(i, QStringLiteral("PRO_DESCRICAO")) +
               QLatin1Char(';') + t.texto(i, QStringLiteral("PRO_UNIDADE")) + QLatin1Char(';');
        for (int n = 1; n <= 24; ++n)
            out += t.dinheiro(i, campoHora(n)).format(mascara) + QLatin1Char(';');
        out += t.dinheiro(i, QStringLiteral("SUBTOTALHORAS")).format(mascara) + QLatin1Char(';') + fim;
    }
    // The Windows code page of the store's spreadsheets.
    return out.toLatin1();
}

bool SalvarCsvHoras(const QString &arquivo, const Relatorios::Tabela &t, bool detalhado, bool porValor, QString &erro)
{
    return gravarArquivoAtomico(QDir::current().absoluteFilePath(arquivo.trimmed()), CsvHoras(t, detalhado, porValor), erro);
}

} // namespace Controle
