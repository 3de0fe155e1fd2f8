#pragma once
// Cancelling items of the open sale, by the rules of its type: the item chosen on the keyboard
// deletion dialog, every item, or the items marked on a touch sale screen's list, each with the
// other members of its combo, composition or main item. An item stays in the sale marked
// cancelled, with its cancellation record, after the printer cancelled it. Concluir then prints
// the cancellation slip of the items the kitchen had already received and takes them off the
// production displays, as the sale type's settings ask.
#include "core/Currency.h"
#include "core/Gancho.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// A row of the dialog's list: an item of the sale not cancelled.
struct ItemExclusao
{
    int VIT_NUMLANCTO = 0;
    int VIT_POSICAOCLI = 0;
    QString ProdutoNivel;
    Currency VIT_VLRUNIT;
    Currency VIT_QTDE;
    Currency Subtotal;
    int GAR_CODIGO = 0;
    bool Observacao = false;
    QString MsgTransfMesa; // the note of an item transferred from another table
};

class ExclusaoItem
{
public:
    // Touch: the supervisor is asked on the touch authorisation.
    explicit ExclusaoItem(bool SistemaFiscal, bool Touch = false) : m_fiscal(SistemaFiscal), m_touch(Touch) {}

    // The items still in the sale, by launch number.
    static std::vector<ItemExclusao> Itens();
    // The chosen item and the members of its groups; false when nothing was cancelled.
    [[nodiscard]] bool ExcluirItem(int VIT_NUMLANCTO);
    [[nodiscard]] bool ExcluirTodos();
    // The items marked on a touch list (launch numbers), after "Confirma exclusão dos itens
    // selecionados?" and one authorisation for them all. On a waiter terminal (TerminalGarcom)
    // the supervisor is asked only when CFG_TLGAUTGEREXCITEMLANCADOANT is "S" and a marked item
    // was launched before this visit (its number below PrimeiroItemVisita); elsewhere the sale
    // type's settings decide. False when nothing was cancelled.
    [[nodiscard]] bool ExcluirMarcados(const QList<int> &Numeros, bool TerminalGarcom = false, int PrimeiroItemVisita = 0);
    // After the deletions of one run: the cancellation slip of the cancelled items the kitchen had
    // received (VIT_IMPR "S") when the sale type prints one (CFG_MESIMPRCANCITEM for tables,
    // CFG_CARIMPRCANCITEM for tab cards), and the cancelled items taken off the production
    // displays when the sale type sends each item as it is launched.
    void Concluir(int VEN_CONTROLE);

    bool bExcluiuItem = false;
    QStringList ItensExcluidos; // one receipt line per cancelled item
    QStringList Producao;       // launch numbers of every cancelled item
    QStringList Impressos;      // those the kitchen had received

    // Neighbouring subsystems, filled by the shell.
    struct Ganchos
    {
        static constexpr const char *Registro = "ExclusaoItem::Ganchos";
        // The production display rows of those launches of the sale marked cancelled.
        Gancho<void(const QDate &CAI_DATA, int VEN_CONTROLE, const QList<int> &Lanctos)> CancelarItemTRP{Registro,
                                                                                                          "CancelarItemTRP"};
        // A tab card's joined cards after items were deleted (Todos: every item): their service
        // charges and consumption complements worked out again; false when not stored.
        Gancho<bool(bool Todos, int VEN_CONTROLEORIGEM)> AtualizarValoresExcItem{Registro, "AtualizarValoresExcItem"};
        static Ganchos &instancia();
    };

private:
    // The open sale's type (TTipoVenda: counter to manual note); the counter's with no sale loaded.
    static int tipoVenda();
    [[nodiscard]] bool permitido(const QString &texto);
    [[nodiscard]] static bool lancadoEmOutroTerminal(int VIT_NUMLANCTO);
    [[nodiscard]] bool autorizar(bool impresso, QString &supervisor);
    // The item of that launch number and the other members of its combo, composition and main item.
    static QList<int> grupo(int VIT_NUMLANCTO);
    // A tab card's joined cards' charges worked out again, in the main transaction.
    static void atualizarCartao(bool Todos, int VEN_CONTROLEORIGEM);
    // Cancels the current item of the sale's item set; false when the printer refused.
    [[nodiscard]] bool cancelarAtual(const QString &supervisor, const QDateTime &hora);
    // Cancels those items in turn until one fails (the ones before stay cancelled); `hora`
    // invalid takes each item's own time. True when one was cancelled.
    [[nodiscard]] bool cancelarNumeros(const QList<int> &numeros, const QString &supervisor, const QDateTime &hora);

    bool m_fiscal = false;
    bool m_touch = false;
};
