/*
 * Turns values into the fixed-width text of the register lines and looks up rows changed outside
 * the program. Amounts and quantities are rounded first and then reduced to digits, while an
 * invalid date or time becomes blanks of the same width, so that later fields keep their columns.
 * A failed query or an amount that does not fit leaves as an Erro exception, which the writer of
 * the register has to catch.
 */
#include "fiscal/paf/Untpafecf_campos.h"

#include "core/ParteAtual.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "core/db/TMDDatabase.h"

#include <limits>

namespace Untpafecf::Campos {

DataSetPtr consultar(const QString &Sql, const SqlParams &Params)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(Sql, ds, TMDDatabase::ibtAuxiliar, Params) != TMDDatabase::rsOk)
        throw Erro{QStringLiteral("falha na consulta ao banco de dados")};
    return ds;
}

QString esq(const QString &Texto, int Largura)
{
    return Untfuncoes::AcertaTexto(Texto, QLatin1Char('E'), Largura);
}

QString zeros(const QString &Texto, int Largura)
{
    return Untfuncoes::FormataNumeroStr(Texto.trimmed(), Largura);
}

QString digitos(const QString &Texto, int Largura)
{
    return Untfuncoes::SIAcertaNum(Texto, Largura);
}

// For example 12.345 rounds to 12.35, becomes "1235" and, at width 8, "00001235".
QString centavos(Currency Valor, int Largura, bool Limite32)
{
    const QString d = Untfuncoes::ApenasNumerosStr(Valor.roundTo(2, Currency::Rounding::HalfUp).toString(2));
    bool ok = false;
    const qint64 n = d.toLongLong(&ok);
    // With Limite32 the highest amount is 21474836.47, that is 2147483647 cents; digits that do
    // not parse as a 64-bit integer are refused either way.
    if (!ok || (Limite32 && n > std::numeric_limits<qint32>::max()))
        throw Erro{QStringLiteral("valor %1 fora do limite do campo").arg(Valor.toString(2))};
    return Untfuncoes::FormataNumero(n, Largura);
}

QString milesimos(Currency Valor, int Largura)
{
    return zeros(Untfuncoes::ApenasNumerosStr(Valor.roundTo(3, Currency::Rounding::HalfUp).toString(3)), Largura);
}

QString data8(const QDate &Data)
{
    return Data.isValid() ? Data.toString(QStringLiteral("yyyyMMdd")) : QString(8, QLatin1Char(' '));
}

QString hora6(const QTime &Hora)
{
    return Hora.isValid() ? Hora.toString(QStringLiteral("HHmmss")) : QString(6, QLatin1Char(' '));
}

QString marcado(const QString &Campo, bool Marcar)
{
    if (!Marcar)
        return Campo;
    QString c = Campo;
    return c.replace(QLatin1Char(' '), QLatin1Char('?'));
}

QString chave(std::initializer_list<QString> Partes)
{
    return QStringList(Partes).join(QLatin1Char('|'));
}

QString parte(const QDate &Data)
{
    return Data.toString(QStringLiteral("yyyy-MM-dd"));
}

// Tabelas and Operacoes need at least one value each, since only an empty Chaves drops its
// condition. With several matches the row of lowest DBP_CODIGO decides.
QString operacaoDBPAF(const QStringList &Tabelas, const QStringList &Operacoes, const QStringList &Chaves)
{
    SqlParams p;
    const auto lista = [&p](const char *prefixo, const QStringList &valores) {
        QStringList nomes;
        // Two tables give ":T0, :T1" and two parameters of those names; a different prefix for
        // each list keeps the names unique in the query.
        for (int i = 0; i < valores.size(); ++i) {
            const QString nome = QLatin1String(prefixo) + QString::number(i);
            nomes << QLatin1Char(':') + nome;
            p.push_back({nome, valores.at(i)});
        }
        return nomes.join(QStringLiteral(", "));
    };
    QString sql = QStringLiteral("SELECT FIRST 1 DBP_OPERACAO FROM DBPAF WHERE DBP_TABELA IN (") + lista("T", Tabelas)
                + QStringLiteral(") AND DBP_OPERACAO IN (") + lista("O", Operacoes) + QLatin1Char(')');
    if (!Chaves.isEmpty())
        sql += QStringLiteral(" AND DBP_VRNOVO IN (") + lista("K", Chaves) + QLatin1Char(')');
    sql += QStringLiteral(" ORDER BY DBP_CODIGO");
    DataSetPtr ds = consultar(sql, p);
    return ds->Eof() ? QString() : ds->Field(0).asString().trimmed();
}

} // namespace Untpafecf::Campos
