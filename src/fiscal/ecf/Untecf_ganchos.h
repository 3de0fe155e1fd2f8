#pragma once
// What the facade asks of higher layers, registered by them at start (tests register their own).
// Each is used only when set.
#include "core/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace Untecf {

enum class Operacao;
struct Rota;

struct GanchosECF
{
    // Told before every driver call the facade makes (which operation, which driver).
    std::function<void(Operacao, const Rota &)> aoDespachar;
    // The tax-burden line of the coupon footer for the open sale (TMD.CalcularTributosVendaItem):
    // discount kind, out text, gross total, discount value; true when it answered.
    std::function<bool(const QString &TipoDA, QString &Mensagem, Currency Bruto, Currency ValorDA)> calcularTributos;
    // The reduced card receipt of the sale's card client, one line per entry; false when none.
    std::function<bool(QStringList &Linhas)> viaReduzidaTEF;
    // The legal fiscal menu screens: newer layout (rules 5.6) and older one, with the colours.
    std::function<void(quint32 Cor, quint32 CorDestaque)> menuFiscal56;
    std::function<void(quint32 Cor, quint32 CorDestaque)> menuFiscalAnterior;
    // Homologation-mode companions of the rebuild and readings.
    std::function<void(const QString &Arquivo)> gravarMD5RelacaoArquivo;
    std::function<void()> carregarECFautorizados;
    std::function<void(int Loja)> atualizarEstPosicaoDiaAnt;
    // Blocks while waiting for the printer (a test sets it to skip the waits).
    std::function<void(int ms)> esperar;

    static GanchosECF &instancia();
};

} // namespace Untecf
