#pragma once
// The manual entry of a Z reduction typed from the printed Z: the key checks, the neighbouring
// reductions of the same printer and the rates sold that day, the checks before saving and the
// save itself (header and totalisers in one transaction, all or nothing).
#include "core/Currency.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <vector>

namespace LanctoDadosRZ {

// The field a failed check points at.
enum class Campo {
    Nenhum, ECF, NumSerie, Data, CRZ, Quebrado, DataReducao, HoraReducao, COOIni, COOFim, CRO, GT, VendaBruta,
    Canc, Desc, AT, F1, I1, N1, OPNF, Aliquota, Base
};

// A failed check: the warning shown and the field it concerns; ok when the text is empty.
struct Falha
{
    QString Mensagem;
    Campo campo = Campo::Nenhum;
    bool ok() const { return Mensagem.isEmpty(); }
};

// A neighbouring reduction of the same printer.
struct ReducaoZ
{
    QDate DataMovimento, DataEmissao;
    qint64 COOInicial = 0, COOFinal = 0, Cro = 0, Crz = 0;
    Currency GT;
};

// What the checks compare against: the previous and the next reduction of the printer (each only
// when found) and what the printer sold that day.
struct Vizinhos
{
    bool bRedZAnterior = false, bRedZPosterior = false;
    ReducaoZ RedZAnt, RedZPost;
    QString sAliqVenda; // "<1800><0700>"
    bool bIsenta = false, bNTrib = false, bSubTrib = false;
};

struct Chave
{
    int ECF = 0;
    QString NumSerie;
    QDate Data; // movement date
    int CRZ = 0;
};

// One line of the tax-rate list: the rate (below 100, 2 decimals) and its calculation base.
struct Aliquota
{
    Currency Valor;
    Currency Base;
};

struct Dados
{
    bool Quebrado = false;
    QDate DataReducao; // invalid when the typed text is no date
    QTime HoraReducao; // invalid when the typed text is no time
    qint64 COOIni = 0, COOFim = 0, CRO = 0;
    Currency GT, VendaBruta, Canc, Desc, AT, F1, I1, N1, OPNF;
    std::vector<Aliquota> Aliquotas;
};

// How the screen was opened or what the key confirmation found.
struct Contexto
{
    bool Inclusao = true;
    bool Manual = true;
    bool Exportado = false;
    qint64 Controle = 0; // the row shown (alteration)
};

// The stored row with the key, when the key confirmation finds one.
struct Existente
{
    bool Achou = false;
    QDate Data;
    bool Manual = false, Exportado = false, Quebrado = false;
};

// Key check of the CRZ confirmation (number, serial, date, CRZ).
Falha ValidarChave(const Chave &K);
// The serial number's length when the field is left: 0, 15, 19 or 20.
Falha ValidarNumSerie(const QString &NumSerie);

// The CRZ lies strictly between the printer's last reduction before the date and its first after
// it (rows of every kind); Existente gets the row of that printer and CRZ. False when a query failed.
[[nodiscard]] bool ConfirmarChave(int Loja, const Chave &K, Falha &Erro, Existente &Linha);

// The store's registered printer's serial by its number, and its number by serial; empty/0 when none.
[[nodiscard]] bool SerieDoECF(int Loja, int ECF, QString &NumSerie);
[[nodiscard]] bool ECFDaSerie(int Loja, const QString &NumSerie, int &ECF);

// Whether the store has sales of that printer on that (fiscal or cash) date.
[[nodiscard]] bool PossuiVendas(int Loja, const QString &NumSerie, const QDate &Data, bool &Existe);

// The neighbours (broken rows left out; a typed row counts only where no captured row holds its
// CRZ) and the rates and kinds sold that day.
[[nodiscard]] bool CarregarVizinhos(int Loja, const QString &NumSerie, const QDate &Data, int CRZ, Vizinhos &V);

// The stored row of that key and origin: Controle 0 when none.
[[nodiscard]] bool Carregar(int Loja, const Chave &K, bool Manual, Dados &D, qint64 &Controle);

// "<1800>" for 18; the form the list of sold rates uses.
QString CodigoAliquota(Currency Valor);
// Enter in the rate field: the warning for a rate that cannot be listed (empty when it can);
// Indice gets the list line already holding it (-1 when it is new).
QString ValidarAliquota(Currency Valor, const std::vector<Aliquota> &Lista, const Vizinhos &V, const QDate &Data, int &Indice);

// The checks before saving, in order, after the permission (the screen's). Simbolo is the currency
// symbol shown in the amounts of the messages.
Falha Validar(const Contexto &C, const Chave &K, const Dados &D, const Vizinhos &V, const QString &Simbolo);

// Writes the inclusion or alteration in one transaction; Controle gets the row number. On failure
// nothing is kept and the error text ("Erro na inclusão." / "Erro na alteração.") is the answer's.
[[nodiscard]] bool Gravar(int Loja, const Contexto &C, const Chave &K, const Dados &D, qint64 &Controle, QString &Erro);

} // namespace LanctoDadosRZ
