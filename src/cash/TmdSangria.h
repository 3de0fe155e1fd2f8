#pragma once
// The withdrawal: its data (SANGRIA, SANGRIAFINAL, the number reservations of SANGRIAAUX) and the
// procedure both withdrawal screens run, free of widgets. A fiscal withdrawal is journalled before
// the printer is driven, so a crash at any step is finished or dropped at the next start.
#include "core/Currency.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <memory>
#include <vector>

class TMDCore;
class TransacaoEscopo;

struct SangriaFinalizador
{
    int FIN_CODIGO = 0;
    QString FIN_NOME;
    Currency SAF_VALOR;
};

class TmdSangria
{
public:
    explicit TmdSangria(TMDCore *md = nullptr);
    ~TmdSangria();

    // ---- the data module ----
    struct Consulta
    {
        int CAI_ABERTURA = 0;
        int PDV_CODIGO = 0;
        Currency SAN_VLRTOTAL;
        QString SAN_HISTORICO;
        QString SAN_CANCELADA;
    };
    // False (and an empty answer) when there is no such withdrawal on the current date.
    [[nodiscard]] bool ConsSangria(int Numero, Consulta &c);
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
    enum Modo : char { B = 'B', I = 'I', A = 'A' };
    Modo modo = B;
    int controle = 0;
    Currency total;
    QString historico;
    QString cancelada = QStringLiteral("N");
    bool fiscal = false;
    QString rodape;
    std::vector<SangriaFinalizador> finalizadores;

    void IniciarLancamento();
    // Entering the number field: drops an entry left open, initialises and answers the next number.
    int EntrarControle();
    enum class Analise { Invalido, Novo, Existente, Recusado };
    // The number typed; Perguntar: asked through "Incluir" (a found one is shown only on "Sim").
    Analise AnalisarControle(const QString &Texto, bool Perguntar);
    void RecalcularTotal();
    // "Confirmar": true when the withdrawal was stored (and printed); false keeps the entry open.
    enum class Falha { Nenhuma, Historico, Valor, Saldo, Fundo, NaoConfirmado, Impressora, Gravacao };
    [[nodiscard]] bool Finalizar();
    Falha ultimaFalha = Falha::Nenhuma;
    QStringList semSaldo;  // methods refused for balance at the last finishing (FIN_CODIGO as text)
    // Reversal of the shown withdrawal; Touch: the touch question and authorisation.
    [[nodiscard]] bool Estornar(bool Touch = false);
    // "Cancelar": drops the entry (and the reservation of a new number).
    void Cancelar();

private:
    TMDCore &m_md;
    std::unique_ptr<TransacaoEscopo> m_trava;  // an existing withdrawal locked while shown
    int m_controleGeral = 0;
    QTime m_hora;
    [[nodiscard]] bool gravar(const QString &COO);
};
