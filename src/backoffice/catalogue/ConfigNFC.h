#pragma once
// The NFC-e fiscal data of many products of a store at once: the list (one row per active product
// that is not the principal product of an active product), the code lists it is checked against,
// the check of one row, the "Alterar Todos" change over the listed rows, and the save, which
// checks every row first and then writes every changed product in one transaction (all of them or
// none). Widget-free: messages go through the prompter, progress through a callback.
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>
#include <vector>

namespace ConfigNFC {

// The editable fields, in the order the list shows them.
enum Campo { OCS_CODIGO, PRO_CST, PRO_CFOP, PRO_CEST, PRO_NCM, CMI_CODIGO, CMS_CODIGO, PRO_REDBC, PRO_REDBCST, MDI_CODIGO,
             CSO_CODIGO, PIS_CST, COF_CST, PRO_CODBARRA, QuantidadeCampos };
QString NomeCampo(Campo c);

struct Linha
{
    int PRO_CODIGO = 0;
    QString PRO_DESCRICAO;
    int GRP_CODIGO = 0;
    QString valor[QuantidadeCampos];     // as typed; empty is null
    QString original[QuantidadeCampos];  // as loaded
    QString ALIQUOTA;                    // the rate as shown (read-only)
    QString ERROCST;
    int PRO_CODIGOREFERENCIA = 0;
    QString PRO_REFERENCIADESCRICAO;
    bool alterada() const;
    // True when any of the fields an NFC-e needs is empty.
    bool semConfiguracao() const;
};

struct Codigo { QString codigo, descricao; };
struct Codigos
{
    QVector<Codigo> origem, csosn, pis, cofins, modbc, modbcst, motdeson;
    QString cstIcms; // every registered ICMS CST, each followed by a blank
    static const QVector<Codigo> &vazia();
    const QVector<Codigo> &de(Campo c) const;
};
Codigos CarregarCodigos();

std::vector<Linha> CarregarDados(int loja, int grupo, const QString &descricao, bool porDescricao);

// The first fault of the row: its message ("" when the row passes) and the field.
// `naDescricao`: the fault is told on the field's description column rather than its code.
struct Falha { QString mensagem; Campo campo = OCS_CODIGO; bool naDescricao = false; };
Falha ValidarDados(const Linha &l, const Codigos &c);

// Sets the given fields on the listed rows whose product has no reference product.
using Valores = std::vector<std::pair<Campo, QString>>;
void AlterarTodos(std::vector<Linha> &linhas, const std::vector<int> &indices, const Valores &v);

using Progresso = std::function<bool(int feito, int total)>;
enum class ResultadoGravacao { Gravado, Recusado, Erro, Interrompido };
// Rows of products with a reference product are skipped. A row that fails its check refuses the
// whole save (its message shown, *linhaRecusada its position in indices) before anything is
// written. Reference products changed pass the change on to the products that follow them.
// A refused row gives its place among the indices and the field of its first fault.
ResultadoGravacao SalvarDados(int loja, const std::vector<Linha> &linhas, const std::vector<int> &indices,
                              const Progresso &progresso = {}, int *linhaRecusada = nullptr, Falha *falha = nullptr);

} // namespace ConfigNFC
