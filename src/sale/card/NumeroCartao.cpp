/*
 * Gathers a card number key by key, then checks it against the store's settings and the card's
 * state. Digitar feeds Tecla, whose two track flags decide which digits of a magnetic reading
 * count. Validar works on the text gathered so far and may replace it, by a sequential number or
 * by the card bound to a customer, before the later checks run. It stops at the first refusal and
 * leaves the emptying of the entry to the caller.
 */
#include "sale/card/NumeroCartao.h"

#include "core/Untfuncoes_number.h"
#include "core/settings/TMDSettings.h"
#include "sale/card/RegrasCartao.h"
#include "sale/card/TmdCartao.h"

namespace {

QString configNumero(const char *chave)
{
    return MDSettings->LerConfiguracao(QString::fromLatin1(chave)).trimmed();
}

} // namespace

void NumeroCartao::Limpar()
{
    m_texto.clear();
    m_trilha = false;
    m_fimCampo = false;
}

void NumeroCartao::Apagar()
{
    m_texto.chop(1);
}

void NumeroCartao::Tecla(QChar c)
{
    if (c == QLatin1Char(';') || c == QLatin1Char('%')) {
        // Limpar also resets the track flags, so m_trilha must be set after it. A second track
        // replaces the first: "%11^A?;22=9?" ends as "22".
        Limpar();
        m_trilha = true;
        return;
    }
    if (m_trilha) {
        if (c == QLatin1Char('?')) {
            m_trilha = false;
            m_fimCampo = false;
        } else if (c == QLatin1Char('=') || c == QLatin1Char('^')) {
            m_fimCampo = true;
        }
        // For ";123=456?" the digits 123 pass, '=' closes the field and 456 is dropped; '?'
        // reopens normal typing but stops here itself, being no digit. A back-space inside a track
        // is dropped too.
        if (m_fimCampo || !c.isDigit())
            return;
    }
    if (c == QLatin1Char('\b')) {
        Apagar();
        return;
    }
    if (c.isDigit() && m_texto.size() < kMaxDigitos)
        m_texto += c;
}

void NumeroCartao::Digitar(const QString &texto)
{
    for (QChar c : texto)
        Tecla(c);
}

NumeroCartao::Resultado NumeroCartao::Validar(TmdCartao &cartao, bool NumeroApenas, bool Teclado)
{
    auto recusar = [](const QString &mensagem) { return Resultado{.mensagem = mensagem}; };
    // A track cut off before its '?' would otherwise leave the flags set, and digits typed
    // afterwards would be lost.
    m_trilha = m_fimCampo = false;
    // Runs before the NumeroApenas return, so the picker's mode also gets a sequential number for
    // an empty entry.
    if (m_texto.isEmpty() && MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_CARNUMSEQUENCIAL"))) {
        cartao.rCAR_CODIGO = cartao.ProximoCartaoSequencial(cartao.dDataVenda);
        m_texto = QString::number(cartao.rCAR_CODIGO);
    }
    if (m_texto.isEmpty())
        return Resultado{.mensagem = QStringLiteral("Informe o número do Cartão."), .limpar = false};
    if (NumeroApenas)
        return Resultado{.aceito = true, .numero = RegrasCartao::numeroCartao(m_texto).value_or(0)};

    // From here on the check digit, the digit count and the messages use the replaced text, not
    // the customer's number that was typed.
    m_texto = CartaoDoCliente(cartao, m_texto);
    const qint64 numero = RegrasCartao::numeroCartao(m_texto).value_or(0);
    if (numero <= 0)
        return recusar(Teclado ? QStringLiteral("Número de cartão inválido.") : QStringLiteral("Número do Cartão inválido."));
    if (!Teclado && cartao.CartaoInativo(numero))
        return recusar(QStringLiteral("Cartão ") + m_texto + QStringLiteral(" está inativo."));
    // With a check digit, the ranges of the day are kept on the number without it; every other
    // rule takes the number as typed.
    qint64 semDigito = numero;
    if (MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_CARDIGITOVERIFICADOR"))) {
        // "12345" is split into 1234 and the digit "5", which must equal the digit computed from
        // 1234. A single character has nothing to split off and serves whole as the base.
        semDigito = m_texto.size() < 2 ? numero : RegrasCartao::numeroCartao(m_texto.left(m_texto.size() - 1)).value_or(0);
        if (QString::number(Untfuncoes::DigitoVerificadorMod11(semDigito)) != m_texto.right(1))
            return recusar(QStringLiteral("Cartão inválido, pois não confere o dígito verificador."));
    }
    if (!cartao.PermitirSequenciaCartao(cartao.dDataVenda, semDigito))
        return recusar(QStringLiteral("Número de cartão fora da faixa permitida."));
    if (!cartao.ConsAberturaUnica(cartao.dDataVenda, numero))
        return recusar(QStringLiteral("Cartão já finalizado neste dia. "));
    if (!AtendeRestricoes(m_texto, numero))
        return recusar(kRestricoes);
    return Resultado{.aceito = true, .numero = numero};
}

bool NumeroCartao::AtendeRestricoes(const QString &texto, qint64 numero)
{
    if (MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_CARVALNUMPORINTERVALO"))) {
        const qint64 ini = configNumero("CFG_CARVALNUMPORINTINI").toLongLong();
        const qint64 fim = configNumero("CFG_CARVALNUMPORINTFIM").toLongLong();
        // Both ends belong to the interval. An empty limit converts to 0, so an empty upper one
        // refuses each number above 0.
        if (numero < ini || numero > fim)
            return false;
    }
    if (MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_CARVALNUMPORINTQTDEDIGITO"))) {
        const qint64 ini = MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_CARVALNUMPORQTDDIGINI"));
        const qint64 fim = MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_CARVALNUMPORQTDDIGFIM"));
        // The length of the text is compared, so leading zeros count: "0012" has four digits here.
        if (texto.size() < ini || texto.size() > fim)
            return false;
    }
    return true;
}

QString NumeroCartao::CartaoDoCliente(TmdCartao &cartao, const QString &texto)
{
    if (!MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_CLITRABCARTAO"))
        || !MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_CARCLIRELACCAR")))
        return texto;
    qint64 doCliente = 0;
    cartao.BuscarClienteRelacionadoCartao(texto, doCliente);
    return doCliente > 0 ? QString::number(doCliente) : texto;
}
