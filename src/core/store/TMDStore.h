#pragma once
// The store part of the central data module: the store, fiscal-printer, card-payment, display
// and loyalty rows loaded into the identity fields at start.
#include "core/ParteAtual.h"
#include "core/Gancho.h"
#include "core/db/DataSet.h"
#include "core/settings/TConfiguracoes.h"

#include <QStringList>
#include <functional>

class TMDDatabase;
class TMDIdentity;

class TMDStore
{
public:
    // The registry name of this module's hooks (one set per module instance).
    static constexpr const char *Registro = "TMDStore";

    TMDStore(TMDDatabase &db, TMDIdentity &id);
    virtual ~TMDStore();

    // CADLOJA of the store iLojaPadrao; false when the row is missing or cannot be read.
    bool CarregarLoja();
    // CADECF of this terminal's printer (number, tax ids, movement date).
    bool CarregarECF();
    // TEFCONFIG of the store (no row: card payments off).
    bool CarregarTEF();
    // CADDISPLAY row named by iPDV_DISPROTOCOLO; the commands are decoded through the hook.
    bool ConfigurarDisplay();
    // The active loyalty programmes and their options.
    bool CarregarProgramaFidelidade();
    // The identification document kinds of the store's country (PAI_CODIGO setting given).
    bool CarregarConfigDocIdentificacao(const QString &paisCodigo);

    DataSetPtr cdsProgramaFidelidade;      // FID_CODIGO, FID_NOME of the active programmes
    TConfiguracoes cdsCfgProgFidelidade;   // one field per CPF_HABILITACAO
    // An option of the loyalty programmes, upper-cased "S".
    bool OpcaoFidelidade(const QString &nome) const;

    // The display drivers offered: row 0 "Comunicação Serial Direta" (driver 0), then one row per
    // version listed by the display driver library (driver 1); a failing library leaves row 0.
    void DriversDisplay();
    DataSetPtr cdsDriverDisplay; // iVersion, sVersion, iDriver
    // The library's list of versions, each "NN-Name"; false when the library fails.
    Gancho<bool(QStringList &)> aoListarVersoesDisplay{Registro, "aoListarVersoesDisplay"};

    // Decodes a display command text into the bytes to send (the printing part registers it).
    Gancho<QString(const QString &)> aoDecodificarComandoDisplay{Registro, "aoDecodificarComandoDisplay"};
    // Opens the display through its OPOS driver ("COMn", time-out in ms).
    Gancho<bool(const QString &, int)> aoAbrirDisplayOpos{Registro, "aoAbrirDisplayOpos"};

private:
    TMDDatabase &m_db;
    TMDIdentity &m_id;
};

// The Store part of the current module (`MDStore->...`), or of a given one (`MDStore(md)`).
extern const AcessoParte<TMDStore> MDStore;
