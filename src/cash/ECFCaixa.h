#pragma once
// The fiscal printer commands the cash day needs, with the terminal's model code already applied.
// By default they go through the fiscal printer facade; tests install their own printer.
#include "core/journal/OperacaoJournal.h"

#include <QString>

class ECFCaixa
{
public:
    virtual ~ECFCaixa() = default;

    [[nodiscard]] virtual bool VerificaECFLigado() = 0;
    [[nodiscard]] virtual bool ZPendente(bool &Pendente) = 0;
    virtual void EmitirReducaoZ() = 0;
    // Opens the fiscal day with the initial cash (amount "########0.00").
    [[nodiscard]] virtual bool AberturaDoDia(const QString &Valor, const QString &FormaPagamento) = 0;
    [[nodiscard]] virtual bool Suprimento(const QString &Valor, const QString &FormaPagamento, QString &COO) = 0;
    // A withdrawal document (amount "#########0.00"); COO: the document's number.
    [[nodiscard]] virtual bool Sangria(const QString &Valor, QString &COO) { COO.clear(); return false; }
    [[nodiscard]] virtual bool NumeroCupom(QString &COO) = 0;
    // The non-fiscal document counter; false when this printer cannot tell.
    [[nodiscard]] virtual bool NumeroGNF(QString &GNF) { GNF.clear(); return false; }
    // The day's gross sale in cents; false when this printer cannot tell.
    [[nodiscard]] virtual bool VendaBruta(QString &Valor) { Valor.clear(); return false; }
    // The printer's movement date, as the printer gives it ("dd/mm/yy").
    [[nodiscard]] virtual bool DataMovimento(QString &Data) = 0;
    // The printer's clock (dd/mm/yyyy and hhmmss or hh:mm:ss); false when it does not answer.
    [[nodiscard]] virtual bool DataHoraImpressora(QString &Data, QString &Hora)
    {
        Data.clear();
        Hora.clear();
        return false;
    }
    [[nodiscard]] virtual bool UltimoItemVendido(int &Item, bool ExibirMsg) = 0;
    // Whether a fiscal coupon is open; false when the printer could not tell.
    [[nodiscard]] virtual bool CupomAberto(bool &Aberto) { Aberto = false; return false; }
    // Cancels the open or the last fiscal coupon.
    [[nodiscard]] virtual bool CancelarCupom(const QString &COO) = 0;
    // Cancels a fiscal coupon left open (no legal record: the coupon itself says it was cancelled).
    [[nodiscard]] virtual bool CancelarCupomAberto() { return CancelarCupom(QStringLiteral("0")); }
    // Writes the legal record (ECFR06) of a document already printed, with its COO, unless the
    // record is there already; false when it could not be read or written.
    [[nodiscard]] virtual bool RegistrarDocumento(const QString &Tipo, const QString &COO, const QString &GNF)
    {
        Q_UNUSED(Tipo);
        Q_UNUSED(COO);
        Q_UNUSED(GNF);
        return false;
    }
    [[nodiscard]] virtual bool FecharCupomNFV(const QString &Tipo) = 0;
    [[nodiscard]] virtual bool EstornarCNFV() = 0;
    // False when the mark was not written (shown and logged by the database layer).
    [[nodiscard]] virtual bool PDVAtualizarGT(const QString &Flag) = 0;

    // COO (required: false when the printer does not tell it), GNF and the day's gross sale.
    [[nodiscard]] bool Contadores(RecuperacaoJournal::Contadores &C);

    // The installed printer; the fiscal printer facade when none is installed.
    static ECFCaixa &atual();
    // Installs one (not owned); nullptr restores the fiscal printer facade.
    static void instalar(ECFCaixa *ecf);
    static ECFCaixa &facade();
};
