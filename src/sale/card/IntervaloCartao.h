#pragma once
// The day's ranges of valid tab-card numbers (CADINTERVALOCARTAO): per store and day, numbered
// ranges from a first to a last card number, which the card screens hold a typed number against
// when the store works with ranges. The rules of the ranges' registration screen: which days may
// still be changed, the next range number, and the checked saving and deleting of one range, each
// in a transaction of its own with its audit row.
#include <QDate>
#include <QString>
#include <vector>

namespace IntervaloCartao {

struct Faixa
{
    int numero = 0;   // INT_NUMINTERVALO
    int inferior = 0; // INT_INFERIOR
    int superior = 0; // INT_SUPERIOR
};

// What may be done on a day.
struct Dia
{
    bool bCaiAberto = false;       // the store's cash register of that day is open
    bool bExisteIntervalo = false; // the day has a range already
    bool bDataAnterior = false;    // a day before today whose cash register is no longer open
    bool bPermitirAlterar = false; // the day's ranges may be included, changed or deleted
};

// The rules of the day for the store; `hoje` is the terminal's date.
[[nodiscard]] bool PermitirAlterar(int loja, const QDate &data, const QDate &hoje, Dia &dia);
// The day's ranges, by number; false when they could not be read (told).
[[nodiscard]] bool Consultar(int loja, const QDate &data, std::vector<Faixa> &faixas);
// The highest range number loaded plus one (1 on a day without ranges).
int ProximaSequencia(const std::vector<Faixa> &faixas);
// The range of that number among the loaded ones, or null.
const Faixa *Procurar(const std::vector<Faixa> &faixas, int numero);

// The field a refused save goes back to.
enum class Campo { Nenhum, Data, Numero, Inicial, Final };

// Saves the range typed on the screen (mode 'I' including, 'E' changing) after its checks, in this
// order, each refusal told: a valid date, the range number, the first and the last card number
// (not below the first), and a supervisor when the day's cash register is open and the day has
// ranges already. Campo::Nenhum when it was written; the field to return to otherwise (Final also
// when the statement failed, told by the database layer).
[[nodiscard]] Campo Salvar(int loja, char modo, const QString &textoData, const QString &numero, const QString &inicial,
                           const QString &final, const Dia &dia);
// Deletes the day's range of that number after "Confirma a exclusão?"; true when asked and run.
[[nodiscard]] bool Excluir(int loja, const QDate &data, int numero);

} // namespace IntervaloCartao
