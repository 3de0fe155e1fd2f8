#pragma once
// The payment-method choices: the keyboard lookup of the store's methods (with the card kinds of
// an integrated card client in place of the registered card methods) and the card method of an
// approved card transaction. The rules and lists; the dialogs only show them.
#include <QString>
#include <vector>

struct FinalizadorEscolha
{
    int FIN_CODIGO = 0;
    QString FIN_NOME{};
    QString ECF_DESCRICAO{};
};

namespace SelecaoFinalizador {

// The terminal has an integrated card client (dedicated or SiTef).
[[nodiscard]] bool ClienteCartaoIntegrado();

// The keyboard lookup's list, ordered by name; false when the query failed (shown there).
[[nodiscard]] bool ListaConsulta(std::vector<FinalizadorEscolha> &lista);

// The active card methods of the kind ('C', 'D', 'V'): with their fiscal-printer description for
// this terminal (only those that have one), or without it on an electronic-invoice terminal.
[[nodiscard]] bool ListaCartao(const QString &TipoEletronico, std::vector<FinalizadorEscolha> &lista);

// The first row whose name begins with the text, ignoring case; -1 when none.
int Localizar(const std::vector<FinalizadorEscolha> &lista, const QString &texto);

// A typed code of the card method choice: its row, or -1 after "Código inválido." or
// "Finalizador não cadastrado ou não pertencente à lista.".
int ValidarCodigo(const std::vector<FinalizadorEscolha> &lista, const QString &texto);

} // namespace SelecaoFinalizador
