#pragma once
// The fiscal printer commands the cash day needs, with the terminal's model code already applied.
// By default they go through the fiscal printer facade; tests install their own printer.
#include <QString>

class ECFCaixa
{
public:
    virtual ~ECFCaixa() = default;

    virtual bool VerificaECFLigado() = 0;
    virtual bool ZPendente(bool &Pendente) = 0;
    virtual void EmitirReducaoZ() = 0;
    // Opens the fiscal day with the initial cash (amount "########0.00").
    virtual bool AberturaDoDia(const QString &Valor, const QString &FormaPagamento) = 0;
    virtual bool Suprimento(const QString &Valor, const QString &FormaPagamento, QString &COO) = 0;
    // A withdrawal document (amount "#########0.00"); COO: the document's number.
    virtual bool Sangria(const QString &Valor, QString &COO) { COO.clear(); return false; }
    virtual bool NumeroCupom(QString &COO) = 0;
    // The non-fiscal document counter; false when this printer cannot tell.
    virtual bool NumeroGNF(QString &GNF) { GNF.clear(); return false; }
    // The printer's movement date, as the printer gives it ("dd/mm/yy").
    virtual bool DataMovimento(QString &Data) = 0;
    virtual bool UltimoItemVendido(int &Item, bool ExibirMsg) = 0;
    // Whether a fiscal coupon is open; false when the printer could not tell.
    virtual bool CupomAberto(bool &Aberto) { Aberto = false; return false; }
    // Cancels the open or the last fiscal coupon.
    virtual bool CancelarCupom(const QString &COO) = 0;
    virtual bool FecharCupomNFV(const QString &Tipo) = 0;
    virtual bool EstornarCNFV() = 0;
    virtual void PDVAtualizarGT(const QString &Flag) = 0;

    // The installed printer; the fiscal printer facade when none is installed.
    static ECFCaixa &atual();
    // Installs one (not owned); nullptr restores the fiscal printer facade.
    static void instalar(ECFCaixa *ecf);
    static ECFCaixa &facade();
};
