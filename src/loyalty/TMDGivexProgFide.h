#pragma once
// The client of the Givex loyalty programme, reached through the maker's integration service:
// JSON bodies sent by HTTP POST, XML answers. It consults a consumer's document (the points
// balance), registers a document the programme does not know yet, issues the points of a finished
// sale and redeems the points the sale used as a discount. Created for one identification, one
// sale or one resending run.
//
// An issue or a redemption is sent journal-first: its pending row ("Envio em andamento.") is
// written before the request leaves and taken away only when the service answered. The host's
// reference of an accepted issue or redemption is stored in the sale at once, and a sale whose
// reference is stored is never issued (or redeemed) again; a run killed between the answer and
// that store leaves the row, and the resend repeats the request under the same sale
// identification, which the service answers with the reference it already gave.
#include "loyalty/FidelidadeCentral.h"
#include "loyalty/Untprogfide.h"

#include <QString>

class TMDCore;

// The last answer of the service.
struct TRetoXML
{
    QString us_MensagemErro;
    int us_Resultado = -1; // 0: success
    QString us_NsuCliente;
    QString us_SaldoPontos;
    QString us_nsuHost; // the host's reference of an issue or redemption
};

class TMDGivexProgFide
{
public:
    explicit TMDGivexProgFide(TMDCore &m);

    THPadrao g_ConsCli; // the consultation; us_Doc set by the caller
    TRetoXML g_RetoXML;
    bool gb_ExibMensExce = true;
    ListaFalhasFidelidade *gst_RetoProgFide = nullptr; // present during a resending run

    // The request types.
    enum { tpConsulta = 0, tpEmissao = 1, tpResgate = 2, tpMapeamento = 3 };

    // The service's base address: lower case, one plain HTTP prefix, a final "/".
    QString RetoUrlPadrao() const;
    QString NomeOperacao(int pi_TipoRequ) const;
    // The JSON bodies of the four requests.
    QByteArray PopuEndeConsFide(const THPadrao &Obj) const;
    QByteArray PopuEndeEmisPontFide(const THDadosNota &Obj) const;
    QByteArray PopuEndeEndeResgFide(const THDadosNota &Obj) const;
    QByteArray PopuEndeMapeCart(const THPadrao &Obj) const;
    // The store's franchise and store codes (4 digits each), the cash date and the sale control.
    QString IdenNota(const Fidelidade::ChaveVenda &Venda) const;

    [[nodiscard]] TRetoConsCli ConsCli();
    // Registers g_ConsCli.us_Doc; true when the service answered with result 0.
    [[nodiscard]] bool CadaDocuClie();
    // Issues the points of the stored sale and redeems its redeemed value; what is not accepted
    // stays pending. False when something did not get through.
    [[nodiscard]] bool EnviDadosNota(const Fidelidade::ChaveVenda &Venda);
    [[nodiscard]] bool TestConeInte(bool ps_ExibMens);
    // One request; for an issue or a redemption `Venda` names the sale. True when it was answered.
    [[nodiscard]] bool WS_Requ(int pi_TipoRequ, THPadrao &Obj, const Fidelidade::ChaveVenda *Venda = nullptr);
    // Reads an answer into g_RetoXML (cleared first); false after telling a reading error, what
    // was read before it kept.
    bool LerXMLReto(const QString &Texto, int pi_TipoRequ);
    void LimpRetoXML() { g_RetoXML = {}; }

private:
    TMDCore &m_md;
};
