#pragma once
// The order conference ticket of a delivery or call-centre order ("CONFERENCIA DELIVERY"): the
// order's identification, terminal and time, the customer with the address, and the items not yet
// sent to the kitchen, laid out as the department tickets lay them out. It goes to the printer of
// report 83 on this terminal (a folder port takes it as a file of its own named after the sale
// and the copy, so printing it again replaces that file), or into a management report on the
// fiscal printer, in as many copies as CFG_DELCONFERENCIANUMVIAS says.
//
// Printed by the imports of the online platform and of the call centre, and again by the start-up
// recovery of an order whose printing a fall cut off (the sale's journal stage 8). On a terminal
// with a fiscal printer `ImprimirConferenciaJournal` keeps that stage around the printing, with
// the printer's COO before a management report, so that the recovery never prints twice a report
// the printer already took.
#include "core/Currency.h"
#include "production/RodadaDepto.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <vector>

class TMDCore;

namespace Producao {

struct OpcoesConferencia
{
    bool RelGerencial = false; // on the fiscal printer, in a management report
    bool PrePedido = false;    // the pre-order's date, expected delivery and observations
    bool Completo = false;     // the full customer address, the order's origin and the cheques
};

struct ChequeConferencia
{
    QString CHQ_NUMERO, CHQ_AGENCIA, CHQ_AGENCIADV, CHQ_CONTA, CHQ_CONTADV, CHQ_COMP, CHQ_DATA, CID_NOME, CHQ_CORRENTISTA, CHQ_CPFCNPJ;
};

// Everything the ticket shows, read from the stored order.
struct DadosConferencia
{
    int VEN_TIPOVENDA = 2;
    int PDV_CODIGO = 0;
    QDate CAI_DATA;
    QTime Hora;
    QString Rotulo;            // sale-site label without accents ("DELIVERY: ")
    int VDE_NUMPEDIDO = 0;
    QString VDE_PREPEDIDO;
    QString VDE_PREPEDIDOIMPRESSAO;
    int APP_CODIGO = 0;
    int OIM_CONTROLE = 0;
    QString VEN_INFADICIONAL;
    QString Documento;         // "NFC-e: 123" / "CF-e: 45"; empty: none
    QString VDE_PPREPEDIDODATA;
    QString VDE_PREPEDIDOHORA;
    QDateTime Previsao;        // invalid: no expected delivery
    int VDE_NUMVEICULOADIC = 0;
    QString Origem;            // OCC_DESCRICAO
    QString VDE_OBSGERAL;
    QStringList PreVendas;     // PRV_CTRLALEAT of pre-sales imported into the sale
    bool AreaAtuacao = false;  // CFG_DELTRABAREAATUACAO
    // The customer.
    QString CLI_FONE, CLI_NOME, LGR_SETOR, CLI_ENDERECO, CLI_ENDNUM, CLI_COMPL, CLI_TIPOCOMPL, CLI_BAIRRO, CID_NOME, CID_UF, CLI_CEP,
        CLI_REFERENCIA, CLI_NUMQUADRANTE, CLI_LETRAQUADRANTE, CLI_QUADRADIREITA, CLI_QUADRAESQUERDA, CLI_NOMEEDIFICIO, CLI_NOMEESTABELEC,
        CLI_PORTARIA, CLI_SEGMENTO, CLI_CONJUNTO, CLI_ANDAR, CLI_BLOCO, CLI_DEPTO;
    bool CLI_FUNCIONARIO = false;
    std::vector<ChequeConferencia> Cheques;
    QList<ItemProducao> Itens; // the lines of the ticket (not yet printed, not cancelled)
    // The totals block (a call-centre store's delivery sale).
    bool Totais = false;
    Currency Subtotal, TaxaEntrega, Desconto, Total, Pago, Troco;
};

// The ticket's lines. `largura`: 40 or 48 columns; `arquivo`: for the management report (no
// control sequences, the title centred in the width instead of 24).
QStringList TextoConferencia(const DadosConferencia &d, const OpcoesConferencia &o, const PerfilTicket &perfil, int largura, bool arquivo);

// The stored order's ticket data; false when the sale or its delivery row is not there.
[[nodiscard]] bool LerConferencia(TMDCore &m, const QDate &CAI_DATA, int VEN_CONTROLE, const OpcoesConferencia &o, DadosConferencia &d);

enum class DesfechoConferencia {
    Impressa,     // every copy printed
    NadaAImprimir,// no item left to print, no copies asked, or no printer of report 83 here
    Falhou        // the printer did not take it (told, or the operator gave up)
};

// Prints the stored order's ticket (see above).
[[nodiscard]] DesfechoConferencia ImprimirConferencia(TMDCore &m, const QDate &CAI_DATA, int VEN_CONTROLE, const OpcoesConferencia &o);

// The same under the sale's journal stage 8 on a terminal with a fiscal printer (with the COO
// before a management report), cleared once printed; without a fiscal printer, no journal.
[[nodiscard]] DesfechoConferencia ImprimirConferenciaJournal(TMDCore &m, const QDate &CAI_DATA, int VEN_CONTROLE, const QString &VEN_CF,
                                                             const OpcoesConferencia &o);

// The name of a copy's file in a folder port.
QString NomeArquivoConferencia(int LOJ, const QDate &CAI_DATA, int VEN_CONTROLE, int Via);

} // namespace Producao

namespace Untfuncoes {

// The conference of the sale in hand (the central module's sale record set), as the delivery and
// call-centre screens and the recovery ask for it. `ManterBloqueio` false frees keyboard and mouse
// at the end.
void ImprimirDadosClienteDelivery(bool ManterBloqueio, bool RelGerencial, bool PrePedido, bool Completo);

} // namespace Untfuncoes
