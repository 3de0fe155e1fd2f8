#pragma once
// The ICMS rate and the approximate tax burden of many products of a store at once: the list as
// the bulk tax screen shows it, the "Alterar Todas Alíquotas" change over the listed rows, and the
// save, which writes every listed row in one transaction (all of them or none). Widget-free:
// messages go through the prompter, progress through a callback that may stop the save.
#include "core/Currency.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class TMDCore;

namespace ConfigAliquotaGeral {

struct Linha
{
    int PRO_CODIGO = 0;
    QString PRO_DESCRICAO;
    QString PRO_UNIDADE;
    int GRP_CODIGO = 0;
    QString PRO_CODBARRA;          // the bar code, or the product code when it has none
    QString PRO_ST;                // the letter as loaded, upper case
    QString PRO_ALIQUOTA;          // the rate as shown and typed: "FF", "II", "NN", "18,00" or empty
    QString PRO_ALIQTRIBUTOEST, PRO_ALIQTRIBUTOSFED, PRO_ALIQTRIBUTOSMUN;
    QString PRO_ALIQUOTA_FILTER, PRO_ALIQTRIBUTOEST_FILTER, PRO_ALIQTRIBUTOSFED_FILTER, PRO_ALIQTRIBUTOSMUN_FILTER;
    QString PRO_CST;
    QString ERROCST;               // "S": the CST does not fit the letter
    int PRO_CODIGOREFERENCIA = 0;  // 0: none
    QString PRO_REFERENCIADESCRICAO;
    // What the database held when loaded (the save leaves a row alone that would write the same).
    Currency aliquotaGravada, estGravado, fedGravado, munGravado;
    bool temRegistroLoja = false;  // the product has its store row (RCADPRODUTO)
};

// "S" when the CST does not fit the letter (T 00, I 40, N 41, F 60), "N" when it fits, empty for
// any other letter or none.
QString ErroCST(const QString &PRO_ST, const QString &PRO_CST);
// The rate as shown: "FF", "II", "NN"; for "T" or no letter the rate "00,00" when not 0, else empty.
QString AliquotaExibida(const QString &PRO_ST, Currency PRO_ALIQUOTA);
// A tax burden as shown: "00,00" when not 0, else empty.
QString TributoExibido(Currency valor);

// The letter and the rate a typed rate text stands for: empty -> ("", 0); F, I or N first -> that
// letter and 0; a digit first -> "T" and the text read as a number; anything else -> ("", 0).
struct Situacao
{
    QString letra;
    QString texto;  // the rate as written, "." as separator ("18.5", "0")
    bool valido = true; // false: the text is not a number
    Currency aliquota;
};
Situacao Derivar(const QString &textoAliquota);

// The active products of the store (not the principal product of an active product), optionally
// of one group, ordered by code or description. Empty on a failed query (already shown).
std::vector<Linha> PopulaAliquota(int loja, int grupo, bool porDescricao);

// Sets the checked values on the rows given (by index); unset values stay.
struct ValoresTodos
{
    std::optional<QString> aliquota, estaduais, municipais, federais;
};
void AlterarTodas(std::vector<Linha> &linhas, const std::vector<int> &indices, const ValoresTodos &v);

// Called every few rows with the rows done and the total; false stops the save (rolled back).
using Progresso = std::function<bool(int feito, int total)>;

enum class ResultadoGravacao { Gravado, Erro, Interrompido };

// Writes the rows given in one transaction: all or none. An audit row (module 10, change) per
// product whose rate or letter changed, under the installation's store, once the change is
// committed; then the reference products changed are copied to their followers. A failure
// shows "Erro ao gravar configuração." and writes nothing.
ResultadoGravacao SalvarDados(int loja, const std::vector<Linha> &linhas, const std::vector<int> &indices,
                              const Progresso &progresso = {});

// Ends the read-only transaction the lists and look-ups of these screens use (the auxiliary
// component), leaving alone work a caller holds open there.
void EncerrarLeitura(TMDCore &md);

// Copies the settings of those of the codes that other products of the store name as their
// reference product to those products (the reference rule of the catalogue), with the wait notice
// "Aguarde, processando..." while it runs.
bool CopiarReferencias(int loja, const QStringList &codigos);

} // namespace ConfigAliquotaGeral
