#pragma once
// The product record set of the back-office module: one product (CADPRODUTO), its store row
// (RCADPRODUTO) and its price levels (CADPRODUTONIVEL), held in memory while the product screen
// edits them and written in one transaction. While a product is open for editing its row stays
// locked in the main transaction, so a second terminal cannot edit it at the same time; the
// save writes in that same transaction.
#include "core/db/ClientDataSet.h"

#include <memory>

class TMDCore;
class TransacaoEscopo;

class TMDRetaguardaProduto
{
public:
    explicit TMDRetaguardaProduto(TMDCore &md);
    ~TMDRetaguardaProduto();

    ClientDataSet cdsCadProduto;
    ClientDataSet cdsRCadProduto;
    ClientDataSet cdsCadProdutoNivel;

    enum class Abertura { NaoEncontrado, Aberto, Bloqueado, Erro };
    struct ResultadoAbertura
    {
        Abertura situacao = Abertura::Erro;
        int PRO_CODIGO = 0;
        bool porCodigoBarra = false; // the text equals the barcode of the first product found
    };
    // Opens the product of the store whose code or barcode is the text; several products may share
    // a barcode: the one whose code is the text, else the last one. A found product is locked for
    // this editing (Bloqueado: another terminal edits it; "Registro bloqueado." was shown).
    [[nodiscard]] ResultadoAbertura AbrirProduto(int loja, const QString &texto);
    // A new product row, its store row (flags "N") and, with umNivel, level 1; not written yet.
    void NovoProduto(int loja, int codigo, const QString &codigoBarra, bool umNivel);
    // Closes the record set and ends the editing (rolls back whatever was not saved).
    void Fechar();
    bool Aberto() const { return cdsCadProduto.Active(); }

    // The transaction the editing holds (main component); statements of the save run in it.
    quint8 componente() const;
    // Writes the pending rows in the editing's transaction (not committed). On an error nothing of
    // this call stays written and every change stays pending, as typed. The errors' count.
    [[nodiscard]] int Aplicar();
    // Marks the product and its dependent rows for deletion.
    void ExcluirProduto();
    // Commits the editing's transaction; the record set stays open with no pending change.
    void Confirmar();
    // Rolls back the editing's transaction (and the record set's pending changes stay).
    void Cancelar();

private:
    TMDCore &m_md;
    std::unique_ptr<TransacaoEscopo> m_transacao;
    bool abrirConjuntos(int loja, int codigo);
    void iniciarEdicao();
};
