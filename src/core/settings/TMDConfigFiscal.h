#pragma once
// The fiscal-mode part: the store's MENDROCFG switches, stored enciphered one row per switch,
// and the digest over their deciphered values that tells when they were altered outside the
// program.
#include "core/ParteAtual.h"
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

class TMDDatabase;
class TMDIdentity;

class TMDConfigFiscal
{
public:
    // The switches, in the fixed order of the digest.
    static const QStringList &camposMendroCfg();

    enum class ResultadoCfg { Ok, Alterado, Erro };

    TMDConfigFiscal(TMDDatabase &db, TMDIdentity &id);
    virtual ~TMDConfigFiscal();

    // Reloads the switches of the store iLojaPadrao and checks their digest. Alterado leaves every
    // switch off. A store with neither switches nor digest is Ok only when none of its terminals has
    // a fiscal printer registered (CADPDV.PDV_ECF or a CADECF row): otherwise the rows were deleted,
    // and that is Alterado.
    ResultadoCfg CarrConfMndrCFG();
    // gravar = true: computes the digest of the stored switches and keeps it (enciphered) in
    // CONFIGGERAL.CFG_MD5MENDROCFG; false: compares it with the stored one.
    bool GeraMD5CFG(bool gravar);
    // Writes the switches (unknown names refused) and their digest in one transaction.
    bool GravarMendroCfg(const QMap<QString, QString> &valores);
    // The deciphered switches of the store, by name; empty for a switch without a row.
    QMap<QString, QString> LerMendroCfg(bool *ok = nullptr);

    QString gs_VersPAF;
    double gr_VersSistPAF = 2.0;
    bool gb_ModoFiscal = false;
    bool gb_SISTHMLG = false;
    bool gb_SISTHMLGTEF = false;
    bool gb_ExibMenuFisc = false;
    bool gb_Sincronismo = false;
    bool gb_SintRegiEntr = false;
    QString gs_TipoCupoNaoFisc;
    QString gs_VendBalcTipoCupo;

private:
    QString digest(const QMap<QString, QString> &valores) const;
    QString digestGravado(bool *ok);
    // Whether a terminal of the store has a fiscal printer registered; empty when the query failed.
    std::optional<bool> temImpressoraFiscal();
    void aplicar(const QMap<QString, QString> &valores);
    TMDDatabase &m_db;
    TMDIdentity &m_id;
};

// The ConfigFiscal part of the current module (`MDConfigFiscal->...`), or of a given one (`MDConfigFiscal(md)`).
extern const AcessoParte<TMDConfigFiscal> MDConfigFiscal;
