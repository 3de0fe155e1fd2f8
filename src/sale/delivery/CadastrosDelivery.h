#pragma once
// The delivery registrations without widgets: the delivery fees (CADTAXAENTREGA), the regions that
// point to them (CADREGIAO), the delivery times (CADTEMPODELIVERY) and the two settings that pick
// the production and delivery times of the orders taken from now on.
#include "core/Currency.h"

#include <QString>

namespace CadastrosDelivery {

struct Taxa
{
    QString TXE_REFERENCIA;
    bool TXE_TRABVALOR = true, TXE_TRABPERCENTUAL = false;
    Currency TXE_VALOR, TXE_PERCENTUAL;
};
// The refusal of a fee's options ("Selecione uma opção de trabalho. ..."), empty when it may be saved.
QString ValidarTaxa(const Taxa &t);

struct Regiao
{
    QString REG_NOME;
    int TXE_CODIGO = 0;
};

struct Tempo
{
    QString TVD_DESCRICAO;
    int TVD_TEMPO = 0;
};

// Reads the row of the store and code: true with `encontrado` telling whether it is there; false
// when it could not be read (told by the database layer).
[[nodiscard]] bool LerTaxa(int loja, int codigo, Taxa &t, bool &encontrado);
[[nodiscard]] bool LerRegiao(int loja, int codigo, Regiao &r, bool &encontrado);
[[nodiscard]] bool LerTempo(int loja, int codigo, Tempo &t, bool &encontrado);

// Stores the row: inserted (a code another terminal has just taken moves to the next free one,
// `codigo` comes back with the code used) or updated; the audit row of the change written.
[[nodiscard]] bool GravarTaxa(int loja, int &codigo, bool inclusao, const Taxa &t);
[[nodiscard]] bool GravarRegiao(int loja, int &codigo, bool inclusao, const Regiao &r);
[[nodiscard]] bool GravarTempo(int loja, int &codigo, bool inclusao, const Tempo &t);
// The audit row of a deleted row (module 22 fees, 23 regions, 24 times).
void AuditarExclusao(int loja, int modulo, int codigo, const QString &texto);

// The production and delivery times in service (CFG_DELTEMPOPRODUCAO, CFG_DELTEMPOENTREGA): both
// settings stored and read again at once, so the next orders record them.
[[nodiscard]] bool AlterarTemposEmServico(int producao, int entrega);

} // namespace CadastrosDelivery
