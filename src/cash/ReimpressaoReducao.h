#pragma once
// The reprint of an opening's reduction report: the openings of a date already reduced or closed,
// what the screen shows of one, and the printing with its rights and questions. Widget-free.
#include "core/Currency.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class TMDCore;

struct AberturaReduzida
{
    QString CAI_SITUACAO;
    QString Hora;      // "hh:mm"
    QString Gerente;
    QString Operador;
    Currency CAI_VLRINICIAL;
    Currency VendaBruta;
};

class ReimpressaoReducao
{
public:
    explicit ReimpressaoReducao(TMDCore *md = nullptr);

    // The user's level for the screen; 0 refuses it (told).
    [[nodiscard]] bool Entrar();
    int nivel = 0;
    bool exibirValores = false, valoresZerados = false, fiscal = false;
    QString nomeLoja;

    // Terminals, then openings, of the date with a reduced or closed opening (told when none).
    std::vector<int> Terminais(const QDate &Data);
    std::vector<int> Aberturas(const QDate &Data, int PDV);
    // The opening's data; empty (told) when there is none or it is still open (aindaAberta then
    // says which).
    [[nodiscard]] std::optional<AberturaReduzida> Carregar(const QDate &Data, int PDV, int Abertura);
    bool aindaAberta = false;
    // "Confirmar [F6]": the right, the two questions, the report and the audit row.
    [[nodiscard]] bool Imprimir(const QDate &Data, int PDV, int Abertura);

private:
    TMDCore &m_md;
};
