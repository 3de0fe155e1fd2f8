#pragma once
// The time slots of a store's dates (CADTEMPO), free of widgets: each slot runs from a start to
// an end time with a quantity or a value; the slots of one date can be copied onto a period.
#include "core/Currency.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVector>
#include <optional>

namespace CadastroTempo {

struct Faixa
{
    QTime TMP_HRINICIO;
    QTime TMP_HRFIM;
    int TMP_QTDE = 0;
    Currency TMP_VALOR;
};

// The slots of the date, by start time. Empty on a read error (shown).
QVector<Faixa> Listar(int loja, const QDate &data);
// The slot of the date whose start is at or before the time and whose end at or after it
// (times compared to the minute).
std::optional<Faixa> FaixaComHorario(int loja, const QDate &data, const QTime &hora);
// True when an end time falls inside a slot of the date other than the one that starts at
// `ignorarInicio` (the slot being edited).
bool FimDentroDeOutraFaixa(int loja, const QDate &data, const QTime &fim, const std::optional<QTime> &ignorarInicio);

// What the save refuses: the message and the field that takes the focus.
enum class Campo { Nenhum, HoraInicial, HoraFinal, Quantidade, Valor };
struct Recusa
{
    Campo campo = Campo::Nenhum;
    QString mensagem;
};
// The checks of a slot before it is saved (the times already read as valid). `faixas` is the list
// of the date; `inicioOriginal` the start of the slot being edited.
Recusa Validar(const Faixa &f, const QVector<Faixa> &faixas, const std::optional<QTime> &inicioOriginal);

// Inserts the slot, or rewrites the one that started at `inicioOriginal`, in a transaction of its
// own on the main component. True when stored.
bool Gravar(int loja, const QDate &data, const Faixa &f, const std::optional<QTime> &inicioOriginal);
// Deletes the slot of the date that starts at `inicio`; "Erro ao tentar excluir." on failure.
bool Excluir(int loja, const QDate &data, const QTime &inicio);

enum class Replicacao { Feita, SemOrigem, PeriodoInvalido, Erro };
// Rewrites every date from `de` to `ate` (the origin date left out) with the slots of the origin
// date, all in one transaction: a failure leaves every date as it was.
Replicacao Replicar(int loja, const QDate &origem, const QDate &de, const QDate &ate);

} // namespace CadastroTempo
