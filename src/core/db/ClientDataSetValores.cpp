/*
 * Orders and tests dataset values, and turns filter text into conditions. comparar is the common
 * base: atende applies an operator to its sign, and the view's sorting and finders call it too, so
 * they share one notion of order. interpretarFiltro moves a single cursor through the text and
 * yields a flat list of conditions, all joined by AND. It leaves the conditions with field names,
 * which the dataset resolves to positions afterwards. Malformed filter text throws
 * ClientDataSetError.
 */
#include "core/db/ClientDataSetValores.h"

#include "core/db/ClientDataSet.h"
#include "core/db/FbClient.h"

namespace {

// Needs only operator<. cmp(3, 5) gives 0 - 1 = -1. When neither side is less the result is 0, so
// a NaN counts as equal to any number.
template <class T> int cmp(const T &x, const T &y)
{
    return (y < x) - (x < y);
}

bool numerico(const SqlValue &v)
{
    const auto &s = v.storage();
    return std::holds_alternative<qint64>(s) || std::holds_alternative<double>(s)
        || std::holds_alternative<Currency>(s);
}

// A text read as a number, null when it is not one.
SqlValue textoComoNumero(const QString &texto)
{
    // Whole numbers are tried first and stay qint64: " 12 " becomes the integer 12, while "12.5"
    // fails that step and is tried as Currency.
    const QString t = texto.trimmed();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (ok)
        return SqlValue(n);
    const Currency c = Currency::fromString(t, &ok);
    return ok ? SqlValue(c) : SqlValue();
}

bool dataOuMomento(const SqlValue &v)
{
    return std::holds_alternative<QDate>(v.storage()) || std::holds_alternative<QDateTime>(v.storage());
}

} // namespace

namespace CdsValores {

int comparar(const SqlValue &a, const SqlValue &b, bool caseInsensitive)
{
    // Settles nulls first, so the conversions below never meet one.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    const auto &sa = a.storage();
    const auto &sb = b.storage();
    if (numerico(a) && numerico(b)) {
        // Two integers are compared as integers because a double cannot hold every qint64 beyond
        // 2^53.
        if (std::holds_alternative<qint64>(sa) && std::holds_alternative<qint64>(sb))
            return cmp(std::get<qint64>(sa), std::get<qint64>(sb));
        if (std::holds_alternative<double>(sa) || std::holds_alternative<double>(sb))
            return cmp(a.asFloat(), b.asFloat());
        return cmp(a.asCurrency(), b.asCurrency());
    }
    // Text "10" beside the number 9 is read as 10 and ranks higher, though as text it would sort
    // before "9". The recursion ends at once, since both sides are then numeric. Two texts never
    // come here: "10" and "9" compare as text.
    if (numerico(a) != numerico(b)) {
        const bool aTexto = std::holds_alternative<QString>(sa);
        const bool bTexto = std::holds_alternative<QString>(sb);
        if (aTexto || bTexto) {
            const SqlValue n = textoComoNumero(aTexto ? std::get<QString>(sa) : std::get<QString>(sb));
            if (!n.isNull())
                return aTexto ? comparar(n, b) : comparar(a, n);
        }
    }
    if (dataOuMomento(a) || dataOuMomento(b))
        return cmp(a.asDateTime(), b.asDateTime());
    if (std::holds_alternative<QTime>(sa) || std::holds_alternative<QTime>(sb))
        return cmp(a.asTime(), b.asTime());
    if (std::holds_alternative<QByteArray>(sa) && std::holds_alternative<QByteArray>(sb))
        return cmp(std::get<QByteArray>(sa), std::get<QByteArray>(sb));
    // The fallback for all remaining pairs, such as a number beside a text that is not one.
    const int c = a.asString().compare(b.asString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return (c > 0) - (c < 0);
}

void falha(const char *texto, const QString &arg)
{
    const QString t = QString::fromUtf8(texto);
    // The test is for null, not empty: an empty but non-null arg still replaces "%1".
    falha(arg.isNull() ? t : t.arg(arg));
}

void falha(const QString &texto)
{
    throw ClientDataSetError(texto.toStdString());
}

bool atende(const SqlValue &valor, int op, const SqlValue &literal)
{
    switch (op) {
    // The null tests come first because they use no literal.
    case Nulo: return valor.isNull();
    case NaoNulo: return !valor.isNull();
    default: break;
    }
    // A null row passes NOME <> 'X', unlike in SQL. It fails VALOR < 5 even though comparar sorts
    // nulls before every number.
    if (valor.isNull())
        return op == Diferente;
    const int c = comparar(valor, literal);
    switch (op) {
    case Igual: return c == 0;
    case Diferente: return c != 0;
    case Menor: return c < 0;
    case Maior: return c > 0;
    case MenorIgual: return c <= 0;
    case MaiorIgual: return c >= 0;
    default: return false;
    }
}

} // namespace CdsValores

// "A = 'X' AND B <> 5 AND C IS NULL", parentheses allowed around conditions.
std::vector<ClientDataSet::Condicao> ClientDataSet::interpretarFiltro(const QString &texto) const
{
    std::vector<Condicao> conds;
    const int n = int(texto.size());
    // The cursor shared by the lambdas below; each one advances it past what it reads.
    int i = 0;
    int abertos = 0;
    auto invalido = [&]() {
        throw ClientDataSetError(QStringLiteral("Filtro inválido: %1").arg(texto).toStdString());
    };
    auto espacos = [&]() {
        while (i < n && texto[i].isSpace())
            ++i;
    };
    // Answers an empty text, without moving past the spaces' end, when no word starts there.
    auto palavra = [&]() {
        espacos();
        const int ini = i;
        while (i < n && (texto[i].isLetterOrNumber() || texto[i] == u'_' || texto[i] == u'$'))
            ++i;
        return texto.mid(ini, i - ini);
    };
    // Skips spaces around each parenthesis, so "( (A" opens two levels.
    auto parenteses = [&](QChar p, int delta) {
        for (espacos(); i < n && texto[i] == p; espacos()) {
            ++i;
            abertos += delta;
        }
    };
    espacos();
    // Blank text is valid and gives no conditions.
    if (i >= n)
        return conds;
    for (;;) {
        parenteses(u'(', 1);
        Condicao c;
        c.nome = palavra();
        if (!isPlainIdentifier(c.nome))
            invalido();
        espacos();
        // The word after the name may be IS. If it is not, the cursor returns here and an operator
        // is read instead.
        const int antes = i;
        if (palavra().compare(QLatin1String("IS"), Qt::CaseInsensitive) == 0) {
            QString w = palavra();
            c.op = CdsValores::Nulo;
            if (w.compare(QLatin1String("NOT"), Qt::CaseInsensitive) == 0) {
                c.op = CdsValores::NaoNulo;
                w = palavra();
            }
            if (w.compare(QLatin1String("NULL"), Qt::CaseInsensitive) != 0)
                invalido();
        } else {
            i = antes;
            // Two-character operators come before their prefixes. If "<" were tried first, "<=5"
            // would leave "=5" to be read as the literal and be refused.
            static const std::pair<const char *, int> ops[] = {
                {"<>", CdsValores::Diferente}, {"<=", CdsValores::MenorIgual}, {">=", CdsValores::MaiorIgual},
                {"=", CdsValores::Igual}, {"<", CdsValores::Menor}, {">", CdsValores::Maior}};
            bool achou = false;
            for (const auto &[t, op] : ops)
                if (texto.mid(i).startsWith(QLatin1String(t))) {
                    c.op = op;
                    i += int(qstrlen(t));
                    achou = true;
                    break;
                }
            if (!achou)
                invalido();
            espacos();
            if (i < n && texto[i] == u'\'') {
                QString lit;
                // A doubled quote stands for one quote: 'D''X' gives D'X. Text that ends before
                // the closing quote is invalid.
                for (++i;; ++i) {
                    if (i >= n)
                        invalido();
                    if (texto[i] == u'\'') {
                        if (i + 1 < n && texto[i + 1] == u'\'') {
                            lit += u'\'';
                            ++i;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    lit += texto[i];
                }
                c.valor = SqlValue(lit);
            } else {
                const int ini = i;
                if (i < n && (texto[i] == u'-' || texto[i] == u'+'))
                    ++i;
                while (i < n && (texto[i].isDigit() || texto[i] == u'.'))
                    ++i;
                const QString num = texto.mid(ini, i - ini);
                bool ok = false;
                // A point decides the type: 12.50 is read as Currency and 12 as qint64. An empty
                // or out-of-range whole number leaves ok false and is refused.
                if (num.contains(u'.'))
                    c.valor = SqlValue(Currency::fromString(num, &ok));
                else
                    c.valor = SqlValue(num.toLongLong(&ok));
                if (!ok)
                    invalido();
            }
        }
        conds.push_back(c);
        parenteses(u')', -1);
        // Checked after each condition, so "A = 1) AND (B = 2" fails at -1 although its
        // parentheses add up to zero. With AND as the only connective, grouping never changes the
        // result; only the balance matters.
        if (abertos < 0)
            invalido();
        espacos();
        if (i >= n)
            break;
        if (palavra().compare(QLatin1String("AND"), Qt::CaseInsensitive) != 0)
            invalido();
    }
    if (abertos != 0)
        invalido();
    return conds;
}
