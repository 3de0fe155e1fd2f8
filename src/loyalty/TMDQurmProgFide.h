#pragma once
// The client of the Quirm loyalty service: JSON answers to HTTP GET requests whose parameters
// travel in the address. It consults a consumer's document and sends each finished sale of an
// identified consumer. Created for one identification, one sale or one resending run.
//
// A sale is sent journal-first: its pending row ("Envio em andamento.") is written before the
// request leaves, and taken away only when the service answered that it holds the receipt. A run
// killed in between leaves the row, so the next cash operation sends the sale again; the service
// knows each receipt by its identification (cash date and control) and answers a second one with
// "Este recibo de venda ja foi enviado.", which counts as delivered, never as a second accrual.
#include "loyalty/FidelidadeCentral.h"
#include "loyalty/Untprogfide.h"

#include <QString>

class TMDCore;

class TMDQurmProgFide
{
public:
    explicit TMDQurmProgFide(TMDCore &m);

    THPadrao g_ConsCli;      // the consultation; us_Doc set by the caller
    THRetoConsCli g_RetoCli; // the last consultation's answer
    THPadrao g_ProdSele;     // the prizes chosen on the redemption screen
    bool gb_ExibMensExce = true;
    QString ps_JsonReto;
    ListaFalhasFidelidade *gst_RetoProgFide = nullptr; // present during a resending run

    // The service's base address (plain HTTP, "stg." in the test environment, a final "/").
    QString RetoUrlPadrao() const;
    QString PopuEndeConsCli(const THPadrao &Obj) const;
    QString PopuEndeEnviInfoVenda(const THDadosNota &Obj) const;

    [[nodiscard]] TRetoConsCli ConsCli(int pi_TipoVenda, const QString &ps_ModoVenda);
    // Sends the stored sale; false when it did not reach the service (a pending row stays).
    [[nodiscard]] bool EnviDadosNota(const Fidelidade::ChaveVenda &Venda);
    [[nodiscard]] bool TestConeInte(bool ps_ExibMens);
    // 0 consultation (of Obj.us_Doc), 1 sale (Obj a THDadosNota of the sale `Venda`).
    [[nodiscard]] bool WS_Requ(int pi_TipoRequ, THPadrao &Obj, const Fidelidade::ChaveVenda *Venda = nullptr);
    // The last answer read as a consultation.
    THRetoConsCli RetoConsCli() const;
    // The exception text of the last answer (a JSON string keeps its double quotes); empty when none.
    QString ExcecaoReto() const;

    // Fills the sale's record from the store database; false when it cannot be read.
    [[nodiscard]] bool LerVenda(const Fidelidade::ChaveVenda &Venda, THDadosNota &Nota) const;

private:
    int servico() const;
    TMDCore &m_md;
};
