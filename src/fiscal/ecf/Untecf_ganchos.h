#pragma once
// What the facade asks of higher layers, registered by them at start (tests register their own).
// Each is used only when set.
#include "core/Gancho.h"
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
    static constexpr const char *Registro = "Untecf::GanchosECF";
    // The defaults of the two below: nobody observes the dispatch; a real wait.
    static void SemObservador(Operacao, const Rota &);
    static void EsperarThread(int ms);

    // Told before every driver call the facade makes (which operation, which driver); the
    // facade tests observe the dispatch through it.
    Gancho<void(Operacao, const Rota &)> aoDespachar{Registro, "aoDespachar", &SemObservador};
    // The tax-burden line of the coupon footer for the open sale (TMD.CalcularTributosVendaItem):
    // discount kind, out text, gross total, discount value; true when it answered.
    Gancho<bool(const QString &TipoDA, QString &Mensagem, Currency Bruto, Currency ValorDA)> calcularTributos{Registro, "calcularTributos"};
    // The reduced card receipt of the sale's card client, one line per entry; false when none.
    Gancho<bool(QStringList &Linhas)> viaReduzidaTEF{Registro, "viaReduzidaTEF"};
    // The legal fiscal menu screens: newer layout (rules 5.6) and older one, with the colours.
    Gancho<void(quint32 Cor, quint32 CorDestaque)> menuFiscal56{Registro, "menuFiscal56"};
    Gancho<void(quint32 Cor, quint32 CorDestaque)> menuFiscalAnterior{Registro, "menuFiscalAnterior"};
    // Homologation-mode companions of the rebuild and readings.
    Gancho<void(const QString &Arquivo)> gravarMD5RelacaoArquivo{Registro, "gravarMD5RelacaoArquivo"};
    Gancho<void()> carregarECFautorizados{Registro, "carregarECFautorizados"};
    Gancho<void(int Loja)> atualizarEstPosicaoDiaAnt{Registro, "atualizarEstPosicaoDiaAnt"};
    // The mapping of payment methods to the printer's payment names of this terminal.
    Gancho<void()> configurarFinalizadores{Registro, "configurarFinalizadores"};
    // Blocks while waiting for the printer (a test sets it to skip the waits).
    Gancho<void(int ms)> esperar{Registro, "esperar", &EsperarThread};

    static GanchosECF &instancia();
};

} // namespace Untecf
