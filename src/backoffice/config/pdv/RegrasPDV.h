#pragma once
// The database rules of the terminal registration (CADPDV): what other terminals of the store
// must exist before a terminal becomes a waiter terminal or a kiosk, the tax rates a new terminal
// takes over, and the head-office sale-type codes. Widget-free.
#include <QList>
#include <QString>

class TMDCore;

namespace RegrasPDV {

// Another terminal of the store that is not both a table and a card waiter terminal.
bool ExisteOutroNaoGarcom(TMDCore &md, int loja, int codigo);
// Another terminal of the store that is no tab-card kiosk.
bool ExisteOutroNaoAutoAtendimento(TMDCore &md, int loja, int codigo);
// The store has at least one printer registered.
bool LojaTemImpressora(TMDCore &md, int loja);
// The store's printer with the lowest code, 0 when none.
int PrimeiraImpressora(TMDCore &md, int loja);
// When the store's rates come from the head office (CFG_SINCALIQUOTA 'S'): the rates of the
// lowest-numbered terminal that has any, copied to the new one, in the open main transaction.
// True when done or nothing to copy.
[[nodiscard]] bool CopiarAliquotas(TMDCore &md, int loja, int novo);

} // namespace RegrasPDV

namespace RegrasPDV {

// The name (TPV_DESCRICAOPRODUCAO) of an active head-office sale type of that kind in the store;
// empty when there is none.
QString NomeTipoVendaSite(TMDCore &md, int loja, int codigo, int tipo);
// The codes of the list that the store does not have, in any kind or state.
QList<int> CodigosNaoCadastrados(TMDCore &md, int loja, const QList<int> &codigos);

} // namespace RegrasPDV

namespace RegrasPDV {

// The customer display test: the protocol becomes the running program's display protocol and the
// display settings are read again; "Teste de Display" and ":::: MENDRO ::::" are written (through
// OPOS with the port, else on the serial port with its settings, centred in 20 characters), then
// the operator is told what to look for. `paridade` is the parity's caption.
void TestarDisplay(TMDCore &md, int protocolo, const QString &porta, int velocidade, const QString &paridade, int bitsDados, int bitsParada);
// The parity code of the serial port for the caption ("EVEN" 2 ... "SPACE" 4; anything else 0).
int CodigoParidade(const QString &paridade);
// The scale test: the weight of that kind (0 gross, 1 net; -1 none chosen) read and shown.
// True when a weight was read.
[[nodiscard]] bool TestarBalanca(int tipoPeso);

} // namespace RegrasPDV

#include <optional>

namespace RegrasPDV {

// The electronic payment method (active, FIN_TEF 'CRT') a counter kiosk is paid with: its name,
// none when the store has no such method under that code.
[[nodiscard]] std::optional<QString> NomeFinalizadorEletronico(TMDCore &md, int loja, int codigo);

// The product a tab-card launch kiosk launches, with its first active sub-product (0 when none).
struct ProdutoAutoAtendimento
{
    int codigo = 0;
    QString descricao;
    int filho = 0;
};
// The active product of that code; when `tipoVendaCartao` is given (the store works with
// head-office sale types) a product made unavailable for that tab-card sale type, or for every
// sale type, is none as well.
[[nodiscard]] std::optional<ProdutoAutoAtendimento> BuscarProdutoAutoAtendimento(TMDCore &md, int loja, int codigo,
                                                                   std::optional<int> tipoVendaCartao);

// The Paraguayan invoice range of the terminal, as typed (empty: not given).
struct FaixaFatura
{
    QString inicial, final, atual;
};
enum class ResultadoFaixa { Valida, SemInicial, SemFinal, FinalAntesDoInicial, AtualForaDaFaixa };
ResultadoFaixa ValidarFaixaFatura(const FaixaFatura &f);

} // namespace RegrasPDV
