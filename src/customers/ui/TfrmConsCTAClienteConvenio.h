#pragma once
// The agreement statements: "Consulta Convênio - Por Período Resumido" (one line per agreement)
// and "Consulta Convênio - Por Período e Cliente" (the accounts of each agreement, with the export
// file for the agreement's company).
class TfrmConsCTAClienteConvenioResumido
{
public:
    static void Exibirform();
};

class TfrmConsCTAClientePorConvenio
{
public:
    static void Exibirform();
};
