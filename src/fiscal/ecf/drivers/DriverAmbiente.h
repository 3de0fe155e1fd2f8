#pragma once
// What the fiscal-printer drivers need from around them: the waits, the keyboard and mouse block,
// the repaint of the open screens, the card-payment operator dialog and the payment register of
// the fiscal documents. The program (or a test) installs its own; the defaults sleep for real and
// leave the rest undone.
#include <QString>
#include <functional>

struct DriverAmbiente
{
    // Sleeps on the calling thread (milliseconds).
    std::function<void(int ms)> dormir;
    // Blocks (true) or releases (false) the keyboard and mouse around device work.
    std::function<void(bool bloquear)> bloquearEntrada;
    // Repaints the open screens and lets pending window messages run.
    std::function<void()> atualizarTela;
    // Shows the paper-out notice in the card-payment operator dialog and waits for its OK; answers
    // false when no card transaction of the sale is running (the notice then goes to the
    // out-of-paper form).
    std::function<bool(const QString &texto)> mensagemTEF;
    // Shows the out-of-paper form; unset: the notice goes through Untfuncoes::Mensagem.
    std::function<void()> mensagemSemPapel;
    // Records one payment of a fiscal document (ECFR07): model, serial number, COO, CCF, GNF,
    // payment-means name, position from 1, value paid, without GNF, reversal flag, reversed value.
    std::function<bool(int iECF, const QString &serie, const QString &coo, const QString &ccf,
                       const QString &gnf, const QString &forma, int posicao, const QString &valor,
                       bool semGNF, const QString &estorno, const QString &valorEstornado)>
        registrarECFR07;

    // The one instance the drivers use.
    static DriverAmbiente &instancia();
    // Back to the defaults.
    void restaurar();

    void Dormir(int ms) const;
    void BloquearEntrada(bool bloquear) const;
    void AtualizarTela() const;
};
