#pragma once
// The back-office customer registration's rows: one customer of a store read whole (with its fee,
// agreement, city, document and street), and written as the registration screen decides which
// optional columns go in. An insert whose code another terminal took meanwhile moves to the next
// free code; each write is one transaction; every change leaves its audit row (module 27).
#include "core/db/SqlValue.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace ClienteRetaguarda {

struct Linha
{
    int CLI_CODIGO = 0;
    QString CLI_NOME, CLI_ENDERECO, CLI_COMPL, CLI_BAIRRO, CLI_CEP, CLI_EMAIL, CLI_FONE, CLI_REFERENCIA, CLI_OBSERVACAO, CLI_HISTORICO;
    QString CLI_BRINDE, CLI_BLOQUEADO, CLI_LIMITE, CLI_CARTAO, CLI_MATRICULA, CLI_DOTZID, CLI_IE, CLI_CODSUFRAMA, CLI_CEI, CLI_NIT, CLI_IM;
    QDate CLI_DTNASC, CLI_DTCAD, CLI_DTULTPED;
    int TXE_CODIGO = 0, REG_CODIGO = 0, CNV_CODIGO = 0, CID_CODIGO = 0, CLI_ENDNUM = 0, LGR_CODIGO = 0, DOC_CODIGO = 0;
    Currency CLI_LIMITEDBT;
    // Read with the row.
    QString documento, CLI_CIDADE, CLI_UF, CNV_NOME, LGR_LOGRADOURO, TPL_DESCRICAO;
};

// The customer of the store; nullopt when not registered; false when it could not be read.
[[nodiscard]] bool Ler(int loja, int codigo, std::optional<Linha> &linha);

// One column written, with its value or an SQL expression (the street's sub-select).
struct Coluna
{
    QString nome;
    SqlValue valor;
    QString expressao; // when set, written instead of the value (its parameters in `parametros`)
};

// Inserts the row under `codigo`, or the next free code while another terminal holds it; the code
// used (0 when it failed: the error was shown). The audit row and the counter go with it.
[[nodiscard]] int Inserir(int loja, int codigo, const std::vector<Coluna> &colunas, const SqlParams &parametros, const QString &nome);
// Updates the row; the audit row is written whatever the answer. True when written.
[[nodiscard]] bool Alterar(int loja, int codigo, const std::vector<Coluna> &colunas, const SqlParams &parametros, const QString &nome);
// Deletes the row; other rows pointing to it refuse (the relation message shown). True when
// deleted: the audit row is written and the counter set to the highest code left.
[[nodiscard]] bool Excluir(int loja, int codigo, const QString &nome);

// The store's fee mode ("T", "R", "B" or another) and the checks of the screen's opening; the
// first message that stops it, empty when it may open.
QString PrerequisitoAbertura(int lojaPadrao, const QString &modoTaxa);

// Another customer of the store holding the value in the column (excluding `codigo` unless 0);
// "code - name" or empty.
[[nodiscard]] std::optional<QString> OutroCliente(int loja, const QString &coluna, const SqlValue &valor, int codigo);

} // namespace ClienteRetaguarda

namespace ClienteRetaguarda {

// One settled account of the customer history: the later of its last payment and last sale, and
// the sum of all its payments (cancelled ones included).
struct Quitacao
{
    int CONTROLE = 0;
    QDate DATA, DATA_PAGTO;
    Currency VALOR;
};
// The customer's closed accounts of the store settled between the dates (inclusive), ordered by
// account and payment date; nullopt when it could not be read.
[[nodiscard]] std::optional<std::vector<Quitacao>> Historico(int loja, int cliente, const QDate &de, const QDate &ate);

} // namespace ClienteRetaguarda
