#pragma once
// Supervisor authorisation, keyboard and touch. The prompter collects user and password over the
// dimmed backdrop; the rules accept a manager of the store or a general user. A refusal is shown and
// the dialog asks again, up to three attempts; cancelling answers false.
#include <QString>

class TMDDatabase;

class TfrmAutorizar
{
public:
    static bool ExibirForm(QString &USU_NOME);
    // The same on an explicit database and store.
    static bool ExibirForm(TMDDatabase &db, int loja, QString &USU_NOME, int *FUN_CODIGO = nullptr,
                           const QString &MensagemTef = {}, bool touch = false);

    static constexpr int Tentativas = 3;
};

class TfrmTouchAutorizar
{
public:
    static bool ExibirForm(QString &USU_NOME, const QString &MensagemTef);
    // Also gives back the authorising employee's code (0 for a general user).
    static bool ExibirForm(int &FUN_CODIGO, QString &USU_NOME, const QString &MensagemTef);
};

// Puts the store's supervisor rules behind the core's authorisation requests (the sale model,
// printing and other lower layers ask through Autorizacao::Solicitar).
void RegistrarVerificadorSupervisor();
