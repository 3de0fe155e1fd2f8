#pragma once
// The withdrawal: its data (SANGRIA, SANGRIAFINAL, the number reservations of SANGRIAAUX) and the
// procedure both withdrawal screens run, free of widgets. A fiscal withdrawal is journalled before
// the printer is driven, so a crash at any step is finished or dropped at the next start.
#include "cash/CashMovementEntry.h"
#include "core/Currency.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <vector>

struct SangriaFinalizador
{
    int FIN_CODIGO = 0;
    QString FIN_NOME;
    Currency SAF_VALOR;
};

class TmdSangria : public CashMovementEntry
{
public:
    explicit TmdSangria(TMDCore *md = nullptr);
    ~TmdSangria() override;

    // ---- the data module ----
    // False (and an empty answer) when there is no such withdrawal on the current date.
    [[nodiscard]] bool ConsSangria(int Numero, Consulta &c) { return consultar(Numero, c); }
    // Loads an existing withdrawal's methods (FIN_NOME for display) into finalizadores.
    [[nodiscard]] bool AbrirSangria(int Numero);
    // Reserves the number (the next free one from Numero) and starts the new row in memory.
    // False when no number could be reserved.
    [[nodiscard]] bool InserirSangria(int &Numero, bool Fiscal);
    // One row per active, non-debit payment method, amount 0.
    [[nodiscard]] bool InserirFinalizadores(const QString &Exclusao = {});
    void ApagarFinZerado();
    // Forces the date counter to the highest withdrawal stored.
    void AtualizarSAN_CONTROLE();
    // CFG_NAOPERMITIRSANGRIAFUNDOCAIXA: cash withdrawn may not exceed the cash held without the float.
    [[nodiscard]] bool ValiSangFundCaix();

    // ---- the screen's procedure ----
    Currency total;
    QString cancelada = QStringLiteral("N");
    std::vector<SangriaFinalizador> finalizadores;

    void IniciarLancamento() override;
    // Entering the number field: drops an entry left open, initialises and answers the next number.
    int EntrarControle();
    void RecalcularTotal();
    // "Confirmar": true when the withdrawal was stored (and printed); false keeps the entry open.
    enum class Falha { Nenhuma, Historico, Valor, Saldo, Fundo, NaoConfirmado, Impressora, Gravacao };
    // Touch: the touch screen's drawer ("TS"), opened before the fiscal printer is asked.
    [[nodiscard]] bool Finalizar(bool Touch = false);
    Falha ultimaFalha = Falha::Nenhuma;
    QStringList semSaldo;  // methods refused for balance at the last finishing (FIN_CODIGO as text)
    // The touch screen's amounts, typed per method and added to what the method holds. Refused
    // with its message: no method chosen, an amount not above 0, or more than the method's balance.
    enum class Lancamento { Lancado, SemFinalizador, SemValor, SemSaldo };
    [[nodiscard]] Lancamento LancarValor(int Indice, const Currency &Lembrado, const QString &Texto);
    // After a refused finishing, the methods above their balance go back to 0.
    void ZerarSemSaldo();
    // A method of the touch screen's summary taken out (its amount back to 0) after the question.
    bool ExcluirFinalizador(int Indice);
    // The methods with an amount above 0, as the touch screen's summary lists them.
    std::vector<SangriaFinalizador> Resumo() const;
    // Reversal of the shown withdrawal; Touch: the touch question and authorisation.
    [[nodiscard]] bool Estornar(bool Touch = false);
    // "Cancelar": drops the entry (and the reservation of a new number).
    void Cancelar() override;

protected:
    Analise novo(int Numero) override;
    bool carregar(int Numero, const Consulta &c) override;

private:
    int m_controleGeral = 0;
    QTime m_hora;
    [[nodiscard]] bool gravar(const QString &COO);
};
