#pragma once
// The settings part of the central data module: the settings record `cdsConfiguracoes` pivoted
// from CONFIGGERAL, its readers (each with its own default), the terminal's working settings
// from CADPDV and the flags derived from the settings.
#include "core/ParteAtual.h"
#include "core/Currency.h"
#include "core/settings/TConfiguracoes.h"

class TMDDatabase;
class TMDIdentity;

class TMDSettings
{
public:
    TMDSettings(TMDDatabase &db, TMDIdentity &id);
    virtual ~TMDSettings();

    TConfiguracoes cdsConfiguracoes;

    // Readers: the default when the key is missing or empty.
    QString LerConfiguracao(const QString &chave, const QString &padrao = {}) const;
    qint64 LerConfiguracaoInt(const QString &chave, qint64 padrao = 0) const;
    Currency LerConfiguracaoCurrency(const QString &chave, Currency padrao = Currency()) const;
    // A value stored enciphered with the module's key (CFG_LOJA24H, CFG_SINCCONFIGURACAO).
    QString LerConfiguracaoCifrada(const QString &chave, const QString &padrao = {}) const;
    // The flag upper-cased equals "S"; a missing setting never matches.
    bool ConfiguracaoAtiva(const QString &chave) const;
    // A flag stored enciphered (the head office's product file writes it so) is "S" once
    // deciphered; one typed in clear before ("S") still counts, unless it is the cipher of "N".
    bool ConfiguracaoCifradaAtiva(const QString &chave) const;

    // Reloads every CONFIGGERAL row of the store iLOJ_CODIGO into the settings record, and whether
    // the store has a guided sale (AtualizarVO).
    bool CarregarConfigGeral();
    // bCFGVO: some guided-sale step of the store is set on an active touch group and an active
    // product; false when none is, or when the question could not be asked (told).
    void AtualizarVO();
    // Writes every changed field back to its CONFIGGERAL row; false after a reported error.
    bool SalvarConfigGeral();
    // Reloads the terminal's working settings (CADPDV, its printer model, the coupon currency)
    // and the flags derived from the settings record.
    bool CarregarConfigSistema();
    // bCFG_LOJA24H: the store is set as a 24-hour store (CFG_LOJA24H, enciphered) and has two
    // cash days open; a failed count reads as one open day.
    void CarregarConfigLoja24Horas();
    // The TEF-use flag from the settings and the payment methods.
    void ConfigurarUtilizaTEF();
    // The store takes orders through the online-ordering app.
    bool LojaUtilAPPZuntFood() const;

    // Flags derived from the settings
    bool bCFG_TRIBUTOSCF = false;
    bool bCFG_GRUPOVOFUNCESPECIFICA = false;
    bool bCFG_SINCREGRADESCTO = false;
    bool bCFG_SINCALTPRECO = false;
    bool bCFG_DOTZABRIRAUTO = false;
    bool bCFG_EXPCUPOMVENDA = false;
    bool bCFG_LOJA24H = false;
    QString sCFG_EXPCUPOMVENDAPATH;
    QString gs_MomeImprCupoVendDeli;

private:
    void carregarFlagsConfiguracao();
    bool carregarMoedaCupom();
    TMDDatabase &m_db;
    TMDIdentity &m_id;
};

// The Settings part of the current module (`MDSettings->...`), or of a given one (`MDSettings(md)`).
extern const AcessoParte<TMDSettings> MDSettings;
