#pragma once
// Store choice for the screens (data side: the combo's item texts) and the head-office server
// lookups.
#include "core/ParteAtual.h"
#include "core/Gancho.h"
#include <QString>
#include <QStringList>
#include <functional>

class TMDDatabase;
class TMDIdentity;

class TMDLojas
{
public:
    // The registry name of this module's hooks (one set per module instance).
    static constexpr const char *Registro = "TMDLojas";

    TMDLojas(TMDDatabase &db, TMDIdentity &id);
    virtual ~TMDLojas();

    // Fills the items ("001 - Name") with the stores where the user may open the form.
    // False (items untouched, bMultiLoja cleared) when the permission check refuses; true
    // otherwise, also when the list is empty. One store: bMultiLoja false and iLOJ_CODIGO that
    // store; several: bMultiLoja true; none: both as they were.
    bool PopulaLoja(QStringList &cbxLoja, const QString &USU_NOME, const QString &NomeForm);
    // Only the current store iLOJ_CODIGO.
    bool PopulaLoja(QStringList &cbxLoja);
    // Index of the first item whose code is Codigo; -1 when none.
    static int SelecionarLoja(int Codigo, const QStringList &cbxLoja);
    // The store code of an item ("001 - ..."); 0 when not a number or empty.
    static int ExibirCodigoLoja(const QString &Loja);
    static QString ItemLoja(int codigo, const QString &fantasia);

    // Head office: the server and exchange codes of store 1.
    bool ConsCodiServInfoSite();
    // SER_CODIGO of the server whose main address is the given one (case ignored); 0 when none.
    int RetoCodiServEnviEnde(const QString &endereco);
    // Fixed correspondence of server codes and positions of the server combo; -1 / 0 for none.
    static int RetoPosiCombBox(int codigoServidor);
    static int RetoCodiServ(int posicao);

    // Whether the user may open the form in some store (the access part registers it and shows
    // its own refusal). Unset: allowed.
    Gancho<bool(const QString &usuario, const QString &form)> aoVerificarPermissao{Registro, "aoVerificarPermissao"};
    // When store 1 names no server: the server code from the exchange settings file, or 0.
    Gancho<int()> aoServidorComunicador{Registro, "aoServidorComunicador"};

private:
    TMDDatabase &m_db;
    TMDIdentity &m_id;
};

// The Lojas part of the current module (`MDLojas->...`), or of a given one (`MDLojas(md)`).
extern const AcessoParte<TMDLojas> MDLojas;
