#pragma once
// What the keyboard and touch delivery sale screens share, without a widget: the opening of a new
// order for the customer found by phone and the reopening of a stored one, the customer panel's
// texts and the blocked-customer check, the launch of a product with its quantity checks, the fee
// changed by hand, the order's general observation, the deletion of the marked items, finishing,
// cancelling and leaving. The screens show what this class holds and call it from their buttons;
// the order itself lives in the delivery data module (TmdDelivery).
//
// Dialogs go through the prompt interface (messages, questions) and through VendaDelivery::Telas
// (the fee dialog, the text windows, the settling screen), filled by the delivery screens; a test
// answers them from a script.
#include "core/Currency.h"
#include "core/Gancho.h"
#include "core/db/ClientDataSet.h"
#include "sale/model/RegrasLancamento.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class TmdDelivery;

class VendaDelivery
{
public:
    // "TS" the touch screen, "D" the keyboard screen.
    explicit VendaDelivery(const QString &ModoVenda);
    VendaDelivery(const VendaDelivery &) = delete;
    VendaDelivery &operator=(const VendaDelivery &) = delete;

    TmdDelivery &d;
    const QString sModoVenda;
    ClientDataSet cdsCupom;   // the touch receipt (Linha1, Linha2, ExcluirItem marks)
    QStringList memCupom;     // the keyboard receipt's text image
    Currency rQtde{1};        // the quantity of the next launch
    bool ub_VoltMenu = false; // finishing stopped on the cash limit: the caller goes back to the menu

    bool touch() const { return sModoVenda != QLatin1String("D"); }

    // ---- Opening.
    // The fiscal printer of a terminal whose delivery orders go to it while entered; false after
    // the facade's messages.
    [[nodiscard]] bool ValidarImpressora();
    // A new order for the customer: the next free number proposed (not reserved), the customer and
    // the fee shown; false when a blocked customer's sale was refused.
    [[nodiscard]] bool NovoPedido(int CLI_CODIGO);
    enum class Reabertura
    {
        Recusada,  // told; nothing held
        Editar,    // the order is held under its lock and shown for editing
        Encerrada, // settled or cancelled without the screen
    };
    // A stored order of the open days by its number and the state letter the list shows.
    [[nodiscard]] Reabertura ReabrirPedido(const QDate &DataPedido, int NumPedido, QChar Estado);
    // Loads the customer and its fee rule; with InclusaoPedido the blocked customer is asked for.
    [[nodiscard]] bool MostrarDadosCliente(int CLI_CODIGO, bool InclusaoPedido);
    // After the customer registration of an order screen (Salvo: the registration saved the
    // customer, whose document kind it gives back): the customer shown again (a blocked one asked
    // for only on the keyboard screen while no order exists) and, on an order already stored, its loyalty card and
    // consumer document written into the sale row. False when a blocked customer was refused.
    [[nodiscard]] bool ClienteCadastrado(int CLI_CODIGO, bool Salvo, int DOI_CODIGO);

    // The keyboard screen's customer: by the phone typed (a phone not registered opens the quick
    // registration), or by a name asked through `pedirNome` when no phone is typed; then the
    // trade-area check and the customer shown. False, told, when no customer goes with the order.
    // ForaDaArea: set when the customer was refused by the trade-area check (the screen then
    // clears the phone typed).
    [[nodiscard]] bool IdentificarCliente(const QString &Fone, const std::function<bool(QString &Nome)> &pedirNome,
                                          bool *ForaDaArea = nullptr);

    // ---- Launching.
    // An order that came from the call centre or the online platform: told and true.
    bool PedidoImportado(const QString &Mensagem = QStringLiteral("Não é possível alterar um pedido importado.")) const;
    // The product of the code (at the price level given, 0 to ask) into the module; the quantity a
    // scale label carried in `Lida` (rQtde otherwise). False, told, when the order is imported or
    // the product not found. AliquotaNaConsulta false: the tax code is left to the launch rules.
    // ModoEntrada: the look of the look-up's dialogs ("N" keyboard, "TS" touch); empty: the screen's.
    [[nodiscard]] bool CarregarProduto(const QString &Codigo, Currency &Lida, int PNI_NIVEL = 0, bool AliquotaNaConsulta = true,
                                       bool *NaoCadastrado = nullptr, const QString &ModoEntrada = {});
    enum class Codigo
    {
        Recusado,  // told; nothing launched
        NaoEncontrado, // no product has the code (told); nothing launched
        Composto,  // the product composes by itself: its composition ran instead (Confirmada: its answer)
        Carregado, // the product is in the module, to be launched with its quantity
    };
    // A typed, scanned or touched code: a product that composes by itself, by its code or by the
    // bar code that names it, opens its composition on the order screen (TmdDelivery's
    // ComporAutomatico), which launches the items; otherwise the product is loaded (see
    // CarregarProduto) and must pass the checks of a delivery item: the electronic invoice's
    // product data, the product's hours for the delivery screen, not an accompaniment, and its tax
    // rate when the items go to a fiscal document. PorCodigo: the operator typed the code (a
    // product of a special-function touch group is then refused: it is reached by its group only).
    // ModoEntrada: as for CarregarProduto (the touch screen's "Enter" pad looks up with "N").
    [[nodiscard]] Codigo LerCodigo(const QString &Codigo, Currency &Lida, bool &Confirmada, bool PorCodigo = true,
                                   int PNI_NIVEL = 0, const QString &ModoEntrada = {});
    // The last checks and the launch of the loaded product with rQtde; the receipt and the fee
    // follow. True when the item went into the order.
    [[nodiscard]] bool LancarProduto() { return LancarItem() == Lancamento::Lancado; }
    enum class Lancamento
    {
        Recusado, // the quantity was refused (invalid, not confirmed, above the subtotal limit): told
        Falhou,   // the launch itself was refused (told by it)
        Lancado,
    };
    [[nodiscard]] Lancamento LancarItem();
    // "+ 1" and "- 1" (1 is the floor of whole quantities).
    void MaisUm();
    void MenosUm();

    // ---- Loyalty (only while the store's programmes are on).
    // The new touch order: the loyalty consumer identified, with the prizes redeemed launched
    // (which opens the order), then the coupon screen when the coupon programme opens it by itself
    // on delivery orders. True when coupons may have been typed: their products are to be
    // launched (LancarCupons) once the order screen shows.
    [[nodiscard]] bool FidelidadeEntrada();
    // The coupons typed go into the order with their option products (the first opens the order).
    void LancarCupons();
    // The coupon category of the touch screen: the coupon screen for the order, then its
    // coupons launched; refused, told, while the coupon programme is off for delivery.
    void CuponsCategoria();
    // Leaving the touch screen with coupons parked without an order: true when the operator stays
    // (otherwise they were freed).
    [[nodiscard]] bool FicarPorCupons();

    // ---- The order.
    // The fee typed by hand; true when changed (the order never recomputes it again).
    [[nodiscard]] bool AlterarTaxa();
    // The fee dialogs' check of a new value: zero or more, else told.
    [[nodiscard]] static bool ValidarTaxa(Currency Valor);
    // The touch fee keypad: the text after the key (a digit or ','), given the text and whether it
    // is all selected (a key then replaces it). At most 8 characters and two decimals; no digit
    // after a lone "0"; one ',' and never first.
    static QString TeclarTaxa(const QString &Texto, bool Selecionado, QChar Tecla);
    // A key typed in the fee edit at the caret `Cursor` (moved past what went in): the selection
    // [InicioSel, InicioSel + TamanhoSel) gives way to it; one comma; a digit after the comma is
    // dropped once two decimals are there, a digit before it always goes in (up to 10 characters).
    static QString DigitarTaxa(const QString &Texto, int &Cursor, int InicioSel, int TamanhoSel, QChar Tecla);
    // The general observation; true when edited.
    [[nodiscard]] bool ObservacaoPedido();
    // The marked receipt lines cancelled in the order (confirmation, supervisor by the settings,
    // the fiscal printer's item cancelled first); true when an item went.
    [[nodiscard]] bool ExcluirMarcados();

    // "Pré-Venda": the import dialog of the mode brings an open pre-sale's items into the order
    // (opening it at the first item); the total, the stored gross, the fee and the receipt follow.
    // True when a pre-sale was imported.
    [[nodiscard]] bool ImportarPreVenda();

    // After the keyboard deletion dialog: the total, the stored gross and the fee follow the items.
    void ItensExcluidos(bool Excluiu);

    // ---- Endings.
    enum class Final
    {
        Falhou,     // told; the order stays on the screen
        Finalizado, // paid: the screen closes with "yes"
        VoltarMenu, // paid, and the cash limit asks for a withdrawal: back to the menu
    };
    [[nodiscard]] Final Finalizar();
    // Cancels the order (with its confirmation and justification); true when cancelled.
    [[nodiscard]] bool Cancelar();
    // Leaving: false, told, while an order in progress must be finished or cancelled.
    [[nodiscard]] bool PodeSair() const;
    // Drops whatever the screen held (pending changes, the order's lock).
    void Liberar();

    // ---- What the screens show.
    // A button whose screen this terminal does not have yet.
    static void Indisponivel(const QString &Recurso);
    void AtualizarCupom();
    QString Valor(Currency v) const;
    QString TextoQtde() const;
    bool CupomVazio() const;
    struct Cliente
    {
        QString Fone, Nome, Endereco, Endereco2, Documento, UltimoPedido;
    };
    Cliente TextosCliente() const;

    // Dialogs the rules open, filled by the delivery screens.
    struct Telas
    {
        static constexpr const char *Registro = "VendaDelivery::Telas";
        // The fee dialog of the mode; true with the new value confirmed.
        Gancho<bool(bool Touch, Currency &VDE_VLRTXENTR)> AlterarVlrTxEntr{Registro, "AlterarVlrTxEntr"};
        // A text window of the mode; true when confirmed with the edited lines.
        Gancho<bool(bool Touch, const QString &Titulo, QStringList &Texto, bool SomenteLeitura)> Texto{Registro, "Texto"};
        // The settling screen of a dispatched order held in the sale record set; true when the
        // operator confirmed (the rules then settle it). Change and tip are editable only while
        // the order has no fiscal coupon (PermitirAlteracaoFinalizadores).
        Gancho<bool(bool PermitirAlteracaoFinalizadores, int VEN_CONTROLE, const QDate &CAI_DATA)> FecharPedido{Registro,
                                                                                                               "FecharPedido"};
        // The touch status reply of a call-centre order just settled; true with a status chosen.
        Gancho<bool(int &Status, int &Cop_Codigo, QString &Observacao)> StatusPedido{Registro, "StatusPedido"};
        static Telas &instancia();
    };

private:
    bool m_cupomEncerrado = false; // the keyboard preview shows the order just closed or cancelled
    [[nodiscard]] bool travarPedido(int NumPedido);
    // A dispatched order, held and loaded: settled on the settling screen, or its payments changed.
    [[nodiscard]] bool acertarExpedido(int NumPedido, const QDate &caixa);
    // The checks of the product loaded, before its quantity is asked (see LerCodigo).
    // Composicao: the composition of a product that composes by itself, run after the hour check.
    // Aliquota false: the tax code is left to the launch (a touched tile).
    [[nodiscard]] bool ValidarProduto(const std::function<DesvioComposicao()> &Composicao, bool Aliquota);
public:
    // The launch rules of the order's path (keyboard or touch).
    [[nodiscard]] RegrasLancamento Regras() const;

private:
    [[nodiscard]] ProdutoLancamento produtoRegras() const;
};
