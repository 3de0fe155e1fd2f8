#pragma once
// The communication menu (main menu "Comunicação"): the exchanges with the head office.
#include "core/Gancho.h"
#include "shell/kit/TMenuPadrao.h"

class TfrmMenuComunicacao : public TMenuPadrao
{
public:
    explicit TfrmMenuComunicacao(QWidget *parent = nullptr);
    static void ExibirForm();
};

// "Enviar arquivo de movimento pendente": the run over the installation's due days, then the
// audit row of the manual send.
void EnviarMovimentoPendente();

// The main menu's button and the day closing's export step.
void RegistrarSincronismo();

// The menu's buttons whose screens live in the tax files and the loyalty programmes, filled at start.
struct GanchosComunicacao
{
    static constexpr const char *Registro = "GanchosComunicacao";
    Gancho<void()> gerarSintegra{Registro, "gerarSintegra"};       // "Gerar arquivo magnético - Sintegra"
    Gancho<void()> exportarArquivos{Registro, "exportarArquivos"}; // "Exportação de arquivos"
    Gancho<void()> gerarTabelaProduto{Registro, "gerarTabelaProduto"}; // "Gerar arquivo tabela de produto"
    Gancho<void()> fidelidadeZunt{Registro, "fidelidadeZunt"};         // "Comunicação Programa Fidelidade - ZUNT"
    Gancho<void()> menuDotz{Registro, "menuDotz"};                     // "DOTZ"
    static GanchosComunicacao &instancia();
};
