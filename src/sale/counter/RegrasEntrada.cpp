/*
 * Holds the rules for quantities, customer counts, codes and extra information typed at the
 * counter. Key functions judge or apply one key at a time, and the confirming functions check the
 * finished text and fill their output only when they return true. No state is kept here: the text,
 * the cursor and the first-key flag belong to the caller.
 */
#include "sale/counter/RegrasEntrada.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"

namespace RegrasEntrada {

namespace {

// Accepts a decimal comma by turning "1,5" into "1.5". On failure valor keeps what it had, which
// ConfirmarQuantidadeTouch relies on.
bool converter(const QString &texto, Currency &valor)
{
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty())
        return false;
    bool ok = false;
    const Currency v = Currency::fromString(t, &ok);
    if (ok)
        valor = v;
    return ok;
}
} // namespace

bool AceitaTeclaQuantidade(const QString &texto, int cursor, QChar c, int casas)
{
    if (c == QLatin1Char('-'))
        return false;
    if (!c.isDigit())
        return true;
    const int virgula = texto.indexOf(QLatin1Char(','));
    if (virgula < 0)
        return true;
    if (cursor == 0 && texto.startsWith(QLatin1Char(',')))
        return true;
    const int decimais = texto.size() - virgula - 1;
    // The limit holds only to the right of the comma. With "1,234" and casas 3, a digit at cursor
    // 5 is refused, while at cursor 1 it is taken and gives "19,234".
    return !(decimais >= casas && cursor > virgula);
}

bool ConfirmarQuantidade(const QString &texto, Currency &Quantidade)
{
    Currency v;
    if (!converter(texto, v) || v <= Currency()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Quantidade inválida."));
        return false;
    }
    Quantidade = v;
    return true;
}

QString TeclaQuantidadeTouch(const QString &texto, const QString &tecla, bool fracao, bool tudoSelecionado, int maximo)
{
    if (tecla == QLatin1String("Limpar"))
        return {};
    if (tecla == QLatin1String("\b"))
        return texto.left(texto.size() - 1);
    // A fully selected text is replaced by the key. Clear and backspace are handled above, before
    // the length limit, so a full field can still be shortened.
    QString t = tudoSelecionado ? QString() : texto;
    if (t.size() >= maximo)
        return t;
    const int virgula = t.indexOf(QLatin1Char(','));
    if (tecla == QLatin1String(",")) {
        if (fracao && virgula < 0)
            t += QLatin1Char(',');
        return t;
    }
    if (tecla.size() == 1 && tecla.at(0).isDigit()) {
        if (virgula >= 0 && t.size() - virgula - 1 >= 3)
            return t;
        t += tecla;
    }
    return t;
}

// A null QChar means the key is dropped. The dot is turned into a comma, and a second separator is
// dropped.
QChar FiltrarTeclaQuantidade(const QString &texto, QChar c, bool fracao)
{
    if (c.isDigit() || c == QLatin1Char('\b'))
        return c;
    if (!fracao)
        return QChar();
    if (c == QLatin1Char(',') || c == QLatin1Char('.'))
        return texto.contains(QLatin1Char(',')) ? QChar() : QChar(QLatin1Char(','));
    return QChar();
}

bool ConfirmarQuantidadeTouch(const QString &texto, Currency anterior, Currency &Quantidade)
{
    // Empty or unreadable text leaves the previous quantity in place: with 2 before, an empty
    // field confirms 2, while a typed 0 is refused.
    Currency v = anterior;
    converter(texto, v);
    if (v <= Currency()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Valor inválido."));
        return false;
    }
    Quantidade = v;
    return true;
}

bool ConfirmarQtdCliente(const QString &texto, int &QtdCliente)
{
    if (texto.trimmed().isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Preencha o campo quantidade."));
        return false;
    }
    QtdCliente = texto.trimmed().toInt();
    return true;
}

bool ConfirmarQtdClienteTouch(const QString &texto, int &QtdCliente)
{
    if (texto.trimmed().isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Preencha o campo Qtde."));
        return false;
    }
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    // Zero is accepted; 32767 is the largest signed 16-bit value, so 32768 is refused.
    if (!ok || n < 0 || n > 32767) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Quantidade inválida."));
        return false;
    }
    QtdCliente = n;
    return true;
}

QString TeclaQtdClienteTouch(const QString &texto, const QString &tecla, bool &primeiraTecla, int maximo)
{
    if (tecla == QLatin1String("Limpar")) {
        primeiraTecla = false;
        return {};
    }
    if (tecla == QLatin1String("\b")) {
        primeiraTecla = false;
        return texto.left(texto.size() - 1);
    }
    if (tecla.size() != 1 || !tecla.at(0).isDigit())
        return texto;
    // The first digit replaces the text shown and later ones append: from "3", keys 4 and 2 give
    // "4" and then "42". An ignored key leaves the flag set.
    if (primeiraTecla) {
        primeiraTecla = false;
        return tecla;
    }
    return texto.size() < maximo ? texto + tecla : texto;
}

bool AceitaTeclaCodigo(const QString &texto, QChar c)
{
    return c.isDigit() && texto.size() < 14;
}

bool AceitaTeclaInformacao(const QString &Tipo, QChar c)
{
    if (Tipo == QLatin1String("N"))
        return c.isDigit() || c == QLatin1Char('\b');
    return true;
}

bool PodeFecharInformacao(const QString &texto, const QString &Legenda, const QString &NaoNulo)
{
    // The text is not trimmed, so a single space counts as filled. Colons are taken out of the
    // caption for the message: "Nome:" gives "Preencha o campo Nome."
    if (texto.isEmpty() && NaoNulo.toUpper() == QLatin1String("S")) {
        QString legenda = Legenda;
        legenda.remove(QLatin1Char(':'));
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Preencha o campo ") + legenda + QLatin1Char('.'));
        return false;
    }
    return true;
}

QString TextoContagem(const QString &base, int restante)
{
    // Character 13 breaks the line, so the count stands below the base text; 5 is shown as " ( 5 )
    // ".
    return base + QChar(13) + QStringLiteral(" ( ") + QString::number(restante) + QStringLiteral(" ) ");
}

} // namespace RegrasEntrada
