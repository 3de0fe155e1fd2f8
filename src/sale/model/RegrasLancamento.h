#pragma once
// The checks a product passes before a sale screen launches it, and what follows a launch, kept
// once for every sale mode. Each screen names its launch path; the path says which rules it runs
// and in whose words (RegrasDoCaminho), the routine runs them in the one order every screen
// shares and returns the refusal with what the operator was told:
//
//   1. the product's check for the electronic consumer invoice (on a terminal that issues it),
//   2. the product's hour restriction (the sale's opening time taken first; before 1 on a path
//      that asks it so, HoraAntesNFCe),
//   3. the screen's own automatic composition, when the caller hands one (it may launch),
//   4. an accompaniment is refused (sold only with another product),
//   5. the product's tax code for the fiscal document,
//   6. a scale product's weight read from the terminal's scale.
//
// After a launch, deletion, composition or combination the screen calls AposLancamento (the
// automatic combos; the customer display for a stored item). A digit typed in the quantity of a
// scale product goes through DigitoQuantidadePermitido.
//
// What needs a device or a document of a higher layer reaches it through RecursosLancamento, which
// the caller passes (RecursosLancamentoVenda() in sale/composition fills it with the real ones; a
// test fills it with its own). A resource left empty turns its rule off.
//
//   const RegrasLancamento regras = RegrasDoCaminho(CaminhoLancamento::BalcaoTeclado);
//   const ResultadoRegrasLancamento r = AplicarRegrasLancamento(
//       ModuloAtual(), regras, {.PRO_CODIGO = p.iPRO_CODIGO, .PRO_ACOMPANHAMENTO = p.PRO_ACOMPANHAMENTO,
//                               .PRO_BALANCA = p.PRO_BALANCA, .PegarPesoBalanca = p.PegarPesoBalanca,
//                               .ExigeAliquota = fiscal}, RecursosLancamentoVenda());
//   if (!r) { edProduto->selectAll(); return; }   // told already
#include "core/Currency.h"

#include <QString>
#include <functional>
#include <optional>
#include <utility>

class TMDCore;

// Every screen or step that launches a product into a sale.
enum class CaminhoLancamento {
    BalcaoTeclado,        // keyboard counter
    BalcaoTouch,          // touch counter, a product tile
    BalcaoTouchCodigo,    // touch counter, the code pad
    BalcaoTouchBarras,    // touch counter, the bar-code entry
    BalcaoAutoAtendimento, // self-service counter terminal
    Quiosque,             // kiosk order
    Manual,               // manual invoice
    Resgate,              // point redemption
    MesaTouch,            // touch table screen
    MesaTeclado,          // keyboard table screen
    MesaGarcom,           // waiter terminal, table
    CartaoTouch,          // touch tab card
    CartaoTeclado,        // keyboard tab card
    CartaoGarcom,         // waiter terminal, tab card
    CartaoPesagem,        // weighing station
    DeliveryTouch,        // touch delivery
    DeliveryTeclado,      // keyboard delivery
    VendaGuiadaProduto,   // guided sale, a step of a fixed product
    VendaGuiadaGrupo,     // guided sale, a product picked from a step's group
    PedidoOnline,         // online order import
    CallCenter,           // call-centre import
};

// The rules, each one a row of the launch table.
enum class RegraLancamento {
    ProdutoNFCe,
    RestricaoHora,
    ComposicaoAutomatica, // the caller's own composition refused or was cancelled
    Acompanhamento,
    Aliquota,
    Balanca,
};

// Which rules a path runs and in whose words. A rule a path does not run stays off.
struct RegrasLancamento
{
    // 1. ValidarProdutoNFCe on a terminal that issues NFC-e (gb_NFCSAT and gb_PDVTrabNotaFiscCons).
    bool ProdutoNFCe = false;
    bool NFCeSomenteSemNiveis = true;  // only a product without sub-product levels is checked
    bool NFCeAutoAtendimento = false;  // the check's self-service flag
    QString MensagemNFCe{};            // the path's own words on a refusal; empty: the check's own message
    // 2. ValiRestHoraProd with this sale screen (1 counter, 2 delivery, 3 table, 4 tab card); 0: off.
    int TelaRestricaoHora = 0;
    bool RestricaoAutoAtendimento = false; // the kiosk's restriction (its own setting)
    bool HoraAntesNFCe = false;            // the hours checked before the invoice's check (rules 2, then 1)
    // 4. Accompaniment refused, in these words (empty: no refusal).
    QString MensagemAcompanhamento{};
    // 5. Tax code (BuscaAliquota) when the sale needs one (ExigeAliquota of the product).
    bool Aliquota = false;
    QString MensagemAliquota{};        // the path's own words; empty: the reason the look-up gives
    bool AliquotaComCodigo = false;    // the reason followed by a line with the product's code
    // 6. Scale read for a scale product whose weight was not on its label.
    bool Balanca = false;
    // After a launch: the automatic combos and the customer display. A sale that reaches the
    // database only when it is paid keeps the combo rows pending with it (CombosConfirmar false).
    bool CombosAutomaticos = false;
    bool CombosConfirmar = true;
    bool Display = false;
    // Once the quantity is known: the confirmation of a large quantity (ConfirmarQtdeLancto).
    bool ConfirmarQtde = false;
    // The manual-weight authorisation of each digit typed (VerificaAutorizacaoPesoManualBalanca's
    // screen name); empty: no authorisation on this path.
    QString TelaPesoManual{};
    bool PesoManualTouch = false;
    // False: the routine tells no refusal of its own words; the screen shows the refusal in its
    // own place (the weighing station's panel).
    bool AvisarRecusa = true;
};

// The rules of a path, as its screen's description gives them.
[[nodiscard]] RegrasLancamento RegrasDoCaminho(CaminhoLancamento Caminho);
// A path's rules split where its screen runs one rule at a later step (the waiter terminals' hours
// once the quantity is known, the touch card's tax code after the quantity's checks): SemRegra
// leaves the rule out, SomenteRegra keeps that rule alone, in the path's own words.
[[nodiscard]] RegrasLancamento SemRegra(RegrasLancamento Regras, RegraLancamento Regra);
[[nodiscard]] RegrasLancamento SomenteRegra(const RegrasLancamento &Regras, RegraLancamento Regra);
// The path's name for messages and test rows ("BalcaoTeclado").
[[nodiscard]] QString NomeCaminho(CaminhoLancamento Caminho);
[[nodiscard]] QString NomeRegra(RegraLancamento Regra);

// The words most screens use for an accompaniment.
extern const QString kMensagemAcompanhamento; // "Lançamento não permitido, pois o produto é acompanhamento."

// The product as the look-up found it.
struct ProdutoLancamento
{
    int PRO_CODIGO = 0;
    bool PRO_ACOMPANHAMENTO = false;
    bool PRO_BALANCA = false;
    bool PegarPesoBalanca = false;  // a scale product not read from a weighed label
    bool ExigeAliquota = false;     // the sale's document needs the product's tax code
};

// What the rules reach in the layers above the sale record set. An empty one turns its rule off.
struct RecursosLancamento
{
    std::function<bool(int PRO_CODIGO, bool AutoAtendimento, bool ExibirMensagem)> ValidarProdutoNFCe;
    // The tax code; false with the reason in Motivo.
    std::function<bool(int PRO_CODIGO, QString &ALI_FISCAL, QString &Motivo)> BuscaAliquota;
    // The terminal's scale; true with a weight read.
    std::function<bool(Currency &Peso)> LerBalanca;
    std::function<void(bool ConfTrans)> VerificarCombosAutomaticos;
    std::function<void(const QString &Linha1, const QString &Linha2)> Display;
};

// The caller's automatic composition, run between the hour restriction and the accompaniment
// check: Seguir goes on with the rules, Lancado ends them with the product launched by the
// composition, Recusado ends them with nothing launched.
enum class DesvioComposicao { Seguir, Lancado, Recusado };

struct ResultadoRegrasLancamento
{
    std::optional<RegraLancamento> Recusa{}; // the rule that refused (told already)
    QString Mensagem{};                      // the words this routine told; empty when the check told its own
    bool LancadoPelaComposicao = false;
    QString ALI_FISCAL{};                    // with the tax-code rule
    bool Pesado = false;                     // with the scale rule: a weight above 0 was read
    Currency Peso{};
    explicit operator bool() const { return !Recusa; }
};

[[nodiscard]] ResultadoRegrasLancamento AplicarRegrasLancamento(TMDCore &md, const RegrasLancamento &Regras,
                                                                const ProdutoLancamento &Produto,
                                                                const RecursosLancamento &Recursos,
                                                                const std::function<DesvioComposicao()> &Composicao = {});

// An item stored: its line on the customer display, when the path shows it.
struct ItemLancado
{
    QString Descricao{};
    Currency Qtde{};
    Currency VlrUnit{};
    Currency Subtotal{};
};

// After a launch, a deletion, a composition or a combination: the automatic combos when the path
// checks them (stored at once unless the path keeps them pending); with an item, its line on the customer display when the path shows it.
void AposLancamento(const RegrasLancamento &Regras, const RecursosLancamento &Recursos, const ItemLancado *Item = nullptr);

// The display's two lines for a stored item: the description and "qty x price = value".
[[nodiscard]] std::pair<QString, QString> LinhasDisplayItem(const ItemLancado &Item);

// The confirmation of a large quantity, one reading of CFG_CONFQTDE for every sale screen and the
// kiosk: the back office's "Qtde. para Confirmação", where 0 (or unset) means no confirmation and a
// value above 0 asks "Confirma essa quantidade?" ("Não" offered first) for a quantity at or above
// it. A store told that 0 turns the question off is never asked at every launch.
[[nodiscard]] bool QtdePedeConfirmacao(Currency Qtde);
// The path's confirmation: true when the path asks none, the quantity is below the setting or the
// operator confirmed. `Perguntar` asks in the screen's own words and place (the kiosk's language,
// the self-service screen); empty: the usual question box.
[[nodiscard]] bool ConfirmarQtdeLancto(const RegrasLancamento &Regras, Currency Qtde, const std::function<bool()> &Perguntar = {});

// A digit typed in the quantity of a scale product: false when the supervisor refused the manual
// weight (the digit is dropped). Always true on a path without the authorisation.
[[nodiscard]] bool DigitoQuantidadePermitido(const RegrasLancamento &Regras, int PRO_CODIGO);
