#pragma once
// The rules of the cash closing, free of widgets: loading a reduced opening, the count (through
// the screen's count dialog), the audit row, the closing report (viewed, saved, integration
// file, printed) and the shortfall voucher. The keyboard screen and its touch twin call these.
#include "cash/ShownOpening.h"
#include "core/Currency.h"
#include "core/Gancho.h"

#include <QDate>
#include <QString>
#include <functional>

class TMDCore;

// The journal stage of a closing (its report may go to the fiscal printer).
inline constexpr int EtapaFechamentoCaixa = 26;

// Screens and jobs of other subsystems the closing calls; each skipped with a log line while unset.
struct FechamentoServicos
{
    static constexpr const char *Registro = "FechamentoServicos";
    // The shortfall voucher the operator signs: amount, cash date, operator.
    Gancho<void(Currency, const QDate &, const QString &)> imprValeAutoFechCaixa{Registro, "imprValeAutoFechCaixa"};
    static FechamentoServicos &instancia();
};

class FechatoCaixa : public ShownOpening
{
public:
    explicit FechatoCaixa(bool Touch = false);

    Currency Troco;
    // exibirVendaBruta: CFG_FECCXEXIBCONT
    bool btProsseguirHabilitado = false;
    bool MicroTerminal = false;
    bool fechamentoExecutado = false;

    // What the screen gives the rules: the reduction screen of a terminal, the count dialog
    // (true when the count was stored) and the text report viewer.
    std::function<void(int PDV)> executarReducao;
    std::function<bool(int Loja, int PDV, const QDate &Data, int Abertura, Currency Troco, bool Cancelar)> contar;
    std::function<void(const QString &Arquivo, const QString &Titulo, const QString &NomeSalvar)> visualizar;

    [[nodiscard]] bool Entrar();
    void Limpar(bool TambemPDV = true) override;
    // Enter in the terminal field; false when nothing was loaded (told, or the reduction offered).
    [[nodiscard]] bool CarregarPDV();
    enum class Resultado { Nada, Cancelado, Fechado };
    // The closing of the shown opening.
    [[nodiscard]] Resultado Prosseguir();

    // The file names of the closing report.
    static QString NomeCopiaSalva(const QDate &Data, int PDV, int Abertura);
    static QString NomeIntegracao(TMDCore &m, const QDate &Data, int PDV, int Abertura);
    // The closing report as a management report on the fiscal printer; the operator is asked
    // whether to print the product movement, except when it is printed again at a restart.
    [[nodiscard]] static bool ImprimirFechatoFiscal(int Loja, int PDV, const QDate &Data, int Abertura, bool Zerados, bool Perguntar = true);
    // The saved copy and the integration file of a closing (the recovery writes them again).
    static void GravarArquivos(TMDCore &m, const QString &Relatorio, int PDV, const QDate &Data, int Abertura, bool Zerados);
    // The integration file of a closed opening alone (written whole, then renamed into place).
    [[nodiscard]] static bool GravarIntegracao(TMDCore &m, int PDV, const QDate &Data, int Abertura, bool Zerados);

protected:
    void logar(const QString &texto) override;
};

namespace Untfuncoes {
// Finishes a closing that the journal names: a count not stored drops the intent; a stored one
// gets its audit row and files, and its fiscal report when it was asked for and did not come out.
// False when the printer did not answer (the journal stays).
[[nodiscard]] bool TratarQuedaFechamento(TMDCore &m, bool ExibirMsg);
}
