#pragma once
// The sale settings of many products of a store at once: print department, production display,
// combination, composition, fractional quantity, priority, mandatory observation, tax codes, the
// main-product price flag and "Registrar". The list is changed in memory (cell by cell, or for
// every listed product through "Avançado") and written by one save, in one transaction: every
// listed row or none. Widget-free: messages go through the prompter.
#include "core/Currency.h"
#include "core/db/SqlValue.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace ConfigProdutoVenda {

struct Linha
{
    int PRO_CODIGO = 0;
    QString PRO_DESCRICAO;
    // Codes as typed in the grid; empty: none.
    QString DPI_CODIGO, TRP_CODIGO;
    QString DPI_DESCRICAO, TRP_DESCRICAO;
    QString PRO_COMBINACAO, PRO_COMPOSICAO, PRO_QTDEFRACIONADA, PRO_OBSOBRIGATORIA;
    QString PRO_DESCRESUMIDA;
    QString PRO_PRIORIDADE;
    QString PRO_CGP, PRO_CST, PRO_CFOP, PRO_NCM, PRO_CEST;
    QString PRO_CONSIDVLRPRODPRINCIPAL, PRO_REGISTRAR, PRO_IMPRDEPTODESMEMBRARVO;
    QDate PRO_DATAIMPORTACAO;
    int PRO_CODIGOREFERENCIA = 0; // 0: none
    QString PRO_REFERENCIADESCRICAO;
    QString PRO_ST;     // upper case
    Currency PRO_ALIQUOTA;
    QString ALIQUOTA;   // the rate as shown ("18,00", "FF", ...)
    QString ERROCST;    // "S": the CST does not fit the rate
    // The values the save writes, as read from the database (tells a changed row).
    QStringList gravado;

    bool referencia() const { return PRO_CODIGOREFERENCIA > 0; }
    // The values the save writes, in one list.
    QStringList valores() const;
};

// A print department or a production display of the store.
struct Codigo
{
    int codigo = 0;
    QString descricao;
};
struct Listas
{
    std::vector<Codigo> departamentos, displays; // by description
    const Codigo *departamento(const QString &codigo) const;
    const Codigo *display(const QString &codigo) const;
};
Listas CarregarListas(int loja);

// Every product of every store gets its three production-display rows (display 0 when new).
// False when the insert failed (shown).
bool CriarDisplaysProdutos();

// The active group of the store: its description, or false after "Grupo de produto não
// encontrado.".
bool ValidarGrupo(int loja, int grupo, QString *descricao);

// The active products of the store (grupo 0: every group; descricao: a part of the description,
// as typed), by code or by description, completed from the look-up lists.
struct Filtro
{
    int grupo = 0;
    QString descricao;
    bool porDescricao = false;
};
std::vector<Linha> Carregar(int loja, const Filtro &f, const Listas &listas);

// The latest import date of the store's active products (null when none has one).
QDate UltimaImportacao(int loja);

// The checks of a row leaving editing: the department and then the display must be registered
// (otherwise their warning and the code as it was when the editing began); when both are, the
// flags are upper-cased. True when both were found.
bool Postar(const Listas &listas, Linha &l, const QString &dpiAntes, const QString &trpAntes);

// What "Avançado" sets; an unset value stays as it is.
struct Alteracao
{
    std::optional<Codigo> departamento, display;
    std::optional<QString> PRO_PRIORIDADE;
    std::optional<QString> PRO_COMBINACAO, PRO_COMPOSICAO, PRO_QTDEFRACIONADA, PRO_OBSOBRIGATORIA; // "S"/"N"
    std::optional<QString> PRO_CGP, PRO_CST, PRO_CFOP, PRO_NCM, PRO_CEST;
    std::optional<QString> PRO_CONSIDVLRPRODPRINCIPAL, PRO_REGISTRAR; // "S"/"N"
    std::optional<QString> PRO_IMPRDEPTODESMEMBRARVO;                  // "S"/"N"
};
// Sets the values on the rows given (indices into linhas), skipping products with a reference
// product, and posts each row. The number of rows changed.
int AplicarEmLote(const Listas &listas, std::vector<Linha> &linhas, const std::vector<int> &indices, const Alteracao &a);

// Called every few rows with the rows done and the total; false stops the save (rolled back).
using Progresso = std::function<bool(int feito, int total)>;
enum class ResultadoGravacao { Gravado, Erro, Interrompido };

// Writes every row given (indices into linhas), changed or not, in one transaction on the main
// component; any failure, or a product of the list no longer found, rolls all of it back and shows
// "Erro ao gravar configuração.". The progress runs over the rows taken in. After the
// commit: the cash server's catalogue flag, the data version, the rows' values as stored, and,
// with `referencias`, the codes of the changed rows that other products name as their reference
// appended (for the copy of their settings to those products).
ResultadoGravacao Salvar(int loja, std::vector<Linha> &linhas, const std::vector<int> &indices, QStringList *referencias = nullptr,
                         const Progresso &progresso = {});

} // namespace ConfigProdutoVenda
