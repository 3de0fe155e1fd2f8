#pragma once
// The rules of the table map, without widgets: its filters, the query of its rows for the filters
// that are on, the state each row shows and the revenue of the open tables. The map screen only
// presents them.
#include "core/Currency.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <vector>

namespace MapaMesa {

enum class Filtro { Ociosa, Disponivel, Ocupada, AguardandoFechamento, Todas };

// Which filters are on; the map opens with "Exibir todas Mesas" alone.
struct Filtros
{
    bool gb_FiltMesaOcio = false;
    bool gb_FiltMesaDisp = false;
    bool gb_FiltMesaOcup = false;
    bool gb_FiltMesaAguaFech = false;
    bool gb_FiltMesaToda = true;

    bool ligado(Filtro f) const;
    // A click on a filter button: it toggles; a state filter turned on turns "Exibir todas Mesas"
    // off; "Exibir todas Mesas" turned on turns the state filters off and stays on; with every
    // filter off, "Exibir todas Mesas" comes back.
    void ClicBotoFilt(Filtro f);
};

// The store's settings the map reads, each a switch on when "S".
struct Config
{
    bool exibDisponivel = false;  // CFG_EXIBMESADISPMAPAMESA: free tables are listed
    bool exibOciosa = false;      // CFG_EXIBMESAOCIOMAPAMESA: idle tables are told apart
    bool garcomConferencia = false; // CFG_MESGARCONFERENCIA
    bool area = false;            // CFG_MESAREA
    bool areaExpandida = false;   // CFG_MESAREA and CFG_MESAREAEXPANDIDA
    static Config ler();
};

// The query text for the filters that are on (parameters :LOJ, :DATA1, :DATA2 and :TEMPO, the
// idle minutes), ordered by table number.
QString RetoSQLCons(const Filtros &f, const Config &c);

enum class Situacao { Ociosa, Ocupada, AguardandoFechamento, Disponivel };

struct Linha
{
    QDate CAI_DATA;
    QString VEN_SITUACAO; // "A", "P", or empty for a free table
    Currency VEN_VLRTOTAL;
    int MES_CODIGO = 0;
    QTime VME_HRABERTURA, VME_HRCONFERE;
    QString VME_AREA;
    int GAR_CODIGOCONFERENCIA = 0;
    int DIFMIN = 0; // 1: idle
    QString GarcomConferencia; // code and name of the waiter who asked for the bill, when shown
    Situacao situacao = Situacao::Disponivel;
};

// The state a row shows: idle only when the store tells idle tables apart.
Situacao situacaoDe(const QString &VEN_SITUACAO, int DIFMIN, bool exibOciosa);
// "Status: ..." of the data panel.
QString textoSituacao(Situacao s);

// The rows of the open cash days (read again), on the main transaction; empty when the store has
// no open day or the query failed (told by the database layer).
std::vector<Linha> Carregar(const Filtros &f, const Config &c);

} // namespace MapaMesa
