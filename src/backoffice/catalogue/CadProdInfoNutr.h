#pragma once
// What a scale label carries besides the product's store row: the recipe
// (CADPRODUTORECEITABALANCA), the nutrient lines (CADPRODUTOTIPONUTRICIONAL) and the portion
// columns of RCADPRODUTO. The product screen holds these data for the product it edits, the recipe
// and nutrition dialogs change them in memory, and the product's own save writes them in its
// transaction (or its cancel drops them). Widget-free.
#include <QString>
#include <QVector>
#include <optional>

class ClientDataSet;
class FbAttachment;
class FbTransaction;

namespace CadProdInfoNutr {

struct Receita
{
    QString REC_DESCRICAO;
    QString REC_INFOEXTRA;
};

struct LinhaNutricional
{
    int NUT_CODIGO = 0;
    int PNU_QTDEPORCAO = 0;
    int PNU_PORCDIARIA = 0;
    QString NUT_DESCRICAO;
};

struct Porcao
{
    std::optional<int> PRO_BALQTDEPORCAO;
    std::optional<int> PRO_BALUNIDADEPORCAO;        // 0 "Gramas(G)", 1 "Mililitros(ML)", 2 "Unidades(UN)"
    std::optional<int> PRO_BALMEDIDACASEIRAINTEIRA;
    std::optional<int> PRO_BALMEDIDACASEIRADECIMAL; // 0 "0" .. 5 "3/4"
    std::optional<int> PRO_BALMEDIDACASEIRATIPO;    // 0 .. 26, the household measures
};

struct DadosBalanca
{
    int LOJ_CODIGO = 0;
    int PRO_CODIGO = 0;
    QString PRO_DESCRICAO;
    std::optional<Receita> receita; // none: the product has no recipe row
    QVector<LinhaNutricional> nutrientes;
    Porcao porcao;
};

// Reads the product's data of the store. Nutrient lines whose type does not exist are left out.
DadosBalanca Carregar(int loja, int produto, const QString &descricao);
// Writes them in the caller's transaction: the recipe row (inserted, updated or deleted) and
// exactly the nutrient lines held. Throws FbError on failure. The portion columns belong to the
// store row and go with it (PorcaoNaLinha).
void Gravar(FbAttachment &att, FbTransaction &tr, const DadosBalanca &d);
// Puts the portion into the store row being edited (RCADPRODUTO of the product's record set), so
// that it is written with that row: a new product's row does not exist before the record set is
// applied, and an UPDATE of its own would touch nothing.
void PorcaoNaLinha(ClientDataSet &rcadproduto, const Porcao &p);

// The description of the store's nutrient type; empty when it does not exist.
QString DescricaoTipo(int loja, int codigo);

// The recipe's composition: at most 15 lines of 56 characters (blanks at either end not counted).
enum class TeclaMemo { Aceitar, NovaLinha, Descartar };
TeclaMemo AnalisarTeclaMemo(const QString &linhaDoCursor, int linhas, bool teclaControle, bool enter);

// The household measures and units in their stored order.
QStringList UnidadesPorcao();
QStringList PartesDecimais();
QStringList MedidasCaseiras();

} // namespace CadProdInfoNutr
