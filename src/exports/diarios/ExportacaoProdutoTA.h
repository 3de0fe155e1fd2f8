#pragma once
// The product file of a stand-alone sale terminal (a micro terminal registered as a terminal of
// the store): "Produtos.plu" in the folder "c:\" (the data folder of this installation), a header
// with the record count and the unit codes the terminal knows, then one ";"-separated fixed-width
// record per product chained to its neighbours by record numbers. Read only; the run is audited.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ExportacaoProdutoTA {

// How far the run has gone, shown in the synchronisation progress window.
class Progresso
{
public:
    virtual ~Progresso() = default;
    virtual void abrir(const QString &Titulo, const QString &Rotulo) = 0;
    virtual void status(const QString &Texto) = 0;
    virtual void posicao(int Percentual) = 0;
    virtual void fechar() = 0;
};

// The accented letters of the Latin-1 range become their plain letters; every other character
// stays.
QString AnsiToAscii(const QString &Texto);

// The micro terminals of the store, by code.
struct Terminal
{
    int codigo = 0;
    QString descricao;
    int porta = 0;
};
[[nodiscard]] std::optional<std::vector<Terminal>> Terminais(int Loja);

// Where the file goes.
QString Arquivo();

// Checks the terminal's products and writes the file. False, after telling why, when there is no
// product for the terminal, one lacks its tax code or its unit, or the file cannot be written.
[[nodiscard]] bool GerarArqProdutos(int Loja, int Pdv, Progresso *Andamento);

// The export button: "Selecione um PDV." without a terminal; otherwise the file and then the
// audit row (module 124, action 4, "LOJ: <store> PDV: <terminal>"), also after a refusal of the
// products; a folder or file that cannot be written is told and not audited.
void Exportar(int Loja, const QString &Pdv, Progresso *Andamento);

} // namespace ExportacaoProdutoTA
