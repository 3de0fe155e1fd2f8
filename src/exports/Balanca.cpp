#include "exports/Balanca.h"

#include "exports/ExportacaoComum.h"

namespace Exportacao {

namespace {

QString flag(const Relatorios::Tabela &r, int i, const char *campo)
{
    return r.texto(i, QLatin1String(campo)).trimmed() == QLatin1String("S") ? QStringLiteral("1") : QStringLiteral("0");
}

// The first `n` characters of the value read as a whole number, zero-filled to `n`.
QString nutriente(const SqlValue &v, int n)
{
    bool ok = false;
    const qint64 x = v.asString().trimmed().left(n).toLongLong(&ok);
    return Zeros(ok ? x : 0, n);
}

QString primeiro(qint64 v)
{
    return QString::number(v).left(1);
}

// One line per row of the store's query, in its order; SemMovimento without rows.
Resultado linhasPorProduto(const QString &Sql, int Loja, const std::function<QString(const Relatorios::Tabela &, int)> &linha,
                           QStringList &Linhas)
{
    const auto r = Ler(Sql, {{"L", Loja}});
    if (!r)
        return Resultado::FalhaConsulta;
    if (r->vazia())
        return Resultado::SemMovimento;
    for (int i = 0; i < r->registros(); ++i)
        Linhas << linha(*r, i);
    return Resultado::Gerado;
}

Resultado linhasItens(int Loja, QStringList &Linhas)
{
    return linhasPorProduto(
        QStringLiteral("SELECT P.PRO_CODIGO, P.PRO_DESCRICAO, R.PRO_BALCODDEPTO, R.PRO_BALTIPOIMPRESSAO, N.PNI_VALOR, R.PRO_BALIMPVALIDADE, "
                       "R.PRO_BALVALIDADE, R.PRO_BALIMPDATAEMBALAGEM FROM CADPRODUTO P "
                       "INNER JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO "
                       "INNER JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO AND N.PRO_CODIGO = P.PRO_CODIGO AND N.PNI_NIVEL = 1 "
                       "WHERE P.LOJ_CODIGO = :L AND R.PRO_BALEXPORTAR = 'S' ORDER BY P.PRO_CODIGO"),
        Loja,
        [](const Relatorios::Tabela &r, int i) {
            const QString descricao = r.texto(i, QStringLiteral("PRO_DESCRICAO")).trimmed();
            const bool validade = flag(r, i, "PRO_BALIMPVALIDADE") == QLatin1String("1");
            return Codigo(r.valor(i, QStringLiteral("PRO_BALCODDEPTO")), 2)
                 + (r.texto(i, QStringLiteral("PRO_BALTIPOIMPRESSAO")).trimmed() == QLatin1String("P") ? QStringLiteral("0") : QStringLiteral("1"))
                 + Codigo(r.valor(i, QStringLiteral("PRO_CODIGO")), 6)
                 + Codigo(r.dinheiro(i, QStringLiteral("PNI_VALOR")).abs().roundTo(2, Currency::Rounding::HalfUp).toString(2), 6)
                 + (validade ? Codigo(r.valor(i, QStringLiteral("PRO_BALVALIDADE")), 3) : QStringLiteral("000"))
                 + Texto(descricao.left(25), 25) + Texto(descricao.size() > 25 ? descricao.mid(25, 25) : QString(), 25)
                 + QStringLiteral("000000") + QStringLiteral("000") + QStringLiteral("0000") + flag(r, i, "PRO_BALIMPVALIDADE")
                 + flag(r, i, "PRO_BALIMPDATAEMBALAGEM") + QStringLiteral("0000") + QString(26, QLatin1Char(' '));
        },
        Linhas);
}

Resultado linhasNutricionais(int Loja, QStringList &Linhas)
{
    static const char *const nomes[] = {"QTDEVALORCALORICO", "QTDECARBOIDRATO", "QTDEPROTEINAS", "QTDEGORDTOT", "QTDEGORDSATURADA",
                                        "QTDECOLESTEROL", "QTDEFIBRAALIMENTAR", "QTDECALCIO", "QTDEFERRO", "QTDESODIO"};
    QString nutrientes;
    for (int t = 1; t <= 10; ++t)
        nutrientes += QStringLiteral(", COALESCE((SELECT RET FROM QTDEPORCAO_TIPO_NUTRICIONAL(P.LOJ_CODIGO, P.PRO_CODIGO, %1)), 0) AS %2")
                          .arg(t)
                          .arg(QLatin1String(nomes[t - 1]));
    return linhasPorProduto(
        QStringLiteral("SELECT DISTINCT P.PRO_CODIGO, COALESCE(R.PRO_BALQTDEPORCAO, 0) AS PRO_BALQTDEPORCAO, "
                       "COALESCE(R.PRO_BALUNIDADEPORCAO, 0) AS PRO_BALUNIDADEPORCAO, COALESCE(R.PRO_BALMEDIDACASEIRAINTEIRA, 0) AS PRO_BALMEDIDACASEIRAINTEIRA, "
                       "COALESCE(R.PRO_BALMEDIDACASEIRADECIMAL, 0) AS PRO_BALMEDIDACASEIRADECIMAL, COALESCE(R.PRO_BALMEDIDACASEIRATIPO, 0) AS PRO_BALMEDIDACASEIRATIPO"
                       "%1 FROM CADPRODUTO P INNER JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO "
                       "WHERE P.LOJ_CODIGO = :L AND P.PRO_ATIVO = 'S' AND EXISTS (SELECT 1 FROM CADPRODUTOTIPONUTRICIONAL T "
                       "WHERE T.LOJ_CODIGO = P.LOJ_CODIGO AND T.PRO_CODIGO = P.PRO_CODIGO) ORDER BY P.PRO_CODIGO")
            .arg(nutrientes),
        Loja,
        [](const Relatorios::Tabela &r, int i) {
            return QStringLiteral("N") + Zeros(r.inteiro(i, QStringLiteral("PRO_CODIGO")), 6) + QStringLiteral("0")
                 + Zeros(r.inteiro(i, QStringLiteral("PRO_BALQTDEPORCAO")), 3) + primeiro(r.inteiro(i, QStringLiteral("PRO_BALUNIDADEPORCAO")))
                 + Zeros(r.inteiro(i, QStringLiteral("PRO_BALMEDIDACASEIRAINTEIRA")), 2)
                 + primeiro(r.inteiro(i, QStringLiteral("PRO_BALMEDIDACASEIRADECIMAL")))
                 + Zeros(r.inteiro(i, QStringLiteral("PRO_BALMEDIDACASEIRATIPO")), 2)
                 + nutriente(r.valor(i, QStringLiteral("QTDEVALORCALORICO")), 4) + nutriente(r.valor(i, QStringLiteral("QTDECARBOIDRATO")), 4)
                 + nutriente(r.valor(i, QStringLiteral("QTDEPROTEINAS")), 3) + nutriente(r.valor(i, QStringLiteral("QTDEGORDTOT")), 3)
                 + nutriente(r.valor(i, QStringLiteral("QTDEGORDSATURADA")), 3) + nutriente(r.valor(i, QStringLiteral("QTDECOLESTEROL")), 3)
                 + nutriente(r.valor(i, QStringLiteral("QTDEFIBRAALIMENTAR")), 3) + nutriente(r.valor(i, QStringLiteral("QTDESODIO")), 5);
        },
        Linhas);
}

Resultado linhasReceitas(int Loja, QStringList &Linhas)
{
    return linhasPorProduto(
        QStringLiteral("SELECT P.PRO_CODIGO, PRB.REC_DESCRICAO, PRB.REC_INFOEXTRA FROM CADPRODUTORECEITABALANCA PRB "
                       "INNER JOIN CADPRODUTO P ON P.LOJ_CODIGO = PRB.LOJ_CODIGO AND P.PRO_CODIGO = PRB.PRO_CODIGO "
                       "WHERE PRB.LOJ_CODIGO = :L AND P.PRO_ATIVO = 'S' ORDER BY P.PRO_CODIGO"),
        Loja,
        [](const Relatorios::Tabela &r, int i) {
            QString l = Zeros(r.inteiro(i, QStringLiteral("PRO_CODIGO")), 6) + Texto(r.texto(i, QStringLiteral("REC_DESCRICAO")), 100);
            QString extra = r.texto(i, QStringLiteral("REC_INFOEXTRA"));
            extra.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
            QStringList linhas = extra.split(QLatin1Char('\n'));
            if (extra.endsWith(QLatin1Char('\n')))
                linhas.removeLast(); // a final line break ends the last line, it opens none
            if (extra.isEmpty())
                linhas.clear();
            for (int n = 0; n < linhas.size() && n < 16; ++n)
                l += Texto(linhas.at(n), 56);
            return l;
        },
        Linhas);
}

} // namespace

QString NomeArquivoBalanca(ArquivoBalanca a)
{
    switch (a) {
    case ArquivoBalanca::Itens: return QStringLiteral("ITENSMGV.TXT");
    case ArquivoBalanca::InfoNutricional: return QStringLiteral("INFNUTRI.TXT");
    case ArquivoBalanca::Receita: return QStringLiteral("TXINFO.TXT");
    }
    return {};
}

Resultado LinhasBalanca(ArquivoBalanca a, int Loja, QStringList &Linhas)
{
    Linhas.clear();
    switch (a) {
    case ArquivoBalanca::Itens: return linhasItens(Loja, Linhas);
    case ArquivoBalanca::InfoNutricional: return linhasNutricionais(Loja, Linhas);
    case ArquivoBalanca::Receita: return linhasReceitas(Loja, Linhas);
    }
    return Resultado::FalhaConsulta;
}

Resultado ExportarBalanca(ArquivoBalanca a, int Loja, const QString &Arquivo)
{
    return Executar([&](QStringList &l) { return LinhasBalanca(a, Loja, l); }, Arquivo,
                    a == ArquivoBalanca::Itens ? QStringLiteral("Não há produtos marcados para exportação.")
                                               : QStringLiteral("Não há produtos para exportação."),
                    AvisoGerado::Atencao);
}

} // namespace Exportacao
