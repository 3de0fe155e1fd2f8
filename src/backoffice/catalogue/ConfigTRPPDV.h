#pragma once
// Production displays (TRP) per terminal and product: each product of a store goes to up to
// three displays of the store when it is sold on one terminal (RELTRPPDV, sequences 1 to 3,
// code 0 for none). Widget-free: messages go through the prompter.
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace ConfigTRPPDV {

struct Linha
{
    int PRO_CODIGO = 0;
    QString PRO_DESCRICAO;
    QDate PRO_DATAIMPORTACAO;
    int PRO_CODIGOREFERENCIA = 0;
    QString PRO_REFERENCIADESCRICAO;
    int trp[3] = {0, 0, 0};
    QString descricao[3];
    int original[3] = {0, 0, 0};
    bool alterada() const { return trp[0] != original[0] || trp[1] != original[1] || trp[2] != original[2]; }
};

struct Display
{
    int TRP_CODIGO = 0;
    QString TRP_DESCRICAO;
};

// The store's displays, by description.
std::vector<Display> Displays(int loja);
// The terminal's description; false when the store has no such terminal.
bool ValidarPDV(int loja, int pdv, QString *descricao = nullptr);

// Creates the missing rows (display 0) of every product of the store for the terminal, then reads
// the products with at least one registered display, by description. grupo 0: every group.
// False (nothing loaded) when the store has no display ("Não existe TRP cadastrado para configurar.").
bool Carregar(int loja, int pdv, int grupo, std::vector<Linha> &linhas);

// Sets the display of sequence seq (1..3) on a row, checking it against the store's displays:
// false with "TRP não cadastrado." and the row unchanged when it is not registered.
bool Definir(const std::vector<Display> &displays, Linha &linha, int seq, int codigo);

// The rows a filter leaves listed, by position in the list; the whole list when no filter is on.
using Visiveis = std::vector<int>;
Visiveis Todas(const std::vector<Linha> &linhas);

// The latest import date of the store's active products (null when none has one).
QDate UltimaImportacao(int loja);
// The rows imported on that date ("Filtrar últimos produtos").
Visiveis UltimosProdutos(const std::vector<Linha> &linhas, const QDate &data);
// True when some product names a reference product (the screen then warns about yellow rows).
bool ExisteProdutoReferencia();

// "Avançado": the chosen display (0 = leave) of each sequence on every listed row.
void AplicarTodos(const std::vector<Display> &displays, std::vector<Linha> &linhas, const int codigo[3]);
void AplicarTodos(const std::vector<Display> &displays, std::vector<Linha> &linhas, const Visiveis &visiveis, const int codigo[3]);
// "Importar de outro PDV": the displays of the other terminal (store lojaPadrao) on the listed
// products; false with "Não há configuração de TRP para o PDV informado." when it has none.
bool Importar(int lojaPadrao, int outroPdv, std::vector<Linha> &linhas);
bool Importar(int lojaPadrao, int outroPdv, std::vector<Linha> &linhas, const Visiveis &visiveis);

// Writes the listed rows in one transaction, 200 products per statement; any failure rolls all
// back ("Erro ao gravar configuração."). After the commit the rows take their values as originals.
bool Salvar(int loja, int pdv, std::vector<Linha> &linhas, int *comandos = nullptr);
// The progress is told the products written after each statement; false from it stops the save
// before the commit (nothing written, no message).
using Progresso = std::function<bool(int feito, int total)>;
bool Salvar(int loja, int pdv, std::vector<Linha> &linhas, const Visiveis &visiveis, int *comandos = nullptr,
            const Progresso &progresso = {});

} // namespace ConfigTRPPDV
