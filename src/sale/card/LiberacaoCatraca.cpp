/*
 * Runs a manual turnstile release as a chain of checks, each of which shows its own message and
 * returns a result with liberada still false. The turnstile is changed after the checks on the
 * text, the bound customer and the open sale, and the log line is written once that change has
 * succeeded.
 */
#include "sale/card/LiberacaoCatraca.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/log/TMDLogs.h"
#include "sale/card/Catraca.h"
#include "sale/card/TmdCartao.h"

#include <QDate>

namespace LiberacaoCatraca {

Resultado Confirmar(TmdCartao &m, const QString &texto, const QString &sUSU_NOMEAut)
{
    Resultado r;
    const QString digitado = texto.trimmed();
    if (digitado.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Informe o número do Cartão."));
        return r;
    }
    bool numero = false;
    const qint64 cartao = digitado.toLongLong(&numero);
    if (!numero || cartao <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Número do Cartão inválido."));
        // Text such as "abc", or digits too long for 64 bits, fails the conversion and empties the
        // field; "0" or "-5" converts, so it stays there to be corrected.
        r.limpar = !numero;
        return r;
    }
    // Rebuilt from the number, so a typed "007" is looked up, released and logged as "7".
    const QString sCARTAO = QString::number(cartao);
    qint64 vinculado = 0;
    m.BuscarClienteRelacionadoCartao(sCARTAO, vinculado);
    if (vinculado <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Cartão não encontrado."));
        return r;
    }
    if (m.ConsCartaoAberto(cartao)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não é possível liberar a catraca pois existe venda em aberto para este Cartão."));
        return r;
    }
    if (!Catraca::MudarEstadoCatraca(sCARTAO, false, true))
        return r; // told by the turnstile
    MDLogs->GravarLog(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("_CE.log"),
                      QStringLiteral("Liberação Manual de Catraca Cartão: ") + sCARTAO + QStringLiteral(" Autorizado por: ") + sUSU_NOMEAut);
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Catraca liberada com sucesso."));
    r.liberada = true;
    return r;
}

} // namespace LiberacaoCatraca
