#pragma once
// The customer dialogs as every sale mode reaches them (the search and the quick registration):
// the customer screens fill this registry at start, a test answers from a script.
#include "core/Gancho.h"

#include <QChar>
#include <QString>

struct TelasCliente
{
    static constexpr const char *Registro = "TelasCliente";

    struct Consulta
    {
        int TipoVenda = 0;   // 0 none, 1 counter, 2 delivery, 3 table, 4 tab card, 5 manual
        QChar Tipo = u'S';   // 'C' CPF, 'J' CNPJ, 'N' name, 'T' phone, 'S' the operator chooses
        QString Chave{};
        QChar Padrao = u'C'; // the chooser's first kind
        bool Touch = false;
    };
    // True when a customer was chosen: its code, phone and document.
    Gancho<bool(const Consulta &c, int &CLI_CODIGO, QString &CLI_FONE, QString &DOC_DOCUMENTO)> ConsultarCliente{Registro,
                                                                                                            "ConsultarCliente"};

    struct Cadastro
    {
        int CLI_CODIGO = 0; // in-out; 0 or unknown registers a new customer
        int DOI_CODIGO = 0; // out
        QString Nome, Fone, Documento;
        QString Cartao;
        int TipoVenda = 0;
        bool DocumentoObrigatorio = false;
    };
    // True when the customer was saved (the values written back).
    Gancho<bool(Cadastro &c)> CadastrarCliente{Registro, "CadastrarCliente"};

    // The courier's route from the store to an address typed in the registration (the customer's
    // code when registered, the city's code, street, number and district); true when shown.
    Gancho<bool(int CLI_CODIGO, int CID_CODIGO, const QString &Endereco, const QString &Numero, const QString &Bairro)> ConsultarRota{
        Registro, "ConsultarRota"};

    static TelasCliente &instancia();

    // The keyboard search by name, no key, for the screens that only want a code: the chosen
    // customer's code, 0 when none was chosen.
    static int ConsultarPorNome();
};
